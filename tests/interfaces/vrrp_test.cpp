// VRRP groups of an interface: print_ip_interface_vrrps directly, through the
// IP printers, and through a whole conversion for a port without configuration.
#include <string>
#include <vector>

#include "interfaces/ip_support.h"

using iface_test::checks_of;
using iface_test::desc_of;
using iface_test::log;
using iface_test::logs_of;
using iface_test::parse;
using iface_test::print_error;
using ip_test::block;
using ip_test::category;
using ip_test::ip4;
using ip_test::ip6;
using ip_test::ip_doc;

namespace {

// Each test splices a JSON "vrrps" object into a document, runs a printer with a capturing
// callback and compares return code, text and logs. VrrpCall holds the arguments of a direct call
// and vrrps_of makes it, while later tests go through ip4, ip6 or test::convert with the same
// expectations. Every captured line starts with its nesting level, so "1 vrrp 10" sits inside "0
// interface ..." and its rows carry 2. The tests share only constant documents, so their order
// does not matter.
struct VrrpCall {
    const char *iface = ip_test::kPort;
    // 1 selects the groups named "vrrp ...", 2 those named "ipv6 vrrp ...".
    int ip_version = 1;
    // 0 prints all rows of a group; CATEGORY_TRACKING reduces them to the track line.
    int category = 0;
    int num_space = 0;
    // Passed by address, so it is both input and result. With 0 the printer writes the interface
    // header before the first matching group, puts the group one level deeper and sets the flag to
    // 1. With 1 the header is taken as already written and the group line goes out at num_space
    // itself.
    int is_printed = 0;
    int print_vrrp_version = 0;
    // Index, counted from 0, of the printed line at which the callback gives `answer`; -1 matches
    // no line, so the output runs to its end.
    int answer_at = -1;
    // 1 asks the printer to stop, which comes back as rc 1; 2 counts as a failed print and comes
    // back as rc -1.
    int answer = 0;
};

// print_ip_interface_vrrps on a document whose "ip-interfaces"."vrrps" is `vrrps`.
ip_test::Call vrrps_of(const std::string &vrrps, VrrpCall call = {})
{
    // The text goes in unquoted, so it must be a complete JSON value, braces included. The tree
    // has to stay alive until the run is over, because the printer works on root.get().
    iface_test::Json root = parse(R"({"ip-interfaces": {"vrrps": )" + vrrps + "}}");
    const iface_desc desc = desc_of(call.iface);
    const std::string header = std::string("interface ") + call.iface;
    const test::Result r = iface_test::run(
        [&](config_print_cb print_func, void *cookie) {
            // `call` is the function's own copy, so the printer's write to is_printed never
            // reaches the caller's VrrpCall. Tests rely on this when they use one VrrpCall for
            // several runs: each run starts from the same flag.
            return print_ip_interface_vrrps(call.num_space, print_func, root.get(), cookie, call.category, desc,
                                            call.ip_version, &call.is_printed, header.c_str(),
                                            call.print_vrrp_version);
        },
        call.answer_at, call.answer);
    return {r, call.is_printed, 0};
}

// Builds an object with a single member. The name is not escaped, so it must not hold a quote, and
// the body must itself be valid JSON.
std::string one(const std::string &name, const std::string &body)
{
    return "{\"" + name + "\": " + body + "}";
}

// One group with all the keys whose rows are checked below. The three units show three outcomes:
// "u0" prints "priority 150" with no unit, "u2" prints "priority 120 unit 2", and "u3", having no
// priority, prints nothing. The description holds quotes, which JSON parsing unescapes and the
// printer must escape again.
const char *const kFullGroup = R"({
    "description": "uplink \"A\"", "force-up": true,
    "primary-virtual-ip": {"address": "10.0.0.1", "prefix_len": 24},
    "virtual-ips": {"10.0.0.2": {}, "10.0.0.3": {}}, "source-ip": "10.0.0.254",
    "priorities": {"u0": {"priority": 150}, "u2": {"priority": 120}, "u3": {}},
    "track-id": 5, "track-priority": 20, "track-vrrp-change": "decrement", "group": 7, "inherit-vrid": 9,
    "nopreempt": true, "preempt-delay": 30, "adversity": 2,
    "garp-delay": 1, "garp-repeat": 2, "garp-refresh": 3, "garp-refresh-repeat": 4,
    "authentication-key": {"type": "md5", "password": "0F0F"}, "authentication-algorithm": "md5",
    "version": 3, "enable": true})";

}  // namespace

