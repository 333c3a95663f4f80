// Multipath static routes: the route line and its gateway lines, the IP
// version and category selections, the printed flag, the failure chains and
// the answers of the callback; and the four route steps of the dispatcher.
#include "routing/static_support.h"

using namespace static_test;

namespace {

// The members are spliced in as raw text, so they must be a valid JSON member list with its own
// commas and without outer braces. The two closing braces end the inner object and the document.
std::string multipath(const std::string &members)
{
    return R"({"static-multipath-routes": {)" + members + "}}";
}

struct Printed {
    test::Result r;
    int flag;
};

// Prints at level 1, which is why the expected route and exit lines begin with 1 and the gateway
// lines, one level deeper, with 2. Version 1 selects the IPv4 routes and 2 the IPv6 routes.
Printed print_multipath(const std::string &routing, int version, int category = CATEGORY_ALL)
{
    Json doc = parse(routing);
    // Starts at 0, so a 1 seen after the call can only come from the printer, which writes it
    // through the pointer.
    int flag = 0;
    const test::Result r = call([&](config_print_cb cb, void *cookie) {
        return parse_static_multipath_routing(1, doc.get(), version, category, cb, cookie, &flag);
    });
    return {r, flag};
}

// A member list for multipath(): three IPv4 routes and one IPv6 route, keyed by prefix, a number
// and a VRF. For bfd-enable and resolve the presence counts and not the value: false and null
// still print bfd and resolve. Weight 0 and track-id 0 print nothing.
const char *const kRoutes = R"(
    "10.0.0.0/8 0 default": {"nexthops": {"u2 unicast 192.0.2.1": {"weight": 3, "track-id": 7},
                                          "u2 interface gre 1": {"bfd-enable": false, "resolve": null},
                                          "interface wireguard 1": {"weight": 0, "track-id": 0}}},
    "10.1.0.0/16 15 red": {"track-id": 4, "name": "spread"},
    "2001:db8::/32 0 blue": {"nexthops": {"unicast 2001:db8::1": {}}, "track-id": 2},
    "10.2.0.0/16 0 1": {"nexthops": {"u1 unicast 192.0.2.9": {"track-id": 9}}})";

const char *const kIpv4Text =
    "1 ip route multipath 10.0.0.0/8\n"
    "2 gateway 192.0.2.1 3 unit 2 track 7\n"
    "2 gateway tunnel gre 1 bfd resolve\n"
    "2 gateway interface wireguard 1\n"
    "1 exit\n"
    "1 ip route multipath vrf red 10.1.0.0/16 15 track 4 name spread\n"
    "1 exit\n"
    "1 ip route multipath 10.2.0.0/16\n"
    "2 gateway 192.0.2.9 unit 1 track 9\n"
    "1 exit\n";

}  // namespace

TEST(MultipathRoutes, RouteAndGatewayLines)
{
    Printed p = print_multipath(multipath(kRoutes), 1);
    EXPECT_EQ(p.r.rc, 0);
    EXPECT_EQ(p.r.text, kIpv4Text);
    EXPECT_TRUE(p.r.logs.empty());
    EXPECT_EQ(p.flag, 1);

    p = print_multipath(multipath(kRoutes), 2);
    EXPECT_EQ(p.r.text, "1 ipv6 route multipath vrf blue 2001:db8::/32 track 2\n2 gateway 2001:db8::1\n1 exit\n");
    EXPECT_EQ(p.flag, 1);
}

