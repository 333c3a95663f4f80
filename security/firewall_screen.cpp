// One firewall screen ("firewall-screen" or "ipv6-firewall-screen"): the
// denial-of-service defences, the suspicious-packet filters and the
// reconnaissance defences, each line led by the address-family word.
#include "core/keys.h"
#include "security/security_section.h"

namespace {

// A line of the screen: every "%s" format takes the prefix first.
struct Screen {
    // Held by reference, so a Screen must not outlive the Block it was built on. The group
    // printers keep both within one call.
    const tx::Block &sink;
    const char *prefix;

    // The one way out for screen lines. It puts the prefix ahead of the other arguments, so a
    // format must start its conversions with "%s" for the prefix and then match `args` in number
    // and type.
    template <class... A>
    int line(int src_line, const char *format, A... args) const
    {
        // For a scan format ending in "port-scan %d %d", the arguments arrive as prefix,
        // threshold, block time. `src_line` is the caller's own line number, handed through.
        return sink.line(src_line, format, prefix, args...);
    }

    // Only JSON true prints `on`; any other value `off` (each "%s" the prefix).
    int toggle(const cJSON *node, const char *key, const char *on, const char *off) const
    {
        // A missing member prints neither form, so absent and false differ: false prints the "no"
        // line.
        const cJSON *value = tx::find_member(node, key);
        if (!value)
            return 0;
        // With the prefix "ipv6", a false "land" gives "no ipv6 firewall screen dos-defense land":
        // the "no" belongs to the format and stands before the prefix.
        return line(__LINE__, cJSON_IsTrue(value) ? on : off);
    }

    // Prints a line for an integer member. A missing one is skipped with 0, while a value that
    // read_int refuses returns -1 before its line is printed.
    int number(const cJSON *node, const char *key, const char *format) const
    {
        const cJSON *value = tx::find_member(node, key);
        int number;
        if (!value)
            return 0;
        if (tx::read_int(sink.out(), value, number))
            return -1;
        return line(__LINE__, format, number);
    }
};

// One row of a toggle table: the member's key, then the formats for true and for any other value.
// Both formats take just the prefix.
struct Toggle {
    const char *key, *on, *off;
};

// Runs a table from top to bottom, so the order of the rows, not that of the document, is the
// order of the output.
int toggles(const Screen &screen, const cJSON *node, std::initializer_list<Toggle> table)
{
    for (const Toggle &t : table)
        TRY(screen.toggle(node, t.key, t.on, t.off));
    return 0;
}

// The line hangs on "syn-limit": without it nothing is printed, even when "src-include" is set.
int print_syn_flood(const Screen &screen, const cJSON *ddos)
{
    const cJSON *syn_flood = tx::find_member(ddos, "syn-flood");
    const cJSON *limit = tx::find_member(syn_flood, "syn-limit");
    int value;
    if (!limit)
        return 0;
    if (tx::read_int(screen.sink.out(), limit, value))
        return -1;
    // Only JSON true adds the "src-dst" word, so a limit of 200 then ends the line with "syn-flood
    // 200 src-dst". A number or string in "src-include" doesn't count as true.
    const char *src_dst = cJSON_IsTrue(tx::find_member(syn_flood, "src-include")) ? "src-dst" : "";
    return screen.line(__LINE__, "%s firewall screen dos-defense syn-flood %d %s", value, src_dst);
}

// Prints the denial-of-service lines in a fixed order: session limits, SYN flood, the ICMP and UDP
// thresholds, then the toggles.
int parse_security_firewall_screen_ddos(int num_space, const cJSON *ddos, config_print_cb print_func, void *cookie,
                                        int *printed, const char *prefix)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // No level is added, since the group has neither header nor "exit" of its own: its lines stand
    // at the depth the caller gave.
    int level = num_space;
    // The caller's `printed` is handed to the sink here and not set directly in this function, so
    // lines should go through this sink and not straight to `out`.
    const tx::Block sink = tx::Block::noting(out, &level, printed);
    const Screen screen{sink, prefix};
    TRY(screen.number(ddos, "dest-limit", "%s firewall screen dos-defense limit-session-destination %d"));
    TRY(screen.number(ddos, "source-limit", "%s firewall screen dos-defense limit-session-source %d"));
    TRY(print_syn_flood(screen, ddos));
    TRY(screen.number(ddos, "icmp-threshold", "%s firewall screen dos-defense icmp-threshold %d"));
    TRY(screen.number(ddos, "udp-threshold", "%s firewall screen dos-defense udp-threshold %d"));
    return toggles(screen, ddos,
                   {
                       {"land", "%s firewall screen dos-defense land", "no %s firewall screen dos-defense land"},
                       {"winnuke", "%s firewall screen dos-defense winnuke",
                        "no %s firewall screen dos-defense winnuke"},
                       {"zero-port", "%s firewall screen dos-defense zero-port",
                        "no %s firewall screen dos-defense zero-port"},
                   });
}

