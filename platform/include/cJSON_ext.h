/* Additions to cJSON that the platform's cJSON carries. */
#ifndef CJSON_EXT_H
#define CJSON_EXT_H

#include <cjson/cJSON.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* 1 when item is null or has no child, else 0. */
cJSON_bool cJSON_IsEmpty(const cJSON *item);
/* Follows a null-terminated list of object keys from root; null when a key is
 * missing or a node on the way is not an object; root itself for no keys. */
cJSON *cJSON_GetObjectByPath(const cJSON *root, const char *key, ...) __attribute__((sentinel));

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