// The lines of kFullGroup both families share, between the addresses and the timers.
const char *const kFullGroupMiddle = "2 source-ip 10.0.0.254\n"
                                     "2 priority 150\n"
                                     "2 priority 120 unit 2\n"
                                     "2 priority track 5 decrement 20\n"
                                     "2 group 7\n"
                                     "2 inherit-vrrp-id 9\n"
                                     "2 preempt disable\n"
                                     "2 preempt delay 30\n"
                                     "2 timers advertise 2\n";

// With an IPv4 group, "version 3" appears although print_vrrp_version is 0; the same body in an
// IPv6 group leaves it out.
TEST(Vrrp, EveryKeyOfAnIpv4Group)
{
    const auto r = vrrps_of(one("vrrp 10 gigabitethernet 1/0/1", kFullGroup));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, std::string("0 interface gigabitethernet 1/0/1\n"
                                  "1 vrrp 10\n"
                                  "2 description \"uplink \\\"A\\\"\"\n"
                                  "2 force-up\n"
                                  "2 ip address 10.0.0.1/24\n"
                                  "2 ip address 10.0.0.2 secondary\n"
                                  "2 ip address 10.0.0.3 secondary\n") +
                          kFullGroupMiddle +
                          "2 timers garp delay 1\n"
                          "2 timers garp repeat 2\n"
                          "2 timers garp refresh 3\n"
                          "2 timers garp refresh-repeat 4\n"
                          "2 authentication key md5 encrypted 0F0F\n"
                          "2 authentication algorithm md5\n"
                          "2 version 3\n"
                          "2 enable\n"
                          "1 exit\n");
    // The flag went in as 0, so 1 here tells the caller that a block was opened and still needs
    // its closing line: the last line printed is the group's own "1 exit".
    EXPECT_EQ(r.is_printed, 1);
    EXPECT_TRUE(r.logs.empty());
}

// IPv6 groups have no address length, announce by neighbour discovery and
// show their version only on request.
TEST(Vrrp, EveryKeyOfAnIpv6Group)
{
    VrrpCall call;
    call.ip_version = 2;
    // Stands for a call from inside an open interface block: no header is printed, the group line
    // is at level 1 and its rows at level 2, the same depths as when the call opens the block
    // itself.
    call.num_space = 1;
    call.is_printed = 1;
    const auto r = vrrps_of(one("ipv6 vrrp 10 gigabitethernet 1/0/1", kFullGroup), call);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, std::string("1 ipv6 vrrp 10\n"
                                  "2 description \"uplink \\\"A\\\"\"\n"
                                  "2 force-up\n"
                                  "2 ipv6 address 10.0.0.1\n"
                                  "2 ipv6 address 10.0.0.2 secondary\n"
                                  "2 ipv6 address 10.0.0.3 secondary\n") +
                          kFullGroupMiddle +
                          "2 timers nd delay 1\n"
                          "2 timers nd repeat 2\n"
                          "2 timers nd refresh 3\n"
                          "2 timers nd refresh-repeat 4\n"
                          "2 authentication key md5 encrypted 0F0F\n"
                          "2 authentication algorithm md5\n"
                          "2 enable\n"
                          "1 exit\n");
}

// A group is chosen by the interface and family in its name. The whole interface name must match:
// "gigabitethernet 1/0/1" does not pick up the group of "gigabitethernet 1/0/1.10", nor the other
// way round. Matches keep document order rather than group number order, so group 2 comes out
// before group 1.
TEST(Vrrp, GroupsOfTheInterfaceAndVersionInDocumentOrder)
{
    const std::string vrrps = R"({"vrrp 2 gigabitethernet 1/0/1": {"enable": true},
        "vrrp 1 gigabitethernet 1/0/2": {"enable": true},
        "ipv6 vrrp 3 gigabitethernet 1/0/1": {"enable": true},
        "vrrp 1 gigabitethernet 1/0/1": {"enable": false},
        "vrrp 4 gigabitethernet 1/0/1.10": {"enable": true}})";
    auto r = vrrps_of(vrrps);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/1\n1 vrrp 2\n2 enable\n1 exit\n1 vrrp 1\n2 no enable\n1 exit\n");
    VrrpCall call;
    call.ip_version = 2;
    EXPECT_EQ(vrrps_of(vrrps, call).text, "0 interface gigabitethernet 1/0/1\n1 ipv6 vrrp 3\n2 enable\n1 exit\n");
    call.iface = "gigabitethernet 1/0/1.10";
    call.ip_version = 1;
    EXPECT_EQ(vrrps_of(vrrps, call).text, "0 interface gigabitethernet 1/0/1.10\n1 vrrp 4\n2 enable\n1 exit\n");
    // An interface without groups is no error, and it must not leave an empty block behind: no
    // header, and the flag stays 0.
    call.iface = "gigabitethernet 1/0/3";
    r = vrrps_of(vrrps, call);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.is_printed, 0);
}

