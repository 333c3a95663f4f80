// BRAS subscriber control through the dispatcher: the global commands, the
// blocks in VRF-name order, the category groups and the default service.
#include <string>
#include <vector>

#include "vpn/vpn_support.h"

using namespace vpn_test;

namespace {

// The blocks stand as b, default, a, so that printing in document order would be noticed. VRF "a"
// asks for a redirect without giving a URL, and "default" carries a password while its
// "mac-authentication" is false; both are cases where a member does not simply turn into its line.
const std::string kBras = R"json({"bras-global": {"filters-server-url": "http://f", "apps-server-url": "http://a", "unused-filters-remove-delay": 60, "sessions-number-high": 900, "sessions-number-ok": 800,
 "brases": {
  "b": {"failover": true, "enable": false},
  "default": {"description": "main", "das-profile": "das", "sessions-radius-profile": "sr", "services-radius-profile": "svr", "transparent-traffic-processing": true, "nas-ip-address": "10.0.0.1", "nas-interface": "loopback 1", "quota-expired-reauth": false, "unknown-mac-filtering": true, "l2-roaming-rt-acct": false, "l2-roaming-enable": true,
     "mac-authentication": false, "ip-authentication": true, "password": {"password": "SAPW"}, "disable-unauth-acct": true, "transparent-acl": "tacl", "failover": false,
     "sessions-number-high": 100, "sessions-number-ok": 90, "dhcp-opt82-enable": true, "dhcp-opt82-life-time": 3600, "dhcp-opt82-unaccept-time": 30, "dhcp-opt82-cnt-max": 5,
     "proxy": {"http-listen-ports": "8080", "https-listen-ports": "8443", "source-address": "10.0.0.2"},
     "acl": "cm", "filter-name": "fn", "filter-type": "ft", "filter-action": "redirect", "filter-redirect-url": "http://r", "default-action": "permit", "session-timeout": 600, "enable": true},
  "a": {"mac-authentication": true, "ip-authentication": false, "filter-action": "redirect"}
 }}})json";

// The default VRF's header has no "vrf" word. Two kinds of exit occur: "1 exit" closes the default
// service, whose rows are at level 2, and "0 exit" closes the block around it. The last line is a
// zero and a blank, which an editor that strips trailing blanks would spoil.
const std::string kFull = R"(0 subscriber-control filters-server-url http://f
0 subscriber-control apps-server-url http://a
0 subscriber-control unused-filters-remove-delay 60
0 subscriber-control thresholds sessions-number high 900
0 subscriber-control thresholds sessions-number low 800
0 subscriber-control vrf a
1 session mac-authentication
1 no session ip-authentication
0 exit
0 subscriber-control vrf b
1 failover
1 no enable
0 exit
0 subscriber-control
1 description "main"
1 aaa das-profile das
1 aaa sessions-radius-profile sr
1 aaa services-radius-profile svr
1 backup traffic-processing transparent
1 nas-ip-address 10.0.0.1
1 nas-interface loopback 1
1 no quota-expired-reauth
1 session unknown-mac-address filtering
1 no session l2-roaming realtime-accounting
1 session l2-roaming disable
1 session mac-authentication password encrypted SAPW
1 session ip-authentication password encrypted SAPW
1 session accounting auth-only
1 bypass-traffic-acl tacl
1 no failover
1 thresholds sessions-number high 100
1 thresholds sessions-number low 90
1 dhcp-option-82-include enable
1 dhcp-option-82-include lease-time 3600
1 dhcp-option-82-include accept-time 30
1 dhcp-option-82-include size 5
1 ip proxy http listen-ports 8080
1 ip proxy https listen-ports 8443
1 ip proxy source-address 10.0.0.2
1 default-service
2 class-map cm
2 filter-name ft fn
2 filter-action redirect http://r
2 default-action permit
2 session-timeout 600
1 exit
1 enable
0 exit
0 
)";

// `global` is a complete JSON value with its own braces, which lets a test pass a value of the
// wrong type too.
std::string bras(const std::string &global)
{
    return R"({"bras-global": )" + global + "}";
}

