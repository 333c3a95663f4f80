// Keys of several words as each kind of printer splits them: a tab between
// two words, two blanks, and a word longer than the field that receives it.
// The kinds differ on purpose, and each must keep what it accepts and what
// it logs: the words of a command are one blank apart; a key read as scanf
// reads words takes any white space, and either refuses a word too long for
// its field or leaves it unread; an address and a VRF are one blank apart;
// a word and its number likewise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/capture.h"

namespace {

// A field of 32 bytes has room for 31 characters and the terminator, so this name is the shortest
// that such a field cannot hold. The tests read it while they run, after the strings at file level
// have been built.
const std::string vrf32(32, 'v');

// One document with the result, text and log lines expected of it. The last two members have
// defaults, so a row that expects no syslog line and uses category 0 can end after its log.
struct Case {
    const char *name;
    std::string json;
    int rc;
    std::string text;
    std::string log;  // the first log line without its "%TARNIX-W-ERR: " (empty: none)
    std::string syslog = "";  // a part of the first syslog line (empty: none)
    int category = 0;
};

// Checks both logs for every row, so a row that names no line also proves that nothing was
// reported. Only the first line of each log is compared; later ones, such as those added by outer
// callers, are left open.
void expect_cases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        const test::Result r = test::convert(c.json, c.category);
        EXPECT_EQ(r.rc, c.rc) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        // An empty list is turned into an empty string, which avoids reading element 0 and lets a
        // missing line show up as an ordinary mismatch.
        const std::string log = r.logs.empty() ? "" : r.logs[0];
        // The prefix is added only when a line is expected; otherwise an empty log would be
        // compared with the bare prefix and fail.
        EXPECT_EQ(log, c.log.empty() ? "" : "%TARNIX-W-ERR: " + c.log) << c.name;
        const std::string syslog = r.syslogs.empty() ? "" : r.syslogs[0];
        // The expected syslog text is only a part of the line, so it is searched for. The empty
        // string is found in any text, so the case without a line needs its own exact comparison.
        if (c.syslog.empty())
            EXPECT_EQ(syslog, "") << c.name;
        else
            EXPECT_NE(syslog.find(c.syslog), std::string::npos) << c.name << ": " << syslog;
    }
}

// Wraps the given members in a document with a single service, "p2p s". The argument is the inside
// of the autodiscoveries object without its braces; the four braces at the end close that object,
// l2vpn, mpls and the root. A key belongs to the service when its second word is s.
std::string l2vpn(const std::string &autodiscoveries)
{
    return R"({"mpls": {"l2vpn": {"eomplses": {"p2p s": {}}, "autodiscoveries": {)" + autodiscoveries + "}}}}";
}

// The output up to the point where the autodiscovery of the service would appear. Followed
// directly by the tail it is the complete output of a service without one. Rows wrap it in
// std::string because two character pointers cannot be added.
const char *const l2vpn_head = "0 mpls\n1 l2vpn\n2 p2p s\n";
// Closes the service, l2vpn and mpls in turn, then adds the blank line that ends the section.
const char *const l2vpn_tail = "2 exit\n1 exit\n0 exit\n0 \n";

}  // namespace

