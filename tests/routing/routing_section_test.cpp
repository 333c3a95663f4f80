// The routing section: its groups in order under their category gates, the
// lines of the protocol preferences, key chains, prefix lists, BFD and local
// policy, and their failures.
#include "routing/routing_support.h"

using namespace routing_test;

namespace {

// Converts small JSON documents with a "routing" object through test::convert and compares the
// text, return code and log lines with literals. kGroups holds one member for each group and g1 to
// g12 hold the lines those members print, so the category test builds its expected output by
// joining them. The later tests look closely at single groups, then at failures and at stops in
// the middle of the output. Tables go through expect_texts and expect_failures, which carry on
// after a mismatch and name the case. kVrfs has to stay above kGroups, which is built from it at
// start-up.
const std::string kVrfs = R"("vrfs": {"v": {"local-policy-route-map": "vp"}, "w": {}})";

// What the VRF section, before the routing section, prints of kVrfs.
std::string vrfs_first(int category)
{
    // The document has the same VRFs but no routing object, so the converter itself supplies the
    // text that comes ahead of the routing lines. The tests need no copy of the VRF section's
    // format and stay right when that format changes.
    return test::convert("{" + kVrfs + "}", category).text;
}

// One member per group, each printing one or two lines.
const std::string kGroups = routing_doc(R"(
  "proto_preferences": {"static_preference": 2},
  "rib": {"ipv6-ospf-max-size": 9},
  "key-chains": {"kc": {}},
  "pls": {"p4": {}},
  "ipv6-pls": {"p6": {}},
  "bfd_log_adjacency_changes": true,
  "bfd_ipv6_log_adjacency_changes": true,
  "local-policy-route-map": "pbr",
  "bgp_maximum_paths": 2,
  "bgps": {"u0 bgp 1": {}},
  "ospf_log_adjacency_changes": false,
  "ospfs": {"ospf 1": {}, "ospf 2 vrf v": {}},
  "ospf_ipv6_log_adjacency_changes": true,
  "ipv6_ospfs": {"ospf 3 vrf w": {}},
  "isises": {"isis a": {}})",
                                        kVrfs);

// The number that opens a line is its nesting level, and "0 " with nothing after it is the
// separator that closes a group. A string that includes its separator can be joined as it stands.
const std::string g1 = "0 ip protocols static preference 2\n0 \n";
const std::string g2 = "0 ipv6 protocols ospf max-routes 9\n0 \n";
const std::string g3 = "0 key-chain kc\n0 exit\n0 \n";
const std::string g4 = "0 ip prefix-list p4\n0 exit\n0 \n";
const std::string g5 = "0 ipv6 prefix-list p6\n0 exit\n0 \n";
const std::string g6 = "0 ip bfd log-adjacency-changes\n0 \n";
const std::string g7 = "0 ipv6 bfd log-adjacency-changes\n0 \n";
// No separator here: the global line and the VRF line belong to one group with a single separator
// after whichever of them the category prints. The tables therefore add "0 \n" themselves, as in
// g8 + g8_vrf + "0 \n".
const std::string g8 = "0 ip local policy route-map pbr\n";
const std::string g8_vrf = "0 ip local policy vrf v route-map vp\n";
// Unlike the local policy lines, the maximum-paths line has its own separator, and the BGP
// instances follow with another.
const std::string g9_global = "0 router bgp maximum-paths 2\n0 \n";
const std::string g9_instances = "0 router bgp 1\n0 exit\n0 \n";
// The member is false in kGroups, which prints the "no" form and not silence. The IPv6 member is
// true, so g11_log shows the plain form.
const std::string g10_log = "0 no router ospf log-adjacency-changes\n";
// The OSPF text is cut into log line, default process and VRF process because the VRF category
// prints only the last of these. The group's one separator is added in the tables.
const std::string g10_default = "0 router ospf 1\n0 exit\n";
const std::string g10_vrf = "0 router ospf 2 vrf v\n0 exit\n";
const std::string g11_log = "0 ipv6 router ospf log-adjacency-changes\n";
const std::string g11_vrf = "0 ipv6 router ospf 3 vrf w\n0 exit\n";
const std::string g12 = "0 router isis a\n0 exit\n0 \n";

}  // namespace

