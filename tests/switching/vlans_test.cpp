// The VLAN database: VLAN blocks and the compacted list of the plain VLANs.
#include <string>
#include <vector>

#include "switching/switching_support.h"

using namespace switching_test;

namespace {

// The argument is the complete JSON value of "vlans", braces included, so that a test can also
// pass an empty object.
std::string section(const std::string &vlans)
{
    return R"({"vlans": )" + vlans + "}";
}

// Plain VLANs with these ids, in this order.
std::string plain(const std::vector<int> &ids)
{
    // vlan_members gives the members without braces, so they are added here. The text therefore
    // ends in two closing braces, one for "vlans" and one for the root, and the limit test below
    // counts on that when it inserts a last member.
    return section("{" + vlan_members(ids) + "}");
}

}  // namespace

TEST(Vlans, PlainVlansShareOneCompactedLine)
{
    // A range grows only while the next id is exactly one higher than the last. The ids are
    // neither sorted nor made unique: 7,6 stays as it is, 4,4 keeps both, and 1,2,3,2,3,4 starts a
    // second range at the step back, giving 1-3,2-4. Two neighbours already make a range.
    struct Case {
        std::vector<int> ids;
        const char *list;
    } cases[] = {
        {{1, 2, 3, 5}, "1-3,5"},
        {{7, 6}, "7,6"},
        {{1, 2}, "1-2"},
        {{9}, "9"},
        {{4, 4}, "4,4"},
        {{1, 2, 3, 2, 3, 4}, "1-3,2-4"},
        {{4094, 4095}, "4094-4095"},
        {{0, 1}, "0-1"},
    };
    for (const Case &c : cases) {
        auto r = convert(plain(c.ids));
        EXPECT_EQ(r.rc, 0) << c.list;
        EXPECT_EQ(r.text, std::string("0 vlan ") + c.list + "\n0 exit\n0 \n");
    }
}

TEST(Vlans, NamedAndForcedVlansGetBlocks)
{
    // A VLAN with a block of its own prints as the walk meets it, while plain ids are collected
    // and printed after the walk. This is why "vlan 2" comes out before "vlan 1,3" in the first
    // case.
    expect_texts({
        {"named in the middle", section(R"({"vlan 1": {}, "vlan 2": {"name": "two"}, "vlan 3": {}})"),
         "0 vlan 2\n1 name \"two\"\n0 exit\n0 vlan 1,3\n0 exit\n0 \n"},
        // The next VLAN in the document is blocked: the run ends there.
        {"blocked between", section(R"({"vlan 1": {}, "vlan 5": {"force-up": true}, "vlan 2": {}})"),
         "0 vlan 5\n1 force-up\n0 exit\n0 vlan 1,2\n0 exit\n0 \n"},
        // A blocked VLAN at the end leaves no comma behind.
        {"blocked last", section(R"({"vlan 1": {}, "vlan 2": {}, "vlan 3": {"name": "n"}})"),
         "0 vlan 3\n1 name \"n\"\n0 exit\n0 vlan 1-2\n0 exit\n0 \n"},
        {"only blocked", section(R"({"vlan 8": {"name": "a", "force-up": true}})"),
         "0 vlan 8\n1 name \"a\"\n1 force-up\n0 exit\n0 \n"},
        // One force-up false anywhere gives every unforced block its "no force-up".
        {"a plain force-up false", section(R"({"vlan 1": {"force-up": false}, "vlan 5": {"name": "x"},
                                                "vlan 6": {"force-up": true}})"),
         "0 vlan 5\n1 name \"x\"\n1 no force-up\n0 exit\n0 vlan 6\n1 force-up\n0 exit\n0 vlan 1\n0 exit\n0 \n"},
        // Only the JSON true forces a VLAN up; only false counts as a false.
        {"force-up of another type", section(R"({"vlan 1": {"force-up": 1}, "vlan 2": {"name": "y"}})"),
         "0 vlan 2\n1 name \"y\"\n0 exit\n0 vlan 1\n0 exit\n0 \n"},
        {"empty name", section(R"({"vlan 3": {"name": ""}})"), "0 vlan 3\n0 exit\n0 \n"},
        {"empty section", section("{}"), "0 \n"},
    });
}

