// QoS: the global settings and maps, class maps, and policy maps with their
// classes, class-default last, shapers and policers.
#include <string>
#include <vector>

#include "security/security_support.h"

using namespace security_test;

namespace {

// Builds a whole document from the members of one "qos" object, so callers pass only
// comma-separated members without outer braces or a trailing comma. An empty argument gives
// {"qos": {}}, which SmallSections relies on.
std::string qos(const std::string &members)
{
    return R"({"qos": {)" + members + "}}";
}

// The member order here deliberately differs from the printed order: num_queue comes last but
// prints first, and the classes precede the policy maps that contain them. A key under "classes"
// is a policy name, a space and a class name. "other data" names a policy that is not under
// "policy-maps", and "pm2 class-default" is empty, so neither appears in kQosText. Nor does
// "dscp-map 10", which has no values, or "gred 2", which gives only a mode and a limit.
const std::string kQos = qos(R"(
    "classes": {
        "pm class-default": {"set": {"dscp": 0}},
        "pm voice": {"priority": {"level": 3}, "fair-queue": 16, "queue-limit": 64, "service-policy": "child",
                     "tcp-header-compression": false,
                     "red": {"limit": 1, "min": 2, "max": 3, "avpkt": 4, "burst": 5, "probability": 6},
                     "greds": {"gred 1": {"mode": "dscp", "dscp": 46, "limit": 1, "min": 2, "max": 3, "avpkt": 4,
                                          "burst": 5, "probability": 6},
                               "gred 2": {"mode": "dscp", "limit": 1}},
                     "average": {"bandwidth": 1000, "bandwidth-percent": 50, "burst": 10},
                     "peak": {"bandwidth-percent": 80},
                     "offset": 4, "gred-default-queue": 1, "mode": "strict",
                     "set": {"queue": 2, "dscp": 46, "cos": 5, "ipp": 5},
                     "police": {"bandwidth": 500, "burst": 20, "burst-max": -1, "conform-action": "set-dscp",
                                "conform-dscp-value": 46, "exceed-action": "drop", "violate-action": "drop"}},
        "other data": {"priority": {"mode": "strict"}},
        "pm data": {"priority": {"mode": "strict"}, "police": {"bandwidth": 100, "burst-max": 30,
                    "violate-action": "set-cos", "violate-cos-value": 2}},
        "pm2 class-default": {}},
    "policy-maps": {
        "pm": {"description": "edge", "auto-distribution": true,
               "shape-average": {"bandwidth": 2000, "bandwidth-percent": 90, "burst": 5},
               "police": {"bandwidth": 100},
               "default-class-set": {"dscp": 1, "cos": 2, "ipp": 3}},
        "pm2": {"auto-distribution": 1}},
    "class-maps": {
        "cm": {"description": "voice", "set": {"queue": 2, "dscp": 10, "cos": 1, "ipp": 4}, "match": {"dscp": 46},
               "match-queue": 3, "acls": {"a1": {}}, "apps": {"sip": {}}, "urls": {"u": {}},
               "dscps": {"dscp 46": {}}, "mpls-exps": {"mpls-exp 5": {}}, "match-protocol-nhrp": false},
        "empty": {}},
    "default_queue": 2,
    "bandwidths": {"bandwidth 1": {"weight": 10}},
    "cos-maps": {"cos-map 5": {"queue": 6}},
    "dscp-maps": {"dscp-map 46": {"queue": 7, "mutation": 40}, "dscp-map 10": {}},
    "policy-output": "out-map", "policy-input": "in-map", "trust": "dscp", "dscp_mutation": false,
    "num_queue": 8)");

// Each line starts with its nesting level: 0 for the section, 1 inside a map, 2 inside a policy's
// class. The lone "0 " ends the section. "match dscp 46" is there twice because cm names it under
// both "match" and "dscps". The policy's own shape-average prints a line for each rate, while
// voice's average has both rates and prints only 1000. voice has burst-max -1 and prints neither
// burst-excess nor its violate-action; data has 30 and prints both. Zero counts as a value, hence
// "set dscp 0" in class-default.
const char *const kQosText =
    "0 priority-queue out num-of-queues 8\n"
    "0 no qos dscp-mutation\n"
    "0 qos trust dscp\n"
    "0 service-policy input in-map\n"
    "0 service-policy output out-map\n"
    "0 qos map dscp-queue 46 to 7\n"
    "0 qos map dscp-mutation 46 to 40\n"
    "0 qos map cos-queue 5 to 6\n"
    "0 qos wrr-queue 1 bandwidth 10\n"
    "0 qos queue default 2\n"
    "0 class-map cm\n"
    "1 description \"voice\"\n"
    "1 set queue 2\n"
    "1 set dscp 10\n"
    "1 set cos 1\n"
    "1 set ip-precedence 4\n"
    "1 match dscp 46\n"
    "1 match queue 3\n"
    "1 match access-group a1\n"
    "1 match application sip\n"
    "1 match url u\n"
    "1 match dscp 46\n"
    "1 match mpls-exp 5\n"
    "1 no match protocol nhrp\n"
    "0 exit\n"
    "0 class-map empty\n"
    "0 exit\n"
    "0 policy-map pm\n"
    "1 description \"edge\"\n"
    "1 shape auto-distribution\n"
    "1 shape average 2000 5\n"
    "1 shape average percent 90 5\n"
    "1 police 100\n"
    "1 set class-default dscp 1\n"
    "1 set class-default cos 2\n"
    "1 set class-default ip-precedence 3\n"
    "1 class voice\n"
    "2 priority class 3\n"
    "2 fair-queue 16\n"
    "2 queue-limit 64\n"
    "2 service-policy child\n"
    "2 no compression header ip tcp\n"
    "2 random-detect 1 2 3 4 5 6\n"
    "2 random-detect queue 1 dscp 46 1 2 3 4 5 6\n"
    "2 shape average 1000 10\n"
    "2 shape peak percent 80\n"
    "2 shape account user-defined 4\n"
    "2 random-detect queue default 1\n"
    "2 mode strict\n"
    "2 set queue 2\n"
    "2 set dscp 46\n"
    "2 set cos 5\n"
    "2 set ip-precedence 5\n"
    "2 police 500 burst-conforming 20 conform-action set-dscp 46 exceed-action drop\n"
    "1 exit\n"
    "1 class data\n"
    "2 priority strict 1\n"
    "2 police 100 burst-excess 30 violate-action set-cos 2\n"
    "1 exit\n"
    "1 class class-default\n"
    "2 set dscp 0\n"
    "1 exit\n"
    "0 exit\n"
    "0 policy-map pm2\n"
    "1 no shape auto-distribution\n"
    "0 exit\n"
    "0 \n";

}  // namespace

