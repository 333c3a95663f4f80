// The text file of convert_json_config_to_text_config: a good file is never
// destroyed, every write is checked, and targets that are no regular file are
// written in place.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "core/file_support.h"
#include "support/capture.h"

using file_test::slurp;
using file_test::TempDir;

namespace {

const char *const kGood = R"({"vlans": {"vlan 5": {}}})";
const char *const kGoodText = "vlan 5\nexit\n\n";
// Fails halfway: the first VLAN is printed, the second key is refused.
const char *const kBad = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1}}}, "vlans": {"vlan x": {}}})";
const char *const kOld = "hostname kept\n";

std::set<std::string> names_in(const std::string &dir)
{
    std::set<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (const dirent *e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

}  // namespace

TEST(TextFile, AGoodFileSurvivesEveryFailure)
{
    struct Case {
        const char *name;
        const char *json;      // null: no JSON file at all
        bool target_exists;
        int rc;
        const char *text;      // what the target holds afterwards
    } cases[] = {
        {"success over a file", kGood, true, 0, kGoodText},
        {"success, new file", kGood, false, 0, kGoodText},
        {"failure halfway over a file", kBad, true, -1, kOld},
        {"failure halfway, no file: an empty one", kBad, false, -1, ""},
        {"missing JSON over a file", nullptr, true, -1, kOld},
        {"missing JSON, no file: an empty one", nullptr, false, -1, ""},
        {"invalid JSON over a file", "{", true, -1, kOld},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string json = c.json ? dir.file("c.json", c.json) : dir.path + "/c.json";
        const std::string text = dir.path + "/c.txt";
        if (c.target_exists)
            dir.file("c.txt", kOld);
        EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0), c.rc) << c.name;
        EXPECT_EQ(slurp(text), c.text) << c.name;
        // No temporary file is left behind.
        std::set<std::string> expected{"c.txt"};
        if (c.json)
            expected.insert("c.json");
        EXPECT_EQ(names_in(dir.path), expected) << c.name;
    }
}

TEST(TextFile, TheJsonFileAsItsOwnTarget)
{
    TempDir dir;
    const std::string path = dir.file("router.json", kGood);
    EXPECT_EQ(convert_json_config_to_text_config(path.c_str(), path.c_str(), 0), 0);
    EXPECT_EQ(slurp(path), kGoodText);
    // Again: now the file holds no JSON, and it stays as it is.
    EXPECT_EQ(convert_json_config_to_text_config(path.c_str(), path.c_str(), 0), -1);
    EXPECT_EQ(slurp(path), kGoodText);
}

TEST(TextFile, PermissionsAndLinksAreKept)
{
    TempDir dir;
    const std::string json = dir.file("c.json", kGood);
    const std::string text = dir.file("c.txt", kOld);
    ASSERT_EQ(chmod(text.c_str(), 0640), 0);
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0), 0);
    struct stat st;
    ASSERT_EQ(stat(text.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(slurp(text), kGoodText);

    // A new file gets the mode of any file the process creates.
    const std::string fresh = dir.path + "/new.txt";
    const mode_t mask = umask(027);
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), fresh.c_str(), 0), 0);
    umask(mask);
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A link keeps naming the file, which gets the text.
    const std::string link = dir.path + "/link.txt";
    ASSERT_EQ(symlink(text.c_str(), link.c_str()), 0);
    dir.file("c.json", R"({"vlans": {"vlan 6": {}}})");
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), link.c_str(), 0), 0);
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(slurp(text), "vlan 6\nexit\n\n");
}

TEST(TextFile, AFullDeviceFailsTheConversion)
{
    TempDir dir;
    const std::string json = dir.file("c.json", kGood);
    test::clear_logs();
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), "/dev/full", 0), -1);
    ASSERT_FALSE(test::log_lines().empty());
    EXPECT_EQ(test::log_lines().back(),
              "%TARNIX-W-ERR: <convert_json_config_to_text_config> can't write '/dev/full' (No space left on device)");

    // A text longer than the stream's buffer fails at a line.
    std::string many = R"({"vlans": {)";
    for (int id = 1; id <= 4000; id += 2)
        many += (id > 1 ? ", " : "") + std::string(R"("vlan )") + std::to_string(id) + R"(": {"name": "n"})";
    const std::string large = dir.file("large.json", many + "}}");
    test::clear_logs();
    EXPECT_EQ(convert_json_config_to_text_config(large.c_str(), "/dev/full", 0), -1);
    ASSERT_FALSE(test::log_lines().empty());
    EXPECT_EQ(test::log_lines()[0], "%TARNIX-W-ERR: <tarnix_fprintf> write failed (No space left on device)");
}

TEST(TextFile, APipeIsWrittenInPlace)
{
    TempDir dir;
    const std::string json = dir.file("c.json", kGood);
    const std::string fifo = dir.path + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = slurp(fifo); });
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), fifo.c_str(), 0), 0);
    reader.join();
    EXPECT_EQ(received, kGoodText);
    struct stat st;
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(names_in(dir.path), (std::set<std::string>{"c.json", "pipe"}));
}

