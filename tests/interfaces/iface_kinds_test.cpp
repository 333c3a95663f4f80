// Every interface kind in one document: the dispatcher's fixed order of the
// kinds, whatever the order of the document.
#include "interfaces/kinds_support.h"

using kinds_test::block;
using test::convert;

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
