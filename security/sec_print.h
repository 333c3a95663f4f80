// What the security printers share beyond core/print.h: integer reads that
// refuse numbers outside 32 bits, the checks of keys printed as names, and
// the walk over the members of a collection.
#pragma once

#include <cjson/cJSON.h>

#include <cstring>
#include <string_view>

#include "core/print.h"
#include "core/scan.h"

namespace sec {

using tx::Out;

// A number that stands for a 32-bit integer; cJSON clamps any other into valueint.
inline bool is_int32(const cJSON *node)
{
    return cJSON_IsNumber(node) && node->valuedouble >= -2147483648.0 && node->valuedouble <= 2147483647.0;
}

inline int bad_integer(const Out &out, const cJSON *node)
{
    TX_LOG_IN(out.func, "bad type for integer value %s (%d)", tx::key_of(node), tx::type_of(node));
    return -1;
}

// An integer read without a type test (0 for a non-number), but never a clamped one.
inline int read_int(const Out &out, const cJSON *node, int &res)
{
    if (cJSON_IsNumber(node) && !is_int32(node))
        return bad_integer(out, node);
    res = node ? node->valueint : 0;
    return 0;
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

// A plain name that a command takes as one word: not empty, no blank, no control character.
inline bool is_word(std::string_view text)
{
    if (text.empty())
        return false;
    for (unsigned char c : text)
        if (c == ' ' || tx::is_control(c))
            return false;
    return true;
}

// The key itself may be what must not reach a line, the log's included.
inline int bad_key(const Out &out, const char *container, const cJSON *node)
{
    const char *key = tx::key_of(node);
    TX_LOG_IN(out.func, "bad key '%s' in '%s' object", tx::printable_text(key) ? key : "?", container);
    return -1;
}

// A key printed as a header's name must be one word, or a hostile key could add or split a command.
inline int check_word_key(const Out &out, const char *container, const cJSON *node)
{
    return is_word(tx::key_of(node)) ? 0 : bad_key(out, container, node);
}

// Whitespace-separated words of a key, as the scan formats "%Ns %Ns" read
// them; a word longer than its field's width is not read (a cut word would
// name another object).
struct KeyWords {
    std::string_view word[3];
    int count = 0;  // words read, at most 3
    int total = 0;  // every word of the key

    KeyWords(const char *key, std::initializer_list<std::size_t> widths)
    {
        const char *p = key ? key : "";
        for (;;) {
            while (*p && std::strchr(" \t\n\v\f\r", *p))
                ++p;
            if (!*p)
                break;
            const char *start = p;
            while (*p && !std::strchr(" \t\n\v\f\r", *p))
                ++p;
            const std::string_view w(start, static_cast<std::size_t>(p - start));
            const std::size_t at = static_cast<std::size_t>(total++);
            if (at < widths.size() && count == static_cast<int>(at) && w.size() <= widths.begin()[at])
                word[count++] = w;
        }
    }
};

}  // namespace sec
