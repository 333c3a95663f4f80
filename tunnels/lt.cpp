// An LT tunnel, which names its peer LT tunnel by number: WAN settings of
// both address families and no QoS.
#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

// Prints one LT tunnel as a block of command lines, with print_tunnel supplying the frame and
// calling the row printer below. Unlike the tunnels without IP settings, it needs the root
// document, which the exported function passes on in TunnelArgs.
constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_LT};
constexpr tx::Ids multiwan{CATEGORY_MULTIWAN};

int print_lt_rows(const tx::TunnelBlock &k)
{
    TRY(k.description());
    TRY(k.integer("peer-lt", "peer lt %d"));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
    TRY(k.security_rows());
    // The set lists the categories that ask for IP settings; a new IP topic has to be added here
    // to be asked for on LT tunnels.
    TRY(k.ip_by_name("can't parse ip interface",
                     {CATEGORY_IPV6_ROUTING, CATEGORY_IPV6_OSPF, CATEGORY_IP_ADDRESSES, CATEGORY_ROUTING, CATEGORY_RIP,
                      CATEGORY_OSPF, CATEGORY_ISIS, CATEGORY_MPLS, CATEGORY_LDP}));
    TRY(k.wan("wan", 0, "can't parse interface wan\n", multiwan));
    // The 1 selects IPv6, and both WAN calls share one category set.
    TRY(k.wan("ipv6_wan", 1, "can't parse interface wan\n", multiwan));
    TRY(k.toggle("enable", "enable", "no enable"));
    return 0;
}

}  // namespace

namespace tx {

int lt_tunnel(const TunnelArgs &args, const cJSON *tunnel)
{
    return print_tunnel("parse_lt_tunnel", "lts", args, whole, tunnel, print_lt_rows);
}

}  // namespace tx

extern "C" int parse_lt_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                               const cJSON *root_json, int category, int print_vrrp_version)
{
    return tx::lt_tunnel({num_space, print_func, cookie, root_json, category, print_vrrp_version}, tunnel);
}
