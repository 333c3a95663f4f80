// Static routes: one "ip route" or "ipv6 route" line per route of the version
// asked for. Each call first collects the whole "static_routes" object, so a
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
#include <vector>

namespace {

using Routes = std::vector<const cJSON *>;

// The version of a route's prefix, the second word of its key.
int parse_route_ip_version(const cJSON *route, network_ip_version_t &version)
{
    const char *key = tx::key_of(route);
    const char *after_unit = std::strchr(key, ' ');
    if (!after_unit) {
        LOG_ERR("strchr error for '%s'\n", key);
        return -1;
    }
    char subnet[50];
    if (!tx::scan_words(after_unit, {{subnet, sizeof subnet}})) {
        LOG_ERR("subnet parse failed in 'route static '%s'' object(%d)\n", key, tx::type_of(route));
        return -1;
    }
    network_ip_prefix_route_t prefix;
    network_ip_prefix_init(&prefix);
    if (network_ip_parse_prefix_route(subnet, &prefix) != 0) {
        LOG_ERR("network_ip_parse_prefix_route failed\n");
        return -1;
    }
    version = network_ip_prefix_route_get_version(&prefix);
    return 0;
}

// Every member is checked; those of version `wanted` are kept, in document order.
int get_static_routes(const cJSON *static_routes, network_ip_version_t wanted, Routes &routes)
{
    const cJSON *route;
    cJSON_ArrayForEach(route, static_routes)
    {
        if (!cJSON_IsObject(route)) {
            LOG_ERR("unknown subelement type in 'routes' object(%d) - '%s'\n", tx::type_of(route), tx::key_of(route));
            return -1;
        }
        network_ip_version_t version = NETWORK_IP_VERSION_NONE;
        if (parse_route_ip_version(route, version)) {
            LOG_ERR("can't parse route ip version\n");
            return -1;
        }
        if (!network_ip_version_is_ip4(version) && !network_ip_version_is_ip6(version)) {
            LOG_ERR("invalid IP version\n");
            return -1;
        }
        if (version == wanted)
            routes.push_back(route);
    }
    return 0;
}

// The gateway text of "nexthop" into the record; the unit goes when the
// gateway interface's name already carries one. Part of parse_route: its
// lines carry that name.
int parse_route_gateway(const tx::Out &out, const cJSON *route, const cJSON *nexthop, const char *type,
                        tx::RouteRecord &record)
{
    char *const gateway = record.gateway;
    const size_t size = sizeof record.gateway;
    const bool unicast = std::strcmp(type, "unicast") == 0;
    const bool interface = std::strcmp(type, "interface") == 0;
    const bool wan = std::strcmp(type, "wan") == 0;
    if (std::strcmp(type, "blackhole") == 0 || std::strcmp(type, "unreachable") == 0 ||
        std::strcmp(type, "prohibit") == 0)
        return KVTconfig_snprintf(gateway, size, gateway, "%s", type) ? 0 : -1;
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
        return KVTconfig_snprintf(gateway, size, gateway, "%s", value) ? 0 : -1;
    if (wan)
        return KVTconfig_snprintf(gateway, size, gateway, "wan load-balance rule %s", value) ? 0 : -1;

    iface_desc desc = IFACE_DESC_PRESET;
    if (KVTconfig_iface_parse_desc(value, &desc) != 0) {
        TX_LOG_IN(out.func, "KVTconfig_iface_parse_desc error for '%s'\n", value);
        return -1;
    }
    if (KVTconfig_iface_desc_is_unit_slot(&desc) && !KVTconfig_iface_desc_unit_is_unspec(&desc))
        record.unit[0] = '\0';
    const char *word = tx::names_tunnel(value, tx::static_route_tunnels) ? "tunnel" : "interface";
    return KVTconfig_snprintf(gateway, size, gateway, "%s %s", word, value) ? 0 : -1;
}

// One route member into the record. Its key is "u<unit> <prefix> <metric> <vrf>".
int parse_route(const cJSON *route, tx::RouteRecord &record)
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

    const cJSON *nexthop = tx::find_member(route, "nexthop");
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
    if (tx::check_text(out, type_node, type) || tx::read_int_member(out, route, "track-id", 0, record.track_id) ||
        tx::get_string(out, route, "name", name))
        return -1;
    if (name)
        strlcpy(record.name, name, sizeof record.name);
    if (std::strcmp(record.unit, "0") == 0)
        record.unit[0] = '\0';
    return parse_route_gateway(out, route, nexthop, type, record);
}

const char *when(bool present, const char *text)
{
    return present ? text : "";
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
    Routes routes;
    if (get_static_routes(static_routes, ipv4 ? NETWORK_IP_VERSION_IP4 : ipv6 ? NETWORK_IP_VERSION_IP6 : -1,
                          routes)) {
        LOG_ERR("can't get static routes\n");
        return -1;
    }
    if (!ipv4 && (category == CATEGORY_TRACKING || !ipv6))
        return -1;

    for (const cJSON *route : routes) {
        tx::RouteRecord record{};
        if (parse_route(route, record)) {
            LOG_ERR("can't parse route\n");
            return -1;
        }
        if (category == CATEGORY_VRF && !record.vrf[0])
            continue;
        const bool vrf = record.vrf[0], metric = record.metric[0], name = record.name[0], unit = record.unit[0];
        const bool bfd = cJSON_IsTrue(tx::find_member(route, "bfd-enable"));
        const bool resolve = cJSON_IsTrue(tx::find_member(route, "resolve"));
        if (ipv4) {
            if (category == CATEGORY_TRACKING && record.track_id == 0)
                continue;
            char track[16] = "";
            if (record.track_id != 0 && !KVTconfig_snprintf(track, sizeof track, track, " track %d", record.track_id))
                return -1;
            TRY(PRINT(out, num_space, "ip route %s%s%s%s %s%s%s%s%s%s%s%s%s%s", when(vrf, "vrf "), record.vrf,
                      when(vrf, " "), record.prefix, record.gateway, when(metric, " "), record.metric, track,
                      when(bfd, " bfd"), when(resolve, " resolve"), when(name, " name "), record.name,
                      when(unit, " unit "), record.unit));
        } else {
            // A route over a multi-WAN rule takes no metric in IPv6.
            const bool v6_metric = metric && !std::strstr(record.gateway, "wan");
            TRY(PRINT(out, num_space, "ipv6 route %s%s%s%s %s%s%s%s%s%s%s%s%s", when(vrf, "vrf "), record.vrf,
                      when(vrf, " "), record.prefix, record.gateway, when(v6_metric, " "),
                      v6_metric ? record.metric : "", when(bfd, " bfd"), when(resolve, " resolve"),
                      when(name, " name "), record.name, when(unit, " unit "), record.unit));
        }
    }
    if (!routes.empty())
        *is_printed = 1;
    return 0;
}

}  // extern "C"
