// Static routes: every gateway kind and suffix of the route line, the IP
// version and category selections, the printed flag, and the failures of the
// collection and of one route.
#include "routing/static_support.h"

using namespace static_test;

namespace {

// The "routing" object holding these members of "static_routes".
std::string routes(const std::string &members)
{
    // The members are pasted in as raw JSON: several need commas between them, and an empty string
    // gives an empty "static_routes" object, not a missing one.
    return R"({"static_routes": {)" + members + "}}";
}

// The flag is kept beside the result because neither follows from the other: it can be 1 with
// nothing printed, and 0 after lines were printed.
struct Printed {
    test::Result r;
    int flag;
};

// Runs one call on a freshly parsed document. Lines are counted from 0, so the default answer_at
// of -1 matches no line and the callback answers 0 throughout, while answer_at 1 with answer 1
// stops at the second line.
Printed print_static(const std::string &routing, int version, int category = CATEGORY_ALL, int answer_at = -1,
                     int answer = 0)
{
    Json doc = parse(routing);
    // Starting from 0 means that a 1 on return was set by this call. A case about a flag that is
    // already set has to call the printer directly.
    int flag = 0;
    const test::Result r = call(
        [&](config_print_cb cb, void *cookie) {
            return parse_static_routing(0, doc.get(), version, category, cb, cookie, &flag);
        },
        answer_at, answer);
    return {r, flag};
}

// The member owns its text, but the line is a borrowed pointer: a line built for one case must
// stay alive until expect_lines returns.
struct RouteCase {
    const char *name;
    std::string member;
    const char *line;  // without its level
};

// Each case becomes a document with a single route, and the whole output is compared, so an extra
// line or a stray blank fails just as a wrong word does. The 0 in front is the level that
// print_static passes in.
void expect_lines(const std::vector<RouteCase> &cases, int version)
{
    for (const RouteCase &c : cases) {
        const Printed p = print_static(routes(c.member), version);
        EXPECT_EQ(p.r.rc, 0) << c.name;
        EXPECT_EQ(p.r.text, std::string("0 ") + c.line + "\n") << c.name;
        EXPECT_TRUE(p.r.logs.empty()) << c.name;
        EXPECT_EQ(p.flag, 1) << c.name;
    }
}

// Gives the "nexthop" member alone and leaves the route's braces to the caller, so that suffix
// members can follow after a comma. The address is not escaped: a quote or backslash in it would
// change the JSON around it.
std::string unicast(const char *address)
{
    return std::string(R"("nexthop": {"type": "unicast", "nexthop": ")") + address + "\"}";
}

// The general form of unicast, for kinds whose value is an interface or a rule name. The value is
// again pasted in without escaping.
std::string via(const char *type, const char *value)
{
    return std::string(R"("nexthop": {"type": ")") + type + R"(", "nexthop": ")" + value + "\"}";
}

}  // namespace