TEST(MultipathRoutes, GatewayKindByTheValue)
{
    // The start of the value decides the line, not the kind word before it: "interface gre 2"
    // becomes a tunnel line, and even the kind x works for pppoe. The near miss grx stays an
    // interface.
    struct Case {
        const char *key, *line;
    } cases[] = {
        {"interface gre 2", "gateway tunnel gre 2"},
        {"interface grx", "gateway interface grx"},
        {"u3 tunnel vti 1", "gateway tunnel vti 1"},
        {"tunnel lt 1", "gateway tunnel lt 1"},
        {"x pppoe 1", "gateway tunnel pppoe 1"},
        {"x ip4ip4 1", "gateway tunnel ip4ip4 1"},
        {"x openvpn 1", "gateway tunnel openvpn 1"},
        // No WireGuard here, unlike the single static routes; and no unit but for unicast.
        {"u3 tunnel wireguard 1", "gateway interface wireguard 1"},
        {"u4 interface gigabitethernet 1/0/1", "gateway interface gigabitethernet 1/0/1"},
        {"u4 unicast 192.0.2.1", "gateway 192.0.2.1 unit 4"},
    };
    for (const Case &c : cases) {
        const Printed p = print_multipath(multipath(R"("10.0.0.0/8 0 default": {"nexthops": {")" +
                                                    std::string(c.key) + R"(": {}}})"),
                                          1);
        EXPECT_EQ(p.r.text, std::string("1 ip route multipath 10.0.0.0/8\n2 ") + c.line + "\n1 exit\n") << c.key;
    }
}

TEST(MultipathRoutes, Categories)
{
    struct Case {
        int version, category;
        const char *text;
        int flag;
    } cases[] = {
        {1, CATEGORY_VRF, "1 ip route multipath vrf red 10.1.0.0/16 15 track 4 name spread\n1 exit\n", 1},
        {2, CATEGORY_VRF, "1 ipv6 route multipath vrf blue 2001:db8::/32 track 2\n2 gateway 2001:db8::1\n1 exit\n", 1},
        // The gateways' tracks do not count.
        {1, CATEGORY_TRACKING, "1 ip route multipath vrf red 10.1.0.0/16 15 track 4 name spread\n1 exit\n", 1},
        {2, CATEGORY_TRACKING, "", 0},
        {1, CATEGORY_ROUTING, kIpv4Text, 1},
        {3, CATEGORY_ALL, "", 0},
    };
    for (const Case &c : cases) {
        const Printed p = print_multipath(multipath(kRoutes), c.version, c.category);
        EXPECT_EQ(p.r.rc, 0) << c.version << " " << c.category;
        EXPECT_EQ(p.r.text, c.text) << c.version << " " << c.category;
        EXPECT_EQ(p.flag, c.flag) << c.version << " " << c.category;
    }
    // Routes of the other version are examined no further than their prefix.
    const Printed p = print_multipath(multipath(R"("2001:db8::/32 0 x": {"nexthops": 1, "name": "a\nb"})"), 1);
    // A nexthops that is no object fails a route that gets printed, as FailureChains shows.
    // Success without text therefore proves that this route was passed over before its members
    // were read.
    EXPECT_EQ(p.r.rc, 0);
    EXPECT_EQ(p.r.text, "");
    EXPECT_EQ(p.flag, 0);
}