// Each row filters the same document by another category, so a group that moves to a wrong gate
// shows up as extra or missing text. The gates are not simple subsets: the routing category leaves
// out the VRF's local policy but keeps the OSPF process of VRF v, and the VRF category also prints
// the IS-IS group. The four rows at the end expect nothing from the routing section.
TEST(RoutingSection, GroupsInOrderUnderTheirCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    std::vector<TextCase> cases = {
        {"all", kGroups, CATEGORY_ALL,
         g1 + g2 + g3 + g4 + g5 + g6 + g7 + g8 + g8_vrf + "0 \n" + g9_global + g9_instances + g10_log + g10_default +
             g10_vrf + "0 \n" + g11_log + g11_vrf + "0 \n" + g12},
        {"routing", kGroups, CATEGORY_ROUTING,
         g1 + g3 + g4 + g6 + g8 + "0 \n" + g9_global + g9_instances + g10_log + g10_default + g10_vrf + "0 \n" + g12},
        {"ipv6", kGroups, CATEGORY_IPV6, g2 + g5 + g7 + g11_log + g11_vrf + "0 \n"},
        {"ipv6 routing", kGroups, CATEGORY_IPV6_ROUTING, g2 + g5 + g7 + g11_log + g11_vrf + "0 \n"},
        {"key chains", kGroups, CATEGORY_KEY_CHAINS, g3},
        {"prefix lists", kGroups, CATEGORY_PREFIX_LISTS, g4},
        {"ipv6 prefix lists", kGroups, CATEGORY_IPV6_PREFIX_LISTS, g5},
        {"bfd", kGroups, CATEGORY_BFD, g6},
        {"ipv6 bfd", kGroups, CATEGORY_IPV6_BFD, g7},
        {"route maps", kGroups, CATEGORY_ROUTE_MAPS, g8 + "0 \n"},
        {"tracking", kGroups, CATEGORY_TRACKING, g8 + "0 \n"},
        {"bgp", kGroups, CATEGORY_BGP, g9_global + g9_instances},
        {"ospf", kGroups, CATEGORY_OSPF, g10_log + g10_default + g10_vrf + "0 \n"},
        {"ipv6 ospf", kGroups, CATEGORY_IPV6_OSPF, g11_log + g11_vrf + "0 \n"},
        {"isis", kGroups, CATEGORY_ISIS, g12},
        // The VRF category: the local policy of the VRFs and the processes of a VRF only.
        {"vrf", kGroups, CATEGORY_VRF, g8_vrf + "0 \n" + g10_vrf + "0 \n" + g11_vrf + "0 \n" + g12},
        {"ipv6 static routes", kGroups, CATEGORY_IPV6_STATIC_ROUTES, ""},
        {"ipv6 rip", kGroups, CATEGORY_IPV6_RIP, ""},
        {"static routes", kGroups, CATEGORY_STATIC_ROUTES, ""},
        {"rip", kGroups, CATEGORY_RIP, ""},
    };
    // The VRF section prints before the routing section and obeys the same category, so its text
    // is put in front for each row. The loop needs a reference, since a copy would lose the
    // change, and this is why the table is not const.
    for (TextCase &c : cases)
        c.text = vrfs_first(c.category) + c.text;
    expect_texts(cases);
}