// Shows where a refusal strikes as well as that it happens. The IS-IS and OSPF process keys fail
// before any text, while OSPF areas, RIP networks and L2VPN services fail after the header of
// their parent, which stays in the output. The BGP rows leave only the blank line.
TEST(KeyWords, TheWordsOfACommandAreOneBlankApartAndAtMostEight)
{
    // Two rows succeed or fail in their own way. The route-map rule "M\t1" is one single word, so
    // it does not belong to map M and the map prints without it; "M  1" does begin with M and a
    // blank, so it is refused. A bad autodiscovery key is logged but the result stays 0 and the
    // service is still printed: eight words, "bgp s 3 4 5 6 7 8", give the autodiscovery block,
    // and a ninth makes the same key unreadable.
    expect_cases({
        {"an IS-IS key split by a tab", R"({"routing": {"isises": {"isis\ta": {}}}})", -1, "",
         "<parse_routing_isises> bad key 'isis\ta' in 'isises' object"},
        {"an IS-IS name holding a tab", R"({"routing": {"isises": {"isis a\tb": {}}}})", -1, "",
         "<parse_routing_isises> bad key 'isis a\tb' in 'isises' object"},
        {"an IS-IS key of two blanks", R"({"routing": {"isises": {"isis  a": {}}}})", -1, "",
         "<parse_routing_isises> bad key 'isis  a' in 'isises' object"},
        {"an OSPF key split by a tab", R"({"routing": {"ospfs": {"ospf\t1": {}}}})", -1, "",
         "<parse_routing_ospf> sscanf failed!"},
        {"an OSPF key of two blanks", R"({"routing": {"ospfs": {"ospf  1": {}}}})", -1, "",
         "<parse_routing_ospf> sscanf failed!"},
        {"an OSPF VRF of 32 characters", R"({"routing": {"ospfs": {"ospf 1 vrf )" + vrf32 + R"(": {}}}})", -1, "",
         "<parse_routing_ospf> sscanf failed!"},
        {"an OSPF VRF holding a tab", R"({"routing": {"ospfs": {"ospf 1 vrf a\tb": {}}}})", -1, "",
         "<parse_routing_ospf> sscanf failed!"},
        {"OSPF areas split by a tab and by two blanks",
         R"({"routing": {"ospfs": {"ospf 1": {}}, "ospf_areas": {"area 1\t0.0.0.1": {}, "area 1  0.0.0.2": {}}}})",
         -1, "0 router ospf 1\n", "<parse_routing_ospf> sscanf failed!"},
        {"an OSPF area id of 16 characters",
         R"({"routing": {"ospfs": {"ospf 1": {}}, "ospf_areas": {"area 1 0.0.0.1111111111": {}}}})", -1,
         "0 router ospf 1\n", "<parse_routing_ospf> sscanf failed!"},
        {"a BGP key split by a tab", R"({"routing": {"bgps": {"u0 bgp\t100": {}}}})", -1, "0 \n",
         "<parse_routing_bgps> sscanf error for 'u0 bgp\t100'"},
        {"a BGP VRF holding a tab", R"({"routing": {"bgps": {"u0 bgp 100 vrf a\tb": {}}}})", -1, "0 \n",
         "<parse_routing_bgps> sscanf error for 'u0 bgp 100 vrf a\tb'"},
        {"a BGP key of two blanks", R"({"routing": {"bgps": {"u0  bgp 100": {}}}})", -1, "0 \n",
         "<parse_routing_bgps> sscanf error for 'u0  bgp 100'"},
        {"a BGP VRF of 32 characters", R"({"routing": {"bgps": {"u0 bgp 100 vrf )" + vrf32 + R"(": {}}}})", -1,
         "0 \n", "<parse_routing_bgps> sscanf error for 'u0 bgp 100 vrf " + vrf32 + "'"},
        // A tab is no blank: the rule names another map and is passed over.
        {"a route-map rule split by a tab", R"({"routing": {"route_maps": {"M": {}}, "route_map_rules": {"M\t1": {}}}})",
         0, "0 route-map M\n0 exit\n0 \n", ""},
        {"a route-map rule of two blanks",
         R"({"routing": {"route_maps": {"M": {}}, "route_map_rules": {"M  1": {}}}})", -1, "",
         "<parse_routing_route_map> bad key 'M  1' in 'route_map_rules' object"},
        {"a RIP network split by a tab", R"({"routing": {"rip": {"networks": {"network\t10.0.0.0/8": {}}}}})", -1,
         "0 router rip\n", "<parse_routing_rip> bad key 'network\t10.0.0.0/8' in 'networks' object"},
        {"a RIP network of two blanks", R"({"routing": {"rip": {"networks": {"network  10.0.0.0/8": {}}}}})", -1,
         "0 router rip\n", "<parse_routing_rip> bad key 'network  10.0.0.0/8' in 'networks' object"},
        {"an L2VPN service split by a tab", R"({"mpls": {"l2vpn": {"eomplses": {"p2p\ts": {}}}}})", -1,
         "0 mpls\n1 l2vpn\n", "<print_pws> invalid eompls name 'p2p\ts'"},
        {"an L2VPN service of two blanks", R"({"mpls": {"l2vpn": {"eomplses": {"p2p  s": {}}}}})", -1,
         "0 mpls\n1 l2vpn\n", "<print_pws> invalid eompls name 'p2p  s'"},
        {"an L2VPN service name of 32 characters", R"({"mpls": {"l2vpn": {"eomplses": {"p2p )" + vrf32 + R"(": {}}}}})",
         -1, "0 mpls\n1 l2vpn\n", "<print_pws> invalid eompls name 'p2p " + vrf32 + "'"},
        {"an autodiscovery key of eight words", l2vpn(R"("bgp s 3 4 5 6 7 8": {})"), 0,
         std::string(l2vpn_head) + "3 autodiscovery bgp\n3 exit\n" + l2vpn_tail, ""},
        {"an autodiscovery key of nine words", l2vpn(R"("bgp s 3 4 5 6 7 8 9": {})"), 0,
         std::string(l2vpn_head) + l2vpn_tail, "<search_mpls_l2vpn_autodiscovery> can not parse autodiscovery name"},
        {"an autodiscovery key split by a tab", l2vpn(R"("bgp\ts": {})"), 0, std::string(l2vpn_head) + l2vpn_tail,
         "<search_mpls_l2vpn_autodiscovery> can not parse autodiscovery name"},
        {"an autodiscovery key of two blanks", l2vpn(R"("bgp  s": {})"), 0, std::string(l2vpn_head) + l2vpn_tail,
         "<search_mpls_l2vpn_autodiscovery> can not parse autodiscovery name"},
    });
}