TEST(StaticRoutes, EveryGatewayKindAndSuffix)
{
    // The multi-WAN case below depends on this setting: with a null feature list its rule is
    // printed, while the list "MPLS" in a later test leaves the gateway text empty.
    test::Env features("TARNIX_FEATURES", nullptr);
    // The VRF stands before the prefix; behind the gateway come metric, track, bfd, resolve, name
    // and unit, in that order whatever the order of the JSON members. The blank before the gateway
    // is printed even when the gateway text is empty, hence the line that ends in one. The cut
    // name keeps 26 letters and 5 digits, which makes its 31 characters.
    expect_lines(
        {
            {"unit 0, metric 0 and the default VRF print nothing of themselves",
             R"("u0 10.0.0.0/8 0 default": {)" + unicast("192.0.2.1") + "}", "ip route 10.0.0.0/8 192.0.2.1"},
            {"every suffix, in order",
             R"("u2 10.1.0.0/16 10 red": {)" + unicast("192.0.2.1") +
                 R"(, "name": "core", "resolve": true, "bfd-enable": true, "track-id": 5})",
             "ip route vrf red 10.1.0.0/16 192.0.2.1 10 track 5 bfd resolve name core unit 2"},
            {"the empty and the \"1\" VRF are the default one",
             R"("u0 10.2.0.0/16 0 1": {"nexthop": {"type": "blackhole"}})", "ip route 10.2.0.0/16 blackhole"},
            {"unreachable", R"("u0 10.2.0.0/16 0 default": {"nexthop": {"type": "unreachable"}})",
             "ip route 10.2.0.0/16 unreachable"},
            {"prohibit, whose nexthop value is not read",
             R"("u0 10.2.0.0/16 0 default": {"nexthop": {"type": "prohibit", "nexthop": 5}})",
             "ip route 10.2.0.0/16 prohibit"},
            {"a port names its unit: the key's unit goes",
             R"("u2 10.3.0.0/16 0 default": {)" + via("interface", "gigabitethernet 2/0/2") + "}",
             "ip route 10.3.0.0/16 interface gigabitethernet 2/0/2"},
            {"a loopback names none: the key's unit stays",
             R"("u3 10.3.0.0/16 0 default": {)" + via("interface", "loopback 1") + "}",
             "ip route 10.3.0.0/16 interface loopback 1 unit 3"},
            {"a multi-WAN rule", R"("u0 10.6.0.0/16 20 default": {)" + via("wan", "r1") + "}",
             "ip route 10.6.0.0/16 wan load-balance rule r1 20"},
            {"an unknown gateway kind gives no gateway text",
             R"("u0 10.7.0.0/16 0 default": {"nexthop": {"type": "dhcp", "nexthop": "x"}})",
             "ip route 10.7.0.0/16 "},
            {"only JSON true switches bfd and resolve on; track 0 is none",
             R"("u0 10.8.0.0/16 0 default": {)" + unicast("192.0.2.1") +
                 R"(, "bfd-enable": false, "resolve": 1, "track-id": 0})",
             "ip route 10.8.0.0/16 192.0.2.1"},
            {"the name is cut to 31 characters",
             R"("u0 10.9.0.0/16 0 default": {)" + unicast("192.0.2.1") +
                 R"(, "name": "abcdefghijklmnopqrstuvwxyz0123456789"})",
             "ip route 10.9.0.0/16 192.0.2.1 name abcdefghijklmnopqrstuvwxyz01234"},
        },
        1);
}

// The word is chosen by how the interface name begins, not by what it contains: "softgre 1" has
// "gre" in it and still prints as an interface. All keys use u0, so no unit suffix can blur the
// comparison.
TEST(StaticRoutes, TunnelWordByTheNameStart)
{
    // The line is built in a temporary string whose c_str() goes into the case. That holds only
    // because the temporary lives to the end of the full expression, which includes the
    // expect_lines call; a case list stored in a variable first would keep a dangling pointer.
    for (const char *tunnel : {"gre 1", "lt 1", "wireguard 1", "vti 1", "pppoe 1", "ip4ip4 1", "openvpn 1"})
        expect_lines({{tunnel, R"("u0 10.0.0.0/8 0 default": {)" + via("interface", tunnel) + "}",
                       (std::string("ip route 10.0.0.0/8 tunnel ") + tunnel).c_str()}},
                     1);
    // Tunnels to the platform, but not to a static route.
    for (const char *other : {"l2tp 1", "pptp 1", "softgre 1", "l2tpv3 1", "modem 1", "bridge 1"})
        expect_lines({{other, R"("u0 10.0.0.0/8 0 default": {)" + via("interface", other) + "}",
                       (std::string("ip route 10.0.0.0/8 interface ") + other).c_str()}},
                     1);
}

TEST(StaticRoutes, Ipv6LinesCarryNoTrackAndNoMetricOverMultiWan)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The metric survives on a plain gateway (5) and on a tunnel (7) and goes only for a multi-WAN
    // rule (9), whereas the IPv4 line keeps its 20 behind such a rule. The track-id of the first
    // route is dropped without a log line or an error.
    expect_lines(
        {
            {"the IPv6 route",
             R"("u0 2001:db8::/32 5 default": {)" + unicast("2001:db8::1") + R"(, "track-id": 3})",
             "ipv6 route 2001:db8::/32 2001:db8::1 5"},
            {"every IPv6 suffix",
             R"("u4 2001:db8:1::/48 7 blue": {)" + via("interface", "vti 2") +
                 R"(, "bfd-enable": true, "resolve": true, "name": "v6"})",
             "ipv6 route vrf blue 2001:db8:1::/48 tunnel vti 2 7 bfd resolve name v6 unit 4"},
            {"a multi-WAN rule drops the metric", R"("u0 2001:db8:2::/48 9 default": {)" + via("wan", "r6") + "}",
             "ipv6 route 2001:db8:2::/48 wan load-balance rule r6"},
        },
        2);
}

