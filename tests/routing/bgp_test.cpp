// BGP: the global lines of both families, the instances sorted into their
// "router bgp" blocks, the attributes of instances, peer groups, neighbours,
// listen ranges and aggregates, and their failure chains.
#include <algorithm>

#include "routing/routing_support.h"

using namespace routing_test;

namespace {

std::string bgps(const std::string &instances, const std::string &globals = "")
{
    // The comma is added only when there are globals, since a leading comma would make the JSON
    // invalid. The globals come before "bgps" in the document.
    return routing_doc(globals + (globals.empty() ? "" : ", ") + R"("bgps": {)" + instances + "}");
}

std::string instance(const std::string &members)
{
    // The key carries the unit, the AS number and optionally a VRF. Unit 0 is not printed, so this
    // instance opens as "router bgp 100", while "u1 bgp 100" would open as "router bgp 100 unit
    // 1".
    return bgps(R"("u0 bgp 100": {)" + members + "}");
}

// The text of instance(): the block and the section's empty line after it.
std::string instance_text(const std::string &lines)
{
    // The number that starts each expected line is its nesting depth: 0 for the block and its
    // exit, 1 for the instance's own lines, 2 and 3 for lines inside nested blocks. Callers pass
    // only the inner lines, each with its depth and newline.
    return "0 router bgp 100\n" + lines + "0 exit\n0 \n";
}

}  // namespace

TEST(Bgp, GlobalLinesAndCategories)
{
    // The two families are mixed in one JSON object but print as separate groups, each closed by
    // its own empty line, with IPv4 first. A false boolean prints as a "no" line and is not left
    // out.
    const std::string globals = R"("bgp_log_neighbor_changes": false, "bgp_maximum_paths": 8,
        "bgp_ipv6_log_neighbor_changes": true, "bgp_ipv6_maximum_paths": 4)";
    const std::string v4 = "0 no router bgp log-neighbor-changes\n0 router bgp maximum-paths 8\n0 \n";
    const std::string v6 = "0 ipv6 router bgp log-neighbor-changes\n0 ipv6 router bgp maximum-paths 4\n0 \n";
    const std::string json = bgps(R"("u0 bgp 1": {})", globals);
    const std::string block = "0 router bgp 1\n0 exit\n0 \n";
    // The two IPv6 categories select only the IPv6 globals; the instances appear under
    // CATEGORY_BGP and CATEGORY_ALL. In the "no instances" row the empty "bgps" object prints
    // nothing, not even a closing empty line, so the text ends with the IPv6 group.
    expect_texts({
        {"all", json, CATEGORY_ALL, v4 + v6 + block},
        {"bgp", json, CATEGORY_BGP, v4 + v6 + block},
        {"ipv6 routing", json, CATEGORY_IPV6_ROUTING, v6},
        {"ipv6", json, CATEGORY_IPV6, v6},
        {"ospf", json, CATEGORY_OSPF, ""},
        {"no instances", bgps("", globals), CATEGORY_BGP, v4 + v6},
        {"maximum paths alone", routing_doc(R"("bgp_ipv6_maximum_paths": 2)"), CATEGORY_ALL,
         "0 ipv6 router bgp maximum-paths 2\n0 \n"},
    });
}

TEST(Bgp, InstancesShareTheirBlock)
{
    // Blocks are ordered by AS number and then by unit, so AS 100 unit 1 comes before AS 101.
    // Within a block the instance without a VRF prints its lines first, at depth 1, and the VRFs
    // follow by name, with their lines at depth 2. In the second row, 4294967295 would be -1 as a
    // signed 32-bit number and would wrongly sort before 65000.
    expect_texts({
        {"sorted", bgps(R"("u0 bgp 101": {}, "u0 bgp 100 vrf b": {"enable": true}, "u0 bgp 100": {"enable": false},
                           "u1 bgp 100": {}, "u0 bgp 100 vrf a": {})"),
         CATEGORY_ALL,
         "0 router bgp 100\n1 no enable\n1 vrf a\n1 exit\n1 vrf b\n2 enable\n1 exit\n0 exit\n"
         "0 router bgp 100 unit 1\n0 exit\n0 router bgp 101\n0 exit\n0 \n"},
        // AS numbers compare unsigned; a VRF instance alone still opens the block.
        {"unsigned", bgps(R"("u0 bgp 4294967295": {}, "u0 bgp 65000 vrf x": {})"), CATEGORY_BGP,
         "0 router bgp 65000\n1 vrf x\n1 exit\n0 exit\n0 router bgp 4294967295\n0 exit\n0 \n"},
    });
}

