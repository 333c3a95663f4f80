// The log and syslog lines of every printer: PTR_IS_NULL, the check macros and the gated log.
#include "core/log.h"

#include <KVThelpers.h>
#include <syslog.h>

#include <cstdarg>

namespace tx {

void syslog_line(const char *format, ...)
{
    // When no line is due the message is dropped; the checks below return the same answer either
    // way.
    if (!log_line_due())
        return;
    va_list ap;
    va_start(ap, format);
    vsyslog(LOG_ERR, format, ap);
    va_end(ap);
}

namespace {

const char *process_name()
{
    const char *name = lh_process_self_name_get();
    // The name goes to a "%s", which must not get a null pointer.
    return name ? name : "?";
}

unsigned long long process_id()
{
    // Sign-extended to 64 bits, then shown unsigned, as the platform's log readers expect.
    return (unsigned long long)(long long)lh_process_self_pid_get();
}

}  // namespace

void ptr_is_null(const char *func, int line, const char *name)
{
    syslog_line("<%s(%llu):%s:%d> PTR_IS_NULL: %s", process_name(), process_id(), func, line, name ? name : "");
}

int check_failed(Check kind, const char *func, int line, const char *what, long long a, long long b)
{
    // Each kind names the comparison that counts as the failure: when it holds, the line is logged
    // and the answer is 1. With Check::lt, 3 and 5 log "3 < 5" and give 1, while 5 and 5 give 0.
    switch (kind) {
    case Check::eq:
        if (a != b)
            return 0;
        syslog_line("<%s(%llu):%s:%d> IS_EQ check failed: %s (%lld == %lld) !!!", process_name(), process_id(), func,
                    line, what, a, b);
        return 1;
    // The same test as Check::eq; only the printing differs, so -1 shows as 18446744073709551615.
    case Check::eq_unsigned:
        if (a != b)
            return 0;
        syslog_line("<%s(%llu):%s:%d> IS_EQ check failed: %s (%llu == %llu) !!!", process_name(), process_id(), func,
                    line, what, (unsigned long long)a, (unsigned long long)b);
        return 1;
    case Check::ne:
        if (a == b)
            return 0;
        syslog_line("<%s(%llu):%s:%d> IS_NE check failed: %s (%lld != %lld) !!!", process_name(), process_id(), func,
                    line, what, a, b);
        return 1;
    // Greater or equal, so equal values fail this check too.
    case Check::me:
        if (a < b)
            return 0;
        syslog_line("<%s(%llu):%s:%d> IS_ME check failed: %s (%lld >= %lld) !!!", process_name(), process_id(), func,
                    line, what, a, b);
        return 1;
    case Check::lt:
        if (a >= b)
            return 0;
        syslog_line("<%s(%llu):%s:%d> IS_LT check failed: %s (%lld < %lld) !!!", process_name(), process_id(), func,
                    line, what, a, b);
        return 1;
    }
    // Reached only by a kind outside the enumerators, which counts as passed.
    return 0;
}

int out_of_range(const char *func, int line, const char *what, long long value, long long low, long long high)
{
    // Both bounds are inside the range; if low is above high, every value fails.
    if (value >= low && value <= high)
        return 0;
    // The value is printed between its bounds: 9 against 1 to 8 reads "(1 9 8)".
    syslog_line("<%s(%llu):%s:%d> OUT_OF_RANGE check failed: %s is really out of range (%lld %lld %lld) !!!",
                process_name(), process_id(), func, line, what, low, value, high);
    return 1;
}

}  // namespace tx