TEST(StaticRoutes, MultiWanGatewayOnlyWithTheFeature)
{
    test::Env features("TARNIX_FEATURES", "MPLS");
    // Both routes leave out the gateway value on purpose. With the feature on, the same gap makes
    // parse_route fail, so a result with text here shows that the kind is passed over before its
    // value is looked up.
    const std::string doc = routes(R"("u0 10.6.0.0/16 20 default": {"nexthop": {"type": "wan"}},
                                      "u0 2001:db8::/32 9 default": {"nexthop": {"type": "wan"}})");
    // Without the feature the value is not even needed.
    EXPECT_EQ(print_static(doc, 1).r.text, "0 ip route 10.6.0.0/16  20\n");
    // The two blanks are one before the empty gateway and one before the metric. The IPv6 metric
    // is printed here, unlike behind a rule: it is the printed rule that suppresses it, not the
    // "wan" type by itself.
    EXPECT_EQ(print_static(doc, 2).r.text, "0 ipv6 route 2001:db8::/32  9\n");
}

TEST(StaticRoutes, VersionsAndCategories)
{
    // The versions are mixed, and the document holds a default and a VRF route for each of them as
    // well as a tracked route for each. A selection that looked at the wrong property would
    // therefore print a line too many or too few.
    const std::string doc = routes(R"(
        "u0 10.0.0.0/8 0 default": {"nexthop": {"type": "blackhole"}},
        "u0 10.1.0.0/16 0 red": {"nexthop": {"type": "blackhole"}},
        "u0 2001:db8::/32 0 default": {"nexthop": {"type": "blackhole"}, "track-id": 4},
        "u0 10.2.0.0/16 0 default": {"nexthop": {"type": "blackhole"}, "track-id": 4},
        "u0 2001:db8:1::/48 0 blue": {"nexthop": {"type": "blackhole"}})");
    // The VRF category keeps the routes with a VRF of their own and the tracking category those
    // with a track. Tracking with version 2 is refused outright, although an IPv6 route here
    // carries track-id 4. This refusal and an unknown version return -1 without a log line, so a
    // caller has only the return value to go by.
    struct Case {
        int version, category, rc;
        const char *text;
        int flag;
    } cases[] = {
        {1, CATEGORY_ALL, 0,
         "0 ip route 10.0.0.0/8 blackhole\n0 ip route vrf red 10.1.0.0/16 blackhole\n"
         "0 ip route 10.2.0.0/16 blackhole track 4\n",
         1},
        {2, CATEGORY_ALL, 0, "0 ipv6 route 2001:db8::/32 blackhole\n0 ipv6 route vrf blue 2001:db8:1::/48 blackhole\n",
         1},
        {1, CATEGORY_ROUTING, 0,
         "0 ip route 10.0.0.0/8 blackhole\n0 ip route vrf red 10.1.0.0/16 blackhole\n"
         "0 ip route 10.2.0.0/16 blackhole track 4\n",
         1},
        {1, CATEGORY_VRF, 0, "0 ip route vrf red 10.1.0.0/16 blackhole\n", 1},
        {2, CATEGORY_VRF, 0, "0 ipv6 route vrf blue 2001:db8:1::/48 blackhole\n", 1},
        {1, CATEGORY_TRACKING, 0, "0 ip route 10.2.0.0/16 blackhole track 4\n", 1},
        // IPv6 routes have no tracks to select by.
        {2, CATEGORY_TRACKING, -1, "", 0},
        {3, CATEGORY_ALL, -1, "", 0},
        {0, CATEGORY_ALL, -1, "", 0},
    };
    for (const Case &c : cases) {
        const Printed p = print_static(doc, c.version, c.category);
        EXPECT_EQ(p.r.rc, c.rc) << c.version << " " << c.category;
        EXPECT_EQ(p.r.text, c.text) << c.version << " " << c.category;
        EXPECT_TRUE(p.r.logs.empty()) << c.version << " " << c.category;
        EXPECT_EQ(p.flag, c.flag) << c.version << " " << c.category;
    }
}

