// Sub-interfaces of GRE and SoftGRE tunnels: their rows, the categories that
// print single rows, the argument checks and the failures.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

namespace {

// Members only, without outer braces, so the same string fits doc("subs", kSub) and the hand-built
// document with a parent tunnel. Its members yield the ten lines of kLines, with false values in
// "qos" and "snmp-init-trap" to bring out the "no" forms.
const std::string kSub = R"("gre 1.5": {"vrf-instance": "blue", "description": "edge", "bridge-group": 7,
  "qos": {"enable": false}, "mtu": 1500, "snmp-init-trap": false, "load-average": 60, "history-statistic": true,
  "spanning-tree": {"disable": true}, "enable": true})";

// The body alone, at level 1; block() adds the header and the "0 exit" line around it.
const char *const kLines =
    "1 ip vrf forwarding blue\n"
    "1 description \"edge\"\n"
    "1 bridge-group 7\n"
    "1 no qos enable\n"
    "1 mtu 1500\n"
    "1 no snmp init-trap\n"
    "1 load-average 60\n"
    "1 history statistics\n"
    "1 spanning-tree disable\n"
    "1 enable\n";

// Has exactly the Direct signature that expect_direct takes, and hands back the printer's own
// return value.
int sub_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_tunnels_sub(level, t, cb, cookie, root, category);
}

}  // namespace

TEST(TunnelsSub, RowsByCategory)
{
    const std::string whole = block("gre 1.5", kLines);
    // The printer does not look at the kind for tunnel categories: this GRE sub-interface prints
    // whole under the SoftGRE ones too, since choosing kinds is the dispatcher's work. Row
    // categories wrap their one line in header and exit, and print nothing when no row matches.
    expect_direct(sub_direct, doc("subs", kSub),
                  {
                      {CATEGORY_ALL, whole.c_str()},
                      {CATEGORY_TUNNELS, whole.c_str()},
                      {CATEGORY_TUNNELS_GRE, whole.c_str()},
                      {29, whole.c_str()},
                      {CATEGORY_TUNNELS_SOFTGRE, whole.c_str()},
                      {CATEGORY_SOFTGRE_CONTROLLER, whole.c_str()},
                      {CATEGORY_BRIDGES, "0 tunnel gre 1.5\n1 bridge-group 7\n0 exit\n"},
                      {CATEGORY_VRF, "0 tunnel gre 1.5\n1 ip vrf forwarding blue\n0 exit\n"},
                      {CATEGORY_SPANNING_TREE, "0 tunnel gre 1.5\n1 spanning-tree disable\n0 exit\n"},
                      {CATEGORY_QOS, "0 tunnel gre 1.5\n1 no qos enable\n0 exit\n"},
                      {CATEGORY_IP_ADDRESSES, ""},
                  });
    // An empty sub-interface still gives header and exit under a tunnel category, but nothing
    // under a row category.
    expect_direct(sub_direct, doc("subs", R"("softgre 2.1": {})"),
                  {{CATEGORY_TUNNELS_SOFTGRE, "0 tunnel softgre 2.1\n0 exit\n"}, {CATEGORY_BRIDGES, ""}});
    // Through the dispatcher, with the parent tunnel.
    const std::string with_parent = R"({"tunnels": {"gres": {"gre 1": {}}, "subs": {)" + kSub + "}}}";
    const test::Result r = test::convert(with_parent);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, section(block("gre 1", "") + block("gre 1.5", kLines)));
}

TEST(TunnelsSub, ArgumentsAndFailures)
{
    // Both values have the wrong type. `sub` points into the tree that `root` owns, so `root` has
    // to outlive the calls below.
    auto root = parse(doc("subs", R"("gre 1.5": {"qos": 3, "spanning-tree": "on"})"));
    const cJSON *sub = first_tunnel(root.get());
    test::Capture capture;
    // Each row nulls one argument and keeps the others valid, so the logged name shows which check
    // answered.
    const struct {
        const cJSON *json;
        void *cookie;
        const cJSON *root;
        const char *name;
    } nulls[] = {{nullptr, &capture, root.get(), "json"},
                 {sub, nullptr, root.get(), "cookie"},
                 {sub, &capture, nullptr, "root_json"}};
    for (const auto &n : nulls) {
        test::clear_logs();
        EXPECT_EQ(parse_tunnels_sub(0, n.json, test::Capture::print, n.cookie, n.root, CATEGORY_ALL), -1);
        ASSERT_EQ(test::syslog_lines().size(), 1u) << n.name;
        EXPECT_NE(test::syslog_lines()[0].find(std::string("PTR_IS_NULL: ") + n.name), std::string::npos);
    }
    // The number in brackets is the cJSON type of the value found: 3 is a cJSON_Number (8), "on" a
    // cJSON_String (16). Under CATEGORY_ALL "qos" is reached first, so "spanning-tree" adds no
    // log.
    const struct {
        int category;
        const char *log;
    } failures[] = {
        {CATEGORY_QOS, "bad type for object value qos (8)"},
        {CATEGORY_SPANNING_TREE, "bad type for object value spanning-tree (16)"},
        {CATEGORY_ALL, "bad type for object value qos (8)"},
    };
    for (const auto &f : failures) {
        const test::Result r = switching_test::call([&](config_print_cb cb, void *cookie) {
            return parse_tunnels_sub(0, sub, cb, cookie, root.get(), f.category);
        });
        EXPECT_EQ(r.rc, -1) << f.category;
        // The full print has written its header before it meets "qos"; a row category has written
        // nothing yet.
        EXPECT_EQ(r.text, f.category == CATEGORY_ALL ? "0 tunnel gre 1.5\n" : "") << f.category;
        EXPECT_EQ(r.logs, std::vector<std::string>{log_line("parse_tunnels_sub", f.log)}) << f.category;
    }
    // Neither key is looked at for bridges.
    expect_direct(sub_direct, doc("subs", R"("gre 1.5": {"qos": 3, "spanning-tree": "on"})"), {{CATEGORY_BRIDGES, ""}});
    // The QoS printer failing.
    const test::Result qos =
        test::convert(R"({"tunnels": {"gres": {"gre 1": {}}, "subs": {"gre 1.5": {"qos": {"enable": 1}}}}})");
    EXPECT_EQ(qos.rc, -1);
    ASSERT_GE(qos.logs.size(), 3u);
    // Two lines follow this one, the dispatcher's and the step's, hence the third from the end.
    // What the QoS printer logs before it is left open.
    EXPECT_EQ(qos.logs[qos.logs.size() - 3], log_line("parse_tunnels_sub", "can't parse interfaces qos"));
}
