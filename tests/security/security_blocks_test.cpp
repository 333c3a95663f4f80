// Antispam profiles, firewall failover sync and the authentication guard.
#include <string>
#include <vector>

#include "security/security_support.h"

using namespace security_test;

namespace {

// A member the document lacks reaches the printer as a null pointer. `at` is the zero-based number
// of the output line that gets `answer`; -1 leaves every line alone.
test::Result antispam(const std::string &json, int at = -1, int answer = 0)
{
    // The looked-up items point into this tree, so `doc` has to live until the call returns.
    const Json doc = parse(json);
    return call(
        [&](config_print_cb cb, void *cookie) {
            return parse_security_antispam_profiles(0, cJSON_GetObjectItem(doc.get(), "antispam-profiles"),
                                                    cJSON_GetObjectItem(doc.get(), "antispam-rules"), cb, cookie);
        },
        at, answer);
}

test::Result failovers(const std::string &json, int at = -1, int answer = 0)
{
    const Json doc = parse(json);
    return call([&](config_print_cb cb, void *cookie) { return parse_security_conntracks(0, doc.get(), cb, cookie); },
                at, answer);
}

test::Result guard(const std::string &json, int at = -1, int answer = 0)
{
    const Json doc = parse(json);
    return call([&](config_print_cb cb, void *cookie) { return parse_auth_guard_services(0, doc.get(), cb, cookie); },
                at, answer);
}


// A rule key is a profile name, a blank and a number. Rule 20 stands before rule 10 with a rule of
// the other profile between them, which shows that rules keep the document's order and are picked
// by profile name.
const std::string kAntispam = R"({
    "antispam-profiles": {"mail": {"mark-type": "subject", "desc": "inbound"}, "other": {}},
    "antispam-rules": {
        "mail 20": {"enable": false, "action": "mark", "sender-email": "x@spam.example", "sender-ip": "192.0.2.1",
                    "desc": "spammer"},
        "other 1": {"enable": true},
        "mail 10": {"action": "drop"}}})";

// Each line starts with its level. Members come out in the printer's own order: `enable` is first
// in the JSON of rule 20 and last in its block. One empty line closes the whole list, not each
// profile.
const char *const kAntispamText =
    "0 security antispam profile mail\n"
    "1 description \"inbound\"\n"
    "1 mark-type subject\n"
    "1 rule 20\n"
    "2 description \"spammer\"\n"
    "2 sender ip 192.0.2.1\n"
    "2 sender email x@spam.example\n"
    "2 action mark\n"
    "2 no enable\n"
    "1 exit\n"
    "1 rule 10\n"
    "2 action drop\n"
    "1 exit\n"
    "0 exit\n"
    "0 security antispam profile other\n"
    "1 rule 1\n"
    "2 enable\n"
    "1 exit\n"
    "0 exit\n"
    "0 \n";

// The key 1 gives a block without a VRF, while blue adds `vrf blue`. The last test looks for the
// word mirror in this text and replaces it, so the word has to stay.
const std::string kFailovers = R"({"1": {"enable": true, "port": 3780, "sync-type": "ftfw"},
    "blue": {"enable": false, "sync-type": "mirror"}})";

const char *const kFailoversText =
    "0 ip firewall failover\n"
    "1 sync-type ftfw\n"
    "1 port 3780\n"
    "1 enable\n"
    "0 exit\n"
    "0 ip firewall failover vrf blue\n"
    "1 sync-type mirror\n"
    "1 no enable\n"
    "0 exit\n"
    "0 \n";

const std::string kGuard = R"({"ssh": {"enable": false, "max-attempts": 5, "ban-duration": 600}, "web": {}})";

const char *const kGuardText =
    "0 security authentication guard\n"
    "1 service ssh\n"
    "2 ban-duration 600\n"
    "2 max-attempts 5\n"
    "2 enable\n"
    "1 exit\n"
    "1 service web\n"
    "1 exit\n"
    "0 exit\n"
    "0 \n";

}  // namespace

TEST(Antispam, RulesInDocumentOrderWithinTheirProfile)
{
    auto r = antispam(kAntispam);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kAntispamText);
    // An empty profiles object prints nothing, not even the closing line. The document after it
    // has no rules member, so null rules must be accepted too.
    EXPECT_EQ(antispam(R"({"antispam-profiles": {}})").text, "");
    EXPECT_EQ(antispam(R"({"antispam-profiles": {"p": {"mark-type": "x"}}})").text,
              "0 security antispam profile p\n1 mark-type x\n0 exit\n0 \n");
    EXPECT_EQ(antispam("{}").rc, 0);
}

