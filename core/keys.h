// Keys that a printer writes as a command's header or first words: such a key
// must be the name it stands for, else it could add or split a command.
#pragma once

#include <string_view>

#include "core/print.h"

namespace tx {

// One word: not empty, no blank and no control character.
inline bool is_word(const char *text)
{
    if (!text || !*text)
        return false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
        if (*p == ' ' || is_control(*p))
            return false;
    return true;
}

// `count` words joined by single blanks ("zone1 zone2").
inline bool is_words(const char *text, int count)
{
    if (!text)
        return false;
    std::string_view rest(text);
    for (int i = 0; i < count; ++i) {
        const size_t blank = i + 1 < count ? rest.find(' ') : rest.size();
        if (blank == std::string_view::npos || blank == 0)
            return false;
        for (char c : rest.substr(0, blank))
            if (c == ' ' || is_control(static_cast<unsigned char>(c)))
                return false;
        rest.remove_prefix(i + 1 < count ? blank + 1 : blank);
    }
    return rest.empty();
}

// The bad-key line of a key that is not the name it stands for (the key itself
// stays out of the line: it may hold anything).
inline int bad_key(const Out &out, const char *collection)
{
    TX_LOG_IN(out.func, "bad key in '%s' object", collection);
    return -1;
}

// The key of `node` as one word, or the bad-key line and -1.
inline int word_key(const Out &out, const cJSON *node, const char *collection, const char *&name)
{
    name = key_of(node);
    return is_word(name) ? 0 : bad_key(out, collection);
}

}  // namespace tx
