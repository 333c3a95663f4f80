// The entry points, the version header, the result rule and the file writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/file_support.h"
#include "support/capture.h"

using test::Capture;
using test::convert;
using file_test::slurp;
using file_test::TempDir;

namespace {

// Sample document for the whole file. Its four values come back, in this order, as lines two to
// five of kHeader, and parts of them are spelled out again in the ResultRule and ConvertToText
// tests, so a changed value must be changed there too.
const char *const kVersion =
    R"({"version": {"version_format": 3, "software": "2.4.1", "date": "2026-12-01", "time": "10:20:30"}})";

// The number before each line is the level the print callback was given, here 0. The file writer
// turns the level into indentation instead, so its copy of this header has no such prefix.
const char *const kHeader =
    "0 #!/usr/bin/clish\n"
    "0 #3\n"
    "0 #2.4.1\n"
    "0 #2026-12-01\n"
    "0 #10:20:30\n";

}  // namespace

TEST(VersionHeader, PrintsFiveLinesAtLevelZero)
{
    // The fourth argument asks for the version header. Two more may follow, as in the ResultRule
    // tests: the index of a print call, counted from 0, and the answer the callback gives at that
    // call.
    auto r = convert(kVersion, 0, nullptr, 1);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kHeader);
    EXPECT_TRUE(r.logs.empty());
}

TEST(VersionHeader, NotAskedNeedsNoVersion)
{
    // An empty object is a valid configuration with nothing to print. The same text fails in the
    // next test, where the header is asked for, so the version lookup must stay tied to that
    // argument.
    auto r = convert("{}", 0, nullptr, 0);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

TEST(VersionHeader, AMissingMemberPrintsNothing)
{
    // The first row lacks the whole version object, and each later row lacks one member of it. The
    // second field is the name the syslog line must carry.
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
        // No text at all means that the members are looked up before the first line is printed.
        // With a missing time, a lookup made line by line would already have sent out four lines.
        EXPECT_EQ(r.text, "") << c.json;
        // ASSERT rather than EXPECT, because the lines below index element 0 and must not run on
        // an empty vector.
        ASSERT_EQ(r.syslogs.size(), 1u) << c.json;
        EXPECT_NE(r.syslogs[0].find(":parse_json_config_by_categorie:"), std::string::npos) << r.syslogs[0];
        EXPECT_NE(r.syslogs[0].find(std::string("> PTR_IS_NULL: ") + c.missing), std::string::npos) << r.syslogs[0];
    }
}

TEST(VersionHeader, ATextThatIsNoStringIsABadType)
{
    // The type is also checked before any output. The 8 in the message is cJSON's type flag for a
    // number (cJSON_Number), not the value, which is 7.
    auto r = convert(R"({"version": {"version_format": 1, "software": 7, "date": "d", "time": "t"}})", 0, nullptr, 1);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    ASSERT_EQ(r.logs.size(), 1u);
    EXPECT_EQ(r.logs[0], "%TARNIX-W-ERR: <parse_json_config_by_categorie> bad type for string value software (8)");
}