// Checks that the line order is fixed by the converter and not by the document, and that a
// separator appears only after a version that printed something.
TEST(RoutingSection, ProtocolLines)
{
    // The value names a feature other than DMVPN, so the nhrp preference in the document must give
    // no line. The last check of this test sets DMVPN and expects the line.
    test::Env features("TARNIX_FEATURES", "MPLS");
    // The members are deliberately out of print order, and no value occurs twice within one
    // object, so a swapped pair cannot go unnoticed. For example, the rib limits 1 to 4 belong to
    // rip, bgp, ospf and isis, and 5 to 8 to the same protocols for IPv6.
    const std::string all = R"("proto_preferences": {"rip_preference": 120, "nhrp-preference": 5, "bgp_preference": 20,
        "static_preference": 1, "dhcp_preference": 2, "pptp_preference": 3, "pppoe_preference": 4, "l2tp_preference": 6,
        "ospf_preference": 110, "isis_preference": 115, "wireguard_preference": 7},
        "rib": {"isis-max-size": 4, "ospf-max-size": 3, "bgp-max-size": 2, "rip-max-size": 1,
        "ipv6-isis-max-size": 8, "ipv6-ospf-max-size": 7, "ipv6-bgp-max-size": 6, "ipv6-rip-max-size": 5})";
    // In the first row the rip limit comes before the rip preference, while for bgp, ospf and isis
    // the preference comes first. With the bgp limit alone there is one separator and none for
    // IPv6, and two empty objects print nothing at all.
    expect_texts({
        // Table order whatever the document's; nhrp only with DMVPN.
        {"table order", routing_doc(all), CATEGORY_ALL,
         "0 ip protocols static preference 1\n0 ip protocols dhcp preference 2\n0 ip protocols pptp preference 3\n"
         "0 ip protocols pppoe preference 4\n0 ip protocols l2tp preference 6\n0 ip protocols bgp preference 20\n"
         "0 ip protocols ospf preference 110\n0 ip protocols isis preference 115\n"
         "0 ip protocols wireguard preference 7\n0 ip protocols rip max-routes 1\n0 ip protocols rip preference 120\n"
         "0 ip protocols bgp max-routes 2\n0 ip protocols ospf max-routes 3\n0 ip protocols isis max-routes 4\n0 \n"
         "0 ipv6 protocols rip max-routes 5\n0 ipv6 protocols bgp max-routes 6\n0 ipv6 protocols ospf max-routes 7\n"
         "0 ipv6 protocols isis max-routes 8\n0 \n"},
        {"rip limit before rip preference", routing_doc(R"("proto_preferences": {"rip_preference": 9},
         "rib": {"rip-max-size": 8})"),
         CATEGORY_ROUTING, "0 ip protocols rip max-routes 8\n0 ip protocols rip preference 9\n0 \n"},
        {"rib alone", routing_doc(R"("rib": {"bgp-max-size": 8})"), CATEGORY_ALL, "0 ip protocols bgp max-routes 8\n0 \n"},
        {"empty objects", routing_doc(R"("proto_preferences": {}, "rib": {})"), CATEGORY_ALL, ""},
    });
    // This second object for the same variable lives beside the first until the test ends. Locals
    // are destroyed in reverse order, so this one goes first.
    test::Env dmvpn("TARNIX_FEATURES", "DMVPN");
    expect_texts({{"nhrp with DMVPN", routing_doc(R"("proto_preferences": {"nhrp-preference": 5})"), CATEGORY_ALL,
                   "0 ip protocols nhrp preference 5\n0 \n"}});
}

TEST(RoutingSection, KeyChainsAndPrefixLists)
{
    // Key 2 has a key string without a password and a send lifetime without a stop, and neither
    // prints a line: both halves are needed. In the prefix entries eq wins over ge and le, so 16,
    // 24 and 20 give only "eq 20". Only a JSON true permits: the number 1 and a missing is_permit
    // both give deny. The key "grp", which is no prefix, becomes an object-group. Lists keep
    // document order, with "p" ahead of "empty".
    expect_texts({
        {"key chain", routing_doc(R"("key-chains": {"kc": {"md5-keys": {
            "key 1": {"key-string": {"type": "md5", "password": "X1"}, "accept-lifetime": {"start": "a", "stop": "b"},
                      "send-lifetime": {"start": "c", "stop": "d"}},
            "key 2": {"key-string": {"type": "md5"}, "send-lifetime": {"start": "c"}}}}, "kc2": {"md5-keys": {}}})"),
         CATEGORY_KEY_CHAINS,
         "0 key-chain kc\n1 key 1\n2 key-string md5 encrypted X1\n2 accept-lifetime a b\n2 send-lifetime c d\n1 exit\n"
         "1 key 2\n1 exit\n0 exit\n0 key-chain kc2\n0 exit\n0 \n"},
        {"prefix entries", routing_doc(R"("pls": {"p": {"description": "to \\ \"core\"", "ples": {
            "10.0.0.0/8": {"is_permit": true, "ge": 16, "le": 24, "eq": 20},
            "10.1.0.0/16": {"ge": 17, "le": 24}, "10.2.0.0/16": {"is_permit": true, "ge": 18},
            "10.3.0.0/16": {"is_permit": 1, "le": 30}, "grp": {}}}, "empty": {}})"),
         CATEGORY_PREFIX_LISTS,
         "0 ip prefix-list p\n1 description \"to \\\\ \\\"core\\\"\"\n1 permit 10.0.0.0/8 eq 20\n"
         "1 deny 10.1.0.0/16 ge 17 le 24\n1 permit 10.2.0.0/16 ge 18\n1 deny 10.3.0.0/16 le 30\n"
         "1 deny object-group grp\n0 exit\n0 ip prefix-list empty\n0 exit\n0 \n"},
        // The IPv6 lists read their own entries, not the IPv4 ones.
        {"ipv6 entries", routing_doc(R"("ipv6-pls": {"p": {"ples": {"10.0.0.0/8": {}},
            "ipv6-ples": {"2001:db8::/32": {"is_permit": true, "le": 64}}}})"),
         CATEGORY_IPV6_PREFIX_LISTS, "0 ipv6 prefix-list p\n1 permit 2001:db8::/32 le 64\n0 exit\n0 \n"},
    });
}

