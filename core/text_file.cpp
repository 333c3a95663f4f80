// The text configuration file: written whole beside its target and renamed over it, or not at all.
#include "core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/log.h"

namespace tx {

namespace {

struct MemFree {
    void operator()(void *p) const { std::free(p); }
};

std::string directory_of(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file beside `target` that no one else has: ".<name>.<pid>.<n>", made
// with `mode` (less the process's umask). -1 with errno set on failure.
int create_beside(const std::string &target, mode_t mode, std::string &name)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = directory_of(target) + "/." + base_of(target) + "." + std::to_string(::getpid()) + "." +
               std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

int TextFile::open(const char *path)
{
    target_ = path;
    struct stat st;
    const bool exists = ::stat(path, &st) == 0;
    const int stat_error = exists ? 0 : errno;
    struct stat link;
    const bool dangling_link = !exists && ::lstat(path, &link) == 0;
    if ((exists && !S_ISREG(st.st_mode)) || dangling_link) {
        // A pipe, a terminal, a device, a directory (which fails here): in place.
        stream_ = std::fopen(path, "w");
    } else if (!exists && stat_error != ENOENT) {
        errno = stat_error;
    } else if (exists && ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) {
        // The new text replaces the file by a rename, which its own mode does
        // not stop: a file the caller may not write is refused here, as
        // writing to it in place would be.
        TX_LOG_IN(func_, "can't write '%s' (%s)", path, std::strerror(errno));
        return -1;
    } else {
        existed_ = exists;
        // A new file gets what any file the process creates gets.
        mode_ = exists ? st.st_mode & 07777 : 0666;
        // A symbolic link keeps pointing at the file it names.
        if (exists) {
            std::unique_ptr<char, MemFree> resolved(::realpath(path, nullptr));
            if (resolved)
                target_ = resolved.get();
        }
        std::string name;
        const int fd = create_beside(target_, exists ? 0600 : mode_, name);
        if (fd >= 0) {
            temporary_ = name;
            // The owner is kept where the process may give it (as root), the mode always.
            const bool owned = !exists || ::fchown(fd, st.st_uid, st.st_gid) == 0;
            (void)owned;
            if ((exists && ::fchmod(fd, mode_) != 0) || !(stream_ = ::fdopen(fd, "w"))) {
                const int error = errno;
                ::close(fd);
                ::unlink(temporary_.c_str());
                temporary_.clear();
                errno = error;
            }
        }
    }
    if (stream_) {
        // The lines' buffer is the only one: a configuration is written in
        // few system calls, and a terminal keeps its lines as they come.
        std::setvbuf(stream_, nullptr, _IONBF, 0);
        if (lines_.start(stream_, ::isatty(fileno(stream_))))
            return 0;
        abandon();
        errno = ENOMEM;
    }
    if (errno == ENOENT) {
        const std::string directory = directory_of(path);
        struct stat dir;
        if (::stat(directory.c_str(), &dir) != 0 && errno == ENOENT)
            TX_LOG_IN(func_, "file '%s' not exist (directory '%s' is missing)", path, directory.c_str());
        else
            TX_LOG_IN(func_, "file '%s' not exist (%s)", path, std::strerror(ENOENT));
    } else {
        TX_LOG_IN(func_, "can't open '%s' (%s)", path, std::strerror(errno));
    }
    return -1;
}

int TextFile::commit()
{
    FILE *stream = stream_;
    stream_ = nullptr;
    int error = 0;
    if (!lines_.drain() || std::fflush(stream) != 0 || std::ferror(stream))
        error = errno ? errno : EIO;
    // A regular file is on the disk before it replaces the old one.
    else if (!temporary_.empty() && ::fsync(fileno(stream)) != 0)
        error = errno;
    lines_.stop();
    if (std::fclose(stream) != 0 && !error)
        error = errno;
    if (error) {
        TX_LOG_IN(func_, "can't write '%s' (%s)", target_.c_str(), std::strerror(error));
        abandon();
        return -1;
    }
    if (!temporary_.empty()) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            TX_LOG_IN(func_, "can't replace '%s' (%s)", target_.c_str(), std::strerror(errno));
            abandon();
            return -1;
        }
        temporary_.clear();
    }
    return 0;
}

void TextFile::abandon()
{
    lines_.stop();
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (temporary_.empty())
        return;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    if (!existed_) {
        const int fd = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_);
        if (fd >= 0)
            ::close(fd);
    }
}

void TextFile::leave_empty(const char *path)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
}

