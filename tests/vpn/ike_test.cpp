// IKE: pools, access profiles, proposals, keyrings, policies, gateways with
// their traffic selectors, and the session options, by direct call.
#include <string>
#include <vector>

#include "vpn/vpn_support.h"

using namespace vpn_test;

namespace {

// The name P1 is used in the pools, proposals, keyrings, policies and gateways, so one filter can
// be seen to hit several groups and to pass others by. Some members are there to yield no line:
// the keyring entry "nope", the selector of "G2", which is no gateway here, and the key "junk".
const std::string kIke = R"json({"ike": {
 "pools": {"P1": {"subnet": {"address": "10.10.0.0", "prefix_len": 24}, "data-ip": "10.10.0.1", "managment-ip": "10.10.0.2"}, "P2": {}},
 "access-profiles": {"AP1": {"users": {"alice": {"password": {"type": "8", "password": "CIPHER1"}}, "bob": {}}}, "AP2": {}},
 "proposals": {"P1": {"description": "a \"q\"", "authentication-algorithm": "sha1", "encryption-algorithm": "none", "dh-group": "14"}, "PR2": {"encryption-algorithm": "aes256"}},
 "keyrings": {"K1": {"description": "kr", "keys": {"10.0.0.1": {"password": {"type": "8", "password": "KEY1"}}, "nope": {"password": {"password": "x"}}}}, "P1": {}},
 "policies": {"P1": {"description": "pol", "ikelifetime": 3600, "mode": "main", "pre-shared-key": {"type": "8", "password": "PSK"}, "p12-password": {"type": "8", "password": "P12"}, "crypto-ca": "ca.crt", "crypto-crl": "c.crl", "crypto-local-crt": "l.crt", "crypto-local-key": "l.key", "crypto-remote-crt": "r.crt", "crypto-trustpoint": "tp", "keyring": "K1", "authentication-method": "pre-shared", "authentication-mode": "certificate", "reauthentication": false, "proposals": {"P1": {}, "PR2": {}}}},
 "gateways": {"G1": {"description": "gw", "version": "v2", "ike-policy": "P1", "assign-interface": "vti 1", "local-address": "192.0.2.1", "local-interface": "gre 1", "local-address-any": false,
     "local-id-type": "fqdn", "local-id-value": "a\"b", "remote-id-type": "address", "remote-id-value": "198.51.100.1", "local-id-any": true, "remote-id-any": false, "remote-address": "198.51.100.1", "remote-address-any": true, "pool": "P1", "remote-client": false, "mode": "route-based", "mobike": true, "bind-interface": "vti 1",
     "dead-peer-detection": {"action": "restart", "delay": 10, "timeout": 30, "retransmit-timeout": 4, "retransmit-tries": 5, "retransmit-jitter": 6, "retransmit-limit": 7},
     "access-profile": "AP1", "client": "C"},
   "P1": {"local-interface": "gigabitethernet 1/0/1", "mobike": false}},
 "subnets": {"G1 local 10.0.0.0/24": {}, "G1 remote any tcp": {}, "G2 local any": {}, "G1 local dynamic udp 500": {}, "junk": {}},
 "uniqueids": "yes", "make-before-break": false
}})json";

// Groups close with a "0 " line, the access profiles with one after each profile. The members of
// "subnets" are split up: local selectors stand among the gateway's local lines, remote ones after
// the pool and client lines. "protocol tcp " ends in a blank, as do the "0 " lines, so trailing
// blanks must survive editing. "none" becomes "no encryption algorithm", and "local-interface"
// prints as "local tunnel" for "gre 1" but "local interface" for a gigabitethernet port.
const std::string kFull = R"(0 address-assignment pool P1
1 ip prefix 10.10.0.0/24
1 data-tunnel address 10.10.0.1
1 management-tunnel address 10.10.0.2
0 exit
0 address-assignment pool P2
0 exit
0 
0 access profile AP1
1 user alice
2 password 8 encrypted CIPHER1
1 exit
1 user bob
1 exit
0 exit
0 
0 access profile AP2
0 exit
0 
0 security ike proposal P1
1 description "a \"q\""
1 authentication algorithm sha1
1 no encryption algorithm
1 dh-group 14
0 exit
0 security ike proposal PR2
1 encryption algorithm aes256
0 exit
0 
0 security ike keyring K1
1 description "kr"
1 identity 10.0.0.1 pre-shared-key 8 encrypted KEY1
0 exit
0 security ike keyring P1
0 exit
0 
0 security ike policy P1
1 description "pol"
1 lifetime seconds 3600
1 mode main
1 pre-shared-key 8 encrypted PSK
1 password local-crt-key 8 encrypted P12
1 crypto ca ca.crt
1 crypto crl c.crl
1 crypto local-crt l.crt
1 crypto local-crt-key l.key
1 crypto remote-crt r.crt
1 crypto trustpoint tp
1 keyring K1
1 authentication method pre-shared
1 authentication mode certificate
1 reauthentication disable
1 proposal P1
1 proposal PR2
0 exit
0 
0 security ike gateway G1
1 description "gw"
1 version v2
1 ike-policy P1
1 assign-interface vti 1
1 local address 192.0.2.1
1 local tunnel gre 1
1 no local address any
1 local network 10.0.0.0/24
1 local network dynamic protocol udp port 500
1 local id fqdn "a\"b"
1 remote id address "198.51.100.1"
1 local id any
1 no remote id any
1 remote address 198.51.100.1
1 remote address any
1 remote network dynamic pool P1
1 no remote network dynamic client
1 remote network any protocol tcp 
1 mode route-based
1 no mobike disable
1 bind-interface vti 1
1 dead-peer-detection action restart
1 dead-peer-detection interval 10
1 dead-peer-detection timeout 30
1 retransmit timeout 4
1 retransmit tries 5
1 retransmit jitter 6
1 retransmit limit 7
1 access-profile AP1 client C
0 exit
0 security ike gateway P1
1 local interface gigabitethernet 1/0/1
1 mobike disable
0 exit
0 
0 security ike session uniqueids yes
0 security ike session reauthentication break-before-make
0 
)";

