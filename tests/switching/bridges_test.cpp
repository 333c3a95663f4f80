// The bridges section, through the conversion and by direct calls.
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "interfaces/iface_support.h"

using iface_test::desc_of;
using iface_test::log;
using iface_test::logs_of;
using iface_test::parse;
using iface_test::print_error;
using iface_test::run;
using test::convert;

namespace {

// A bridge with every key, and its IP entry.
const std::string kFull = R"({
  "bridges": {"bridge 1": {
    "vrf-instance": "blue", "description": "lan \"core\"", "vlan": 10, "mtu": 1500, "load-average": 30,
    "history-statistic": true, "mac-address": "aa:bb:cc:dd:ee:ff",
    "wifi-tunnels-number-high": 80, "wifi-tunnels-number-ok": 60,
    "unknown-unicast-forward": true, "ports-firewall-enable": true,
    "security-zone": "trusted", "firewall_disable": false,
    "netflow_enable": true, "netflow_direction": "rx", "sflow_enable": true,
    "softgre-tunnel-type": "l2", "softgre-tunnel-vlan": 100,
    "wan": {"enable": true}, "ipv6_wan": {"enable": false},
    "qos": {"policy-input": "in"},
    "protected-mode": "all", "promiscuous-ifaces": {"gigabitethernet 1/0/1": {}, "port-channel 1": {}},
    "force-forward-vlan": true, "vrrp-forward-disable": true, "vrrp-force-forward-vlan": false,
    "arp-broadcast-filter": true, "arp-broadcast-filter-rate": 100, "bypass-mode": false,
    "spanning-tree-mode": "rstp",
    "spanning-tree": {"max-age": 20, "forward-time": 15, "hello-time": 2, "priority": "32768"},
    "spanning-tree-enable": true, "enable": true}},
  "ip-interfaces": {"ifaces": {"bridge 1": {"static-addrs": {"192.0.2.1/24": {}}}}}})";

// Each line of kFull's block with the feature that gates it ("" for none).
struct Gated {
    const char *feature;
    const char *line;
};

const std::vector<Gated> kFullLines = {
    {"", "0 bridge 1"},
    {"", "1 ip vrf forwarding blue"},
    {"", "1 description \"lan \\\"core\\\"\""},
    {"", "1 vlan 10"},
    {"", "1 mtu 1500"},
    {"", "1 load-average 30"},
    {"", "1 history statistics"},
    {"", "1 mac-address aa:bb:cc:dd:ee:ff"},
    {"WIFI", "1 thresholds wifi-tunnels-number high 80"},
    {"WIFI", "1 thresholds wifi-tunnels-number low 60"},
    {"BR-UNK-UNICAST-FWD", "1 no unknown-unicast-forwarding disable"},
    {"BR-FIREWALL", "1 ports firewall enable"},
    {"", "1 security-zone trusted"},
    {"", "1 no ip firewall disable"},
    {"", "1 ip netflow export rx"},
    {"SFLOW", "1 ip sflow export"},
    {"", "1 wireless-tunnel type l2"},
    {"", "1 wireless-tunnel vlan 100"},
    {"", "1 ip address 192.0.2.1/24"},
    {"MULTIWAN", "1 wan load-balance enable"},
    {"MULTIWAN", "1 no ipv6 wan load-balance enable"},
    {"", "1 service-policy input in"},
    {"BR-PROTECTED-PORTS", "1 protected-ports all"},
    {"BR-PROTECTED-PORTS", "1 protected-ports exclude gigabitethernet 1/0/1"},
    {"BR-PROTECTED-PORTS", "1 protected-ports exclude port-channel 1"},
    {"BR-PROTECTED-PORTS", "1 protected-ports exclude vlan"},
    {"BR-FILTERING-PORTS", "1 ports vrrp filtering enable"},
    {"BR-FILTERING-PORTS", "1 no ports vrrp filtering exclude vlan"},
    {"BR-FILTERING-BCAST", "1 rate-limit arp-broadcast"},
    {"BR-FILTERING-BCAST", "1 rate-limit arp-broadcast pps 100"},
    {"", "1 no mode bypass"},
    {"", "1 spanning-tree mode rstp"},
    {"", "1 spanning-tree max-age 20"},
    {"", "1 spanning-tree forward-time 15"},
    {"", "1 spanning-tree hello-time 2"},
    {"", "1 spanning-tree priority 32768"},
    {"", "1 spanning-tree"},
    {"", "1 enable"},
    {"", "0 exit"},
    {"", "0 "},
};