TEST(StaticRoutes, PrintedFlagFollowsTheRoutesOfTheVersion)
{
    // One IPv4 route in the default VRF: it counts as a route of version 1, yet the VRF category
    // prints nothing for it. That separates "there are routes" from "something was printed".
    const std::string v4_only = routes(R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "blackhole"}})");
    // Routes of the version, all left out by the category: still set.
    Printed p = print_static(v4_only, 1, CATEGORY_VRF);
    EXPECT_EQ(p.r.text, "");
    EXPECT_EQ(p.flag, 1);
    // No route of the version, or no routes at all: untouched.
    EXPECT_EQ(print_static(v4_only, 2).flag, 0);
    EXPECT_EQ(print_static(routes(""), 1).flag, 0);
    // A missing "static_routes" is treated like an empty one: success, no output and the flag left
    // alone.
    p = print_static("{}", 1);
    EXPECT_EQ(p.r.rc, 0);
    EXPECT_EQ(p.flag, 0);
    // Never cleared by the printer.
    Json doc = parse(v4_only);
    // print_static would start the flag at 0 again, so the printer is called directly with 1
    // already in it. Version 2 has no route in this document, the case in which a printer that
    // assigned its result would write 0.
    int flag = 1;
    call([&](config_print_cb cb, void *cookie) { return parse_static_routing(0, doc.get(), 2, 0, cb, cookie, &flag); });
    EXPECT_EQ(flag, 1);
}

// All keys are sorted by version before the first line is printed. One bad key therefore fails the
// call for either version, with no output, even when a good route of the requested version stands
// in front of it.
TEST(StaticRoutes, CollectionFailuresFailBothVersions)
{
    const std::string collect = "get_static_routes", version = "parse_route_ip_version";
    // The chain grows from the inside out: parse_route_ip_version logs first, get_static_routes
    // next and parse_static_routing last. A container of the wrong type is refused by the entry
    // itself and so gives one line only. The number in brackets is the cJSON type of the value
    // met, such as 32 for an array, 16 for a string and 64 for an object.
    const std::string chain = "can't get static routes\n";
    struct Case {
        const char *name;
        std::string routing;
        std::vector<std::string> logs;
    } cases[] = {
        {"not an object", R"({"static_routes": [1]})",
         {log("parse_static_routing", "unknown subelement type in 'routing' object(32)\n")}},
        {"a member that is no object", routes(R"("u0 10.0.0.0/8 0 default": "x")"),
         {log(collect, "unknown subelement type in 'routes' object(16) - 'u0 10.0.0.0/8 0 default'\n"),
          log("parse_static_routing", chain)}},
        {"a key without a blank", routes(R"("u0": {})"),
         {log(version, "strchr error for 'u0'\n"), log(collect, "can't parse route ip version\n"),
          log("parse_static_routing", chain)}},
        {"no prefix after the blank", routes(R"("u0 ": {})"),
         {log(version, "subnet parse failed in 'route static 'u0 '' object(64)\n"),
          log(collect, "can't parse route ip version\n"), log("parse_static_routing", chain)}},
        {"a prefix longer than its field",
         routes(R"("u0 2001:0db8:0000:0000:0000:0000:0000:0000:0000:0001/128 0 default": {})"),
         {log(version,
              "subnet parse failed in 'route static 'u0 2001:0db8:0000:0000:0000:0000:0000:0000:0000:0001/128 0 "
              "default'' object(64)\n"),
          log(collect, "can't parse route ip version\n"), log("parse_static_routing", chain)}},
        {"an IPv6 route that holds no valid prefix",
         routes(R"("u0 10.0.0.0/8 0 default": {"nexthop": {"type": "blackhole"}}, "u0 2001:db8::/129 0 x": {})"),
         {log(version, "network_ip_parse_prefix_route failed\n"), log(collect, "can't parse route ip version\n"),
          log("parse_static_routing", chain)}},
    };
    // Both versions must give the same result, log lines included, since the failure comes before
    // the version matters.
    for (const Case &c : cases)
        for (int ip : {1, 2}) {
            const Printed p = print_static(c.routing, ip);
            EXPECT_EQ(p.r.rc, -1) << c.name;
            EXPECT_EQ(p.r.text, "") << c.name;
            EXPECT_EQ(p.r.logs, c.logs) << c.name;
            EXPECT_EQ(p.flag, 0) << c.name;
        }
}

