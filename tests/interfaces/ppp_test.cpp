// The PPP printers: a user's body, the link options and the authentication methods.
#include <algorithm>
#include <string>
#include <vector>

#include "switching/switching_support.h"

using switching_test::Json;
using switching_test::parse;

namespace {

// Selects the printer by value so that the helpers below can serve all three. The real functions
// cannot simply be passed as one pointer type, because parse_ppp_options takes the cookie before
// the callback and the other two take it after.
enum class Printer { user, options, authentication };

// One printer call on a fresh capture and fresh logs.
test::Result run(Printer printer, int num_space, const cJSON *node, int answer_at = -1, int answer = 0)
{
    // Lines are counted from 0, so the default position of -1 matches none of them and a plain run
    // is never interrupted. Tests that want a stop or a failure give both the position and the
    // answer.
    return switching_test::call(
        [&](config_print_cb print_func, void *cookie) {
            switch (printer) {
            case Printer::user: return parse_ppp_user(num_space, node, print_func, cookie);
            case Printer::options: return parse_ppp_options(num_space, node, cookie, print_func);
            case Printer::authentication: return parse_ppp_authentication(num_space, node, print_func, cookie);
            }
            // Reached only for a value outside the enumeration. The number differs from the
            // results the tests expect, which are 0, 1 and -1, so such a call cannot pass for a
            // success or for a proper failure.
            return -100;
        },
        answer_at, answer);
}

// A row of a key table: the document, its lines, and for a failure its one log line.
struct Row {
    const char *json, *text;
    // Defaults to null, so a row with just a document and its text expects success with nothing
    // logged.
    const char *log = nullptr;  // set: the result is -1 and this is the only log line
};

// Runs each row on a fresh parse and a fresh capture, so rows do not influence each other and may
// be reordered. The text is checked for failing rows as well, which pins what was already printed
// before the failure.
void check_rows(Printer printer, int num_space, const std::vector<Row> &rows)
{
    for (const Row &row : rows) {
        Json node = parse(row.json);
        const test::Result r = run(printer, num_space, node.get());
        EXPECT_EQ(r.text, row.text) << row.json;
        if (row.log) {
            EXPECT_EQ(r.rc, -1) << row.json;
            EXPECT_EQ(r.logs, std::vector<std::string>{row.log}) << row.json;
        } else {
            EXPECT_EQ(r.rc, 0) << row.json;
            EXPECT_TRUE(r.logs.empty()) << row.json;
        }
        // Type errors belong in the ordinary log. The syslog is where refused null pointers are
        // reported, and no row of a table may cause that.
        EXPECT_TRUE(r.syslogs.empty()) << row.json;
    }
}

// Answering 1 on each line stops there without a log line; answering 2 fails
// with the print-error line of the printer.
void check_answers(Printer printer, const char *json, size_t lines, const char *func)
{
    // `lines` must be the exact number of lines the document prints. If it is too high, the last
    // position is never reached and the call returns 0 where 1 is expected; if it is too low, the
    // final lines are left untested.
    Json node = parse(json);
    for (size_t at = 0; at < lines; ++at) {
        const test::Result stop = run(printer, 1, node.get(), (int)at, 1);
        EXPECT_EQ(stop.rc, 1) << json << " at " << at;
        // The line that gets the answer is already captured, so stopping at position 0 leaves one
        // line and at position 3 leaves four. The cast keeps the comparison signed, as std::count
        // returns a signed number.
        EXPECT_EQ(std::count(stop.text.begin(), stop.text.end(), '\n'), (long)at + 1) << json << " at " << at;
        EXPECT_TRUE(stop.logs.empty());

        const test::Result fail = run(printer, 1, node.get(), (int)at, 2);
        EXPECT_EQ(fail.rc, -1) << json << " at " << at;
        EXPECT_EQ(std::count(fail.text.begin(), fail.text.end(), '\n'), (long)at + 1) << json << " at " << at;
        // An ASSERT, because the next lines read the first entry. It leaves only this helper, not
        // the calling test.
        ASSERT_EQ(fail.logs.size(), 1u) << json << " at " << at;
        // rfind() with position 0 tests for a prefix. Print errors have a colon after the function
        // name, unlike the type errors with their plain "<name>", and what stands between the
        // colon and the closing bracket is left open here.
        EXPECT_EQ(fail.logs[0].rfind(std::string("%TARNIX-W-ERR: <") + func + ":", 0), 0u) << fail.logs[0];
        EXPECT_NE(fail.logs[0].find("> print error"), std::string::npos) << fail.logs[0];
    }
}

}  // namespace