// The body becomes VRF "v", so the texts expected from it begin with "0 subscriber-control vrf v".
std::string block(const std::string &body)
{
    return bras(R"({"brases": {"v": )" + body + "}}");
}

}  // namespace

TEST(Bras, BlocksInVrfNameOrder)
{
    for (int category : {CATEGORY_ALL, CATEGORY_BRAS}) {
        const test::Result r = convert(kBras, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kFull) << category;
        EXPECT_TRUE(r.logs.empty());
    }
}

TEST(Bras, CategoryGroups)
{
    // Selecting by VRF drops the global commands and the default VRF's block, while the blocks of
    // a and b keep all their lines.
    EXPECT_EQ(convert(kBras, CATEGORY_VRF).text, R"(0 subscriber-control vrf a
1 session mac-authentication
1 no session ip-authentication
0 exit
0 subscriber-control vrf b
1 failover
1 no enable
0 exit
0 
)");
    // VRF "a" has no "failover" member and still prints header and exit: here the category filters
    // the rows, not the blocks.
    EXPECT_EQ(convert(kBras, CATEGORY_FAILOVER).text, R"(0 subscriber-control vrf a
0 exit
0 subscriber-control vrf b
1 failover
0 exit
0 subscriber-control
1 no failover
0 exit
0 
)");
    // No "0 " line either, so the conversion does not get as far as the BRAS printer for this
    // category. The direct call below shows what the printer itself would answer.
    EXPECT_EQ(convert(kBras, CATEGORY_SECURITY).text, "");
    // A category that reaches the printer with no group of its own: headers and "exit" alone.
    const test::Result r = call([](config_print_cb cb, void *cookie) {
        // Parsed inside the lambda, so the tree lives exactly as long as the printer reads from
        // it.
        Json root = parse(block(R"({"failover": true, "enable": true})"));
        return parse_BRAS(0, cJSON_GetObjectItem(root.get(), "bras-global"), cb, cookie, CATEGORY_SECURITY);
    });
    EXPECT_EQ(r.rc, 0);
    // The closing "0 " line appears in a direct call as well, so it is written by parse_BRAS and
    // not by the conversion around it.
    EXPECT_EQ(r.text, "0 subscriber-control vrf v\n0 exit\n0 \n");
}

TEST(Bras, NeedsItsFeature)
{
    // The list names another feature and not this one. The section is then skipped as a whole,
    // without even its closing line.
    test::Env features("TARNIX_FEATURES", "SPANNING-TREE-GLOBAL");
    EXPECT_EQ(convert(kBras).text, "");
}

TEST(Bras, SmallCases)
{
    // The password cases complete VRF "a" of kBras. With no password object the switch prints its
    // plain line; with a password the long form prints even for a false switch; with an object
    // that lacks the password nothing prints. An empty "bras-global" is still a section and closes
    // with "0 ".
    expect_texts({
        {"globals alone", bras(R"({"apps-server-url": "u"})"), "0 subscriber-control apps-server-url u\n0 \n"},
        {"an empty section still closes", bras("{}"), "0 \n"},
        {"a redirect without its url opens no default service", block(R"({"default-action": "redirect"})"),
         "0 subscriber-control vrf v\n0 exit\n0 \n"},
        {"the password form whatever the switch", block(R"({"ip-authentication": false, "password": {"password": "P"}})"),
         "0 subscriber-control vrf v\n1 session ip-authentication password encrypted P\n0 exit\n0 \n"},
        {"a password object without a password", block(R"({"mac-authentication": true, "password": {}})"),
         "0 subscriber-control vrf v\n0 exit\n0 \n"},
        {"the default VRF spelled 1", bras(R"({"brases": {"1": {"enable": true}}})"),
         "0 subscriber-control\n1 enable\n0 exit\n0 \n"},
    });
}