// The writer formats lines into its own buffer: lines that cross the buffer's
// end, and a line longer than the whole buffer, reach the file whole and in
// order, as printf formats them for any other callback.
TEST(TextFile, LinesAcrossTheBufferArriveWhole)
{
    std::string doc = R"({"interfaces": {"loopbacks": {)";
    for (int id = 1; id <= 32; ++id) {
        const size_t length = id == 20 ? 40000 : static_cast<size_t>(id * 997 % 5000 + 1);
        doc += (id > 1 ? ", " : "") + std::string(R"("loopback )") + std::to_string(id) + R"(": {"description": ")" +
               std::string(length, static_cast<char>('a' + id % 26)) + R"("})";
    }
    doc += "}}}";
    std::string expected;
    test::Capture capture;
    ASSERT_EQ(parse_json_config(doc.c_str(), test::Capture::print, &capture, 0), 0);
    for (const test::Line &line : capture.lines)
        expected += std::string(2 * static_cast<size_t>(line.level), ' ') + line.text + "\n";
    ASSERT_GT(expected.size(), 100000u);

    TempDir dir;
    const std::string json = dir.file("c.json", doc);
    const std::string text = dir.path + "/c.txt";
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0), 0);
    EXPECT_EQ(slurp(text), expected);
}

namespace {

// Many short lines: the buffer drains in the middle of lines of every kind.
std::string many_vlans()
{
    std::string doc = R"({"vlans": {)";
    for (int id = 1; id <= 3000; ++id)
        doc += (id > 1 ? ", " : "") + std::string(R"("vlan )") + std::to_string(id) + R"(": {"name": ")" +
               std::string(static_cast<size_t>(id % 23), 'n') + R"("})";
    return doc + "}}";
}

}  // namespace

// Lines reach the file writer as lists of measured arguments, headers and
// descriptions as measured texts, without the variadic call: the file holds
// what the callback of the same conversion sees, escapes, indentation,
// conversions the list does not take and refusals included.
TEST(TextFile, HoldsTheLinesTheCallbackSees)
{
    struct Case {
        const char *name;
        std::string json;
        int rc;
    } cases[] = {
        {"a conversion with a width", R"({"interfaces": {"modems": {"modem 1": {"pin": 7, "device": "usb0"}}}})", 0},
        {"lines across the buffer", many_vlans(), 0},
        {"a plain description", R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": "up link"}}}})", 0},
        {"quotes and backslashes", R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": "a \"b\" \\c\\"}}}})", 0},
        {"only quotes", R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": "\"\""}}}})", 0},
        {"an empty description", R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": ""}}}})", 0},
        {"a tab", R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": "a\tb\""}}}})", 0},
        {"a control character", R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": "a\"\nb"}}}})", -1},
        {"a control character, nothing to escape", R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": "a\u001bb"}}}})", -1},
        {"headers and lines", R"({"vlans": {"vlan 5": {"name": "n"}, "vlan 7": {}}})", 0},
        {"a control character first", R"({"vlans": {"vlan 5": {"name": "abcdefgh"}}})", -1},
        {"a control character fourth", R"({"vlans": {"vlan 5": {"name": "abcefgh"}}})", -1},
        {"a control character eighth", R"({"vlans": {"vlan 5": {"name": "abcdefg"}}})", -1},
        {"a key with a line break", R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"vrf-instance": "a
b"}}}})", -1},
    };
    for (const Case &c : cases) {
        const test::Result seen = test::convert(c.json);
        EXPECT_TRUE(c.rc != 0 || !seen.text.empty()) << c.name;
        EXPECT_EQ(seen.rc, c.rc) << c.name;
        std::string expected;
        for (std::istringstream lines(seen.text); ;) {
            int level;
            std::string text;
            if (!(lines >> level))
                break;
            lines.get();
            std::getline(lines, text);
            expected += std::string(2 * level, ' ') + text + "\n";
        }
        const std::vector<std::string> refusals = seen.logs;

        TempDir dir;
        const std::string json = dir.file("c.json", c.json);
        const std::string text = dir.path + "/c.txt";
        test::clear_logs();
        EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0), c.rc) << c.name;
        EXPECT_EQ(slurp(text), c.rc == 0 ? expected : "") << c.name;
        // The writer's conversion logs the same lines first, then its own failure lines.
        ASSERT_GE(test::log_lines().size(), refusals.size()) << c.name;
        EXPECT_EQ(std::vector<std::string>(test::log_lines().begin(), test::log_lines().begin() + refusals.size()),
                  refusals)
            << c.name;
    }
}

// The new text replaces a target by a rename, which the target's own mode
// does not stop: a file the caller may not write is refused as writing to it
// would be, in a directory the caller may write.
TEST(TextFile, AFileTheCallerMayNotWriteIsKept)
{
    TempDir dir;
    ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
    const std::string json = dir.file("c.json", kGood);
    const std::string text = dir.file("ro.txt", kOld);
    ASSERT_EQ(chmod(text.c_str(), 0444), 0);
    std::string answer;
    const bool ran = file_test::unprivileged(
        [&] {
            test::clear_logs();
            std::string report = std::to_string(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0));
            for (const std::string &line : test::log_lines())
                report += "\n" + line;
            return report;
        },
        answer);
    if (!ran)
        GTEST_SKIP() << "no user without the right to write the file";
    EXPECT_EQ(answer, "-1\n%TARNIX-W-ERR: <convert_json_config_to_text_config> can't write '" + text +
                          "' (Permission denied)");
    EXPECT_EQ(slurp(text), kOld);
    EXPECT_EQ(names_in(dir.path), (std::set<std::string>{"c.json", "ro.txt"}));

    // Whoever may write it, root included, gets it replaced.
    ASSERT_EQ(chmod(text.c_str(), 0644), 0);
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 0), 0);
    EXPECT_EQ(slurp(text), kGoodText);
}
