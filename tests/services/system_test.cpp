// The system settings: the six groups and their empty lines, the categories
// that print one group, the neighbour, source-route and prompt steps, and the
// failure chains.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// Wraps a member list as the "system" object from which these tests build their documents. The
// tests convert such documents through the dispatcher, which spreads the settings over separate
// steps: the main groups, the neighbours, the source routes and the prompt. Others call the
// printers directly, to reach categories and arguments that the dispatcher does not pass on.
// Expected texts show each group closed by an empty line, and failure tests follow the messages
// from the inner printer out to the step.
std::string system_doc(const std::string &body)
{
    return doc("system", "{" + body + "}");
}

// The raw string holds JSON escapes, so the exec banner has a single backslash. The number 1 for
// the last MPLS switch is there to show that it does not count as true. Source routes and path-MTU
// settings share "inet-options" but are printed by different steps.
const std::string kSystem = system_doc(R"(
 "adminuser_enable": true, "jumbo": false, "bypass": true, "util-specification": {"softgre-disable": true},
 "fan-speed-auto": false, "config-exclusively": true, "confirm-timeout": 30,
 "banner-login": "welcome", "banner-exec": "it's \\ here",
 "lbd": {"overload-threshold": 80},
 "mpls": {"lb-ip": true, "lb-ipoe-pw-with-cw": false, "lb-ipoe-pw-without-cw": 1},
 "dhcp-boot-autoconfig": true, "dhcp-boot-autoupdate": false,
 "inet-options": {"pmtud-mode": "strict", "pmtud-disable": true, "pmtu-min": 552, "pmtu-expires": 10,
                  "source-route": true, "source-route-v6": false},
 "arp": {"reachable-time": 300},
 "ipv6-nd": {"reachable-time": 30000},
 "prompt": "edge")");

// Some lines do not mirror their value: "fan-speed-auto": false prints "fan-speed max", and
// "dhcp-boot-autoupdate" prints its line though it is false. In the exec banner the single quote
// gets a backslash before it and the backslash is doubled, so the text stays inside one pair of
// single quotes.
const char *const kSystemText =
    "0 admin login enable\n"
    "0 \n"
    "0 no system jumbo-frames\n"
    "0 system bypass enable\n"
    "0 system utilization softgre disable\n"
    "0 system fan-speed max\n"
    "0 system configuration-exclusively\n"
    "0 system config-confirm timeout 30\n"
    "0 \n"
    "0 banner login 'welcome'\n"
    "0 banner exec 'it\\'s \\\\ here'\n"
    "0 \n"
    "0 system cpu load-balance overload-threshold 80\n"
    "0 system cpu load-balance mpls passenger ip\n"
    "0 no system cpu load-balance mpls passenger ipoe-pw-with-cw\n"
    "0 no system cpu load-balance mpls passenger ipoe-pw-without-cw\n"
    "0 \n"
    "0 boot host auto-config\n"
    "0 boot host auto-update\n"
    "0 \n"
    "0 ip path-mtu-discovery mode strict\n"
    "0 ip path-mtu-discovery disable\n"
    "0 ip path-mtu-discovery min-mtu 552\n"
    "0 ip path-mtu-discovery age-timer 10\n"
    "0 \n"
    // the neighbour step
    "0 ip arp reachable-time 300\n"
    "0 \n"
    "0 ipv6 nd reachable-time 30000\n"
    "0 \n"
    // the source routes, each closed by the dispatcher
    "0 ip route source-route\n"
    "0 \n"
    "0 no ipv6 route source-route\n"
    "0 \n"
    // the prompt, near the end
    "0 system prompt 'edge'\n"
    "0 \n";

// The system step reports itself as "service"; the prompt step has its own message.
const char *const kServiceFailed = "cJSON_Parse service failed";

}  // namespace

