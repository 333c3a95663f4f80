// print_ipv6_interface: every group, its categories, the name rules, the
// failures, and an IPv6-only port through a whole conversion.
#include <algorithm>
#include <string>
#include <vector>

#include "interfaces/ip_support.h"

using namespace ip_test;

namespace {

// Every IPv6 key once, and IPv4 keys the IPv6 printer leaves alone.
const char *const kEntry = R"({
    "tcpv6": {"adjust-mss": 1220},
    "ipv6-nd": {"managed-config-flag": true, "other-config-flag": 0, "router-preference": "high", "ns-interval": 1000,
                "ra-lifetime": 1800, "ra-hop-limit": 64, "ra-max-interval": 600, "ra-min-interval": 200,
                "reachable-time": 30000,
                "prefixes": {"p1": {"prefix": {"address": "2001:db8:1::", "prefix_len": 64},
                                    "valid-time": 86400, "preferred-time": 3600},
                             "p2": {"prefix": {"address": "2001:db8:2::", "prefix_len": 64}, "valid-time": 1,
                                    "preferred-time": 2, "no-onlink": true, "no-autonomous": true},
                             "p3": {"prefix": {"address": "2001:db8:3::", "prefix_len": 48}, "valid-time": 1,
                                    "preferred-time": 2, "no-autonomous": true},
                             "p4": {"valid-time": 1, "preferred-time": 2}}},
    "icmp": {"unreachable": false, "redirect-v6": 1, "unreachable-v6": false},
    "ipv6-rip-summaries": {"summary 2001:db8::/32": {}}, "ipv6-rip-bfd-enable": true,
    "ipv6-rip-split-horizon": false, "ipv6-rip-poison-reverse": true, "ipv6_rip_metric": 2,
    "dhcp6-relay": {"gigabitethernet 1/0/2": {"address": "2001:db8::9"}, "port-channel 1": {}},
    "ipv6-ospf": {"enable": true, "network-type": "bcast", "cost": 5, "secondaries-none": true, "bfd-enable": false},
    "sla-responder": {"quarn-ipv6-enable": true, "quarn-ipv6-port": 862, "cisco-port": 1167},
    "static-addrs": {"2001:db8::2/64": {}, "u1 2001:db8::3/64": {}, "10.0.0.1/24": {},
                     "2001:db8::4/64": {"secondary": true}},
    "dhcp6-client": {"ignore_dns_nameserver": true, "timeout": 10, "server_addr": "2001:db8::1", "enable": false},
    "ipv6-enable": true,
    "ospf": {"enable": true}, "rip_metric": 3, "dhcp-client": {"enable": true}})";

// Both groups have number 7 and the same interface. The leading "ipv6" in the member name tells
// them apart, so the printer must take the first and pass over the second.
const char *const kVrrps =
    R"("vrrps": {"ipv6 vrrp 7 gigabitethernet 1/0/1": {"enable": true, "track-id": 2, "track-priority": 9},
                 "vrrp 7 gigabitethernet 1/0/1": {"enable": true}})";

// As the third argument, kVrrps lands beside "ifaces" inside "ip-interfaces". The printer has to
// reach it from the root, because the entry does not hold it.
const std::string kDoc = ip_doc(kEntry, ip_test::kPort, kVrrps);

const std::string kEnable = "1 ipv6 enable\n";
// A false "enable" negates the address line but does not hold back the server address. These lines
// are separate from the client options because CATEGORY_IPV6_ADDRESSES selects them without the
// options.
const std::string kClient = "1 no ipv6 address dhcp\n1 ipv6 dhcp server address 2001:db8::1\n";
const std::string kClientOptions = "1 ipv6 dhcp client timeout 10\n1 ipv6 dhcp client ignore dns-nameserver\n";
// Secondary marks mean nothing to IPv6; the member with a unit comes last.
const std::string kStatic =
    "1 ipv6 address 2001:db8::2/64\n1 ipv6 address 2001:db8::4/64\n1 ipv6 address 2001:db8::3/64 unit 1\n";
