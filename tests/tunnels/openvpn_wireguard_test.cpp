// OpenVPN client and WireGuard tunnels: their rows, remote servers, crypto
// files, peers, the categories that print single rows, failures and answers.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

namespace {

// The OpenVPN parser takes two fixed arguments after the category, where the other kinds take one
// or none.
int openvpn_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_openvpn_tunnel(level, t, cb, cookie, root, category, 0, 0);
}

int wireguard_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_wireguard_tunnel(level, t, cb, cookie, root, category, 0);
}

// Several values test how text is changed on its way out. The remote "2001:DB8::1 0443" is
// expected as 2001:db8::1 port 443, in lower case and without the leading zero. A firewall_disable
// of "x" counts as not true. The PFX password has a type and prints "aes encrypted 1A", while the
// user password has none and prints just "encrypted 2B".
const std::string kOpenvpn = R"("openvpn 1": {"description": "hq", "vrf-instance": "red", "security-zone": "vpn",
  "firewall_disable": "x", "bridge-group": 4, "load-average": 7, "route-nopull": true, "route-metric": 20,
  "history-statistic": false, "mtu": 1450, "remotes": {"198.51.100.7 1194": {}, "2001:DB8::1 0443": {}},
  "protocol": "udp", "tunnel": "tun", "compression": false, "encryption-algorithm": "none",
  "authentication-algorithm": "sha256", "keepalive": 10, "holdtime": 60, "crypto-ca": "none",
  "crypto-private-key": "key.pem", "crypto-cert": "cert.pem", "crypto-ta": "ta.key", "crypto-crl": "crl.pem",
  "crypto-pfx": "id.pfx", "crypto-pfx-password": {"type": "aes", "password": "1A"}, "username": "bob",
  "password": {"password": "2B"}, "tls-enable": true, "ignore-nameserver": false, "enable": true,
  "qos": {"enable": true}, "wan": {"enable": true}, "spanning-tree": {"disable": true}})";

// Here the enable row is not the last one: QoS, WAN and spanning tree follow it. The word "none"
// is also treated by key: it gives "no encryption algorithm", but "crypto ca none" keeps it as a
// plain value.
const char *const kOpenvpnLines =
    "1 description \"hq\"\n"
    "1 ip vrf forwarding red\n"
    "1 security-zone vpn\n"
    "1 no ip firewall disable\n"
    "1 bridge-group 4\n"
    "1 load-average 7\n"
    "1 route-nopull\n"
    "1 route-metric 20\n"
    "1 no history statistics\n"
    "1 mtu 1450\n"
    "1 remote address 198.51.100.7 port 1194\n"
    "1 remote address 2001:db8::1 port 443\n"
    "1 protocol udp\n"
    "1 tunnel tun\n"
    "1 no compression\n"
    "1 no encryption algorithm\n"
    "1 authentication algorithm sha256\n"
    "1 timers keepalive 10\n"
    "1 timers holdtime 60\n"
    "1 crypto ca none\n"
    "1 crypto private-key key.pem\n"
    "1 crypto cert cert.pem\n"
    "1 crypto ta ta.key\n"
    "1 crypto crl crl.pem\n"
    "1 crypto pfx id.pfx password aes encrypted 1A\n"
    "1 username bob\n"
    "1 password encrypted 2B\n"
    "1 tls enable\n"
    "1 no ignore nameserver\n"
    "1 enable\n"
    "1 qos enable\n"
    "1 wan load-balance enable\n"
    "1 spanning-tree disable\n";

