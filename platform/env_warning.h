// The stand-in's settings come from environment variables; a value that is
// not valid gives one line on standard error (once per value) naming the
// variable and what is used in its place, so a mistyped setting is noticed.
#pragma once

#include <cstdio>
#include <map>
#include <string>

namespace platform {

// "tarnix: NAME='value' is not valid (what is); what is used instead".
inline void env_warning(const char *name, const char *value, const char *valid, const char *instead)
{
    static std::map<std::string, std::string> warned;
    auto [it, fresh] = warned.try_emplace(name, value);
    if (!fresh) {
        if (it->second == value)
            return;
        it->second = value;
    }
    std::fprintf(stderr, "tarnix: %s='%s' is not valid (%s); %s\n", name, value, valid, instead);
}

}  // namespace platform