// The tracking line precedes "enable" inside the nested block, although "enable" is the first key
// of the group.
const std::string kVrrp = "1 ipv6 vrrp 7\n2 priority track 2 9\n2 enable\n1 exit\n";
// The "cisco-port" in the same object gives no line: this printer reads the keys with "ipv6" in
// their names.
const std::string kSla = "1 ipv6 sla responder quarn port 862\n1 ipv6 sla responder quarn\n";
// The word "bcast" is translated to "broadcast" and not copied. "secondaries-none" is true in the
// entry but has no IPv6 line.
const std::string kOspf =
    "1 no ipv6 ospf bfd-enable\n1 ipv6 ospf cost 5\n1 ipv6 ospf network broadcast\n1 ipv6 ospf\n";
// The address is optional: the member without one gives a line that ends after the interface name.
const std::string kRelay = "1 ipv6 dhcp-relay interface gigabitethernet 1/0/2 2001:db8::9\n"
                           "1 ipv6 dhcp-relay interface port-channel 1\n";
const std::string kRip = "1 ipv6 rip metric 2\n"
                         "1 ipv6 rip poison-reverse\n"
                         "1 no ipv6 rip split-horizon\n"
                         "1 ipv6 rip bfd-enable\n"
                         "1 ipv6 rip summary 2001:db8::/32\n";
// The keys ending in "-v6" decide here, and the plain "unreachable" of the same object is left to
// IPv4. The number 1 in "redirect-v6" counts as on.
const std::string kIcmp = "1 no ipv6 unreachables\n1 ipv6 redirects\n";
// An empty word keeps its blank.
const std::string kNd = "1 ipv6 nd prefix 2001:db8:1::/64 86400 3600  \n"
                        "1 ipv6 nd prefix 2001:db8:2::/64 1 2 no-onlink no-autoconfig\n"
                        "1 ipv6 nd prefix 2001:db8:3::/48 1 2  no-autoconfig\n"
                        "1 ipv6 nd reachable-time 30000\n"
                        "1 ipv6 nd ra min-interval 200\n"
                        "1 ipv6 nd ra max-interval 600\n"
                        "1 ipv6 nd ra hop-limit 64\n"
                        "1 ipv6 nd ra lifetime 1800\n"
                        "1 ipv6 nd ns-interval 1000\n"
                        "1 ipv6 nd router-preference high\n"
                        "1 no ipv6 nd other-config-flag\n"
                        "1 ipv6 nd managed-config-flag\n";
const std::string kTcp = "1 ipv6 tcp adjust-mss 1220\n";

// The pieces must be defined above this line: strings at namespace scope that need code to build
// them are initialised in the order of their definitions within a source file. The order of the
// sum is the order in which the printer must run its groups.
const std::string kEverything =
    kEnable + kClient + kClientOptions + kStatic + kVrrp + kSla + kOspf + kRelay + kRip + kIcmp + kNd + kTcp;

}  // namespace

TEST(Ipv6, EveryGroupInItsOrder)
{
    // The ids of other interface kinds, such as loopbacks and tunnels, also give the full text for
    // this gigabitethernet port, so the id is not checked against the name.
    for (const int id : Ids{CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_PORTS_GI, CATEGORY_PORT_CHANNELS,
                            CATEGORY_LOOPBACKS, CATEGORY_TUNNELS, CATEGORY_TUNNELS_SOFTGRE}) {
        const auto r = ip6(kDoc, category(id));
        EXPECT_EQ(r.rc, 0) << id;
        EXPECT_EQ(r.text, block(kEverything)) << id;
        EXPECT_TRUE(r.logs.empty()) << id;
        EXPECT_EQ(r.outer_printed, 1) << id;
    }
}