TEST(System, WholeSectionAtItsFourSteps)
{
    // Category 0 and the system category must agree over all four steps, including the neighbours
    // and source routes that are printed after the main groups.
    for (int category : {CATEGORY_ALL, CATEGORY_SYSTEM}) {
        const test::Result r = convert(kSystem, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kSystemText) << category;
        EXPECT_TRUE(r.logs.empty());
    }
}

TEST(System, CategoriesThatPrintOneGroup)
{
    // The VRF category joins both source-route steps, and each version keeps its own empty line.
    // The static route categories take one version each.
    const struct {
        int category;
        const char *text;
    } steps[] = {
        {CATEGORY_SECURITY, ""},
        // the source-route steps of the static routes
        {CATEGORY_STATIC_ROUTES, "0 ip route source-route\n0 \n"},
        {CATEGORY_IPV6_STATIC_ROUTES, "0 no ipv6 route source-route\n0 \n"},
        {CATEGORY_VRF, "0 ip route source-route\n0 \n0 no ipv6 route source-route\n0 \n"},
        {CATEGORY_CLOCK_NTP, ""},
    };
    for (const auto &c : steps) {
        const test::Result r = convert(kSystem, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
    }
    // The dispatcher enters the system step for 0, 90 and 141 only; called
    // directly, the printer also serves the MPLS and DHCP categories.
    const char *const mpls =
        "0 system cpu load-balance mpls passenger ip\n"
        "0 no system cpu load-balance mpls passenger ipoe-pw-with-cw\n"
        "0 no system cpu load-balance mpls passenger ipoe-pw-without-cw\n"
        "0 \n";
    const char *const boot = "0 boot host auto-config\n0 boot host auto-update\n0 \n";
    // MPLS selects the three passenger lines without the overload threshold. The DHCP, DHCPv6 and
    // DHCPv6 pool categories select the boot group, but the DHCP server category does not.
    const struct {
        int category;
        const char *text;
    } direct[] = {
        {CATEGORY_SECURITY, ""}, {CATEGORY_TRACKING, ""},    {CATEGORY_MPLS, mpls},
        {CATEGORY_DHCP, boot},   {CATEGORY_DHCP6, boot},     {CATEGORY_DHCP6_SERVER_POOLS, boot},
        {CATEGORY_IPV6, ""},     {CATEGORY_DHCP_SERVER, ""},
    };
    // The parsed tree has to outlive the loop: node is a pointer into it, not a copy.
    const Json system = parse(kSystem);
    const cJSON *node = cJSON_GetObjectItem(system.get(), "system");
    for (const auto &c : direct) {
        // The lambda hands the callback and cookie supplied by call() to the printer, so text and
        // logs are collected as in a conversion, but no dispatcher step runs.
        const test::Result r =
            call([&](config_print_cb cb, void *cookie) { return parse_system(0, node, cb, c.category, cookie); });
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
    }
    // Without a "system" object the boot group has nothing to ask.
    EXPECT_EQ(call([](config_print_cb cb, void *c) { return parse_system(0, nullptr, cb, CATEGORY_DHCP, c); }).text,
              "");
}

TEST(System, GroupsAndTheirEmptyLines)
{
    // Switches such as "jumbo" and "lb-ip" accept a wrong type and print their "no" form: "yes"
    // and 1 both count as unset. "pmtud-disable": false prints no command yet still closes its
    // group, while a source route alone does not open the path-MTU group at all.
    expect_texts({
        {"a false admin login alone", system_doc(R"("adminuser_enable": false)"), "0 no admin login enable\n0 \n"},
        {"fan speed false is max", system_doc(R"("fan-speed-auto": false)"), "0 system fan-speed max\n0 \n"},
        {"the confirm timeout alone", system_doc(R"("confirm-timeout": 30)"),
         "0 system config-confirm timeout 30\n0 \n"},
        {"auto-update whatever its value", system_doc(R"("dhcp-boot-autoupdate": false)"),
         "0 boot host auto-update\n0 \n"},
        {"pmtud-disable false prints only the empty line", system_doc(R"("inet-options": {"pmtud-disable": false})"),
         "0 \n"},
        {"a source route alone belongs to the route steps", system_doc(R"("inet-options": {"source-route": 0})"),
         "0 no ip route source-route\n0 \n"},
        {"an unset switch is its no form", system_doc(R"("jumbo": "yes", "mpls": {"lb-ip": 1})"),
         "0 no system jumbo-frames\n0 \n0 no system cpu load-balance mpls passenger ip\n0 \n"},
        {"nothing to print", system_doc(""), ""},
    });
}

TEST(System, SourceRouteOfEachVersion)
{
    // This is the content of the system object without its wrapper, because the printer is handed
    // that object directly.
    const Json system = parse(R"({"inet-options": {"source-route": true}})");
    // Version 2 finds no "source-route-v6" member here, and 0 and 3 are not served. None of them
    // is an error: the result is 0 and nothing is printed.
    for (int version : {2, 0, 3}) {
        // Starts at 0 in each pass, so a count left by an earlier version cannot blur the check.
        int printed = 0;
        const test::Result r = call([&](config_print_cb cb, void *c) {
            return parse_system_source_route(0, system.get(), version, cb, 0, c, &printed);
        });
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, "") << version;
        EXPECT_EQ(printed, 0) << version;
    }
    // The first argument is the nesting level, which is why the line starts with 2. The counter
    // tells the caller that something was printed and an empty line is due.
    int printed = 0;
    const test::Result r = call(
        [&](config_print_cb cb, void *c) { return parse_system_source_route(2, system.get(), 1, cb, 0, c, &printed); });
    EXPECT_EQ(r.text, "2 ip route source-route\n");
    EXPECT_EQ(printed, 1);
    // The counter is required: a null pointer gives -1 and one message in the system log, not in
    // the converter's own log.
    const test::Result null = call(
        [&](config_print_cb cb, void *c) { return parse_system_source_route(0, system.get(), 1, cb, 0, c, nullptr); });
    EXPECT_EQ(null.rc, -1);
    ASSERT_EQ(null.syslogs.size(), 1u);
    EXPECT_NE(null.syslogs[0].find("PTR_IS_NULL: printed"), std::string::npos);
}

