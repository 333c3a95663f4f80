// Digit and number scanning shared by the name, address and hex parsers.
#ifndef KVTCONFIG_DIGITS_H
#define KVTCONFIG_DIGITS_H

namespace kvtconfig {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of a hex digit of either case, or -1.
inline int hex_value(char c)
{
    if (is_digit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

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
