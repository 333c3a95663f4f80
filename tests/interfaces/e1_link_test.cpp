// E1 links: the full block with PPP options and users, the categories that
// print single groups, the users matched to their link, failures and answers.
#include "interfaces/kinds_support.h"

using namespace kinds_test;

namespace {

const Iface kE1{"e1-links", "e1 1", "interface e1 1"};

const char *const kFullLink = R"({"shutdown": false, "description": "to branch", "vrf-instance": "red",
    "load-average": 10, "history-statistic": true, "tcp-header-compression": true, "compression-connections": 16,
    "multilink-group": 1, "mlppp": false, "security-zone": "wan", "ppp": {"mtu": 1500, "hostname": "edge"},
    "qos": {"enable": true}, "firewall_disable": true, "netflow_enable": true, "netflow_direction": "rx",
    "sflow_enable": true, "wan": {"enable": true}})";
const char *const kFullIp = R"({"static-addrs": {"10.9.0.1/30": {}}})";
// Its own user, a longer-named link's user (which is that link's alone), a
// key that is the link's name alone, and another link's user.
const char *const kUsers = R"({"e1 1 alice": {"password": {"type": "aes", "password": "0F"}, "enable": true},
    "e1 10 bob": {"enable": false}, "e1 1": {"enable": true}, "e1 2 carol": {"enable": true}})";

const char *const kFullLines =
    "1 no shutdown\n"
    "1 description \"to branch\"\n"
    "1 ip vrf forwarding red\n"
    "1 load-average 10\n"
    "1 history statistics\n"
    "1 ip tcp header-compression\n"
    "1 ip tcp compression-connections 16\n"
    "1 ppp multilink-group 1\n"
    "1 no ppp multilink\n"
    "1 security-zone wan\n"
    "1 mtu 1500\n"
    "1 ppp chap hostname edge\n"
    "1 ppp chap username alice\n"
    "2 password aes encrypted 0F\n"
    "2 enable\n"
    "1 exit\n"
    "1 ip address 10.9.0.1/30\n"
    "1 qos enable\n"
    "1 ip firewall disable\n"
    "1 ip netflow export rx\n"
    "1 ip sflow export\n"
    "1 wan load-balance enable\n";

}  // namespace

TEST(E1Link, EveryGroupForItsWholeBlockCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    kinds_test::expect_text_for(kE1.with_users(kFullLink, kFullIp, kUsers),
                                {CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_E1_LINKS, CATEGORY_IP_ADDRESSES},
                                kE1.text(kFullLines));
}

TEST(E1Link, SingleGroupCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    auto doc = switching_test::parse(kE1.with_users(kFullLink, kFullIp, kUsers));
    const cJSON *root = doc.get();
    const std::string header = "interface e1 1";
    kinds_test::expect_table_texts(
        parse_e1_link_iface, kinds_test::table(TARNIX_E1_LINK_SLOTS, {kinds_test::slot_of(root, kE1)}), root,
        {
            {CATEGORY_SECURITY, block(header, "1 ip firewall disable\n1 ip netflow export rx\n1 ip sflow export\n")},
            {CATEGORY_NETFLOW, block(header, "1 ip netflow export rx\n")},
            {CATEGORY_SFLOW, block(header, "1 ip sflow export\n")},
            {CATEGORY_MULTIWAN, block(header, "1 wan load-balance enable\n")},
            // Categories of the dispatcher's gate that select no group of an E1 link.
            {CATEGORY_SLA, ""},
            {CATEGORY_VRF, ""},
            {CATEGORY_QOS, ""},
        });
    // The security category opens the block lazily before its first line.
    auto lazy = switching_test::parse(kE1.doc(R"({"firewall_disable": false, "mtu": 1})"));
    kinds_test::expect_table_texts(parse_e1_link_iface,
                                   kinds_test::table(TARNIX_E1_LINK_SLOTS, {kinds_test::slot_of(lazy.get(), kE1)}),
                                   lazy.get(), {{CATEGORY_SECURITY, block(header, "1 no ip firewall disable\n")}});
    // Without the features, no sFlow or WAN line, and the WAN node's type is not tested.
    test::Env none("TARNIX_FEATURES", "");
    kinds_test::expect_text_for(kE1.doc(R"({"sflow_enable": true, "wan": 1})"), {CATEGORY_ALL}, kE1.text(""));
}

