// Digit and number scanning shared by the name, address and hex parsers.
#ifndef KVTCONFIG_DIGITS_H
#define KVTCONFIG_DIGITS_H

#include <array>

namespace kvtconfig {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The values of the hex digits of either case, -1 for every other character:
// one load per character in the address parser's loop.
inline constexpr auto HEX_VALUES = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = 0; c < 10; ++c)
        values['0' + c] = static_cast<signed char>(c);
    for (int c = 0; c < 6; ++c) {
        values['a' + c] = static_cast<signed char>(10 + c);
        values['A' + c] = static_cast<signed char>(10 + c);
    }
    return values;
}();

// The value of a hex digit of either case, or -1.
inline int hex_value(char c) { return HEX_VALUES[static_cast<unsigned char>(c)]; }

// Reads 1 to max_digits digits at p and advances p past them. Fails, leaving
// p alone, when there is no digit or more than max_digits follow.
inline bool read_digits(const char *&p, int max_digits, unsigned long &value)
{
    const char *q = p;
    unsigned long v = 0;
    int n = 0;
    for (; is_digit(*q); ++q, ++n) {
        if (n == max_digits)
            return false;
        v = v * 10 + static_cast<unsigned long>(*q - '0');
    }
    if (n == 0)
        return false;
    p = q;
    value = v;
    return true;
}

// The whole text is 1 to max_digits digits.
inline bool whole_number(const char *text, int max_digits, unsigned long &value)
{
    return text && read_digits(text, max_digits, value) && *text == '\0';
}

} // namespace kvtconfig

#endif
