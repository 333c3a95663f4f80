// IS-IS instances, the RIP blocks the dispatcher frames, and the
// redistribution lines every process prints.
#include "routing/routing_support.h"

using namespace routing_test;

// Every expected line starts with its nesting depth: 0 for the header, 1 for what belongs to the
// instance. The members of "isis core" stand nearly backwards in the document, so the table fails
// if lines come out in document order instead of the printer's.
TEST(Isis, InstanceLines)
{
    // A level setting with the same value under l1 and l2 becomes one line without a level;
    // otherwise the level is named. So metric-style, wide twice, prints once, spf-timeout 5 and 7
    // print as level-1 and level-2, and lsp-refresh-interval-min, held by l1 alone, prints as
    // level-1. The number 1 for enable is not a JSON true and gives "no enable". The area key has
    // a type but no password, so it prints no key line.
    expect_texts({
        {"table", routing_doc(R"("isises": {"isis core": {"enable": 1, "domain-auth-key": {"type": "md5", "password": "D"},
            "domain-key-chain": "dk", "domain-auth-algorithm": "md5", "area-auth-key": {"type": "md5"},
            "area-key-chain": "ak", "area-auth-algorithm": "sha", "ipv6_out_pl": "f", "ipv6_in_pl": "e",
            "out_pl": "d", "in_pl": "c", "out_route_map": "b", "in_route_map": "a",
            "redist_connected": {"redist": true},
            "lvls": {"l1": {"spf-timeout": 5, "metric-style": "wide", "lsp-refresh-interval-min": 1,
                            "lsp-refresh-interval-max": 9},
                     "l2": {"spf-timeout": 7, "metric-style": "wide", "max-lsp-lifetime": 1200,
                            "lsp-refresh-interval-max": 9}},
            "preference": 115, "nets": {"49.0001.0000.0000.0001.00": {}, "49.0002.0000.0000.0001.00": {}},
            "is-type": "l1l2", "hostname-dynamic": true, "ipv6-reach": false, "ip-reach": true},
            "isis edge": {"is-type": "l1"}})"),
         CATEGORY_ISIS,
         "0 router isis core\n1 address-family ipv4\n1 no address-family ipv6\n1 hostname dynamic\n"
         "1 is-type level-1-2\n1 net 49.0001.0000.0000.0001.00\n1 net 49.0002.0000.0000.0001.00\n1 preference 115\n"
         "1 lsp-refresh-interval min 1 level-1\n1 lsp-refresh-interval max 9\n1 max-lsp-lifetime 1200 level-2\n"
         "1 metric-style wide\n1 spf-timeout 5 level-1\n1 spf-timeout 7 level-2\n1 redistribute connected\n"
         "1 route-map a in\n1 route-map b out\n1 prefix-list c in\n1 prefix-list d out\n1 prefix-list ipv6 e in\n"
         "1 prefix-list ipv6 f out\n1 authentication area algorithm sha\n1 authentication area key chain ak\n"
         "1 authentication domain algorithm md5\n1 authentication domain key chain dk\n"
         "1 authentication domain key md5 encrypted D\n1 no enable\n0 exit\n"
         "0 router isis edge\n1 is-type level-1\n0 exit\n0 \n"},
        {"level 2 alone", routing_doc(R"("isises": {"isis a": {"is-type": "l2", "lvls": {"l2": {"spf-timeout": 7}}}})"),
         CATEGORY_VRF, "0 router isis a\n1 is-type level-2-only\n1 spf-timeout 7 level-2\n0 exit\n0 \n"},
    });
    const std::string in = "parse_routing_isis";
    // Appends what the callers log while the failure climbs out of parse_routing_isis, innermost
    // first, which is the order in which they return. The vector is taken by value so that it can
    // grow here.
    const auto chain = [](std::vector<std::string> lines) {
        lines.push_back(log_line("parse_routing_isises", "can't parse routing isis\n"));
        lines.push_back(log_line("parse_routing", "can't parse routing isises\n"));
        lines.push_back(routing_failed());
        return lines;
    };
    // The header was printed before the bad member was read, so it stays in the text without an
    // exit. The number in brackets is cJSON's type flag: 8 for a number, 16 for a string, 2 for
    // true. The timer "5" therefore fails as (16) although its digits are fine.
    expect_failures({
        {"is-type", routing_doc(R"("isises": {"isis a": {"is-type": "l3"}})"), "0 router isis a\n",
         chain({log_line(in, "can't parse routing isis is-type\n")})},
        {"level object", routing_doc(R"("isises": {"isis a": {"lvls": {"l1": 1}}})"), "0 router isis a\n",
         chain({log_line(in, "bad type for object value l1 (8)")})},
        {"timer", routing_doc(R"("isises": {"isis a": {"lvls": {"l2": {"spf-timeout": "5"}}}})"), "0 router isis a\n",
         chain({log_line(in, "bad type for integer value spf-timeout (16)")})},
        {"preference", routing_doc(R"("isises": {"isis a": {"preference": true}})"), "0 router isis a\n",
         chain({log_line(in, "bad type for integer value preference (2)")})},
    });
    // The key follows the word router: another protocol's name or a second word would open another block.
    for (const char *key : {"bgp 1", "isis a b", "isis", "isis "})
        expect_failures({
            {key, routing_doc(std::string(R"("isises": {")") + key + R"(": {}})"), "",
             {log_line("parse_routing_isises", std::string("bad key '") + key + "' in 'isises' object"),
              log_line("parse_routing", "can't parse routing isises\n"), routing_failed()}},
        });
}

