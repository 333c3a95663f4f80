// Cellular profiles with their PPP users, by direct calls and through the conversion.
#include <algorithm>
#include <string>
#include <vector>

#include "switching/switching_support.h"

using switching_test::Json;
using switching_test::parse;
using test::Capture;

namespace {

// parse_cellular on the document's "cellular" section, with the document as root.
test::Result print_cellular(const std::string &document, int num_space = 0, int answer_at = -1, int answer = 0)
{
    // The tree must outlive the call: the section and the root handed over below are both borrowed
    // from it.
    Json root = parse(document);
    // answer_at is the zero-based position of the printed line that the callback answers with
    // answer; the default -1 matches no line, so the printer runs to its end.
    return switching_test::call(
        [&](config_print_cb print_func, void *cookie) {
            // The root goes along because "ppp-users" stands beside "cellular", not inside it, so
            // the section alone would not lead to the users. cJSON_GetObjectItem gives null when
            // the key is absent.
            return parse_cellular(num_space, cJSON_GetObjectItem(root.get(), "cellular"), print_func, cookie,
                                  root.get());
        },
        answer_at, answer);
}

// Both arguments are pasted in as raw JSON, without quotes or checks. That lets a case put a wrong
// type in either place: "[]" as users, or a quoted string as the profiles.
std::string with_users(const std::string &profiles, const std::string &users)
{
    // The order of the two sections is fixed here, with the profiles ahead of the users.
    return R"({"cellular": {"profiles": )" + profiles + R"(}, "ppp-users": )" + users + "}";
}

// One profile with every key, its own user, a user of a longer-named owner
// (who alone owns it) and users of other owners.
const std::string kDocument = with_users(
    R"({"lte": {"allowed-auth": "chap", "ip-type": "ipv4", "number": "*99#", "description": "main \"uplink\"",
                "apn": "internet.example"}})",
    R"({"lte alice": {"password": {"type": "aes", "password": "0A1B"}, "enable": true},
        "e1 1 bob": {"enable": true},
        "modem-lte dave": {"remote-networks": "branch"},
        "umts carol": {"enable": false}})");

// Each line is the level, a blank and the text. The order is the printer's own and not that of the
// keys: "allowed-auth" comes first in the document and last before the profile's exit, and the
// user block stands between the APN and the description. The last line is an empty text at the
// caller's level.
const char *const kText =
    "0 cellular lte\n"
    "1 APN internet.example\n"
    "1 user alice\n"
    "2 password aes encrypted 0A1B\n"
    "2 enable\n"
    "1 exit\n"
    "1 description \"main \\\"uplink\\\"\"\n"
    "1 number *99#\n"
    "1 ip-version ipv4\n"
    "1 allowed-auth chap\n"
    "0 exit\n"
    "0 \n";

// The number of lines in kText, so valid answer positions run from 0 to 11. It has to change
// together with kText, as do the positions named in StopAndFailureAnswers.
const size_t kLines = 12;

}  // namespace

// Only alice may appear. "modem-lte dave" holds "lte " in its middle, so a match that does not
// begin at the start of the key would print dave too.
TEST(Cellular, AProfileWithItsUsers)
{
    const test::Result r = print_cellular(kDocument);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kText);
    EXPECT_TRUE(r.logs.empty());
}

// With a caller's level of 2 the profile header is at 2, its settings and user headers at 3 and
// the user's settings at 4. The closing empty line returns to 2, which shows that nested levels do
// not leak out.
TEST(Cellular, LevelsFollowTheCallersLevel)
{
    const test::Result r = print_cellular(with_users(R"({"lte": {"apn": "a"}})", R"({"lte u": {"enable": true}})"), 2);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text,
              "2 cellular lte\n"
              "3 APN a\n"
              "3 user u\n"
              "4 enable\n"
              "3 exit\n"
              "2 exit\n"
              "2 \n");
}