// The lines of kFull from the one that starts with `first` up to and with the
// next `last` line at level 0 after it.
std::string part(const std::string &first, const std::string &last = "0 exit\n")
{
    // `last` decides how much is taken. With the default, "0 security ike proposal P1" gives that
    // one block; with "0 exit\n0 \n" the search runs on past the exit of P1, which has no "0 "
    // line after it, and ends behind PR2, so the whole group comes back.
    const size_t from = kFull.find(first);
    // `first` has to occur in kFull: the check is not fatal, and substr throws for a start of
    // npos.
    EXPECT_NE(from, std::string::npos) << first;
    const size_t to = kFull.find(last, from);
    // The end is the position of `last` plus its length, so the closing line belongs to the part.
    return kFull.substr(from, to + last.size() - from);
}

}  // namespace

TEST(Ike, EveryGroupInItsFixedOrder)
{
    // The wider categories select the same IKE text here, so one constant serves all three.
    for (int category : {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IKE}) {
        const test::Result r = run(kIke, "ike", ike(category));
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, kFull) << category;
        EXPECT_TRUE(r.logs.empty());
    }
}

TEST(Ike, CategoriesAndTheNameFilter)
{
    // Pools and access profiles are not narrowed by a name, so this stretch returns unchanged in
    // the filtered cases. It runs from the first pool to the line that closes profile AP2.
    const std::string pools_and_profiles = part("0 address-assignment pool P1", "0 access profile AP2\n0 exit\n0 \n");
    const std::string session = part("0 security ike session uniqueids", "0 \n");
    struct Selection {
        int category;
        const char *filter;
        std::string text;
    };
    // A filter that matches nothing in a group also removes the group's "0 " line. Hence
    // CATEGORY_ALL with "nothing" leaves just the pools, the profiles and the session lines, and a
    // single category with it leaves an empty text. The closing "0 " is added by hand to the
    // single blocks because part() stops at their "exit". Categories foreign to IKE succeed with
    // no text.
    const Selection selections[] = {
        {CATEGORY_IKE_KEYRINGS, "K1", part("0 security ike keyring K1") + "0 \n"},
        {CATEGORY_IKE_PROPOSALS, nullptr, part("0 security ike proposal P1", "0 exit\n0 \n")},
        {CATEGORY_IKE_POLICIES, "P1", part("0 security ike policy P1") + "0 \n"},
        {CATEGORY_IKE_GATEWAYS, nullptr, part("0 security ike gateway G1", "0 exit\n0 \n")},
        {CATEGORY_IKE_GATEWAYS, "P1", part("0 security ike gateway P1") + "0 \n"},
        // The filter narrows the four named collections only.
        {CATEGORY_IKE, "P1",
         pools_and_profiles + part("0 security ike proposal P1") + "0 \n" + part("0 security ike keyring P1") +
             "0 \n" + part("0 security ike policy P1") + "0 \n" + part("0 security ike gateway P1") + "0 \n" +
             session},
        {CATEGORY_ALL, "nothing", pools_and_profiles + session},
        {CATEGORY_IKE_KEYRINGS, "nothing", ""},
        {CATEGORY_IPSEC, nullptr, ""},
        {CATEGORY_REMOTE_ACCESS, nullptr, ""},
    };
    for (const Selection &s : selections) {
        const test::Result r = run(kIke, "ike", ike(s.category, s.filter));
        EXPECT_EQ(r.rc, 0) << s.category;
        EXPECT_EQ(r.text, s.text) << s.category << " " << (s.filter ? s.filter : "");
    }
}