TEST(System, FailureChains)
{
    // Each row gives the document, the printer's message, the step's message and the text printed
    // so far. In the first row the jumbo line is out before fan-speed-auto fails.
    // "config-exclusively" insists on a boolean, unlike "jumbo". The timeout 4294967296 is 2^32,
    // too large for a 32-bit integer. The codes are cJSON's types: 1 false, 8 number, 16 string.
    expect_step_failures({
        {system_doc(R"("jumbo": true, "fan-speed-auto": "auto")"),
         log_line("parse_system", "bad type for boolean value fan-speed-auto (16)"), kServiceFailed,
         "0 system jumbo-frames\n"},
        {system_doc(R"("config-exclusively": 1)"),
         log_line("parse_system", "bad type for boolean value config-exclusively (8)"), kServiceFailed, ""},
        {system_doc(R"("banner-login": 7)"), log_line("parse_system", "bad type for string value banner-login (8)"),
         kServiceFailed, ""},
        {system_doc(R"("confirm-timeout": 4294967296)"),
         log_line("parse_system", "bad type for integer value confirm-timeout (8)"), kServiceFailed, ""},
        {system_doc(R"("prompt": false)"), log_line("parse_prompt", "bad type for string value prompt (1)"),
         "cJSON_Parse prompt failed", ""},
    });
    // Inside the path-MTU group the group's own name comes first.
    const test::Result r = convert(system_doc(R"("inet-options": {"pmtud-mode": 5})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log_line("parse_system_inet_options", "bad type for string value pmtud-mode (8)"),
                          log_line("parse_system", "can't parse system inet options"), step_failed(kServiceFailed)}));
    const test::Result arp = convert(system_doc(R"("arp": {"static-arps": 1})"));
    EXPECT_EQ(arp.rc, -1);
    // Guards the index below: size() is unsigned, so with fewer than two lines size() - 2 would
    // wrap round to a huge number.
    ASSERT_GE(arp.logs.size(), 2u);
    // The second line from the end is the neighbour step's own message, just before the
    // dispatcher's. Lines further in belong to the ARP parser and are not pinned here.
    EXPECT_EQ(arp.logs[arp.logs.size() - 2], log_line("parse_system_neigh", "error parse_system_arp"));
    const test::Result nd = convert(system_doc(R"("ipv6-nd": {"static-nds": {"x": 1}})"));
    EXPECT_EQ(nd.rc, -1);
    ASSERT_GE(nd.logs.size(), 2u);
    EXPECT_EQ(nd.logs[nd.logs.size() - 2], log_line("parse_system_neigh", "error parse_system_ipv6_nd"));
}

