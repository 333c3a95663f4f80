// The routing-protocol groups of print_ip_interface: OSPF, IS-IS, RIP, BFD,
// the policy route map and the MPLS and LDP outputs, by direct calls.
#include <algorithm>
#include <string>
#include <vector>

#include "interfaces/ip_support.h"

using namespace ip_test;

namespace {

// Holds every OSPF key that EveryOspfLineStopsAndFails walks through. Some values are chosen for
// their edge: passive is false and mtu-ignore is the number 1, and the three neighbors have
// eligible false, true and missing.
const char *const kFullOspf = R"({"ospf": {
    "bfd-enable": true, "secondaries-none": false, "ttl-security-hops": 2, "instance": 3, "passive": false,
    "area": "0.0.0.1", "mtu-ignore": 1, "priority": 5, "cost": 10, "bandwidth": "100M", "hello-interval": 10,
    "retransmit-interval": 5, "dead-interval": 40, "wait-interval": 41, "poll-interval": 120,
    "authentication-key": {"type": "md5", "password": "0A0B"}, "authentication-key-chain": "chain",
    "authentication-algorithm": "sha1", "network-type": "p2p",
    "neighbors": {"10.0.0.2": {"eligible": false}, "10.0.0.3": {"eligible": true}, "10.0.0.4": {}},
    "enable": true}})";

// One line for each key, with three for the neighbors: 23 in all. "passive": false still prints
// passive-interface, "mtu-ignore": 1 is not true and so gives the "no" form, and a neighbor is
// non-eligible only when its flag is false, not when it is missing.
const char *const kFullOspfLines =
    "1 ip ospf bfd-enable\n"
    "1 no ip ospf secondaries-none\n"
    "1 ip ospf ttl-security-hops 2\n"
    "1 ip ospf instance 3\n"
    "1 ip ospf passive-interface\n"
    "1 ip ospf area 0.0.0.1\n"
    "1 no ip ospf mtu-ignore\n"
    "1 ip ospf priority 5\n"
    "1 ip ospf cost 10\n"
    "1 ip ospf bandwidth 100M\n"
    "1 ip ospf hello-interval 10\n"
    "1 ip ospf retransmit-interval 5\n"
    "1 ip ospf dead-interval 40\n"
    "1 ip ospf wait-interval 41\n"
    "1 ip ospf poll-interval 120\n"
    "1 ip ospf authentication key md5 encrypted 0A0B\n"
    "1 ip ospf authentication key-chain chain\n"
    "1 ip ospf authentication algorithm sha1\n"
    "1 ip ospf network point-to-point\n"
    "1 ip ospf 10.0.0.2 non-eligible\n"
    "1 ip ospf 10.0.0.3\n"
    "1 ip ospf 10.0.0.4\n"
    "1 ip ospf\n";

}  // namespace

// The group belongs to the whole interface, to routing and to its own category, and must print the
// same text under each. The entry lists its keys in the expected order, so this test alone does
// not show that the printer sets the order.
TEST(IpRouting, EveryOspfKeyInItsOrder)
{
    for (const int id : Ids{CATEGORY_ALL, CATEGORY_ROUTING, CATEGORY_OSPF}) {
        const auto r = ip4(ip_doc(kFullOspf), category(id));
        EXPECT_EQ(r.rc, 0) << id;
        EXPECT_EQ(r.text, block(kFullOspfLines)) << id;
        EXPECT_TRUE(r.logs.empty()) << id;
        // The first line here comes from bfd-enable, which opens the block and sets the enclosing
        // flag too; a block opened by network-type does not.
        EXPECT_EQ(r.outer_printed, 1) << id;
    }
}

// The neighboring protocols and the IPv6 form of OSPF must not pull this group in.
TEST(IpRouting, OspfIsLeftOutByOtherCategories)
{
    for (const int id :
         Ids{CATEGORY_RIP, CATEGORY_ISIS, CATEGORY_IP_ADDRESSES, CATEGORY_VRRP, CATEGORY_IPV6_OSPF, 14}) {
        const auto r = ip4(ip_doc(kFullOspf), category(id));
        EXPECT_EQ(r.rc, 0) << id;
        EXPECT_EQ(r.text, "") << id;
        // The flag must stay 0 along with the empty text, or a caller would take the block as open
        // and end a block that has no header.
        EXPECT_EQ(r.is_printed, 0) << id;
    }
}

