// Route maps: rules in number order inside their map's block, every match and
// set action, the tracked actions and the two modes, the filter, the limits
// and the failure chains.
#include "routing/routing_support.h"

using namespace routing_test;

namespace {

// One map "M" with the rules given (members of "route_map_rules").
std::string maps(const std::string &rules, const std::string &names = R"("M": {})")
{
    // Maps and rules live in two separate objects, joined only by the rule's key: "M 20" is rule
    // 20 of map M. Both arguments are raw JSON members. With the default names, a rule of another
    // map has no block to print in.
    return routing_doc(R"("route_maps": {)" + names + R"(}, "route_map_rules": {)" + rules + "}");
}

// The text of one rule of map M, as the whole of the routing section.
std::string rule_text(const std::string &lines, int number = 1)
{
    // The lines passed in must carry their own indent number 2 and line break. With no lines and
    // number 3 this gives the map header, "1 rule 3", both exits and the closing "0 " line.
    return "0 route-map M\n1 rule " + std::to_string(number) + "\n" + lines + "1 exit\n0 exit\n0 \n";
}

std::string rule(const std::string &members)
{
    return maps(R"("M 1": {)" + members + "}");
}

}  // namespace

// Rules are sorted by number, so 5 prints before 20 although it comes later in the document. Maps
// keep their document order: M, N, E. "X 1" names a map that isn't listed and prints nothing,
// while E has no rules and still prints an empty block. A rule without "is-permit" gets no action
// line.
TEST(RouteMap, RulesInNumberOrderInsideTheirMap)
{
    // In the tracking category a line prints only if it names a track, and the headers depend on
    // such a line: rule 3 and map T vanish. If no line is left the whole text is empty, even
    // without the closing "0 ". A next hop without "track-id" is dropped in the same way. The name
    // of 31 characters is the longest accepted; the Limits test shows 32 failing.
    expect_texts({
        {"order", maps(R"("M 20": {"is-permit": true}, "N 7": {}, "M 5": {"is-permit": false}, "X 1": {})",
                       R"("M": {}, "N": {}, "E": {})"),
         CATEGORY_ALL,
         "0 route-map M\n1 rule 5\n2 action deny\n1 exit\n1 rule 20\n2 action permit\n1 exit\n0 exit\n"
         "0 route-map N\n1 rule 7\n1 exit\n0 exit\n0 route-map E\n0 exit\n0 \n"},
        {"routing category", maps(R"("M 3": {})"), CATEGORY_ROUTING, rule_text("", 3)},
        {"route-map category", maps(R"("M 3": {})"), CATEGORY_ROUTE_MAPS, rule_text("", 3)},
        // Tracking: only what names a track, and a map without such a line prints nothing.
        {"tracking", maps(R"("M 3": {"set-origin": "igp"}, "M 4": {"set-origin": "egp", "set-origin-track": 2},
                            "T 1": {})",
                          R"("M": {}, "T": {})"),
         CATEGORY_TRACKING, "0 route-map M\n1 rule 4\n2 action set origin egp track 2\n1 exit\n0 exit\n0 \n"},
        {"tracking without a track", maps(R"("M 3": {"set-origin": "igp", "set-origin-default": "egp",
                                             "pbr": {"verifiable-nexthops": {"10.0.0.1": {"metric": 1}}}})"),
         CATEGORY_TRACKING, ""},
        {"map name of 31 characters", maps("", R"("M234567890123456789012345678901": {})"), CATEGORY_ALL,
         "0 route-map M234567890123456789012345678901\n0 exit\n0 \n"},
    });
    // The filter names one map. M and its rule are left out, and the rest prints as if N stood
    // alone in the document.
    char filter[] = "N";
    expect_texts({{"filter", maps(R"("M 1": {}, "N 2": {})", R"("M": {}, "N": {})"), CATEGORY_ROUTE_MAPS,
                   "0 route-map N\n1 rule 2\n1 exit\n0 exit\n0 \n"}},
                 filter);
}