bool LineBuffer::start(FILE *stream, bool by_line)
{
    // One byte more than the capacity, for the terminator vsnprintf writes.
    buffer_.reset(new (std::nothrow) char[capacity + 1]);
    if (!buffer_)
        return false;
    stream_ = stream;
    by_line_ = by_line;
    pos_ = buffer_.get();
    end_ = pos_ + capacity;
    return true;
}

void LineBuffer::stop()
{
    stream_ = nullptr;
    pos_ = buffer_.get();
}

bool LineBuffer::drain()
{
    const size_t used = static_cast<size_t>(pos_ - buffer_.get());
    // Unlocked: the stream is the writer's own, used by the converting thread only.
    if (used > 0 && stream_ && fwrite_unlocked(buffer_.get(), 1, used, stream_) != used)
        failed_ = true;
    pos_ = buffer_.get();
    return !failed_;
}

void LineBuffer::spill(const char *text, size_t length)
{
    while (length > 0) {
        if (pos_ == end_)
            drain();
        const size_t n = std::min(length, free_room());
        std::memcpy(pos_, text, n);
        pos_ += n;
        text += n;
        length -= n;
    }
}

void LineBuffer::deep_blanks(size_t count)
{
    while (count > 0) {
        if (pos_ == end_)
            drain();
        const size_t n = std::min(count, free_room());
        std::memset(pos_, ' ', n);
        pos_ += n;
        count -= n;
    }
}

// Inlined into the format walk: a number is a few stores, less than a call.
template <class T>
[[gnu::always_inline]] inline char *LineBuffer::number_at(char *at, T value)
{
    if (static_cast<size_t>(end_ - at) < number_room) {
        pos_ = at;
        drain();
        at = pos_;
    }
    return std::to_chars(at, at + number_room, value).ptr;
}

namespace {

// The rest of a line from a conversion that is not formatted here (a width,
// a precision, another type): vsnprintf's text, in the buffer when it fits.
bool format_rest(LineBuffer &lines, const char *format, va_list ap)
{
    va_list again;
    va_copy(again, ap);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::vsnprintf(lines.room(0), lines.free_room() + 1, format, ap);
    if (n >= 0 && static_cast<size_t>(n) > lines.free_room()) {
        if (!lines.drain())
            n = -1;
        else if (static_cast<size_t>(n) <= LineBuffer::capacity)
            n = std::vsnprintf(lines.room(0), LineBuffer::capacity + 1, format, again);
        else if (std::vfprintf(lines.stream(), format, again) < 0)
            n = -1;
        else
            n = 0;
    }
#pragma GCC diagnostic pop
    va_end(again);
    if (n < 0)
        return false;
    lines.advance(static_cast<size_t>(n));
    return true;
}

}  // namespace

namespace {

// The arguments of the variadic call: every conversion is formatted, the
// buffer drained wherever the line needs it.
class VaArgs {
public:
    explicit VaArgs(va_list &ap) : ap_(ap) {}
    static constexpr bool declines = false;

    bool text(const char *&text, size_t &length)
    {
        text = va_arg(ap_, const char *);
        length = LineArg::unmeasured;
        return true;
    }
    template <class T>
    bool number(T &value)
    {
        value = va_arg(ap_, T);
        return true;
    }
    bool rest(LineBuffer &lines, const char *format) { return format_rest(lines, format, ap_); }

private:
    va_list &ap_;
};

// A list from a printer: anything the list cannot stand for declines the
// line, which then takes the variadic call.
class ListArgs {
public:
    ListArgs(const LineArg *args, size_t count) : next_(args), end_(args + count) {}
    static constexpr bool declines = true;

    bool text(const char *&text, size_t &length)
    {
        if (next_ == end_ || !next_->is_text)
            return false;
        text = next_->text;
        length = next_->length;
        ++next_;
        return true;
    }
    template <class T>
    bool number(T &value)
    {
        if (next_ == end_ || next_->is_text)
            return false;
        value = static_cast<T>(next_->number);
        ++next_;
        return true;
    }
    bool rest(LineBuffer &, const char *) { return false; }

private:
    const LineArg *next_;
    const LineArg *end_;
};

}  // namespace