// When network-type is the first key to print, it opens the block and sets is_printed, but
// outer_printed stays 0. The later "ip ospf" line does not change that, since the block is open by
// then.
TEST(IpRouting, NetworkTypeOpensTheBlockWithoutTheEnclosingFlag)
{
    const auto r = ip4(ip_doc(R"({"ospf": {"network-type": "p2p", "enable": true}})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/1\n1 ip ospf network point-to-point\n1 ip ospf\n");
    EXPECT_EQ(r.is_printed, 1);
    EXPECT_EQ(r.outer_printed, 0);
}

// Maps each word of the entry to the words of the command. They differ enough that none can be
// passed through: nbma prints as non-broadcast, and p2mp_nonbcast as two words after network.
TEST(IpRouting, OspfNetworkTypes)
{
    struct Case {
        const char *word;
        const char *line;
    } cases[] = {
        {"bcast", "ip ospf network broadcast"},
        {"p2p", "ip ospf network point-to-point"},
        {"p2mp", "ip ospf network point-to-multipoint"},
        {"nbma", "ip ospf network non-broadcast"},
        {"p2mp_nonbcast", "ip ospf network point-to-multipoint non-broadcast"},
    };
    for (const Case &c : cases) {
        // The block is marked open at level 2, so the expected text is the bare line at that same
        // level, with no header before it.
        ip_test::Frame open = category(CATEGORY_OSPF);
        open.num_space = 2;
        open.is_printed = 1;
        const auto r = ip4(ip_doc(std::string(R"({"ospf": {"network-type": ")") + c.word + R"("}})"), open);
        EXPECT_EQ(r.rc, 0) << c.word;
        EXPECT_EQ(r.text, std::string("2 ") + c.line + "\n") << c.word;
    }
}

// The helper rejects the word and logs it, then the caller logs that the helper failed. Both
// entries are expected, the inner one first.
TEST(IpRouting, AnUnknownNetworkTypeIsLoggedTwice)
{
    const auto r = ip4(ip_doc(R"({"ospf": {"network-type": "ptp", "enable": true}})"));
    EXPECT_EQ(r.rc, -1);
    // The word is checked before the block opens, so not even the header is out, and "enable" is
    // not reached.
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log("print_ospf_network_type", "unknown ospf network type"),
                                               log("print_ip_interface", "can't print ospf network type\n")}));
}

// Track and default are additions to the cost line. A track of -1 counts as unset and takes the
// default with it, so cost 10, track -1, default 20 prints just "cost 10"; a default of 0 counts
// as unset too, leaving "cost 10 track 3".
TEST(IpRouting, OspfCost)
{
    struct Case {
        const char *keys;
        const char *line;
    } cases[] = {
        {R"("cost": 10)", "ip ospf cost 10"},
        {R"("cost": 10, "cost-track": -1, "cost-default": 20)", "ip ospf cost 10"},
        {R"("cost": 10, "cost-track": 3)", "ip ospf cost 10 track 3"},
        {R"("cost": 10, "cost-track": 3, "cost-default": 0)", "ip ospf cost 10 track 3"},
        {R"("cost": 10, "cost-track": 3, "cost-default": 20)", "ip ospf cost 10 track 3 default 20"},
        // The track and default alone print nothing.
        {R"("cost-track": 3, "cost-default": 20)", nullptr},
    };
    for (const Case &c : cases) {
        const auto r = ip4(ip_doc(std::string(R"({"ospf": {)") + c.keys + "}}"), category(CATEGORY_OSPF));
        EXPECT_EQ(r.rc, 0) << c.keys;
        // A null line stands for no output whatever: without a cost the block must not be opened
        // either.
        EXPECT_EQ(r.text, c.line ? block(std::string("1 ") + c.line + "\n") : "") << c.keys;
    }
}