TEST(PppUser, KeysInTheirOrder)
{
    // Document order reversed on purpose: the lines follow the printer's order.
    Json user = parse(R"({"enable": true, "remote-networks": "branch-nets",
                          "remote-network": {"prefix_len": 8, "address": "10.0.0.0"},
                          "password": {"password": "0A1B2C", "type": "aes"}})");
    // The level given to the call appears on each line, because a user's body has no nesting of
    // its own. Two objects shrink to one line each: type and password are joined by "encrypted",
    // address and prefix length by a slash.
    const test::Result r = run(Printer::user, 2, user.get());
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text,
              "2 password aes encrypted 0A1B2C\n"
              "2 remote network 10.0.0.0/8\n"
              "2 remote networks branch-nets\n"
              "2 enable\n");
    EXPECT_TRUE(r.logs.empty());
}

TEST(PppUser, EachKey)
{
    // An object counts only when its needed members are present, and that is decided before their
    // types are looked at. So {"type": 5} without a password is passed over, although 5 is no
    // string. The address is what a remote network needs: without a prefix length it prints bare,
    // while a prefix length alone prints nothing.
    check_rows(Printer::user, 3,
               {
                   {R"({})", ""},
                   {R"({"password": {"type": "aes", "password": "FF"}})", "3 password aes encrypted FF\n"},
                   // Half a password object is no password and no failure.
                   {R"({"password": {"password": "FF"}})", ""},
                   {R"({"password": {"type": "aes"}})", ""},
                   {R"({"password": {"type": 5}})", ""},
                   {R"({"password": {}})", ""},
                   {R"({"remote-network": {"address": "10.0.0.0", "prefix_len": 8}})", "3 remote network 10.0.0.0/8\n"},
                   {R"({"remote-network": {"address": "192.0.2.7"}})", "3 remote network 192.0.2.7\n"},
                   {R"({"remote-network": {"prefix_len": 8}})", ""},
                   {R"({"remote-network": {"prefix_len": "x"}})", ""},
                   {R"({"remote-network": {}})", ""},
                   {R"({"remote-networks": "office"})", "3 remote networks office\n"},
                   {R"({"enable": true})", "3 enable\n"},
                   {R"({"enable": false})", "3 no enable\n"},
               });
}

