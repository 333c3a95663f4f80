// The "security" section, with the firewall session options of "service":
// its blocks in one fixed order, each for its own set of categories.
#include "security/security_section.h"

namespace {

// Prints the security part of the configuration, choosing blocks by the requested category.
// parse_security goes through the blocks in a fixed order, and the sets below tell which
// categories select each one; a selected block whose member is missing is skipped. Larger blocks
// have printers elsewhere, while the small firewall ones go through Section, which carries the
// output, the level and a `printed` flag. parse_service raises that flag and Section::sessions
// consumes it before the screens use it again, so these steps depend on their order.
constexpr tx::Ids antispam_ids{CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_ANTISPAM};
// The schedulers category selects the zone pairs too; the category is passed on to their printer.
constexpr tx::Ids zone_pair_ids{CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_SECURITY_ZONE_PAIRS, CATEGORY_SCHEDULERS};
// A range is given by its two ends, so what it covers depends on the order of the category values
// between them.
constexpr tx::Ids ike_ids{CATEGORY_ALL, CATEGORY_SECURITY, tx::range(CATEGORY_IKE, CATEGORY_IKE_GATEWAYS)};
constexpr tx::Ids ipsec_ids{CATEGORY_ALL, CATEGORY_SECURITY, tx::range(CATEGORY_IPSEC, CATEGORY_IPSEC_VPNS)};
// CATEGORY_SECURITY is not listed here, though every other set names it, so remote access is not
// printed as part of a plain security request.
constexpr tx::Ids remote_access_ids{CATEGORY_ALL, tx::range(CATEGORY_REMOTE_ACCESS, CATEGORY_REMOTE_ACCESS_OPENVPN)};
// These blocks have no category of their own and appear only with the whole configuration or the
// whole section.
constexpr tx::Ids firewall_ids{CATEGORY_ALL, CATEGORY_SECURITY};
constexpr tx::Ids failover_ids{CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_FAILOVER};
constexpr tx::Ids ips_policy_ids{CATEGORY_ALL, CATEGORY_SECURITY,
                                 tx::range(CATEGORY_IPS_POLICIES, CATEGORY_IPS_POLICY_CATEGORIES)};
constexpr tx::Ids ips_ids{CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IPS, CATEGORY_IPS_SETTINGS,
                          CATEGORY_IPS_USER_SERVERS};
constexpr tx::Ids ips_category_ids{CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IPS_USER_CATEGORIES,
                                   CATEGORY_IPS_USER_CATEGORY_RULES};

// Prints one line per password rule at the section's own level, with no header or "exit", and
// closes the group with its own empty line.
int parse_security_passwords(int num_space, const cJSON *passwords, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, passwords))
        return -1;
    int level = num_space, printed = 0;
    const tx::Block sink = tx::Block::noting(out, &level, &printed);
    // The array gives the order of the lines, and each key is also the word printed: "min-length"
    // with 8 gives "security passwords min-length 8".
    static constexpr const char *numbers[] = {"max-length", "min-length", "numeric-count", "special-case", "upper-case",
                                              "lower-case", "history",    "lifetime",      "symbol-types"};
    for (const char *key : numbers) {
        const cJSON *value;
        if (tx::get_number(out, passwords, key, value))
            return -1;
        // This form of the read hands back the node, so null means absent and a stored 0 is still
        // printed.
        if (value)
            TRY(BLINE(sink, "security passwords %s %d", key, value->valueint));
    }
    // The presence of the member alone earns the closing empty line, whether or not the toggle
    // below notes a line.
    const bool expired = tx::find_member(passwords, "default-expired") != nullptr;
    TRY(sink.toggle(passwords, "default-expired", "security passwords default-expired",
                    "no security passwords default-expired"));
    return printed || expired ? EMPTY_LINE(out, num_space) : 0;
}

// The closing empty line depends on the flag alone here, so an object with neither length adds
// nothing to the output.
int parse_security_snmp_community(int num_space, const cJSON *community, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, community))
        return -1;
    int level = num_space, printed = 0;
    const tx::Block sink = tx::Block::noting(out, &level, &printed);
    TRY(sink.integer(community, "max-length", "security snmp-community max-length %d"));
    TRY(sink.integer(community, "min-length", "security snmp-community min-length %d"));
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

