// A VTI tunnel: its IP settings are asked for every category (the IP
// printers choose for themselves); NetFlow through the shared export printer.
#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_VTI};
// Only the two endpoint address rows are given this set; rows such as ttl and mtu pass no set of
// their own.
constexpr tx::Ids addresses{CATEGORY_IP_ADDRESSES};

// Rows come out in source order and TRY leaves on a nonzero result, so a row that fails or stops
// keeps the later ones from printing.
int print_vti_rows(const tx::TunnelBlock &k)
{
    TRY(k.description());
    TRY(k.integer("ttl", "ttl %d"));
    TRY(k.integer("dscp", "dscp %d"));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
    TRY(k.security_rows());
    TRY(k.text("local-interface", "local interface %s"));
    TRY(k.text("local-address", "local address %s", addresses));
    TRY(k.text("remote-address", "remote address %s", addresses));
    TRY(k.ip_by_name("can't parse ip interface\n", tx::every_category));
    TRY(k.qos(0, "can't parse interfaces qos\n", {CATEGORY_QOS}));
    TRY(k.wan("wan", 0, "can't parse interface wan\n", {CATEGORY_MULTIWAN}));
    TRY(k.toggle("enable", "enable", "no enable"));
    return 0;
}

}  // namespace

namespace tx {

// Hands the row printer to print_tunnel as a callback. No parsed name descriptor goes with it,
// because walk_kind, which reaches this kind from parse_tunnels, parses none.
int vti_tunnel(const TunnelArgs &args, const cJSON *tunnel)
{
    return print_tunnel("parse_vti_tunnel", "vtis", args, whole, tunnel, print_vti_rows);
}

}  // namespace tx

extern "C" int parse_vti_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                const cJSON *root_json, int category, int print_vrrp_version)
{
    // Leaves out the IP index that parse_tunnels builds once and shares among the tunnels of its
    // call.
    return tx::vti_tunnel({num_space, print_func, cookie, root_json, category, print_vrrp_version}, tunnel);
}
