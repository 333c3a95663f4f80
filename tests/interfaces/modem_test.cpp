// Cellular modems: the full "cellular" block, the groups each other category
// selects, the tested types, failures and answers.
#include "interfaces/kinds_support.h"

using namespace kinds_test;

namespace {

// Checks the "cellular" block of modems: its full text, the rows that each narrower category
// selects, value formats, type errors and the callback's answers. The same full document runs
// through two paths. A whole conversion passes the dispatcher, which leaves modems out for several
// categories, while a direct call with a slot table reaches the printer for any category.
// Comparing the two separates what the printer can do from what the dispatcher lets through, so a
// change to either should fail in its own test.
const Iface kModem{"modems", "modem 1", "cellular modem 1"};

// Each key is set to a value that prints something, since some values are silent:
// "compression-disable" prints only when true. Both forms of the switches are covered, for example
// netflow on and sflow off.
const char *const kFullModem = R"({"wan": {"enable": true}, "ipv6_wan": {"enable": true}, "vrf-instance": "red",
    "description": "lte", "device": "usb0", "pin": 42, "firewall_disable": true, "security-zone": "wan",
    "netflow_enable": true, "sflow_enable": false, "profile": 2, "allowed-2g": false, "allowed-3g": false,
    "allowed-4g": true, "compression-disable": true, "mode": "auto", "preferred-mode": "4g", "default-route": true,
    "mru": 1500, "mtu": 1400, "load-average": 30, "history-statistic": true, "qos": {"enable": true},
    "enable": false})";
const char *const kFullIp = R"({"static-addrs": {"10.7.0.1/30": {}}})";

// The order is the printer's and is part of the expectation. The pin 42 is padded to four digits
// as "0042", and "enable" comes last.
const char *const kFullLines =
    "1 wan load-balance enable\n"
    "1 ipv6 wan load-balance enable\n"
    "1 ip vrf forwarding red\n"
    // A modem's address comes from its link: no prefix length.
    "1 ip address 10.7.0.1\n"
    "1 description \"lte\"\n"
    "1 device usb0\n"
    "1 pin 0042\n"
    "1 ip firewall disable\n"
    "1 security-zone wan\n"
    "1 ip netflow export\n"
    "1 no ip sflow export\n"
    "1 profile 2\n"
    "1 no allowed-mode 2g\n"
    "1 no allowed-mode 3g\n"
    "1 allowed-mode 4g\n"
    "1 no compression\n"
    "1 mode auto\n"
    "1 preferred-mode 4g\n"
    "1 default-route\n"
    "1 mru 1500\n"
    "1 mtu 1400\n"
    "1 load-average 30\n"
    "1 history statistics\n"
    "1 qos enable\n"
    "1 no enable\n";

}  // namespace

TEST(Modem, EveryGroupForItsWholeBlockCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    kinds_test::expect_text_for(kModem.doc(kFullModem, kFullIp), {CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_CELLULAR},
                                kModem.text(kFullLines));
    // The addresses' category is a whole-block one too, but the dispatcher
    // neither indexes modems nor attaches their ip-interface members for it.
    kinds_test::expect_text_for(kModem.doc(kFullModem, kFullIp), {CATEGORY_IP_ADDRESSES}, "");
    auto doc = switching_test::parse(kModem.doc(kFullModem, kFullIp));
    // The direct call expects block() and not text(), because the empty line that ends a section
    // is not written by the modem printer.
    kinds_test::expect_table_texts(
        parse_modem_iface, kinds_test::table(TARNIX_MODEM_SLOTS, {kinds_test::slot_of(doc.get(), kModem)}),
        doc.get(), {{CATEGORY_IP_ADDRESSES, block("cellular modem 1", kFullLines)}});
}

