// Whole Ethernet ports through the public entry points: document in, exact lines out.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "interfaces/iface_support.h"

using namespace iface_test;
using test::convert;

namespace {

// A document with the port gigabitethernet 1/0/1 (its "interfaces" member
// and, when given, its "ip-interfaces" member).
std::string port_doc(const std::string &port, const std::string &ip = "")
{
    // Both arguments are spliced in as raw JSON text, so the caller passes a complete value. The
    // two braces after it close "ports" and "interfaces"; the document's own brace stays open
    // until the return, which lets the second member follow. Passing {} as the port gives
    // {"interfaces": {"ports": {"gigabitethernet 1/0/1": {}}}}.
    std::string doc = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": )" + port + "}}";
    if (!ip.empty())
        doc += R"(, "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": )" + ip + "}}";
    return doc + "}";
}

// The block of gigabitethernet 1/0/1 with `lines` ("level text\n" each) and the section's empty line.
std::string port_block(const std::string &lines)
{
    // The header and "exit" stand at level 0, while the caller writes the level of each line
    // inside, normally 1. The last "0 " line belongs to the section, not to the port, which
    // matters where several ports share one section or parse_phy_iface() is called directly.
    return "0 interface gigabitethernet 1/0/1\n" + lines + "0 exit\n0 \n";
}

// Every row of the port's own settings, once.
const char *const kFullPort = R"({
    "vrf-instance": "red", "track-id": 7, "shutdown": true, "description": "up \"1\"",
    "mac-address": "aa:bb:cc:00:00:01", "mac-address-auto": true,
    "bypass": {"neighbor": "n1", "source-address": "s1", "timeout": 30, "filter": "f1"},
    "port-mode": "l3", "speed": "100M", "duplex": "full", "internal_usage_vlan": 4000, "mtu": 9000,
    "snmp-trap-link-status-disable": true, "channel_group": 2, "channel_mode": "active", "lacp-prio": 100,
    "lacp-timeout": "short", "spanning-tree": {"portfast": true}, "security-zone": "trusted",
    "firewall_disable": false, "netflow_enable": true, "sflow_enable": true, "load-average": 30,
    "history-statistic": true, "switchport": {"mode": "trunk"}, "bridge-group": 4, "bridge_group_tagged": 1,
    "backup": {"iface": "gigabitethernet 1/0/2", "vlans": "vlan 1-4094"}, "monitor": {"remote": true},
    "wan": {"enable": true}, "ipv6_wan": {"enable": false}, "lldp": {"transmit": true}, "qos": {"enable": true},
    "port-security": {"mode": "secure"}, "alarm-rx-util-high": {"threshold-alarm": 80},
    "alarm-tx-util-high": {"threshold-alarm": 90}, "rmon-ether-stats-index": 3, "rmon-ether-stats-owner": "me"})";

// Its lines for the port categories, in the order of the block.
const char *const kFullLines[] = {
    "1 ip vrf forwarding red\n",
    "1 shutdown track 7\n",
    "1 shutdown\n",
    "1 description \"up \\\"1\\\"\"\n",
    "1 mac-address aa:bb:cc:00:00:01\n",
    "1 mac-address auto neighbor n1 source-address s1 timeout 30\n",
    "1 service-bypass filter f1\n",
    "1 mode l3\n",
    "1 speed 100M full-duplex\n",
    "1 ip internal-usage-vlan 4000\n",
    "1 mtu 9000\n",
    "1 no snmp trap link-status\n",
    "1 channel-group 2 mode auto\n",
    "1 lacp port-priority 100\n",
    "1 lacp timeout short\n",
    "1 spanning-tree portfast\n",
    "1 security-zone trusted\n",
    "1 no ip firewall disable\n",
    "1 ip netflow export\n",
    "1 ip sflow export\n",
    "1 load-average 30\n",
    "1 history statistics\n",
    "1 switchport mode trunk\n",
    "1 bridge-group 4 tagged\n",
    "1 backup interface gigabitethernet 1/0/2 vlan ignore\n",
    "1 port monitor remote\n",
    "1 wan load-balance enable\n",
    "1 no ipv6 wan load-balance enable\n",
    "1 lldp transmit\n",
    "1 qos enable\n",
    "1 port-security mode secure\n",
    "1 threshold rx-utilization 80\n",
    "1 threshold tx-utilization 90\n",
    "1 rmon collection statistics 3 owner \"me\"\n",
};