// A missing password is no error: the key is passed over and the return is 0. A password of the
// wrong type is an error, as OspfTypeFailures shows.
TEST(IpRouting, OspfKeysThatPrintOnlyWhenComplete)
{
    // An authentication key needs both its type and its password; "passive" prints for any value.
    const auto r = ip4(ip_doc(R"({"ospf": {"authentication-key": {"type": "md5"}, "passive": null}})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("1 ip ospf passive-interface\n"));
}

TEST(IpRouting, OspfTypeFailures)
{
    struct Case {
        const char *entry;
        std::vector<std::string> logs;
        const char *text;
    } cases[] = {
        {R"({"ospf": "on"})", ip_log("bad type for object value ospf (16)"), ""},
        {R"({"ospf": {"secondaries-none": 1}})", ip_log("bad type for boolean value secondaries-none (8)"), ""},
        {R"({"ospf": {"area": 1}})", ip_log("bad type for string value area (8)"), ""},
        {R"({"ospf": {"network-type": 2}})", ip_log("bad type for string value network-type (8)"), ""},
        {R"({"ospf": {"neighbors": ["10.0.0.2"]}})", ip_log("bad type for string(array) value neighbors (32)\n"),
         ""},
        {R"({"ospf": {"neighbors": {"10.0.0.2": {}, "10.0.0.3": true}}})",
         ip_log("unknown subelement type in 'ospf-neighbors' object(2) - '10.0.0.3'\n"),
         "0 interface gigabitethernet 1/0/1\n1 ip ospf 10.0.0.2\n"},
        {R"({"ospf": {"authentication-key": {"type": "md5", "password": 7}}})",
         ip_log("bad type for string value password (8)"), ""},
    };
    for (const Case &c : cases) {
        const auto r = ip4(ip_doc(c.entry));
        EXPECT_EQ(r.rc, -1) << c.entry;
        EXPECT_EQ(r.logs, c.logs) << c.entry;
        EXPECT_EQ(r.text, c.text) << c.entry;
    }
}

// Shows how the two levels are merged. Equal values at both levels give one line without a level:
// csnp-interval 10 and 10 becomes "csnp-interval 10". Different values, such as psnp-interval 2
// and 3, give a line for each level, and a value held by level 1 alone, such as hello-interval,
// keeps its level-1 ending.
TEST(IpRouting, IsisEveryKey)
{
    const auto r = ip4(ip_doc(R"({"isis": {
        "circ-type": "l1l2", "instance": 4, "hello-padding": true, "network-p2p": 0, "p2p-adjacency-mode": "ipv4",
        "bfd": true, "ipv6-bfd": false,
        "lvls": {"l1": {"csnp-interval": 10, "psnp-interval": 2, "hello-interval": 3, "hello-multiplier": 4,
                        "lsp-interval": 33, "lsp-p2p-interval": 5, "metric": 10, "priority": 64,
                        "hello-auth-algorithm": "none", "hello-key-chain": "k1",
                        "hello-auth-key": {"type": "md5", "password": "AA"}},
                 "l2": {"csnp-interval": 10, "psnp-interval": 3, "metric": 20, "priority": 64,
                        "hello-auth-algorithm": "none", "hello-key-chain": "k1",
                        "hello-auth-key": {"type": "md5", "password": "AA"}}},
        "enable": true}})"),
                       category(CATEGORY_ISIS));
    EXPECT_EQ(r.rc, 0);
    // The algorithm "none" at both levels turns into the "no" form, unlike "none" at a single
    // level, which IsisLevels shows. The key and key chain merge as one line because type and
    // password, or the name, are the same at both levels.
    EXPECT_EQ(r.text, block("1 isis circuit-type level-1-2\n"
                            "1 isis instance 4\n"
                            "1 isis hello-padding\n"
                            "1 no isis network point-to-point\n"
                            "1 isis adjacency point-to-point mode ipv4\n"
                            "1 isis bfd-enable\n"
                            "1 no isis ipv6-bfd-enable\n"
                            "1 isis csnp-interval 10\n"
                            "1 isis psnp-interval 2 level-1\n"
                            "1 isis psnp-interval 3 level-2\n"
                            "1 isis hello-interval 3 level-1\n"
                            "1 isis hello-multiplier 4 level-1\n"
                            "1 isis lsp-interval 33 level-1\n"
                            "1 isis lsp-retransmit-interval 5 level-1\n"
                            "1 isis metric 10 level-1\n"
                            "1 isis metric 20 level-2\n"
                            "1 isis priority 64\n"
                            "1 no isis authentication algorithm\n"
                            "1 isis authentication key chain k1\n"
                            "1 isis authentication key md5 encrypted AA\n"
                            "1 isis enable\n"));
    EXPECT_TRUE(r.logs.empty());
}

