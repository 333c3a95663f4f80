// Documents written to forge or split a command: keys printed as headers must
// be the names they stand for, quoted values stay one argument, control
// characters never reach a line, and numbers are never silently altered.
#include <gtest/gtest.h>

#include <string>

#include "support/capture.h"

namespace {

// One document and the whole outcome expected of it: result code, captured text and first log
// line. The name labels a failure, since the documents are long and much alike.
struct Case {
    const char *name;
    std::string document;
    int rc;
    std::string text;
    std::string first_log;  // "" when nothing is logged
};

// Only the first log line is compared, because the callers of a failing printer may add their own
// after it; an empty first_log demands that nothing was logged at all.
void expect_cases(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        const test::Result r = test::convert(c.document);
        EXPECT_EQ(r.rc, c.rc) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        if (c.first_log.empty()) {
            EXPECT_TRUE(r.logs.empty()) << c.name;
        } else {
            // In a helper the assertion returns from this function only, so the remaining rows are
            // skipped before element 0 of an empty list could be read.
            ASSERT_FALSE(r.logs.empty()) << c.name;
            EXPECT_EQ(r.logs[0], c.first_log) << c.name;
        }
    }
}

}  // namespace

TEST(Hostile, KeysPrintedAsHeadersMustBeTheirNames)
{
    // Every row expects empty text: the key is refused before its header is printed. The \t in the
    // cellular document is a JSON escape that becomes a real tab, as the expected log line shows.
    // Digits followed by letters are refused whole, so "vlan 4095junk" is not read as 4095.
    expect_cases({
        {"a command as a bridge key",
         R"({"bridges": {"username admin privilege 15 password 0 x": {"enable": true}}})", -1, "",
         "%TARNIX-W-ERR: <parse_bridges> bad key 'username admin privilege 15 password 0 x' in 'bridges' object"},
        {"a bridge key of another case", R"({"bridges": {"BRIDGE 1": {}}})", -1, "",
         "%TARNIX-W-ERR: <parse_bridges> bad key 'BRIDGE 1' in 'bridges' object"},
        {"a cellular profile of two words", R"({"cellular": {"profiles": {"lte\tlog": {}}}})", -1, "",
         "%TARNIX-W-ERR: <parse_cellular_profiles> bad key 'lte\tlog' in 'profiles' object"},
        {"an LLDP policy of two words", R"({"lldp": {"network-policies": {"voice exit": {}}}})", -1, "",
         "%TARNIX-W-ERR: <parse_lldp_network_policies> bad key 'voice exit' in 'network-policies' object"},
        {"a VLAN number that overflows", R"({"vlans": {"vlan 99999999999": {}}})", -1, "",
         "%TARNIX-W-ERR: <parse_vlans> bad key 'vlan 99999999999' in 'vlans' object"},
        {"a VLAN number with junk", R"({"vlans": {"vlan 4095junk": {}}})", -1, "",
         "%TARNIX-W-ERR: <parse_vlans> bad key 'vlan 4095junk' in 'vlans' object"},
    });
}

TEST(Hostile, QuotedValuesStayOneArgument)
{
    // In the VLAN row the parsed name is a" extra "b\, and each quote and backslash gains a
    // backslash before the outer quotes are added. The leading number on each expected line is its
    // level.
    expect_cases({
        {"a VLAN name", R"({"vlans": {"vlan 5": {"name": "a\" extra \"b\\"}}})", 0,
         "0 vlan 5\n1 name \"a\\\" extra \\\"b\\\\\"\n0 exit\n0 \n", ""},
        {"the LLDP system name", R"({"lldp": {"system-name": "a\" extra \"b"}})", 0,
         "0 lldp system-name \"a\\\" extra \\\"b\"\n0 \n", ""},
        {"an RMON owner",
         R"({"interfaces": {"ports": {"gigabitethernet 1/0/1":
             {"rmon-ether-stats-index": 1, "rmon-ether-stats-owner": "x\" y"}}}})",
         0, "0 interface gigabitethernet 1/0/1\n1 rmon collection statistics 1 owner \"x\\\" y\"\n0 exit\n0 \n", ""},
    });
}

TEST(Hostile, ControlCharactersNeverReachALine)
{
    // These are JSON escapes, not raw bytes, so the document stays valid and the parser produces
    // the control character itself.
    const char *const values[] = {"\\n", "\\r", "\\u001b[2J", "\\u000b", "\\u000c", "\\u0000x", "\\u007f", "\\u0001"};
    for (const char *value : values) {
        const std::string doc = std::string(R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": "a)") +
                                value + R"(b"}}}})";
        const test::Result r = test::convert(doc);
        // "\u0000" ends the text inside cJSON: "a" alone is printed.
        if (std::string(value) == "\\u0000x") {
            // The text after the zero is lost during parsing, so the printer sees an ordinary
            // value and has nothing to refuse.
            EXPECT_EQ(r.rc, 0);
            continue;
        }
        EXPECT_EQ(r.rc, -1) << value;
        // The interface header stands because it was printed before the description was refused; a
        // failure does not take back earlier lines.
        EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/1\n") << value;
        ASSERT_FALSE(r.logs.empty()) << value;
        EXPECT_NE(r.logs[0].find("refused a value that is no string or holds a control character"), std::string::npos)
            << r.logs[0];
    }
    // A tab is a blank like any other.
    const test::Result tab =
        test::convert(R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"description": "a\tb"}}}})");
    // The tab is below 32 like the refused characters, so a check by that range alone would break
    // this.
    EXPECT_EQ(tab.rc, 0);
}