// Covers static routes, whose keys begin with a unit such as u0, and multipath routes, whose keys
// begin with the prefix. A word that is too long and a word that is missing end in the same
// message, since either way the key does not yield all its words.
TEST(KeyWords, AScannedKeyTakesAnyWhiteSpaceAndRefusesAWordTooLong)
{
    // The simplest next hop that prints a complete line, so the rows differ only in their keys.
    const std::string blackhole = R"({"nexthop": {"type": "blackhole"}})";
    // Longer than any textual IPv6 prefix: 45 characters of address and 4 of "/128" make 49. What
    // matters is the length, not that the digits form no address.
    const std::string prefix50(50, '1');
    // The multipath row needs this longer name, while 32 characters are enough to make the static
    // route fail.
    const std::string vrf64(64, 'v');
    expect_cases({
        // The version of the route is read after the key's first blank.
        {"a static route split by a tab after its unit",
         R"({"routing": {"static_routes": {"u0\t10.0.0.0/8 0 default": )" + blackhole + "}}}", -1, "",
         "<parse_route_ip_version> network_ip_parse_prefix_route failed\n"},
        {"a static route of two blanks and a tab",
         R"({"routing": {"static_routes": {"u0  10.0.0.0/8\t0 default": )" + blackhole + "}}}", 0,
         "0 ip route 10.0.0.0/8 blackhole\n0 \n", ""},
        {"a static route VRF of 32 characters",
         R"({"routing": {"static_routes": {"u0 10.0.0.0/8 0 )" + vrf32 + R"(": )" + blackhole + "}}}", -1, "",
         "<parse_route> subnet or metric parse failed in 'route static 'u0 10.0.0.0/8 0 " + vrf32 + "'' object(64)\n"},
        {"a static route prefix of 50 characters",
         R"({"routing": {"static_routes": {"u0 )" + prefix50 + R"( 0 default": )" + blackhole + "}}}", -1, "",
         "<parse_route_ip_version> subnet parse failed in 'route static 'u0 " + prefix50 +
             " 0 default'' object(64)\n"},
        {"a static route without its VRF",
         R"({"routing": {"static_routes": {"u0 10.0.0.0/8 0": )" + blackhole + "}}}", -1, "",
         "<parse_route> subnet or metric parse failed in 'route static 'u0 10.0.0.0/8 0'' object(64)\n"},
        {"a multipath route of a tab and two blanks",
         R"({"routing": {"static-multipath-routes": {"10.0.0.0/8\t0  default": {"nexthops": {}}}}})", 0,
         "0 ip route multipath 10.0.0.0/8\n0 exit\n0 \n", ""},
        {"a multipath route VRF of 64 characters",
         R"({"routing": {"static-multipath-routes": {"10.0.0.0/8 0 )" + vrf64 + R"(": {"nexthops": {}}}}})", -1, "",
         "<parse_multipath_route> statick multipath parse failed in 'route '10.0.0.0/8 0 " + vrf64 + "''\n"},
        {"a multipath route without its VRF",
         R"({"routing": {"static-multipath-routes": {"10.0.0.0/8 0": {"nexthops": {}}}}})", -1, "",
         "<parse_multipath_route> statick multipath parse failed in 'route '10.0.0.0/8 0''\n"},
    });
}