// Edge cases of the merging. "none" at level 2 alone must keep the word and the level, because a
// plain "no" line would speak for both levels. Keys are compared with their passwords: AA and BB
// print apart although both are md5.
TEST(IpRouting, IsisLevels)
{
    struct Case {
        const char *lvls;
        const char *lines;
    } cases[] = {
        // An empty level opens the block and prints nothing.
        {R"({"l1": {}})", ""},
        {R"({"l2": {"hello-auth-algorithm": "none"}})", "1 isis authentication algorithm none level-2\n"},
        {R"({"l1": {"hello-auth-algorithm": "md5"}, "l2": {"hello-auth-algorithm": "md5"}})",
         "1 isis authentication algorithm md5\n"},
        {R"({"l1": {"hello-key-chain": "a"}, "l2": {"hello-key-chain": "b"}})",
         "1 isis authentication key chain a level-1\n1 isis authentication key chain b level-2\n"},
        {R"({"l1": {"hello-auth-key": {"type": "md5", "password": "AA"}},
             "l2": {"hello-auth-key": {"type": "md5", "password": "BB"}}})",
         "1 isis authentication key md5 encrypted AA level-1\n1 isis authentication key md5 encrypted BB level-2\n"},
        {R"({"l2": {"hello-auth-key": {"type": "md5", "password": "BB"}}})",
         "1 isis authentication key md5 encrypted BB level-2\n"},
        // A key without its password does not count.
        {R"({"l1": {"hello-auth-key": {"type": "md5"}}, "l2": {"hello-auth-key": {"type": "md5", "password": "BB"}}})",
         "1 isis authentication key md5 encrypted BB level-2\n"},
    };
    for (const Case &c : cases) {
        const auto r = ip4(ip_doc(std::string(R"({"isis": {"lvls": )") + c.lvls + "}}"));
        EXPECT_EQ(r.rc, 0) << c.lvls;
        // The header is expected in every row, even for the empty level, because the level object
        // itself opens the block before its keys are looked at.
        EXPECT_EQ(r.text, block(c.lines)) << c.lvls;
    }
}

// Where the text is empty the value failed its type check before the block opened. The word "l3"
// is a string, so it passes that check and fails later, when it is translated. An error inside a
// level is logged by print_ip_interface_isis_lvl and then by its caller.
TEST(IpRouting, IsisFailures)
{
    struct Case {
        const char *isis;
        std::vector<std::string> logs;
        const char *text;
    } cases[] = {
        {R"({"circ-type": 1})", ip_log("bad type for string value circ-type (8)"), ""},
        // The header stays printed.
        {R"({"circ-type": "l3"})", ip_log("can't parse isis circuit-type\n"), "0 interface gigabitethernet 1/0/1\n"},
        {R"({"instance": "4"})", ip_log("bad type for integer value instance (16)"), ""},
        {R"({"bfd": 1})", ip_log("bad type for boolean value bfd (8)"), ""},
        {R"({"lvls": {"l1": 10}})", ip_log("bad type for object value l1 (8)"), "0 interface gigabitethernet 1/0/1\n"},
        {R"({"lvls": {"l1": {"metric": "10"}}})",
         {log("print_ip_interface_isis_lvl", "bad type for integer value metric (16)"),
          log("print_ip_interface", "print_ip_interface_isis_lvl failed\n")},
         "0 interface gigabitethernet 1/0/1\n"},
        {R"({"lvls": {"l1": {"hello-key-chain": "k"}, "l2": {"hello-key-chain": 3}}})",
         {log("print_ip_interface_isis_lvl", "bad type for string value hello-key-chain (8)"),
          log("print_ip_interface", "print_ip_interface_isis_lvl failed\n")},
         "0 interface gigabitethernet 1/0/1\n"},
    };
    for (const Case &c : cases) {
        const auto r = ip4(ip_doc(std::string(R"({"isis": )") + c.isis + "}"));
        EXPECT_EQ(r.rc, -1) << c.isis;
        EXPECT_EQ(r.logs, c.logs) << c.isis;
        // In the last row the chain "k" of level 1 is valid but does not print: both levels are
        // read and checked before either line goes out.
        EXPECT_EQ(r.text, c.text) << c.isis;
    }
}