TEST(Ipv6, SingleCategories)
{
    // Reusing the pieces shows which groups a category joins. CATEGORY_IPV6 is not the full list:
    // VRRP, the SLA responder and RIP are left out of it. CATEGORY_TRACKING keeps the VRRP block
    // and its track line but drops "enable".
    struct Case {
        int id;
        std::string lines;
    } cases[] = {
        {CATEGORY_IPV6, kEnable + kClient + kClientOptions + kStatic + kOspf + kRelay + kIcmp + kNd + kTcp},
        {CATEGORY_IPV6_ADDRESSES, kClient + kStatic},
        {CATEGORY_DHCP6, kClient + kClientOptions + kRelay},
        {CATEGORY_DHCP6_CLIENT, kClient + kClientOptions},
        {CATEGORY_DHCP6_RELAY, kRelay},
        {CATEGORY_IPV6_ROUTING, kOspf + kRip},
        {CATEGORY_IPV6_OSPF, kOspf},
        {CATEGORY_IPV6_RIP, kRip},
        {CATEGORY_IPV6_VRRP, kVrrp},
        {CATEGORY_TRACKING, "1 ipv6 vrrp 7\n2 priority track 2 9\n1 exit\n"},
        {CATEGORY_SLA, kSla},
    };
    for (const Case &c : cases) {
        const auto r = ip6(kDoc, category(c.id));
        EXPECT_EQ(r.rc, 0) << c.id;
        EXPECT_EQ(r.text, block(c.lines)) << c.id;
    }
    // These ids must leave the block closed as well as the text empty, so is_printed stays 0.
    // Among them are the IPv4 counterparts of groups that the document does hold, such as
    // CATEGORY_OSPF for "ipv6-ospf".
    for (const int id : Ids{CATEGORY_E1_LINKS, CATEGORY_MULTILINKS, CATEGORY_CELLULAR, CATEGORY_SERVICE_PORTS,
                            CATEGORY_BRIDGES, CATEGORY_DHCP, CATEGORY_IP_ADDRESSES, CATEGORY_OSPF, CATEGORY_RIP,
                            CATEGORY_VRRP, CATEGORY_ROUTING, CATEGORY_IPV6_BFD, CATEGORY_MPLS, CATEGORY_LDP}) {
        const auto r = ip6(kDoc, category(id));
        EXPECT_EQ(r.rc, 0) << id;
        EXPECT_EQ(r.text, "") << id;
        EXPECT_EQ(r.is_printed, 0) << id;
    }
}

TEST(Ipv6, BridgesCategoryOnlyForABridge)
{
    // The entry is named "bridge 3", but the expected header still names the gigabitethernet port:
    // the printer copies the header from the frame and uses the entry name for its rules. The same
    // category gives nothing for a port.
    const std::string bridge = ip_doc(R"({"ipv6-enable": false, "tcpv6": {"adjust-mss": 1300}})", "bridge 3");
    EXPECT_EQ(ip6(bridge, category(CATEGORY_BRIDGES)).text,
              "0 interface gigabitethernet 1/0/1\n1 no ipv6 enable\n1 ipv6 tcp adjust-mss 1300\n");
    EXPECT_EQ(ip6(ip_doc(R"({"ipv6-enable": false})"), category(CATEGORY_BRIDGES)).text, "");
}

TEST(Ipv6, NameRules)
{
    // One entry is printed under several names, so a difference in the output can come from the
    // name and the features but not from the keys.
    const std::string client = R"({"dhcp6-client": {"enable": true}, "static-addrs": {"2001:db8::1/64": {}}})";
    {
        test::Env features("TARNIX_FEATURES", "BRAS");
        EXPECT_EQ(ip6(ip_doc(client, "gre 1")).text, block("1 ipv6 address 2001:db8::1/64\n"));
        // Only the name decides, not the kind.
        EXPECT_EQ(ip6(ip_doc(client, "loopback 1")).text,
                  block("1 ipv6 address dhcp\n1 ipv6 address 2001:db8::1/64\n"));
    }
    {
        // With this feature the client line of "gre 1" is back; under "BRAS" alone it was dropped
        // while the static address stayed.
        test::Env features("TARNIX_FEATURES", "DMVPN");
        EXPECT_EQ(ip6(ip_doc(client, "gre 1")).text, block("1 ipv6 address dhcp\n1 ipv6 address 2001:db8::1/64\n"));
    }
    // No modem rule for IPv6, and a modem's address keeps its length.
    EXPECT_EQ(ip6(ip_doc(client, "modem 1")).text, block("1 ipv6 address dhcp\n1 ipv6 address 2001:db8::1/64\n"));
}

