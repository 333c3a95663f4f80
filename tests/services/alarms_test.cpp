// Alarm thresholds by model feature, and the alarm code lists of the
// journal and of the SNMP traps.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// Adds the braces of the "alarms" object, so a caller passes only its members, such as
// "cpu-util-low": 5.
std::string alarms(const std::string &body)
{
    return doc("alarms", "{" + body + "}");
}

// print_alarms_config called directly with a code list.
test::Result alarm_list(const char *codes, int *flag, int answer_at = -1, int answer = 0)
{
    // The node is owned here and freed with cJSON_Delete on return, after call() has finished with
    // the borrowed pointer.
    Json node(cJSON_CreateString(codes), cJSON_Delete);
    // Level 1 and the prefix "pre" come back at the head of each expected line. answer_at is the
    // zero-based index of the print call that gets answer as its result; the default -1 matches no
    // call, so nothing is interrupted.
    return call([&](config_print_cb cb, void *cookie) { return print_alarms_config(1, node.get(), cb, cookie, flag, "pre"); },
                answer_at, answer);
}

}  // namespace

TEST(AlarmList, SupportedNamedCodesInCodeOrder)
{
    struct Case {
        const char *codes;
        const char *text;
    };
    // The output follows the code numbers, not the order of the list: "4,3" prints the line of 3
    // before the line of 4, and "112 100" prints 100 first. Commas and spaces both separate codes,
    // and "42-44" stands for three of them. Codes 1, 2, 10, 26 and 41 are accepted with result 0
    // but print nothing.
    const Case cases[] = {
        {"4", "1 pre environment fan-failure\n"},
        {"4,3", "1 pre environment\n1 pre environment fan-failure\n"},
        {"1,2,10,26,41", ""},
        {"", ""},
        {"112 100", "1 pre services\n1 pre services license-expiry\n"},
        {"42-44", "1 pre interfaces link-state\n1 pre interfaces port-security\n1 pre interfaces storm-control\n"},
    };
    for (const Case &c : cases) {
        int flag = 0;
        const test::Result r = alarm_list(c.codes, &flag);
        EXPECT_EQ(r.rc, 0) << c.codes;
        EXPECT_EQ(r.text, c.text) << c.codes;
        // *c.text is the terminating zero for an empty expectation, so the flag must be set
        // exactly when something was printed.
        EXPECT_EQ(flag, *c.text ? 1 : 0) << c.codes;
    }
}

