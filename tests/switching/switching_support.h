// What the tests of the switching sections share: a direct printer call with
// a fresh capture, and the library's log lines as they are written.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/capture.h"

namespace switching_test {

// The switching tests call the conversion unqualified (`using namespace switching_test;`).
using test::convert;

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

inline Json parse(const std::string &text)
{
    Json json(cJSON_Parse(text.c_str()), cJSON_Delete);
    EXPECT_TRUE(json) << text;
    return json;
}

// Runs `call(print_func, cookie)` and gives what it printed and logged.
template <class F>
test::Result call(F call, int answer_at = -1, int answer = 0)
{
    test::Capture capture;
    capture.answer_at = answer_at;
    capture.answer = answer;
    test::clear_logs();
    const int rc = call(test::Capture::print, &capture);
    return {rc, capture.text(), test::log_lines(), test::syslog_lines()};
}

// One gated log line as the library writes it.
inline std::string log_line(const std::string &func, const std::string &message)
{
    return "%TARNIX-W-ERR: <" + func + "> " + message;
}

// The dispatcher's own line after a section printer failed.
inline std::string step_failed(const std::string &message)
{
    return log_line("parse_json_config_by_categorie", message);
}

// A "print error" line names its function and a source line.
inline bool is_print_error(const std::string &line, const std::string &func)
{
    return line.rfind("%TARNIX-W-ERR: <" + func + ":", 0) == 0 && line.size() > 13 &&
           line.compare(line.size() - 13, 13, "> print error") == 0;
}

// A document, named for what it shows, and the text its conversion prints.
struct TextCase {
    const char *name;
    std::string json;
    const char *text;
};

// Each document converts to its text with 0.
inline void expect_texts(const std::vector<TextCase> &cases)
{
    for (const TextCase &c : cases) {
        const test::Result r = test::convert(c.json);
        EXPECT_EQ(r.rc, 0) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
    }
}

// A document whose conversion fails after `text`: the printer's log line,
// then the dispatcher's message `step` after it.
struct StepFailure {
    std::string json;
    std::string log;
    const char *step;
    const char *text;
};

inline void expect_step_failures(const std::vector<StepFailure> &cases)
{
    for (const StepFailure &c : cases) {
        const test::Result r = test::convert(c.json);
        EXPECT_EQ(r.rc, -1) << c.log;
        EXPECT_EQ(r.text, c.text) << c.log;
        EXPECT_EQ(r.logs, (std::vector<std::string>{c.log, step_failed(c.step)}));
    }
}

// The members "vlan <id>": {} of these ids, in this order, comma-separated.
inline std::string vlan_members(const std::vector<int> &ids)
{
    std::string members;
    for (int id : ids)
        members += (members.empty() ? "" : ", ") + std::string("\"vlan ") + std::to_string(id) + "\": {}";
    return members;
}

// The lines of `text` ("level text\n" each) up to and with the one at index
// `last`: what a capture holds when the callback answered on that line.
inline std::string text_upto(const std::string &text, size_t last)
{
    size_t end = 0;
    for (size_t i = 0; i <= last && end < text.size(); ++i)
        end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// `count` ids from `first` on, none consecutive: each a list item of its own.
inline std::vector<int> every_other(int first, int count)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + 2 * i);
    return ids;
}

}  // namespace switching_test