TEST(Ipv6, StaticAddressesOpenTheBlockForAnyMember)
{
    // The IPv4 address gives no IPv6 line, yet its presence is enough to print the header. An
    // empty object has no member and leaves the block closed.
    auto r = ip6(ip_doc(R"({"static-addrs": {"10.0.0.1/24": {}}})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block(""));
    r = ip6(ip_doc(R"({"static-addrs": {}})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

TEST(Ipv6, NeighbourDiscoveryPrefixWithoutItsTimesOpensTheBlock)
{
    // "valid-time" is missing, so the prefix line is left out, but the header is already printed
    // by then. The prefixes form an array here and an object in kEntry; both are accepted.
    const auto r = ip6(ip_doc(R"({"ipv6-nd": {"prefixes": [{"prefix": {"address": "2001:db8::", "prefix_len": 64},
                                                           "preferred-time": 5}]}})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block(""));
    // An entry without "prefix" is passed over.
    EXPECT_EQ(ip6(ip_doc(R"({"ipv6-nd": {"prefixes": [{"valid-time": 1, "preferred-time": 2}]}})")).text, "");
}

TEST(Ipv6, EntryChecks)
{
    // The printer is called directly because print_entry has no way to pass a null root. `entry`
    // points into the tree that `root` owns, so `root` must outlive the calls.
    iface_test::Json root = iface_test::parse(ip_doc("{}"));
    const cJSON *entry = cJSON_GetObjectItem(cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "ip-interfaces"),
                                                                 "ifaces"),
                                             ip_test::kPort);
    int is_printed = 0;
    auto r = iface_test::run([&](config_print_cb print_func, void *cookie) {
        return print_ipv6_interface(0, nullptr, root.get(), print_func, cookie, 0, &is_printed, "h", nullptr, 0);
    });
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(checks_of(r), std::vector<std::string>{"print_ipv6_interface: PTR_IS_NULL: iface_json"});
    r = iface_test::run([&](config_print_cb print_func, void *cookie) {
        return print_ipv6_interface(0, entry, nullptr, print_func, cookie, 0, &is_printed, "h", nullptr, 0);
    });
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(checks_of(r), std::vector<std::string>{"print_ipv6_interface: PTR_IS_NULL: root_json"});
    // The entry is valid but its name cannot be resolved to an interface, which fails the call
    // instead of skipping the entry.
    r = ip6(ip_doc(R"({"ipv6-enable": true})", "gigabitethernet 1/0/99"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, ipv6_log("KVTconfig_iface_parse_desc failed for gigabitethernet 1/0/99\n"));
}

