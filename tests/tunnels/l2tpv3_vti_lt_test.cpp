// L2TPv3, VTI and LT tunnels: their rows in order, the categories that
// print single rows, the feature gates and the failures.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

namespace {

// Drops the root, because parse_l2tpv3_tunnel does not take one: no ip-interfaces settings can
// reach this kind, and its fixture has none.
int l2tpv3_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *, int category)
{
    return parse_l2tpv3_tunnel(level, t, cb, cookie, category);
}

// Passes the root on, since the address and OSPF rows of a vti come from ip-interfaces and not
// from the tunnel object.
int vti_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_vti_tunnel(level, t, cb, cookie, root, category, 0);
}

int lt_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_lt_tunnel(level, t, cb, cookie, root, category, 0);
}

// The history-statistic value is the number 1, not true, and is expected as "no history
// statistics": only a JSON true gives the positive form. The false values under spanning-tree and
// enable have to print their "no" rows instead of being left out.
const std::string kL2tpv3 = R"("l2tpv3 1": {"description": "pw", "protocol": "udp", "local_port": 1701,
  "remote_port": 1702, "local_session_id": 10, "remote_session_id": 20, "local_cookie": "0A0B",
  "remote_cookie": "0C0D", "mtu": 1500, "load-average": 5, "history-statistic": 1, "bridge-group": 3,
  "local-address": "192.0.2.1", "remote-address": "192.0.2.2", "qos": {"enable": true},
  "spanning-tree": {"disable": false}, "enable": false})";

// Sets NetFlow and sFlow to false, so this kind covers the "no" forms of both rows, while the
// ip4ip4 and lt fixtures cover the positive ones.
const std::string kVti = R"("vti 2": {"description": "ipsec", "ttl": 64, "dscp": 8, "mtu": 1400, "load-average": 1,
  "history-statistic": true, "vrf-instance": "red", "security-zone": "vpn", "firewall_disable": true,
  "netflow_enable": false, "sflow_enable": false, "local-interface": "gigabitethernet 1/0/1",
  "local-address": "192.0.2.1", "remote-address": "192.0.2.2", "qos": {"enable": true}, "wan": {"enable": true},
  "enable": true})";
// Named after the tunnel, "vti 2", so that its address and cost land in that block. Having no
// outer braces lets both doc() and the joined document of the last test use it.
const std::string kVtiIp = R"("ip-interfaces": {"ifaces": {"vti 2": {"static-addrs": {"10.2.0.1/30": {}},
  "ospf": {"cost": 5}}}})";

// Here firewall_disable is the number 0 and prints "no ip firewall disable". Both WAN objects are
// set, and this kind prints a row for each.
const std::string kLt = R"("lt 1": {"description": "to vrf", "peer-lt": 2, "load-average": 9,
  "history-statistic": false, "mtu": 1500, "vrf-instance": "blue", "security-zone": "in", "firewall_disable": 0,
  "netflow_enable": true, "sflow_enable": true, "wan": {"enable": true}, "ipv6_wan": {"enable": true},
  "enable": true})";
// Holds an address but no OSPF settings, so the expected text has one IP row.
const std::string kLtIp = R"("ip-interfaces": {"ifaces": {"lt 1": {"static-addrs": {"10.1.0.1/30": {}}}}})";

}  // namespace

