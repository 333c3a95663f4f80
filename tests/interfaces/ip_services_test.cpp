// The service groups of print_ip_interface (helper addresses, SLA responder,
// NAT proxy ARP, ICMP, ARP, TCP, mDNS reflector, subscriber control, IPS
// mode) and the order of all its groups, by direct calls.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "interfaces/ip_support.h"

using namespace ip_test;

namespace {

// One key of every group, and a VRRP group of the interface.
const std::string kEveryGroup = ip_doc(
    R"({"remote-id": "r1", "dhcp-client": {"enable": true, "timeout": 5}, "static-addrs": {"10.0.0.1/24": {}},
        "ipv4-unnumbered": "loopback 1", "http-proxy-profile": "web", "ospf": {"enable": true},
        "isis": {"enable": true}, "rip_metric": 2, "helper-addrs": {"10.9.9.9": {}},
        "sla-responder": {"cisco-enable": true}, "nat-proxy-arp-pool": "pool", "bfd": {"multiplier": 3},
        "icmp": {"redirect": true}, "arp": {"inspection": true}, "route-map": "rm", "tcp": {"adjust-mss": 1400},
        "mdns-reflector": true, "location": "here", "ips-mode": "inline", "mpls-enable": true,
        "ldp-enable": true})",
    ip_test::kPort, R"("vrrps": {"vrrp 1 gigabitethernet 1/0/1": {"enable": true}})");

// Expected output for kEveryGroup, with the level before each text. The VRRP group comes from
// "vrrps" and not from the entry; its block nests at level 2 until the "exit" at level 1.
// "mpls-enable" and "ldp-enable" have no line, so this printer has to pass over them.
const char *const kEveryGroupLines =
    "0 interface gigabitethernet 1/0/1\n"
    "1 ip dhcp information option format-type remote-id r1\n"
    "1 ip address dhcp\n"
    "1 ip dhcp client timeout 5\n"
    "1 ip address 10.0.0.1/24\n"
    "1 ip unnumbered loopback 1\n"
    "1 ip http proxy web\n"
    "1 ip ospf\n"
    "1 isis enable\n"
    "1 ip rip metric 2\n"
    "1 vrrp 1\n"
    "2 enable\n"
    "1 exit\n"
    "1 ip helper-address 10.9.9.9\n"
    "1 ip sla responder cisco\n"
    "1 ip nat proxy-arp pool\n"
    "1 ip bfd multiplier 3\n"
    "1 ip redirects\n"
    "1 ip arp inspection\n"
    "1 ip policy route-map rm\n"
    "1 ip tcp adjust-mss 1400\n"
    "1 ip mdns-reflector\n"
    "1 location here\n"
    "1 service-ips inline\n";

}  // namespace

TEST(IpServices, EveryGroupInItsPlace)
{
    // The document holds a gigabitethernet port, yet CATEGORY_PORTS_OOB must give the same text:
    // the id selects groups and is not compared with the kind of the port.
    for (const int id : Ids{CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_PORTS_GI, CATEGORY_PORTS_OOB}) {
        const auto r = ip4(kEveryGroup, category(id));
        EXPECT_EQ(r.rc, 0) << id;
        EXPECT_EQ(r.text, kEveryGroupLines) << id;
        EXPECT_TRUE(r.logs.empty()) << id;
    }
}

TEST(IpServices, EveryGroupAtTheCallersLevel)
{
    // This frame describes a block that is already open. Its num_space is then the level of the
    // group lines themselves, while for a closed block it is the level of the header and the
    // groups go one deeper.
    ip_test::Frame open;
    open.num_space = 3;
    open.is_printed = 1;
    const auto r = ip4(kEveryGroup, open);
    EXPECT_EQ(r.rc, 0);
    // The substr drops the header line: its text plus 3 characters for the leading "0 " and the
    // newline. Shifting by 2 turns level 1 into 3, the num_space of the frame, and level 2 of the
    // VRRP group into 4.
    EXPECT_EQ(r.text, ip_test::shift(std::string(kEveryGroupLines).substr(std::strlen(ip_test::kPortHeader) + 3), 2));
    // The caller's block is open: nothing marks the enclosing block.
    EXPECT_EQ(r.outer_printed, 0);
}

