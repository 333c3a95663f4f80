// The blocks of the sub-interfaces and QinQ sub-interfaces of one port or
// port-channel, in the order the dispatcher gathered them, each right after
// its parent's own block.
#include <KVTfeatures.h>

#include "interfaces/iface_block.h"

namespace {

// Every sub-interface of a port or port-channel prints at least its header for these.
constexpr tx::Ids whole{tx::range(CATEGORY_ALL, CATEGORY_PORT_CHANNELS)};

// The rows' own sets, built once: a braced set at the row is built on every call.
constexpr tx::Ids vrf{CATEGORY_VRF};
constexpr tx::Ids tracking{CATEGORY_TRACKING};
constexpr tx::Ids bridges{CATEGORY_BRIDGES};
// Named with "_rows" because the key enumerators below share this namespace and already include
// security_zone; the spanning-tree set is named so for the same reason.
constexpr tx::Ids security_zone_rows{CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES};
constexpr tx::Ids security{CATEGORY_SECURITY};
constexpr tx::Ids netflow{CATEGORY_SECURITY, CATEGORY_NETFLOW};
constexpr tx::Ids sflow{CATEGORY_SECURITY, CATEGORY_SFLOW};
constexpr tx::Ids spanning_tree_rows{CATEGORY_SPANNING_TREE};
constexpr tx::Ids multiwan{CATEGORY_MULTIWAN};
constexpr tx::Ids qos{CATEGORY_QOS};

// The keys a sub-interface's rows read, found in one pass over it.
enum key : size_t {
    vrf_instance,
    track_id,
    shutdown,
    description,
    load_average,
    history_statistic,
    mtu,
    bridge_group,
    security_zone,
    firewall_disable,
    netflow_enable,
    netflow_direction,
    sflow_enable,
    spanning_tree,
    wan,
    ipv6_wan,
    // The plain name is taken by the category set above, hence the suffix.
    qos_key,
    // Not a key but their number, 17 here. It sizes the key table and the Members object, so new
    // keys go before it.
    keys
};

// Pairs each enumerator with its spelling in the document, where hyphens and underscores are
// mixed: "history-statistic" but "firewall_disable". The spelling must stay exact, since a member
// is found by it.
constexpr tx::KeyTable<keys> key_table{{
    {vrf_instance, "vrf-instance"},
    {track_id, "track-id"},
    {shutdown, "shutdown"},
    {description, "description"},
    {load_average, "load-average"},
    {history_statistic, "history-statistic"},
    {mtu, "mtu"},
    {bridge_group, "bridge-group"},
    {security_zone, "security-zone"},
    {firewall_disable, "firewall_disable"},
    {netflow_enable, "netflow_enable"},
    {netflow_direction, "netflow_direction"},
    {sflow_enable, "sflow_enable"},
    {spanning_tree, "spanning-tree"},
    {wan, "wan"},
    {ipv6_wan, "ipv6_wan"},
    {qos_key, "qos"},
}};

// Unlike the port-channel's own printer, this one asks for no spanning-tree feature: the category
// and the member decide. The type is checked after the category, so a wrong type goes unreported
// when these rows are not selected. The failure line carries the header, which tells the
// sub-interfaces of one parent apart.
int print_stp(const tx::IfaceBlock &k, const cJSON *stp)
{
    if (!stp || !k.selects(spanning_tree_rows))
        return 0;
    if (tx::check_object(k.out(), stp))
        return -1;
    CALL_IN(k.out().func, k.stp(stp), "can't parse interface stp for %s\n", k.state().header);
    return 0;
}

int print_sub_or_qinq_interface(const tx::KindArgs &args, const sub_and_qinq_entry &entry, const iface_desc *ip_desc,
                                const tx::SubPrinter::Features &features)
{
    const tx::Out out = TX_OUT(args.print_func, args.cookie);
    // A sub-interface has nothing to print without its ip-interface member.
    REQUIRE_ARG(entry.sub_ip_iface, "sub_ip_iface");
    REQUIRE_ARG(entry.sub_iface, "sub_iface");
    REQUIRE_ARG(args.cookie, "cookie");
    // Both nodes are checked before anything is printed, so a wrong type cannot leave a
    // half-written block behind.
    if (tx::check_object(out, entry.sub_iface) || tx::check_object(out, entry.sub_ip_iface))
        return -1;
    const char *name = tx::key_of(entry.sub_iface);
    const tx::IfaceBlock k(out, args, whole, "interface", name, entry.sub_iface, entry.sub_ip_iface);
    // A caller that has already parsed the IP key hands the result over, before any row is asked
    // for. The pointer is optional, and parse_sub_or_qinq_iface passes null.
    if (ip_desc)
        k.ip_key_parsed(*ip_desc);
    // A name of no known kind, or of a kind that does not belong to the category, is skipped with
    // 0 and is no error. The test has to stand before open(), or a skipped entry would still open
    // its block.
    const tx::NameKind *kind = tx::name_kind(name, tx::name_kinds);
    if (!kind || !tx::kind_admits(*kind, args.category))
        return 0;
    if (k.whole())
        TRY(k.open());

    // Built after the kind test, so that a skipped entry costs no pass over its members.
    const tx::Members<keys> m(entry.sub_iface, key_table);
    TRY(k.text(m[vrf_instance], "ip vrf forwarding %s", vrf));
    TRY(k.tracking(m[track_id], tracking));
    TRY(k.toggle(m[shutdown], "shutdown", "no shutdown"));
    TRY(k.description(m[description]));
    TRY(k.integer(m[load_average], "load-average %d"));
    TRY(k.toggle(m[history_statistic], "history statistics", "no history statistics"));
    TRY(k.integer(m[mtu], "mtu %d"));
    TRY(k.integer(m[bridge_group], "bridge-group %d", bridges));
    TRY(k.text(m[security_zone], "security-zone %s", security_zone_rows));
    TRY(k.toggle(m[firewall_disable], "ip firewall disable", "no ip firewall disable", security));
    TRY(k.netflow(m[netflow_enable], m[netflow_direction], "can't parse netflow_export\n", netflow));
    // The feature answers belong to the SubPrinter, which hands the same object to each entry it
    // prints.
    if (features.sflow.supported())
        TRY(k.toggle(m[sflow_enable], "ip sflow export", "no ip sflow export", sflow));
    TRY(k.ipv4("can't print ip interface\n"));
    TRY(k.ipv6("can't print ipv6 interface\n"));
    // Spanning tree follows the IP families here, while a port-channel prints it among the
    // settings before them. The two orders differ, so rows cannot be moved from one printer to the
    // other without a look at the output.
    TRY(print_stp(k, m[spanning_tree]));
    // wan_object takes no category set, so this test stands for both families. The category comes
    // first, and the feature is asked only when the category is selected.
    if (k.selects(multiwan) && features.multiwan.supported()) {
        TRY(k.wan_object(m[wan], 0, "can't parse interface wan\n"));
        TRY(k.wan_object(m[ipv6_wan], 1, "can't parse interface wan\n"));
    }
    TRY(k.qos(m[qos_key], 0, "can't parse interfaces qos\n", qos));
    return k.close();
}

}  // namespace

