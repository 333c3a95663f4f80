/* Bounded string copies, for C libraries that lack them. */
#ifndef C_EXT_H
#define C_EXT_H

#include <stddef.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* The build defines C_EXT_LIBC_HAS_* for users of the c_ext target when libc
 * declares the function itself; redeclaring it could clash with libc's. */
#ifndef C_EXT_LIBC_HAS_STRLCPY
size_t strlcpy(char *dst, const char *src, size_t size);
#endif
#ifndef C_EXT_LIBC_HAS_STRLCAT
size_t strlcat(char *dst, const char *src, size_t size);
#endif

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
