// The block of one port-channel: its own settings, the shared groups, both IP
// families and the closing "exit". Its sub-interfaces follow outside the
// block. The dispatcher offers every slot, configured or not.
#include <KVTfeatures.h>

#include "interfaces/iface_block.h"

namespace {

// Every configured port-channel prints at least its header for these.
constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_PORT_CHANNELS};

// Spanning-tree lines need the category and the support of at least one of the two spanning-tree
// features. A failed test or an absent member gives 0, so the caller goes on with the QoS lines; a
// failed member_object gives -1.
int print_stp(const tx::IfaceBlock &k)
{
    if (!k.selects({CATEGORY_SPANNING_TREE}) ||
        !(feature_is_supported("SPANNING-TREE-GLOBAL") || feature_is_supported("SPANNING-TREE-BRIDGE")))
        return 0;
    const cJSON *stp = tx::find_member(k.iface(), "spanning-tree");
    if (!stp)
        return 0;
    if (tx::member_object(k.out(), "interfaces", stp, tx::MemberKey::hidden))
        return -1;
    CALL_IN(k.out().func, k.stp(stp), "can't parse interface stp\n");
    return 0;
}

// A utilisation alarm opens the block before its printer is asked.
int print_util_alarm(const tx::IfaceBlock &k, const char *key, const char *direction, const char *failure)
{
    // The category test comes before the member is read, so a wrongly typed alarm raises no error
    // while another category is being printed.
    if (!k.selects(tx::whole_only))
        return 0;
    const cJSON *alarm;
    if (tx::get_object(k.out(), k.iface(), key, alarm))
        return -1;
    // get_object has two outcomes to tell apart: a non-zero result is an error, while a null alarm
    // after a zero result means that the port-channel has no such alarm and prints nothing for it.
    if (!alarm)
        return 0;
    TRY(k.open());
    return k.util_alarm(alarm, direction, failure);
}

// The settings before the IP families.
int print_settings(const tx::IfaceBlock &k)
{
    TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
    TRY(k.tracking({CATEGORY_TRACKING}));
    TRY(k.toggle("shutdown", "shutdown", "no shutdown"));
    // A non-zero result of the description is handed to the caller unchanged and ends the
    // settings, so none of the rows below is printed after it.
    if (const int rc = k.description())
        return rc;
    TRY(k.text("port-mode", "mode %s"));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.integer("bridge-group", "bridge-group %d", {CATEGORY_BRIDGES}));
    TRY(k.text("mac-address", "mac-address %s"));
    TRY(k.text("speed", "speed %s"));
    TRY(k.text("flowcontrol", "flowcontrol %s"));
    TRY(k.text("negotiation", "negotiation %s"));
    // The feature is asked first: on a model without it the member is not read at all, whatever it
    // holds.
    if (feature_is_supported("INTERNAL-USAGE-VLAN"))
        TRY(k.integer("internal_usage_vlan", "ip internal-usage-vlan %d"));
    TRY(k.by_value(parse_switchport, "switchport", "can't parse switchport\n", tx::whole_only));
    TRY(k.text("security-zone", "security-zone %s", {CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES}));
    TRY(k.toggle("firewall_disable", "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}));
    TRY(k.netflow("can't parse netflow_export\n", {CATEGORY_SECURITY, CATEGORY_NETFLOW}));
    if (feature_is_supported("SFLOW"))
        TRY(k.toggle("sflow_enable", "ip sflow export", "no ip sflow export", {CATEGORY_SECURITY, CATEGORY_SFLOW}));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    if (feature_is_supported("DUAL-HOMING"))
        TRY(k.by_value(parse_backup, "backup", "can't parse backup\n", {CATEGORY_BACKUP}));
    TRY(print_stp(k));
    return k.qos(1, "can't parse interfaces qos\n", {CATEGORY_QOS});
}

// The groups after the IP families. Both WAN families fail with one message.
int print_groups(const tx::IfaceBlock &k)
{
    // The second argument tells the two families apart, 0 for "wan" and 1 for "ipv6_wan"; it has
    // to change together with the key.
    TRY(k.wan("wan", 0, "can't parse interface wan\n", {CATEGORY_MULTIWAN}));
    TRY(k.wan("ipv6_wan", 1, "can't parse interface wan\n", {CATEGORY_MULTIWAN}));
    TRY(print_util_alarm(k, "alarm-rx-util-high", "rx", "can't parse alarm-rx-util-high\n"));
    return print_util_alarm(k, "alarm-tx-util-high", "tx", "can't parse alarm-tx-util-high\n");
}

}  // namespace

extern "C" int parse_port_chanel(int num_space, const cJSON *iface, const cJSON *ip_iface, config_print_cb print_func,
                                 void *cookie, const cJSON *root_json, int category, int *outer_printed,
                                 int print_vrrp_version)
{
    REQUIRE_ARG(root_json, "root_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    // A slot with neither node is not configured and prints nothing, which counts as success. One
    // node is enough to go on: a port-channel known by its IP node alone still gets a block.
    if (!iface && !ip_iface)
        return 0;
    const tx::KindArgs args{num_space, print_func, cookie, root_json, category, outer_printed, print_vrrp_version};
    // Either node may be null here, though not both, so the name is taken from the pair rather
    // than from iface.
    const tx::IfaceBlock k(out, args, whole, "interface", tx::slot_name({iface, ip_iface}), iface, ip_iface);
    if (k.whole())
        TRY(k.open());
    // The settings and the groups read members of iface and are left out without it. The two IP
    // families are asked in both cases, between the settings and the groups, so the order of the
    // lines stays the same.
    if (iface)
        TRY(print_settings(k));
    TRY(k.ipv4("can't print ip interface\n"));
    TRY(k.ipv6("can't print ipv6 interface\n"));
    if (iface)
        TRY(print_groups(k));
    return k.close();
}
