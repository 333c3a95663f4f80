// VRF definitions: the block's lines by category, its lazy header, the empty
// line after all VRFs, the failure chains and the answers of the callback.
#include "routing/static_support.h"

using namespace static_test;

namespace {

// Runs parse_vrfs directly on the parsed text, without the dispatcher, so the logs end with the
// entry of parse_vrfs itself. With the default answer_at of -1 no callback line is singled out.
// The failure checks below pass 0 and -1 to have the very first line refused.
test::Result print_vrfs(const std::string &vrfs, int category, int answer_at = -1, int answer = 0)
{
    Json doc = parse(vrfs);
    return call([&](config_print_cb cb, void *cookie) { return parse_vrfs(0, doc.get(), category, cb, cookie); },
                answer_at, answer);
}

// Each VRF here covers one situation. "red" sets every value the tests look at, "empty" has
// nothing to print, and "v6" has a single IPv6 limit, so it must vanish from the plain routing
// category. The content of a target is not printed: {"ignored": 1} under 65000:2 leaves no trace
// in the expected text.
const char *const kVrfs = R"({
    "red": {"description": "customer \"red\"", "bgp-rib-max-size": 100, "ospf-rib-max-size": 200,
            "isis-rib-max-size": 300, "ipv6-bgp-rib-max-size": 400, "ipv6-ospf-rib-max-size": 500,
            "rd": "65000:1", "export-targets": {"65000:1": {}, "65000:2": {"ignored": 1}},
            "import-targets": {"65000:3": {}}},
    "empty": {},
    "v6": {"ipv6-bgp-rib-max-size": 7}})";

// The complete block of "red". Each line starts with its indentation level, 0 for the header and
// the closing exit and 1 for the body. The quotes in the description come out escaped, hence the
// doubled escaping in the literal.
const char *const kRedAll =
    "0 ip vrf red\n1 description \"customer \\\"red\\\"\"\n1 ip protocols bgp max-routes 100\n"
    "1 ip protocols ospf max-routes 200\n1 ip protocols isis max-routes 300\n1 ipv6 protocols bgp max-routes 400\n"
    "1 ipv6 protocols ospf max-routes 500\n1 rd 65000:1\n1 route-target export 65000:1\n"
    "1 route-target export 65000:2\n1 route-target import 65000:3\n0 exit\n";

}  // namespace

TEST(Vrfs, LinesByCategory)
{
    // After "red", the VRF without values still gets its header and exit in the full categories.
    // The single "0 " line at the end closes the whole list, not each VRF.
    const std::string all =
        std::string(kRedAll) + "0 ip vrf empty\n0 exit\n0 ip vrf v6\n1 ipv6 protocols bgp max-routes 7\n0 exit\n0 \n";
    // The narrower categories show the lazy header: a block opens only when one of its lines is
    // due, so "empty" is gone from all of them and "v6" from CATEGORY_ROUTING. The rd and the
    // route targets belong to both routing categories but not to CATEGORY_IPV6, and the
    // description comes only with the full ones.
    struct Case {
        int category;
        std::string text;
    } cases[] = {
        {CATEGORY_ALL, all},
        {CATEGORY_VRF, all},
        {CATEGORY_ROUTING,
         "0 ip vrf red\n1 ip protocols bgp max-routes 100\n1 ip protocols ospf max-routes 200\n"
         "1 ip protocols isis max-routes 300\n1 rd 65000:1\n1 route-target export 65000:1\n"
         "1 route-target export 65000:2\n1 route-target import 65000:3\n0 exit\n0 \n"},
        {CATEGORY_IPV6_ROUTING,
         "0 ip vrf red\n1 ipv6 protocols bgp max-routes 400\n1 ipv6 protocols ospf max-routes 500\n1 rd 65000:1\n"
         "1 route-target export 65000:1\n1 route-target export 65000:2\n1 route-target import 65000:3\n0 exit\n"
         "0 ip vrf v6\n1 ipv6 protocols bgp max-routes 7\n0 exit\n0 \n"},
        {CATEGORY_IPV6,
         "0 ip vrf red\n1 ipv6 protocols bgp max-routes 400\n1 ipv6 protocols ospf max-routes 500\n0 exit\n"
         "0 ip vrf v6\n1 ipv6 protocols bgp max-routes 7\n0 exit\n0 \n"},
        // Another category prints no block, but the empty line after the VRFs all the same.
        {CATEGORY_BGP, "0 \n"},
    };
    // The category is streamed into each check because all cases share the same input, and it is
    // the only thing that tells a failing case apart.
    for (const Case &c : cases) {
        const test::Result r = print_vrfs(kVrfs, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
        EXPECT_TRUE(r.logs.empty()) << c.category;
    }
    // Without any VRF even the closing empty line is left out, unlike the CATEGORY_BGP case, where
    // VRFs exist but none of their lines match.
    EXPECT_EQ(print_vrfs("{}", CATEGORY_ALL).text, "");
    // Through the dispatcher, at its step.
    EXPECT_EQ(test::convert(R"({"vrfs": {"v6": {"ipv6-bgp-rib-max-size": 7}}})", CATEGORY_IPV6).text,
              "0 ip vrf v6\n1 ipv6 protocols bgp max-routes 7\n0 exit\n0 \n");
}

TEST(Vrfs, FailureChains)
{
    // The logs run from the innermost function outwards: print_vrf_routing reports the bad value,
    // print_vrf then reports that call, and parse_vrfs reports print_vrf. A bad description or
    // limit is found in print_vrf itself, so its chain is one entry shorter.
    const std::string entry = "parse_vrfs", vrf = "print_vrf", routing = "print_vrf_routing";
    const std::string vrf_chain = "can't print vrf\n", routing_chain = "can't print_vrf_routing\n";
    // The text holds what was already printed when the failure came: the header stays, but neither
    // exit nor the closing empty line follows. The number in brackets is the cJSON type of the
    // offending value: 2 for true, 8 for a number, 16 for a string, 32 for an array. So 3000000000
    // is reported with 8, being a number that merely does not fit a signed 32-bit integer.
    struct Case {
        const char *name;
        const char *vrfs;
        const char *text;
        std::vector<std::string> logs;
    } cases[] = {
        {"a VRF that is no object", R"({"red": {}, "blue": 1})", "0 ip vrf red\n0 exit\n",
         {log(entry, "bad type for object value blue (8)")}},
        {"a VRF name of two words", R"({"red": {}, "ip route 0.0.0.0/0 x": {}})", "0 ip vrf red\n0 exit\n",
         {log(entry, "bad key 'ip route 0.0.0.0/0 x' in 'vrfs' object")}},
        {"an empty VRF name", R"({"": {}})", "", {log(entry, "bad key '' in 'vrfs' object")}},
        {"an rd that is no string", R"({"red": {"rd": 5}})", "0 ip vrf red\n",
         {log(routing, "bad type for string value rd (8)"), log(vrf, routing_chain), log(entry, vrf_chain)}},
        {"a target list that is no object", R"({"red": {"export-targets": ["1:1"]}})", "0 ip vrf red\n",
         {log(routing, "bad type for object value export-targets (32)"), log(vrf, routing_chain),
          log(entry, vrf_chain)}},
        {"a target that is no object", R"({"red": {"rd": "1:1", "import-targets": {"1:1": true}}})",
         "0 ip vrf red\n1 rd 1:1\n",
         {log(routing, "bad type for object value 1:1 (2)"), log(vrf, routing_chain), log(entry, vrf_chain)}},
        {"a description that is no string", R"({"red": {"description": 1}})", "0 ip vrf red\n",
         {log(vrf, "bad type for string value description (8)"), log(entry, vrf_chain)}},
        {"a limit beyond 32 bits", R"({"red": {"ospf-rib-max-size": 3000000000}})", "0 ip vrf red\n",
         {log(vrf, "bad type for integer value ospf-rib-max-size (8)"), log(entry, vrf_chain)}},
        {"a limit that is no number", R"({"red": {"bgp-rib-max-size": "many"}})", "0 ip vrf red\n",
         {log(vrf, "bad type for integer value bgp-rib-max-size (16)"), log(entry, vrf_chain)}},
    };
    for (const Case &c : cases) {
        const test::Result r = print_vrfs(c.vrfs, CATEGORY_ALL);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.logs, c.logs) << c.name;
    }
}

