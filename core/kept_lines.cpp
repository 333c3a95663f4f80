// Lines kept with their level, format and arguments, handed to a callback later.
#include "core/kept_lines.h"

#include <cstring>

namespace tx {

namespace {

// The variadic call with the kept arguments, texts and integers, as they
// were passed: one instantiation for every arrangement of up to most_args.
template <std::size_t Most, class... A>
int call_with(config_print_cb print_func, void *cookie, int level, const char *format, const LineArg *args,
              std::size_t count, A... got)
{
    if (sizeof...(A) == count) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
        return print_func(level, cookie, format, got...);
#pragma GCC diagnostic pop
    }
    // The size of the pack is also the index of the next argument to add. With a text and an
    // integer kept, the calls go from an empty pack to (const char *) to (const char *, int),
    // where the count matches and the callback runs. The compile-time test stops the recursion at
    // Most; a plain if would instantiate it without end.
    if constexpr (sizeof...(A) < Most) {
        const LineArg &arg = args[sizeof...(A)];
        return arg.is_text ? call_with<Most>(print_func, cookie, level, format, args, count, got..., arg.text)
                           : call_with<Most>(print_func, cookie, level, format, args, count, got..., arg.number);
    }
    return -1;
}

}  // namespace

int KeptLines::keep(int level, const char *format, const LineArg *args, std::size_t count)
{
    // A spoiled set stores nothing more but still answers 0, so only spoiled() tells the caller
    // that lines are missing.
    if (spoiled_)
        return 0;
    if (count > most_args) {
        spoiled_ = true;
        return 0;
    }
    // Offsets are kept, not pointers, because texts_ may move as it grows.
    const std::size_t format_at = texts_.size();
    texts_.append(format).push_back('\0');
    lines_.push_back({level, format_at, args_.size(), count});
    for (std::size_t i = 0; i < count; ++i) {
        const LineArg &arg = args[i];
        if (!arg.is_text) {
            args_.push_back({0, 0, arg.number, false});
            continue;
        }
        // A measured text is copied by its length and gets its NUL here, which a "%s" in the
        // format relies on.
        const std::size_t length = arg.length == LineArg::unmeasured ? std::strlen(arg.text) : arg.length;
        args_.push_back({texts_.size(), length, 0, true});
        texts_.append(arg.text, length).push_back('\0');
    }
    return 0;
}

int KeptLines::put(std::size_t i, config_print_cb print_func, void *cookie, int shift) const
{
    // The index is not checked: it must be below size().
    const Line &line = lines_[i];
    const char *format = texts_.data() + line.format;
    LineArg list[most_args];
    for (std::size_t a = 0; a < line.count; ++a) {
        const Arg &arg = args_[line.first + a];
        list[a] = arg.is_text ? LineArg{texts_.data() + arg.text, arg.length, 0, true}
                              : LineArg{nullptr, 0, arg.number, false};
    }
    const int level = line.level + shift;
    // A sink takes the argument list as it is; only write_declined falls through to the variadic
    // call below.
    if (const ListedSink sink = listed_sink(print_func, cookie, level)) {
        if (const int rc = sink(cookie, level, format, list, line.count); rc != write_declined)
            return rc;
    }
    return call_with<most_args>(print_func, cookie, level, format, list, line.count);
}

int keep_line(int, void *lines, const char *, ...)
{
    // Arguments behind an ellipsis carry no types to store them by, so a line arriving this way
    // spoils the set.
    static_cast<KeptLines *>(lines)->spoil();
    return 0;
}

int keep_args(void *lines, int num_space, const char *format, const LineArg *args, size_t count)
{
    return static_cast<KeptLines *>(lines)->keep(num_space, format, args, count);
}

}  // namespace tx
