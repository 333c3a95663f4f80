// Security zones and zone pairs: blocks, category gates, the rule order and
// the action line; the zones through the dispatcher, the pairs also directly.
#include <string>
#include <vector>

#include "vpn/vpn_support.h"

using namespace vpn_test;

namespace {

// The rules stand in the order 10, 2, 1 to show that printing sorts them. The last one belongs to
// a pair that does not exist and leaves no trace. Rule 2 carries both a rate limit and a session
// limit, of which only one can reach the action line.
const std::string kZones = R"json({
 "security": {
  "zones": {
   "trusted": {
    "description": "inside",
    "vrf-instance": "red"
   },
   "untrusted": {}
  },
  "zone-pairs": {
   "trusted untrusted": {
    "description": "out"
   },
   "untrusted trusted": {}
  },
  "zone-pair-rules": {
   "trusted untrusted 10": {
    "description": "web",
    "action": "permit",
    "session-limit-total": 100,
    "session-limit-per-source-host": 10,
    "log": true,
    "match": {
     "protocol": {
      "invert": false,
      "protocol": "tcp"
     },
     "destination_port": {
      "invert": false,
      "data_type": "object-group",
      "data": "web"
     }
    },
    "chkoif": false,
    "enable": true
   },
   "trusted untrusted 2": {
    "action": "deny",
    "rate-limit-total": 50,
    "session-limit-total": 5,
    "scheduler": "night",
    "enable": false
   },
   "trusted untrusted 1": {
    "action": "permit"
   },
   "nobody here 5": {
    "action": "permit"
   }
  }
 }
})json";

// Rules are ordered by number and not as text, which would put 10 before 2. The rate limit
// displaces the session limit in rule 2: `total pps 50`, with no sign of the 5. Rule 1 has no
// `enable` member and so prints neither form. All zones share one closing empty line, and so do
// all pairs.
const std::string kFull = R"(0 security zone trusted
1 description "inside"
1 ip vrf forwarding red
0 exit
0 security zone untrusted
0 exit
0 
0 security zone-pair trusted untrusted
1 description "out"
1 rule 1
2 action permit
1 exit
1 rule 2
2 action deny total pps 50
2 scheduler night
2 no enable
1 exit
1 rule 10
2 description "web"
2 action permit total 100 per-source-host 10 log
2 match protocol tcp
2 match destination-port object-group web
2 no check output-interface
2 enable
1 exit
0 exit
0 security zone-pair untrusted trusted
0 exit
0 
)";

// This has to stay below kFull, because objects in one source file are initialised in the order of
// their definitions. The search text includes `-pair`, so it passes over the zone blocks.
const size_t kPairsStart = kFull.find("0 security zone-pair");

// The returned function runs after this one has ended, so it captures `category` and `level` by
// value. It takes both members out of the section itself, since the printer wants pairs and rules
// as separate arguments.
MemberPrinter zone_pairs(int category = 0, int level = 0)
{
    return [=](const cJSON *security, const cJSON *, void *cookie) {
        return parse_security_zone_pairs(level, cJSON_GetObjectItem(security, "zone-pairs"),
                                         cJSON_GetObjectItem(security, "zone-pair-rules"), test::Capture::print,
                                         cookie, category);
    };
}

// Both arguments are complete JSON objects, braces included. Inside the function the parameter
// `pairs` hides the function's own name.
std::string pairs(const std::string &rules, const std::string &pairs = R"({"a b": {}})")
{
    return R"({"security": {"zone-pairs": )" + pairs + R"(, "zone-pair-rules": )" + rules + "}}";
}

}  // namespace

TEST(Zones, ZonesThenPairsInTheDispatchersOrder)
{
    for (int category : {CATEGORY_ALL, CATEGORY_SECURITY}) {
        const test::Result r = convert(kZones, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kFull) << category;
        EXPECT_TRUE(r.logs.empty());
    }
    // Cutting kFull at kPairsStart leaves each half with its own empty line, so the two categories
    // together give the full text.
    EXPECT_EQ(convert(kZones, CATEGORY_SECURITY_ZONES).text, kFull.substr(0, kPairsStart));
    EXPECT_EQ(convert(kZones, CATEGORY_SECURITY_ZONE_PAIRS).text, kFull.substr(kPairsStart));
    // Only the first zone has a VRF, and its description is left out. With the scheduler category,
    // rules 1 and 10 vanish, but the second pair still opens and closes although it has no rule.
    EXPECT_EQ(convert(kZones, CATEGORY_VRF).text, "0 security zone trusted\n1 ip vrf forwarding red\n0 exit\n0 \n");
    EXPECT_EQ(convert(kZones, CATEGORY_SCHEDULERS).text,
              "0 security zone-pair trusted untrusted\n1 rule 2\n2 scheduler night\n1 exit\n0 exit\n"
              "0 security zone-pair untrusted trusted\n0 exit\n0 \n");
}

