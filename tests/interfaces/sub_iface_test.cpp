// Sub-interfaces and QinQ sub-interfaces: their order under ports and
// port-channels, the dispatcher's gates, the kind test by name, each
// category's rows, the failures and the answers.
#include "interfaces/kinds_support.h"

using namespace kinds_test;

namespace {

// The expected block of one sub-interface: the header at level 0, the given rows, then "0 exit".
// With no rows the header and the exit remain, as for a sub-interface printed under CATEGORY_ALL
// with an empty object.
std::string sub_block(const std::string &name, const std::string &lines = "")
{
    return block("interface " + name, lines);
}

// A sub-interface of gigabitethernet 1/0/1 with its ip-interface member.
std::string sub_doc(const std::string &sub, const std::string &ip = "{}")
{
    // The sub-interface and its ip-interface member go into separate sections under the same key.
    // The member defaults to an empty object because printing a sub-interface fails without one.
    return kinds_test::doc(R"("subs": {"gigabitethernet 1/0/1.10": )" + sub + "}",
                           R"("gigabitethernet 1/0/1.10": )" + ip);
}

// Its block and the section's empty line.
std::string sub_text(const std::string &lines)
{
    return sub_block("gigabitethernet 1/0/1.10", lines) + "0 \n";
}

// One value for each row a sub-interface can show in these tests, apart from the address, which
// comes from the ip-interface member. The false values are there to draw the "no" forms, such as
// "no shutdown" and "no qos enable".
const char *const kFullSub = R"({
    "vrf-instance": "red", "track-id": 3, "shutdown": false, "description": "sub", "load-average": 30,
    "history-statistic": true, "mtu": 1496, "bridge-group": 2, "security-zone": "dmz", "firewall_disable": false,
    "netflow_enable": false, "sflow_enable": true, "spanning-tree": {"portfast": true}, "wan": {"enable": true},
    "ipv6_wan": {"enable": true}, "qos": {"enable": false}})";
const char *const kFullIp = R"({"static-addrs": {"10.1.0.1/24": {}}})";

// The rows follow the order of the keys in kFullSub, with the address row of kFullIp between the
// sflow and the spanning-tree rows.
const char *const kFullLines =
    "1 ip vrf forwarding red\n"
    "1 shutdown track 3\n"
    "1 no shutdown\n"
    "1 description \"sub\"\n"
    "1 load-average 30\n"
    "1 history statistics\n"
    "1 mtu 1496\n"
    "1 bridge-group 2\n"
    "1 security-zone dmz\n"
    "1 no ip firewall disable\n"
    "1 no ip netflow export\n"
    "1 ip sflow export\n"
    "1 ip address 10.1.0.1/24\n"
    "1 spanning-tree portfast\n"
    "1 wan load-balance enable\n"
    "1 ipv6 wan load-balance enable\n"
    "1 no qos enable\n";

}  // namespace

TEST(SubIface, EveryRowForItsWholeBlockCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The three categories must give the same text. CATEGORY_PORTS_GI belongs here because the
    // name starts with gigabitethernet; the test of kinds by name below shows that another port
    // category would pass it over.
    kinds_test::expect_text_for(sub_doc(kFullSub, kFullIp), {CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_PORTS_GI},
                                sub_text(kFullLines));
}

