// LLDP: the global lines and the LLDP-MED network policies.
#include <string>
#include <vector>

#include "switching/switching_support.h"

using namespace switching_test;

namespace {

// Checks the text that LLDP settings in JSON turn into: the global lines, the network policies
// printed before them, and the results of bad types, stops and print failures. Fragments are
// wrapped into a document for convert or handed to the printers directly. The expected texts match
// their fragments line by line, and the stop test also relies on their line counts, so a change to
// one needs the others changed too.
std::string section(const std::string &lldp)
{
    return R"({"lldp": )" + lldp + "}";
}

std::string policies(const std::string &members)
{
    return section(R"({"network-policies": )" + members + "}");
}

// Bare members without outer braces, so they can be joined to kPolicies by a comma inside one
// object. The raw string keeps the JSON escapes: the parsed system name is edge "1".
const std::string kGlobals = R"("enable": true, "timer": 30, "hold-multiplier": 4,
    "system-name": "edge \"1\"", "system-description": "core \"router\" \\ rack",
    "management-address": "192.0.2.1", "med": {"fast-start-enabled": false, "fast-start-tx-interval": 3})";

// Quotes and backslashes in the parsed values are escaped again on output, inside added quotes.
// The last line, a level with nothing after it, closes the section.
const char *const kGlobalsText =
    "0 lldp enable\n"
    "0 lldp timer 30\n"
    "0 lldp hold-multiplier 4\n"
    "0 lldp system-name \"edge \\\"1\\\"\"\n"
    "0 lldp system-description \"core \\\"router\\\" \\\\ rack\"\n"
    "0 lldp management-address 192.0.2.1\n"
    "0 no lldp med fast-start enable\n"
    "0 lldp fast-start tx-interval 3\n"
    "0 \n";

const std::string kPolicies = R"("network-policies": {
    "voice": {"application": "voice", "dscp": 46, "priority": "5", "vlan": 100, "tagged": true},
    "video": {"vlan": 200},
    "guest": {"vlan": 300, "tagged": false},
    "empty": {}})";

// Only "tagged": true adds the word to the vlan line; false and a missing key print alike, as
// guest and video show. A policy without keys still gets its header and exit. One empty line
// follows the last policy, not each of them.
const char *const kPoliciesText =
    "0 network-policy voice\n"
    "1 application voice\n"
    "1 dscp 46\n"
    "1 priority 5\n"
    "1 vlan 100 tagged\n"
    "0 exit\n"
    "0 network-policy video\n"
    "1 vlan 200\n"
    "0 exit\n"
    "0 network-policy guest\n"
    "1 vlan 300\n"
    "0 exit\n"
    "0 network-policy empty\n"
    "0 exit\n"
    "0 \n";

}  // namespace

