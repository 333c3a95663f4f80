// Multi-WAN: target lists with their sorted targets and rules with their
// outbounds, per IP version, the MULTIWAN feature, failures and answers.
#include "routing/static_support.h"

using namespace static_test;

namespace {

// The member `key` of the parsed `container`, printed by `printer`.
template <class P>
test::Result print_member(P printer, const std::string &container, const char *key, int version, int answer_at = -1,
                          int answer = 0)
{
    // The document owns the tree and member only points into it, so doc has to live until the call
    // has returned. The printers take the name of the list or rule from the member's own key.
    Json doc = parse(container);
    const cJSON *member = cJSON_GetObjectItem(doc.get(), key);
    return call([&](config_print_cb cb, void *cookie) { return printer(0, member, cb, cookie, version); }, answer_at,
                answer);
}

// Version 0 prints the wan commands and version 1 the ipv6 wan ones, unlike the multipath routes
// with their 1 and 2. The position answer_at counts printed lines from 0, and its default of -1
// matches no line.
test::Result print_list(const std::string &lists, const char *key, int version, int answer_at = -1, int answer = 0)
{
    return print_member(parse_wan_target_list, lists, key, version, answer_at, answer);
}

test::Result print_rule(const std::string &rules, const char *key, int version, int answer_at = -1, int answer = 0)
{
    return print_member(parse_wan_rule, rules, key, version, answer_at, answer);
}

// The targets stand in the order 10, 2 and must print as 2, 10. A comparison of the keys as text
// would leave "target 10" first, so this pair shows that the number is what gets sorted.
const char *const kList = R"({"probe": {"targets": {
    "target 10": {"description": "far \"end\"", "mode": "icmp", "resp-time": 5, "count": 3, "timeout": 2,
                  "loss": 10, "jitter": 4, "period": 60, "rtt": 150, "target": "192.0.2.1", "enable": true},
    "target 2": {"target": "2001:db8::1", "enable": false}}}})";

// Ends before the address and enable lines, because the address line differs between the versions
// and the tests add it themselves. Quotes inside the description come out escaped, within the
// quotes that the printer puts around it.
const std::string kTarget10 =
    "2 description \"far \\\"end\\\"\"\n2 mode icmp\n2 resp-time 5\n2 extended count 3\n2 extended timeout 2\n"
    "2 extended loss 10\n2 extended jitter 4\n2 extended period 60\n2 extended rtt 150\n";

// The outbounds are left unsorted, since they print in document order, unlike the targets of a
// list. Some have a weight and others an empty object, to cover lines with and without the
// trailing number.
const char *const kRule = R"({"balance": {"description": "two uplinks", "failover": true, "stickiness": false,
    "outbounds": {"gigabitethernet 1/0/2": {"weight": 4}, "modem 1": {}, "bridge 3": {"weight": 1},
                  "gre 2": {}, "port-channel 1.10": {}, "e1 2": {}, "multilink 1": {}, "port-channel 2": {}},
    "enable": false}})";

// The interface type picks the word after outbound: modem gives cellular, gre gives tunnel, and
// the other types here give interface. A weight follows only where one is set, as in "bridge 3 1".
// The false values print as "no stickiness" and "no enable" and are not left out.
const char *const kRuleText = "0 wan load-balance balance\n1 description \"two uplinks\"\n1 failover\n"
                              "1 no stickiness\n1 outbound interface gigabitethernet 1/0/2 4\n"
                              "1 outbound cellular modem 1\n1 outbound interface bridge 3 1\n"
                              "1 outbound tunnel gre 2\n1 outbound interface port-channel 1.10\n"
                              "1 outbound interface e1 2\n1 outbound interface multilink 1\n"
                              "1 outbound interface port-channel 2\n1 no enable\n0 exit\n";

}  // namespace

