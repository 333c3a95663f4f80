// The access section: its ten groups and their empty lines, the categories
// that print only servers, the RADIUS filter, server order, limits and the
// failure chains.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// The body is a bare list of JSON members without outer braces, because they are added here.
// Fragments can therefore be joined with commas before the call, and an empty body becomes an
// empty section object.
std::string access(const std::string &body)
{
    return doc("access", "{" + body + "}");
}

const std::string kServers = R"(
 "radius-servers": {"10.0.0.2": {"key": {"type": "7", "password": "xx"}}, "10.0.0.1 mgmt": {"timeout": 3},
                    "10.0.0.1": {}, "2001:db8::1": {"usage": "auth"}},
 "das-servers": {"d1": {"port": 3799, "vrf-instance": "mgmt"}, "a0": {}},
 "tacacs-servers": {"10.2.2.2": {"port": 49}, "10.2.2.1 mgmt": {}},
 "ldap-servers": {"10.3.3.3 mgmt": {"port": 389}, "10.3.3.4": {}})";

// One document that reaches every group. The raw string has to end in a comma because kServers is
// appended to it. Several members are there to print nothing: "enable 1" has no hash, pubkey "b"
// has no file name, ssh has aaa-disable, and aux1 has a login-list beside a false login-enable.
// For aux2, modem-mode is the number 1 instead of true and gives "no modem inout". Profile names
// are sorted on output (b, a becomes a, b), but the servers inside a profile keep document order.
const std::string kFull = access(R"(
 "commands": {"config show running-config": {"permission": 15}},
 "aliases": {"sr": {"command": "show \"run\"", "mode": "exec", "modifier": "include x"},
             "v": {"command": "show version", "mode": "config"}},
 "users": {"admin": {"hash": {"hash": "$1$abc"}, "perm_level": 15, "user-mode": "admin",
                     "ssh-authentication-method": "password", "local-authentication-pubkey": false,
                     "pubkeys": {"a": {"pubkey-filename": "k.pub"}, "b": {}}},
           "guest": {}},
 "enable-passwords": {"enable 15": {"hash": {"hash": "$1$en"}}, "enable 1": {}},
 "auth-mode-break": true, "remote-perm-lvl": 1,
 "aaa-login-lists": {"default": {"methods": {"local": {}, "radius": {}}}},
 "aaa-enable-lists": {"default": {"methods": {"enable": {}}}},
 "aaa-accounting": {"login-methods": {}, "commands-methods": {"tacacs": {}}},
 "aaa-attempts": {"unlock-time": 60},
 "authorize-mode-break": false, "authorize-control-cmds": true,
 "aaa-author-lists": {"cmds": {"methods": {"tacacs": {}, "local": {}}}},
 "radius-server-global": {"timeout": 5, "retransmit": 2, "dscp": 46},
 "ldap-profiles": {"p": {"description": "dir \"one\"", "base-dn": "dc=x", "naming-attribute": "uid",
                         "servers": {"10.1.1.2": {}, "10.1.1.1 mgmt": {}}}},
 "radius-profiles": {"b": {}, "a": {"description": "x", "servers": {"10.0.0.9": {}, "10.0.0.1 mgmt": {}}}},
 "das-profiles": {"dp": {"servers": {"a0": {}}}},
 "tacacs-server-global": {"timeout": 7, "dscp": 10},
 "ldap-server-global": {"base-dn": "dc=example", "root-dn": "cn=admin",
                        "root-password": {"type": "7", "password": "pw"}, "search-scope": "subtree",
                        "ssl-enable": false, "ssl-check-peer-disable": true},
 "lines": {"ssh": {"exec-timeout": 10, "aaa-disable": true}, "console": {"aaa-disable": true, "login-list": "c"},
           "telnet": {"enable-list": "e", "author-list": "cmds"},
           "auxes": {"aux1": {"description": "modem", "login-enable": false, "login-list": "x", "speed": 9600,
                              "databits": 8, "stopbits": 1, "parity": "none", "flowcontrol": "hardware",
                              "modem-mode": true, "telnet-port": 2001},
                     "aux2": {"login-enable": true, "login-list": "y", "modem-mode": 1}}},
)" + kServers);

