// Multipath static routes: per route of the version asked for, an "ip route
// multipath" (or "ipv6 route multipath") line, one "gateway" line per member
// of its "nexthops" and "exit". Routes and gateways keep document order.
#include "routing/static_routes.h"

#include <KVTconfig.h>
#include <KVThelpers.h>
#include <c_ext.h>
#include <network_ip.h>

#include <cstring>

namespace {

// One member of "nexthops" between its parsing and its printing. Zero in a number and false in a
// flag mean that the word is left out of the line. The two texts have no initial value, so they
// may be read only after parse_multipath_route_nexthop has returned 0.
struct Gateway {
    char type[64];
    char via[64];
    int unit = 0;
    int weight = 0;
    int track_id = 0;
    bool bfd = false;
    bool resolve = false;
};

// Gives an empty string in place of an absent word, so that one format with fixed %s slots serves
// every combination; the text brings its own blank, if it needs one.
const char *when(bool present, const char *text)
{
    return present ? text : "";
}

// The route's key "<prefix> <metric> <vrf>", its track and name, and the
// version of its prefix.
int parse_multipath_route(const cJSON *route, tx::RouteRecord &record, network_ip_version_t &version)
{
    // This step reads members and prints nothing, hence no callback.
    const tx::Out out = TX_OUT(nullptr, nullptr);
    const char *key = tx::key_of(route);
    if (!tx::scan_words(key, {{record.prefix, sizeof record.prefix},
                              {record.metric, sizeof record.metric},
                              {record.vrf, sizeof record.vrf}})) {
        LOG_ERR("statick multipath parse failed in 'route '%s''\n", key);
        return -1;
    }
    const char *name;
    if (tx::read_int(out, tx::find_member(route, "track-id"), record.track_id) ||
        tx::get_string(out, route, "name", name))
        return -1;
    // Without a name the field stays as the caller initialised it, and the route line omits the
    // word.
    if (name)
        strlcpy(record.name, name, sizeof record.name);
    // The prefix is parsed to learn its version and to refuse a bad one before a line is printed;
    // the route line shows the key's own text, not this value.
    network_ip_prefix_route_t prefix;
    network_ip_prefix_init(&prefix);
    if (network_ip_parse_prefix_route(record.prefix, &prefix) != 0) {
        LOG_ERR("network_ip_parse_prefix_route failed\n");
        return -1;
    }
    version = network_ip_prefix_route_get_version(&prefix);
    return 0;
}

// The route's own line.
int print_static_multipath_route(const tx::Out &out, int num_space, bool ipv6, const tx::RouteRecord &record)
{
    char vrf[64] = "", metric[16] = "", track[16] = "", name[64] = "";
    if ((!lh_netns_is_default(record.vrf) && !KVTconfig_snprintf(vrf, sizeof vrf, vrf, "vrf %s ", record.vrf)) ||
        (record.metric[0] && std::strcmp(record.metric, "0") != 0 &&
         !KVTconfig_snprintf(metric, sizeof metric, metric, " %s", record.metric)) ||
        (record.track_id && !KVTconfig_snprintf(track, sizeof track, track, " track %d", record.track_id)) ||
        (record.name[0] && !KVTconfig_snprintf(name, sizeof name, name, " name %s", record.name)))
        return -1;
    return PRINT(out, num_space, "ip%s route multipath %s%s%s%s%s", when(ipv6, "v6"), vrf, record.prefix, metric,
                 track, name);
}

// A gateway key is "[u<unit> ]<type> <value>"; the value is the rest after the type's blank.
int parse_multipath_route_nexthop(const tx::Out &out, const cJSON *nexthop, Gateway &gateway)
{
    char *name = nullptr;
    // Takes the unit off the front of the key; name is then the text from which the type is read.
    if (KVTobject_obj_name_with_unit_parse(tx::key_of(nexthop), &gateway.unit, &name) != 0)
        return -1;
    while (*name == ' ')
        ++name;
    const size_t type_length = std::strcspn(name, " ");
    if (type_length == 0) {
        PTR_IS_NULL("type");
        return -1;
    }
    const char *via = name + type_length + (name[type_length] ? 1 : 0);
    if (!*via) {
        PTR_IS_NULL("via");
        return -1;
    }
    // A word longer than its field would be printed cut: the key is not the gateway it names.
    if (type_length >= sizeof gateway.type || std::strlen(via) >= sizeof gateway.via)
        return tx::bad_key(out, "nexthops", nexthop);
    // The type is not terminated inside the key, so its end is written by hand. The length test
    // above leaves room for the terminator in both fields.
    std::memcpy(gateway.type, name, type_length);
    gateway.type[type_length] = '\0';
    std::strcpy(gateway.via, via);
    // For these two the presence of the member counts; its value is not read.
    gateway.bfd = tx::find_member(nexthop, "bfd-enable") != nullptr;
    gateway.resolve = tx::find_member(nexthop, "resolve") != nullptr;
    if (tx::read_int(out, tx::find_member(nexthop, "weight"), gateway.weight) ||
        tx::read_int(out, tx::find_member(nexthop, "track-id"), gateway.track_id))
        return -1;
    return 0;
}

int print_multipath_route_nexthop(const tx::Out &out, int level, const Gateway &gateway)
{
    const bool unicast = std::strcmp(gateway.type, "unicast") == 0;
    char weight[16] = "", unit[16] = "", track[16] = "";
    // A unit is printed for a unicast gateway only; with another type it is read but dropped.
    if ((gateway.weight && !KVTconfig_snprintf(weight, sizeof weight, weight, " %d", gateway.weight)) ||
        (unicast && gateway.unit && !KVTconfig_snprintf(unit, sizeof unit, unit, " unit %d", gateway.unit)) ||
        (gateway.track_id && !KVTconfig_snprintf(track, sizeof track, track, " track %d", gateway.track_id)))
        return -1;
    // A unicast value stands bare. For other types the word comes from the name in via, looked up
    // among the tunnel names, and not from the type.
    const char *kind = unicast                                                    ? ""
                       : tx::names_tunnel(gateway.via, tx::multipath_route_tunnels) ? "tunnel "
                                                                                    : "interface ";
    return PRINT(out, level, "gateway %s%s%s%s%s%s%s", kind, gateway.via, weight, unit, when(gateway.bfd, " bfd"),
                 when(gateway.resolve, " resolve"), track);
}

// Runs after the route's own line, so a gateway that fails here leaves that line and the earlier
// gateways already printed.
int print_multipath_route_nexthops(int level, const cJSON *route, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *nexthops;
    if (tx::get_subelement(out, route, "nexthops", "static-multipath-routes", nexthops))
        return -1;
    const cJSON *nexthop;
    cJSON_ArrayForEach(nexthop, nexthops)
    {
        // A fresh record per gateway, so that no weight, track or flag carries over from the one
        // before.
        Gateway gateway;
        // Each step gets an Out bearing its own name, under which its messages are logged.
        const tx::Out parsing{print_func, cookie, "parse_multipath_route_nexthop"};
        CALL(parse_multipath_route_nexthop(parsing, nexthop, gateway), "parse_multipath_route_nexthop failed\n");
        const tx::Out printing{print_func, cookie, "print_multipath_route_nexthop"};
        CALL(print_multipath_route_nexthop(printing, level, gateway), "print_multipath_route_nexthop failed\n");
    }
    return 0;
}

}  // namespace