TEST(MultipathRoutes, FailureChains)
{
    const std::string entry = "parse_static_multipath_routing", route = "print_static_multipath_route";
    const std::string nexthops = "print_multipath_route_nexthops";
    const std::string nexthops_failed = log(entry, "print_multipath_route_nexthops failed\n");
    const std::string nexthop_parse_failed = log(nexthops, "parse_multipath_route_nexthop failed\n");
    // The logs run from the innermost function outwards. The number in brackets is the cJSON type:
    // 8 number, 16 string, 32 array, 64 object. A bad integer of type 8 is thus a range error:
    // 1e12 and -3e9 do not fit a signed 32-bit integer.
    struct Case {
        const char *name;
        std::string routing;
        const char *text;
        std::vector<std::string> logs;
    } cases[] = {
        {"no object", R"({"static-multipath-routes": "x"})", "",
         {log(entry, "unknown subelement type in 'routing' object(16)\n")}},
        {"a key of two words", multipath(R"("10.0.0.0/8 0": {})"), "",
         {log("parse_multipath_route", "statick multipath parse failed in 'route '10.0.0.0/8 0''\n"),
          log(entry, "parse_multipath_route failed\n")}},
        {"a VRF longer than its field", multipath(R"("10.0.0.0/8 0 abcdefghijklmnopqrstuvwxyz0123456": {})"), "",
         {log("parse_multipath_route",
              "statick multipath parse failed in 'route '10.0.0.0/8 0 abcdefghijklmnopqrstuvwxyz0123456''\n"),
          log(entry, "parse_multipath_route failed\n")}},
        {"a prefix that does not parse", multipath(R"("10.0.0.0/33 0 default": {})"), "",
         {log("parse_multipath_route", "network_ip_parse_prefix_route failed\n"),
          log(entry, "parse_multipath_route failed\n")}},
        {"a track beyond 32 bits", multipath(R"("10.0.0.0/8 0 default": {"track-id": 1e12})"), "",
         {log("parse_multipath_route", "bad type for integer value track-id (8)"),
          log(entry, "parse_multipath_route failed\n")}},
        {"a name that is no string", multipath(R"("10.0.0.0/8 0 default": {"name": {}})"), "",
         {log("parse_multipath_route", "bad type for string value name (64)"),
          log(entry, "parse_multipath_route failed\n")}},
        {"a track text beyond its 16 bytes", multipath(R"("10.0.0.0/8 0 default": {"track-id": -1000000000})"), "",
         {log(entry, "print_static_multipath_route failed\n")}},
        {"nexthops that are no object", multipath(R"("10.0.0.0/8 0 default": {"nexthops": []})"),
         "1 ip route multipath 10.0.0.0/8\n",
         {log(nexthops, "unknown subelement type in 'static-multipath-routes' object(32)\n"), nexthops_failed}},
        {"a gateway of one word", multipath(R"("10.0.0.0/8 0 default": {"nexthops": {"u1 unicast": {}}})"),
         "1 ip route multipath 10.0.0.0/8\n",
         {nexthop_parse_failed, nexthops_failed}},
        {"a gateway value longer than its field",
         multipath(R"("10.0.0.0/8 0 default": {"nexthops": {"interface )" + std::string(64, 'v') + R"(": {}}})"),
         "1 ip route multipath 10.0.0.0/8\n",
         {log("parse_multipath_route_nexthop", "bad key 'interface " + std::string(64, 'v') + "' in 'nexthops' object"),
          nexthop_parse_failed, nexthops_failed}},
        {"a weight beyond 32 bits",
         multipath(R"("10.0.0.0/8 0 default": {"nexthops": {"unicast 192.0.2.1": {"weight": -3e9}}})"),
         "1 ip route multipath 10.0.0.0/8\n",
         {log("parse_multipath_route_nexthop", "bad type for integer value weight (8)"),
          nexthop_parse_failed, nexthops_failed}},
        {"a gateway track text beyond its 16 bytes",
         multipath(R"("10.0.0.0/8 0 default": {"nexthops": {"unicast 192.0.2.1": {"track-id": 2000000000}}})"),
         "1 ip route multipath 10.0.0.0/8\n",
         {log(nexthops, "print_multipath_route_nexthop failed\n"), nexthops_failed}},
    };
    // A route's key, track-id and name are checked before its line is printed, so those failures
    // leave no text. Failures in the nexthops come later and leave the route line without its
    // exit. In the last case "track 2000000000" alone has 16 characters, so the terminating zero
    // no longer fits 16 bytes. No block gets closed, hence the flag of 0.
    for (const Case &c : cases) {
        const Printed p = print_multipath(c.routing, 1);
        EXPECT_EQ(p.r.rc, -1) << c.name;
        EXPECT_EQ(p.r.text, c.text) << c.name;
        EXPECT_EQ(p.r.logs, c.logs) << c.name;
        EXPECT_EQ(p.flag, 0) << c.name;
    }
    // A missing value is a missing argument of the split.
    const Printed p = print_multipath(multipath(R"("10.0.0.0/8 0 default": {"nexthops": {"unicast ": {}}})"), 1);
    EXPECT_EQ(p.r.rc, -1);
    // An assertion that ends the test, because the next lines index the entry. This report arrives
    // in syslogs and not in logs, and only pieces of it are compared.
    ASSERT_EQ(p.r.syslogs.size(), 1u);
    EXPECT_NE(p.r.syslogs[0].find(":parse_multipath_route_nexthop:"), std::string::npos) << p.r.syslogs[0];
    EXPECT_NE(p.r.syslogs[0].find("PTR_IS_NULL: via"), std::string::npos) << p.r.syslogs[0];
}