// An absent or empty "profiles" prints nothing, not even the closing empty line, while an empty
// profile still gets its header, its exit and that line. A document without "ppp-users" is
// accepted as one without users.
TEST(Cellular, ProfilesAndUserMatches)
{
    struct Case {
        std::string document;
        const char *text;
    } cases[] = {
        {R"({"cellular": {}})", ""},
        {R"({"cellular": {"profiles": {}}})", ""},
        {R"({"cellular": {"profiles": {"lte": {}}}})", "0 cellular lte\n0 exit\n0 \n"},
        // Two profiles, one empty line after the last; each profile gets the users
        // whose key is its name and a blank: "p10 x" belongs to "p10" alone.
        {with_users(R"({"p1": {"apn": "one"}, "p10": {"apn": "ten"}})",
                    R"({"p10 x": {"enable": true}, "p1 y": {"enable": false}, "p1 z": {}})"),
         "0 cellular p1\n1 APN one\n1 user y\n2 no enable\n1 exit\n1 user z\n1 exit\n0 exit\n"
         "0 cellular p10\n1 APN ten\n1 user x\n2 enable\n1 exit\n0 exit\n0 \n"},
        // A key that is the profile's name alone has no user part: no user.
        {with_users(R"({"lte": {}})", R"({"lte": {"enable": true}, "lte z": {}})"),
         "0 cellular lte\n1 user z\n1 exit\n0 exit\n0 \n"},
        // Nor has a key of the name and a blank alone.
        {with_users(R"({"lte": {}})", R"({"lte ": {"enable": true}})"), "0 cellular lte\n0 exit\n0 \n"},
        {with_users(R"({"lte": {}})", R"({})"), "0 cellular lte\n0 exit\n0 \n"},
        {R"({"cellular": {"profiles": {"lte": {"apn": "a"}}}, "ppp-users": {"e1 1 bob": {"enable": true}}})",
         "0 cellular lte\n1 APN a\n0 exit\n0 \n"},
    };
    for (const Case &c : cases) {
        const test::Result r = print_cellular(c.document);
        // The document is streamed into each check, since the loop would not otherwise tell which
        // case failed.
        EXPECT_EQ(r.rc, 0) << c.document;
        EXPECT_EQ(r.text, c.text) << c.document;
        EXPECT_TRUE(r.logs.empty()) << c.document;
    }
}

// Lines printed before the failure stay printed and the open block gets no exit. So the text of
// each case shows how far the printer came, for example "0 cellular lte" alone when the header was
// taken and the APN was bad.
TEST(Cellular, Failures)
{
    // The outer function's line closes the log of each case, because errors are logged from the
    // innermost function outwards.
    const char *const kProfiles = "%TARNIX-W-ERR: <parse_cellular> can't parse cellular profiles";
    // The number in brackets in the logs is the cJSON type of the value found: 1 for false, 8 for
    // a number, 16 for a string and 32 for an array.
    struct Case {
        std::string document;
        const char *text;
        std::vector<std::string> logs;
    } cases[] = {
        {with_users(R"({"lte": "x"})", "{}"), "",
         {"%TARNIX-W-ERR: <parse_cellular_profiles> bad type for object value lte (16)", kProfiles}},
        {with_users(R"({"lte": {"apn": 5}})", "{}"), "0 cellular lte\n",
         {"%TARNIX-W-ERR: <parse_cellular_profiles> bad type for string value apn (8)", kProfiles}},
        {with_users(R"({"lte": {"apn": "a"}})", "[]"), "0 cellular lte\n1 APN a\n",
         {"%TARNIX-W-ERR: <parse_cellular_profiles> bad type for object value ppp-users (32)", kProfiles}},
        // A member that is no object fails whoever it belongs to, after the users before it.
        {with_users(R"({"lte": {}})", R"({"lte a": {}, "e1 1 b": "x", "lte c": {}})"),
         "0 cellular lte\n1 user a\n1 exit\n",
         {"%TARNIX-W-ERR: <parse_cellular_profiles> bad type for object value e1 1 b (16)", kProfiles}},
        {with_users(R"({"lte": {}})", R"({"lte a": {"enable": "yes"}})"), "0 cellular lte\n1 user a\n",
         {"%TARNIX-W-ERR: <parse_ppp_user> bad type for boolean value enable (16)",
          "%TARNIX-W-ERR: <parse_cellular_profiles> can't parse ppp user\n", kProfiles}},
        {with_users(R"({"lte": {"description": 1}})", "{}"), "0 cellular lte\n",
         {"%TARNIX-W-ERR: <parse_cellular_profiles> bad type for string value description (8)", kProfiles}},
        {with_users(R"({"lte": {"number": 99}})", "{}"), "0 cellular lte\n",
         {"%TARNIX-W-ERR: <parse_cellular_profiles> bad type for string value number (8)", kProfiles}},
        {with_users(R"({"lte": {"ip-type": 4}})", "{}"), "0 cellular lte\n",
         {"%TARNIX-W-ERR: <parse_cellular_profiles> bad type for string value ip-type (8)", kProfiles}},
        {with_users(R"({"lte": {"allowed-auth": false}})", "{}"), "0 cellular lte\n",
         {"%TARNIX-W-ERR: <parse_cellular_profiles> bad type for string value allowed-auth (1)", kProfiles}},
        // The walk stops at the first failing profile.
        {with_users(R"({"a": {}, "b": {"apn": 1}, "c": {}})", "{}"), "0 cellular a\n0 exit\n0 cellular b\n",
         {"%TARNIX-W-ERR: <parse_cellular_profiles> bad type for string value apn (8)", kProfiles}},
    };
    for (const Case &c : cases) {
        const test::Result r = print_cellular(c.document);
        EXPECT_EQ(r.rc, -1) << c.document;
        EXPECT_EQ(r.text, c.text) << c.document;
        // The whole vector is compared, so an extra or reordered log line fails the case as well.
        EXPECT_EQ(r.logs, c.logs) << c.document;
    }
}

