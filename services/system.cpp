// The router-wide settings of "system": login, frames, utilisation, banners,
// processor load balancing, boot auto-configuration and path-MTU discovery in
// six groups, each closed by one empty line; the neighbour entries, the
// prompt and the source-route switches at their own steps of the order.
#include <network_ip.h>

#include "services/line_group.h"

namespace {

using namespace tx;

// Prints the router-wide settings through four entry points, so that a caller can place the
// neighbour entries, the prompt and the source-route switches apart from the main part.
// parse_system sends its lines through one LineGroup, which remembers whether something was
// printed, and calls close() between groups to end them. Category sets open the groups separately:
// load balancing also answers to MPLS and boot configuration to DHCP. The source-route function
// closes no group but reports its output through the caller's flag.
constexpr Ids all_ids{CATEGORY_ALL, CATEGORY_SYSTEM};
constexpr Ids mpls_ids{CATEGORY_ALL, CATEGORY_SYSTEM, CATEGORY_MPLS};
// The range takes in the DHCPv6 categories from the first to the last named here.
constexpr Ids boot_ids{CATEGORY_ALL, CATEGORY_SYSTEM, CATEGORY_DHCP,
                       range(CATEGORY_DHCP6, CATEGORY_DHCP6_SERVER_POOLS)};

// `key` of `node` printed as `format`'s one single-quoted "%s".
int single_quoted(const Block &b, const cJSON *node, const char *key, const char *format, Here here = Here::current())
{
    const char *value;
    if (get_string(b.out(), node, key, value))
        return -1;
    // An absent text prints no line and is no error.
    if (!value)
        return 0;
    // Its backslashes and single quotes get a backslash, so that it stays one argument.
    const Quoted text(value, "\\'");
    // The escaped copy can be missing even though the value was there, so this is reported as a
    // failure. With a copy, a banner of it's prints as 'it\'s'.
    if (!text.get()) {
        ptr_is_null(b.out().func, here.line(), "encoded");
        return -1;
    }
    return b.line(here.line(), format, text.get());
}

// Collects its lines in a group of its own, at the indentation of `g` but under this function's
// name, and passes on to `g` whether something was printed. It does not close either group;
// parse_system does that.
int parse_system_inet_options(const cJSON *inet, LineGroup &g, const Out &caller)
{
    const Out out{caller.print_func, caller.cookie, __func__};
    LineGroup own(out, g.lines().level());
    const Block &b = own.lines();
    TRY(b.text(inet, "pmtud-mode", "ip path-mtu-discovery mode %s"));
    // A value other than true prints no line but still marks the group, so the closing empty line
    // appears all the same.
    if (const cJSON *disable = find_member(inet, "pmtud-disable")) {
        if (cJSON_IsTrue(disable))
            TRY(BLINE(b, "ip path-mtu-discovery disable"));
        else
            own.note();
    }
    TRY(b.any_integer(inet, "pmtu-min", "ip path-mtu-discovery min-mtu %d"));
    TRY(b.any_integer(inet, "pmtu-expires", "ip path-mtu-discovery age-timer %d"));
    // Without this hand-over `g` would not know about the lines above, and its close() in
    // parse_system would find nothing to end.
    if (own.printed())
        g.note();
    return 0;
}

}  // namespace

