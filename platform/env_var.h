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
//
// The constructor is constexpr so that a cache can be a constinit
// thread_local: no initialisation guard to test at every call.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>  // environ

namespace platform {

class EnvVar {
public:
    constexpr explicit EnvVar(const char *name) : name_(name), length_(std::char_traits<char>::length(name)) {}

    // The variable's text, or null when it is not set.
    const char *get()
    {
        if (!current())
            lookup();
        return entry_ ? entry_ + length_ + 1 : nullptr;
    }

    // True when the variable was not set at the last lookup and nothing has
    // changed since: the common case, answered without touching the entry.
    bool known_unset() const { return !entry_ && current(); }

private:
    // Inlined at every call, so kept to a handful of loads and compares.
    bool current() const
    {
        char **const env = environ;
        if (env != array_ || !env || *end_ != nullptr || (end_ != env && end_[-1] != last_))
            return false;
        if (!entry_)
            return true;
        // The entry's text is at least as long as it was when found, so the
        // name's bytes can be compared whole.
        return *at_ == entry_ && std::memcmp(entry_, name_, length_) == 0 && entry_[length_] == '=';
    }

    [[gnu::noinline]] void lookup()
    {
        char **const env = environ;
        array_ = env;
        entry_ = nullptr;
        last_ = nullptr;
        if (!env)
            return;
        char **slot = env;
        for (; *slot; ++slot) {
            char *const entry = *slot;
            // The first match, as getenv() finds it.
            if (!entry_ && std::strncmp(entry, name_, length_) == 0 && entry[length_] == '=') {
                entry_ = entry;
                at_ = slot;
            }
        }
        end_ = slot;
        if (slot != env)
            last_ = slot[-1];
    }

    const char *name_;
    std::size_t length_;
    char **array_ = nullptr;  // the environment array of the last lookup, null before the first
    char **end_ = nullptr;    // its terminating null slot
    char *last_ = nullptr;    // its last entry
    char *entry_ = nullptr;   // "NAME=value", or null when the variable is not set
    char **at_ = nullptr;     // the slot of entry_
};

}  // namespace platform
