// What the static-route, VRF, tracking and multi-WAN printers share about
// their keys and members: a key of several words is split word by word, each
// within the size of the field that receives it; members keyed "<word> <n>"
// print in the order of their numbers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/keys.h"
#include "core/print.h"
#include "core/scan.h"

namespace tx {

// The blanks that end a word of a key, as scanf's "%s" reads words.
constexpr bool is_blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');  // tab, line feed, vertical tab, form feed, return
}

// The bytes that end a word: a blank or the terminator, one table lookup per
// byte of every key split.
struct WordStops {
    bool of[256] = {};
    constexpr WordStops()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = c == 0 || is_blank(static_cast<char>(c));
    }
};
inline constexpr WordStops word_stops{};

// "%Ns %Ns ..." of scanf over `text`, one field per word: blanks before a word
// are skipped, a word ends at a blank. Unlike scanf, a word longer than its
// field fails instead of running on into the next field. Words after the last
// field are ignored, as scanf ignores them. The fields are NUL-terminated
// whatever the answer.
struct WordField {
    char *dest;
    std::size_t size;  // of dest, its NUL included
};

inline bool scan_words(const char *text, std::initializer_list<WordField> fields)
{
    for (const WordField &field : fields)
        field.dest[0] = '\0';
    if (!text)
        return false;
    for (const WordField &field : fields) {
        while (is_blank(*text))
            ++text;
        // Copied as it is read: key words are a few bytes each.
        std::size_t n = 0;
        for (char c; !word_stops.of[static_cast<unsigned char>(c = text[n])]; ++n) {
            if (n + 1 >= field.size) {
                field.dest[0] = '\0';
                return false;
            }
            field.dest[n] = c;
        }
        if (n == 0)
            return false;
        field.dest[n] = '\0';
        text += n;
    }
    return true;
}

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

// A member keyed "<word> <n>" (a track, a target): the number is its place in
// the printed order.
struct Numbered {
    const cJSON *node;
    int number;
};

// The members of `object` ordered by their numbers, document order among
// equal ones. Each must be an object keyed "<word> <n>", since its key is
// printed as its block's header; a key that is not logs `bad_key_message`
// (the bad-key line of `container` when null). More than `capacity` members
// log `overflow`.
inline int sort_numbered(const Out &out, const cJSON *object, const char *container, const char *word,
                         std::size_t capacity, const char *bad_key_message, const char *overflow,
                         std::vector<Numbered> &sorted)
{
    const cJSON *node;
    cJSON_ArrayForEach(node, object)
    {
        if (check_object(out, node))
            return -1;
        Numbered member{node, 0};
        if (!scan_keyed_int(node->string, word, INT32_MIN, INT32_MAX, member.number)) {
            if (!bad_key_message)
                return bad_key(out, container, node);
            TX_LOG_IN(out.func, "%s", bad_key_message);
            return -1;
        }
        if (sorted.size() == capacity) {
            TX_LOG_IN(out.func, "%s", overflow);
            return -1;
        }
        sorted.push_back(member);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Numbered &a, const Numbered &b) { return a.number < b.number; });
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
