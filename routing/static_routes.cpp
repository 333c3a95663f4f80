// Static routes: one "ip route" or "ipv6 route" line per route of the version
// asked for. Each call first checks the whole "static_routes" object, so a
// route of either version that is no object or holds no valid prefix fails
// both calls before anything is printed. The routes are kept in document
// order; nothing is sorted or looked up, so a call is linear in the routes.
#include "routing/static_routes.h"

#include <KVTconfig.h>
#include <KVTfeatures.h>
#include <KVThelpers.h>
#include <c_ext.h>
#include <network_ip.h>

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/joined.h"
#include "core/members.h"

namespace {

// The members of a route that its line reads, found in one pass over it.
namespace route_key {
enum { nexthop, track_id, name, bfd, resolve, keys };
}
constexpr tx::KeyTable<route_key::keys> route_keys{{
    {route_key::nexthop, "nexthop"},
    {route_key::track_id, "track-id"},
    {route_key::name, "name"},
    {route_key::bfd, "bfd-enable"},
    {route_key::resolve, "resolve"},
}};
using RouteMembers = tx::Members<route_key::keys>;

using Routes = std::vector<const cJSON *>;

// The version of a route's prefix, the second word of its key. `report`:
// the failure is logged.
int parse_route_ip_version(const cJSON *route, network_ip_version_t &version, bool report)
{
    const char *key = tx::key_of(route);
    const char *after_unit = std::strchr(key, ' ');
    if (!after_unit) {
        if (report)
            LOG_ERR("strchr error for '%s'\n", key);
        return -1;
    }
    char subnet[50];
    if (!tx::scan_words(after_unit, {{subnet, sizeof subnet}})) {
        if (report)
            LOG_ERR("subnet parse failed in 'route static '%s'' object(%d)\n", key, tx::type_of(route));
        return -1;
    }
    network_ip_prefix_route_t prefix;
    network_ip_prefix_init(&prefix);
    if (network_ip_parse_prefix_route(subnet, &prefix) != 0) {
        if (report)
            LOG_ERR("network_ip_parse_prefix_route failed\n");
        return -1;
    }
    version = network_ip_prefix_route_get_version(&prefix);
    return 0;
}

// The routes of each version, in document order.
struct RoutesOfVersions {
    Routes ip4, ip6;
};

// Every member is checked and kept under its version; the first failure ends
// the walk (logged when `report`).
int get_static_routes(const cJSON *static_routes, RoutesOfVersions &routes, bool report)
{
    const cJSON *route;
    cJSON_ArrayForEach(route, static_routes)
    {
        if (!cJSON_IsObject(route)) {
            if (report)
                tx::unknown_subelement(__func__, "routes", route);
            return -1;
        }
        network_ip_version_t version = NETWORK_IP_VERSION_NONE;
        if (parse_route_ip_version(route, version, report)) {
            if (report)
                LOG_ERR("can't parse route ip version\n");
            return -1;
        }
        if (network_ip_version_is_ip4(version))
            routes.ip4.push_back(route);
        else if (network_ip_version_is_ip6(version))
            routes.ip6.push_back(route);
        else {
            if (report)
                LOG_ERR("invalid IP version\n");
            return -1;
        }
    }
    return 0;
}

// The routes of one "static_routes" object by version, sorted out once per
// conversion: its IPv4 and its IPv6 call would each parse every key. A
// failure is kept unlogged; each call then walks again to log it.
class RoutesByVersion {
public:
    explicit RoutesByVersion(const cJSON *static_routes)
        : source_(static_routes), valid_(get_static_routes(static_routes, routes_, false) == 0)
    {
    }
    const cJSON *source() const { return source_; }
    bool valid() const { return valid_; }
    const Routes &ip4() const { return routes_.ip4; }
    const Routes &ip6() const { return routes_.ip6; }

private:
    const cJSON *source_;
    RoutesOfVersions routes_;
    bool valid_;
};

tx::PerConversion<RoutesByVersion> routes_by_version;

// The gateway text of "nexthop" into the record; the unit goes when the
// gateway interface's name already carries one. Part of parse_route: its
// lines carry that name.
int parse_route_gateway(const tx::Out &out, const cJSON *route, const cJSON *nexthop, const char *type,
                        tx::RouteRecord &record)
{
    tx::JoinedText gateway(record.gateway, sizeof record.gateway);
    const std::string_view kind(type);
    const bool unicast = kind == "unicast";
    const bool interface = kind == "interface";
    const bool wan = kind == "wan";
    if (kind == "blackhole" || kind == "unreachable" || kind == "prohibit")
        return gateway.add(type).fits() ? 0 : -1;
    if (!unicast && !interface && !wan)
        return 0;
    if (wan && !feature_is_supported("MULTIWAN"))
        return 0;

    const cJSON *value_node = tx::find_member(nexthop, "nexthop");
    if (!value_node) {
        TX_LOG_IN(out.func, "nexthop value parse failed in 'route static '%s'' object(%d)\n", record.prefix,
                  tx::type_of(route));
        return -1;
    }
    const char *value;
    if (tx::check_text(out, value_node, value))
        return -1;
    if (unicast)
        return gateway.add(value).fits() ? 0 : -1;
    if (wan)
        return gateway.add("wan load-balance rule ").add(value).fits() ? 0 : -1;

    iface_desc desc = IFACE_DESC_PRESET;
    if (KVTconfig_iface_parse_desc(value, &desc) != 0) {
        TX_LOG_IN(out.func, "KVTconfig_iface_parse_desc error for '%s'\n", value);
        return -1;
    }
    if (KVTconfig_iface_desc_is_unit_slot(&desc) && !KVTconfig_iface_desc_unit_is_unspec(&desc))
        record.unit[0] = '\0';
    const char *word = tx::names_tunnel(value, tx::static_route_tunnels) ? "tunnel" : "interface";
    return gateway.add(word).add(" ").add(value).fits() ? 0 : -1;
}

// One route member into the record. Its key is "u<unit> <prefix> <metric> <vrf>".
int parse_route(const cJSON *route, const RouteMembers &m, tx::RouteRecord &record)
{
    const tx::Out out = TX_OUT(nullptr, nullptr);
    if (!route) {
        PTR_IS_NULL("route_json");
        return -1;
    }
    const char *key = tx::key_of(route);
    if (key[0] != 'u' || !tx::scan_words(key + 1, {{record.unit, sizeof record.unit},
                                                   {record.prefix, sizeof record.prefix},
                                                   {record.metric, sizeof record.metric},
                                                   {record.vrf, sizeof record.vrf}})) {
        LOG_ERR("subnet or metric parse failed in 'route static '%s'' object(%d)\n", key, tx::type_of(route));
        return -1;
    }
    if (std::strcmp(record.metric, "0") == 0)
        record.metric[0] = '\0';
    if (lh_netns_is_default(record.vrf))
        record.vrf[0] = '\0';

    const cJSON *nexthop = m[route_key::nexthop];
    if (!nexthop) {
        LOG_ERR("nexthop parse failed in 'route static '%s'' object(%d)\n", record.prefix, tx::type_of(route));
        return -1;
    }
    const cJSON *type_node = tx::find_member(nexthop, "type");
    if (!type_node) {
        LOG_ERR("nexthop type parse failed in 'route static '%s'' object(%d)\n", record.prefix, tx::type_of(route));
        return -1;
    }
    const char *type, *name;
    const cJSON *track = m[route_key::track_id];
    if (tx::check_text(out, type_node, type) || (track && tx::read_int(out, track, record.track_id)) ||
        tx::string_of(out, m[route_key::name], name))
        return -1;
    if (name)
        strlcpy(record.name, name, sizeof record.name);
    if (std::strcmp(record.unit, "0") == 0)
        record.unit[0] = '\0';
    return parse_route_gateway(out, route, nexthop, type, record);
}

}  // namespace