TEST(PppUser, TypeFailures)
{
    // The other side of the rule for half objects: once the needed members are there, a wrong type
    // is a failure. The number in brackets is the cJSON type found, such as 4 for null, 8 for a
    // number, 16 for a string and 32 for an array. A password of null counts as present, so it
    // fails instead of being skipped. "enable" takes a real boolean only, so 1 is refused too.
    check_rows(Printer::user, 0,
               {
                   {R"({"password": "FF"})", "", "%TARNIX-W-ERR: <parse_ppp_user> bad type for object value password (16)"},
                   {R"({"password": {"type": 5, "password": "FF"}})", "",
                    "%TARNIX-W-ERR: <parse_ppp_user> bad type for string value type (8)"},
                   {R"({"password": {"type": "aes", "password": null}})", "",
                    "%TARNIX-W-ERR: <parse_ppp_user> bad type for string value password (4)"},
                   {R"({"remote-network": ["10.0.0.0"]})", "",
                    "%TARNIX-W-ERR: <parse_ppp_user> bad type for object value remote-network (32)"},
                   {R"({"remote-network": {"address": 10}})", "",
                    "%TARNIX-W-ERR: <parse_ppp_user> bad type for string value address (8)"},
                   {R"({"remote-network": {"address": "10.0.0.0", "prefix_len": "8"}})", "",
                    "%TARNIX-W-ERR: <parse_ppp_user> bad type for integer value prefix_len (16)"},
                   {R"({"remote-networks": 3})", "",
                    "%TARNIX-W-ERR: <parse_ppp_user> bad type for string value remote-networks (8)"},
                   {R"({"enable": 1})", "", "%TARNIX-W-ERR: <parse_ppp_user> bad type for boolean value enable (8)"},
                   // What was printed before the failure stays printed.
                   {R"({"remote-networks": "office", "enable": "yes"})", "0 remote networks office\n",
                    "%TARNIX-W-ERR: <parse_ppp_user> bad type for boolean value enable (16)"},
               });
}

TEST(PppUser, ALineBreakInATextIsRefused)
{
    // In the raw literal the backslash and n reach the JSON parser untouched, and the parser turns
    // them into a real line break. Printed as it is, the value would put "hostname evil" on a line
    // of its own in the configuration. The refusal also ends the body, so "enable" does not
    // appear.
    Json user = parse(R"({"password": {"type": "aes", "password": "FF\nhostname evil"}, "enable": true})");
    const test::Result r = run(Printer::user, 0, user.get());
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    ASSERT_EQ(r.logs.size(), 1u);
    EXPECT_EQ(r.logs[0].rfind("%TARNIX-W-ERR: <parse_ppp_user:", 0), 0u);
}

TEST(PppUser, StopAndFailureAnswers)
{
    // The four keys give four lines, so positions 0 to 3 are tried. "enable" is false here, which
    // checks that the "no" form passes the callback's answer on in the same way.
    check_answers(Printer::user,
                  R"({"password": {"type": "aes", "password": "FF"}, "remote-network": {"address": "10.0.0.0"},
                      "remote-networks": "office", "enable": false})",
                  4, "parse_ppp_user");
}

TEST(PppOptions, KeysInTheirOrder)
{
    // The document has fourteen keys in reverse order but gives thirteen lines, because "mtu" and
    // "force-mtu" share the first one. The chap lines stay together at the end, after the
    // authentication line.
    Json ppp = parse(R"({"default-password": {"type": "aes", "password": "77"}, "hostname": "r1",
                         "refuse-chap": true, "auth": "chap", "remote-address": "10.1.1.2",
                         "ipcp-accept-address": true, "ppp-timeout-keepalive": 10, "ppp-timeout-retry": 3,
                         "mru": 1492, "ppp-max-terminate": 2, "ppp-max-failure": 5, "ppp-max-configure": 10,
                         "force-mtu": true, "mtu": 1400})");
    const test::Result r = run(Printer::options, 1, ppp.get());
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text,
              "1 mtu 1400 force\n"
              "1 ppp max-configure 10\n"
              "1 ppp max-failure 5\n"
              "1 ppp max-terminate 2\n"
              "1 ppp mru 1492\n"
              "1 ppp timeout retry 3\n"
              "1 ppp timeout keepalive 10\n"
              "1 ppp ipcp accept-address\n"
              "1 ppp ipcp remote-address 10.1.1.2\n"
              "1 ppp authentication chap\n"
              "1 ppp chap refuse\n"
              "1 ppp chap hostname r1\n"
              "1 ppp chap password aes encrypted 77\n");
    EXPECT_TRUE(r.logs.empty());
}