// Builds the expected body from kFullLines minus the given rows, keeping the order of the table.
// An entry must equal a whole line, level and line break included; one that matches no line
// removes nothing, so a mistyped row shows up as a text mismatch in the test that uses it.
std::string full_lines_without(std::initializer_list<const char *> left_out)
{
    std::string lines;
    // One side of the comparison is made a std::string so that the contents are compared. Two
    // const char pointers would compare addresses, and equal literals need not share one.
    for (const char *line : kFullLines)
        if (std::find_if(left_out.begin(), left_out.end(),
                         [&](const char *other) { return std::string(other) == line; }) == left_out.end())
            lines += line;
    return lines;
}

}  // namespace

// Pins when the header is printed: not on entering the port, but with the first thing that opens
// the block. Some keys need a partner before they count: "bypass" prints nothing without
// "mac-address-auto" and "speed" nothing without "duplex", so a port with just those two stays
// silent and still succeeds.
TEST(Port, LazyHeaderPrintsNothingForAPortWithNothingPrintable)
{
    struct Case {
        const char *port, *text;
    } cases[] = {
        {"{}", ""},
        {R"({"vlan-subinterfaces": {"10": {}}})", ""},
        // Keys that no row prints leave the block unopened.
        {R"({"unknown": 1, "alarm-tx-util-high": 5})", ""},
        {R"({"bypass": {"neighbor": "n"}, "speed": "1G"})", ""},
        // An empty QoS object opens the block: the header comes before the QoS printer is asked.
        {R"({"qos": {}})", "0 interface gigabitethernet 1/0/1\n0 exit\n0 \n"},
        {R"({"vlan-subinterfaces": {}, "mtu": 1500})", "0 interface gigabitethernet 1/0/1\n1 mtu 1500\n0 exit\n0 \n"},
    };
    // The text is compared whole, so a stray header, a missing "exit" or a doubled empty line
    // fails the case. The port's JSON is streamed into each message because the cases share these
    // lines and the line number alone would not tell them apart.
    for (const Case &c : cases) {
        auto r = convert(port_doc(c.port));
        EXPECT_EQ(r.rc, 0) << c.port;
        EXPECT_EQ(r.text, c.text) << c.port;
        EXPECT_TRUE(r.logs.empty()) << c.port;
    }
}

// Runs a port with all settings through the categories that cover a whole gigabit port. Several
// values change on the way to text: "channel_mode" active prints as "mode auto", the VLAN range
// 1-4094 prints as "vlan ignore", and the quotes in the description come out escaped.
TEST(Port, EveryRowForThePortCategories)
{
    // This setting of the variable is the one under which the feature-gated rows are expected to
    // print too. Being a named local, the object lasts until the end of the test and so covers
    // both loops.
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string all = full_lines_without({});
    // Category 2 is the gigabit kind: KindCategories indexes its names with category - 2, and
    // index 0 there is the gigabit port. The three categories must give the identical block.
    for (int category : {0, 1, 2}) {
        auto r = convert(port_doc(kFullPort), category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, port_block(all)) << category;
        EXPECT_TRUE(r.logs.empty()) << category;
    }
    // A gigabit port is no port of the other kinds' categories.
    for (int category : {3, 4, 5, 6, 7, 8, 9}) {
        // A port outside the chosen kind is skipped, not refused: the result is still 0, and no
        // header or section line appears.
        auto r = convert(port_doc(kFullPort), category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, "") << category;
    }
}