namespace tx {

// Prints one entry with the arguments and features the object holds. An entry that was skipped for
// its name or category also ends as a success.
int SubPrinter::print(const sub_and_qinq_entry &entry, const iface_desc *ip_desc) const
{
    CALL_IN("parse_sub_or_qinq_iface", print_sub_or_qinq_interface(args_, entry, ip_desc, features_),
            "can't print sub interface\n");
    return 0;
}

}  // namespace tx

extern "C" int parse_sub_or_qinq_iface(int num_space, const sub_and_qinq_array *sub_and_qinq_interface,
                                       config_print_cb print_func, const cJSON *root_json, void *cookie,
                                       int category, int *outer_printed, int print_vrrp_version)
{
    // A null array is an error, and so is a count above zero without entries. A count of 0 with
    // null entries is accepted: the loop below does not run and the result is 0.
    if (!sub_and_qinq_interface || (sub_and_qinq_interface->count && !sub_and_qinq_interface->entries)) {
        PTR_IS_NULL("sub_and_qinq_interface");
        return -1;
    }
    REQUIRE_ARG(root_json, "root_json");
    const tx::KindArgs args{num_space, print_func, cookie, root_json, category, outer_printed, print_vrrp_version};
    // One printer serves the whole array, so all entries share its arguments and features.
    const tx::SubPrinter subs(args);
    for (size_t i = 0; i < sub_and_qinq_interface->count; ++i)
        TRY(subs.print(sub_and_qinq_interface->entries[i], nullptr));
    return 0;
}