const char *const kFeatures[] = {"WIFI", "BR-UNK-UNICAST-FWD", "BR-FIREWALL", "SFLOW",
                                 "MULTIWAN", "BR-PROTECTED-PORTS", "BR-FILTERING-PORTS", "BR-FILTERING-BCAST"};

// kFull's text on a model with exactly `features`.
std::string full_text(const std::set<std::string> &features)
{
    std::string text;
    for (const Gated &g : kFullLines)
        if (!*g.feature || features.count(g.feature))
            text += std::string(g.line) + "\n";
    return text;
}

std::string full_text()
{
    return full_text({std::begin(kFeatures), std::end(kFeatures)});
}

std::string join(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    return text;
}

// parse_bridges called alone on the "bridges" member of `doc`.
test::Result direct(const std::string &doc, int num_space, int category, void *filter = nullptr,
                    int answer_at = -1, int answer = 0)
{
    auto root = parse(doc);
    return run(
        [&](config_print_cb cb, void *cookie) {
            return parse_bridges(num_space, cJSON_GetObjectItem(root.get(), "bridges"), cb, cookie, root.get(),
                                 category, filter, 0);
        },
        answer_at, answer);
}

const std::string kCantParseBridge = log("parse_bridges", "can't parse bridge\n");
const std::string kStepFailed = log("parse_json_config_by_categorie", "cJSON_Parse bridges failed");

}  // namespace

TEST(Bridges, EveryGroupInOrderForTheFullCategories)
{
    for (int category : {CATEGORY_ALL, CATEGORY_BRIDGES}) {
        auto r = convert(kFull, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, full_text()) << category;
        EXPECT_TRUE(r.logs.empty()) << category;
    }
}

// A group is skipped for a bridge that holds none of its keys: each key alone
// (written in any case, as keys are found) still prints its lines.
TEST(Bridges, EveryKeyAloneInAnyCasePrints)
{
    const auto full = parse(kFull);
    const cJSON *bridge = cJSON_GetObjectItem(cJSON_GetObjectItem(full.get(), "bridges"), "bridge 1");
    const std::string frame = "0 bridge 1\n0 exit\n0 \n";
    for (const cJSON *member = bridge->child; member; member = member->next) {
        char *value = cJSON_PrintUnformatted(member);
        std::string upper = member->string;
        for (char &c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto text_of = [&](const std::string &key) {
            return convert(R"({"bridges": {"bridge 1": {")" + key + "\": " + value + "}}}", CATEGORY_BRIDGES).text;
        };
        const std::string lower_text = text_of(member->string);
        // The direction counts only with the switch.
        if (std::strcmp(member->string, "netflow_direction") != 0) {
            EXPECT_NE(lower_text, frame) << member->string;
        }
        EXPECT_EQ(text_of(upper), lower_text) << member->string;
        cJSON_free(value);
    }
}

TEST(Bridges, FeatureFlagsGateTheirLines)
{
    {
        test::Env none("TARNIX_FEATURES", "");
        EXPECT_EQ(convert(kFull).text, full_text({})) << "no feature";
    }
    for (const char *feature : kFeatures) {
        test::Env one("TARNIX_FEATURES", feature);
        auto r = convert(kFull);
        EXPECT_EQ(r.rc, 0) << feature;
        EXPECT_EQ(r.text, full_text({feature})) << feature;
    }
}

