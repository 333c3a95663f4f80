// Multilinks: the full block with PPP options and users, the groups each
// other category selects (the IP group for every one), failures and answers.
#include "interfaces/kinds_support.h"

using namespace kinds_test;

namespace {

// The strings are the JSON section, the key of the slot inside it and the header line expected in
// the printed text.
const Iface kMultilink{"multilinks", "multilink 1", "interface multilink 1"};

// The false values matter as much as the true ones: they give the "no" lines, as
// "history-statistic": false gives "no history statistics". The "rx" of netflow_direction must
// leave no trace in the text.
const char *const kFullLink = R"({"shutdown": true, "description": "bundle", "vrf-instance": "red", "mrru": 1600,
    "min-frag-size": 128, "security-zone": "wan", "load-average": 20, "history-statistic": false,
    "tcp-header-compression": false, "compression-connections": 8, "ppp": {"mru": 1500},
    "firewall_disable": false, "netflow_enable": true, "netflow_direction": "rx", "sflow_enable": false,
    "qos": {"enable": true}, "wan": {"enable": false}})";
const char *const kFullIp = R"({"static-addrs": {"10.8.0.1/30": {}}})";
// A key is the interface name followed by the user name. The user of "e1 1" belongs to another
// interface, so ann gets a line in the expected block and bob must not.
const char *const kUsers = R"({"multilink 1 ann": {"enable": true}, "e1 1 bob": {"enable": true}})";

// The number in front of each line is the level handed to the print callback. The user opens a
// nested block: its name at level 1, its settings at level 2, then its own "exit" at level 1,
// which does not end the multilink.
const char *const kFullLines =
    "1 shutdown\n"
    "1 description \"bundle\"\n"
    "1 ip vrf forwarding red\n"
    "1 mrru 1600\n"
    "1 min-frag-size 128\n"
    "1 security-zone wan\n"
    "1 load-average 20\n"
    "1 no history statistics\n"
    "1 no ip tcp header-compression\n"
    "1 ip tcp compression-connections 8\n"
    "1 ppp mru 1500\n"
    "1 ppp chap username ann\n"
    "2 enable\n"
    "1 exit\n"
    "1 no ip firewall disable\n"
    // Its own NetFlow line, with no direction.
    "1 ip netflow export\n"
    "1 no ip sflow export\n"
    "1 ip address 10.8.0.1/30\n"
    "1 qos enable\n"
    "1 no wan load-balance enable\n";

}  // namespace

TEST(Multilink, EveryGroupForItsWholeBlockCategories)
{
    // Under this setting the sFlow and multi-WAN lines are expected; in the port-channel tests an
    // empty list in the same variable makes such rows disappear.
    test::Env features("TARNIX_FEATURES", nullptr);
    // The IP address category gives the whole block here, whereas for a port-channel it selects
    // the address line alone.
    kinds_test::expect_text_for(kMultilink.with_users(kFullLink, kFullIp, kUsers),
                                {CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_MULTILINKS, CATEGORY_IP_ADDRESSES},
                                kMultilink.text(kFullLines));
}

TEST(Multilink, SingleGroupCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The doc object owns the tree that root and the slot point into, so it has to stay alive
    // until the last check that uses them.
    auto doc = switching_test::parse(kMultilink.with_users(kFullLink, kFullIp, kUsers));
    const cJSON *root = doc.get();
    const std::string header = "interface multilink 1";
    // This calls the multilink printer with a slot table, past the dispatcher. That is why
    // security and multi-WAN have lines here, while the same document gives nothing for them in
    // DispatcherGates. The security group has the firewall, NetFlow and sFlow lines but not the
    // security zone.
    kinds_test::expect_table_texts(
        parse_ifaces_multilinks,
        kinds_test::table(TARNIX_MULTILINK_SLOTS, {kinds_test::slot_of(root, kMultilink)}), root,
        {
            {CATEGORY_SECURITY, block(header, "1 no ip firewall disable\n1 ip netflow export\n1 no ip sflow export\n")},
            {CATEGORY_NETFLOW, block(header, "1 ip netflow export\n")},
            {CATEGORY_SFLOW, block(header, "1 no ip sflow export\n")},
            {CATEGORY_QOS, block(header, "1 qos enable\n")},
            {CATEGORY_MULTIWAN, block(header, "1 no wan load-balance enable\n")},
            {CATEGORY_SLA, ""},
        });
    // The QoS category opens the block before the QoS printer is asked.
    kinds_test::expect_text_for(kMultilink.doc(R"({"qos": {}})"), {CATEGORY_QOS}, kMultilink.text(""));
    // A size of 0 turns the minimum fragment size off.
    kinds_test::expect_text_for(kMultilink.doc(R"({"min-frag-size": 0})"), {CATEGORY_ALL},
                                kMultilink.text("1 no min-frag-size\n"));
}

