// Shared pieces of the platform tests.
#ifndef PLATFORM_TEST_H
#define PLATFORM_TEST_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "KVTconfig.h"

// Saves the stand-in's variables, clears them for the test and puts them back.
class EnvGuard {
public:
    EnvGuard()
    {
        // The destructor restores exactly the names listed here, so a variable missing from this
        // list would leak from one test into the next.
        for (const char *name : {"TARNIX_PORT_LAYOUT", "TARNIX_PORTS_PER_UNIT", "TARNIX_FEATURES", "TARNIX_LOG"}) {
            const char *value = std::getenv(name);
            // The value is copied into a string before unsetenv runs, because the pointer from
            // getenv may not stay valid once the variable is removed. nullopt keeps "was not set"
            // apart from "was set to an empty string".
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~EnvGuard()
    {
        for (const auto &[name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

    static void set(const char *name, const char *value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class Platform : public ::testing::Test {
protected:
    // Built before the test body and destroyed after it, so changes made through env.set end with
    // the test.
    EnvGuard env;
};

constexpr uint16_t NONE = IFACE_DESC_NONE;

inline auto fields(const iface_desc &d) { return std::make_tuple(d.kind, d.unit, d.sub, d.qinq, d.number); }

inline std::optional<iface_desc> parse(const char *name)
{
    iface_desc d = IFACE_DESC_PRESET;
    if (KVTconfig_iface_parse_desc(name, &d) != 0)
        return std::nullopt;
    return d;
}

inline std::string stringize(const iface_desc &d)
{
    char buffer[48];
    // Returning std::string copies the text out of the local buffer before it goes away.
    return KVTconfig_iface_stringize_desc(&d, 0, buffer, sizeof buffer) == 0 ? buffer : "<failed>";
}

#endif
