// Port-channels through the public entry points: the block that opens at once
// for its own categories, each category's rows, the failures and the answers.
#include "interfaces/kinds_support.h"

using namespace kinds_test;

namespace {

// The JSON section is called "trunks", although the key in it and the printed header both say
// "port-channel".
const Iface kTrunk{"trunks", "port-channel 1", "interface port-channel 1"};

// Every row of the port-channel once, and an IPv4 address.
const char *const kFullTrunk = R"({
    "vrf-instance": "red", "track-id": 7, "shutdown": true, "description": "agg \"1\"", "port-mode": "l3",
    "mtu": 9000, "bridge-group": 4, "bridge_group_tagged": 1, "mac-address": "aa:bb:cc:00:00:02", "speed": "10M",
    "duplex": "full", "flowcontrol": "on", "negotiation": "auto", "internal_usage_vlan": 4001,
    "switchport": {"mode": "trunk"}, "security-zone": "trusted", "firewall_disable": true, "netflow_enable": true,
    "sflow_enable": false, "load-average": 60, "history-statistic": false,
    "backup": {"iface": "port-channel 2", "vlans": "vlan 1-4094"}, "spanning-tree": {"portfast": true},
    "qos": {"enable": true}, "wan": {"enable": true}, "ipv6_wan": {"enable": false},
    "alarm-rx-util-high": {"threshold-alarm": 80}, "alarm-tx-util-high": {"threshold-alarm": 90}})";
// The address sits in a node of its own, apart from the port-channel's. Its line comes between the
// QoS and the multi-WAN rows, while a multilink prints it before QoS.
const char *const kFullIp = R"({"static-addrs": {"10.0.0.1/24": {}}})";

// The lines stand in the order of the print calls. Two values do not come out as they went in: the
// quotes inside the description are escaped again, and the backup VLAN list "vlan 1-4094" is
// printed as "vlan ignore".
const char *const kFullLines =
    "1 ip vrf forwarding red\n"
    "1 shutdown track 7\n"
    "1 shutdown\n"
    "1 description \"agg \\\"1\\\"\"\n"
    "1 mode l3\n"
    "1 mtu 9000\n"
    // No tagged form, and no duplex: the speed stands alone.
    "1 bridge-group 4\n"
    "1 mac-address aa:bb:cc:00:00:02\n"
    "1 speed 10M\n"
    "1 flowcontrol on\n"
    "1 negotiation auto\n"
    "1 ip internal-usage-vlan 4001\n"
    "1 switchport mode trunk\n"
    "1 security-zone trusted\n"
    "1 ip firewall disable\n"
    "1 ip netflow export\n"
    "1 no ip sflow export\n"
    "1 load-average 60\n"
    "1 no history statistics\n"
    "1 backup interface port-channel 2 vlan ignore\n"
    "1 spanning-tree portfast\n"
    "1 qos enable\n"
    "1 ip address 10.0.0.1/24\n"
    "1 wan load-balance enable\n"
    "1 no ipv6 wan load-balance enable\n"
    "1 threshold rx-utilization 80\n"
    "1 threshold tx-utilization 90\n";

}  // namespace

TEST(PortChannel, EveryRowForItsWholeBlockCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    kinds_test::expect_text_for(kTrunk.doc(kFullTrunk, kFullIp),
                                {CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_PORT_CHANNELS}, kTrunk.text(kFullLines));
}