// A word left unread lowers the number of words found, and each printer reacts to that in its own
// way: some fail the whole conversion, while policy-map classes merely stop. Rows for the same
// kind of key therefore expect different result codes.
TEST(KeyWords, AScannedKeyLeavesAWordTooLongUnread)
{
    // The longest textual IPv6 address has 45 characters, so this is one more than a field made
    // for addresses has to hold.
    const std::string address46(46, '1');
    // Long enough that the class name is not read, which leaves one word of the two.
    const std::string class284(284, 'c');
    // Used for the vendor word of a content filter, which is refused at this length.
    const std::string vendor64(64, 'w');
    // For sFlow the long VRF gives one word instead of two, hence "1 != 2" in the syslog, while
    // NetFlow reports the same key as a bad key. Among the policy-map classes the long name ends
    // the loop with result 0, so class a is printed and b, which follows it, is not. Categories
    // come out as commerce/banking before information/news although the document names news first.
    // The IPS rules of c are printed as 3, 5, 9 from the order 9, 3, 5, and rule 2 stays with d.
    expect_cases({
        // The collector's two words are counted as scanf counts them, then split at one blank.
        {"an sFlow collector split by a tab", R"({"sflow": {"hosts": {"10.0.0.1\tmgmt": {}}}})", -1, "",
         "<print_sflow_host> bad key '10.0.0.1\tmgmt' in 'hosts' object"},
        {"an sFlow collector of two blanks", R"({"sflow": {"hosts": {"10.0.0.1  mgmt": {}}}})", -1, "",
         "<print_sflow_host> bad key '10.0.0.1  mgmt' in 'hosts' object"},
        {"an sFlow VRF of 32 characters", R"({"sflow": {"hosts": {"10.0.0.1 )" + vrf32 + R"(": {}}}})", -1, "",
         "<parse_sflow_hosts> can't print sflow host\n", "IS_NE check failed: rcode (1 != 2)"},
        {"a NetFlow collector split by a tab", R"({"netflow": {"hosts": {"10.0.0.1\tmgmt": {}}}})", -1, "",
         "<parse_netflow_hosts> bad key '10.0.0.1\tmgmt' in 'hosts' object"},
        {"a NetFlow collector of two blanks", R"({"netflow": {"hosts": {"10.0.0.1  mgmt": {}}}})", -1, "",
         "<parse_netflow_hosts> bad key '10.0.0.1  mgmt' in 'hosts' object"},
        {"a NetFlow address of 46 characters", R"({"netflow": {"hosts": {")" + address46 + R"( mgmt": {}}}})", -1,
         "", "<parse_netflow_hosts> can't print netflow host\n"},
        {"a NetFlow VRF of 32 characters", R"({"netflow": {"hosts": {"10.0.0.1 )" + vrf32 + R"(": {}}}})", -1, "",
         "<parse_netflow_hosts> bad key '10.0.0.1 " + vrf32 + "' in 'hosts' object"},
        {"policy-map classes split by a tab and by two blanks",
         R"({"qos": {"policy-maps": {"p": {}}, "classes": {"p\ta": {}, "p  b": {}, "p c": {}}}})", 0,
         "0 policy-map p\n1 class a\n1 exit\n1 class b\n1 exit\n1 class c\n1 exit\n0 exit\n0 \n", ""},
        {"a policy-map class of 284 characters ends the classes",
         R"({"qos": {"policy-maps": {"p": {}}, "classes": {"p a": {}, "p )" + class284 + R"(": {}, "p b": {}}}})", 0,
         "0 policy-map p\n1 class a\n1 exit\n0 exit\n0 \n", "", "IS_NE check failed: rcode (1 != 2)"},
        {"content-filter vendors split by a tab and by two blanks",
         R"({"object-group": {"content-filters": {"cf": {}}, "cf-vendors": {"cf\tv": {}, "cf  w": {}}}})", 0,
         "0 object-group content-filter cf\n1 vendor v\n1 exit\n1 vendor w\n1 exit\n0 exit\n0 \n", ""},
        {"a content-filter vendor of 64 characters",
         R"({"object-group": {"content-filters": {"cf": {}}, "cf-vendors": {"cf )" + vendor64 + R"(": {}}}})", -1,
         "0 object-group content-filter cf\n",
         "<parse_object_groups_cf_vendors> bad key 'cf " + vendor64 + "' in 'cf-vendors' object"},
        {"content-filter categories split by tabs and by two blanks",
         R"({"object-group": {"content-filters": {"cf": {}}, "cf-vendors": {"cf v": {}},
                              "cf-categories": {"cf\tv\tnews": {}, "cf  v  banking": {}}}})",
         0,
         "0 object-group content-filter cf\n1 vendor v\n2 category commerce/banking\n2 category information/news\n"
         "1 exit\n0 exit\n0 \n",
         ""},
        {"IPS rules ordered by the words of their keys",
         R"({"security": {"ips-categories": {"c": {}, "d": {}},
                          "ips-rules": {"d 2 0": {}, "c\t9 0": {}, "c  3 0": {}, "c 5 0": {}}}})",
         0,
         "0 security ips-category user-defined c\n1 rule 3\n1 exit\n1 rule 5\n1 exit\n1 rule 9\n1 exit\n0 exit\n"
         "0 security ips-category user-defined d\n1 rule 2\n1 exit\n0 exit\n0 \n",
         ""},
    });
}