TEST(System, PrintErrorInsideThePathMtuGroup)
{
    const Json system = parse(R"({"inet-options": {"pmtud-mode": "strict", "pmtu-min": 552}})");
    // Line index 1 gets answer 2, a print error, so the mode line succeeds and the min-mtu line
    // fails.
    const test::Result r =
        call([&](config_print_cb cb, void *c) { return parse_system(0, system.get(), cb, 0, c); }, 1, 2);
    EXPECT_EQ(r.rc, -1);
    // The failing line is in the text as well, since the callback records a line before it gives
    // its answer.
    EXPECT_EQ(r.text, "0 ip path-mtu-discovery mode strict\n0 ip path-mtu-discovery min-mtu 552\n");
    // Two lines and no third: the printer is called directly, so the dispatcher adds no step
    // message.
    ASSERT_EQ(r.logs.size(), 2u);
    EXPECT_TRUE(is_print_error(r.logs[0], "parse_system_inet_options")) << r.logs[0];
    EXPECT_EQ(r.logs[1], log_line("parse_system", "can't parse system inet options"));
    // Answer 1 on the first line is a stop, which passes through the outer printer as 1 and is not
    // logged as a failure.
    const test::Result stop =
        call([&](config_print_cb cb, void *c) { return parse_system(0, system.get(), cb, 0, c); }, 0, 1);
    EXPECT_EQ(stop.rc, 1);
    EXPECT_TRUE(stop.logs.empty());
}

TEST(System, QuotedTextsStayOneArgument)
{
    // After JSON decoding the prompt is a'b\c, and it prints as 'a\'b\\c'. Double quotes have no
    // meaning inside single quotes and stay as they are.
    expect_texts({
        {"a single quote and a backslash", system_doc(R"("prompt": "a'b\\c")"), "0 system prompt 'a\\'b\\\\c'\n0 \n"},
        {"double quotes need nothing", system_doc(R"("banner-exec": "say \"hi\"")"),
         "0 banner exec 'say \"hi\"'\n0 \n"},
    });
    // A line break would split one command into two lines, so the text is refused before anything
    // is printed.
    const test::Result r = convert(system_doc(R"("banner-login": "two\nlines")"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
}

TEST(System, EveryLineStopsAndFails)
{
    // Leaves out the neighbours, the source routes and the prompt, because the helper expects one
    // step message for the whole text and those lines belong to other steps. What remains are nine
    // commands and six empty lines.
    const std::string without_neighbours = system_doc(R"(
 "adminuser_enable": true, "jumbo": false, "confirm-timeout": 30, "banner-login": "welcome",
 "lbd": {"overload-threshold": 80}, "mpls": {"lb-ip": true}, "dhcp-boot-autoconfig": true,
 "inet-options": {"pmtud-mode": "strict", "pmtud-disable": true})");
    expect_every_answer(without_neighbours, kServiceFailed);
}