// Checks the filter by row: the same full port goes through one category at a time, and only that
// category's lines may remain between header and "exit". Rows can belong to more than one
// category. The security zone, netflow and sflow lines each have a category of their own and also
// appear under CATEGORY_SECURITY, so moving a row affects several cases here.
TEST(Port, EachCategorySelectsItsRows)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    struct Case {
        int category;
        // A null pointer means that no block is expected at all. That differs from an empty list
        // of lines, for which port_block() would still give a header and an "exit".
        const char *lines;
    } cases[] = {
        {CATEGORY_VRF, "1 ip vrf forwarding red\n"},
        {CATEGORY_TRACKING, "1 shutdown track 7\n"},
        {CATEGORY_LACP, "1 channel-group 2 mode auto\n1 lacp port-priority 100\n1 lacp timeout short\n"},
        {CATEGORY_SPANNING_TREE, "1 spanning-tree portfast\n"},
        {CATEGORY_SECURITY, "1 security-zone trusted\n1 no ip firewall disable\n1 ip netflow export\n"
                            "1 ip sflow export\n"},
        {CATEGORY_SECURITY_ZONES, "1 security-zone trusted\n"},
        {CATEGORY_NETFLOW, "1 ip netflow export\n"},
        {CATEGORY_SFLOW, "1 ip sflow export\n"},
        {CATEGORY_BRIDGES, "1 bridge-group 4 tagged\n"},
        {CATEGORY_BACKUP, "1 backup interface gigabitethernet 1/0/2 vlan ignore\n"},
        {CATEGORY_PORT_MONITOR, "1 port monitor remote\n"},
        {CATEGORY_MULTIWAN, "1 wan load-balance enable\n1 no ipv6 wan load-balance enable\n"},
        {CATEGORY_LLDP, "1 lldp transmit\n"},
        {CATEGORY_QOS, "1 qos enable\n"},
        {CATEGORY_PORT_SECURITY, "1 port-security mode secure\n"},
        {CATEGORY_RMON, "1 rmon collection statistics 3 owner \"me\"\n"},
        // Categories of no row, or whose rows live in the IP printers.
        {CATEGORY_LOOPBACKS, nullptr},
        {CATEGORY_IP_ADDRESSES, nullptr},
        {CATEGORY_VRRP, nullptr},
        {CATEGORY_DHCP, nullptr},
        {CATEGORY_CELLULAR, nullptr},
    };
    for (const Case &c : cases) {
        auto r = convert(port_doc(kFullPort), c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        // The null check has to come first, because port_block() takes a std::string and building
        // one from a null pointer is undefined.
        EXPECT_EQ(r.text, c.lines ? port_block(c.lines) : "") << c.category;
        EXPECT_TRUE(r.logs.empty()) << c.category;
    }
}

// Shows which rows depend on TARNIX_FEATURES and which feature brings each one back. The Env
// objects never overlap: the first lives in its own braces, the next ones each last for one pass
// of the loop, and the last is made after the loop. Keep them apart so that each conversion sees
// just the setting made for it.
TEST(Port, FeatureGatedRows)
{
    {
        test::Env features("TARNIX_FEATURES", "");
        auto r = convert(port_doc(kFullPort));
        EXPECT_EQ(r.rc, 0);
        // Seven rows must vanish under this setting while the rest of the block stays unchanged
        // and in order. Netflow is not among them, although sflow is, so the two exports are not
        // gated alike.
        EXPECT_EQ(r.text, port_block(full_lines_without(
                              {"1 ip internal-usage-vlan 4000\n", "1 spanning-tree portfast\n", "1 ip sflow export\n",
                               "1 backup interface gigabitethernet 1/0/2 vlan ignore\n", "1 wan load-balance enable\n",
                               "1 no ipv6 wan load-balance enable\n", "1 port-security mode secure\n"})));
    }
    // Each feature brings its row back; either spanning-tree feature serves.
    struct Case {
        const char *feature, *line;
    } cases[] = {
        {"INTERNAL-USAGE-VLAN", "1 ip internal-usage-vlan 4000\n"},
        {"SPANNING-TREE-GLOBAL", "1 spanning-tree portfast\n"},
        {"SPANNING-TREE-BRIDGE", "1 spanning-tree portfast\n"},
        {"SFLOW", "1 ip sflow export\n"},
        {"DUAL-HOMING", "1 backup interface gigabitethernet 1/0/2 vlan ignore\n"},
        {"SW-PORT-SECURITY", "1 port-security mode secure\n"},
    };
    for (const Case &c : cases) {
        // Made anew in each pass, so the feature of the previous case is gone before the next
        // conversion starts.
        test::Env features("TARNIX_FEATURES", c.feature);
        auto r = convert(port_doc(kFullPort));
        // Looks just for the row that the feature restores. It does not compare the whole block,
        // so other rows may come or go without failing this check.
        EXPECT_NE(r.text.find(c.line), std::string::npos) << c.feature;
    }
    test::Env features("TARNIX_FEATURES", "MULTIWAN");
    auto r = convert(port_doc(kFullPort));
    // One feature serves two rows. Searching for both lines as a single text also proves that they
    // are neighbours and that the IPv4 line comes first.
    EXPECT_NE(r.text.find("1 wan load-balance enable\n1 no ipv6 wan load-balance enable\n"), std::string::npos);
}

