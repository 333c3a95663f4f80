// The resolver: global and per-VRF lines, the categories, the server keys
// with the default VRF's names, and the failures.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

const std::string kDns = R"({
 "dns": {"enable": false, "source-address": {"type": 1, "value": "10.0.0.1"},
         "ip-hosts": {"printer": {}, "nas": {}},
         "servers": {"192.0.2.53 default": {}, "192.0.2.54 1": {}, "10.1.0.53 mgmt": {}},
         "domain-name": "example.net"},
 "vrfs": {"mgmt": {"dns-lookup-enable": true, "dns-source-address": {"type": 1, "value": "10.1.0.1"}},
          "red": {"dns-lookup-enable": false}, "blue": {}}})";

// Kept apart from the rest because CATEGORY_VRF prints just these lines. The name server in VRF
// mgmt is not among them: it belongs to the global section's server list.
const char *const kVrfText =
    "0 domain lookup enable vrf mgmt\n"
    "0 domain source-address vrf mgmt 10.1.0.1\n"
    "0 no domain lookup enable vrf red\n";

// The dispatcher's text for this step, which step_failed() turns into the expected log line.
const char *const kDnsFailed = "cJSON_Parse dns failed";

// Calls the printer without the dispatcher, so the dispatcher adds no log line of its own. The two
// sections are parsed as separate trees, and both must live until call() returns because parse_dns
// gets raw pointers into them.
test::Result dns_direct(const char *dns, const char *vrfs, int category = 0)
{
    const Json d = parse(dns), v = parse(vrfs);
    return call([&](config_print_cb cb, void *c) { return parse_dns(0, d.get(), v.get(), cb, c, category); });
}

}  // namespace

