// What the service tests share: the direct-call and log-line helpers of the
// switching tests, and documents built around one section.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "switching/switching_support.h"

namespace services_test {

using namespace switching_test;

// {"<section>": <body>}
inline std::string doc(const std::string &section, const std::string &body)
{
    return "{\"" + section + "\": " + body + "}";
}

// Every line of a document's text, answered in turn with 1 (the lines up to
// it and 1) and with 2 (the print error line, the printer's chain, the
// dispatcher's `step` line, and -1; a line the dispatcher prints itself fails
// with its print error line alone).
inline void expect_every_answer(const std::string &json, const char *step, int category = 0, void *filter = nullptr)
{
    const test::Result whole = test::convert(json, category, filter);
    ASSERT_EQ(whole.rc, 0);
    const size_t lines = (size_t)std::count(whole.text.begin(), whole.text.end(), '\n');
    for (size_t at = 0; at < lines; ++at) {
        const test::Result stop = test::convert(json, category, filter, 0, (int)at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_EQ(stop.text, text_upto(whole.text, at)) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;
        const test::Result fail = test::convert(json, category, filter, 0, (int)at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        EXPECT_EQ(fail.text, text_upto(whole.text, at)) << at;
        ASSERT_FALSE(fail.logs.empty()) << at;
        EXPECT_NE(fail.logs.front().find("print error"), std::string::npos) << at << fail.logs.front();
        // A line of the dispatcher's own (a closing empty line) fails alone.
        if (fail.logs.size() > 1)
            EXPECT_EQ(fail.logs.back(), step_failed(step)) << at;
        else
            EXPECT_TRUE(is_print_error(fail.logs.front(), "parse_json_config_by_categorie")) << at;
    }
}

}  // namespace services_test