TEST(Bgp, InstanceAttributes)
{
    // The output order is fixed by the printer, not by the document: "enable" comes first in the
    // JSON and last in the text. The confederation id 4000000000 does not fit a signed 32-bit
    // integer, so it must be handled as a wider or unsigned value. The second row covers
    // incomplete input: "error-wait" without "error-wait-max" prints nothing, nor does an empty
    // password object, and the algorithm "none" becomes a "no" line.
    expect_texts({
        {"table", instance(R"("enable": true, "password": {"password": "ENC"}, "auth-algorithm": "md5",
            "error-wait": 5, "error-wait-max": 60, "holdtime": 9, "keepalive": 3,
            "default-information-originate": false, "confederation-id": 4000000000, "rr-cluster-id": "1.2.3.4",
            "router-id": {"value": "1.1.1.1"}, "confederation-peers": {"65001": {}, "65002": {}},
            "afs": {"ipv4-unicast": {"resolve-depth": 3, "redist_static": {"redist": true},
                                     "networks": {"network 10.0.0.0/8": {"route-map": "rm"}, "network 10.1.0.0/16": {}}},
                    "l2vpn-evpn": {}})"),
         CATEGORY_ALL,
         instance_text("1 router-id 1.1.1.1\n1 cluster-id 1.2.3.4\n1 confederation id 4000000000\n"
                       "1 no default-information-originate\n1 timers keepalive 3\n1 timers holdtime 9\n"
                       "1 timers error-wait 5 60\n1 authentication algorithm md5\n"
                       "1 authentication key ascii-text encrypted ENC\n1 confederation peer 65001\n"
                       "1 confederation peer 65002\n1 address-family ipv4 unicast\n"
                       "2 network 10.0.0.0/8 route-map rm\n2 network 10.1.0.0/16\n2 redistribute static\n"
                       "2 next-hop resolve-recursive 3\n1 exit\n1 address-family l2vpn evpn\n1 exit\n1 enable\n")},
        {"none and halves", instance(R"("auth-algorithm": "none", "error-wait": 5, "password": {})"), CATEGORY_ALL,
         instance_text("1 no authentication algorithm\n")},
    });
}

