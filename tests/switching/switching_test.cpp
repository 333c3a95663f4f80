// The switching globals: MAC table, error-disable recovery, global backup
// and global port monitoring.
#include <string>
#include <vector>

#include "switching/switching_support.h"

using namespace switching_test;

namespace {

// Checks four small switching sections, each with its own printer: MAC table, error-disable
// recovery, global backup and global port monitoring. One table pairs a document with its
// category, expected text and failure message, and drives both the category test and the test that
// stops or fails at every line. The other tests cover what the table can't show: the order of the
// sections, feature gates, closing lines, null arguments and wrong types. A new row takes part in
// both table tests at once.
struct Section {
    const char *name;
    std::string json;   // the document
    int category;       // its own category
    const char *text;   // what it prints
    const char *failed; // the dispatcher's line after a failure
};

// Each text ends with the section's empty line, which counts as a line in StopAndFailureAnswers.
// In the errdisable row "loopback" has no "enabled" key and prints nothing, while "udld" with
// false prints the "no" form. The last two sections sit under "interfaces" in the JSON but have
// categories of their own.
const Section kSections[] = {
    {"mac table", R"({"mac-table": {"aging-time": 300, "save-secure-freq": 60}})", CATEGORY_MAC_TABLE,
     "0 mac address-table aging-time 300\n0 mac address-table save-secure-freq 60\n0 \n",
     "cJSON_Parse mac table failed"},
    {"errdisable", R"({"errdisable": {"interval": 120, "causes": {"bpduguard": {"enabled": true},
                                      "loopback": {}, "udld": {"enabled": false}}}})",
     CATEGORY_ERRDISABLE,
     "0 errdisable recovery interval 120\n0 errdisable recovery cause bpduguard\n"
     "0 no errdisable recovery cause udld\n0 \n",
     "cJSON_Parse errdisable failed"},
    {"global backup", R"({"interfaces": {"global-backup": {"preemption": true, "mac-duplicate": 3,
                                                            "mac-per-second": 400}}})",
     CATEGORY_BACKUP,
     "0 backup-interface preemption\n0 backup-interface mac-duplicate 3\n0 backup-interface mac-per-second 400\n0 \n",
     "cJSON_Parse parse_global_backup failed"},
    {"global monitor", R"({"interfaces": {"global-monitor": {"remote-vlan-rx": 10, "remote-vlan-tx": 11,
                                                              "mode": "rspan"}}})",
     CATEGORY_PORT_MONITOR,
     "0 port monitor remote vlan 10 rx\n0 port monitor remote vlan 11 tx\n0 port monitor mode rspan\n0 \n",
     "cJSON_Parse parse_global_monitor failed"},
};

}  // namespace

TEST(SwitchingGlobals, EachSectionForItsCategories)
{
    for (const Section &s : kSections) {
        // The cast gives both elements the type int, since a braced list in a range-for needs one
        // common type.
        for (int category : {(int)CATEGORY_ALL, s.category}) {
            auto r = convert(s.json, category);
            EXPECT_EQ(r.rc, 0) << s.name;
            EXPECT_EQ(r.text, s.text) << s.name << " " << category;
        }
        // CATEGORY_INTERFACES matters here: it must not bring out the backup and monitor sections,
        // although their JSON lies inside "interfaces".
        for (int category : {CATEGORY_VLANS, CATEGORY_INTERFACES, CATEGORY_SYSTEM})
            EXPECT_EQ(convert(s.json, category).text, "") << s.name << " " << category;
    }
}

// The order of the steps is fixed and differs from that of the document: errdisable, backup,
// monitor, then MAC table. The first empty line belongs to the errdisable object, which has no
// keys; backup is printed before monitor although it comes after it in the JSON.
TEST(SwitchingGlobals, TheOrderOfTheSteps)
{
    auto r = convert(R"({"mac-table": {"aging-time": 1}, "errdisable": {},
                         "interfaces": {"global-monitor": {"mode": "m"}, "global-backup": {"mac-duplicate": 2}}})");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text,
              "0 \n"
              "0 backup-interface mac-duplicate 2\n0 \n"
              "0 port monitor mode m\n0 \n"
              "0 mac address-table aging-time 1\n0 \n");
}