// Covers the variants that the full port cannot show, since it holds each key once. Switches such
// as "shutdown" take only JSON true as on: the number 1 gives "no shutdown" and no error. The
// duplex mode is added for 10M and 100M but dropped for 1G. In the mixed case the document has
// "history-statistic" first, yet its line comes last, because the printer sets the order.
TEST(Port, RowForms)
{
    struct Case {
        const char *port, *lines;
    } cases[] = {
        {R"({"shutdown": false})", "1 no shutdown\n"},
        {R"({"shutdown": 1})", "1 no shutdown\n"},
        {R"({"mac-address-auto": true, "bypass": {"neighbor": "n", "source-address": "s"}})",
         "1 mac-address auto neighbor n source-address s\n"},
        {R"({"mac-address-auto": true, "bypass": {"neighbor": "n", "timeout": 5}})",
         "1 mac-address auto neighbor n timeout 5\n"},
        {R"({"mac-address-auto": true, "bypass": {"neighbor": "n"}})", "1 mac-address auto neighbor n\n"},
        // Only true enables it; the filter prints either way.
        {R"({"mac-address-auto": false, "bypass": {"neighbor": "n", "filter": "f"}})", "1 service-bypass filter f\n"},
        {R"({"speed": "10M", "duplex": "half"})", "1 speed 10M half-duplex\n"},
        {R"({"speed": "1G", "duplex": "full"})", "1 speed 1G\n"},
        {R"({"snmp-trap-link-status-disable": false})", "1 snmp trap link-status\n"},
        {R"({"channel_group": 3})", "1 channel-group 3 mode on\n"},
        {R"({"bridge-group": 5, "bridge_group_tagged": 0})", "1 bridge-group 5\n"},
        {R"({"bridge-group": 5})", "1 bridge-group 5\n"},
        {R"({"history-statistic": false, "firewall_disable": true, "sflow_enable": false})",
         "1 ip firewall disable\n1 no ip sflow export\n1 no history statistics\n"},
        {R"({"backup": {"iface": "te 1", "vlans": "vlan 10-20"}})", "1 backup interface te 1 vlan 10-20\n"},
    };
    // The sflow and backup rows in this table are feature-gated, so they print here only while the
    // process environment does not switch their features off.
    for (const Case &c : cases) {
        auto r = convert(port_doc(c.port));
        EXPECT_EQ(r.rc, 0) << c.port;
        EXPECT_EQ(r.text, port_block(c.lines)) << c.port;
        EXPECT_TRUE(r.logs.empty()) << c.port;
    }
}

// The port's keys are found in one pass: a key written twice (in any case)
// prints its first member only, as a lookup finds it.
TEST(Port, TheFirstOfRepeatedKeysPrints)
{
    // Each repeated key has two different values, so the printed line shows which member was
    // taken. The speed case is the sharpest: taking the second member would give "1 speed 10M
    // half-duplex", whereas the first gives "1 speed 1G", because 1G drops the duplex mode. The
    // rmon case shows that the owner, read as a companion of the index, follows the same rule.
    struct Case {
        const char *port, *lines;
    } cases[] = {
        {R"({"mtu": 1500, "MTU": 1600})", "1 mtu 1500\n"},
        {R"({"Description": "a", "description": "b"})", "1 description \"a\"\n"},
        {R"({"SHUTDOWN": true, "shutdown": false})", "1 shutdown\n"},
        {R"({"Speed": "1G", "speed": "10M", "DUPLEX": "half"})", "1 speed 1G\n"},
        {R"({"Lldp": {"transmit": true}, "lldp": {"transmit": false}})", "1 lldp transmit\n"},
        {R"({"rmon-ether-stats-index": 3, "RMON-ether-stats-owner": "a", "rmon-ether-stats-owner": "b"})",
         "1 rmon collection statistics 3 owner \"a\"\n"},
        {R"({"vlan-subinterfaces": {}, "mtu": 1})", "1 mtu 1\n"},
    };
    for (const Case &c : cases) {
        auto r = convert(port_doc(c.port));
        EXPECT_EQ(r.rc, 0) << c.port;
        EXPECT_EQ(r.text, port_block(c.lines)) << c.port;
        EXPECT_TRUE(r.logs.empty()) << c.port;
    }
    // A port whose one member is its sub-interfaces' list (in any case) prints nothing.
    for (const char *port : {R"({"vlan-subinterfaces": {}})", R"({"VLAN-Subinterfaces": {}})", "{}"}) {
        // The key is recognised in any case. Were the second spelling taken for a setting of the
        // port, a header might be opened for a port that has nothing to print.
        auto r = convert(port_doc(port));
        EXPECT_EQ(r.rc, 0) << port;
        EXPECT_EQ(r.text, "") << port;
    }
}

