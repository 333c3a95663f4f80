// Routing keys that a line prints as itself, as its header or as the object
// of its command: a key that is not the name it stands for is refused before
// it can forge a line.
#include "routing/routing_support.h"
#include "support/forged_keys.h"

using namespace routing_test;

namespace {

// Puts the members into one BGP instance. Unit 0 is not shown in the header, so texts built on
// this start with "0 router bgp 100". No comma is added, so an empty string would still give valid
// JSON.
std::string bgp(const std::string &members)
{
    return routing_doc(R"("bgps": {"u0 bgp 100": {)" + members + "}}");
}

// Puts the members beside a service named s. Pseudowires and autodiscoveries are printed inside
// the service their second word names, so "pw s exit" gets as far as having its key checked
// because "p2p s" exists. An entry whose service does not exist is passed over without an error.
std::string l2vpn(const std::string &members)
{
    // The comma is already written, so members must hold at least one member: cJSON does not
    // accept a comma before a closing brace. A case that needs other services has to spell out its
    // whole document, as the one with "bgp 1" does.
    return R"({"mpls": {"l2vpn": {"eomplses": {"p2p s": {}}, )" + members + "}}}";
}

}  // namespace

// A row holds the document, the text printed before the refusal, the function that refuses and its
// message. The text ends with the header around the bad key, which shows that the check comes
// before the key's own line is printed and not after it.
TEST(RoutingKeys, ForgedKeysAreRefused)
{
    test::expect_forged_keys({
        {"an OSPF network that is no network line",
         routing_doc(R"("ospfs": {"ospf 1": {"networks": {"exit": {}, "neighbor 10.0.0.1": {}}, "enable": true}})"),
         "0 router ospf 1\n", "parse_routing_ospf", "bad key 'exit' in 'networks' object"},
        {"an OSPF network without its area",
         routing_doc(R"("ospfs": {"ospf 1": {"networks": {"network 10.0.0.0/8": {}}}})"), "0 router ospf 1\n",
         "parse_routing_ospf", "bad key 'network 10.0.0.0/8' in 'networks' object"},
        {"an OSPF network with more words",
         routing_doc(R"("ospfs": {"ospf 1": {"networks": {"network 10.0.0.0/8 area 0 exit": {}}}})"),
         "0 router ospf 1\n", "parse_routing_ospf", "bad key 'network 10.0.0.0/8 area 0 exit' in 'networks' object"},
        {"a RIP network that is no prefix", routing_doc(R"("rip": {"networks": {"network exit": {}}})"),
         "0 router rip\n", "parse_routing_rip", "bad key 'network exit' in 'networks' object"},
        {"a BGP network that is another command",
         bgp(R"("afs": {"ipv4-unicast": {"networks": {"neighbor 10.0.0.1": {}}}})"),
         "0 router bgp 100\n1 address-family ipv4 unicast\n", "print_router_bgp_af_attrs",
         "bad key 'neighbor 10.0.0.1' in 'networks' object"},
        {"an MD5 key named exit",
         routing_doc(R"("key-chains": {"kc": {"md5-keys": {"exit": {"key-string": {"type": "md5",
                                                                                     "password": "P"}}}}})"),
         "0 key-chain kc\n", "parse_routing_key_chain", "bad key 'exit' in 'md5-keys' object"},
        {"an empty MD5 key", routing_doc(R"("key-chains": {"kc": {"md5-keys": {"": {}}}})"), "0 key-chain kc\n",
         "parse_routing_key_chain", "bad key '' in 'md5-keys' object"},
        {"an instance family of two words", bgp(R"("afs": {"x exit": {}})"), "0 router bgp 100\n",
         "print_router_bgp_af_attrs", "bad key 'x exit' in 'afs' object"},
        {"an empty instance family", bgp(R"("afs": {"": {}})"), "0 router bgp 100\n", "print_router_bgp_af_attrs",
         "bad key '' in 'afs' object"},
        {"a peer-group family", bgp(R"("groups": {"G": {"afs": {"ipv4 exit": {}}}})"),
         "0 router bgp 100\n1 peer-group G\n", "print_router_bgp_group_afs", "bad key 'ipv4 exit' in 'afs' object"},
        {"a neighbour family", bgp(R"("neighbors": {"10.0.0.1": {"afs": {"vpnv4-unicast": {}}}})"),
         "0 router bgp 100\n1 neighbor 10.0.0.1\n", "print_router_bgp_neighbor_attrs",
         "bad key 'vpnv4-unicast' in 'afs' object"},
        {"a confederation peer of two words", bgp(R"("confederation-peers": {"65001 exit": {}})"),
         "0 router bgp 100\n", "parse_routing_bgps", "bad key '65001 exit' in 'confederation-peers' object"},
        {"an AS range of two words",
         bgp(R"("listen-ranges": {"10.0.0.0/8": {"as-ranges": {"100 exit": {}}}})"),
         "0 router bgp 100\n1 listen-range 10.0.0.0/8\n", "print_router_bgp_listen_range_attrs",
         "bad key '100 exit' in 'as-ranges' object"},
        {"an L2VPN service of another kind", R"({"mpls": {"l2vpn": {"eomplses": {"bgp 1": {}}}}})",
         "0 mpls\n1 l2vpn\n", "parse_mpls_l2vpn", "bad key 'bgp 1' in 'eomplses' object"},
        {"a pseudowire header that is another command", l2vpn(R"("pws": {"pw s exit": {}})"),
         "0 mpls\n1 l2vpn\n2 p2p s\n", "print_pw", "bad key 'pw s exit' in 'pws' object"},
        {"an autodiscovery route target of two words",
         l2vpn(R"("autodiscoveries": {"bgp s": {"export-targets": {"1:1 exit": {}}}})"),
         "0 mpls\n1 l2vpn\n2 p2p s\n3 autodiscovery bgp\n", "print_mpls_l2vpn_autodiscovery_rt",
         "bad key '1:1 exit' in 'export-targets' object"},
        {"a VRF route target that is no target", R"({"vrfs": {"red": {"import-targets": {"exit": {}}}}})",
         "0 ip vrf red\n", "print_vrf_routing", "bad key 'exit' in 'import-targets' object", CATEGORY_VRF},
        {"a prefix-list prefix with more words", routing_doc(R"("pls": {"p": {"ples": {"10.0.0.0/8 exit": {}}}})"),
         "0 ip prefix-list p\n", "parse_routing_pl", "bad key '10.0.0.0/8 exit' in 'ples' object"},
        {"a prefix-list group of two words", routing_doc(R"("ipv6-pls": {"p": {"ipv6-ples": {"g exit": {}}}})"),
         "0 ipv6 prefix-list p\n", "parse_routing_pl", "bad key 'g exit' in 'ipv6-ples' object"},
        {"a next hop that is no address",
         routing_doc(R"("route_maps": {"M": {}},
                        "route_map_rules": {"M 1": {"pbr": {"verifiable-nexthops": {"exit": {"metric": 1}}}}})"),
         "0 route-map M\n1 rule 1\n", "parse_routing_route_map_rule_verifiable_nexthops",
         "bad key 'exit' in 'verifiable-nexthops' object"},
        {"an IS-IS NET of two words", routing_doc(R"("isises": {"isis a": {"nets": {"49.0001 exit": {}}}})"),
         "0 router isis a\n", "parse_routing_isis", "bad key '49.0001 exit' in 'nets' object"},
    });
}

