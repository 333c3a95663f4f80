// The logging configuration: the global syslog settings, the log files, the
// console, monitor and SNMP targets, the logging switches, the firewall and
// NAT logging of the security object, and the remote hosts. Called for every
// category; each part says which categories print it.
#include <KVTfeatures.h>

#include <cstring>

#include "core/print.h"
#include "services/firewall_log.h"

namespace {

using namespace tx;

// Prints the logging configuration in a fixed order, with parse_syslog as the entry. A Syslog
// object travels through the steps and carries the output, the category, the name filter and a
// flag that says whether the current group has printed something. Lines and blocks set that flag;
// group_end turns it into one empty line and clears it, so groups without output leave no gap. The
// Ids sets decide which categories reach which part. Files and hosts share one filtered walk, and
// console, monitor and SNMP share one block printer. The firewall part reads the "security" object
// and is printed even without a "syslog" object.
constexpr Ids whole_syslog{CATEGORY_ALL, CATEGORY_SYSLOG};
constexpr Ids files_ids{CATEGORY_ALL, CATEGORY_SYSLOG, CATEGORY_SYSLOG_FILES};
constexpr Ids console_ids{CATEGORY_ALL, CATEGORY_SYSLOG, CATEGORY_SYSLOG_CONSOLE};
constexpr Ids monitor_ids{CATEGORY_ALL, CATEGORY_SYSLOG, CATEGORY_SYSLOG_MONITOR};
constexpr Ids snmp_ids{CATEGORY_ALL, CATEGORY_SYSLOG, CATEGORY_SYSLOG_SNMP};
// Lets a request for firewall logging alone reach the one row of the switch table in
// print_switches that is marked for it.
constexpr Ids firewall_ids{CATEGORY_ALL, CATEGORY_SYSLOG, CATEGORY_SYSLOG_FIREWALL};
// Wider than the set above by the security category, because these lines come from the "security"
// object.
constexpr Ids firewall_group_ids{CATEGORY_ALL, CATEGORY_SYSLOG, CATEGORY_SECURITY, CATEGORY_SYSLOG_FIREWALL};
// Includes the VRF category since a host can name a VRF; print_selected still prints hosts that
// name none.
constexpr Ids hosts_ids{CATEGORY_ALL, CATEGORY_SYSLOG, CATEGORY_SYSLOG_HOSTS, CATEGORY_VRF};

// A file or host is selected when its key and the filter agree in their
// first 128 characters.
constexpr size_t filter_length = 128;

// State shared by the steps of one parse_syslog call. It is passed by reference because the steps
// have to see and change the same `printed`.
struct Syslog {
    Out out;
    int num_space;
    int category;
    // Null selects everything; otherwise this is compared with the keys of files and hosts. The
    // targets and the switches ignore it.
    const char *filter;
    // Nonzero while the current group has output that group_end has not yet closed.
    int printed = 0;

    // The comparison also stops at the end of either text, so a shorter filter is no prefix match:
    // "ab" does not select "abc". Two keys that differ only after character 128 are both selected
    // by the same filter.
    bool selects(const cJSON *member) const { return !filter || std::strncmp(key_of(member), filter, filter_length) == 0; }