// In these cases the first line comes from a nested object such as "wan", "switchport" or
// "monitor", and rows from other keys follow. The header must appear once, and the lines after it
// must stay at level 1: opening the block must neither repeat the header nor shift the level of
// what comes next.
TEST(Port, LevelRuleAfterAPrinterThatOpenedTheBlockOnItsOwnLevel)
{
    struct Case {
        const char *port, *lines;
    } cases[] = {
        {R"({"alarm-rx-util-high": {"threshold-alarm": 80}, "rmon-ether-stats-index": 3,
             "rmon-ether-stats-owner": "me"})",
         "1 threshold rx-utilization 80\n1 rmon collection statistics 3 owner \"me\"\n"},
        {R"({"wan": {"enable": true}, "lldp": {"transmit": true}, "qos": {"enable": false}})",
         "1 wan load-balance enable\n1 lldp transmit\n1 no qos enable\n"},
        {R"({"switchport": {"mode": "access"}, "bridge-group": 3})", "1 switchport mode access\n1 bridge-group 3\n"},
        {R"({"monitor": {"remote": false}, "alarm-tx-util-high": {"monitoring-enable": true}})",
         "1 no port monitor remote\n1 threshold tx-utilization monitoring\n"},
    };
    for (const Case &c : cases) {
        auto r = convert(port_doc(c.port));
        EXPECT_EQ(r.rc, 0) << c.port;
        EXPECT_EQ(r.text, port_block(c.lines)) << c.port;
    }
}

// A port may have settings in "interfaces", in "ip-interfaces" or in both, and the result is one
// block in each case. The IP lines go into the middle of the port's own rows, so the two members
// cannot be printed one after the other.
TEST(Port, OnlyAnIpInterfaceMember)
{
    const std::string doc = R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"ipv4-unnumbered": "lo 1"}}}})";
    auto r = convert(doc);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, port_block("1 ip unnumbered lo 1\n"));
    // With nothing printable the block stays closed.
    r = convert(R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {}}}})");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
    // The settings of the interfaces member come first, its later groups after the IP lines.
    r = convert(port_doc(R"({"mtu": 100, "lldp": {"receive": false}})", R"({"ipv4-unnumbered": "lo 1"})"));
    // "mtu" belongs to the rows before the IP lines and "lldp" to those after them. A new row has
    // to be placed on the proper side of that point, or the order checked here changes.
    EXPECT_EQ(r.text, port_block("1 mtu 100\n1 ip unnumbered lo 1\n1 no lldp receive\n"));
}

TEST(Port, KindCategories)
{
    // The document lists the kinds in reverse and gives each port an MTU equal to its category
    // number. The output order therefore has to come from the printer, and the number in the text
    // tells which port was printed.
    const std::string doc = R"({"interfaces": {"ports": {
        "oob 1/0/1": {"mtu": 8}, "hundredgigabitethernet 1/0/1": {"mtu": 7}, "fiftygigabitethernet 1/0/1": {"mtu": 6},
        "fortygigabitethernet 1/0/1": {"mtu": 5}, "twentyfivegigabitethernet 1/0/1": {"mtu": 4},
        "tengigabitethernet 1/0/1": {"mtu": 3}, "gigabitethernet 1/0/1": {"mtu": 2}}}})";
    const char *names[] = {"gigabitethernet 1/0/1",       "tengigabitethernet 1/0/1",     "twentyfivegigabitethernet 1/0/1",
                           "fortygigabitethernet 1/0/1",  "fiftygigabitethernet 1/0/1",   "hundredgigabitethernet 1/0/1",
                           "oob 1/0/1"};
    std::string all;
    // Relies on the kind categories being consecutive, starting at 2. Category 3, for example,
    // takes names[1], the tengigabitethernet port, and expects "1 mtu 3". A kind added in between
    // needs an entry in the names, in the document and in the numbering.
    for (int category = CATEGORY_PORTS_GI; category <= CATEGORY_PORTS_OOB; ++category) {
        // Leaves out the section's empty line on purpose. Several ports in one section share a
        // single such line at the end, so it is added at each comparison and not stored in the
        // block.
        const std::string block = std::string("0 interface ") + names[category - 2] + "\n1 mtu " +
                                  std::to_string(category) + "\n0 exit\n";
        all += block;
        auto r = convert(doc, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, block + "0 \n") << category;
    }
    // Every kind for the whole configuration, in the platform's numbering.
    auto r = convert(doc, CATEGORY_INTERFACES);
    EXPECT_EQ(r.text, all + "0 \n");
    // The port-channel category lies outside the range of the port kinds, so none of the seven
    // ports may show up under it.
    EXPECT_EQ(convert(doc, CATEGORY_PORT_CHANNELS).text, "");
}

