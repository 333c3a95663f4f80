// Failure chains of the system-service sections through the dispatcher.
#pragma once

#include <string>
#include <vector>

#include "services/services_support.h"

namespace services_test {

// A document whose conversion fails with -1 after `text`: the printers'
// lines `logs`, innermost first, then the dispatcher's line for `step`
// (the table's own step when null).
struct Chain {
    std::string json;
    std::vector<std::string> logs;
    const char *text;
    const char *step = nullptr;
};

inline void expect_chains(const std::vector<Chain> &cases, const char *step = nullptr)
{
    for (const Chain &c : cases) {
        const test::Result r = test::convert(c.json);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        std::vector<std::string> logs = c.logs;
        logs.push_back(step_failed(c.step ? c.step : step));
        EXPECT_EQ(r.logs, logs) << c.json;
    }
}

}  // namespace services_test
