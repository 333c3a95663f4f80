// Remote-access servers: PPTP and L2TP with their PPP users, OpenVPN with its
// joined lists, WireGuard with its peers, by direct call.
#include <string>
#include <vector>

#include "vpn/vpn_support.h"

using namespace vpn_test;

namespace {

// A PPP user's key holds the kind, the server and the user name, and the name may contain spaces,
// as in "bob smith". The servers srv and srv1 share a prefix, and srv exists under both PPTP and
// L2TP, so a loose match of kind or server would hand users to the wrong block. Some values have
// an unexpected type on purpose: the rekey flag of l2 is 1 and firewall_disable is "x", and both
// print as the "no" form.
const std::string kDoc = R"json({"ppp-users": {"pptp srv alice": {"password": {"type": "8", "password": "UPW"}}, "pptp srv bob smith": {}, "pptp srv1 carol": {}, "l2tp srv dave": {}},
 "remote-access": {
 "pptp-servers": {"srv": {"description": "d", "MTU": 1400, "mppe-enable": true, "authentication-mode": "local", "authentication": {"chap": true, "pap": false}, "authentication-required": false, "dscp": 5,
     "local-address": {"addr-type": "address", "address": "10.0.0.1"}, "remote-address": {"addr-range-type": "address-range", "address-range": {"start_address": "10.0.0.10", "end_address": "10.0.0.20"}},
     "outside-address": {"iface-addr-type": "interface", "interface": "gigabitethernet 1/0/1"}, "dns-servers": "dns", "wins-servers": "wins", "security-zone": "trusted", "enable": true},
   "srv1": {"mppe-enable": false, "authentication-required": true, "local-address": {"addr-type": "object-group", "object-group": "og"}, "remote-address": {"addr-range-type": "address-range", "address-range": {"start_address": "10.0.0.10", "end_address": "10.0.0.10"}}}},
 "l2tp-servers": {"srv": {"description": "l", "MTU": 1300, "dscp": 6, "authentication-mode": "radius", "remote-address": {"addr-range-type": "object-group", "object-group": "pool"}, "outside-address": {"iface-addr-type": "address", "address": "192.0.2.1"},
     "ipsec-authentication-method": "pre-shared-key", "ipsec-authentication-psk": {"type": "8", "password": "L2PSK"}, "ipsec-ike-rekey": true, "ike-proposals": {"a": {}, "b": {}}, "ipsec-proposals": {"c": {}}, "enable": false},
   "l2": {"ipsec-authentication-method": "none", "ipsec-ike-rekey": 1}},
 "openvpn-servers": {"ovpn": {"description": "o", "network": {"address": "10.8.0.0", "prefix_len": 24}, "protocol": "udp", "tunnel": "ip", "address-range": {"start_address": "10.8.0.10", "end_address": "10.8.0.20"}, "port": 1194, "duplicate-cn": true,
     "addresses": {"alice": {"prefix": {"address": "10.8.1.0", "prefix_len": 30}, "address": "10.8.1.1"}},
     "routes": {"10.0.0.0/24": {}, "10.1.0.0/16": {}}, "dns-servers": {"8.8.8.8": {}}, "wins-servers": {},
     "redirect-gateway": false, "client-max": 10, "client-isolation": true, "compression": false, "tls-enable": true, "encryption-algorithm": "none", "authentication-algorithm": "sha256", "login-list": "default", "keepalive": 10, "holdtime": 60,
     "crypto-ca": "ca", "crypto-dh": "dh", "crypto-private-key": "key", "crypto-cert": "cert", "crypto-ta": "ta", "crypto-crl": "crl", "crypto-pfx": "p.pfx", "crypto-pfx-password": {"type": "8", "password": "PFXPW"}, "security-zone": "vpn", "bridge-group": 3,
     "spanning-tree": {"cost": 20}, "enable": true}},
 "wireguard-servers": {"wg": {"description": "w", "mtu": 1420, "network": {"address": "10.9.0.0", "prefix_len": 24}, "firewall_disable": "x", "vrf-instance": "blue", "port": 51820, "local-address": {"address": "10.9.0.1", "prefix_len": 24}, "private-key": "PRIV=", "security-zone": "wg",
     "peers": {"1": {"description": "p1", "access-addresses": {"data_type": "address", "data": "10.9.0.2"}, "preshared-key": {"password": "WGPSK"}, "public-key": "PUB1=", "enable": true}, "2": {"enable": false}}, "enable": true}}
}})json";