// The document lacks one more level in each case, from no "ip-interfaces" at all to an empty
// "vrrps". The printer is called directly because vrrps_of would always supply the outer objects.
TEST(Vrrp, NothingToFind)
{
    for (const char *doc : {R"({})", R"({"ip-interfaces": {}})", R"({"ip-interfaces": {"vrrps": {}}})"}) {
        iface_test::Json root = parse(doc);
        int is_printed = 0;
        const auto r = iface_test::run([&](config_print_cb print_func, void *cookie) {
            return print_ip_interface_vrrps(0, print_func, root.get(), cookie, 0, desc_of(ip_test::kPort), 1,
                                            &is_printed, ip_test::kPortHeader, 0);
        });
        EXPECT_EQ(r.rc, 0) << doc;
        EXPECT_EQ(r.text, "") << doc;
    }
}

// The group line and its "exit" are printed even when no row qualifies. The change word is
// optional: with "track-vrrp-change" the row is "priority track 5 decrement 20", without it just
// "priority track 5 20".
TEST(Vrrp, TrackingCategoryPrintsOnlyTheTrackLine)
{
    VrrpCall call;
    call.category = CATEGORY_TRACKING;
    EXPECT_EQ(vrrps_of(one("vrrp 10 gigabitethernet 1/0/1", kFullGroup), call).text,
              "0 interface gigabitethernet 1/0/1\n1 vrrp 10\n2 priority track 5 decrement 20\n1 exit\n");
    EXPECT_EQ(vrrps_of(one("vrrp 10 gigabitethernet 1/0/1", R"({"track-id": 5, "track-priority": 20})"), call).text,
              "0 interface gigabitethernet 1/0/1\n1 vrrp 10\n2 priority track 5 20\n1 exit\n");
    // Both track keys are needed.
    EXPECT_EQ(vrrps_of(one("vrrp 10 gigabitethernet 1/0/1", R"({"track-id": 5, "enable": true})"), call).text,
              "0 interface gigabitethernet 1/0/1\n1 vrrp 10\n1 exit\n");
}

// The version row is shown when the flag is set, whatever the family or version; without the flag
// only version 3 of an IPv4 group shows. So {1, 3, 0} prints "1 version 3", while {2, 3, 0} and
// {1, 2, 0} print nothing between the group line and "exit".
TEST(Vrrp, VersionLine)
{
    struct Case {
        int ip_version;
        int version;
        int flag;
        bool shown;
    } cases[] = {
        {1, 2, 0, false}, {1, 2, 1, true}, {1, 3, 0, true}, {1, 3, 1, true},
        {2, 2, 0, false}, {2, 3, 0, false}, {2, 3, 1, true}, {2, 2, 1, true},
    };
    for (const Case &c : cases) {
        VrrpCall call;
        call.ip_version = c.ip_version;
        call.print_vrrp_version = c.flag;
        // With the header taken as printed and num_space 0, the group line falls to level 0 and
        // its version row to level 1, hence the lower numbers than in the other tests.
        call.is_printed = 1;
        const std::string name = std::string(c.ip_version == 2 ? "ipv6 " : "") + "vrrp 1 gigabitethernet 1/0/1";
        const auto r = vrrps_of(one(name, "{\"version\": " + std::to_string(c.version) + "}"), call);
        const std::string vrrp_line = std::string("0 ") + (c.ip_version == 2 ? "ipv6 " : "") + "vrrp 1\n";
        const std::string version = c.shown ? "1 version " + std::to_string(c.version) + "\n" : "";
        EXPECT_EQ(r.text, vrrp_line + version + "0 exit\n") << c.ip_version << c.version << c.flag;
    }
}

