// What the security printers share beyond core/print.h: the core's names
// under sec:: and the words of keys with their field widths.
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
using tx::print_description;
using tx::read_int;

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
