// The "bridges" section: one block per bridge, headed by the bridge's own
// name, with its bridge settings, its IP settings found by name in
// "ip-interfaces", the shared WAN, QoS and NetFlow groups, its spanning tree
// and "exit"; the section ends with an empty line once a bridge opened it.
#include <KVTconfig.h>
#include <KVTfeatures.h>

#include <bit>
#include <cstdint>
#include <iterator>

#include "core/members.h"
#include "core/print.h"
#include "interfaces/iface_block.h"
#include "interfaces/ip_by_name.h"
#include "core/member_keys.h"

namespace {

// The categories that select every group; with them the block opens at once.
constexpr tx::Ids full_categories{CATEGORY_ALL, CATEGORY_BRIDGES};

enum class Kind {
    text,            // "%s" with the value, which must be a string
    number,          // "%d" with the value, which must be a 32-bit integer
    toggle,          // `on` for JSON true, `off` for anything else
    description,
    netflow,
    ip_interface,    // every category: the IP printers select by category themselves
    wan,             // "wan", then "ipv6_wan"
    qos,
    excluded_ifaces, // one line per member key
    excluded_vlan,   // a true boolean, unlike the toggles
    stp,
};

struct Group {
    const char *key;                // null where the printer reads the bridge itself
    Kind kind;
    const char *on = nullptr;
    const char *off = nullptr;
    tx::Ids ids = {};               // selected besides the full categories
    const char *feature = nullptr;  // only on a model with this feature
};

constexpr Group groups[] = {
    {"vrf-instance", Kind::text, "ip vrf forwarding %s", nullptr, {CATEGORY_VRF}},
    {"description", Kind::description},
    {"vlan", Kind::number, "vlan %d"},
    {"mtu", Kind::number, "mtu %d"},
    {"load-average", Kind::number, "load-average %d"},
    {"history-statistic", Kind::toggle, "history statistics", "no history statistics"},
    {"mac-address", Kind::text, "mac-address %s"},
    {"wifi-tunnels-number-high", Kind::number, "thresholds wifi-tunnels-number high %d", nullptr, {}, "WIFI"},
    {"wifi-tunnels-number-ok", Kind::number, "thresholds wifi-tunnels-number low %d", nullptr, {}, "WIFI"},
    {"unknown-unicast-forward", Kind::toggle, "no unknown-unicast-forwarding disable",
     "unknown-unicast-forwarding disable", {}, "BR-UNK-UNICAST-FWD"},
    {"ports-firewall-enable", Kind::toggle, "ports firewall enable", "no ports firewall enable", {}, "BR-FIREWALL"},
    {"security-zone", Kind::text, "security-zone %s", nullptr, {CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES}},
    {"firewall_disable", Kind::toggle, "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}},
    {nullptr, Kind::netflow, nullptr, nullptr, {CATEGORY_SECURITY, CATEGORY_NETFLOW}},
    {"sflow_enable", Kind::toggle, "ip sflow export", "no ip sflow export", {CATEGORY_SECURITY, CATEGORY_SFLOW},
     "SFLOW"},
    {"softgre-tunnel-type", Kind::text, "wireless-tunnel type %s", nullptr, {CATEGORY_SOFTGRE_CONTROLLER}},
    {"softgre-tunnel-vlan", Kind::number, "wireless-tunnel vlan %d", nullptr, {CATEGORY_SOFTGRE_CONTROLLER}},
    {nullptr, Kind::ip_interface},
    {nullptr, Kind::wan, nullptr, nullptr, {CATEGORY_MULTIWAN}, "MULTIWAN"},
    {"qos", Kind::qos, nullptr, nullptr, {CATEGORY_QOS}},
    {"protected-mode", Kind::text, "protected-ports %s", nullptr, {}, "BR-PROTECTED-PORTS"},
    {"promiscuous-ifaces", Kind::excluded_ifaces, "protected-ports exclude %s", nullptr, {}, "BR-PROTECTED-PORTS"},
    {"force-forward-vlan", Kind::excluded_vlan, "%sprotected-ports exclude vlan", nullptr, {}, "BR-PROTECTED-PORTS"},
    {"vrrp-forward-disable", Kind::toggle, "ports vrrp filtering enable", "no ports vrrp filtering enable", {},
     "BR-FILTERING-PORTS"},
    {"vrrp-force-forward-vlan", Kind::toggle, "ports vrrp filtering exclude vlan",
     "no ports vrrp filtering exclude vlan", {}, "BR-FILTERING-PORTS"},
    {"arp-broadcast-filter", Kind::toggle, "rate-limit arp-broadcast", "no rate-limit arp-broadcast", {},
     "BR-FILTERING-BCAST"},
    {"arp-broadcast-filter-rate", Kind::number, "rate-limit arp-broadcast pps %d", nullptr, {}, "BR-FILTERING-BCAST"},
    {"bypass-mode", Kind::toggle, "mode bypass", "no mode bypass"},
    {nullptr, Kind::stp},
    {"enable", Kind::toggle, "enable", "no enable"},
};

// What each group reads of the bridge, by position: its key, or for a
// printer that reads the bridge itself the keys that printer reads.
constexpr tx::KeyNames keys_of(const Group &g)
{
    switch (g.kind) {
    case Kind::netflow:
        return {"netflow_enable"};
    case Kind::ip_interface:  // the bridge's entry of "ip-interfaces"
        return tx::KeyNames::beyond_entry();
    case Kind::wan:
        return {"wan", "ipv6_wan"};
    case Kind::stp:
        return {"spanning-tree-mode", "spanning-tree", "spanning-tree-enable"};
    default:
        return {g.key};
    }
}

constexpr auto keyed_groups = tx::keyed_groups(groups, keys_of);

// The groups a category selects, as the bits of their positions.
std::uint64_t selected_groups(int category)
{
    const bool full = full_categories.has(category);
    std::uint64_t selected = 0;
    for (size_t i = 0; i < std::size(groups); ++i)
        if (groups[i].kind == Kind::ip_interface || full || groups[i].ids.has(category))
            selected |= std::uint64_t{1} << i;
    return selected;
}

// What every bridge of one call shares.
struct Section {
    config_print_cb print_func;
    void *cookie;
    const cJSON *root_json;
    int category;
    int print_vrrp_version;
    const tx::IpIfaceIndex &ip_index;  // the bridges' "ip-interfaces" entries, indexed once per call
    std::uint64_t selected;            // the groups the category selects
    int printed = 0;  // set when a bridge's own header, WAN or NetFlow printer opens it
};

// One bridge: its block and its node. Lines and log lines are parse_bridge's.
struct Bridge {
    const tx::Out &out;
    const tx::Block &blk;
    tx::BlockState &state;
    Section &section;
    const cJSON *node;
    const iface_desc &desc;  // of the bridge's key

    const char *name() const { return tx::key_of(node); }
};

int parse_bridge_stp(int num_space, const cJSON *bridge, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const tx::Block blk(out, &num_space);
    TRY(blk.text(bridge, "spanning-tree-mode", "spanning-tree mode %s"));
    const cJSON *stp;
    if (tx::get_object(out, bridge, "spanning-tree", stp))
        return -1;
    TRY(blk.integer(stp, "max-age", "spanning-tree max-age %d"));
    TRY(blk.integer(stp, "forward-time", "spanning-tree forward-time %d"));
    TRY(blk.integer(stp, "hello-time", "spanning-tree hello-time %d"));
    TRY(blk.text(stp, "priority", "spanning-tree priority %s"));
    return blk.boolean(bridge, "spanning-tree-enable", "spanning-tree", "no spanning-tree");
}

// Either WAN object, each tested as an object first.
int print_wan(const Bridge &b)
{
    static constexpr const char *keys[] = {"wan", "ipv6_wan"};
    for (int type = 0; type < 2; ++type) {
        const cJSON *wan;
        if (tx::get_object(b.out, b.node, keys[type], wan))
            return -1;
        if (wan)
            CALL_IN(b.out.func,
                    parse_interface_wan(b.state.level, wan, b.out.print_func, b.out.cookie, &b.state.is_printed,
                                        b.state.header, type, &b.section.printed),
                    "can't parse interface wan\n");
    }
    return 0;
}

// `member`: the group's key in the bridge, found already (null when absent), for the groups of one key.
int print_group(const Bridge &b, const Group &g, const cJSON *member)
{
    const tx::Out &out = b.out;
    const tx::Block &blk = b.blk;
    tx::BlockState &state = b.state;
    switch (g.kind) {
    case Kind::text:
        return tx::text_row(blk, member, g.on);
    case Kind::number:
        return tx::any_integer_row(blk, member, g.on);
    case Kind::toggle:
        return tx::toggle_row(blk, member, g.on, g.off);
    case Kind::description:
        return tx::description_row(blk, member);
    case Kind::netflow:
        CALL_IN(out.func,
                parse_netflow_export(&state.level, b.node, out.print_func, out.cookie, &state.is_printed,
                                     state.header, &b.section.printed),
                "can't parse netflow_export");
        return 0;
    case Kind::ip_interface:
        // The full name, not the cut header: the IP printers open the block with it.
        CALL_IN(out.func,
                b.section.ip_index.print(state.level, b.name(), b.desc, out.print_func, out.cookie,
                                         b.section.root_json, b.section.category, &state.is_printed, b.name(),
                                         b.section.print_vrrp_version),
                "can't parse ip interface\n");
        return 0;
    case Kind::wan:
        return print_wan(b);
    case Kind::qos: {
        const cJSON *qos = member;
        if (!qos)
            return 0;
        if (tx::check_object(out, qos))
            return -1;
        // The QoS printer has no header: the block opens for the object alone.
        TRY(blk.open());
        CALL_IN(out.func, parse_interfaces_qos(state.level, qos, 0, out.print_func, out.cookie),
                "can't parse interfaces qos\n");
        return 0;
    }
    case Kind::excluded_ifaces: {
        const cJSON *excluded;
        cJSON_ArrayForEach(excluded, member)
        {
            iface_desc desc;
            if (tx::check_iface_key(blk.out(), g.key, excluded, nullptr, desc))
                return -1;
            TRY(blk.line(__LINE__, g.on, excluded->string));
        }
        return 0;
    }
    case Kind::excluded_vlan:
        if (!member)
            return 0;
        if (tx::check_bool(out, member))
            return -1;
        return blk.line(__LINE__, g.on, cJSON_IsTrue(member) ? "" : "no ");
    case Kind::stp:
        CALL_IN(out.func, parse_bridge_stp(state.level, b.node, out.print_func, out.cookie),
                "can't parse bridge rstp");
        return 0;
    }
    return -1;
}

int parse_bridge(const cJSON *bridge, const iface_desc &desc, Section &section, int num_space)
{
    const tx::Out out = TX_OUT(section.print_func, section.cookie);
    tx::BlockState state;
    state.level = num_space;
    tx::set_header(state, nullptr, tx::key_of(bridge));
    const tx::Block blk(out, state, &section.printed);
    const Bridge b{out, blk, state, section, bridge, desc};
    const bool full = full_categories.has(section.category);
    // A full category shows every bridge, also one with nothing in it.
    if (full)
        TRY(blk.open());
    // In table order: the lowest bit first.
    const cJSON *found[std::size(groups)] = {};
    for (std::uint64_t left = section.selected & keyed_groups.of(bridge, found); left; left &= left - 1) {
        const int index = std::countr_zero(left);
        const Group &g = groups[index];
        if (g.feature && !feature_is_supported(g.feature))
            continue;
        TRY(print_group(b, g, found[index]));
    }
    if (!state.is_printed)
        return 0;
    // The IP and WAN printers open the block on their own copy of the level,
    // so the bridge's level is raised only when its own header printer (or
    // the NetFlow printer) opened it.
    if (state.level != 0)
        --state.level;
    return PRINT(out, state.level, "exit");
}

}  // namespace

extern "C" int parse_bridges(int num_space, const cJSON *bridges, config_print_cb print_func, void *cookie,
                             const cJSON *root_json, int category, void *filter_ptr, int print_vrrp_version)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (!bridges)
        return 0;
    REQUIRE_ARG(root_json, "root_json");
    const tx::IpIfaceIndex ip_index(root_json);
    Section section{print_func, cookie, root_json, category, print_vrrp_version, ip_index, selected_groups(category)};
    const cJSON *bridge;
    cJSON_ArrayForEach(bridge, bridges)
    {
        if (tx::member_object(out, "bridges", bridge, tx::MemberKey::hidden))
            return -1;
        // A key that is no interface name matches no filter.
        if (filter_ptr && object_cmp_by_filter(bridge->string, filter_ptr) != 0)
            continue;
        // The key is printed as the block's header: it must name a bridge.
        iface_desc desc;
        if (tx::check_iface_key(out, "bridges", bridge, KVTconfig_iface_desc_is_bridge, desc))
            return -1;
        CALL(parse_bridge(bridge, desc, section, num_space), "can't parse bridge\n");
    }
    return section.printed ? EMPTY_LINE(out, num_space) : 0;
}