// The groups that each category selects, every bridge opened by its first line.
TEST(Bridges, OtherCategoriesPrintTheirGroupsOnly)
{
    struct Case {
        int category;
        std::vector<std::string> lines;
    } cases[] = {
        {CATEGORY_VRF, {"0 bridge 1", "1 ip vrf forwarding blue", "0 exit", "0 "}},
        {CATEGORY_SECURITY,
         {"0 bridge 1", "1 security-zone trusted", "1 no ip firewall disable", "1 ip netflow export rx",
          "1 ip sflow export", "0 exit", "0 "}},
        {CATEGORY_SECURITY_ZONES, {"0 bridge 1", "1 security-zone trusted", "0 exit", "0 "}},
        // The NetFlow printer opens the block itself and marks the section.
        {CATEGORY_NETFLOW, {"0 bridge 1", "1 ip netflow export rx", "0 exit", "0 "}},
        {CATEGORY_SFLOW, {"0 bridge 1", "1 ip sflow export", "0 exit", "0 "}},
        {CATEGORY_SOFTGRE_CONTROLLER,
         {"0 bridge 1", "1 wireless-tunnel type l2", "1 wireless-tunnel vlan 100", "0 exit", "0 "}},
        // So does the WAN printer, on its own copy of the level.
        {CATEGORY_MULTIWAN,
         {"0 bridge 1", "1 wan load-balance enable", "1 no ipv6 wan load-balance enable", "0 exit", "0 "}},
        {CATEGORY_QOS, {"0 bridge 1", "1 service-policy input in", "0 exit", "0 "}},
        // Only the IP settings: the IP printers never mark the section, so no empty line.
        {CATEGORY_IP_ADDRESSES, {"0 bridge 1", "1 ip address 192.0.2.1/24", "0 exit"}},
        // The IPv6 printer opens the block for a non-empty "static-addrs" without an IPv6 member.
        {CATEGORY_IPV6, {"0 bridge 1", "0 exit"}},
        // Categories of other areas that reach the bridge step find nothing here.
        {CATEGORY_DHCP, {}},
        {CATEGORY_BRAS, {}},
        {CATEGORY_MPLS, {}},
    };
    for (const Case &c : cases) {
        auto r = convert(kFull, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, join(c.lines)) << c.category;
        EXPECT_TRUE(r.logs.empty()) << c.category;
    }
}

TEST(Bridges, SecurityGroupsWithoutSflow)
{
    test::Env features("TARNIX_FEATURES", "MULTIWAN");
    auto r = convert(kFull, CATEGORY_SECURITY);
    EXPECT_EQ(r.text, "0 bridge 1\n1 security-zone trusted\n1 no ip firewall disable\n1 ip netflow export rx\n"
                      "0 exit\n0 \n");
    EXPECT_EQ(convert(kFull, CATEGORY_SFLOW).text, "");
}

TEST(Bridges, WanNeedsMultiwan)
{
    test::Env features("TARNIX_FEATURES", "SFLOW");
    EXPECT_EQ(convert(kFull, CATEGORY_MULTIWAN).text, "");
    // Without the feature the WAN objects are not even type-tested.
    EXPECT_EQ(convert(R"({"bridges": {"bridge 1": {"wan": 5, "ipv6_wan": "x"}}})").rc, 0);
}

TEST(Bridges, EmptyBridgesAndSections)
{
    EXPECT_EQ(convert(R"({"bridges": {"bridge 1": {}}})").text, "0 bridge 1\n0 exit\n0 \n");
    EXPECT_EQ(convert(R"({"bridges": {"bridge 1": {}}})", CATEGORY_VRF).text, "");
    EXPECT_EQ(convert(R"({"bridges": {}})").text, "");
    auto r = run([](config_print_cb cb, void *cookie) {
        return parse_bridges(0, nullptr, cb, cookie, nullptr, 0, nullptr, 0);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

TEST(Bridges, DocumentOrderAndOneEmptyLine)
{
    auto r = convert(R"({"bridges": {"bridge 2": {"mtu": 1400}, "bridge 1": {"enable": false}}})");
    EXPECT_EQ(r.text, "0 bridge 2\n1 mtu 1400\n0 exit\n0 bridge 1\n1 no enable\n0 exit\n0 \n");
}

// The switches print their first form only for JSON true (numbers are
// type-tested all the same, see WrongTypes).
TEST(Bridges, ValuesWithoutATypeTest)
{
    auto r = convert(R"({"bridges": {"bridge 1": {
        "history-statistic": 1, "unknown-unicast-forward": 1, "ports-firewall-enable": "yes",
        "firewall_disable": 1, "sflow_enable": 1, "vrrp-forward-disable": 1, "vrrp-force-forward-vlan": 1,
        "arp-broadcast-filter": 1, "bypass-mode": 1, "enable": 1, "mtu": 1500, "vlan": 7}}})");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, join({"0 bridge 1", "1 vlan 7", "1 mtu 1500", "1 no history statistics",
                            "1 unknown-unicast-forwarding disable", "1 no ports firewall enable",
                            "1 no ip firewall disable", "1 no ip sflow export", "1 no ports vrrp filtering enable",
                            "1 no ports vrrp filtering exclude vlan", "1 no rate-limit arp-broadcast",
                            "1 no mode bypass", "1 no enable", "0 exit", "0 "}));
}

