// What the routing tests share: documents around a "routing" object, tables
// of (document, category, text) and of failures with their log lines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/capture.h"

namespace routing_test {

// {"routing": {MEMBERS}} with more root members after it.
inline std::string routing_doc(const std::string &members, const std::string &root = "")
{
    return R"({"routing": {)" + members + "}" + (root.empty() ? "" : ", " + root) + "}";
}

inline std::string log_line(const std::string &func, const std::string &message)
{
    return "%TARNIX-W-ERR: <" + func + "> " + message;
}

// The dispatcher's line after the routing section failed.
inline std::string routing_failed()
{
    return log_line("parse_json_config_by_categorie", "cJSON_Parse routing failed");
}

struct TextCase {
    const char *name;
    std::string json;
    int category;
    std::string text;
};

inline void expect_texts(const std::vector<TextCase> &cases, void *filter = nullptr)
{
    for (const TextCase &c : cases) {
        const test::Result r = test::convert(c.json, c.category, filter);
        EXPECT_EQ(r.rc, 0) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_TRUE(r.logs.empty()) << c.name << ": " << (r.logs.empty() ? "" : r.logs[0]);
    }
}

// A failing document: the text printed before the failure and every log line
// (the dispatcher's own last line included).
struct FailureCase {
    const char *name;
    std::string json;
    std::string text;
    std::vector<std::string> logs;
    int category = 0;
};

inline void expect_failures(const std::vector<FailureCase> &cases)
{
    for (const FailureCase &c : cases) {
        const test::Result r = test::convert(c.json, c.category);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.logs, c.logs) << c.name;
    }
}

// A "print error" line names its function and a source line.
inline bool is_print_error(const std::string &line, const std::string &func)
{
    const std::string start = "%TARNIX-W-ERR: <" + func + ":";
    return line.rfind(start, 0) == 0 && line.size() > 13 && line.compare(line.size() - 13, 13, "> print error") == 0;
}

// Every line of `json`'s text, answered in turn with a stop and with a failure:
// a stop ends the conversion with 1 after that line, a failure with -1 after
// a print error line (and the step lines that follow it).
inline void expect_every_answer(const std::string &json, int category = 0,
                                const std::string &last_log = routing_failed())
{
    const test::Result whole = test::convert(json, category);
    ASSERT_EQ(whole.rc, 0);
    const long count = std::count(whole.text.begin(), whole.text.end(), '\n');
    for (int at = 0; at < count; ++at) {
        const test::Result stop = test::convert(json, category, nullptr, 0, at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_EQ(std::count(stop.text.begin(), stop.text.end(), '\n'), at + 1) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;
        const test::Result fail = test::convert(json, category, nullptr, 0, at, 7);
        EXPECT_EQ(fail.rc, -1) << at;
        EXPECT_EQ(std::count(fail.text.begin(), fail.text.end(), '\n'), at + 1) << at;
        ASSERT_FALSE(fail.logs.empty()) << at;
        EXPECT_NE(fail.logs[0].find("> print error"), std::string::npos) << at << ": " << fail.logs[0];
        EXPECT_EQ(fail.logs.back(), last_log) << at;
    }
}

}  // namespace routing_test
