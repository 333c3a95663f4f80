// Process, file, VRF-name and hex helpers.
#include "KVThelpers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

#include "KVTconfig/digits.h"

namespace {

using kvtconfig::hex_value;

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
struct Freer {
    void operator()(char *p) const { std::free(p); }
};
using Text = std::unique_ptr<char, Freer>;

} // namespace

const char *lh_process_self_name_get(void)
{
    const char *name = program_invocation_short_name;
    return name && *name ? name : "?";
}

int32_t lh_process_self_pid_get(void) { return static_cast<int32_t>(getpid()); }

namespace {

// The whole of `file`, or null with errno set.
Text read_all(std::FILE *file, size_t &used)
{
    // Read in growing chunks to the end: a pipe or a file under /proc reports no size.
    size_t capacity = 4096;
    used = 0;
    Text buffer(static_cast<char *>(std::malloc(capacity)));
    if (!buffer)
        return nullptr;
    for (;;) {
        used += std::fread(buffer.get() + used, 1, capacity - used - 1, file);
        if (std::ferror(file))
            return nullptr;
        if (std::feof(file))
            break;
        // A short read means end of file or an error, so the buffer is full here.
        char *grown = static_cast<char *>(std::realloc(buffer.get(), capacity * 2));
        if (!grown)
            return nullptr;
        (void)buffer.release();
        buffer.reset(grown);
        capacity *= 2;
    }
    buffer.get()[used] = '\0';
    return buffer;
}

} // namespace

int lh_file_text_alloc(const char *path, char **text, size_t *length)
{
    if (text)
        *text = nullptr;
    if (length)
        *length = 0;
    if (!path || !text || !length) {
        errno = EINVAL;
        return -1;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file)
        return -1;
    size_t used = 0;
    Text buffer = read_all(file.get(), used);
    if (!buffer) {
        // The reason the read failed, not what closing the file may leave.
        const int error = errno;
        file.reset();
        errno = error;
        return -1;
    }
    *text = buffer.release();
    *length = used;
    return 0;
}

int lh_netns_is_default(const char *vrf)
{
    return !vrf || *vrf == '\0' || std::strcmp(vrf, "1") == 0 || std::strcmp(vrf, "default") == 0;
}

int lh_netns_eq(const char *a, const char *b)
{
    const int a_default = lh_netns_is_default(a);
    if (a_default || lh_netns_is_default(b))
        return a_default && lh_netns_is_default(b);
    return std::strcmp(a, b) == 0;
}

char *lh_hex_to_str(const char *hex)
{
    if (!hex)
        return nullptr;
    const size_t digits = std::strlen(hex);
    if (digits % 2 != 0)
        return nullptr;
    Text out(static_cast<char *>(std::malloc(digits / 2 + 1)));
    if (!out)
        return nullptr;
    for (size_t i = 0; i < digits; i += 2) {
        const int high = hex_value(hex[i]), low = hex_value(hex[i + 1]);
        if (high < 0 || low < 0 || (high | low) == 0)
            return nullptr;
        out.get()[i / 2] = static_cast<char>(high * 16 + low);
    }
    out.get()[digits / 2] = '\0';
    return out.release();
}