// Adds no empty line of its own: these lines belong to the firewall sessions group, which
// Section::sessions closes.
int parse_security_firewall_sessions_tracking(int num_space, const cJSON *tracking, config_print_cb print_func,
                                              void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block sink(out, &level);
    static constexpr struct {
        const char *key;
        const char *on, *off;
    } switches[] = {
        {"ftp", "ip firewall sessions tracking ftp", "no ip firewall sessions tracking ftp"},
        {"h323", "ip firewall sessions tracking h323", "no ip firewall sessions tracking h323"},
        {"pptp", "ip firewall sessions tracking pptp", "no ip firewall sessions tracking pptp"},
        {"netbios-ns", "ip firewall sessions tracking netbios-ns", "no ip firewall sessions tracking netbios-ns"},
        {"sip", "ip firewall sessions tracking sip", "no ip firewall sessions tracking sip"},
    };
    for (const auto &s : switches)
        TRY(sink.toggle(tracking, s.key, s.on, s.off));
    TRY(sink.text(tracking, "sip-port", "ip firewall sessions tracking sip port %s"));
    const cJSON *timeout = tx::find_member(tracking, "sip-timeout");
    int seconds;
    if (timeout) {
        if (tx::read_int(out, timeout, seconds))
            return -1;
        // The cast matches the unsigned format; a negative number would therefore appear as a
        // large positive one, -1 as 4294967295.
        TRY(BLINE(sink, "ip firewall sessions tracking sip session-lifetime %u", static_cast<unsigned>(seconds)));
    }
    // Stands outside the table because the SIP port and lifetime lines come between the sip switch
    // and this one.
    return sink.toggle(tracking, "tftp", "ip firewall sessions tracking tftp", "no ip firewall sessions tracking tftp");
}

// Prints the limits and timeouts first and then the tracking lines, all at the same level. Like
// the tracking printer, it leaves the empty line to Section::sessions.
int parse_security_firewall_sessions(int num_space, const cJSON *sessions, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block sink(out, &level);
    // Keys and command words differ, as in "timeout-icmp" and "icmp-timeout", so each row spells
    // out both. The rows also fix the order of the lines.
    static constexpr struct {
        const char *key, *format;
    } numbers[] = {
        {"max-tracking", "ip firewall sessions max-tracking %d"},
        {"max-expect", "ip firewall sessions max-expect %d"},
        {"timeout-generic", "ip firewall sessions generic-timeout %d"},
        {"timeout-icmp", "ip firewall sessions icmp-timeout %d"},
        {"timeout-icmpv6", "ip firewall sessions icmpv6-timeout %d"},
        {"timeout-tcp-estabilished", "ip firewall sessions tcp-estabilished-timeout %d"},
        {"timeout-tcp-connect", "ip firewall sessions tcp-connect-timeout %d"},
        {"timeout-tcp-disconnect", "ip firewall sessions tcp-disconnect-timeout %d"},
        {"timeout-tcp-latecome", "ip firewall sessions tcp-latecome-timeout %d"},
        {"timeout-udp-wait", "ip firewall sessions udp-wait-timeout %d"},
        {"timeout-udp-assured", "ip firewall sessions udp-assured-timeout %d"},
    };
    for (const auto &n : numbers)
        TRY(sink.any_integer(sessions, n.key, n.format));
    const cJSON *tracking = tx::find_member(sessions, "tracking");
    if (tracking)
        CALL(parse_security_firewall_sessions_tracking(num_space, tracking, print_func, cookie),
             "can't parse security firewall sessions");
    return 0;
}

// The small blocks of the firewall: steps 6 to 8 and 10 to 15 of the section.
struct Section {
    const tx::Out &out;  // parse_security
    int num_space;
    const cJSON *security;
    // Starts at 0 because parse_service takes its address without setting it first.
    int printed = 0;

    const cJSON *member(const char *key) const { return tx::find_member(security, key); }