// A key written twice (in any case) prints its first member only, as a lookup finds it.
TEST(Bridges, TheFirstOfRepeatedKeysPrints)
{
    const struct {
        const char *members;
        const char *line;
    } cases[] = {
        {R"("mtu": 1500, "mtu": 1600)", "1 mtu 1500"},
        {R"("MTU": 1400, "mtu": 1500)", "1 mtu 1400"},
        {R"("description": "a", "Description": "b")", "1 description \"a\""},
        {R"("Enable": false, "enable": true)", "1 no enable"},
        {R"("qos": "none", "qos": {})", nullptr},
        {R"("security-zone": "x", "SECURITY-ZONE": 5)", "1 security-zone x"},
    };
    for (const auto &c : cases) {
        auto r = convert(std::string(R"({"bridges": {"bridge 1": {)") + c.members + "}}}", CATEGORY_BRIDGES);
        if (!c.line) {
            EXPECT_EQ(r.rc, -1) << c.members;
            continue;
        }
        EXPECT_EQ(r.rc, 0) << c.members;
        EXPECT_EQ(r.text, join({"0 bridge 1", c.line, "0 exit", "0 "})) << c.members;
    }
}

TEST(Bridges, SmallGroupForms)
{
    auto r = convert(R"({"bridges": {"bridge 1": {
        "force-forward-vlan": false, "promiscuous-ifaces": {}, "qos": {},
        "spanning-tree": {}, "spanning-tree-enable": false, "netflow_enable": false}}})");
    // An empty QoS object still opens the block; so does the NetFlow switch.
    EXPECT_EQ(r.text, join({"0 bridge 1", "1 no ip netflow export", "1 no protected-ports exclude vlan",
                            "1 no spanning-tree", "0 exit", "0 "}));
    auto qos = convert(R"({"bridges": {"bridge 1": {"qos": {}}}})", CATEGORY_QOS);
    EXPECT_EQ(qos.text, "0 bridge 1\n0 exit\n0 \n");
}

// A header is cut at 57 characters; the IP printers get the whole name.
// The key is printed as the block's header, so it must name a bridge: no other
// text can become a command line of the configuration.
TEST(Bridges, AKeyThatNamesNoBridgeFailsTheSection)
{
    const std::string keys[] = {"username admin privilege 15 password 0 x", "", " ", "BRIDGE 1", "bridge 1 ",
                                "bridge  1", "bridge 0", "bridge 65536", "lan", "gigabitethernet 1/0/1",
                                std::string(70, 'b'), "bridge 1\\nexit", "bridge 1\\u001b[2J"};
    for (const std::string &key : keys) {
        auto r = convert(R"({"bridges": {"bridge 2": {"mtu": 1}, ")" + key + R"(": {}}})");
        EXPECT_EQ(r.rc, -1) << key;
        // The bridges before the bad key are printed; nothing of it.
        EXPECT_EQ(r.text, "0 bridge 2\n1 mtu 1\n0 exit\n") << key;
        ASSERT_EQ(r.logs.size(), 2u) << key;
        EXPECT_EQ(r.logs[0].rfind("%TARNIX-W-ERR: <parse_bridges> bad key '", 0), 0u) << r.logs[0];
        EXPECT_EQ(r.logs[1], kStepFailed) << key;
    }
    auto r = convert(R"({"bridges": {"bridge 65535": {}}})");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 bridge 65535\n0 exit\n0 \n");
}

