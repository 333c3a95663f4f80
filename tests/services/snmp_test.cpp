// The SNMP agent: globals, views, communities, users, sinks in address
// order, the trap list, category 69, limits and failure chains.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// Converts JSON configurations holding the snmp-server and alarms sections and compares the return
// code, the printed text and the log lines. One full document feeds the whole-agent, category and
// line-by-line tests, while small bodies wrapped by the helper feed the edge and failure cases.
// The expected text is put together from shared fragments, so a change to a fragment moves both
// the full output and the VRF-only output. Each expected line starts with its nesting level, a
// block ends with "0 exit" and a group of blocks with an empty level 0 line.
const std::string kAgent = R"({"snmp-server": {"enable": true, "link-trap-mode": "ietf", "dscp": 8,
   "sys-contact": "noc \"a\"", "sys-location": "rack 1",
   "views": {"all": {"oids": {"1.3.6": {}, "1.3.6.1.4": {"included": false}, "1.3.6.1.5": {"included": true}}}},
   "communities": {"public 0 ro 1 any 1 any": {},
                   "public encrypt ro mgmt any private client-list hosts": {},
                   "c2 0 rw default v2 1 source 10.0.0.1": {}},
   "users": {"v3user": {"access": "rw", "authentication_algorithm": "sha", "authentication_access": "priv",
                        "authentication_password": {"password": "AUTHENC"}, "privacy_algorithm": "aes",
                        "privacy_password": {"password": "PRIVENC"}, "vrf-instance": "mgmt",
                        "addresses": {"10.0.0.1": {}, "2001:db8::1": {}}, "client-lists": {"cl": {}},
                        "enable": true, "view": "all"},
             "plain": {"enable": false}},
   "sinks": {"2001:db8::5": {"version": "v2c"}, "10.0.0.9 vrf mgmt": {"port": 162}, "10.0.0.10": {"username": "u"},
             "10.0.0.8": {"community": "public", "ip-source": {"type": 1, "value": "10.0.0.1"}}}},
 "alarms": {"enabled-snmp-traps": "21-22"}})";

// An OID without an "included" member counts as included, so 1.3.6 and 1.3.6.1.5 print alike and
// the explicit false gives "excluded". The group's closing empty line is part of this fragment;
// don't add another after it.
const char *const kViews =
    "0 snmp-server view all\n"
    "1 oid-tree 1.3.6 included\n"
    "1 oid-tree 1.3.6.1.4 excluded\n"
    "1 oid-tree 1.3.6.1.5 included\n"
    "0 exit\n"
    "0 \n";

const char *const kUser =
    "0 snmp-server user v3user\n"
    "1 access rw\n"
    "1 authentication algorithm sha\n"
    "1 authentication access priv\n"
    "1 authentication key ascii-text encrypted AUTHENC\n"
    "1 privacy algorithm aes\n"
    "1 privacy key ascii-text encrypted PRIVENC\n"
    "1 ip vrf forwarding mgmt\n"
    "1 ip address 10.0.0.1\n"
    "1 ipv6 address 2001:db8::1\n"
    "1 client-list cl\n"
    "1 enable\n"
    "1 view all\n"
    "0 exit\n";

const char *const kVrfSink = "0 snmp-server host 10.0.0.9 vrf mgmt\n1 port 162\n0 exit\n";

// Expected as the last log line of a failed conversion, after the printer's own messages.
const char *const kSnmpFailed = "cJSON_Parse snmp-server failed";

// The body is a bare member list; the braces are added here.
std::string agent(const std::string &body)
{
    return doc("snmp-server", "{" + body + "}");
}

}  // namespace

