// NTP: the global lines in their order, the peer blocks with their VRFs and
// categories, the master's stratum, and the failures.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// The sources are keyed by VRF: "1" prints no VRF, and "red" has no address and so no line. The
// broadcast flag is the number 1 on purpose, because just a JSON true counts as set and the
// expected line is the "no" form.
const std::string kNtp = doc("ntp", R"({
 "enable": true, "master": true, "stratum": 5, "ntp-logging": false,
 "ntp_sources": {"1": {"address": "10.0.0.1"}, "mgmt": {"address": "10.1.0.1"}, "red": {}},
 "ntp_ipv6_sources": {"1": {"address": "2001:db8::1"}, "default": {"address": "2001:db8::2"}},
 "ipv6-source-address": "2001:db8::9", "is_bcast_client": 1, "dscp": 46, "key-chain": "keys",
 "serve-only": "clients", "query-only": "monitors", "auth": true,
 "ntp-trusted-keys": {"5": {}, "12": {}}, "access-addresses": "peers",
 "ntp_remote_peers": {
  "server 192.0.2.1 default": {"is-preferred": true, "burst": false, "iburst": true, "ntp-version": 4,
                               "min-poll": 4, "max-poll": 10, "key": 5},
  "peer 10.1.0.9 mgmt": {"min-poll": 6},
  "server 2001:db8::123 1": {}}})");

// The name "default" is not treated alike everywhere: an IPv6 source under it prints "vrf
// default", while a peer under it prints no VRF. The trusted keys take one line each.
const char *const kGlobalText =
    "0 ntp enable\n"
    "0 ntp master stratum 5\n"
    "0 no ntp logging\n"
    "0 ntp source address 10.0.0.1\n"
    "0 ntp source address vrf mgmt 10.1.0.1\n"
    "0 ntp ipv6 source address 2001:db8::1\n"
    "0 ntp ipv6 source address vrf default 2001:db8::2\n"
    "0 ntp ipv6 source address 2001:db8::9\n"
    "0 no ntp broadcast-client enable\n"
    "0 ntp dscp 46\n"
    "0 ntp authentication key-chain keys\n"
    "0 ntp object-group serve-only clients\n"
    "0 ntp object-group query-only monitors\n"
    "0 ntp authentication enable\n"
    "0 ntp authentication trusted-key 5\n"
    "0 ntp authentication trusted-key 12\n"
    "0 ntp access-addresses peers\n";

// A peer's key supplies its kind, address and VRF, and its members fill the block. Absent members
// print nothing, but an explicit false prints a "no" line, as for burst. A peer without members
// still gets its header and its exit.
const char *const kPeersText =
    "0 ntp server 192.0.2.1\n"
    "1 prefer\n"
    "1 no burst\n"
    "1 iburst\n"
    "1 version 4\n"
    "1 minpoll 4\n"
    "1 maxpoll 10\n"
    "1 key 5\n"
    "0 exit\n"
    "0 ntp peer 10.1.0.9 vrf mgmt\n"
    "1 minpoll 6\n"
    "0 exit\n"
    "0 ntp server 2001:db8::123\n"
    "0 exit\n";

// What the dispatcher reports for this step, after any line of the printer.
const char *const kNtpFailed = "cJSON_Parse ntp failed";

// Bypasses the dispatcher, so a log comparison sees the printer's lines without the step line that
// convert() would add.
test::Result ntp_direct(const std::string &ntp, int category)
{
    const Json node = parse(ntp);
    return call([&](config_print_cb cb, void *c) { return parse_ntp(0, node.get(), category, cb, c); });
}

}  // namespace

TEST(Ntp, WholeSectionAndItsCategories)
{
    const std::string whole = std::string(kGlobalText) + kPeersText + "0 \n";
    for (int category : {CATEGORY_ALL, CATEGORY_CLOCK_NTP}) {
        const test::Result r = convert(kNtp, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, whole) << category;
        EXPECT_TRUE(r.logs.empty());
    }
    // This category keeps just the peer in a named VRF. Peers under "default" and "1" are dropped,
    // and so are the source lines, even the one for mgmt.
    EXPECT_EQ(convert(kNtp, CATEGORY_VRF).text, "0 ntp peer 10.1.0.9 vrf mgmt\n1 minpoll 6\n0 exit\n0 \n");
    EXPECT_EQ(convert(kNtp, CATEGORY_DNS).text, "");
    // The same category handed straight to parse_ntp, to show that the printer filters by itself
    // and does not lean on the dispatcher.
    const Json root = parse(kNtp);
    EXPECT_EQ(call([&](config_print_cb cb, void *c) {
                  return parse_ntp(0, cJSON_GetObjectItem(root.get(), "ntp"), CATEGORY_DNS, cb, c);
              }).text,
              "");
    // A null section is no error.
    EXPECT_EQ(call([](config_print_cb cb, void *c) { return parse_ntp(0, nullptr, 0, cb, c); }).rc, 0);
}