extern "C" {

// Prints the routes of one version that the category admits. The flag is_printed is set once a
// route's block is complete and is not cleared here, so the caller must initialise it.
int parse_static_multipath_routing(int num_space, const cJSON *routing, int version, int category,
                                   config_print_cb print_func, void *cookie, int *is_printed)
{
    REQUIRE_ARG(routing, "routing");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(is_printed, "is_printed");
    const bool ipv6 = network_ip_version_is_ip6(version);
    // Tracking output takes no IPv6 routes, so the call ends before the routes are even looked up.
    if (category == CATEGORY_TRACKING && ipv6)
        return 0;
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *routes;
    if (tx::get_subelement(out, routing, "static-multipath-routes", "routing", routes))
        return -1;
    if (!routes)
        return 0;
    const cJSON *route;
    cJSON_ArrayForEach(route, routes)
    {
        tx::RouteRecord record{};
        network_ip_version_t route_version = NETWORK_IP_VERSION_NONE;
        // The version is known only once the key is parsed, so an unreadable route fails the call
        // even if it belongs to the other family.
        CALL(parse_multipath_route(route, record, route_version), "parse_multipath_route failed\n");
        if (route_version != version)
            continue;
        // The VRF category leaves out routes of the default VRF, and the tracking category below
        // those without a track; for other categories the version is the only filter.
        if (category == CATEGORY_VRF && lh_netns_is_default(record.vrf))
            continue;
        if (category == CATEGORY_TRACKING && record.track_id == 0)
            continue;
        const tx::Out route_out{print_func, cookie, "print_static_multipath_route"};
        CALL(print_static_multipath_route(route_out, num_space, ipv6, record), "print_static_multipath_route failed\n");
        CALL(print_multipath_route_nexthops(num_space + 1, route, print_func, cookie),
             "print_multipath_route_nexthops failed\n");
        // Closes the block at the route's own level, the gateways having been printed one deeper.
        TRY(PRINT(out, num_space, "exit"));
        *is_printed = 1;
    }
    return 0;
}

}  // extern "C"
