// Alarms: the thresholds of the environment, memory and processor alarms,
// and the lists of alarm codes that go to the journal or out as SNMP traps.
#include <KVTconfig.h>
#include <KVTfeatures.h>
#include <alarm.h>

#include <iterator>

#include "core/print.h"

namespace {

using namespace tx;

// The codes a list may select; those below are never printed.
constexpr alarm_code_t first_listed_code = 3;

// One row ties a JSON member to the command words that precede its value; a member fan-speed-high
// of 9000 prints "alarm facility fan-speed high 9000".
struct Threshold {
    const char *key;
    const char *text;
};

// Thresholds that exist on a model with `feature` (none: on every model).
struct ThresholdGroup {
    const char *feature;
    // Points at one of the constant arrays below. Their lengths differ, from two rows to ten, so
    // the count has to travel with the pointer.
    const Threshold *rows;
    size_t count;
};

constexpr Threshold fan[] = {
    {"fan-speed-high", "alarm facility fan-speed high"},
    {"fan-speed-low", "alarm facility fan-speed low"},
};
// The same six values serve the data-plane and the plain processor word.
constexpr Threshold cpu_dp[] = {
    {"temp-cpu-critical-high", "alarm facility temperature cpu-dp critical high"},
    {"temp-cpu-critical-low", "alarm facility temperature cpu-dp critical low"},
    {"temp-cpu-overheat-high", "alarm facility temperature cpu-dp overheat high"},
    {"temp-cpu-overheat-low", "alarm facility temperature cpu-dp overheat low"},
    {"temp-cpu-supercool-high", "alarm facility temperature cpu-dp supercooling high"},
    {"temp-cpu-supercool-low", "alarm facility temperature cpu-dp supercooling low"},
};
// These rows read the same members as cpu_dp. On a model where both features are supported, one
// stored value yields two lines, first with "cpu-dp" and then with "cpu".
constexpr Threshold cpu[] = {
    {"temp-cpu-critical-high", "alarm facility temperature cpu critical high"},
    {"temp-cpu-critical-low", "alarm facility temperature cpu critical low"},
    {"temp-cpu-overheat-high", "alarm facility temperature cpu overheat high"},
    {"temp-cpu-overheat-low", "alarm facility temperature cpu overheat low"},
    {"temp-cpu-supercool-high", "alarm facility temperature cpu supercooling high"},
    {"temp-cpu-supercool-low", "alarm facility temperature cpu supercooling low"},
};
constexpr Threshold board[] = {
    {"temp-board-overheat-high", "alarm facility temperature board overheat high"},
    {"temp-board-overheat-low", "alarm facility temperature board overheat low"},
    {"temp-board-supercool-high", "alarm facility temperature board supercooling high"},
    {"temp-board-supercool-low", "alarm facility temperature board supercooling low"},
};
// The members are spelled "temp-cpu2" while the command says "cpu-mgmt". The key must match the
// JSON and the text the command syntax, so neither can be adapted to the other.
constexpr Threshold cpu_mgmt[] = {
    {"temp-cpu2-critical-high", "alarm facility temperature cpu-mgmt critical high"},
    {"temp-cpu2-critical-low", "alarm facility temperature cpu-mgmt critical low"},
    {"temp-cpu2-overheat-high", "alarm facility temperature cpu-mgmt overheat high"},
    {"temp-cpu2-overheat-low", "alarm facility temperature cpu-mgmt overheat low"},
    {"temp-cpu2-supercool-high", "alarm facility temperature cpu-mgmt supercooling high"},
    {"temp-cpu2-supercool-low", "alarm facility temperature cpu-mgmt supercooling low"},
};
constexpr Threshold sfp[] = {
    {"temp-sfp-overheat-high", "alarm facility temperature sfp overheat high"},
    {"temp-sfp-overheat-low", "alarm facility temperature sfp overheat low"},
    {"temp-sfp-supercool-high", "alarm facility temperature sfp supercooling high"},
    {"temp-sfp-supercool-low", "alarm facility temperature sfp supercooling low"},
};
constexpr Threshold phy[] = {
    {"temp-phy-overheat-high", "alarm facility temperature phy overheat high"},
    {"temp-phy-overheat-low", "alarm facility temperature phy overheat low"},
    {"temp-phy-supercool-high", "alarm facility temperature phy supercooling high"},
    {"temp-phy-supercool-low", "alarm facility temperature phy supercooling low"},
};
constexpr Threshold switch_chip[] = {
    {"temp-switch-overheat-high", "alarm facility temperature switch overheat high"},
    {"temp-switch-overheat-low", "alarm facility temperature switch overheat low"},
    {"temp-switch-supercool-high", "alarm facility temperature switch supercooling high"},
    {"temp-switch-supercool-low", "alarm facility temperature switch supercooling low"},
};
// Read on every model and placed last in the thresholds table, so these lines follow all the
// facility ones. For the processor load, the high member becomes "rising" and the low one
// "falling".
constexpr Threshold memory_and_cpu[] = {
    {"mem-free-low-watermark-flash-high", "alarm memory free low-watermark flash high"},
    {"mem-free-low-watermark-flash-low", "alarm memory free low-watermark flash low"},
    {"mem-free-low-watermark-ram-high", "alarm memory free low-watermark ram high"},
    {"mem-free-low-watermark-ram-low", "alarm memory free low-watermark ram low"},
    {"mem-reserve-critical-flash-high", "alarm memory reserve critical flash high"},
    {"mem-reserve-critical-flash-low", "alarm memory reserve critical flash low"},
    {"mem-reserve-critical-ram-high", "alarm memory reserve critical ram high"},
    {"mem-reserve-critical-ram-low", "alarm memory reserve critical ram low"},
    {"cpu-util-high", "alarm process cpu threshold rising"},
    {"cpu-util-low", "alarm process cpu threshold falling"},
};

// The count comes from the array itself, so adding a row to a group needs no second change.
// std::size accepts an array but not a plain pointer, so the argument must be the array's name.
#define GROUP(feature, rows) {feature, rows, std::size(rows)}
// Groups are printed in this order, and within a group the rows in theirs, whatever the order in
// the JSON.
constexpr ThresholdGroup thresholds[] = {
    GROUP("FAN", fan),
    GROUP("ALARMS-TEMP-CPU-DP", cpu_dp),
    GROUP("ALARMS-TEMP-CPU", cpu),
    GROUP("ALARMS-TEMP-BOARD", board),
    GROUP("ALARMS-TEMP-CPU-MGMT", cpu_mgmt),
    GROUP("ALARMS-TEMP-SFP", sfp),
    GROUP("ALARMS-TEMP-PHY", phy),
    GROUP("ALARMS-TEMP-SWITCH", switch_chip),
    GROUP(nullptr, memory_and_cpu),
};
#undef GROUP

}  // namespace