TEST(Ntp, MasterAndItsStratum)
{
    // Stratum 8 prints exactly like no stratum at all, so a reader of the output cannot tell the
    // two apart. A master that is not true prints the "no" form and ignores its stratum. A source
    // without an address prints nothing, and then the closing line is left out too.
    const struct {
        const char *ntp;
        const char *text;
    } cases[] = {
        {R"({"master": true, "stratum": 8})", "0 ntp master\n0 \n"},
        {R"({"master": true})", "0 ntp master\n0 \n"},
        {R"({"master": true, "stratum": 5})", "0 ntp master stratum 5\n0 \n"},
        {R"({"master": false, "stratum": 5})", "0 no ntp master\n0 \n"},
        {R"({"master": 1})", "0 no ntp master\n0 \n"},
        {R"({"enable": false})", "0 no ntp enable\n0 \n"},
        {R"({"ntp_sources": {"mgmt": {}}})", ""},
        {"{}", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ntp_direct(c.ntp, 0).text, c.text) << c.ntp;
}

TEST(Ntp, Failures)
{
    // 2147483648 is one more than a 32-bit int holds. It is refused with type 8, a number, because
    // the range is wrong and not the kind. A trusted key must be all digits and within range,
    // which "5x" and 99999999999 are not. A peer key needs exactly three words, and its first word
    // must match in full, so "servers" fails.
    const struct {
        const char *ntp;
        const char *log;  // null: no line of the printer
    } cases[] = {
        {R"({"dscp": "46"})", "bad type for integer value dscp (16)"},
        {R"({"dscp": 2147483648})", "bad type for integer value dscp (8)"},
        {R"({"master": true, "stratum": -3e10})", "bad type for integer value stratum (8)"},
        {R"({"key-chain": 1})", "bad type for string value key-chain (8)"},
        {R"({"ntp_sources": {"1": {"address": 5}}})", "bad type for string value address (8)"},
        {R"({"ntp_sources": {"a b": {"address": "10.0.0.1"}}})", "bad key 'a b' in 'ntp_sources' object"},
        {R"({"ntp-trusted-keys": 1})", nullptr},
        {R"({"ntp-trusted-keys": {"5": 1}})", nullptr},
        {R"({"ntp-trusted-keys": {"5x": {}}})", "bad key '5x' in 'ntp-trusted-keys' object"},
        {R"({"ntp-trusted-keys": {"99999999999": {}}})", "bad key '99999999999' in 'ntp-trusted-keys' object"},
        {R"({"ntp_remote_peers": 1})", nullptr},
        {R"({"ntp_remote_peers": {"server 10.0.0.1 default": 1}})", nullptr},
        {R"({"ntp_remote_peers": {"server 10.0.0.1": {}}})", "bad key 'server 10.0.0.1' in 'ntp_remote_peers' object"},
        {R"({"ntp_remote_peers": {"server 10.0.0.1 a b": {}}})",
         "bad key 'server 10.0.0.1 a b' in 'ntp_remote_peers' object"},
        {R"({"ntp_remote_peers": {"servers 10.0.0.1 default": {}}})",
         "bad key 'servers 10.0.0.1 default' in 'ntp_remote_peers' object"},
        {R"({"ntp_remote_peers": {"server 10.0.0.1 default": {"key": true}}})", "bad type for integer value key (2)"},
    };
    for (const auto &c : cases) {
        const test::Result r = ntp_direct(c.ntp, 0);
        EXPECT_EQ(r.rc, -1) << c.ntp;
        // The whole log is compared, so a second line would fail the case. The null cases demand
        // complete silence, which is stricter than the matching check for DNS.
        if (c.log)
            EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_ntp", c.log)})) << c.ntp;
        else
            EXPECT_TRUE(r.logs.empty()) << c.ntp;
    }
    // Lines before the failure stay; the dispatcher adds its line.
    const test::Result r = convert(doc("ntp", R"({"enable": true, "ntp_remote_peers": {"server x": {}}})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 ntp enable\n");
    // The order matters: the printer names the cause first, then the dispatcher names the step.
    EXPECT_EQ(r.logs,
              (std::vector<std::string>{log_line("parse_ntp", "bad key 'server x' in 'ntp_remote_peers' object"),
                                        step_failed(kNtpFailed)}));
}

TEST(Ntp, EveryLineStopsAndFails)
{
    // The document has no section but "ntp", so no category is needed to single out its step.
    expect_every_answer(kNtp, kNtpFailed);
}
