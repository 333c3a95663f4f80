/*
 * Builds large synthetic router configurations as JSON text, sized by the counts in a Scale.
 * generate() either replicates an example file or starts an empty cJSON root and passes it through
 * the functions of the section table, then prints the tree. The section functions share nothing
 * but that root: several add to the same parent, such as "ip-interfaces", "tunnels", "security" or
 * "ppp-users". Some of them create the parent outright and later ones look it up, so the table's
 * order is part of the result. Values derive from loop counters, so the same Scale and port list
 * give the same document.
 */
#include "generator.h"

#include <KVTconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace bench {

namespace {

// Appends a new empty object under `key` and returns it for filling; the tree owns it. cJSON does
// not look for an existing member, so a second call with the same key leaves two members of that
// name. Where another section may already have made the object, object_in is the one to use. Many
// entries here are complete as empty objects, because the key itself carries the data.
cJSON *object(cJSON *parent, const std::string &key)
{
    return cJSON_AddObjectToObject(parent, key.c_str());
}

// The names of the model's ports in slot order, as the platform writes them.
std::vector<std::string> port_names(int count)
{
    // The result can be shorter than `count`: indices 0 to 99 are tried, and one that fails either
    // conversion is passed over without a placeholder. Callers therefore loop over the size of the
    // result, not over the count they asked for. A count of zero or less gives an empty list.
    std::vector<std::string> names;
    for (int index = 0; index < 100 && static_cast<int>(names.size()) < count; ++index) {
        // The descriptor starts from the preset on each pass, so nothing from the previous index
        // carries over.
        iface_desc desc = IFACE_DESC_PRESET;
        char name[48];
        // Both calls report success as 0. The second runs only if the first filled `desc`, and
        // `name` is read only after both have succeeded.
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
    // `n` is the zero-based position of the port and varies the values from port to port: n = 5
    // gives a port that is shut down, with MTU 1505, spanning-tree cost 2005 and RMON index 6.
    cJSON *port = object(ports, name);
    // The quotation marks inside the description are deliberate content: cJSON has to escape them
    // when it prints, so the text holds escaped strings and not just plain ones.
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
    // Queues are keyed "queue 1" to "queue 4", with bandwidths rising from 1000 to 4000.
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
    // The index is one above the port's position, so it starts at 1 and differs between ports.
    cJSON_AddNumberToObject(port, "rmon-ether-stats-index", n + 1);
    cJSON_AddStringToObject(port, "rmon-ether-stats-owner", "monitor");
}

std::string host(int a, int b, int c, int d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", a % 256, b % 256, c % 256, d % 256);
    return text;
}

void add_ip(cJSON *ifaces, const std::string &name, int a, int b, bool dhcp)
{
    cJSON *ip = object(ifaces, name);
    cJSON *addrs = object(ip, "static-addrs");
    // The address is the key and its object stays empty; the next entry differs by its "secondary"
    // member.
    object(addrs, address(a, b, 1, 24));
    cJSON_AddBoolToObject(object(addrs, address(a, b, 129, 25)), "secondary", true);
    if (dhcp) {
        cJSON *client = object(ip, "dhcp-client");
        // The client block is present but switched off, so the entry keeps its static addresses
        // and still has DHCP settings to be processed.
        cJSON_AddBoolToObject(client, "enable", false);
        cJSON_AddNumberToObject(client, "timeout", 30);
    }
    cJSON_AddStringToObject(ip, "http-proxy-profile", "default");
}

// Shared by port sub-interfaces, QinQ sub-interfaces and GRE sub-interfaces, which differ just in
// the collection passed as `subs`. `n` is the number within the parent, so descriptions repeat
// across parents while the full name stays unique. The VRF name cycles through sixteen values: 1
// gives "vrf1", 16 gives "vrf0", 17 gives "vrf1" again.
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
    // The collections are created before the loop, so they are present, if empty, even when no
    // port is found. "ip-interfaces" is created here without a lookup, which is why this function
    // has to run before the others that add to it.
    cJSON *interfaces = object(root, "interfaces");
    cJSON *ports = object(interfaces, "ports");
    cJSON *subs = object(interfaces, "subs");
    cJSON *qinqs = object(interfaces, "qinqs");
    cJSON *ip_interfaces = object(root, "ip-interfaces");
    cJSON *ifaces = object(ip_interfaces, "ifaces");
    // vrrp_per_sub acts as a switch and not as a count: any non-zero value gives one group per
    // sub-interface. The null pointer then serves as the flag in the loop, and the "vrrps" member
    // is absent altogether when the switch is off.
    cJSON *vrrps = scale.vrrp_per_sub ? object(ip_interfaces, "vrrps") : nullptr;
    const std::vector<std::string> names = port_names(scale.ports);
    for (size_t p = 0; p < names.size(); ++p) {
        const int n = static_cast<int>(p);
        add_port(ports, names[p], n);
        add_ip(ifaces, names[p], n, 0, false);
        for (int s = 1; s <= scale.subs_per_port; ++s) {
            // Names nest by appending ".number" to the parent: sub-interface 2 of a port is the
            // port's name with ".2", and its QinQ sub-interface 3 ends in ".2.3". The same string
            // keys the entry in "ifaces", so both must be built from one variable.
            const std::string sub = names[p] + "." + std::to_string(s);
            add_sub(subs, sub, s);
            // Even-numbered sub-interfaces get the DHCP client block, so half of them, rounded
            // down, carry it on each port.
            add_ip(ifaces, sub, n, s, s % 2 == 0);
            if (vrrps) {
                cJSON *group = object(vrrps, "vrrp 1 " + sub);
                cJSON_AddNumberToObject(object(object(group, "priorities"), "u0"), "priority", 110);
                cJSON_AddStringToObject(group, "source-ip", "10.0.0.254");
            }
            for (int q = 1; q <= scale.qinqs_per_sub; ++q) {
                const std::string qinq = sub + "." + std::to_string(q);
                add_sub(qinqs, qinq, q);
                // Adding 100 to the port's position keeps these networks apart from those of the
                // ports and their sub-interfaces, since port_names yields at most 100 names and
                // `n` stays below 100. The third octet packs both numbers: s = 1, q = 3 gives 19.
                // With up to 16 QinQ sub-interfaces per sub-interface, neighbouring values of `s`
                // do not overlap.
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
    // "routing" may also hold the OSPF sections, so an existing object is extended instead of
    // adding a second member with that name.
    cJSON *routing = cJSON_GetObjectItem(root, "routing");
    if (!routing)
        routing = object(root, "routing");
    cJSON *routes = object(routing, "static_routes");
    for (int i = 0; i < scale.static_routes; ++i) {
        char key[96];
        const char *vrf = i % 7 == 0 ? "red" : "default";
        // One route in ten is IPv6, with the index split into two 16-bit groups: route 39 gives
        // "u0 2001:db8:0:27::/64 0 default". In the IPv4 form the index fills the last three
        // octets, so addresses stay distinct for the first 2^24 routes. The keys must differ,
        // because cJSON would accept a repeated one.
        if (i % 10 == 9)
            std::snprintf(key, sizeof key, "u0 2001:db8:%x:%x::/64 %d %s", i >> 16, i & 0xffff, i % 3, vrf);
        else
            std::snprintf(key, sizeof key, "u%d 10.%d.%d.%d/32 %d %s", i % 5 == 0 ? 1 : 0, (i >> 16) & 255,
                          (i >> 8) & 255, i & 255, i % 3, vrf);
        cJSON *route = object(routes, key);
        cJSON *nexthop = object(route, "nexthop");
        // The order of the tests settles overlaps: route 221 divides by both 17 and 13 and goes to
        // the blackhole. A blackhole route gets a type and no "nexthop" value.
        if (i % 17 == 0) {
            cJSON_AddStringToObject(nexthop, "type", "blackhole");
        } else if (i % 13 == 0) {
            cJSON_AddStringToObject(nexthop, "type", "interface");
            cJSON_AddStringToObject(nexthop, "nexthop", i % 2 ? "gigabitethernet 1/0/1" : "gre 1");
        } else {
            cJSON_AddStringToObject(nexthop, "type", "unicast");
            // The same test as for the key, so that an IPv6 prefix gets an IPv6 next hop and an
            // IPv4 prefix an IPv4 one.
            cJSON_AddStringToObject(nexthop, "nexthop", i % 10 == 9 ? "2001:db8::1" : "192.0.2.1");
        }
        // Tracks, names and BFD are optional members added on separate remainders, so a route may
        // have none of them or all three. Track numbers stay within 1 to 100 whatever the table's
        // size.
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
    // add_interfaces normally has made "ifaces" already, and the bridges are appended behind its
    // entries. The lookup is done once before the loop, as cJSON searches an object's members one
    // after another.
    cJSON *ip_interfaces = cJSON_GetObjectItem(root, "ip-interfaces");
    cJSON *ifaces = ip_interfaces ? cJSON_GetObjectItem(ip_interfaces, "ifaces") : nullptr;
    if (!ifaces)
        ifaces = object(object(root, "ip-interfaces"), "ifaces");
    for (int b = 1; b <= scale.bridges; ++b) {
        // The one string keys both the bridge and its "ifaces" entry; a difference between them
        // would leave the bridge without its addresses.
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
    // Creates the section outright, so this must come before add_ppp_clients, which joins the
    // existing one through object_in.
    cJSON *users = object(root, "ppp-users");
    for (int p = 1; p <= scale.cellular_profiles; ++p) {
        const std::string name = 'p' + std::to_string(p);
        cJSON *profile = object(profiles, name);
        cJSON_AddStringToObject(profile, "apn", "internet.example");
        cJSON_AddStringToObject(profile, "ip-type", "ipv4");
        // The leading space is the separator between owner and user: profile 1 owns the keys "p1
        // alice" and "p1 bob". Since the section is flat, that first word is the sole link back to
        // the profile.
        for (const char *user : {" alice", " bob"}) {
            std::string key = name;
            key.append(user);
            cJSON *entry = object(users, key);
            cJSON_AddBoolToObject(entry, "enable", true);
        }
    }
}

// Finds the member `key` or creates it, so that sections can share a parent whichever of them runs
// first. cJSON_GetObjectItem ignores case and returns the first match. The lookup walks the
// members in order, so its cost grows with their number; that is small for the top-level parents
// it is used on here.
cJSON *object_in(cJSON *parent, const char *key)
{
    cJSON *node = cJSON_GetObjectItem(parent, key);
    return node ? node : cJSON_AddObjectToObject(parent, key);
}

// GRE tunnels of a DMVPN hub with their sub-interfaces and IP settings, in
// reverse number order so that the dispatcher's ordering is part of the cost.
void add_tunnels(cJSON *root, const Scale &scale)
{
    // There is no early return here, so "tunnels" exists even with no GRE tunnels. add_ppp_clients
    // later finds it with object_in and adds its own collections beside "gres" and "subs".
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

// The members of the object `json` moved into `parent`: the sections of a
// document that do not grow, written as a configuration holds them.
void add_members(cJSON *parent, const char *json)
{
    // The temporary root is owned here, and once its members have moved out only the empty
    // container is left to delete. Text that does not parse gives null, and then `parent` stays
    // unchanged without any report, so a typing error in one of the literals shows up as missing
    // sections.
    std::unique_ptr<cJSON, void (*)(cJSON *)> members(cJSON_Parse(json), cJSON_Delete);
    if (!members)
        return;
    // The first child is taken until none is left, which keeps the members in their written order.
    // Detaching comes first because an item can belong to one list only: left attached, it would
    // be freed with the temporary root while `parent` still pointed to it. Names that `parent`
    // already has are not merged; they would appear twice.
    while (cJSON *member = members->child) {
        cJSON_DetachItemViaPointer(members.get(), member);
        cJSON_AddItemToObject(parent, member->string, member);
    }
}

// IP access lists with their entries in the flat "access-list-entries"
// section, numbered downwards so that ordering them is part of the cost.
void add_access_lists(cJSON *root, const Scale &scale)
{
    if (scale.access_lists <= 0)
        return;
    cJSON *lists = object(root, "access-lists");
    cJSON *entries = object(root, "access-list-entries");
    for (int l = 1; l <= scale.access_lists; ++l) {
        const std::string name = "acl-" + std::to_string(l);
        cJSON_AddStringToObject(object(lists, name), "description", ("list " + std::to_string(l)).c_str());
        for (int e = scale.entries_per_list; e >= 1; --e) {
            // The entry's key is the list's name and a number in steps of ten: with three entries,
            // "acl-1 30", "acl-1 20" and "acl-1 10" are appended in that order. The list object
            // itself holds just a description, so the first word of the key is what assigns an
            // entry to its list.
            cJSON *entry = object(entries, name + " " + std::to_string(e * 10));
            cJSON_AddStringToObject(entry, "action", e % 3 == 0 ? "deny" : "permit");
            cJSON_AddBoolToObject(entry, "enable", true);
            cJSON *match = object(entry, "match");
            cJSON_AddStringToObject(match, "protocol", e % 2 ? "tcp" : "udp");
            cJSON *source = object(match, "source-ip");
            // The list number fills two octets and the entry number the last: list 300, entry 3
            // matches 10.1.44.3. The port range moves with the entry too, here 1003 to 2003, so
            // entries of one list differ in more than their number.
            cJSON_AddStringToObject(source, "address", host(10, l >> 8, l, e).c_str());
            cJSON_AddStringToObject(source, "wildcard", "0.0.0.255");
            cJSON *destination = object(match, "destination-ip");
            cJSON_AddStringToObject(destination, "address", "192.0.2.10");
            cJSON_AddStringToObject(destination, "wildcard", "0.0.0.0");
            cJSON *ports = object(match, "destination-port-range");
            cJSON_AddNumberToObject(ports, "start_port", 1000 + e);
            cJSON_AddNumberToObject(ports, "end_port", 2000 + e);
        }
    }
}

// Object groups of networks, as firewall rules and access lists refer to them.
void add_network_groups(cJSON *root, const Scale &scale)
{
    if (scale.network_groups <= 0)
        return;
    // "object-group" is fetched or created, while "networks" is created outright, so this function
    // may run once per document.
    cJSON *networks = object(object_in(root, "object-group"), "networks");
    for (int g = 1; g <= scale.network_groups; ++g) {
        cJSON *group = object(networks, "net-" + std::to_string(g));
        cJSON_AddStringToObject(group, "description", ("networks of site " + std::to_string(g)).c_str());
        char range[64];
        std::snprintf(range, sizeof range, "10.%d.%d.100-10.%d.%d.199", g >> 8 & 255, g & 255, g >> 8 & 255,
                      g & 255);
        object(object(group, "ipranges"), range);
        cJSON *prefixes = object(group, "prefixes");
        object(prefixes, address(g >> 8, g, 0, 24));
        object(prefixes, "u1 " + address(100 + (g >> 16), g >> 8, g, 32));
        char v6[64];
        std::snprintf(v6, sizeof v6, "2001:db8:%x::/48", g & 0xffff);
        object(prefixes, v6);
    }
}

// DHCP pools of an access router: a network each, a range, two static
// leases, routers, name servers and two options.
void add_dhcp_pools(cJSON *root, const Scale &scale)
{
    if (scale.dhcp_pools <= 0)
        return;
    // Creates "dhcp-server" outright, so it must precede add_vrf_pools, which adds its pools to
    // the same object through object_in.
    cJSON *server = object(root, "dhcp-server");
    cJSON_AddBoolToObject(server, "enable", true);
    cJSON *pools = object(server, "pools");
    for (int p = 1; p <= scale.dhcp_pools; ++p) {
        const int a = p >> 8 & 255, b = p & 255;
        char net[32], text[64];
        cJSON *pool = object(pools, "pool-" + std::to_string(p));
        cJSON *network = object(pool, "network");
        std::snprintf(net, sizeof net, "172.%d.%d.0", 16 + a % 16, b);
        cJSON_AddStringToObject(network, "address", net);
        cJSON_AddNumberToObject(network, "prefix_len", 24);
        cJSON_AddStringToObject(pool, "domain-name", "lan.example.net");
        cJSON_AddStringToObject(pool, "default-lease-time", "1 0 0");
        // The range covers .100 to .199, so the router at .1 and the static leases at .20 and .21
        // lie outside it. Changing one of these means checking the others.
        std::snprintf(text, sizeof text, "172.%d.%d.100-172.%d.%d.199", 16 + a % 16, b, 16 + a % 16, b);
        object(object(pool, "address-ranges"), text);
        cJSON *leases = object(pool, "addresses");
        for (int h = 20; h <= 21; ++h) {
            std::snprintf(text, sizeof text, "172.%d.%d.%d", 16 + a % 16, b, h);
            cJSON *lease = object(leases, text);
            std::snprintf(text, sizeof text, "00:11:22:%02x:%02x:%02x", a, b, h);
            cJSON_AddStringToObject(lease, "mac-address", text);
            cJSON_AddStringToObject(lease, "description", "printer");
        }
        // The router's address is also the pool's first name server, so `text` must not be
        // overwritten until both entries have been added.
        std::snprintf(text, sizeof text, "172.%d.%d.1", 16 + a % 16, b);
        object(object(pool, "routers"), text);
        cJSON *dns = object(pool, "domain-name-servers");
        object(dns, text);
        object(dns, "192.0.2.53");
        cJSON *options = object(pool, "options");
        cJSON_AddStringToObject(object(options, "66"), "option-data", "ascii-text tftp.example.net");
        cJSON_AddStringToObject(object(options, "42"), "option-data", "ip 192.0.2.123");
    }
}

// Site-to-site IPsec VPNs of a hub, each with its own IKE gateway, over one
// pair of proposals and policies.
void add_ipsec_vpns(cJSON *root, const Scale &scale)
{
    if (scale.ipsec_vpns <= 0)
        return;
    cJSON *security = object_in(root, "security");
    // The fixed part goes in first, with "gateways" and "vpns" left empty for the loop to fill.
    // The two lookups after it rely on these exact names; if the literal failed to parse, they
    // would find nothing to add to.
    add_members(security, R"({
        "ike": {"proposals": {"ike-prop": {"authentication-algorithm": "sha2-256", "encryption-algorithm": "aes256",
                                           "dh-group": "14"}},
                "policies": {"ike-pol": {"ikelifetime": 86400,
                                         "pre-shared-key": {"type": "aes", "password": "9D2E77A1"},
                                         "proposals": {"ike-prop": {}}}},
                "gateways": {}},
        "ipsec": {"proposals": {"esp-prop": {"authentication-algorithm": "sha2-256", "encryption-algorithm": "aes256",
                                             "protocol": "esp"}},
                  "policies": {"esp-pol": {"lifetime_seconds": 3600, "proposals": {"esp-prop": {}}}},
                  "vpns": {}}
    })");
    cJSON *gateways = cJSON_GetObjectItem(cJSON_GetObjectItem(security, "ike"), "gateways");
    cJSON *vpns = cJSON_GetObjectItem(cJSON_GetObjectItem(security, "ipsec"), "vpns");
    for (int v = 1; v <= scale.ipsec_vpns; ++v) {
        // Gateway and VPN share this name but live in different collections, and the VPN's
        // "gateway" member refers to the former by it. The policy names "ike-pol" and "esp-pol"
        // likewise have to match the keys in the literal above.
        const std::string name = "site-" + std::to_string(v);
        cJSON *gateway = object(gateways, name);
        cJSON_AddStringToObject(gateway, "description", ("branch " + std::to_string(v)).c_str());
        cJSON_AddStringToObject(gateway, "version", "v2-only");
        cJSON_AddStringToObject(gateway, "ike-policy", "ike-pol");
        cJSON_AddStringToObject(gateway, "local-interface", "gigabitethernet 1/0/1");
        cJSON_AddStringToObject(gateway, "remote-address", host(198, 18 + (v >> 16), v >> 8, v).c_str());
        cJSON_AddStringToObject(gateway, "mode", "policy-based");
        cJSON *dpd = object(gateway, "dead-peer-detection");
        cJSON_AddStringToObject(dpd, "action", "restart");
        cJSON_AddNumberToObject(dpd, "delay", 10);
        cJSON_AddNumberToObject(dpd, "timeout", 60);
        cJSON *vpn = object(vpns, name);
        cJSON_AddStringToObject(vpn, "description", ("to branch " + std::to_string(v)).c_str());
        cJSON_AddStringToObject(vpn, "keing-mode", "ike");
        cJSON_AddStringToObject(vpn, "conn_type", "policy-based");
        cJSON *vpn_ike = object(vpn, "ike");
        cJSON_AddStringToObject(vpn_ike, "establish-criteria", "immediate");
        cJSON_AddStringToObject(vpn_ike, "gateway", name.c_str());
        cJSON_AddStringToObject(vpn_ike, "ipsec-policy", "esp-pol");
        cJSON_AddBoolToObject(vpn_ike, "rekey", true);
        cJSON_AddBoolToObject(vpn, "enable", true);
    }
}

// The system services every router configures once: they do not grow, but
// every document pays for them.
void add_services(cJSON *root, const Scale &scale)
{
    // `services` is a switch: any positive value adds the same text once.
    if (scale.services <= 0)
        return;
    static constexpr const char *text = R"({
        "hostnames": {"edge-1": {}, "u2 edge-2": {}},
        "vrfs": {"mgmt": {"description": "out-of-band management"},
                 "red": {"description": "customer red", "rd": "65000:10", "export-targets": {"65000:10": {}},
                         "import-targets": {"65000:10": {}, "65000:20": {}}}},
        "syslog": {"number_of_logs": 5, "file_size": 512,
                   "files": {"security": {"severity": "warning", "match": {"processes": {"sshd": {}}}}},
                   "failure-login": true,
                   "hosts": {"logs.example.net": {"host-ip": "192.0.2.50", "severity": "info", "transport": "udp",
                                                  "port": 514, "vrf-instance": "mgmt"}}},
        "alarms": {"cpu-util-high": 90, "cpu-util-low": 70, "enabled-journaled-alarms": "3,21,22"},
        "snmp-server": {"enable": true, "sys-contact": "noc@example.net", "sys-location": "Rack 4, Hall B",
                        "communities": {"public 0 ro 1 any 1 any": {}},
                        "sinks": {"192.0.2.60": {"version": "v2c", "community": "public"}}},
        "dhcp-relay": {"enable": true, "information-option-enable": true, "remote-id": "edge-1"},
        "tracking": {"tracks": {"track 1": {"desc": "gateway reachable", "enable": true}},
                     "conditions": {"track 1 1": {"condition-type": "interface",
                                                  "interface": "gigabitethernet 1/0/1", "interface-state": "up",
                                                  "vrf-instance": "default"}}},
        "dns": {"enable": true, "servers": {"192.0.2.53 default": {}, "10.20.0.53 mgmt": {}},
                "domain-name": "example.net"},
        "ntp": {"enable": true, "ntp_remote_peers": {"server 192.0.2.123 default": {"iburst": true,
                                                                                     "ntp-version": 4}}}
    })";
    // The members are appended without a lookup, so this has to run before add_vrf_pools, which
    // then extends the "vrfs" object from this text with its tenants. The VRF "red" named by some
    // static routes is also defined here.
    add_members(root, text);
    // The system settings, management access and the services of the same
    // sizes as the example configuration holds them.
    add_members(root, R"json(
        {"system": {"adminuser_enable": false, "jumbo": true, "fan-speed-auto": true, "confirm-timeout": 300,
        "banner-login": "Authorised access only", "mpls": {"lb-ip": true}, "dhcp-boot-autoconfig": false,
        "inet-options": {"pmtud-mode": "strict", "pmtu-min": 552, "source-route": false, "source-route-v6": false},
        "arp": {"reachable-time": 300, "static-arps": {"default 198.51.100.7": {"iface": "gigabitethernet 1/0/2",
        "mac-address": "00:11:22:33:44:55"}, "red 10.100.0.9": {"iface": "port-channel 1.100",
        "mac-address": "00:11:22:33:44:66"}}},
        "ipv6-nd": {"static-nds": {"1 2001:db8:0:2::9": {"iface": "gigabitethernet 1/0/2",
        "mac-address": "00:00:5e:00:53:01"}}}, "prompt": "edge-1"},
        "remote-connect": {"telnet-server": {"enable": false}, "ssh-server": {"enable": true,
        "access-addresses": "admins", "authentication-retries": 3, "encryption-algorithms": {"3des-cbc": false},
        "port": 22}, "ssh-client": {"username": "backup", "password": {"password": "9A3F0C11"},
        "sources": {"1": {"address": "10.255.255.1"}}}, "tftp-client": {"timeout": 10}},
        "clock": {"tz_name": "GMT+3"}, "access": {"source-vrf": {"http": "mgmt", "ssh": "mgmt", "tftp": "mgmt"},
        "users": {"admin": {"hash": {"hash": "$6$rounds=5000$Qv1x$3nYk"}, "perm_level": 15},
        "operator": {"hash": {"hash": "$6$rounds=5000$Zt8w$hQ2p"}, "perm_level": 5, "user-mode": "operator"}},
        "aaa-login-lists": {"remote": {"methods": {"radius": {}, "tacacs": {}, "local": {}}}},
        "radius-server-global": {"timeout": 5, "retransmit": 2},
        "radius-servers": {"192.0.2.10 mgmt": {"key": {"type": "ascii-text", "password": "8CB7Ea1bC2"},
        "priority": 1, "usage": "all"}},
        "radius-profiles": {"corporate": {"description": "RADIUS of the head office",
        "servers": {"192.0.2.10 mgmt": {}}}}, "tacacs-servers": {"192.0.2.20": {"key": {"type": "ascii-text",
        "password": "A47C0D9e31"}, "port": 49}}, "lines": {"console": {"exec-timeout": 0, "login-list": "default"},
        "ssh": {"exec-timeout": 600, "login-list": "remote"}}},
        "cluster": {"cluster-interface": "gigabitethernet 1/0/5", "mgmt-ip-prefix": {"address": "10.9.0.1",
        "prefix_len": 24}, "units": {"1": {"mac-address": "00:11:22:33:44:01"},
        "2": {"mac-address": "00:11:22:33:44:02"}}, "enable": false},
        "schedulers": {"office-hours": {"start-date": "00:00:00 1 January 2027",
        "days": {"monday": {"all-day": false, "timers": {"08:00-18:00": {}}}, "saturday": {"all-day": true}}}},
        "failovers": {"1": {"ip-source": {"type": 1, "value": "10.30.0.1"}, "remote-address": "10.30.0.2",
        "vrrp-group": 1}}, "archive": {"path": "flash:/archive", "time-period": 1440, "auto-save": true,
        "count_backup": 10}, "zabbixes": {"mgmt": {"active-server": "192.0.2.80", "active-server-port": 10051,
        "hostname": "edge-1", "remote-commands": false, "enable": true}},
        "zabbix-proxies": {"1": {"hostname": "edge-proxy", "server": "192.0.2.81", "config-retrieve": 3600,
        "enable": false}}, "content-provider": {"description": "regional cache", "host-address": "cdn.example.net",
        "host-port": 443, "storage-device": "usb1", "reboot-time": "04:30:00 1 January 2027",
        "reboot-day": "sunday", "enable": true}, "mailserver-domains": {"corp": {"desc": "corporate mail",
        "domain": "example.net", "server-ip": "10.20.0.25", "enable": true}},
        "mailservers": {"mx": {"domain-name": "mx.example.net", "tls-enable": true, "mail-size": 10240,
        "enable": true}}, "crypto-sync": {"del-option": false, "enable": true},
        "crypto-pki": {"trustpoints": {"edge": {"enrollment": {"enroll-type": "selfsigned",
        "selfsigned": {"lifetime": 365}}, "subject-name": {"cn": "edge-1.example.net", "o": "Example"},
        "ip-source": {"type": 1, "value": "10.255.255.1"}, "enable": true}}, "server": {"trustpoint-name": "edge",
        "lifetime": 730, "enable": false}}, "tftp-servers": {"mgmt": {"local-port": 69, "enable": true}}}
    )json");
}

// Firewall rules of zone pairs, numbered downwards within each pair, over
// the protocol, port and address matches a firewall mostly holds.
void add_firewall_rules(cJSON *root, const Scale &scale)
{
    if (scale.firewall_rules <= 0)
        return;
    constexpr int per_pair = 50;
    // Rounded up to whole pairs, and each pair gets its full 50 rules: a request for 120 gives
    // (120 + 49) / 50 = 3 pairs and so 150 rules. Scale values that are not multiples of 50
    // therefore produce more rules than asked for.
    const int pairs_count = (scale.firewall_rules + per_pair - 1) / per_pair;
    cJSON *security = object_in(root, "security");
    cJSON *zones = object(security, "zones");
    cJSON *pairs = object(security, "zone-pairs");
    cJSON *rules = object(security, "zone-pair-rules");
    // Pairs of zones: z1 to z2, z1 to z3, ..., as many zones as the pairs need.
    int zone_count = 2;
    // n zones allow n * (n - 1) ordered pairs, as z1 to z2 differs from z2 to z1. For 3 pairs, two
    // zones allow 2 and are too few, while three allow 6, so the loop stops at 3.
    while (zone_count * (zone_count - 1) < pairs_count)
        ++zone_count;
    for (int z = 1; z <= zone_count; ++z)
        cJSON_AddStringToObject(object(zones, "z" + std::to_string(z)), "description", "zone");
    int made = 0;
    // `made` is tested in both loops so that the walk ends as soon as enough pairs exist. With 3
    // pairs over three zones these are "z1 z2", "z1 z3" and "z2 z1"; a zone paired with itself is
    // skipped and not counted.
    for (int from = 1; from <= zone_count && made < pairs_count; ++from) {
        for (int to = 1; to <= zone_count && made < pairs_count; ++to) {
            if (from == to)
                continue;
            ++made;
            char pair_text[32];
            std::snprintf(pair_text, sizeof pair_text, "z%d z%d", from, to);
            const std::string pair = pair_text;
            cJSON_AddStringToObject(object(pairs, pair), "description", "between zones");
            for (int r = per_pair; r >= 1; --r) {
                // Rules sit in one flat collection, keyed by the pair and a number: "z1 z2 500"
                // comes first and "z1 z2 10" last. The prefix must equal the key used in
                // "zone-pairs", since nothing else ties a rule to its pair.
                cJSON *rule = object(rules, pair + " " + std::to_string(r * 10));
                if (r % 4 == 0)
                    cJSON_AddStringToObject(rule, "description", ("rule " + std::to_string(r)).c_str());
                // Action, description, logging and protocol follow separate remainders of the rule
                // number. Rule 20 of a pair is a described "deny" for UDP port 1020 without
                // logging; rule 15 is a logged "deny" for TCP port 1015.
                cJSON_AddStringToObject(rule, "action", r % 5 == 0 ? "deny" : "permit");
                if (r % 3 == 0)
                    cJSON_AddBoolToObject(rule, "log", true);
                cJSON *match = object(rule, "match");
                cJSON *protocol = object(match, "protocol");
                cJSON_AddBoolToObject(protocol, "invert", false);
                cJSON_AddStringToObject(protocol, "protocol", r % 2 ? "tcp" : "udp");
                cJSON *port = object(match, "destination_port");
                cJSON_AddBoolToObject(port, "invert", false);
                cJSON_AddStringToObject(port, "data_type", "port");
                cJSON_AddStringToObject(port, "data", std::to_string(1000 + r).c_str());
                cJSON *source = object(match, "source_address");
                cJSON_AddBoolToObject(source, "invert", false);
                cJSON_AddStringToObject(source, "data_type", "address-range");
                const std::string low = host(10, from, to, 0), high = host(10, from, to, 255);
                cJSON_AddStringToObject(source, "data", (low + "-" + high).c_str());
                cJSON_AddBoolToObject(rule, "enable", true);
            }
        }
    }
}

// Source NAT rule sets towards the uplink, each with its pool.
void add_nat_rules(cJSON *root, const Scale &scale)
{
    if (scale.nat_rules <= 0)
        return;
    constexpr int per_set = 50;
    cJSON *source = object(object_in(root, "nat"), "source");
    cJSON *pools = object(source, "pools");
    cJSON *sets = object(source, "rulesets");
    // The condition rounds up to whole sets without a separate count: for 120 rules the limit is
    // 169, so sets 1 to 3 are made (150 fits, 200 does not) with 150 rules in all.
    for (int s = 1; s * per_set <= scale.nat_rules + per_set - 1; ++s) {
        const std::string pool_name = "pool-" + std::to_string(s);
        cJSON *range = object(object(pools, pool_name), "address_range");
        cJSON_AddStringToObject(range, "start_address", host(198, 51, s, 10).c_str());
        cJSON_AddStringToObject(range, "end_address", host(198, 51, s, 20).c_str());
        cJSON *set = object(sets, "to-wan-" + std::to_string(s));
        cJSON *to = object(set, "to");
        cJSON_AddStringToObject(to, "ruleset_type", "interface");
        cJSON_AddStringToObject(to, "interface", "gigabitethernet 1/0/1");
        // Unlike firewall rules, these are nested inside their own set, so "rule 10" to "rule 500"
        // can repeat from set to set. They are also numbered upwards.
        cJSON *rules = object(set, "rules");
        for (int r = 1; r <= per_set; ++r) {
            cJSON *rule = object(rules, "rule " + std::to_string(r * 10));
            cJSON *address = object(object(rule, "match"), "source_address");
            cJSON_AddBoolToObject(address, "invert", false);
            cJSON_AddStringToObject(address, "data_type", "address-range");
            cJSON_AddStringToObject(address, "data", (host(10, s, r, 0) + "-" + host(10, s, r, 255)).c_str());
            cJSON *then = object(rule, "then");
            cJSON_AddStringToObject(then, "nat_type", "pool");
            cJSON_AddStringToObject(then, "pool", pool_name.c_str());
            cJSON_AddBoolToObject(rule, "enable", true);
        }
    }
}

// PPP client tunnels of a concentrator, PPPoE, PPTP and L2TP in turn, each
// with two users in the flat "ppp-users" section: "pptp-client 1" is a
// prefix of "pptp-client 10", so the owner rule is part of every lookup.
void add_ppp_clients(cJSON *root, const Scale &scale)
{
    if (scale.ppp_tunnels <= 0)
        return;
    cJSON *tunnels = object_in(root, "tunnels");
    cJSON *users = object_in(root, "ppp-users");
    // Ties a tunnel kind to its collection, the start of its key there and the start of its users'
    // keys. The last two end in a space, so the number can be appended directly. The tunnel's key
    // and its owner name differ: "pptp 4" owns users under "pptp-client 4".
    struct Client {
        const char *collection, *kind, *owner;
    };
    constexpr Client clients[] = {{"pppoes", "pppoe ", "pppoe-client "},
                                  {"pptps", "pptp ", "pptp-client "},
                                  {"l2tps", "l2tp ", "l2tp-client "}};
    for (int t = 0; t < scale.ppp_tunnels; ++t) {
        const Client &client = clients[t % 3];
        // The kinds take turns, so the number advances once every three tunnels and counts
        // separately for each kind. t = 10 is a PPTP client (10 % 3 is 1) with number 10 / 3 + 1 =
        // 4.
        const std::string number = std::to_string(t / 3 + 1);
        // The collection is created when its first tunnel needs it, so with two tunnels there is
        // no "l2tps" member.
        cJSON *tunnel = object(object_in(tunnels, client.collection), client.kind + number);
        cJSON_AddStringToObject(tunnel, "description", ("subscriber " + number).c_str());
        // The remainder 0 is the PPPoE row of the table, which runs over an interface; the other
        // two kinds are reached by an address. Reordering the table would break this match.
        if (t % 3 == 0) {
            cJSON_AddStringToObject(tunnel, "interface", "gigabitethernet 1/0/2");
            cJSON_AddNumberToObject(tunnel, "mtu", 1492);
        } else {
            cJSON_AddStringToObject(tunnel, "remote-address", host(203, 0, 113 + t / 65536, t / 256).c_str());
        }
        cJSON_AddBoolToObject(tunnel, "ignore-default-route", true);
        cJSON_AddBoolToObject(tunnel, "enable", true);
        for (const char *user : {" alice", " bob"}) {
            // The key joins owner, number and user, as in "pptp-client 4 alice". The space before
            // the user ends the number, which is what separates the users of client 1 from those
            // of client 10.
            cJSON *password = object(object(users, client.owner + number + user), "password");
            cJSON_AddStringToObject(password, "type", "aes");
            cJSON_AddStringToObject(password, "password", "1B7C");
        }
    }
}

// A pool of `vrf` with its network and one range.
cJSON *add_vrf_pool(cJSON *pools, const std::string &name, const char *address, int length, const char *range,
                    const std::string &vrf)
{
    cJSON *pool = object(pools, name);
    cJSON *network = object(pool, "network");
    cJSON_AddStringToObject(network, "address", address);
    cJSON_AddNumberToObject(network, "prefix_len", length);
    object(object(pool, "address-ranges"), range);
    cJSON_AddStringToObject(pool, "vrf-instance", vrf.c_str());
    return pool;
}

// DHCP and DHCPv6 pools of a multi-tenant router: a tenth as many VRFs as
// pools, each VRF serving both, the pools of one VRF spread over the section.
void add_vrf_pools(cJSON *root, const Scale &scale)
{
    if (scale.vrf_pools <= 0)
        return;
    // At least one VRF, so that fewer than ten pools still have an owner and the remainder below
    // never divides by zero. 25 pools give 2 VRFs.
    const int vrf_count = std::max(1, scale.vrf_pools / 10);
    cJSON *vrfs = object_in(root, "vrfs");
    for (int v = 1; v <= vrf_count; ++v) {
        cJSON *vrf = object(vrfs, "tenant-" + std::to_string(v));
        cJSON_AddStringToObject(vrf, "description", "tenant");
        cJSON_AddBoolToObject(vrf, "dhcp-server-enable", true);
        cJSON_AddBoolToObject(vrf, "dhcp6-server-enable", true);
    }
    cJSON *server = object_in(root, "dhcp-server");
    cJSON_AddBoolToObject(server, "enable", true);
    cJSON *pools = object_in(server, "pools");
    cJSON *server6 = object_in(root, "dhcp6-server");
    cJSON_AddBoolToObject(server6, "enable", true);
    cJSON *pools6 = object_in(server6, "pools");
    for (int p = 1; p <= scale.vrf_pools; ++p) {
        // Consecutive pools go to different VRFs once there is more than one: with 2 VRFs, pool 1
        // belongs to tenant-2, pool 2 to tenant-1 and pool 3 to tenant-2 again. The result stays
        // within 1 to vrf_count, so the VRF named here has been created above.
        const std::string vrf = "tenant-" + std::to_string(1 + p % vrf_count);
        const int a = p >> 8 & 255, b = p & 255;
        char network[64], range[64], router[32];
        std::snprintf(network, sizeof network, "10.%d.%d.0", a, b);
        std::snprintf(range, sizeof range, "10.%d.%d.100-10.%d.%d.199", a, b, a, b);
        std::snprintf(router, sizeof router, "10.%d.%d.1", a, b);
        object(object(add_vrf_pool(pools, "tenant-pool-" + std::to_string(p), network, 24, range, vrf), "routers"),
               router);
        std::snprintf(network, sizeof network, "2001:db8:%x:%x::", a, b);
        std::snprintf(range, sizeof range, "2001:db8:%x:%x::100-2001:db8:%x:%x::1ff", a, b, a, b);
        add_vrf_pool(pools6, "tenant-pool6-" + std::to_string(p), network, 64, range, vrf);
    }
}

// QoS policy maps, each with three classes of its own over the shared class
// maps and its class-default, in the shared "classes" section.
void add_qos_policies(cJSON *root, const Scale &scale)
{
    if (scale.qos_policies <= 0)
        return;
    cJSON *qos = object_in(root, "qos");
    cJSON *class_maps = object(qos, "class-maps");
    // The three names are used again in the loop below as the last word of the class keys, so a
    // rename has to be made in both places.
    for (const char *name : {"voice", "video", "bulk"}) {
        cJSON *map = object(class_maps, name);
        cJSON_AddStringToObject(map, "description", name);
        cJSON_AddNumberToObject(object(map, "match"), "dscp", 46);
    }
    cJSON *policies = object(qos, "policy-maps");
    cJSON *classes = object(qos, "classes");
    for (int p = 1; p <= scale.qos_policies; ++p) {
        const std::string name = "site-" + std::to_string(p);
        cJSON_AddNumberToObject(object(object(policies, name), "shape-average"), "bandwidth", 100000);
        // A class is keyed by policy and class map, as in "site-1 voice", and sits beside the
        // policies instead of inside them. Each policy thus adds four entries here, and the three
        // named classes take different treatments: priority, fair queue and policing.
        cJSON *voice = object(object(classes, name + " voice"), "priority");
        cJSON_AddStringToObject(voice, "mode", "strict");
        cJSON_AddNumberToObject(voice, "level", 1);
        cJSON_AddNumberToObject(object(classes, name + " video"), "fair-queue", 32);
        cJSON *police = object(object(classes, name + " bulk"), "police");
        cJSON_AddNumberToObject(police, "bandwidth", 2000);
        cJSON_AddNumberToObject(police, "burst", 100);
        cJSON_AddStringToObject(police, "conform-action", "transmit");
        cJSON_AddStringToObject(police, "exceed-action", "drop");
        cJSON_AddNumberToObject(object(classes, name + " class-default"), "fair-queue", 64);
    }
}

// OSPF processes, each with its areas and a virtual link through every area
// but the backbone, in the routing object's shared sections.
void add_ospf(cJSON *root, const Scale &scale)
{
    if (scale.ospf_processes <= 0)
        return;
    // "routing" usually exists already from the static routes and is extended. The three
    // collections are flat, so areas and virtual links carry the process number in their keys.
    cJSON *routing = object_in(root, "routing");
    cJSON *processes = object(routing, "ospfs");
    cJSON *areas = object(routing, "ospf_areas");
    cJSON *vlinks = object(routing, "ospf_vlinks");
    for (int p = 1; p <= scale.ospf_processes; ++p) {
        const std::string number = std::to_string(p);
        cJSON *process = object(processes, "ospf " + number);
        cJSON_AddStringToObject(object(process, "router-id"), "value", host(10, 255, p, 1).c_str());
        cJSON *networks = object(process, "networks");
        object(networks, "network " + address(40 + p, 0, 0, 16) + " area 0.0.0.0");
        cJSON_AddBoolToObject(process, "enable", true);
        for (int a = 0; a < scale.areas_per_process; ++a) {
            const std::string id = host(0, 0, a / 256, a);
            cJSON *area = object(areas, "area " + number + " " + id);
            if (a % 2)
                cJSON_AddStringToObject(area, "area_type", "normal_or_backbone");
            cJSON_AddBoolToObject(area, "enable", true);
            // Area 0 is the backbone, and OSPF virtual links run through other areas, so it gets
            // none. A process with one area therefore has no virtual link.
            if (a == 0)
                continue;
            cJSON *vlink = object(vlinks, "virtual-link " + number + " " + id + " " + host(10, 254, p, a) + " 1");
            cJSON_AddNumberToObject(vlink, "hello-interval", 10);
            cJSON_AddBoolToObject(vlink, "enable", true);
        }
    }
}

// An MPLS core: every "ip-interfaces" entry so far forwards MPLS and runs
// LDP, under an "mpls" section with its LDP block.
void add_mpls(cJSON *root, const Scale &scale)
{
    if (scale.mpls <= 0)
        return;
    cJSON *entry;
    // Walks the entries as a linked list, which works for an object as well as for an array. If
    // either lookup finds nothing, the loop has no passes. Members are added inside an entry, not
    // to the list being walked, so the walk is not disturbed. Entries added by a later section
    // would miss these settings.
    cJSON_ArrayForEach(entry, cJSON_GetObjectItem(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces"))
    {
        cJSON_AddBoolToObject(entry, "mpls-enable", true);
        cJSON_AddBoolToObject(entry, "ldp-enable", true);
        cJSON_AddNumberToObject(entry, "ldp-hello-interval", 5);
    }
    add_members(root, R"({"mpls": {"ldp": {"router-id": {"value": "10.255.255.1"}, "keepalive": 30,
        "neighbors": {"10.255.255.2": {"description": "core peer"}}, "af-ipv4": {"transport-address": "10.255.255.1"},
        "enable": true}}})");
}

// The order is significant. "interfaces" creates "ip-interfaces" for bridges and tunnels to
// extend; cellular and tunnels create "ppp-users" and "tunnels" before the PPP clients join them;
// services and DHCP pools come before the pools of VRFs; MPLS comes last so that it reaches the
// entries of all the earlier sections.
constexpr Section all_sections[] = {
    {"interfaces", add_interfaces},
    {"bridges", add_bridges},
    {"cellular", add_cellular},
    {"tunnels", add_tunnels},
    {"static routes", add_static_routes},
    {"services", add_services},
    {"network object groups", add_network_groups},
    {"access lists", add_access_lists},
    {"DHCP pools", add_dhcp_pools},
    {"IPsec VPNs", add_ipsec_vpns},
    {"firewall rules", add_firewall_rules},
    {"source NAT rules", add_nat_rules},
    {"PPP client tunnels", add_ppp_clients},
    {"DHCP pools of VRFs", add_vrf_pools},
    {"QoS policy maps", add_qos_policies},
    {"OSPF processes", add_ospf},
    {"MPLS", add_mpls},
};

// cJSON_Print returns a buffer from cJSON's allocator, which is malloc unless hooks are installed,
// so it has to be released with free and not with delete.
struct TextFree {
    void operator()(char *text) const { std::free(text); }
};

}  // namespace

// A view of the static table, valid for the whole run of the program. It allows a caller to build
// or measure sections one by one, in the same order as generate() uses.
std::span<const Section> sections()
{
    return all_sections;
}

// A positive `copies` takes precedence, and the section counts are then ignored. Otherwise the
// document is built from the table and returned as indented JSON; an empty string means that
// printing failed.
std::string generate(const Scale &scale)
{
    if (scale.copies > 0) {
        std::ifstream file(TARNIX_EXAMPLE, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration. A file that cannot be opened gives an empty string, which is
        // passed on like any other content.
        const std::string example((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return replicate(example, scale.copies);
    }
    // The root owns everything the sections attach, so one cJSON_Delete frees the whole tree on
    // return. The printed text is a separate buffer with its own deleter, copied into the returned
    // string before it is freed.
    std::unique_ptr<cJSON, void (*)(cJSON *)> root(cJSON_CreateObject(), cJSON_Delete);
    for (const Section &section : sections())
        section.add(root.get(), scale);
    std::unique_ptr<char, TextFree> text(cJSON_Print(root.get()));
    return text ? std::string(text.get()) : std::string();
}

}  // namespace bench