TEST(SubIface, EachCategorySelectsItsRows)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Each category is run over the same full document, so any row missing from its text was
    // filtered out and not merely absent. The security category covers four rows, of which the
    // zone, netflow and sflow categories each select one; the firewall row has no narrower
    // category in this list. An empty text means that even the section's closing line is left out.
    kinds_test::expect_texts(
        sub_doc(kFullSub, kFullIp),
        {
            {CATEGORY_TRACKING, sub_text("1 shutdown track 3\n")},
            {CATEGORY_BRIDGES, sub_text("1 bridge-group 2\n")},
            {CATEGORY_SECURITY, sub_text("1 security-zone dmz\n1 no ip firewall disable\n1 no ip netflow export\n"
                                         "1 ip sflow export\n")},
            {CATEGORY_SECURITY_ZONES, sub_text("1 security-zone dmz\n")},
            {CATEGORY_NETFLOW, sub_text("1 no ip netflow export\n")},
            {CATEGORY_SFLOW, sub_text("1 ip sflow export\n")},
            {CATEGORY_MULTIWAN, sub_text("1 wan load-balance enable\n1 ipv6 wan load-balance enable\n")},
            {CATEGORY_QOS, sub_text("1 no qos enable\n")},
            {CATEGORY_IP_ADDRESSES, sub_text("1 ip address 10.1.0.1/24\n")},
            // Neither the VRF nor the spanning-tree category prints a port's subs (the
            // VRF one prints a port-channel's; spanning tree only by a direct call).
            {CATEGORY_VRF, ""},
            {CATEGORY_SPANNING_TREE, ""},
        });
}

TEST(SubIface, SpanningTreeWithoutAskingForTheFeature)
{
    test::Env features("TARNIX_FEATURES", "");
    // The value of "wan" is a number, which would fail as a bad type if it were looked at. The
    // code 0 therefore shows that the gate comes before the type test. The sflow row is dropped as
    // well, while portfast prints regardless of the feature list.
    auto r = convert(sub_doc(R"({"spanning-tree": {"portfast": true}, "sflow_enable": true, "wan": 1})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, sub_text("1 spanning-tree portfast\n"));
}

TEST(SubIface, OrderUnderPortsAndPortChannels)
{
    // QinQs come first in the document, the subs of one parent out of order.
    const std::string doc = kinds_test::doc(
        R"("qinqs": {"port-channel 1.20.5": {}, "gigabitethernet 1/0/1.50.7": {}},
           "subs": {"gigabitethernet 1/0/1.100": {}, "port-channel 1.100": {}, "gigabitethernet 1/0/1.50": {},
                    "port-channel 1.50": {}},
           "trunks": {"port-channel 1": {"mtu": 1}}, "ports": {"gigabitethernet 1/0/1": {"mtu": 2}})",
        R"("gigabitethernet 1/0/1.100": {}, "gigabitethernet 1/0/1.50": {}, "gigabitethernet 1/0/1.50.7": {},
           "port-channel 1.100": {}, "port-channel 1.50": {}, "port-channel 1.20.5": {})");
    // Document order and number order differ on purpose. Under the port-channel 1.100 stays ahead
    // of 1.50, as written, and the QinQ 1.20.5 comes last although 20 is the smallest number.
    // Under the port the order is 1.50, 1.50.7, 1.100: the numbers decide, and a QinQ directly
    // follows the sub-interface that shares its first number.
    auto r = convert(doc);
    EXPECT_EQ(r.rc, 0);
    // A port-channel's in document order, subs before QinQs; a port's in descriptor order.
    EXPECT_EQ(r.text, block("interface port-channel 1", "1 mtu 1\n") + sub_block("port-channel 1.100") +
                          sub_block("port-channel 1.50") + sub_block("port-channel 1.20.5") +
                          block("interface gigabitethernet 1/0/1", "1 mtu 2\n") +
                          sub_block("gigabitethernet 1/0/1.50") + sub_block("gigabitethernet 1/0/1.50.7") +
                          sub_block("gigabitethernet 1/0/1.100") + "0 \n");
    EXPECT_TRUE(r.logs.empty());
}

TEST(SubIface, GatesOfPortAndPortChannelSubs)
{
    // One sub-interface under each kind of parent, with differing values, so that every row in the
    // output tells which of the two it came from.
    const std::string both = kinds_test::doc(
        R"("subs": {"gigabitethernet 1/0/1.10": {"vrf-instance": "a", "track-id": 1},
                    "port-channel 1.10": {"vrf-instance": "b", "track-id": 2}})",
        R"("gigabitethernet 1/0/1.10": {}, "port-channel 1.10": {})");
    // The VRF category lets through the port-channel's sub-interface alone, the tracking category
    // the port's alone. Under CATEGORY_ALL both print, the port-channel's first although the
    // document lists it second.
    struct Case {
        int category;
        std::string text;
    } cases[] = {
        {CATEGORY_VRF, sub_block("port-channel 1.10", "1 ip vrf forwarding b\n") + "0 \n"},
        {CATEGORY_TRACKING, sub_block("gigabitethernet 1/0/1.10", "1 shutdown track 1\n") + "0 \n"},
        {CATEGORY_ALL, sub_block("port-channel 1.10", "1 ip vrf forwarding b\n1 shutdown track 2\n") +
                           sub_block("gigabitethernet 1/0/1.10", "1 ip vrf forwarding a\n1 shutdown track 1\n") +
                           "0 \n"},
    };
    for (const Case &c : cases) {
        auto r = convert(both, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
    }
    // A sub without its ip-interface member fails where it is printed, and only there.
    struct Gate {
        // Neither document of this table has an ip-interface member, so the return code works as a
        // probe: -1 means the category reached the sub-interface and tried to print it, 0 means
        // the gate kept it out. port_rc is for the port's sub-interface, trunk_rc for the
        // port-channel's.
        int category;
        int port_rc, trunk_rc;
    } gates[] = {
        {CATEGORY_VRF, 0, -1},
        {CATEGORY_PORT_MONITOR, -1, 0},
        {CATEGORY_TRACKING, -1, 0},
        {CATEGORY_PORT_CHANNELS, 0, -1},
        {CATEGORY_PORTS_GI, -1, 0},
        {CATEGORY_ALL, -1, -1},
        {13, 0, 0},
    };
    for (const Gate &g : gates) {
        // Two separate conversions, one for each parent. In a shared document, a failure of one
        // sub-interface would hide whether the other was reached.
        EXPECT_EQ(convert(kinds_test::doc(R"("subs": {"gigabitethernet 1/0/1.10": {}})"), g.category).rc, g.port_rc)
            << g.category;
        EXPECT_EQ(convert(kinds_test::doc(R"("subs": {"port-channel 1.10": {}})"), g.category).rc, g.trunk_rc)
            << g.category;
    }
}