TEST(Bridges, Filter)
{
    const std::string doc = R"({
      "bridges": {"bridge 1": {"mtu": 1500}, "lan": {"mtu": 1400}, "bridge 2": {"mtu": 1300}},
      "interfaces": {"ports": {"gigabitethernet 1/0/1": {"bridge-group": 2}}}})";
    const std::string unparsable = log("object_cmp_by_filter", "KVTconfig_iface_parse_desc failed for lan");

    // Without a filter the interface step adds the ports' bridge groups (here
    // without the key that names no bridge).
    std::string valid = doc;
    valid.erase(valid.find(R"( "lan": {"mtu": 1400},)"), std::strlen(R"( "lan": {"mtu": 1400},)"));
    auto all = convert(valid, CATEGORY_BRIDGES);
    EXPECT_EQ(all.rc, 0);
    EXPECT_EQ(all.text, join({"0 bridge 1", "1 mtu 1500", "0 exit", "0 bridge 2", "1 mtu 1300", "0 exit", "0 ",
                              "0 interface gigabitethernet 1/0/1", "1 bridge-group 2", "0 exit", "0 "}));
    EXPECT_TRUE(all.logs.empty());

    // With one the bridge step alone runs, and a key that is no interface name never matches.
    iface_desc second = desc_of("bridge 2");
    auto one = convert(doc, CATEGORY_BRIDGES, &second);
    EXPECT_EQ(one.rc, 0);
    EXPECT_EQ(one.text, "0 bridge 2\n1 mtu 1300\n0 exit\n0 \n");
    EXPECT_EQ(one.logs, std::vector<std::string>{unparsable});

    iface_desc absent = desc_of("bridge 9");
    auto none = convert(doc, CATEGORY_BRIDGES, &absent);
    EXPECT_EQ(none.rc, 0);
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(none.logs, std::vector<std::string>{unparsable});

    // A filter naming a port selects no bridge.
    iface_desc port = desc_of("gigabitethernet 1/0/1");
    EXPECT_EQ(convert(doc, CATEGORY_BRIDGES, &port).text, "");
}

TEST(Bridges, FilterBeforeTheCategoryGroups)
{
    iface_desc first = desc_of("bridge 1");
    auto r = direct(kFull, 0, CATEGORY_VRF, &first);
    EXPECT_EQ(r.text, "0 bridge 1\n1 ip vrf forwarding blue\n0 exit\n0 \n");
    iface_desc other = desc_of("bridge 3");
    EXPECT_EQ(direct(kFull, 0, CATEGORY_VRF, &other).text, "");
}

// Called deeper (as the MPLS walk does): own headers close at their level; a
// block that only the IP printers opened closes one level above its header.
TEST(Bridges, ExitLevelsBelowLevelZero)
{
    auto full = direct(R"({"bridges": {"bridge 1": {"mtu": 1500}}})", 2, CATEGORY_ALL);
    EXPECT_EQ(full.text, "2 bridge 1\n3 mtu 1500\n2 exit\n2 \n");
    auto ip = direct(kFull, 2, CATEGORY_IP_ADDRESSES);
    EXPECT_EQ(ip.rc, 0);
    EXPECT_EQ(ip.text, "2 bridge 1\n3 ip address 192.0.2.1/24\n1 exit\n");
}