TEST(RouteMap, Matches)
{
    // 4294967296 is 2 to the power of 32, so it prints whole only if the tag isn't cut to 32 bits.
    // Expressions arrive as hex: "5e31" is the bytes for ^ and 1 and prints as '^1'. With both
    // "eq" and "ge" for IPv4 only "eq 24" prints; IPv6 has no "eq" and prints "ge 48 le 64". The
    // bounds go on the object-group line and on the prefix line. The OSPF metric type prints as
    // part of the metric line, so given alone it prints nothing. Type "value" prints no keyword,
    // unlike "contains" and "exact".
    expect_texts({
        {"every match", rule(R"(
            "match-ospf-tag": 4294967296, "match-rip-tag": 7, "match-rip": 1, "match-ospf-intra-area": true,
            "match-ospf-inter-area": false, "match-ospf-external2": true, "match-ospf-external1": false,
            "match-bgp": false, "match-ospf-metric": 20, "match-ospf-metric-type": "type-1",
            "match-bgp-weight": {"type": "value", "value": 300},
            "match-bgp-metric": {"type": "regexp", "regex": "5e31"}, "match-rip-metric": 3,
            "match-ipv6-route-source": "s6", "match-ipv6-bgp-nexthop": "b6", "match-ipv6-nexthop": "n6",
            "match-ipv6-prefix": {"address": "2001:db8::", "prefix_len": 32}, "match-ipv6-address-le": 64,
            "match-ipv6-address-ge": 48, "match-ipv6-address": "g6",
            "match-route-source": "s4", "match-bgp-nexthop": "b4", "match-nexthop": "n4",
            "match-prefix": {"address": "10.0.0.0", "prefix_len": 8}, "match-address": "g4",
            "match-address-ge": 16, "match-address-eq": 24,
            "match-extcommunity": {"type": "value", "extcommunity": "rt:1:1"},
            "match-community": {"type": "regexp", "regex": "5e3635303030"},
            "match-local-preference": {"type": "value", "value": 100},
            "match-as-path": {"type": "contains", "as-path": "65000"},
            "pbr": {"verifiable-nexthops": {"10.0.0.1": {"metric": 10, "track-id": 3}, "10.0.0.2": {"metric": 5}},
                    "match-access-group": "acl"},
            "description": "the \"first\" rule")"),
         CATEGORY_ALL,
         rule_text("2 description \"the \\\"first\\\" rule\"\n2 match ip access-group acl\n"
                   "2 action set ip next-hop verify-availability 10.0.0.1 10 track 3\n"
                   "2 action set ip next-hop verify-availability 10.0.0.2 5\n2 match as-path contains 65000\n"
                   "2 match local-preference 100\n2 match community regexp '^65000'\n"
                   "2 match extcommunity rt:1:1\n2 match ip address object-group g4 eq 24\n"
                   "2 match ip address 10.0.0.0/8 eq 24\n2 match ip next-hop object-group n4\n"
                   "2 match ip bgp next-hop object-group b4\n2 match ip route-source object-group s4\n"
                   "2 match ipv6 address object-group g6 ge 48 le 64\n2 match ipv6 address 2001:db8::/32 ge 48 le 64\n"
                   "2 match ipv6 next-hop object-group n6\n2 match ipv6 bgp next-hop object-group b6\n"
                   "2 match ipv6 route-source object-group s6\n2 match metric rip 3\n"
                   "2 match metric bgp regexp '^1'\n2 match weight bgp 300\n2 match metric ospf type-1 20\n"
                   "2 no match route-type bgp\n2 no match route-type ospf external1\n"
                   "2 match route-type ospf external2\n2 no match route-type ospf inter-area\n"
                   "2 match route-type ospf intra-area\n2 no match route-type rip\n2 match tag rip 7\n"
                   "2 match tag ospf 4294967296\n")},
        {"as-path forms", maps(R"("M 1": {"match-as-path": {"type": "value", "as-path": "65000 65001"}},
                                 "M 2": {"match-as-path": {"type": "regexp", "regex": "5e36353030305f"}},
                                 "M 3": {"match-as-path": {"type": "exact", "as-path": "1"}})"),
         CATEGORY_ROUTE_MAPS,
         "0 route-map M\n1 rule 1\n2 match as-path 65000 65001\n1 exit\n1 rule 2\n2 match as-path regexp '^65000_'\n"
         "1 exit\n1 rule 3\n2 match as-path exact 1\n1 exit\n0 exit\n0 \n"},
        // A backslash and a single quote in the expression are escaped for the quotes around it.
        {"quoted expression", rule(R"("match-community": {"type": "regexp", "regex": "5c642732"})"), CATEGORY_ALL,
         rule_text("2 match community regexp '\\\\d\\'2'\n")},
        {"bounds alone", rule(R"("match-address": "g", "match-address-le": 30, "match-ospf-metric-type": "t")"),
         CATEGORY_ALL, rule_text("2 match ip address object-group g le 30\n")},
    });
}