TEST(SubIface, KindByTheStartOfTheName)
{
    // The printer is called directly with hand-built entries, so the gates of the port and
    // port-channel walks play no part. What remains is the printer's own choice by name and
    // category.
    auto doc = switching_test::parse(R"({"subs": {"gigabitethernet 1/0/1.5": {}, "tengigabitethernet 1/0/1.5": {},
        "port-channel 2.5": {}, "oob 1/0/1.5": {}, "xe 1/0/1.5": {}},
        "ifaces": {"gigabitethernet 1/0/1.5": {}, "tengigabitethernet 1/0/1.5": {}, "port-channel 2.5": {},
                   "oob 1/0/1.5": {}, "xe 1/0/1.5": {}}})");
    std::vector<sub_and_qinq_entry> entries;
    // Pairs each sub-interface with the ip-interface member of the same key. The entries hold bare
    // pointers into doc, so doc has to outlive them.
    for (const cJSON *sub = cJSON_GetObjectItem(doc.get(), "subs")->child; sub; sub = sub->next)
        entries.push_back({sub, kinds_test::member(doc.get(), "ifaces", sub->string)});
    // Built only after the loop, since a push_back may move the vector's storage and leave an
    // earlier data() pointer dangling.
    const sub_and_qinq_array array{entries.data(), entries.size()};
    // The document also holds "xe 1/0/1.5", which appears in none of the texts, not even under
    // CATEGORY_ALL. CATEGORY_PORTS_HU is empty because no name here is of that kind; CATEGORY_QOS
    // is empty for another reason, that no entry has a qos member and so no header is opened.
    struct Case {
        int category;
        std::string text;
    } cases[] = {
        // A name of no kind is passed over whatever the category.
        {CATEGORY_ALL, sub_block("gigabitethernet 1/0/1.5") + sub_block("tengigabitethernet 1/0/1.5") +
                           sub_block("port-channel 2.5") + sub_block("oob 1/0/1.5")},
        {CATEGORY_PORTS_GI, sub_block("gigabitethernet 1/0/1.5")},
        {CATEGORY_PORTS_TE, sub_block("tengigabitethernet 1/0/1.5")},
        {CATEGORY_PORTS_OOB, sub_block("oob 1/0/1.5")},
        {CATEGORY_PORT_CHANNELS, sub_block("port-channel 2.5")},
        {CATEGORY_PORTS_HU, ""},
        // Other categories admit every kind, and open the block lazily.
        {CATEGORY_QOS, ""},
    };
    for (const Case &c : cases) {
        // Reset for each case, because the printer sets it to 1 once it has printed and does not
        // clear it when it prints nothing.
        int outer = 0;
        auto r = switching_test::call([&](config_print_cb cb, void *cookie) {
            return parse_sub_or_qinq_iface(0, &array, cb, doc.get(), cookie, c.category, &outer, 0);
        });
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
        EXPECT_EQ(outer, c.text.empty() ? 0 : 1) << c.category;
    }
}

