// An IP-in-IP tunnel: its IP settings are asked for every category (the IP
// printers choose for themselves), NetFlow export is a switch of its own and
// WAN settings are IPv4 only.
#include <KVTfeatures.h>

#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

// Prints one IP-in-IP tunnel as a block of command lines. The exported function gathers its
// arguments into TunnelArgs, and print_tunnel receives them with the tunnel's category set and the
// row printer as a callback. The rows run in a fixed order, and those tied to a topic such as
// addresses or security carry category sets of their own.
constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_IP4IP4};
constexpr tx::Ids addresses{CATEGORY_IP_ADDRESSES};

int print_ip4ip4_rows(const tx::TunnelBlock &k)
{
    TRY(k.description());
    TRY(k.integer("ttl", "ttl %d"));
    TRY(k.integer("dscp", "dscp %d"));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.text("security-zone", "security-zone %s", {CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES}));
    TRY(k.toggle("firewall_disable", "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}));
    TRY(k.toggle("netflow_enable", "ip netflow export", "no ip netflow export", {CATEGORY_SECURITY, CATEGORY_NETFLOW}));
    // On a platform without sFlow the setting is passed over, even if the tunnel holds it.
    if (feature_is_supported("SFLOW"))
        TRY(k.toggle("sflow_enable", "ip sflow export", "no ip sflow export", {CATEGORY_SECURITY, CATEGORY_SFLOW}));
    TRY(k.text("local-address", "local address %s", addresses));
    TRY(k.text("remote-address", "remote address %s", addresses));
    TRY(k.ip_by_name("can't parse ip interface\n", tx::every_category));
    // The 0 selects IPv4.
    TRY(k.wan("wan", 0, "can't parse interface wan\n", {CATEGORY_MULTIWAN}));
    TRY(k.qos(0, "can't parse interfaces qos\n", {CATEGORY_QOS}));
    // Last, so the tunnel's settings come before the line that switches it on.
    TRY(k.toggle("enable", "enable", "no enable"));
    return 0;
}

}  // namespace

namespace tx {

int ip4ip4_tunnel(const TunnelArgs &args, const cJSON *tunnel)
{
    return print_tunnel("parse_ip4ip4_tunnel", "ip4ip4s", args, whole, tunnel, print_ip4ip4_rows);
}

}  // namespace tx

extern "C" int parse_ip4ip4_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                   const cJSON *root_json, int category, int print_vrrp_version)
{
    // The braces fill TunnelArgs by position, so their order must follow its fields.
    return tx::ip4ip4_tunnel({num_space, print_func, cookie, root_json, category, print_vrrp_version}, tunnel);
}