// A gate can cover a whole section or a single key. Errdisable and global backup vanish
// completely, closing line included, while the MAC table loses only "save-secure-freq". That key
// isn't type-checked either: the string "x" passes without an error, and as no line was printed,
// no empty line follows.
TEST(SwitchingGlobals, FeatureGates)
{
    test::Env features("TARNIX_FEATURES", "SPANNING-TREE-GLOBAL");
    expect_texts({
        {"mac table without port security", R"({"mac-table": {"aging-time": 300, "save-secure-freq": 60}})",
         "0 mac address-table aging-time 300\n0 \n"},
        {"only save-secure-freq", R"({"mac-table": {"save-secure-freq": "x"}})", ""},
        {"errdisable without bpduguard", R"({"errdisable": {"interval": 1}})", ""},
        {"global backup without dual homing", R"({"interfaces": {"global-backup": {"preemption": true}}})", ""},
        // Without RSPAN the remote VLANs are not looked at, whatever their type.
        {"global monitor without rspan", R"({"interfaces": {"global-monitor": {"remote-vlan-rx": "x", "mode": "m"}}})",
         "0 port monitor mode m\n0 \n"},
    });
}

// A cause without "enabled" prints no line of its own, so only the closing one is left. Preemption
// set to false does count as a line, because it prints the "no" form, and so the empty line
// follows it.
TEST(SwitchingGlobals, TheEmptyLines)
{
    struct Case {
        std::string json;
        const char *text;
    } cases[] = {
        // The error-disable section always ends with one, the others only after a line.
        {R"({"errdisable": {}})", "0 \n"},
        {R"({"errdisable": {"causes": {"x": {}}}})", "0 \n"},
        {R"({"mac-table": {}})", ""},
        {R"({"interfaces": {"global-backup": {}}})", ""},
        {R"({"interfaces": {"global-monitor": {}}})", ""},
        {R"({"interfaces": {"global-backup": {"preemption": false}}})", "0 no backup-interface preemption\n0 \n"},
    };
    for (const Case &c : cases) {
        auto r = convert(c.json);
        EXPECT_EQ(r.rc, 0) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
    }
}

// Three of the printers take a null section as nothing to print. parse_errdisable instead requires
// its JSON and cookie: it returns -1 and names the null pointer in a syslog line. Its cookie is
// the last argument, after an extra one that the other printers don't have.
TEST(SwitchingGlobals, DirectCalls)
{
    EXPECT_EQ(call([](config_print_cb cb, void *c) { return parse_mac_table(0, nullptr, cb, c); }).text, "");
    EXPECT_EQ(call([](config_print_cb cb, void *c) { return parse_global_backup(0, nullptr, cb, c); }).text, "");
    EXPECT_EQ(call([](config_print_cb cb, void *c) { return parse_global_monitor(0, nullptr, cb, c); }).text, "");

    // Used by two of the calls below, so it has to live until the one with the null cookie has
    // returned.
    cJSON *empty = cJSON_CreateObject();
    auto at_level = call([&](config_print_cb cb, void *c) { return parse_errdisable(3, empty, cb, 0, c); });
    EXPECT_EQ(at_level.rc, 0);
    EXPECT_EQ(at_level.text, "3 \n");

    auto no_json = call([](config_print_cb cb, void *c) { return parse_errdisable(0, nullptr, cb, 0, c); });
    EXPECT_EQ(no_json.rc, -1);
    ASSERT_EQ(no_json.syslogs.size(), 1u);
    EXPECT_NE(no_json.syslogs[0].find(":parse_errdisable:"), std::string::npos) << no_json.syslogs[0];
    EXPECT_NE(no_json.syslogs[0].find("> PTR_IS_NULL: json"), std::string::npos) << no_json.syslogs[0];

    // The lambda keeps the real callback but drops the cookie it is given and passes null. The
    // same empty object printed its closing line above; here nothing is printed, so the cookie is
    // checked before the first line.
    auto no_cookie = call([&](config_print_cb cb, void *) { return parse_errdisable(0, empty, cb, 0, nullptr); });
    EXPECT_EQ(no_cookie.rc, -1);
    EXPECT_EQ(no_cookie.text, "");
    ASSERT_EQ(no_cookie.syslogs.size(), 1u);
    EXPECT_NE(no_cookie.syslogs[0].find("> PTR_IS_NULL: cookie"), std::string::npos) << no_cookie.syslogs[0];
    cJSON_Delete(empty);
}

