#include "generator.h"

#include <KVTconfig.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace {

cJSON *object(cJSON *parent, const std::string &key)
{
    return cJSON_AddObjectToObject(parent, key.c_str());
}

// The names of the model's ports in slot order, as the platform writes them.
std::vector<std::string> port_names(int count)
{
    std::vector<std::string> names;
    for (int index = 0; index < 100 && static_cast<int>(names.size()) < count; ++index) {
        iface_desc desc = IFACE_DESC_PRESET;
        char name[48];
        if (KVTconfig_iface_port_to_desc(index, &desc) == 0 &&
            KVTconfig_iface_stringize_desc(&desc, 0, name, sizeof name) == 0)
            names.push_back(name);
    }
    return names;
}

std::string address(int a, int b, int c, int length)
{
    char text[32];
    std::snprintf(text, sizeof text, "10.%d.%d.%d/%d", a % 256, b % 256, c % 256, length);
    return text;
}

// A port as a configuration typically holds it: its own settings, the layer-2
// groups and a few alarms.
void add_port(cJSON *ports, const std::string &name, int n)
{
    cJSON *port = object(ports, name);
    cJSON_AddStringToObject(port, "description", ("port \"" + std::to_string(n) + "\" to rack").c_str());
    cJSON_AddBoolToObject(port, "shutdown", n % 5 == 0);
    cJSON_AddNumberToObject(port, "mtu", 1500 + n);
    cJSON_AddNumberToObject(port, "load-average", 30);
    cJSON_AddBoolToObject(port, "history-statistic", true);
    cJSON *stp = object(port, "spanning-tree");
    cJSON_AddBoolToObject(stp, "portfast", true);
    cJSON_AddStringToObject(stp, "link-type", "point-to-point");
    cJSON_AddNumberToObject(stp, "cost", 2000 + n);
    cJSON *switchport = object(port, "switchport");
    cJSON_AddStringToObject(switchport, "mode", "trunk");
    cJSON_AddNumberToObject(switchport, "trunk-native-vlan", 1);
    cJSON_AddStringToObject(switchport, "trunk-allowed-vlans", "vlan 10-20,30,40-45");
    cJSON *qos = object(port, "qos");
    cJSON *queues = object(qos, "queues");
    for (int q = 1; q <= 4; ++q) {
        cJSON *queue = object(queues, "queue " + std::to_string(q));
        cJSON_AddNumberToObject(queue, "bandwidth", 1000 * q);
        cJSON_AddNumberToObject(queue, "burst", 100);
    }
    cJSON_AddBoolToObject(qos, "enable", true);
    cJSON_AddStringToObject(qos, "policy-input", "in-policy");
    cJSON *lldp = object(port, "lldp");
    cJSON_AddBoolToObject(lldp, "transmit", true);
    cJSON_AddBoolToObject(lldp, "receive", true);
    cJSON *alarm = object(port, "alarm-rx-util-high");
    cJSON_AddNumberToObject(alarm, "threshold-alarm", 80);
    cJSON_AddNumberToObject(alarm, "threshold-ok", 60);
    cJSON_AddNumberToObject(port, "rmon-ether-stats-index", n + 1);
    cJSON_AddStringToObject(port, "rmon-ether-stats-owner", "monitor");
}

void add_ip(cJSON *ifaces, const std::string &name, int a, int b, bool dhcp)
{
    cJSON *ip = object(ifaces, name);
    cJSON *addrs = object(ip, "static-addrs");
    object(addrs, address(a, b, 1, 24));
    cJSON_AddBoolToObject(object(addrs, address(a, b, 129, 25)), "secondary", true);
    if (dhcp) {
        cJSON *client = object(ip, "dhcp-client");
        cJSON_AddBoolToObject(client, "enable", false);
        cJSON_AddNumberToObject(client, "timeout", 30);
    }
    cJSON_AddStringToObject(ip, "http-proxy-profile", "default");
}

void add_sub(cJSON *subs, const std::string &name, int n)
{
    cJSON *sub = object(subs, name);
    cJSON_AddStringToObject(sub, "description", ("customer " + std::to_string(n)).c_str());
    cJSON_AddBoolToObject(sub, "shutdown", false);
    cJSON_AddNumberToObject(sub, "mtu", 1500);
    cJSON_AddStringToObject(sub, "vrf-instance", ("vrf" + std::to_string(n % 16)).c_str());
}