TEST(Vlans, ANullSectionPrintsTheEmptyLine)
{
    // Called directly, because the null stands for the section itself. It is no error: the closing
    // empty line still comes out, at the level passed in.
    auto r = call([](config_print_cb cb, void *cookie) { return parse_vlans(2, nullptr, cb, cookie); });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "2 \n");
}

TEST(Vlans, BlockLinesAreOneLevelDeeper)
{
    // The printer takes the object that holds the VLANs, not the document around it, so this JSON
    // has no "vlans" key.
    auto root = parse(R"({"vlan 4": {"name": "n"}, "vlan 5": {}})");
    auto r = call([&](config_print_cb cb, void *cookie) { return parse_vlans(1, root.get(), cb, cookie); });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "1 vlan 4\n2 name \"n\"\n1 exit\n1 vlan 5\n1 exit\n1 \n");
}

TEST(Vlans, ANameIsKeptTo255Characters)
{
    const std::string name(300, 'n');
    auto r = convert(section(R"({"vlan 2": {"name": ")" + name + R"("}})"));
    EXPECT_EQ(r.rc, 0);
    // The limit counts the characters of the name without the quotes. A longer name is cut and
    // still succeeds.
    EXPECT_EQ(r.text, "0 vlan 2\n1 name \"" + name.substr(0, 255) + "\"\n0 exit\n0 \n");
}

TEST(Vlans, OnlyCategoriesZeroAndVlans)
{
    EXPECT_EQ(convert(plain({1}), CATEGORY_VLANS).text, "0 vlan 1\n0 exit\n0 \n");
    EXPECT_EQ(convert(plain({1}), CATEGORY_SPANNING_TREE).text, "");
    EXPECT_EQ(convert(plain({1}), CATEGORY_INTERFACES).text, "");
}

TEST(Vlans, BadMembersPrintNothing)
{
    // Two cases put a good named VLAN before the bad member, and still nothing is printed, so
    // members and keys are checked before the first block goes out. With two bad keys only the
    // first is reported. A key holding a line break is logged as '?', which keeps the log entry on
    // one line.
    struct Case {
        const char *name;
        std::string json;
        std::vector<std::string> logs;
    } cases[] = {
        {"no object", section(R"({"vlan 1": {"name": "a"}, "vlan 2": "x"})"),
         {log_line("parse_vlans", "unknown subelement type in 'interfaces' object(16)\n")}},
        // A key must be "vlan" and one whole number: no overflow, no junk after it.
        {"no number", section(R"({"vlan 1": {"name": "a"}, "vlan": {}})"),
         {log_line("parse_vlans", "bad key 'vlan' in 'vlans' object")}},
        {"other key", section(R"({"vlan1x": {}, "vl 2": {}})"),
         {log_line("parse_vlans", "bad key 'vlan1x' in 'vlans' object")}},
        {"overflow", section(R"({"vlan 99999999999": {}})"),
         {log_line("parse_vlans", "bad key 'vlan 99999999999' in 'vlans' object")}},
        {"junk", section(R"({"vlan 4095junk": {}})"),
         {log_line("parse_vlans", "bad key 'vlan 4095junk' in 'vlans' object")}},
        {"second command", section(R"({"vlan 5\nusername x": {}})"),
         {log_line("parse_vlans", "bad key '?' in 'vlans' object")}},
        {"name no text", section(R"({"vlan 1": {"name": 5}})"),
         {log_line("parse_vlans", "bad type for string value name (8)")}},
    };
    for (const Case &c : cases) {
        auto r = convert(c.json);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, "") << c.name;
        // Copied because the case is const. The caller's own line about the failed step follows
        // the printer's message.
        std::vector<std::string> logs = c.logs;
        logs.push_back(step_failed("cJSON_Parse vlans failed"));
        EXPECT_EQ(r.logs, logs) << c.name;
    }
}

