// IP and MAC access lists: rule order, the match lines and their "any"
// forms, and the failures of lists, rules and keys.
#include <string>
#include <vector>

#include "security/security_support.h"

using namespace security_test;

namespace {

// Rules sit in one object for all lists, under keys made of the list name and the rule number. The
// keys are out of order on purpose: "acl1 10" stands before "acl1 2", with a rule of acl2 between
// them, so both grouping and sorting are needed to get the expected text.
const std::string kIp = R"({"access-lists": {"acl1": {"description": "first"}, "acl2": {}, "empty": {}},
    "access-list-entries": {
        "acl1 10": {"action": "permit", "enable": true, "match": {
            "vid": 7, "cos": 3, "ipp": 2, "dscp": 10,
            "destination-port-range": {"start_port": 1, "end_port": 65535},
            "source-port-range": {"start_port": 80, "end_port": 80},
            "destination-mac": {"address": "00:00:00:00:00:00", "wildcard": "00:00:00:00:00:00"},
            "source-mac": {"address": "00:11:22:33:44:55", "wildcard": "00:00:00:00:00:00"},
            "destination-ip": {"address": "10.0.0.0", "wildcard": "0.0.0.255"},
            "source-ip": {"address": "0.0.0.0", "wildcard": "0.0.0.0"},
            "protocol": "tcp"}},
        "acl2 5": {"action": "deny", "enable": "true", "match": {"protocol": "ICMP",
            "source-ip": {"address": "10.0.0.1"}, "source-port-range": {"start_port": 0, "end_port": 9}}},
        "acl1 2": {"match": {"protocol": "6"}}}})";

// The numbers sort as numbers, so rule 2 precedes rule 10. Equal ports shrink to one (80), 1 to
// 65535 stays a range, and a start port of 0 gives "any" even with an end of 9. An address and
// wildcard that are both zero also give "any", while the source-ip of acl2, which has no wildcard,
// prints no line. "tcp" is printed as a protocol, but "6" and "ICMP" as a protocol-id. The string
// "true" does not count as enabled and yields "no enable"; a missing value yields no line.
const char *const kIpText =
    "0 ip access-list extended acl1\n"
    "1 description \"first\"\n"
    "1 rule 2\n"
    "2 match protocol-id 6\n"
    "1 exit\n"
    "1 rule 10\n"
    "2 action permit\n"
    "2 match protocol tcp\n"
    "2 match source-address any\n"
    "2 match destination-address 10.0.0.0 0.0.0.255\n"
    "2 match source-mac 00:11:22:33:44:55 00:00:00:00:00:00\n"
    "2 match destination-mac any\n"
    "2 match source-port port-range 80\n"
    "2 match destination-port port-range 1-65535\n"
    "2 match dscp 10\n"
    "2 match ip-precedence 2\n"
    "2 match cos 3\n"
    "2 match vlan 7\n"
    "2 enable\n"
    "1 exit\n"
    "0 exit\n"
    "0 ip access-list extended acl2\n"
    "1 rule 5\n"
    "2 action deny\n"
    "2 match protocol-id ICMP\n"
    "2 match source-port any\n"
    "2 no enable\n"
    "1 exit\n"
    "0 exit\n"
    "0 ip access-list extended empty\n"
    "0 exit\n"
    "0 \n";

// The MAC rules mix the two lists and put rule 20 of m1 before rule 10, so the text shows whether
// document order is kept. The four protocol objects differ in type and value: two of type "other",
// one "any" and one without a type.
const std::string kMac = R"({"access-lists-mac": {"m1": {"description": "macs"}, "m2": {}},
    "access-list-mac-entries": {
        "m1 20": {"action": "permit", "enable": false, "match": {"vid": 5, "cos": 1,
            "destination-mac": {"address": "00:00:00:00:00:00", "wildcard": "ff:ff:ff:ff:ff:ff"},
            "source-mac": {"address": "00:00:00:00:00:00", "wildcard": "00:00:00:00:00:00"},
            "protocol": {"type": "other", "protocol": "0x88cc"}}},
        "m2 1": {"match": {"protocol": {"type": "any", "protocol": "lldp"}}},
        "m1 10": {"enable": true, "match": {"protocol": {"type": "other", "protocol": "lldp"}}},
        "m2 2": {"match": {"protocol": {"protocol": "lldp"}}}}})";

// Type "other" prints 0x88cc as an ethertype but lldp as a protocol. Type "any" wins over the lldp
// beside it, and without a type no protocol line appears, which leaves rule 2 of m2 as a bare
// header and exit. A zero address becomes "any" only with a zero wildcard; with ff:ff:ff:ff:ff:ff
// both are written out.
const char *const kMacText =
    "0 mac access-list extended m1\n"
    "1 description \"macs\"\n"
    "1 rule 20\n"
    "2 action permit\n"
    "2 match ethertype 0x88cc\n"
    "2 match source-mac any\n"
    "2 match destination-mac 00:00:00:00:00:00 ff:ff:ff:ff:ff:ff\n"
    "2 match cos 1\n"
    "2 match vlan 5\n"
    "2 no enable\n"
    "1 exit\n"
    "1 rule 10\n"
    "2 match protocol lldp\n"
    "2 enable\n"
    "1 exit\n"
    "0 exit\n"
    "0 mac access-list extended m2\n"
    "1 rule 1\n"
    "2 match protocol any\n"
    "1 exit\n"
    "1 rule 2\n"
    "1 exit\n"
    "0 exit\n"
    "0 \n";

}  // namespace