TEST(PortChannel, EachCategorySelectsItsRows)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // A selected category still gives a complete block, with the header, its own rows and "exit".
    // A row can belong to several categories: the security zone appears under security and under
    // security zones, and the NetFlow line under security and under NetFlow. Unlike multilinks,
    // port-channels have lines for security and multi-WAN through the public entry point.
    kinds_test::expect_texts(
        kTrunk.doc(kFullTrunk, kFullIp),
        {
            {CATEGORY_VRF, kTrunk.text("1 ip vrf forwarding red\n")},
            {CATEGORY_TRACKING, kTrunk.text("1 shutdown track 7\n")},
            {CATEGORY_BRIDGES, kTrunk.text("1 bridge-group 4\n")},
            {CATEGORY_SECURITY, kTrunk.text("1 security-zone trusted\n1 ip firewall disable\n1 ip netflow export\n"
                                            "1 no ip sflow export\n")},
            {CATEGORY_SECURITY_ZONES, kTrunk.text("1 security-zone trusted\n")},
            {CATEGORY_NETFLOW, kTrunk.text("1 ip netflow export\n")},
            {CATEGORY_SFLOW, kTrunk.text("1 no ip sflow export\n")},
            {CATEGORY_BACKUP, kTrunk.text("1 backup interface port-channel 2 vlan ignore\n")},
            {CATEGORY_QOS, kTrunk.text("1 qos enable\n")},
            {CATEGORY_MULTIWAN, kTrunk.text("1 wan load-balance enable\n1 no ipv6 wan load-balance enable\n")},
            // The IP printer's own selection; none of the port-channel's rows.
            {CATEGORY_IP_ADDRESSES, kTrunk.text("1 ip address 10.0.0.1/24\n")},
            // Port-channels are not indexed for the spanning-tree category: nothing to print.
            {CATEGORY_SPANNING_TREE, ""},
            {CATEGORY_LACP, ""},
            {CATEGORY_PORTS_GI, ""},
            {13, ""},
        });
}

TEST(PortChannel, FeatureGatedRows)
{
    // None of the rows' features: the rows are left out, their nodes not even tested.
    test::Env features("TARNIX_FEATURES", "");
    // Numbers for backup and wan would fail the conversion if their rows were read, as the
    // Failures test shows. A result of 0 with no logs therefore proves that the feature is asked
    // before the node. The mtu depends on no feature and shows that the block itself is still
    // printed.
    auto r = convert(kTrunk.doc(R"({"internal_usage_vlan": 1, "sflow_enable": true, "backup": 1,
                                   "spanning-tree": 1, "wan": 1, "ipv6_wan": 1, "mtu": 1})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kTrunk.text("1 mtu 1\n"));
    EXPECT_TRUE(r.logs.empty());
    // Either spanning-tree feature is enough.
    for (const char *feature : {"SPANNING-TREE-GLOBAL", "SPANNING-TREE-BRIDGE"}) {
        // The inner setting replaces the empty list for one pass of the loop, so each feature is
        // tried without the other.
        test::Env one("TARNIX_FEATURES", feature);
        r = convert(kTrunk.doc(R"({"spanning-tree": {"portfast": true}})"));
        EXPECT_EQ(r.text, kTrunk.text("1 spanning-tree portfast\n")) << feature;
    }
}

TEST(PortChannel, BlockFrame)
{
    // With {"mtu": 1} the QoS category prints nothing at all, not even a header, because no row of
    // that category exists. An empty alarm object is accepted and adds no line. Slots follow their
    // numbers: 3 comes before 12, though the document has them the other way round and so would a
    // comparison as text. The empty line comes once, after the last block.
    kinds_test::expect_docs({
        // The block opens at once for its own categories, lazily for the others.
        {kTrunk.doc("{}"), CATEGORY_ALL, kTrunk.text("")},
        {kTrunk.doc("{}"), CATEGORY_PORT_CHANNELS, kTrunk.text("")},
        {kTrunk.doc("{}"), CATEGORY_QOS, ""},
        {kTrunk.doc(R"({"mtu": 1})"), CATEGORY_QOS, ""},
        // An empty QoS object opens the block: the header comes before the QoS printer.
        {kTrunk.doc(R"({"qos": {}})"), CATEGORY_QOS, kTrunk.text("")},
        {kTrunk.doc(R"({"alarm-rx-util-high": {}})"), CATEGORY_ALL, kTrunk.text("")},
        // A port-channel with only its ip-interface member.
        {kinds_test::doc("", R"("port-channel 1": {"static-addrs": {"10.0.0.1/24": {}}})"), CATEGORY_ALL,
         kTrunk.text("1 ip address 10.0.0.1/24\n")},
        {kinds_test::doc("", R"("port-channel 1": {})"), CATEGORY_PORT_CHANNELS, kTrunk.text("")},
        {kinds_test::doc("", R"("port-channel 1": {})"), CATEGORY_QOS, ""},
        // Slot order, not document order.
        {kinds_test::doc(R"("trunks": {"port-channel 12": {"mtu": 12}, "port-channel 3": {"mtu": 3}})"),
         CATEGORY_ALL,
         block("interface port-channel 3", "1 mtu 3\n") + block("interface port-channel 12", "1 mtu 12\n") +
             "0 \n"},
    });
}

