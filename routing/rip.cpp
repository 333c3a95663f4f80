// The body of the RIP (or RIPng) block, whose header the dispatcher prints:
// the passive interfaces, redistribution, timers, filters, authentication,
// networks and the enable switch, then the "exit" at the header's level.
#include "routing/routing_print.h"

namespace {

using tx::Read;
using tx::Row;

constexpr Row rip_timers_and_filters[] = {
    {"tm_update", Read::any_integer, "timers update %d"},
    {"tm_invalid", Read::any_integer, "timers invalid %d"},
    {"tm_flush", Read::any_integer, "timers flush %d"},
    {"in_pl", Read::text, "prefix-list %s in"},
    {"out_pl", Read::text, "prefix-list %s out"},
    {"in_route_map", Read::text, "route-map %s in"},
    {"out_route_map", Read::text, "route-map %s out"},
};

}  // namespace

extern "C" {

int parse_routing_rip(int num_space, const cJSON *root_json, const cJSON *rip, config_print_cb print_func,
                      void *cookie, int passive_only, int ipv6)
{
    REQUIRE_ARG(root_json, "root_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    // Only the low byte of each flag counts.
    const bool interfaces_only = (passive_only & 0xff) != 0;
    const bool is_ipv6 = (ipv6 & 0xff) != 0;
    // Only the passive interfaces do without the process; its absence fails before their lines.
    if (!interfaces_only)
        REQUIRE_ARG(rip, "rip");
    int level = num_space + 1;
    const tx::Block body(out, &level);

    if (const cJSON *ip_interfaces = tx::find_member(root_json, "ip-interfaces"))
        CALL(parse_rip_interfaces(level, ip_interfaces, print_func, cookie, is_ipv6 ? "ipv6_" : ""),
             "can't parse rip interfaces\n");
    if (interfaces_only)
        return PRINT(out, num_space, "exit");

    CALL(parse_routing_redistribute(level, rip, print_func, cookie), "can't parse routing redistribute\n");
    TRY(tx::print_rows(body, rip, rip_timers_and_filters));
    TRY(tx::print_password(body, rip, "authentication key ascii-text encrypted %s", false));
    TRY(body.text(rip, "key_chain", "authentication key-chain %s"));
    TRY(tx::print_auth_algorithm(body, rip, "auth_algorithm"));
    TRY(tx::print_networks(body, rip, tx::NetworkArea::no));
    TRY(body.toggle(rip, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

}  // extern "C"