// Here each server block has its own empty line. False for authentication-required prints
// "authentication required disable", and true prints the "no" form. A range whose ends are equal
// shrinks to one address, as in srv1. OpenVPN routes share one line, joined by commas, and its
// empty wins-servers list leaves the bare line "1 ". The WireGuard pre-shared key has no type in
// kDoc, so no number stands before "encrypted". PPTP names an object group for its DNS servers,
// where OpenVPN lists addresses.
const std::string kFull = R"(0 remote-access pptp srv
1 description "d"
1 mtu 1400
1 encryption mppe
1 authentication mode local
1 authentication method chap
1 no authentication method pap
1 authentication required disable
1 dscp 5
1 local-address ip-address 10.0.0.1
1 remote-address address-range 10.0.0.10-10.0.0.20
1 outside-address interface gigabitethernet 1/0/1
1 dns-servers object-group dns
1 wins-servers object-group wins
1 security-zone trusted
1 username alice
2 password 8 encrypted UPW
1 exit
1 username bob smith
1 exit
1 enable
0 exit
0 
0 remote-access pptp srv1
1 no encryption mppe
1 no authentication required disable
1 local-address object-group og
1 remote-address address-range 10.0.0.10
1 username carol
1 exit
0 exit
0 
0 remote-access l2tp srv
1 description "l"
1 mtu 1300
1 dscp 6
1 authentication mode radius
1 remote-address object-group pool
1 outside-address ip-address 192.0.2.1
1 ipsec authentication method pre-shared-key
1 ipsec authentication pre-shared-key 8 encrypted L2PSK
1 ipsec ike rekey enable
1 ipsec ike proposal a
1 ipsec ike proposal b
1 ipsec proposal c
1 username dave
1 exit
1 no enable
0 exit
0 
0 remote-access l2tp l2
1 no ipsec authentication method
1 no ipsec ike rekey enable
0 exit
0 
0 remote-access openvpn ovpn
1 description "o"
1 network 10.8.0.0/24
1 protocol udp
1 tunnel ip
1 address-range 10.8.0.10-10.8.0.20
1 port 1194
1 duplicate-cn
1 username alice
2 subnet 10.8.1.0/30
2 ip address 10.8.1.1
1 exit
1 route 10.0.0.0/24,10.1.0.0/16
1 dns-server 8.8.8.8
1 
1 no redirect-gateway
1 client-max 10
1 client-isolation
1 no compression
1 tls enable
1 no encryption algorithm
1 authentication algorithm sha256
1 login authentication default
1 timers keepalive 10
1 timers holdtime 60
1 crypto ca ca
1 crypto dh dh
1 crypto private-key key
1 crypto cert cert
1 crypto ta ta
1 crypto crl crl
1 crypto pfx p.pfx password 8 encrypted PFXPW
1 security-zone vpn
1 bridge-group 3
1 spanning-tree cost 20
1 enable
0 exit
0 
0 remote-access wireguard wg
1 description "w"
1 mtu 1420
1 network 10.9.0.0/24
1 no ip firewall disable
1 ip vrf forwarding blue
1 port 51820
1 local-address 10.9.0.1/24
1 private-key PRIV=
1 security-zone wg
1 peer 1
2 description "p1"
2 access-addresses address 10.9.0.2
2 pre-shared-key encrypted WGPSK
2 public-key PUB1=
2 enable
1 exit
1 peer 2
2 no enable
1 exit
1 enable
0 exit
0 
)";