TEST(PortChannel, DirectCall)
{
    auto doc = switching_test::parse(kTrunk.doc(R"({"mtu": 1, "spanning-tree": {"portfast": true}})"));
    // This node belongs to the document above, which must stay alive through the direct calls
    // below.
    const cJSON *trunk = kinds_test::member(cJSON_GetObjectItem(doc.get(), "interfaces"), "trunks", "port-channel 1");
    // The printer sets this to 1 once it has opened a block and leaves it alone otherwise. It is
    // put back to 0 before each later call, so that a mark left by an earlier one cannot pass for
    // a new one.
    int outer = 0;
    // The block closes at level 0 whatever the level of its header, and marks the section.
    auto r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_port_chanel(2, trunk, nullptr, cb, cookie, doc.get(), CATEGORY_ALL, &outer, 0);
    });
    EXPECT_EQ(r.rc, 0);
    // The header is at level 2 and the rows at 3. No empty line follows "exit", so that line is
    // not this printer's work.
    EXPECT_EQ(r.text, "2 interface port-channel 1\n3 mtu 1\n3 spanning-tree portfast\n0 exit\n");
    EXPECT_EQ(outer, 1);
    // The spanning-tree category reaches the printer only by a direct call.
    outer = 0;
    r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_port_chanel(0, trunk, nullptr, cb, cookie, doc.get(), CATEGORY_SPANNING_TREE, &outer, 0);
    });
    // The mtu of the same node is left out, since the category selects the spanning-tree row
    // alone. Through the entry point this category gives an empty text.
    EXPECT_EQ(r.text, "0 interface port-channel 1\n1 spanning-tree portfast\n0 exit\n");
    EXPECT_EQ(outer, 1);
    // An empty slot prints nothing and leaves the section unmarked.
    outer = 0;
    r = switching_test::call([&](config_print_cb cb, void *cookie) {
        // Both nodes are null here. A port-channel with just its IP node does get a block, as
        // BlockFrame shows.
        return parse_port_chanel(0, nullptr, nullptr, cb, cookie, doc.get(), CATEGORY_ALL, &outer, 0);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(outer, 0);
}

TEST(PortChannel, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string header = "0 interface port-channel 1\n";
    // Each case stops right after the header, with no row and no "exit". The number in parentheses
    // is the cJSON type found: 2 is true, 8 a number, 16 a string, 32 an array. A wrong type
    // inside a nested object is logged by the helper that reads it and then by the port-channel
    // printer. A wrong type of the object itself gives one line for QoS, multi-WAN and the alarms,
    // but two for backup, whose helper checks its own node.
    kinds_test::expect_failures(Kind::port_channel, {
        {kTrunk.doc(R"({"vrf-instance": 1})"), header,
         {log("parse_port_chanel", "bad type for string value vrf-instance (8)")}},
        {kTrunk.doc(R"({"description": 5})"), header,
         {log("parse_port_chanel", "bad type for string value description (8)")}},
        {kTrunk.doc(R"({"speed": true})"), header, {log("parse_port_chanel", "bad type for string value speed (2)")}},
        {kTrunk.doc(R"({"switchport": {"mode": 1}})"), header,
         {log("parse_switchport", "bad type for string value mode (8)"),
          log("parse_port_chanel", "can't parse switchport\n")}},
        {kTrunk.doc(R"({"netflow_enable": 1})"), header,
         {log("parse_netflow_export", "bad type for boolean value netflow_enable (8)"),
          log("parse_port_chanel", "can't parse netflow_export\n")}},
        {kTrunk.doc(R"({"backup": 3})"), header,
         {log("parse_backup", "unknown subelement type in 'backup' object(8)\n"),
          log("parse_port_chanel", "can't parse backup\n")}},
        {kTrunk.doc(R"({"spanning-tree": []})"), header,
         {log("parse_port_chanel", "unknown subelement type in 'interfaces' object(32)\n")}},
        {kTrunk.doc(R"({"qos": 1})"), header, {log("parse_port_chanel", "bad type for object value qos (8)")}},
        {kTrunk.doc(R"({"qos": {"queues": 1}})"), header,
         {log("parse_interfaces_qos", "bad type for object value queues (8)"),
          log("parse_port_chanel", "can't parse interfaces qos\n")}},
        {kTrunk.doc(R"({"wan": 1})"), header, {log("parse_port_chanel", "bad type for object value wan (8)")}},
        // Both WAN families fail with one message.
        {kTrunk.doc(R"({"ipv6_wan": {"enable": 1}})"), header,
         {log("parse_interface_wan", "bad type for boolean value enable (8)"),
          log("parse_port_chanel", "can't parse interface wan\n")}},
        {kTrunk.doc(R"({"alarm-rx-util-high": 1})"), header,
         {log("parse_port_chanel", "bad type for object value alarm-rx-util-high (8)")}},
        {kTrunk.doc(R"({"alarm-tx-util-high": "x"})"), header,
         {log("parse_port_chanel", "bad type for object value alarm-tx-util-high (16)")}},
    });
}

TEST(PortChannel, StopAndFailedAnswers)
{
    // Six print calls are expected, and the position of a line in this list is the index used
    // below. Adding or moving a row shifts the indexes of the failure checks.
    const kinds_test::Answers answers(
        kTrunk.doc(R"({"track-id": 4, "mtu": 5})", R"({"static-addrs": {"10.0.0.1/24": {}}})"),
        {"0 interface port-channel 1", "1 shutdown track 4", "1 mtu 5", "1 ip address 10.0.0.1/24", "0 exit", "0 "});
    // A stop must work at each call, including "exit" and the empty line at index 5.
    for (size_t at = 0; at < answers.size(); ++at)
        answers.expect_stop(at);
    answers.expect_failure(0, failed(Kind::port_channel, {print_error("parse_port_chanel")}));
    // The tracking line comes from a helper, which logs the failed print itself; the port-channel
    // printer then adds its own message. The lines at 0, 2 and 4 are printed directly and give one
    // message before the common ending.
    answers.expect_failure(1, failed(Kind::port_channel, {print_error("parse_tracking"),
                                                          log("parse_port_chanel", "tracking parsing error\n")}));
    answers.expect_failure(2, failed(Kind::port_channel, {print_error("parse_port_chanel")}));
    answers.expect_failure(4, failed(Kind::port_channel, {print_error("parse_port_chanel")}));
    // A failed line of the IP printer: its own lines, then the port-channel's.
    auto r = convert(kTrunk.doc(R"({"track-id": 4, "mtu": 5})", R"({"static-addrs": {"10.0.0.1/24": {}}})"), 0,
                     nullptr, 0, 3, 2);
    EXPECT_EQ(r.rc, -1);
    // Index 3 is the address line. The lines before it remain and nothing is printed after the
    // failure, not even "exit".
    EXPECT_EQ(r.text, answers.upto(3));
    // Only the end of the log is compared, so the wording of the IP printer's own messages is not
    // fixed by this test.
    const std::vector<std::string> tail =
        failed(Kind::port_channel, {log("parse_port_chanel", "can't print ip interface\n")});
    const std::vector<std::string> logs = logs_of(r);
    // The log has to be strictly longer than the tail, which proves that the IP printer logged
    // something first. It also keeps the iterator below from going before the start of the vector.
    ASSERT_GT(logs.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(logs.end() - tail.size(), logs.end()), tail);
}