TEST(Acls, IpRulesInAscendingNumberWithinTheirList)
{
    // The general category, the one for all access lists and the IP one must agree to the letter,
    // since the input holds no MAC lists that could tell them apart.
    for (int category : {CATEGORY_ALL, CATEGORY_ACCESS_LISTS, CATEGORY_ACCESS_LISTS_IP}) {
        const auto r = convert(kIp, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, kIpText) << category;
    }
    // A category that skips the IP lists prints nothing at all, not even the closing empty line.
    EXPECT_EQ(convert(kIp, CATEGORY_ACCESS_LISTS_MAC).text, "");
}

TEST(Acls, ThousandsOfRulesComeOutSorted)
{
    std::string entries;
    // Builds the keys from 3000 down to 1, the exact reverse of the expected output, so every rule
    // has to move except where the order meets in the middle.
    for (int i = 3000; i > 0; --i)
        entries += (entries.empty() ? "" : ", ") + std::string("\"big ") + std::to_string(i) + "\": {}";
    const auto r = convert(R"({"access-lists": {"big": {}}, "access-list-entries": {)" + entries + "}}");
    EXPECT_EQ(r.rc, 0);
    std::string expected = "0 ip access-list extended big\n";
    // A rule without content still gives its header and exit, two lines per number.
    for (int i = 1; i <= 3000; ++i)
        expected += "1 rule " + std::to_string(i) + "\n1 exit\n";
    EXPECT_EQ(r.text, expected + "0 exit\n0 \n");
}

// The rules are grouped by list once per call: each list, however often it
// stands, takes its own rules, equal numbers in document order, and a rule
// of no list is left out.
TEST(Acls, EachListTakesItsOwnRules)
{
    // Repeated keys are intended: both "b" lists and both "a 2" rules survive parsing and must
    // show up. List b prints its rule 1 each time it stands, and in list a rule 1 moves ahead
    // while "first" stays before "second".
    expect_texts({
        {"lists in another order than their rules, one of them twice",
         R"({"access-lists": {"b": {}, "a": {}, "b": {}}, "access-list-entries": {"a 2": {"action": "first"},
             "b 1": {}, "c 1": {}, "a 2": {"action": "second"}, "a 1": {}}})",
         0,
         "0 ip access-list extended b\n1 rule 1\n1 exit\n0 exit\n"
         "0 ip access-list extended a\n1 rule 1\n1 exit\n1 rule 2\n2 action first\n1 exit\n"
         "1 rule 2\n2 action second\n1 exit\n0 exit\n"
         "0 ip access-list extended b\n1 rule 1\n1 exit\n0 exit\n0 \n"},
    });
}

TEST(Acls, ListsWithoutRulesAndLongNames)
{
    // With 40 characters the list finds neither the rule under its full name nor the one under its
    // first 39 characters, so a shortened name must not pick up a stranger's rule. This is no
    // failure: the list prints as an empty block and the call returns 0.
    const std::string long_name(40, 'a');
    expect_texts({
        {"no rule object", R"({"access-lists": {"a": {"description": "d"}}})", 0,
         "0 ip access-list extended a\n1 description \"d\"\n0 exit\n0 \n"},
        {"a list name of 40 characters matches no rule",
         R"({"access-lists": {")" + long_name + R"(": {}}, "access-list-entries": {")" + long_name + R"( 1": {},
              ")" + long_name.substr(0, 39) + R"( 2": {}}})",
         0, "0 ip access-list extended " + long_name + "\n0 exit\n0 \n"},
        {"no lists", R"({"access-lists": {}})", 0, ""},
        {"mac lists without rule object print nothing", R"({"access-lists-mac": {"m": {}}})", 0, ""},
    });
}

// Unlike the IP rules, MAC rules are not sorted: rule 20 is expected before rule 10 because it
// stands first in the document. Only the grouping by list is the same.
TEST(Acls, MacRulesInDocumentOrder)
{
    for (int category : {CATEGORY_ALL, CATEGORY_ACCESS_LISTS, CATEGORY_ACCESS_LISTS_MAC}) {
        const auto r = convert(kMac, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, kMacText) << category;
    }
    // The counterpart of the check for IP lists: the IP category leaves MAC lists out completely.
    EXPECT_EQ(convert(kMac, CATEGORY_ACCESS_LISTS_IP).text, "");
}