// The server blocks of kFull whose headers start with `header`, each with its empty line.
std::string servers(const std::string &header)
{
    std::string text;
    // Searching again from one past the last header finds the next server of the same kind. The
    // space that ends the callers' header text keeps the kind a whole word. A header that never
    // occurs gives an empty string.
    for (size_t from = kFull.find(header); from != std::string::npos; from = kFull.find(header, from + 1)) {
        // Nested users and peers close with "1 exit", so the level in the searched text makes the
        // match skip them and stop at the server's own end.
        const size_t to = kFull.find("0 exit\n0 \n", from);
        // The 10 is the length of the closing text: seven characters for "0 exit\n" and three for
        // "0 \n".
        text += kFull.substr(from, to + 10 - from);
    }
    return text;
}

// Builds a JSON document, unlike vpn_test::remote_access, whose result goes to run() and
// expect_cases(). `rest` is pasted in after the remote-access value, so it must bring its own
// leading comma; it is how a case adds ppp-users, which sits beside remote-access and not inside
// it.
std::string remote_access(const std::string &members, const std::string &rest = "")
{
    return R"({"remote-access": )" + members + rest + "}";
}

// `server` is the JSON object of a single server named o, which is the name the expected headers
// carry.
std::string openvpn(const std::string &server)
{
    return remote_access(R"({"openvpn-servers": {"o": )" + server + "}}");
}

std::string wireguard(const std::string &server)
{
    return remote_access(R"({"wireguard-servers": {"w": )" + server + "}}");
}

// Makes an object with `count` distinct keys of exactly `length` characters, to give a joined list
// a known size. For example, routes(2, 3) gives {"rr0": {}, "rr1": {}}, and a count of 0 gives {}.
std::string routes(int count, int length)
{
    std::string members;
    for (int i = 0; i < count; ++i) {
        std::string key = std::to_string(i);
        // The padding goes in front, so the index stays at the end and keeps the keys apart.
        // `length` must be at least the number of digits in the index, or the unsigned subtraction
        // wraps and insert throws.
        key.insert(0, static_cast<size_t>(length) - key.size(), 'r');
        members += (i ? ", \"" : "\"") + key + "\": {}";
    }
    return "{" + members + "}";
}

}  // namespace

TEST(RemoteAccess, EveryKindInItsFixedOrder)
{
    for (int category : {CATEGORY_ALL, CATEGORY_REMOTE_ACCESS}) {
        const test::Result r = run(kDoc, "remote-access", vpn_test::remote_access(category));
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kFull) << category;
        // The values of unexpected type in kDoc and its empty list are accepted silently, so even
        // this document must log nothing.
        EXPECT_TRUE(r.logs.empty());
    }
}

TEST(RemoteAccess, CategoriesSelectOneKind)
{
    // CATEGORY_SECURITY selects nothing here, although the log names of these functions contain
    // "security"; the wider categories that do print these servers are the two in the test above.
    // An unselected category still returns 0.
    const struct {
        int category;
        std::string text;
    } selections[] = {
        {CATEGORY_REMOTE_ACCESS_PPTP, servers("0 remote-access pptp ")},
        {CATEGORY_REMOTE_ACCESS_L2TP, servers("0 remote-access l2tp ")},
        {CATEGORY_REMOTE_ACCESS_OPENVPN, servers("0 remote-access openvpn ")},
        {CATEGORY_REMOTE_ACCESS_WIREGUARD, servers("0 remote-access wireguard ")},
        {CATEGORY_SECURITY, ""},
        {CATEGORY_IKE, ""},
    };
    for (const auto &s : selections) {
        const test::Result r = run(kDoc, "remote-access", vpn_test::remote_access(s.category));
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, s.text) << s.category;
    }
}