TEST(Bgp, PeersInTheirBlocks)
{
    // Several values depend on context. The algorithm "none" prints as "authentication algorithm
    // none" in a peer group, unlike the "no" form of an instance. "fake-as" opens a nested
    // local-as block, which holds the no-prepend and replace-as lines and needs its own exit.
    // "next-hop-self" prints the word "all" only for that value, so "x" gives the bare line. An
    // advertise-map whose "not-exist-map" is false prints nothing in the neighbour's family.
    // Quotes in a description are escaped.
    expect_texts({
        {"group and neighbour", instance(R"(
            "groups": {"G": {"as": 3000000000, "allow-local-as": 1, "keepalive": 2, "holdtime": 3, "weight": 4,
                             "error-wait": 5, "error-wait-max": 6, "group-name": "X", "ebgp-multihop": 7,
                             "connection-mode": true, "is-rr-client": false, "inherit-ospf-cost": true,
                             "update-source": {"value": "loopback 1"}, "fall-over-bfd": true,
                             "fall-over-route-map": "fo", "graceful-restart": false, "graceful-restart-timeout": 8,
                             "auth-algorithm": "none", "password": {"password": "P"},
                             "afs": {"ipv4-unicast": {"remove-private-as": "all", "preference": 5, "in-pl": "a",
                                     "out-pl": "b", "in-route-map": "c", "out-route-map": "d", "advertise-map": "am",
                                     "exist-map": "em", "next-hop-self": "all", "next-hop-unchanged": true,
                                     "default-originate": false, "flow-spec-enable": true,
                                     "send-community-extended": false, "send-label": true, "enable": false}}}},
            "neighbors": {"10.0.0.2": {"enable": true, "fake-as": 100, "fake-as-no-prepend": true,
                                       "description": "up \"link\"",
                                       "afs": {"ipv6-unicast": {"advertise-map": "am", "not-exist-map": false,
                                                                "next-hop-self": "x"}}},
                          "2001:db8::1": {"fake-as": 7, "fake-as-replace-as": false}})"),
         CATEGORY_ALL,
         instance_text("1 peer-group G\n2 remote-as 3000000000\n2 allow-local-as 1\n2 timers keepalive 2\n"
                       "2 timers holdtime 3\n2 weight 4\n2 timers error-wait 5 6\n2 peer-group X\n"
                       "2 ebgp-multihop 7\n2 connection-mode passive\n2 no route-reflector-client\n"
                       "2 inherit-cost ospf\n2 update-source loopback 1\n2 fall-over bfd\n"
                       "2 fall-over route-map fo\n2 no graceful-restart\n2 graceful-restart timeout 8\n"
                       "2 authentication algorithm none\n2 authentication key ascii-text encrypted P\n"
                       "2 address-family ipv4 unicast\n3 remove-private-as all\n3 preference 5\n"
                       "3 prefix-list a in\n3 prefix-list b out\n3 route-map c in\n3 route-map d out\n"
                       "3 advertise-map am exist-map em\n3 next-hop-self all\n3 next-hop-unchanged\n"
                       "3 no default-originate\n3 flow-spec enable\n3 no send-community extended\n3 send-label\n"
                       "3 no enable\n2 exit\n1 exit\n"
                       "1 neighbor 10.0.0.2\n2 description \"up \\\"link\\\"\"\n2 local-as 100\n3 no-prepend\n"
                       "2 exit\n2 address-family ipv6 unicast\n3 next-hop-self\n2 exit\n2 enable\n1 exit\n"
                       "1 neighbor 2001:db8::1\n2 local-as 7\n3 no replace-as\n2 exit\n1 exit\n")},
        // Document order, whatever the addresses.
        {"ranges and aggregates", instance(R"(
            "listen-ranges": {"10.9.0.0/16": {"as-ranges": {"100-200": {}, "300": {}}, "group-name": "G",
                                              "enable": false},
                              "10.1.0.0/16": {}},
            "aggregate-addresses": {"10.0.0.0/8": {"as-set": true, "summary-only": false, "advertise-map": "a",
                                                   "attribute-map": "b", "suppress-map": "c", "enable": true},
                                    "2001:db8::/32": {"as-set": false, "summary-only": true}})"),
         CATEGORY_BGP,
         instance_text("1 listen-range 10.9.0.0/16\n2 as-range 100-200\n2 as-range 300\n2 peer-group G\n"
                       "2 no enable\n1 exit\n1 listen-range 10.1.0.0/16\n1 exit\n"
                       "1 aggregate-address 10.0.0.0/8\n2 as-set\n2 no summary-only\n2 advertise-map a\n"
                       "2 attribute-map b\n2 suppress-map c\n2 enable\n1 exit\n"
                       "1 aggregate-address 2001:db8::/32\n2 no as-set\n2 summary-only\n1 exit\n")},
    });
}

