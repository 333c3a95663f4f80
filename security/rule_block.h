// The frame of the security sections' blocks: a block whose header prints
// before its first line (a NAT section, a ruleset, a zone-pair rule, a zone),
// with its header text held whole, however long the name, and closed by its
// own "exit" at the level the section asks for.
#pragma once

#include <string>
#include <utility>

#include "core/print.h"

namespace tx {

class LazyBlock {
public:
    // The header is printed at `level`; the block's lines one level deeper.
    LazyBlock(const tx::Out &out, int level, std::string header)
        : out_(out), level_(level), header_(std::move(header))
    {
    }
    LazyBlock(const LazyBlock &) = delete;
    LazyBlock &operator=(const LazyBlock &) = delete;

    // Lines go through the body: its first line opens the block.
    const tx::Block &body() const { return body_; }
    const tx::Out &out() const { return out_; }
    bool is_open() const { return printed_ != 0; }
    // The header's level before the block opens, the lines' level after.
    int level() const { return level_; }

    // Opens the block now (a block that prints its header even when empty).
    int open() const { return body_.open(); }

    // "exit" at `exit_level` when the block is open; the block is closed
    // again and its next header goes to `next_level`.
    int close(int exit_level, int next_level)
    {
        if (!printed_)
            return 0;
        TRY(PRINT(out_, exit_level, "exit"));
        printed_ = 0;
        level_ = next_level;
        return 0;
    }

private:
    const tx::Out &out_;
    int level_;
    int printed_ = 0;
    std::string header_;
    tx::Block body_{out_, &level_, &printed_, header_.c_str()};
};

// The name of a key as one word ("ruleset %s"), or the bad-key line.
inline int word_key(const tx::Out &out, const char *container, const cJSON *node, const char *&name)
{
    name = tx::key_of(node);
    return tx::check_word_key(out, container, node);
}

}  // namespace tx