TEST(RouteMap, SetActions)
{
    // Track and default join the line of their action, in that order whatever the document's. A
    // default prints only beside a track: the origin has a default but no track and prints just
    // "igp". A leading "set " is dropped from metrics and local preference, so "set 5" and "5"
    // print alike. Community 65535:65281 prints as no-export and 65535:65282 as no-advertise, but
    // as a default the number stays. For the as-path replacement "private" prints the given path
    // and "any" the word itself. The next-hop type "other" prints no line and doesn't fail.
    expect_texts({
        {"every action", rule(R"(
            "is-permit": 0, "set-ospf-tag": 5000000000, "set-rip-tag": 4, "set-isis-cost": 9,
            "set-ospf-metric": 30, "set-ospf-metric-type": "type-2",
            "set-preference": 20, "set-preference-track": 1, "set-preference-default": 40,
            "remove-extcommunity": "rt:1:3", "add-extcommunity": "rt:1:2", "set-extcommunity": "rt:1:1",
            "remove-community": "65535:65282", "add-community": "65000:2",
            "set-community": "65535:65281", "set-community-track": 4, "set-community-default": "65535:65282",
            "set-local-preference": "set 200", "set-bgp-weight": "50",
            "set-bgp-metric": "set 100", "set-bgp-metric-track": 2, "set-bgp-metric-default": "set 50",
            "set-as-path": "65000 65000", "set-origin": "igp", "set-origin-default": "egp",
            "set-rip-metric": "set 5", "set-as-path-replace": {"type": "private", "as-path": "65001"},
            "set-ipv6-bgp-nexthop": "2001:db8::3", "set-bgp-nexthop": "10.0.0.3", "set-ipv6-nexthop": "2001:db8::9",
            "set-nexthop": {"type": "unicast", "nexthop": "10.9.9.9"})"),
         CATEGORY_ALL,
         rule_text("2 action set ip next-hop 10.9.9.9\n2 action set ipv6 next-hop 2001:db8::9\n"
                   "2 action set ip bgp-next-hop 10.0.0.3\n2 action set ipv6 bgp-next-hop 2001:db8::3\n"
                   "2 action set as-path replace 65001\n2 action set metric rip 5\n2 action set origin igp\n"
                   "2 action set as-path prepend 65000 65000\n2 action set metric bgp 100 track 2 default 50\n"
                   "2 action set weight bgp 50\n2 action set local-preference 200\n"
                   "2 action set community no-export track 4 default 65535:65282\n"
                   "2 action add community 65000:2\n2 action remove community no-advertise\n"
                   "2 action set extcommunity rt:1:1\n2 action add extcommunity rt:1:2\n"
                   "2 action remove extcommunity rt:1:3\n2 action set preference 20 track 1 default 40\n"
                   "2 action set metric ospf type-2 30\n2 action set metric isis 9\n2 action set tag rip 4\n"
                   "2 action set tag ospf 5000000000\n2 action permit\n")},
        {"next-hop kinds", maps(R"("M 1": {"set-nexthop": {"type": "blackhole"}, "set-as-path-replace": {"type": "any"},
                                   "set-rip-metric": "5", "set-preference": 3},
                                   "M 2": {"set-nexthop": {"type": "other"}, "is-permit": false})"),
         CATEGORY_ALL,
         "0 route-map M\n1 rule 1\n2 action set ip next-hop blackhole\n2 action set as-path replace any\n"
         "2 action set metric rip 5\n2 action set preference 3\n1 exit\n1 rule 2\n2 action deny\n1 exit\n0 exit\n0 \n"},
    });
}