TEST(Antispam, AnUnreadableRuleKeyFailsTheFirstProfilePrinted)
{
    // Profile a prints rule 1, then the walk over the rules meets the key b, which has no number,
    // and fails. Neither rule 2 nor profile b is reached, and no exit line closes the block at
    // level 0.
    auto r = antispam(R"({"antispam-profiles": {"a": {}, "b": {}},
                          "antispam-rules": {"a 1": {}, "b": {}, "a 2": {}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 security antispam profile a\n1 rule 1\n1 exit\n");
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log_line("parse_security_antispam_profile", "can't parse security antispam rules"),
                          log_line("parse_security_antispam_profiles", "can't parse security antispam profile")}));
    // A cut name whose rest starts with a digit is read, and names no profile.
    r = antispam(R"({"antispam-profiles": {"abcdefghijabcdefghijabcdefghija": {}},
                     "antispam-rules": {"abcdefghijabcdefghijabcdefghija5 1": {}}})");
    // The rule's key starts with the profile's whole 31-character name and goes on with a 5, so
    // the block must stay empty although the two agree that far.
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 security antispam profile abcdefghijabcdefghijabcdefghija\n0 exit\n0 \n");
}

TEST(Antispam, Failures)
{
    // The rule's opening line is out before `enable` is rejected, so it stays in the text. The 8
    // in the message is cJSON's type for a number. Each caller adds its own line, so the logs run
    // from the innermost function outwards.
    auto r = antispam(R"({"antispam-profiles": {"a": {}}, "antispam-rules": {"a 1": {"enable": 1}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 security antispam profile a\n1 rule 1\n");
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log_line("parse_security_antispam_rules", "bad type for boolean value enable (8)"),
                          log_line("parse_security_antispam_profile", "can't parse security antispam rules"),
                          log_line("parse_security_antispam_profiles", "can't parse security antispam profile")}));
    r = antispam(R"({"antispam-profiles": {"a": 1}})");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line(
                          "parse_security_antispam_profiles", "unknown subelement type in 'antispam profiles' object(8) - 'a'")}));
    r = antispam(R"({"antispam-profiles": {"a": {}}, "antispam-rules": {"a 1": 2}})");
    EXPECT_EQ(r.rc, -1);
    ASSERT_FALSE(r.logs.empty());
    EXPECT_EQ(r.logs[0], log_line("parse_security_antispam_rules",
                                  "unknown subelement type in 'antispam-rules' object(8) - 'a 1'"));
}

TEST(FailoverSync, OneBlockPerVrf)
{
    auto r = failovers(kFailovers);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kFailoversText);
    // The unknown sync type is logged and printed all the same.
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_security_conntrack", "sync-type is invalid")}));
    EXPECT_EQ(failovers("{}").text, "");
    r = failovers(R"({"a b": {}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_security_conntrack", "bad key 'a b' in 'firewall-failovers' object")}));
}

TEST(AuthGuard, ServicesByDirectCall)
{
    auto r = guard(kGuard);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kGuardText);
    EXPECT_EQ(guard("{}").text, "0 security authentication guard\n0 exit\n0 \n");
    r = guard(kGuard, 2, 2);
    EXPECT_EQ(r.rc, -1);
    ASSERT_EQ(r.logs.size(), 2u);
    EXPECT_TRUE(is_print_error(r.logs[0], "parse_auth_guard_services_service"));
    EXPECT_EQ(r.logs[1], log_line("parse_auth_guard_services", "can't parse service 'ssh'"));
    // Drops what the calls above logged, so that the two lines counted below come from the two
    // calls with a null object.
    test::clear_logs();
    EXPECT_EQ(parse_auth_guard_services(0, nullptr, test::Capture::print, nullptr), -1);
    EXPECT_EQ(parse_auth_guard_services_service(0, nullptr, test::Capture::print, nullptr), -1);
    EXPECT_EQ(test::syslog_lines().size(), 2u);
}

TEST(SecurityBlocks, StopAndFailureAnswersOnEveryLine)
{
    expect_direct_answers(kAntispam, antispam,
                          {"parse_security_antispam_profiles", "parse_security_antispam_profile",
                           "parse_security_antispam_rules", "json_print_desc_attr"});
    // Known sync types only: an unknown one adds its own log line.
    std::string known = kFailovers;
    // The helper wants no log at all after a stop and the print error first after a failure; the
    // sync-type line would break both.
    known.replace(known.find("mirror"), 6, "notrack");
    expect_direct_answers(known, failovers, {"parse_security_conntrack", "parse_security_conntracks"});
    expect_direct_answers(kGuard, guard, {"parse_auth_guard_services", "parse_auth_guard_services_service"});
}
