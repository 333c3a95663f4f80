// The global spanning tree and MST, through the conversion and by direct calls.
#include <string>
#include <vector>

#include "switching/switching_support.h"

using namespace switching_test;

namespace {

// Checks how the spanning-tree object becomes configuration lines, from the plain settings through
// the MST priorities to the MST configuration block. Many tests wrap a fragment and compare the
// code, text and logs that convert gives; others call parse_stp directly to choose the level,
// callback or cookie. The MST instances are parsed before the first MST line is printed, so a bad
// instance leaves no MST text. Expected logs run from the innermost function outwards, as callers
// add their lines on the way up.
std::string section(const std::string &stp)
{
    return R"({"spanning-tree": )" + stp + "}";
}

std::string with_mst(const std::string &mst)
{
    return section(R"({"mst": )" + mst + "}");
}

// An instance whose "vlans" holds `ids` in this order.
std::string instance_vlans(const std::vector<int> &ids)
{
    // The ids become object members, and cJSON keeps members in document order, repeated names
    // included, so {11, 10} and {3, 3} reach the converter unchanged.
    return R"({"instances": {"instance 1": {"vlans": {)" + vlan_members(ids) + "}}}}";
}

// Instance 2 has no priority and instance 3 no VLANs, so each is missing from one of the two
// instance lists in kFullText.
const std::string kFull = section(R"({
    "enable": true, "mode": "mstp",
    "stp": {"bpdu-mode": "filtering", "forward-time": 15, "hello-time": 2, "max-age": 20,
            "pathcost-method": "long", "priority": "32768"},
    "mst": {"max-hops": 20, "name": "region1", "revision": 3,
            "instances": {"instance 1": {"priority": "4096",
                                         "vlans": {"vlan 10": {}, "vlan 11": {}, "vlan 12": {}, "vlan 20": {}}},
                          "instance 2": {"vlans": {"vlan 11": {}, "vlan 10": {}}},
                          "instance 3": {"priority": "8192"}}}})");

// One instance is spread over two places: its priority comes before the block, its VLANs inside
// it. StopAndFailureAnswers uses the line indexes 0 to 17 as fixed numbers: 8 is max-hops, 11 the
// block header, 14 the VLANs of instance 1, 16 the exit and 17 the empty line.
const char *const kFullText =
    "0 spanning-tree\n"
    "0 spanning-tree mode mstp\n"
    "0 spanning-tree bpdu filtering\n"
    "0 spanning-tree forward-time 15\n"
    "0 spanning-tree hello-time 2\n"
    "0 spanning-tree max-age 20\n"
    "0 spanning-tree pathcost method long\n"
    "0 spanning-tree priority 32768\n"
    "0 spanning-tree mst max-hops 20\n"
    "0 spanning-tree mst 1 priority 4096\n"
    "0 spanning-tree mst 3 priority 8192\n"
    "0 spanning-tree mst configuration\n"
    "1 name region1\n"
    "1 revision 3\n"
    "1 instance 1 vlan 10-12,20\n"
    "1 instance 2 vlan 11,10\n"
    "0 exit\n"
    "0 \n";

}  // namespace

TEST(GlobalStp, PrintsEveryPartInOrder)
{
    for (int category : {CATEGORY_ALL, CATEGORY_SPANNING_TREE}) {
        auto r = convert(kFull, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, kFullText) << category;
        EXPECT_TRUE(r.logs.empty());
    }
}

TEST(GlobalStp, OtherCategoriesLeaveItOut)
{
    for (int category : {CATEGORY_VLANS, CATEGORY_INTERFACES, CATEGORY_LLDP, CATEGORY_ERRDISABLE}) {
        auto r = convert(kFull, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, "") << category;
    }
}

// The MSTP feature alone does not open the section. The gate comes before the type checks, so the
// "enable": 1 that fails in WrongTypesBeforeTheMst gives 0 here.
TEST(GlobalStp, WithoutTheFeatureNothingAtAllNotEvenTheEmptyLine)
{
    test::Env features("TARNIX_FEATURES", "SPANNING-TREE-MSTP,LLDP-NETWORK-POLICY");
    EXPECT_EQ(convert(kFull).text, "");
    EXPECT_EQ(convert(section("{}")).text, "");
    // Not even a bad type is noticed then.
    EXPECT_EQ(convert(section(R"({"enable": 1})")).rc, 0);
}