// These keys have the right form and must pass the same checks, so a check made too strict shows
// up here. 4294967295, used as a confederation peer and as a pseudowire id, is 2^32 - 1, the
// largest 32-bit value.
TEST(RoutingKeys, NamedKeysPrintAsBefore)
{
    // Some keys go into the line as they stand, such as "network 2001:db8::/32"; others are
    // rewritten, as ipv6-unicast is to "address-family ipv6 unicast". In a prefix list a single
    // word that is no prefix, here grp, is taken as an object group, and an entry without an
    // action prints as deny. The next hop comes out followed by its metric, 2.
    test::expect_named_keys({
        {"an OSPF network",
         routing_doc(R"("ospfs": {"ospf 1": {"networks": {"network 10.0.0.0/8 area 0.0.0.1": {}}}})"),
         "0 router ospf 1\n1 network 10.0.0.0/8 area 0.0.0.1\n0 exit\n0 \n"},
        {"a RIP network", routing_doc(R"("rip": {"networks": {"network 2001:db8::/32": {}}})"),
         "0 router rip\n1 network 2001:db8::/32\n0 exit\n0 \n"},
        {"a BGP family and its network", bgp(R"("afs": {"ipv6-unicast": {"networks": {"network 2001:db8::/32": {}}}})"),
         "0 router bgp 100\n1 address-family ipv6 unicast\n2 network 2001:db8::/32\n1 exit\n0 exit\n0 \n"},
        {"an MD5 key", routing_doc(R"("key-chains": {"kc": {"md5-keys": {"key 255": {}}}})"),
         "0 key-chain kc\n1 key 255\n1 exit\n0 exit\n0 \n"},
        {"a confederation peer and an AS range",
         bgp(R"("confederation-peers": {"4294967295": {}},
                "listen-ranges": {"10.0.0.0/8": {"as-ranges": {"1-65535": {}}}})"),
         "0 router bgp 100\n1 confederation peer 4294967295\n1 listen-range 10.0.0.0/8\n2 as-range 1-65535\n1 exit\n"
         "0 exit\n0 \n"},
        {"a service, its pseudowire and a route target of an address",
         l2vpn(R"("pws": {"pw s neighbor 2001:db8::1 id 4294967295": {}},
                  "autodiscoveries": {"bgp s": {"import-targets": {"10.0.0.1:7": {}}}})"),
         "0 mpls\n1 l2vpn\n2 p2p s\n3 neighbor 2001:db8::1 id 4294967295\n3 exit\n3 autodiscovery bgp\n"
         "4 route-target import 10.0.0.1:7\n3 exit\n2 exit\n1 exit\n0 exit\n0 \n",
         CATEGORY_MPLS},
        {"a prefix-list group and a next hop",
         routing_doc(R"("pls": {"p": {"ples": {"grp": {}}}},
                        "route_maps": {"M": {}},
                        "route_map_rules": {"M 1": {"pbr": {"verifiable-nexthops": {"10.0.0.9": {"metric": 2}}}}})"),
         "0 ip prefix-list p\n1 deny object-group grp\n0 exit\n0 \n0 route-map M\n1 rule 1\n"
         "2 action set ip next-hop verify-availability 10.0.0.9 2\n1 exit\n0 exit\n0 \n"},
    });
}
