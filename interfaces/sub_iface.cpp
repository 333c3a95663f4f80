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
constexpr tx::Ids security_zone{CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES};
constexpr tx::Ids security{CATEGORY_SECURITY};
constexpr tx::Ids netflow{CATEGORY_SECURITY, CATEGORY_NETFLOW};
constexpr tx::Ids sflow{CATEGORY_SECURITY, CATEGORY_SFLOW};
constexpr tx::Ids spanning_tree{CATEGORY_SPANNING_TREE};
constexpr tx::Ids multiwan{CATEGORY_MULTIWAN};
constexpr tx::Ids qos{CATEGORY_QOS};

int print_stp(const tx::IfaceBlock &k)
{
    if (!k.selects(spanning_tree))
        return 0;
    const cJSON *stp;
    if (tx::get_object(k.out(), k.iface(), "spanning-tree", stp))
        return -1;
    if (stp)
        CALL_IN(k.out().func, k.stp(stp), "can't parse interface stp for %s\n", k.state().header);
    return 0;
}

int print_sub_or_qinq_interface(const tx::KindArgs &args, const sub_and_qinq_entry &entry, const iface_desc *ip_desc)
{
    const tx::Out out = TX_OUT(args.print_func, args.cookie);
    // A sub-interface has nothing to print without its ip-interface member.
    REQUIRE_ARG(entry.sub_ip_iface, "sub_ip_iface");
    REQUIRE_ARG(entry.sub_iface, "sub_iface");
    REQUIRE_ARG(args.cookie, "cookie");
    if (tx::check_object(out, entry.sub_iface) || tx::check_object(out, entry.sub_ip_iface))
        return -1;
    const char *name = tx::key_of(entry.sub_iface);
    const tx::IfaceBlock k(out, args, whole, "interface", name, entry.sub_iface, entry.sub_ip_iface);
    if (ip_desc)
        k.ip_key_parsed(*ip_desc);
    const tx::NameKind *kind = tx::name_kind(name, tx::name_kinds);
    if (!kind || !tx::kind_admits(*kind, args.category))
        return 0;
    if (k.whole())
        TRY(k.open());

    TRY(k.text("vrf-instance", "ip vrf forwarding %s", vrf));
    TRY(k.tracking(tracking));
    TRY(k.toggle("shutdown", "shutdown", "no shutdown"));
    TRY(k.description());
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.integer("bridge-group", "bridge-group %d", bridges));
    TRY(k.text("security-zone", "security-zone %s", security_zone));
    TRY(k.toggle("firewall_disable", "ip firewall disable", "no ip firewall disable", security));
    TRY(k.netflow("can't parse netflow_export\n", netflow));
    if (feature_is_supported("SFLOW"))
        TRY(k.toggle("sflow_enable", "ip sflow export", "no ip sflow export", sflow));
    TRY(k.ipv4("can't print ip interface\n"));
    TRY(k.ipv6("can't print ipv6 interface\n"));
    TRY(print_stp(k));
    TRY(k.wan("wan", 0, "can't parse interface wan\n", multiwan));
    TRY(k.wan("ipv6_wan", 1, "can't parse interface wan\n", multiwan));
    TRY(k.qos(0, "can't parse interfaces qos\n", qos));
    return k.close();
}

}  // namespace

namespace tx {

int print_subs(const KindArgs &args, const sub_and_qinq_array &subs, const iface_desc *ip_descs)
{
    for (size_t i = 0; i < subs.count; ++i)
        CALL_IN("parse_sub_or_qinq_iface",
                print_sub_or_qinq_interface(args, subs.entries[i], ip_descs ? &ip_descs[i] : nullptr),
                "can't print sub interface\n");
    return 0;
}

}  // namespace tx

extern "C" int parse_sub_or_qinq_iface(int num_space, const sub_and_qinq_array *sub_and_qinq_interface,
                                       config_print_cb print_func, const cJSON *root_json, void *cookie,
                                       int category, int *outer_printed, int print_vrrp_version)
{
    if (!sub_and_qinq_interface || (sub_and_qinq_interface->count && !sub_and_qinq_interface->entries)) {
        PTR_IS_NULL("sub_and_qinq_interface");
        return -1;
    }
    const tx::KindArgs args{num_space, print_func, cookie, root_json, category, outer_printed, print_vrrp_version};
    return tx::print_subs(args, *sub_and_qinq_interface, nullptr);
}