TEST(IpRouting, IsisLevelPrintErrorIsLoggedTwice)
{
    const auto r = ip4(ip_doc(R"({"isis": {"lvls": {"l1": {"metric": 10}}}})"), {}, 1, 5);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r),
              (std::vector<std::string>{print_error("print_ip_interface_isis_lvl"),
                                        log("print_ip_interface", "print_ip_interface_isis_lvl failed\n")}));
}

// The entry lists the keys in reverse, so the expected text proves that the printer sets the
// order. The member names of the neighbors and summaries are printed as they stand after "ip rip",
// which is why they carry the words neighbor and summary. "rip-bfd-enable": "yes" is not true and
// gives the "no" form.
TEST(IpRouting, RipKeysInTheirOrder)
{
    const std::string entry =
        R"({"rip-summaries": {"summary 10.0.0.0/8": {}}, "rip-neighbors": {"neighbor 10.1.1.1": {}},
        "rip-bfd-enable": "yes", "rip-split-horizon": true, "rip-poison-reverse": false, "rip_mode": "v2",
        "rip_metric": 3})";
    for (const int id : Ids{CATEGORY_ALL, CATEGORY_ROUTING, CATEGORY_RIP}) {
        const auto r = ip4(ip_doc(entry), category(id));
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, block("1 ip rip metric 3\n"
                                "1 ip rip mode v2\n"
                                "1 no ip rip poison-reverse\n"
                                "1 ip rip split-horizon\n"
                                "1 no ip rip bfd-enable\n"
                                "1 ip rip neighbor 10.1.1.1\n"
                                "1 ip rip summary 10.0.0.0/8\n"))
            << id;
    }
    // The OSPF category must leave the RIP keys alone, the counterpart of the RIP check in
    // OspfIsLeftOutByOtherCategories.
    EXPECT_EQ(ip4(ip_doc(entry), category(CATEGORY_OSPF)).text, "");
}

// Both groups are in the entry, and the category must pick the RIP one without opening the block
// for OSPF. The false value shows that one "no" line is enough to open it.
TEST(IpRouting, RipAloneUnderItsCategory)
{
    const auto r = ip4(ip_doc(R"({"rip-poison-reverse": false, "ospf": {"enable": true}})"), category(CATEGORY_RIP));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("1 no ip rip poison-reverse\n"));
}

// poison-reverse and split-horizon insist on a JSON boolean, while rip-bfd-enable takes a string
// as not true, as the test above shows; keep the two kinds apart. Members of neighbors and
// summaries must be objects: null is reported as type 4 and the number 1 as type 8.
TEST(IpRouting, RipFailures)
{
    struct Case {
        const char *entry;
        std::string log;
    } cases[] = {
        {R"({"rip-poison-reverse": "no"})", "bad type for boolean value rip-poison-reverse (16)"},
        {R"({"rip-split-horizon": 0})", "bad type for boolean value rip-split-horizon (8)"},
        {R"({"rip-neighbors": "10.1.1.1"})", "bad type for string(array) value rip-neighbors (16)\n"},
        {R"({"rip-summaries": {"10.0.0.0/8": 1}})",
         "unknown subelement type in 'rip-summaries' object(8) - '10.0.0.0/8'\n"},
        {R"({"rip-neighbors": {"10.1.1.1": null}})",
         "unknown subelement type in 'rip-neighbors' object(4) - '10.1.1.1'\n"},
    };
    for (const Case &c : cases) {
        const auto r = ip4(ip_doc(c.entry), category(CATEGORY_RIP));
        EXPECT_EQ(r.rc, -1) << c.entry;
        EXPECT_EQ(r.logs, ip_log(c.log)) << c.entry;
    }
}