// A line break in the key would split the header into two configuration lines. The key is
// therefore refused before anything is printed, and the log shows '?' in place of it.
TEST(Cellular, AProfileNameWithALineBreakIsRefused)
{
    const test::Result r = print_cellular(with_users(R"({"lte\nhostname evil": {}})", "{}"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          "%TARNIX-W-ERR: <parse_cellular_profiles> bad key '?' in 'profiles' object",
                          "%TARNIX-W-ERR: <parse_cellular> can't parse cellular profiles"}));
}

TEST(Cellular, ProfilesThatAreNoObject)
{
    // Array elements have no key to name a profile: refused, never printed as a null text.
    const test::Result array = print_cellular(with_users(R"([{"apn": "a"}])", R"({"lte u": {}})"));
    EXPECT_EQ(array.rc, -1);
    EXPECT_EQ(array.text, "");
    EXPECT_EQ(array.logs, (std::vector<std::string>{
                              "%TARNIX-W-ERR: <parse_cellular_profiles> bad key '' in 'profiles' object",
                              "%TARNIX-W-ERR: <parse_cellular> can't parse cellular profiles"}));

    // A JSON string has no children, so the walk over the profiles finds nothing to refuse and
    // succeeds with no output. The array above fails only on reaching its first element.
    const test::Result text = print_cellular(with_users(R"("lte")", "{}"));
    EXPECT_EQ(text.rc, 0);
    EXPECT_EQ(text.text, "");
    EXPECT_TRUE(text.logs.empty());
}

// These calls go straight to parse_cellular, without the helper that gathers results, so the test
// clears and reads the log itself.
TEST(Cellular, NullArguments)
{
    Json root = parse(kDocument);
    const cJSON *cellular = cJSON_GetObjectItem(root.get(), "cellular");
    Capture capture;
    test::clear_logs();
    EXPECT_EQ(parse_cellular(0, nullptr, Capture::print, nullptr, root.get()), -1);
    EXPECT_EQ(parse_cellular(0, cellular, Capture::print, nullptr, root.get()), -1);
    EXPECT_EQ(parse_cellular(0, cellular, nullptr, &capture, root.get()), -1);
    // This is a reference to the log and not a copy: it shows the new content after the log is
    // cleared and the last call is made below.
    const std::vector<std::string> &lines = test::syslog_lines();
    // One line for each of the three calls; the assertion also guards the indexing that follows.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(":parse_cellular:"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("PTR_IS_NULL: cellulars"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("PTR_IS_NULL: cookie"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("PTR_IS_NULL: print_func"), std::string::npos) << lines[2];
    EXPECT_TRUE(capture.lines.empty());

    // Without the root the users are unknown: the profiles would print without them.
    test::clear_logs();
    EXPECT_EQ(parse_cellular(0, cellular, Capture::print, &capture, nullptr), -1);
    EXPECT_TRUE(capture.lines.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("PTR_IS_NULL: root_json"), std::string::npos) << lines[0];
}