TEST(MultiWan, TargetListsSortedByNumberPerVersion)
{
    // Has to be in place before the first print, because the printers look up the MULTIWAN feature
    // themselves while they run.
    test::Env features("TARNIX_FEATURES", nullptr);
    test::Result r = print_list(kList, "probe", 0);
    EXPECT_EQ(r.rc, 0);
    // The version changes only the command words, here "ip address" against "ipv6 address" below.
    // The address itself is printed as it stands, whichever version is asked for.
    EXPECT_EQ(r.text, "0 wan load-balance target-list probe\n1 target 2\n2 ip address 2001:db8::1\n2 no enable\n"
                      "1 exit\n1 target 10\n" +
                          kTarget10 + "2 ip address 192.0.2.1\n2 enable\n1 exit\n0 exit\n");
    EXPECT_TRUE(r.logs.empty());
    r = print_list(kList, "probe", 1);
    EXPECT_EQ(r.text, "0 ipv6 wan load-balance target-list probe\n1 target 2\n2 ipv6 address 2001:db8::1\n"
                      "2 no enable\n1 exit\n1 target 10\n" +
                          kTarget10 + "2 ipv6 address 192.0.2.1\n2 enable\n1 exit\n0 exit\n");
    // Without targets: the list's own two lines.
    EXPECT_EQ(print_list(R"({"empty": {}})", "empty", 0).text, "0 wan load-balance target-list empty\n0 exit\n");
}

TEST(MultiWan, TargetsOnlyWithTheFeature)
{
    // The dispatcher asks first; a direct call asks for each target.
    test::Env features("TARNIX_FEATURES", "");
    // Without the feature a list still prints its header and exit and skips only the targets,
    // while a rule prints nothing at all. Both count as success, so a caller cannot tell a skipped
    // rule by its return code.
    EXPECT_EQ(print_list(kList, "probe", 0).text, "0 wan load-balance target-list probe\n0 exit\n");
    EXPECT_EQ(print_rule(kRule, "balance", 0).text, "");
    EXPECT_EQ(print_rule(kRule, "balance", 0).rc, 0);
}

TEST(MultiWan, RulesPerVersion)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    test::Result r = print_rule(kRule, "balance", 0);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kRuleText);
    EXPECT_TRUE(r.logs.empty());
    // This rule has no failover, stickiness or enable, and none of them gets a line: a missing
    // member is not treated as false. The weight 2 follows the interface number, giving "vti 1 2".
    r = print_rule(R"({"r6": {"outbounds": {"vti 1": {"weight": 2}}}})", "r6", 1);
    EXPECT_EQ(r.text, "0 ipv6 wan load-balance r6\n1 outbound tunnel vti 1 2\n0 exit\n");
    // Both kinds through the dispatcher: lists early, rules late, each group closed by one empty line.
    EXPECT_EQ(test::convert(R"({"wan": {"target-lists": {"t": {}}, "rules": {"r": {}}},
                                "ipv6_wan": {"rules": {"r6": {}}}})",
                            CATEGORY_MULTIWAN)
                  .text,
              "0 wan load-balance target-list t\n0 exit\n0 \n0 wan load-balance r\n0 exit\n0 \n"
              "0 ipv6 wan load-balance r6\n0 exit\n0 \n");
}

