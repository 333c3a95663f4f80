// What the interface tests share: documents, direct printer calls with a
// fresh capture, and the library's log and check lines as they are written.
#pragma once

#include <gtest/gtest.h>

#include <KVTconfig.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "support/capture.h"

namespace iface_test {

using Json = std::unique_ptr<cJSON, void (*)(cJSON *)>;

inline Json parse(const std::string &text)
{
    Json json(cJSON_Parse(text.c_str()), cJSON_Delete);
    EXPECT_TRUE(json) << text;
    return json;
}

// Runs `call(print_func, cookie)` and gives what it printed and logged.
template <class F>
test::Result run(F call, int answer_at = -1, int answer = 0)
{
    test::Capture capture;
    capture.answer_at = answer_at;
    capture.answer = answer;
    test::clear_logs();
    const int rc = call(test::Capture::print, &capture);
    return {rc, capture.text(), test::log_lines(), test::syslog_lines()};
}

// One gated log line as the library writes it.
inline std::string log(const std::string &func, const std::string &message)
{
    return "%TARNIX-W-ERR: <" + func + "> " + message;
}

// "print error" names its source line, which the tests leave out: such a
// line reads "<func:#> print error" here.
inline std::vector<std::string> logs_of(const test::Result &r)
{
    static const std::regex line_number(R"(^(%TARNIX-W-ERR: <[A-Za-z_0-9]+):[0-9]+>)");
    std::vector<std::string> out;
    for (const std::string &line : r.logs)
        out.push_back(std::regex_replace(line, line_number, "$1:#>"));
    return out;
}

inline std::string print_error(const std::string &func)
{
    return "%TARNIX-W-ERR: <" + func + ":#> print error";
}

// A check line of syslog, without the process name, id and source line:
// "func: IS_EQ check failed: ...".
inline std::vector<std::string> checks_of(const test::Result &r)
{
    static const std::regex prefix(R"(^<[^>]*\(\d+\):([A-Za-z_0-9]+):\d+> )");
    std::vector<std::string> out;
    for (const std::string &line : r.syslogs)
        out.push_back(std::regex_replace(line, prefix, "$1: "));
    return out;
}

// A descriptor as the platform parses it.
inline iface_desc desc_of(const char *name)
{
    iface_desc desc = IFACE_DESC_PRESET;
    EXPECT_EQ(KVTconfig_iface_parse_desc(name, &desc), 0) << name;
    return desc;
}

// The lines a failed port adds on its way up through the dispatchers.
inline std::vector<std::string> port_failed(std::vector<std::string> lines)
{
    lines.push_back(log("parse_ifaces_ports", "can't parse phy_iface\n"));
    lines.push_back(log("parse_iface", "can't parse ifaces ports\n"));
    lines.push_back(log("parse_json_config_by_categorie", "cJSON_Parse iface failed"));
    return lines;
}

// The same for a failure of the dispatcher's own passes.
inline std::vector<std::string> iface_failed(std::vector<std::string> lines)
{
    lines.push_back(log("parse_json_config_by_categorie", "cJSON_Parse iface failed"));
    return lines;
}

}  // namespace iface_test