TEST(RoutingSection, Bfd)
{
    // The address in the key decides between the ip and ipv6 lines. The VRF may follow it with or
    // without the word "vrf", and "default" prints none. A gre interface is written as "tunnel",
    // the others here as "interface". An empty bfd object still prints the separator, while an
    // IPv6 neighbour under the IPv4 BFD category prints nothing. For the log lines the number 1
    // does not count as true, so it gives the "no" form.
    expect_texts({
        {"both versions", routing_doc(R"("bfd": {"passive": true, "multiplier": 3, "idle-tx-interval": 1000,
            "min-tx-interval": 50, "min-rx-interval": 60},
            "bfd_neighbors": {"10.0.0.2": {"interface": "gre 1", "local-address": "10.0.0.1", "multihop": false},
                              "10.0.0.3 vrf red": {"interface": "gigabitethernet 1/0/1"},
                              "2001:db8::2 blue": {"interface": "loopback 2"},
                              "10.0.0.4 default": {}})"),
         CATEGORY_ALL,
         "0 ip bfd idle-tx-interval 1000\n0 ip bfd min-rx-interval 60\n0 ip bfd min-tx-interval 50\n"
         "0 ip bfd multiplier 3\n0 ip bfd passive\n"
         "0 ip bfd neighbor 10.0.0.2 tunnel gre 1 local-address 10.0.0.1 multihop\n"
         "0 ip bfd neighbor 10.0.0.3 interface gigabitethernet 1/0/1 vrf red\n0 ip bfd neighbor 10.0.0.4\n0 \n"
         "0 ipv6 bfd neighbor 2001:db8::2 interface loopback 2 vrf blue\n0 \n"},
        {"empty bfd object", routing_doc(R"("bfd": {})"), CATEGORY_BFD, "0 \n"},
        {"log lines", routing_doc(R"("bfd_log_adjacency_changes": 1, "bfd_ipv6_log_adjacency_changes": false)"),
         CATEGORY_ALL, "0 no ip bfd log-adjacency-changes\n0 \n0 no ipv6 bfd log-adjacency-changes\n0 \n"},
        {"only an ipv6 neighbour", routing_doc(R"("bfd_neighbors": {"2001:db8::9": {}})"), CATEGORY_BFD, ""},
    });
    // The interface that does not parse is logged and printed as an interface.
    const test::Result r = test::convert(routing_doc(R"("bfd_neighbors": {"10.0.0.2": {"interface": "x"}})"));
    // An interface that cannot be parsed is no failure, so the return code stays 0. The case
    // stands outside the table because expect_texts demands that nothing is logged.
    EXPECT_EQ(r.rc, 0);
    // Comparing the whole vector also proves that no dispatcher line follows, as it would after a
    // real failure.
    EXPECT_EQ(r.logs,
              std::vector<std::string>{log_line("parse_routing_bfd_neighbor", "KVTconfig_iface_parse_desc failed")});
}

TEST(RoutingSection, LocalPolicyAndTheRouteMapFilter)
{
    const std::string json = routing_doc(R"("local-policy-route-map": "pbr")", kVrfs);
    // A writable array, because the filter parameter is a plain void pointer and a string literal
    // would not convert to it.
    char filter[] = "other";
    // The filter names neither "pbr" nor "vp", yet the global line is still expected: the route
    // map filter does not reach the local policy. The VRF's line is absent because of the
    // category, not the filter.
    expect_texts({{"filter", json, CATEGORY_ROUTE_MAPS, "0 ip local policy route-map pbr\n0 \n"}}, filter);
    // VRF w has no policy and so adds no line. With all categories the global line comes before
    // the VRF's, and the VRF category drops the global one.
    expect_texts({
        {"all", json, CATEGORY_ALL,
         vrfs_first(CATEGORY_ALL) + "0 ip local policy route-map pbr\n0 ip local policy vrf v route-map vp\n0 \n"},
        {"vrf", json, CATEGORY_VRF, vrfs_first(CATEGORY_VRF) + "0 ip local policy vrf v route-map vp\n0 \n"},
    });
}

