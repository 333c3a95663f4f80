// SoftGRE tunnels and the SoftGRE controller.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

namespace {

// "default-profile" is the string "yes", not a JSON true, and is expected as "no default-profile".
const std::string kTunnel = R"("softgre 4": {"description": "ap", "tunnel-type": "l2", "local-address": "192.0.2.1",
  "remote-address": "192.0.2.9", "remote-net": "10.40.0.0/16", "default-profile": "yes", "load-average": 15,
  "history-statistic": true, "mtu": 1462, "enable": true})";

int softgre_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_softgre_tunnel(level, t, cb, cookie, root, category);
}

// Holds a value for each row of kControllerLines. "enable" is the number 1 and gives "no enable",
// whereas a JSON true gives "enable" in the dispatcher check further down.
const std::string kController = R"({"softgre-controller": {"nas-ip-address": "192.0.2.1", "resp-time": 5,
  "retry-time": 3, "failure-count": 4, "failover": true, "data-tunnel-mode": "static", "keepalive-mode": "icmp",
  "das-profile": "das1", "radius-profile": "rad1", "keepalive": false, "sub-tunnels-number-high": 900,
  "sub-tunnels-number-ok": 800, "internal-usage-vlan": "vlan 100-200", "enable": 1}})";

// The 14 rows between the header and "exit", in printing order. Some wording differs from the
// keys: a false "keepalive" becomes "keepalive-disable", "sub-tunnels-number-ok" becomes the "low"
// threshold, and the word "vlan" is dropped from the VLAN list.
const char *const kControllerLines =
    "1 nas-ip-address 192.0.2.1\n"
    "1 resp-time 5\n"
    "1 retry-time 3\n"
    "1 failure-count 4\n"
    "1 failover\n"
    "1 data-tunnel configuration static\n"
    "1 keepalive mode icmp\n"
    "1 aaa das-profile das1\n"
    "1 aaa radius-profile rad1\n"
    "1 keepalive-disable\n"
    "1 thresholds sub-tunnels-number high 900\n"
    "1 thresholds sub-tunnels-number low 800\n"
    "1 internal-usage-vlan add 100-200\n"
    "1 no enable\n";

// Parses the document and prints its controller node alone. answer_at is the zero-based index of
// the printed line at which the callback gives answer instead of going on; the default of -1
// matches no line. root stays alive until the call returns, as the node points into it.
test::Result controller(const std::string &json, int category, int level = 0, int answer_at = -1, int answer = 0)
{
    auto root = parse(json);
    return switching_test::call(
        [&](config_print_cb cb, void *cookie) {
            return parse_softgre_controller(level, cJSON_GetObjectItem(root.get(), "softgre-controller"), cb, cookie,
                                            category);
        },
        answer_at, answer);
}

}  // namespace

TEST(Softgre, RowsByCategory)
{
    const std::string whole = block("softgre 4", "1 description \"ap\"\n1 mode l2\n1 local address 192.0.2.1\n"
                                                 "1 remote address 192.0.2.9\n1 remote network 10.40.0.0/16\n"
                                                 "1 no default-profile\n1 load-average 15\n1 history statistics\n"
                                                 "1 mtu 1462\n1 enable\n");
    // The controller category prints the whole tunnel, just as the SoftGRE category does. The
    // address category picks the local, remote and network rows and leaves out the rest.
    expect_direct(softgre_direct, doc("softgres", kTunnel),
                  {
                      {CATEGORY_ALL, whole.c_str()},
                      {CATEGORY_TUNNELS_SOFTGRE, whole.c_str()},
                      {CATEGORY_SOFTGRE_CONTROLLER, whole.c_str()},
                      {CATEGORY_IP_ADDRESSES, "0 tunnel softgre 4\n1 local address 192.0.2.1\n"
                                              "1 remote address 192.0.2.9\n1 remote network 10.40.0.0/16\n0 exit\n"},
                      {CATEGORY_BRIDGES, ""},
                      {CATEGORY_QOS, ""},
                  });
    // The remote network alone is enough to make the address category print a block.
    expect_direct(softgre_direct, doc("softgres", R"("softgre 4": {"remote-net": "10.0.0.0/8"})"),
                  {{CATEGORY_IP_ADDRESSES, "0 tunnel softgre 4\n1 remote network 10.0.0.0/8\n0 exit\n"}});
    // An empty tunnel still gets its header and "exit" where the whole tunnel is asked for, but
    // the address category prints nothing without an address row.
    expect_direct(softgre_direct, doc("softgres", R"("softgre 4": {})"),
                  {{CATEGORY_SOFTGRE_CONTROLLER, "0 tunnel softgre 4\n0 exit\n"}, {CATEGORY_IP_ADDRESSES, ""}});
    // Having some other row, here the MTU, does not bring out the header in the address category.
    expect_direct(softgre_direct, doc("softgres", R"("softgre 4": {"mtu": 1})"), {{CATEGORY_IP_ADDRESSES, ""}});
}