// Incomplete rows are dropped silently with rc 0, while the rest of the group still prints. For
// the on/off keys only a JSON true counts as set: the number 1 and the string "yes" give the "no"
// form, just as false does. Unit names tolerate a trailing space, and priorities follow document
// order, so unit 4 precedes unit 1.
TEST(Vrrp, RowsWithTheirOwnRules)
{
    struct Case {
        const char *body;
        const char *lines;
    } cases[] = {
        // An IPv4 primary address needs its length.
        {R"({"primary-virtual-ip": {"address": "10.0.0.1"}})", ""},
        {R"({"primary-virtual-ip": {"prefix_len": 24}})", ""},
        // Without its length the address is not printed, so its type does not matter.
        {R"({"primary-virtual-ip": {"address": 5}, "enable": true})", "2 enable\n"},
        {R"({"force-up": 1, "nopreempt": "yes", "enable": false})",
         "2 no force-up\n2 no preempt disable\n2 no enable\n"},
        {R"({"authentication-algorithm": "none"})", "2 no authentication algorithm\n"},
        {R"({"authentication-key": {"password": "AA"}})", ""},
        {R"({"track-priority": 20, "track-vrrp-change": "increment"})", ""},
        {R"({"priorities": {"u4": {"priority": 10}, "u1 ": {"priority": 11}}})",
         "2 priority 10 unit 4\n2 priority 11 unit 1\n"},
    };
    for (const Case &c : cases) {
        const auto r = vrrps_of(one("vrrp 1 gigabitethernet 1/0/1", c.body));
        EXPECT_EQ(r.rc, 0) << c.body;
        EXPECT_EQ(r.text, std::string("0 interface gigabitethernet 1/0/1\n1 vrrp 1\n") + c.lines + "1 exit\n")
            << c.body;
    }
}

// Each case ends in rc -1. Where a helper such as parse_priorities finds the fault, it reports
// first and the caller adds its own "failed" line. The number in brackets after a type message is
// the cJSON type of the value found: 16 for a string, 8 for a number, 2 for true.
TEST(Vrrp, Failures)
{
    const std::string caller = "print_ip_interface_vrrps";
    struct Case {
        std::string vrrps;
        std::vector<std::string> logs;
        // Failed IS_NE and OUT_OF_RANGE checks are collected apart from the logs; the empty
        // default lets cases without one leave the member out. "u5" and "u-1" both miss the range
        // 1 to 4, reported as (low, value, high), whereas "unit1" fails earlier because no number
        // could be read from it.
        std::vector<std::string> checks = {};
    } cases[] = {
        {R"({"vrrp 1 gigabitethernet 1/0/1": "on"})", {log(caller, "unknown subelement type in 'vrrps' object(16)\n")}},
        // A name that does not parse fails the call whichever interface it was meant for.
        {R"({"vrrp 1 gigabitethernet 1/0/1": {}, "vrrp 300 gigabitethernet 1/0/2": {}})",
         {log(caller, "KVTconfig_vrrp_name_parse failed")}},
        {R"({"vrrp gigabitethernet 1/0/1": {}})", {log(caller, "KVTconfig_vrrp_name_parse failed")}},
        {one("vrrp 1 gigabitethernet 1/0/1", R"({"virtual-ips": {"10.0.0.2": "x"}})"),
         {log("print_vrrp_virtual_ips", "bad type for object value 10.0.0.2 (16)"),
          log(caller, "print_vrrp_virtual_ips failed")}},
        {one("vrrp 1 gigabitethernet 1/0/1", R"({"priorities": {"u1": 100}})"),
         {log("parse_priorities", "bad type for object value u1 (8)"), log(caller, "parse_priorities failed")}},
        {one("vrrp 1 gigabitethernet 1/0/1", R"({"priorities": {"unit1": {"priority": 100}}})"),
         {log(caller, "parse_priorities failed")},
         {"parse_priorities: IS_NE check failed: parsed (0 != 1) !!!"}},
        {one("vrrp 1 gigabitethernet 1/0/1", R"({"priorities": {"u5": {"priority": 100}}})"),
         {log(caller, "parse_priorities failed")},
         {"parse_priorities: OUT_OF_RANGE check failed: unit_id is really out of range (1 5 4) !!!"}},
        {one("vrrp 1 gigabitethernet 1/0/1", R"({"priorities": {"u-1": {"priority": 100}}})"),
         {log(caller, "parse_priorities failed")},
         {"parse_priorities: OUT_OF_RANGE check failed: unit_id is really out of range (1 -1 4) !!!"}},
        {one("vrrp 1 gigabitethernet 1/0/1", R"({"description": 5})"),
         {log(caller, "bad type for string value description (8)")}},
        {one("vrrp 1 gigabitethernet 1/0/1", R"({"source-ip": true})"),
         {log(caller, "bad type for string value source-ip (2)")}},
    };
    // The text is deliberately not compared here: lines may already have gone out before the fault
    // is met, and only the code and the messages are fixed.
    for (const Case &c : cases) {
        const auto r = vrrps_of(c.vrrps);
        EXPECT_EQ(r.rc, -1) << c.vrrps;
        EXPECT_EQ(r.logs, c.logs) << c.vrrps;
        EXPECT_EQ(checks_of(r), c.checks) << c.vrrps;
    }
}