// Sorting needs only the prefix in the key. The rest of the key and the body are read by
// parse_route when the turn of that route comes, so these failures appear after earlier routes
// have been printed and do not touch the other version.
TEST(StaticRoutes, ARouteThatFailsStopsItsVersionOnly)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string route = "parse_route", entry = "parse_static_routing";
    // This route stands in front of each failing one, to show that printed lines are not taken
    // back. It is an IPv4 route, so the case with version 2 expects no text.
    const std::string good = R"("u0 10.0.0.0/8 0 default": {"nexthop": {"type": "blackhole"}})";
    const std::string printed = "0 ip route 10.0.0.0/8 blackhole\n";
    struct Case {
        const char *name;
        std::string member;
        int version;
        std::vector<std::string> logs;  // before "can't parse route"
    } cases[] = {
        {"a key of three words", R"("u0 10.1.0.0/16 0": {})", 1,
         {log(route, "subnet or metric parse failed in 'route static 'u0 10.1.0.0/16 0'' object(64)\n")}},
        {"a metric longer than its field", R"("u0 10.1.0.0/16 1000 default": {})", 1,
         {log(route, "subnet or metric parse failed in 'route static 'u0 10.1.0.0/16 1000 default'' object(64)\n")}},
        {"a unit that is not behind u", R"("x0 10.1.0.0/16 0 default": {})", 1,
         {log(route, "subnet or metric parse failed in 'route static 'x0 10.1.0.0/16 0 default'' object(64)\n")}},
        {"no nexthop", R"("u0 2001:db8::/32 0 default": {})", 2,
         {log(route, "nexthop parse failed in 'route static '2001:db8::/32'' object(64)\n")}},
        {"no gateway kind", R"("u0 10.1.0.0/16 0 default": {"nexthop": {"nexthop": "192.0.2.1"}})", 1,
         {log(route, "nexthop type parse failed in 'route static '10.1.0.0/16'' object(64)\n")}},
        {"a gateway kind that is no string", R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": 1}})", 1,
         {log(route, "bad type for string value type (8)")}},
        {"a unicast gateway without its address", R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "unicast"}})",
         1, {log(route, "nexthop value parse failed in 'route static '10.1.0.0/16'' object(64)\n")}},
        {"an interface gateway without its name",
         R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "interface"}})", 1,
         {log(route, "nexthop value parse failed in 'route static '10.1.0.0/16'' object(64)\n")}},
        {"a multi-WAN gateway without its rule", R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "wan"}})", 1,
         {log(route, "nexthop value parse failed in 'route static '10.1.0.0/16'' object(64)\n")}},
        {"an address that is no string",
         R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "unicast", "nexthop": ["x"]}})", 1,
         {log(route, "bad type for string value nexthop (32)")}},
        {"an interface that does not parse",
         R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "interface", "nexthop": "gigabitethernet 9/0/1"}})",
         1, {log(route, "KVTconfig_iface_parse_desc error for 'gigabitethernet 9/0/1'\n")}},
        {"a name that is no string", R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "blackhole"}, "name": 7})",
         1, {log(route, "bad type for string value name (8)")}},
        {"a gateway text beyond its 128 bytes",
         R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "unicast", "nexthop": ")" + std::string(130, 'a') +
             R"("}})",
         1, {}},
    };
    for (const Case &c : cases) {
        const Printed p = print_static(routes(good + ", " + c.member), c.version);
        EXPECT_EQ(p.r.rc, -1) << c.name;
        EXPECT_EQ(p.r.text, c.version == 1 ? printed : "") << c.name;
        // The entry adds its own line behind whatever parse_route logged. For the gateway text of
        // 130 characters parse_route logs nothing, which leaves the entry's line alone.
        std::vector<std::string> logs = c.logs;
        logs.push_back(log(entry, "can't parse route\n"));
        EXPECT_EQ(p.r.logs, logs) << c.name;
        // The flag stays 0 although a line may already be out: it is set only once the routes of
        // the version have gone through.
        EXPECT_EQ(p.flag, 0) << c.name;
        // The other version's call never reads the route.
        const Printed other = print_static(routes(good + ", " + c.member), 3 - c.version);
        EXPECT_EQ(other.r.rc, 0) << c.name;
    }
}