extern "C" {

int parse_static_routing(int num_space, const cJSON *routing, int version, int category, config_print_cb print_func,
                         void *cookie, int *is_printed)
{
    REQUIRE_ARG(routing, "routing");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(is_printed, "is_printed");
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *static_routes;
    if (tx::get_subelement(out, routing, "static_routes", "routing", static_routes))
        return -1;
    if (!static_routes)
        return 0;

    const bool ipv4 = network_ip_version_is_ip4(version);
    const bool ipv6 = !ipv4 && network_ip_version_is_ip6(version);
    std::unique_ptr<RoutesByVersion> own;
    const RoutesByVersion &by_version = routes_by_version.of(static_routes, own);
    if (!by_version.valid()) {
        RoutesOfVersions again;
        get_static_routes(static_routes, again, true);
        LOG_ERR("can't get static routes\n");
        return -1;
    }
    if (!ipv4 && (category == CATEGORY_TRACKING || !ipv6))
        return -1;

    const Routes &routes = ipv4 ? by_version.ip4() : by_version.ip6();
    for (const cJSON *route : routes) {
        const RouteMembers m(route, route_keys);
        tx::RouteRecord record{};
        if (parse_route(route, m, record)) {
            LOG_ERR("can't parse route\n");
            return -1;
        }
        if (category == CATEGORY_VRF && !record.vrf[0])
            continue;
        if (ipv4 && category == CATEGORY_TRACKING && record.track_id == 0)
            continue;
        char track[16];
        tx::JoinedText track_text(track, sizeof track);
        if (ipv4 && record.track_id != 0 && !track_text.add(" track ").add(record.track_id).fits())
            return -1;
        // A route over a multi-WAN rule takes no metric in IPv6.
        const bool metric = record.metric[0] && (ipv4 || !std::strstr(record.gateway, "wan"));

        char text[sizeof "ipv6 route vrf " + sizeof record + sizeof track + sizeof " bfd resolve name  unit "];
        tx::JoinedText line(text, sizeof text);
        line.add(ipv4 ? "ip route " : "ipv6 route ");
        if (record.vrf[0])
            line.add("vrf ").add(record.vrf).add(" ");
        line.add(record.prefix).add(" ").add(record.gateway);
        if (metric)
            line.add(" ").add(record.metric);
        line.add(track);
        if (cJSON_IsTrue(m[route_key::bfd]))
            line.add(" bfd");
        if (cJSON_IsTrue(m[route_key::resolve]))
            line.add(" resolve");
        if (record.name[0])
            line.add(" name ").add(record.name);
        if (record.unit[0])
            line.add(" unit ").add(record.unit);
        TRY(PRINT(out, num_space, "%s", line.text()));
    }
    if (!routes.empty())
        *is_printed = 1;
    return 0;
}

}  // extern "C"