    // Prints a block of one line and its empty line, or neither when the member is missing.
    // `print` is a plain function pointer, so the lambdas given to it cannot capture anything and
    // receive the Section as an argument instead.
    int line_and_blank(const char *key, int (*print)(const Section &, const cJSON *)) const
    {
        const cJSON *node = member(key);
        if (!node)
            return 0;
        TRY(print(*this, node));
        return EMPTY_LINE(out, num_space);
    }

    // Runs the password rules, the community rules and the mode in that order. The first two
    // decide on their own empty lines; the mode always gets one when present.
    int passwords_to_mode() const
    {
        const cJSON *passwords = member("passwords");
        // Failures are logged under the name held in `out`, which parse_security set, rather than
        // under this method's.
        if (passwords)
            CALL_IN(out.func, parse_security_passwords(num_space, passwords, out.print_func, out.cookie),
                    "error parse_security_passwords");
        const cJSON *community = member("snmp-community");
        if (community)
            CALL_IN(out.func, parse_security_snmp_community(num_space, community, out.print_func, out.cookie),
                    "error parse_security_snmp_community");
        return line_and_blank("mode", [](const Section &s, const cJSON *mode) {
            const char *text;
            if (tx::check_text(s.out, mode, text))
                return -1;
            return PRINT(s.out, s.num_space, "ip firewall mode %s", text);
        });
    }

    // Joins the session options of "service" and the "firewall-sessions" object into one group
    // with a single empty line. The service object is an argument because it does not belong to
    // `security`, and it may be null.
    int sessions(const cJSON *service)
    {
        if (service) {
            if (tx::check_object(out, service))
                return -1;
            CALL_IN(out.func, parse_service(num_space, service, out.print_func, out.cookie, &printed),
                    "cJSON_Parse service failed");
        }
        const cJSON *firewall_sessions = member("firewall-sessions");
        if (firewall_sessions)
            CALL_IN(out.func,
                    parse_security_firewall_sessions(num_space, firewall_sessions, out.print_func, out.cookie),
                    "can't parse security firewall sessions");
        // "firewall-sessions" earns the empty line by being present, even if it printed nothing.
        // The service options earn it only through the flag, which "sessions-unknown-action" does
        // not raise, so that line alone is followed by no empty line.
        if (!firewall_sessions && !printed)
            return 0;
        // Cleared so that a service line does not count as a screen line; otherwise an IPv6 screen
        // that printed nothing would still be given an empty line.
        printed = 0;
        return EMPTY_LINE(out, num_space);
    }

    // The IPv4 screen always closes with an empty line, the IPv6 one only
    // after a line of either.
    int screens()
    {
        const cJSON *ip = member("firewall-screen");
        if (ip) {
            CALL_IN(out.func,
                    tx::parse_security_firewall_screen(num_space, ip, out.print_func, out.cookie, &printed, "ip"),
                    "can't parse security firewall screen");
            TRY(EMPTY_LINE(out, num_space));
        }
        const cJSON *ipv6 = member("ipv6-firewall-screen");
        if (ipv6) {
            CALL_IN(out.func,
                    tx::parse_security_firewall_screen(num_space, ipv6, out.print_func, out.cookie, &printed, "ipv6"),
                    "can't parse security firewall screen");
            // The flag is not cleared between the two screens, which is how an IPv4 line counts
            // here as well.
            if (printed)
                TRY(EMPTY_LINE(out, num_space));
        }
        return 0;
    }

    // The interval and the switch are separate blocks, so each brings its own empty line.
    int logging_and_switch() const
    {
        TRY(line_and_blank("logging-interval", [](const Section &s, const cJSON *interval) {
            int seconds;
            if (tx::read_int(s.out, interval, seconds))
                return -1;
            return PRINT(s.out, s.num_space, "ip firewall logging interval %d", seconds);
        }));
        // Present, whatever its value.
        return line_and_blank("firewall-global-disable", [](const Section &s, const cJSON *) {
            return PRINT(s.out, s.num_space, "ip firewall disable");
        });
    }
};

}  // namespace

