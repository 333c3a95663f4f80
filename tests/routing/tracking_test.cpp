// Tracks: the blocks in the order of their numbers, the conditions under the
// track they name, every condition form, the failure chains and the answers.
#include "routing/static_support.h"

using namespace static_test;

namespace {

// Null conditions reach the parser as a null pointer, which it accepts as "no conditions"; the
// string "{}" stands for a conditions object that is there but empty. The answers work as in
// print_static: -1 matches no line.
test::Result print_tracks(const std::string &tracks, const char *conditions, int answer_at = -1, int answer = 0)
{
    Json doc = parse(tracks);
    Json cond(conditions ? cJSON_Parse(conditions) : nullptr, cJSON_Delete);
    // cJSON_Parse returns null for malformed text, and the parser would take that for missing
    // conditions. Without this check a typing error in a test's JSON could pass as the case
    // without conditions.
    EXPECT_TRUE(!conditions || cond) << conditions;
    return call([&](config_print_cb cb, void *cookie) {
        return parse_tracking_tracks(0, doc.get(), cond.get(), cb, cookie);
    },
                answer_at, answer);
}

// The block of one track with these lines inside.
std::string block(const std::string &key, const std::string &lines)
{
    // The header and "exit" are at level 0. The inner lines are inserted as they are, so each
    // needs its own level and line break.
    return "0 " + key + "\n" + lines + "0 exit\n";
}

// A track holding only this condition, and the line it prints.
struct ConditionCase {
    const char *name;
    const char *condition;
    const char *line;
};

}  // namespace

// The order is numeric: the document gives 10, 2, 1 and the output 1, 2, 10, where a comparison as
// text would put 10 before 2. Within a block the order is also fixed: description, mode,
// conditions, delay up, delay down, enable.
TEST(Tracks, SortedBlocksWithTheirOwnConditions)
{
    const char *const tracks = R"({
        "track 10": {"enable": false},
        "track 2": {"desc": "uplink \"a\"", "track-mode": "or", "delay-up": 5, "delay-down": 6, "enable": true},
        "track 1": {}})";
    // A condition belongs to the track whose number is the second word of its key; the last word
    // may be any text, as in "track 1 x". The conditions of one track keep their document order,
    // and those of track 7, which does not exist, are passed over without an error.
    const char *const conditions = R"({
        "track 2 1": {"condition-type": "sla", "sla-test-number": 3},
        "track 7 1": {"condition-type": "sla", "sla-test-number": 9},
        "track 1 x": {"condition-type": "vrrp", "vrrp-id": 4, "vrrp-state": "master", "vrf-instance": "default"},
        "track 2 2": {"condition-type": "interface", "interface": "gre 3", "interface-state": "down",
                      "vrf-instance": "1"}})";
    // The blank after "state down" belongs to the tunnel line; the line for a plain interface in
    // ConditionForms has none. Quotes in the description come out escaped. The VRFs "default" and
    // "1" add nothing to the lines, and "enable" has three outcomes: true and false each print a
    // line, a missing one prints none.
    const std::string text =
        block("track 1", "1 track vrrp id 4 state master\n") +
        block("track 2", "1 description \"uplink \\\"a\\\"\"\n1 mode or\n1 track sla test 3\n"
                         "1 track tunnel gre 3 state down \n1 delay up 5\n1 delay down 6\n1 enable\n") +
        block("track 10", "1 no enable\n") + "0 \n";
    test::Result r = print_tracks(tracks, conditions);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, text);
    EXPECT_TRUE(r.logs.empty());
    // Without conditions, and with none at all.
    r = print_tracks(R"({"track 1": {}})", nullptr);
    // The closing blank line comes once after the last block and only when there was a track: an
    // empty object of tracks prints nothing at all.
    EXPECT_EQ(r.text, block("track 1", "") + "0 \n");
    EXPECT_EQ(print_tracks("{}", "{}").text, "");
    // Through the dispatcher, with the conditions of "tracking".
    EXPECT_EQ(test::convert(R"({"tracking": {"tracks": {"track 3": {}},
                                             "conditions": {"track 3 1": {"condition-type": "sla",
                                                                          "sla-test-number": 1}}}})",
                            CATEGORY_TRACKING)
                  .text,
              block("track 3", "1 track sla test 1\n") + "0 \n");
}

