// The command tarnix-convert as a user meets it: the filter in the form its
// category takes, usage errors for what cannot be meant, and messages that
// say what is wrong with the input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "core/file_support.h"

using file_test::slurp;
using file_test::TempDir;

namespace {

struct Outcome {
    int status;  // the exit status, -1 when the command did not exit
    std::string out, err;
};

// Runs the command with `args` (shell words) and `input` on standard input,
// a pipe. `env` holds settings ("NAME=value ...") for the platform stand-in.
Outcome run(const TempDir &dir, const std::string &args, const std::string &input = "", const std::string &env = "")
{
    const std::string in = dir.file(".stdin", input), out = dir.path + "/.stdout", err = dir.path + "/.stderr";
    const std::string command = "cat '" + in + "' | env -u TARNIX_FEATURES -u TARNIX_PORT_LAYOUT -u " +
                                "TARNIX_PORTS_PER_UNIT " + env + " '" + TARNIX_CONVERT + "' " + args + " >'" + out +
                                "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

const std::string kExample = std::string(TARNIX_SOURCE_DIR) + "/examples/router.json";

}  // namespace

TEST(ConvertTool, TheFilterTakesTheFormOfItsCategory)
{
    TempDir dir;
    struct Case {
        std::string args;
        int status;
        std::string out_start;  // what standard output begins with
        std::string err;        // the first line of standard error
    } cases[] = {
        // An interface list, one descriptor, a name: each category gets its own form.
        {"--category 2 --filter 'gigabitethernet 1/0/1'", 0, "interface gigabitethernet 1/0/1\n", ""},
        {"--category=2 --filter='gigabitethernet 1/0/2'", 0, "", ""},
        {"--category 31 --filter 'bridge 1'", 0, "", ""},
        {"--category 67 --filter rm-none", 0, "", ""},
        // No filter for categories whose steps take none or share one pointer.
        {"--filter x", 2, "", "tarnix-convert: category 0 (ALL) takes no --filter"},
        {"--category 139 --filter 'gigabitethernet 1/0/2'", 2, "", "tarnix-convert: category 139 (VRRP) takes no --filter"},
        {"--category 149 --filter voice", 2, "", "tarnix-convert: category 149 (LLDP) takes no --filter"},
        {"--category 2 --filter voice", 2, "", "tarnix-convert: not an interface name: 'voice'"},
        {"--category 13", 2, "", "tarnix-convert: not a category ID: '13'"},
        {"--category=-1", 2, "", "tarnix-convert: not a category ID: '-1'"},
        {"--category 99999999999", 2, "", "tarnix-convert: not a category ID: '99999999999'"},
        {"--category", 2, "", "tarnix-convert: option '--category' needs a value"},
        {"--bogus", 2, "", "tarnix-convert: unknown option '--bogus'"},
    };
    for (const Case &c : cases) {
        const Outcome r = run(dir, "'" + kExample + "' " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start) << c.args;
        if (c.status != 0) {
            EXPECT_EQ(r.out, "") << c.args;
        }
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err) << c.args;
    }
}

TEST(ConvertTool, MessagesSayWhatIsWrongWithTheInput)
{
    TempDir dir;
    const std::string bad = dir.file("bad.json", "{\n  \"a\": 1,\n  \"b\": x\n}");
    const std::string bare = dir.file("bare.json", "{}");
    const std::string list = dir.file("list.json", R"([{"vlans": {"vlan 5": {}}}])");
    const std::string trailing = dir.file("trailing.json", "{\"vlans\": {}}\n GARBAGE {");
    struct Case {
        std::string args;
        std::string input;
        std::string err;
    } cases[] = {
        {"'" + dir.path + "/none.json'", "", "cannot read '" + dir.path + "/none.json': No such file or directory"},
        {"'" + dir.path + "'", "", "cannot read '" + dir.path + "': Is a directory"},
        // Unreadable (the tests may run as root, whom no permission stops): a path through a file.
        {"'" + bare + "/x'", "", "cannot read '" + bare + "/x': Not a directory"},
        {"'" + bad + "'", "", "'" + bad + "' is not valid JSON at line 3, column 8"},
        {"-", "{\n  \"a\": 1,\n  \"b\": x\n}", "standard input is not valid JSON at line 3, column 8"},
        {"--header '" + bare + "'", "", "'" + bare + "' has no \"version\" object for the --header lines"},
        {"--header -", "{}", "standard input has no \"version\" object for the --header lines"},
        {"'" + bad + "' '" + dir.path + "/out.txt'", "", "'" + bad + "' is not valid JSON at line 3, column 8"},
        {"'" + list + "'", "", "'" + list + "' is not a JSON object"},
        {"--header -", "null", "standard input is not a JSON object"},
        {"-", "\"text\"", "standard input is not a JSON object"},
        {"'" + trailing + "'", "", "'" + trailing + "' is not valid JSON at line 2, column 2"},
        {"-", "{} {}", "standard input is not valid JSON at line 1, column 4"},
    };
    for (const Case &c : cases) {
        const Outcome r = run(dir, c.args, c.input);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(r.err, "tarnix-convert: " + c.err + "\n") << c.args;
    }
}