TEST(Snmp, WholeAgent)
{
    const std::string text = std::string(
                                 "0 snmp-server\n"
                                 "0 snmp-server trap link ietf\n"
                                 "0 snmp-server dscp 8\n"
                                 "0 snmp-server contact \"noc \\\"a\\\"\"\n"
                                 "0 snmp-server location \"rack 1\"\n") +
                             kViews +
                             "0 snmp-server community public ro\n"
                             "0 snmp-server encrypted community public vrf mgmt view private client-list hosts ro\n"
                             "0 snmp-server community c2 v2 10.0.0.1 rw\n"
                             "0 \n" +
                             kUser + "0 snmp-server user plain\n1 no enable\n0 exit\n0 \n" +
                             "0 snmp-server host 10.0.0.8\n1 community public\n1 source-address 10.0.0.1\n0 exit\n"
                             "0 snmp-server host 10.0.0.10\n1 user u\n0 exit\n" +
                             kVrfSink + "0 snmp-server host 2001:db8::5\n1 version v2c\n0 exit\n0 \n" +
                             "0 snmp-server enable traps system cpu-utilization\n"
                             "0 snmp-server enable traps system memory-ram\n0 \n";
    for (int category : {CATEGORY_ALL, CATEGORY_SNMP}) {
        const test::Result r = convert(kAgent, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, text) << category;
        EXPECT_TRUE(r.logs.empty());
    }
    // Category 69: views and the VRF-bound communities, users and sinks; no global line, no trap.
    EXPECT_EQ(convert(kAgent, CATEGORY_VRF).text,
              std::string(kViews) +
                  "0 snmp-server encrypted community public vrf mgmt view private client-list hosts ro\n0 \n" + kUser +
                  "0 \n" + kVrfSink + "0 \n");
    EXPECT_EQ(convert(kAgent, CATEGORY_SYSLOG).text, "");
}

TEST(Snmp, GroupsAndTheirEmptyLines)
{
    // A group closes with its empty line once its object is there, so an empty sink list still
    // prints "0 ". Trap number 41 selects no trap and leaves no empty line either.
    expect_texts({
        {"only the traps", doc("alarms", R"({"enabled-snmp-traps": "4"})"),
         "0 snmp-server enable traps environment fan-failure\n0 \n"},
        {"traps that select nothing", doc("alarms", R"({"enabled-snmp-traps": "41"})"), ""},
        {"globals alone", agent(R"("enable": false)"), "0 no snmp-server\n0 \n"},
        {"an empty sink list", agent(R"("sinks": {})"), "0 \n"},
    });
    // The number 0 does not stand in for false here. The 8 in the message is cJSON's type code for
    // a number.
    const test::Result disabled = convert(agent(R"("enable": 0)"));
    EXPECT_EQ(disabled.rc, -1);
    EXPECT_EQ(disabled.logs.front(), log_line("parse_snmpd", "bad type for boolean value enable (8)"));
}

TEST(Snmp, TenSinksAtMost)
{
    std::string sinks;
    for (int i = 0; i < 11; ++i)
        sinks += (i ? ", \"10.0.0." : "\"10.0.0.") + std::to_string(20 - i) + "\": {}";
    const test::Result r = convert(agent(R"("sinks": {)" + sinks + "}"));
    EXPECT_EQ(r.rc, -1);
    // Sorting comes before the first host line, so one sink too many leaves no partial output.
    EXPECT_EQ(r.text, "");
    ASSERT_EQ(r.logs.size(), 3u);
    // The log prefix carries a source line number, so the parts around it are matched instead of
    // the whole line.
    EXPECT_NE(r.logs[0].find("<sort_snmp_sinks:"), std::string::npos);
    EXPECT_NE(r.logs[0].find("> invalid items count: 10 > 9"), std::string::npos);
    EXPECT_EQ(r.logs[1], log_line("parse_snmpd", "sort_snmp_sinks failed"));
    sinks = sinks.substr(sinks.find(", ") + 2);
    const test::Result ten = convert(agent(R"("sinks": {)" + sinks + "}"));
    EXPECT_EQ(ten.rc, 0);
    // In address order, not in the order of the text: 10.0.0.10 before 10.0.0.19.
    EXPECT_EQ(ten.text.substr(0, 28), "0 snmp-server host 10.0.0.10");
    EXPECT_LT(ten.text.find("10.0.0.18"), ten.text.find("10.0.0.19"));
}

