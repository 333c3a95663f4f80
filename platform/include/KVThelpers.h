/* Platform helper library. */
#ifndef KVTHELPERS_H
#define KVTHELPERS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Short program name, "?" when unknown; never null. */
const char *lh_process_self_name_get(void);
int32_t lh_process_self_pid_get(void);
/* Whole file, read to its end, into a malloc'ed NUL-terminated text; 0 on
 * success, else -1 with *text = NULL, *length = 0 and errno set. */
int lh_file_text_alloc(const char *path, char **text, size_t *length);
/* The default VRF: null, "", "1" or "default". */
int lh_netns_is_default(const char *vrf);
int lh_netns_eq(const char *a, const char *b);
/* Hex pairs to a malloc'ed text; null on bad input or a NUL byte. */
char *lh_hex_to_str(const char *hex);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