TEST(RemoteAccess, ServerLines)
{
    const std::string lists = R"({"routes": {"10.0.0.0/24": {}}, "wins-servers": {}})";
    // At the limit, "dns-server " takes 11 characters and the key 413, together 424; the level is
    // not counted. A pfx password without its type drops the whole pfx line, file name included,
    // while a pfx with no password prints alone. Of the four PPP users only "pptp s a" belongs to
    // s: "pptp sa b" names another server, "pptp s" has no user name and "l2tp s c" is of another
    // kind.
    expect_cases("remote-access", vpn_test::remote_access(), {
        {"empty wireguard server", wireguard("{}"), "0 remote-access wireguard w\n0 exit\n0 \n"},
        {"wireguard network without its length", wireguard(R"({"network": {"address": "10.0.0.0"}})"),
         "0 remote-access wireguard w\n0 exit\n0 \n"},
        {"an empty list prints an empty line", openvpn(lists),
         "0 remote-access openvpn o\n1 route 10.0.0.0/24\n1 \n0 exit\n0 \n"},
        {"pfx password without its type", openvpn(R"({"crypto-pfx": "f", "crypto-pfx-password": {"password": "X"}})"),
         "0 remote-access openvpn o\n0 exit\n0 \n"},
        {"pfx alone", openvpn(R"({"crypto-pfx": "f", "protocol": "none"})"),
         "0 remote-access openvpn o\n1 no protocol\n1 crypto pfx f\n0 exit\n0 \n"},
        // 425 bytes hold 424 characters and the NUL.
        {"the joined line at its limit", openvpn(R"({"dns-servers": )" + routes(1, 413) + "}"),
         "0 remote-access openvpn o\n1 dns-server " + std::string(412, 'r') + "0\n0 exit\n0 \n"},
        {"a PPTP server's users only", remote_access(R"({"pptp-servers": {"s": {}}})", R"(, "ppp-users": {"pptp s a": {}, "pptp sa b": {}, "pptp s": {}, "l2tp s c": {}})"),
         "0 remote-access pptp s\n1 username a\n1 exit\n0 exit\n0 \n"},
    });
}