TEST(PppOptions, EachKey)
{
    // The switches are more lenient here than in the user's body: a value other than true, such as
    // 1 or "true", gives the "no" form and not an error. Integers are strict, and 1400.9 is
    // refused with type 8, a number that is not whole. "force-mtu" without "mtu" falls back to
    // 1500. A default password that is no object is skipped, whereas the user's password fails in
    // that case.
    check_rows(Printer::options, 2,
               {
                   {R"({})", ""},
                   {R"({"mtu": 1400})", "2 mtu 1400\n"},
                   // "force-mtu" counts by its presence alone.
                   {R"({"mtu": 1400, "force-mtu": false})", "2 mtu 1400 force\n"},
                   {R"({"force-mtu": true})", "2 mtu 1500 force\n"},
                   {R"({"force-mtu": null})", "2 mtu 1500 force\n"},
                   {R"({"ppp-max-configure": 10})", "2 ppp max-configure 10\n"},
                   {R"({"ppp-max-failure": 5})", "2 ppp max-failure 5\n"},
                   {R"({"ppp-max-terminate": 2})", "2 ppp max-terminate 2\n"},
                   {R"({"mru": 1492})", "2 ppp mru 1492\n"},
                   {R"({"ppp-timeout-retry": 3})", "2 ppp timeout retry 3\n"},
                   {R"({"ppp-timeout-keepalive": 10})", "2 ppp timeout keepalive 10\n"},
                   // Integers without a test of their own are integers all the same.
                   {R"({"mru": "1492"})", "", "%TARNIX-W-ERR: <parse_ppp_options> bad type for integer value mru (16)"},
                   {R"({"mtu": 1400.9})", "", "%TARNIX-W-ERR: <parse_ppp_options> bad type for integer value mtu (8)"},
                   {R"({"ipcp-accept-address": true})", "2 ppp ipcp accept-address\n"},
                   {R"({"ipcp-accept-address": false})", "2 no ppp ipcp accept-address\n"},
                   {R"({"ipcp-accept-address": 1})", "2 no ppp ipcp accept-address\n"},
                   {R"({"remote-address": "10.1.1.2"})", "2 ppp ipcp remote-address 10.1.1.2\n"},
                   {R"({"auth": "chap"})", "2 ppp authentication chap\n"},
                   {R"({"auth": "pap"})", "2 no ppp authentication chap\n"},
                   {R"({"auth": ""})", "2 no ppp authentication chap\n"},
                   {R"({"refuse-chap": true})", "2 ppp chap refuse\n"},
                   {R"({"refuse-chap": "true"})", "2 no ppp chap refuse\n"},
                   {R"({"hostname": "r1"})", "2 ppp chap hostname r1\n"},
                   {R"({"default-password": {"type": "aes", "password": "77"}})", "2 ppp chap password aes encrypted 77\n"},
                   {R"({"default-password": {"password": "77"}})", ""},
                   {R"({"default-password": {"type": "aes"}})", ""},
                   {R"({"default-password": "77"})", ""},
               });
}

TEST(PppOptions, TextsThatAreNoStrings)
{
    // Text values stay strict although the switches are not. The bracketed types are again
    // cJSON's: 1 is false, 2 is true, 64 an object. As in the user's body, the types within a
    // password matter once both members are present. The last row shows that the mru line, printed
    // earlier, stays.
    check_rows(Printer::options, 0,
               {
                   {R"({"remote-address": 167837954})", "",
                    "%TARNIX-W-ERR: <parse_ppp_options> bad type for string value remote-address (8)"},
                   {R"({"auth": true})", "", "%TARNIX-W-ERR: <parse_ppp_options> bad type for string value auth (2)"},
                   {R"({"hostname": {}})", "", "%TARNIX-W-ERR: <parse_ppp_options> bad type for string value hostname (64)"},
                   {R"({"default-password": {"type": 7, "password": "77"}})", "",
                    "%TARNIX-W-ERR: <parse_ppp_options> bad type for string value type (8)"},
                   {R"({"mru": 1492, "default-password": {"type": "aes", "password": false}})", "0 ppp mru 1492\n",
                    "%TARNIX-W-ERR: <parse_ppp_options> bad type for string value password (1)"},
               });
}