TEST(E1Link, DispatcherGates)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The dispatcher indexes E1 links for NetFlow and sFlow, not for security or multi-WAN.
    kinds_test::expect_texts(kE1.with_users(kFullLink, kFullIp, kUsers),
                             {
                                 {CATEGORY_NETFLOW, kE1.text("1 ip netflow export rx\n")},
                                 {CATEGORY_SFLOW, kE1.text("1 ip sflow export\n")},
                                 {CATEGORY_SECURITY, ""},
                                 {CATEGORY_MULTIWAN, ""},
                                 {CATEGORY_SLA, ""},
                             });
}

TEST(E1Link, BlockFrameAndLevels)
{
    auto doc = switching_test::parse(kE1.with_users(R"({"mtu": 1, "shutdown": true})", kFullIp, kUsers));
    const cJSON *root = doc.get();
    const cJSON *link = kinds_test::slot_of(root, kE1).iface;
    const cJSON *ip = kinds_test::slot_of(root, kE1).ip_iface;
    kinds_test::expect_direct(parse_e1_link_iface, TARNIX_E1_LINK_SLOTS, 0, root, {
        // Only the interface member: its rows and its users ("mtu" is a PPP option, no row of the link).
        {0, CATEGORY_ALL, link, nullptr,
         "0 interface e1 1\n1 shutdown\n1 ppp chap username alice\n2 password aes encrypted 0F\n2 enable\n"
         "1 exit\n0 exit\n"},
        // Only the ip-interface member: the header names it, no users are looked for.
        {0, CATEGORY_ALL, nullptr, ip, "0 interface e1 1\n1 ip address 10.9.0.1/30\n0 exit\n"},
        // The block closes at level 0 whatever its header's level.
        {2, CATEGORY_E1_LINKS, nullptr, ip, "2 interface e1 1\n3 ip address 10.9.0.1/30\n0 exit\n"},
        // MPLS and LDP look at the IP printer alone; without an ip-interface member nothing.
        {0, CATEGORY_MPLS, link, nullptr, ""},
        {0, CATEGORY_LDP, link, ip, ""},
    });
    // Slot order, not document order.
    auto r = convert(kinds_test::doc(R"("e1-links": {"e1 52": {}, "e1 3": {}})"), CATEGORY_E1_LINKS);
    EXPECT_EQ(r.text, block("interface e1 3", "") + block("interface e1 52", "") + "0 \n");
}

TEST(E1Link, PppUsersMatchedToTheirLink)
{
    kinds_test::expect_docs({
        {kE1.with_users("{}", "", "{}"), CATEGORY_ALL, kE1.text("")},
        {kE1.with_users("{}", "", R"({"multilink 1 x": {}, "e1 2 y": {}})"), CATEGORY_ALL, kE1.text("")},
        // A user belongs to the link whose name, then one blank, starts its key:
        // not to "e1 1" when the key names "e1 10", nor where the name stands later in it.
        {kE1.with_users("{}", "", R"({"e1 10 x": {}, "e1 1 z": {"remote-networks": "lan"}, "e1 1/y": {}})"),
         CATEGORY_ALL, kE1.text("1 ppp chap username z\n2 remote networks lan\n1 exit\n")},
        {kE1.with_users("{}", "", R"({"the e1 1 w": {}})"), CATEGORY_ALL, kE1.text("")},
        // A key that is the link's name alone, or with the blank only, has no user part.
        {kE1.with_users("{}", "", R"({"e1 1": {}, "e1 1 ": {}})"), CATEGORY_ALL, kE1.text("")},
        // Users belong to the whole block only.
        {kE1.with_users(R"({"netflow_enable": true})", "", R"({"e1 1 u": {}})"), CATEGORY_NETFLOW,
         kE1.text("1 ip netflow export\n")},
    });
}

