// What the security tests share: the conversion with a fresh capture, the
// log lines as the library writes them, and the answers of the callback
// tried on every line of a text.
#pragma once

#include <string>
#include <vector>

#include "switching/switching_support.h"

namespace security_test {

using switching_test::call;
using switching_test::Json;
using switching_test::is_print_error;
using switching_test::log_line;
using switching_test::parse;
using switching_test::step_failed;
using switching_test::text_upto;
using test::convert;

inline size_t line_count(const std::string &text)
{
    size_t count = 0;
    for (char c : text)
        count += c == '\n';
    return count;
}

// A document, named for what it shows, its category and the text it converts to.
struct TextCase {
    const char *name;
    std::string json;
    int category;
    std::string text;
};

inline void expect_texts(const std::vector<TextCase> &cases, void *filter = nullptr)
{
    for (const TextCase &c : cases) {
        const test::Result r = convert(c.json, c.category, filter);
        EXPECT_EQ(r.rc, 0) << c.name << "\n" << (r.logs.empty() ? "" : r.logs.back());
        EXPECT_EQ(r.text, c.text) << c.name;
    }
}

// A document whose conversion fails: its text up to the failure and its log lines, the dispatcher's last.
struct FailureCase {
    const char *name;
    std::string json;
    int category;
    std::string text;
    std::vector<std::string> logs;
};

inline void expect_failures(const std::vector<FailureCase> &cases)
{
    for (const FailureCase &c : cases) {
        const test::Result r = convert(c.json, c.category);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.logs, c.logs) << c.name;
    }
}

// Every line of the document's text answered 1 stops the conversion there
// without a log line; answered 2 fails it after a print error line of
// `printer` (one of `printers`) and the dispatcher's `step` line. The last
// `dispatcher_lines` lines are the dispatcher's own and are not tried.
inline void expect_answers(const std::string &json, int category, const std::string &step,
                           const std::vector<std::string> &printers, void *filter = nullptr,
                           size_t dispatcher_lines = 0)
{
    const test::Result whole = convert(json, category, filter);
    ASSERT_EQ(whole.rc, 0) << json;
    const size_t count = line_count(whole.text) - dispatcher_lines;
    ASSERT_GT(count, 0u);
    for (size_t at = 0; at < count; ++at) {
        const test::Result stop = convert(json, category, filter, 0, (int)at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_EQ(stop.text, text_upto(whole.text, at)) << at;
        EXPECT_TRUE(stop.logs.empty()) << at << " " << stop.logs.front();

        const test::Result fail = convert(json, category, filter, 0, (int)at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        EXPECT_EQ(fail.text, text_upto(whole.text, at)) << at;
        ASSERT_GE(fail.logs.size(), 2u) << at;
        bool named = false;
        for (const std::string &printer : printers)
            named = named || is_print_error(fail.logs.front(), printer);
        EXPECT_TRUE(named) << at << " " << fail.logs.front();
        EXPECT_EQ(fail.logs.back(), step_failed(step)) << at;
    }
}

// A printer called directly, `run(json, answer_at, answer)`: every line
// answered 1 stops there without a log line; answered 2 fails after a print
// error line of one of `printers`.
template <class F>
void expect_direct_answers(const std::string &json, F run, const std::vector<std::string> &printers)
{
    const test::Result whole = run(json, -1, 0);
    ASSERT_EQ(whole.rc, 0);
    for (size_t at = 0; at < line_count(whole.text); ++at) {
        const test::Result stop = run(json, (int)at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_EQ(stop.text, text_upto(whole.text, at)) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;
        const test::Result fail = run(json, (int)at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        EXPECT_EQ(fail.text, text_upto(whole.text, at)) << at;
        ASSERT_FALSE(fail.logs.empty()) << at;
        bool named = false;
        for (const std::string &printer : printers)
            named = named || is_print_error(fail.logs.front(), printer);
        EXPECT_TRUE(named) << at << " " << fail.logs.front();
    }
}

}  // namespace security_test
