// Log lines go to standard error, one per message, so tests can read them back.
#include "lsyslog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "env_var.h"

namespace {

struct Freer {
    void operator()(char *p) const { std::free(p); }
};

} // namespace

int SYSLOG_flag_get(int id, int flag)
{
    (void)id;
    (void)flag;
    static thread_local constinit platform::EnvVar log("TARNIX_LOG");
    if (log.known_unset())
        return 1;
    const char *env = log.get();
    return env && std::strcmp(env, "0") == 0 ? 0 : 1;
}

int SYSLOG_message(int level, const char *format, ...)
{
    (void)level;
    if (!format)
        return -1;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // Room for the text, the one newline and the NUL.
    std::unique_ptr<char, Freer> text(n < 0 ? nullptr : static_cast<char *>(std::malloc(static_cast<size_t>(n) + 2)));
    if (text)
        std::vsnprintf(text.get(), static_cast<size_t>(n) + 1, format, again);
    va_end(again);
    if (!text)
        return -1;
    size_t len = static_cast<size_t>(n);
    while (len > 0 && text.get()[len - 1] == '\n')
        --len;
    text.get()[len++] = '\n';
    std::fwrite(text.get(), 1, len, stderr);
    std::fflush(stderr);
    return 0;
}
