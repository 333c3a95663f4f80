// A line put together from its pieces in a fixed buffer, with the outcome of
// a chain of KVTconfig_snprintf calls into that buffer: most of a line's
// optional words are absent, and a plain join costs far less than formatting
// a dozen "%s", most of them empty.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace tx {

class JoinedText {
public:
    // `buffer` of `size` bytes receives the text, always NUL-terminated.
    JoinedText(char *buffer, std::size_t size) : text_(buffer), size_(size) { text_[0] = '\0'; }

    JoinedText &add(std::string_view piece)
    {
        // As KVTconfig_snprintf, a piece that does not fit whole fails the text.
        if (!fits_ || piece.size() >= size_ - used_) {
            fits_ = false;
            return *this;
        }
        std::memcpy(text_ + used_, piece.data(), piece.size());
        used_ += piece.size();
        text_[used_] = '\0';
        return *this;
    }
    JoinedText &add(const char *piece) { return add(std::string_view(piece)); }
    JoinedText &add(int number)
    {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    // False once a piece did not fit.
    bool fits() const { return fits_; }
    const char *text() const { return text_; }

private:
    char *text_;
    std::size_t size_;
    std::size_t used_ = 0;
    bool fits_ = true;
};

}  // namespace tx
