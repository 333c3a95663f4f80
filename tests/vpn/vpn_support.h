// What the tests of the VPN printers share: a direct call of a security-section
// printer on one member of a document, and the document's root for the
// printers that read other sections.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "switching/switching_support.h"

namespace vpn_test {

using namespace switching_test;

// A printer of one member of "security", called as the security section calls it.
// It prints through test::Capture::print with the cookie it is given.
using MemberPrinter = std::function<int(const cJSON *member, const cJSON *root, void *cookie)>;

// Parses `json` and runs `printer` on its member `key` (null when absent).
inline test::Result run(const std::string &json, const char *key, const MemberPrinter &printer, int answer_at = -1,
                        int answer = 0)
{
    Json root = parse(json);
    const cJSON *member = cJSON_GetObjectItem(root.get(), key);
    return call([&](config_print_cb, void *cookie) { return printer(member, root.get(), cookie); }, answer_at,
                answer);
}

inline MemberPrinter ike(int category = 0, const char *filter = nullptr, int level = 0)
{
    return [=](const cJSON *member, const cJSON *, void *cookie) {
        return parse_security_ike(level, member, test::Capture::print, cookie, category, const_cast<char *>(filter));
    };
}

inline MemberPrinter ipsec(int category = 0, const char *filter = nullptr, int level = 0)
{
    return [=](const cJSON *member, const cJSON *, void *cookie) {
        return parse_security_ipsec(level, member, test::Capture::print, cookie, category, const_cast<char *>(filter));
    };
}

inline MemberPrinter remote_access(int category = 0, int level = 0)
{
    return [=](const cJSON *member, const cJSON *root, void *cookie) {
        return parse_security_remote_access(level, member, test::Capture::print, cookie, category, root);
    };
}

// A case of a direct call: the document, what it prints and its result.
struct Case {
    const char *name;
    std::string json;
    std::string text;
    int rc = 0;
    std::vector<std::string> logs = {};
};

inline void expect_cases(const char *key, const MemberPrinter &printer, const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        const test::Result r = run(c.json, key, printer);
        EXPECT_EQ(r.rc, c.rc) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        if (c.rc != 0 || !c.logs.empty()) {
            EXPECT_EQ(r.logs, c.logs) << c.name;
        }
    }
}

}  // namespace vpn_test

namespace vpn_test {

// Answers 1, then 2 (a failure), at every line of `json`'s full text in turn:
// a stop returns 1 with the lines up to it, a failure -1 with the same lines
// and a print error line; no log line ever holds one of `secrets`.
inline void expect_answers_honoured(const std::string &json, const char *key, const MemberPrinter &printer,
                                    const std::vector<std::string> &secrets = {})
{
    const test::Result full = run(json, key, printer);
    ASSERT_EQ(full.rc, 0);
    const size_t count = static_cast<size_t>(std::count(full.text.begin(), full.text.end(), '\n'));
    ASSERT_GT(count, 0u);
    for (size_t at = 0; at < count; ++at) {
        const std::string upto = text_upto(full.text, at);
        const test::Result stopped = run(json, key, printer, static_cast<int>(at), 1);
        EXPECT_EQ(stopped.rc, 1) << "stop at line " << at;
        EXPECT_EQ(stopped.text, upto) << "stop at line " << at;
        EXPECT_TRUE(stopped.logs.empty()) << "stop at line " << at;
        const test::Result failed = run(json, key, printer, static_cast<int>(at), 2);
        EXPECT_EQ(failed.rc, -1) << "failure at line " << at;
        EXPECT_EQ(failed.text, upto) << "failure at line " << at;
        ASSERT_FALSE(failed.logs.empty()) << "failure at line " << at;
        EXPECT_NE(failed.logs.front().find("print error"), std::string::npos) << failed.logs.front();
        for (const std::string &line : failed.logs)
            for (const std::string &secret : secrets)
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace vpn_test

namespace vpn_test {

// A document whose conversion fails after `text` with exactly `logs`.
struct ConversionFailure {
    const char *name;
    std::string json;
    std::string text;
    std::vector<std::string> logs;
};

inline void expect_conversion_failures(const std::vector<ConversionFailure> &cases)
{
    for (const ConversionFailure &c : cases) {
        const test::Result r = convert(c.json);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.logs, c.logs) << c.name;
    }
}

// The conversion of `json` answered 1, then 2, at each of its lines: a stop
// returns 1 with the lines up to it and no log line, a failure -1 with the
// same lines; no log line holds one of `secrets`.
inline void expect_conversion_answers_honoured(const std::string &json, const std::vector<std::string> &secrets = {})
{
    const test::Result full = convert(json);
    ASSERT_EQ(full.rc, 0);
    const size_t count = static_cast<size_t>(std::count(full.text.begin(), full.text.end(), '\n'));
    for (size_t at = 0; at < count; ++at) {
        const test::Result stopped = convert(json, 0, nullptr, 0, static_cast<int>(at), 1);
        EXPECT_EQ(stopped.rc, 1) << at;
        EXPECT_EQ(stopped.text, text_upto(full.text, at)) << at;
        EXPECT_TRUE(stopped.logs.empty()) << at;
        const test::Result failed = convert(json, 0, nullptr, 0, static_cast<int>(at), 2);
        EXPECT_EQ(failed.rc, -1) << at;
        EXPECT_EQ(failed.text, text_upto(full.text, at)) << at;
        for (const std::string &line : failed.logs)
            for (const std::string &secret : secrets)
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace vpn_test