TEST(Ipv6, TypeFailures)
{
    const std::string sla_step = "parse_interfaces_ipv6_sla_responder";
    // The caller's message says "ip sla" for IPv6 too, the same text as in the IPv4 printer; the
    // step name above it tells the two apart.
    const std::string sla_failed = "can't parse interfaces ip sla responder\n";
    // The logs are compared whole and in order. A failure in a helper lists the helper's reason
    // first and then print_ipv6_interface, while a check in the printer itself gives one entry. An
    // address without a length, such as "2001:db8::1", is a failure and gets no default length.
    struct Case {
        const char *entry;
        std::vector<std::string> logs;
    } cases[] = {
        {R"({"dhcp6-client": true})", ipv6_log("bad type for object value dhcp6-client (2)")},
        {R"({"static-addrs": ["2001:db8::1/64"]})", ipv6_log("bad type for object value static-addrs (32)")},
        {R"({"static-addrs": {"2001:db8::1/64": "x"}})",
         {log("print_static_addrs", "bad type for object value 2001:db8::1/64 (16)"),
          log("print_ipv6_interface", "print static addrs failed")}},
        {R"({"static-addrs": {"2001:db8::1": {}}})",
         {log("print_static_addrs", "network_ip_parse_prefix_version failed for '2001:db8::1'"),
          log("print_ipv6_interface", "print static addrs failed")}},
        {R"({"sla-responder": 1})", ipv6_log("bad type for object value sla-responder (8)")},
        {R"({"sla-responder": {"quarn-ipv6-port": "862"}})",
         {log(sla_step, "bad type for integer value quarn-ipv6-port (16)"), log("print_ipv6_interface", sla_failed)}},
        {R"({"sla-responder": {"quarn-ipv6-enable": 1}})",
         {log(sla_step, "bad type for boolean value quarn-ipv6-enable (8)"), log("print_ipv6_interface", sla_failed)}},
        {R"({"ipv6-ospf": []})", ipv6_log("bad type for object value ipv6-ospf (32)")},
        {R"({"ipv6-ospf": {"network-type": "ptp"}})",
         {log("print_ospf_network_type", "unknown ospf network type"),
          log("print_ipv6_interface", "can't print ospf network type\n")}},
        {R"({"dhcp6-relay": "x"})", ipv6_log("bad type for object value dhcp6-relay (16)")},
        {R"({"dhcp6-relay": {"port-channel 1": 1}})", ipv6_log("bad type for object value port-channel 1 (8)")},
        {R"({"dhcp6-relay": {"port-channel 1": {"address": 1}}})", ipv6_log("bad type for string value address (8)")},
        {R"({"ipv6-rip-poison-reverse": 1})", ipv6_log("bad type for boolean value ipv6-rip-poison-reverse (8)")},
        {R"({"ipv6-rip-split-horizon": "no"})", ipv6_log("bad type for boolean value ipv6-rip-split-horizon (16)")},
        {R"({"ipv6-rip-summaries": "s"})", ipv6_log("bad type for string(array) value ipv6-rip-summaries (16)\n")},
        {R"({"ipv6-rip-summaries": {"s": 1}})",
         ipv6_log("unknown subelement type in 'ipv6-rip-summaries' object(8) - 's'\n")},
        {R"({"icmp": 1})", ipv6_log("bad type for object value icmp (8)")},
        {R"({"ipv6-nd": true})", ipv6_log("bad type for object value ipv6-nd (2)")},
        {R"({"ipv6-nd": {"router-preference": 1}})", ipv6_log("bad type for string value router-preference (8)")},
        {R"({"ipv6-nd": {"prefixes": [{"prefix": {"address": 1, "prefix_len": 64}, "valid-time": 1,
                                       "preferred-time": 2}]}})",
         ipv6_log("bad type for string value address (8)")},
        {R"({"tcpv6": 1300})", ipv6_log("bad type for object value tcpv6 (8)")},
    };
    for (const Case &c : cases) {
        const auto r = ip6(ip_doc(c.entry));
        EXPECT_EQ(r.rc, -1) << c.entry;
        EXPECT_EQ(r.logs, c.logs) << c.entry;
    }
}

TEST(Ipv6, StopsInEveryStaticAddressPass)
{
    // The member with a unit stands first in the document but is printed second, because addresses
    // without a unit go first. The two lines therefore come from different passes over the object.
    const std::string doc = ip_doc(R"({"static-addrs": {"u2 2001:db8::3/64": {}, "2001:db8::2/64": {}}})");
    EXPECT_EQ(ip6(doc).text, block("1 ipv6 address 2001:db8::2/64\n1 ipv6 address 2001:db8::3/64 unit 2\n"));
    for (const int line : {1, 2}) {
        auto r = ip6(doc, {}, line, 1);
        EXPECT_EQ(r.rc, 1) << line;
        EXPECT_TRUE(r.logs.empty()) << line;
        // The answer 4 must become -1 in both passes, with the same two log entries, so neither
        // pass may swallow it.
        r = ip6(doc, {}, line, 4);
        EXPECT_EQ(r.rc, -1) << line;
        EXPECT_EQ(logs_of(r), (std::vector<std::string>{print_error("print_static_addrs"),
                                                        log("print_ipv6_interface", "print static addrs failed")}))
            << line;
    }
}