TEST(PppOptions, StopAndFailureAnswers)
{
    // The eight keys give one line each, so all eight positions are tried. Both the plain and the
    // "no" form of a switch are among them.
    check_answers(Printer::options,
                  R"({"mtu": 1400, "mru": 1492, "ipcp-accept-address": false, "remote-address": "10.1.1.2",
                      "auth": "chap", "refuse-chap": false, "hostname": "r1",
                      "default-password": {"type": "aes", "password": "77"}})",
                  8, "parse_ppp_options");
}

TEST(PppAuthentication, MethodsInTheirOrder)
{
    // The document lists the methods in reverse, so the expected order can only come from the
    // printer.
    Json all = parse(R"({"pap": true, "eap": true, "mschap-v2": true, "mschap": true, "chap": true})");
    const test::Result r = run(Printer::authentication, 1, all.get());
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text,
              "1 authentication method chap\n"
              "1 authentication method mschap\n"
              "1 authentication method mschap-v2\n"
              "1 authentication method eap\n"
              "1 authentication method pap\n");

    // A method that is present always gives a line: true prints the plain form, while false, 0, a
    // string or null prints the "no" form. An absent method prints nothing, which is not the same
    // as switching it off. Unknown keys are ignored.
    check_rows(Printer::authentication, 1,
               {
                   {R"({})", ""},
                   {R"({"eap": false})", "1 no authentication method eap\n"},
                   {R"({"chap": false, "mschap": 0, "mschap-v2": "yes", "pap": null})",
                    "1 no authentication method chap\n"
                    "1 no authentication method mschap\n"
                    "1 no authentication method mschap-v2\n"
                    "1 no authentication method pap\n"},
                   {R"({"mschap-v2": true, "other": true})", "1 authentication method mschap-v2\n"},
               });
}

TEST(PppAuthentication, NullObject)
{
    // A null node is refused with -1 and reported to the syslog, not through the type-error log
    // that the key tables check. An empty object, by contrast, is valid input and succeeds without
    // a line.
    const test::Result r = run(Printer::authentication, 0, nullptr);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    ASSERT_EQ(r.syslogs.size(), 1u);
    EXPECT_NE(r.syslogs[0].find(":parse_ppp_authentication:"), std::string::npos) << r.syslogs[0];
    EXPECT_NE(r.syslogs[0].find("PTR_IS_NULL: json"), std::string::npos) << r.syslogs[0];
}

TEST(PppAuthentication, StopAndFailureAnswers)
{
    // Two methods are false, and they still count as lines because they print their "no" form.
    // That makes five positions in all.
    check_answers(Printer::authentication, R"({"chap": true, "mschap": false, "mschap-v2": true, "eap": false,
                                               "pap": true})",
                  5, "parse_ppp_authentication");
}

TEST(PppPrinters, NullCallbackIsRefused)
{
    // One document with a key for each of the three printers, so each would have a line to print
    // and cannot return early for lack of work.
    Json node = parse(R"({"enable": true, "mtu": 1400, "chap": true})");
    int cookie = 0;
    // These calls go straight to the printers and not through run(), so lines left by earlier
    // tests have to be removed before the count below. The cookie is a valid address, which leaves
    // the callback as the only null argument.
    test::clear_logs();
    EXPECT_EQ(parse_ppp_user(0, node.get(), nullptr, &cookie), -1);
    EXPECT_EQ(parse_ppp_options(0, node.get(), &cookie, nullptr), -1);
    EXPECT_EQ(parse_ppp_authentication(0, node.get(), nullptr, &cookie), -1);
    // One line per refused call. The loop then checks that each names the callback and not the
    // node or the cookie.
    ASSERT_EQ(test::syslog_lines().size(), 3u);
    for (const std::string &line : test::syslog_lines())
        EXPECT_NE(line.find("PTR_IS_NULL: print_func"), std::string::npos) << line;
}
