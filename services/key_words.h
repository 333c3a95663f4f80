// Keys made of several words ("server 10.0.0.1 mgmt", "10.0.0.1 mgmt"): each
// word is a name the line prints as one argument, so the key must hold
// exactly the expected words, none longer than its buffer, or it is refused
// (a scanner would silently cut a long word into the next one).
#pragma once

#include <cstddef>
#include <cstring>

#include "core/print.h"

namespace tx {

template <std::size_t N>
class KeyWords {
public:
    // Splits `key` at single blanks into exactly N words within `widths`.
    bool split(const char *key, const std::size_t (&widths)[N])
    {
        if (!key)
            return false;
        const char *p = key;
        for (std::size_t i = 0; i < N; ++i) {
            const std::size_t length = std::strcspn(p, " ");
            if (length == 0 || length > widths[i])
                return false;
            std::memcpy(words_[i], p, length);
            words_[i][length] = '\0';
            if (!is_word(words_[i]))
                return false;
            p += length;
            if (i + 1 < N) {
                if (*p != ' ')
                    return false;
                ++p;
            }
        }
        return *p == '\0';
    }

    const char *operator[](std::size_t i) const { return words_[i]; }

private:
    char words_[N][64] = {};
};

}  // namespace tx
