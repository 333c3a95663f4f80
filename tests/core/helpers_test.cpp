// The shared JSON and print helpers, and the object filter.
#include <gtest/gtest.h>

#include <KVTconfig.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/capture.h"

using test::Capture;

namespace {

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

// The returned pointer owns the whole tree and frees it with cJSON_Delete, so nodes taken from it
// stay valid only while the Json lives. Text that cJSON cannot parse gives a null pointer, which a
// test would hand on as a null parent.
Json parse(const char *text)
{
    return Json(cJSON_Parse(text), cJSON_Delete);
}

std::string encode(const char *text, const char *set)
{
    // The encoder hands back a heap copy that the caller must release; std::free does so here
    // after the text has been copied into the returned string.
    std::unique_ptr<char, void (*)(void *)> out(json_string_encode(text, set), std::free);
    // Building a std::string from a null pointer is undefined, so a null result becomes a visible
    // marker that fails the comparison instead.
    return out ? out.get() : "<null>";
}

// Runs one helper call with a fresh capture and fresh logs.
template <class F>
test::Result run(F call, int answer_at = -1, int answer = 0)
{
    // answer_at and answer let a test choose what the print callback returns: DescAttr passes 0
    // with 1, then 0 with 7, to see how the helper treats each answer. The defaults leave the
    // callback alone.
    Capture capture;
    capture.answer_at = answer_at;
    capture.answer = answer;
    // The log lists are shared by all calls, so lines left by an earlier call would be counted in
    // this result without this. The lists are read only after the call has returned.
    test::clear_logs();
    const int rc = call(&capture);
    return {rc, capture.text(), test::log_lines(), test::syslog_lines()};
}

}  // namespace

