// An L2TPv3 tunnel: session parameters, endpoints, bridge group, QoS and
// spanning tree; no IP settings, VRF or security rows.
#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

// Prints one L2TPv3 tunnel as a block of command lines. The exported function packs its arguments
// and print_tunnel runs the row printer inside the shared frame. The rows go from session
// parameters to bridging, endpoints, QoS and spanning tree, and end with the enable switch.
constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_L2TPV3};
constexpr tx::Ids addresses{CATEGORY_IP_ADDRESSES};

int print_l2tpv3_rows(const tx::TunnelBlock &k)
{
    TRY(k.description());
    TRY(k.text("protocol", "protocol %s"));
    TRY(k.integer("local_port", "local port %d"));
    TRY(k.integer("remote_port", "remote port %d"));
    TRY(k.integer("local_session_id", "local session-id %d"));
    TRY(k.integer("remote_session_id", "remote session-id %d"));
    TRY(k.text("local_cookie", "local cookie %s"));
    TRY(k.text("remote_cookie", "remote cookie %s"));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    // Bridge, address, QoS and spanning-tree rows name their own categories, apart from the set of
    // the whole tunnel.
    TRY(k.integer("bridge-group", "bridge-group %d", {CATEGORY_BRIDGES}));
    TRY(k.text("local-address", "local address %s", addresses));
    TRY(k.text("remote-address", "remote address %s", addresses));
    TRY(k.qos(0, "can't parse interfaces qos", {CATEGORY_QOS}));
    TRY(k.spanning_tree({CATEGORY_SPANNING_TREE}, tx::Nl::yes));
    TRY(k.toggle("enable", "enable", "no enable"));
    return 0;
}

}  // namespace

namespace tx {

int l2tpv3_tunnel(const TunnelArgs &args, const cJSON *tunnel)
{
    // Root::unread goes with the exported function, which has no root document to give and passes
    // null.
    return print_tunnel("parse_l2tpv3_tunnel", "l2tpv3s", args, whole, tunnel, print_l2tpv3_rows, nullptr,
                        Root::unread);
}

}  // namespace tx

extern "C" int parse_l2tpv3_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                   int category)
{
    // The null root and the 0 for the VRRP version fill fields this kind has no argument for.
    return tx::l2tpv3_tunnel({num_space, print_func, cookie, nullptr, category, 0}, tunnel);
}