// The peers are deliberately out of order, 2, 1, 3, and peer 3 is a number instead of an object.
// The expected text keeps the document's order and gives peer 3 an empty block, not an error.
const std::string kWireguard = R"("wireguard 1": {"description": "mesh", "vrf-instance": "wg", "mtu": 1420,
  "port": 51820, "security-zone": "mesh", "firewall_disable": true, "private-key": "cHJpdmF0ZQ==",
  "address": {"address": "10.9.0.1", "prefix_len": 24}, "load-average": 4, "history-statistic": 0,
  "peers": {"2": {"description": "b", "access-addresses": {"data_type": "prefix", "data": "10.0.0.0/8"},
                  "remote_address": "203.0.113.9", "remote_port": 51820, "preshared-key": {"password": "3C"},
                  "public-key": "cHVibGlj", "keepalive": 25, "enable": false},
            "1": {"public-key": "b25l"}, "3": 7},
  "enable": true})";

const char *const kWireguardLines =
    "1 description \"mesh\"\n"
    "1 ip vrf forwarding wg\n"
    "1 mtu 1420\n"
    "1 port 51820\n"
    "1 security-zone mesh\n"
    "1 ip firewall disable\n"
    "1 private-key cHJpdmF0ZQ==\n"
    "1 ip address 10.9.0.1/24\n"
    "1 load-average 4\n"
    "1 no history statistics\n"
    "1 peer 2\n"
    "2 description \"b\"\n"
    "2 access-addresses prefix 10.0.0.0/8\n"
    "2 remote address 203.0.113.9\n"
    "2 remote port 51820\n"
    "2 pre-shared-key encrypted 3C\n"
    "2 public-key cHVibGlj\n"
    "2 keepalive timeout 25\n"
    "2 no enable\n"
    "1 exit\n"
    "1 peer 1\n"
    "2 public-key b25l\n"
    "1 exit\n"
    "1 peer 3\n"
    "1 exit\n"
    "1 enable\n";

}  // namespace

TEST(Openvpn, RowsByCategory)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string whole = block("openvpn 1", kOpenvpnLines);
    // The bridge group, QoS, WAN and spanning-tree rows sit far apart in the full listing, but
    // each single category still wraps its row in a header and exit of its own.
    expect_direct(openvpn_direct, doc("openvpns", kOpenvpn),
                  {
                      {CATEGORY_ALL, whole.c_str()},
                      {CATEGORY_TUNNELS_OPENVPN, whole.c_str()},
                      {CATEGORY_BRIDGES, "0 tunnel openvpn 1\n1 bridge-group 4\n0 exit\n"},
                      {CATEGORY_VRF, "0 tunnel openvpn 1\n1 ip vrf forwarding red\n0 exit\n"},
                      {CATEGORY_SECURITY,
                       "0 tunnel openvpn 1\n1 security-zone vpn\n1 no ip firewall disable\n0 exit\n"},
                      {CATEGORY_SECURITY_ZONES, "0 tunnel openvpn 1\n1 security-zone vpn\n0 exit\n"},
                      {CATEGORY_QOS, "0 tunnel openvpn 1\n1 qos enable\n0 exit\n"},
                      {CATEGORY_MULTIWAN, "0 tunnel openvpn 1\n1 wan load-balance enable\n0 exit\n"},
                      {CATEGORY_SPANNING_TREE, "0 tunnel openvpn 1\n1 spanning-tree disable\n0 exit\n"},
                      {CATEGORY_MPLS, ""},
                  });
    // An empty tunnel still prints its header and exit when everything is asked for, so the
    // tunnel's existence is not lost. A single category prints nothing for it.
    expect_direct(openvpn_direct, doc("openvpns", R"("openvpn 1": {})"),
                  {{CATEGORY_ALL, "0 tunnel openvpn 1\n0 exit\n"}, {CATEGORY_VRF, ""}});
    // The PFX file without a password, and with a password that lacks its key.
    expect_direct(openvpn_direct, doc("openvpns", R"("openvpn 1": {"crypto-pfx": "a.pfx", "protocol": "none"})"),
                  {{CATEGORY_ALL, "0 tunnel openvpn 1\n1 no protocol\n1 crypto pfx a.pfx\n0 exit\n"}});
    // Without the "password" key the whole PFX row is left out, file name included, and the call
    // does not fail. That differs from the case above, where no password object exists and the
    // file is printed alone.
    expect_direct(openvpn_direct,
                  doc("openvpns", R"("openvpn 1": {"crypto-pfx": "a.pfx", "crypto-pfx-password": {"type": "aes"}})"),
                  {{CATEGORY_ALL, "0 tunnel openvpn 1\n0 exit\n"}});
    test::Env none("TARNIX_FEATURES", "");
    // With the features off, a "wan" that is a number is neither printed nor reported.
    expect_direct(openvpn_direct, doc("openvpns", R"("openvpn 1": {"wan": 1})"), {{CATEGORY_MULTIWAN, ""}});
}