TEST(Tracks, ConditionForms)
{
    // An sla state without a mode implies "mode state", while with any other mode the state is
    // dropped without an error. The VRF is printed for VRRP only; the interface case carries "red"
    // and its line does not show it. When both apply, "not" stands before the state and the VRF
    // comes last.
    const ConditionCase cases[] = {
        {"sla with its mode and state", R"("condition-type": "sla", "sla-test-number": 3, "sla-mode": "state",
                                           "sla-state": "up")",
         "track sla test 3 mode state up"},
        {"sla with only a state", R"("condition-type": "sla", "sla-test-number": 3, "sla-state": "up")",
         "track sla test 3 mode state up"},
        {"sla in another mode", R"("condition-type": "sla", "sla-test-number": 3, "sla-mode": "reachability",
                                   "sla-state": "up")",
         "track sla test 3 mode reachability"},
        {"an interface", R"("condition-type": "interface", "interface": "gigabitethernet 1/0/3",
                            "interface-state": "up", "vrf-instance": "red")",
         "track interface gigabitethernet 1/0/3 state up"},
        {"a VRRP router in its VRF", R"("condition-type": "vrrp", "vrrp-id": 5, "vrrp-state": "backup",
                                        "vrf-instance": "red", "vrrp-mode-not": false)",
         "track vrrp id 5 state backup vrf red"},
        {"not a VRRP state", R"("condition-type": "vrrp", "vrrp-id": 5, "vrrp-state": "backup",
                                "vrf-instance": "default", "vrrp-mode-not": true)",
         "track vrrp id 5 state not backup"},
        {"not a VRRP state in a VRF", R"("condition-type": "vrrp", "vrrp-id": 5, "vrrp-state": "backup",
                                         "vrf-instance": "red", "vrrp-mode-not": true)",
         "track vrrp id 5 state not backup vrf red"},
    };
    for (const ConditionCase &c : cases) {
        // The condition text is only the members; the object and its key, which ties it to track
        // 1, are added here.
        const test::Result r = print_tracks(R"({"track 1": {}})",
                                            (std::string(R"({"track 1 1": {)") + c.condition + "}}").c_str());
        EXPECT_EQ(r.rc, 0) << c.name;
        EXPECT_EQ(r.text, block("track 1", std::string("1 ") + c.line + "\n") + "0 \n") << c.name;
    }
}

