// The schedulers: named time plans with optional start and stop dates and,
// per day of the week, the whole day or a list of time ranges.
#include <ctime>
#include <string_view>

#include "core/members.h"
#include "core/scan.h"

namespace {

using namespace tx;

// A date is printed as stored, but only when it reads at least as far as its
// day of the month; any other text is passed over.
int date_line(const Block &rows, const cJSON *scheduler, const char *key, const char *format,
              Here here = Here::current())
{
    const char *date;
    if (get_string(rows.out(), scheduler, key, date))
        return -1;
    if (!date)
        return 0;
    struct tm time = {};
    strptime(date, "%H:%M:%S %d %B %Y", &time);
    return time.tm_mday != 0 ? rows.line(here.line(), format, date) : 0;
}

// "HH:MM", hours 00 to 23, minutes 00 to 59.
bool is_clock_time(std::string_view text)
{
    int hours, minutes;
    return text.size() == 5 && text[2] == ':' && scan_int(text.substr(0, 2), 0, 23, hours) &&
           scan_int(text.substr(3, 2), 0, 59, minutes);
}

// A timer key is its whole line: a time range "HH:MM-HH:MM".
bool is_time_range(const char *key)
{
    const std::string_view text(key);
    return text.size() == 11 && text[5] == '-' && is_clock_time(text.substr(0, 5)) && is_clock_time(text.substr(6));
}

int parse_scheduler_day(int num_space, const cJSON *day, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (check_word_key(out, "scheduler_days", day))
        return -1;
    TRY(PRINT(out, num_space, "periodic %s", key_of(day)));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(rows.toggle(day, "all-day", "all-day", "no all-day"));
    if (const cJSON *timers = find_member(day, "timers")) {
        TRY(tx::member_object(out, "scheduler_day_timers", timers, tx::MemberKey::hidden, tx::Nl::no));
        const cJSON *timer;
        cJSON_ArrayForEach(timer, timers)
        {
            TRY(tx::member_object(out, "scheduler_day_timer", timer, tx::MemberKey::hidden, tx::Nl::no));
            if (!is_time_range(key_of(timer)))
                return bad_key(out, "scheduler_day_timers", timer);
            TRY(BLINE(rows, "%s", key_of(timer)));
        }
    }
    return PRINT(out, num_space, "exit");
}

int parse_scheduler(int num_space, const cJSON *scheduler, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (check_word_key(out, "schedulers", scheduler))
        return -1;
    TRY(PRINT(out, num_space, "scheduler %s", key_of(scheduler)));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(date_line(rows, scheduler, "start-date", "start-date %s"));
    TRY(date_line(rows, scheduler, "stop-date", "stop-date %s"));
    const cJSON *days = find_member(scheduler, "days");
    if (!days)
        return 0;
    TRY(tx::member_object(out, "scheduler_days", days, tx::MemberKey::hidden, tx::Nl::no));
    const cJSON *day;
    cJSON_ArrayForEach(day, days)
    {
        TRY(tx::member_object(out, "scheduler_day", day, tx::MemberKey::hidden, tx::Nl::no));
        CALL(parse_scheduler_day(num_space + 1, day, print_func, cookie), "can't parse scheduler_day");
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_schedulers(int num_space, const cJSON *schedulers, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(cookie, "cookie");
    REQUIRE_ARG(print_func, "print_func");
    const Out out = TX_OUT(print_func, cookie);
    bool printed = false;
    const cJSON *scheduler;
    cJSON_ArrayForEach(scheduler, schedulers)
    {
        TRY(tx::member_object(out, "schedulers", scheduler, tx::MemberKey::hidden, tx::Nl::no));
        CALL(parse_scheduler(num_space, scheduler, print_func, cookie), "can't parse scheduler");
        TRY(PRINT(out, num_space, "exit"));
        printed = true;
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

}  // extern "C"
