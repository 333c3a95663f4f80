// The description row of a service block, through the shared description printer.
#pragma once

#include "core/print.h"

namespace tx {

// `key` of `node` as the description line at `level`. A value that is no
// string reaches the printer as a missing text: its PTR_IS_NULL line and -1.
inline int description_row(int level, const cJSON *node, const char *key, config_print_cb print_func, void *cookie)
{
    const cJSON *desc = find_member(node, key);
    if (!desc)
        return 0;
    const int rc = json_print_desc_attr(level, print_func, cookie, cJSON_IsString(desc) ? desc->valuestring : nullptr);
    return rc == 1 ? 1 : rc ? -1 : 0;
}

}  // namespace tx