// This group consists of toggles alone, so one table is the whole printer. A new filter needs a
// row here, placed where its line should appear.
int parse_security_firewall_screen_packets(int num_space, const cJSON *packets, config_print_cb print_func,
                                           void *cookie, int *printed, const char *prefix)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block sink = tx::Block::noting(out, &level, printed);
    return toggles(Screen{sink, prefix}, packets,
                   {
                       {"icmp-frag", "%s firewall screen suspicious-packets icmp-fragment",
                        "no %s firewall screen suspicious-packets icmp-fragment"},
                       {"udp-frag", "%s firewall screen suspicious-packets udp-fragment",
                        "no %s firewall screen suspicious-packets udp-fragment"},
                       {"icmp-large", "%s firewall screen suspicious-packets large-icmp",
                        "no %s firewall screen suspicious-packets large-icmp"},
                       {"syn-frag", "%s firewall screen suspicious-packets syn-fragment",
                        "no %s firewall screen suspicious-packets syn-fragment"},
                       {"unknown-proto", "%s firewall screen suspicious-packets unknown-protocols",
                        "no %s firewall screen suspicious-packets unknown-protocols"},
                       {"ip-frag", "%s firewall screen suspicious-packets ip-fragment",
                        "no %s firewall screen suspicious-packets ip-fragment"},
                   });
}

// "port-scan" and "ip-sweep": the threshold, with the block time when there is one.
int print_scan(const Screen &screen, const cJSON *recon, const char *key, const char *with_time, const char *alone)
{
    // Both scans share this shape, so the key and the two formats come from the caller.
    // `with_time` must take two integers after the prefix and `alone` one.
    const cJSON *scan = tx::find_member(recon, key);
    const cJSON *threshold = tx::find_member(scan, "threshold");
    const cJSON *block_time = tx::find_member(scan, "block-time");
    int value, time;
    // The threshold is required for a line: a block time by itself prints nothing.
    if (!threshold)
        return 0;
    if (tx::read_int(screen.sink.out(), threshold, value))
        return -1;
    if (!block_time)
        return screen.line(__LINE__, alone, value);
    // Read before anything is printed, so a bad block time fails the scan instead of falling back
    // to the shorter line. Threshold 100 with block time 30 ends in "100 30", and without a block
    // time in "100".
    if (tx::read_int(screen.sink.out(), block_time, time))
        return -1;
    return screen.line(__LINE__, with_time, value, time);
}

// Prints the spoofing toggle and then one line per excluded prefix. The excludes don't depend on
// the toggle: they are printed when it is false or missing too.
int print_spoofing(const Screen &screen, const cJSON *recon)
{
    const cJSON *spoofing = tx::find_member(recon, "spoofing");
    if (!spoofing)
        return 0;
    TRY(screen.toggle(spoofing, "spoofing-enable", "%s firewall screen spy-blocking spoofing",
                      "no %s firewall screen spy-blocking spoofing"));
    const cJSON *excludes;
    if (tx::get_object(screen.sink.out(), spoofing, "excludes", excludes))
        return -1;
    const cJSON *exclude;
    // The macro walks the child list, which objects and arrays share, and does nothing for a null
    // pointer, so a section without "excludes" needs no test of its own.
    cJSON_ArrayForEach(exclude, excludes)
    {
        // The excluded prefix is the member's key; its value only has to be an object and none of
        // its content is used. Each entry is checked just before its line, so valid entries ahead
        // of a bad one are already printed.
        if (tx::check_object(screen.sink.out(), exclude) ||
            tx::check_key_form(screen.sink.out(), "excludes", exclude, tx::Form::prefix))
            return -1;
        TRY(screen.line(__LINE__, "%s firewall screen spy-blocking spoofing exclude %s", tx::key_of(exclude)));
    }
    return 0;
}

