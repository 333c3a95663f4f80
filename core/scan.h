// Numbers taken out of keys ("vlan 12", "rule 10"): the whole word must be a
// decimal number inside the range its key allows, so that an overflowing or
// trailing-junk key is refused instead of turning into another number.
#pragma once

#include <charconv>
#include <cstring>
#include <string_view>

namespace tx {

// `text` is exactly one decimal integer (an optional '-', then digits) within
// [low, high]: true with the value in `out`; false for anything else.
inline bool scan_int(std::string_view text, long long low, long long high, long long &out)
{
    if (text.empty() || text.front() == '+')
        return false;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

inline bool scan_int(std::string_view text, long long low, long long high, int &out)
{
    long long value;
    if (!scan_int(text, low, high, value))
        return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace tx