TEST(VersionHeader, ALineBreakInAValueIsRefused)
{
    // In a raw string the \n stays a JSON escape, and the parser turns it into a real line break.
    // Printed as it is, the value would put "hostname x" on a line of its own, as if it were a
    // command. The refusal comes when that line is due, so the two lines before it are already
    // out.
    auto r = convert(R"({"version": {"version_format": 1, "software": "1.0\nhostname x", "date": "d", "time": "t"}})",
                     0, nullptr, 1);
    EXPECT_EQ(r.rc, -1);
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

    // The answer 2 at index 2 hits the third call. The callback records a line before it answers,
    // so three lines are kept. Only the stop answer 1 is handed back as it is: 2 here, and -5 in
    // the file test below, both become -1.
    auto fail = convert(kVersion, 0, nullptr, 1, 2, 2);
    EXPECT_EQ(fail.rc, -1);
    EXPECT_EQ(fail.text, "0 #!/usr/bin/clish\n0 #3\n0 #2.4.1\n");
    ASSERT_EQ(fail.logs.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test. It ends at the
    // colon because what follows there is left open.
    EXPECT_EQ(fail.logs[0].rfind("%TARNIX-W-ERR: <parse_json_config_by_categorie:", 0), 0u) << fail.logs[0];
    EXPECT_NE(fail.logs[0].find("> print error"), std::string::npos) << fail.logs[0];
}

TEST(ResultRule, TheClosedGateStillFails)
{
    test::Env gate("TARNIX_LOG", "0");
    // The callback fails at its first call while logging is off. The result has to come from the
    // callback's answer and not depend on whether a message was written.
    auto r = convert(kVersion, 0, nullptr, 1, 0, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_TRUE(r.logs.empty());
}

TEST(ResultRule, AWrongTypeFailsBehindAClosedGate)
{
    test::Env gate("TARNIX_LOG", "0");
    auto r = convert(R"({"vlans": 1, "tunnels": {}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(r.logs.empty());
}

TEST(Frame, NullArguments)
{
    // The checks up to cJSON_Delete are EXPECTs, since a failing ASSERT would leave the test at
    // once and leak this tree.
    cJSON *root = cJSON_Parse("{}");
    Capture capture;
    // Cleared once for all four calls, so their syslog lines pile up in call order and are matched
    // by index below.
    test::clear_logs();
    EXPECT_EQ(parse_json_config_by_categorie(nullptr, Capture::print, &capture, 0, nullptr, 0, 0), -1);
    // The header is asked for and root has no version, yet the line logged names the cookie. The
    // arguments are therefore checked before the version is looked up.
    EXPECT_EQ(parse_json_config_by_categorie(root, Capture::print, nullptr, 0, nullptr, 1, 0), -1);
    EXPECT_EQ(parse_json_config_by_categorie(root, nullptr, &capture, 0, nullptr, 1, 0), -1);
    {
        test::Env gate("TARNIX_LOG", "0");  // the missing-argument lines are not gated
        EXPECT_EQ(parse_json_config(kVersion, Capture::print, nullptr, 0), -1);
    }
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
    // The process id differs on each run, so it is built in here. The prefix stops after the
    // function's colon, which leaves the line number free to move with the source.
    const std::string expected_start = "<tarnix_test(" + std::to_string(getpid()) + "):parse_json_config_by_categorie:";
    EXPECT_EQ(test::syslog_lines()[0].rfind(expected_start, 0), 0u) << test::syslog_lines()[0];
}

TEST(ParseJsonConfig, UnparsableText)
{
    Capture capture;
    test::clear_logs();
    // Columns count from 1: the brace is 1 and the n is 2. cJSON puts its error position one past
    // the character where it wanted a quote, which gives 3.
    EXPECT_EQ(parse_json_config("{not json", Capture::print, &capture, 0), -1);
    ASSERT_EQ(test::log_lines().size(), 1u);
    EXPECT_EQ(test::log_lines()[0], "%TARNIX-W-ERR: <parse_json_config> cJSON_Parse failed at line 1, column 3");
    EXPECT_EQ(parse_json_config(nullptr, Capture::print, &capture, 0), -1);
    // The text is good and the call succeeds, but the last argument asks for no header, so the
    // capture is still empty after all three calls.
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
    // Index 1 is the second line. The stop answer must pass through the file-reading layer
    // unchanged, with two lines recorded and no third call.
    stopping.answer_at = 1;
    stopping.answer = 1;
    EXPECT_EQ(print_json_config_by_categorie(path.c_str(), Capture::print, &stopping, 0, nullptr, 1, 0), 1);
    EXPECT_EQ(stopping.lines.size(), 2u);

    test::clear_logs();
    Capture failing;
    failing.answer_at = 0;
    failing.answer = -5;
    EXPECT_EQ(print_json_config(path.c_str(), Capture::print, &failing, 1), -1);
    // Each layer adds its own line: first the parser, which met the failed print, then the file
    // reader that called it. Only the second is matched here.
    ASSERT_EQ(test::log_lines().size(), 2u);
    EXPECT_EQ(test::log_lines()[1], "%TARNIX-W-ERR: <print_json_config_by_categorie> error parse file");
}

// Every failure names the file and says what is wrong with it.
TEST(PrintJsonConfig, UnreadableOrUnparsableFile)
{
    TempDir dir;
    struct Case {
        std::string path;
        std::string log;       // the log line, less "%TARNIX-W-ERR: <print_json_config_by_categorie> "
        bool parse_failed;     // with the PTR_IS_NULL line naming root_json
    } cases[] = {
        {dir.path + "/none.json", "lh_file_text_alloc failed for '" + dir.path + "/none.json' (No such file or directory)",
         false},
        {dir.path, "lh_file_text_alloc failed for '" + dir.path + "' (Is a directory)", false},
        {dir.file("empty.json", ""), "'" + dir.path + "/empty.json' is not valid JSON at line 1, column 1", true},
        {dir.file("bad.json", "{\n  \"version\": "), "'" + dir.path + "/bad.json' is not valid JSON at line 2, column 14",
         true},
    };
    for (const Case &c : cases) {
        Capture capture;
        test::clear_logs();
        EXPECT_EQ(print_json_config(c.path.c_str(), Capture::print, &capture, 0), -1) << c.path;
        EXPECT_EQ(test::log_lines(), std::vector<std::string>{"%TARNIX-W-ERR: <print_json_config_by_categorie> " + c.log});
        // A file that was read but not parsed also leaves a null root, which adds one syslog line.
        // A file that could not be read stops earlier and adds none.
        EXPECT_EQ(test::syslog_lines().size(), c.parse_failed ? 1u : 0u) << c.path;
        if (c.parse_failed) {
            EXPECT_NE(test::syslog_lines()[0].find("PTR_IS_NULL: root_json"), std::string::npos);
        }
        EXPECT_EQ(print_json_config(c.path.c_str(), Capture::print, nullptr, 0), -1);
        EXPECT_TRUE(capture.lines.empty());
    }
}

// A document that holds no configuration (a value that is no object, or text
// after the value) converts to nothing: every entry point refuses it, and the
// file writer leaves its target as it was.
TEST(EntryPoints, ADocumentThatIsNoConfigurationIsRefused)
{
    const std::string not_an_object = "<parse_json_config_by_categorie> the configuration is not a JSON object";
    struct Case {
        // A std::string, so that the last row can hold five bytes with a NUL in the middle. Passed
        // as a C string that row would be just {}, a valid empty configuration, which is why it is
        // tried from a file only. There the error is at column 4, the byte after the NUL.
        std::string json;
        long line, column;  // where the text stops being one value; 0: it is one, but no object
        bool in_memory;     // a text in memory ends at its first NUL byte
    } cases[] = {
        {R"([{"vlans": {"vlan 5": {}}}])", 0, 0, true},
        {R"("vlan 5")", 0, 0, true},
        {"5", 0, 0, true},
        {"null", 0, 0, true},
        {"true", 0, 0, true},
        {"{\"vlans\": {\"vlan 5\": {}}}\n GARBAGE {", 2, 2, true},
        {"{} {}", 1, 4, true},
        {"[] x", 1, 4, true},
        {std::string("{}\0{}", 5), 1, 4, false},
    };
    for (const Case &c : cases) {
        const std::string shown = c.json.substr(0, c.json.find('\0'));
        TempDir dir;
        const std::string json = dir.file("c.json", c.json);
        const std::string where = " at line " + std::to_string(c.line) + ", column " + std::to_string(c.column);
        // Two layers can refuse. Text that is not one single value is reported by the reader, with
        // file name and position. A value that parses but is no object gets through to the parser,
        // whose message has neither.
        const std::string reason = "%TARNIX-W-ERR: " + (c.line ? "<print_json_config_by_categorie> '" + json +
                                                                    "' is not valid JSON" + where
                                                              : not_an_object);
        Capture capture;

        if (c.in_memory) {
            test::clear_logs();
            EXPECT_EQ(parse_json_config(c.json.c_str(), Capture::print, &capture, 0), -1) << shown;
            EXPECT_EQ(test::log_lines(),
                      std::vector<std::string>{"%TARNIX-W-ERR: " + (c.line ? "<parse_json_config> cJSON_Parse failed" +
                                                                                 where
                                                                           : not_an_object)})
                << shown;
        }
        if (!c.line) {
            // Both settings must give the same answer. If the version were looked up before the
            // object check, asking for the header would add a syslog line for the missing version.
            for (int with_header : {0, 1}) {
                const test::Result r = test::convert(c.json, 0, nullptr, with_header);
                EXPECT_EQ(r.rc, -1) << shown;
                EXPECT_EQ(r.logs, std::vector<std::string>{"%TARNIX-W-ERR: " + not_an_object}) << shown;
                EXPECT_TRUE(r.syslogs.empty()) << shown;
            }
        }

        // Expected lines, innermost layer first; the list grows as the calls go further out. A
        // syntax error gives one line from the reader and two from the converter, a value that is
        // no object gives two and three.
        std::vector<std::string> file_logs{reason};
        if (!c.line)
            file_logs.push_back("%TARNIX-W-ERR: <print_json_config_by_categorie> error parse file");
        test::clear_logs();
        EXPECT_EQ(print_json_config_by_categorie(json.c_str(), Capture::print, &capture, 0, nullptr, 0, 0), -1)
            << shown;
        EXPECT_EQ(test::log_lines(), file_logs) << shown;

        // The target is filled beforehand, so that a converter which truncates it before the
        // document is accepted would be caught by the slurp below.
        const std::string text = dir.file("c.txt", "hostname kept\n");
        file_logs.push_back("%TARNIX-W-ERR: <convert_json_config_to_text_config> print_json_config failed");
        test::clear_logs();
        EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0), -1) << shown;
        EXPECT_EQ(test::log_lines(), file_logs) << shown;
        EXPECT_EQ(slurp(text), "hostname kept\n") << shown;
        EXPECT_TRUE(capture.lines.empty()) << shown;
    }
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
    // The second run prints no line, yet it succeeds, so the five header lines of the first run
    // must be gone. This is the opposite of a refused document, which leaves the old text in
    // place.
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

TEST(ConvertToText, MissingJsonLeavesAnEmptyFile)
{
    TempDir dir;
    const std::string text = dir.path + "/c.txt";
    test::clear_logs();
    EXPECT_EQ(convert_json_config_to_text_config((dir.path + "/none.json").c_str(), text.c_str(), 1), -1);
    // The target did not exist before the call and does afterwards, although the conversion
    // failed. Callers have to go by the result, not by the presence of the file.
    EXPECT_EQ(access(text.c_str(), F_OK), 0);
    EXPECT_EQ(slurp(text), "");
    ASSERT_EQ(test::log_lines().size(), 2u);
    EXPECT_EQ(test::log_lines()[1], "%TARNIX-W-ERR: <convert_json_config_to_text_config> print_json_config failed");
}

TEST(ConvertToText, UnwritablePaths)
{
    TempDir dir;
    const std::string json = dir.file("c.json", kVersion);
    test::clear_logs();
    const std::string missing_dir = dir.path + "/no/such/c.txt";
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), missing_dir.c_str(), 1), -1);
    // A single line shows that the converter gave up on the target before it tried the JSON file;
    // otherwise its "print_json_config failed" line would follow. The message names the whole
    // parent directory, not just the first part that is missing.
    ASSERT_EQ(test::log_lines().size(), 1u);
    EXPECT_EQ(test::log_lines()[0], "%TARNIX-W-ERR: <convert_json_config_to_text_config> file '" + missing_dir +
                                        "' not exist (directory '" + dir.path + "/no/such' is missing)");

    // A link into a missing directory: the link's own directory is there.
    test::clear_logs();
    const std::string link = dir.path + "/link.txt";
    // The link's own directory exists, so the message cannot blame a missing directory. Opening
    // follows the link into /gone, and the system's error text is given instead.
    ASSERT_EQ(symlink((dir.path + "/gone/c.txt").c_str(), link.c_str()), 0);
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), link.c_str(), 1), -1);
    EXPECT_EQ(test::log_lines(), std::vector<std::string>{"%TARNIX-W-ERR: <convert_json_config_to_text_config> file '" +
                                                          link + "' not exist (No such file or directory)"});

    test::clear_logs();
    // Here the target is a directory itself. It exists, so the wording changes from "not exist" to
    // "can't open".
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), dir.path.c_str(), 1), -1);
    ASSERT_EQ(test::log_lines().size(), 1u);
    EXPECT_EQ(test::log_lines()[0], "%TARNIX-W-ERR: <convert_json_config_to_text_config> can't open '" + dir.path +
                                        "' (Is a directory)");

    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), nullptr, 1), -1);
}

TEST(ConvertToText, TwoBlanksPerLevelAndOneNewlinePerLine)
{
    // Passing no value keeps the expected text from depending on a TARNIX_FEATURES setting in the
    // environment the tests are run from.
    test::Env features("TARNIX_FEATURES", nullptr);
    TempDir dir;
    const std::string json = dir.file(
        "c.json", R"({"cellular": {"profiles": {"lte": {"apn": "a"}}}, "ppp-users": {"lte u": {"enable": true}}})");
    const std::string text = dir.path + "/c.txt";
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0), 0);
    // The two top-level objects end up in one block: the key "lte u" places user u inside profile
    // lte. Levels 0, 1 and 2 give indents of 0, 2 and 4 blanks, each exit stands at the level of
    // the line that opened its block, and an empty line ends the text.
    EXPECT_EQ(slurp(text), "cellular lte\n  APN a\n  user u\n    enable\n  exit\nexit\n\n");
}