TEST(Zones, SmallCases)
{
    // The limits and `log` are parts of the action line, so without an action the rule's block is
    // empty. A rule whose pair does not exist is passed over and is no error.
    expect_texts({
        {"an empty zones object", R"({"security": {"zones": {}}})", "0 \n"},
        {"a pair without rules", pairs("{}", R"({"a b": {"description": "d"}})"),
         "0 security zone-pair a b\n1 description \"d\"\n0 exit\n0 \n"},
        {"a rule of no pair", pairs(R"({"c d 1": {"action": "permit"}})"), "0 security zone-pair a b\n0 exit\n0 \n"},
        {"chkoif false, no enable", pairs(R"({"a b 1": {"chkoif": false}})"),
         "0 security zone-pair a b\n1 rule 1\n2 no check output-interface\n1 exit\n0 exit\n0 \n"},
        {"limits and log without an action", pairs(R"({"a b 1": {"rate-limit-total": 5, "log": true}})"),
         "0 security zone-pair a b\n1 rule 1\n1 exit\n0 exit\n0 \n"},
        {"pps wins over the session limits",
         pairs(R"({"a b 1": {"action": "permit", "rate-limit-total": 100, "session-limit-total": 5, "log": true}})"),
         "0 security zone-pair a b\n1 rule 1\n2 action permit total pps 100 log\n1 exit\n0 exit\n0 \n"},
    });
    // The VRF category passes over a zone without VRF; the empty line stays.
    EXPECT_EQ(convert(R"({"security": {"zones": {"z": {}}}})", CATEGORY_VRF).text, "0 \n");
    // Here no rule has a scheduler, and then the pair's own lines and the closing line are left
    // out too, unlike in kZones, where one rule has one.
    EXPECT_EQ(convert(pairs(R"({"a b 1": {}})"), CATEGORY_SCHEDULERS).text, "");
}

TEST(Zones, ZoneBlocksCloseAtLevelZero)
{
    // This printer takes the parent object and finds `zones` in it by itself, unlike the pair
    // printer, which gets the member. The tree is freed when the lambda returns, after the printer
    // has finished. Level 1 shows on the first opening line only; the exits and the next zone are
    // at 0.
    const test::Result r = call([](config_print_cb cb, void *cookie) {
        Json root = parse(R"({"zones": {"z1": {}, "z2": {"vrf-instance": "v"}}})");
        return parse_security_zones(1, root.get(), CATEGORY_SECURITY_ZONES, cb, cookie);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "1 security zone z1\n0 exit\n0 security zone z2\n1 ip vrf forwarding v\n0 exit\n0 \n");
}

TEST(Zones, PairsAtTheCallersLevel)
{
    // With level 2 the pair is at 2, the rule at 3 and its members at 4, and the closing empty
    // line is at 2 as well.
    const test::Result r = run(pairs(R"({"a b 7": {"enable": true}})"), "security", zone_pairs(CATEGORY_ALL, 2));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "2 security zone-pair a b\n3 rule 7\n4 enable\n3 exit\n2 exit\n2 \n");
}