// A broken remote gives three log lines: the remotes parser names the cause, the tunnel parser
// says that the remotes failed, and the walker closes with the tunnel line. Other bad values give
// two.
TEST(Openvpn, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string failed = in_tunnels("can't parse openvpn tunnel");
    // Both helpers fill in the function name that a log line starts from, so a message moved to
    // another function makes the cases fail.
    auto own = [](const std::string &message) { return log_line("parse_openvpn_tunnel", message); };
    auto remotes = [](const std::string &message) { return log_line("parse_openvpn_remotes", message); };
    const std::string remotes_failed = own("can't parse openvpn remotes");
    expect_failures({
        {"a remote of another type after one",
         doc("openvpns", R"("openvpn 1": {"remotes": {"192.0.2.1 1194": {}, "192.0.2.2 1194": 1}})"),
         {remotes("unknown subelement type in 'remote' object(8) - '192.0.2.2 1194'"), remotes_failed, failed},
         "0 tunnel openvpn 1\n1 remote address 192.0.2.1 port 1194\n"},
        {"remotes no object", doc("openvpns", R"("openvpn 1": {"remotes": "x"})"),
         {remotes("bad type for object value remotes (16)"), remotes_failed, failed}, "0 tunnel openvpn 1\n"},
        {"a remote that is no address and port", doc("openvpns", R"("openvpn 1": {"remotes": {"192.0.2.1:1194": {}}})"),
         {remotes("network_ip_parse_address_port failed"), remotes_failed, failed}, "0 tunnel openvpn 1\n"},
        {"bridge group of another type opens the block first",
         doc("openvpns", R"("openvpn 1": {"bridge-group": "4"})"),
         {own("bad type for integer value bridge-group (16)"), failed}, "0 tunnel openvpn 1\n", CATEGORY_BRIDGES},
        {"protocol no string", doc("openvpns", R"("openvpn 1": {"protocol": 1})"),
         {own("bad type for string value protocol (8)"), failed}, "0 tunnel openvpn 1\n"},
        {"compression no boolean", doc("openvpns", R"("openvpn 1": {"compression": 1})"),
         {own("bad type for boolean value compression (8)"), failed}, "0 tunnel openvpn 1\n"},
        {"pfx password type no string",
         doc("openvpns", R"("openvpn 1": {"crypto-pfx": "a", "crypto-pfx-password": {"type": 1, "password": "x"}})"),
         {own("bad type for string value type (8)"), failed}, "0 tunnel openvpn 1\n"},
        {"user password no string", doc("openvpns", R"("openvpn 1": {"password": {"password": 5}})"),
         {own("bad type for string value password (8)"), failed}, "0 tunnel openvpn 1\n"},
        {"qos no object", doc("openvpns", R"("openvpn 1": {"qos": []})"),
         {own("bad type for object value qos (32)"), failed}, "0 tunnel openvpn 1\n"},
    });
}