// Each line is the indent level, a blank and the command, so an empty line reads "0 " and the ten
// of them close the ten groups. Order comes from the printer, not from kFull: the lines go
// console, telnet, ssh, then the auxes, although ssh is first in the document. Among the RADIUS
// servers the plain IPv4 ones come first, then the VRF-bound one, then the IPv6 one. An alias
// modifier joins the command inside its quotes after " | ", and quotes within a value are escaped.
// Any change to kFull or kServers must be mirrored here.
const char *const kFullText =
    "0 privilege config level 15 \"show running-config\"\n"
    "0 alias sr exec \"show \\\"run\\\" | include x\"\n"
    "0 alias v config \"show version\"\n"
    "0 \n"
    "0 username admin\n"
    "1 password encrypted $1$abc\n"
    "1 privilege 15\n"
    "1 mode admin\n"
    "1 ssh authentication method password\n"
    "1 no local authentication method pubkey\n"
    "1 ssh pubkey k.pub\n"
    "0 exit\n"
    "0 username guest\n"
    "0 exit\n"
    "0 \n"
    "0 enable password encrypted $1$en privilege 15\n"
    "0 \n"
    "0 aaa authentication mode break\n"
    "0 aaa authorization remote user default privilege 1\n"
    "0 aaa authentication login default local radius\n"
    "0 aaa authentication enable default enable\n"
    "0 no aaa accounting login start-stop\n"
    "0 aaa accounting commands stop-only tacacs\n"
    "0 aaa authentication attempts max-fail 5 60\n"
    "0 \n"
    "0 no aaa authorization mode break\n"
    "0 aaa authorization control-commands enable\n"
    "0 aaa authorization commands cmds tacacs local\n"
    "0 \n"
    "0 radius-server timeout 5\n"
    "0 radius-server retransmit 2\n"
    "0 radius-server dscp 46\n"
    "0 radius-server host 10.0.0.1\n"
    "0 exit\n"
    "0 radius-server host 10.0.0.2\n"
    "1 key 7 encrypted xx\n"
    "0 exit\n"
    "0 radius-server host 10.0.0.1 vrf mgmt\n"
    "1 timeout 3\n"
    "0 exit\n"
    "0 radius-server host 2001:db8::1\n"
    "1 usage auth\n"
    "0 exit\n"
    "0 aaa ldap-profile p\n"
    "1 description \"dir \\\"one\\\"\"\n"
    "1 base-dn \"dc=x\"\n"
    "1 naming-attribute \"uid\"\n"
    "1 ldap-server host 10.1.1.2\n"
    "1 ldap-server host 10.1.1.1\n"
    "0 exit\n"
    "0 aaa radius-profile a\n"
    "1 description \"x\"\n"
    "1 radius-server host 10.0.0.9\n"
    "1 radius-server host 10.0.0.1 vrf mgmt\n"
    "0 exit\n"
    "0 aaa radius-profile b\n"
    "0 exit\n"
    "0 \n"
    "0 das-server a0\n"
    "0 exit\n"
    "0 das-server d1\n"
    "1 port 3799\n"
    "1 ip vrf forwarding mgmt\n"
    "0 exit\n"
    "0 aaa das-profile dp\n"
    "1 das-server a0\n"
    "0 exit\n"
    "0 \n"
    "0 tacacs-server timeout 7\n"
    "0 tacacs-server dscp 10\n"
    "0 tacacs-server host 10.2.2.2\n"
    "1 port 49\n"
    "0 exit\n"
    "0 tacacs-server host 10.2.2.1 vrf mgmt\n"
    "0 exit\n"
    "0 \n"
    "0 ldap-server base-dn \"dc=example\"\n"
    "0 ldap-server bind authenticate root-dn \"cn=admin\"\n"
    "0 ldap-server bind authenticate root-password 7 encrypted pw\n"
    "0 ldap-server search scope subtree\n"
    "0 ldap-server ssl check-peer disable\n"
    "0 no ldap-server ssl enable\n"
    "0 ldap-server host 10.3.3.4\n"
    "0 exit\n"
    "0 ldap-server host 10.3.3.3 vrf mgmt\n"
    "1 port 389\n"
    "0 exit\n"
    "0 \n"
    "0 line console\n"
    "1 login authentication c\n"
    "1 aaa disable\n"
    "0 exit\n"
    "0 line telnet\n"
    "1 enable authentication e\n"
    "1 commands authorization cmds\n"
    "0 exit\n"
    "0 line ssh\n"
    "1 exec-timeout 10\n"
    "0 exit\n"
    "0 line aux1\n"
    "1 description \"modem\"\n"
    "1 login authentication disable\n"
    "1 speed 9600\n"
    "1 databits 8\n"
    "1 stopbits 1\n"
    "1 parity none\n"
    "1 flowcontrol hardware\n"
    "1 modem inout\n"
    "1 transport telnet port 2001\n"
    "0 exit\n"
    "0 line aux2\n"
    "1 login authentication y\n"
    "1 no modem inout\n"
    "0 exit\n"
    "0 \n";