extern "C" {

// Turns the text of codes into a bit set and then walks the codes upwards, printing one command
// per selected code. The prefix is a parameter, so the same walk can serve different commands. The
// result is 0, 1 to stop or -1, and is_printed is only ever set, so a caller can collect several
// calls in one flag.
int print_alarms_config(int num_space, const cJSON *alarms_json, config_print_cb print_func, void *cookie,
                        int *is_printed, const char *config_prefix)
{
    REQUIRE_ARG(alarms_json, "alarms_json");
    REQUIRE_ARG(cookie, "cookie");
    REQUIRE_ARG(is_printed, "is_printed");
    REQUIRE_ARG(config_prefix, "config_prefix");
    const Out out = TX_OUT(print_func, cookie);
    const char *codes;
    if (check_text(out, alarms_json, codes))
        return -1;

    KVTconfig_bf_alarms_t set;
    // The set is an uninitialized local and the base functions receive nothing but its address, so
    // the count must be in place before the first of them is called.
    set.count = KVTCONFIG_ALARMS_CODES_COUNT;
    KVTconfig_bf_base_clear_all(&set);
    // Set after the clearing, which would wipe it, and before the parse, so it does not depend on
    // the text listing this code.
    KVTconfig_bf_base_set_bit(&set, 41);
    if (KVTconfig_bf_alarms_parse_by_codes_str(&set, codes) != 0) {
        TX_LOG_AT(__func__, __LINE__, "KVTconfig_bf_alarms_parse_by_codes_str failed");
        return -1;
    }

    // The group of a member is the last supported, named group code below it.
    const char *group = nullptr;
    // The walk must go upwards, because the group of a member is remembered from a lower code. If
    // 10 and 20 were group codes, 12 would be printed under the group of 10 and 21 under that of
    // 20.
    for (alarm_code_t code = first_listed_code; code < KVTCONFIG_ALARMS_CODES_COUNT; ++code) {
        // Skipped before the group is updated: an unsupported group code does not replace the
        // current group, so supported members after it are still printed under the earlier one.
        if (!alarm_is_supported(code))
            continue;
        const char *name = alarm_name_get(&code);
        if (!name || !*name)
            continue;
        const bool is_group = alarm_code_is_group_code(&code);
        // Updated before the selection is tested, so a group that is not selected itself still
        // gives its name to selected members. Testing the bit first would print those under a
        // wrong group or drop them.
        if (is_group)
            group = alarm_group_name_get(&code);
        if (!KVTconfig_bf_base_get_bit(&set, code))
            continue;
        // A member before any group code has no group to name: it is left out.
        if (!group)
            continue;
        // A selected group code prints the prefix and the group name; a member adds its own name
        // after the group. The two do not exclude each other: with both selected, the group line
        // comes first and the member's line follows.
        if (is_group)
            TRY(PRINT(out, num_space, "%s %s", config_prefix, group));
        else
            TRY(PRINT(out, num_space, "%s %s %s", config_prefix, group, name));
        *is_printed = 1;
    }
    return 0;
}

int parse_alarms(int num_space, const cJSON *alarms_json, int /*category*/, config_print_cb print_func, void *cookie)
{
    // A missing alarms section is an empty configuration, not an error.
    if (!alarms_json)
        return 0;
    const Out out = TX_OUT(print_func, cookie);
    // Collects the output of the thresholds and of the journal list, so one empty line closes both
    // together.
    int printed = 0;
    for (const ThresholdGroup &group : thresholds) {
        // The null test has to come first: the group for every model has no feature name to ask
        // about.
        if (group.feature && !feature_is_supported(group.feature))
            continue;
        for (size_t i = 0; i < group.count; ++i) {
            const cJSON *node;
            int value;
            if (get_number(out, alarms_json, group.rows[i].key, node))
                return -1;
            // An absent threshold is normal and prints nothing; only a nonzero result from
            // get_number or read_int ends the section.
            if (!node)
                continue;
            if (read_int(out, node, value))
                return -1;
            printed = 1;
            TRY(PRINT(out, num_space, "%s %d", group.rows[i].text, value));
        }
    }
    // Looked up without a type check, because print_alarms_config checks the node as text itself.
    if (const cJSON *journaled = find_member(alarms_json, "enabled-journaled-alarms")) {
        const int rc = print_alarms_config(num_space, journaled, print_func, cookie, &printed, "alarm enable journal");
        // A 1 is the callback's request to stop and is passed on without a log line. Every other
        // nonzero result is logged and returned as -1.
        if (rc == 1)
            return 1;
        if (rc != 0) {
            TX_LOG_AT(__func__, __LINE__, "parse_enabled_alarms failed");
            return -1;
        }
    }
    // Reached only when nothing failed or asked to stop; with neither thresholds nor journal lines
    // printed, the section leaves no trace in the output.
    if (printed)
        TRY(EMPTY_LINE(out, num_space));
    return 0;
}

}  // extern "C"
