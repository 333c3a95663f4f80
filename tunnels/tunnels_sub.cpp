// A sub-interface of a GRE or SoftGRE tunnel: layer-2 settings only, no
// addresses and no IP settings.
#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

constexpr tx::Ids whole{CATEGORY_ALL,           CATEGORY_TUNNELS, CATEGORY_TUNNELS_GRE, 29, CATEGORY_TUNNELS_SOFTGRE,
                        CATEGORY_SOFTGRE_CONTROLLER};

int print_sub_rows(const tx::TunnelBlock &k)
{
    TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
    TRY(k.description());
    TRY(k.integer("bridge-group", "bridge-group %d", {CATEGORY_BRIDGES}));
    TRY(k.qos(0, "can't parse interfaces qos", {CATEGORY_QOS}));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.toggle("snmp-init-trap", "snmp init-trap", "no snmp init-trap"));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.spanning_tree({CATEGORY_SPANNING_TREE}));
    TRY(k.toggle("enable", "enable", "no enable"));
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