TEST(Ike, BlocksAtTheCallersLevel)
{
    const test::Result r = run(R"({"ike": {"proposals": {"P": {"dh-group": "2"}}, "uniqueids": "no"}})", "ike",
                               ike(CATEGORY_ALL, nullptr, 2));
    EXPECT_EQ(r.rc, 0);
    // Exit and closing lines follow the caller's level here: 2 for the header, 3 for the row, then
    // 2 again for both. Tunnel blocks differ, as their "exit" stays at 0.
    EXPECT_EQ(r.text, "2 security ike proposal P\n3 dh-group 2\n2 exit\n2 \n2 security ike session uniqueids no\n2 \n");
}

TEST(Ike, SmallCases)
{
    // Longer than the 31 bytes that are kept, so the printed name has to differ from the key.
    const std::string name40(40, 'n');
    // Several members are read loosely, and these cases fix how. "make-before-break" counts as set
    // just for a real true, so the number 1 prints the opposite form without an error.
    // "reauthentication" prints "disable" even for true. "mobike" with a string behaves as for
    // true, while false gives "mobike disable". An identity type without its value and a client
    // without an access profile are dropped silently.
    expect_cases("ike", ike(), {
        {"nothing", R"({"ike": {}})", ""},
        {"empty groups print no blank line", R"({"ike": {"pools": {}, "proposals": {}, "gateways": {}}})", ""},
        {"an access-profile name is cut to 31 bytes", R"({"ike": {"access-profiles": {")" + name40 + R"(": {}}}})",
         "0 access profile " + name40.substr(0, 31) + "\n0 exit\n0 \n"},
        {"make-before-break true", R"({"ike": {"make-before-break": true}})",
         "0 security ike session reauthentication make-before-break\n0 \n"},
        {"make-before-break of another type", R"({"ike": {"make-before-break": 1}})",
         "0 security ike session reauthentication break-before-make\n0 \n"},
        {"reauthentication counts by presence", R"({"ike": {"policies": {"X": {"reauthentication": true}}}})",
         "0 security ike policy X\n1 reauthentication disable\n0 exit\n0 \n"},
        {"an empty gateway", R"({"ike": {"gateways": {"G": {}}}})", "0 security ike gateway G\n0 exit\n0 \n"},
        {"identity type without value, client without profile",
         R"({"ike": {"gateways": {"G": {"local-id-type": "fqdn", "client": "c", "mobike": "x"}}}})",
         "0 security ike gateway G\n1 no mobike disable\n0 exit\n0 \n"},
        {"a selector's protocol without port ends in a blank",
         R"({"ike": {"subnets": {"G remote 2001:db8::/32 icmp": {}}, "gateways": {"G": {}, "H": {}}}})",
         "0 security ike gateway G\n1 remote network 2001:db8::/32 protocol icmp \n0 exit\n"
         "0 security ike gateway H\n0 exit\n0 \n"},
    });
}