TEST(Tracks, ConditionFailureChains)
{
    const std::string condition = "parse_tracking_condition";
    // The three outer lines are the same for every failing condition and run from the inside out.
    // They name the track and not the key of the condition, so "track 1 1" is reported as 'track
    // 1'.
    const std::vector<std::string> chain = {log("parse_tracking_conditions", "can't parse 'track 1' condition"),
                                            log("parse_tracking_track", "can't parse track conditions"),
                                            log("parse_tracking_tracks", "can't parse track 1")};
    // Each type checks its own members, so what is missing depends on condition-type. The
    // interface type insists on vrf-instance although its line does not print it. In the case with
    // the long mode, "track sla test 1 mode " has 22 characters and the mode 42: together 64, with
    // no room left for the terminating zero.
    struct Case {
        const char *name;
        const char *condition;
        std::string log;  // empty: the condition fails without a line of its own
    } cases[] = {
        {"no type", R"("sla-test-number": 1)", log(condition, "condition-type not found in JSON")},
        {"an unknown type", R"("condition-type": "bfd")", ""},
        {"sla without its test", R"("condition-type": "sla")", log(condition, "sla-test-number not found in JSON")},
        {"sla in state mode without a state", R"("condition-type": "sla", "sla-test-number": 1, "sla-mode": "state")",
         log(condition, "sla-state not found in JSON")},
        {"an sla text beyond its 64 bytes",
         R"("condition-type": "sla", "sla-test-number": 1, "sla-mode": "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop")",
         ""},
        {"an interface without its name", R"("condition-type": "interface", "interface-state": "up")",
         log(condition, "interface not found in JSON")},
        {"an interface without its state", R"("condition-type": "interface", "interface": "gre 1")",
         log(condition, "interface-state not found in JSON")},
        {"an interface without its VRF",
         R"("condition-type": "interface", "interface": "gre 1", "interface-state": "up")",
         log(condition, "vrf-instance not found in JSON")},
        {"an interface that does not parse",
         R"("condition-type": "interface", "interface": "gre 9999", "interface-state": "up", "vrf-instance": "1")",
         log(condition, "KVTconfig_iface_parse_desc failed")},
        {"VRRP without its state", R"("condition-type": "vrrp", "vrrp-id": 1, "vrf-instance": "1")",
         log(condition, "vrrp-state not found in JSON")},
        {"VRRP without its id", R"("condition-type": "vrrp", "vrrp-state": "master", "vrf-instance": "1")",
         log(condition, "vrrp-id not found in JSON")},
        {"VRRP without its VRF", R"("condition-type": "vrrp", "vrrp-state": "master", "vrrp-id": 1)",
         log(condition, "vrf-instance not found in JSON")},
        {"a VRRP state that is no string",
         R"("condition-type": "vrrp", "vrrp-state": 1, "vrrp-id": 1, "vrf-instance": "1")",
         log(condition, "bad type for string value vrrp-state (8)")},
        {"a test number beyond 32 bits", R"("condition-type": "sla", "sla-test-number": 1e100)",
         log(condition, "bad type for integer value sla-test-number (8)")},
    };
    for (const Case &c : cases) {
        // The description is printed ahead of the conditions, so the track has a line inside its
        // block before the failure comes. No "exit" follows: a failed block stays open in the
        // output.
        const test::Result r = print_tracks(R"({"track 1": {"desc": "d"}})",
                                            (std::string(R"({"track 1 1": {)") + c.condition + "}}").c_str());
        EXPECT_EQ(r.rc, -1) << c.name;
        // Lines printed before the failure stay printed.
        EXPECT_EQ(r.text, "0 track 1\n1 description \"d\"\n") << c.name;
        std::vector<std::string> logs = chain;
        // The condition's own line is the innermost and so goes in front of the chain. Where it is
        // empty, the chain must begin with the line of parse_tracking_conditions.
        if (!c.log.empty())
            logs.insert(logs.begin(), c.log);
        EXPECT_EQ(r.logs, logs) << c.name;
    }
}