TEST(Multilink, DispatcherGates)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The dispatcher indexes multilinks for QoS, NetFlow and sFlow, not for security or multi-WAN.
    kinds_test::expect_texts(kMultilink.with_users(kFullLink, kFullIp, kUsers),
                             {
                                 {CATEGORY_QOS, kMultilink.text("1 qos enable\n")},
                                 {CATEGORY_NETFLOW, kMultilink.text("1 ip netflow export\n")},
                                 {CATEGORY_SFLOW, kMultilink.text("1 no ip sflow export\n")},
                                 {CATEGORY_SECURITY, ""},
                                 {CATEGORY_MULTIWAN, ""},
                             });
}

TEST(Multilink, DirectCall)
{
    auto doc = switching_test::parse(kMultilink.doc(R"({"mrru": 1})", kFullIp));
    const cJSON *root = doc.get();
    const kinds_test::Slot slot = kinds_test::slot_of(root, kMultilink);
    // Each row gives the level, the category, the two nodes and the text. The header takes the
    // given level and the rows one more, but "exit" stays at 0: level 3 gives 3, 4, 4, 0.
    kinds_test::expect_direct(
        parse_ifaces_multilinks, TARNIX_MULTILINK_SLOTS, 3, root,
        {
            // No ip-interface member: its lines and "exit", without failure.
            {0, CATEGORY_ALL, slot.iface, nullptr, "0 interface multilink 1\n1 mrru 1\n0 exit\n"},
            {3, CATEGORY_MULTILINKS, slot.iface, slot.ip_iface,
             "3 interface multilink 1\n4 mrru 1\n4 ip address 10.8.0.1/30\n0 exit\n"},
            // Any other category asks the IP printer alone.
            {0, CATEGORY_MPLS, slot.iface, nullptr, ""},
            {0, CATEGORY_LDP, slot.iface, slot.ip_iface, ""},
        });
}

TEST(Multilink, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string header = "0 interface multilink 1\n";
    const char *func = "print_multilink_iface";
    // The number in parentheses is the cJSON type of the offending value: 2 is true, 8 a number,
    // 16 a string, 32 an array. The header is out before the options are read, so it stays in the
    // text, and no "exit" follows a failure. A failing helper logs first and the multilink printer
    // after it. The bad user still leaves its name line, because that is printed before
    // remote-network is read.
    kinds_test::expect_failures(
        Kind::multilink,
        {
            {kMultilink.doc(R"({"vrf-instance": true})"), header,
             {log(func, "bad type for string value vrf-instance (2)")}},
            {kMultilink.doc(R"({"ppp": {"remote-address": 1}})"), header,
             {log("parse_ppp_options", "bad type for string value remote-address (8)"),
              log(func, "can't parse ppp options")}},
            {kMultilink.with_users("{}", "", R"("users")"), header,
             {log(func, "bad type for object value ppp-users (16)")}},
            {kMultilink.with_users("{}", "", R"({"multilink 1 a": {"remote-network": 1}})"),
             header + "1 ppp chap username a\n",
             {log("parse_ppp_user", "bad type for object value remote-network (8)"),
              log(func, "can't parse ppp user")}},
            {kMultilink.doc(R"({"qos": "x"})"), header, {log(func, "bad type for object value qos (16)")}},
            {kMultilink.doc(R"({"wan": []})"), header, {log(func, "bad type for object value wan (32)")}},
            {kMultilink.doc(R"({"wan": {"nexthop": 1}})"), header,
             {log("parse_interface_wan", "bad type for string value nexthop (8)"),
              log(func, "can't parse interface wan")}},
        });
}

TEST(Multilink, StopAndFailedAnswers)
{
    // These are the expected print calls in order, so an index in the loops below is the number of
    // the call that gets the special answer. The last one is the empty line after the section.
    const kinds_test::Answers answers(kMultilink.doc(R"({"mrru": 1, "netflow_enable": false})"),
                                      {"0 interface multilink 1", "1 mrru 1", "1 no ip netflow export", "0 exit", "0 "});
    for (size_t at = 0; at < answers.size(); ++at)
        answers.expect_stop(at);
    // The loop ends at 3 because the first four lines come from print_multilink_iface, whose name
    // is in the expected log. The empty line at index 4 is not printed there, as the texts in
    // DirectCall show.
    for (size_t at = 0; at <= 3; ++at)
        answers.expect_failure(at, failed(Kind::multilink, {print_error("print_multilink_iface")}));
}