// Each case fails at one value and pins three things: the result -1, the text printed up to that
// point, and the log lines. The log runs from the inside out: the nested printer's line first,
// then the port's own. A number in brackets is the cJSON type of the offending value: 8 is a
// number, 16 a string, 32 an array.
TEST(Port, FailureRows)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string header = "0 interface gigabitethernet 1/0/1\n";
    struct Case {
        const char *port;
        // Tells whether the failure came before or after the header. A "qos" that is no object is
        // refused before the block opens, so nothing is printed; {"enable": 1} fails inside the
        // QoS printer, when the header is already out. The lldp printer differs: its bad
        // "transmit" leaves no header.
        std::string text;
        // Holds the lines from the port inward; port_failed() completes them at the comparison.
        // Line breaks count: the "bad type" texts have none at the end, while the other messages
        // here end with one.
        std::vector<std::string> logs;
        // Has a default so that a case can leave it out. Just the dhcp-client case sets it, to
        // fail within the IP lines after "mtu" has already been printed.
        const char *ip = "";
    } cases[] = {
        {R"({"vrf-instance": 1})", "", {log("parse_phy_iface", "bad type for string value vrf-instance (8)")}},
        {R"({"mac-address-auto": true})", "",
         {log("parse_phy_iface", "bypass is NULL with mac-address auto enabled\n")}},
        {R"({"mac-address-auto": true, "bypass": {"filter": "f"}})", "",
         {log("parse_phy_iface", "neighbor in bypass is NULL\n")}},
        {R"({"lacp-prio": "5"})", "", {log("parse_phy_iface", "bad type for integer value lacp-prio (16)")}},
        {R"({"lacp-timeout": 5})", "", {log("parse_phy_iface", "bad type for string value lacp-timeout (8)")}},
        {R"({"mtu": "1500"})", "", {log("parse_phy_iface", "bad type for integer value mtu (16)")}},
        {R"({"spanning-tree": 1})", "",
         {log("parse_phy_iface", "unknown subelement type in 'interfaces' object(8)\n")}},
        {R"({"spanning-tree": {"cost": "x"}})", "",
         {log("parse_interface_stp", "bad type for integer value cost (16)"),
          log("parse_phy_iface", "can't parse interface stp\n")}},
        {R"({"netflow_enable": 1})", "",
         {log("parse_netflow_export", "bad type for boolean value netflow_enable (8)"),
          log("parse_phy_iface", "can't parse netflow_export\n")}},
        // The switchport printer's failure passes up without a line of the port's own.
        {R"({"switchport": []})", "",
         {log("parse_switchport", "unknown subelement type in 'interfaces' object(32)\n")}},
        {R"({"backup": "x"})", "",
         {log("parse_backup", "unknown subelement type in 'backup' object(16)\n"),
          log("parse_phy_iface", "can't parse backup\n")}},
        {R"({"monitor": 1})", "",
         {log("parse_monitor", "unknown subelement type in 'monitor' object(8)\n"),
          log("parse_phy_iface", "can't parse monitor\n")}},
        {R"({"mtu": 1})", header + "1 mtu 1\n",
         {log("print_ip_interface", "bad type for object value dhcp-client (8)"),
          log("parse_phy_iface", "can't print ip interface\n")},
         R"({"dhcp-client": 1})"},
        {R"({"wan": 1})", "", {log("parse_phy_iface", "bad type for object value wan (8)")}},
        {R"({"wan": {"nexthop": 1}})", "",
         {log("parse_interface_wan", "bad type for string value nexthop (8)"),
          log("parse_phy_iface", "can't parse interface wan\n")}},
        {R"({"ipv6_wan": {"failure-count": "x"}})", "",
         {log("parse_interface_wan", "bad type for integer value failure-count (16)"),
          log("parse_phy_iface", "can't parse interface ipv6 wan\n")}},
        {R"({"lldp": []})", "", {log("parse_phy_iface", "bad type for object value lldp (32)")}},
        {R"({"lldp": {"transmit": 1}})", "",
         {log("parse_interface_lldp", "bad type for boolean value transmit (8)"),
          log("parse_phy_iface", "can't parse interface lldp\n")}},
        {R"({"qos": 1})", "", {log("parse_phy_iface", "bad type for object value qos (8)")}},
        {R"({"qos": {"enable": 1}})", header,
         {log("parse_interfaces_qos", "bad type for boolean value enable (8)"),
          log("parse_phy_iface", "can't parse interfaces qos\n")}},
        {R"({"port-security": 1})", "", {log("parse_phy_iface", "bad type for object value port-security (8)")}},
        {R"({"port-security": {"mode": 1}})", header,
         {log("parse_interfaces_port_security", "bad type for string value mode (8)"),
          log("parse_phy_iface", "can't parse interfaces port security\n")}},
        {R"({"alarm-rx-util-high": 1})", "",
         {log("parse_phy_iface", "bad type for object value alarm-rx-util-high (8)")}},
        {R"({"rmon-ether-stats-index": "3"})", "",
         {log("parse_phy_iface", "bad type for integer value rmon-ether-stats-index (16)")}},
        // The header comes before the owner is looked up.
        {R"({"rmon-ether-stats-index": 3})", header, {log("parse_phy_iface", "can't parse ether_stats_owner\n")}},
        {R"({"rmon-ether-stats-index": 3, "rmon-ether-stats-owner": 1})", header,
         {log("parse_phy_iface", "bad type for string value rmon-ether-stats-owner (8)")}},
        // Nothing is printed after a failure, not even the lines of later rows or the "exit".
        {R"({"mtu": 1, "lacp-prio": "x", "load-average": 5})", header + "1 mtu 1\n",
         {log("parse_phy_iface", "bad type for integer value lacp-prio (16)")}},
    };
    for (const Case &c : cases) {
        auto r = convert(port_doc(c.port, c.ip));
        EXPECT_EQ(r.rc, -1) << c.port;
        EXPECT_EQ(r.text, c.text) << c.port;
        EXPECT_EQ(logs_of(r), port_failed(c.logs)) << c.port;
    }
}

