// Every interface kind in one document: the dispatcher's fixed order of the
// kinds, whatever the order of the document.
#include "interfaces/kinds_support.h"

using kinds_test::block;
using test::convert;

// Compares the text printed for one document holding many interface kinds with golden text built
// by hand. One test converts a whole document, and the other calls parse_iface directly for the
// MPLS and LDP categories. The order of output is part of what is checked: port-channel 3 comes
// first with its 3.1 and 3.1.2, then gigabitethernet 1/0/2 with its own two, although the document
// lists qinqs before subs and both before ports and trunks.
TEST(IfaceKinds, FixedOrderOfTheKinds)
{
    const std::string doc = kinds_test::doc(
        R"("modems": {"modem 2": {"profile": 1}},
           "e1-links": {"e1 4": {"shutdown": true}},
           "service-ports": {"service-port 1": {"shutdown": false}},
           "multilinks": {"multilink 2": {"mrru": 1600}},
           "loopbacks": {"loopback 5": {"shutdown": true}},
           "qinqs": {"gigabitethernet 1/0/2.10.20": {}, "port-channel 3.1.2": {}},
           "subs": {"gigabitethernet 1/0/2.10": {}, "port-channel 3.1": {}},
           "ports": {"gigabitethernet 1/0/2": {"mtu": 1}},
           "trunks": {"port-channel 3": {"mtu": 2}})",
        R"("gigabitethernet 1/0/2.10.20": {}, "port-channel 3.1.2": {}, "gigabitethernet 1/0/2.10": {},
           "port-channel 3.1": {}, "loopback 5": {"static-addrs": {"192.0.2.5/32": {}}})",
        R"("ppp-users": {"e1 4 u": {"enable": true}})");
    auto r = convert(doc);
    EXPECT_EQ(r.rc, 0);
    // An interface given as an empty object still gets its block. The loopback prints its own
    // shutdown before the address found under ip-interfaces, and e1 4 picks up user u through the
    // ppp-users key "e1 4 u". The closing "0 " line comes once, after the last kind, not after
    // each one.
    EXPECT_EQ(r.text, block("interface port-channel 3", "1 mtu 2\n") + block("interface port-channel 3.1", "") +
                          block("interface port-channel 3.1.2", "") +
                          block("interface gigabitethernet 1/0/2", "1 mtu 1\n") +
                          block("interface gigabitethernet 1/0/2.10", "") +
                          block("interface gigabitethernet 1/0/2.10.20", "") +
                          block("interface loopback 5", "1 shutdown\n1 ip address 192.0.2.5/32\n") +
                          block("interface multilink 2", "1 mrru 1600\n") +
                          block("interface service-port 1", "1 no shutdown\n") +
                          block("interface e1 4", "1 shutdown\n1 ppp chap username u\n2 enable\n1 exit\n") +
                          block("cellular modem 2", "1 profile 1\n") + "0 \n");
    EXPECT_TRUE(r.logs.empty());
}

// The MPLS walk asks every kind for its IP printer's lines alone: the
// forwarding line needs no block, so no kind opens one, closes one or marks
// the section for its empty line.
TEST(IfaceKinds, MplsAndLdpOnlyTheIpPrintersLines)
{
    const std::string ip = R"({"mpls-enable": true, "ldp-enable": true})";
    // The shutdown, netflow_enable and PPP user entries are there to be left out: in either
    // category a line from one of them would break the exact comparison below.
    auto doc = switching_test::parse(kinds_test::doc(
        R"("trunks": {"port-channel 2": {"shutdown": true}}, "subs": {"port-channel 2.5": {"shutdown": true}},
           "loopbacks": {"loopback 1": {"shutdown": true}},
           "multilinks": {"multilink 1": {"shutdown": true, "netflow_enable": true}},
           "e1-links": {"e1 1": {"shutdown": true, "netflow_enable": true}},
           "modems": {"modem 1": {"device": "usb0", "netflow_enable": true}})",
        R"("port-channel 2": )" + ip + R"(, "port-channel 2.5": )" + ip + R"(, "loopback 1": )" + ip +
            R"(, "multilink 1": )" + ip + R"(, "e1 1": )" + ip + R"(, "modem 1": )" + ip,
        R"("ppp-users": {"e1 1 u": {"enable": true}, "multilink 1 v": {"enable": true}})"));
    // These stand in the order the kinds are walked, since the expected texts are joined from them
    // in sequence.
    const char *const names[] = {"port-channel 2", "port-channel 2.5", "loopback 1",
                                 "multilink 1",    "e1 1",             "modem 1"};
    std::string forwarding, ldp;
    for (const char *name : names) {
        // The modem reads "interface modem 1" here, not the "cellular modem" header that its own
        // block has.
        forwarding += std::string("0 forwarding interface ") + name + "\n";
        // The LDP block is the IP printer's own, at the kind's header level.
        ldp += block(std::string("interface ") + name, "");
    }
    const struct {
        int category;
        std::string text;
    } cases[] = {{CATEGORY_MPLS, forwarding}, {CATEGORY_LDP, ldp}};
    for (const auto &c : cases) {
        // The items passed in are borrowed from doc, which has to outlive both passes, and the
        // second pass walks the same tree as the first.
        auto r = switching_test::call([&](config_print_cb cb, void *cookie) {
            return parse_iface(0, cJSON_GetObjectItem(doc.get(), "interfaces"),
                               cJSON_GetObjectItem(doc.get(), "ip-interfaces"), cb, cookie, doc.get(), c.category,
                               nullptr, 0);
        });
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
        EXPECT_TRUE(r.logs.empty()) << c.category;
    }
}
