// The interface QoS lines, called directly.
#include "interfaces/iface_support.h"

using namespace iface_test;

namespace {

// Parses the JSON and hands the node to parse_interfaces_qos at level 1, which is why expected
// lines start with "1 ". The callback's print number answer_at, counted from 0, returns answer;
// with the default of -1 no print is answered specially. The local node keeps the parsed tree
// alive until run returns.
test::Result qos(const char *json, int is_physical, int answer_at = -1, int answer = 0)
{
    auto node = parse(json);
    return run([&](config_print_cb cb, void *cookie) { return parse_interfaces_qos(1, node.get(), is_physical, cb, cookie); },
               answer_at, answer);
}

}  // namespace

TEST(InterfacesQos, KeyTable)
{
    test::Env features("TARNIX_FEATURES", "QOS-DYNAMIC-POLICY");
    // The members stand in exactly the reverse of the expected output, so a printer that merely
    // followed the document would fail here. Queue 4 has no burst, hence "queue 4 50" without a
    // second number, and no limit, hence no priority-queue line.
    auto r = qos(R"({"dynamic-policy-direction": "in", "policy-output": "out1", "policy-input": "in1",
                     "enable": true, "rate_limit": {"bandwidth": 300, "burst": 30}, "shape": {"bandwidth": 200},
                     "queues": {"queue 3": {"bandwidth": 100, "burst": 10, "limit": 5}, "queue 4": {"bandwidth": 50}}})",
                 0);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text,
              "1 traffic-shape queue 3 100 10\n1 priority-queue out 3 limit 5\n1 traffic-shape queue 4 50\n"
              "1 traffic-shape 200\n1 rate-limit 300 30\n1 qos enable\n1 service-policy input in1\n"
              "1 service-policy output out1\n1 service-policy dynamic in\n");
    // Optional parts: a bandwidth prints without its burst, a false enable prints the "no" form,
    // and an absent one prints nothing.
    struct Case {
        const char *json, *text;
    } cases[] = {
        {R"({"shape": {"bandwidth": 200, "burst": 20}, "rate_limit": {"bandwidth": 300}})",
         "1 traffic-shape 200 20\n1 rate-limit 300\n"},
        // A burst without its bandwidth says nothing.
        {R"({"shape": {"burst": 20}, "rate_limit": {"burst": 30}, "queues": {"queue 1": {"burst": 1}}})", ""},
        {R"({"enable": false})", "1 no qos enable\n"},
        {"{}", ""},
    };
    for (const Case &c : cases) {
        r = qos(c.json, 0);
        EXPECT_EQ(r.rc, 0) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
    }
}

TEST(InterfacesQos, FeatureGates)
{
    // The direction is a number on purpose: where it is type-tested, the call fails. The queue has
    // a limit alone, so the limit line is the whole text.
    const char *json = R"({"queues": {"queue 2": {"limit": 7}}, "dynamic-policy-direction": 5})";
    {
        test::Env features("TARNIX_FEATURES", "");
        // Without the dynamic policies the direction is not even type-tested.
        EXPECT_EQ(qos(json, 0).text, "1 priority-queue out 2 limit 7\n");
        // The code is checked apart from the text, because a type failure on the direction would
        // come after the queue's line and leave the same text.
        EXPECT_EQ(qos(json, 0).rc, 0);
        // A port's limit needs the model's support.
        EXPECT_EQ(qos(json, 1).text, "");
    }
    test::Env features("TARNIX_FEATURES", "PHYSICAL-IF-PRIO-LIMIT");
    EXPECT_EQ(qos(json, 1).text, "1 priority-queue out 2 limit 7\n");
}

TEST(InterfacesQos, Failures)
{
    // With a null value the dynamic policies are on: the last case needs its direction
    // type-tested.
    test::Env features("TARNIX_FEATURES", nullptr);
    // The number ending a log is the cJSON type of the value found: 1 false, 2 true, 8 number, 16
    // string, 32 array, 64 object.
    struct Case {
        const char *json, *text, *log;
    } cases[] = {
        {R"({"queues": 1})", "", "bad type for object value queues (8)"},
        {R"({"queues": {"queue 1": 1}})", "", "bad type for object value queue 1 (8)"},
        {R"({"shape": "x"})", "", "bad type for object value shape (16)"},
        {R"({"rate_limit": []})", "", "bad type for object value rate_limit (32)"},
        {R"({"enable": 1})", "", "bad type for boolean value enable (8)"},
        {R"({"policy-input": 1})", "", "bad type for string value policy-input (8)"},
        {R"({"policy-output": true})", "", "bad type for string value policy-output (2)"},
        {R"({"dynamic-policy-direction": {}})", "", "bad type for string value dynamic-policy-direction (64)"},
    };
    for (const Case &c : cases) {
        auto r = qos(c.json, 0);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_interfaces_qos", c.log)}) << c.json;
    }
    // A queue key that does not name its number fails the check, after the earlier queues.
    auto r = qos(R"({"queues": {"queue 1": {"bandwidth": 5}, "q2": {"bandwidth": 6}}})", 0);
    // "queue 1" has already printed when "q2" is met, so the text keeps its line. The failure
    // shows among the checks and leaves the logs empty.
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "1 traffic-shape queue 1 5\n");
    EXPECT_TRUE(r.logs.empty());
    EXPECT_EQ(checks_of(r), std::vector<std::string>{"parse_interfaces_qos: IS_NE check failed: res (0 != 1) !!!"});
    // Answer 1 to the first print stops the walk: the code is passed on as 1, the answered line
    // stays in the text and the policy is not printed.
    r = qos(R"({"enable": true, "policy-input": "p"})", 0, 0, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.text, "1 qos enable\n");
    // Answer 2 to the second print is a failure instead: it becomes -1 and is logged.
    r = qos(R"({"enable": true, "policy-input": "p"})", 0, 1, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("parse_interfaces_qos")});
}