TEST(AlarmList, StopsFailuresAndArguments)
{
    int flag = 0;
    // The third print call (index 2) answers 1. Its line is captured before the answer takes
    // effect, so all three lines are in the text, and the 1 is handed back as a stop without a log
    // line.
    const test::Result stop = alarm_list("21,22,23", &flag, 2, 1);
    EXPECT_EQ(stop.rc, 1);
    EXPECT_EQ(stop.text, "1 pre system cpu-utilization\n1 pre system memory-ram\n1 pre system memory-flash\n");
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(stop.logs.empty());

    flag = 0;
    // An answer other than 0 or 1 is a failure: the 5 comes back as -1 with one log line. The flag
    // stays 0 because the very first line failed.
    const test::Result fail = alarm_list("21", &flag, 0, 5);
    EXPECT_EQ(fail.rc, -1);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(fail.logs.size(), 1u);
    EXPECT_TRUE(is_print_error(fail.logs[0], "print_alarms_config"));

    // One unreadable entry fails the call even though code 3 beside it is valid. The log line is
    // matched in two pieces, which leaves the part between the function name and the closing
    // bracket open.
    const test::Result bad = alarm_list("3,x", &flag);
    EXPECT_EQ(bad.rc, -1);
    ASSERT_EQ(bad.logs.size(), 1u);
    EXPECT_NE(bad.logs[0].find("<print_alarms_config:"), std::string::npos);
    EXPECT_NE(bad.logs[0].find("> KVTconfig_bf_alarms_parse_by_codes_str failed"), std::string::npos);

    // A number node made without a key has no name to report, hence the two spaces before the type
    // in the message; 8 is cJSON's type value for a number.
    Json number(cJSON_CreateNumber(4), cJSON_Delete);
    const test::Result wrong = call([&](config_print_cb cb, void *cookie) {
        return print_alarms_config(0, number.get(), cb, cookie, &flag, "pre");
    });
    EXPECT_EQ(wrong.rc, -1);
    EXPECT_EQ(wrong.logs, std::vector<std::string>{log_line("print_alarms_config", "bad type for string value  (8)")});

    Json codes(cJSON_CreateString("4"), cJSON_Delete);
    // Only the address is used, as a non-null cookie or flag in the rows where another argument is
    // null.
    int dummy;
    struct Null {
        const cJSON *json;
        void *cookie;
        int *flag;
        const char *prefix;
        const char *name;
    };
    // Each row sets a single argument to null, and its last column is the name that the log line
    // must give for that argument.
    for (const Null &n : {Null{nullptr, &dummy, &dummy, "p", "alarms_json"}, Null{codes.get(), nullptr, &dummy, "p", "cookie"},
                          Null{codes.get(), &dummy, nullptr, "p", "is_printed"},
                          Null{codes.get(), &dummy, &dummy, nullptr, "config_prefix"}}) {
        // Cleared for each row, so that the size check below counts the lines of this one call.
        test::clear_logs();
        // Called without the call() helper, because the cookie that the helper would supply is
        // itself one of the arguments tested.
        EXPECT_EQ(print_alarms_config(0, n.json, test::Capture::print, n.cookie, n.flag, n.prefix), -1);
        ASSERT_EQ(test::syslog_lines().size(), 1u) << n.name;
        EXPECT_NE(test::syslog_lines()[0].find(std::string("PTR_IS_NULL: ") + n.name), std::string::npos);
    }
}

TEST(Alarms, ThresholdsByFeature)
{
    // The members stand in another order than the expected lines: "cpu-util-high" precedes the
    // memory member here but prints after it, so the order of the text belongs to the printer.
    const std::string json = alarms(R"("fan-speed-high": 80, "temp-cpu-critical-high": 90, "temp-cpu2-overheat-low": 5,
        "temp-board-overheat-high": 70, "temp-sfp-supercool-low": -5, "temp-phy-overheat-high": 99,
        "temp-switch-supercool-high": 1, "cpu-util-high": 95, "mem-reserve-critical-ram-low": 10,
        "enabled-journaled-alarms": "3,4")");
    // The single member "temp-cpu-critical-high" gives two lines, one for cpu-dp and one for cpu,
    // while "temp-cpu2-overheat-low" prints as cpu-mgmt. The journal lines follow the thresholds,
    // and an empty line closes the section.
    const char *const every =
        "0 alarm facility fan-speed high 80\n"
        "0 alarm facility temperature cpu-dp critical high 90\n"
        "0 alarm facility temperature cpu critical high 90\n"
        "0 alarm facility temperature board overheat high 70\n"
        "0 alarm facility temperature cpu-mgmt overheat low 5\n"
        "0 alarm facility temperature sfp supercooling low -5\n"
        "0 alarm facility temperature phy overheat high 99\n"
        "0 alarm facility temperature switch supercooling high 1\n"
        "0 alarm memory reserve critical ram low 10\n"
        "0 alarm process cpu threshold rising 95\n"
        "0 alarm enable journal environment\n"
        "0 alarm enable journal environment fan-failure\n"
        "0 \n";
    for (int category : {CATEGORY_ALL, CATEGORY_ALARMS})
        EXPECT_EQ(convert(json, category).text, every) << category;
    EXPECT_EQ(convert(json, CATEGORY_SNMP).text, "");
    {
        // With just these two features the cpu-dp spelling and the sfp line disappear, while the
        // fan and cpu lines stay. The inner braces end this setting before the next one is made.
        test::Env features("TARNIX_FEATURES", "FAN,ALARMS-TEMP-CPU");
        EXPECT_EQ(convert(alarms(R"("fan-speed-low": 10, "temp-cpu-critical-high": 90, "temp-sfp-overheat-low": 1)")).text,
                  "0 alarm facility fan-speed low 10\n0 alarm facility temperature cpu critical high 90\n0 \n");
    }
    test::Env none("TARNIX_FEATURES", "");
    EXPECT_EQ(convert(alarms(R"("fan-speed-high": 80, "temp-phy-overheat-low": 1)")).text, "");
    // Code 26 has no line of its own, so even the closing empty line is left out; code 101 below
    // prints one and is therefore followed by it.
    EXPECT_EQ(convert(alarms(R"("enabled-journaled-alarms": "26")")).text, "");
    EXPECT_EQ(convert(alarms(R"("enabled-journaled-alarms": "101")")).text,
              "0 alarm enable journal services dhcp-pool-exhausted\n0 \n");
}

