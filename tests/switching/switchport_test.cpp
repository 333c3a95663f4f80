// The switchport printer, called directly.
#include "interfaces/iface_support.h"

using namespace iface_test;

namespace {

// Runs the printer on an already parsed node. The frame's two flags go in by address, so a caller
// that keeps the Frame can check after the call what opening the block did to them. answer_at
// counts the callback's calls from 0, and answer is what that call returns.
test::Result switchport(const cJSON *node, Frame &frame, int answer_at = -1, int answer = 0)
{
    return run(
        [&](config_print_cb cb, void *cookie) {
            return parse_switchport(frame.level, node, cb, cookie, &frame.is_printed, kHeader, &frame.outer);
        },
        answer_at, answer);
}

// Takes JSON text and a fresh Frame, whose block starts closed at level 0, so the first printed
// row brings the header with it. The parsed tree is held in a local here, which keeps it alive
// until the printer has returned.
test::Result switchport(const char *json, int answer_at = -1, int answer = 0)
{
    auto node = parse(json);
    Frame frame;
    return switchport(node.get(), frame, answer_at, answer);
}

// Every key once, in the table's order.
const char *const kAll = R"({
    "protected-port": true, "community": 3, "uplink": "gigabitethernet 1/0/24", "default-vlan": false,
    "forbidden-default-vlan": true, "mode": "general", "pvid": 10, "trunk-native-vlan": 20, "access-vlan": 30,
    "ingress-filtering": false, "frame-types": "tagged", "protocol": "0x88a8", "trunk-allowed-vlans": "vlan 1-10",
    "trunk-auto-all": "tagged", "taggeds": "vlan 11,12", "untaggeds": "vlan 13", "general-auto-all": "untagged",
    "mac-groups": {"g1": {"vlan": 40}, "g2": {}}, "in-acl-mac": "m1", "out-acl-mac": "m2", "in-acl": "a1",
    "out-acl": "a2", "e1-slot": 1, "e1-timeslots": "timeslots 1-31", "e1-framing": false, "e1-framing-crc4": true,
    "e1-master": false, "e1-linecode": "hdb3", "e1-crc": 4, "e1-invert": true})";

}  // namespace

TEST(Switchport, KeyTableWithEveryMode)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    auto r = switchport(kAll);
    EXPECT_EQ(r.rc, 0);
    // Several rows do not mirror their key: "uplink" prints as "switchport protected", and false
    // for "ingress-filtering", "e1-framing" and "e1-master" gives "disable", "unframed" and "clock
    // source line" instead of a "no" form. The lists lose their leading word, so "vlan 1-10"
    // becomes "add 1-10". The group g2 has no VLAN and so no line.
    EXPECT_EQ(r.text, kHeaderLine +
                          "1 switchport protected-port\n"
                          "1 switchport community 3\n"
                          "1 switchport protected gigabitethernet 1/0/24\n"
                          "1 no switchport default-vlan tagged\n"
                          "1 switchport forbidden default-vlan\n"
                          "1 switchport mode general\n"
                          "1 switchport general pvid 10\n"
                          "1 switchport trunk native-vlan 20\n"
                          "1 switchport access vlan 30\n"
                          "1 switchport general ingress-filtering disable\n"
                          "1 switchport general acceptable-frame-type tagged\n"
                          "1 switchport dot1q ethertype egress stag 0x88a8\n"
                          "1 switchport trunk allowed vlan add 1-10\n"
                          "1 switchport trunk allowed vlan auto-all\n"
                          "1 switchport general allowed vlan add 11,12 tagged\n"
                          "1 switchport general allowed vlan add 13 untagged\n"
                          "1 switchport general allowed vlan auto-all untagged\n"
                          "1 switchport general macs-group g1 vlan 40\n"
                          "1 service-acl mac input m1\n"
                          "1 service-acl mac output m2\n"
                          "1 service-acl ip input a1\n"
                          "1 service-acl ip output a2\n"
                          "1 switchport e1 slot 1\n"
                          "1 switchport e1 timeslots 1-31\n"
                          "1 switchport e1 unframed\n"
                          "1 switchport e1 framing crc4\n"
                          "1 switchport e1 clock source line\n"
                          "1 switchport e1 linecode hdb3\n"
                          "1 switchport e1 crc 4\n"
                          "1 switchport e1 invert data\n");
}

TEST(Switchport, ModesTheModelLacks)
{
    {
        // Trunk only: no general rows, and a MAC group only in software.
        test::Env features("TARNIX_FEATURES", "SW-PORT-MODE-TRUNK");
        // The access VLAN is dropped along with the general rows, as is "protocol", so of nine
        // keys just the native VLAN is left. The call still succeeds: a row that the model lacks
        // is skipped and is no error.
        auto r = switchport(R"({"pvid": 1, "trunk-native-vlan": 2, "access-vlan": 3, "ingress-filtering": true,
                                "frame-types": "all", "protocol": "p", "taggeds": "vlan 1", "untaggeds": "vlan 2",
                                "general-auto-all": "disabled"})");
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kHeaderLine + "1 switchport trunk native-vlan 2\n");
        // A MAC group with its VLAN opens the block even where no line follows.
        r = switchport(R"({"mac-groups": {"g1": {"vlan": 4}}})");
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kHeaderLine);
    }
    // The inner scope has ended the first Env before this one is made. Here the MAC group prints
    // although general mode is not named, because the software feature alone is enough for it,
    // while the trunk list is dropped for want of trunk mode.
    test::Env features("TARNIX_FEATURES", "SW-MAC-GROUPS-SOFTWARE,SW-PORT-MODE-ACCESS");
    auto r = switchport(R"({"access-vlan": 3, "trunk-allowed-vlans": "vlan 1", "mac-groups": {"g1": {"vlan": 4}}})");
    EXPECT_EQ(r.text, kHeaderLine + "1 switchport access vlan 3\n1 switchport macs-group g1 vlan 4\n");
}