TEST(ConvertTool, VersionHelpAndTheFileForm)
{
    TempDir dir;
    Outcome r = run(dir, "--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("tarnix-convert ", 0), 0u);
    r = run(dir, "--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n    0  ALL\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n  167  FAILOVER\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n   31  BRIDGES                          --filter INTERFACE\n"), std::string::npos);

    // The JSON file as its own target holds the text afterwards, the same as standard output.
    const std::string json = dir.file("router.json", slurp(kExample));
    const Outcome printed = run(dir, "--header '" + json + "'");
    EXPECT_EQ(printed.status, 0);
    r = run(dir, "--header '" + json + "' '" + json + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(json), printed.out);
}

// A setting of the platform stand-in that is not valid is named once on
// standard error with what is used in its place; the text is unchanged.
TEST(ConvertTool, AnInvalidPlatformSettingIsWarnedOnce)
{
    TempDir dir;
    const Outcome plain = run(dir, "'" + kExample + "'");
    ASSERT_EQ(plain.status, 0);
    struct Case {
        std::string env;
        std::string err;
    } cases[] = {
        {"TARNIX_PORT_LAYOUT=gi:99",
         "tarnix: TARNIX_PORT_LAYOUT='gi:99' is not valid (kind:count pairs, 25 ports at most); the default layout "
         "gi:12,te:4,twe:2,fo:2,fi:1,hu:2,oob:1 is used\n"},
        {"TARNIX_PORTS_PER_UNIT=x",
         "tarnix: TARNIX_PORTS_PER_UNIT='x' is not valid (a number from 0 to 25); the layout's total, 24, is used\n"},
    };
    for (const Case &c : cases) {
        const Outcome r = run(dir, "'" + kExample + "'", "", c.env);
        EXPECT_EQ(r.status, 0) << c.env;
        EXPECT_EQ(r.out, plain.out) << c.env;
        EXPECT_EQ(r.err, c.err) << c.env;
    }
    const Outcome features = run(dir, "'" + kExample + "'", "", "TARNIX_FEATURES=MPLS,SPANING-TREE-GLOBAL");
    EXPECT_EQ(features.status, 0);
    EXPECT_EQ(features.err, "tarnix: TARNIX_FEATURES='MPLS,SPANING-TREE-GLOBAL' is not valid (feature names the "
                            "library asks for); these are ignored: SPANING-TREE-GLOBAL\n");
}

// A good text file is never destroyed by input that holds no configuration,
// and a file the user may not write is kept as the shell's ">" keeps it.
TEST(ConvertTool, AGoodTextFileIsKept)
{
    TempDir dir;
    const std::string saved = dir.file("saved.txt", "hostname kept\n");
    struct Case {
        std::string json;
        std::string err;  // after "'<json file>' "
    } cases[] = {
        {"[1, 2]", "is not a JSON object"},
        {"5", "is not a JSON object"},
        {"{\"vlans\": {}} GARBAGE {", "is not valid JSON at line 1, column 15"},
    };
    for (const Case &c : cases) {
        const std::string json = dir.file("c.json", c.json);
        const Outcome r = run(dir, "'" + json + "' '" + saved + "'");
        EXPECT_EQ(r.status, 1) << c.json;
        EXPECT_EQ(r.err, "tarnix-convert: '" + json + "' " + c.err + "\n") << c.json;
        EXPECT_EQ(slurp(saved), "hostname kept\n") << c.json;
    }

    // The user's own directory: the command's files in it are the user's.
    TempDir own;
    ASSERT_EQ(chmod(own.path.c_str(), 0777), 0);
    const std::string read_only = own.file("ro.txt", "hostname kept\n");
    ASSERT_EQ(chmod(read_only.c_str(), 0444), 0);
    std::string answer;
    const bool ran = file_test::unprivileged(
        [&] {
            const Outcome r = run(own, "'" + kExample + "' '" + read_only + "'");
            return std::to_string(r.status) + "\n" + r.err;
        },
        answer);
    if (!ran)
        GTEST_SKIP() << "no user without the right to write the file";
    EXPECT_EQ(answer, "1\n%TARNIX-W-ERR: <convert_json_config_to_text_config> can't write '" + read_only +
                          "' (Permission denied)\ntarnix-convert: cannot convert '" + kExample + "' to '" + read_only +
                          "'\n");
    EXPECT_EQ(slurp(read_only), "hostname kept\n");
}

// The library reads its input by the path; a pipe, read once by the command
// for its messages, still gives the library the whole text.
TEST(ConvertTool, APipeAsTheInputOfATextFile)
{
    TempDir dir;
    const Outcome printed = run(dir, "'" + kExample + "'");
    ASSERT_EQ(printed.status, 0);
    ASSERT_FALSE(printed.out.empty());
    const std::string text = dir.path + "/out.txt";
    const Outcome r = run(dir, "/dev/stdin '" + text + "'", slurp(kExample));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(slurp(text), printed.out);
    EXPECT_EQ(run(dir, "/dev/stdin", slurp(kExample)).out, printed.out);
}