TEST(RoutingSection, OspfProcessesByNumberThenVrf)
{
    // Numbers are compared as numbers, so 2 comes before 10, and for equal numbers the process
    // without a VRF comes first, then a before b. The VRF category drops process 1 and the log
    // line too. Empty process objects print nothing, but a log line beside them brings the
    // separator.
    expect_texts({
        {"order", routing_doc(R"("ospfs": {"ospf 10": {}, "ospf 2 vrf b": {}, "ospf 2": {}, "ospf 2 vrf a": {}})"),
         CATEGORY_OSPF,
         "0 router ospf 2\n0 exit\n0 router ospf 2 vrf a\n0 exit\n0 router ospf 2 vrf b\n0 exit\n0 router ospf 10\n"
         "0 exit\n0 \n"},
        {"vrf category", routing_doc(R"("ospfs": {"ospf 1": {}, "ospf 2 vrf x": {}, "ospf 3 vrf y": {}},
            "ospf_log_adjacency_changes": true)"),
         CATEGORY_VRF, "0 router ospf 2 vrf x\n0 exit\n0 router ospf 3 vrf y\n0 exit\n0 \n"},
        {"empty processes", routing_doc(R"("ospfs": {}, "ipv6_ospfs": {})"), CATEGORY_ALL, ""},
        {"empty processes with the log line", routing_doc(R"("ospfs": {}, "ospf_log_adjacency_changes": true)"),
         CATEGORY_ALL, "0 router ospf log-adjacency-changes\n0 \n"},
        // More processes than the platform's table of 64 holds: all of them.
        {"beyond 64", [] {
             std::string members;
             // Seventy members pass the 64 mark by six. The comma goes before each member but the
             // first, since JSON allows none after the last.
             for (int i = 1; i <= 70; ++i)
                 members += (i > 1 ? ", " : "") + std::string("\"ospf ") + std::to_string(i) + "\": {}";
             return routing_doc("\"ipv6_ospfs\": {" + members + "}");
         }(),
         CATEGORY_IPV6_OSPF, [] {
             // The expected text is built by the same count: seventy blocks of two lines and then
             // one separator for the group.
             std::string text;
             for (int i = 1; i <= 70; ++i)
                 text += "0 ipv6 router ospf " + std::to_string(i) + "\n0 exit\n";
             return text + "0 \n";
         }()},
    });
}