TEST(IpServices, DhcpCategoryAddsTheHelperAddresses)
{
    // The remote-id and client address lines belong to both categories tried here, so selecting
    // them by one id alone would break the other expectation.
    const auto r = ip4(kEveryGroup, category(CATEGORY_DHCP));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("1 ip dhcp information option format-type remote-id r1\n"
                            "1 ip address dhcp\n"
                            "1 ip dhcp client timeout 5\n"
                            "1 ip helper-address 10.9.9.9\n"));
    // Addresses select neither the client options nor the helpers.
    EXPECT_EQ(ip4(kEveryGroup, category(CATEGORY_IP_ADDRESSES)).text,
              block("1 ip dhcp information option format-type remote-id r1\n"
                    "1 ip address dhcp\n"
                    "1 ip address 10.0.0.1/24\n"
                    "1 ip unnumbered loopback 1\n"));
}

TEST(IpServices, SingleCategories)
{
    // A null `lines` means no output at all, not even the header, which differs from an open block
    // without lines. CATEGORY_TRACKING still opens and closes the VRRP group but leaves out its
    // "enable" line.
    struct Case {
        int id;
        const char *lines;
    } cases[] = {
        {CATEGORY_SLA, "1 ip sla responder cisco\n"},
        {CATEGORY_NAT, "1 ip nat proxy-arp pool\n"},
        {CATEGORY_NAT_SOURCE, "1 ip nat proxy-arp pool\n"},
        {CATEGORY_NAT_DESTINATION, "1 ip nat proxy-arp pool\n"},
        {CATEGORY_SECURITY, "1 service-ips inline\n"},
        {CATEGORY_IPS, "1 service-ips inline\n"},
        {CATEGORY_MDNS_REFLECTOR, "1 ip mdns-reflector\n"},
        {CATEGORY_BRAS, "1 location here\n"},
        {CATEGORY_VRRP, "1 vrrp 1\n2 enable\n1 exit\n"},
        {CATEGORY_TRACKING, "1 vrrp 1\n1 exit\n"},
        {70, "1 ip bfd multiplier 3\n"},
        {CATEGORY_NAT_ALG, nullptr},
        {CATEGORY_IPS_POLICIES, nullptr},
        {CATEGORY_SERVICE_PORTS, nullptr},
        {CATEGORY_PORT_SECURITY, nullptr},
        {CATEGORY_BRIDGES, nullptr},
        {CATEGORY_IPV6, nullptr},
    };
    for (const Case &c : cases) {
        const auto r = ip4(kEveryGroup, category(c.id));
        EXPECT_EQ(r.rc, 0) << c.id;
        EXPECT_EQ(r.text, c.lines ? block(c.lines) : "") << c.id;
    }
}

TEST(IpServices, FeatureGates)
{
    // The keys of this entry all depend on a feature. With the features off the text must be
    // empty, so the header may not be printed before the feature is looked up.
    const std::string doc = ip_doc(
        R"({"mdns-reflector": false, "bras-object-group-name": "any", "location": "l1", "bras-apps-filter": "f1"})");
    {
        // The braces end the life of one Env before the next is made. An empty value switches
        // these groups off, even when their own category is asked for.
        test::Env features("TARNIX_FEATURES", "");
        for (const int id : Ids{CATEGORY_ALL, CATEGORY_MDNS_REFLECTOR, CATEGORY_BRAS})
            EXPECT_EQ(ip4(doc, category(id)).text, "") << id;
    }
    {
        // The feature decides whether there is a line and the value decides its form: false gives
        // a "no" line, not silence.
        test::Env features("TARNIX_FEATURES", "MDNS-REFLECTOR");
        EXPECT_EQ(ip4(doc).text, block("1 no ip mdns-reflector\n"));
        EXPECT_EQ(ip4(doc, category(CATEGORY_BRAS)).text, "");
    }
    {
        test::Env features("TARNIX_FEATURES", "BRAS");
        EXPECT_EQ(ip4(doc).text, block("1 service-subscriber-control any\n"
                                       "1 location l1\n"
                                       "1 subscriber-control application-filter f1\n"));
        EXPECT_EQ(ip4(doc, category(CATEGORY_MDNS_REFLECTOR)).text, "");
    }
}

TEST(IpServices, SubscriberControlGroup)
{
    // Only the exact word "any" stands for every subscriber.
    EXPECT_EQ(ip4(ip_doc(R"({"bras-object-group-name": "ANY"})"), category(CATEGORY_BRAS)).text,
              block("1 service-subscriber-control object-group ANY\n"));
    EXPECT_EQ(ip4(ip_doc(R"({"bras-object-group-name": "subs", "bras-apps-filter": "apps"})")).text,
              block("1 service-subscriber-control object-group subs\n"
                    "1 subscriber-control application-filter apps\n"));
    const auto r = ip4(ip_doc(R"({"bras-object-group-name": "any", "location": 5})"));
    EXPECT_EQ(r.rc, -1);
    // The number in brackets is the cJSON type of the value found: 8 for a number, like the 5
    // here. In other failures 2 is true, 16 a string and 32 an array.
    EXPECT_EQ(r.logs, ip_log("bad type for string value location (8)"));
}