// Ports with their sub-interfaces and QinQ sub-interfaces, each with its
// "ip-interfaces" member, in the platform's order as a saved configuration
// holds them.
void add_interfaces(cJSON *root, const Scale &scale)
{
    cJSON *interfaces = object(root, "interfaces");
    cJSON *ports = object(interfaces, "ports");
    cJSON *subs = object(interfaces, "subs");
    cJSON *qinqs = object(interfaces, "qinqs");
    cJSON *ip_interfaces = object(root, "ip-interfaces");
    cJSON *ifaces = object(ip_interfaces, "ifaces");
    cJSON *vrrps = scale.vrrp_per_sub ? object(ip_interfaces, "vrrps") : nullptr;
    const std::vector<std::string> names = port_names(scale.ports);
    for (size_t p = 0; p < names.size(); ++p) {
        const int n = static_cast<int>(p);
        add_port(ports, names[p], n);
        add_ip(ifaces, names[p], n, 0, false);
        for (int s = 1; s <= scale.subs_per_port; ++s) {
            const std::string sub = names[p] + "." + std::to_string(s);
            add_sub(subs, sub, s);
            add_ip(ifaces, sub, n, s, s % 2 == 0);
            if (vrrps) {
                cJSON *group = object(vrrps, "vrrp 1 " + sub);
                cJSON_AddNumberToObject(object(object(group, "priorities"), "u0"), "priority", 110);
                cJSON_AddStringToObject(group, "source-ip", "10.0.0.254");
            }
            for (int q = 1; q <= scale.qinqs_per_sub; ++q) {
                const std::string qinq = sub + "." + std::to_string(q);
                add_sub(qinqs, qinq, q);
                add_ip(ifaces, qinq, n + 100, s * 16 + q, false);
            }
        }
    }
}

// Static routes as a router with a large table holds them: mostly unicast
// IPv4 host routes, some IPv6, some in a VRF, with tracks, over interfaces
// and into the blackhole.
void add_static_routes(cJSON *root, const Scale &scale)
{
    if (scale.static_routes <= 0)
        return;
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    if (!routing)
        routing = object(root, "routing");
    cJSON *routes = object(routing, "static_routes");
    for (int i = 0; i < scale.static_routes; ++i) {
        char key[96];
        const char *vrf = i % 7 == 0 ? "red" : "default";
        if (i % 10 == 9)
            std::snprintf(key, sizeof key, "u0 2001:db8:%x:%x::/64 %d %s", i >> 16, i & 0xffff, i % 3, vrf);
        else
            std::snprintf(key, sizeof key, "u%d 10.%d.%d.%d/32 %d %s", i % 5 == 0 ? 1 : 0, (i >> 16) & 255,
                          (i >> 8) & 255, i & 255, i % 3, vrf);
        cJSON *route = object(routes, key);
        cJSON *nexthop = object(route, "nexthop");
        if (i % 17 == 0) {
            cJSON_AddStringToObject(nexthop, "type", "blackhole");
        } else if (i % 13 == 0) {
            cJSON_AddStringToObject(nexthop, "type", "interface");
            cJSON_AddStringToObject(nexthop, "nexthop", i % 2 ? "gigabitethernet 1/0/1" : "gre 1");
        } else {
            cJSON_AddStringToObject(nexthop, "type", "unicast");
            cJSON_AddStringToObject(nexthop, "nexthop", i % 10 == 9 ? "2001:db8::1" : "192.0.2.1");
        }
        if (i % 5 == 0)
            cJSON_AddNumberToObject(route, "track-id", 1 + i % 100);
        if (i % 11 == 0)
            cJSON_AddStringToObject(route, "name", ("route-" + std::to_string(i)).c_str());
        if (i % 4 == 0)
            cJSON_AddBoolToObject(route, "bfd-enable", true);
    }
}

