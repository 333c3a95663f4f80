// The multilinks: multilink-PPP bundles of serial links, one block per
// occupied slot. Their IPv4 settings print for every category (the IP printer
// selects its own groups by category).
#include <KVTfeatures.h>

#include "interfaces/iface_block.h"

namespace {

constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_MULTILINKS, CATEGORY_IP_ADDRESSES};

// A size of 0 switches fragmentation by size off.
int print_min_frag_size(const tx::IfaceBlock &k)
{
    const cJSON *size = k.whole() ? tx::find_member(k.iface(), "min-frag-size") : nullptr;
    if (!size)
        return 0;
    int value;
    if (tx::read_int(k.out(), size, value))
        return -1;
    if (value == 0)
        return BLINE(k.blk(), "no min-frag-size");
    return BLINE(k.blk(), "min-frag-size %d", value);
}

int print_multilink_iface(const tx::KindArgs &args, const iface_slot &slot)
{
    const tx::Out out = TX_OUT(args.print_func, args.cookie);
    const tx::IfaceBlock k(out, args, whole, "interface", tx::slot_name(slot), slot.iface, slot.ip_iface);
    if (k.whole())
        TRY(k.open());

    TRY(k.toggle("shutdown", "shutdown", "no shutdown"));
    TRY(k.description());
    TRY(k.text("vrf-instance", "ip vrf forwarding %s"));
    TRY(k.integer("mrru", "mrru %d"));
    TRY(print_min_frag_size(k));
    TRY(k.text("security-zone", "security-zone %s"));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.toggle("tcp-header-compression", "ip tcp header-compression", "no ip tcp header-compression"));
    TRY(k.integer("compression-connections", "ip tcp compression-connections %d"));
    if (k.whole())
        TRY(k.ppp());
    TRY(k.toggle("firewall_disable", "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}));
    // Its own NetFlow line, without a direction.
    TRY(k.toggle("netflow_enable", "ip netflow export", "no ip netflow export", {CATEGORY_SECURITY, CATEGORY_NETFLOW}));
    if (feature_is_supported("SFLOW"))
        TRY(k.toggle("sflow_enable", "ip sflow export", "no ip sflow export", {CATEGORY_SECURITY, CATEGORY_SFLOW}));
    TRY(k.ipv4("can't print ip interface"));
    TRY(k.qos(0, "can't parse interfaces qos", {CATEGORY_QOS}));
    TRY(k.wan("wan", 0, "can't parse interface wan", {CATEGORY_MULTIWAN}));
    return k.close();
}

}  // namespace

// The dispatcher logs the failure of a multilink; nothing more is logged here.
extern "C" int parse_ifaces_multilinks(int num_space, const iface_slot *multilink_table, config_print_cb print_func,
                                       void *cookie, const cJSON *root_json, int category, int *outer_printed,
                                       int print_vrrp_version)
{
    const tx::KindArgs args{num_space, print_func, cookie, root_json, category, outer_printed, print_vrrp_version};
    return tx::walk_slots(multilink_table, TARNIX_MULTILINK_SLOTS, "multilink_table", args, print_multilink_iface,
                          __func__, nullptr);
}
