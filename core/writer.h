// The file writer's callback, and the ways into it that skip the variadic
// call: a line whose arguments a printer already holds measured (by the scan
// that guards them) is written without a second pass over them.
#pragma once

#include <tarnix.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tx {

// The print callback of the file writer (its cookie a TextFile's lines()): two
// blanks per level, the line and a newline. 0 when the line was written, -1
// after a log line otherwise; never 1.
int tarnix_fprintf(int num_space, void *file, const char *format, ...) __attribute__((format(printf, 3, 4)));

// The callback is the file writer's own, with a cookie and a level it takes:
// the calls below write what tarnix_fprintf writes, with its answer and log line.
inline bool writes_file(config_print_cb print_func, void *cookie, int num_space)
{
    return print_func == &tarnix_fprintf && cookie && num_space >= 0;
}

// What tarnix_fprintf(num_space, file, "<head>%s<tail>", text) writes, for a
// text free of control characters. With `quoted`, a backslash goes before
// every backslash and double quote of the text, as tx::Quoted escapes it.
struct LineText {
    std::string_view head, text, tail;
    bool quoted = false;
};
int write_text(void *file, int num_space, const LineText &line);

// One argument of a line: a text (its length, or unmeasured) or an integer,
// as the variadic call would pass it.
struct LineArg {
    static constexpr size_t unmeasured = SIZE_MAX;
    const char *text;  // null for an integer
    size_t length;
    int number;
    bool is_text;
};

// What tarnix_fprintf(num_space, file, format, args...) writes, or
// write_declined with nothing written: a conversion other than %s, %d, %i,
// %u, %c and %%, an argument of another kind than its conversion, or a line
// that would have to drain the buffer. The caller then makes the variadic call.
constexpr int write_declined = 2;
int write_args(void *file, int num_space, const char *format, const LineArg *args, size_t count);

// The callback of a KeptLines (core/kept_lines.h), its cookie, and the way
// into it that skips the variadic call. A line that comes the variadic way
// cannot be kept: it is taken, and spoils what was kept.
int keep_line(int num_space, void *lines, const char *format, ...) __attribute__((format(printf, 3, 4)));
int keep_args(void *lines, int num_space, const char *format, const LineArg *args, size_t count);

// The callback that takes a line's arguments as a list (write_args or
// keep_args) for these, or null.
using ListedSink = int (*)(void *cookie, int num_space, const char *format, const LineArg *args, size_t count);
inline ListedSink listed_sink(config_print_cb print_func, void *cookie, int num_space)
{
    if (writes_file(print_func, cookie, num_space))
        return write_args;
    return print_func == &keep_line && cookie ? keep_args : nullptr;
}

}  // namespace tx
