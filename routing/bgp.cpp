// BGP: the global switches of both families, then the instances, sorted so
// that the instances of one AS and unit share one "router bgp" block, the
// default instance first and each VRF instance as a "vrf" block inside it.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "routing/bgp.h"
#include "routing/routing_print.h"

namespace {

using tx::Ids;
using tx::Out;
using tx::Read;
using tx::Row;

// "u<unit> bgp <AS>", optionally followed by "vrf <name>". A key that is not
// whole keeps what was read from its start, for the sort.
struct BgpKey {
    // The defaults matter to the sort. A key whose first word cannot be read stays at AS 0 and the
    // highest unit, so it sorts ahead of every instance with a nonzero AS.
    unsigned unit = UINT_MAX;
    unsigned as = 0;
    std::string vrf;
    bool ok = false;
};

// Fills the result from left to right and returns at the first word that does not fit. "u0 bgp
// 65001 vrf red" gives unit 0, AS 65001, VRF "red" and ok; "u2 bgp x" keeps unit 2, leaves AS 0
// and is not ok.
BgpKey parse_bgp_key(const char *key)
{
    BgpKey res;
    tx::KeyWords w;
    long long number;
    // The size is tested before the first character is read, and a bare "u" is refused because no
    // digits follow it. The bounds given to scan_int make the cast to unsigned below lossless.
    if (!tx::split_key(key, w) || w.word[0].size() < 2 || w.word[0][0] != 'u' ||
        !tx::scan_int(w.word[0].substr(1), 0, UINT_MAX, number))
        return res;
    res.unit = static_cast<unsigned>(number);
    if (w.count < 3 || w.word[1] != "bgp" || !tx::scan_int(w.word[2], 0, UINT_MAX, number))
        return res;
    res.as = static_cast<unsigned>(number);
    // Three words name the default instance and five a VRF instance. Four words, another word than
    // "vrf", or a name of more than 31 characters leave ok false, with unit and AS already set.
    if (w.count == 3) {
        res.ok = true;
    } else if (w.count == 5 && w.word[3] == "vrf" && w.word[4].size() <= 31) {
        res.vrf = w.word[4];
        res.ok = true;
    }
    return res;
}

struct Instance {
    // Points into the caller's JSON tree and is not owned, so the tree must outlive the vector of
    // instances.
    const cJSON *node;
    BgpKey key;
};

// bgp_json_comparator: by AS, then unit, then VRF name (the default instance first).
bool bgp_less(const Instance &a, const Instance &b)
{
    // Numbers are compared as numbers, so unit 2 comes before unit 10. The ok flag takes no part:
    // broken keys are sorted along with the rest and refused later, in print_instance.
    if (a.key.as != b.key.as)
        return a.key.as < b.key.as;
    if (a.key.unit != b.key.unit)
        return a.key.unit < b.key.unit;
    return a.key.vrf < b.key.vrf;
}

// The "router bgp" block that is open while the instances of one AS and unit are printed.
struct RouterBlock {
    // The indent for the next line: that of "router bgp" while no block is open, one deeper while
    // one is.
    int level;
    bool open = false;
    // This and the unit have a meaning only while open is true, which is why print_instance tests
    // open first.
    unsigned as = 0;
    unsigned unit = UINT_MAX;
};

// Does nothing when no block is open, so it can be called both before each new header and once
// after the last instance. The level drops before the print, which lines up "exit" with its
// "router bgp" line.
int print_router_exit(RouterBlock &block, config_print_cb print_func, void *cookie)
{
    if (!block.open)
        return 0;
    --block.level;
    block.open = false;
    return PRINT(TX_OUT(print_func, cookie), block.level, "exit");
}

int print_routing_bgp_global(int num_space, const cJSON *routing, config_print_cb print_func, void *cookie, int ipv6)
{
    const Out out = TX_OUT(print_func, cookie);
    int level = num_space, printed = 0;
    // The Block gets the address of printed, so the calls below need not report one by one whether
    // they wrote a line.
    const tx::Block lines = tx::Block::noting(out, &level, &printed);
    if (ipv6) {
        TRY(lines.boolean(routing, "bgp_ipv6_log_neighbor_changes", "ipv6 router bgp log-neighbor-changes",
                          "no ipv6 router bgp log-neighbor-changes"));
        TRY(lines.integer(routing, "bgp_ipv6_maximum_paths", "ipv6 router bgp maximum-paths %d"));
    } else {
        TRY(lines.boolean(routing, "bgp_log_neighbor_changes", "router bgp log-neighbor-changes",
                          "no router bgp log-neighbor-changes"));
        TRY(lines.integer(routing, "bgp_maximum_paths", "router bgp maximum-paths %d"));
    }
    // The closing empty line is written only if some switch was printed; a family without settings
    // leaves no trace.
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

constexpr Row instance_timers[] = {
    {"default-information-originate", Read::boolean, "default-information-originate",
     "no default-information-originate"},
    {"keepalive", Read::integer, "timers keepalive %d"},
    {"holdtime", Read::integer, "timers holdtime %d"},
};

// Prints the attributes that sit directly in the instance, in a fixed order. The caller has
// already printed the "router bgp" or "vrf" line and passes the level inside it.
int print_router_bgp_attrs(int level, const cJSON *instance, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const tx::Block lines(out, &level);
    // Any failure code other than the stop value 1 is folded into -1, the one failure value the
    // callers expect.
    if (const int rc = json_print_router_id_attr(level, instance, print_func, cookie))
        return rc == 1 ? 1 : -1;
    TRY(lines.text(instance, "rr-cluster-id", "cluster-id %s"));
    // An AS number can use all 32 bits, for example 4200000000, which does not fit a signed int;
    // hence the unsigned helper and %u.
    TRY(tx::print_u32(lines, instance, "confederation-id", "confederation id %u"));
    TRY(tx::print_rows(lines, instance, instance_timers));
    TRY(tx::print_error_wait(lines, instance));
    TRY(tx::print_auth_algorithm(lines, instance, "auth-algorithm"));
    return tx::print_password(lines, instance, "authentication key ascii-text encrypted %s", true);
}

// One address family of an instance: its networks, redistribution and recursion depth.
int print_router_bgp_af_attrs(int level, const cJSON *family, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    // The key is checked before the header is printed, so a refused family does not leave an
    // opened block behind.
    if (!tx::is_family_key(family->string))
        return tx::bad_key(out, "afs", family);
    TRY(PRINT(out, level, "address-family %s", tx::family_words(family->string).c_str()));
    int inner = level + 1;
    const tx::Block lines(out, &inner);
    const cJSON *network;
    // The networks are members of an object, with the prefix as the key. When "networks" is absent
    // the loop runs zero times.
    cJSON_ArrayForEach(network, tx::find_member(family, "networks"))
    {
        if (tx::check_object(out, network))
            return -1;
        if (!tx::is_network_key(network->string, tx::NetworkArea::no))
            return tx::bad_key(out, "networks", network);
        const char *route_map;
        if (tx::get_string(out, network, "route-map", route_map))
            return -1;
        TRY(BLINE(lines, "%s%s%s", network->string, route_map ? " route-map " : "", route_map ? route_map : ""));
    }
    CALL(parse_routing_redistribute(inner, family, print_func, cookie), "can't parse routing redistribute\n");
    TRY(lines.any_integer(family, "resolve-depth", "next-hop resolve-recursive %d"));
    return PRINT(out, level, "exit");
}

// Relies on the order made by bgp_less: instances of one AS and unit must be neighbours in the
// list, or their router block would be opened twice. It leaves that block open on return, for the
// next instance to join.
int print_instance(const Out &out, RouterBlock &block, const Instance &instance)
{
    const cJSON *node = instance.node;
    const BgpKey &key = instance.key;
    // A broken key is refused here and not while parsing, so the instances sorted before it have
    // already been printed.
    if (!key.ok) {
        TX_LOG_IN(out.func, "sscanf error for '%s'", tx::key_of(node));
        return -1;
    }
    // For AS 65001 default, AS 65001 VRF "red" and AS 65002, all of unit 0, the first opens a
    // block, the second joins it, and the third closes it and opens another.
    if (!block.open || key.as != block.as || key.unit != block.unit) {
        CALL_IN(out.func, print_router_exit(block, out.print_func, out.cookie), "print_router_exit failed");
        // Unit 0 is left out of the header, so it reads "router bgp 65001", while unit 2 gives
        // "router bgp 65001 unit 2".
        CALL_IN(out.func,
                key.unit == 0 ? PRINT(out, block.level, "router bgp %u", key.as)
                              : PRINT(out, block.level, "router bgp %u unit %u", key.as, key.unit),
                "print_router_name failed");
        block.open = true;
        block.as = key.as;
        block.unit = key.unit;
        ++block.level;
    }
    // A copy, because the extra depth of a VRF belongs to this instance alone and must not move
    // the shared router block.
    int level = block.level;
    if (!key.vrf.empty())
        TRY(PRINT(out, level++, "vrf %s", key.vrf.c_str()));

    CALL_IN(out.func, print_router_bgp_attrs(level, node, out.print_func, out.cookie), "print_router_bgp_attrs failed");
    const cJSON *peer;
    cJSON_ArrayForEach(peer, tx::find_member(node, "confederation-peers"))
    {
        // The parsed number serves only as a check; the line prints the key itself.
        long long as;
        if (!tx::scan_int(tx::key_of(peer), 0, UINT_MAX, as))
            return tx::bad_key(out, "confederation-peers", peer);
        if (const int rc = PRINT(out, level, "confederation peer %s", peer->string)) {
            if (rc == 1)
                return 1;
            TX_LOG_AT(out.func, __LINE__, "print_router_bgp_confederation_peers failed");
            return -1;
        }
    }
    TRY(tx::print_bgp_peers(out, level, node));
    const cJSON *family;
    cJSON_ArrayForEach(family, tx::find_member(node, "afs"))
        CALL_IN(out.func, print_router_bgp_af_attrs(level, family, out.print_func, out.cookie),
                "print_router_bgp_af_attrs failed");
    const tx::Block lines(out, &level);
    TRY(lines.boolean(node, "enable", "enable", "no enable"));
    // level was raised after the "vrf" line, so one less puts this "exit" level with it. The
    // default instance has no line of its own to close; its block ends in print_router_exit.
    if (!key.vrf.empty())
        TRY(PRINT(out, level - 1, "exit"));
    return 0;
}

int parse_routing_bgps(int num_space, const std::vector<Instance> &instances, config_print_cb print_func,
                       void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    // One block state serves the whole loop, and the last open block is closed after it. An early
    // return skips that final "exit".
    RouterBlock block{num_space};
    for (const Instance &instance : instances)
        TRY(print_instance(out, block, instance));
    return print_router_exit(block, print_func, cookie);
}

}  // namespace

namespace tx {

int print_error_wait(const Block &blk, const cJSON *node)
{
    const cJSON *wait, *wait_max;
    // Both members are read before the pair is tested, so a wrong type in one fails even when the
    // other is absent.
    if (get_number(blk.out(), node, "error-wait-max", wait_max) || get_number(blk.out(), node, "error-wait", wait))
        return -1;
    return wait && wait_max ? BLINE(blk, "timers error-wait %d %d", wait->valueint, wait_max->valueint) : 0;
}

}  // namespace tx

extern "C" {

// Prints up to three groups depending on category. Category 41, for example, is in vrf_bgp but not
// in bgp, so it gets the IPv6 switches and returns before the instances; category 59 is in both
// and gets everything.
int print_routing_bgps(int num_space, const cJSON *routing, config_print_cb print_func, void *cookie, int category)
{
    REQUIRE_ARG(routing, "routing");
    static constexpr Ids bgp{0, 59, 62};
    static constexpr Ids vrf_bgp{0, 41, 48, 59, 62};
    const Out out = TX_OUT(print_func, cookie);
    if (bgp.has(category))
        CALL(print_routing_bgp_global(num_space, routing, print_func, cookie, 0), "can't parse routing bgp global\n");
    if (vrf_bgp.has(category))
        CALL(print_routing_bgp_global(num_space, routing, print_func, cookie, 1), "can't parse routing bgp global\n");
    if (!bgp.has(category))
        return 0;

    std::vector<Instance> instances;
    const cJSON *node;
    cJSON_ArrayForEach(node, tx::find_member(routing, "bgps"))
        instances.push_back({node, parse_bgp_key(node->string)});
    if (instances.empty())
        return 0;
    // A stable sort keeps instances with equal keys in document order, which also covers keys that
    // could not be read at all, since those share the same defaults.
    std::stable_sort(instances.begin(), instances.end(), bgp_less);

    // The closing empty line follows a failed instance too; only a stop ends the group at once.
    const int rc = parse_routing_bgps(num_space, instances, print_func, cookie);
    if (rc == 1)
        return 1;
    if (rc)
        LOG_ERR("can't parse routing bgp\n");
    TRY(EMPTY_LINE(out, num_space));
    return rc ? -1 : 0;
}

}  // extern "C"