TEST(MultipathRoutes, StopAndFailedAnswers)
{
    Json doc = parse(multipath(kRoutes));
    int flag = 0;
    // The list names, line by line, the function that prints each of the ten lines of kIpv4Text,
    // so a change to that text needs the same change here. The exit lines come from the entry
    // function itself.
    expect_answers(
        [&](config_print_cb cb, void *cookie) {
            return parse_static_multipath_routing(1, doc.get(), 1, 0, cb, cookie, &flag);
        },
        kIpv4Text,
        {"print_static_multipath_route", "print_multipath_route_nexthop", "print_multipath_route_nexthop",
         "print_multipath_route_nexthop", "parse_static_multipath_routing", "print_static_multipath_route",
         "parse_static_multipath_routing", "print_static_multipath_route", "print_multipath_route_nexthop",
         "parse_static_multipath_routing"});
    // The chain after a failed gateway line; the flag waits for a closed block.
    flag = 0;
    const test::Result r = call(
        [&](config_print_cb cb, void *cookie) {
            return parse_static_multipath_routing(1, doc.get(), 1, 0, cb, cookie, &flag);
        },
        1, -1);
    EXPECT_EQ(after_first(r.logs), (std::vector<std::string>{
                                       log("print_multipath_route_nexthops", "print_multipath_route_nexthop failed\n"),
                                       log("parse_static_multipath_routing", "print_multipath_route_nexthops failed\n"),
                                   }));
    EXPECT_EQ(flag, 0);
}

// Steps 47 to 50: IPv4 routes, IPv6 routes, then the multipath routes of
// each version, each step closed by one empty line when it printed.
TEST(RouteSteps, EachStepClosedByItsEmptyLine)
{
    // VRF and track are spread so that the categories tell the routes apart: only the IPv4 static
    // route has a track, and only the IPv6 static route and the IPv4 multipath route are in a
    // named VRF.
    const std::string doc = R"({"routing": {
        "static_routes": {"u0 10.0.0.0/8 0 default": {"nexthop": {"type": "blackhole"}, "track-id": 1},
                          "u0 2001:db8::/32 0 red": {"nexthop": {"type": "blackhole"}}},
        "static-multipath-routes": {"10.1.0.0/16 0 red": {},
                                    "2001:db8:1::/48 0 default": {}}}})";
    // The dispatcher prints at level 0, and an empty line shows as a 0 with nothing after it. The
    // VRF text opens with such a line: the IPv4 static step leaves it although its only route is
    // in the default VRF. Under tracking, the steps without a selected route leave none.
    struct Case {
        int category;
        const char *text;
    } cases[] = {
        {CATEGORY_ALL,
         "0 ip route 10.0.0.0/8 blackhole track 1\n0 \n0 ipv6 route vrf red 2001:db8::/32 blackhole\n0 \n"
         "0 ip route multipath vrf red 10.1.0.0/16\n0 exit\n0 \n0 ipv6 route multipath 2001:db8:1::/48\n0 exit\n0 \n"},
        {CATEGORY_VRF,
         "0 \n0 ipv6 route vrf red 2001:db8::/32 blackhole\n0 \n"
         "0 ip route multipath vrf red 10.1.0.0/16\n0 exit\n0 \n"},
        {CATEGORY_TRACKING, "0 ip route 10.0.0.0/8 blackhole track 1\n0 \n"},
        {CATEGORY_IPV6_ROUTING, "0 ipv6 route vrf red 2001:db8::/32 blackhole\n0 \n"
                                "0 ipv6 route multipath 2001:db8:1::/48\n0 exit\n0 \n"},
        {CATEGORY_OSPF, ""},
    };
    for (const Case &c : cases) {
        const test::Result r = test::convert(doc, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
    }
}