// Each of the twelve lines is refused once with a stop and once with a failure, so every print
// call in the path for kDocument has its answer checked.
TEST(Cellular, StopAndFailureAnswers)
{
    // Which printer reports a line that was not taken.
    auto reporter = [](size_t at) -> std::string {
        // Positions 3 and 4 are the password and enable lines. The user's header at 2 and its exit
        // at 5 are printed by parse_cellular_profiles, so they are not listed here.
        if (at == 3 || at == 4)
            return "parse_ppp_user";
        // Position 6 is the description, which has a printer of its own.
        if (at == 6)
            return "json_print_desc_attr";
        // Position 11 is the empty line after the last profile.
        if (at == kLines - 1)
            return "parse_cellular";
        return "parse_cellular_profiles";
    };
    for (size_t at = 0; at < kLines; ++at) {
        // Answer 1 means stop: it comes back as 1 through all levels and is not an error, so
        // nothing is logged.
        const test::Result stop = print_cellular(kDocument, 0, (int)at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        // The refused line is recorded too, hence at + 1 lines: refusing position 0 leaves one
        // line in the text.
        EXPECT_EQ(std::count(stop.text.begin(), stop.text.end(), '\n'), (long)at + 1) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;

        // Answer 2 means failure: the result becomes -1 and each level on the way out adds its log
        // line.
        const test::Result fail = print_cellular(kDocument, 0, (int)at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        EXPECT_EQ(std::count(fail.text.begin(), fail.text.end(), '\n'), (long)at + 1) << at;
        ASSERT_FALSE(fail.logs.empty()) << at;
        // rfind from position 0 compared with 0 is a prefix test. The text between the colon and
        // "> print error" is left out of the comparison.
        EXPECT_EQ(fail.logs[0].rfind("%TARNIX-W-ERR: <" + reporter(at) + ":", 0), 0u) << at << fail.logs[0];
        EXPECT_NE(fail.logs[0].find("> print error"), std::string::npos) << fail.logs[0];
        // What follows the print error is the chain of callers. Position 3 expects two more lines,
        // position 6 one and position 11 none, since parse_cellular itself reports that one.
        std::vector<std::string> after(fail.logs.begin() + 1, fail.logs.end());
        std::vector<std::string> expected;
        if (reporter(at) == "parse_ppp_user")
            expected.push_back("%TARNIX-W-ERR: <parse_cellular_profiles> can't parse ppp user\n");
        if (reporter(at) != "parse_cellular")
            expected.push_back("%TARNIX-W-ERR: <parse_cellular> can't parse cellular profiles");
        EXPECT_EQ(after, expected) << at;
    }
}

// Through the conversion: the dispatcher's step for "cellular".
TEST(CellularStep, CategoriesWithoutAFilter)
{
    // Besides its own category, the section is printed for the whole configuration, for the
    // interfaces and for the IP addresses.
    const int printing[] = {CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_CELLULAR, CATEGORY_IP_ADDRESSES};
    for (int category : printing) {
        const test::Result r = test::convert(kDocument, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, kText) << category;
        EXPECT_TRUE(r.logs.empty()) << category;
    }
    // For these the step is passed over: the result is 0 with no output, not an error.
    const int silent[] = {CATEGORY_E1_LINKS, CATEGORY_MULTILINKS, CATEGORY_BRIDGES, CATEGORY_VRF,
                          CATEGORY_TUNNELS_PPTP, CATEGORY_REMOTE_ACCESS_L2TP, 1000};
    for (int category : silent) {
        const test::Result r = test::convert(kDocument, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, "") << category;
    }
}

// Both categories print the profile when no filter is given, so the empty text here comes from the
// filter alone.
TEST(CellularStep, NotWithAFilter)
{
    // A filter that names no interface of the document.
    alignas(iface_filter_list) unsigned char filter[sizeof(iface_filter_list) + sizeof(iface_desc)];
    // The bytes hold the list and one iface_desc more, so that descs[0] fits; alignas makes them
    // fit to be used as a list.
    auto *list = reinterpret_cast<iface_filter_list *>(filter);
    // The buffer starts uninitialised, so count must not exceed the entries filled in below.
    list->count = 1;
    list->descs[0] = iface_desc{-1, 0, 4095, 4095, 0};
    for (int category : {CATEGORY_INTERFACES, CATEGORY_CELLULAR}) {
        const test::Result r = test::convert(kDocument, category, list);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, "") << category;
    }
}

// Both answers have to pass through the dispatcher unchanged: a stop stays 1 and silent, a failure
// stays -1.
TEST(CellularStep, StopAndFailure)
{
    // The callback answers 1 at position 2, the user's header, so that is the last line recorded.
    const test::Result stop = test::convert(kDocument, CATEGORY_CELLULAR, nullptr, 0, 2, 1);
    EXPECT_EQ(stop.rc, 1);
    EXPECT_EQ(stop.text, "0 cellular lte\n1 APN internet.example\n1 user alice\n");
    EXPECT_TRUE(stop.logs.empty());

    const test::Result fail = test::convert(with_users(R"({"lte": {"apn": 5}})", "{}"), CATEGORY_CELLULAR);
    EXPECT_EQ(fail.rc, -1);
    EXPECT_EQ(fail.text, "0 cellular lte\n");
    // One line more than the direct call gives: the dispatcher adds its own after the two from the
    // cellular printers.
    ASSERT_EQ(fail.logs.size(), 3u);
    EXPECT_EQ(fail.logs[0], "%TARNIX-W-ERR: <parse_cellular_profiles> bad type for string value apn (8)");
    EXPECT_EQ(fail.logs[1], "%TARNIX-W-ERR: <parse_cellular> can't parse cellular profiles");
    EXPECT_NE(fail.logs[2].find("> cJSON_Parse cellular profile failed"), std::string::npos) << fail.logs[2];
}

// The profile's key starts its header line: it must be one word.
TEST(Cellular, AProfileKeyMustBeOneWord)
{
    // The doubled backslashes leave JSON escapes in the document, so the parser turns them into a
    // real tab and a real escape character. The empty key and the lone blank have no word at all.
    for (const char *key : {"", " ", "lte x", "lte\\tx", "lte\\u001b[2J"}) {
        const std::string profiles = std::string(R"({")") + key + R"(": {}})";
        const test::Result r = print_cellular(with_users(profiles, "{}"));
        EXPECT_EQ(r.rc, -1) << key;
        EXPECT_EQ(r.text, "") << key;
        ASSERT_EQ(r.logs.size(), 2u) << key;
        // Only the start is compared, because the rest of the message depends on how the key is
        // shown.
        EXPECT_EQ(r.logs[0].rfind("%TARNIX-W-ERR: <parse_cellular_profiles> bad key '", 0), 0u) << r.logs[0];
    }
}

// Many profiles whose users stand in the section in another order, some keys
// naming two owners ("p1 a b" is user "a b" of "p1" and user "b" of "p1 a"):
// more owners and entries than the index first makes room for, and each
// profile still gets its own users in document order.
TEST(Cellular, ManyProfilesKeepTheirUsersInDocumentOrder)
{
    // The counts 20 and 70 also bring in names that begin alike, such as p1 and p10, whose users
    // must stay apart.
    for (const int count : {1, 20, 70}) {
        std::string profiles, users, text;
        for (int i = 1; i <= count; ++i) {
            const std::string name = "p" + std::to_string(i);
            profiles += (i > 1 ? ", \"" : "\"") + name + "\": {}";
            // Both users are expected under the profile, "a b" before "c", as they stand in the
            // section.
            text += "0 cellular " + name + "\n1 user a b\n2 enable\n1 exit\n1 user c\n1 exit\n0 exit\n";
        }
        // Users are written from the last profile to the first. With 20 profiles the section
        // begins with "p20 a b" and "p20 c", while the output begins with p1, so printing users in
        // plain section order would fail.
        for (int i = count; i >= 1; --i) {
            const std::string name = "p" + std::to_string(i);
            users += (i < count ? ", \"" : "\"") + name + " a b\": {\"enable\": true}, \"" + name + " c\": {}";
        }
        const test::Result r = print_cellular(with_users("{" + profiles + "}", "{" + users + "}"));
        EXPECT_EQ(r.rc, 0) << count;
        // The empty line appears once after all profiles, whatever their number.
        EXPECT_EQ(r.text, text + "0 \n") << count;
        EXPECT_TRUE(r.logs.empty()) << count;
    }
}
