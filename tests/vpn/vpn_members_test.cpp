// The IKE gateway and IPsec VPN blocks read their members in one pass: the
// first member of a key in any case is the one printed, rows keep the order
// of the block whatever the order of the document, and the first row of a
// wrong type fails the block.
#include <string>
#include <vector>

#include "vpn/vpn_support.h"

using namespace vpn_test;

namespace {

// The log of a block printer's failure: its own line, then its caller's.
std::vector<std::string> failed(const char *printer, const std::string &line, const char *caller,
                                const char *caller_line)
{
    return {log_line(printer, line), log_line(caller, caller_line)};
}

std::vector<std::string> gateway_failed(const std::string &line)
{
    return failed("parse_security_ike_gateway", line, "parse_security_ike", "can't parse security ike gateway\n");
}

std::vector<std::string> vpn_failed(const std::string &line)
{
    return failed("parse_security_ipsec_vpn", line, "parse_security_ipsec", "can't parse security ipsec vpn\n");
}

TEST(VpnMembers, GatewayRowsInBlockOrder)
{
    expect_cases("ike", ike(), {
        {"first member of a key in any case, rows in block order",
         R"({"ike": {"gateways": {"G": {"mode": "main", "Version": "v2-only", "version": "v1-only",
             "dead-peer-detection": {"Timeout": 60, "timeout": 1, "action": "clear"}, "MOBIKE": false,
             "client": "c", "access-profile": "AP"}}}})",
         "0 security ike gateway G\n1 version v2-only\n1 mode main\n1 mobike disable\n"
         "1 dead-peer-detection action clear\n1 dead-peer-detection timeout 60\n1 access-profile AP client c\n"
         "0 exit\n0 \n"},
        {"mobike of another type", R"({"ike": {"gateways": {"G": {"mobike": "no"}}}})",
         "0 security ike gateway G\n1 no mobike disable\n0 exit\n0 \n"},
        {"the first row of a wrong type fails",
         R"({"ike": {"gateways": {"G": {"mode": 1, "version": "v2-only", "remote-address": 2}}}})",
         "0 security ike gateway G\n1 version v2-only\n", -1,
         gateway_failed("bad type for string value remote-address (8)")},
        {"an identity value of a wrong type", R"({"ike": {"gateways": {"G": {"local-id-value": [], "local-id-type": "fqdn"}}}})",
         "0 security ike gateway G\n", -1, gateway_failed("bad type for string value local-id-value (32)")},
    });
}

TEST(VpnMembers, VpnRowsInBlockOrder)
{
    expect_cases("ipsec", ipsec(), {
        {"first member of a key in any case, rows in block order",
         R"({"ipsec": {"vpns": {"V": {"Enable": false, "enable": true, "IKE": {"DSCP": 7, "gateway": "G"},
             "ike": {"gateway": "H"}, "Conn_Type": "esp", "keing-mode": "ike"}}}})",
         "0 security ipsec vpn V\n1 mode ike\n1 type esp\n1 ike gateway G\n1 ike dscp 7\n1 no enable\n0 exit\n0 \n"},
        {"track-id of any case wins over enable", R"({"ipsec": {"vpns": {"V": {"enable": true, "Track-Id": 3}}}})",
         "0 security ipsec vpn V\n1 enable track 3\n0 exit\n0 \n"},
        {"a manual key of a wrong type", R"({"ipsec": {"vpns": {"V": {"manual": {"mode": "tunnel", "encryption-key": 1}}}}})",
         "0 security ipsec vpn V\n1 manual mode tunnel\n", -1, vpn_failed("bad type for object value encryption-key (8)")},
        {"an integer beyond 32 bits", R"({"ipsec": {"vpns": {"V": {"ike": {"margintime": 4294967296}}}}})",
         "0 security ipsec vpn V\n", -1, vpn_failed("bad type for integer value margintime (8)")},
    });
}

}  // namespace
