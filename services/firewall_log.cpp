// Firewall screen, NAT and ARP inspection logging: every line is a switch,
// a JSON true prints it, anything else prints it after "no ". No node is
// type-tested: a missing or foreign member simply yields no line.
#include <iterator>

#include "services/firewall_log.h"

namespace tx::logging {

namespace {

// One row of a table: the JSON member to look up and the command it controls. The line is stored
// without "no ", which print_switch adds when needed.
struct Switch {
    const char *key;
    const char *line;
};

// The rows are printed in table order, whatever the order of the members in the JSON, so moving a
// row moves its line in the configuration.
constexpr Switch ddos[] = {
    {"dest-limit-log", "logging firewall screen dos-defense limit-session-destination"},
    {"source-limit-log", "logging firewall screen dos-defense limit-session-source"},
    {"syn-flood-log", "logging firewall screen dos-defense syn-flood"},
    {"icmp-threshold-log", "logging firewall screen dos-defense icmp-threshold"},
    {"udp-threshold-log", "logging firewall screen dos-defense udp-threshold"},
    {"land-log", "logging firewall screen dos-defense land"},
    {"winnuke-log", "logging firewall screen dos-defense winnuke"},
    {"zero-port-log", "logging firewall screen dos-defense zero-port"},
};

constexpr Switch packets[] = {
    {"icmp-frag-log", "logging firewall screen suspicious-packets icmp-fragment"},
    {"udp-frag-log", "logging firewall screen suspicious-packets udp-fragment"},
    {"icmp-large-log", "logging firewall screen suspicious-packets large-icmp"},
    {"syn-frag-log", "logging firewall screen suspicious-packets syn-fragment"},
    {"unknown-proto-log", "logging firewall screen suspicious-packets unknown-protocols"},
    {"ip-frag-log", "logging firewall screen suspicious-packets ip-fragment"},
};

// Some keys are shorter than the words they print, such as "quench-log" for "icmp-type
// source-quench", so a line can't be derived from its key and both are spelled out.
constexpr Switch recon[] = {
    {"port-scan-log", "logging firewall screen spy-blocking port-scan"},
    {"ip-sweep-log", "logging firewall screen spy-blocking ip-sweep"},
    {"reserved-log", "logging firewall screen spy-blocking icmp-type reserved"},
    {"quench-log", "logging firewall screen spy-blocking icmp-type source-quench"},
    {"echo-request-log", "logging firewall screen spy-blocking icmp-type echo-request"},
    {"time-exceeded-log", "logging firewall screen spy-blocking icmp-type time-exceeded"},
    {"unreachable-log", "logging firewall screen spy-blocking icmp-type destination-unreachable"},
    {"syn-fin-log", "logging firewall screen spy-blocking syn-fin"},
    {"fin-no-ack-log", "logging firewall screen spy-blocking fin-no-ack"},
    {"no-flag-log", "logging firewall screen spy-blocking tcp-no-flag"},
    {"spoofing-log", "logging firewall screen spy-blocking spoofing"},
    {"tcp-all-flags-log", "logging firewall screen spy-blocking tcp-all-flags"},
};

// These keys are looked up in the "log" object inside "firewall-nat", not in "firewall-nat"
// itself.
constexpr Switch nat[] = {
    {"nat-source-log", "logging nat source"},
    {"nat-destination-log", "logging nat destination"},
    {"nat-proxy-log", "logging nat proxy"},
};

// One switch: its line, or the line after "no ".
int print_switch(const Out &out, int num_space, const cJSON *node, const Switch &row, int *printed)
{
    // A missing member returns success and leaves `*printed` as it was, so an absent switch
    // differs from a false one, which prints a "no" line.
    const cJSON *value = find_member(node, row.key);
    if (!value)
        return 0;
    // cJSON_IsTrue accepts the JSON literal true and nothing else: "land-log": 1 prints "no
    // logging firewall screen dos-defense land". The flag is set only after the line has been
    // emitted without error.
    TRY(cJSON_IsTrue(value) ? out.emit(__LINE__, num_space, "%s", row.line)
                            : out.emit(__LINE__, num_space, "no %s", row.line));
    *printed = 1;
    return 0;
}

// Taking the table by reference lets the compiler deduce N, so a new row needs no count changed
// elsewhere. The first row that fails ends the table.
template <size_t N>
int print_switches(const Out &out, int num_space, const cJSON *node, const Switch (&rows)[N], int *printed)
{
    for (const Switch &row : rows)
        TRY(print_switch(out, num_space, node, row, printed));
    return 0;
}

// This and the next two functions differ only in their table. They share one signature so that the
// `kinds` table can hold pointers to them.
int parse_security_firewall_screen_ddos_log(int num_space, const cJSON *node, config_print_cb print_func, void *cookie,
                                            int *printed)
{
    return print_switches(TX_OUT(print_func, cookie), num_space, node, ddos, printed);
}

int parse_security_firewall_screen_packets_log(int num_space, const cJSON *node, config_print_cb print_func,
                                               void *cookie, int *printed)
{
    return print_switches(TX_OUT(print_func, cookie), num_space, node, packets, printed);
}

int parse_security_firewall_screen_recon_log(int num_space, const cJSON *node, config_print_cb print_func,
                                             void *cookie, int *printed)
{
    return print_switches(TX_OUT(print_func, cookie), num_space, node, recon, printed);
}

// Walks the three groups of screen switches, each in its own member of `screens`. All of them
// share the caller's `printed`, so one line from any group is enough to set it.
int parse_security_firewall_screen_logging(int num_space, const cJSON *screens, config_print_cb print_func,
                                           void *cookie, int *printed)
{
    // Ties each member name to its printer and to the message for its failure. Row order is again
    // print order: ddos, packets, recon.
    static constexpr struct {
        const char *key;
        int (*print)(int, const cJSON *, config_print_cb, void *, int *);
        const char *failure;
    } kinds[] = {
        {"ddos", parse_security_firewall_screen_ddos_log, "can't parse security firewall screen ddos log"},
        {"packets", parse_security_firewall_screen_packets_log, "can't parse security firewall screen packets log"},
        {"recon", parse_security_firewall_screen_recon_log, "can't parse security firewall screen recon log"},
    };
    // A group missing from the JSON is skipped without an error, and its switches print neither
    // form of their lines.
    for (const auto &kind : kinds)
        if (const cJSON *node = find_member(screens, kind.key))
            CALL(kind.print(num_space, node, print_func, cookie, printed), "%s", kind.failure);
    return 0;
}

// Needs no table of kinds, since the NAT switches sit side by side in one object.
int parse_security_firewall_nat_logging(int num_space, const cJSON *log, config_print_cb print_func, void *cookie,
                                        int *printed)
{
    return print_switches(TX_OUT(print_func, cookie), num_space, log, nat, printed);
}

}  // namespace

// Prints the screen lines, then NAT, then ARP inspection. `*printed` is only ever set to 1 here,
// never cleared, so the caller must initialise it and can keep one flag across several calls. An
// error in one group keeps the later ones from being printed.
int print_firewall_logging(const Out &syslog, int num_space, const cJSON *security, int *printed)
{
    // The group rebuilds its own printer from the callback and cookie, while `syslog.func`
    // supplies the name for the failure message at this level.
    if (const cJSON *screens = find_member(security, "firewall-screen-log"))
        CALL_IN(syslog.func,
                parse_security_firewall_screen_logging(num_space, screens, syslog.print_func, syslog.cookie, printed),
                "can't parse security firewall screen");
    // Two levels down: the result of the inner lookup goes straight into the outer one, and only
    // the final node is tested.
    if (const cJSON *log = find_member(find_member(security, "firewall-nat"), "log"))
        CALL_IN(syslog.func,
                parse_security_firewall_nat_logging(num_space, log, syslog.print_func, syslog.cookie, printed),
                "can't parse security firewall nat");
    // This switch is a direct member of `security`, so it goes to print_switch without a table,
    // using the caller's own printer.
    static constexpr Switch arp{"arp-inspection-log", "logging firewall arp-inspection"};
    return print_switch(syslog, num_space, security, arp, printed);
}

}  // namespace tx::logging
