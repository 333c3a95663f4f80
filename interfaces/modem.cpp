// The cellular modems: one "cellular" block per occupied slot, naming the
// device, the SIM PIN, the profile and the radio generations the modem may use.
// Unlike the other serial kinds, every key but two is read with a type test.
#include <KVTfeatures.h>

#include <cstring>

#include "interfaces/iface_block.h"

namespace {

// Hands the modem table to walk_slots, which runs print_ifaces_modems on the slots with the
// caller's arguments packed in one KindArgs. That function builds an IfaceBlock for the slot and
// sends its rows through it, so the order of the calls is the order of the lines. The categories
// in `whole` stand for the modem's own settings; rows that serve further categories carry an id
// list of their own.
constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_CELLULAR, CATEGORY_IP_ADDRESSES};

// Only true prints a line: the modem compresses unless told not to.
int print_compression(const tx::IfaceBlock &k)
{
    // This row is not a method of the block, so it tests the category itself; otherwise a request
    // for the VRF category alone would print it too.
    if (!k.whole())
        return 0;
    const cJSON *disable;
    if (tx::get_bool(k.out(), k.iface(), "compression-disable", disable))
        return -1;
    // cJSON_IsTrue is false for a null node as well, so an absent key needs no branch.
    return cJSON_IsTrue(disable) ? BLINE(k.blk(), "no compression") : 0;
}

// The stored word "none" selects the negated command: "none" gives "no preferred-mode", while "4g"
// gives "preferred-mode 4g".
int print_preferred_mode(const tx::IfaceBlock &k)
{
    if (!k.whole())
        return 0;
    const char *mode;
    if (tx::get_string(k.out(), k.iface(), "preferred-mode", mode))
        return -1;
    // Must come before the comparison, as strcmp may not be given a null pointer.
    if (!mode)
        return 0;
    return std::strcmp(mode, "none") == 0 ? BLINE(k.blk(), "no preferred-mode")
                                          : BLINE(k.blk(), "preferred-mode %s", mode);
}

int print_ifaces_modems(const tx::KindArgs &args, const iface_slot &slot)
{
    const tx::Out out = TX_OUT(args.print_func, args.cookie);
    const tx::IfaceBlock k(out, args, whole, "cellular", tx::slot_name(slot), slot.iface, slot.ip_iface);
    // Under these categories the header is printed even if no row follows it.
    if (k.whole())
        TRY(k.open());

    TRY(k.wan("wan", 0, "can't parse interface wan\n", {CATEGORY_MULTIWAN}));
    TRY(k.wan("ipv6_wan", 1, "can't parse interface ipv6 wan\n", {CATEGORY_MULTIWAN}));
    TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
    if (k.selects({CATEGORY_MPLS, CATEGORY_LDP}))
        TRY(k.ipv4("can't print ip interface\n"));
    TRY(k.description());
    TRY(k.text("device", "device %s"));
    // The PIN is held as a number, which drops leading zeros; the padding restores them, so 42
    // prints as 0042.
    TRY(k.number("pin", "pin %04d"));
    TRY(k.boolean("firewall_disable", "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}));
    TRY(k.text("security-zone", "security-zone %s", {CATEGORY_SECURITY}));
    TRY(k.netflow("can't parse netflow_export\n", {CATEGORY_SECURITY, CATEGORY_NETFLOW}));
    if (feature_is_supported("SFLOW"))
        TRY(k.boolean("sflow_enable", "ip sflow export", "no ip sflow export", {CATEGORY_SECURITY, CATEGORY_SFLOW}));
    TRY(k.number("profile", "profile %d"));
    TRY(k.boolean("allowed-2g", "allowed-mode 2g", "no allowed-mode 2g"));
    TRY(k.boolean("allowed-3g", "allowed-mode 3g", "no allowed-mode 3g"));
    TRY(k.boolean("allowed-4g", "allowed-mode 4g", "no allowed-mode 4g"));
    TRY(print_compression(k));
    TRY(k.text("mode", "mode %s"));
    TRY(print_preferred_mode(k));
    TRY(k.boolean("default-route", "default-route", "no default-route"));
    TRY(k.number("mru", "mru %d"));
    TRY(k.number("mtu", "mtu %d"));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.qos(0, "can't parse interfaces qos\n", {CATEGORY_QOS}));
    TRY(k.boolean("enable", "enable", "no enable"));
    return k.close();
}

}  // namespace

extern "C" int parse_modem_iface(int num_space, const iface_slot *modem_table, config_print_cb print_func,
                                 void *cookie, const cJSON *root_json, int category, int *outer_printed,
                                 int print_vrrp_version)
{
    // Filled by position: several members are plain ints, so a swapped pair would still compile.
    const tx::KindArgs args{num_space, print_func, cookie, root_json, category, outer_printed, print_vrrp_version};
    return tx::walk_slots(modem_table, TARNIX_MODEM_SLOTS, "modem_table", args, print_ifaces_modems, __func__,
                          "can't print ifaces modems\n");
}