TEST(StaticRoutes, ATrackTextBeyondItsBufferFailsWithoutALine)
{
    // " track 123456789" needs 17 bytes of the 16.
    const Printed p =
        print_static(routes(R"("u0 10.0.0.0/8 0 default": {"nexthop": {"type": "blackhole"}, "track-id": 123456789},
                               "u0 10.1.0.0/8 0 default": {"nexthop": {"type": "blackhole"}, "track-id": 12345678})"),
                     1);
    // The text is one blank, "track", another blank and nine digits: 16 characters and the
    // terminating zero. The failing route comes first and stops the call, so its neighbour is not
    // printed either. Not even the entry's "can't parse route" is logged, unlike for the other
    // route failures.
    EXPECT_EQ(p.r.rc, -1);
    EXPECT_EQ(p.r.text, "");
    EXPECT_TRUE(p.r.logs.empty());
    EXPECT_EQ(print_static(routes(R"("u0 10.1.0.0/8 0 default": {"nexthop": {"type": "blackhole"},
                                     "track-id": 12345678})"),
                           1)
                  .r.text,
              "0 ip route 10.1.0.0/8 blackhole track 12345678\n");
}

TEST(StaticRoutes, HostileValuesAreRefused)
{
    struct Case {
        const char *name;
        std::string member;
        std::string log;
    } cases[] = {
        {"a track beyond 32 bits",
         R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "blackhole"}, "track-id": 4294967297})",
         log("parse_route", "bad type for integer value track-id (8)")},
        {"a line break in the name",
         R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "blackhole"}, "name": "a\nip route 0.0.0.0/0 x"})", ""},
        {"an escape in the address",
         R"("u0 10.1.0.0/16 0 default": {"nexthop": {"type": "unicast", "nexthop": "192.0.2.1\u001b[2J"}})", ""},
    };
    for (const Case &c : cases) {
        const Printed p = print_static(routes(c.member), 1);
        EXPECT_EQ(p.r.rc, -1) << c.name;
        EXPECT_EQ(p.r.text, "") << c.name;
        // An assertion and not an expectation, because the next checks read logs[0].
        ASSERT_FALSE(p.r.logs.empty()) << c.name;
        if (!c.log.empty())
            EXPECT_EQ(p.r.logs[0], c.log) << c.name;
        else
            EXPECT_NE(p.r.logs[0].find("<parse_static_routing:"), std::string::npos) << p.r.logs[0];
    }
}

TEST(StaticRoutes, StopAndFailedAnswers)
{
    const std::string doc = routes(R"("u0 10.0.0.0/8 0 default": {"nexthop": {"type": "blackhole"}},
                                      "u0 10.1.0.0/16 0 default": {"nexthop": {"type": "prohibit"}})");
    // The document is parsed once and reused by every run: one plain run, then a stop and a
    // failure at each of the two lines, five in all. Print errors of route lines carry the name of
    // the entry, so one name serves both lines.
    Json routing = parse(doc);
    int flag = 0;
    expect_answers(
        [&](config_print_cb cb, void *cookie) {
            flag = 0;
            return parse_static_routing(0, routing.get(), 1, 0, cb, cookie, &flag);
        },
        "0 ip route 10.0.0.0/8 blackhole\n0 ip route 10.1.0.0/16 prohibit\n", {"parse_static_routing"});
    // A stopped call leaves the flag as it was.
    const Printed stopped = print_static(doc, 1, CATEGORY_ALL, 1, 1);
    // The stop comes at the second and last line, so both routes have been handed to the callback
    // and the flag is still not set.
    EXPECT_EQ(stopped.flag, 0);
}