// Asking for all categories and asking for QoS alone must give the same text, since the document
// holds nothing but a qos object. The text is compared in one piece, so a line moved within the
// section fails the test just as a missing one does.
TEST(Qos, TheWholeSectionInItsOrder)
{
    // The expected text contains "set queue" lines, which depend on this variable:
    // SetQueueNeedsItsFeature gives it another value and the line goes away. It is therefore fixed
    // here, so that the result does not hang on the environment of the test run.
    test::Env features("TARNIX_FEATURES", nullptr);
    for (int category : {CATEGORY_ALL, CATEGORY_QOS}) {
        const auto r = convert(kQos, category);
        // back() on an empty vector is undefined, so the failure message checks for logs before
        // quoting the last one.
        EXPECT_EQ(r.rc, 0) << category << (r.logs.empty() ? "" : r.logs.back());
        EXPECT_EQ(r.text, kQosText) << category;
    }
    // The "acls" inside class map cm only refer to access lists by name, so the access-list
    // category has nothing to print from this document.
    EXPECT_EQ(convert(kQos, CATEGORY_ACCESS_LISTS).text, "");
}

// With a feature list of just "MPLS", the queue of the "set" object is left out while its dscp 10
// still prints. The conversion still answers 0, so a missing feature drops the line and does not
// fail the section.
TEST(Qos, SetQueueNeedsItsFeature)
{
    test::Env features("TARNIX_FEATURES", "MPLS");
    const auto r = convert(qos(R"("class-maps": {"c": {"set": {"queue": 2, "dscp": 10}}})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 class-map c\n1 set dscp 10\n0 exit\n0 \n");
}

TEST(Qos, SmallSections)
{
    // A section that prints nothing also leaves out the closing "0 " line; the other rows all end
    // with it. An empty ordinary class still prints its header and exit, unlike an empty
    // class-default. In the row with "bad", the policy loses "p b", which comes after that key,
    // and also its class-default, which comes before it: class-default is printed only once the
    // walk has passed all the classes. With rates 5 and 6 in one shaper, only 5 is printed.
    expect_texts({
        {"an empty qos object prints nothing", qos(""), 0, ""},
        {"one empty class map", qos(R"("class-maps": {"c": {}})"), 0, "0 class-map c\n0 exit\n0 \n"},
        {"dscp mutation false", qos(R"("dscp_mutation": false)"), 0, "0 no qos dscp-mutation\n0 \n"},
        {"an empty class-default is not printed",
         qos(R"("policy-maps": {"p": {}}, "classes": {"p class-default": {}, "p a": {}})"), 0,
         "0 policy-map p\n1 class a\n1 exit\n0 exit\n0 \n"},
        {"a class key of one word ends the classes of the policy",
         qos(R"("policy-maps": {"p": {}}, "classes": {"p class-default": {"mode": "m"}, "p a": {}, "bad": {},
                  "p b": {}})"),
         0, "0 policy-map p\n1 class a\n1 exit\n0 exit\n0 \n"},
        {"a shaper with both rates uses the bandwidth",
         qos(R"("policy-maps": {"p": {}}, "classes": {"p a": {"average": {"bandwidth": 5, "bandwidth-percent": 6}}})"),
         0, "0 policy-map p\n1 class a\n2 shape average 5\n1 exit\n0 exit\n0 \n"},
    });
}