TEST(MultiWan, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string list = "parse_wan_target_list", target = "parse_wan_target", rule = "parse_wan_rule";
    const std::string header = "0 wan load-balance target-list l\n", rule_header = "0 wan load-balance r\n";
    // The version is checked before anything is printed, so a bad one leaves no text; the other
    // failures keep the header. A target that is no object fails while the targets are collected,
    // before its "target 1" line, but a bad member inside it fails after that line. In the
    // loopback case failover is already out, as it precedes the outbounds. The bracketed cJSON
    // types also show here that 1e10 is a number out of range.
    struct Case {
        const char *name;
        bool is_rule;
        std::string member;  // of the list or rule keyed "l" or "r"
        int version;
        std::string text;
        std::vector<std::string> logs;
    } cases[] = {
        {"a list of version 2", false, "{}", 2, "", {log(list, "Invalid wan type\n")}},
        {"a rule of version -1", true, "{}", -1, "", {log(rule, "Invalid wan type\n")}},
        {"targets that are no object", false, R"({"targets": 1})", 0, header,
         {log(list, "bad type for object value targets (8)")}},
        {"a target that is no object", false, R"({"targets": {"target 1": "x"}})", 0, header,
         {log(list, "bad type for object value target 1 (16)")}},
        {"a target key that is no target", false, R"({"targets": {"target 1 enable": {}}})", 0, header,
         {log(list, "bad key 'target 1 enable' in 'targets' object")}},
        {"a target number beyond 32 bits", false, R"({"targets": {"target 1": {"rtt": 1e10}}})", 0,
         header + "1 target 1\n",
         {log(target, "bad type for integer value rtt (8)"), log(list, "can't parse wan target\n")}},
        {"a target number of another type", false, R"({"targets": {"target 1": {"count": "3"}}})", 0,
         header + "1 target 1\n",
         {log(target, "bad type for integer value count (16)"), log(list, "can't parse wan target\n")}},
        {"a target address that is no string", false, R"({"targets": {"target 1": {"target": 1}}})", 0,
         header + "1 target 1\n",
         {log(target, "bad type for string value target (8)"), log(list, "can't parse wan target\n")}},
        {"a target enable that is no boolean", false, R"({"targets": {"target 1": {"enable": "yes"}}})", 0,
         header + "1 target 1\n",
         {log(target, "bad type for boolean value enable (16)"), log(list, "can't parse wan target\n")}},
        {"a description that is no string", true, R"({"description": 1})", 0, rule_header,
         {log(rule, "bad type for string value description (8)")}},
        {"a failover that is no boolean", true, R"({"failover": "no"})", 0, rule_header,
         {log(rule, "bad type for boolean value failover (16)")}},
        {"a stickiness that is no boolean", true, R"({"stickiness": 0})", 0, rule_header,
         {log(rule, "bad type for boolean value stickiness (8)")}},
        {"outbounds that are no object", true, R"({"outbounds": []})", 0, rule_header,
         {log(rule, "bad type for object value outbounds (32)")}},
        {"an outbound that is no object", true, R"({"outbounds": {"modem 1": 1}})", 0, rule_header,
         {log(rule, "bad type for object value modem 1 (8)")}},
        {"an outbound that does not parse", true, R"({"outbounds": {"modem 99": {}}})", 0, rule_header,
         {log(rule, "KVTconfig_iface_parse_desc failed for 'modem 99'\n")}},
        {"an outbound that carries no traffic", true, R"({"failover": true, "outbounds": {"loopback 1": {}}})", 0,
         rule_header + "1 failover\n", {log(rule, "unsupported type\n")}},
        {"a weight beyond 32 bits", true, R"({"outbounds": {"modem 1": {"weight": 1e10}}})", 0, rule_header,
         {log(rule, "bad type for integer value weight (8)")}},
        {"a weight that is no number", true, R"({"outbounds": {"modem 1": {"weight": "x"}}})", 0, rule_header,
         {log(rule, "bad type for integer value weight (16)")}},
    };
    for (const Case &c : cases) {
        const std::string container = std::string("{\"") + (c.is_rule ? "r" : "l") + "\": " + c.member + "}";
        const test::Result r =
            c.is_rule ? print_rule(container, "r", c.version) : print_list(container, "l", c.version);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.logs, c.logs) << c.name;
    }
}

