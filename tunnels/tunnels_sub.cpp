// A sub-interface of a GRE or SoftGRE tunnel: layer-2 settings only, no
// addresses and no IP settings.
#include <cstddef>

#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

constexpr tx::Ids whole{CATEGORY_ALL,           CATEGORY_TUNNELS, CATEGORY_TUNNELS_GRE, 29, CATEGORY_TUNNELS_SOFTGRE,
                        CATEGORY_SOFTGRE_CONTROLLER};

// The members of a sub-interface its rows read, found in one pass over it
// (the commonest first: a member's key is compared row by row until one equals it).
enum SubKey : std::size_t {
    description,
    mtu,
    vrf_instance,
    enable,
    bridge_group,
    qos,
    snmp_init_trap,
    load_average,
    history_statistic,
    spanning_tree,
    sub_keys
};

constexpr tx::KeyTable<sub_keys> sub_key_table{{
    {description, "description"},
    {mtu, "mtu"},
    {vrf_instance, "vrf-instance"},
    {enable, "enable"},
    {bridge_group, "bridge-group"},
    {qos, "qos"},
    {snmp_init_trap, "snmp-init-trap"},
    {load_average, "load-average"},
    {history_statistic, "history-statistic"},
    {spanning_tree, "spanning-tree"},
}};

int print_sub_rows(const tx::TunnelBlock &k)
{
    const tx::Members<sub_keys> m(k.iface(), sub_key_table);
    TRY(k.text(m[vrf_instance], "ip vrf forwarding %s", tx::vrf_rows));
    TRY(k.description(m[description]));
    TRY(k.integer(m[bridge_group], "bridge-group %d", tx::bridge_rows));
    TRY(k.qos(m[qos], 0, "can't parse interfaces qos", tx::qos_rows));
    TRY(k.integer(m[mtu], "mtu %d"));
    TRY(k.toggle(m[snmp_init_trap], "snmp init-trap", "no snmp init-trap"));
    TRY(k.integer(m[load_average], "load-average %d"));
    TRY(k.toggle(m[history_statistic], "history statistics", "no history statistics"));
    TRY(k.spanning_tree(m[spanning_tree], tx::stp_rows));
    TRY(k.toggle(m[enable], "enable", "no enable"));
    return 0;
}

}  // namespace

namespace tx {

int tunnels_sub(const TunnelArgs &args, const cJSON *json, const iface_desc *parsed)
{
    static constexpr const char *func = "parse_tunnels_sub";
    const char *missing = !json ? "json" : !args.cookie ? "cookie" : !args.root_json ? "root_json" : nullptr;
    if (missing) {
        ptr_is_null(func, __LINE__, missing);
        return -1;
    }
    return print_tunnel(func, "subs", args, whole, json, print_sub_rows, parsed);
}

}  // namespace tx

extern "C" int parse_tunnels_sub(int num_space, const cJSON *json, config_print_cb print_func, void *cookie,
                                 const cJSON *root_json, int category)
{
    return tx::tunnels_sub({num_space, print_func, cookie, root_json, category, 0}, json);
}
