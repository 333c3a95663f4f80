// IP-in-IP tunnels: their rows, the IP settings asked for every category
// (opening the block themselves), the gates and the failures.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

namespace {

// Sets ipv6_wan as well as wan, yet kLines expects only the plain WAN row: for this kind the IPv6
// setting must leave no trace in the output.
const std::string kTunnel = R"("ip4ip4 3": {"description": "dc", "ttl": 32, "dscp": 46, "mtu": 1480,
  "load-average": 5, "history-statistic": true, "security-zone": "trust", "firewall_disable": false,
  "netflow_enable": true, "sflow_enable": true, "local-address": "192.0.2.1", "remote-address": "192.0.2.2",
  "wan": {"enable": true}, "ipv6_wan": {"enable": true}, "qos": {"policy-output": "shape"}, "enable": false})";
// The key under ifaces is the tunnel's own name, which ties these settings to its block. This is a
// bare member without outer braces, because doc() joins it into the document.
const std::string kIp =
    R"("ip-interfaces": {"ifaces": {"ip4ip4 3": {"static-addrs": {"10.3.0.1/30": {}}, "ospf": {"cost": 10}}}})";

// The order is part of the check. The IP address and OSPF rows, which come from ip-interfaces,
// stand between the remote address and the WAN row, and the enable row closes the list. The
// leading digit is the level: 1 for rows inside the block, 0 for its header and exit.
const char *const kLines =
    "1 description \"dc\"\n"
    "1 ttl 32\n"
    "1 dscp 46\n"
    "1 mtu 1480\n"
    "1 load-average 5\n"
    "1 history statistics\n"
    "1 security-zone trust\n"
    "1 no ip firewall disable\n"
    "1 ip netflow export\n"
    "1 ip sflow export\n"
    "1 local address 192.0.2.1\n"
    "1 remote address 192.0.2.2\n"
    "1 ip address 10.3.0.1/30\n"
    "1 ip ospf cost 10\n"
    "1 wan load-balance enable\n"
    "1 service-policy output shape\n"
    "1 no enable\n";

// Gives the parser the argument order that expect_direct calls with: the root moves ahead of the
// category and a fixed last argument is added.
int ip4ip4_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_ip4ip4_tunnel(level, t, cb, cookie, root, category, 0);
}

}  // namespace

TEST(Ip4ip4, RowsByCategory)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The rows below keep only c_str() pointers into this string, so it has to stay alive and
    // unchanged until expect_direct returns.
    const std::string whole = block("ip4ip4 3", kLines);
    expect_direct(ip4ip4_direct, doc("ip4ip4s", kTunnel, kIp),
                  {
                      {CATEGORY_ALL, whole.c_str()},
                      {CATEGORY_TUNNELS_IP4IP4, whole.c_str()},
                      {CATEGORY_IP_ADDRESSES, "0 tunnel ip4ip4 3\n1 local address 192.0.2.1\n"
                                              "1 remote address 192.0.2.2\n1 ip address 10.3.0.1/30\n0 exit\n"},
                      {CATEGORY_SECURITY, "0 tunnel ip4ip4 3\n1 security-zone trust\n1 no ip firewall disable\n"
                                          "1 ip netflow export\n1 ip sflow export\n0 exit\n"},
                      {CATEGORY_SECURITY_ZONES, "0 tunnel ip4ip4 3\n1 security-zone trust\n0 exit\n"},
                      {CATEGORY_NETFLOW, "0 tunnel ip4ip4 3\n1 ip netflow export\n0 exit\n"},
                      {CATEGORY_SFLOW, "0 tunnel ip4ip4 3\n1 ip sflow export\n0 exit\n"},
                      {CATEGORY_MULTIWAN, "0 tunnel ip4ip4 3\n1 wan load-balance enable\n0 exit\n"},
                      // Only the IP printers, which open the block for their own lines.
                      {CATEGORY_OSPF, "0 tunnel ip4ip4 3\n1 ip ospf cost 10\n0 exit\n"},
                      {CATEGORY_VRF, ""},
                  });
    // The IP printers open the block, and the QoS line after them stays below the header.
    expect_direct(ip4ip4_direct, doc("ip4ip4s", kTunnel, kIp),
                  {{CATEGORY_QOS, "0 tunnel ip4ip4 3\n1 service-policy output shape\n0 exit\n"}});
    // Without the features: no sFlow and no WAN line, and "wan" is not looked at.
    test::Env none("TARNIX_FEATURES", "");
    // The netflow value "x" is no boolean but raises no error: it prints the "no" form, as a false
    // would. The sFlow category on its own leaves no header either.
    expect_direct(ip4ip4_direct,
                  doc("ip4ip4s", R"("ip4ip4 3": {"sflow_enable": true, "wan": 1, "netflow_enable": "x"})"),
                  {{CATEGORY_ALL, "0 tunnel ip4ip4 3\n1 no ip netflow export\n0 exit\n"}, {CATEGORY_SFLOW, ""}});
}

// Each case gives the log lines from the innermost function outwards, then the text already
// printed when the parser gave up. That text never ends in "0 exit", since a failure leaves the
// block open. The number in brackets is the cJSON type found: 8 is a number, 16 a string, 32 an
// array. With CATEGORY_MULTIWAN the bad "wan" is caught before the header, so nothing is printed.
TEST(Ip4ip4, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string failed = in_tunnels("can't parse ip4ip4 tunnel");
    expect_failures({
        {"wan and a qos that is no object", doc("ip4ip4s", R"("ip4ip4 3": {"wan": {"enable": true}, "qos": 7})"),
         {log_line("parse_ip4ip4_tunnel", "bad type for object value qos (8)"), failed},
         "0 tunnel ip4ip4 3\n1 wan load-balance enable\n"},
        {"wan that is no object", doc("ip4ip4s", R"("ip4ip4 3": {"wan": []})"),
         {log_line("parse_ip4ip4_tunnel", "bad type for object value wan (32)"), failed}, "", CATEGORY_MULTIWAN},
        {"QoS printer failing", doc("ip4ip4s", R"("ip4ip4 3": {"qos": {"enable": "x"}})"),
         {log_line("parse_interfaces_qos", "bad type for boolean value enable (16)"),
          log_line("parse_ip4ip4_tunnel", "can't parse interfaces qos\n"), failed},
         "0 tunnel ip4ip4 3\n"},
    });
}

TEST(Ip4ip4, StopAndFailureAnswers)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Uses the full fixture with its IP settings, so rows from the IP printers take part too.
    expect_answers(doc("ip4ip4s", kTunnel, kIp));
}
