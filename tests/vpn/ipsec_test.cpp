// IPsec: proposals, policies and VPNs with their IKE and manual keying, by direct call.
#include <string>
#include <vector>

#include "vpn/vpn_support.h"

using namespace vpn_test;

namespace {

// V1 fills in the options, while X and V2 leave most of them out. The name V1 occurs in all three
// groups, so one name filter can cut across them. V2 puts manual before ike although kFull prints
// ike first, so a printer following the document's order would fail.
const std::string kIpsec = R"json({"ipsec": {
 "proposals": {"V1": {"description": "p", "authentication-algorithm": "sha1", "encryption-algorithm": "aes128", "protocol": "esp", "pfs": "14"}, "X": {}},
 "policies": {"V1": {"description": "pol", "lifetime_seconds": 3600, "lifetime_packets": 100, "lifetime_kilobytes": 2000, "proposals": {"V1": {}, "X": {}}}},
 "vpns": {"V1": {"description": "vpn", "keing-mode": "ike", "conn_type": "esp", "vrf-instance": "red",
     "ike": {"establish-criteria": "immediate", "gateway": "G1", "ipsec-policy": "V1", "inactivity": 300, "dscp": 10, "rekey": true, "marginkilobytes": 1, "marginpackets": 2, "margintime": 3, "rekeyfuzz": 4},
     "manual": {"mode": "tunnel", "bind-interface": "vti 1", "protocol": "esp", "spi": 4096, "authentication-algorithm": "sha1", "authentication-key": {"type": "8", "password": "AKEY"}, "encryption-algorithm": "aes128", "encryption-key": {"type": "8", "password": "EKEY"}, "local-address": "192.0.2.1", "remote-address": "192.0.2.2", "local_subnet": {"address": "10.0.0.0", "prefix_len": 24}, "remote_subnet": {"address": "10.1.0.0", "prefix_len": 16}},
     "track-id": 5, "enable": true},
   "V2": {"manual": {"spi": 255, "local_subnet": {"address": "10.0.0.0"}}, "ike": {"rekey": false}, "enable": false}}
}})json";

// Each line is its level, a space and the text, so an empty line is "0 " and its trailing space
// counts. One empty line closes a whole group, not each block. SPIs print in hexadecimal: 4096
// gives 1000 and 255 gives ff. Rekey is inverted: true gives "no ike rekey disable". V2's
// local_subnet has no prefix_len and gives no line.
const std::string kFull = R"(0 security ipsec proposal V1
1 description "p"
1 authentication algorithm sha1
1 encryption algorithm aes128
1 protocol esp
1 pfs dh-group 14
0 exit
0 security ipsec proposal X
0 exit
0 
0 security ipsec policy V1
1 description "pol"
1 lifetime seconds 3600
1 lifetime packets 100
1 lifetime kilobytes 2000
1 proposal V1
1 proposal X
0 exit
0 
0 security ipsec vpn V1
1 description "vpn"
1 mode ike
1 type esp
1 ip vrf forwarding red
1 ike establish-tunnel immediate
1 ike gateway G1
1 ike ipsec-policy V1
1 ike idle-time 300
1 ike dscp 10
1 no ike rekey disable
1 ike rekey margin kilobytes 1
1 ike rekey margin packets 2
1 ike rekey margin seconds 3
1 ike rekey randomization 4
1 manual mode tunnel
1 manual bind-interface vti 1
1 manual protocol esp
1 manual spi 1000
1 manual authentication algorithm sha1
1 manual authentication key 8 encrypted AKEY
1 manual encryption algorithm aes128
1 manual encryption key 8 encrypted EKEY
1 manual local external-address 192.0.2.1
1 manual remote external-address 192.0.2.2
1 manual local network 10.0.0.0/24
1 manual remote network 10.1.0.0/16
1 enable track 5
0 exit
0 security ipsec vpn V2
1 ike rekey disable
1 manual spi ff
1 no enable
0 exit
0 
)";

// Cuts kFull from the first `first` through the end of the next `last`, both included. Both must
// occur there; substr throws when `first` does not. From proposal V1, "0 exit\n" stops after V1
// itself, while "0 exit\n0 \n" runs past it to the group's end after X.
std::string group(const std::string &first, const std::string &last)
{
    const size_t from = kFull.find(first);
    const size_t to = kFull.find(last, from);
    return kFull.substr(from, to + last.size() - from);
}

}  // namespace

TEST(Ipsec, EveryGroupInItsFixedOrder)
{
    for (int category : {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IPSEC}) {
        const test::Result r = run(kIpsec, "ipsec", ipsec(category));
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kFull) << category;
    }
}

TEST(Ipsec, CategoriesAndTheNameFilter)
{
    const std::string proposals = group("0 security ipsec proposal V1", "0 exit\n0 \n");
    const std::string policies = group("0 security ipsec policy V1", "0 exit\n0 \n");
    const std::string vpns = group("0 security ipsec vpn V1", "0 exit\n0 \n");
    // The filter drops proposal X, whose exit comes before the group's empty line in kFull, so
    // that line is added by hand. VPN V1 is cut off before V2 in the same way. The policies group
    // holds only V1 and is taken whole.
    const std::string v1 = group("0 security ipsec proposal V1", "0 exit\n") + "0 \n" + policies +
                           group("0 security ipsec vpn V1", "0 exit\n") + "0 \n";
    // A null filter takes every name. A filter or category that matches nothing gives no text, not
    // even the groups' empty lines, and still returns 0.
    struct Selection {
        int category;
        const char *filter;
        std::string text;
    } const selections[] = {
        {CATEGORY_IPSEC_PROPOSALS, nullptr, proposals},
        {CATEGORY_IPSEC_POLICIES, nullptr, policies},
        {CATEGORY_IPSEC_VPNS, nullptr, vpns},
        {CATEGORY_ALL, "V1", v1},
        {CATEGORY_IPSEC_VPNS, "V2", group("0 security ipsec vpn V2", "0 exit\n0 \n")},
        {CATEGORY_ALL, "none", ""},
        {CATEGORY_IKE, nullptr, ""},
    };
    for (const Selection &s : selections) {
        const test::Result r = run(kIpsec, "ipsec", ipsec(s.category, s.filter));
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, s.text) << s.category;
    }
}