// The text of the dispatcher's own log line, which ends every failure chain of this section. It is
// passed to step_failed and to expect_every_answer, so it is kept in one place.
const char *const kAccessFailed = "cJSON_Parse access failed";

}  // namespace

// Compares the whole output as one string, so a missing empty line, a changed level or a swapped
// group fails the test as surely as a wrong command.
TEST(Access, WholeSectionInItsTenGroups)
{
    // The document holds nothing but the access section, which is why asking for everything and
    // asking for this section must give the same text.
    for (int category : {CATEGORY_ALL, CATEGORY_ACCESS}) {
        const test::Result r = convert(kFull, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kFullText) << category;
        // A good document has to be silent too: members that print nothing, such as the enable
        // password without a hash, must not be logged.
        EXPECT_TRUE(r.logs.empty());
    }
}

// Reuses kFull, so every other group is present in the input and has to be held back by the
// category, not by its absence.
TEST(Access, CategoriesThatPrintOnlyServers)
{
    // The server part of the RADIUS group alone. The globals (timeout 5, retransmit 2, dscp 46)
    // and the profiles that share this group in the full text are left out, while the closing
    // empty line stays.
    const char *const radius =
        "0 radius-server host 10.0.0.1\n0 exit\n"
        "0 radius-server host 10.0.0.2\n1 key 7 encrypted xx\n0 exit\n"
        "0 radius-server host 10.0.0.1 vrf mgmt\n1 timeout 3\n0 exit\n"
        "0 radius-server host 2001:db8::1\n1 usage auth\n0 exit\n0 \n";
    // Two category numbers must give the same server list. The cast makes both elements int, since
    // a braced list in a range-based for needs a single element type.
    for (int category : {(int)CATEGORY_RADIUS_SERVERS, 165})
        EXPECT_EQ(convert(kFull, category).text, radius) << category;

    // Three filters: a full key with its VRF, an address that no server has, and an address that
    // exists both with and without a VRF.
    char one[] = "10.0.0.1 mgmt", none[] = "10.0.0.7", address[] = "10.0.0.1";
    EXPECT_EQ(convert(kFull, CATEGORY_RADIUS_SERVERS, one).text,
              "0 radius-server host 10.0.0.1 vrf mgmt\n1 timeout 3\n0 exit\n0 \n");
    // The filter is the whole key: the address alone names the server without a VRF.
    EXPECT_EQ(convert(kFull, 165, address).text, "0 radius-server host 10.0.0.1\n0 exit\n0 \n");
    // A filter that matches nothing counts as success. It prints no closing empty line either,
    // because that line depends on a server having been printed.
    const test::Result nothing = convert(kFull, CATEGORY_RADIUS_SERVERS, none);
    EXPECT_EQ(nothing.rc, 0);
    EXPECT_EQ(nothing.text, "");

    // Category 69: only the VRF-bound servers of the four lists, each group closed.
    EXPECT_EQ(convert(kFull, CATEGORY_VRF).text,
              "0 radius-server host 10.0.0.1 vrf mgmt\n1 timeout 3\n0 exit\n0 \n"
              "0 das-server d1\n1 port 3799\n1 ip vrf forwarding mgmt\n0 exit\n0 \n"
              "0 tacacs-server host 10.2.2.1 vrf mgmt\n0 exit\n0 \n"
              "0 ldap-server host 10.3.3.3 vrf mgmt\n1 port 389\n0 exit\n0 \n");
    // A list whose servers have no VRF leaves no trace in this category, not even the empty line
    // of its group.
    EXPECT_EQ(convert(access(R"("das-servers": {"a0": {}})"), CATEGORY_VRF).text, "");
    // A category that belongs to another section takes nothing from this one, even though the
    // section is complete.
    EXPECT_EQ(convert(kFull, CATEGORY_INTERFACES).text, "");
}