    // The closing empty line of a group.
    int group_end()
    {
        // With nothing printed this is a successful no-op, which lets parse_syslog call it after
        // each step without a test of its own.
        if (!printed)
            return 0;
        printed = 0;
        return EMPTY_LINE(out, num_space);
    }
};

// Prints one line for each member of "processes", the process name being the key. It opens no
// block; the caller has printed the header and passes the deeper indentation.
int parse_syslog_match(int num_space, const cJSON *match, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *process;
    cJSON_ArrayForEach(process, find_member(match, "processes"))
    {
        if (check_word_key(out, "processes", process))
            return -1;
        // The presence of "invert" decides, whatever its value.
        if (find_member(process, "invert"))
            TRY(PRINT(out, num_space, "match not process-name %s", key_of(process)));
        else
            TRY(PRINT(out, num_space, "match process-name %s", key_of(process)));
    }
    return 0;
}

// The match lines of a block, with the line that names their failure.
int match_lines(const Out &out, int level, const cJSON *block)
{
    const cJSON *match = find_member(block, "match");
    if (!match)
        return 0;
    const int rc = parse_syslog_match(level, match, out.print_func, out.cookie);
    // A result of 1 goes up unchanged and without the failure line, so the caller can tell it from
    // the -1 below.
    if (rc == 1)
        return 1;
    if (rc != 0) {
        TX_LOG_AT(out.func, __LINE__, "parse_syslog_match() failed");
        return -1;
    }
    return 0;
}

// Serves as the callback of print_selected, which has already checked the object's key; the header
// here prints that key directly.
int parse_syslog_file(int num_space, const cJSON *file, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(PRINT(out, num_space, "syslog file %s", key_of(file)));
    int level = num_space + 1;
    TRY(Block(out, &level).text(file, "severity", "severity %s"));
    TRY(match_lines(out, level, file));
    return PRINT(out, num_space, "exit");
}

// The files and the hosts: the members the filter selects, one block each,
// walked under `func`, whose line `failure` follows a block that failed.
int print_selected(Syslog &s, const cJSON *members, const char *func, const char *container,
                   int (*print)(int, const cJSON *, config_print_cb, void *), const char *failure)
{
    // Same callback and cookie as in `s`, but with the walker's name, so messages about a member
    // name the files or hosts function and not the entry point.
    const Out out{s.out.print_func, s.out.cookie, func};
    if (check_object(out, members))
        return -1;
    const cJSON *member;
    cJSON_ArrayForEach(member, members)
    {
        // The filter is applied before the key check, so a member that was not asked for cannot
        // make the call fail on its key.
        if (!s.selects(member))
            continue;
        if (check_word_key(out, container, member))
            return -1;
        CALL_IN(func, print(s.num_space, member, out.print_func, out.cookie), "%s", failure);
        // Set only after a block has been printed in full. If the filter selects nothing, the flag
        // stays as it was and no empty line follows on this account.
        s.printed = 1;
    }
    return 0;
}

int parse_syslog_files(Syslog &s, const cJSON *files)
{
    return print_selected(s, files, __func__, "files", parse_syslog_file, "can't parse syslog file");
}

// The console, monitor and SNMP targets: one block each.
int print_target(const Out &out, int num_space, const cJSON *target, const char *header, bool virtual_serial)
{
    if (check_object(out, target))
        return -1;
    // The header goes through "%s" and not as the format itself, so a percent sign in it would be
    // printed as text.
    TRY(out.emit(__LINE__, num_space, "%s", header));
    int level = num_space + 1;
    const Block b(out, &level);
    TRY(b.text(target, "severity", "severity %s"));
    // Two conditions apply: the caller asks for the row, which the console alone does, and the
    // platform reports the feature. Otherwise the member is ignored without an error.
    if (virtual_serial && feature_is_supported("SW-PRODUCT"))
        TRY(b.toggle(target, "virtual-serial", "virtual-serial", "no virtual-serial"));
    TRY(match_lines(out, level, target));
    return PRINT(out, num_space, "exit");
}

// This function and the two after it give print_target the common signature that the table in
// print_settings stores as a function pointer.
int parse_syslog_console(int num_space, const cJSON *console, config_print_cb print_func, void *cookie)
{
    return print_target(TX_OUT(print_func, cookie), num_space, console, "syslog console", true);
}

int parse_syslog_monitor(int num_space, const cJSON *monitor, config_print_cb print_func, void *cookie)
{
    return print_target(TX_OUT(print_func, cookie), num_space, monitor, "syslog monitor", false);
}

int parse_syslog_snmp(int num_space, const cJSON *snmp, config_print_cb print_func, void *cookie)
{
    return print_target(TX_OUT(print_func, cookie), num_space, snmp, "syslog snmp", false);
}

// Prints one remote host as a block; the order of the rows is fixed here. Like parse_syslog_file
// it depends on print_selected for the key check.
int parse_syslog_host(int num_space, const cJSON *host, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(PRINT(out, num_space, "syslog host %s", key_of(host)));
    int level = num_space + 1;
    const Block b(out, &level);
    TRY(b.text(host, "host-ip", "remote-address %s"));
    TRY(b.text(host, "severity", "severity %s"));
    TRY(b.text(host, "transport", "transport %s"));
    TRY(b.any_integer(host, "port", "port %d"));
    TRY(b.text(host, "vrf-instance", "vrf %s"));
    // The command is phrased as a disable switch, so true prints the negated form "no sys-obj-id
    // disable" and false prints "sys-obj-id disable".
    TRY(b.boolean(host, "sys-obj-id", "no sys-obj-id disable", "sys-obj-id disable"));
    TRY(b.text(host, "identifier-type", "identifier %s"));
    TRY(json_print_ip_source_attr(level, host, print_func, cookie, "source"));
    TRY(match_lines(out, level, host));
    return PRINT(out, num_space, "exit");
}

int parse_syslog_hosts(Syslog &s, const cJSON *hosts)
{
    return print_selected(s, hosts, __func__, "hosts", parse_syslog_host, "can't parse syslog host");
}

// A switch that JSON true or the number 1 selects; any other value prints the
// "no" form, but a number must still be a 32-bit integer.
int integer_switch(const Block &b, const cJSON *syslog, const char *key, const char *on, const char *off,
                   Here here = Here::current())
{
    const cJSON *node = find_member(syslog, key);
    if (!node)
        return 0;
    // Starts at 1 for true and 0 for the rest; a number then replaces it through read_int. So true
    // and 1 print `on`, while false, 0, 2 and a string print `off`. A number that read_int refuses
    // ends in -1, and an absent member has already returned 0 without a line.
    int value = type_is(node, cJSON_True) ? 1 : 0;
    if (type_is(node, cJSON_Number) && read_int(b.out(), node, value))
        return -1;
    return b.line(here.line(), value == 1 ? on : off);
}

// Step 2: the global settings, the files and the three targets.
int print_settings(Syslog &s, const cJSON *syslog)
{
    const Out &out = s.out;
    const bool all = whole_syslog.has(s.category);
    int level = s.num_space;
    // Lines printed through this block set `s.printed`. The file and target blocks use other Block
    // objects, so the flag is set for them separately.
    const Block b = Block::noting(out, &level, &s.printed);
    if (all) {
        TRY(b.any_integer(syslog, "number_of_logs", "syslog max-files %d"));
        TRY(b.any_integer(syslog, "file_size", "syslog file-size %d"));
        TRY(integer_switch(b, syslog, "cli_logging", "syslog cli-commands", "no syslog cli-commands"));
        if (feature_is_supported("LOG-MSEC"))
            TRY(b.boolean(syslog, "timestamp-msec", "syslog timestamp msec", "no syslog timestamp msec"));
        TRY(integer_switch(b, syslog, "program-name", "syslog program-name", "no syslog program-name"));
        TRY(b.boolean(syslog, "sequence-numbers", "syslog sequence-numbers", "no syslog sequence-numbers"));
        TRY(b.boolean(syslog, "reload-debugging", "syslog reload debugging", "no syslog reload debugging"));
        TRY(b.any_integer(syslog, "default-facility", "syslog facility local%d"));
    }
    // Sits between the global rows on purpose of order: the "sip-level" line below comes after the
    // file blocks, although it is a global setting too.
    if (files_ids.has(s.category))
        if (const cJSON *files = find_member(syslog, "files"))
            CALL_IN(out.func, parse_syslog_files(s, files), "can't parse syslog file");
    if (all && feature_is_supported("VOICE-SUPPORT"))
        TRY(b.any_integer(syslog, "sip-level", "syslog sip-level %d"));
    // The array order is the print order. `ids` is a pointer to the category set of the row, so
    // each target can be requested alone or with the whole configuration.
    static constexpr struct {
        const char *key;
        const Ids *ids;
        int (*print)(int, const cJSON *, config_print_cb, void *);
        const char *failure;
    } targets[] = {
        {"console", &console_ids, parse_syslog_console, "can't parse syslog console"},
        {"monitor", &monitor_ids, parse_syslog_monitor, "can't parse syslog monitor"},
        {"snmp", &snmp_ids, parse_syslog_snmp, "can't parse syslog snmp"},
    };
    for (const auto &target : targets) {
        const cJSON *node = find_member(syslog, target.key);
        // A target that is absent or not requested is skipped before its printer runs, so its
        // content is not checked either.
        if (!node || !target.ids->has(s.category))
            continue;
        CALL_IN(out.func, target.print(s.num_space, node, out.print_func, out.cookie), "%s", target.failure);
        s.printed = 1;
    }
    return 0;
}

// Step 4: the logging switches and the IPS severity.
int print_switches(Syslog &s, const cJSON *syslog)
{
    const bool all = whole_syslog.has(s.category);
    int level = s.num_space;
    const Block b = Block::noting(s.out, &level, &s.printed);
    static constexpr struct {
        const char *key;
        const char *on;
        // Under the firewall logging category alone, `all` is false and just the "firewall" row
        // passes the test in the loop.
        bool firewall;  // also for the firewall logging category
    } switches[] = {
        {"syslog", "logging syslog configuration", false},
        {"failure-login", "logging login on-failure", false},
        {"firewall", "logging firewall configuration", true},
        {"aaa", "logging aaa configuration", false},
        {"acl", "logging acl configuration", false},
        {"userinfo", "logging userinfo", false},
        {"task", "logging service start-stop", false},
    };
    for (const auto &row : switches) {
        if (!(all || (row.firewall && firewall_ids.has(s.category))))
            continue;
        const cJSON *value = find_member(syslog, row.key);
        if (!value)
            continue;
        // An absent member prints nothing, JSON true prints the command, and a present value of
        // another kind prints the "no" form.
        if (cJSON_IsTrue(value))
            TRY(BLINE(b, "%s", row.on));
        else
            TRY(BLINE(b, "no %s", row.on));
    }
    // The IPS severity belongs to the full listing, so narrower categories leave here after the
    // switches.
    if (!all)
        return 0;
    const cJSON *ips;
    if (get_object(s.out, syslog, "ips", ips))
        return -1;
    if (!ips)
        return 0;
    const cJSON *severity = find_member(ips, "severity");
    // Unlike a missing "ips" object, which is fine, an "ips" object without its severity makes the
    // call fail.
    if (!severity) {
        TX_LOG_AT(s.out.func, __LINE__, "attr return NULL");
        return -1;
    }
    const char *text;
    if (check_text(s.out, severity, text))
        return -1;
    return BLINE(b, "logging ips severity %s", text);
}

}  // namespace

