// Service keys (and the MAC of a binding) that a line prints as itself or as
// the object of its command: a text that is not the name it stands for is
// refused before it can forge a line.
#include <string>

#include "services/services_support.h"
#include "support/forged_keys.h"

using namespace services_test;

namespace {

// The argument is raw JSON members, quotes included, so a caller writes both the key and its
// value. The five closing braces match the five opened before it.
std::string day_timers(const std::string &timers)
{
    return doc("schedulers", R"({"s": {"days": {"monday": {"timers": {)" + timers + "}}}}}");
}

// Unlike day_timers(), this puts the argument between quotes itself, so a MAC is passed bare and
// must not need JSON escapes.
std::string binding(const std::string &mac)
{
    return doc("dhcp-server", R"({"pools": {"p": {"addresses": {"10.0.0.5": {"mac-address": ")" + mac + R"("}}}}})");
}

}  // namespace

TEST(ServiceKeys, ForgedKeysAreRefused)
{
    // The expected message below repeats all 300 characters, so the test also proves that a long
    // key is logged whole and not cut.
    const std::string long_timer(300, '0');
    // Each row gives a name, the document, the text printed before the refusal, the function that
    // logs and its message. A timer prints as a line of its own, so the key "exit" would become "2
    // exit" and close the day's block early. The block headers are already out by then and stay in
    // the text, whereas a key that belongs in the command itself, such as a RADIUS host, leaves
    // the text empty. A line break in a key is logged as '?', but a tab is logged as it is.
    test::expect_forged_keys({
        {"a timer that is a command", day_timers(R"("exit": {})"), "0 scheduler s\n1 periodic monday\n",
         "parse_scheduler_day", "bad key 'exit' in 'scheduler_day_timers' object"},
        {"a timer of 300 characters", day_timers("\"" + long_timer + "\": {}"), "0 scheduler s\n1 periodic monday\n",
         "parse_scheduler_day", "bad key '" + long_timer + "' in 'scheduler_day_timers' object"},
        {"a timer past the day's last minute", day_timers(R"("23:00-24:00": {})"),
         "0 scheduler s\n1 periodic monday\n", "parse_scheduler_day",
         "bad key '23:00-24:00' in 'scheduler_day_timers' object"},
        {"a RADIUS host that is no address", doc("access", R"({"radius-servers": {"x exit": {}}})"), "",
         "parse_access_radius_servers", "bad key 'x exit' in 'radius-servers' object"},
        {"a TACACS+ host that is no address", doc("access", R"({"tacacs-servers": {"x exit": {}}})"), "",
         "parse_access_tacacs_servers", "bad key 'x exit' in 'tacacs-servers' object"},
        {"a RADIUS host split by a line break", doc("access", R"({"radius-servers": {"10.0.0.1\nexit": {}}})"), "",
         "parse_access_radius_servers", "bad key '?' in 'radius-servers' object"},
        {"a name server that is no address", doc("dns", R"({"servers": {"x exit": {}}})"), "", "parse_dns",
         "bad key 'x exit' in 'servers' object"},
        {"a name server split by a tab", doc("dns", R"({"servers": {"10.0.0.53\tmgmt": {}}})"), "", "parse_dns",
         "bad key '10.0.0.53\tmgmt' in 'servers' object"},
        {"an NTP peer of another kind", doc("ntp", R"({"ntp_remote_peers": {"exit 10.0.0.1 default": {}}})"), "",
         "parse_ntp", "bad key 'exit 10.0.0.1 default' in 'ntp_remote_peers' object"},
        {"an NTP peer that is no address", doc("ntp", R"({"ntp_remote_peers": {"server x default": {}}})"), "",
         "parse_ntp", "bad key 'server x default' in 'ntp_remote_peers' object"},
        {"an SNMP sink with words after its address", doc("snmp-server", R"({"sinks": {"10.0.0.1 x exit": {}}})"),
         "", "sort_snmp_sinks", "bad key '10.0.0.1 x exit' in 'sinks' object"},
        {"a bound MAC that is no MAC", binding("aa:bb exit"), "0 ip dhcp-server pool p\n",
         "parse_dhcp_server_addresses", "bad value 'aa:bb exit' for mac-address"},
        {"a bound MAC with one pair too many", binding("aa:bb:cc:dd:ee:ff:00"), "0 ip dhcp-server pool p\n",
         "parse_dhcp_server_addresses",
         "bad value 'aa:bb:cc:dd:ee:ff:00' for mac-address"},
        {"a vendor class of two words", doc("dhcp-server", R"({"vendor-ids": {"v exit": {}}})"), "",
         "parse_dhcp_server_vendor", "bad key 'v exit' in 'vendor-ids' object"},
        {"an alternative name that is a command",
         doc("crypto-pki", R"({"trustpoints": {"tp": {"sans": {"exit": {}}}}})"),
         "0 crypto pki trustpoint tp\n1 subject-alt-name\n", "parse_crypto_sans", "bad key 'exit' in 'sans' object"},
    });
}

// The counterpart of the test above: keys near the refused ones that have to pass, so that a
// stricter check cannot drop valid configuration unnoticed.
TEST(ServiceKeys, NamedKeysPrintAsBefore)
{
    // The range 00:00-23:59 is the widest that fits a day, and 24:00 above is one minute too far.
    // The key shapes differ by section: "address vrf" for RADIUS and name servers, "kind address
    // vrf" for NTP peers, and "address vrf name" with the literal word "vrf" for SNMP sinks. A MAC
    // keeps its capitals, since the text is printed as given. Alternative names may be a wildcard
    // or an IPv6 address.
    test::expect_named_keys({
        {"a day's first and last minute", day_timers(R"("00:00-23:59": {})"),
         "0 scheduler s\n1 periodic monday\n2 00:00-23:59\n1 exit\n0 exit\n0 \n"},
        {"an IPv6 RADIUS host in a VRF", doc("access", R"({"radius-servers": {"2001:db8::1 mgmt": {}}})"),
         "0 radius-server host 2001:db8::1 vrf mgmt\n0 exit\n0 \n"},
        {"an IPv6 name server in a VRF", doc("dns", R"({"servers": {"2001:db8::53 mgmt": {}}})"),
         "0 domain nameserver 2001:db8::53 vrf mgmt\n0 \n"},
        {"an NTP peer in a VRF", doc("ntp", R"({"ntp_remote_peers": {"peer 2001:db8::7 mgmt": {}}})"),
         "0 ntp peer 2001:db8::7 vrf mgmt\n0 exit\n0 \n"},
        {"an SNMP sink in a VRF", doc("snmp-server", R"({"sinks": {"2001:db8::9 vrf mgmt": {}}})"),
         "0 snmp-server host 2001:db8::9 vrf mgmt\n0 exit\n0 \n"},
        {"a bound MAC in capitals", binding("AA:BB:CC:00:11:22"),
         "0 ip dhcp-server pool p\n1 address 10.0.0.5 mac-address AA:BB:CC:00:11:22\n0 exit\n0 \n"},
        {"alternative names",
         doc("crypto-pki", R"({"trustpoints": {"tp": {"sans": {"*.example.net": {}, "::1": {}}}}})"),
         "0 crypto pki trustpoint tp\n1 subject-alt-name\n2 *.example.net\n2 ::1\n1 exit\n0 exit\n0 \n"},
    });
}