// The configuration block appears only when it has a name, a revision or a VLAN list to hold.
// Instance 4 has no VLANs and its document no name or revision, so max-hops is printed without a
// block header.
TEST(GlobalStp, TheEmptyLineClosesEverySection)
{
    expect_texts({
        {"empty object", section("{}"), "0 \n"},
        {"switch off", section(R"({"enable": false})"), "0 no spanning-tree\n0 \n"},
        {"empty stp", section(R"({"stp": {}})"), "0 \n"},
        {"name only", with_mst(R"({"name": "r1"})"), "0 spanning-tree mst configuration\n1 name r1\n0 exit\n0 \n"},
        {"revision only", with_mst(R"({"revision": 7})"),
         "0 spanning-tree mst configuration\n1 revision 7\n0 exit\n0 \n"},
        {"nothing for the block", with_mst(R"({"max-hops": 7, "instances": {"instance 4": {}}})"),
         "0 spanning-tree mst max-hops 7\n0 \n"},
        {"mst of another type", with_mst("5"), "0 \n"},
    });
}

// Instance number 0 acts as the end of the list, for the priorities and again for the VLANs, so
// instance 2 after it loses both its lines. A priority of 0 has no such effect.
TEST(GlobalStp, InstanceZeroEndsBothPasses)
{
    auto r = convert(with_mst(R"({"instances": {
        "instance 1": {"priority": "0", "vlans": {"vlan 5": {}}},
        "instance 0": {"priority": "4096", "vlans": {"vlan 6": {}}},
        "instance 2": {"priority": "8192", "vlans": {"vlan 7": {}}}}})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text,
              "0 spanning-tree mst 1 priority 0\n"
              "0 spanning-tree mst configuration\n"
              "1 instance 1 vlan 5\n"
              "0 exit\n"
              "0 \n");
}

// A run grows only while the next id is one more than the last; the ids are neither sorted nor
// merged. In {5, 6, 7, 6, 7} the second 6 breaks the run, which gives 5-7,6-7. A repeated id
// breaks it too, and two neighbours already make a range.
TEST(GlobalStp, VlanRunsFollowTheMemberOrder)
{
    struct Case {
        std::vector<int> ids;
        const char *list;
    } cases[] = {
        {{1, 2, 3, 5, 7, 8}, "1-3,5,7-8"},
        {{10, 11, 12, 20}, "10-12,20"},
        {{11, 10}, "11,10"},
        {{4094}, "4094"},
        {{1, 2}, "1-2"},
        {{3, 3}, "3,3"},
        {{5, 6, 7, 6, 7}, "5-7,6-7"},
        // A zero slot is the end of the list.
        {{4, 0, 5}, "4"},
        {{-1}, "-1"},
    };
    for (const Case &c : cases) {
        auto r = convert(with_mst(instance_vlans(c.ids)));
        EXPECT_EQ(r.rc, 0) << c.list;
        EXPECT_EQ(r.text, std::string("0 spanning-tree mst configuration\n1 instance 1 vlan ") + c.list +
                              "\n0 exit\n0 \n");
    }
}

// With level 2 the settings and the closing line are at 2 and the block's content at 3, while the
// exit stays at 0.
TEST(GlobalStp, ALevelAboveZeroKeepsTheExitAtZero)
{
    auto root = parse(R"({"mode": "rstp", "mst": {"name": "r"}})");
    auto r = call([&](config_print_cb cb, void *cookie) { return parse_stp(2, root.get(), cb, cookie); });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "2 spanning-tree mode rstp\n2 spanning-tree mst configuration\n3 name r\n0 exit\n2 \n");
}

// Each document holds just the bad setting, so no text comes before the failure. Types are strict
// by key: "forward-time" must be a number but "priority" a string, so the number 32768 is refused.
TEST(GlobalStp, WrongTypesBeforeTheMst)
{
    struct Case {
        std::string json;
        const char *log;
    } cases[] = {
        {section(R"({"enable": 1})"), "bad type for boolean value enable (8)"},
        {section(R"({"mode": true})"), "bad type for string value mode (2)"},
        {section(R"({"stp": []})"), "bad type for object value stp (32)"},
        {section(R"({"stp": {"bpdu-mode": 1}})"), "bad type for string value bpdu-mode (8)"},
        {section(R"({"stp": {"forward-time": "15"}})"), "bad type for integer value forward-time (16)"},
        {section(R"({"stp": {"priority": 32768}})"), "bad type for string value priority (8)"},
    };
    for (const Case &c : cases) {
        auto r = convert(c.json);
        EXPECT_EQ(r.rc, -1) << c.log;
        EXPECT_EQ(r.text, "");
        EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_stp", c.log),
                                                    step_failed("cJSON_Parse spanning tree failed")}));
    }
}