TEST(Modem, SingleGroupCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    auto doc = switching_test::parse(kModem.doc(kFullModem, kFullIp));
    const cJSON *root = doc.get();
    const std::string header = "cellular modem 1";
    // Direct calls are needed because the dispatcher prints nothing of a modem for security,
    // multiwan, netflow or sflow. Groups overlap: the netflow row belongs both to the security
    // category and to its own, so moving it affects two expectations.
    kinds_test::expect_table_texts(
        parse_modem_iface, kinds_test::table(TARNIX_MODEM_SLOTS, {kinds_test::slot_of(root, kModem)}),
        root,
        {
            {CATEGORY_VRF, block(header, "1 ip vrf forwarding red\n")},
            {CATEGORY_SECURITY,
             block(header, "1 ip firewall disable\n1 security-zone wan\n1 ip netflow export\n1 no ip sflow export\n")},
            {CATEGORY_MULTIWAN, block(header, "1 wan load-balance enable\n1 ipv6 wan load-balance enable\n")},
            {CATEGORY_QOS, block(header, "1 qos enable\n")},
            {CATEGORY_NETFLOW, block(header, "1 ip netflow export\n")},
            {CATEGORY_SFLOW, block(header, "1 no ip sflow export\n")},
            // In the dispatcher's gate, but no group of a modem.
            {CATEGORY_ROUTING, ""},
            {CATEGORY_SECURITY_ZONES, ""},
        });
}

TEST(Modem, DispatcherGates)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The dispatcher indexes modems for VRF and QoS only among these.
    kinds_test::expect_texts(kModem.doc(kFullModem, kFullIp),
                             {
                                 {CATEGORY_VRF, kModem.text("1 ip vrf forwarding red\n")},
                                 {CATEGORY_QOS, kModem.text("1 qos enable\n")},
                                 {CATEGORY_SECURITY, ""},
                                 {CATEGORY_MULTIWAN, ""},
                                 {CATEGORY_NETFLOW, ""},
                                 {CATEGORY_SFLOW, ""},
                             });
}

TEST(Modem, Values)
{
    // Four digits is a minimum width for the pin and not a limit: 7 becomes "0007" while 12345
    // stays whole. The mode "none" is not printed as a value but turns the line into "no
    // preferred-mode". Where nothing is printed for a key, the header and "exit" still appear,
    // since the category asks for the whole block.
    kinds_test::expect_docs({
        {kModem.doc(R"({"pin": 7})"), CATEGORY_ALL, kModem.text("1 pin 0007\n")},
        {kModem.doc(R"({"pin": 12345})"), CATEGORY_ALL, kModem.text("1 pin 12345\n")},
        {kModem.doc(R"({"preferred-mode": "none"})"), CATEGORY_ALL, kModem.text("1 no preferred-mode\n")},
        {kModem.doc(R"({"allowed-3g": false})"), CATEGORY_ALL, kModem.text("1 no allowed-mode 3g\n")},
        // Compression is on unless disabled: false prints nothing.
        {kModem.doc(R"({"compression-disable": false})"), CATEGORY_ALL, kModem.text("")},
        // The two keys without a test: the switch's "no" form for anything but true.
        {kModem.doc(R"({"load-average": 5, "history-statistic": 1})"), CATEGORY_ALL,
         kModem.text("1 load-average 5\n1 no history statistics\n")},
    });
}

TEST(Modem, DirectCall)
{
    auto doc = switching_test::parse(kModem.doc(R"({"device": "usb0"})", kFullIp));
    const cJSON *root = doc.get();
    // Holds pointers into the parsed document, so doc has to outlive every use of the slot.
    const kinds_test::Slot slot = kinds_test::slot_of(root, kModem);
    // The modem sits in slot 9 yet its header reads "modem 1", so the name does not come from the
    // slot index. At level 2 the header and row move to 2 and 3 while "exit" stays at 0. The last
    // two rows expect no text, and expect_direct then requires the printed flag to remain 0.
    kinds_test::expect_direct(
        parse_modem_iface, TARNIX_MODEM_SLOTS, 9, root,
        {
            {2, CATEGORY_ALL, slot.iface, nullptr, "2 cellular modem 1\n3 device usb0\n0 exit\n"},
            // Only the ip-interface member: header, IP lines, "exit".
            {0, CATEGORY_CELLULAR, nullptr, slot.ip_iface, "0 cellular modem 1\n1 ip address 10.7.0.1\n0 exit\n"},
            {0, CATEGORY_MPLS, slot.iface, nullptr, ""},
            {0, CATEGORY_LDP, slot.iface, slot.ip_iface, ""},
        });
}