TEST(StaticRoutes, HundredThousandRoutesInDocumentOrder)
{
    std::string members;
    std::vector<std::string> lines;
    for (int i = 0; i < 100000; ++i) {
        // The index is spread over three octets to keep the prefixes distinct and in order: 99999
        // gives 99999 / 65536 = 1, 390 % 256 = 134 and 99999 % 256 = 159, so 10.1.134.159.
        const std::string prefix =
            "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256);
        // The comma goes in front of each member but the first, since JSON allows none after the
        // last.
        members += (i ? ", " : "") + std::string("\"u0 ") + prefix + "/32 0 default\": {\"nexthop\": {\"type\": " +
                   "\"blackhole\"}}";
        lines.push_back("0 ip route " + prefix + "/32 blackhole\n");
    }
    const Printed p = print_static(routes(members), 1);
    EXPECT_EQ(p.r.rc, 0);
    std::string text;
    for (const std::string &line : lines)
        text += line;
    // Compared inside EXPECT_TRUE, because on a mismatch EXPECT_EQ would print both texts of
    // 100000 lines and work out their difference.
    EXPECT_TRUE(p.r.text == text);
}

// Within a conversion the routes are sorted out by version once for both
// calls: each version keeps document order, and the next conversion sees its
// own document, not the routes of the one before.
TEST(StaticRoutes, AConversionSortsTheVersionsOutOnce)
{
    // IPv6 and IPv4 routes alternate, so neither version forms one run in the document and the
    // order within each has to survive the sorting.
    const std::string mixed = R"({"routing": )" +
                              routes(R"("u0 2001:db8::/32 0 default": {"nexthop": {"type": "blackhole"}},
        "u0 10.0.0.0/8 0 default": {"nexthop": {"type": "blackhole"}},
        "u0 2001:db8:1::/48 0 default": {"nexthop": {"type": "prohibit"}},
        "u0 10.1.0.0/16 0 default": {"nexthop": {"type": "prohibit"}})") +
                              "}";
    test::Result r = test::convert(mixed);
    EXPECT_EQ(r.rc, 0);
    // The IPv4 routes come first although the document opens with an IPv6 one. A blank line closes
    // each version that has routes.
    EXPECT_EQ(r.text, "0 ip route 10.0.0.0/8 blackhole\n0 ip route 10.1.0.0/16 prohibit\n0 \n"
                      "0 ipv6 route 2001:db8::/32 blackhole\n0 ipv6 route 2001:db8:1::/48 prohibit\n0 \n");
    EXPECT_TRUE(r.logs.empty());

    // This second conversion holds a single IPv4 route. Routes kept from the first one would show
    // up as its prefixes or as an IPv6 part; as there is no IPv6 route, just one blank line is
    // expected.
    r = test::convert(R"({"routing": )" + routes(R"("u0 10.2.0.0/16 0 default": {"nexthop": {"type": "blackhole"}})") +
                      "}");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 ip route 10.2.0.0/16 blackhole\n0 \n");

    // A failure found while sorting is logged by the call that meets it.
    r = test::convert(R"({"routing": )" + routes(R"("u0 10.2.0.0/16 0 default": {}, "u0 2001:db8::/129 0 x": {})") +
                      "}");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    // The IPv4 route has no nexthop, which parse_route would complain about, but the bad IPv6 key
    // is met during sorting, before any route is read. The chain appears once and ends with the
    // line of the dispatcher.
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log("parse_route_ip_version", "network_ip_parse_prefix_route failed\n"),
                          log("get_static_routes", "can't parse route ip version\n"),
                          log("parse_static_routing", "can't get static routes\n"),
                          log("parse_json_config_by_categorie", "cJSON_Parse static routing failed")}));
}