TEST(Bgp, Failures)
{
    // Takes the innermost log lines and appends the three that the outer levels add, so the
    // expected log reads from the failing step outwards. The vector is passed by value because the
    // lambda extends it. The "global type" row spells out its own log, since that failure passes
    // through different messages.
    const auto chain = [](std::vector<std::string> lines) {
        lines.push_back(log_line("print_routing_bgps", "can't parse routing bgp\n"));
        lines.push_back(log_line("parse_routing", "can't parse routing router bgps\n"));
        lines.push_back(routing_failed());
        return lines;
    };
    const std::string in = "parse_routing_bgps";
    // Each row holds a name, the input, the text printed before the failure and the log. The
    // number in parentheses is the type of the offending value: 8 for a number, 16 for a string, 2
    // for true. A failed instance leaves its open blocks without an exit, yet the closing empty
    // line still follows. The "instance key" row prints no block for the valid "u0 bgp 1", so all
    // keys are read before the first block is printed. 4294967296 is one more than 32 bits can
    // hold and must not wrap to unit 0.
    expect_failures({
        {"global type", routing_doc(R"("bgp_log_neighbor_changes": 1)"), "",
         {log_line("print_routing_bgp_global", "bad type for boolean value bgp_log_neighbor_changes (8)"),
          log_line("print_routing_bgps", "can't parse routing bgp global\n"),
          log_line("parse_routing", "can't parse routing router bgps\n"), routing_failed()}},
        {"instance key", bgps(R"("u0 bgp 1": {}, "bgp 2": {})"), "0 \n",
         chain({log_line(in, "sscanf error for 'bgp 2'")})},
        {"instance key junk", bgps(R"("u0 bgp 1x": {})"), "0 \n", chain({log_line(in, "sscanf error for 'u0 bgp 1x'")})},
        {"unit", bgps(R"("u4294967296 bgp 1": {})"), "0 \n",
         chain({log_line(in, "sscanf error for 'u4294967296 bgp 1'")})},
        {"attribute", instance(R"("keepalive": "x")"), "0 router bgp 100\n0 \n",
         chain({log_line("print_router_bgp_attrs", "bad type for integer value keepalive (16)"),
                log_line(in, "print_router_bgp_attrs failed")})},
        {"confederation id", instance(R"("confederation-id": -1)"), "0 router bgp 100\n0 \n",
         chain({log_line("print_router_bgp_attrs", "bad type for integer value confederation-id (8)"),
                log_line(in, "print_router_bgp_attrs failed")})},
        {"confederation id fraction", instance(R"("confederation-id": 1.5)"), "0 router bgp 100\n0 \n",
         chain({log_line("print_router_bgp_attrs", "bad type for integer value confederation-id (8)"),
                log_line(in, "print_router_bgp_attrs failed")})},
        {"confederation id text", instance(R"("confederation-id": "1")"), "0 router bgp 100\n0 \n",
         chain({log_line("print_router_bgp_attrs", "bad type for integer value confederation-id (16)"),
                log_line(in, "print_router_bgp_attrs failed")})},
        {"router id", instance(R"("router-id": 1)"), "0 router bgp 100\n0 \n",
         chain({log_line("json_print_router_id_attr", "bad type for object value router-id (8)"),
                log_line(in, "print_router_bgp_attrs failed")})},
        {"enable", instance(R"("enable": "yes")"), "0 router bgp 100\n0 \n",
         chain({log_line(in, "bad type for boolean value enable (16)")})},
        {"network", instance(R"("afs": {"ipv4-unicast": {"networks": {"n": 1}}})"),
         "0 router bgp 100\n1 address-family ipv4 unicast\n0 \n",
         chain({log_line("print_router_bgp_af_attrs", "bad type for object value n (8)"),
                log_line(in, "print_router_bgp_af_attrs failed")})},
        {"family redistribution", instance(R"("afs": {"ipv4-unicast": {"redist_isises": {"i": 1}}})"),
         "0 router bgp 100\n1 address-family ipv4 unicast\n0 \n",
         chain({log_line("parse_routing_redistribute_isises", "bad type for object value i (8)"),
                log_line("parse_routing_redistribute", "can't parse routing redistribute isises\n"),
                log_line("print_router_bgp_af_attrs", "can't parse routing redistribute\n"),
                log_line(in, "print_router_bgp_af_attrs failed")})},
        {"group common", instance(R"("groups": {"G": {"weight": true}})"),
         "0 router bgp 100\n1 peer-group G\n0 \n",
         chain({log_line("print_router_bgp_neighbor_common_attrs", "bad type for integer value weight (2)"),
                log_line(in, "print_router_bgp_group_attrs failed")})},
        {"group name", instance(R"("groups": {"G H": {}})"), "0 router bgp 100\n0 \n",
         chain({log_line("print_router_bgp_group_attrs", "bad key 'G H' in 'groups' object"),
                log_line(in, "print_router_bgp_group_attrs failed")})},
        {"group family enable", instance(R"("groups": {"G": {"afs": {"ipv4-unicast": {"enable": 1}}}})"),
         "0 router bgp 100\n1 peer-group G\n2 address-family ipv4 unicast\n0 \n",
         chain({log_line("print_router_bgp_group_afs", "bad type for boolean value enable (8)"),
                log_line("print_router_bgp_group_attrs", "print_router_bgp_group_afs failed"),
                log_line(in, "print_router_bgp_group_attrs failed")})},
        {"neighbour address", instance(R"("neighbors": {"peer1": {}})"), "0 router bgp 100\n0 \n",
         chain({log_line("print_router_bgp_neighbor_attrs", "bad key 'peer1' in 'neighbors' object"),
                log_line(in, "print_router_bgp_neighbor_attrs failed")})},
        {"listen range", instance(R"("listen-ranges": {"10.0.0.0": {}})"), "0 router bgp 100\n0 \n",
         chain({log_line("print_router_bgp_listen_range_attrs", "bad key '10.0.0.0' in 'listen-ranges' object"),
                log_line(in, "print_router_bgp_listen_range_attrs failed")})},
        {"aggregate", instance(R"("aggregate-addresses": {"10.0.0.0/8": {"as-set": "y"}})"),
         "0 router bgp 100\n1 aggregate-address 10.0.0.0/8\n0 \n",
         chain({log_line("print_router_bgp_aggregate_address_attrs", "bad type for boolean value as-set (16)"),
                log_line(in, "print_router_bgp_aggregate_address_attrs failed")})},
    });
    // The lines whose failure carries the source line of its step.
    for (const auto &[json, failed] : std::vector<std::pair<std::string, std::string>>{
             {instance(R"("neighbors": {"10.0.0.1": {"holdtime": "x"}})"), "print_router_bgp_neighbor_common_attrs"},
             {instance(R"("neighbors": {"10.0.0.1": {"afs": {"ipv4-unicast": {"send-label": 1}}}})"),
              "print_router_bgp_neighbor_af_common_attrs"},
             {instance(R"("groups": {"G": {"afs": {"ipv4-unicast": {"preference": "x"}}}})"),
              "print_router_bgp_neighbor_af_common_attrs"}}) {
        const test::Result r = test::convert(json);
        EXPECT_EQ(r.rc, -1);
        // logs[1] is read below, so the test must stop here if the log is shorter. logs[0] is the
        // error itself and logs[1] the step that reports it.
        ASSERT_GE(r.logs.size(), 3u);
        // The text between the prefix and this tail contains a source line number that moves with
        // edits, so only the stable parts are compared. The rfind call at position 0 on the next
        // line is a "starts with" test.
        EXPECT_NE(r.logs[1].find("> " + failed + " failed"), std::string::npos) << r.logs[1];
        EXPECT_EQ(r.logs[1].rfind("%TARNIX-W-ERR: <print_router_bgp_", 0), 0u) << r.logs[1];
    }
}

