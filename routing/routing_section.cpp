// The "routing" section: a fixed sequence of groups, each entered for its own
// categories and closed by one empty line when it printed: protocol
// preferences and route limits, key chains, prefix lists, BFD, route maps and
// local policy, BGP, the OSPF processes of both families and IS-IS.
#include <KVTfeatures.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "routing/routing_print.h"
#include "routing/routing_section.h"

namespace {

using tx::Ids;
using tx::Out;
using tx::range;

// The protocol lines of one family, each from "proto_preferences" or "rib".
struct ProtocolLine {
    // True reads the key from "rib", where the max-routes limits of both tables sit; false reads
    // it from "proto_preferences".
    bool from_rib;
    const char *key;
    const char *format;
    // Null means the row is tried on every system. A row that names a feature is skipped, without
    // an error, where that feature is not supported.
    const char *feature = nullptr;
};

// Row order is output order, so moving a row moves its line: the RIP limit comes before the RIP
// preference, while the BGP limit comes well after the BGP one. The keys are matched as spelled,
// and "nhrp-preference" has a hyphen where its neighbours have an underscore.
constexpr ProtocolLine ipv4_protocols[] = {
    {false, "static_preference", "ip protocols static preference %d"},
    {false, "dhcp_preference", "ip protocols dhcp preference %d"},
    {false, "pptp_preference", "ip protocols pptp preference %d"},
    {false, "pppoe_preference", "ip protocols pppoe preference %d"},
    {false, "l2tp_preference", "ip protocols l2tp preference %d"},
    {false, "nhrp-preference", "ip protocols nhrp preference %d", "DMVPN"},
    {false, "bgp_preference", "ip protocols bgp preference %d"},
    {false, "ospf_preference", "ip protocols ospf preference %d"},
    {false, "isis_preference", "ip protocols isis preference %d"},
    {false, "wireguard_preference", "ip protocols wireguard preference %d"},
    {true, "rip-max-size", "ip protocols rip max-routes %d"},
    {false, "rip_preference", "ip protocols rip preference %d"},
    {true, "bgp-max-size", "ip protocols bgp max-routes %d"},
    {true, "ospf-max-size", "ip protocols ospf max-routes %d"},
    {true, "isis-max-size", "ip protocols isis max-routes %d"},
};

// Each row here reads "rib", so the IPv6 group prints limits only and takes nothing from
// "proto_preferences".
constexpr ProtocolLine ipv6_protocols[] = {
    {true, "ipv6-rip-max-size", "ipv6 protocols rip max-routes %d"},
    {true, "ipv6-bgp-max-size", "ipv6 protocols bgp max-routes %d"},
    {true, "ipv6-ospf-max-size", "ipv6 protocols ospf max-routes %d"},
    {true, "ipv6-isis-max-size", "ipv6 protocols isis max-routes %d"},
};

// Walks the table, not the JSON, so the lines keep the table's order whatever the document's order
// is, and a member without a row is passed over.
int print_protocols(int num_space, const cJSON *routing, const Out &out, std::span<const ProtocolLine> table,
                    int &printed)
{
    const cJSON *preferences = tx::find_member(routing, "proto_preferences");
    const cJSON *rib = tx::find_member(routing, "rib");
    int level = num_space;
    // The block gets the address of `printed`, and this is the only way the function reports that
    // a line came out. With a block that does not note, close_group would leave out the empty line
    // after the group.
    const tx::Block lines = tx::Block::noting(out, &level, &printed);
    for (const ProtocolLine &row : table) {
        if (row.feature && !feature_is_supported(row.feature))
            continue;
        TRY(lines.any_integer(row.from_rib ? rib : preferences, row.key, row.format));
    }
    return 0;
}

// Makes its own `out` before handing over to the shared walker, so that failures are logged under
// this function's name and not under that of print_protocols.
int parse_routing_protocols(int num_space, const cJSON *routing, config_print_cb print_func, void *cookie,
                            int &printed)
{
    return print_protocols(num_space, routing, TX_OUT(print_func, cookie), ipv4_protocols, printed);
}

int parse_ipv6_routing_protocols(int num_space, const cJSON *routing, config_print_cb print_func, void *cookie,
                                 int &printed)
{
    return print_protocols(num_space, routing, TX_OUT(print_func, cookie), ipv6_protocols, printed);
}

// What the groups of one call share.
struct Section {
    // Borrowed from the local of parse_routing, so a Section must not outlive that call.
    const Out &out;
    int num_space;
    const cJSON *root_json;
    const cJSON *routing;
    int category;
    // Read as a C string by print_route_maps, where it names the one map to print; null lets all
    // maps through.
    void *filter_ptr;
};

// A group's closing empty line, when it printed; the flag is cleared.
int close_group(const Section &s, int &printed)
{
    if (!printed)
        return 0;
    // Cleared before the line is printed, because one flag serves all the groups in turn. If it
    // stayed set, a following group that printed nothing would still get an empty line of its own.
    printed = 0;
    return EMPTY_LINE(s.out, s.num_space);
}

// The route maps in document order, or the one the filter names. The sorted
// rules are split by map name once, so that each map walks its own rules only.
int print_route_maps(const Section &s, int &printed)
{
    const Out &out = s.out;
    // The same type later holds the share of a single map. A share is never longer than the full
    // list, so copying into it needs no bounds check of its own.
    auto sorted = std::make_unique<route_map_rule_list>();
    if (get_sorted_routing_route_map_rules(s.routing, sorted.get()))
        return -1;
    std::unordered_map<std::string_view, std::vector<const cJSON *>> by_map;
    for (int i = 0; i < sorted->count; ++i) {
        const std::string_view key = tx::key_of(sorted->rules[i]);
        // The map name is the key up to its first blank: "RM1 10" is filed under "RM1", and a key
        // without a blank is filed whole. Rules are appended in sorted order, so each map's share
        // stays sorted. The views borrow the key text, so `by_map` is usable only while the JSON
        // tree lives.
        by_map[key.substr(0, key.find(' '))].push_back(sorted->rules[i]);
    }
    auto rules = std::make_unique<route_map_rule_list>();
    const cJSON *map;
    cJSON_ArrayForEach(map, tx::find_member(s.routing, "route_maps"))
    {
        // Checked before the filter is applied, so a member of the wrong type fails the call even
        // when the filter names another map.
        if (tx::member_object(out, "route_maps", map, tx::MemberKey::hidden))
            return -1;
        if (s.filter_ptr && std::strcmp(tx::key_of(map), static_cast<const char *>(s.filter_ptr)) != 0)
            continue;
        const auto found = by_map.find(tx::key_of(map));
        // The list is reused from map to map. Without this reset, the second map would also print
        // the rules of the first. A map without rules is still passed on, with a count of 0.
        rules->count = 0;
        if (found != by_map.end())
            for (const cJSON *rule : found->second)
                rules->rules[rules->count++] = rule;
        CALL_IN(out.func,
                parse_routing_route_map(s.num_space, s.routing, map, rules.get(), out.print_func, s.category,
                                        out.cookie, &printed),
                "can't parse routing route map\n");
    }
    return 0;
}

// Local policy routing, of the router and of each VRF.
int print_local_policy(const Section &s, int &printed)
{
    const Out &out = s.out;
    // In the VRF category the router's own line is left out and only the lines of the VRFs follow.
    if (s.category != CATEGORY_VRF) {
        const char *route_map;
        if (tx::get_string(out, s.routing, "local-policy-route-map", route_map))
            return -1;
        if (route_map) {
            TRY(PRINT(out, s.num_space, "ip local policy route-map %s", route_map));
            printed = 1;
        }
    }
    // Other categories that reach this function, such as 67, get the router's own line only.
    if (s.category == CATEGORY_ALL || s.category == CATEGORY_VRF) {
        const cJSON *vrf;
        // The VRFs hang under the root and not under "routing", which is why Section carries both
        // nodes.
        cJSON_ArrayForEach(vrf, tx::find_member(s.root_json, "vrfs"))
        {
            const cJSON *node = tx::find_member(vrf, "local-policy-route-map");
            if (!node)
                continue;
            const char *route_map;
            if (tx::check_text(out, node, route_map))
                return -1;
            // The name is checked just before it goes into the command, so a VRF without a local
            // policy is passed over without a look at its name.
            if (tx::check_word_key(out, "vrfs", vrf))
                return -1;
            TRY(PRINT(out, s.num_space, "ip local policy vrf %s route-map %s", vrf->string, route_map));
            printed = 1;
        }
    }
    return 0;
}

// The OSPF processes of one family, in order of their number, then VRF name.
struct Process {
    const cJSON *node;
    tx::NumberAndVrf key;
    // A key that did not parse stays in the list. It fails the call only when the print loop
    // reaches it, after the processes sorted before it have been printed.
    bool key_ok;
};

// Family 2 is IPv6 and any other value is IPv4. The log line and the processes have separate
// category sets: 69 is only in the sets for processes, so that category prints the process blocks
// without the log line.
int print_ospf_family(const Section &s, int family, int &printed)
{
    const Out &out = s.out;
    const bool ipv6 = family == 2;
    static constexpr Ids ipv4_log{0, 59, 64}, ipv4_processes{0, 59, 64, 69};
    static constexpr Ids ipv6_log{0, 41, 48, 51}, ipv6_processes{0, 41, 48, 51, 69};

    int level = s.num_space;
    const tx::Block lines = tx::Block::noting(out, &level, &printed);
    if ((ipv6 ? ipv6_log : ipv4_log).has(s.category))
        TRY(ipv6 ? lines.toggle(s.routing, "ospf_ipv6_log_adjacency_changes", "ipv6 router ospf log-adjacency-changes",
                                "no ipv6 router ospf log-adjacency-changes")
                 : lines.toggle(s.routing, "ospf_log_adjacency_changes", "router ospf log-adjacency-changes",
                                "no router ospf log-adjacency-changes"));
    if (!(ipv6 ? ipv6_processes : ipv4_processes).has(s.category))
        return 0;

    // Collected first and printed later, because the output order comes from the parsed keys and
    // not from the document.
    std::vector<Process> processes;
    const cJSON *node;
    cJSON_ArrayForEach(node, tx::find_member(s.routing, ipv6 ? "ipv6_ospfs" : "ospfs"))
    {
        if (tx::member_object(out, "ospfs", node, tx::MemberKey::hidden))
            return -1;
        Process p{node, {}, false};
        p.key_ok = tx::parse_ospf_key(node->string, p.key);
        processes.push_back(std::move(p));
    }
    // ospf_json_comparator: by number, then VRF name, the process without a VRF first.
    std::stable_sort(processes.begin(), processes.end(), [](const Process &a, const Process &b) {
        // Compared as numbers, so "ospf 2" comes before "ospf 10", which a comparison of the key
        // texts would turn round. With equal numbers, "ospf 1" comes before "ospf 1 vrf A", since
        // an empty string sorts first.
        if (a.key.number != b.key.number)
            return a.key.number < b.key.number;
        return a.key.vrf < b.key.vrf;
    });
    for (const Process &p : processes) {
        // Needs `key_ok` as well: a malformed key may also have an empty VRF name, and it must go
        // on to the failure below instead of being skipped as a process without a VRF.
        if (s.category == CATEGORY_VRF && p.key.vrf.empty() && p.key_ok)
            continue;
        // The key follows "router" as it stands, so it must be a process name before it is printed.
        if (!p.key_ok) {
            TX_LOG_IN("parse_routing_ospf", "sscanf failed!");
            TX_LOG_IN(out.func, "can't parse routing ospf\n");
            return -1;
        }
        TRY(ipv6 ? PRINT(out, s.num_space, "ipv6 router %s", p.node->string)
                 : PRINT(out, s.num_space, "router %s", p.node->string));
        printed = 1;
        CALL_IN(out.func, parse_routing_ospf(s.num_space, p.node, s.routing, out.print_func, out.cookie, family),
                "can't parse routing ospf\n");
    }
    return 0;
}

}  // namespace