TEST(IpServices, HelperAddresses)
{
    // The output does not follow the key order: the listed addresses come first, then the VRRP
    // group, then the gateway. An address is the name of its member, and {} and {"any": 1} as
    // content make no difference.
    const std::string doc = ip_doc(R"({"helper-addr-gateway-ip": "10.0.0.254", "helper-addr-vrrp-group": 4,
                                       "helper-addrs": {"10.0.0.5": {}, "10.0.0.6": {"any": 1}}})");
    EXPECT_EQ(ip4(doc, category(CATEGORY_DHCP)).text, block("1 ip helper-address 10.0.0.5\n"
                                                            "1 ip helper-address 10.0.0.6\n"
                                                            "1 ip helper-address vrrp-group 4\n"
                                                            "1 ip helper-address gateway-ip 10.0.0.254\n"));
    // The list must be an object with objects as members, so an array of valid addresses is
    // refused. The messages are compared exactly, including the newline that ends the first two.
    struct Case {
        const char *entry;
        std::string log;
    } cases[] = {
        {R"({"helper-addrs": {"10.0.0.5": "yes"}})",
         "unknown subelement type in 'helper-addrs' object(16) - '10.0.0.5'\n"},
        {R"({"helper-addrs": ["10.0.0.5"]})", "bad type for string(array) value helper-addrs (32)\n"},
        {R"({"helper-addr-gateway-ip": 10})", "bad type for string value helper-addr-gateway-ip (8)"},
    };
    for (const Case &c : cases) {
        const auto r = ip4(ip_doc(c.entry), category(CATEGORY_DHCP));
        EXPECT_EQ(r.rc, -1) << c.entry;
        EXPECT_EQ(r.logs, ip_log(c.log)) << c.entry;
    }
}

TEST(IpServices, SlaResponder)
{
    // Both ports are printed before both switches, and cisco before quarn in each pair, although
    // the keys stand otherwise. A false switch does not hold back its port.
    const std::string doc = ip_doc(R"({"sla-responder": {"quarn-enable": false, "cisco-enable": true,
                                                          "quarn-port": 862, "cisco-port": 1167}})");
    EXPECT_EQ(ip4(doc, category(CATEGORY_SLA)).text, block("1 ip sla responder cisco port 1167\n"
                                                           "1 ip sla responder quarn port 862\n"
                                                           "1 ip sla responder cisco\n"
                                                           "1 no ip sla responder quarn\n"));
    // An empty object opens the block and prints nothing else.
    auto r = ip4(ip_doc(R"({"sla-responder": {}})"), category(CATEGORY_SLA));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block(""));
    EXPECT_EQ(r.outer_printed, 1);

    // A helper prints the responder and logs under its own name, so a failure inside it leaves two
    // entries: its reason first, then the caller's message.
    const char *const step = "parse_interfaces_ip_sla_responder";
    const std::string caller = "can't parse interfaces ip sla responder\n";
    struct Case {
        const char *sla;
        std::string log;
    } cases[] = {
        {R"({"cisco-port": "1167"})", "bad type for integer value cisco-port (16)"},
        {R"({"quarn-port": true})", "bad type for integer value quarn-port (2)"},
        {R"({"cisco-enable": 1})", "bad type for boolean value cisco-enable (8)"},
        {R"({"quarn-enable": "no"})", "bad type for boolean value quarn-enable (16)"},
    };
    for (const Case &c : cases) {
        r = ip4(ip_doc(std::string(R"({"sla-responder": )") + c.sla + "}"));
        EXPECT_EQ(r.rc, -1) << c.sla;
        EXPECT_EQ(r.logs, (std::vector<std::string>{log(step, c.log), log("print_ip_interface", caller)})) << c.sla;
    }
    // A value that is no object is refused by print_ip_interface before the helper runs, hence the
    // single log entry and the missing header.
    r = ip4(ip_doc(R"({"sla-responder": "on"})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, ip_log("bad type for object value sla-responder (16)"));
    EXPECT_EQ(r.text, "");

    // Answers of the step's own lines.
    EXPECT_EQ(ip4(doc, {}, 2, 1).rc, 1);
    // The answer 1 above asks to stop and comes back unchanged. The answer 3 is a failure: it
    // becomes -1 and is logged by the helper and then by the caller.
    r = ip4(doc, {}, 2, 3);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), (std::vector<std::string>{print_error(step), log("print_ip_interface", caller)}));
}

