// The entry points, the version header, the result rule and the file writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/file_support.h"
#include "support/capture.h"

using test::Capture;
using test::convert;
using file_test::slurp;
using file_test::TempDir;

namespace {

// version_format is a number while the other three members are strings. The type matters, since a
// number in place of software is refused further down.
const char *const kVersion =
    R"({"version": {"version_format": 3, "software": "2.4.1", "date": "2026-12-01", "time": "10:20:30"}})";

// The digit and blank that start each line are the level handed to the print callback, as the
// captured text shows it. They are no part of the configuration: the file writer turns the level
// into indentation, so the same header reaches a text file without them.
const char *const kHeader =
    "0 #!/usr/bin/clish\n"
    "0 #3\n"
    "0 #2.4.1\n"
    "0 #2026-12-01\n"
    "0 #10:20:30\n";

}  // namespace

TEST(VersionHeader, PrintsFiveLinesAtLevelZero)
{
    auto r = convert(kVersion, 0, nullptr, 1);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kHeader);
    EXPECT_TRUE(r.logs.empty());
}

// An empty object is enough when the header flag is 0. The same input with the flag at 1 fails on
// the absent version object.
TEST(VersionHeader, NotAskedNeedsNoVersion)
{
    auto r = convert("{}", 0, nullptr, 0);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

// All members are looked up before the first line goes out, so even a missing time, the last one
// printed, leaves the text empty rather than cut short after four lines. Each case lacks one
// thing, and the second column is the name that the single syslog line must give for it.
TEST(VersionHeader, AMissingMemberPrintsNothing)
{
    struct Case {
        const char *json;
        const char *missing;
    } cases[] = {
        {R"({})", "version_json"},
        {R"({"version": {"software": "s", "date": "d", "time": "t"}})", "version_format_json"},
        {R"({"version": {"version_format": 1, "date": "d", "time": "t"}})", "version_software_json"},
        {R"({"version": {"version_format": 1, "software": "s", "time": "t"}})", "version_date"},
        {R"({"version": {"version_format": 1, "software": "s", "date": "d"}})", "version_time"},
    };
    for (const Case &c : cases) {
        auto r = convert(c.json, 0, nullptr, 1);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, "") << c.json;
        ASSERT_EQ(r.syslogs.size(), 1u) << c.json;
        EXPECT_NE(r.syslogs[0].find(":parse_json_config_by_categorie:"), std::string::npos) << r.syslogs[0];
        // The name follows the marker directly, so this also proves which lookup failed and not
        // merely that one did.
        EXPECT_NE(r.syslogs[0].find(std::string("> PTR_IS_NULL: ") + c.missing), std::string::npos) << r.syslogs[0];
    }
}

TEST(VersionHeader, ATextThatIsNoStringIsABadType)
{
    auto r = convert(R"({"version": {"version_format": 1, "software": 7, "date": "d", "time": "t"}})", 0, nullptr, 1);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    ASSERT_EQ(r.logs.size(), 1u);
    // The 8 in brackets is the cJSON type of the value found, cJSON_Number, because software holds
    // 7 here.
    EXPECT_EQ(r.logs[0], "%TARNIX-W-ERR: <parse_json_config_by_categorie> bad type for string value software (8)");
}

TEST(VersionHeader, ALineBreakInAValueIsRefused)
{
    // In the raw string the \n is a JSON escape, which cJSON decodes to a real line break. Printed
    // as it is, the value would put "hostname x" on a line of its own, where it reads as a
    // command.
    auto r = convert(R"({"version": {"version_format": 1, "software": "1.0\nhostname x", "date": "d", "time": "t"}})",
                     0, nullptr, 1);
    EXPECT_EQ(r.rc, -1);
    // Unlike a missing member or a wrong type, the break is noticed only when its own line is due,
    // so the two lines before it have already been delivered.
    EXPECT_EQ(r.text, "0 #!/usr/bin/clish\n0 #1\n");
    ASSERT_EQ(r.logs.size(), 1u);
    EXPECT_NE(r.logs[0].find("<parse_json_config_by_categorie:"), std::string::npos) << r.logs[0];
}