// Every link of a conversion finds its users in the same section: links whose
// names are prefixes of each other, users of several links interleaved, each
// link's users in document order, and a member of the wrong type that ends
// the walk of every link reaching it.
TEST(E1Link, PppUsersOfSeveralLinks)
{
    const std::string links = R"("e1-links": {"e1 1": {}, "e1 10": {}, "e1 2": {}})";
    const std::string users = R"({"e1 10 b": {}, "e1 1 z": {}, "e1 2 c": {}, "e1 1 a": {}, "e1 10 y": {}})";
    auto r = convert(kinds_test::doc(links, "", R"("ppp-users": )" + users), CATEGORY_E1_LINKS);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("interface e1 1", "1 ppp chap username z\n1 exit\n1 ppp chap username a\n1 exit\n") +
                          block("interface e1 2", "1 ppp chap username c\n1 exit\n") +
                          block("interface e1 10", "1 ppp chap username b\n1 exit\n1 ppp chap username y\n1 exit\n") +
                          "0 \n");

    // "e1 1" has a user before the wrong member and prints it; "e1 2" prints
    // none of its users, the one after the wrong member included.
    const std::string bad = R"({"e1 1 a": {}, "e1 10 x": 5, "e1 2 c": {}})";
    r = convert(kinds_test::doc(links, "", R"("ppp-users": )" + bad), CATEGORY_E1_LINKS);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 interface e1 1\n1 ppp chap username a\n1 exit\n");
}

TEST(E1Link, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string header = "0 interface e1 1\n";
    const char *func = "print_ifaces_e1_links";
    kinds_test::expect_failures(Kind::e1_link, {
        {kE1.doc(R"({"description": 1})"), header, {log(func, "bad type for string value description (8)")}},
        {kE1.doc(R"({"security-zone": 1})"), header, {log(func, "bad type for string value security-zone (8)")}},
        {kE1.doc(R"({"ppp": {"hostname": 1}})"), header,
         {log("parse_ppp_options", "bad type for string value hostname (8)"), log(func, "can't parse ppp options")}},
        {kE1.with_users("{}", "", "[]"), header, {log(func, "bad type for object value ppp-users (32)")}},
        // A member that is no object fails whichever link it names.
        {kE1.with_users("{}", "", R"({"e1 1 a": {}, "e1 2 b": 1})"), header + "1 ppp chap username a\n1 exit\n",
         {log(func, "bad type for object value e1 2 b (8)")}},
        {kE1.with_users("{}", "", R"({"e1 1 a": {"enable": "yes"}})"), header + "1 ppp chap username a\n",
         {log("parse_ppp_user", "bad type for boolean value enable (16)"), log(func, "can't parse ppp user")}},
        {kE1.doc("{}", R"({"static-addrs": 1})"), header,
         {log("print_ip_interface", "bad type for string(array) value static-addrs (8)\n"),
          log(func, "can't print ip interface")}},
        {kE1.doc(R"({"qos": []})"), header, {log(func, "bad type for object value qos (32)")}},
        {kE1.doc(R"({"qos": {"queues": 1}})"), header,
         {log("parse_interfaces_qos", "bad type for object value queues (8)"),
          log(func, "can't parse interfaces qos")}},
        {kE1.doc(R"({"netflow_enable": 0})"), header,
         {log("parse_netflow_export", "bad type for boolean value netflow_enable (8)"),
          log(func, "can't parse netflow_export")}},
        {kE1.doc(R"({"wan": 1})"), header, {log(func, "bad type for object value wan (8)")}},
        {kE1.doc(R"({"wan": {"enable": 1}})"), header,
         {log("parse_interface_wan", "bad type for boolean value enable (8)"), log(func, "can't parse interface wan")}},
    });
}

TEST(E1Link, StopAndFailedAnswers)
{
    const kinds_test::Answers answers(kE1.with_users(R"({"shutdown": true})", "", R"({"e1 1 u": {"enable": true}})"),
                                      {"0 interface e1 1", "1 shutdown", "1 ppp chap username u", "2 enable", "1 exit",
                                       "0 exit", "0 "});
    for (size_t at = 0; at < answers.size(); ++at)
        answers.expect_stop(at);
    for (size_t at : {0, 1, 2, 4, 5})
        answers.expect_failure(at, failed(Kind::e1_link, {print_error("print_ifaces_e1_links")}));
    answers.expect_failure(
        3, failed(Kind::e1_link, {print_error("parse_ppp_user"), log("print_ifaces_e1_links", "can't parse ppp user")}));
}