// The number in a log line is cJSON's type code: 1 false, 2 true, 8 number, 16 string, 32 array.
// Values are checked one at a time as printing goes on, so lines already printed stay in the text:
// cause "a" is out before "b" fails. The closing empty line doesn't follow a failure.
TEST(SwitchingGlobals, WrongTypes)
{
    expect_step_failures({
        {R"({"mac-table": {"aging-time": "300"}})", log_line("parse_mac_table", "bad type for integer value aging-time (16)"),
         "cJSON_Parse mac table failed", ""},
        {R"({"mac-table": {"aging-time": 1, "save-secure-freq": true}})",
         log_line("parse_mac_table", "bad type for integer value save-secure-freq (2)"), "cJSON_Parse mac table failed",
         "0 mac address-table aging-time 1\n"},
        {R"({"errdisable": {"interval": "1"}})", log_line("parse_errdisable", "bad type for integer value interval (16)"),
         "cJSON_Parse errdisable failed", ""},
        {R"({"errdisable": {"causes": []}})", log_line("parse_errdisable", "bad type for object value causes (32)"),
         "cJSON_Parse errdisable failed", ""},
        {R"({"errdisable": {"causes": {"a": {"enabled": true}, "b": 1}}})",
         log_line("parse_errdisable", "bad type for object value b (8)"), "cJSON_Parse errdisable failed",
         "0 errdisable recovery cause a\n"},
        {R"({"errdisable": {"causes": {"a": {"enabled": 1}}}})",
         log_line("parse_errdisable", "bad type for boolean value enabled (8)"), "cJSON_Parse errdisable failed", ""},
        {R"({"interfaces": {"global-backup": {"preemption": "yes"}}})",
         log_line("parse_global_backup", "bad type for boolean value preemption (16)"),
         "cJSON_Parse parse_global_backup failed", ""},
        {R"({"interfaces": {"global-backup": {"mac-per-second": false}}})",
         log_line("parse_global_backup", "bad type for integer value mac-per-second (1)"),
         "cJSON_Parse parse_global_backup failed", ""},
        {R"({"interfaces": {"global-monitor": {"remote-vlan-tx": "x"}}})",
         log_line("parse_global_monitor", "bad type for integer value remote-vlan-tx (16)"),
         "cJSON_Parse parse_global_monitor failed", ""},
        {R"({"interfaces": {"global-monitor": {"mode": 1}}})",
         log_line("parse_global_monitor", "bad type for string value mode (8)"),
         "cJSON_Parse parse_global_monitor failed", ""},
    });
}

// Answers at each line of each section in turn, the closing empty line included, first with a stop
// and then with a failure.
TEST(SwitchingGlobals, StopAndFailureAnswers)
{
    for (const Section &s : kSections) {
        const std::string text = s.text;
        int lines = 0;
        for (char ch : text)
            lines += ch == '\n';
        // The print error names the function that failed, so its name is derived from the
        // category. The last branch takes whatever is left, which is right only while port
        // monitoring is the one remaining row; a new section needs a branch of its own.
        const std::string func = std::string("parse_") + (s.category == CATEGORY_MAC_TABLE     ? "mac_table"
                                                          : s.category == CATEGORY_ERRDISABLE ? "errdisable"
                                                          : s.category == CATEGORY_BACKUP     ? "global_backup"
                                                                                              : "global_monitor");
        for (int at = 0; at < lines; ++at) {
            // A stop is no error: the result is 1, nothing is logged, and the text includes the
            // answered line. At index 1 of the MAC table that is both settings without the empty
            // line.
            auto stop = convert(s.json, 0, nullptr, 0, at, 1);
            EXPECT_EQ(stop.rc, 1) << s.name << at;
            EXPECT_TRUE(stop.logs.empty()) << s.name << at;
            EXPECT_EQ(stop.text, text_upto(text, at)) << s.name << at;

            auto fail = convert(s.json, 0, nullptr, 0, at, 2);
            EXPECT_EQ(fail.rc, -1) << s.name << at;
            // Asserted, not just expected, because the next checks index both entries: the
            // printer's own error, then the dispatcher's message from the table.
            ASSERT_EQ(fail.logs.size(), 2u) << s.name << at;
            EXPECT_TRUE(is_print_error(fail.logs[0], func)) << fail.logs[0];
            EXPECT_EQ(fail.logs[1], step_failed(s.failed));
        }
    }
}
