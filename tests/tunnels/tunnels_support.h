// What the tunnel tests share: documents around one tunnel, its text as the
// whole conversion prints it, and direct calls of the tunnel printers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "switching/switching_support.h"

namespace tunnels_test {

using switching_test::log_line;
using switching_test::parse;
using switching_test::step_failed;

// A document whose "tunnels" hold `members` of the kind object `kind`, with
// more top-level members after them (`rest`, without braces).
inline std::string doc(const std::string &kind, const std::string &members, const std::string &rest = "")
{
    return R"({"tunnels": {")" + kind + R"(": {)" + members + "}}" + (rest.empty() ? "" : ", " + rest) + "}";
}

// The text of a whole conversion with the tunnels' lines: the section's empty line follows them.
inline std::string section(const std::string &lines)
{
    return lines + "0 \n";
}

// A tunnel block: "tunnel <key>" at `level`, the lines, "exit" at 0.
inline std::string block(const std::string &key, const std::string &lines, int level = 0)
{
    return std::to_string(level) + " tunnel " + key + "\n" + lines + "0 exit\n";
}

// A printer of one tunnel node, called directly: (level, node, cb, cookie, root, category).
using Direct = int (*)(int, const cJSON *, config_print_cb, void *, const cJSON *, int);

// The first member of the first kind object of "tunnels" in `root`.
inline const cJSON *first_tunnel(const cJSON *root)
{
    return cJSON_GetObjectItem(root, "tunnels")->child->child;
}

struct DirectCase {
    int category;
    const char *text;
};

// Each category prints its text with 0 when `print` is called on the first tunnel of `json`.
inline void expect_direct(Direct print, const std::string &json, const std::vector<DirectCase> &cases,
                          int level = 0)
{
    auto root = parse(json);
    const cJSON *tunnel = first_tunnel(root.get());
    for (const DirectCase &c : cases) {
        const test::Result r = switching_test::call(
            [&](config_print_cb cb, void *cookie) { return print(level, tunnel, cb, cookie, root.get(), c.category); });
        EXPECT_EQ(r.rc, 0) << "category " << c.category;
        EXPECT_EQ(r.text, c.text) << "category " << c.category;
        EXPECT_TRUE(r.logs.empty()) << "category " << c.category << ": " << (r.logs.empty() ? "" : r.logs[0]);
    }
}

// A conversion that fails: the printer's line, the dispatcher's own line
// for the tunnels step when `from_printer`, then the step's line.
struct Failure {
    const char *name;
    std::string json;
    std::vector<std::string> logs;  // before the step's line
    const char *text;
    int category = 0;
};

inline void expect_failures(const std::vector<Failure> &cases)
{
    for (const Failure &c : cases) {
        const test::Result r = test::convert(c.json, c.category);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        std::vector<std::string> logs = c.logs;
        logs.push_back(step_failed("cJSON_Parse tunnels failed"));
        EXPECT_EQ(r.logs, logs) << c.name;
    }
}

// The lines of the tunnels dispatcher and of the printers it calls.
inline std::string in_tunnels(const std::string &message)
{
    return log_line("parse_tunnels", message);
}

// Every line of `json`'s conversion answered 1 and then 2 in turn: a stop
// returns 1 with the lines up to it, a failure -1 with them and a log.
inline void expect_answers(const std::string &json, int category = 0)
{
    const test::Result full = test::convert(json, category);
    ASSERT_EQ(full.rc, 0);
    const size_t count = std::count(full.text.begin(), full.text.end(), '\n');
    for (size_t at = 0; at < count; ++at) {
        const test::Result stop = test::convert(json, category, nullptr, 0, (int)at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_EQ(stop.text, switching_test::text_upto(full.text, at)) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;
        const test::Result fail = test::convert(json, category, nullptr, 0, (int)at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        EXPECT_EQ(fail.text, switching_test::text_upto(full.text, at)) << at;
        EXPECT_FALSE(fail.logs.empty()) << at;
    }
}

}  // namespace tunnels_test