extern "C" {

// Category 0 is in every set tested here and so enters every group; 59 enters the IPv4 groups and
// IS-IS, 41 and 48 the IPv6 ones. The order of the blocks below is the order of the output. Each
// group that shares `printed` is followed by close_group, so a new group needs the same pair.
int parse_routing(int num_space, const cJSON *root_json, const cJSON *routing, config_print_cb print_func,
                  void *cookie, int category, void *filter_ptr)
{
    REQUIRE_ARG(root_json, "root_json");
    REQUIRE_ARG(routing, "routing");
    const Out out = TX_OUT(print_func, cookie);
    const Section s{out, num_space, root_json, routing, category, filter_ptr};
    int printed = 0;

    if (Ids{0, 59}.has(category)) {
        CALL(parse_routing_protocols(num_space, routing, print_func, cookie, printed),
             "can't parse routing protocols\n");
        TRY(close_group(s, printed));
    }
    if (Ids{0, 41, 48}.has(category)) {
        CALL(parse_ipv6_routing_protocols(num_space, routing, print_func, cookie, printed),
             "can't parse ipv6 routing protocols\n");
        TRY(close_group(s, printed));
    }
    if (Ids{0, 59, 61}.has(category)) {
        TRY(tx::print_key_chains(out, num_space, routing, printed));
        TRY(close_group(s, printed));
    }
    if (Ids{0, 59, 66}.has(category)) {
        TRY(tx::print_prefix_lists(out, num_space, routing, 0, printed));
        TRY(close_group(s, printed));
    }
    if (Ids{0, 41, 48, 53}.has(category)) {
        TRY(tx::print_prefix_lists(out, num_space, routing, 1, printed));
        TRY(close_group(s, printed));
    }
    if (Ids{0, 59, 65}.has(category)) {
        TRY(tx::print_bfd(out, num_space, routing, 1, printed));
        TRY(close_group(s, printed));
    }
    if (Ids{0, 41, 48, 52}.has(category)) {
        TRY(tx::print_bfd(out, num_space, routing, 2, printed));
        TRY(close_group(s, printed));
    }
    if (Ids{0, 59, 67, 158}.has(category)) {
        TRY(print_route_maps(s, printed));
        TRY(close_group(s, printed));
    }
    // Kept apart from the route maps because 69 enters only this group. When both groups print,
    // each gets its own closing empty line.
    if (Ids{0, 59, 67, 69, 158}.has(category)) {
        TRY(print_local_policy(s, printed));
        TRY(close_group(s, printed));
    }
    // Called for every category, which it receives to choose by itself. It is not given `printed`,
    // so no close_group follows it. The OSPF calls below also test the category inside.
    CALL(print_routing_bgps(num_space, routing, print_func, cookie, category), "can't parse routing router bgps\n");
    TRY(print_ospf_family(s, 1, printed));
    TRY(close_group(s, printed));
    TRY(print_ospf_family(s, 2, printed));
    TRY(close_group(s, printed));
    // Returning here loses no empty line, because close_group has already run for the last OSPF
    // family and the flag is 0.
    if (!Ids{0, 59, 68, 69}.has(category))
        return 0;
    CALL(parse_routing_isises(num_space, tx::find_member(routing, "isises"), print_func, cookie, category, &printed),
         "can't parse routing isises\n");
    return close_group(s, printed);
}

}  // extern "C"