// Small documents that isolate when a group prints its closing empty line. Usually it follows only
// if the group printed something, but the exceptions are pinned here as well: a remote privilege
// or an LDAP profile alone prints its lines without one, and an empty LDAP globals object prints
// nothing but one.
TEST(Access, GroupsAndTheirEmptyLines)
{
    // Each row is a name, a document and the exact text expected. The two attempt rows show the
    // fallbacks: {"unlock-time": 60} gives "5 60" and {"limit": 3} gives "3 300", so 5 and 300
    // stand in for the missing number, while an empty object prints no line. In the "switches off"
    // row "yes" and 1 are not JSON booleans, and both give the "no" form instead of an error. An
    // incomplete or mistyped server key is dropped while the server itself is still printed.
    expect_texts({
        {"empty section", access(""), ""},
        {"only the unlock time", access(R"("aaa-attempts": {"unlock-time": 60})"),
         "0 aaa authentication attempts max-fail 5 60\n0 \n"},
        {"only the limit", access(R"("aaa-attempts": {"limit": 3})"),
         "0 aaa authentication attempts max-fail 3 300\n0 \n"},
        {"no attempt setting", access(R"("aaa-attempts": {})"), ""},
        {"remote privilege alone", access(R"("remote-perm-lvl": 3)"),
         "0 aaa authorization remote user default privilege 3\n"},
        {"ldap profiles alone", access(R"("ldap-profiles": {"p": {}})"), "0 aaa ldap-profile p\n0 exit\n"},
        {"enable password without hash", access(R"("enable-passwords": {"enable 15": {}})"), ""},
        {"empty ldap globals still count", access(R"("ldap-server-global": {})"), "0 \n"},
        {"empty lines", access(R"("lines": {})"), ""},
        {"no aaa disable off the console", access(R"("lines": {"telnet": {"aaa-disable": true}})"),
         "0 line telnet\n0 exit\n0 \n"},
        {"a key without password", access(R"("radius-servers": {"10.0.0.1": {"key": {"type": "7"}}})"),
         "0 radius-server host 10.0.0.1\n0 exit\n0 \n"},
        {"a tacacs key of another type", access(R"("tacacs-servers": {"10.0.0.1": {"key": "k"}})"),
         "0 tacacs-server host 10.0.0.1\n0 exit\n0 \n"},
        {"accounting without lists", access(R"("aaa-accounting": {})"), ""},
        {"switches off", access(R"("auth-mode-break": "yes", "authorize-control-cmds": 1)"),
         "0 no aaa authentication mode break\n0 \n0 no aaa authorization control-commands enable\n0 \n"},
        {"ip source of a server",
         access(R"("ldap-servers": {"10.0.0.1": {"ip-source": {"type": 3, "value": "gi1/0/1"}, "priority": 2}})"),
         "0 ldap-server host 10.0.0.1\n1 source-interface gi1/0/1\n1 priority 2\n0 exit\n0 \n"},
    });
}

// The same document is converted twice, and only the environment changes in between.
TEST(Access, PublicKeyLoginNeedsItsFeature)
{
    const std::string json = access(R"("users": {"u": {"local-authentication-pubkey": true}})");
    // This has to run before the feature variable is set below, as it expects the login line to be
    // present.
    EXPECT_EQ(convert(json).text, "0 username u\n1 local authentication method pubkey\n0 exit\n0 \n");
    // With a feature list that names only MPLS the pubkey line disappears, while the user's own
    // line, its exit and the group's empty line remain.
    test::Env features("TARNIX_FEATURES", "MPLS");
    EXPECT_EQ(convert(json).text, "0 username u\n0 exit\n0 \n");
}

