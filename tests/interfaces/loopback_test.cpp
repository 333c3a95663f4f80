// Loopbacks and the service port: their blocks, category sets, closing levels,
// failures and answers.
#include "interfaces/kinds_support.h"

using namespace kinds_test;

namespace {

// Checks the text, return codes and log lines of the loopback and service-port printers, both
// through whole-document conversions and through direct calls with a hand-built slot table.
// Conversions go through the dispatcher, so they also show which categories reach a printer and
// end with the section's empty line. Direct calls show the printer alone, including its starting
// level and the flag that tells the caller something was printed. Stop and failure tests make the
// output callback answer differently on one chosen line, counted from 0.
const Iface kLoopback{"loopbacks", "loopback 1", "interface loopback 1"};

// The history value is the number 1, not true, so the expected line is "no history statistics".
// Changing it to true would change what the tests below cover.
const char *const kFullLoopback = R"({"vrf-instance": "red", "track-id": 2, "shutdown": true,
    "description": "router id", "load-average": 5, "history-statistic": 1})";
const char *const kFullIp = R"({"static-addrs": {"192.0.2.1/32": {}}})";

// The address is attached to every document built here, so each expected text without an address
// line also shows that the service port ignores it.
std::string service_doc(const std::string &port)
{
    return kinds_test::kind_doc("service-ports", "service-port 1", port, R"({"static-addrs": {"192.0.2.9/24": {}}})");
}

}  // namespace

TEST(Loopback, CategorySets)
{
    // The rows follow the printer's order, with the address last; the modem's block puts it right
    // after the VRF instead.
    const std::string all = "1 ip vrf forwarding red\n1 shutdown track 2\n1 shutdown\n1 description \"router id\"\n"
                            "1 load-average 5\n1 no history statistics\n1 ip address 192.0.2.1/32\n";
    // An empty string means no header, no "exit" and no empty section line either, since text()
    // would add all three.
    kinds_test::expect_texts(kLoopback.doc(kFullLoopback, kFullIp),
                             {
                                 {CATEGORY_ALL, kLoopback.text(all)},
                                 {CATEGORY_INTERFACES, kLoopback.text(all)},
                                 {CATEGORY_LOOPBACKS, kLoopback.text(all)},
                                 // The other categories open the block lazily before their rows.
                                 {CATEGORY_VRF, kLoopback.text("1 ip vrf forwarding red\n")},
                                 {CATEGORY_TRACKING, kLoopback.text("1 shutdown track 2\n")},
                                 {CATEGORY_IP_ADDRESSES, kLoopback.text("1 ip address 192.0.2.1/32\n")},
                                 {CATEGORY_QOS, ""},
                                 {CATEGORY_PORT_CHANNELS, ""},
                             });
}

TEST(Loopback, BlockFrame)
{
    // An empty object still counts as an interface: "{}" gives a header and "exit" for the
    // whole-block categories, but nothing for VRF, which has no row to open the block. An empty
    // string passed to doc() is different, as it leaves the member out of the document.
    kinds_test::expect_docs({
        {kLoopback.doc("{}"), CATEGORY_ALL, kLoopback.text("")},
        {kLoopback.doc("{}"), CATEGORY_LOOPBACKS, kLoopback.text("")},
        {kLoopback.doc("{}"), CATEGORY_VRF, ""},
        // Only an ip-interface member: the header names it; no tracking is asked for.
        {kLoopback.doc("", kFullIp), CATEGORY_ALL, kLoopback.text("1 ip address 192.0.2.1/32\n")},
        {kLoopback.doc("", "{}"), CATEGORY_LOOPBACKS, kLoopback.text("")},
        // Slot order, not document order.
        {kinds_test::doc(R"("loopbacks": {"loopback 32": {"shutdown": false}, "loopback 2": {}})"), CATEGORY_ALL,
         block("interface loopback 2", "") + block("interface loopback 32", "1 no shutdown\n") + "0 \n"},
    });
}

TEST(Loopback, DirectCall)
{
    auto doc = switching_test::parse(R"({"loopback 4": {"load-average": 1}, "lo": {}})");
    // Only "loopback 4" gets a slot, number 3; "lo" stays in the document without one and must not
    // print. An index outside the table would throw from at() in table().
    auto loopbacks =
        kinds_test::table(TARNIX_LOOPBACK_SLOTS, {{3, cJSON_GetObjectItem(doc.get(), "loopback 4"), nullptr}});
    int outer = 0;
    // Starting at level 2 puts the header at 2 and the row at 3, yet "exit" is expected at level
    // 0. The section's empty line is absent here because the printer leaves it to its caller, and
    // the flag is set to 1 instead.
    auto r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_ifaces_loopbacks(2, loopbacks.data(), cb, cookie, doc.get(), CATEGORY_ALL, &outer, 0);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "2 interface loopback 4\n3 load-average 1\n0 exit\n");
    EXPECT_EQ(outer, 1);
    // A null table is refused with -1 and a logged check naming the argument, before any slot is
    // read.
    r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_ifaces_loopbacks(0, nullptr, cb, cookie, doc.get(), CATEGORY_ALL, &outer, 0);
    });
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(checks_of(r), std::vector<std::string>{"parse_ifaces_loopbacks: PTR_IS_NULL: loopbacks"});
}

