// Documents whose keys would forge a command: each must be refused with its
// bad-key line and -1, and no line of the forged command may be printed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/capture.h"

namespace test {

struct ForgedKey {
    const char *name;
    std::string json;
    std::string before;  // the text printed before the refusal
    std::string func;    // the printer that refuses the key
    std::string line;    // its first log line
    int category = 0;
};

// Past `before`, only the empty lines that close sections may follow.
inline bool only_empty_lines(const std::string &text)
{
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (line.empty() || line.back() != ' ' || line.find(' ') != line.size() - 1)
            return false;
        at = end + 1;
    }
    return true;
}

inline void expect_forged_keys(const std::vector<ForgedKey> &cases)
{
    for (const ForgedKey &c : cases) {
        const Result r = convert(c.json, c.category);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text.substr(0, c.before.size()), c.before) << c.name;
        EXPECT_TRUE(r.text.size() >= c.before.size() && only_empty_lines(r.text.substr(c.before.size())))
            << c.name << ": " << r.text;
        ASSERT_FALSE(r.logs.empty()) << c.name;
        EXPECT_EQ(r.logs[0], "%TARNIX-W-ERR: <" + c.func + "> " + c.line) << c.name;
    }
}

// A key of each checked kind that is what it names prints as it always did.
struct NamedKey {
    const char *name;
    std::string json;
    std::string text;
    int category = 0;
};

inline void expect_named_keys(const std::vector<NamedKey> &cases)
{
    for (const NamedKey &c : cases) {
        const Result r = convert(c.json, c.category);
        EXPECT_EQ(r.rc, 0) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_TRUE(r.logs.empty()) << c.name << ": " << (r.logs.empty() ? "" : r.logs[0]);
    }
}

}  // namespace test