TEST(IpServices, IcmpOnlyFalseSwitchesOff)
{
    // Unlike in C, 0 counts as on here, and so does null. The unreachables line comes first in
    // either key order.
    struct Case {
        const char *icmp;
        const char *lines;
    } cases[] = {
        {R"({"unreachable": 0, "redirect": false})", "1 ip unreachables\n1 no ip redirects\n"},
        {R"({"unreachable": false, "redirect": null})", "1 no ip unreachables\n1 ip redirects\n"},
        {R"({"redirect": true, "unreachable": true})", "1 ip unreachables\n1 ip redirects\n"},
        // The IPv6 keys belong to the IPv6 printer.
        {R"({"unreachable-v6": false, "redirect-v6": false})", nullptr},
        {R"({})", nullptr},
    };
    for (const Case &c : cases) {
        const auto r = ip4(ip_doc(std::string(R"({"icmp": )") + c.icmp + "}"));
        EXPECT_EQ(r.rc, 0) << c.icmp;
        EXPECT_EQ(r.text, c.lines ? block(c.lines) : "") << c.icmp;
    }
    const auto r = ip4(ip_doc(R"({"icmp": true})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, ip_log("bad type for object value icmp (2)"));
}

TEST(IpServices, ArpAndTcp)
{
    // Inspection treats the string "yes" as off, the reverse of the ICMP switches, where 0 and
    // null mean on. One shared reader for both would change the output of one of them.
    EXPECT_EQ(
        ip4(ip_doc(R"({"arp": {"inspection": "yes", "reachable-time": 30000}, "tcp": {"adjust-mss": 1360}})")).text,
        block("1 ip arp reachable-time 30000\n1 no ip arp inspection\n1 ip tcp adjust-mss 1360\n"));
    // Empty objects leave the block closed here, while an empty "sla-responder" prints the header.
    EXPECT_EQ(ip4(ip_doc(R"({"arp": {}, "tcp": {}})")).text, "");
    struct Case {
        const char *entry;
        std::string log;
    } cases[] = {
        {R"({"arp": 1})", "bad type for object value arp (8)"},
        {R"({"tcp": [1360]})", "bad type for object value tcp (32)"},
    };
    for (const Case &c : cases) {
        const auto r = ip4(ip_doc(c.entry));
        EXPECT_EQ(r.rc, -1) << c.entry;
        EXPECT_EQ(r.logs, ip_log(c.log)) << c.entry;
    }
}

TEST(IpServices, MdnsReflectorIsTyped)
{
    // A string is an error for this switch, while ARP inspection accepts one and reads it as off.
    const auto r = ip4(ip_doc(R"({"mdns-reflector": "on"})"), category(CATEGORY_MDNS_REFLECTOR));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, ip_log("bad type for boolean value mdns-reflector (16)"));
}

TEST(IpServices, NatPoolAndIpsModeAreStrings)
{
    for (const char *entry : {R"({"nat-proxy-arp-pool": 1})", R"({"ips-mode": false})"}) {
        const auto r = ip4(ip_doc(entry));
        EXPECT_EQ(r.rc, -1) << entry;
        // A failing ASSERT leaves the test, so logs[0] below is not read from an empty vector.
        ASSERT_EQ(r.logs.size(), 1u) << entry;
        EXPECT_NE(r.logs[0].find("bad type for string value"), std::string::npos) << entry;
    }
}

TEST(IpServices, EveryLineStopsAndFails)
{
    const std::string all = kEveryGroupLines;
    // The text has 24 lines, so the loop runs from 1 to 23 and does not try position 0.
    const int lines = (int)std::count(all.begin(), all.end(), '\n');
    for (int line = 1; line < lines; ++line) {
        auto r = ip4(kEveryGroup, {}, line, 1);
        EXPECT_EQ(r.rc, 1) << line;
        // The text must be a beginning of the full output. Its length is not checked, so an empty
        // text would pass too.
        EXPECT_EQ(all.compare(0, r.text.size(), r.text), 0) << line;
        EXPECT_TRUE(r.logs.empty()) << line;
        // A negative answer is not handed through: -5 comes back as -1, with at least one log
        // entry.
        r = ip4(kEveryGroup, {}, line, -5);
        EXPECT_EQ(r.rc, -1) << line;
        EXPECT_FALSE(r.logs.empty()) << line;
    }
}
