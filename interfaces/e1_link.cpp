// The E1 links: serial PPP interfaces, one block per occupied slot, with their
// PPP options, the PPP users that name them, and their IPv4 settings.
#include <KVTfeatures.h>

#include "interfaces/iface_block.h"

namespace {

// These categories print the full block and open it at once. For another category only rows naming
// it are printed: CATEGORY_NETFLOW reaches just the netflow row.
constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_E1_LINKS, CATEGORY_IP_ADDRESSES};

int print_ifaces_e1_links(const tx::KindArgs &args, const iface_slot &slot)
{
    // The block keeps a reference to this object, so it must be declared first and outlive k.
    const tx::Out out = TX_OUT(args.print_func, args.cookie);
    const tx::IfaceBlock k(out, args, whole, "interface", tx::slot_name(slot), slot.iface, slot.ip_iface);
    if (k.whole())
        TRY(k.open());

    TRY(k.toggle("shutdown", "shutdown", "no shutdown"));
    TRY(k.description());
    TRY(k.text("vrf-instance", "ip vrf forwarding %s"));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.toggle("tcp-header-compression", "ip tcp header-compression", "no ip tcp header-compression"));
    TRY(k.integer("compression-connections", "ip tcp compression-connections %d"));
    TRY(k.integer("multilink-group", "ppp multilink-group %d"));
    TRY(k.toggle("mlppp", "ppp multilink", "no ppp multilink"));
    TRY(k.text("security-zone", "security-zone %s"));
    // ppp() takes no ids and does no selection itself, so the test has to stand here.
    if (k.whole())
        TRY(k.ppp());
    // ipv4() does not look at the category either. MPLS and LDP are let in besides the whole-block
    // set because the IP printer receives the category too.
    if (k.selects({CATEGORY_MPLS, CATEGORY_LDP}))
        TRY(k.ipv4("can't print ip interface"));
    TRY(k.qos(0, "can't parse interfaces qos", tx::whole_only));
    TRY(k.toggle("firewall_disable", "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}));
    TRY(k.netflow("can't parse netflow_export", {CATEGORY_SECURITY, CATEGORY_NETFLOW}));
    if (feature_is_supported("SFLOW"))
        TRY(k.toggle("sflow_enable", "ip sflow export", "no ip sflow export", {CATEGORY_SECURITY, CATEGORY_SFLOW}));
    TRY(k.wan("wan", 0, "can't parse interface wan", {CATEGORY_MULTIWAN}));
    return k.close();
}

}  // namespace

extern "C" int parse_e1_link_iface(int num_space, const iface_slot *e1_table, config_print_cb print_func,
                                   void *cookie, const cJSON *root_json, int category, int *outer_printed,
                                   int print_vrrp_version)
{
    // Each block refers to these arguments rather than copying them. They live until the walk
    // returns.
    const tx::KindArgs args{num_space, print_func, cookie, root_json, category, outer_printed, print_vrrp_version};
    // The table arrives as a bare pointer, so it must have at least this many slots. The default
    // Root::read makes a null root_json an error, since the PPP users are read from it.
    return tx::walk_slots(e1_table, TARNIX_E1_LINK_SLOTS, "e1_table", args, print_ifaces_e1_links, __func__,
                          "can't print ifaces e1 links");
}
