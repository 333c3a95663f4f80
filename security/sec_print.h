// What the security printers share beyond core/print.h: members read as
// 32-bit integers and the words of keys with their field widths.
#pragma once

#include <cjson/cJSON.h>

#include <cstring>
#include <string_view>

#include "core/print.h"
#include "core/scan.h"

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
    TX_LOG_IN(out.func, "bad type for integer value %s (%d)", tx::key_of(node), tx::type_of(node));
    return -1;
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

// A member read as an integer without a type test; absent leaves `present` false.
inline int get_any_int(const Out &out, const cJSON *parent, const char *key, int &res, bool &present)
{
    const cJSON *node = tx::find_member(parent, key);
    present = node != nullptr;
    return node ? read_int(out, node, res) : 0;
}

using tx::print_description;

// Whitespace-separated words of a key, as the scan formats "%Ns %Ns" read
// them; a word longer than its field's width is not read (a cut word would
// name another object).
struct KeyWords {
    std::string_view word[3];
    int count = 0;  // words read, at most 3
    int total = 0;  // every word of the key

    KeyWords(const char *key, std::initializer_list<std::size_t> widths)
    {
        // The white space of the scan formats, tested without a call a character.
        const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        const char *p = key ? key : "";
        for (;;) {
            while (*p && blank(*p))
                ++p;
            if (!*p)
                break;
            const char *start = p;
            while (*p && !blank(*p))
                ++p;
            const std::string_view w(start, static_cast<std::size_t>(p - start));
            const std::size_t at = static_cast<std::size_t>(total++);
            if (at < widths.size() && count == static_cast<int>(at) && w.size() <= widths.begin()[at])
                word[count++] = w;
        }
    }
};

}  // namespace sec