// The callback can answer each line with 1, meaning stop, or 2, which stands for a failed print. A
// stop is passed up as result 1 without any log. A failure becomes -1, and the log names the
// printer that was writing the line.
TEST(Port, StopAndFailedAnswers)
{
    const std::string doc = port_doc(R"({"shutdown": true, "description": "d", "track-id": 4, "mtu": 5})");
    // The position in this list is the index used for the answers: 0 is the header, 1 the track
    // line, 5 the "exit" and 6 the section's empty line. The track line comes before the plain
    // shutdown although "track-id" stands later in the document.
    const std::vector<std::string> lines = {"0 interface gigabitethernet 1/0/1\n", "1 shutdown track 4\n",
                                            "1 shutdown\n", "1 description \"d\"\n", "1 mtu 5\n", "0 exit\n", "0 \n"};
    auto upto = [&](int last) { return lines_upto(lines, last); };
    // Stop on any line, the header included: nothing more, no log line.
    for (int at = 0; at <= 6; ++at) {
        // The expected text includes line number `at` itself: the callback has already received
        // the line when it gives its answer.
        auto r = convert(doc, 0, nullptr, 0, at, 1);
        EXPECT_EQ(r.rc, 1) << at;
        EXPECT_EQ(r.text, upto(at)) << at;
        EXPECT_TRUE(r.logs.empty()) << at;
    }
    // The log depends on who prints the line. Index 5, the "exit", is still written by
    // parse_phy_iface, while index 6 belongs to parse_iface, one level further out. That is why
    // the last case is built with iface_failed() and the others with port_failed().
    struct Case {
        int at;
        std::vector<std::string> logs;
    } cases[] = {
        // The track line opens the block: its printer reports the header's answer.
        {0, port_failed({print_error("parse_tracking"), log("parse_phy_iface", "tracking parsing error\n")})},
        {1, port_failed({print_error("parse_tracking"), log("parse_phy_iface", "tracking parsing error\n")})},
        {2, port_failed({print_error("parse_phy_iface")})},
        // The description printer's failure is passed up as it is.
        {3, port_failed({print_error("json_print_desc_attr")})},
        {5, port_failed({print_error("parse_phy_iface")})},
        {6, iface_failed({print_error("parse_iface")})},
    };
    for (const Case &c : cases) {
        auto r = convert(doc, 0, nullptr, 0, c.at, 2);
        EXPECT_EQ(r.rc, -1) << c.at;
        EXPECT_EQ(r.text, upto(c.at)) << c.at;
        EXPECT_EQ(logs_of(r), c.logs) << c.at;
    }
}