TEST(Vrrp, StopsAndFailedPrints)
{
    const std::string vrrps = one("vrrp 1 gigabitethernet 1/0/1", R"({"virtual-ips": {"10.0.0.2": {}},
                                                                       "priorities": {"u1": {"priority": 9}}})");
    // 0 header, 1 "vrrp 1", 2 virtual address, 3 priority, 4 "exit".
    VrrpCall call;
    // Tries both answers at each of the five lines, so that no print call, in the main function or
    // in a helper, can lose the callback's answer. A stop has to travel up as 1 without any log,
    // even from inside a helper.
    for (int line = 0; line <= 4; ++line) {
        call.answer_at = line;
        call.answer = 1;
        auto r = vrrps_of(vrrps, call);
        EXPECT_EQ(r.rc, 1) << line;
        EXPECT_TRUE(r.logs.empty()) << line;
        call.answer = 2;
        r = vrrps_of(vrrps, call);
        EXPECT_EQ(r.rc, -1) << line;
        std::vector<std::string> expected;
        if (line == 2)
            expected = {print_error("print_vrrp_virtual_ips"),
                        log("print_ip_interface_vrrps", "print_vrrp_virtual_ips failed")};
        else if (line == 3)
            expected = {print_error("parse_priorities"), log("print_ip_interface_vrrps", "parse_priorities failed")};
        else
            expected = {print_error("print_ip_interface_vrrps")};
        EXPECT_EQ(logs_of(r), expected) << line;
    }
}

TEST(Vrrp, ThroughTheIpPrintersTheLevelRuleFollows)
{
    const std::string doc =
        ip_doc(R"({"helper-addrs": {"10.0.0.9": {}}, "tcpv6": {"adjust-mss": 1300}})", ip_test::kPort,
               R"("vrrps": {"vrrp 1 gigabitethernet 1/0/1": {"enable": true},
                                               "ipv6 vrrp 2 gigabitethernet 1/0/1": {"enable": true}})");
    // Each printer takes only its own family's group and prints it ahead of its other rows. The
    // rows that follow must stay at level 1 under the header the group opened, instead of printing
    // a second header.
    auto r = ip4(doc);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("1 vrrp 1\n2 enable\n1 exit\n1 ip helper-address 10.0.0.9\n"));
    // The groups open the block without the enclosing flag.
    EXPECT_EQ(r.outer_printed, 0);
    r = ip6(doc);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("1 ipv6 vrrp 2\n2 enable\n1 exit\n1 ipv6 tcp adjust-mss 1300\n"));
    EXPECT_EQ(r.outer_printed, 0);
}