TEST(Zones, TheFirst512PairsAndTenThousandRulesInNumberOrder)
{
    std::string pair_members, rules, text;
    // Makes 513 pairs, z0 to z512, one more than are printed. The surplus pair and its rule, added
    // below, must be dropped without failing the conversion.
    for (int i = 0; i < 513; ++i)
        pair_members += (i ? ", " : "") + std::string("\"z") + std::to_string(i) + " b\": {}";
    // The rules are written from 10000 down to 1, the reverse of the expected order, so output in
    // document order cannot pass.
    for (int i = 10000; i > 0; --i)
        rules += (i == 10000 ? "" : ", ") + std::string("\"z0 b ") + std::to_string(i) + "\": {}";
    text = "0 security zone-pair z0 b\n";
    for (int i = 1; i <= 10000; ++i)
        text += "1 rule " + std::to_string(i) + "\n1 exit\n";
    text += "0 exit\n";
    for (int i = 1; i < 512; ++i)
        text += "0 security zone-pair z" + std::to_string(i) + " b\n0 exit\n";
    const test::Result r = convert(pairs("{" + rules + ", \"z512 b 1\": {}}", "{" + pair_members + "}"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, text + "0 \n");
}

TEST(Zones, Failures)
{
    // The step is a parameter because zones and pairs fail under different dispatcher steps.
    const auto failed = [](const char *step, std::vector<std::string> lines) {
        lines.push_back(step_failed(step));
        return lines;
    };
    const std::string rule_failed = log_line("parse_security_zone_pairs", "can't parse security zone pair rule\n");
    // How much text remains shows when a check runs. A rule that is no object, or a key without a
    // blank, is found before the first pair prints. The key `a b x` splits well and fails only
    // when its number is read, after the pair's opening line. Zones are checked one by one, so
    // zone a is complete before b fails. The line breaks inside some messages belong to them and
    // must be matched.
    expect_conversion_failures({
        {"zones no object", R"({"security": {"zones": 1}})", "",
         failed("cJSON_Parse security zones failed", {log_line("parse_security_zone", "bad type for object value zones (8)"),
                                                      log_line("parse_security_zones", "can't parse security zone\n")})},
        {"a zone no object", R"({"security": {"zones": {"a": {}, "b": 2}}})", "0 security zone a\n0 exit\n",
         failed("cJSON_Parse security zones failed",
                {log_line("parse_security_zone", "unknown subelement type in 'zones' object(8) - 'b'\n"),
                 log_line("parse_security_zones", "can't parse security zone\n")})},
        {"a pair no object", pairs("{}", R"({"a b": 1})"), "",
         failed("error parse_security", {log_line("parse_security_zone_pairs", "unknown subelement type in 'zone_pairs' object(8) - 'a b'\n"),
                                         log_line("parse_security", "error zone_pairs_json")})},
        {"a rule no object prints nothing", pairs(R"({"a b 1": []})"), "",
         failed("error parse_security", {log_line("parse_security_zone_pairs", "unknown subelement type in 'zone_pair_rules' object(32) - 'a b 1'\n"),
                                         log_line("parse_security", "error zone_pairs_json")})},
        {"a rule key without a blank", pairs(R"({"ab1": {}})"), "",
         failed("error parse_security", {log_line("parse_security_zone_pairs", "bad key 'ab1' in 'zone_pair_rules' object"),
                                         log_line("parse_security", "error zone_pairs_json")})},
        {"a pair key of one word", pairs("{}", R"({"ab": {}})"), "",
         failed("error parse_security", {log_line("parse_security_zone_pairs", "bad key 'ab' in 'zone_pairs' object"),
                                         log_line("parse_security", "error zone_pairs_json")})},
        {"a match no object", pairs(R"({"a b 1": {"match": 1}})"), "0 security zone-pair a b\n1 rule 1\n",
         failed("error parse_security", {log_line("parse_security_zone_pair_rule", "bad type for object value match (8)"),
                                         rule_failed, log_line("parse_security", "error zone_pairs_json")})},
        {"a failing match", pairs(R"({"a b 1": {"match": {"protocol": {"invert": "no", "protocol": "tcp"}}}})"),
         "0 security zone-pair a b\n1 rule 1\n",
         failed("error parse_security", {log_line("parse_match", "bad type for boolean value invert (16)"),
                                         log_line("parse_security_zone_pair_rule", "error parse_match"), rule_failed,
                                         log_line("parse_security", "error zone_pairs_json")})},
        {"a rule number that is no number", pairs(R"({"a b x": {}})"), "0 security zone-pair a b\n",
         failed("error parse_security", {log_line("parse_security_zone_pair_rule", "bad key 'a b x' in 'zone_pair_rules' object"),
                                         rule_failed, log_line("parse_security", "error zone_pairs_json")})},
    });
}

TEST(Zones, AnActionLineBeyondItsBuffer)
{
    // With the limit appended, the line comes to `action`, 120 letters and `total 100000`, which
    // is 140 characters. It must fail as a whole and not be printed cut short, so the text ends at
    // the rule's opening line.
    const std::string action(120, 'a');
    const test::Result r = run(pairs(R"({"a b 1": {"action": ")" + action + R"(", "session-limit-total": 100000}})"),
                               "security", zone_pairs());
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 security zone-pair a b\n1 rule 1\n");
    ASSERT_EQ(r.logs.size(), 2u);
    // A result of 0 from `rfind` with position 0 means that the line starts with this prefix. What
    // lies between the colon and the closing bracket is left unchecked.
    EXPECT_EQ(r.logs[0].rfind("%TARNIX-W-ERR: <parse_security_zone_pair_rule:", 0), 0u);
    EXPECT_NE(r.logs[0].find("> KVTconfig_snprintf failed"), std::string::npos);
}

TEST(Zones, EveryAnswerHonoured)
{
    // The direct printer is given the pairs and their rules only; the zones are covered by the
    // second call, which takes the whole document.
    expect_answers_honoured(kZones, "security", zone_pairs());
    expect_conversion_answers_honoured(kZones);
}