// Leaves TARNIX_FEATURES alone: the fixture has neither an sFlow nor a WAN key, the settings whose
// rows depend on it in the other tests.
TEST(L2tpv3, RowsByCategory)
{
    const std::string whole = block("l2tpv3 1", "1 description \"pw\"\n1 protocol udp\n1 local port 1701\n"
                                                "1 remote port 1702\n1 local session-id 10\n1 remote session-id 20\n"
                                                "1 local cookie 0A0B\n1 remote cookie 0C0D\n1 mtu 1500\n"
                                                "1 load-average 5\n1 no history statistics\n1 bridge-group 3\n"
                                                "1 local address 192.0.2.1\n1 remote address 192.0.2.2\n"
                                                "1 qos enable\n1 no spanning-tree disable\n1 no enable\n");
    // A category for which this kind has no row expects an empty string, which means that not even
    // the header and exit are printed. The header is thus opened by the first matching row, not by
    // the call itself.
    expect_direct(l2tpv3_direct, doc("l2tpv3s", kL2tpv3),
                  {
                      {CATEGORY_ALL, whole.c_str()},
                      {CATEGORY_TUNNELS_L2TPV3, whole.c_str()},
                      {CATEGORY_BRIDGES, "0 tunnel l2tpv3 1\n1 bridge-group 3\n0 exit\n"},
                      {CATEGORY_IP_ADDRESSES,
                       "0 tunnel l2tpv3 1\n1 local address 192.0.2.1\n1 remote address 192.0.2.2\n0 exit\n"},
                      {CATEGORY_QOS, "0 tunnel l2tpv3 1\n1 qos enable\n0 exit\n"},
                      {CATEGORY_SPANNING_TREE, "0 tunnel l2tpv3 1\n1 no spanning-tree disable\n0 exit\n"},
                      {CATEGORY_VRF, ""},
                      {CATEGORY_SECURITY, ""},
                      {CATEGORY_MPLS, ""},
                  });
    // Keys that are missing print nothing and are no error. Without either address the IP category
    // stays empty, although the tunnel itself exists.
    expect_direct(l2tpv3_direct, doc("l2tpv3s", R"("l2tpv3 1": {"local_port": 1701, "bridge-group": 5})"),
                  {{CATEGORY_ALL, "0 tunnel l2tpv3 1\n1 local port 1701\n1 bridge-group 5\n0 exit\n"},
                   {CATEGORY_IP_ADDRESSES, ""}});
    // The spanning-tree failure line of this kind ends in a line break.
    auto root = parse(doc("l2tpv3s", R"("l2tpv3 1": {"spanning-tree": {"cost": "x"}})"));
    // Calls the parser directly, not through the code that walks the tunnels, so the logs below
    // lack the closing line that in_tunnels() builds for the other failures. The tree in root must
    // outlive this call, because the parser works on a pointer into it.
    const test::Result r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_l2tpv3_tunnel(0, first_tunnel(root.get()), cb, cookie, CATEGORY_SPANNING_TREE);
    });
    EXPECT_EQ(r.rc, -1);
    // Compares the whole list, so the order counts too: the spanning-tree printer reports the
    // string (cJSON type 16) first, then the tunnel parser adds its own line.
    EXPECT_EQ(r.logs,
              (std::vector<std::string>{log_line("parse_interface_stp", "bad type for integer value cost (16)"),
                                        log_line("parse_l2tpv3_tunnel", "can't parse stp for tunnel l2tpv3 1\n")}));
}

TEST(Vti, RowsByCategory)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // QoS comes before WAN here, the reverse of the ip4ip4 order. Both follow the IP rows, and the
    // enable row is last.
    const std::string whole =
        block("vti 2", "1 description \"ipsec\"\n1 ttl 64\n1 dscp 8\n1 mtu 1400\n1 load-average 1\n"
                       "1 history statistics\n1 ip vrf forwarding red\n1 security-zone vpn\n1 ip firewall disable\n"
                       "1 no ip netflow export\n1 no ip sflow export\n1 local interface gigabitethernet 1/0/1\n"
                       "1 local address 192.0.2.1\n1 remote address 192.0.2.2\n1 ip address 10.2.0.1/30\n"
                       "1 ip ospf cost 5\n1 qos enable\n1 wan load-balance enable\n1 enable\n");
    // The IP category joins two sources in one block: the tunnel's end points, then the address
    // from ip-interfaces. The local interface is not part of it and shows up only in the whole
    // listings.
    expect_direct(vti_direct, doc("vtis", kVti, kVtiIp),
                  {
                      {CATEGORY_ALL, whole.c_str()},
                      {CATEGORY_TUNNELS_VTI, whole.c_str()},
                      {CATEGORY_IP_ADDRESSES, "0 tunnel vti 2\n1 local address 192.0.2.1\n1 remote address 192.0.2.2\n"
                                              "1 ip address 10.2.0.1/30\n0 exit\n"},
                      {CATEGORY_VRF, "0 tunnel vti 2\n1 ip vrf forwarding red\n0 exit\n"},
                      {CATEGORY_SECURITY, "0 tunnel vti 2\n1 security-zone vpn\n1 ip firewall disable\n"
                                          "1 no ip netflow export\n1 no ip sflow export\n0 exit\n"},
                      {CATEGORY_SECURITY_ZONES, "0 tunnel vti 2\n1 security-zone vpn\n0 exit\n"},
                      {CATEGORY_NETFLOW, "0 tunnel vti 2\n1 no ip netflow export\n0 exit\n"},
                      {CATEGORY_SFLOW, "0 tunnel vti 2\n1 no ip sflow export\n0 exit\n"},
                      {CATEGORY_OSPF, "0 tunnel vti 2\n1 ip ospf cost 5\n0 exit\n"},
                      {CATEGORY_QOS, "0 tunnel vti 2\n1 qos enable\n0 exit\n"},
                      {CATEGORY_MULTIWAN, "0 tunnel vti 2\n1 wan load-balance enable\n0 exit\n"},
                      {CATEGORY_BRIDGES, ""},
                  });
    // The ttl row is already out when the bad qos is met, so it stays in the expected text. This
    // shows that values are checked as the rows are reached, not all up front.
    expect_failures({{"qos that is no object", doc("vtis", R"("vti 2": {"ttl": 1, "qos": "x"})"),
                      {log_line("parse_vti_tunnel", "bad type for object value qos (16)"),
                       in_tunnels("can't parse vti tunnel")},
                      "0 tunnel vti 2\n1 ttl 1\n"}});
}