namespace {

// `count` members "<prefix><i>": {}.
std::string members(const std::string &prefix, int count)
{
    // The comma goes in front of every member but the first, so the result has no trailing comma
    // and fits between braces as it is. For "d" and 2 it gives "d0": {}, "d1": {}; a count of 0
    // gives an empty string.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? ", \"" : "\"") + prefix + std::to_string(i) + "\": {}";
    return text;
}

// One row of a failure table. The order of the fields matters, because the rows are filled by
// position.
struct Failure {
    const char *name;
    std::string json;
    std::vector<std::string> logs;  // before the dispatcher's line
    // What was already printed when the failure came, as printed lines are not taken back. It is
    // last and defaults to empty so that rows failing before any output can leave it out.
    const char *text = "";
};

// Runs each row and checks the result code, the partial output and the complete log in order. An
// extra log line fails a row just as a missing one does.
void expect_failures(const std::vector<Failure> &cases)
{
    // The row's name is streamed into every check, since all rows fail at the same source lines
    // and could not be told apart otherwise.
    for (const Failure &c : cases) {
        const test::Result r = convert(c.json);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        // The rows are const, so the dispatcher's line is added to a copy. It goes last because it
        // is logged after the parsers have returned their errors; rows must not list it
        // themselves.
        std::vector<std::string> logs = c.logs;
        logs.push_back(step_failed(kAccessFailed));
        EXPECT_EQ(r.logs, logs) << c.name;
    }
}

// A short name that keeps the tables readable. The message is passed on unchanged, so a row has to
// repeat the parser's wording exactly, including whether it ends in a line break.
std::string at(const char *func, const char *message)
{
    return log_line(func, message);
}

}  // namespace

// Tests both sides of each border: eight servers or four profiles succeed, nine or five fail.
TEST(Access, LimitsOfTheLists)
{
    // Eight servers and four profiles fit.
    const test::Result fits = convert(access(R"("radius-servers": {)" + members("10.0.0.", 8) +
                                             R"(}, "radius-profiles": {)" + members("p", 4) + "}"));
    // Both lists are at their maximum in one document, which shows that each is counted by itself.
    EXPECT_EQ(fits.rc, 0);
    EXPECT_TRUE(fits.logs.empty());
    // The server and profile lists are counted before their first line is printed, so those rows
    // expect no text. The servers inside an LDAP profile are counted only once the profile's own
    // line is out, hence the "0 aaa ldap-profile p" left behind in the last row. An oversized list
    // is refused as a whole, not cut down to the first eight.
    expect_failures({
        {"nine radius servers", access(R"("radius-servers": {)" + members("10.0.0.", 9) + "}"),
         {at("parse_access_radius_servers", "too many members in 'radius-servers' object (at most 8)\n"),
          at("parse_access", "can't parse access radius servers\n")}},
        {"nine das servers", access(R"("das-servers": {)" + members("d", 9) + "}"),
         {at("parse_access_das_servers", "too many members in 'das-servers' object (at most 8)\n"),
          at("parse_access", "can't parse access das servers\n")}},
        {"five profiles", access(R"("radius-profiles": {)" + members("p", 5) + "}"),
         {at("parse_access_radius_profiles", "too many members in 'radius-profiles' object (at most 4)\n"),
          at("parse_access", "can't parse access radius servers\n")}},
        {"nine servers of an ldap profile",
         access(R"("ldap-profiles": {"p": {"servers": {)" + members("10.0.0.", 9) + "}}}"),
         {at("parse_access_ldap_profile_servers", "too many members in 'ldap-servers' object (at most 8)\n"),
          at("parse_access", "can't parse access radius servers\n")},
         "0 aaa ldap-profile p\n"},
    });
    // 31 characters of methods fit the list's buffer, one more does not.
    EXPECT_EQ(convert(access(R"("aaa-login-lists": {"l": {"methods": {"aaaaaaaaaaaaaa": {}, "bbbbbbbbbbbbbbb": {}}}})"))
                  .text,
              "0 aaa authentication login l aaaaaaaaaaaaaa bbbbbbbbbbbbbbb\n0 \n");
    // The second method name is one letter longer than in the document that fits. The list must
    // fail rather than be printed with a shortened method, which would be a different command.
    const test::Result cut = convert(
        access(R"("aaa-login-lists": {"l": {"methods": {"aaaaaaaaaaaaaa": {}, "bbbbbbbbbbbbbbbb": {}}}})"));
    EXPECT_EQ(cut.rc, -1);
    EXPECT_EQ(cut.text, "");
    // Stops the test here if the count is wrong, because the next checks index the first element.
    ASSERT_EQ(cut.syslogs.size(), 1u);
    // Only the function name and the reason are searched for, so the rest of the syslog line may
    // change without breaking the test.
    EXPECT_NE(cut.syslogs[0].find(":parse_access_login_lists:"), std::string::npos) << cut.syslogs[0];
    EXPECT_NE(cut.syslogs[0].find("PTR_IS_NULL: end"), std::string::npos) << cut.syslogs[0];
    // The overflow is reported through syslog, so the list parser adds no line of its own here and
    // the chain starts at parse_access. The extra parentheses are needed because the preprocessor
    // would split the macro's arguments at the comma inside the braces.
    EXPECT_EQ(cut.logs, (std::vector<std::string>{at("parse_access", "can't parse access login lists\n"),
                                                  step_failed(kAccessFailed)}));
}