// Nearly every line's format holds only %s, %d, %i, %u, %c and %%: those are
// formatted here, as printf formats them, in one pass over the format without
// vfprintf's cost per call. The first conversion of another kind hands the rest
// of the format and the arguments left to vsnprintf (no line takes its
// arguments by position). Inlined into its two callers: a call more per line
// costs as much as the format walk saves.
template <class Args>
[[gnu::always_inline]] inline LineBuffer::Put LineBuffer::put_line(size_t blanks, const char *format, Args &args)
{
    constexpr bool declines = Args::declines;
    // Where a list declines, nothing is stored: the position moves only once the line is whole.
#define TX_ROOM(length)                                                         \
    if (declines && static_cast<size_t>(end_ - at) < static_cast<size_t>(length)) \
        return Put::declined
    if (declines && !(blanks <= short_blanks && free_room() >= short_blanks))
        return Put::declined;
    char *at = blanks_at(pos_, blanks);
    // %d and %i take an int, %u an unsigned; false where the list declines.
    const auto put_number = [&](auto value) {
        if (!args.number(value) || (declines && static_cast<size_t>(end_ - at) < number_room))
            return false;
        at = number_at(at, value);
        return true;
    };
    for (const char *p = format ? format : ""; *p;) {
        if (*p != '%') {
            // Words between conversions are often one blank: found without a call.
            const char *run = p;
            p = p[1] == '%' || p[1] == '\0' ? p + 1 : strchrnul(p + 2, '%');
            TX_ROOM(p - run);
            at = copy_at(at, run, static_cast<size_t>(p - run));
            if (*p == '\0')
                break;
        }
        switch (p[1]) {
        case 's': {
            const char *text;
            size_t length;
            if (!args.text(text, length))
                return Put::declined;
            if (!text) {
                text = "(null)";
                length = 6;
            }
            // Lines built of optional words pass many empty ones.
            if (*text != '\0') {
                if (length == LineArg::unmeasured)
                    length = std::strlen(text);
                TX_ROOM(length);
                at = copy_at(at, text, length);
            }
            break;
        }
        case 'd':
        case 'i':
            if (!put_number(int{}))
                return Put::declined;
            break;
        case 'u':
            if (!put_number(0u))
                return Put::declined;
            break;
        case 'c': {
            int value;
            if (!args.number(value))
                return Put::declined;
            TX_ROOM(1);
            at = char_at(at, static_cast<char>(static_cast<unsigned char>(value)));
            break;
        }
        case '%':
            TX_ROOM(1);
            at = char_at(at, '%');
            break;
        default: {
            if (declines)
                return Put::declined;
            pos_ = at;
            const bool formatted = args.rest(*this, p);
            put('\n');
            return formatted ? Put::done : Put::failed;
        }
        }
        p += 2;
    }
    TX_ROOM(1);
#undef TX_ROOM
    pos_ = char_at(at, '\n');
    return Put::done;
}

namespace {

// The answer of a line that did not reach the stream, and its log line.
int write_failed()
{
    TX_LOG_IN("tarnix_fprintf", "write failed (%s)", std::strerror(errno));
    return -1;
}

}  // namespace

// Inlined into write_text, its one caller.
[[gnu::always_inline]] inline void LineBuffer::put_text(size_t blanks, const LineText &line)
{
    char *at = blanks_at(pos_, blanks);
    at = copy_at(at, line.head.data(), line.head.size());
    if (!line.quoted) {
        at = copy_at(at, line.text.data(), line.text.size());
    } else {
        for (std::string_view rest = line.text; !rest.empty();) {
            const size_t plain = std::min(rest.find_first_of("\\\""), rest.size());
            at = copy_at(at, rest.data(), plain);
            if (plain == rest.size())
                break;
            at = char_at(at, '\\');
            at = char_at(at, rest[plain]);
            rest.remove_prefix(plain + 1);
        }
    }
    at = copy_at(at, line.tail.data(), line.tail.size());
    pos_ = char_at(at, '\n');
}

int write_text(void *file, int num_space, const LineText &line)
{
    LineBuffer &lines = *static_cast<LineBuffer *>(file);
    lines.put_text(2 * (size_t)num_space, line);
    lines.line_done();
    return lines.failed() ? write_failed() : 0;
}

int write_args(void *file, int num_space, const char *format, const LineArg *args, size_t count)
{
    LineBuffer &lines = *static_cast<LineBuffer *>(file);
    ListArgs list(args, count);
    if (lines.put_line(2 * (size_t)num_space, format, list) == LineBuffer::Put::declined)
        return write_declined;
    lines.line_done();
    return lines.failed() ? write_failed() : 0;
}

// A format that holds a newline of its own yields a second, unindented line.
int tarnix_fprintf(int num_space, void *file, const char *format, ...)
{
    if (!file) {
        PTR_IS_NULL("file");
        return -1;
    }
    if (num_space < 0) {
        LOG_ERR("num_space < 0");
        return -1;
    }
    LineBuffer &lines = *static_cast<LineBuffer *>(file);
    va_list ap;
    va_start(ap, format);
    VaArgs args(ap);
    const LineBuffer::Put put = lines.put_line(2 * (size_t)num_space, format, args);
    va_end(ap);
    lines.line_done();
    return put == LineBuffer::Put::done && !lines.failed() ? 0 : write_failed();
}

}  // namespace tx