TEST(Vrfs, StopAndFailedAnswers)
{
    Json doc = parse(kVrfs);
    // One name per expected line, in order, 18 in total: 12 for "red", 2 for "empty", 3 for "v6"
    // and 1 for the final empty line. A new line in the output needs its function inserted at the
    // same position here.
    const std::vector<std::string> all_funcs = {
        "print_vrf_print_header", "json_print_desc_attr", "print_vrf", "print_vrf", "print_vrf", "print_vrf",
        "print_vrf", "print_vrf_routing", "print_vrf_routing", "print_vrf_routing", "print_vrf_routing", "print_vrf",
        "print_vrf_print_header", "print_vrf", "print_vrf_print_header", "print_vrf", "print_vrf", "parse_vrfs"};
    expect_answers([&](config_print_cb cb, void *cookie) { return parse_vrfs(0, doc.get(), 0, cb, cookie); },
                   std::string(kRedAll) +
                       "0 ip vrf empty\n0 exit\n0 ip vrf v6\n1 ipv6 protocols bgp max-routes 7\n0 exit\n0 \n",
                   all_funcs);
    // Category 59 opens the block with the header that names itself in its failure.
    const std::string routing_only = R"({"red": {"rd": "1:1", "import-targets": {"1:2": {}}}})";
    // The lambda below captures this document by reference, so it has to stay alive until
    // expect_answers returns.
    Json rd = parse(routing_only);
    expect_answers([&](config_print_cb cb, void *cookie) {
        return parse_vrfs(0, rd.get(), CATEGORY_ROUTING, cb, cookie);
    },
                   "0 ip vrf red\n1 rd 1:1\n1 route-target import 1:2\n0 exit\n0 \n",
                   {"print_object_name", "print_vrf_routing", "print_vrf_routing", "print_vrf", "parse_vrfs"});
    // In this category the header is printed on demand from inside print_vrf_routing, so refusing
    // it passes through all three levels.
    EXPECT_EQ(after_first(print_vrfs(routing_only, CATEGORY_ROUTING, 0, -1).logs),
              (std::vector<std::string>{log("print_vrf_routing", "print_object_name failed"),
                                        log("print_vrf", "can't print_vrf_routing\n"),
                                        log("parse_vrfs", "can't print vrf\n")}));
    // With CATEGORY_ALL the header is printed before any routing line is considered, so the same
    // refusal leaves only the entry of parse_vrfs to compare.
    EXPECT_EQ(after_first(print_vrfs(routing_only, CATEGORY_ALL, 0, -1).logs),
              (std::vector<std::string>{log("parse_vrfs", "can't print vrf\n")}));
}