TEST(Ike, Failures)
{
    // Traces how far a gateway gets. The local address is printed, then the walk over "subnets"
    // prints the selector of G and stops at "s", whose value is a string. "mode" comes later in
    // the printing order and so is missing from the text.
    const std::string subnets_bad =
        R"({"ike": {"subnets": {"G local any": {}, "s": "x"}, "gateways": {"G": {"local-address": "1.1.1.1", "mode": "m"}}}})";
    // Logs run from the printer that met the error up to parse_security_ike, and the line breaks
    // at the end of some messages are part of the expected text. Policy A is complete in the
    // output although B is a number, so policies are checked one at a time as they are reached. A
    // wrong member type leaves the header already printed, whereas a refused name leaves no header
    // at all. A name with a line break is logged as '?', which keeps the log entry on one line.
    expect_cases("ike", ike(), {
        {"ike no object", R"({"ike": []})", "", -1, {log_line("parse_security_ike", "bad type for object value ike (32)")}},
        {"a group no object", R"({"ike": {"keyrings": "k"}})", "", -1,
         {log_line("parse_security_ike", "bad type for object value keyrings (16)")}},
        {"a pool no object", R"({"ike": {"pools": {"p": 1}}})", "", -1,
         {log_line("parse_security_ike", "unknown subelement type in 'pool' object(8) - 'p'\n")}},
        {"a profile no object", R"({"ike": {"access-profiles": {"a": 1}}})", "", -1,
         {"%TARNIX-W-ERR: Invalid type in access-profiles"}},
        {"a keyring no object", R"({"ike": {"keyrings": {"k": 1}}})", "", -1,
         {log_line("parse_security_ike_keyrings", "bad type for object value k (8)"),
          log_line("parse_security_ike", "can't parse security ike keyrings\n")}},
        {"a policy among the policies that is a number",
         R"({"ike": {"policies": {"A": {"mode": "m"}, "B": 5}}})", "0 security ike policy A\n1 mode m\n0 exit\n", -1,
         {log_line("parse_security_ike", "unknown subelement type in 'policies' object(8) - 'B'\n")}},
        {"a policy's proposals no object", R"({"ike": {"policies": {"A": {"proposals": 1}}}})",
         "0 security ike policy A\n", -1,
         {log_line("parse_security_ike_policy", "bad type for object value proposals (8)"),
          log_line("parse_security_ike", "can't parse security ike policy\n")}},
        {"a policy's proposal no object", R"({"ike": {"policies": {"A": {"proposals": {"p": 1}}}}})",
         "0 security ike policy A\n", -1,
         {log_line("parse_security_ike_policy", "unknown subelement type in 'proposals' object(8) - 'p'\n"),
          log_line("parse_security_ike", "can't parse security ike policy\n")}},
        {"a subnets member that is no object fails the gateway after its local lines", subnets_bad,
         "0 security ike gateway G\n1 local address 1.1.1.1\n1 local network any\n", -1,
         {log_line("parse_local_remote_subnet", "unknown subelement type in 'subnetss' object(16) - 's'\n"),
          log_line("parse_security_ike_gateway", "parse_local_remote_subnet failed"),
          log_line("parse_security_ike", "can't parse security ike gateway\n")}},
        {"dead-peer-detection no object", R"({"ike": {"gateways": {"G": {"dead-peer-detection": 1}}}})",
         "0 security ike gateway G\n", -1,
         {log_line("parse_security_ike_gateway", "bad type for object value dead-peer-detection (8)"),
          log_line("parse_security_ike", "can't parse security ike gateway\n")}},
        {"a string member of another type", R"({"ike": {"proposals": {"P": {"dh-group": 14}}}})",
         "0 security ike proposal P\n", -1,
         {log_line("parse_security_ike_proposal", "bad type for string value dh-group (8)"),
          log_line("parse_security_ike", "can't parse security ike proposal\n")}},
        {"a name that is not one word", R"({"ike": {"proposals": {"P exit": {}}}})", "", -1,
         {log_line("parse_security_ike_proposal", "bad key 'P exit' in 'proposals' object"),
          log_line("parse_security_ike", "can't parse security ike proposal\n")}},
        {"a gateway name with a line break", R"({"ike": {"gateways": {"G\nexit": {}}}})", "", -1,
         {log_line("parse_security_ike_gateway", "bad key '?' in 'gateways' object"),
          log_line("parse_security_ike", "can't parse security ike gateway\n")}},
    });
}

TEST(Ike, AnUnreadableInterfaceNameIsLoggedAndPrinted)
{
    const test::Result r = run(R"({"ike": {"gateways": {"G": {"local-interface": "wan0"}}}})", "ike", ike());
    // Unlike a tunnel key that does not parse, which fails its whole step, an interface name here
    // costs just a log entry.
    EXPECT_EQ(r.rc, 0);
    // The raw string is printed under "local interface", the form that also serves names which are
    // not tunnels.
    EXPECT_EQ(r.text, "0 security ike gateway G\n1 local interface wan0\n0 exit\n0 \n");
    // The single entry comes from the gateway printer; the caller adds none because the gateway
    // succeeded.
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log_line("parse_security_ike_gateway", "KVTconfig_iface_parse_desc failed for wan0")}));
}

TEST(Ike, EveryAnswerHonouredAndNoSecretLogged)
{
    // These are the four values that kFull prints after "encrypted", one for each place where IKE
    // holds a password: user, keyring, pre-shared key and local certificate key. A new secret in
    // kIke has to be listed here to be covered.
    expect_answers_honoured(kIke, "ike", ike(), {"CIPHER1", "KEY1", "PSK", "P12"});
}

TEST(Ike, NullNode)
{
    // The document has no "ike" member, so the printer is given a null node and refuses it. That
    // differs from {"ike": {}}, which is a success with an empty text.
    const test::Result r = run("{}", "ike", ike());
    EXPECT_EQ(r.rc, -1);
    // Fatal on purpose: the next line reads the first entry and needs it to exist.
    ASSERT_EQ(r.syslogs.size(), 1u);
    EXPECT_NE(r.syslogs[0].find("PTR_IS_NULL: ike_json"), std::string::npos);
}