TEST(Qos, StopAndFailureAnswersOnEveryLine)
{
    // Set as in TheWholeSectionInItsOrder, so that kQos prints its "set queue" lines here too and
    // the answers cover lines at all three nesting levels.
    test::Env features("TARNIX_FEATURES", nullptr);
    expect_answers(kQos, 0, "cJSON_Parse qos failed",
                   {"parse_qos", "parse_qos_class_maps", "parse_qos_class_map_acls", "parse_qos_class_map_apps",
                    "parse_qos_class_map_urls", "parse_qos_class_map_dscps", "parse_qos_class_map_mpls_exps",
                    "parse_qos_policy_maps", "parse_qos_policy_map_class", "parse_qos_police", "parse_qos_shape",
                    "json_print_desc_attr"});
}

// Lines printed before a failure stay in the text, but the open map or class gets no exit line and
// the section no closing "0 ". That is why the expected texts stop at a header. The logs run from
// the innermost function outwards, one line per caller that passes the failure on, and end with
// the failed step.
TEST(Qos, Failures)
{
    const std::string step = "cJSON_Parse qos failed";
    // The callers' part of the log for a failure inside a class. A row whose cause has a log line
    // of its own puts that line in front using the helper below; the precedence gred has none and
    // uses this list as it is.
    const std::vector<std::string> class_fail = {log_line("parse_qos_policy_map_classes",
                                                          "can't parse qos policy map class"),
                                                 log_line("parse_qos_policy_maps", "can't parse qos policy map classes"),
                                                 log_line("parse_qos", "can't parse qos policy maps"),
                                                 step_failed(step)};
    // Takes the head by value, so the copy can be extended and returned while the shared tail
    // stays unchanged for the next row.
    const auto with = [](std::vector<std::string> head, const std::vector<std::string> &tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // The number in brackets after a "bad type" message is the cJSON type of the value found: the
    // string "2" gives 16 and the number 1 gives 8. In the precedence row the gred does have a
    // "dscp" of 1, but that does not stand in for the missing precedence value.
    expect_failures({
        {"a dscp map key without a number", qos(R"("dscp-maps": {"dscp-map x": {}})"), 0, "",
         {step_failed(step)}},
        {"default_queue not a number", qos(R"("default_queue": "2")"), 0, "",
         {log_line("parse_qos", "bad type for integer value default_queue (16)"), step_failed(step)}},
        {"a gred of mode precedence without its value",
         qos(R"("policy-maps": {"p": {}}, "classes": {"p a": {"greds": {"gred 1": {"mode": "precedence", "dscp": 1,
             "limit": 1, "min": 2, "max": 3, "avpkt": 4, "burst": 5, "probability": 6}}}})"),
         0, "0 policy-map p\n1 class a\n", class_fail},
        {"a gred of another mode",
         qos(R"("policy-maps": {"p": {}}, "classes": {"p a": {"greds": {"gred 1": {"mode": "wred", "dscp": 1,
             "limit": 1, "min": 2, "max": 3, "avpkt": 4, "burst": 5, "probability": 6}}}})"),
         0, "0 policy-map p\n1 class a\n",
         with({log_line("parse_qos_policy_map_class", "unsupported mode wred for GRED")}, class_fail)},
        {"a shaper without a rate",
         qos(R"("policy-maps": {"p": {}}, "classes": {"p a": {"peak": {"burst": 1}}})"), 0,
         "0 policy-map p\n1 class a\n",
         with({log_line("parse_qos_policy_map_class", "cannot stringize shape peak")}, class_fail)},
        {"set-dscp without its value",
         qos(R"("policy-maps": {"p": {"police": {"bandwidth": 1, "exceed-action": "set-dscp"}}})"), 0,
         "0 policy-map p\n",
         {log_line("police_action_stringize", "cannot stringize police action set-dscp"),
          log_line("parse_qos_policy_maps", "cannot stringize qos policer"),
          log_line("parse_qos", "can't parse qos policy maps"), step_failed(step)}},
        {"a class-map acl that is no object", qos(R"("class-maps": {"c": {"acls": {"a": 1}}})"), 0,
         "0 class-map c\n",
         {log_line("parse_qos_class_map_acls", "bad type for object value a (8)"),
          log_line("parse_qos_class_maps", "can't parse qos class map acls"),
          log_line("parse_qos", "can't parse qos class maps"), step_failed(step)}},
        {"match-protocol-nhrp not boolean", qos(R"("class-maps": {"c": {"match-protocol-nhrp": 1}})"), 0,
         "0 class-map c\n",
         {log_line("parse_qos_class_maps", "bad type for boolean value match-protocol-nhrp (8)"),
          log_line("parse_qos", "can't parse qos class maps"), step_failed(step)}},
    });
    // The key check writes its line to syslog.
    const auto r = convert(qos(R"("dscp-maps": {"dscp-map x": {}})"));
    // An assertion that ends the test, because the lines below index the first entry. The key
    // "dscp-map x" yields 0 numbers where 1 is needed, which is the "0 != 1" in the message.
    ASSERT_EQ(r.syslogs.size(), 1u);
    EXPECT_NE(r.syslogs[0].find(":parse_qos:"), std::string::npos) << r.syslogs[0];
    EXPECT_NE(r.syslogs[0].find("IS_NE check failed: res (0 != 1) !!!"), std::string::npos) << r.syslogs[0];
}