// A chain starts at the function that found the fault and goes on through its callers to the
// dispatcher. An instance that is no object is caught in parse_mst_instances itself; a bad
// priority is found one call deeper and so has one line more.
TEST(GlobalStp, MstFailuresLogTheirChain)
{
    // These messages end in a newline and the type errors do not. The comparison is exact, so the
    // difference matters.
    const std::string instances = log_line("parse_mst", "can't parse mst instances\n");
    const std::string instance = log_line("parse_mst_instances", "can't parse mst instance\n");
    const std::string vlans = log_line("parse_mst_instance", "can't parse mst instance vlans\n");
    const std::string mst = log_line("parse_stp", "can't parse mst\n");
    const std::string step = step_failed("cJSON_Parse spanning tree failed");
    // Consecutive ids would fold into one short range, so it is their number that is refused, not
    // the length of the text.
    std::vector<int> too_many;
    for (int id = 1; id <= 4095; ++id)
        too_many.push_back(id);
    struct Case {
        const char *name;
        std::string mst;
        std::vector<std::string> logs;
    } cases[] = {
        {"instance no object", R"({"instances": {"instance 1": 5}})",
         {log_line("parse_mst_instances", "unknown subelement type in 'mst instances' object(8)\n"), instances, mst,
          step}},
        {"instance key", R"({"instances": {"instance one": {}}})", {instance, instances, mst, step}},
        {"priority refused", R"({"instances": {"instance 1": {"priority": "32769"}}})",
         {log_line("parse_mst_instance", "KVTconfig_stp_priority_parse failed"), instance, instances, mst, step}},
        {"priority no text", R"({"instances": {"instance 1": {"priority": 4096}}})",
         {log_line("parse_mst_instance", "bad type for string value priority (8)"), instance, instances, mst, step}},
        {"vlan no object", R"({"instances": {"instance 1": {"vlans": {"vlan 1": "x"}}}})",
         {log_line("parse_mst_instance_vlans", "unknown subelement type in 'mst instance vlans' object(16)\n"), vlans,
          instance, instances, mst, step}},
        {"vlan key", R"({"instances": {"instance 1": {"vlans": {"vlan": {}}}}})",
         {log_line("parse_mst_instance_vlans", "can't parse mst instance vlan\n"), vlans, instance, instances, mst,
          step}},
        {"4095 vlans", instance_vlans(too_many),
         {log_line("parse_mst_instance_vlans", "to many 'mst instance vlan' objects\n"), vlans, instance, instances,
          mst, step}},
        {"name no text", R"({"name": 1})",
         {log_line("print_mst_config", "bad type for string value name (8)"),
          log_line("parse_mst", "can't print mst config\n"), mst, step}},
        {"revision no number", R"({"revision": "7"})",
         {log_line("print_mst_config", "bad type for integer value revision (16)"),
          log_line("parse_mst", "can't print mst config\n"), mst, step}},
    };
    for (const Case &c : cases) {
        auto r = convert(with_mst(c.mst));
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, "") << c.name;
        EXPECT_EQ(r.logs, c.logs) << c.name;
    }
}

// Leaving "instances" out is accepted, as the name-only document shows, but an empty object fails
// on its count of 0. The max-hops line is missing because the instances are parsed before it is
// printed.
TEST(GlobalStp, EmptyInstancesFailTheCountCheck)
{
    auto r = convert(with_mst(R"({"max-hops": 3, "instances": {}})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_mst", "error counting instances\n"),
                                                log_line("parse_mst", "can't parse mst instances\n"),
                                                log_line("parse_stp", "can't parse mst\n"),
                                                step_failed("cJSON_Parse spanning tree failed")}));
    // The failed check is reported in the syslog lines, apart from the chain in the ordinary log.
    ASSERT_EQ(r.syslogs.size(), 1u);
    EXPECT_NE(r.syslogs[0].find(":parse_mst_instances:"), std::string::npos) << r.syslogs[0];
    EXPECT_NE(r.syslogs[0].find("> IS_EQ check failed: instance_cnt (0 == 0) !!!"), std::string::npos)
        << r.syslogs[0];
}

// The ids are two apart, so none fold into a range. 816 of them, 1000 to 2630, take 816 * 4 digits
// and 815 commas, 4079 characters; adding 2632 costs five more.
TEST(GlobalStp, AVlanListAtTheLimitIsRefused)
{
    // 816 four-digit VLANs apart from each other: 4079 characters still print.
    std::string list;
    for (int id : every_other(1000, 816))
        list += (list.empty() ? "" : ",") + std::to_string(id);
    ASSERT_EQ(list.size(), 4079u);
    auto fits = convert(with_mst(instance_vlans(every_other(1000, 816))));
    EXPECT_EQ(fits.rc, 0);
    EXPECT_EQ(fits.text, "0 spanning-tree mst configuration\n1 instance 1 vlan " + list + "\n0 exit\n0 \n");

    // One more: the text reaches 4084 characters with its last item.
    auto r = convert(with_mst(instance_vlans(every_other(1000, 817))));
    // This fails while printing, not while parsing. Without a name or revision, not even the block
    // header has gone out by then.
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("print_mst_instance_vlans", "strlen range_vlan_str = 4084\n"),
                                                log_line("print_mst_config", "can't print mst instance vlans\n"),
                                                log_line("parse_mst", "can't print mst config\n"),
                                                log_line("parse_stp", "can't parse mst\n"),
                                                step_failed("cJSON_Parse spanning tree failed")}));
}