TEST(ResultRule, StopAndFailureAnswers)
{
    // A stop on the second line: exactly two calls and 1 back, no log line.
    auto stop = convert(kVersion, 0, nullptr, 1, 1, 1);
    EXPECT_EQ(stop.rc, 1);
    EXPECT_EQ(stop.text, "0 #!/usr/bin/clish\n0 #3\n");
    EXPECT_TRUE(stop.logs.empty());

    // The last two arguments are the index of the call to answer, counted from 0, and the answer
    // itself. Here the third call answers 2, so three lines are captured and the result becomes
    // -1: of the nonzero answers tried, 1 is passed back as a stop, while 2 and the -5 used
    // further down count as failures.
    auto fail = convert(kVersion, 0, nullptr, 1, 2, 2);
    EXPECT_EQ(fail.rc, -1);
    EXPECT_EQ(fail.text, "0 #!/usr/bin/clish\n0 #3\n0 #2.4.1\n");
    ASSERT_EQ(fail.logs.size(), 1u);
    EXPECT_EQ(fail.logs[0].rfind("%TARNIX-W-ERR: <parse_json_config_by_categorie:", 0), 0u) << fail.logs[0];
    EXPECT_NE(fail.logs[0].find("> print error"), std::string::npos) << fail.logs[0];
}