namespace {

// The classes of three policies interleaved, policy names that begin one
// another ("p", "pp", "p2"), two class-defaults of one policy (the later is
// the one printed), and room for the member that ends every policy's walk.
std::string interleaved_classes(const std::string &start, const std::string &middle)
{
    // Both arguments are spliced between members, so each must be empty or end with a comma. The
    // first goes ahead of all classes. The second goes after "p b" and the later "p
    // class-default", leaving "pp z" and "p c" behind it. The repeated "p class-default" key is
    // intended: both members stay in the parsed object, and mode "z" must win over "m".
    return qos(R"("policy-maps": {"p": {}, "pp": {}, "p2": {}}, "classes": {)" + start +
               R"("pp x": {}, "p a": {}, "p class-default": {"mode": "m"}, "pp class-default": {"mode": "n"},
        "p2 y": {}, "p b": {}, "p class-default": {"mode": "z"}, )" +
               middle + R"("pp z": {}, "p c": {}})");
}

// Expected text for classes with empty bodies, in the order given. A class-default with a mode has
// a level 2 line and is written out separately in the test.
std::string class_lines(std::initializer_list<const char *> names)
{
    std::string text;
    for (const char *name : names)
        text += std::string("1 class ") + name + "\n1 exit\n";
    return text;
}

}  // namespace