// Runs the steps in print order. `filter_ptr` is read as a C string, so it has to be null or point
// to terminated text.
extern "C" int parse_syslog(int num_space, const cJSON *root_json, int category, config_print_cb print_func,
                            void *cookie, void *filter_ptr)
{
    REQUIRE_ARG(root_json, "root_json");
    Syslog s{TX_OUT(print_func, cookie), num_space, category, static_cast<const char *>(filter_ptr)};
    const cJSON *syslog;
    if (get_object(s.out, root_json, "syslog", syslog, Nl::yes))
        return -1;
    if (syslog)
        TRY(print_settings(s, syslog));
    // Closes the settings, files and targets as one group, and clears the flag before the switches
    // start the next.
    TRY(s.group_end());
    if (syslog)
        TRY(print_switches(s, syslog));
    const cJSON *security = find_member(root_json, "security");
    // A "security" member that is not an object is passed over silently. Passing the flag puts the
    // firewall lines into the same group as the switches, with one empty line after both.
    if (firewall_group_ids.has(category) && cJSON_IsObject(security))
        TRY(logging::print_firewall_logging(s.out, num_space, security, &s.printed));
    TRY(s.group_end());
    // Hosts live inside "syslog", so without that object nothing is left to print; the firewall
    // lines above did not need it.
    if (!syslog)
        return 0;
    if (hosts_ids.has(category))
        if (const cJSON *hosts = find_member(syslog, "hosts"))
            CALL(parse_syslog_hosts(s, hosts), "can't parse syslog host");
    return s.group_end();
}
