// What the static-route, multipath and tracking printers share about their
// members: one that a section requires, a sub-object that must be an object,
// an integer with the value of its absence.
#pragma once

#include "core/print.h"

namespace tx {

// A member that a section requires: null after "<key> not found in JSON".
inline const cJSON *required_member(const Out &out, const cJSON *parent, const char *key)
{
    const cJSON *member = find_member(parent, key);
    if (!member)
        TX_LOG_IN(out.func, "%s not found in JSON", key);
    return member;
}

// The member `key` of `parent` that must be an object when present: 0 with
// it (null when absent), -1 after "unknown subelement type in '<container>' object(<type>)".
inline int get_subelement(const Out &out, const cJSON *parent, const char *key, const char *container,
                          const cJSON *&res)
{
    res = find_member(parent, key);
    if (res && !cJSON_IsObject(res)) {
        TX_LOG_IN(out.func, "unknown subelement type in '%s' object(%d)\n", container, type_of(res));
        return -1;
    }
    return 0;
}

// The integer member `key` of `parent` (read_int);
// `absent` when it is missing.
inline int read_int_member(const Out &out, const cJSON *parent, const char *key, int absent, int &res)
{
    const cJSON *node = find_member(parent, key);
    if (!node) {
        res = absent;
        return 0;
    }
    return read_int(out, node, res);
}

}  // namespace tx