TEST(RemoteAccess, Failures)
{
    // These lines come from the common caller and stand last in a case's list, after the reasons
    // logged further in. A case without one, such as a PPTP server that is no object, failed
    // before the function for its kind was called.
    const std::string pptp_failed = log_line("parse_security_remote_access", "can't parse security remote access pptp\n");
    const std::string l2tp_failed = log_line("parse_security_remote_access", "can't parse security remote access l2tp\n");
    const std::string ovpn_failed =
        log_line("parse_security_remote_access", "can't parse security remote access openvpn\n");
    const std::string wg_failed =
        log_line("parse_security_remote_access", "can't parse security remote access wireguard\n");
    // Output stops at the bad member, with no exit lines for the blocks still open. A bad PPP user
    // fails the server even when its key names no server: with a, x and b, user a is printed in
    // full and b is never reached. A joined line one character too long prints nothing of itself.
    // OpenVPN refuses a user name with spaces before printing it, though PPP users may have them.
    // A WireGuard local-address without its length fails, with only the caller's line logged,
    // while a network without one is just left out.
    expect_cases("remote-access", vpn_test::remote_access(), {
        {"remote-access no object", remote_access("[]"), "", -1,
         {log_line("parse_security_remote_access", "bad type for object value remote-access (32)")}},
        {"a PPTP server no object", remote_access(R"({"pptp-servers": {"s": 1}})"), "", -1,
         {log_line("parse_security_remote_access", "bad type for object value s (8)")}},
        {"an unsupported address type", remote_access(R"({"pptp-servers": {"s": {"local-address": {"addr-type": "interface"}}}})"),
         "0 remote-access pptp s\n", -1,
         {log_line("parse_security_remote_access_pptp", "type interface is not supported"), pptp_failed}},
        {"a range without its end", remote_access(R"({"l2tp-servers": {"s": {"remote-address": {"addr-range-type": "address-range", "address-range": {"start_address": "1.1.1.1"}}}}})"),
         "0 remote-access l2tp s\n", -1,
         {log_line("parse_security_remote_access_l2tp", "address-range has no start or end"), l2tp_failed}},
        {"a PPP user no object", remote_access(R"({"l2tp-servers": {"s": {"enable": true}}})", R"(, "ppp-users": {"x": 1})"),
         "0 remote-access l2tp s\n", -1,
         {log_line("parse_security_remote_access_l2tp", "bad type for object value x (8)"), l2tp_failed}},
        {"the users before a PPP user that is no object",
         remote_access(R"({"l2tp-servers": {"s": {}}})", R"(, "ppp-users": {"l2tp s a": {}, "x": 1, "l2tp s b": {}})"),
         "0 remote-access l2tp s\n1 username a\n1 exit\n", -1,
         {log_line("parse_security_remote_access_l2tp", "bad type for object value x (8)"), l2tp_failed}},
        {"authentication no object", remote_access(R"({"pptp-servers": {"s": {"authentication": 1}}})"),
         "0 remote-access pptp s\n", -1,
         {log_line("parse_security_remote_access_pptp", "bad type for object value authentication (8)"), pptp_failed}},
        {"a port of another type", openvpn(R"({"tunnel": "ip", "port": "1194"})"), "0 remote-access openvpn o\n1 tunnel ip\n", -1,
         {log_line("parse_security_remote_access_openvpn", "bad type for integer value port (16)"), ovpn_failed}},
        {"a joined line beyond its buffer", openvpn(R"({"dns-servers": )" + routes(1, 414) + "}"), "0 remote-access openvpn o\n", -1,
         {log_line("parse_openvpn_dns_servers", "can't parse openvpn dns-server\n"),
          log_line("parse_security_remote_access_openvpn", "can't parse openvpn dns servers"), ovpn_failed}},
        {"a user address of another type", openvpn(R"({"addresses": {"u": {"address": 1}}})"),
         "0 remote-access openvpn o\n1 username u\n", -1,
         {log_line("parse_openvpn_addresses", "bad type for string value address (8)"),
          log_line("parse_security_remote_access_openvpn", "can't parse openvpn addresses"), ovpn_failed}},
        {"a user name that is no word", openvpn(R"({"addresses": {"u password x": {}}})"), "0 remote-access openvpn o\n", -1,
         {log_line("parse_openvpn_addresses", "bad key 'u password x' in 'addresses' object"),
          log_line("parse_security_remote_access_openvpn", "can't parse openvpn addresses"), ovpn_failed}},
        {"a local address without its length", wireguard(R"({"local-address": {"address": "10.0.0.1"}})"),
         "0 remote-access wireguard w\n", -1, {wg_failed}},
        {"a peer's enable of another type", wireguard(R"({"peers": {"1": {"enable": "yes"}}})"),
         "0 remote-access wireguard w\n1 peer 1\n", -1,
         {log_line("parse_wireguard_peers", "bad type for boolean value enable (16)"),
          log_line("parse_security_remote_access_wireguard", "can't parse wireguard peers"), wg_failed}},
        {"a peer key that is no number", wireguard(R"({"peers": {"one": {}}})"), "0 remote-access wireguard w\n", -1,
         {log_line("parse_wireguard_peers", "bad key 'one' in 'peers' object"),
          log_line("parse_security_remote_access_wireguard", "can't parse wireguard peers"), wg_failed}},
        {"a server name that is no word", remote_access(R"({"openvpn-servers": {"a b": {}}})"), "", -1,
         {log_line("parse_security_remote_access_openvpn", "bad key 'a b' in 'openvpn-servers' object"), ovpn_failed}},
    });
}

TEST(RemoteAccess, DirectServerCallsWithoutANode)
{
    // Both functions have the same signature, which lets one list hold them. They are called at
    // level 0 with a null node, which has to give -1 and exactly one entry in syslogs; the text is
    // not checked.
    for (auto printer : {parse_security_remote_access_openvpn, parse_security_remote_access_wireguard}) {
        const test::Result r = call([&](config_print_cb cb, void *cookie) { return printer(0, nullptr, cb, cookie); });
        EXPECT_EQ(r.rc, -1);
        EXPECT_EQ(r.syslogs.size(), 1u);
    }
}

TEST(RemoteAccess, EveryAnswerHonouredAndNoSecretLogged)
{
    // PRIV= is a plain string in kDoc and not a password object, so it is easily missed when this
    // list is kept in step with the document. The public key is left out. Each value is distinct,
    // so a match points to a single field.
    expect_answers_honoured(kDoc, "remote-access", vpn_test::remote_access(),
                            {"UPW", "L2PSK", "PFXPW", "WGPSK", "PRIV="});
}
