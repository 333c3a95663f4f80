// Nearly every format of the library holds only %s, %d, %i, %u, %c and %%
// (no flags, widths or lengths): those are formatted here, byte for byte as
// printf formats them ("(null)" for a null %s), without the printf family's
// cost per call. Any other format goes to the printf family as before.
#pragma once

#include <charconv>
#include <cstdarg>
#include <cstddef>
#include <cstring>

namespace tx {

// True when every conversion of `format` is one format_plain handles.
inline bool plain_conversions(const char *format)
{
    for (const char *p = std::strchr(format, '%'); p; p = std::strchr(p + 2, '%')) {
        switch (p[1]) {
        case 's':
        case 'd':
        case 'i':
        case 'u':
        case 'c':
        case '%':
            break;
        default:  // another conversion, or a lone '%' at the end
            return false;
        }
    }
    return true;
}

// Formats a plain `format` (plain_conversions) into `sink`, which takes
// put(const char *, size_t).
template <class Sink>
void format_plain(Sink &sink, const char *format, va_list ap)
{
    for (const char *p = format;;) {
        const char *percent = std::strchr(p, '%');
        if (!percent) {
            sink.put(p, std::strlen(p));
            return;
        }
        sink.put(p, static_cast<size_t>(percent - p));
        switch (percent[1]) {
        case 's': {
            const char *text = va_arg(ap, const char *);
            if (!text)
                text = "(null)";
            sink.put(text, std::strlen(text));
            break;
        }
        case 'd':
        case 'i':
        case 'u': {
            char digits[24];
            const auto [end, ec] = percent[1] == 'u'
                                       ? std::to_chars(digits, digits + sizeof digits, va_arg(ap, unsigned))
                                       : std::to_chars(digits, digits + sizeof digits, va_arg(ap, int));
            sink.put(digits, static_cast<size_t>(end - digits));
            break;
        }
        case 'c': {
            const char c = static_cast<char>(static_cast<unsigned char>(va_arg(ap, int)));
            sink.put(&c, 1);
            break;
        }
        default:  // "%%"
            sink.put("%", 1);
            break;
        }
        p = percent + 2;
    }
}

// A bounded buffer filled as vsnprintf fills it: at most size - 1 bytes kept,
// always terminated.
class BoundedText {
public:
    BoundedText(char *buffer, size_t size) : buffer_(buffer), room_(size - 1) { buffer_[0] = '\0'; }
    void put(const char *text, size_t length)
    {
        const size_t n = length < room_ - used_ ? length : room_ - used_;
        std::memcpy(buffer_ + used_, text, n);
        used_ += n;
        buffer_[used_] = '\0';
    }

private:
    char *buffer_;
    size_t room_;
    size_t used_ = 0;
};

}  // namespace tx