// Each row breaks one thing and lists the log from the innermost parser outwards, as every caller
// adds its line after the callee has failed. Chain lengths differ: bad authorization methods give
// one line before the dispatcher's, a bad aux description gives four.
TEST(Access, FailureChains)
{
    // The number in brackets is the cJSON type of the value found: 8 number, 16 string, 32 array,
    // 64 object. Rows with a text failed inside a block whose first line was already out, so
    // "timeout": "5" leaves the host line without its exit. Server keys are checked before any
    // server is printed: with "::1" and "zz" the bad second key means the good first one does not
    // appear either. The permission 4294967296 is 2 to the power of 32, one more than 32 bits can
    // hold, and is reported like a wrong type.
    expect_failures({
        {"section block of another type", access(R"("users": [])"),
         {at("parse_access", "bad type for object value users (32)\n")}},
        {"profiles of another type", access(R"("das-profiles": 1)"),
         {at("parse_access", "bad type for object value das-profiles (8)")}},
        {"command of another type", access(R"("commands": {"config x": 1})"),
         {at("parse_access_commands", "unknown subelement type in 'commands' object(8) - 'config x'\n"),
          at("parse_access", "can't parse access commands\n")}},
        {"command without permission", access(R"("commands": {"config x": {}})"),
         {at("parse_access_commands", "not found subelement 'permission' in 'command' object(64)\n"),
          at("parse_access", "can't parse access commands\n")}},
        {"command key of one word", access(R"("commands": {"config": {"permission": 1}})"),
         {at("parse_access_commands", "invalid command name\n"), at("parse_access", "can't parse access commands\n")}},
        {"command text too long for its line",
         access(R"("commands": {"config )" + std::string(96, 'x') + R"(": {"permission": 1}})"),
         {at("parse_access_commands", "invalid command name\n"), at("parse_access", "can't parse access commands\n")}},
        {"permission beyond 32 bits", access(R"("commands": {"config x": {"permission": 4294967296}})"),
         {at("parse_access_commands", "bad type for integer value permission (8)"),
          at("parse_access", "can't parse access commands\n")}},
        {"alias without mode", access(R"("aliases": {"a": {"command": "x"}})"),
         {at("parse_access_aliases", "not found subelement 'mode' in 'alias' object(64)\n"),
          at("parse_access", "can't parse access aliases\n")}},
        {"alias name of two words", access(R"("aliases": {"a b": {"command": "x", "mode": "exec"}})"),
         {at("parse_access_aliases", "bad key 'a b' in 'aliases' object"),
          at("parse_access", "can't parse access aliases\n")}},
        {"enable password key", access(R"("enable-passwords": {"enable 15x": {}})"),
         {at("parse_access_enable_passwords", "invalid enable password name - 'enable 15x'\n"),
          at("parse_access", "can't parse access enable passwords\n")}},
        {"user of another type", access(R"("users": {"u": "x"})"),
         {at("parse_access_users", "unknown subelement type in 'users' object(16) - 'u'\n"),
          at("parse_access", "can't parse access users\n")}},
        {"user name with a blank", access(R"("users": {"u v": {}})"),
         {at("parse_access_users", "bad key 'u v' in 'users' object"),
          at("parse_access", "can't parse access users\n")}},
        {"login list without methods", access(R"("aaa-login-lists": {"l": {}})"),
         {at("parse_access_login_lists", "invalid login list in object(64) - 'aaa-login-lists'\n"),
          at("parse_access", "can't parse access login lists\n")}},
        {"method of another type", access(R"("aaa-enable-lists": {"l": {"methods": {"m": 1}}})"),
         {at("parse_access_enable_lists", "unknown subelement type in 'methods' object(64) - 'methods'\n"),
          at("parse_access", "can't parse access enable lists\n")}},
        {"authorization methods of another type", access(R"("aaa-author-lists": {"l": {"methods": []}})"),
         {at("parse_access_author_lists", "unknown subelement type in 'methods' object(32) - 'methods'\n")}},
        {"accounting list of another type", access(R"("aaa-accounting": {"login-methods": 1})"),
         {at("parse_access_accounting", "bad type for object value login-methods (8)\n"),
          at("parse_access", "can't parse access accounting\n")}},
        {"accounting method of another type", access(R"("aaa-accounting": {"commands-methods": {"m": 1}})"),
         {at("parse_access_accounting_commands",
             "unknown subelement type in 'commands-method' object(64) - 'commands-methods'\n"),
          at("parse_access_accounting", "can't parse access accounting commands\n"),
          at("parse_access", "can't parse access accounting\n")}},
        {"radius server of another type", access(R"("radius-servers": {"10.0.0.1": 1})"),
         {at("parse_access_radius_servers", "bad type for object value 10.0.0.1 (8)"),
          at("parse_access", "can't parse access radius servers\n")}},
        {"server key of three words", access(R"("tacacs-servers": {"10.0.0.1 mgmt x": {}})"),
         {at("parse_access_tacacs_servers", "bad key '10.0.0.1 mgmt x' in 'tacacs-servers' object"),
          at("parse_access", "can't parse access tacacs servers\n")}},
        // A host name is no address: the host line would print whatever the key holds.
        {"server key that is no address", access(R"("tacacs-servers": {"::1": {}, "zz": {}})"),
         {at("parse_access_tacacs_servers", "bad key 'zz' in 'tacacs-servers' object"),
          at("parse_access", "can't parse access tacacs servers\n")}},
        {"server key with two blanks", access(R"("ldap-servers": {"10.0.0.1  mgmt": {}})"),
         {at("parse_access_ldap_servers", "bad key '10.0.0.1  mgmt' in 'ldap-servers' object"),
          at("parse_access", "can't parse access ldap servers\n")}},
        {"vrf name too long", access(R"("radius-servers": {"10.0.0.1 )" + std::string(32, 'v') + R"(": {}})"),
         {at("parse_access_radius_servers",
             ("bad key '10.0.0.1 " + std::string(32, 'v') + "' in 'radius-servers' object").c_str()),
          at("parse_access", "can't parse access radius servers\n")}},
        {"server number of another type", access(R"("radius-servers": {"10.0.0.1": {"timeout": "5"}})"),
         {at("parse_access_radius_servers", "bad type for integer value timeout (16)"),
          at("parse_access", "can't parse access radius servers\n")},
         "0 radius-server host 10.0.0.1\n"},
        {"key password of another type",
         access(R"("das-servers": {"d": {"key": {"type": "7", "password": 5}}})"),
         {at("parse_access_das_servers", "bad type for string value password (8)"),
          at("parse_access", "can't parse access das servers\n")},
         "0 das-server d\n"},
        {"ldap switch of another type", access(R"("ldap-server-global": {"ssl-enable": 1})"),
         {at("parse_access_ldap_server_global", "bad type for boolean value ssl-enable (8)"),
          at("parse_access", "can't parse access ldap server global\n")}},
        {"ip source of another type", access(R"("radius-servers": {"10.0.0.1": {"ip-source": 1}})"),
         {at("json_print_ip_source_attr", "bad type for object value ip-source (8)"),
          at("parse_access", "can't parse access radius servers\n")},
         "0 radius-server host 10.0.0.1\n"},
        {"radius profile member", access(R"("radius-profiles": {"p": {"servers": {"x y z": {}}}})"),
         {at("parse_access_radius_servers", "bad key 'x y z' in 'radius-servers' object"),
          at("parse_access_radius_profiles", "can't parse radius profile"),
          at("parse_access", "can't parse access radius servers\n")},
         "0 aaa radius-profile p\n"},
        {"das profile of another type", access(R"("das-profiles": {"p": 1})"),
         {at("parse_access_das_profiles", "bad type for object value p (8)"),
          at("parse_access", "can't parse access das servers\n")}},
        {"profile description of another type", access(R"("radius-profiles": {"p": {"description": 1}})"),
         {at("parse_access_radius_profiles", "bad type for string value description (8)"),
          at("parse_access", "can't parse access radius servers\n")},
         "0 aaa radius-profile p\n"},
        {"ldap profile base of another type", access(R"("ldap-profiles": {"p": {"base-dn": 1}})"),
         {at("parse_access_ldap_profiles", "bad type for string value base-dn (8)"),
          at("parse_access", "can't parse access radius servers\n")},
         "0 aaa ldap-profile p\n"},
        {"console of another type", access(R"("lines": {"console": 1})"),
         {at("parse_access_lines", "bad type for object value console (8)\n"),
          at("parse_access", "can't parse access lines\n")}},
        {"aux of another type", access(R"("lines": {"auxes": {"a": 1}})"),
         {at("parse_access_line_auxes", "unknown subelement type in 'auxes' object(8)"),
          at("parse_access_lines", "can't parse access lines aux"), at("parse_access", "can't parse access lines\n")}},
        {"aux description of another type", access(R"("lines": {"auxes": {"a": {"description": 1}}})"),
         {at("parse_access_line_aux", "bad type for string value description (8)"),
          at("parse_access_line_auxes", "can't parse aux"), at("parse_access_lines", "can't parse access lines aux"),
          at("parse_access", "can't parse access lines\n")},
         "0 line a\n"},
        {"line setting of another type", access(R"("lines": {"ssh": {"login-list": 1}})"),
         {at("parse_access_line_ssh", "bad type for string value login-list (8)"),
          at("parse_access_lines", "can't parse access line ssh\n"), at("parse_access", "can't parse access lines\n")},
         "0 line ssh\n"},
    });
}