TEST(Rip, BlocksFramedByTheDispatcher)
{
    // The flags sit on the interfaces, not in the RIP objects, and the two interfaces carry one
    // family's flag each. A block that read the wrong flag would print the wrong interface.
    const std::string passive = R"("ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"is_rip_passive": true},
        "gigabitethernet 1/0/2": {"ipv6_is_rip_passive": true}}})";
    // The passive lines lead the block, ahead of the process's own attributes. An algorithm of
    // none and a redist of false print as "no" lines rather than being dropped. The second case
    // has no routing section: the passive flags alone open both blocks, which then hold no enable
    // line.
    expect_texts({
        {"table", routing_doc(R"("rip": {"enable": true, "networks": {"network 10.0.0.0/8": {}, "network 10.1.0.0/16": {}},
            "auth_algorithm": "none", "key_chain": "kc", "password": {"password": "P"}, "out_route_map": "d",
            "in_route_map": "c", "out_pl": "b", "in_pl": "a", "tm_flush": 240, "tm_invalid": 180, "tm_update": 30,
            "redist_static": {"redist": false}})",
                              passive),
         CATEGORY_RIP,
         "0 router rip\n1 passive-interface gigabitethernet 1/0/1\n1 no redistribute static\n1 timers update 30\n"
         "1 timers invalid 180\n1 timers flush 240\n1 prefix-list a in\n1 prefix-list b out\n1 route-map c in\n"
         "1 route-map d out\n1 authentication key ascii-text encrypted P\n1 authentication key-chain kc\n"
         "1 no authentication algorithm\n1 network 10.0.0.0/8\n1 network 10.1.0.0/16\n1 enable\n0 exit\n0 \n"},
        {"passive only", "{" + passive + "}", CATEGORY_ALL,
         "0 router rip\n1 passive-interface gigabitethernet 1/0/1\n0 exit\n0 \n"
         "0 ipv6 router rip\n1 passive-interface gigabitethernet 1/0/2\n0 exit\n0 \n"},
        {"ipv6", routing_doc(R"("ipv6_rip": {"enable": false, "auth_algorithm": "md5"})", passive), CATEGORY_IPV6_RIP,
         "0 ipv6 router rip\n1 passive-interface gigabitethernet 1/0/2\n1 authentication algorithm md5\n"
         "1 no enable\n0 exit\n0 \n"},
    });
    // The dispatcher's line follows the RIP printer's directly, with no parse_routing line between
    // them as IS-IS has. 1e20 is a JSON number, hence type 8, but it is far beyond an integer and
    // is refused with the message for a wrong type.
    expect_failures({
        {"network", routing_doc(R"("rip": {"networks": {"n": 1}})"), "0 router rip\n",
         {log_line("parse_routing_rip", "unknown subelement type in 'networks' object(8)\n"),
          log_line("parse_json_config_by_categorie", "error parse rip\n")},
         CATEGORY_RIP},
        {"timer", routing_doc(R"("ipv6_rip": {"tm_update": 1e20})"), "0 ipv6 router rip\n",
         {log_line("parse_routing_rip", "bad type for integer value tm_update (8)"),
          log_line("parse_json_config_by_categorie", "error parse ipv6_rip\n")},
         CATEGORY_IPV6_RIP},
    });
}