TEST(Lldp, GlobalLinesInTableOrder)
{
    auto r = convert(section("{" + kGlobals + "}"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kGlobalsText);
}

// The JSON has the globals first and the text has the policies first, so the order comes from the
// converter, not from the document.
TEST(Lldp, PoliciesComeEarlierInTheOrderThanTheGlobals)
{
    const std::string json = section("{" + kGlobals + ", " + kPolicies + "}");
    for (int category : {CATEGORY_ALL, CATEGORY_LLDP}) {
        auto r = convert(json, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, std::string(kPoliciesText) + kGlobalsText) << category;
    }
    EXPECT_EQ(convert(json, CATEGORY_VLANS).text, "");
    EXPECT_EQ(convert(json, CATEGORY_INTERFACES).text, "");
}

// The feature list holds only a spanning tree entry, so the policies disappear together with their
// closing empty line, while the globals stay whole.
TEST(Lldp, PoliciesNeedTheirFeature)
{
    test::Env features("TARNIX_FEATURES", "SPANNING-TREE-GLOBAL");
    auto r = convert(section("{" + kGlobals + ", " + kPolicies + "}"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kGlobalsText);
}

// A "med" that is a number is passed over without an error, unlike a wrong type inside "med",
// which fails in WrongTypes.
TEST(Lldp, TheEmptyLineOnlyAfterALine)
{
    expect_texts({
        {"no keys", section("{}"), ""},
        {"policies alone", policies("{}"), ""},
        {"med alone", section(R"({"med": {"fast-start-tx-interval": 2}})"), "0 lldp fast-start tx-interval 2\n0 \n"},
        {"med of another type", section(R"({"med": 5, "enable": false})"), "0 no lldp enable\n0 \n"},
        {"one policy without keys", policies(R"({"p": {}})"), "0 network-policy p\n0 exit\n0 \n"},
    });
}

TEST(Lldp, DirectCallsAtALevel)
{
    auto root = parse("{" + kGlobals + ", " + kPolicies + "}");
    // The root also holds policies and the category is that of another section, yet the text
    // starts with the first global line.
    auto globals = call([&](config_print_cb cb, void *cookie) {
        return parse_lldp(2, root.get(), CATEGORY_VLANS, cb, cookie);
    });
    EXPECT_EQ(globals.rc, 0);
    EXPECT_EQ(globals.text.substr(0, 16), "2 lldp enable\n2 ");
    auto policy = call([&](config_print_cb cb, void *cookie) {
        return parse_lldp_network_policies(1, cJSON_GetObjectItem(root.get(), "network-policies"), cb, cookie);
    });
    EXPECT_EQ(policy.rc, 0);
    EXPECT_EQ(policy.text.substr(0, 36), "1 network-policy voice\n2 application");
    // Null sections print nothing.
    EXPECT_EQ(call([](config_print_cb cb, void *c) { return parse_lldp(0, nullptr, 149, cb, c); }).rc, 0);
    EXPECT_EQ(call([](config_print_cb cb, void *c) { return parse_lldp_network_policies(0, nullptr, cb, c); }).text, "");
}

// The number in a log line is cJSON's type code of the value found: 1 false, 8 number, 16 string,
// 32 array. The last column is what went out before the failure: a bad "tagged" leaves only the
// policy header, as it is checked before the vlan line is printed.
TEST(Lldp, WrongTypes)
{
    expect_step_failures({
        {section(R"({"enable": 1})"), log_line("parse_lldp", "bad type for boolean value enable (8)"), "parse_lldp failed",
         ""},
        {section(R"({"enable": true, "timer": "30"})"), log_line("parse_lldp", "bad type for integer value timer (16)"),
         "parse_lldp failed", "0 lldp enable\n"},
        {section(R"({"system-name": 1})"), log_line("parse_lldp", "bad type for string value system-name (8)"),
         "parse_lldp failed", ""},
        {section(R"({"system-description": false})"),
         log_line("parse_lldp", "bad type for string value system-description (1)"), "parse_lldp failed", ""},
        {section(R"({"med": {"fast-start-enabled": "yes"}})"),
         log_line("parse_lldp", "bad type for boolean value fast-start-enabled (16)"), "parse_lldp failed", ""},
        {policies(R"({"voice": []})"),
         log_line("parse_lldp_network_policies", "bad type for object value voice (32)"), "parse_lldp failed", ""},
        {policies(R"({"voice": {"vlan": 5, "tagged": "yes"}})"),
         log_line("parse_lldp_network_policies", "bad type for boolean value tagged (16)"), "parse_lldp failed",
         "0 network-policy voice\n"},
        {policies(R"({"voice": {"dscp": "46"}})"),
         log_line("parse_lldp_network_policies", "bad type for integer value dscp (16)"), "parse_lldp failed",
         "0 network-policy voice\n"},
        {policies(R"({"voice": {"application": 1}})"),
         log_line("parse_lldp_network_policies", "bad type for string value application (8)"), "parse_lldp failed",
         "0 network-policy voice\n"},
    });
    // "tagged" is looked at only with a "vlan".
    EXPECT_EQ(convert(policies(R"({"p": {"tagged": "yes"}})")).text, "0 network-policy p\n0 exit\n0 \n");
}

TEST(Lldp, StopAndFailureAnswers)
{
    const std::string json = section("{" + kGlobals + ", " + kPolicies + "}");
    const std::string text = std::string(kPoliciesText) + kGlobalsText;
    // 15 policy lines and 9 global lines, each closing empty line included. A new policy line also
    // moves the 15 in the loop.
    const size_t lines = 24;
    for (size_t at = 0; at < lines; ++at) {
        // Answer 1 stops quietly with 1, and the text ends with the line that was answered.
        auto stop = convert(json, 0, nullptr, 0, (int)at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;
        EXPECT_EQ(stop.text, text_upto(text, at)) << at;

        // Answer 2 is a print failure. Both printers share the dispatcher's message, so only the
        // first log line tells which one failed.
        auto fail = convert(json, 0, nullptr, 0, (int)at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        ASSERT_EQ(fail.logs.size(), 2u) << at;
        EXPECT_TRUE(is_print_error(fail.logs[0], at < 15 ? "parse_lldp_network_policies" : "parse_lldp"))
            << fail.logs[0];
        EXPECT_EQ(fail.logs[1], step_failed("parse_lldp failed"));
    }
}