// The group answers to category 0 and to the number 70, not to the constant CATEGORY_BFD, nor to
// routing, so replacing the number by that constant would change the output. The keys stand in the
// entry in the reverse of the printed order.
TEST(IpRouting, BfdOnlyForTheWholeInterfaceAndItsOwnCategory)
{
    const std::string doc = ip_doc(R"({"bfd": {"passive": true, "multiplier": 3, "min-tx-interval": 200,
                                               "min-rx-interval": 300, "idle-tx-interval": 1000}})");
    const char *const lines = "1 ip bfd idle-tx-interval 1000\n"
                              "1 ip bfd min-rx-interval 300\n"
                              "1 ip bfd min-tx-interval 200\n"
                              "1 ip bfd multiplier 3\n"
                              "1 ip bfd passive\n";
    EXPECT_EQ(ip4(doc, category(CATEGORY_ALL)).text, block(lines));
    EXPECT_EQ(ip4(doc, category(70)).text, block(lines));
    EXPECT_EQ(ip4(doc, category(CATEGORY_BFD)).text, "");
    EXPECT_EQ(ip4(doc, category(CATEGORY_ROUTING)).text, "");
    // The number 1 is accepted but is not JSON true, so it prints the "no" form instead of an
    // error.
    EXPECT_EQ(ip4(ip_doc(R"({"bfd": {"passive": 1}})"), category(70)).text, block("1 no ip bfd passive\n"));
}

// The line belongs to the interface as a whole. The route maps' own category must not print it,
// and a value that is not a string fails.
TEST(IpRouting, PolicyRouteMap)
{
    EXPECT_EQ(ip4(ip_doc(R"({"route-map": "pbr"})")).text, block("1 ip policy route-map pbr\n"));
    EXPECT_EQ(ip4(ip_doc(R"({"route-map": "pbr"})"), category(CATEGORY_ROUTE_MAPS)).text, "");
    const auto r = ip4(ip_doc(R"({"route-map": 1})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, ip_log("bad type for string value route-map (8)"));
}

// The name in the line comes from the header passed in, not from the entry's key: the same entry
// gives modem 1, gre 1 or bridge 1 as the header changes. A leading "cellular" or "tunnel" is
// dropped, while "bridge 1" is kept whole. Only JSON true prints; 1 and false are passed over
// without an error.
TEST(IpRouting, MplsForwardingInterface)
{
    struct Case {
        const char *entry;
        const char *header;
        const char *text;
    } cases[] = {
        {R"({"mpls-enable": true, "ospf": {"enable": true}})", ip_test::kPortHeader,
         "3 forwarding interface gigabitethernet 1/0/1\n"},
        {R"({"mpls-enable": true})", "cellular modem 1", "3 forwarding interface modem 1\n"},
        {R"({"mpls-enable": true})", "tunnel gre 1", "3 forwarding interface gre 1\n"},
        {R"({"mpls-enable": true})", "bridge 1", "3 forwarding interface bridge 1\n"},
        {R"({"mpls-enable": 1})", ip_test::kPortHeader, ""},
        {R"({"mpls-enable": false})", ip_test::kPortHeader, ""},
        {R"({"ldp-enable": true})", ip_test::kPortHeader, ""},
    };
    for (const Case &c : cases) {
        ip_test::Frame frame = category(CATEGORY_MPLS);
        // The line is expected at this very level, 3, not one deeper, because no block is opened
        // around it.
        frame.num_space = 3;
        frame.header = c.header;
        const auto r = ip4(ip_doc(c.entry), frame);
        EXPECT_EQ(r.rc, 0) << c.entry;
        EXPECT_EQ(r.text, c.text) << c.entry;
        // Printed outside any block: the block stays closed.
        EXPECT_EQ(r.is_printed, 0) << c.entry;
    }
    // Any other category leaves "mpls-enable" alone.
    EXPECT_EQ(ip4(ip_doc(R"({"mpls-enable": true})")).text, "");
}

TEST(IpRouting, MplsStopAndFailure)
{
    ip_test::Frame frame = category(CATEGORY_MPLS);
    const std::string doc = ip_doc(R"({"mpls-enable": true})");
    EXPECT_EQ(ip4(doc, frame, 0, 1).rc, 1);
    const auto r = ip4(doc, frame, 0, 7);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("print_ip_interface")});
}