TEST(Ipsec, SmallCases)
{
    // Odd input that is accepted. 4294967295 is the largest 32-bit value; one more is refused in
    // Failures. A password without its type drops the key line, and an enable given as text prints
    // "no enable", but the block still closes normally.
    expect_cases("ipsec", ipsec(), {
        {"an empty vpns object", R"({"ipsec": {"vpns": {}}})", ""},
        {"the SPI is a 32-bit word", R"({"ipsec": {"vpns": {"V": {"manual": {"spi": 4294967295}}}}})",
         "0 security ipsec vpn V\n1 manual spi ffffffff\n0 exit\n0 \n"},
        {"a key without its type", R"({"ipsec": {"vpns": {"V": {"manual": {"encryption-key": {"password": "E"}}}}}})",
         "0 security ipsec vpn V\n0 exit\n0 \n"},
        {"enable of another type", R"({"ipsec": {"vpns": {"V": {"enable": "yes"}}}})",
         "0 security ipsec vpn V\n1 no enable\n0 exit\n0 \n"},
        {"at the caller's level", R"({"ipsec": {"proposals": {"P": {"pfs": "5"}}}})",
         "0 security ipsec proposal P\n1 pfs dh-group 5\n0 exit\n0 \n"},
    });
}

TEST(Ipsec, Failures)
{
    // A failure inside a VPN logs its own reason first, then the caller's line naming the group. A
    // VPN that is no object is caught by the caller, which logs alone.
    const auto vpn_failed = [](const std::string &line) {
        return std::vector<std::string>{log_line("parse_security_ipsec_vpn", line),
                                        log_line("parse_security_ipsec", "can't parse security ipsec vpn\n")};
    };
    // Text printed before the failure stays: a bad member leaves the header without its "0 exit",
    // while a refused name leaves nothing. The number in brackets follows the JSON type found: 2
    // for true, 8 for a number, 16 for text, 32 for an array. So 4096.5 is reported as a bad type
    // with 8.
    expect_cases("ipsec", ipsec(), {
        {"ipsec no object", R"({"ipsec": 1})", "", -1, {log_line("parse_security_ipsec", "bad type for object value ipsec (8)")}},
        {"a group no object", R"({"ipsec": {"policies": []}})", "", -1,
         {log_line("parse_security_ipsec", "bad type for object value policies (32)")}},
        {"a vpn no object", R"({"ipsec": {"vpns": {"V": "x"}}})", "", -1,
         {log_line("parse_security_ipsec", "unknown subelement type in 'vpns' object(16) - 'V'\n")}},
        {"a prefix length of another type", R"({"ipsec": {"vpns": {"V": {"manual": {"local_subnet": {"address": "10.0.0.0", "prefix_len": "24"}}}}}})",
         "0 security ipsec vpn V\n", -1, vpn_failed("bad type for integer value prefix_len (16)")},
        {"an SPI beyond 32 bits", R"({"ipsec": {"vpns": {"V": {"manual": {"spi": 4294967296}}}}})",
         "0 security ipsec vpn V\n", -1, vpn_failed("bad type for integer value spi (8)")},
        {"an SPI that is a fraction", R"({"ipsec": {"vpns": {"V": {"manual": {"spi": 4096.5}}}}})",
         "0 security ipsec vpn V\n", -1, vpn_failed("bad type for integer value spi (8)")},
        {"an SPI that is a text", R"({"ipsec": {"vpns": {"V": {"manual": {"spi": "4096"}}}}})",
         "0 security ipsec vpn V\n", -1, vpn_failed("bad type for integer value spi (16)")},
        {"ike no object", R"({"ipsec": {"vpns": {"V": {"ike": true}}}})", "0 security ipsec vpn V\n", -1,
         vpn_failed("bad type for object value ike (2)")},
        {"a policy's proposal no object", R"({"ipsec": {"policies": {"P": {"proposals": {"x": 1}}}}})",
         "0 security ipsec policy P\n", -1,
         {log_line("parse_security_ipsec_policy", "unknown subelement type in 'proposals' object(8) - 'x'\n"),
          log_line("parse_security_ipsec", "can't parse security ipsec policy\n")}},
        {"a name that is no word", R"({"ipsec": {"vpns": {"": {}}}})", "", -1, vpn_failed("bad key '' in 'vpns' object")},
    });
}

TEST(Ipsec, EveryAnswerHonouredAndNoSecretLogged)
{
    // Both key passwords of kIpsec are listed, since they belong in the printed text but not in a
    // log. A password added to that document belongs here too.
    expect_answers_honoured(kIpsec, "ipsec", ipsec(), {"AKEY", "EKEY"});
}