// Sets no features, because the fixture has no WAN or sFlow key.
TEST(Wireguard, RowsPeersAndCategories)
{
    const std::string whole = block("wireguard 1", kWireguardLines);
    // The peers appear only in the two full listings. Neither the VRF nor the security categories
    // open a peer block.
    expect_direct(wireguard_direct, doc("wireguards", kWireguard),
                  {
                      {CATEGORY_ALL, whole.c_str()},
                      {CATEGORY_TUNNELS_WIREGUARD, whole.c_str()},
                      {CATEGORY_VRF, "0 tunnel wireguard 1\n1 ip vrf forwarding wg\n0 exit\n"},
                      {CATEGORY_SECURITY,
                       "0 tunnel wireguard 1\n1 security-zone mesh\n1 ip firewall disable\n0 exit\n"},
                      {CATEGORY_SECURITY_ZONES, "0 tunnel wireguard 1\n1 security-zone mesh\n0 exit\n"},
                      {CATEGORY_QOS, ""},
                  });
    // Access addresses that have a type but no "data" are passed over without an error, leaving
    // the peer block empty but properly closed.
    expect_direct(wireguard_direct,
                  doc("wireguards", R"("wireguard 1": {"peers": {"1": {"access-addresses": {"data_type": "x"}}}})"),
                  {{CATEGORY_ALL, "0 tunnel wireguard 1\n1 peer 1\n1 exit\n0 exit\n"}, {CATEGORY_VRF, ""}});
}

// An incomplete address fails with the walker's line alone, as the parser logs no cause of its
// own. A wrong type inside a complete address is named.
TEST(Wireguard, Failures)
{
    const std::string failed = in_tunnels("can't parse wireguard tunnel");
    auto own = [](const std::string &message) { return log_line("parse_wireguard_tunnel", message); };
    auto peers = [](const std::string &message) { return log_line("parse_wireguard_peers", message); };
    const std::string peers_failed = own("can't parse wireguard peers");
    // The two kinds of peer failure stop at different points. A key such as "x" is refused before
    // its block is opened, so the output ends with the exit of peer 1. A bad value inside a peer
    // is found after "peer 1" was printed, so that block stays open.
    expect_failures({
        {"address without its prefix length", doc("wireguards", R"("wireguard 1": {"address": {"address": "a"}})"),
         {failed}, "0 tunnel wireguard 1\n"},
        {"an empty address", doc("wireguards", R"("wireguard 1": {"address": {}})"), {failed},
         "0 tunnel wireguard 1\n"},
        {"address text no string", doc("wireguards", R"("wireguard 1": {"address": {"address": 1, "prefix_len": 8}})"),
         {own("bad type for string value address (8)"), failed}, "0 tunnel wireguard 1\n"},
        {"private key no string", doc("wireguards", R"("wireguard 1": {"private-key": 1})"),
         {own("bad type for string value private-key (8)"), failed}, "0 tunnel wireguard 1\n"},
        {"peers no object", doc("wireguards", R"("wireguard 1": {"peers": 1})"),
         {peers("bad type for object value peers (8)"), peers_failed, failed}, "0 tunnel wireguard 1\n"},
        {"a peer key that is no number", doc("wireguards", R"("wireguard 1": {"peers": {"1": {}, "x": {}}})"),
         {peers("bad key 'x' in 'peers' object"), peers_failed, failed}, "0 tunnel wireguard 1\n1 peer 1\n1 exit\n"},
        {"a peer's port no number", doc("wireguards", R"("wireguard 1": {"peers": {"1": {"remote_port": "1"}}})"),
         {peers("bad type for integer value remote_port (16)"), peers_failed, failed},
         "0 tunnel wireguard 1\n1 peer 1\n"},
        {"a peer's enable no boolean", doc("wireguards", R"("wireguard 1": {"peers": {"1": {"enable": 1}}})"),
         {peers("bad type for boolean value enable (8)"), peers_failed, failed}, "0 tunnel wireguard 1\n1 peer 1\n"},
    });
}

TEST(OpenvpnWireguard, StopAndFailureAnswers)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Neither kind has ip-interfaces settings here, so the three closing braces end "wireguards",
    // "tunnels" and the root.
    expect_answers(R"({"tunnels": {"openvpns": {)" + kOpenvpn + R"(}, "wireguards": {)" + kWireguard + "}}}");
}