// Calls the port printer without the section around it, which makes visible what it leaves to its
// caller. It does not print the section's empty line; it sets the `outer` flag when it has printed
// a block.
TEST(Port, DirectCall)
{
    // The cJSON pointers below point into this document and do not own anything, so it has to stay
    // alive through all the calls.
    auto doc = parse(R"({"gigabitethernet 1/0/3": {"mtu": 1}, "xe 1/0/1": {"mtu": 1}})");
    const cJSON *port = cJSON_GetObjectItem(doc.get(), "gigabitethernet 1/0/3");
    const iface_desc desc = desc_of("gigabitethernet 1/0/3");
    int outer = 0;
    // The block ends at level 0 whatever the level of its header, and marks the section.
    auto r = run([&](config_print_cb cb, void *cookie) {
        // Starts at level 2, so the header has level 2 and the setting level 3. The closing "exit"
        // nevertheless has level 0.
        return parse_phy_iface(2, port, nullptr, cb, cookie, doc.get(), 0, &outer, 0, desc);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "2 interface gigabitethernet 1/0/3\n3 mtu 1\n0 exit\n");
    EXPECT_EQ(outer, 1);
    // A name of no port kind prints nothing, whatever the category.
    outer = 0;
    r = run([&](config_print_cb cb, void *cookie) {
        // The descriptor passed here is still that of the gigabit port. The member with its own
        // key "xe 1/0/1" is what makes the printer stay silent.
        return parse_phy_iface(0, cJSON_GetObjectItem(doc.get(), "xe 1/0/1"), nullptr, cb, cookie, doc.get(), 0,
                               &outer, 0, desc);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(outer, 0);
    // A port without any configuration: only the VRRP category looks at it,
    // and without VRRP groups in the document it opens nothing.
    for (int category : {0, int(CATEGORY_VRRP)}) {
        // Both configuration members are null, which the printer must accept as an ordinary case
        // with result 0. The flag is not reset in this loop; it is still 0 from the call before
        // and has to stay so.
        r = run([&](config_print_cb cb, void *cookie) {
            return parse_phy_iface(0, nullptr, nullptr, cb, cookie, doc.get(), category, &outer, 0, desc);
        });
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, "");
        EXPECT_EQ(outer, 0);
    }
}

// A direct call takes the key as it comes: the header, like the platform's
// buffers, holds its first 57 characters.
TEST(Port, LongKeyCutInTheHeader)
{
    // The key has 81 characters: 21 of the port name and 60 of filling. The descriptor is made
    // from the short name alone, so the long text in the header can only come from the key.
    const std::string key = "gigabitethernet 1/0/3" + std::string(60, 'x');
    auto doc = parse(R"({")" + key + R"(": {"mtu": 1}})");
    int outer = 0;
    const auto r = run([&](config_print_cb cb, void *cookie) {
        return parse_phy_iface(0, doc.get()->child, nullptr, cb, cookie, doc.get(), 0, &outer, 0,
                               desc_of("gigabitethernet 1/0/3"));
    });
    EXPECT_EQ(r.rc, 0);
    // The limit counts the word "interface" and its blank as well. Of the 57 characters 10 go to
    // them and 47 to the key: the 21 of the port name and 26 of the filling. The level in front is
    // not part of the count, and the lines after the header are unaffected.
    EXPECT_EQ(r.text, "0 " + ("interface " + key).substr(0, 57) + "\n1 mtu 1\n0 exit\n");
}

// Goes through real files, where the level number is no longer printed but turned into
// indentation: level 1 gives two blanks, level 0 none. The section's last line becomes an empty
// line.
TEST(Port, FileWriterIndentsTwoBlanksPerLevel)
{
    // Must be a writable array, because mkdtemp() replaces the six X characters in place. The
    // paths below are built from it only after that call.
    char dir[] = "/tmp/tarnix-port-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string json_path = std::string(dir) + "/config.json";
    const std::string text_path = std::string(dir) + "/config.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file. With a named stream still open, the converter could read an incomplete document.
    std::ofstream(json_path) << port_doc(R"({"description": "lan", "spanning-tree": {"portfast": true}})");
    EXPECT_EQ(convert_json_config_to_text_config(json_path.c_str(), text_path.c_str(), 0), 0);
    std::ifstream in(text_path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "interface gigabitethernet 1/0/1\n  description \"lan\"\n  spanning-tree portfast\nexit\n\n");
    // The files go first, since rmdir() removes only an empty directory. The checks above are
    // EXPECTs, which do not leave the test, so this clean-up also runs after a mismatch.
    unlink(json_path.c_str());
    unlink(text_path.c_str());
    rmdir(dir);
}
