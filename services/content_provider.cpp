// The content-provider client: the host it fetches content from, the local
// storage and the planned reboot.
#include <ctime>

#include "core/print.h"

namespace {

using namespace tx;

// Only the time of day of the stored date is printed; the day comes from
// "reboot-day". A text that parses only in part keeps what the parser stored.
int reboot_line(const Block &rows, const cJSON *provider)
{
    const char *time_text, *day;
    if (get_string(rows.out(), provider, "reboot-time", time_text) ||
        get_string(rows.out(), provider, "reboot-day", day))
        return -1;
    if (!time_text && !day)
        return 0;
    struct tm time = {};
    if (time_text)
        strptime(time_text, "%H:%M:%S %d %B %Y", &time);
    if (day)
        return BLINE(rows, "reboot time %02d:%02d:%02d %s", time.tm_hour, time.tm_min, time.tm_sec, day);
    return BLINE(rows, "reboot time %02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
}

}  // namespace

extern "C" {

int parse_content_provider(int num_space, const cJSON *content_provider_json, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(content_provider_json, "content_provider_json");
    REQUIRE_ARG(print_func, "print_func");
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *provider = content_provider_json;
    TRY(PRINT(out, num_space, "content-provider"));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(print_description(out, num_space + 1, provider, "description", NoText::null));
    TRY(rows.text(provider, "host-address", "host address %s"));
    TRY(rows.any_integer(provider, "host-port", "host port %d"));
    TRY(rows.any_integer(provider, "dscp", "dscp %d"));
    TRY(rows.any_integer(provider, "upgrade-interval", "upgrade interval %d"));
    TRY(rows.text(provider, "storage-device", "storage-path %s"));
    TRY(rows.text(provider, "system-name", "system-name %s"));
    TRY(rows.quoted(provider, "location", "location \"%s\""));
    TRY(reboot_line(rows, provider));
    TRY(rows.toggle(provider, "reboot-immediately", "reboot immediately", "no reboot immediately"));
    TRY(rows.toggle(provider, "enable", "enable", "no enable"));
    TRY(PRINT(out, num_space, "exit"));
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