TEST(ResultRule, TheClosedGateStillFails)
{
    test::Env gate("TARNIX_LOG", "0");
    // The very first line is answered with 2. With the gate closed no log line tells of it, so the
    // return value is the only sign of the failure.
    auto r = convert(kVersion, 0, nullptr, 1, 0, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_TRUE(r.logs.empty());
}

TEST(ResultRule, AWrongTypeFailsBehindAClosedGate)
{
    test::Env gate("TARNIX_LOG", "0");
    // The number where vlans needs an object must fail the whole run, even though the empty
    // tunnels object beside it is acceptable.
    auto r = convert(R"({"vlans": 1, "tunnels": {}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(r.logs.empty());
}

TEST(Frame, NullArguments)
{
    cJSON *root = cJSON_Parse("{}");
    Capture capture;
    test::clear_logs();
    EXPECT_EQ(parse_json_config_by_categorie(nullptr, Capture::print, &capture, 0, nullptr, 0, 0), -1);
    // The root has no version object and the header is asked for, yet the one line logged names
    // the cookie: arguments are checked before the configuration is looked at.
    EXPECT_EQ(parse_json_config_by_categorie(root, Capture::print, nullptr, 0, nullptr, 1, 0), -1);
    EXPECT_EQ(parse_json_config_by_categorie(root, nullptr, &capture, 0, nullptr, 1, 0), -1);
    {
        test::Env gate("TARNIX_LOG", "0");  // the missing-argument lines are not gated
        EXPECT_EQ(parse_json_config(kVersion, Capture::print, nullptr, 0), -1);
    }
    // The parser leaves the tree to its caller, so the test frees it after the last call that uses
    // it.
    cJSON_Delete(root);
    ASSERT_EQ(test::syslog_lines().size(), 4u);
    EXPECT_NE(test::syslog_lines()[0].find("PTR_IS_NULL: root_json"), std::string::npos);
    EXPECT_NE(test::syslog_lines()[1].find("PTR_IS_NULL: cookie"), std::string::npos);
    EXPECT_NE(test::syslog_lines()[2].find("PTR_IS_NULL: print_func"), std::string::npos);
    EXPECT_NE(test::syslog_lines()[3].find("PTR_IS_NULL: cookie"), std::string::npos);
    EXPECT_TRUE(capture.lines.empty());
}

TEST(Frame, SyslogLineNamesProcessAndLine)
{
    Capture capture;
    test::clear_logs();
    parse_json_config_by_categorie(nullptr, Capture::print, &capture, 0, nullptr, 0, 0);
    ASSERT_EQ(test::syslog_lines().size(), 1u);
    // The expected start stops at the colon before the line number, so edits that move code in the
    // library do not break the test. The process name is fixed text and must match the name the
    // test program runs under.
    const std::string expected_start = "<tarnix_test(" + std::to_string(getpid()) + "):parse_json_config_by_categorie:";
    EXPECT_EQ(test::syslog_lines()[0].rfind(expected_start, 0), 0u) << test::syslog_lines()[0];
}

TEST(ParseJsonConfig, UnparsableText)
{
    Capture capture;
    test::clear_logs();
    EXPECT_EQ(parse_json_config("{not json", Capture::print, &capture, 0), -1);
    ASSERT_EQ(test::log_lines().size(), 1u);
    EXPECT_EQ(test::log_lines()[0], "%TARNIX-W-ERR: <parse_json_config> cJSON_Parse failed");
    EXPECT_EQ(parse_json_config(nullptr, Capture::print, &capture, 0), -1);
    // Valid JSON with no configuration sections and no header asked for is a success that prints
    // nothing, which is why the capture is still empty below.
    EXPECT_EQ(parse_json_config(kVersion, Capture::print, &capture, 0), 0);
    EXPECT_TRUE(capture.lines.empty());
}

TEST(PrintJsonConfig, FromAFile)
{
    TempDir dir;
    const std::string path = dir.file("c.json", kVersion);
    Capture capture;
    EXPECT_EQ(print_json_config(path.c_str(), Capture::print, &capture, 1), 0);
    EXPECT_EQ(capture.text(), kHeader);

    Capture stopping;
    stopping.answer_at = 1;
    stopping.answer = 1;
    // The stop on the second line comes back through the file layer as 1, not turned into an
    // error.
    EXPECT_EQ(print_json_config_by_categorie(path.c_str(), Capture::print, &stopping, 0, nullptr, 1, 0), 1);
    EXPECT_EQ(stopping.lines.size(), 2u);

    test::clear_logs();
    Capture failing;
    failing.answer_at = 0;
    failing.answer = -5;
    EXPECT_EQ(print_json_config(path.c_str(), Capture::print, &failing, 1), -1);
    // A failure is logged once by the parser and once more by the file layer, so the second line
    // is the one that belongs to the function called here.
    ASSERT_EQ(test::log_lines().size(), 2u);
    EXPECT_EQ(test::log_lines()[1], "%TARNIX-W-ERR: <print_json_config_by_categorie> error parse file");
}

TEST(PrintJsonConfig, UnreadableOrUnparsableFile)
{
    TempDir dir;
    Capture capture;
    test::clear_logs();
    EXPECT_EQ(print_json_config((dir.path + "/none.json").c_str(), Capture::print, &capture, 0), -1);
    ASSERT_EQ(test::log_lines().size(), 1u);
    EXPECT_EQ(test::log_lines()[0], "%TARNIX-W-ERR: <print_json_config_by_categorie> lh_file_text_alloc failed");

    test::clear_logs();
    const std::string bad = dir.file("bad.json", "{\"version\": ");
    EXPECT_EQ(print_json_config(bad.c_str(), Capture::print, &capture, 0), -1);
    ASSERT_EQ(test::syslog_lines().size(), 1u);
    // Text that cannot be parsed shows up on this path as a null root, reported by the parser's
    // own argument check. Only parse_json_config logs "cJSON_Parse failed".
    EXPECT_NE(test::syslog_lines()[0].find("PTR_IS_NULL: root_json"), std::string::npos);

    EXPECT_EQ(print_json_config(bad.c_str(), Capture::print, nullptr, 0), -1);
    EXPECT_TRUE(capture.lines.empty());
}

TEST(ConvertToText, WritesTheHeaderIndentedByTheFileWriter)
{
    TempDir dir;
    const std::string json = dir.file("c.json", kVersion);
    const std::string text = dir.path + "/c.txt";
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 1), 0);
    EXPECT_EQ(slurp(text), "#!/usr/bin/clish\n#3\n#2.4.1\n#2026-12-01\n#10:20:30\n");

    // An existing file is truncated.
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0), 0);
    // With no header and no sections there is nothing to write, yet the call succeeds and the five
    // lines from the first conversion are gone.
    EXPECT_EQ(slurp(text), "");
}