TEST(Switchport, ScannedListsAndTexts)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // 600 characters exceed both limits below: a VLAN list keeps its first 511 and the timeslots
    // keep 63. The rest is cut off without an error, and the leading word does not count towards
    // the limit.
    const std::string long_list(600, '1');
    struct Case {
        std::string json, text;
    } cases[] = {
        // A list that does not begin with its word prints nothing and leaves the block closed.
        {R"({"trunk-allowed-vlans": "1-10", "e1-timeslots": "1-31"})", ""},
        {R"({"taggeds": "vlan 1-3 5"})", kHeaderLine + "1 switchport general allowed vlan add 1-3 tagged\n"},
        {R"({"trunk-allowed-vlans": "vlan )" + long_list + "\"}",
         kHeaderLine + "1 switchport trunk allowed vlan add " + long_list.substr(0, 511) + "\n"},
        {R"({"e1-timeslots": "timeslots )" + long_list + "\"}",
         kHeaderLine + "1 switchport e1 timeslots " + long_list.substr(0, 63) + "\n"},
        {R"({"trunk-auto-all": "disabled"})", kHeaderLine + "1 no switchport trunk allowed vlan auto-all\n"},
        // A third text opens the block without a line.
        {R"({"trunk-auto-all": "all"})", kHeaderLine},
        {R"({"general-auto-all": "disabled"})", kHeaderLine + "1 no switchport general allowed vlan auto-all\n"},
        {R"({"ingress-filtering": true, "e1-framing": true, "e1-master": 1, "e1-framing-crc4": false})",
         kHeaderLine +
             "1 no switchport general ingress-filtering disable\n1 no switchport e1 unframed\n"
             "1 switchport e1 framing no-crc4\n1 switchport e1 clock source internal\n"},
        {R"({"protected-port": "yes", "e1-invert": false})",
         kHeaderLine + "1 no switchport protected-port\n1 no switchport e1 invert data\n"},
        {R"({"mac-groups": {"g1": {}, "g2": {}}})", ""},
    };
    for (const Case &c : cases) {
        auto r = switchport(c.json.c_str());
        EXPECT_EQ(r.rc, 0) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
    }
}

TEST(Switchport, LevelRuleAndFlags)
{
    auto node = parse(R"({"mode": "access"})");
    // This frame counts as already open, so no header comes out and the row stands alone, one
    // level below the frame's 0.
    Frame open{0, 1, 0};
    auto r = switchport(node.get(), open);
    EXPECT_EQ(r.text, "1 switchport mode access\n");
    EXPECT_EQ(open.level, 0);
    Frame nested{2, 0, 0};
    r = switchport(node.get(), nested);
    // The header is printed at the frame's own level 2 and the row at 3. Opening the block sets
    // both flags, which tells the caller that it has a block to close, and leaves the level as it
    // was.
    EXPECT_EQ(r.text, std::string("2 ") + kHeader + "\n3 switchport mode access\n");
    EXPECT_EQ(nested.is_printed, 1);
    EXPECT_EQ(nested.outer, 1);
    EXPECT_EQ(nested.level, 2);
}

TEST(Switchport, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    struct Case {
        const char *json;
        // The text is what was printed before the failure. Rows print as they are reached, so a
        // bad group g1 leaves the header and the mode row standing, while a bad "mode" fails
        // before the header. The number in brackets is the cJSON type: 8 is a number, 32 an array.
        std::string text, log;
    } cases[] = {
        {"[]", "", "unknown subelement type in 'interfaces' object(32)\n"},
        {R"({"mac-groups": 1})", "", "bad type for object value mac-groups (8)"},
        {R"({"mode": "trunk", "mac-groups": {"g1": 1}})", kHeaderLine + "1 switchport mode trunk\n",
         "bad type for object value g1 (8)"},
        {R"({"mode": 1})", "", "bad type for string value mode (8)"},
        {R"({"taggeds": 1})", "", "bad type for string value taggeds (8)"},
    };
    for (const Case &c : cases) {
        auto r = switchport(c.json);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_switchport", c.log)}) << c.json;
    }
    Frame frame;
    // The Frame as second argument selects the overload that takes a node, so the null reaches the
    // printer itself and is not parsed as text.
    auto r = switchport(nullptr, frame);
    expect_missing(r, "switch_port_json");
    // Call 0 prints the header and call 1 the community row, which comes first although "mode"
    // stands before it in the JSON: the rows follow the table, not the document. The answered line
    // is still in the text, and "mode" is never printed.
    r = switchport(R"({"mode": "a", "community": 1})", 1, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.text, kHeaderLine + "1 switchport community 1\n");
    // An answer of 2 cuts the output at the same place as 1 did, but counts as a failure: the
    // result is -1 and an error line is logged.
    r = switchport(R"({"mode": "a", "community": 1})", 1, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("parse_switchport")});
}