// A line of the instances that fails is followed by the closing empty line,
// whatever failed; a stop is not.
TEST(Bgp, AFailedRouterLineStillClosesTheGroup)
{
    // In full this prints five lines, counted from 0: the first block's opening and exit, the
    // second block's opening and exit, and the closing empty line. Indexes 0 and 2 in the cases
    // below are therefore the two "router bgp" lines.
    const std::string json = bgps(R"("u0 bgp 100": {}, "u0 bgp 200": {})");
    const std::vector<std::string> chain = {
        log_line("parse_routing_bgps", "print_router_name failed"),
        log_line("print_routing_bgps", "can't parse routing bgp\n"),
        log_line("parse_routing", "can't parse routing router bgps\n"), routing_failed()};
    // "at" is the index of the printed line that gets "answer" in place of success; 2 is an error
    // and 1 a stop. The refused line is still part of the text, so an error at 0 gives that line
    // and then the closing one, while a stop at 0 gives that line alone.
    struct Case {
        int at, answer, rc;
        std::string text;
        size_t logs;  // the print error line and `chain`, or nothing
    } cases[] = {
        {0, 2, -1, "0 router bgp 100\n0 \n", 1 + chain.size()},
        {2, 2, -1, "0 router bgp 100\n0 exit\n0 router bgp 200\n0 \n", 1 + chain.size()},
        {0, 1, 1, "0 router bgp 100\n", 0},
    };
    for (const Case &c : cases) {
        const test::Result r = test::convert(json, 0, nullptr, 0, c.at, c.answer);
        EXPECT_EQ(r.rc, c.rc) << c.at;
        EXPECT_EQ(r.text, c.text) << c.at;
        ASSERT_EQ(r.logs.size(), c.logs) << c.at;
        // A stop logs nothing, so logs[0] and begin() + 1 below would reach past the end of an
        // empty vector.
        if (c.logs == 0)
            continue;
        // The print error is checked by a helper and the rest of the log by exact comparison, so
        // any extra or reordered message fails the test.
        EXPECT_TRUE(is_print_error(r.logs[0], "parse_routing_bgps")) << r.logs[0];
        EXPECT_EQ(std::vector<std::string>(r.logs.begin() + 1, r.logs.end()), chain) << c.at;
    }
    // The closing line itself failing after a failed instance: its own print error.
    const test::Result both = test::convert(bgps(R"("u0 bgp 100": {"enable": 1})"), 0, nullptr, 0, 1, 2);
    EXPECT_EQ(both.rc, -1);
    EXPECT_EQ(both.text, "0 router bgp 100\n0 \n");
    // The print error of the closing line sits between the message about the failed instance and
    // the two outer ones. The first failure is thus reported and not replaced by the second.
    ASSERT_EQ(both.logs.size(), 5u);
    EXPECT_EQ(both.logs[1], log_line("print_routing_bgps", "can't parse routing bgp\n"));
    EXPECT_TRUE(is_print_error(both.logs[2], "print_routing_bgps")) << both.logs[2];
}

