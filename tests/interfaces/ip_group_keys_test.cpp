// The IP printers skip a group whose keys the entry does not hold: a group
// must still run for each of its keys alone, written in any case (keys are
// found as cJSON_GetObjectItem finds them, A to Z as a to z).
#include <cctype>
#include <string>

#include "interfaces/iface_support.h"

using namespace iface_test;

namespace {

// One row is one key to print alone. The value is pasted into the JSON text as it stands, so a
// string row carries its own quotes inside the raw literal.
struct KeyCase {
    int family;  // 4 or 6: the printer that prints the key
    const char *key;
    const char *value;
    // Rows that leave this out run with category 0; the mpls-enable and ldp-enable rows name the
    // category that prints them.
    int category = 0;
};

// A key is covered here once it has a row. Its value must be one the printer accepts, because
// text_of expects a return of 0, and must lead to some output: false will do where it prints a
// "no" line.
const KeyCase kKeys[] = {
    {4, "remote-id", R"("r1")"},
    {4, "relay-action", R"("replace")"},
    {4, "relay-option-insert", "true"},
    {4, "circuit-id", R"("c1")"},
    {4, "dhcp-client", R"({"enable": true})"},
    {4, "static-addrs", R"({"10.0.0.1/24": {}})"},
    {4, "ipv4-unnumbered", R"("loopback 1")"},
    {4, "ipv6-unnumbered", R"("loopback 2")"},
    {4, "http-proxy-profile", R"("p1")"},
    {4, "https-proxy-profile", R"("p2")"},
    {4, "ospf", R"({"enable": true})"},
    {4, "isis", R"({"enable": true})"},
    {4, "rip_metric", "3"},
    {4, "rip_mode", R"("v2")"},
    {4, "rip-poison-reverse", "true"},
    {4, "rip-split-horizon", "false"},
    {4, "rip-bfd-enable", "true"},
    {4, "rip-neighbors", R"({"10.0.0.2": {}})"},
    {4, "rip-summaries", R"({"10.1.0.0/16": {}})"},
    {4, "helper-addrs", R"({"10.0.0.5": {}})"},
    {4, "helper-addr-vrrp-group", "4"},
    {4, "helper-addr-gateway-ip", R"("10.0.0.6")"},
    {4, "sla-responder", R"({"cisco-enable": true})"},
    {4, "nat-proxy-arp-pool", R"("pool1")"},
    {4, "bfd", R"({"passive": true})"},
    {4, "icmp", R"({"redirect": false})"},
    {4, "arp", R"({"inspection": true})"},
    {4, "route-map", R"("rm1")"},
    {4, "tcp", R"({"adjust-mss": 1400})"},
    {4, "mdns-reflector", "true"},
    {4, "bras-object-group-name", R"("any")"},
    {4, "location", R"("l1")"},
    {4, "bras-apps-filter", R"("f1")"},
    {4, "ips-mode", R"("m1")"},
    {4, "mpls-enable", "true", CATEGORY_MPLS},
    {4, "ldp-enable", "true", CATEGORY_LDP},
    {6, "ipv6-enable", "true"},
    {6, "dhcp6-client", R"({"enable": true})"},
    {6, "static-addrs", R"({"2001:db8::1/64": {}})"},
    {6, "sla-responder", R"({"quarn-ipv6-enable": true})"},
    {6, "ipv6-ospf", R"({"enable": true})"},
    {6, "dhcp6-relay", R"({"gigabitethernet 1/0/2": {}})"},
    {6, "ipv6_rip_metric", "2"},
    {6, "ipv6-rip-poison-reverse", "true"},
    {6, "ipv6-rip-split-horizon", "true"},
    {6, "ipv6-rip-bfd-enable", "false"},
    {6, "ipv6-rip-summaries", R"({"2001:db8::/32": {}})"},
    {6, "icmp", R"({"redirect-v6": false})"},
    {6, "ipv6-nd", R"({"reachable-time": 5})"},
    {6, "tcpv6", R"({"adjust-mss": 1300})"},
};

// Builds an entry with the key as its sole member: rip_metric with 3 gives {"gigabitethernet
// 1/0/1": {"rip_metric": 3}}. The key comes apart from the row so that the same value can be tried
// under another spelling.
std::string text_of(const KeyCase &c, const std::string &key)
{
    const Json doc = parse(R"({"gigabitethernet 1/0/1": {")" + key + "\": " + c.value + "}}");
    const cJSON *entry = doc.get()->child;
    // A new frame for each call keeps the flags of one run from hiding the header in the next.
    Frame frame;
    const test::Result r = run([&](config_print_cb cb, void *cookie) {
        // Choosing by a conditional works because both printers share one signature.
        const auto printer = c.family == 4 ? print_ip_interface : print_ipv6_interface;
        return printer(frame.level, entry, doc.get(), cb, cookie, c.category, &frame.is_printed, kHeader,
                       &frame.outer, 0);
    });
    EXPECT_EQ(r.rc, 0) << key;
    return r.text;
}

}  // namespace

TEST(IpGroupKeys, EveryKeyAloneInAnyCasePrints)
{
    for (const KeyCase &c : kKeys) {
        std::string upper = c.key;
        // Letters alone change, so dhcp6-client becomes DHCP6-CLIENT; keys nested in the value
        // keep their case. The cast to unsigned char keeps toupper defined for a negative char.
        for (char &ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string lower_text = text_of(c, c.key);
        // Without this check a key ignored in both spellings would pass, as two empty texts are
        // equal.
        EXPECT_NE(lower_text, "") << c.key;
        EXPECT_EQ(text_of(c, upper), lower_text) << c.key;
    }
}
