// Two additions that the platform's cJSON carries and Debian's does not.
#include "cJSON_ext.h"

#include <cstdarg>

cJSON_bool cJSON_IsEmpty(const cJSON *item) { return !item || !item->child; }

cJSON *cJSON_GetObjectByPath(const cJSON *root, const char *key, ...)
{
    va_list keys;
    va_start(keys, key);
    const cJSON *node = root;
    for (const char *k = key; k && node; k = va_arg(keys, const char *))
        node = cJSON_IsObject(node) ? cJSON_GetObjectItem(node, k) : nullptr;
    va_end(keys);
    return const_cast<cJSON *>(node);
}