TEST(StringEncode, EscapesTheGivenCharacters)
{
    // Each character found in the set gets a backslash before it: with ";" the five characters
    // a;b;c become the seven of a\;b\;c. The backslash belongs in the set for quoted text, because
    // a value ending in one would otherwise escape the closing quote. A null set escapes nothing,
    // and an empty text stays an empty string, not a null.
    struct Case {
        const char *text, *set, *expected;
    } cases[] = {
        {"plain", "\\\"", "plain"},
        {"say \"hi\"", "\\\"", "say \\\"hi\\\""},
        {"ends in \\", "\\\"", "ends in \\\\"},
        {"\"", "\\\"", "\\\""},
        {"a;b;c", ";", "a\\;b\\;c"},
        {"", "\\\"", ""},
        {"keep \"all\"", nullptr, "keep \"all\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(encode(c.text, c.set), c.expected) << c.text;
    // A null text is a missing argument: its line, and no copy.
    test::clear_logs();
    EXPECT_EQ(json_string_encode(nullptr, "x"), nullptr);
    // The size is asserted, not merely expected, because the next line reads element 0 and must
    // not run on an empty list.
    ASSERT_EQ(test::syslog_lines().size(), 1u);
    EXPECT_NE(test::syslog_lines()[0].find("PTR_IS_NULL: str"), std::string::npos) << test::syslog_lines()[0];
}

TEST(DescAttr, PrintsTheEscapedText)
{
    auto r = run([](Capture *c) { return json_print_desc_attr(2, Capture::print, c, "uplink \"A\" \\"); });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "2 description \"uplink \\\"A\\\" \\\\\"\n");

    auto null_desc = run([](Capture *c) { return json_print_desc_attr(0, Capture::print, c, nullptr); });
    EXPECT_EQ(null_desc.rc, -1);
    ASSERT_EQ(null_desc.syslogs.size(), 1u);
    EXPECT_NE(null_desc.syslogs[0].find(":json_print_desc_attr:"), std::string::npos);
    EXPECT_NE(null_desc.syslogs[0].find("PTR_IS_NULL: desc"), std::string::npos);

    // The callback's answer decides the result: 1 is handed back unchanged and logs nothing, while
    // 7 is turned into -1 with one log line. A caller can thus tell a requested stop from a
    // failure.
    auto stop = run([](Capture *c) { return json_print_desc_attr(0, Capture::print, c, "x"); }, 0, 1);
    EXPECT_EQ(stop.rc, 1);
    EXPECT_TRUE(stop.logs.empty());
    auto fail = run([](Capture *c) { return json_print_desc_attr(0, Capture::print, c, "x"); }, 0, 7);
    EXPECT_EQ(fail.rc, -1);
    ASSERT_EQ(fail.logs.size(), 1u);
    // Searching backwards from position 0 makes this a prefix test, so whatever follows the colon
    // after the function name is free to change.
    EXPECT_EQ(fail.logs[0].rfind("%TARNIX-W-ERR: <json_print_desc_attr:", 0), 0u);

    // A carriage return and line feed inside the text would put "hostname evil" on a line of its
    // own, so the value has to be refused before anything is printed.
    auto injected = run([](Capture *c) { return json_print_desc_attr(0, Capture::print, c, "a\r\nhostname evil"); });
    EXPECT_EQ(injected.rc, -1);
    EXPECT_EQ(injected.text, "");
    EXPECT_EQ(injected.logs.size(), 1u);
}

TEST(ValueObjectAttrs, RouterIdAndUpdateSource)
{
    using Printer = int (*)(int, const cJSON *, config_print_cb, void *);
    // The printer is a column, so both helpers go through the same checks. An absent object, or
    // for router-id an object without its value, is no error and prints nothing; a wrong type
    // gives -1 and a log line. The number in that line is the cJSON type code of what was found: 8
    // number, 16 string, 32 array. A null log means that no line may appear.
    struct Case {
        Printer printer;
        const char *json, *text, *log;
        int rc;
    } cases[] = {
        {json_print_router_id_attr, R"({"router-id": {"value": "1.1.1.1"}})", "1 router-id 1.1.1.1\n", nullptr, 0},
        {json_print_router_id_attr, R"({})", "", nullptr, 0},
        {json_print_router_id_attr, R"({"router-id": {}})", "", nullptr, 0},
        {json_print_router_id_attr, R"({"router-id": "1.1.1.1"})", "",
         "%TARNIX-W-ERR: <json_print_router_id_attr> bad type for object value router-id (16)", -1},
        {json_print_router_id_attr, R"({"router-id": {"value": 5}})", "",
         "%TARNIX-W-ERR: <json_print_router_id_attr> bad type for string value value (8)", -1},
        {json_print_update_source_attr, R"({"update-source": {"value": "loopback 1"}})",
         "1 update-source loopback 1\n", nullptr, 0},
        {json_print_update_source_attr, R"({"update-source": []})", "",
         "%TARNIX-W-ERR: <json_print_update_source_attr> bad type for object value update-source (32)", -1},
    };
    for (const Case &c : cases) {
        Json parent = parse(c.json);
        auto r = run([&](Capture *cap) { return c.printer(1, parent.get(), Capture::print, cap); });
        EXPECT_EQ(r.rc, c.rc) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        if (c.log) {
            // A failed assertion ends the whole test here, so the remaining rows are not run; the
            // plain expectations above let the loop go on.
            ASSERT_EQ(r.logs.size(), 1u) << c.json;
            EXPECT_EQ(r.logs[0], c.log);
        } else {
            EXPECT_TRUE(r.logs.empty()) << c.json;
        }
    }
}

TEST(IpSourceAttr, TypesAndFailures)
{
    // Type 1 prints an address, 3 an interface and 4 an object group; 2 is refused. A missing
    // value prints nothing and succeeds, but a missing type fails with a syslog line. An unknown
    // type and a type given as a string fail without any line, so the two counts are what tells
    // the failures apart.
    struct Case {
        const char *json, *text;
        int rc;
        size_t logs, syslogs;
    } cases[] = {
        {R"({"ip-source": {"type": 1, "value": "10.0.0.1"}})", "0 source-address 10.0.0.1\n", 0, 0, 0},
        {R"({"ip-source": {"type": 3, "value": "loopback 1"}})", "0 source-interface loopback 1\n", 0, 0, 0},
        {R"({"ip-source": {"type": 4, "value": "SRV"}})", "0 source-address object-group SRV\n", 0, 0, 0},
        {R"({"ip-source": {"type": 1}})", "", 0, 0, 0},
        {R"({})", "", 0, 0, 0},
        {R"({"ip-source": {"type": 2, "value": "x"}})", "", -1, 0, 0},
        {R"({"ip-source": {"type": "1", "value": "x"}})", "", -1, 0, 0},
        {R"({"ip-source": {"value": "x"}})", "", -1, 0, 1},
        {R"({"ip-source": 1})", "", -1, 1, 0},
        {R"({"ip-source": {"type": 1, "value": true}})", "", -1, 1, 0},
    };
    for (const Case &c : cases) {
        Json parent = parse(c.json);
        auto r = run([&](Capture *cap) { return json_print_ip_source_attr(0, parent.get(), Capture::print, cap, "source"); });
        EXPECT_EQ(r.rc, c.rc) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        EXPECT_EQ(r.logs.size(), c.logs) << c.json;
        EXPECT_EQ(r.syslogs.size(), c.syslogs) << c.json;
    }
    // The last argument supplies the first part of the keyword: "local" with type 3 gives
    // local-interface where "source" gave source-interface.
    Json failover = parse(R"({"ip-source": {"type": 3, "value": "gigabitethernet 1/0/1"}})");
    auto r = run([&](Capture *cap) { return json_print_ip_source_attr(0, failover.get(), Capture::print, cap, "local"); });
    EXPECT_EQ(r.text, "0 local-interface gigabitethernet 1/0/1\n");
}

TEST(IpSourceString, VariantTable)
{
    struct Case {
        int type, variant;
        const char *expected;  // null: -1
    } cases[] = {
        {1, 0, "source-address 10.0.0.1"}, {1, 1, "source-address 10.0.0.1"}, {1, 2, "source-ip 10.0.0.1"},
        {1, 3, "10.0.0.1"},                {1, 4, "source-address 10.0.0.1"}, {3, 0, "source-interface 10.0.0.1"},
        {3, 2, "source-interface 10.0.0.1"}, {3, 3, nullptr},                 {3, 4, "source-interface 10.0.0.1"},
        {4, 0, "source-address object-group 10.0.0.1"}, {4, 2, "source-ip object-group 10.0.0.1"},
        {4, 3, nullptr}, {4, 4, nullptr}, {2, 0, nullptr}, {1, 5, nullptr}, {1, -1, nullptr},
    };
    for (const Case &c : cases) {
        Json source = parse(("{\"type\": " + std::to_string(c.type) + ", \"value\": \"10.0.0.1\"}").c_str());
        // The buffer starts with known text, so a call that returned 0 without writing would fail
        // the comparison. After a failure its content is not checked.
        char buffer[80] = "untouched";
        test::clear_logs();
        const int rc = json_ip_source_str_get(source.get(), buffer, sizeof buffer, c.variant);
        if (c.expected) {
            EXPECT_EQ(rc, 0) << c.type << "/" << c.variant;
            EXPECT_STREQ(buffer, c.expected);
        } else {
            EXPECT_EQ(rc, -1) << c.type << "/" << c.variant;
        }
        EXPECT_TRUE(test::log_lines().empty());
    }
}

TEST(IpSourceString, EightyByteLimit)
{
    char buffer[80];
    // An 80 byte buffer holds 79 characters and the terminator. Variant 3 adds no keyword, so the
    // length of the value alone decides.
    const std::string fits(79, 'a'), too_long(80, 'a');
    Json a = parse(("{\"type\": 1, \"value\": \"" + fits + "\"}").c_str());
    Json b = parse(("{\"type\": 1, \"value\": \"" + too_long + "\"}").c_str());
    EXPECT_EQ(json_ip_source_str_get(a.get(), buffer, sizeof buffer, 3), 0);
    EXPECT_EQ(std::string(buffer), fits);
    EXPECT_EQ(json_ip_source_str_get(b.get(), buffer, sizeof buffer, 3), -1);
    // With variant 0 the keyword and its blank add 15 characters, 95 in all, which must be refused
    // as well and not cut short.
    EXPECT_EQ(json_ip_source_str_get(b.get(), buffer, sizeof buffer, 0), -1);
}

TEST(IpSourceString, FailureLines)
{
    // A null column here means "not checked", unlike the router-id table, where it means that no
    // line may appear. The first row has a bare string as its root; a root has no key, hence the
    // two blanks before (16).
    struct Case {
        const char *json, *log, *syslog;
    } cases[] = {
        {R"("text")", "%TARNIX-W-ERR: <json_ip_source_str_get> bad type for object value  (16)", nullptr},
        {R"({"value": "x"})", nullptr, "PTR_IS_NULL: json_ip_source_type"},
        {R"({"type": "1", "value": "x"})", "%TARNIX-W-ERR: <json_ip_source_str_get> bad type for integer value type (16)",
         nullptr},
        {R"({"type": 1})", nullptr, "PTR_IS_NULL: json_attr"},
        {R"({"type": 1, "value": 3})", "%TARNIX-W-ERR: <json_ip_source_str_get> bad type for string value value (8)",
         nullptr},
    };
    for (const Case &c : cases) {
        Json source = parse(c.json);
        char buffer[80];
        test::clear_logs();
        EXPECT_EQ(json_ip_source_str_get(source.get(), buffer, sizeof buffer, 0), -1) << c.json;
        if (c.log) {
            ASSERT_EQ(test::log_lines().size(), 1u) << c.json;
            EXPECT_EQ(test::log_lines()[0], c.log);
        }
        if (c.syslog) {
            ASSERT_EQ(test::syslog_lines().size(), 1u) << c.json;
            EXPECT_NE(test::syslog_lines()[0].find(c.syslog), std::string::npos);
        }
    }
}

TEST(RuleComparator, SortsByTheThirdWordAsANumber)
{
    // Compared as text, 10 would come before 9; compared as numbers the order is 2, 9, 10, 100.
    // The key without a third word counts as 0 and comes first.
    Json rules = parse(R"({"z1 z2 10": {}, "z1 z2 9": {}, "a b 100": {}, "no-number": {}, "a b 2": {}})");
    std::vector<cJSON *> nodes;
    for (cJSON *child = rules->child; child; child = child->next)
        nodes.push_back(child);
    // The array holds pointers, so qsort gives the comparator the address of a pointer to each
    // node. Only this array is reordered; the list inside the document keeps its order, and the
    // document must outlive the array.
    std::qsort(nodes.data(), nodes.size(), sizeof(cJSON *), json_rule_comparator);
    std::vector<std::string> keys;
    for (cJSON *node : nodes)
        keys.push_back(node->string);
    EXPECT_EQ(keys, (std::vector<std::string>{"no-number", "a b 2", "z1 z2 9", "z1 z2 10", "a b 100"}));

    // An element that is itself a null pointer compares as equal instead of being followed.
    cJSON *null_node = nullptr;
    EXPECT_EQ(json_rule_comparator(&null_node, &nodes[0]), 0);
}

// The number is read as strtoll reads it: blanks, a sign, the leading digits;
// an overflow reads 0.
TEST(RuleComparator, ReadsTheNumberAsStrtollDoes)
{
    // Two keys that compare equal were read as the same number, so the right column states the
    // value expected of the left. The key "  a\tb \t 42x" reads 42: leading and repeated white
    // space is skipped and the trailing x ends the digits. 9223372036854775807 is the largest
    // 64-bit value; one more reads 0, where strtoll itself would return the maximum.
    const struct {
        const char *key;
        const char *same_as;
    } cases[] = {
        {"a b +7", "x y 7"},
        {"a b -5", "x y -5"},
        {"  a\tb \t 42x", "x y 42"},
        {"a b", "x y 0"},
        {"a b -", "x y 0"},
        {"a b x1", "x y 0"},
        {"a b 9223372036854775807", "x y 9223372036854775807"},
        {"a b -9223372036854775808", "x y -9223372036854775808"},
        {"a b 9223372036854775808", "x y 0"},
        {"a b 99999999999999999999", "x y 0"},
    };
    for (const auto &c : cases) {
        // These nodes live on the stack with only the key set and everything else zero. They point
        // at string literals, so they must never be given to cJSON_Delete or written through.
        cJSON a{}, b{};
        a.string = const_cast<char *>(c.key);
        b.string = const_cast<char *>(c.same_as);
        const cJSON *pa = &a, *pb = &b;
        EXPECT_EQ(json_rule_comparator(&pa, &pb), 0) << c.key;
    }
    // The difference between these two extremes does not fit in 64 bits, so a comparator that
    // subtracted could return the wrong sign.
    cJSON low{}, high{};
    low.string = const_cast<char *>("a b -9223372036854775808");
    high.string = const_cast<char *>("a b 9223372036854775807");
    const cJSON *pl = &low, *ph = &high;
    EXPECT_LT(json_rule_comparator(&pl, &ph), 0);
}

TEST(ObjectFilter, ComparesByDescriptor)
{
    iface_desc filter = IFACE_DESC_PRESET;
    ASSERT_EQ(KVTconfig_iface_parse_desc("gigabitethernet 1/0/3", &filter), 0);
    // Parsing the filter may not leave lines behind that the empty-log check below would count.
    test::clear_logs();
    EXPECT_EQ(object_cmp_by_filter("gigabitethernet 1/0/3", &filter), 0);
    // The name is parsed before it is compared, so 03 and 3 are the same port although the texts
    // differ.
    EXPECT_EQ(object_cmp_by_filter("gigabitethernet 1/0/03", &filter), 0);
    EXPECT_NE(object_cmp_by_filter("gigabitethernet 1/0/4", &filter), 0);
    // A name that fails to parse also gives a nonzero answer, so only the empty log shows that
    // 1/0/4 was parsed and found different.
    EXPECT_TRUE(test::log_lines().empty());

    EXPECT_EQ(object_cmp_by_filter("not an interface", &filter), -1);
    ASSERT_EQ(test::log_lines().size(), 1u);
    EXPECT_EQ(test::log_lines()[0],
              "%TARNIX-W-ERR: <object_cmp_by_filter> KVTconfig_iface_parse_desc failed for not an interface");

    test::clear_logs();
    EXPECT_EQ(object_cmp_by_filter(nullptr, &filter), -1);
    EXPECT_EQ(object_cmp_by_filter("bridge 1", nullptr), -1);
    ASSERT_EQ(test::syslog_lines().size(), 2u);
    EXPECT_NE(test::syslog_lines()[0].find("PTR_IS_NULL: object_name"), std::string::npos);
    EXPECT_NE(test::syslog_lines()[1].find("PTR_IS_NULL: filter_ptr"), std::string::npos);
}

TEST(LinePrinter, ADirectCallWithoutACallbackFailsInsteadOfCrashing)
{
    Json spanning_tree = parse(R"({"enable": true, "mode": "rstp"})");
    Json vlans = parse(R"({"vlan 10": {"name": "office"}})");
    // The cookie is a real address, which leaves the callback as the only missing argument.
    int cookie = 0;
    test::clear_logs();
    EXPECT_EQ(parse_stp(0, spanning_tree.get(), nullptr, &cookie), -1);
    EXPECT_EQ(parse_vlans(0, vlans.get(), nullptr, &cookie), -1);
    EXPECT_EQ(json_print_desc_attr(0, nullptr, &cookie, "x"), -1);
    // At least one line is needed for each of the three calls, but more are allowed, since an
    // outer function may report the failure too; every one of them has to name print_func.
    ASSERT_GE(test::syslog_lines().size(), 3u);
    for (const std::string &line : test::syslog_lines())
        EXPECT_NE(line.find("PTR_IS_NULL: print_func"), std::string::npos) << line;
}