TEST(Bridges, WrongTypes)
{
    struct Case {
        std::string bridge;
        std::vector<std::string> logs;  // before the lines of parse_bridges and of the dispatcher
    } cases[] = {
        {R"("vrf-instance": 5)", {log("parse_bridge", "bad type for string value vrf-instance (8)")}},
        {R"("description": true)", {log("parse_bridge", "bad type for string value description (2)")}},
        {R"("mac-address": null)", {log("parse_bridge", "bad type for string value mac-address (4)")}},
        {R"("wan": [])", {log("parse_bridge", "bad type for object value wan (32)")}},
        {R"("wan": {}, "ipv6_wan": 1)", {log("parse_bridge", "bad type for object value ipv6_wan (8)")}},
        {R"("qos": "x")", {log("parse_bridge", "bad type for object value qos (16)")}},
        {R"("mtu": "1500")", {log("parse_bridge", "bad type for integer value mtu (16)")}},
        {R"("vlan": 7.9)", {log("parse_bridge", "bad type for integer value vlan (8)")}},
        {R"("force-forward-vlan": "yes")",
         {log("parse_bridge", "bad type for boolean value force-forward-vlan (16)")}},
        {R"("spanning-tree-mode": 1)",
         {log("parse_bridge_stp", "bad type for string value spanning-tree-mode (8)"),
          log("parse_bridge", "can't parse bridge rstp")}},
        {R"("spanning-tree": [])",
         {log("parse_bridge_stp", "bad type for object value spanning-tree (32)"),
          log("parse_bridge", "can't parse bridge rstp")}},
        {R"("spanning-tree": {"max-age": "20"})",
         {log("parse_bridge_stp", "bad type for integer value max-age (16)"),
          log("parse_bridge", "can't parse bridge rstp")}},
        {R"("spanning-tree": {"forward-time": true})",
         {log("parse_bridge_stp", "bad type for integer value forward-time (2)"),
          log("parse_bridge", "can't parse bridge rstp")}},
        {R"("spanning-tree": {"hello-time": {}})",
         {log("parse_bridge_stp", "bad type for integer value hello-time (64)"),
          log("parse_bridge", "can't parse bridge rstp")}},
        {R"("spanning-tree": {"priority": 4096})",
         {log("parse_bridge_stp", "bad type for string value priority (8)"),
          log("parse_bridge", "can't parse bridge rstp")}},
        {R"("spanning-tree-enable": 1)",
         {log("parse_bridge_stp", "bad type for boolean value spanning-tree-enable (8)"),
          log("parse_bridge", "can't parse bridge rstp")}},
        // The called printers' own lines, then the bridge's.
        {R"("netflow_enable": 1)",
         {log("parse_netflow_export", "bad type for boolean value netflow_enable (8)"),
          log("parse_bridge", "can't parse netflow_export")}},
        {R"("wan": {"enable": 1})",
         {log("parse_interface_wan", "bad type for boolean value enable (8)"),
          log("parse_bridge", "can't parse interface wan\n")}},
        {R"("qos": {"queues": 5})",
         {log("parse_interfaces_qos", "bad type for object value queues (8)"),
          log("parse_bridge", "can't parse interfaces qos\n")}},
    };
    for (const Case &c : cases) {
        auto r = convert(R"({"bridges": {"bridge 1": {)" + c.bridge + R"(}, "bridge 2": {}}})");
        std::vector<std::string> logs = c.logs;
        logs.push_back(kCantParseBridge);
        logs.push_back(kStepFailed);
        EXPECT_EQ(r.rc, -1) << c.bridge;
        // The header came first; nothing of the next bridge, no empty line.
        EXPECT_EQ(r.text, "0 bridge 1\n") << c.bridge;
        EXPECT_EQ(r.logs, logs) << c.bridge;
    }
}