// CATEGORY_VRRP belongs to the IPv4 printer and CATEGORY_IPV6_VRRP to the IPv6 one; the wrong
// pairing prints nothing. CATEGORY_TRACKING applies to both, and the IPv6 group, which has no
// track keys, still prints its bare group and "exit" lines. The "ospf" setting must not leak into
// any of these.
TEST(Vrrp, ThroughTheIpPrintersByCategory)
{
    const std::string doc = ip_doc(R"({"ospf": {"enable": true}})", ip_test::kPort,
                                   R"("vrrps": {"vrrp 1 gigabitethernet 1/0/1": {"enable": true, "track-id": 1,
                                                                                   "track-priority": 5},
                                               "ipv6 vrrp 2 gigabitethernet 1/0/1": {"enable": true}})");
    EXPECT_EQ(ip4(doc, category(CATEGORY_VRRP)).text,
              block("1 vrrp 1\n2 priority track 1 5\n2 enable\n1 exit\n"));
    EXPECT_EQ(ip4(doc, category(CATEGORY_TRACKING)).text, block("1 vrrp 1\n2 priority track 1 5\n1 exit\n"));
    EXPECT_EQ(ip4(doc, category(CATEGORY_IPV6_VRRP)).text, "");
    EXPECT_EQ(ip6(doc, category(CATEGORY_IPV6_VRRP)).text, block("1 ipv6 vrrp 2\n2 enable\n1 exit\n"));
    EXPECT_EQ(ip6(doc, category(CATEGORY_TRACKING)).text, block("1 ipv6 vrrp 2\n1 exit\n"));
    EXPECT_EQ(ip6(doc, category(CATEGORY_VRRP)).text, "");
    // The version flag has to pass through the IP printer: version 2 of an IPv4 group is shown
    // only when the frame asks for it.
    ip_test::Frame with_version = category(CATEGORY_VRRP);
    with_version.print_vrrp_version = 1;
    const std::string versioned =
        ip_doc("{}", ip_test::kPort, R"("vrrps": {"vrrp 1 gigabitethernet 1/0/1": {"version": 2}})");
    EXPECT_EQ(ip4(versioned, with_version).text, block("1 vrrp 1\n2 version 2\n1 exit\n"));
    EXPECT_EQ(ip4(versioned, category(CATEGORY_VRRP)).text, block("1 vrrp 1\n1 exit\n"));
}

// The value's type is checked before the group's family counts, so an IPv4 group holding a number
// fails the IPv6 printer as well. Each printer adds its own message after that of the group
// printer.
TEST(Vrrp, AFailedGroupFailsTheIpPrinter)
{
    const std::string doc = ip_doc("{}", ip_test::kPort, R"("vrrps": {"vrrp 1 gigabitethernet 1/0/1": 1})");
    auto r = ip4(doc);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log("print_ip_interface_vrrps", "unknown subelement type in 'vrrps' object(8)\n"),
                          log("print_ip_interface", "can't print vrrp for interface\n")}));
    r = ip6(doc);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log("print_ip_interface_vrrps", "unknown subelement type in 'vrrps' object(8)\n"),
                          log("print_ipv6_interface", "can't print vrrp for interface\n")}));
    const std::string ok = ip_doc("{}", ip_test::kPort, R"("vrrps": {"vrrp 1 gigabitethernet 1/0/1": {}})");
    // A stop on a line of a group must come back through the IP printer as 1, not turn into a
    // failure.
    EXPECT_EQ(ip4(ok, {}, 1, 1).rc, 1);
    EXPECT_EQ(ip6(ip_doc("{}", ip_test::kPort, R"("vrrps": {"ipv6 vrrp 1 gigabitethernet 1/0/1": {}})"), {}, 2, 1).rc,
              1);
}

// A port with neither an interface nor an ip-interface member prints its
// groups under the platform's name of the port, for the VRRP category only.
const char *const kUnconfiguredPort = R"({"ip-interfaces": {"vrrps": {
    "vrrp 3 gigabitethernet 1/0/2": {"primary-virtual-ip": {"address": "10.0.0.1", "prefix_len": 24},
                                     "version": 2, "enable": true},
    "ipv6 vrrp 4 gigabitethernet 1/0/2": {"version": 3, "enable": false},
    "vrrp 5 tengigabitethernet 1/0/1": {"enable": true}}}})";