TEST(Modem, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Named once because nearly every row ends in this function's message; rows that fail in a
    // helper list the helper's line first.
    const char *func = "print_ifaces_modems";
    // Every key but two has its type tested; each failure follows the header.
    struct Case {
        const char *modem;
        // Innermost message first. The number in brackets is the cJSON type found: 2 true, 4 null,
        // 8 number, 16 string, 64 object. So {"mtu": {}} reports 64, and {"profile": true} reports
        // 2 because a boolean does not pass as an integer. The dispatcher's own lines are left out
        // here, as failed() appends them.
        std::vector<std::string> logs;
    } cases[] = {
        {R"({"wan": 1})", {log(func, "bad type for object value wan (8)")}},
        {R"({"wan": {"enable": 1}})",
         {log("parse_interface_wan", "bad type for boolean value enable (8)"),
          log(func, "can't parse interface wan\n")}},
        {R"({"ipv6_wan": {"enable": 1}})",
         {log("parse_interface_wan", "bad type for boolean value enable (8)"),
          log(func, "can't parse interface ipv6 wan\n")}},
        {R"({"vrf-instance": 1})", {log(func, "bad type for string value vrf-instance (8)")}},
        {R"({"description": 1})", {log(func, "bad type for string value description (8)")}},
        {R"({"device": 1})", {log(func, "bad type for string value device (8)")}},
        {R"({"pin": "1234"})", {log(func, "bad type for integer value pin (16)")}},
        {R"({"load-average": "5"})", {log(func, "bad type for integer value load-average (16)")}},
        {R"({"firewall_disable": 1})", {log(func, "bad type for boolean value firewall_disable (8)")}},
        {R"({"netflow_enable": 1})",
         {log("parse_netflow_export", "bad type for boolean value netflow_enable (8)"),
          log(func, "can't parse netflow_export\n")}},
        {R"({"sflow_enable": "on"})", {log(func, "bad type for boolean value sflow_enable (16)")}},
        {R"({"profile": true})", {log(func, "bad type for integer value profile (2)")}},
        {R"({"allowed-4g": 1})", {log(func, "bad type for boolean value allowed-4g (8)")}},
        {R"({"compression-disable": "yes"})", {log(func, "bad type for boolean value compression-disable (16)")}},
        {R"({"mode": 3})", {log(func, "bad type for string value mode (8)")}},
        {R"({"preferred-mode": null})", {log(func, "bad type for string value preferred-mode (4)")}},
        {R"({"default-route": 1})", {log(func, "bad type for boolean value default-route (8)")}},
        {R"({"mru": "1500"})", {log(func, "bad type for integer value mru (16)")}},
        {R"({"mtu": {}})", {log(func, "bad type for integer value mtu (64)")}},
        {R"({"qos": 1})", {log(func, "bad type for object value qos (8)")}},
        {R"({"enable": "no"})", {log(func, "bad type for boolean value enable (16)")}},
    };
    std::vector<kinds_test::Failure> failures;
    // Each document holds a single bad key, so the text before the failure is the header alone and
    // one expected string serves every row.
    for (const Case &c : cases)
        failures.push_back({kModem.doc(c.modem), "0 cellular modem 1\n", c.logs});
    // The modem member is empty and the fault lies in its ip-interface member, which shows that
    // errors from the shared address printer pass through the modem printer, with a line from
    // each.
    failures.push_back({kModem.doc("{}", R"({"static-addrs": 1})"), "0 cellular modem 1\n",
                        {log("print_ip_interface", "bad type for string(array) value static-addrs (8)\n"),
                         log(func, "can't print ip interface\n")}});
    kinds_test::expect_failures(Kind::modem, failures);
}

TEST(Modem, StopAndFailedAnswers)
{
    // Two rows are enough to place a stop or failure on the header, on a first and a last row, on
    // "exit" and on the empty line, numbered 0 to 4.
    const kinds_test::Answers answers(kModem.doc(R"({"device": "usb0", "profile": 1})"),
                                      {"0 cellular modem 1", "1 device usb0", "1 profile 1", "0 exit", "0 "});
    for (size_t at = 0; at < answers.size(); ++at)
        answers.expect_stop(at);
    for (size_t at = 0; at <= 3; ++at)
        answers.expect_failure(at, failed(Kind::modem, {print_error("print_ifaces_modems")}));
}