TEST(Vlans, AListAtTheLimitIsRefused)
{
    // 816 four-digit VLANs apart from each other: 4079 characters still print.
    std::string list;
    for (int id : every_other(1000, 816))
        list += (list.empty() ? "" : ",") + std::to_string(id);
    // The length is 816 times 4 digits plus 815 commas, which is 3264 + 815 = 4079. Ids two apart
    // never join into ranges, so each one costs its full width.
    auto fits = convert(plain(every_other(1000, 816)));
    EXPECT_EQ(fits.rc, 0);
    EXPECT_EQ(fits.text, "0 vlan " + list + "\n0 exit\n0 \n");

    // With one more the last item brings the text to 4084 characters; the
    // blocks before the failure stay printed.
    std::string json = plain(every_other(1000, 817));
    // The search starts at 1 to pass the root's brace and finds the one that opens "vlans", so
    // VLAN 7 becomes the first member and its block is out before the list grows too long.
    json.insert(json.find('{', 1) + 1, R"("vlan 7": {"name": "first"}, )");
    auto r = convert(json);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 vlan 7\n1 name \"first\"\n0 exit\n");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_vlans", "strlen range_vlan_str = 4084\n"),
                                                step_failed("cJSON_Parse vlans failed")}));

    // A trailing blocked VLAN gives the last plain item its comma, which counts:
    // a list of 4080 characters fits, with that comma it is refused.
    std::vector<int> ids = {1, 100};
    for (int id : every_other(1000, 815))
        ids.push_back(id);
    std::string exact;
    for (int id : ids)
        exact += (exact.empty() ? "" : ",") + std::to_string(id);
    ASSERT_EQ(exact.size(), 4080u);
    auto at_limit = convert(plain(ids));
    EXPECT_EQ(at_limit.rc, 0);
    EXPECT_EQ(at_limit.text, "0 vlan " + exact + "\n0 exit\n0 \n");
    std::string trailing = plain(ids);
    // Two characters before the end is just inside the closing brace of "vlans", so VLAN 3 becomes
    // its last member. The refusal comes before its block is printed, hence the empty text, unlike
    // VLAN 7 above.
    trailing.insert(trailing.size() - 2, R"(, "vlan 3": {"name": "last"})");
    auto comma = convert(trailing);
    EXPECT_EQ(comma.rc, -1);
    EXPECT_EQ(comma.text, "");
    EXPECT_EQ(comma.logs, (std::vector<std::string>{log_line("parse_vlans", "strlen range_vlan_str = 4081\n"),
                                                    step_failed("cJSON_Parse vlans failed")}));
}

TEST(Vlans, MoreThan4095VlansAreRefused)
{
    std::vector<int> ids;
    for (int id = 1; id <= 4095; ++id)
        ids.push_back(id);
    auto fits = convert(plain(ids));
    EXPECT_EQ(fits.rc, 0);
    EXPECT_EQ(fits.text, "0 vlan 1-4095\n0 exit\n0 \n");

    // This limit counts members, not characters: the 4095 ids shrink to "1-4095", far below the
    // length limit, and one more member is refused before anything is printed.
    ids.push_back(4096);
    auto r = convert(plain(ids));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_vlans", "too many 'vlans' objects, 4095 at most\n"),
                                                step_failed("cJSON_Parse vlans failed")}));
}

TEST(Vlans, StopAndFailureAnswers)
{
    const std::string json = section(R"({"vlan 2": {"name": "b"}, "vlan 3": {}, "vlan 4": {}})");
    const std::string text = "0 vlan 2\n1 name \"b\"\n0 exit\n0 vlan 3-4\n0 exit\n0 \n";
    EXPECT_EQ(convert(json).text, text);
    // The full text has six lines, each from one callback call, so 0 to 5 puts the answer on each
    // line in turn, the closing empty one included.
    for (int at = 0; at < 6; ++at) {
        auto stop = convert(json, 0, nullptr, 0, at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;
        auto fail = convert(json, 0, nullptr, 0, at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        // Asserted, since the next lines index both entries.
        ASSERT_EQ(fail.logs.size(), 2u) << at;
        EXPECT_TRUE(is_print_error(fail.logs[0], "parse_vlans")) << fail.logs[0];
        EXPECT_EQ(fail.logs[1], step_failed("cJSON_Parse vlans failed"));
        // Stop and failure end the output at the same line; they differ in the result and the log
        // alone.
        EXPECT_EQ(fail.text, stop.text) << at;
    }
}
