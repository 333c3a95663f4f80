// The command tarnix-convert as a user meets it: the filter in the form its
// category takes, usage errors for what cannot be meant, and messages that
// say what is wrong with the input.
#include <gtest/gtest.h>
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

// Runs the command with `args` (shell words) and `input` on standard input.
// `env` holds settings ("NAME=value ...") for the platform stand-in.
Outcome run(const TempDir &dir, const std::string &args, const std::string &input = "", const std::string &env = "")
{
    const std::string in = dir.file(".stdin", input), out = dir.path + "/.stdout", err = dir.path + "/.stderr";
    const std::string command = "env -u TARNIX_FEATURES -u TARNIX_PORT_LAYOUT -u TARNIX_PORTS_PER_UNIT " + env +
                                " '" + TARNIX_CONVERT + "' " + args + " <'" + in + "' >'" + out + "' 2>'" + err +
                                "'";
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