// Prints the reconnaissance lines in a fixed order: both scans, the ICMP types, the TCP flag
// toggles, spoofing, and "tcp-all-flags" last.
int parse_security_firewall_screen_recon(int num_space, const cJSON *recon, config_print_cb print_func, void *cookie,
                                         int *printed, const char *prefix)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block sink = tx::Block::noting(out, &level, printed);
    const Screen screen{sink, prefix};
    TRY(print_scan(screen, recon, "port-scan", "%s firewall screen spy-blocking port-scan %d %d",
                   "%s firewall screen spy-blocking port-scan %d"));
    TRY(print_scan(screen, recon, "ip-sweep", "%s firewall screen spy-blocking ip-sweep %d %d",
                   "%s firewall screen spy-blocking ip-sweep %d"));
    // These keys sit one object deeper, under "icmp-type", while the next table reads its keys
    // from the group itself.
    TRY(toggles(screen, tx::find_member(recon, "icmp-type"),
                {
                    {"reserved", "%s firewall screen spy-blocking icmp-type reserved",
                     "no %s firewall screen spy-blocking icmp-type reserved"},
                    {"quench", "%s firewall screen spy-blocking icmp-type source-quench",
                     "no %s firewall screen spy-blocking icmp-type source-quench"},
                    {"echo-request", "%s firewall screen spy-blocking icmp-type echo-request",
                     "no %s firewall screen spy-blocking icmp-type echo-request"},
                    {"time-exceeded", "%s firewall screen spy-blocking icmp-type time-exceeded",
                     "no %s firewall screen spy-blocking icmp-type time-exceeded"},
                    {"unreachable", "%s firewall screen spy-blocking icmp-type destination-unreachable",
                     "no %s firewall screen spy-blocking icmp-type destination-unreachable"},
                }));
    TRY(toggles(screen, recon,
                {
                    {"syn-fin", "%s firewall screen spy-blocking syn-fin",
                     "no %s firewall screen spy-blocking syn-fin"},
                    {"fin-no-ack", "%s firewall screen spy-blocking fin-no-ack",
                     "no %s firewall screen spy-blocking fin-no-ack"},
                    {"no-flag", "%s firewall screen spy-blocking tcp-no-flag",
                     "no %s firewall screen spy-blocking tcp-no-flag"},
                }));
    TRY(print_spoofing(screen, recon));
    // Kept out of the table above because its line comes after the spoofing lines. Moving it into
    // that table would change the order of the output.
    return screen.toggle(recon, "tcp-all-flags", "%s firewall screen spy-blocking tcp-all-flags",
                         "no %s firewall screen spy-blocking tcp-all-flags");
}

using GroupPrinter = int (*)(int, const cJSON *, config_print_cb, void *, int *, const char *);

// The groups in output order, whatever their order in the document. The key picks the member, and
// `failure` is the log text if its printer fails. A new group needs a printer with the
// GroupPrinter signature and a row here.
const struct {
    const char *key;
    GroupPrinter print;
    const char *failure;
} groups[] = {
    {"ddos", parse_security_firewall_screen_ddos, "can't parse security firewall screen ddos"},
    {"packets", parse_security_firewall_screen_packets, "can't parse security firewall screen packets"},
    {"recon", parse_security_firewall_screen_recon, "can't parse security firewall screen recon"},
};

}  // namespace

namespace tx {

// Prints the groups that are present, handing the same depth, prefix and `printed` pointer to each
// printer. A screen with none of them prints nothing and returns 0. Members under other keys are
// ignored.
int parse_security_firewall_screen(int num_space, const cJSON *screen, config_print_cb print_func, void *cookie,
                                   int *printed, const char *prefix)
{
    for (const auto &group : groups) {
        const cJSON *node = tx::find_member(screen, group.key);
        if (node)
            CALL(group.print(num_space, node, print_func, cookie, printed, prefix), "%s", group.failure);
    }
    return 0;
}

}  // namespace tx
