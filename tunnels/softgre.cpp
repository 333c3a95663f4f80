// A SoftGRE tunnel of the wireless controller: its endpoints and a few
// interface settings, no attribute group of the interfaces besides the
// description.
#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

// Prints one SoftGRE tunnel node through the shared print_tunnel frame, with a row list that reads
// only the node itself. A request for the controller category counts as a request for the whole
// tunnel, like the tunnel categories.
constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_SOFTGRE, CATEGORY_SOFTGRE_CONTROLLER};
// Lets a request for IP addresses alone select the local, remote and network rows.
constexpr tx::Ids addresses{CATEGORY_IP_ADDRESSES};

int print_softgre_rows(const tx::TunnelBlock &k)
{
    TRY(k.description());
    TRY(k.text("tunnel-type", "mode %s"));
    TRY(k.text("local-address", "local address %s", addresses));
    TRY(k.text("remote-address", "remote address %s", addresses));
    TRY(k.text("remote-net", "remote network %s", addresses));
    TRY(k.toggle("default-profile", "default-profile", "no default-profile"));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.toggle("enable", "enable", "no enable"));
    return 0;
}

}  // namespace

namespace tx {

int softgre_tunnel(const TunnelArgs &args, const cJSON *tunnel, const iface_desc *parsed)
{
    // Since no row needs the document root, Root::unread lets a null root_json through.
    return print_tunnel("parse_softgre_tunnel", "softgres", args, whole, tunnel, print_softgre_rows, parsed,
                        Root::unread);
}

}  // namespace tx

extern "C" int parse_softgre_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                    const cJSON *root_json, int category)
{
    // The 0 stands in for print_vrrp_version, which no row here uses.
    return tx::softgre_tunnel({num_space, print_func, cookie, root_json, category, 0}, tunnel);
}