TEST(Tracks, TrackAndConditionsFailures)
{
    const std::string conditions = "parse_tracking_conditions", track = "parse_tracking_track",
                      entry = "parse_tracking_tracks";
    // The text column shows when a failure is met. Wrong tracks and wrong track keys are found
    // while the tracks are gathered, before anything is printed, even with a good track in front.
    // Wrong members and wrong conditions are found inside the block, after its header. The root of
    // a document has no key, hence the two blanks in "value  (32)", while a member is named, as in
    // "track 2 (8)".
    struct Case {
        const char *name;
        const char *tracks;
        const char *conditions;
        const char *text;
        std::vector<std::string> logs;
    } cases[] = {
        {"tracks that are no object", "[]", nullptr, "", {log(entry, "bad type for object value  (32)")}},
        {"a track that is no object", R"({"track 1": {}, "track 2": 2})", nullptr, "",
         {log(entry, "bad type for object value track 2 (8)")}},
        // The key is the header: it must be the track it names.
        {"a key without a number", R"({"track 1": {}, "track x": {}})", nullptr, "",
         {log(entry, "track id not found in JSON")}},
        {"a key with more words", R"({"track 1 exit": {}})", nullptr, "", {log(entry, "track id not found in JSON")}},
        {"a number beyond 32 bits", R"({"track 99999999999": {}})", nullptr, "",
         {log(entry, "track id not found in JSON")}},
        {"conditions that are no object", R"({"track 1": {}})", "[]", "0 track 1\n",
         {log(conditions, "bad type for object value  (32)"), log(track, "can't parse track conditions"),
          log(entry, "can't parse track 1")}},
        // The walk of the first track meets the bad member after its own earlier conditions.
        {"a condition that is no object", R"({"track 2": {}, "track 1": {}})",
         R"({"track 1 a": {"condition-type": "sla", "sla-test-number": 1}, "track 2 a": 5,
             "track 1 b": {"condition-type": "sla", "sla-test-number": 2}})",
         "0 track 1\n1 track sla test 1\n",
         {log(conditions, "unknown subelement type in 'track-condition' object(8) - 'track 2 a'"),
          log(track, "can't parse track conditions"), log(entry, "can't parse track 1")}},
        {"a condition key without a number", R"({"track 1": {}})", R"({"tracks 1 a": {}})", "0 track 1\n",
         {log(conditions, "track condition id not found in JSON"), log(track, "can't parse track conditions"),
          log(entry, "can't parse track 1")}},
        {"an enable that is no boolean", R"({"track 1": {"enable": 1}})", nullptr, "0 track 1\n",
         {log(track, "bad type for boolean value enable (8)"), log(entry, "can't parse track 1")}},
        {"a mode that is no string", R"({"track 1": {"track-mode": 1}})", nullptr, "0 track 1\n",
         {log(track, "bad type for string value track-mode (8)"), log(entry, "can't parse track 1")}},
        {"a description that is no string", R"({"track 1": {"desc": false}})", nullptr, "0 track 1\n",
         {log(track, "bad type for string value desc (1)"), log(entry, "can't parse track 1")}},
    };
    // Text and log lines are compared in full, so a header that came too early or a line missing
    // from the chain fails the case too.
    for (const Case &c : cases) {
        const test::Result r = print_tracks(c.tracks, c.conditions);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.logs, c.logs) << c.name;
    }
    // A condition of another track is never read, only its key.
    EXPECT_EQ(print_tracks(R"({"track 1": {}})", R"({"track 7 1": {"condition-type": 5}})").rc, 0);
}

TEST(Tracks, AtMostAHundredTracks)
{
    std::string tracks = "{";
    // The numbers run from 100 down to 1, so the tracks have to be turned round completely. The
    // closing brace is left off until the call, which lets the second call append one more member.
    for (int i = 100; i >= 1; --i)
        tracks += (i < 100 ? ", " : "") + std::string("\"track ") + std::to_string(i) + "\": {}";
    test::Result r = print_tracks(tracks + "}", nullptr);
    EXPECT_EQ(r.rc, 0);
    // Two lines for each of the 100 empty blocks, header and "exit", and the closing blank line
    // make 201.
    EXPECT_EQ(line_count(r.text), 201u);
    EXPECT_EQ(r.text.substr(0, 16), "0 track 1\n0 exit");
    // The 101st track fails the call while the tracks are gathered, so none of the first hundred
    // is printed.
    r = print_tracks(tracks + R"(, "track 101": {}})", nullptr);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_tracking_tracks", "array tracks overflow\n")});
}

TEST(Tracks, StopAndFailedAnswers)
{
    // The documents are parsed once and serve all 19 runs: one plain run, then a stop and a
    // failure at each of the nine lines. A printer that altered them would spoil the runs that
    // follow.
    Json tracks = parse(R"({"track 2": {"desc": "b", "enable": true}, "track 1": {"track-mode": "and"}})");
    Json conditions = parse(R"({"track 2 1": {"condition-type": "sla", "sla-test-number": 4}})");
    // The names match the lines one to one, nine of each, and expect_answers refuses any other
    // count but one. The description and the condition are printed by functions of their own and
    // the last blank line by the entry, so the print error names a different function there. A
    // line added to the text needs its name at the same place.
    expect_answers(
        [&](config_print_cb cb, void *cookie) {
            return parse_tracking_tracks(0, tracks.get(), conditions.get(), cb, cookie);
        },
        "0 track 1\n1 mode and\n0 exit\n0 track 2\n1 description \"b\"\n1 track sla test 4\n1 enable\n0 exit\n0 \n",
        {"parse_tracking_track", "parse_tracking_track", "parse_tracking_track", "parse_tracking_track",
         "json_print_desc_attr", "parse_tracking_condition", "parse_tracking_track", "parse_tracking_track",
         "parse_tracking_tracks"});
}