TEST(Dns, WholeSectionAndItsCategories)
{
    // The order is the printer's, not the document's: the VRF lines come between the global source
    // address and the hosts, and the domain name comes last. The bare "0 " line closes the section
    // once.
    const std::string whole = std::string(
                                  "0 no domain lookup enable\n"
                                  "0 domain source-address 10.0.0.1\n") +
                              kVrfText +
                              "0 domain ip host printer\n"
                              "0 domain ip host nas\n"
                              "0 domain nameserver 192.0.2.53\n"
                              "0 domain nameserver 192.0.2.54\n"
                              "0 domain nameserver 10.1.0.53 vrf mgmt\n"
                              "0 domain name example.net\n"
                              "0 \n";
    // The category keeps the VRF definitions' own step out.
    const test::Result r = convert(kDns, CATEGORY_DNS);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, whole);
    EXPECT_TRUE(r.logs.empty());
    // The two section pointers below are borrowed from this tree, so root has to stay alive
    // through the loop.
    const Json root = parse(kDns);
    const cJSON *dns = cJSON_GetObjectItem(root.get(), "dns"), *vrfs = cJSON_GetObjectItem(root.get(), "vrfs");
    // A direct call shows that parse_dns filters by category itself. A category that is not its
    // own gives an empty text, without even the closing "0 " line.
    const struct {
        int category;
        std::string text;
    } cases[] = {
        {CATEGORY_ALL, whole},
        {CATEGORY_VRF, std::string(kVrfText) + "0 \n"},
        {CATEGORY_CLOCK_NTP, ""},
        {CATEGORY_SYSTEM, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(call([&](config_print_cb cb, void *co) { return parse_dns(0, dns, vrfs, cb, co, c.category); }).text,
                  c.text)
            << c.category;
}

TEST(Dns, PartsAlone)
{
    // Either section may be null. Here the VRFs are absent, and the global line still gets its
    // closing line.
    const Json source = parse(R"({"source-address": {"type": 1, "value": "10.0.0.1"}})");
    EXPECT_EQ(call([&](config_print_cb cb, void *c) { return parse_dns(0, source.get(), nullptr, cb, c, 0); }).text,
              "0 domain source-address 10.0.0.1\n0 \n");
    // The reverse case: no global section, and one VRF that prints.
    const Json vrfs = parse(R"({"red": {"dns-lookup-enable": false}})");
    EXPECT_EQ(
        call([&](config_print_cb cb, void *c) { return parse_dns(0, nullptr, vrfs.get(), cb, c, CATEGORY_VRF); }).text,
        "0 no domain lookup enable vrf red\n0 \n");
    // With both sections null the call succeeds and prints nothing, since the closing line depends
    // on an earlier line having been printed. The same holds below for a VRF object without DNS
    // members.
    const test::Result none =
        call([](config_print_cb cb, void *c) { return parse_dns(0, nullptr, nullptr, cb, c, 0); });
    EXPECT_EQ(none.rc, 0);
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(dns_direct("{}", R"({"red": {}})").text, "");
}

TEST(Dns, Failures)
{
    const struct {
        const char *dns, *vrfs;
        const char *log;  // null: no line of the printer
    } cases[] = {
        {R"({"enable": 1})", "{}", "bad type for boolean value enable (8)"},
        {R"({"domain-name": 1})", "{}", "bad type for string value domain-name (8)"},
        {R"({"ip-hosts": 1})", "{}", "bad type for object value ip-hosts (8)"},
        {R"({"ip-hosts": {"nas": 1}})", "{}", "bad type for object value nas (8)"},
        {R"({"ip-hosts": {"a b": {}}})", "{}", "bad key 'a b' in 'ip-hosts' object"},
        {R"({"servers": []})", "{}", "bad type for object value servers (32)"},
        {R"({"servers": {"10.0.0.53 default": 2}})", "{}", "bad type for object value 10.0.0.53 default (8)"},
        {R"({"servers": {"10.0.0.53": {}}})", "{}", "bad key '10.0.0.53' in 'servers' object"},
        {R"({"servers": {"10.0.0.53 a b": {}}})", "{}", "bad key '10.0.0.53 a b' in 'servers' object"},
        // Only an address makes a DNS source.
        {R"({"source-address": {"type": 3, "value": "gi1/0/1"}})", "{}", nullptr},
        {"{}", R"({"red": {"dns-source-address": {"type": 4, "value": "g"}}})", nullptr},
        {"{}", R"({"red": {"dns-lookup-enable": "yes"}})", "bad type for boolean value dns-lookup-enable (16)"},
        {"{}", R"({"red": 3})", "bad type for object value red (8)"},
        {"{}", R"({"red\u0001x": {"dns-lookup-enable": true}})", "bad key '?' in 'vrfs' object"},
    };
    // Each document holds a single faulty member, so the failure comes before the first line and
    // the text stays empty.
    for (const auto &c : cases) {
        const test::Result r = dns_direct(c.dns, c.vrfs);
        EXPECT_EQ(r.rc, -1) << c.dns << c.vrfs;
        EXPECT_EQ(r.text, "") << c.dns << c.vrfs;
        // A named message must be the sole log line. For null, another function may log the cause,
        // so the check is just that the first line does not come from parse_dns.
        if (c.log)
            EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_dns", c.log)})) << c.dns << c.vrfs;
        else
            EXPECT_TRUE(r.logs.empty() || r.logs.front().find("parse_dns") == std::string::npos) << c.dns;
    }
    // Through the dispatcher, the lookup line is printed before the bad server key "x" is reached,
    // and it stays in the output.
    const test::Result r = convert(doc("dns", R"({"enable": true, "servers": {"x": {}}})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 domain lookup enable\n");
    // Just the last line is compared, because the dispatcher logs its step after the printer has
    // failed.
    EXPECT_EQ(r.logs.back(), step_failed(kDnsFailed));
}

TEST(Dns, EveryLineStopsAndFails)
{
    // The document also has a "vrfs" section, so the category is needed here too for the expected
    // failure to be that of the DNS step.
    expect_every_answer(kDns, kDnsFailed, CATEGORY_DNS);
}