// Groups of both families share one block per port, the IPv4 one first, and each port gets a block
// of its own. Neither version row shows: version 2 of IPv4 and version 3 of IPv6 both need the
// flag.
TEST(Vrrp, PortWithoutConfiguration)
{
    auto r = test::convert(kUnconfiguredPort, CATEGORY_VRRP);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/2\n"
                      "1 vrrp 3\n"
                      "2 ip address 10.0.0.1/24\n"
                      "2 enable\n"
                      "1 exit\n"
                      "1 ipv6 vrrp 4\n"
                      "2 no enable\n"
                      "1 exit\n"
                      "0 exit\n"
                      "0 interface tengigabitethernet 1/0/1\n"
                      "1 vrrp 5\n"
                      "2 enable\n"
                      "1 exit\n"
                      "0 exit\n"
                      "0 \n");
    EXPECT_TRUE(r.logs.empty());
    // These categories yield an empty text, without even the closing "0 " line that the VRRP
    // conversion ends with. CATEGORY_ALL is among them, so a full conversion leaves out the groups
    // of such a port.
    for (const int id : ip_test::Ids{CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_TRACKING, CATEGORY_IPV6_VRRP}) {
        r = test::convert(kUnconfiguredPort, id);
        EXPECT_EQ(r.rc, 0) << id;
        EXPECT_EQ(r.text, "") << id;
    }
}

TEST(Vrrp, PortWithoutConfigurationShowsVersionsOnRequest)
{
    iface_test::Json root = parse(kUnconfiguredPort);
    const auto r = iface_test::run([&](config_print_cb print_func, void *cookie) {
        // The last argument is the version flag. Group 5 has no "version" key and so gains no row
        // even with the flag set.
        return parse_json_config_by_categorie(root.get(), print_func, cookie, CATEGORY_VRRP, nullptr, 0, 1);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/2\n"
                      "1 vrrp 3\n"
                      "2 ip address 10.0.0.1/24\n"
                      "2 version 2\n"
                      "2 enable\n"
                      "1 exit\n"
                      "1 ipv6 vrrp 4\n"
                      "2 version 3\n"
                      "2 no enable\n"
                      "1 exit\n"
                      "0 exit\n"
                      "0 interface tengigabitethernet 1/0/1\n"
                      "1 vrrp 5\n"
                      "2 enable\n"
                      "1 exit\n"
                      "0 exit\n"
                      "0 \n");
}

TEST(Vrrp, PortWithoutConfigurationStopsAndFails)
{
    auto r = test::convert(kUnconfiguredPort, CATEGORY_VRRP, nullptr, 0, 2, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/2\n1 vrrp 3\n2 ip address 10.0.0.1/24\n");
    // The second name holds no known interface. It fails the conversion before anything is
    // printed, although the valid group stands first in the document.
    r = test::convert(R"({"ip-interfaces": {"vrrps": {"vrrp 3 gigabitethernet 1/0/2": {"enable": true},
                                                      "vrrp 9 nothing 1": {}}}})",
                      CATEGORY_VRRP);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    // Guards the index below. Only the first message is fixed, since callers may add their own as
    // the failure travels up.
    ASSERT_GE(r.logs.size(), 1u);
    EXPECT_EQ(r.logs[0], log("print_ip_interface_vrrps", "KVTconfig_vrrp_name_parse failed"));
}

// In a full conversion the groups follow the port's own rows and its addresses, inside the same
// block. The VRRP category keeps the header and the closing lines but drops the other rows.
TEST(Vrrp, ConfiguredPortPrintsItsGroupsInsideItsBlock)
{
    const std::string doc = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"shutdown": false}}},
        "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"static-addrs": {"10.0.0.2/24": {}}}},
                          "vrrps": {"vrrp 1 gigabitethernet 1/0/1": {"enable": true}}}})";
    auto r = test::convert(doc, CATEGORY_ALL);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/1\n"
                      "1 no shutdown\n"
                      "1 ip address 10.0.0.2/24\n"
                      "1 vrrp 1\n"
                      "2 enable\n"
                      "1 exit\n"
                      "0 exit\n"
                      "0 \n");
    r = test::convert(doc, CATEGORY_VRRP);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/1\n1 vrrp 1\n2 enable\n1 exit\n0 exit\n0 \n");
}

