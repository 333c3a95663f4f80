// What the security printers share beyond core/print.h: members read as
// 32-bit integers.
#pragma once

#include <cjson/cJSON.h>

#include "core/keys.h"
#include "core/print.h"

namespace sec {

using tx::Out;

// The core's readers and key checks, under the names the security printers use.
using tx::bad_key;
using tx::check_word_key;
using tx::is_int32;
using tx::is_word;
using tx::read_int;

inline int bad_integer(const Out &out, const cJSON *node)
{
    return tx::bad_type(out, node, "integer");
}

// A member that must be a 32-bit integer; absent leaves `present` false.
inline int get_int(const Out &out, const cJSON *parent, const char *key, int &res, bool &present)
{
    const cJSON *node = tx::find_member(parent, key);
    present = node != nullptr;
    if (!node)
        return 0;
    if (!is_int32(node))
        return bad_integer(out, node);
    res = node->valueint;
    return 0;
}

// A member that its table reads "without a test": an integer all the same
// (read_int); absent leaves `present` false.
inline int get_any_int(const Out &out, const cJSON *parent, const char *key, int &res, bool &present)
{
    const cJSON *node = tx::find_member(parent, key);
    present = node != nullptr;
    return node ? read_int(out, node, res) : 0;
}

using tx::print_description;

}  // namespace sec
