// Security keys that a line prints as the object of its command: collectors,
// object-group members, class-map matches, proxy URLs and screen excludes. A
// key that is not the name it stands for is refused before it can forge a line.
#include <string>

#include "support/forged_keys.h"

namespace {

// The arguments are pasted between quotes without escaping, so each must already be valid JSON
// string text. With "macs", "addresses" and "x" the result is {"object-group": {"macs": {"g":
// {"addresses": {"x": {}}}}}}. The group is named g, which is why the expected headers of these
// rows end in g.
std::string group_list(const std::string &kind, const std::string &list, const std::string &member)
{
    return R"({"object-group": {")" + kind + R"(": {"g": {")" + list + R"(": {")" + member + R"(": {}}}}}})";
}

// Nests like group_list(), with the class map named cm. A DSCP key holds the word and the value,
// as in "dscp 64", whereas an ACL key is the bare name.
std::string class_map(const std::string &list, const std::string &member)
{
    return R"({"qos": {"class-maps": {"cm": {")" + list + R"(": {")" + member + R"(": {}}}}}})";
}

}  // namespace

// The third column is the text that came out before the refusal. A member of a group, class map or
// profile fails after its header has been printed, so that header stays without its exit line; a
// collector or a screen exclude fails with nothing printed.
TEST(SecurityKeys, ForgedKeysAreRefused)
{
    // A named local lasts to the end of the test, so it covers the whole table; an unnamed
    // temporary would be destroyed at the semicolon.
    test::Env features("TARNIX_FEATURES", nullptr);
    // The message quotes a key of plain words in full but shows '?' for one with a line break,
    // which keeps the log entry on one line. In the raw strings \n is the JSON escape, which the
    // JSON parser turns into the real line break. Two rows sit one past a limit: port 65536, where
    // 16 bits end at 65535, and DSCP 64, where six bits end at 63.
    test::expect_forged_keys({
        {"a NetFlow collector split by a line break", R"({"netflow": {"hosts": {"x\nexit": {"port": 1}}}})", "",
         "parse_netflow_hosts", "bad key '?' in 'hosts' object"},
        {"a NetFlow collector that is no address", R"({"netflow": {"hosts": {"x exit": {}}}})", "",
         "parse_netflow_hosts", "bad key 'x exit' in 'hosts' object"},
        {"an sFlow collector split by a line break", R"({"sflow": {"hosts": {"10.0.0.1\nexit": {}}}})", "",
         "print_sflow_host", "bad key '?' in 'hosts' object"},
        {"an sFlow collector with a VRF of two words", R"({"sflow": {"hosts": {"10.0.0.1 a b": {}}}})", "",
         "print_sflow_host", "bad key '10.0.0.1 a b' in 'hosts' object"},
        {"a group MAC with more words", group_list("macs", "addresses", "00:11:22:33:44:55 exit"),
         "0 object-group mac g\n", "parse_object_group_macs",
         "bad key '00:11:22:33:44:55 exit' in 'addresses' object"},
        {"a port range of two words", group_list("services", "portranges", "80 exit"), "0 object-group service g\n",
         "parse_object_group_services", "bad key '80 exit' in 'portranges' object"},
        {"a port beyond the last", group_list("services", "portranges", "1-65536"), "0 object-group service g\n",
         "parse_object_group_services", "bad key '1-65536' in 'portranges' object"},
        {"an address-port pair with more words", group_list("address-ports", "pairs", "10.0.0.1 80 exit"),
         "0 object-group address-port g\n", "parse_object_group_address_ports",
         "bad key '10.0.0.1 80 exit' in 'pairs' object"},
        {"an application of two words", group_list("applications", "apps", "http exit"),
         "0 object-group application g\n", "parse_object_groups_apps", "bad key 'http exit' in 'apps' object"},
        {"a group URL of two words", group_list("urls", "urls", "a.example exit"), "0 object-group url g\n",
         "parse_object_group_urls", "bad key 'a.example exit' in 'urls' object"},
        {"a class-map DSCP that is no DSCP", class_map("dscps", "dscp 46 exit"), "0 class-map cm\n",
         "parse_qos_class_map_dscps", "bad key 'dscp 46 exit' in 'dscps' object"},
        {"a class-map DSCP beyond the last", class_map("dscps", "dscp 64"), "0 class-map cm\n",
         "parse_qos_class_map_dscps", "bad key 'dscp 64' in 'dscps' object"},
        {"a class-map ACL of two words", class_map("acls", "a exit"), "0 class-map cm\n", "parse_qos_class_map_acls",
         "bad key 'a exit' in 'acls' object"},
        {"a proxy URL of two words",
         R"({"http-proxy": {"profiles": {"p": {"urls": {"a.example exit": {"action": "deny"}}}}}})",
         "0 ip http profile p\n", "parse_profiles", "bad key 'a.example exit' in 'urls' object"},
        {"a spoofing exclude that is no prefix",
         R"({"security": {"firewall-screen": {"recon": {"spoofing": {"excludes": {"exit": {}}}}}}})", "",
         "parse_security_firewall_screen_recon", "bad key 'exit' in 'excludes' object"},
    });
}

// Guards against checks that are too strict. The keys include the ends of ranges, 0-65535 for
// ports, 63 for DSCP and 0 for EXP, and a MAC address in capitals, which comes out as written.
TEST(SecurityKeys, NamedKeysPrintAsBefore)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    test::expect_named_keys({
        {"an IPv6 NetFlow collector in a VRF", R"({"netflow": {"hosts": {"2001:db8::1 mgmt": {}}}})",
         "0 netflow collector 2001:db8::1 vrf mgmt\n0 exit\n0 \n"},
        {"an sFlow collector in a VRF", R"({"sflow": {"hosts": {"10.0.0.1 mgmt": {}}}})",
         "0 sflow collector 10.0.0.1 vrf mgmt\n0 exit\n0 \n"},
        {"group members of each form",
         R"({"object-group": {"services": {"s": {"portranges": {"0-65535": {}}}},
                              "macs": {"m": {"addresses": {"AA:BB:CC:DD:EE:FF": {}}}},
                              "address-ports": {"a": {"pairs": {"2001:db8::1 443": {}}}}}})",
         "0 object-group service s\n1 port-range 0-65535\n0 exit\n0 \n0 object-group mac m\n"
         "1 mac address AA:BB:CC:DD:EE:FF\n0 exit\n0 \n0 object-group address-port a\n"
         "1 address-port pair 2001:db8::1 443\n0 exit\n0 \n"},
        {"class-map DSCP and EXP",
         R"({"qos": {"class-maps": {"cm": {"dscps": {"dscp 63": {}}, "mpls-exps": {"mpls-exp 0": {}}}}}})",
         "0 class-map cm\n1 match dscp 63\n1 match mpls-exp 0\n0 exit\n0 \n"},
        {"a spoofing exclude",
         R"({"security": {"firewall-screen": {"recon": {"spoofing": {"excludes": {"192.0.2.0/24": {}}}}}}})",
         "0 ip firewall screen spy-blocking spoofing exclude 192.0.2.0/24\n0 \n"},
    });
}