TEST(Snmp, FailureChains)
{
    // The defaults fit a failure that prints nothing in the full conversion; a row names a text or
    // category just where it differs.
    struct Case {
        std::string json;
        std::vector<std::string> logs;
        const char *text = "";
        int category = CATEGORY_ALL;
    };
    // Logs run from the innermost function outwards. The text shows how far printing got: a view
    // or user opens its block before its members are checked, but a bad sink key is refused during
    // sorting, before output. The newline at the end of some messages is part of the message.
    const std::vector<Case> cases = {
        {agent(R"("views": {"v": {"oids": {"1.3": 1}}})"),
         {log_line("parse_snmp_views", "bad type for object value 1.3 (8)"),
          log_line("parse_snmpd", "can't parse snmp views")},
         "0 snmp-server view v\n"},
        {agent(R"("communities": {"public 0 ro 1 any 1": {}})"), {log_line("parse_snmpd", "invalid community format")}},
        {agent(R"("communities": {"public 0 rw2 1 any 1 any": {}})"),
         {log_line("parse_snmpd", "invalid community format")}},
        // A word the line leaves out still belongs to the key: a control character or a tab refuses it.
        {agent(R"("communities": {"public 0 ro 1 any 1 any\u0001": {}})"),
         {log_line("parse_snmpd", "invalid community format")}},
        {agent(R"("communities": {"public 0 ro 1 any 1 any\tx": {}})"),
         {log_line("parse_snmpd", "invalid community format")}},
        {agent(R"("communities": {"c": 1})"), {log_line("parse_snmpd", "bad type for object value c (8)")}},
        {agent(R"("users": {"u": {"addresses": {"host": {}}}})"),
         {log_line("parse_snmp_user", "invalid address 'host'"), log_line("parse_snmpd", "can't parse snmp user\n")},
         "0 snmp-server user u\n"},
        {agent(R"("users": {"u": 1})"),
         {log_line("parse_snmp_user", "bad type for object value u (8)"),
          log_line("parse_snmpd", "can't parse snmp user\n")}},
        {agent(R"("sinks": {"s": 1})"),
         {log_line("sort_snmp_sinks", "bad type for object value s (8)"), log_line("parse_snmpd", "sort_snmp_sinks failed")}},
        {agent(R"("sinks": {"10.0.0.1x": {}})"),
         {log_line("sort_snmp_sinks", "invalid address: '10.0.0.1x'"), log_line("parse_snmpd", "sort_snmp_sinks failed")}},
        {agent(R"("sinks": {"10.0.0.1": {"ip-source": {"type": 9}}})"),
         {log_line("parse_snmpd", "can't parse snmp sink\n")},
         "0 snmp-server host 10.0.0.1\n"},
        // The alarms section itself fails first in category 0.
        {R"({"snmp-server": {}, "alarms": 1})", {log_line("parse_snmp_traps_enable", "bad type for object value alarms (8)")},
         "", CATEGORY_SNMP},
    };
    for (const Case &c : cases) {
        const test::Result r = convert(c.json, c.category);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        std::vector<std::string> logs = c.logs;
        // The dispatcher's line is the same for these rows, so it is added here and not repeated
        // in the table. Comparing whole vectors also rejects an extra log line.
        logs.push_back(step_failed(kSnmpFailed));
        EXPECT_EQ(r.logs, logs) << c.json;
    }
}

TEST(Snmp, EveryLineStopsAndFails)
{
    expect_every_answer(kAgent, kSnmpFailed);
    // The VRF output is a different selection of 27 lines, so it gets its own run: 54 answered
    // conversions after the complete one.
    expect_every_answer(kAgent, kSnmpFailed, CATEGORY_VRF);
}