TEST(Rip, DirectCallFlags)
{
    auto root = cJSON_Parse(R"({"ip-interfaces": {"ifaces": {"loopback 1": {"is_rip_passive": true}}},
        "rip": {"enable": true}})");
    const cJSON *rip = cJSON_GetObjectItem(root, "rip");
    // interfaces_only drops the process's own attributes but keeps the passive lines and the exit.
    // ipv6 changes which passive flag is looked for: loopback 1 has the IPv4 one, so with ipv6 = 1
    // its line goes while enable stays. 0x100 and 0x200 both have a low byte of 0 and so act as 0.
    struct Case {
        int interfaces_only, ipv6;
        const char *text;
    } cases[] = {
        {0, 0, "2 passive-interface loopback 1\n2 enable\n1 exit\n"},
        {1, 0, "2 passive-interface loopback 1\n1 exit\n"},
        {0x100, 0, "2 passive-interface loopback 1\n2 enable\n1 exit\n"},  // only the low byte counts
        {0, 0x200, "2 passive-interface loopback 1\n2 enable\n1 exit\n"},
        {0, 1, "2 enable\n1 exit\n"},
    };
    for (const Case &c : cases) {
        test::Capture capture;
        // The depth passed in is that of the header, which this function does not print: with 1,
        // the attributes come out at 2 and the closing exit at 1.
        EXPECT_EQ(parse_routing_rip(1, root, rip, test::Capture::print, &capture, c.interfaces_only, c.ipv6), 0);
        EXPECT_EQ(capture.text(), c.text) << c.interfaces_only << " " << c.ipv6;
    }
    // A missing root or process fails before the passive interfaces are printed.
    test::Capture capture;
    EXPECT_EQ(parse_routing_rip(1, nullptr, rip, test::Capture::print, &capture, 0, 0), -1);
    EXPECT_EQ(parse_routing_rip(1, root, nullptr, test::Capture::print, &capture, 0, 0), -1);
    EXPECT_EQ(capture.text(), "");
    // The checks above are EXPECT, which lets the test run on after a mismatch, so the tree is
    // freed in that case too. rip points into it and must not be used after this.
    cJSON_Delete(root);
}

// The number after the u in a BGP key is its unit. Here it is 5, which the syslog message shows
// between the bounds 0 and 4, and the whole RIP block fails with it.
TEST(Redistribute, AUnitOutOfRangeFailsTheSection)
{
    const test::Result r = test::convert(routing_doc(R"("rip": {"redist_bgps": {"u5 bgp 1": {"redist": true}}})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 router rip\n");
    // No entry comes from parse_routing_redistribute_bgps itself: its range check reports to
    // syslog, and the log begins with its caller.
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log_line("parse_routing_redistribute", "can't parse routing redistribute bgps\n"),
                          log_line("parse_routing_rip", "can't parse routing redistribute\n"),
                          log_line("parse_json_config_by_categorie", "error parse rip\n")}));
    ASSERT_EQ(r.syslogs.size(), 1u);
    EXPECT_NE(r.syslogs[0].find(
                  ":parse_routing_redistribute_bgps:"),
              std::string::npos);
    EXPECT_NE(r.syslogs[0].find("> OUT_OF_RANGE check failed: unit is really out of range (0 5 4) !!!"),
              std::string::npos)
        << r.syslogs[0];
}