TEST(Loopback, Failures)
{
    const std::string header = "0 interface loopback 1\n";
    // The numbers in the messages are cJSON types: 8 is a number and 32 an array. The header is
    // expected in both cases because the bad value is met only after the block has opened.
    kinds_test::expect_failures(
        Kind::loopback,
        {
            {kLoopback.doc(R"({"vrf-instance": 1})"), header,
             {log("print_loopback_iface", "bad type for string value vrf-instance (8)")}},
            {kLoopback.doc(R"({"description": []})"), header,
             {log("print_loopback_iface", "bad type for string value description (32)")}},
        });
}

TEST(Loopback, StopAndFailedAnswers)
{
    const kinds_test::Answers answers(
        kinds_test::doc(R"("loopbacks": {"loopback 1": {"track-id": 1}, "loopback 2": {}})"),
        {"0 interface loopback 1", "1 shutdown track 1", "0 exit", "0 interface loopback 2", "0 exit", "0 "});
    for (size_t at = 0; at < answers.size(); ++at)
        answers.expect_stop(at);
    for (size_t at : {0, 3})
        answers.expect_failure(at, failed(Kind::loopback, {print_error("print_loopback_iface")}));
    // The tracking row is printed by a helper, so the helper's error comes first and the loopback
    // printer adds its own line before the dispatcher's two.
    answers.expect_failure(1, failed(Kind::loopback, {print_error("parse_tracking"),
                                                      log("print_loopback_iface", "tracking parsing error\n")}));
    answers.expect_failure(2, failed(Kind::loopback, {print_error("print_loopback_iface")}));
}

TEST(ServicePort, CategorySets)
{
    // The shutdown value is the number 1, and anything but true gives the "no" form, hence "no
    // shutdown".
    const std::string doc = service_doc(R"({"shutdown": 1, "dynamic-policy": true, "description": "oob"})");
    // Its ip-interface settings never print, not even for the addresses' category.
    const std::string text = block("interface service-port 1",
                                   "1 no shutdown\n1 service-policy dynamic\n1 description \"oob\"\n") + "0 \n";
    kinds_test::expect_text_for(doc, {CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_SERVICE_PORTS}, text);
    kinds_test::expect_text_for(doc, {CATEGORY_IP_ADDRESSES, CATEGORY_LOOPBACKS, CATEGORY_QOS}, "");
    kinds_test::expect_text_for(service_doc("{}"), {CATEGORY_ALL}, block("interface service-port 1", "") + "0 \n");
}

TEST(ServicePort, ClosesAtItsHeadersLevel)
{
    auto doc = switching_test::parse(R"({"service-port 1": {"dynamic-policy": false}})");
    const cJSON *port = cJSON_GetObjectItem(doc.get(), "service-port 1");
    // The closing line must follow the header's level: level 3 gives "3 interface", a row at 4 and
    // "3 exit". The loopback and modem printers close at level 0 whatever their level, so the
    // three cannot share one expectation.
    for (int level : {0, 1, 3}) {
        auto ports = kinds_test::table(TARNIX_SERVICE_PORT_SLOTS, {{0, port, nullptr}});
        int outer = 0;
        auto r = switching_test::call([&](config_print_cb cb, void *cookie) {
            return parse_ifaces_service_ports(level, ports.data(), cb, cookie, doc.get(), CATEGORY_ALL, &outer);
        });
        EXPECT_EQ(r.rc, 0);
        const std::string header = std::to_string(level);
        EXPECT_EQ(r.text, header + " interface service-port 1\n" + std::to_string(level + 1) +
                              " no service-policy dynamic\n" + header + " exit\n");
        EXPECT_EQ(outer, 1);
    }
    // Without its interface member there is no block.
    auto ports = kinds_test::table(TARNIX_SERVICE_PORT_SLOTS, {{0, nullptr, port}});
    // The node sits in the ip-interface half of the slot, so the slot is not empty but still
    // yields no text. The printed flag is passed as null, which the printer must accept.
    auto r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_ifaces_service_ports(0, ports.data(), cb, cookie, doc.get(), CATEGORY_ALL, nullptr);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

TEST(ServicePort, FailuresAndAnswers)
{
    const kinds_test::Answers answers(service_doc(R"({"shutdown": true, "description": "d"})"),
                                      {"0 interface service-port 1", "1 shutdown", "1 description \"d\"", "0 exit",
                                       "0 "});
    for (size_t at = 0; at < answers.size(); ++at)
        answers.expect_stop(at);
    answers.expect_failure(0, failed(Kind::service_port, {print_error("print_service_port_iface")}));
    answers.expect_failure(1, failed(Kind::service_port, {print_error("print_service_port_iface")}));
    // The description printer's failure adds only the summary line.
    answers.expect_failure(2, failed(Kind::service_port, {print_error("json_print_desc_attr")}));
    answers.expect_failure(3, failed(Kind::service_port, {print_error("print_service_port_iface")}));
    // A description of the wrong type is caught by the service-port printer before the helper is
    // called, so here the log names the printer.
    kinds_test::expect_failures(Kind::service_port,
                                {{service_doc(R"({"description": 1})"), "0 interface service-port 1\n",
                                  {log("print_service_port_iface", "bad type for string value description (8)")}}});
}