// Under the LDP category the printer writes a whole block of its own: the interface line and
// "exit" at the frame's level, the settings one deeper. Without "ldp-enable": true the settings
// alone print nothing, and "yes" is passed over without an error. Settings follow the printer's
// order, holdtime before interval before bfd.
TEST(IpRouting, LdpInterfaceBlock)
{
    struct Case {
        const char *entry;
        const char *text;
    } cases[] = {
        {R"({"ldp-enable": true})", "2 interface gigabitethernet 1/0/1\n2 exit\n"},
        {R"({"ldp-enable": true, "ldp-bfd-enable": false, "ldp-hello-interval": 5, "ldp-hello-holdtime": 15,
             "mpls-enable": true})",
         "2 interface gigabitethernet 1/0/1\n"
         "3 discovery hello holdtime 15\n"
         "3 discovery hello interval 5\n"
         "3 no bfd-enable\n"
         "2 exit\n"},
        {R"({"ldp-enable": "yes", "ldp-hello-interval": 5})", ""},
        {R"({"ldp-hello-interval": 5})", ""},
    };
    for (const Case &c : cases) {
        ip_test::Frame frame = category(CATEGORY_LDP);
        frame.num_space = 2;
        const auto r = ip4(ip_doc(c.entry), frame);
        EXPECT_EQ(r.rc, 0) << c.entry;
        EXPECT_EQ(r.text, c.text) << c.entry;
        // The block is closed by its own exit line, so the flag stays 0; setting it would make the
        // caller take an interface block as still open.
        EXPECT_EQ(r.is_printed, 0) << c.entry;
    }
}

// The entry gives exactly three lines: 0 the interface, 1 bfd-enable and 2 exit, which is why the
// loop ends at 2.
TEST(IpRouting, LdpAnswers)
{
    const std::string doc = ip_doc(R"({"ldp-enable": true, "ldp-bfd-enable": true})");
    ip_test::Frame frame = category(CATEGORY_LDP);
    auto r = ip4(doc, frame);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/1\n1 bfd-enable\n0 exit\n");
    // Every line, the block's own included, follows the answer.
    for (int line = 0; line <= 2; ++line) {
        r = ip4(doc, frame, line, 1);
        EXPECT_EQ(r.rc, 1) << line;
        EXPECT_EQ(std::count(r.text.begin(), r.text.end(), '\n'), line + 1) << line;
        r = ip4(doc, frame, line, 9);
        EXPECT_EQ(r.rc, -1) << line;
        EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("print_ip_interface")}) << line;
    }
    // Unlike ldp-enable, which passes over anything but true, ldp-bfd-enable must be a boolean,
    // and the number 1 is an error.
    r = ip4(ip_doc(R"({"ldp-enable": true, "ldp-bfd-enable": 1})"), frame);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, ip_log("bad type for boolean value ldp-bfd-enable (8)"));
}

// Answers each line of the full OSPF block in turn with a stop and then with a failure, so a print
// call whose result is dropped would show up at its own line number.
TEST(IpRouting, EveryOspfLineStopsAndFails)
{
    const std::string doc = ip_doc(kFullOspf);
    // Line 0 is the header, which answers like every other line.
    auto r = ip4(doc, {});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block(kFullOspfLines));
    constexpr int network_type_line = 19;
    for (int line = 0; line <= 23; ++line) {
        r = ip4(doc, {}, line, 1);
        EXPECT_EQ(r.rc, 1) << line;
        EXPECT_EQ(std::count(r.text.begin(), r.text.end(), '\n'), line + 1) << line;
        EXPECT_TRUE(r.logs.empty()) << line;
        r = ip4(doc, {}, line, 2);
        EXPECT_EQ(r.rc, -1) << line;
        // This line is printed by a helper that logs the failure itself, after which the caller
        // adds its own message. The other lines are printed by print_ip_interface directly and log
        // once.
        if (line == network_type_line)
            EXPECT_EQ(logs_of(r),
                      (std::vector<std::string>{print_error("print_ospf_network_type"),
                                                log("print_ip_interface", "can't print ospf network type\n")}));
        else
            EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("print_ip_interface")}) << line;
    }
}