TEST(MultiWan, NamesThatAreNoWord)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The doubled backslashes put JSON escapes into the text, which the parser turns into a real
    // tab and a real newline. Printed as it is, the last name would begin a second configuration
    // line.
    for (const char *name : {"", "a b", "r\\tx", "x\\ninterface loopback 1"}) {
        const std::string container = std::string("{\"") + name + "\": {}}";
        Json doc = parse(container);
        // Takes the only member directly. A lookup by name would miss the escaped ones, because
        // the parsed key holds the decoded character and not the backslash.
        const cJSON *member = doc->child;
        for (auto printer : {parse_wan_target_list, parse_wan_rule}) {
            const test::Result r =
                call([&](config_print_cb cb, void *cookie) { return printer(0, member, cb, cookie, 0); });
            EXPECT_EQ(r.rc, -1) << name;
            EXPECT_EQ(r.text, "") << name;
            ASSERT_EQ(r.logs.size(), 1u) << name;
            EXPECT_NE(r.logs[0].find("> bad key '"), std::string::npos) << r.logs[0];
            // Both printers have the same function type, so the loop variable can be compared to
            // find out which object name the message must contain.
            EXPECT_NE(r.logs[0].find(printer == parse_wan_rule ? "' in 'rules' object" : "' in 'target-lists' object"),
                      std::string::npos)
                << r.logs[0];
        }
    }
}

TEST(MultiWan, AtMostFiftyTargets)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    std::string targets;
    for (int i = 1; i <= 50; ++i)
        targets += (i > 1 ? ", " : "") + std::string("\"target ") + std::to_string(i) + "\": {}";
    test::Result r = print_list(R"({"l": {"targets": {)" + targets + "}}}", "l", 0);
    EXPECT_EQ(r.rc, 0);
    // The header and the exit of the list make 2 lines, and each of the 50 empty targets adds its
    // own line and an exit: 2 + 50 * 2 = 102.
    EXPECT_EQ(line_count(r.text), 102u);
    r = print_list(R"({"l": {"targets": {)" + targets + R"(, "target 51": {}}}})", "l", 0);
    EXPECT_EQ(r.rc, -1);
    // Not one target is printed, although 50 would have fitted. They are gathered and sorted
    // before the first one goes out, so the 51st ends the list with only its header written.
    EXPECT_EQ(r.text, "0 wan load-balance target-list l\n");
    EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_wan_target_list", "array targets overflow\n")});
}

TEST(MultiWan, StopAndFailedAnswers)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The targets are out of order here too, so the function names below follow the sorted output:
    // target 1 with its description comes first, then target 3 with its mode.
    Json lists = parse(R"({"l": {"targets": {"target 3": {"mode": "icmp"}, "target 1": {"description": "d"}}}})");
    expect_answers(
        [&](config_print_cb cb, void *cookie) {
            return parse_wan_target_list(0, cJSON_GetObjectItem(lists.get(), "l"), cb, cookie, 0);
        },
        "0 wan load-balance target-list l\n1 target 1\n2 description \"d\"\n1 exit\n1 target 3\n2 mode icmp\n"
        "1 exit\n0 exit\n",
        {"parse_wan_target_list", "parse_wan_target", "json_print_desc_attr", "parse_wan_target", "parse_wan_target",
         "parse_wan_target", "parse_wan_target", "parse_wan_target_list"});
    Json rules = parse(kRule);
    // A rule prints its lines itself, except for the description at index 1, which goes through
    // the shared helper. Sizing the vector by the text keeps one name per line when kRuleText
    // grows.
    std::vector<std::string> funcs(line_count(kRuleText), "parse_wan_rule");
    funcs[1] = "json_print_desc_attr";
    expect_answers(
        [&](config_print_cb cb, void *cookie) {
            return parse_wan_rule(0, cJSON_GetObjectItem(rules.get(), "balance"), cb, cookie, 0);
        },
        kRuleText, funcs);
    EXPECT_EQ(after_first(print_list(R"({"l": {"targets": {"target 1": {}}}})", "l", 0, 1, 3).logs),
              std::vector<std::string>{log("parse_wan_target_list", "can't parse wan target\n")});
}
