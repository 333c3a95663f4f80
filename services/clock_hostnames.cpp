// The time zone of "clock" and the host names of the router or of each unit
// of a stack, each closed by one empty line.
#include <KVTconfig.h>

#include <climits>
#include <cstring>

#include "core/scan.h"
#include "services/line_group.h"

namespace {

using namespace tx;

// "GMT", "GMT+N" or "GMT-N" with N a whole number of hours; the sign in `sign`.
bool parse_gmt_offset(const char *name, char &sign, int &hours)
{
    if (std::strncmp(name, "GMT", 3) != 0)
        return false;
    if (name[3] == '\0') {
        sign = '+';
        hours = 0;
        return true;
    }
    sign = name[3];
    return (sign == '+' || sign == '-') && scan_int(name + 4, 0, INT_MAX, hours);
}

}  // namespace

extern "C" {

int parse_clock(int num_space, const cJSON *clock, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *tz = find_member(clock, "tz_name");
    if (!tz)
        return 0;
    const char *name;
    if (check_text(out, tz, name))
        return -1;
    char sign;
    int hours;
    if (!parse_gmt_offset(name, sign, hours))
        return bad_type(out, tz, "object", Nl::yes);
    TRY(sign == '+' ? PRINT(out, num_space, "clock timezone gmt +%d", hours)
                    : PRINT(out, num_space, "clock timezone gmt -%d", hours));
    return EMPTY_LINE(out, num_space);
}

int parse_hostnames(int num_space, const cJSON *hostnames, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *host;
    cJSON_ArrayForEach(host, hostnames)
    {
        if (check_object(out, host))
            return -1;
        int unit;
        char *name;
        if (KVTobject_obj_name_with_unit_parse(key_of(host), &unit, &name)) {
            LOG_ERR("KVTobject_obj_name_with_unit_parse failed");
            return -1;
        }
        if (!is_word(name))
            return bad_key(out, "hostnames", host);
        if (unit)
            TRY(PRINT(out, num_space, "hostname %s unit %d", name, unit));
        else
            TRY(PRINT(out, num_space, "hostname %s", name));
    }
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