// The port is listed under "interfaces" but not under "ifaces". CATEGORY_VRRP prints its groups of
// both families, while CATEGORY_ALL prints the description and passes over the groups without an
// error.
TEST(Vrrp, PortWithoutIpInterfaceShowsItsGroupsForTheVrrpCategoryOnly)
{
    const std::string doc = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": "lan"}}},
        "ip-interfaces": {"vrrps": {"vrrp 1 gigabitethernet 1/0/1": {"enable": true},
                                    "ipv6 vrrp 1 gigabitethernet 1/0/1": {"enable": false}}}})";
    auto r = test::convert(doc, CATEGORY_VRRP);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/1\n"
                      "1 vrrp 1\n"
                      "2 enable\n"
                      "1 exit\n"
                      "1 ipv6 vrrp 1\n"
                      "2 no enable\n"
                      "1 exit\n"
                      "0 exit\n"
                      "0 \n");
    r = test::convert(doc, CATEGORY_ALL);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/1\n1 description \"lan\"\n0 exit\n0 \n");
}

// The groups are indexed once per conversion: each conversion sees its own
// document's groups, and a bad group still fails every interface after its
// own groups.
TEST(Vrrp, EachConversionIndexesItsOwnGroups)
{
    // Takes the members of "vrrps" without the enclosing braces, unlike vrrps_of, which wants the
    // whole object.
    auto doc = [](const std::string &vrrps) {
        return R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1}, "gigabitethernet 1/0/2": {"mtu": 2}}},
                   "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {}, "gigabitethernet 1/0/2": {}},
                                     "vrrps": {)" + vrrps + "}}}";
    };
    const std::string group = "1 vrrp 7\n1 exit\n";
    const std::string first = "0 interface gigabitethernet 1/0/1\n1 mtu 1\n";
    const std::string second = "0 exit\n0 interface gigabitethernet 1/0/2\n1 mtu 2\n";
    // The same group moves from port 1 to port 2 between the rounds. An index kept from round 0
    // would print "vrrp 7" under the first port again in round 1.
    for (int round = 0; round < 2; ++round) {
        const std::string port = round == 0 ? "1" : "2";
        const test::Result r = test::convert(doc(R"("vrrp 7 gigabitethernet 1/0/)" + port + R"(": {})"));
        EXPECT_EQ(r.rc, 0) << round;
        EXPECT_EQ(r.text, round == 0 ? first + group + second + "0 exit\n0 \n" : first + second + group + "0 exit\n0 \n")
            << round;
    }
    // "vrrp 7" comes before the bad name and is printed; "vrrp x" then ends the conversion, so
    // neither "vrrp 8" of the same port nor the second port appears, and the open block gets no
    // "exit".
    const test::Result bad =
        test::convert(doc(R"("vrrp 7 gigabitethernet 1/0/1": {}, "vrrp x": {}, "vrrp 8 gigabitethernet 1/0/1": {})"));
    EXPECT_EQ(bad.rc, -1);
    EXPECT_EQ(bad.text, first + group);
    ASSERT_FALSE(bad.logs.empty());
    EXPECT_EQ(bad.logs[0], "%TARNIX-W-ERR: <print_ip_interface_vrrps> KVTconfig_vrrp_name_parse failed");
}

// The "vrrps" section is looked up once per conversion: the next conversion
// finds it anew, even in a document at the same address that gained it.
TEST(Vrrp, EachConversionFindsItsOwnSection)
{
    iface_test::Json root = parse(R"({"interfaces": {"loopbacks": {"loopback 1": {}}},
        "ip-interfaces": {"ifaces": {"loopback 1": {"ipv6-enable": true}}}})");
    // Runs a whole conversion on the same tree with a fresh capture, so the two texts can differ
    // only through the change made to the tree in between.
    const auto text_of = [&] {
        test::Capture capture;
        EXPECT_EQ(parse_json_config_by_categorie(root.get(), test::Capture::print, &capture, 0, nullptr, 0, 0), 0);
        return capture.text();
    };
    EXPECT_EQ(text_of(), "0 interface loopback 1\n1 ipv6 enable\n0 exit\n0 \n");
    // The tree takes ownership of the parsed object, so it is freed with root. The root stays at
    // its address, so a remembered "no section" keyed on that address would make the next
    // conversion miss the new group.
    cJSON_AddItemToObject(cJSON_GetObjectItem(root.get(), "ip-interfaces"), "vrrps",
                          cJSON_Parse(R"({"vrrp 3 loopback 1": {}})"));
    EXPECT_EQ(text_of(), "0 interface loopback 1\n1 vrrp 3\n1 exit\n1 ipv6 enable\n0 exit\n0 \n");
}