extern "C" {

// One LineGroup serves the whole function, so the close() calls mark where one group ends and the
// next begins. Moving a line across one of them changes which empty line follows it.
int parse_system(int num_space, const cJSON *system_json, config_print_cb print_func, int category, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    const Out out = TX_OUT(print_func, cookie);
    const bool all = all_ids.has(category);
    LineGroup g(out, num_space);
    const Block &b = g.lines();

    if (all && find_member(system_json, "adminuser_enable")) {
        TRY(b.toggle(system_json, "adminuser_enable", "admin login enable", "no admin login enable"));
        TRY(g.close());
    }

    if (all) {
        TRY(b.toggle(system_json, "jumbo", "system jumbo-frames", "no system jumbo-frames"));
        TRY(b.toggle(system_json, "bypass", "system bypass enable", "no system bypass enable"));
        TRY(b.toggle(find_member(system_json, "util-specification"), "softgre-disable",
                     "system utilization softgre disable", "no system utilization softgre disable"));
        // False does not print a "no" form here but the other speed, "max".
        TRY(b.boolean(system_json, "fan-speed-auto", "system fan-speed auto", "system fan-speed max"));
        TRY(b.boolean(system_json, "config-exclusively", "system configuration-exclusively",
                      "no system configuration-exclusively"));
        TRY(b.any_integer(system_json, "confirm-timeout", "system config-confirm timeout %d"));
        TRY(g.close());

        TRY(single_quoted(b, system_json, "banner-login", "banner login '%s'"));
        TRY(single_quoted(b, system_json, "banner-exec", "banner exec '%s'"));
        TRY(g.close());

        // No close() follows: this line and the MPLS lines below form one load-balancing group,
        // ended after both. Under the MPLS category the group consists of the MPLS lines alone.
        TRY(b.any_integer(find_member(system_json, "lbd"), "overload-threshold",
                          "system cpu load-balance overload-threshold %d"));
    }
    if (mpls_ids.has(category)) {
        const cJSON *mpls = find_member(system_json, "mpls");
        TRY(b.toggle(mpls, "lb-ip", "system cpu load-balance mpls passenger ip",
                     "no system cpu load-balance mpls passenger ip"));
        TRY(b.toggle(mpls, "lb-ipoe-pw-with-cw", "system cpu load-balance mpls passenger ipoe-pw-with-cw",
                     "no system cpu load-balance mpls passenger ipoe-pw-with-cw"));
        TRY(b.toggle(mpls, "lb-ipoe-pw-without-cw", "system cpu load-balance mpls passenger ipoe-pw-without-cw",
                     "no system cpu load-balance mpls passenger ipoe-pw-without-cw"));
    }
    TRY(g.close());

    if (boot_ids.has(category) && system_json) {
        TRY(b.toggle(system_json, "dhcp-boot-autoconfig", "boot host auto-config", "no boot host auto-config"));
        // Present is enough: the switch has no "no" form in the data model.
        if (find_member(system_json, "dhcp-boot-autoupdate"))
            TRY(BLINE(b, "boot host auto-update"));
        TRY(g.close());
    }

    const cJSON *inet = find_member(system_json, "inet-options");
    if (inet && all) {
        CALL(parse_system_inet_options(inet, g, out), "can't parse system inet options");
        TRY(g.close());
    }
    return 0;
}

// Hands "arp" and then "ipv6-nd" to their printers with the category unchanged; this function does
// not filter by it, and an absent member is skipped.
int parse_system_neigh(int num_space, const cJSON *system_json, config_print_cb print_func, int category, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    if (const cJSON *arp = tx::find_member(system_json, "arp"))
        CALL(parse_system_arp(num_space, arp, print_func, category, cookie), "error parse_system_arp");
    if (const cJSON *nd = tx::find_member(system_json, "ipv6-nd"))
        CALL(parse_system_ipv6_nd(num_space, nd, print_func, category, cookie), "error parse_system_ipv6_nd");
    return 0;
}

// A group of one line, printed for whatever category the caller passes; the quoting is that of the
// banners.
int parse_prompt(int num_space, const cJSON *system_json, config_print_cb print_func, int category, void *cookie)
{
    (void)category;
    REQUIRE_ARG(print_func, "print_func");
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::LineGroup g(out, num_space);
    TRY(single_quoted(g.lines(), system_json, "prompt", "system prompt '%s'"));
    return g.close();
}

// Prints the switch of one IP version per call. It leaves the closing empty line to the caller,
// who learns through `is_printed` whether there was output.
int parse_system_source_route(int num_space, const cJSON *system_json, int ip_version, config_print_cb print_func,
                              int category, void *cookie, int *is_printed)
{
    (void)category;
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(is_printed, "printed");
    const cJSON *inet = tx::find_member(system_json, "inet-options");
    // `is_printed` is left untouched here, so a caller can carry it across several calls.
    if (!inet)
        return 0;
    const tx::Out out = TX_OUT(print_func, cookie);
    const tx::Block b = tx::Block::noting(out, &num_space, is_printed);
    // Each family has its own member, "source-route" or "source-route-v6"; a version that is
    // neither prints nothing and returns 0.
    if (network_ip_version_is_ip4(ip_version))
        TRY(b.toggle(inet, "source-route", "ip route source-route", "no ip route source-route"));
    else if (network_ip_version_is_ip6(ip_version))
        TRY(b.toggle(inet, "source-route-v6", "ipv6 route source-route", "no ipv6 route source-route"));
    return 0;
}

}  // extern "C"
