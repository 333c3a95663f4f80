// GRE tunnels and their sub-interfaces read their rows' members in one pass
// over the tunnel: each row still takes the first member of its key in any
// case of A to Z, and a wrong type fails at its own row, after the rows
// before it.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

namespace {

int gre_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_gre_tunnel(level, t, cb, cookie, root, category, 0);
}

int sub_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_tunnels_sub(level, t, cb, cookie, root, category);
}

}  // namespace

TEST(GreMembers, FirstMemberOfAKeyInAnyCase)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    expect_direct(gre_direct,
                  doc("gres", R"("gre 1": {"Enable": false, "MTU": 1400, "mtu": 1500, "enable": true,
                      "Remote-Address": "198.51.100.1", "remote-address": "198.51.100.2", "KEY": 7, "key": 8,
                      "nhrp": {"holding-time": 60}, "NHRP": {"holding-time": 70}, "Security-Zone": "lan"})"),
                  {{CATEGORY_ALL, "0 tunnel gre 1\n1 key 7\n1 mtu 1400\n1 security-zone lan\n"
                                  "1 remote address 198.51.100.1\n1 ip nhrp holding-time 60\n1 no enable\n0 exit\n"},
                   {CATEGORY_IP_ADDRESSES, "0 tunnel gre 1\n1 remote address 198.51.100.1\n0 exit\n"}});
    expect_direct(sub_direct,
                  doc("subs", R"("gre 1.2": {"Mtu": 9000, "mtu": 1500, "VRF-instance": "red", "vrf-instance": "blue",
                      "Spanning-Tree": {"disable": true}})"),
                  {{CATEGORY_ALL, "0 tunnel gre 1.2\n1 ip vrf forwarding red\n1 mtu 9000\n1 spanning-tree disable\n"
                                  "0 exit\n"},
                   {CATEGORY_VRF, "0 tunnel gre 1.2\n1 ip vrf forwarding red\n0 exit\n"}});
}

TEST(GreMembers, AWrongTypeFailsAtItsRow)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // "mode" stands before "mtu" in the tunnel but is read after it.
    expect_failures({{"mode", doc("gres", R"("gre 1": {"mode": 1, "mtu": 1400, "tunnel-source": "mgmt"})"),
                      {log_line("parse_gre_tunnel", "bad type for string value mode (8)"),
                       in_tunnels("can't parse gre tunnel")},
                      "0 tunnel gre 1\n1 mtu 1400\n1 tunnel-source vrf mgmt\n"}});
    // A row its category does not select does not read its member.
    expect_direct(gre_direct, doc("gres", R"("gre 1": {"mode": 1, "local-address": "192.0.2.1"})"),
                  {{CATEGORY_IP_ADDRESSES, "0 tunnel gre 1\n1 local address 192.0.2.1\n0 exit\n"}});
    expect_failures({{"sub spanning-tree",
                      R"({"tunnels": {"gres": {"gre 1": {}}, "subs": {"gre 1.1": {"spanning-tree": 1, "mtu": 1}}}})",
                      {log_line("parse_tunnels_sub", "bad type for object value spanning-tree (8)"),
                       in_tunnels("can't parse sub GRE tunnel")},
                      "0 tunnel gre 1\n0 exit\n0 tunnel gre 1.1\n1 mtu 1\n"}});
}