TEST(GlobalStp, StopAndFailureAnswers)
{
    // A stop on the first instance's VLAN line (index 14) ends the conversion with 1 and no log line.
    const std::string full = kFullText;
    auto stop = convert(kFull, 0, nullptr, 0, 14, 1);
    EXPECT_EQ(stop.rc, 1);
    // The answered line is captured too, so the expected text runs up to the start of the next
    // one.
    EXPECT_EQ(stop.text, full.substr(0, full.find("1 instance 2")));
    EXPECT_TRUE(stop.logs.empty());

    // The index counts the lines of kFullText. The chain holds only the callers' lines between the
    // print error and the dispatcher's message.
    struct Case {
        int answer_at;
        const char *func;
        std::vector<std::string> chain;
    } cases[] = {
        {0, "parse_stp", {}},
        {8, "print_mst", {log_line("parse_mst", "can't print mst\n"), log_line("parse_stp", "can't parse mst\n")}},
        {11, "print_mst_config",
         {log_line("parse_mst", "can't print mst config\n"), log_line("parse_stp", "can't parse mst\n")}},
        {12, "print_mst_config",
         {log_line("parse_mst", "can't print mst config\n"), log_line("parse_stp", "can't parse mst\n")}},
        {14, "print_mst_instance_vlans",
         {log_line("print_mst_config", "can't print mst instance vlans\n"),
          log_line("parse_mst", "can't print mst config\n"), log_line("parse_stp", "can't parse mst\n")}},
        {16, "print_mst_config",
         {log_line("parse_mst", "can't print mst config\n"), log_line("parse_stp", "can't parse mst\n")}},
        {17, "parse_stp", {}},
    };
    for (const Case &c : cases) {
        auto r = convert(kFull, 0, nullptr, 0, c.answer_at, 2);
        EXPECT_EQ(r.rc, -1) << c.answer_at;
        // Two more than the chain, for the print error in front and the dispatcher's line at the
        // end: index 14 gives 3 + 2 = 5.
        ASSERT_EQ(r.logs.size(), c.chain.size() + 2) << c.answer_at;
        EXPECT_TRUE(is_print_error(r.logs[0], c.func)) << r.logs[0];
        for (size_t i = 0; i < c.chain.size(); ++i)
            EXPECT_EQ(r.logs[i + 1], c.chain[i]) << c.answer_at;
        EXPECT_EQ(r.logs.back(), step_failed("cJSON_Parse spanning tree failed"));
    }
}

namespace {

// A global, because the case that uses count_line passes a null cookie and so has nowhere else to
// count.
int lines_without_cookie = 0;

int count_line(int, void *, const char *, ...)
{
    ++lines_without_cookie;
    return 0;
}

}  // namespace

// The document has nothing but "mst", so parse_stp gets to that part without first printing
// through the pointers under test. The null is reported in the syslog lines, and parse_stp adds
// its own log line and returns -1.
TEST(GlobalStp, TheMstPartNeedsItsCallbackAndCookie)
{
    auto root = parse(R"({"mst": {"name": "r"}})");
    struct Case {
        config_print_cb print_func;
        // True passes the address of a local int, false a null pointer. Just one of the two
        // pointers is null in each case, so the name in the syslog line shows which check caught
        // it.
        bool cookie;
        const char *name;
    } cases[] = {{nullptr, true, "print_func"}, {count_line, false, "cookie"}};
    for (const Case &c : cases) {
        int cookie = 0;
        lines_without_cookie = 0;
        // The direct call bypasses the helper that clears the logs, so the lines of the previous
        // case must be dropped here.
        test::clear_logs();
        EXPECT_EQ(parse_stp(0, root.get(), c.print_func, c.cookie ? &cookie : nullptr), -1) << c.name;
        EXPECT_EQ(lines_without_cookie, 0) << c.name;
        EXPECT_EQ(test::log_lines(), std::vector<std::string>{log_line("parse_stp", "can't parse mst\n")}) << c.name;
        ASSERT_EQ(test::syslog_lines().size(), 1u) << c.name;
        EXPECT_NE(test::syslog_lines()[0].find(std::string("> PTR_IS_NULL: ") + c.name), std::string::npos)
            << test::syslog_lines()[0];
    }
}