TEST(Lt, RowsByCategory)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The mtu row follows the history row in this kind, whereas for vti it comes before the load
    // average. Rows of the two kinds therefore can't be swapped in the expected text.
    const std::string whole =
        block("lt 1", "1 description \"to vrf\"\n1 peer lt 2\n1 load-average 9\n1 no history statistics\n"
                      "1 mtu 1500\n1 ip vrf forwarding blue\n1 security-zone in\n1 no ip firewall disable\n"
                      "1 ip netflow export\n1 ip sflow export\n1 ip address 10.1.0.1/30\n"
                      "1 wan load-balance enable\n1 ipv6 wan load-balance enable\n1 enable\n");
    // An lt has no local or remote address in its fixture, so the IP category shows just the row
    // from ip-interfaces. Multi-WAN prints the IPv4 row ahead of the IPv6 one.
    expect_direct(lt_direct, doc("lts", kLt, kLtIp),
                  {
                      {CATEGORY_ALL, whole.c_str()},
                      {CATEGORY_TUNNELS_LT, whole.c_str()},
                      {CATEGORY_VRF, "0 tunnel lt 1\n1 ip vrf forwarding blue\n0 exit\n"},
                      {CATEGORY_SECURITY, "0 tunnel lt 1\n1 security-zone in\n1 no ip firewall disable\n"
                                          "1 ip netflow export\n1 ip sflow export\n0 exit\n"},
                      {CATEGORY_SECURITY_ZONES, "0 tunnel lt 1\n1 security-zone in\n0 exit\n"},
                      {CATEGORY_NETFLOW, "0 tunnel lt 1\n1 ip netflow export\n0 exit\n"},
                      {CATEGORY_SFLOW, "0 tunnel lt 1\n1 ip sflow export\n0 exit\n"},
                      {CATEGORY_IP_ADDRESSES, "0 tunnel lt 1\n1 ip address 10.1.0.1/30\n0 exit\n"},
                      {CATEGORY_MULTIWAN,
                       "0 tunnel lt 1\n1 wan load-balance enable\n1 ipv6 wan load-balance enable\n0 exit\n"},
                      {CATEGORY_QOS, ""},
                  });
    test::Env none("TARNIX_FEATURES", "");
    // Both WAN values are numbers, which would fail the object check if it ran. An empty result
    // without a failure proves that the gate comes before the type check.
    expect_direct(lt_direct, doc("lts", R"("lt 1": {"wan": 1, "ipv6_wan": 2, "sflow_enable": true})"),
                  {{CATEGORY_MULTIWAN, ""}, {CATEGORY_SFLOW, ""}});
    // Needed because the empty list above would otherwise still hold, and the bad ipv6_wan below
    // would be skipped instead of reported.
    test::Env all("TARNIX_FEATURES", nullptr);
    // The last case is an l2tpv3 document, so its header, function name and closing log line all
    // belong to that kind and not to lt.
    expect_failures({{"ipv6_wan that is no object", doc("lts", R"("lt 1": {"ipv6_wan": 2})"),
                      {log_line("parse_lt_tunnel", "bad type for object value ipv6_wan (8)"),
                       in_tunnels("can't parse lt tunnel")},
                      "0 tunnel lt 1\n"},
                     // Rows without a test of their own are integers all the same.
                     {"a peer that is no number", doc("lts", R"("lt 1": {"peer-lt": "x"})"),
                      {log_line("parse_lt_tunnel", "bad type for integer value peer-lt (16)"),
                       in_tunnels("can't parse lt tunnel")},
                      "0 tunnel lt 1\n"},
                     {"a bridge group that is no number", doc("l2tpv3s", R"("l2tpv3 1": {"bridge-group": "x"})"),
                      {log_line("parse_l2tpv3_tunnel", "bad type for integer value bridge-group (16)"),
                       in_tunnels("can't parse l2tpv3 tunnel")},
                      "0 tunnel l2tpv3 1\n"}});
}

TEST(L2tpv3VtiLt, StopAndFailureAnswers)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Joins all three kinds in one document by hand: the "}}" after kLt closes "lts" and
    // "tunnels", and the last brace closes the root. Only the vti brings IP settings, because
    // adding kLtIp would repeat the ip-interfaces key in the same object.
    expect_answers(R"({"tunnels": {"l2tpv3s": {)" + kL2tpv3 + R"(}, "vtis": {)" + kVti + R"(}, "lts": {)" + kLt +
                   "}}, " + kVtiIp + "}");
}