// In tracking mode the headers wait for the first tracked line. Rule 1 has two of them, one from
// "pbr" and one from a plain action, so the second must see that the headers are already out. Rule
// 2 opens its own block but must not repeat the map header.
TEST(RouteMap, TrackingModeOpensTheHeaderOnce)
{
    expect_texts({
        {"two tracked lines of two rules", maps(R"("M 1": {"set-preference": 1, "set-preference-track": 5,
            "pbr": {"verifiable-nexthops": {"10.0.0.1": {"metric": 10, "track-id": 3}}}},
            "M 2": {"add-community": "1:1", "add-community-track": 6})"),
         CATEGORY_TRACKING,
         "0 route-map M\n1 rule 1\n2 action set ip next-hop verify-availability 10.0.0.1 10 track 3\n"
         "2 action set preference 1 track 5\n1 exit\n1 rule 2\n2 action add community 1:1 track 6\n1 exit\n0 exit\n"
         "0 \n"},
    });
}

TEST(RouteMap, Limits)
{
    // Builds map M with rules 1 to count, all empty. The comma goes in front of each rule but the
    // first, so many(2) gives "M 1": {}, "M 2": {}.
    const auto many = [](int count) {
        std::string rules;
        for (int i = 1; i <= count; ++i)
            rules += (i > 1 ? ", " : "") + std::string("\"M ") + std::to_string(i) + "\": {}";
        return maps(rules);
    };
    const test::Result full = test::convert(many(512));
    EXPECT_EQ(full.rc, 0);
    // Counts lines: the map's header and exit, a header and an exit for each rule, and the closing
    // "0 " line. For 512 rules that is 2 + 1024 + 1 = 1027.
    EXPECT_EQ(std::count(full.text.begin(), full.text.end(), '\n'), 2 + 2 * 512 + 1);
    // One rule more fails the whole conversion before any text prints, so the map isn't cut short
    // at 512 rules.
    const test::Result over = test::convert(many(513));
    EXPECT_EQ(over.rc, -1);
    EXPECT_EQ(over.text, "");
    EXPECT_EQ(over.logs, std::vector<std::string>{routing_failed()});
    // One character longer than the name accepted in the first test. The failure comes before the
    // map header, so the text is empty.
    expect_failures({{"map name of 32 characters", maps("", R"("M2345678901234567890123456789012": {})"), "",
                      {log_line("parse_routing_route_map", "snprintf failed\n"),
                       log_line("parse_routing", "can't parse routing route map\n"), routing_failed()}}});
}

