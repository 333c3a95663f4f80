// What the interface tests share: documents, direct printer calls with a
// fresh capture, and the library's log and check lines as they are written.
#pragma once

#include <gtest/gtest.h>

#include <KVTconfig.h>

#include <string>
#include <vector>

#include "switching/switching_support.h"
#include "support/capture.h"

namespace iface_test {

using switching_test::Json;
using switching_test::parse;

// Runs `call(print_func, cookie)` and gives what it printed and logged.
template <class F>
test::Result run(F call, int answer_at = -1, int answer = 0)
{
    return switching_test::call(call, answer_at, answer);
}

inline std::string log(const std::string &func, const std::string &message)
{
    return switching_test::log_line(func, message);
}

// The enclosing block that a direct call of an attribute printer works in:
// its header, level, printed flag and section flag.
inline const char *const kHeader = "interface gigabitethernet 1/0/1";
inline const std::string kHeaderLine = std::string("0 ") + kHeader + "\n";

struct Frame {
    int level = 0;
    int is_printed = 0;
    int outer = 0;
};

// The PTR_IS_NULL line of a missing argument (written by `func` when given),
// and no other syslog line.
inline void expect_missing(const test::Result &r, const std::string &name, const std::string &func = "")
{
    EXPECT_EQ(r.rc, -1) << name;
    ASSERT_EQ(r.syslogs.size(), 1u) << name;
    EXPECT_NE(r.syslogs[0].find("> PTR_IS_NULL: " + name), std::string::npos) << r.syslogs[0];
    if (!func.empty()) {
        EXPECT_NE(r.syslogs[0].find(":" + func + ":"), std::string::npos) << r.syslogs[0];
    }
}

// The golden lines of a block up to and with the one at index `last`: what a
// capture holds when the callback answered on that line.
inline std::string lines_upto(const std::vector<std::string> &lines, int last)
{
    std::string text;
    for (int i = 0; i <= last && i < static_cast<int>(lines.size()); ++i)
        text += lines[i];
    return text;
}

// "print error" names its source line, which the tests leave out: such a
// line reads "<func:#> print error" here.
inline std::vector<std::string> logs_of(const test::Result &r)
{
    std::vector<std::string> out;
    for (std::string line : r.logs) {
        // "%TARNIX-W-ERR: <func:123> ..." keeps "<func:#>".
        const size_t open = line.find('<'), close = line.find('>');
        const size_t colon = line.find(':', open);
        if (open != std::string::npos && close != std::string::npos && colon < close)
            line = line.substr(0, colon + 1) + "#" + line.substr(close);
        out.push_back(line);
    }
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
    std::vector<std::string> out;
    for (const std::string &line : r.syslogs) {
        // "<process(pid):func:line> text" becomes "func: text".
        const size_t close = line.find("> ");
        const size_t func = line.find("):");
        const size_t func_end = line.find(':', func + 2);
        if (close == std::string::npos || func == std::string::npos || func_end > close)
            out.push_back(line);
        else
            out.push_back(line.substr(func + 2, func_end - func - 2) + ": " + line.substr(close + 2));
    }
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
