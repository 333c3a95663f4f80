// One of the stand-in's settings, read from the environment the way getenv()
// reads it, but without scanning the whole environment at every call: a
// conversion asks for the same few variables tens of thousands of times.
//
// The variable is looked up again whenever the environment may have changed
// since the last lookup: another array (setenv of a new name may move it), a
// variable added or removed at its end or shifted down by unsetenv, or
// another entry where the variable was. The value is returned from the live
// entry, so a text changed in place (a putenv'd buffer) is seen as well.
// Like getenv(), it is not safe against a thread changing the environment.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <unistd.h>  // environ

namespace platform {

class EnvVar {
public:
    explicit EnvVar(const char *name) : name_(name), length_(std::strlen(name)) {}

    // The variable's text, or null when it is not set.
    const char *get()
    {
        if (!current())
            lookup();
        return entry_ ? entry_ + length_ + 1 : nullptr;
    }

private:
    bool current() const
    {
        char **const env = environ;
        if (!filled_ || env != array_ || !env)
            return false;
        if (env[count_] != nullptr || (count_ > 0 && env[count_ - 1] != last_))
            return false;
        if (!entry_)
            return true;
        return env[index_] == entry_ && std::strncmp(entry_, name_, length_) == 0 && entry_[length_] == '=';
    }

    void lookup()
    {
        char **const env = environ;
        array_ = env;
        entry_ = nullptr;
        count_ = 0;
        last_ = nullptr;
        filled_ = env != nullptr;
        if (!env)
            return;
        for (; env[count_]; ++count_) {
            char *const entry = env[count_];
            // The first match, as getenv() finds it.
            if (!entry_ && std::strncmp(entry, name_, length_) == 0 && entry[length_] == '=') {
                entry_ = entry;
                index_ = count_;
            }
        }
        if (count_ > 0)
            last_ = env[count_ - 1];
    }

    const char *name_;
    std::size_t length_;
    bool filled_ = false;
    char **array_ = nullptr;  // the environment array of the last lookup
    std::size_t count_ = 0;   // its entries
    char *last_ = nullptr;    // its last entry
    char *entry_ = nullptr;   // "NAME=value", or null when the variable is not set
    std::size_t index_ = 0;   // where entry_ stands
};

}  // namespace platform