TEST(RouteMap, Failures)
{
    const std::string in = "parse_routing_route_map_rule";
    // Adds the three lines of the callers, from the map up to the whole section. A row with
    // chain({}) therefore expects no message from the rule parser itself, only these.
    const auto chain = [&](std::vector<std::string> lines) {
        lines.push_back(log_line("parse_routing_route_map", "can't parse routing route map rule\n"));
        lines.push_back(log_line("parse_routing", "can't parse routing route map\n"));
        lines.push_back(routing_failed());
        return lines;
    };
    // A rule's headers are printed before its members are read, so a bad member leaves both in the
    // text.
    const std::string head = "0 route-map M\n1 rule 1\n";
    // Rows with empty text fail before a header prints. A rule that is no object is caught while
    // the rules are collected; the key "M x" gets past that and is refused when its map is
    // printed. The accepted types differ by attribute: "exact" works for an as-path but not for a
    // community or a local preference. "5e3" has an odd number of digits, so it isn't whole bytes.
    // Type 8 in the fraction rows means the value was a number but not a whole one; 16 is a string
    // and 4 is null.
    expect_failures({
        {"rule", maps(R"("M 1": 5)"), "",
         {log_line("get_sorted_routing_route_map_rules", "unknown subelement type in 'route map rules' object(8)\n"),
          routing_failed()}},
        {"map", routing_doc(R"("route_maps": {"M": 1})"), "",
         {log_line("parse_routing", "unknown subelement type in 'route_maps' object(8)\n"), routing_failed()}},
        {"rule key", maps(R"("M x": {})"), "",
         {log_line("parse_routing_route_map", "bad key 'M x' in 'route_map_rules' object"),
          log_line("parse_routing", "can't parse routing route map\n"), routing_failed()}},
        {"unknown as-path type", rule(R"("match-as-path": {"type": "nope", "as-path": "1"})"), head, chain({})},
        {"community code", rule(R"("match-community": {"type": "exact", "community": "1"})"), head, chain({})},
        {"as-path object", rule(R"("match-as-path": "x")"), head,
         chain({log_line(in, "bad type for object value match-as-path (16)")})},
        {"bad hex", rule(R"("match-as-path": {"type": "regexp", "regex": "5e3"})"), head, chain({})},
        {"match int type", rule(R"("match-local-preference": {"type": "exact", "value": 1})"), head,
         chain({log_line(in, "print_routing_route_map_match_int_attr failed\n")})},
        {"match int value", rule(R"("match-bgp-weight": {"type": "value", "value": "1"})"), head,
         chain({log_line("print_routing_route_map_match_int_attr", "bad type for integer value value (16)"),
                log_line(in, "print_routing_route_map_match_int_attr failed\n")})},
        // The 64-bit tags are whole numbers too: neither a fraction nor a text.
        {"ospf tag fraction", rule(R"("set-ospf-tag": 1.5)"), head,
         chain({log_line(in, "bad type for integer value set-ospf-tag (8)")})},
        {"ospf tag text", rule(R"("match-ospf-tag": "7")"), head,
         chain({log_line(in, "bad type for integer value match-ospf-tag (16)")})},
        {"ospf tag null", rule(R"("match-ospf-tag": null)"), head,
         chain({log_line(in, "bad type for integer value match-ospf-tag (4)")})},
        {"match int fraction", rule(R"("match-bgp-weight": {"type": "value", "value": 2.5})"), head,
         chain({log_line("print_routing_route_map_match_int_attr", "bad type for integer value value (8)"),
                log_line(in, "print_routing_route_map_match_int_attr failed\n")})},
        {"prefix", rule(R"("match-prefix": {"address": "10.0.0.0"})"), head, chain({log_line(in, "match prefix invalid")})},
        {"unicast", rule(R"("set-nexthop": {"type": "unicast"})"), head,
         chain({log_line(in, "can't parse routing route map rule\n")})},
        {"next-hop type", rule(R"("set-nexthop": {})"), head, chain({log_line(in, "can't parse routing route map rule\n")})},
        {"metric", rule(R"("pbr": {"verifiable-nexthops": {"10.0.0.1": {"metric": "x"}}})"), head,
         chain({log_line("parse_routing_route_map_rule_verifiable_nexthops", "bad type for integer value metric (16)"),
                log_line("parse_routing_route_map_rule_pbr",
                         "can't parse routing route map rule pbr verifiable nexthops\n"),
                log_line(in, "can't parse routing route map rule pbr\n")})},
        {"pbr", rule(R"("pbr": 1)"), head,
         chain({log_line("parse_routing_route_map_rule_pbr", "bad type for object value pbr (8)"),
                log_line(in, "can't parse routing route map rule pbr\n")})},
        {"action value", rule(R"("set-origin": 1)"), head,
         chain({log_line("print_string_func", "bad type for string value set-origin (8)"),
                log_line(in, "print_value_func failed\n")})},
        {"description", rule(R"("description": 1)"), head,
         chain({log_line(in, "bad type for string value description (8)")})},
    });
    // A decoded expression holding a line break is refused, not printed.
    const test::Result broken = test::convert(rule(R"("match-as-path": {"type": "regexp", "regex": "310a32"})"));
    // The hex 310a32 decodes to "1", a line break and "2". Printed as it is, it would split the
    // match line in two, and the second half would stand as a configuration line of its own.
    EXPECT_EQ(broken.rc, -1);
    EXPECT_EQ(broken.text, head);
    // One message from the rule parser and the three from its callers. ASSERT ends the test here
    // if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(broken.logs.size(), 4u);
    // Only the start and the message are compared; what stands between the function name and the
    // ">" is left open.
    EXPECT_EQ(broken.logs[0].rfind("%TARNIX-W-ERR: <parse_routing_route_map_rule:", 0), 0u);
    EXPECT_NE(broken.logs[0].find("> refused a value that is no string or holds a control character"), std::string::npos);
    // The lines whose failure is a missing member go to syslog.
    for (const auto &[json, name] : std::vector<std::pair<std::string, std::string>>{
             {rule(R"("match-as-path": {"regex": "31"})"), "type_json"},
             {rule(R"("match-as-path": {"type": "regexp"})"), "regex"},
             {rule(R"("match-as-path": {"type": "regexp", "regex": "3100"})"), "decoded_regex"},
             {rule(R"("match-community": {"type": "value"})"), "community"},
             {rule(R"("match-extcommunity": {"type": "value"})"), "extcommunity"},
             {rule(R"("match-as-path": {"type": "value"})"), "as_path"},
             {rule(R"("match-bgp-metric": {"type": "value"})"), "value"},
             {rule(R"("set-as-path-replace": {})"), "as_path_replace_type"},
             {rule(R"("set-as-path-replace": {"type": "x"})"), "as_path_replace"},
             {rule(R"("pbr": {"verifiable-nexthops": {"10.0.0.1": {}}})"), "metric_json"}}) {
        // The second element of each pair is the name that must follow PTR_IS_NULL. An unknown
        // replacement type ends the same way as a missing value. "3100" is valid hex but decodes
        // to "1" and a zero byte, and is reported under decoded_regex rather than regex.
        const test::Result r = test::convert(json);
        EXPECT_EQ(r.rc, -1) << name;
        // Exactly one syslog line for each document, checked with ASSERT because the next line
        // reads the first entry.
        ASSERT_EQ(r.syslogs.size(), 1u) << name;
        EXPECT_NE(r.syslogs[0].find("> PTR_IS_NULL: " + name), std::string::npos) << r.syslogs[0];
    }
}