TEST(Bridges, SectionFailures)
{
    auto member = convert(R"({"bridges": {"bridge 1": {}, "bridge 2": 5}})");
    EXPECT_EQ(member.rc, -1);
    EXPECT_EQ(member.text, "0 bridge 1\n0 exit\n");
    EXPECT_EQ(member.logs, (std::vector<std::string>{
                               log("parse_bridges", "unknown subelement type in 'bridges' object(8)\n"),
                               kStepFailed}));
    // Every member is tested before the filter is.
    iface_desc other = desc_of("bridge 3");
    auto filtered = convert(R"({"bridges": {"bridge 2": []}})", CATEGORY_BRIDGES, &other);
    EXPECT_EQ(filtered.rc, -1);
    EXPECT_EQ(filtered.logs, (std::vector<std::string>{
                                 log("parse_bridges", "unknown subelement type in 'bridges' object(32)\n"),
                                 kStepFailed}));

    // The IP entry is found by name; a member that is no object fails even without a match.
    auto ip = convert(R"({"bridges": {"bridge 1": {"mtu": 1500}},
                          "ip-interfaces": {"ifaces": {"bridge 1": {}, "bridge 2": 3}}})");
    EXPECT_EQ(ip.rc, -1);
    EXPECT_EQ(ip.text, "0 bridge 1\n1 mtu 1500\n");
    EXPECT_EQ(ip.logs,
              (std::vector<std::string>{
                  log("parse_ip_interface", "unknown subelement type in 'ifaces' object(8) - 'bridge 2'\n"),
                  log("parse_bridge", "can't parse ip interface\n"), kCantParseBridge, kStepFailed}));
}

// A name that would put a second command line into the script is never printed.
TEST(Bridges, NameWithALineBreak)
{
    auto r = convert(R"({"bridges": {"bridge 1\nexit": {}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(logs_of(r), (std::vector<std::string>{"%TARNIX-W-ERR: <parse_bridges> bad key '?' in 'bridges' object",
                                                    kStepFailed}));
}

// 1 on any line but a header stops at once; a header's answer is not examined.
TEST(Bridges, StopAnswers)
{
    const size_t count = kFullLines.size();
    for (size_t at = 0; at < count; ++at) {
        auto r = convert(kFull, 0, nullptr, 0, (int)at, 1);
        std::string expected;
        for (size_t i = 0; i <= at; ++i)
            expected += std::string(kFullLines[i].line) + "\n";
        EXPECT_EQ(r.rc, 1) << at;
        EXPECT_EQ(r.text, expected) << at;
        EXPECT_TRUE(r.logs.empty()) << at;
    }
}

// Any other answer fails the line's printer; lines a called printer prints
// are logged by it, and the description adds no line of its own.
TEST(Bridges, FailureAnswers)
{
    struct Case {
        size_t at;
        std::vector<std::string> logs;
    } cases[] = {
        {0, {print_error("parse_bridge"), kCantParseBridge, kStepFailed}},
        {1, {print_error("parse_bridge"), kCantParseBridge, kStepFailed}},
        {2, {print_error("json_print_desc_attr"), kCantParseBridge, kStepFailed}},
        {14,
         {print_error("parse_netflow_export"), log("parse_bridge", "can't parse netflow_export"),
          kCantParseBridge, kStepFailed}},
        {18,
         {print_error("print_static_addrs"),
          "%TARNIX-W-ERR: <print_ip_interface:#> print_static_addrs failed",
          log("parse_ip_interface", "can't print ip interface\n"),
          log("parse_bridge", "can't parse ip interface\n"), kCantParseBridge, kStepFailed}},
        {20,
         {print_error("parse_interface_wan"), log("parse_bridge", "can't parse interface wan\n"),
          kCantParseBridge, kStepFailed}},
        {21,
         {print_error("parse_interfaces_qos"),
          log("parse_bridge", "can't parse interfaces qos\n"), kCantParseBridge, kStepFailed}},
        {23, {print_error("parse_bridge"), kCantParseBridge, kStepFailed}},
        {31,
         {print_error("parse_bridge_stp"), log("parse_bridge", "can't parse bridge rstp"),
          kCantParseBridge, kStepFailed}},
        {38, {print_error("parse_bridge"), kCantParseBridge, kStepFailed}},
        {39, {print_error("parse_bridges"), kStepFailed}},
    };
    ASSERT_EQ(kFullLines.size(), 40u);
    for (const Case &c : cases) {
        auto r = convert(kFull, 0, nullptr, 0, (int)c.at, 2);
        std::string expected;
        for (size_t i = 0; i <= c.at; ++i)
            expected += std::string(kFullLines[i].line) + "\n";
        EXPECT_EQ(r.rc, -1) << c.at;
        EXPECT_EQ(r.text, expected) << c.at;
        EXPECT_EQ(logs_of(r), c.logs) << c.at;
    }
}