// The writer builds each line's format in a buffer of its own: a value far
// longer than any format still arrives whole.
TEST(ConvertToText, AValueLongerThanTheLineBufferIsWrittenWhole)
{
    TempDir dir;
    const std::string software(5000, 'v');
    const std::string json = dir.file("c.json", R"({"version": {"version_format": 3, "software": ")" + software +
                                                    R"(", "date": "d", "time": "t"}})");
    const std::string text = dir.path + "/c.txt";
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 1), 0);
    EXPECT_EQ(slurp(text), "#!/usr/bin/clish\n#3\n#" + software + "\n#d\n#t\n");
}

// The target is created even though the input cannot be read, so the presence of the text file
// does not show that a conversion worked; only the return value does.
TEST(ConvertToText, MissingJsonLeavesAnEmptyFile)
{
    TempDir dir;
    const std::string text = dir.path + "/c.txt";
    test::clear_logs();
    EXPECT_EQ(convert_json_config_to_text_config((dir.path + "/none.json").c_str(), text.c_str(), 1), -1);
    EXPECT_EQ(access(text.c_str(), F_OK), 0);
    EXPECT_EQ(slurp(text), "");
    // The first line comes from the file reader, the second from the converter that called it.
    ASSERT_EQ(test::log_lines().size(), 2u);
    EXPECT_EQ(test::log_lines()[1], "%TARNIX-W-ERR: <convert_json_config_to_text_config> print_json_config failed");
}

TEST(ConvertToText, UnwritablePaths)
{
    TempDir dir;
    const std::string json = dir.file("c.json", kVersion);
    test::clear_logs();
    // A missing parent directory and a target that is itself a directory give different messages,
    // and only the second carries the system's reason.
    const std::string missing_dir = dir.path + "/no/such/c.txt";
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), missing_dir.c_str(), 1), -1);
    ASSERT_EQ(test::log_lines().size(), 1u);
    EXPECT_EQ(test::log_lines()[0],
              "%TARNIX-W-ERR: <convert_json_config_to_text_config> file '" + missing_dir + "' not exist");

    test::clear_logs();
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), dir.path.c_str(), 1), -1);
    ASSERT_EQ(test::log_lines().size(), 1u);
    EXPECT_EQ(test::log_lines()[0], "%TARNIX-W-ERR: <convert_json_config_to_text_config> can't open '" + dir.path +
                                        "' (Is a directory)");

    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), nullptr, 1), -1);
}

TEST(ConvertToText, TwoBlanksPerLevelAndOneNewlinePerLine)
{
    // Unsetting the variable turns every feature on, so the result does not depend on the
    // environment the tests are started from.
    test::Env features("TARNIX_FEATURES", nullptr);
    TempDir dir;
    const std::string json = dir.file(
        "c.json", R"({"cellular": {"profiles": {"lte": {"apn": "a"}}}, "ppp-users": {"lte u": {"enable": true}}})");
    const std::string text = dir.path + "/c.txt";
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0), 0);
    // The key "lte u" joins a profile and a user, so user u is printed inside cellular lte at
    // level 1 with two blanks, and its enable at level 2 with four. The last newline is an empty
    // line of the output, which gets its line end like the others.
    EXPECT_EQ(slurp(text), "cellular lte\n  APN a\n  user u\n    enable\n  exit\nexit\n\n");
}
