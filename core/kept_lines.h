// Lines kept instead of printed, each with its level, format and arguments,
// to be handed to a callback later as the printers would have handed them:
// a printer run with keep_line (core/writer.h) and a KeptLines as its cookie
// prints into it.
#pragma once

#include <tarnix.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/writer.h"

namespace tx {

class KeptLines {
public:
    // Always 0 (taken): a line it cannot keep spoils the lines instead.
    int keep(int level, const char *format, const LineArg *args, std::size_t count);
    void spoil() { spoiled_ = true; }

    bool spoiled() const { return spoiled_; }
    std::size_t size() const { return lines_.size(); }
    // Line `i` to the callback, `shift` levels deeper than it was printed;
    // the callback's answer.
    int put(std::size_t i, config_print_cb print_func, void *cookie, int shift) const;

private:
    // The most arguments a kept line has: a line with more spoils the lines.
    static constexpr std::size_t most_args = 4;

    struct Arg {
        std::size_t text;  // where its text starts in texts_, for a text
        std::size_t length;
        int number;
        bool is_text;
    };
    struct Line {
        int level;
        std::size_t format;  // in texts_
        std::size_t first;   // in args_
        std::size_t count;
    };

    std::vector<Line> lines_;
    std::vector<Arg> args_;
    std::string texts_;  // formats and texts, each followed by its NUL
    bool spoiled_ = false;
};

}  // namespace tx