TEST(Alarms, Failures)
{
    // "cpu-util-low" is valid and comes first, yet nothing is printed: the thresholds are checked
    // before the first line goes out. 16 is cJSON's type value for a string.
    const test::Result wrong = convert(alarms(R"("cpu-util-low": 5, "cpu-util-high": "95")"));
    EXPECT_EQ(wrong.rc, -1);
    EXPECT_EQ(wrong.text, "");
    EXPECT_EQ(wrong.logs, (std::vector<std::string>{log_line("parse_alarms", "bad type for integer value cpu-util-high (16)"),
                                                    step_failed("cJSON_Parse alarms failed")}));
    // Both values are JSON numbers, so the message still shows type 8. 4294967296 is 2 to the 32nd
    // and does not fit a 32-bit integer, and 95.7 has a fraction.
    for (const char *number : {"4294967296", "95.7"}) {
        const test::Result odd = convert(alarms(std::string(R"("cpu-util-high": )") + number));
        EXPECT_EQ(odd.rc, -1) << number;
        EXPECT_EQ(odd.text, "") << number;
        EXPECT_EQ(odd.logs.front(), log_line("parse_alarms", "bad type for integer value cpu-util-high (8)")) << number;
    }

    // Unlike a bad threshold, a bad code list is noticed only after the thresholds are out, so the
    // falling line remains in the text. The log grows outwards from print_alarms_config through
    // parse_alarms to the dispatcher.
    const test::Result list = convert(alarms(R"("cpu-util-low": 5, "enabled-journaled-alarms": 4)"));
    EXPECT_EQ(list.rc, -1);
    EXPECT_EQ(list.text, "0 alarm process cpu threshold falling 5\n");
    ASSERT_EQ(list.logs.size(), 3u);
    EXPECT_EQ(list.logs[0], log_line("print_alarms_config", "bad type for string value enabled-journaled-alarms (8)"));
    EXPECT_NE(list.logs[1].find("<parse_alarms:"), std::string::npos);
    EXPECT_NE(list.logs[1].find("> parse_enabled_alarms failed"), std::string::npos);

    // A stop among the journal lines ends the section with 1 and no log line.
    const test::Result stop = convert(alarms(R"("enabled-journaled-alarms": "21,22,23")"), 0, nullptr, 0, 1, 1);
    EXPECT_EQ(stop.rc, 1);
    EXPECT_EQ(stop.text, "0 alarm enable journal system cpu-utilization\n0 alarm enable journal system memory-ram\n");
    EXPECT_TRUE(stop.logs.empty());
    // An absent section, passed as null, is no error.
    EXPECT_EQ(call([](config_print_cb cb, void *cookie) { return parse_alarms(0, nullptr, 0, cb, cookie); }).rc, 0);
    // The document has a threshold and two journal codes, so the stops and failures reach both
    // kinds of line.
    expect_every_answer(alarms(R"("cpu-util-low": 5, "enabled-journaled-alarms": "3,4")"), "cJSON_Parse alarms failed");
}