TEST(SoftgreController, RowsByCategory)
{
    // The threshold rows in kControllerLines need the alarm feature, which is present with this
    // setting and gone with the empty one used below.
    test::Env features("TARNIX_FEATURES", nullptr);
    for (int category : {CATEGORY_ALL, CATEGORY_SOFTGRE_CONTROLLER}) {
        const test::Result r = controller(kController, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, std::string("0 softgre-controller\n") + kControllerLines + "0 exit\n");
    }
    // Failover alone; "keepalive" is not looked at.
    const test::Result failover =
        controller(R"({"softgre-controller": {"failover": false, "keepalive": "x"}})", CATEGORY_FAILOVER);
    EXPECT_EQ(failover.rc, 0);
    EXPECT_EQ(failover.text, "0 softgre-controller\n1 no failover\n0 exit\n");
    // Any other category: the header and "exit"; at level 2 "exit" stays at the header's level.
    EXPECT_EQ(controller(kController, CATEGORY_BRIDGES).text, "0 softgre-controller\n0 exit\n");
    // The "keepalive" row is inverted: true gives "no keepalive-disable", the counterpart of the
    // false in kController. Rows are printed one level below the header, here 3 under 2.
    EXPECT_EQ(controller(R"({"softgre-controller": {"keepalive": true}})", CATEGORY_ALL, 2).text,
              "2 softgre-controller\n3 no keepalive-disable\n2 exit\n");
    // Without the alarm feature no thresholds.
    test::Env none("TARNIX_FEATURES", "");
    EXPECT_EQ(controller(R"({"softgre-controller": {"sub-tunnels-number-high": 1, "sub-tunnels-number-ok": 2}})",
                         CATEGORY_ALL)
                  .text,
              "0 softgre-controller\n0 exit\n");
    // Through the dispatcher, with the WIFI feature.
    test::Env wifi("TARNIX_FEATURES", "WIFI");
    EXPECT_EQ(test::convert(R"({"softgre-controller": {"enable": true}})").text,
              "0 softgre-controller\n1 enable\n0 exit\n0 \n");
}

