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
        // One large buffer: a configuration is written in few system calls. A
        // terminal keeps its lines as they come.
        if (!::isatty(fileno(stream_)))
            buffer_.reset(new (std::nothrow) char[buffer_size]);
        if (buffer_)
            std::setvbuf(stream_, buffer_.get(), _IOFBF, buffer_size);
        return 0;
    }
    if (errno == ENOENT)
        TX_LOG_IN(func_, "file '%s' not exist", path);
    else
        TX_LOG_IN(func_, "can't open '%s' (%s)", path, std::strerror(errno));
    return -1;
}

int TextFile::commit()
{
    FILE *stream = stream_;
    stream_ = nullptr;
    int error = 0;
    if (std::fflush(stream) != 0 || std::ferror(stream))
        error = errno ? errno : EIO;
    // A regular file is on the disk before it replaces the old one.
    else if (!temporary_.empty() && ::fsync(fileno(stream)) != 0)
        error = errno;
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

namespace {

// Nearly every line's format holds only %s, %d, %i, %u, %c and %%: those are
// formatted here, as printf formats them, without vfprintf's cost per call.
bool plain_conversions(const char *format)
{
    for (const char *p = std::strchr(format, '%'); p; p = std::strchr(p + 2, '%'))
        if (p[1] != 's' && p[1] != 'd' && p[1] != 'i' && p[1] != 'u' && p[1] != 'c' && p[1] != '%')
            return false;
    return true;
}

// A line collected on the stack and handed to the stream in one write.
class LineWriter {
public:
    explicit LineWriter(FILE *stream) : stream_(stream) {}

    void put(const char *text, size_t length)
    {
        while (length > 0) {
            if (used_ == sizeof buffer_)
                flush();
            const size_t n = std::min(length, sizeof buffer_ - used_);
            std::memcpy(buffer_ + used_, text, n);
            used_ += n;
            text += n;
            length -= n;
        }
    }
    void put(char c) { put(&c, 1); }
    void blanks(size_t count)
    {
        static constexpr char spaces[] = "                                                                ";
        for (; count > 0;) {
            const size_t n = std::min(count, sizeof spaces - 1);
            put(spaces, n);
            count -= n;
        }
    }
    template <class T>
    void number(T value)
    {
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        put(digits, static_cast<size_t>(end - digits));
    }

    // Writes what is collected (unlocked: the stream is the writer's own); false once any write failed.
    bool flush()
    {
        if (used_ > 0 && fwrite_unlocked(buffer_, 1, used_, stream_) != used_)
            failed_ = true;
        used_ = 0;
        return !failed_;
    }

private:
    FILE *stream_;
    size_t used_ = 0;
    bool failed_ = false;
    char buffer_[512];
};

void format_plain(LineWriter &line, const char *format, va_list ap)
{
    for (const char *p = format; *p;) {
        const char *percent = std::strchr(p, '%');
        if (!percent) {
            line.put(p, std::strlen(p));
            return;
        }
        line.put(p, static_cast<size_t>(percent - p));
        switch (percent[1]) {
        case 's': {
            const char *text = va_arg(ap, const char *);
            if (!text)
                text = "(null)";
            line.put(text, std::strlen(text));
            break;
        }
        case 'd':
        case 'i':
            line.number(va_arg(ap, int));
            break;
        case 'u':
            line.number(va_arg(ap, unsigned));
            break;
        case 'c':
            line.put(static_cast<char>(static_cast<unsigned char>(va_arg(ap, int))));
            break;
        default:
            line.put('%');
            break;
        }
        p = percent + 2;
    }
}

}  // namespace

// The indentation, the line and the newline go to the stream in one write. A
// format that holds a newline of its own yields a second, unindented line.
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
    FILE *stream = static_cast<FILE *>(file);
    LineWriter line(stream);
    line.blanks(2 * (size_t)num_space);
    bool failed = false;
    if (format && plain_conversions(format)) {
        va_list ap;
        va_start(ap, format);
        format_plain(line, format, ap);
        va_end(ap);
    } else if (format) {
        va_list ap;
        va_start(ap, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        failed = !line.flush() || std::vfprintf(stream, format, ap) < 0;
#pragma GCC diagnostic pop
        va_end(ap);
    }
    line.put('\n');
    if (!line.flush() || failed) {
        LOG_ERR("write failed (%s)", std::strerror(errno));
        return -1;
    }
    return 0;
}

}  // namespace tx
