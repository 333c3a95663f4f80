// Logging and check macros shared by every printer.
//
// Two channels: the gated operational log of the platform log library
// (asked anew before every line), and unconditional syslog lines at priority 3
// for missing arguments and failed consistency checks.
#pragma once

#include <lsyslog.h>

#include <cstdint>

namespace tx {

// Every line the library logs is counted. While a LogHold lives a line is
// counted but not written: a printer run on trial (to keep its lines for
// later) tells by the count whether it would have logged, and logs nothing.
inline std::uint64_t log_count = 0;
inline int log_holds = 0;

inline bool log_line_due()
{
    ++log_count;
    return log_holds == 0;
}

class LogHold {
public:
    LogHold() { ++log_holds; }
    ~LogHold() { --log_holds; }
    LogHold(const LogHold &) = delete;
    LogHold &operator=(const LogHold &) = delete;
};

// The one route to syslog: every PTR_IS_NULL and check line goes through here.
void syslog_line(const char *format, ...) __attribute__((format(printf, 1, 2)));

void ptr_is_null(const char *func, int line, const char *name);

enum class Check { eq, eq_unsigned, ne, me, lt };
int check_failed(Check kind, const char *func, int line, const char *what, long long a, long long b);
int out_of_range(const char *func, int line, const char *what, long long value, long long low, long long high);

}  // namespace tx

// "%TARNIX-W-ERR: <function> message", only while the platform's log gate is open.
#define TX_LOG_IN(func, fmt, ...)                                                                        \
    do {                                                                                               \
        if (::tx::log_line_due() && SYSLOG_flag_get(29, 0))                                            \
            SYSLOG_message(4, "%%%s-%s-%s: <%s> " fmt, "TARNIX", "W", "ERR", (func) __VA_OPT__(, ) __VA_ARGS__); \
    } while (0)

// The same with the source line: "%TARNIX-W-ERR: <function:line> message".
#define TX_LOG_AT(func, line, fmt, ...)                                                                   \
    do {                                                                                                \
        if (::tx::log_line_due() && SYSLOG_flag_get(29, 0))                                             \
            SYSLOG_message(4, "%%%s-%s-%s: <%s:%d> " fmt, "TARNIX", "W", "ERR", (func),                  \
                           (line) __VA_OPT__(, ) __VA_ARGS__);                                          \
    } while (0)

// "%TARNIX-W-ERR: message", for the few lines that name no function.
#define TX_LOG_BARE(fmt, ...)                                                                            \
    do {                                                                                               \
        if (::tx::log_line_due() && SYSLOG_flag_get(29, 0))                                            \
            SYSLOG_message(4, "%%%s-%s-%s: " fmt, "TARNIX", "W", "ERR" __VA_OPT__(, ) __VA_ARGS__);       \
    } while (0)

#define LOG_ERR(fmt, ...) TX_LOG_IN(__func__, fmt __VA_OPT__(, ) __VA_ARGS__)

// Each check yields 1 after its syslog line when the condition holds, else 0.
#define PTR_IS_NULL(name) ::tx::ptr_is_null(__func__, __LINE__, (name))

// The argument test that opens many printers: a null `ptr` writes the
// PTR_IS_NULL line naming `name` and returns -1 from the calling function.
#define REQUIRE_ARG(ptr, name)         \
    do {                               \
        if (!(ptr)) {                  \
            PTR_IS_NULL(name);         \
            return -1;                 \
        }                              \
    } while (0)
#define IS_EQ(a, b) ::tx::check_failed(::tx::Check::eq, __func__, __LINE__, #a, (long long)(a), (long long)(b))
#define IS_EQ_UNSIGNED(a, b) \
    ::tx::check_failed(::tx::Check::eq_unsigned, __func__, __LINE__, #a, (long long)(a), (long long)(b))
#define IS_NE(a, b) ::tx::check_failed(::tx::Check::ne, __func__, __LINE__, #a, (long long)(a), (long long)(b))
#define IS_ME(a, b) ::tx::check_failed(::tx::Check::me, __func__, __LINE__, #a, (long long)(a), (long long)(b))
#define IS_LT(a, b) ::tx::check_failed(::tx::Check::lt, __func__, __LINE__, #a, (long long)(a), (long long)(b))
#define OUT_OF_RANGE(v, low, high) \
    ::tx::out_of_range(__func__, __LINE__, #v, (long long)(v), (long long)(low), (long long)(high))
