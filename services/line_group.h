// A group of lines at one level that ends with one empty line, printed only
// when the group printed something: the shape of most service sections.
#pragma once

#include "core/print.h"

namespace tx {

class LineGroup {
public:
    LineGroup(const Out &out, int level) : out_(out), level_(level), sink_(Block::noting(out_, &level_, &printed_)) {}
    LineGroup(const LineGroup &) = delete;
    LineGroup &operator=(const LineGroup &) = delete;

    // The group's lines go through this sink.
    const Block &lines() const { return sink_; }
    bool printed() const { return printed_ != 0; }
    // Counts for the closing empty line without printing (a value that prints nothing but still ends the group).
    void note() { printed_ = 1; }

    // The empty line, when the group printed; the group starts anew.
    int close()
    {
        if (!printed_)
            return 0;
        printed_ = 0;
        return EMPTY_LINE(out_, level_);
    }

private:
    const Out &out_;
    int level_;
    int printed_ = 0;
    Block sink_;
};

}  // namespace tx