// All these keys are refused with -1 and before any text is printed, so not even a header is left
// behind. This is stricter than the scanned keys, where "p  b" still names class b of policy map
// p.
TEST(KeyWords, AnAddressAndItsVrfAreOneBlankApart)
{
    expect_cases({
        {"a name server of two blanks", R"({"dns": {"servers": {"10.0.0.53  mgmt": {}}}})", -1, "",
         "<parse_dns> bad key '10.0.0.53  mgmt' in 'servers' object"},
        {"a name server VRF of 32 characters", R"({"dns": {"servers": {"10.0.0.53 )" + vrf32 + R"(": {}}}})", -1, "",
         "<parse_dns> bad key '10.0.0.53 " + vrf32 + "' in 'servers' object"},
        {"an NTP peer split by a tab", R"({"ntp": {"ntp_remote_peers": {"server 10.0.0.1\tmgmt": {}}}})", -1, "",
         "<parse_ntp> bad key 'server 10.0.0.1\tmgmt' in 'ntp_remote_peers' object"},
        {"an NTP peer split by a tab after its kind",
         R"({"ntp": {"ntp_remote_peers": {"server\t10.0.0.1 mgmt": {}}}})", -1, "",
         "<parse_ntp> bad key 'server\t10.0.0.1 mgmt' in 'ntp_remote_peers' object"},
        {"an NTP peer of two blanks", R"({"ntp": {"ntp_remote_peers": {"server 10.0.0.1  mgmt": {}}}})", -1, "",
         "<parse_ntp> bad key 'server 10.0.0.1  mgmt' in 'ntp_remote_peers' object"},
        {"an NTP peer VRF of 32 characters",
         R"({"ntp": {"ntp_remote_peers": {"server 10.0.0.1 )" + vrf32 + R"(": {}}}})", -1, "",
         "<parse_ntp> bad key 'server 10.0.0.1 " + vrf32 + "' in 'ntp_remote_peers' object"},
        {"a RADIUS host split by a tab", R"({"access": {"radius-servers": {"10.0.0.1\tmgmt": {}}}})", -1, "",
         "<parse_access_radius_servers> bad key '10.0.0.1\tmgmt' in 'radius-servers' object"},
        {"a RADIUS host of two blanks", R"({"access": {"radius-servers": {"10.0.0.1  mgmt": {}}}})", -1, "",
         "<parse_access_radius_servers> bad key '10.0.0.1  mgmt' in 'radius-servers' object"},
        {"a RADIUS VRF of 32 characters", R"({"access": {"radius-servers": {"10.0.0.1 )" + vrf32 + R"(": {}}}})", -1,
         "", "<parse_access_radius_servers> bad key '10.0.0.1 " + vrf32 + "' in 'radius-servers' object"},
        {"an SNMP sink split by a tab", R"({"snmp-server": {"sinks": {"10.0.0.9 vrf\tmgmt": {}}}})", -1, "",
         "<sort_snmp_sinks> bad key '10.0.0.9 vrf\tmgmt' in 'sinks' object"},
        {"an SNMP sink of two blanks", R"({"snmp-server": {"sinks": {"10.0.0.9 vrf  mgmt": {}}}})", -1, "",
         "<sort_snmp_sinks> bad key '10.0.0.9 vrf  mgmt' in 'sinks' object"},
        {"an SNMP sink VRF of 32 characters", R"({"snmp-server": {"sinks": {"10.0.0.9 vrf )" + vrf32 + R"(": {}}}})",
         -1, "", "<sort_snmp_sinks> bad key '10.0.0.9 vrf " + vrf32 + "' in 'sinks' object"},
    });
}