TEST(RouteMap, EveryAnswer)
{
    // Covers the different ways to produce a line: a quoted description, a decoded expression, an
    // action with a track, a plain action and the permit line. Map E adds a block without rules.
    expect_every_answer(maps(R"("M 1": {"description": "d", "match-as-path": {"type": "regexp", "regex": "31"},
        "set-origin": "igp", "set-origin-track": 1, "is-permit": true}, "M 2": {"set-preference": 1}, "N 1": {})",
                             R"("M": {}, "N": {}, "E": {})"));
    // Again in tracking mode, where the headers appear only once a tracked line does. Rules 1 and
    // 2 each have one; rule 3 has none and adds nothing.
    expect_every_answer(maps(R"("M 1": {"set-origin": "igp", "set-origin-track": 1}, "M 2": {"set-preference": 1,
        "set-preference-track": 2}, "M 3": {})"),
                        CATEGORY_TRACKING);
}

TEST(RouteMap, DirectCalls)
{
    // The rules stand in reverse order, so the list and the printed text both show the sorting.
    auto routing = cJSON_Parse(R"({"route_maps": {"M": {}}, "route_map_rules": {"M 2": {}, "M 1": {}}})");
    route_map_rule_list list{};
    // ASSERT, because the rest of the test reads the list that this call fills.
    ASSERT_EQ(get_sorted_routing_route_map_rules(routing, &list), 0);
    ASSERT_EQ(list.count, 2);
    EXPECT_STREQ(list.rules[0]->string, "M 1");
    const cJSON *map = cJSON_GetObjectItem(cJSON_GetObjectItem(routing, "route_maps"), "M");
    test::Capture capture;
    // Set to 1 by the map printer when the map produced text, which is how a caller can tell that
    // a map was skipped.
    int printed = 0;
    // Starts at indent 2 instead of 0: the map header and its exit print at 2 and the rules at 3,
    // so the levels follow the argument.
    EXPECT_EQ(parse_routing_route_map(2, routing, map, &list, test::Capture::print, CATEGORY_ALL, &capture, &printed),
              0);
    EXPECT_EQ(capture.text(), "2 route-map M\n3 rule 1\n3 exit\n3 rule 2\n3 exit\n2 exit\n");
    EXPECT_EQ(printed, 1);
    // The call above left 1 here. Without the reset, the check for 0 below would fail if the
    // function only raises the flag and never clears it.
    printed = 0;
    // Neither rule has a track, so the call succeeds and prints nothing: 0 is returned and the
    // flag stays down.
    EXPECT_EQ(parse_routing_route_map(0, routing, map, &list, test::Capture::print, CATEGORY_TRACKING, &capture,
                                      &printed),
              0);
    EXPECT_EQ(printed, 0);
    // A null document, list or map gives -1, unlike a map with nothing to print, which counts as
    // success.
    EXPECT_EQ(get_sorted_routing_route_map_rules(nullptr, &list), -1);
    EXPECT_EQ(get_sorted_routing_route_map_rules(routing, nullptr), -1);
    EXPECT_EQ(parse_routing_route_map(0, routing, nullptr, &list, test::Capture::print, 0, &capture, &printed), -1);
    // The map pointer leads into this tree, so the tree is freed only after the last call.
    cJSON_Delete(routing);
}
