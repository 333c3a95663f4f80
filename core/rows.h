// The key-table row and its walker: one row per key, in the table's order,
// each read by its kind and printed after the block's lazy header.
#pragma once

#include <initializer_list>
#include <span>

#include "core/print.h"

namespace tx {

struct Row;

// How a row reads and prints its member, already found (never null: an
// absent member prints nothing). The kinds of Read are the shared ones; a
// printer writes a reader of its own only for a value that none of them
// reads (a list cut out of a text, say).
using RowReader = int (*)(const Block &blk, const cJSON *member, const Row &row);

struct Read {
    // A number that its table reads "without a test": an integer all the same.
    static int any_integer(const Block &blk, const cJSON *member, const Row &row);
    static int text(const Block &blk, const cJSON *member, const Row &row);
    static int integer(const Block &blk, const cJSON *member, const Row &row);
    // A boolean: `on` for true, `off` for false; another type is its bad-type line.
    static int boolean(const Block &blk, const cJSON *member, const Row &row);
    // A switch: only JSON true selects `on`, any other value `off`.
    static int toggle(const Block &blk, const cJSON *member, const Row &row);
    // A setting that is on unless switched off: only JSON false selects `off`.
    static int unless_false(const Block &blk, const cJSON *member, const Row &row);
};

struct Row {
    const char *key;
    RowReader read;
    const char *on;             // the line (its format), or the line of a true switch
    const char *off = nullptr;  // the line of a switch that is off
    // What the model must have for the row to print, in bits of the printer's
    // own (port modes, say); 0 for every model.
    unsigned needs = 0;
};

// The rows in their order, those whose needs `model` has; each prints after
// the block's lazy header.
int print_rows(const Block &blk, const cJSON *node, std::span<const Row> rows, unsigned model = ~0u);

// The same for a table written at the call.
inline int print_rows(const Block &blk, const cJSON *node, std::initializer_list<Row> rows, unsigned model = ~0u)
{
    return print_rows(blk, node, std::span<const Row>(rows.begin(), rows.size()), model);
}

// A word of the document and the line it stands for.
struct WordLine {
    const char *word;
    const char *line;
};

// The line of `word` (exact comparison), or null.
const char *line_of(std::span<const WordLine> table, const char *word);

}  // namespace tx