// The number has to follow its word after exactly one blank and must fit its type. Most rows
// expect a refusal; the row with two tracks is the one that succeeds.
TEST(KeyWords, AWordAndItsNumberAreOneBlankApart)
{
    // 12345678901 is above 4294967295, the largest value of 32 bits, so the VLAN key is refused
    // rather than reduced to some other number. The MD5 key fails after its key chain has printed
    // a header, which stays. The messages for tracks do not quote the key, so a tab and two blanks
    // look the same there. The last track row lists 2 before 1 and expects 1 first, which shows
    // that the document's order is not kept.
    expect_cases({
        {"a VLAN split by a tab", R"({"vlans": {"vlan\t12": {}}})", -1, "",
         "<parse_vlans> bad key 'vlan\t12' in 'vlans' object"},
        {"a VLAN of two blanks", R"({"vlans": {"vlan  12": {}}})", -1, "",
         "<parse_vlans> bad key 'vlan  12' in 'vlans' object"},
        {"a VLAN number beyond 32 bits", R"({"vlans": {"vlan 12345678901": {}}})", -1, "",
         "<parse_vlans> bad key 'vlan 12345678901' in 'vlans' object"},
        {"an MD5 key split by a tab", R"({"routing": {"key-chains": {"kc": {"md5-keys": {"key\t1": {}}}}}})", -1,
         "0 key-chain kc\n", "<parse_routing_key_chain> bad key 'key\t1' in 'md5-keys' object"},
        {"a track split by a tab", R"({"tracking": {"tracks": {"track\t1": {}}}})", -1, "",
         "<parse_tracking_tracks> track id not found in JSON"},
        {"a track of two blanks", R"({"tracking": {"tracks": {"track  1": {}}}})", -1, "",
         "<parse_tracking_tracks> track id not found in JSON"},
        {"tracks in the order of their numbers", R"({"tracking": {"tracks": {"track 2": {}, "track 1": {}}}})", 0,
         "0 track 1\n0 exit\n0 track 2\n0 exit\n0 \n", ""},
        {"an enable password split by a tab", R"({"access": {"enable-passwords": {"enable\t15": {}}}})", -1, "",
         "<parse_access_enable_passwords> invalid enable password name - 'enable\t15'\n"},
    });
}
