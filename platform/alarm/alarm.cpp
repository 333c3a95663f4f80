// The alarm table of the stand-in: every group begins with its group code;
// codes not listed are unsupported and unnamed.
#include "alarm.h"

#include <cstddef>

namespace {

// Answers questions about alarm codes from one constant table: whether a code is supported, what
// it is called, whether it heads a group and which group it belongs to. Each exported function
// does one lookup through find and turns a miss into 0 or an empty string. The table is never
// written, so no set-up call or locking is needed.
struct Alarm {
    alarm_code_t code;
    bool group;
    const char *group_name;
    const char *name;
    bool supported;
};

// Support and name are independent: code 10 has a name yet is unsupported, while 26 is supported
// with an empty name. The highest code, 112, is the last bit that fits a set of
// KVTCONFIG_ALARMS_CODES_COUNT (113) bits.
constexpr Alarm alarms[] = {
    {1, true, "platform", "platform", true},
    {2, false, "platform", "watchdog", true},
    {3, true, "environment", "environment", true},
    {4, false, "environment", "fan-failure", true},
    {5, false, "environment", "fan-speed", true},
    {6, false, "environment", "temperature-cpu", true},
    {7, false, "environment", "temperature-board", true},
    {8, false, "environment", "temperature-sfp", true},
    {9, false, "environment", "power-supply", true},
    {10, false, "environment", "temperature-phy", false},
    {20, true, "system", "system", true},
    {21, false, "system", "cpu-utilization", true},
    {22, false, "system", "memory-ram", true},
    {23, false, "system", "memory-flash", true},
    {24, false, "system", "reboot", true},
    {25, false, "system", "config-change", true},
    {26, false, "system", "", true},
    {40, true, "interfaces", "interfaces", true},
    {41, false, "interfaces", "", false},
    {42, false, "interfaces", "link-state", true},
    {43, false, "interfaces", "port-security", true},
    {44, false, "interfaces", "storm-control", true},
    {45, false, "interfaces", "sfp-presence", true},
    {60, true, "routing", "routing", true},
    {61, false, "routing", "bgp-neighbor-state", true},
    {62, false, "routing", "ospf-neighbor-state", true},
    {63, false, "routing", "bfd-session-state", true},
    {64, false, "routing", "vrrp-state", true},
    {65, false, "routing", "track-state", true},
    {80, true, "security", "security", true},
    {81, false, "security", "login-failure", true},
    {82, false, "security", "ips-event", true},
    {83, false, "security", "firewall-session-limit", true},
    {84, false, "security", "vpn-tunnel-state", true},
    {100, true, "services", "services", true},
    {101, false, "services", "dhcp-pool-exhausted", true},
    {102, false, "services", "sla-threshold", true},
    {103, false, "services", "ntp-sync-lost", true},
    {104, false, "services", "cellular-signal-low", true},
    {112, false, "services", "license-expiry", true},
};

// Scans row by row because the codes have gaps and cannot serve as indexes; 27, for example, gives
// null.
const Alarm *find(alarm_code_t code)
{
    for (const Alarm &alarm : alarms)
        if (alarm.code == code)
            return &alarm;
    return nullptr;
}

// Gives a null pointer the same result as an unlisted code, so callers need one check for both.
const Alarm *find(const alarm_code_t *code)
{
    return code ? find(*code) : nullptr;
}

}  // namespace

extern "C" {

int alarm_is_supported(alarm_code_t code)
{
    const Alarm *alarm = find(code);
    return alarm && alarm->supported ? 1 : 0;
}

// The text belongs to the table: callers must not free it.
const char *alarm_name_get(const alarm_code_t *code)
{
    const Alarm *alarm = find(code);
    return alarm ? alarm->name : "";
}

int alarm_code_is_group_code(const alarm_code_t *code)
{
    const Alarm *alarm = find(code);
    return alarm && alarm->group ? 1 : 0;
}

// A heading code and its members share this text: 20 and 21 both give "system".
const char *alarm_group_name_get(const alarm_code_t *code)
{
    const Alarm *alarm = find(code);
    return alarm ? alarm->group_name : "";
}

}  // extern "C"
