// A line built from pieces in a buffer of a fixed size, with the outcome of a
// chain of KVTconfig_snprintf calls into that buffer (a piece that does not
// fit whole fails the line), without a formatted print per piece.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace sec {

template <std::size_t Size>
class LineText {
public:
    LineText &add(std::string_view piece)
    {
        if (fits_ && piece.size() < Size - used_) {
            std::memcpy(text_ + used_, piece.data(), piece.size());
            used_ += piece.size();
        } else {
            fits_ = false;
        }
        return *this;
    }
    LineText &add(int value)
    {
        char digits[12];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        return add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    // False once a piece did not fit.
    bool fits() const { return fits_; }
    const char *c_str()
    {
        text_[used_] = '\0';
        return text_;
    }

private:
    char text_[Size];
    std::size_t used_ = 0;
    bool fits_ = true;
};

}  // namespace sec