// Bridges with their addresses: each bridge's IP lines come from its entry
// among all the "ip-interfaces" entries.
void add_bridges(cJSON *root, const Scale &scale)
{
    if (scale.bridges == 0)
        return;
    cJSON *bridges = object(root, "bridges");
    cJSON *ip_interfaces = cJSON_GetObjectItem(root, "ip-interfaces");
    cJSON *ifaces = ip_interfaces ? cJSON_GetObjectItem(ip_interfaces, "ifaces") : nullptr;
    if (!ifaces)
        ifaces = object(object(root, "ip-interfaces"), "ifaces");
    for (int b = 1; b <= scale.bridges; ++b) {
        const std::string name = "bridge " + std::to_string(b);
        cJSON *bridge = object(bridges, name);
        cJSON_AddStringToObject(bridge, "description", ("segment " + std::to_string(b)).c_str());
        cJSON_AddNumberToObject(bridge, "mtu", 1500);
        cJSON_AddBoolToObject(bridge, "enable", true);
        add_ip(ifaces, name, 200 + b / 65536, b / 256, false);
    }
}

// Cellular profiles, each owning two users of the flat "ppp-users" section.
void add_cellular(cJSON *root, const Scale &scale)
{
    if (scale.cellular_profiles == 0)
        return;
    cJSON *profiles = object(object(root, "cellular"), "profiles");
    cJSON *users = object(root, "ppp-users");
    for (int p = 1; p <= scale.cellular_profiles; ++p) {
        const std::string name = 'p' + std::to_string(p);
        cJSON *profile = object(profiles, name);
        cJSON_AddStringToObject(profile, "apn", "internet.example");
        cJSON_AddStringToObject(profile, "ip-type", "ipv4");
        for (const char *user : {" alice", " bob"}) {
            std::string key = name;
            key.append(user);
            cJSON *entry = object(users, key);
            cJSON_AddBoolToObject(entry, "enable", true);
        }
    }
}

cJSON *object_in(cJSON *parent, const char *key)
{
    cJSON *node = cJSON_GetObjectItem(parent, key);
    return node ? node : cJSON_AddObjectToObject(parent, key);
}

// GRE tunnels of a DMVPN hub with their sub-interfaces and IP settings, in
// reverse number order so that the dispatcher's ordering is part of the cost.
void add_tunnels(cJSON *root, const Scale &scale)
{
    cJSON *tunnels = object(root, "tunnels");
    cJSON *gres = object(tunnels, "gres");
    cJSON *subs = object(tunnels, "subs");
    cJSON *ifaces = object_in(object_in(root, "ip-interfaces"), "ifaces");
    for (int n = scale.gre_tunnels; n >= 1; --n) {
        const std::string name = "gre " + std::to_string(n);
        cJSON *gre = object(gres, name);
        cJSON_AddStringToObject(gre, "description", ("spoke " + std::to_string(n)).c_str());
        cJSON_AddNumberToObject(gre, "key", 1000 + n);
        cJSON_AddNumberToObject(gre, "mtu", 1400);
        cJSON_AddStringToObject(gre, "local-address", "192.0.2.1");
        cJSON_AddStringToObject(gre, "remote-address", address(200, n / 256, n % 256, 32).c_str());
        cJSON_AddBoolToObject(gre, "keepalive-enable", true);
        cJSON *nhrp = object(gre, "nhrp");
        cJSON_AddNumberToObject(nhrp, "holding-time", 600);
        object(object(nhrp, "nhrp-nhses"), "10.0.0.1");
        cJSON_AddBoolToObject(nhrp, "enable", true);
        cJSON_AddBoolToObject(gre, "enable", true);
        add_ip(ifaces, name, 150 + n / 256, n % 256, false);
        for (int s = 1; s <= scale.subs_per_gre; ++s)
            add_sub(subs, name + "." + std::to_string(s), s);
    }
}

constexpr Section all_sections[] = {
    {"interfaces", add_interfaces},
    {"bridges", add_bridges},
    {"cellular", add_cellular},
    {"tunnels", add_tunnels},
    {"static routes", add_static_routes},
};

struct TextFree {
    void operator()(char *text) const { std::free(text); }
};

}  // namespace

std::span<const Section> sections()
{
    return all_sections;
}

std::string generate(const Scale &scale)
{
    std::unique_ptr<cJSON, void (*)(cJSON *)> root(cJSON_CreateObject(), cJSON_Delete);
    for (const Section &section : sections())
        section.add(root.get(), scale);
    std::unique_ptr<char, TextFree> text(cJSON_Print(root.get()));
    return text ? std::string(text.get()) : std::string();
}

}  // namespace bench