// The expected text shows how far the printing had come, and the expected logs run from the
// innermost function outwards to the dispatcher's line. The number in brackets is the cJSON type
// of the offending value: 2 for true, 8 for a number, 16 for a string and 32 for an array.
TEST(RoutingSection, Failures)
{
    const std::string in = "parse_routing";
    // Messages are compared exactly, and some end in a newline while others do not. The types of
    // all OSPF processes are checked before printing, so a bad "ospf 2" leaves no text, whereas a
    // bad process key is found only when its turn comes, after "ospf 1" is out. Numbers out of
    // range are reported as a bad type: 4294967296 is one more than 32 bits hold, and 1e10 is far
    // beyond that.
    expect_failures({
        {"chain", routing_doc(R"("key-chains": {"kc": 1})"), "",
         {log_line(in, "unknown subelement type in 'key-chains' object(8)\n"), routing_failed()}},
        {"chain name", routing_doc(R"("key-chains": {"k c": {}})"), "", {log_line(in, "bad key 'k c' in 'key-chains' object"), routing_failed()}},
        {"md5 key", routing_doc(R"("key-chains": {"kc": {"md5-keys": {"1": "x"}}})"), "0 key-chain kc\n",
         {log_line("parse_routing_key_chain", "unknown subelement type in 'md5_key_json' object(16)\n"),
          log_line(in, "can't parse routing key chain\n"), routing_failed()}},
        {"key string",
         routing_doc(R"("key-chains": {"kc": {"md5-keys": {"key 1": {"key-string": {"type": 1, "password": "p"}}}}})"),
         "0 key-chain kc\n1 key 1\n",
         {log_line("parse_routing_key_chain", "bad type for string value type (8)"),
          log_line(in, "can't parse routing key chain\n"), routing_failed()}},
        {"list", routing_doc(R"("ipv6-pls": {"p": []})"), "",
         {log_line(in, "unknown subelement type in 'pls' object(32)\n"), routing_failed()}},
        {"list name", routing_doc(R"("pls": {"": {}})"), "", {log_line(in, "bad key '' in 'pls' object"), routing_failed()}},
        {"entry", routing_doc(R"("pls": {"p": {"ples": {"10.0.0.0/8": true}}})"), "0 ip prefix-list p\n",
         {log_line("parse_routing_pl", "unknown subelement type in 'ple_json' object(2)\n"),
          log_line(in, "can't parse routing pl\n"), routing_failed()}},
        {"entry bound", routing_doc(R"("pls": {"p": {"ples": {"10.0.0.0/8": {"le": 1e10}}}})"), "0 ip prefix-list p\n",
         {log_line("parse_routing_pl", "bad type for integer value le (8)"), log_line(in, "can't parse routing pl\n"),
          routing_failed()}},
        {"description", routing_doc(R"("pls": {"p": {"description": 5}})"), "0 ip prefix-list p\n",
         {log_line("parse_routing_pl", "bad type for string value description (8)"),
          log_line(in, "can't parse routing pl\n"), routing_failed()}},
        {"neighbour", routing_doc(R"("bfd_neighbors": {"10.0.0.1": 2})"), "",
         {log_line("parse_routing_bfd_neighbor", "unknown subelement type in 'bfd_neighbors' object(8)\n"),
          routing_failed()}},
        {"neighbour key", routing_doc(R"("bfd_neighbors": {"10.0.0.300": {}})"), "",
         {log_line("parse_routing_bfd_neighbor", "KVTconfig_bfd_neighbor_name_parse failed!"), routing_failed()}},
        {"neighbour interface", routing_doc(R"("bfd_neighbors": {"10.0.0.1": {"interface": 3}})"), "",
         {log_line("parse_routing_bfd_neighbor", "bad type for string value interface (8)"), routing_failed()}},
        {"process", routing_doc(R"("ospfs": {"ospf 1": {}, "ospf 2": 3})"), "",
         {log_line(in, "unknown subelement type in 'ospfs' object(8)\n"), routing_failed()}},
        {"ipv6 process", routing_doc(R"("ipv6_ospfs": {"ospf 1": "x"})"), "",
         {log_line(in, "unknown subelement type in 'ospfs' object(16)\n"), routing_failed()}},
        {"process key", routing_doc(R"("ospfs": {"ospf 1": {}, "ospf 2 vrf": {}})"), "0 router ospf 1\n0 exit\n",
         {log_line("parse_routing_ospf", "sscanf failed!"), log_line(in, "can't parse routing ospf\n"),
          routing_failed()}},
        {"vrf policy", routing_doc("", R"("vrfs": {"v": {"local-policy-route-map": 1}})"), "0 ip vrf v\n0 exit\n0 \n",
         {log_line(in, "bad type for string value local-policy-route-map (8)"), routing_failed()}},
        {"preference", routing_doc(R"("proto_preferences": {"bgp_preference": 4294967296})"), "",
         {log_line("parse_routing_protocols", "bad type for integer value bgp_preference (8)"),
          log_line(in, "can't parse routing protocols\n"), routing_failed()}},
        {"isis", routing_doc(R"("isises": {"isis a": []})"), "",
         {log_line("parse_routing_isises", "bad type for object value isis a (32)"),
          log_line(in, "can't parse routing isises\n"), routing_failed()}},
    });
}

TEST(RoutingSection, EveryAnswer)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Each printed line is answered once with a stop and once with a failure, so a caller that
    // ignores the answer of a print is found. The document must convert without error first, or
    // the helper gives up at once. A member added here is covered without further work, as the
    // lines are counted from the output.
    expect_every_answer(routing_doc(R"(
      "proto_preferences": {"static_preference": 2}, "rib": {"ipv6-ospf-max-size": 9},
      "key-chains": {"kc": {"md5-keys": {"key 1": {"key-string": {"type": "md5", "password": "X"}}}}},
      "pls": {"p4": {"description": "d", "ples": {"10.0.0.0/8": {}}}}, "ipv6-pls": {"p6": {}},
      "bfd": {"passive": true}, "bfd_neighbors": {"10.0.0.1": {}, "2001:db8::1": {}},
      "bfd_ipv6_log_adjacency_changes": true, "local-policy-route-map": "pbr",
      "ospfs": {"ospf 1": {"enable": true}}, "ipv6_ospfs": {"ospf 3": {}}, "isises": {"isis a": {"enable": true}})"));
}