TEST(SubIface, DirectCall)
{
    // The good ip-interface member shares the sub-interface's key, while "x" is a number and
    // serves as the member of the wrong type.
    auto doc = switching_test::parse(R"({"port-channel 1.10": {"mtu": 1, "spanning-tree": {"portfast": true}},
                                     "ifaces": {"port-channel 1.10": {}, "x": 1}})");
    const cJSON *sub = cJSON_GetObjectItem(doc.get(), "port-channel 1.10");
    const cJSON *ip = kinds_test::member(doc.get(), "ifaces", "port-channel 1.10");
    const cJSON *bad_ip = kinds_test::member(doc.get(), "ifaces", "x");
    sub_and_qinq_entry entry{sub, ip};
    const sub_and_qinq_array one{&entry, 1};
    // Each block closes at level 0, whatever the level of its header.
    auto r = switching_test::call([&](config_print_cb cb, void *cookie) {
        // At level 2 the header prints at 2 and the rows at 3, yet the exit prints at 0. The null
        // pointer in place of the printed flag is accepted.
        return parse_sub_or_qinq_iface(2, &one, cb, doc.get(), cookie, CATEGORY_ALL, nullptr, 0);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "2 interface port-channel 1.10\n3 mtu 1\n3 spanning-tree portfast\n0 exit\n");
    // The spanning-tree category reaches a port-channel's subs only by a direct call.
    r = switching_test::call([&](config_print_cb cb, void *cookie) {
        // The same entry still has its mtu, which this category filters out, leaving portfast as
        // the only row.
        return parse_sub_or_qinq_iface(0, &one, cb, doc.get(), cookie, CATEGORY_SPANNING_TREE, nullptr, 0);
    });
    EXPECT_EQ(r.text, "0 interface port-channel 1.10\n1 spanning-tree portfast\n0 exit\n");
    // An empty array prints nothing.
    const sub_and_qinq_array none{nullptr, 0};
    // A null entries pointer is fine when the count is 0. This differs from a null array pointer,
    // which fails at the end of this test.
    r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_sub_or_qinq_iface(0, &none, cb, doc.get(), cookie, CATEGORY_ALL, nullptr, 0);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");

    // The entry's preconditions, in their order.
    const std::string summary = log("parse_sub_or_qinq_iface", "can't print sub interface\n");
    // Each case breaks one thing. A null pointer is reported among the checks, with just the
    // summary in the logs; a member of the wrong type is logged by the inner function, followed by
    // the summary, and raises no check.
    struct Case {
        sub_and_qinq_entry entry;
        bool with_cookie;
        std::vector<std::string> logs;
        std::vector<std::string> checks;
    } cases[] = {
        {{sub, nullptr}, true, {summary}, {"print_sub_or_qinq_interface: PTR_IS_NULL: sub_ip_iface"}},
        {{nullptr, ip}, true, {summary}, {"print_sub_or_qinq_interface: PTR_IS_NULL: sub_iface"}},
        {{sub, ip}, false, {summary}, {"print_sub_or_qinq_interface: PTR_IS_NULL: cookie"}},
        {{sub, bad_ip}, true, {log("print_sub_or_qinq_interface", "bad type for object value x (8)"), summary}, {}},
    };
    for (const Case &c : cases) {
        const sub_and_qinq_array array{&c.entry, 1};
        // The capture is set up by hand here instead of through switching_test::call, because one
        // case has to pass a null cookie while still using the capturing callback.
        test::Capture capture;
        // Drops what earlier cases logged, since the lists are compared whole and a leftover line
        // would fail the comparison.
        test::clear_logs();
        const int rc = parse_sub_or_qinq_iface(0, &array, test::Capture::print, doc.get(),
                                               c.with_cookie ? &capture : nullptr, CATEGORY_ALL, nullptr, 0);
        const test::Result result{rc, capture.text(), test::log_lines(), test::syslog_lines()};
        EXPECT_EQ(result.rc, -1);
        // These failures all come before the header, so nothing may have been printed, not even an
        // opened block.
        EXPECT_EQ(result.text, "");
        EXPECT_EQ(logs_of(result), c.logs);
        EXPECT_EQ(checks_of(result), c.checks);
    }
    r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_sub_or_qinq_iface(0, nullptr, cb, doc.get(), cookie, CATEGORY_ALL, nullptr, 0);
    });
    EXPECT_EQ(r.rc, -1);
    // A null array is refused by parse_sub_or_qinq_iface itself, so the check carries that name
    // and not the name of the function that prints a single entry.
    EXPECT_EQ(checks_of(r), std::vector<std::string>{"parse_sub_or_qinq_iface: PTR_IS_NULL: sub_and_qinq_interface"});
}