// Covers a value that has the right type and parses well but cannot be written as a single command
// line.
TEST(Access, ValuesThatCannotBePrinted)
{
    // A line break in a quoted value would start a second command.
    const test::Result r = convert(access(R"("aliases": {"a": {"command": "x\nreload", "mode": "exec"}})"));
    // Inside the raw string \n is a JSON escape, so the parser turns it into a real line break.
    // The alias must fail as a whole, with no part of its line printed.
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    // Guards the index below, and pins the number of log lines while only the wording of the first
    // is looked at.
    ASSERT_EQ(r.logs.size(), 3u);
    EXPECT_NE(r.logs[0].find("refused"), std::string::npos) << r.logs[0];
}

// Uses the full document so that as many different print calls as possible are reached, each of
// which has to pass a failure on.
TEST(Access, EveryLineStopsAndFails)
{
    expect_every_answer(kFull, kAccessFailed);
    char one[] = "10.0.0.1 mgmt";
    // A second run with a category and a filter, because printing one selected server takes a
    // different path from printing the whole section.
    expect_every_answer(kFull, kAccessFailed, CATEGORY_RADIUS_SERVERS, one);
}

// Calls the section parser without the dispatcher, the only place here where the starting level is
// not 0.
TEST(Access, DirectCallAtALevel)
{
    // The root is the section's own object, so there is no "access" member around it. It has to
    // stay alive for the whole call, as the parser gets only the raw pointer.
    auto root = parse(R"({"users": {"u": {"perm_level": 1}}, "radius-servers": {"10.0.0.1": {"timeout": 1}}})");
    const test::Result r = call([&](config_print_cb cb, void *cookie) {
        return parse_access(2, root.get(), CATEGORY_ACCESS, cb, cookie, nullptr);
    });
    EXPECT_EQ(r.rc, 0);
    // The starting level is added to every line: commands at 2, their settings at 3, and the empty
    // lines at 2 as well.
    EXPECT_EQ(r.text, "2 username u\n3 privilege 1\n2 exit\n2 \n2 radius-server host 10.0.0.1\n3 timeout 1\n2 exit\n2 \n");
}