TEST(Bras, Failures)
{
    // Errors are logged from the inside out: the printer that met the bad value first, then each
    // caller on the way up. These are the two lines shared by failures inside a block.
    const std::vector<std::string> block_failed = {log_line("parse_brases", "parse_bras error"),
                                                   log_line("parse_BRAS", "parse_brases error")};
    // Takes the lines by value and extends its own copy. For {"failover": 1} the result is four
    // lines: parse_bras, parse_brases, parse_BRAS and the step.
    const auto with = [&](std::vector<std::string> lines) {
        lines.insert(lines.end(), block_failed.begin(), block_failed.end());
        lines.push_back(step_failed("parse_BRAS failed"));
        return lines;
    };
    std::string many;
    // Gives v0 to v33, which is 34 members and one more than the 33 allowed.
    for (int i = 0; i < 34; ++i)
        many += (i ? ", \"v" : "\"v") + std::to_string(i) + "\": {}";
    // A bad member of "brases" leaves the text empty even when a valid "a" stands before it, so
    // the members are all checked before the first block prints. Errors inside a body come after
    // the header, and the text keeps the lines up to that point without an "exit".
    expect_conversion_failures({
        {"a global of another type", bras(R"({"sessions-number-ok": "1"})"), "",
         {log_line("parse_BRAS", "bad type for integer value sessions-number-ok (16)"), step_failed("parse_BRAS failed")}},
        {"brases no object", bras(R"({"brases": 1})"), "",
         {log_line("parse_BRAS", "bad type for object value brases (8)"), step_failed("parse_BRAS failed")}},
        {"a block no object", bras(R"({"brases": {"a": {}, "b": 1}})"), "",
         {log_line("parse_brases", "bad type for object value b (8)"), log_line("parse_BRAS", "parse_brases error"),
          step_failed("parse_BRAS failed")}},
        {"more VRFs than the table holds", bras(R"({"brases": {)" + many + "}}"), "",
         {log_line("parse_brases", "more than 33 members in 'brases' object"), log_line("parse_BRAS", "parse_brases error"),
          step_failed("parse_BRAS failed")}},
        {"a VRF key that is no word", bras(R"({"brases": {"a b": {}}})"), "",
         {log_line("parse_brases", "bad key 'a b' in 'brases' object"), log_line("parse_BRAS", "parse_brases error"),
          step_failed("parse_BRAS failed")}},
        {"a body member of another type", block(R"({"failover": 1})"), "0 subscriber-control vrf v\n",
         with({log_line("parse_bras", "bad type for boolean value failover (8)")})},
        {"a session password no object", block(R"({"mac-authentication": true, "password": "p"})"),
         "0 subscriber-control vrf v\n",
         with({log_line("parse_bras_sess_auth", "bad type for object value password (16)"),
               log_line("parse_bras", "parse_bras_sess_auth error")})},
        {"a proxy member of another type", block(R"({"proxy": {"source-address": 1}})"), "0 subscriber-control vrf v\n",
         with({log_line("parse_bras_proxy", "bad type for string value source-address (8)"),
               log_line("parse_bras", "parse_bras_proxy error")})},
        {"a session timeout of another type", block(R"({"acl": "a", "session-timeout": "9"})"),
         "0 subscriber-control vrf v\n1 default-service\n2 class-map a\n",
         with({log_line("parse_bras_default_service", "bad type for integer value session-timeout (16)"),
               log_line("parse_bras", "parse_bras_default_service error")})},
    });
}

TEST(Bras, NullArguments)
{
    const test::Result r = call([](config_print_cb cb, void *) { return parse_BRAS(0, nullptr, cb, nullptr, 0); });
    EXPECT_EQ(r.rc, -1);
    Json root = parse(bras("{}"));
    // The lambda ignores the cookie that call() offers and passes null. The node is valid here, so
    // the syslog line can be put down to the cookie.
    const test::Result no_cookie =
        call([&](config_print_cb cb, void *) { return parse_BRAS(0, cJSON_GetObjectItem(root.get(), "bras-global"), cb, nullptr, 0); });
    EXPECT_EQ(no_cookie.rc, -1);
    ASSERT_EQ(no_cookie.syslogs.size(), 1u);
    EXPECT_NE(no_cookie.syslogs[0].find("PTR_IS_NULL: cookie"), std::string::npos);
}

TEST(Bras, EveryAnswerHonouredAndNoSecretLogged)
{
    // kFull shows SAPW on two lines, so it is expected in the output and the check is about the
    // logs. A further password put into kBras needs its entry in this list.
    expect_conversion_answers_honoured(kBras, {"SAPW"});
}