TEST(SubIface, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The text expected with every failure in the table: the header is already out when the bad
    // member is met, and no exit follows it.
    const std::string header = "0 interface gigabitethernet 1/0/1.10\n";
    const char *func = "print_sub_or_qinq_interface";
    // A member that the printer tests itself gives one log line under its own name. A member
    // handed to a helper gives two: the helper's line naming the bad value, then the printer's
    // line saying which part failed. So a number for "spanning-tree" logs once, but a number for
    // the "portfast" inside it logs twice.
    kinds_test::expect_failures(Kind::port_sub, {
        {sub_doc(R"({"vrf-instance": 1})"), header, {log(func, "bad type for string value vrf-instance (8)")}},
        {sub_doc(R"({"description": 1})"), header, {log(func, "bad type for string value description (8)")}},
        {sub_doc(R"({"security-zone": false})"), header, {log(func, "bad type for string value security-zone (1)")}},
        {sub_doc(R"({"netflow_enable": "on"})"), header,
         {log("parse_netflow_export", "bad type for boolean value netflow_enable (16)"),
          log(func, "can't parse netflow_export\n")}},
        {sub_doc(R"({"spanning-tree": 1})"), header, {log(func, "bad type for object value spanning-tree (8)")}},
        {sub_doc(R"({"spanning-tree": {"portfast": 1}})"), header,
         {log("parse_interface_stp", "bad type for boolean value portfast (8)"),
          log(func, "can't parse interface stp for interface gigabitethernet 1/0/1.10\n")}},
        {sub_doc(R"({"wan": []})"), header, {log(func, "bad type for object value wan (32)")}},
        {sub_doc(R"({"ipv6_wan": {"nexthop": 1}})"), header,
         {log("parse_interface_wan", "bad type for string value nexthop (8)"),
          log(func, "can't parse interface wan\n")}},
        {sub_doc(R"({"qos": 1})"), header, {log(func, "bad type for object value qos (8)")}},
    });
    // Every sub-interface needs its ip-interface member; under a port-channel too.
    auto r = convert(kinds_test::doc(R"("qinqs": {"port-channel 1.2.3": {}})"));
    EXPECT_EQ(r.rc, -1);
    // Unlike the failures in the table, this one comes before the header, so the text is empty.
    EXPECT_EQ(r.text, "");
    // The list of inner lines is empty because the missing member is reported as a check; what is
    // left are the lines expected of the callers.
    EXPECT_EQ(logs_of(r), failed(Kind::trunk_sub, {}));
    EXPECT_EQ(checks_of(r), std::vector<std::string>{"print_sub_or_qinq_interface: PTR_IS_NULL: sub_ip_iface"});
}

