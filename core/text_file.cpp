#include "core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>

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
    if (stream_)
        return 0;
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

// The indentation and the newline become part of the format, so a format that
// holds a newline of its own yields a second, unindented line.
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
    const size_t indent = 2 * (size_t)num_space;
    const size_t format_len = format ? std::strlen(format) : 0;
    const size_t size = indent + format_len + 2;
    // Nearly every line fits on the stack; the heap is for the rare long one.
    char local[512];
    std::unique_ptr<char, MemFree> heap;
    char *line = local;
    if (size > sizeof local) {
        heap.reset((char *)std::malloc(size));
        if (!heap) {
            LOG_ERR("malloc failed");
            return -1;
        }
        line = heap.get();
    }
    std::memset(line, ' ', indent);
    if (format)
        std::memcpy(line + indent, format, format_len);
    line[indent + format_len] = '\n';
    line[indent + format_len + 1] = '\0';

    va_list ap;
    va_start(ap, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int written = std::vfprintf((FILE *)file, line, ap);
#pragma GCC diagnostic pop
    va_end(ap);
    if (written < 0) {
        LOG_ERR("write failed (%s)", std::strerror(errno));
        return -1;
    }
    return 0;
}

}  // namespace tx