TEST(Bgp, EveryAnswer)
{
    // The document touches the globals, a VRF, a second AS and the nested blocks of one instance,
    // so that the loop below can fail at lines printed from many different places. A new kind of
    // line gets the same coverage once it is added here.
    const std::string json = bgps(R"("u0 bgp 1": {"router-id": {"value": "1.1.1.1"}, "confederation-peers": {"2": {}},
        "groups": {"G": {"as": 1, "afs": {"ipv4-unicast": {"enable": true}}}},
        "neighbors": {"10.0.0.1": {"description": "d", "fake-as": 2, "enable": true}},
        "listen-ranges": {"10.1.0.0/16": {}}, "aggregate-addresses": {"10.0.0.0/8": {}},
        "afs": {"ipv4-unicast": {"networks": {"network 10.0.0.0/8": {}}}}},
        "u0 bgp 1 vrf v": {}, "u0 bgp 2": {})",
                                  R"("bgp_maximum_paths": 2, "bgp_ipv6_maximum_paths": 2)");
    // The undisturbed run supplies the expected lines, so no text is written out by hand. If it
    // failed, its shortened text would make every later comparison meaningless, hence the ASSERT.
    const test::Result whole = test::convert(json);
    ASSERT_EQ(whole.rc, 0);
    std::vector<std::string> lines;
    // Cuts the text into lines that keep their newline, so joining the first lines again gives an
    // exact prefix of the output. Text after the last newline would be dropped.
    for (size_t at = 0, end; (end = whole.text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(whole.text.substr(at, end + 1 - at));
    // The instances: from the first "router bgp" block to the group's closing empty line, the last line.
    const auto opens = [](const std::string &line) { return line == "0 router bgp 1\n"; };
    // The whole line is compared because the global "0 router bgp maximum-paths 2" begins the same
    // way. Each family prints one global line and one empty line, so the first block is at index
    // 4. If no line matched, the index would equal lines.size() and the next check would fail.
    const size_t first = static_cast<size_t>(std::find_if(lines.begin(), lines.end(), opens) - lines.begin());
    ASSERT_LT(first, lines.size());
    ASSERT_EQ(lines.back(), "0 \n");
    for (size_t at = 0; at < lines.size(); ++at) {
        std::string upto;
        // The line at "at" is included, because a line that is answered with a stop or an error
        // has already been written.
        for (size_t i = 0; i <= at; ++i)
            upto += lines[i];
        // A stop ends the run wherever it comes: the result is 1, the log stays empty and no
        // closing line is added, even in the middle of an instance.
        const test::Result stop = test::convert(json, 0, nullptr, 0, static_cast<int>(at), 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_EQ(stop.text, upto) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;
        // 7 is handled like the 2 used in the test above: an answer that is neither success nor a
        // stop turns into -1.
        const test::Result fail = test::convert(json, 0, nullptr, 0, static_cast<int>(at), 7);
        EXPECT_EQ(fail.rc, -1) << at;
        // The extra empty line is expected only for a failure inside the instances. Before "first"
        // the globals fail and nothing is added. At the last index the closing line is itself the
        // one that failed, and it is not printed a second time.
        EXPECT_EQ(fail.text, upto + (at >= first && at + 1 < lines.size() ? "0 \n" : "")) << at;
        ASSERT_FALSE(fail.logs.empty()) << at;
        // The first message names the print error and the last comes from the outermost level,
        // which shows that the failure was passed all the way up. The messages between them differ
        // with the line that failed and are not compared here.
        EXPECT_NE(fail.logs[0].find("> print error"), std::string::npos) << at << ": " << fail.logs[0];
        EXPECT_EQ(fail.logs.back(), routing_failed()) << at;
    }
}
