// What the tests of the static and multipath routes, VRFs, tracks and
// multi-WAN share: documents parsed for direct calls, the calls with a fresh
// capture, and the sweep of stop and failed answers over every printed line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/iface_support.h"

namespace static_test {

using iface_test::expect_missing;
using switching_test::call;
using switching_test::is_print_error;
using switching_test::Json;
using switching_test::parse;
using switching_test::text_upto;

inline std::string log(const std::string &func, const std::string &message)
{
    return switching_test::log_line(func, message);
}

inline size_t line_count(const std::string &text)
{
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// The callback answers 1, then 2, at each line of `text` (what `run` prints
// when every answer is 0): a stop returns 1 at once with the lines up to it and
// no log line; any other answer returns -1 with the same lines, the first log
// line being the print error of the printer named for that line in `funcs`
// (one name for all lines when `funcs` holds one).
template <class F>
void expect_answers(F run, const std::string &text, const std::vector<std::string> &funcs)
{
    const test::Result plain = call(run);
    ASSERT_EQ(plain.rc, 0);
    ASSERT_EQ(plain.text, text);
    const size_t lines = line_count(text);
    ASSERT_TRUE(funcs.size() == 1 || funcs.size() == lines);
    for (size_t at = 0; at < lines; ++at) {
        const test::Result stop = call(run, (int)at, 1);
        EXPECT_EQ(stop.rc, 1) << "stop at " << at;
        EXPECT_EQ(stop.text, text_upto(text, at)) << "stop at " << at;
        EXPECT_TRUE(stop.logs.empty()) << "stop at " << at;

        const test::Result failed = call(run, (int)at, 2);
        EXPECT_EQ(failed.rc, -1) << "failure at " << at;
        EXPECT_EQ(failed.text, text_upto(text, at)) << "failure at " << at;
        const std::string &func = funcs[funcs.size() == 1 ? 0 : at];
        ASSERT_FALSE(failed.logs.empty()) << "failure at " << at;
        EXPECT_TRUE(is_print_error(failed.logs[0], func)) << "failure at " << at << ": " << failed.logs[0];
    }
}

// The log lines after the first, for chains that start with a print error.
inline std::vector<std::string> after_first(const std::vector<std::string> &logs)
{
    return logs.empty() ? logs : std::vector<std::string>(logs.begin() + 1, logs.end());
}

}  // namespace static_test