extern "C" {

// Callable on its own as well as from Section::sessions. The caller owns `printed` and must
// initialise it, since nothing here assigns a starting value.
int parse_service(int num_space, const cJSON *service, config_print_cb print_func, void *cookie, int *printed)
{
    REQUIRE_ARG(service, "service_json");
    REQUIRE_ARG(printed, "printed");
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block flagged = tx::Block::noting(out, &level, printed);
    TRY(flagged.toggle(service, "sessions-counters", "ip firewall sessions counters",
                       "no ip firewall sessions counters"));
    TRY(flagged.toggle(service, "sessions-classification", "ip firewall sessions classification enable",
                       "no ip firewall sessions classification enable"));
    // This line leaves the flag alone.
    const tx::Block plain(out, &level);
    return plain.text(service, "sessions-unknown-action", "ip firewall sessions unknown %s");
}

// Prints each selected block and stops at the first failure, leaving what was already printed.
// `root_json` is required for every category although only the remote access block uses it, while
// `service` may be null.
int parse_security(int num_space, const cJSON *root_json, const cJSON *security, const cJSON *service, int category,
                   config_print_cb print_func, void *cookie, void *filter_ptr)
{
    REQUIRE_ARG(root_json, "root_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    // Keeps a reference to `out`, so it must not outlive it.
    Section s{out, num_space, security};
    const auto member = [&](const char *key) { return tx::find_member(security, key); };
    const cJSON *node;

    // `node` is shared by all the blocks and assigned inside the condition, after the category
    // test: members of unselected blocks are not looked up, and a null one skips its block.
    if (antispam_ids.has(category) && (node = member("antispam-profiles")))
        CALL(parse_security_antispam_profiles(num_space, node, member("antispam-rules"), print_func, cookie),
             "error antispam_profiles_json");
    // The rules are a sibling of the pairs, not a child, and are passed on without a test, so the
    // printer may receive null for them.
    if (zone_pair_ids.has(category) && (node = member("zone-pairs")))
        CALL(parse_security_zone_pairs(num_space, node, member("zone-pair-rules"), print_func, cookie, category),
             "error zone_pairs_json");
    if (ike_ids.has(category) && (node = member("ike")))
        CALL(parse_security_ike(num_space, node, print_func, cookie, category, filter_ptr), "error parse_security_ike");
    if (ipsec_ids.has(category) && (node = member("ipsec")))
        CALL(parse_security_ipsec(num_space, node, print_func, cookie, category, filter_ptr),
             "error parse_security_ipsec");
    if (remote_access_ids.has(category) && (node = member("remote-access")))
        CALL(parse_security_remote_access(num_space, node, print_func, cookie, category, root_json),
             "cJSON_Parse security remote access failed");
    // The firewall blocks are split in two because the failovers, which also have a category of
    // their own, come between them in the output.
    if (firewall_ids.has(category))
        TRY(s.passwords_to_mode());
    if (failover_ids.has(category) && (node = member("firewall-failovers")))
        CALL(parse_security_conntracks(num_space, node, print_func, cookie), "can't parse security conntrack");
    if (firewall_ids.has(category)) {
        TRY(s.sessions(service));
        TRY(s.screens());
        TRY(s.logging_and_switch());
    }
    if (ips_policy_ids.has(category) && (node = member("ips-policies"))) {
        CALL(parse_ips_policies(num_space, node, print_func, cookie, category, filter_ptr),
             "can't parse security ips policies");
        // Printed whenever the member exists, even if the printer found nothing for this category.
        // The same goes for the two blocks below.
        TRY(EMPTY_LINE(out, num_space));
    }
    if (ips_ids.has(category) && (node = member("ips"))) {
        CALL(parse_ips(num_space, node, print_func, cookie, category, filter_ptr), "can't parse security ips");
        TRY(EMPTY_LINE(out, num_space));
    }
    if (ips_category_ids.has(category) && (node = member("ips-categories"))) {
        // The printer takes the whole `security` object instead of this node, so the node's type
        // is checked here.
        if (tx::check_object(out, node))
            return -1;
        CALL(parse_ips_categories(num_space, print_func, cookie, security, category, filter_ptr),
             "can't parse security ips categories");
        TRY(EMPTY_LINE(out, num_space));
    }
    return 0;
}

}  // extern "C"