TEST(SubIface, StopAndFailedAnswers)
{
    // Two subs of one port: a stop or a failure ends the walk before the second.
    const kinds_test::Answers answers(
        kinds_test::doc(R"("subs": {"gigabitethernet 1/0/1.1": {"mtu": 1}, "gigabitethernet 1/0/1.2": {"mtu": 2}})",
                        R"("gigabitethernet 1/0/1.1": {}, "gigabitethernet 1/0/1.2": {})"),
        {"0 interface gigabitethernet 1/0/1.1", "1 mtu 1", "0 exit", "0 interface gigabitethernet 1/0/1.2", "1 mtu 2",
         "0 exit", "0 "});
    // A stop is tried at all seven prints, including index 6, the section's closing line.
    for (size_t at = 0; at < answers.size(); ++at)
        answers.expect_stop(at);
    // Indices 0 to 5 are the header, row and exit of the two blocks, where a failed print is
    // logged by print_sub_or_qinq_interface. Index 6 is left out, as it lies after both blocks and
    // the expected log would not fit it.
    for (size_t at : {0, 1, 2, 3, 4, 5})
        answers.expect_failure(at, failed(Kind::port_sub, {print_error("print_sub_or_qinq_interface")}));
}

TEST(SubIface, IpMembersFindTheFirstSubOfTheirKey)
{
    // Many subs of one port, their ip-interface members in reverse order; the
    // key of the first comes again last (cJSON keeps both members): the first
    // of them takes the ip-interface member and prints, the second, sorted
    // right after it, has none and fails.
    std::string subs, ifaces;
    for (int i = 1; i <= 30; ++i) {
        const std::string name = "gigabitethernet 1/0/1." + std::to_string(i);
        subs += "\"" + name + "\": {\"mtu\": " + std::to_string(i) + "}, ";
        // Prepending reverses the order: after i = 2 the string holds 1/0/1.2 before 1/0/1.1.
        // Matching by position would therefore pair the wrong members, and only a lookup by key
        // gives each sub-interface its own.
        ifaces = "\"" + name + "\": {}" + (ifaces.empty() ? "" : ", ") + ifaces;
    }
    // The loop leaves a trailing comma after each member, so this one can be appended directly.
    // Its mtu of 99 tells it apart from the first holder of the key, which has 1.
    subs += R"("gigabitethernet 1/0/1.1": {"mtu": 99})";
    auto r = convert(kinds_test::doc(R"("subs": {)" + subs + "}", ifaces));
    EXPECT_EQ(r.rc, -1);
    // The document has 31 sub-interfaces and 30 ip-interface members. The first 1/0/1.1 prints a
    // complete block with mtu 1; its double comes next in the sorted order, before 1/0/1.2, and
    // fails there. So neither an mtu of 99 nor any later sub-interface appears, and the section's
    // closing line is missing too.
    EXPECT_EQ(r.text, sub_block("gigabitethernet 1/0/1.1", "1 mtu 1\n"));
    EXPECT_FALSE(r.logs.empty());
}