TEST(Ipv6, EveryLineStopsAndFails)
{
    const std::string all = block(kEverything);
    // With the header the text has 41 lines, so the loop runs from 1 to 40 and reaches into the
    // nested VRRP block and the last group.
    const int lines = (int)std::count(all.begin(), all.end(), '\n');
    for (int line = 1; line < lines; ++line) {
        auto r = ip6(kDoc, {}, line, 1);
        EXPECT_EQ(r.rc, 1) << line;
        // Comparing with the beginning of the full text catches output after the stop that is out
        // of order, but not a stop that comes too early.
        EXPECT_EQ(all.compare(0, r.text.size(), r.text), 0) << line;
        EXPECT_TRUE(r.logs.empty()) << line;
        r = ip6(kDoc, {}, line, 3);
        EXPECT_EQ(r.rc, -1) << line;
        EXPECT_FALSE(r.logs.empty()) << line;
    }
}

TEST(Ipv6, AnIpv6OnlyPort)
{
    // "ipv6-ospf" has an area and no "enable" key, so the area line must appear without a plain
    // "ipv6 ospf" line after it.
    const std::string doc = R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/3": {
        "ipv6-enable": true, "static-addrs": {"2001:db8::1/64": {}}, "ipv6-ospf": {"area": "0.0.0.0"}}}}})";
    // A whole conversion also closes the block, which the direct calls do not: an "exit" at level
    // 0, then an empty line at level 0.
    const auto port = [](const std::string &lines) {
        return "0 interface gigabitethernet 1/0/3\n" + lines + "0 exit\n0 \n";
    };
    // The IPv4 printer opens the block for the address object; the IPv6 printer fills it.
    for (const int id : Ids{CATEGORY_ALL, CATEGORY_IPV6}) {
        const auto r = test::convert(doc, id);
        EXPECT_EQ(r.rc, 0) << id;
        // The header must appear once although two printers work on the entry. The second has to
        // see that the block is open and add its lines to it.
        EXPECT_EQ(r.text, port("1 ipv6 enable\n1 ipv6 address 2001:db8::1/64\n1 ipv6 ospf area 0.0.0.0\n")) << id;
        EXPECT_TRUE(r.logs.empty()) << id;
    }
    EXPECT_EQ(test::convert(doc, CATEGORY_IPV6_OSPF).text, port("1 ipv6 ospf area 0.0.0.0\n"));
    EXPECT_EQ(test::convert(doc, CATEGORY_IPV6_ADDRESSES).text, port("1 ipv6 address 2001:db8::1/64\n"));
    // The IPv4 category must not select "ipv6-ospf", and with no line to print there is no header
    // or "exit" either.
    EXPECT_EQ(test::convert(doc, CATEGORY_OSPF).text, "");
}

TEST(Ipv6, AFailureEndsTheConversion)
{
    const auto r = test::convert(R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/3": {"ipv6-nd": 1}}}})");
    EXPECT_EQ(r.rc, -1);
    // Further entries may follow the two compared below, so the count is a lower bound; asserting
    // it also guards the indexing. The printer's reason comes first, then the message of the
    // function that called it.
    ASSERT_GE(r.logs.size(), 2u);
    EXPECT_EQ(r.logs[0], log("print_ipv6_interface", "bad type for object value ipv6-nd (8)"));
    EXPECT_EQ(r.logs[1], log("parse_phy_iface", "can't print ipv6 interface\n"));
}