TEST(SoftgreController, InternalUsageVlan)
{
    // line is null where the value must be refused. scanned is the count named in the failed
    // check, where 1 means that the list was read. "vl 1" differs from the expected word and gives
    // 0; "vlan" ends before any list and gives -1. In "vlan 1,2 3" the list stops at the blank, so
    // the 3 is dropped without an error.
    const struct {
        const char *value;
        const char *line;
        long long scanned;
    } cases[] = {
        {"vlan 100-200", "1 internal-usage-vlan add 100-200\n", 1},
        {"vlan 1,2 3", "1 internal-usage-vlan add 1,2\n", 1},
        {"vl 1", nullptr, 0},
        {"vlan", nullptr, -1},
    };
    for (const auto &c : cases) {
        const test::Result r =
            controller(std::string(R"({"softgre-controller": {"internal-usage-vlan": ")") + c.value + "\"}}",
                       CATEGORY_ALL);
        if (c.line) {
            EXPECT_EQ(r.rc, 0) << c.value;
            EXPECT_EQ(r.text, std::string("0 softgre-controller\n") + c.line + "0 exit\n") << c.value;
            continue;
        }
        // The header is already out when the list is read, so it remains as the only text. The
        // failed check is looked for in syslogs, not in logs.
        EXPECT_EQ(r.rc, -1) << c.value;
        EXPECT_EQ(r.text, "0 softgre-controller\n") << c.value;
        ASSERT_EQ(r.syslogs.size(), 1u) << c.value;
        EXPECT_NE(r.syslogs[0].find(":parse_softgre_controller:"), std::string::npos) << r.syslogs[0];
        EXPECT_NE(r.syslogs[0].find("IS_NE check failed: count (" + std::to_string(c.scanned) + " != 1)"),
                  std::string::npos)
            << r.syslogs[0];
    }
    // A list longer than the platform's buffer is refused, not cut.
    const test::Result longer = controller(
        R"({"softgre-controller": {"internal-usage-vlan": "vlan )" + std::string(600, '1') + "\"}}", CATEGORY_ALL);
    EXPECT_EQ(longer.rc, -1);
    // The length check reports through logs, unlike the scan count above, which goes to syslogs.
    EXPECT_EQ(longer.logs,
              std::vector<std::string>{log_line("parse_softgre_controller", "internal-usage-vlan list too long")});
}

TEST(SoftgreController, FailuresAndAnswers)
{
    // Each value has the wrong type for its row. "failover" is tried under CATEGORY_FAILOVER,
    // which does not look at "keepalive"; the other two need the full output.
    const struct {
        const char *json;
        int category;
        const char *log;
    } cases[] = {
        {R"({"softgre-controller": {"failover": 1}})", CATEGORY_FAILOVER, "bad type for boolean value failover (8)"},
        {R"({"softgre-controller": {"keepalive": "on"}})", CATEGORY_ALL, "bad type for boolean value keepalive (16)"},
        {R"({"softgre-controller": {"nas-ip-address": 5}})", CATEGORY_ALL,
         "bad type for string value nas-ip-address (8)"},
    };
    for (const auto &c : cases) {
        const test::Result r = controller(c.json, c.category);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, "0 softgre-controller\n") << c.json;
        EXPECT_EQ(r.logs, std::vector<std::string>{log_line("parse_softgre_controller", c.log)}) << c.json;
    }
    test::Env features("TARNIX_FEATURES", nullptr);
    // The header, the 14 rows of kControllerLines and "exit". The number has to change together
    // with those rows, or lines go untested or an index lies past the last line.
    const size_t count = 16;
    for (size_t at = 0; at < count; ++at) {
        // Answer 1 stops the output: the call returns 1 and logs nothing that is checked here. The
        // line that got the answer is itself in the text, so stopping at index 0 leaves one line
        // and at index 15 all 16.
        const test::Result stop = controller(kController, CATEGORY_ALL, 0, (int)at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_EQ(std::count(stop.text.begin(), stop.text.end(), '\n'), (long)at + 1) << at;
        // Answer 2 makes the same line fail instead, which must give -1 and exactly one log entry,
        // the print error of this printer.
        const test::Result fail = controller(kController, CATEGORY_ALL, 0, (int)at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        ASSERT_EQ(fail.logs.size(), 1u) << at;
        EXPECT_TRUE(switching_test::is_print_error(fail.logs[0], "parse_softgre_controller")) << fail.logs[0];
    }
    EXPECT_EQ(parse_softgre_controller(0, nullptr, test::Capture::print, nullptr, 0), -1);
    // The node's key heads the block: one word.
    auto root = parse(R"({"a b": {}})");
    // The key is checked before anything is printed, so unlike the failures above this one leaves
    // no header behind.
    const test::Result bad = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_softgre_controller(0, root->child, cb, cookie, CATEGORY_ALL);
    });
    EXPECT_EQ(bad.rc, -1);
    EXPECT_EQ(bad.text, "");
    EXPECT_EQ(bad.logs,
              std::vector<std::string>{log_line("parse_softgre_controller", "bad key 'a b' in 'root' object")});
}
