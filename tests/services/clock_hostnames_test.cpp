// The time zone and the host names: the GMT forms, the unit of a stack
// member, the empty line without host names, and the failures.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

TEST(Clock, TimeZoneForms)
{
    // The printed offset carries a sign in each form, so "GMT" and "GMT+0" both give +0. Without
    // "tz_name" nothing is printed, not even the closing empty line.
    expect_texts({
        {"east of GMT", doc("clock", R"({"tz_name": "GMT+3"})"), "0 clock timezone gmt +3\n0 \n"},
        {"west of GMT", doc("clock", R"({"tz_name": "GMT-5"})"), "0 clock timezone gmt -5\n0 \n"},
        {"GMT itself", doc("clock", R"({"tz_name": "GMT"})"), "0 clock timezone gmt +0\n0 \n"},
        {"GMT plus nothing", doc("clock", R"({"tz_name": "GMT+0"})"), "0 clock timezone gmt +0\n0 \n"},
        {"no time zone", doc("clock", "{}"), ""},
    });
    for (int category : {CATEGORY_VRF, CATEGORY_CLOCK_NTP})
        EXPECT_EQ(convert(doc("clock", R"({"tz_name": "GMT+3"})"), category).text, "0 clock timezone gmt +3\n0 \n");
    EXPECT_EQ(convert(doc("clock", R"({"tz_name": "GMT+3"})"), CATEGORY_DNS).text, "");
}

TEST(Clock, NamesOutsideTheForms)
{
    // Each name misses the accepted forms in its own way: no digits after the sign, a second sign,
    // text before or after, a blank instead of a sign, or, in the last one, an offset too large
    // for a 32-bit integer.
    for (const char *name : {"UTC", "GMT+", "GMT+x", "GMT+-3", "XGMT+3", "GMT+3h", "GMT 3", "GMT+99999999999"}) {
        const Json clock = parse(std::string(R"({"tz_name": ")") + name + "\"}");
        // Called without the dispatcher, so the log holds the printer's own line and no step line.
        const test::Result r = call([&](config_print_cb cb, void *c) { return parse_clock(0, clock.get(), cb, c); });
        EXPECT_EQ(r.rc, -1) << name;
        EXPECT_EQ(r.text, "") << name;
        EXPECT_EQ(r.logs,
                  (std::vector<std::string>{log_line("parse_clock", "bad type for object value tz_name (16)\n")}))
            << name;
    }
    // A value that is not a string fails earlier, at the type check, with a different message from
    // that of an unreadable name.
    expect_step_failures(
        {{doc("clock", R"({"tz_name": 3})"), log_line("parse_clock", "bad type for string value tz_name (8)"),
          "cJSON_Parse clock failed", ""}});
}

TEST(Hostnames, NamesAndUnits)
{
    // "u1 edge-a" is split into unit 1 and the name edge-a; a key without such a prefix prints no
    // unit. Unlike the clock, an empty object still yields the closing line.
    expect_texts({
        {"one name", doc("hostnames", R"({"edge": {}})"), "0 hostname edge\n0 \n"},
        {"a stack", doc("hostnames", R"({"u1 edge-a": {}, "u2 edge-b": {}})"),
         "0 hostname edge-a unit 1\n0 hostname edge-b unit 2\n0 \n"},
        {"no member", doc("hostnames", "{}"), "0 \n"},
    });
    EXPECT_EQ(convert(doc("hostnames", R"({"edge": {}})"), CATEGORY_HOSTNAMES).text, "0 hostname edge\n0 \n");
    EXPECT_EQ(convert(doc("hostnames", R"({"edge": {}})"), CATEGORY_DNS).text, "");
    // A null section is treated like an empty object, and the closing line takes the caller's
    // level, here 2.
    const test::Result none = call([](config_print_cb cb, void *c) { return parse_hostnames(2, nullptr, cb, c); });
    EXPECT_EQ(none.rc, 0);
    EXPECT_EQ(none.text, "2 \n");
}

TEST(Hostnames, Failures)
{
    const char *const step = "cJSON_Parse hostname failed";
    // Members are checked one at a time while printing, so the line of "edge" is already out when
    // "core" fails. "u3 " has a unit but no name and the empty key has neither, so splitting the
    // key fails; "edge one" is refused as a key because of its blank.
    expect_step_failures({
        {doc("hostnames", R"({"edge": {}, "core": "x"})"),
         log_line("parse_hostnames", "bad type for object value core (16)"), step, "0 hostname edge\n"},
        {doc("hostnames", R"({"u3 ": {}})"), log_line("parse_hostnames", "KVTobject_obj_name_with_unit_parse failed"),
         step, ""},
        {doc("hostnames", R"({"": {}})"), log_line("parse_hostnames", "KVTobject_obj_name_with_unit_parse failed"),
         step, ""},
        {doc("hostnames", R"({"edge one": {}})"),
         log_line("parse_hostnames", "bad key 'edge one' in 'hostnames' object"), step, ""},
    });
}

TEST(ClockAndHostnames, EveryLineStopsAndFails)
{
    // One name with a unit and one without, so both forms of the line are interrupted.
    expect_every_answer(doc("hostnames", R"({"u1 a": {}, "b": {}})"), "cJSON_Parse hostname failed");
    expect_every_answer(doc("clock", R"({"tz_name": "GMT-2"})"), "cJSON_Parse clock failed");
}