TEST(Redistribute, LinesOfEverySource)
{
    const auto rip = [](const std::string &members) { return routing_doc(R"("rip": {)" + members + "}"); };
    const auto text = [](const std::string &lines) { return "0 router rip\n" + lines + "0 exit\n0 \n"; };
    // A metric given by half is completed: BGP 100 has 20 and no type and prints "type-2 20", OSPF
    // 1 has type-1 and no metric and prints "type-1 10000". Unit 0 does not show in the line, unit
    // 1 is added at its end. Entries that ask for nothing print no line, such as "bgp 7", or "ospf
    // 2" with just a route map, but the empty "isis b" still prints one. A redist of 1 is not true
    // and gives the "no" form, and the unknown level l3 is left out.
    expect_texts({
        {"every source", rip(R"(
            "redist_isises": {"isis a": {"redist-inter-area": true, "redist-l1": true, "redist-l2": false,
                                         "ospf-metric": 5, "route-map": "m", "isis-dest-level": "l1"},
                              "isis b": {}},
            "ipv6_redist_ospfs": {"ospf 6": {"external2": true}},
            "ipv6_redist_bgps": {"u2 bgp 65000": {"redist": false}},
            "ipv6_redist_rip": {"redist": true, "ospf-metric-type": "type-1"},
            "redist_ospfs": {"ospf 1": {"intra-area": true, "inter-area": false, "external1": true,
                                        "ospf-metric-type": "type-1", "route-map": "om"},
                             "ospf 2": {"route-map": "only"}},
            "redist_bgps": {"u0 bgp 100": {"redist": true, "ospf-metric": 20, "isis-dest-level": "l2"},
                            "u1 bgp 100": {"redist": true, "route-map": "b"}, "bgp 7": {}},
            "redist_rip": {"redist": 1},
            "redist_static": {"redist": true, "ospf-metric": 20, "ospf-metric-type": "type-1", "route-map": "s",
                              "isis-dest-level": "l3"},
            "redist_connected": {"route-map": "c"})"),
         CATEGORY_RIP,
         text("1 redistribute static metric type-1 20 route-map s\n1 no redistribute rip\n"
              "1 redistribute bgp 100 metric type-2 20 is-type level-2\n1 redistribute bgp 100 route-map b unit 1\n"
              "1 redistribute ospf 1 intra-area external1 metric type-1 10000 route-map om\n"
              "1 redistribute ipv6 rip metric type-1 10000\n1 no redistribute ipv6 bgp 65000 unit 2\n"
              "1 redistribute ipv6 ospf 6 external2\n"
              "1 redistribute isis a inter-area level-1 metric type-2 5 route-map m is-type level-1\n"
              "1 redistribute isis b\n")},
        {"connected", rip(R"("redist_connected": {"redist": true, "isis-dest-level": "l2"})"), CATEGORY_RIP,
         text("1 redistribute connected is-type level-2\n")},
    });
    const auto chain = [](const std::string &func, const std::string &message, const std::string &step) {
        return std::vector<std::string>{log_line(func, message),
                                        log_line("parse_routing_redistribute", step),
                                        log_line("parse_routing_rip", "can't parse routing redistribute\n"),
                                        log_line("parse_json_config_by_categorie", "error parse rip\n")};
    };
    // 1e11 is a number but more than 32 bits can hold, so it fails as type 8. The key "u2 " has a
    // unit and no name behind it. The OSPF entry sets external2 because an entry without a route
    // type prints no line, as "ospf 2" above shows.
    expect_failures({
        {"bgp member", rip(R"("ipv6_redist_bgps": {"u1 bgp 1": 4})"), "0 router rip\n",
         chain("parse_routing_redistribute_bgps", "unknown subelement type in 'ipv6_redist_bgps' object(8)\n",
               "can't parse routing redistribute ipv6 bgps\n"),
         CATEGORY_RIP},
        {"bgp key", rip(R"("redist_bgps": {"u2 ": {}})"), "0 router rip\n",
         chain("parse_routing_redistribute_bgps", "KVTobject_obj_name_with_unit_parse failed\n",
               "can't parse routing redistribute bgps\n"),
         CATEGORY_RIP},
        {"metric", rip(R"("redist_static": {"redist": true, "ospf-metric": 1e11})"), "0 router rip\n",
         chain("parse_routing_redistribute_static", "bad type for integer value ospf-metric (8)",
               "can't parse routing redistribute static\n"),
         CATEGORY_RIP},
        {"isis key", rip(R"("redist_isises": {"bgp 1": {}})"), "0 router rip\n",
         chain("parse_routing_redistribute_isises", "bad key 'bgp 1' in 'redist_isises' object",
               "can't parse routing redistribute isises\n"),
         CATEGORY_RIP},
        {"ospf key", rip(R"("ipv6_redist_ospfs": {"bgp 1": {"external2": true}})"), "0 router rip\n",
         chain("parse_routing_redistribute_ospfs", "bad key 'bgp 1' in 'ipv6_redist_ospfs' object",
               "can't parse routing redistribute ipv6 ospfs\n"),
         CATEGORY_RIP},
        {"route map", rip(R"("redist_rip": {"redist": true, "route-map": 3})"), "0 router rip\n",
         chain("parse_routing_redistribute_rip", "bad type for string value route-map (8)",
               "can't parse routing redistribute rip\n"),
         CATEGORY_RIP},
    });
}