TEST(Acls, MacListsComeBeforeIpLists)
{
    // Joins two complete JSON objects into one by dropping the closing brace of the first and the
    // opening brace of the second. The IP part is put first on purpose, so the MAC text coming
    // first shows that the converter's own order decides, not the document's.
    const std::string both = kIp.substr(0, kIp.size() - 1) + ", " + kMac.substr(1);
    const auto r = convert(both);
    EXPECT_EQ(r.rc, 0);
    // Each part keeps its own closing empty line, so the two texts can simply be joined.
    EXPECT_EQ(r.text, std::string(kMacText) + kIpText);
}

TEST(Acls, StopAndFailureAnswersOnEveryLine)
{
    // The names are those of the functions that print lines of this input, each given once and not
    // once per line as in the VRF tests.
    expect_answers(kIp, 0, "cJSON_Parse acls failed",
                   {"parse_acls", "parse_acl", "parse_acl_rule", "parse_acl_rule_match", "json_print_desc_attr"});
    expect_answers(kMac, 0, "cJSON_Parse acls mac failed",
                   {"parse_acls_mac", "parse_acl_mac", "parse_acl_mac_rule", "parse_acl_mac_rule_match",
                    "json_print_desc_attr"});
}

// The log entries go from the function that found the problem up to the failed step. The expected
// text shows how far printing got: a block that was open when the failure came keeps its header
// and gets no exit.
TEST(Acls, FailuresOfListsRulesAndKeys)
{
    // Wrong element types are caught before the first list is printed, so those texts are empty. A
    // bad rule number surfaces only when its rule is reached, after rule 1 is complete. In the MAC
    // case with the bare key "m1", rule "m1 3" and list m2 are never printed. MAC rules are also
    // stricter on enable: the string "true" is an error there, while an IP rule turns it into "no
    // enable".
    expect_failures({
        {"a rule that is no object", R"({"access-lists": {"a": {}}, "access-list-entries": {"a 1": 3}})", 0, "",
         {log_line("parse_acls", "unknown subelement type in 'access-list-entries' object(8)\n"),
          step_failed("cJSON_Parse acls failed")}},
        {"a list that is no object", R"({"access-lists": {"a": 1}})", 0, "",
         {log_line("parse_acls", "unknown subelement type in 'access-lists' object(8)\n"),
          step_failed("cJSON_Parse acls failed")}},
        {"a port that is no number",
         R"({"access-lists": {"a": {}}, "access-list-entries": {"a 1": {"match": {"dscp": "x"}}}})", 0,
         "0 ip access-list extended a\n1 rule 1\n",
         {log_line("parse_acl_rule_match", "bad type for integer value dscp (16)"),
          log_line("parse_acl_rule", "can't parse acl rule match\n"), log_line("parse_acl", "can't parse acl rule\n"),
          log_line("parse_acls", "can't parse acl\n"), step_failed("cJSON_Parse acls failed")}},
        {"a rule number that is no number",
         R"({"access-lists": {"a": {}}, "access-list-entries": {"a 1": {}, "a x": {}}})", 0,
         "0 ip access-list extended a\n1 rule 1\n1 exit\n",
         {log_line("parse_acl_rule", "bad key 'a x' in 'access-list-entries' object"),
          log_line("parse_acl", "can't parse acl rule\n"), log_line("parse_acls", "can't parse acl\n"),
          step_failed("cJSON_Parse acls failed")}},
        {"a list name of two words", R"({"access-lists": {"a b": {}}})", 0, "",
         {log_line("parse_acls", "bad key 'a b' in 'access-lists' object"), step_failed("cJSON_Parse acls failed")}},
        {"a mac rule key without a number fails the first list after its earlier rules",
         R"({"access-lists-mac": {"m1": {}, "m2": {}},
             "access-list-mac-entries": {"m1 1": {}, "m2 1": {}, "m1": {}, "m1 3": {}}})",
         0, "0 mac access-list extended m1\n1 rule 1\n1 exit\n",
         {log_line("parse_acl_mac", "can't parse acl mac rule name 'm1'"),
          log_line("parse_acls_mac", "can't parse acl mac"), step_failed("cJSON_Parse acls mac failed")}},
        {"a mac enable given as a string",
         R"({"access-lists-mac": {"m": {}}, "access-list-mac-entries": {"m 1": {"enable": "true"}}})", 0,
         "0 mac access-list extended m\n1 rule 1\n",
         {log_line("parse_acl_mac_rule", "bad type for boolean value enable (16)"),
          log_line("parse_acl_mac", "can't parse acl mac rule"), log_line("parse_acls_mac", "can't parse acl mac"),
          step_failed("cJSON_Parse acls mac failed")}},
        {"a mac protocol that is no object",
         R"({"access-lists-mac": {"m": {}}, "access-list-mac-entries": {"m 1": {"match": {"protocol": "x"}}}})", 0,
         "0 mac access-list extended m\n1 rule 1\n",
         {log_line("parse_acl_mac_rule_match", "bad type for object value protocol (16)"),
          log_line("parse_acl_mac_rule", "can't parse acl mac rule match"),
          log_line("parse_acl_mac", "can't parse acl mac rule"), log_line("parse_acls_mac", "can't parse acl mac"),
          step_failed("cJSON_Parse acls mac failed")}},
    });
}