// Each policy prints its own classes in document order, its class-default
// last, and stops at the member where the walk of every class would have:
// a member of the wrong type fails the first policy after its classes
// before it; a key that is no policy and class ends each policy's classes
// there, with its check line once per policy.
TEST(Qos, ClassesOfInterleavedPolicies)
{
    const auto policy = [](const char *name, const std::string &lines) {
        return std::string("0 policy-map ") + name + "\n" + lines + "0 exit\n";
    };
    const std::string p_default = "1 class class-default\n2 mode z\n1 exit\n";
    const std::string pp_default = "1 class class-default\n2 mode n\n1 exit\n";
    // Policies follow the order of "policy-maps", not the order in which their classes turn up.
    // Names must match whole: "p" may not pick up "pp x" or "p2 y", though both keys begin with
    // its letter.
    const std::string whole = policy("p", class_lines({"a", "b", "c"}) + p_default) +
                              policy("pp", class_lines({"x", "z"}) + pp_default) +
                              policy("p2", class_lines({"y"})) + "0 \n";
    // What remains when the walk ends at "bad": "p c" and "pp z" lie behind it and are lost. Both
    // class-defaults lie ahead of it and are lost as well, since they wait for the end of a full
    // walk. "p2 y" was already passed, so p2 is unchanged.
    const std::string cut = policy("p", class_lines({"a", "b"})) + policy("pp", class_lines({"x"})) +
                            policy("p2", class_lines({"y"})) + "0 \n";
    expect_texts({
        {"every class an object", interleaved_classes("", ""), 0, whole},
        {"a key of one word after b", interleaved_classes("", R"("bad": {}, )"), 0, cut},
    });
    const auto split = convert(interleaved_classes("", R"("bad": {}, )"));
    // Three lines because p, pp and p2 each meet the key "bad". It splits into one word where a
    // policy and a class make two, hence "1 != 2".
    ASSERT_EQ(split.syslogs.size(), 3u);
    for (const std::string &line : split.syslogs)
        EXPECT_NE(line.find("IS_NE check failed: rcode (1 != 2) !!!"), std::string::npos) << line;

    const std::string step = "cJSON_Parse qos failed";
    // The key "x" is also a single word, yet the outcome is a failure and not a quiet end of the
    // classes: the member's type is checked before its key. The failure in p stops the whole
    // section, so pp and p2 print nothing and the chain is logged once.
    const std::vector<std::string> bad = {
        log_line("parse_qos_policy_map_classes", "bad type for object value x (8)"),
        log_line("parse_qos_policy_maps", "can't parse qos policy map classes"),
        log_line("parse_qos", "can't parse qos policy maps"), step_failed(step)};
    expect_failures({
        {"a member of the wrong type after b", interleaved_classes("", R"("x": 5, )"), 0,
         "0 policy-map p\n" + class_lines({"a", "b"}), bad},
        {"a member of the wrong type first", interleaved_classes(R"("x": 5, )", ""), 0, "0 policy-map p\n", bad},
    });

    // The section's printer called on its own gives the conversion's text.
    auto root = parse(interleaved_classes("", ""));
    // The qos item belongs to the tree held by root, so root has to outlive this call. Comparing
    // with the full text, closing "0 " included, shows that parse_qos prints that last line itself
    // and not the conversion around it.
    const test::Result direct = call([&](config_print_cb cb, void *cookie) {
        return parse_qos(0, cJSON_GetObjectItem(root.get(), "qos"), cb, cookie);
    });
    EXPECT_EQ(direct.rc, 0);
    EXPECT_EQ(direct.text, whole);
}
