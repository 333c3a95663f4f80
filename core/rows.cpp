// The shared reader kinds of a key-table row and the walker of a table.
#include "core/rows.h"

#include <cstring>

#include "core/members.h"

namespace tx {

int Read::any_integer(const Block &blk, const cJSON *member, const Row &row)
{
    // Only `on` is passed down, so an `off` set in such a row has no effect.
    return any_integer_row(blk, member, row.on);
}

int Read::text(const Block &blk, const cJSON *member, const Row &row)
{
    return text_row(blk, member, row.on);
}

int Read::integer(const Block &blk, const cJSON *member, const Row &row)
{
    return integer_row(blk, member, row.on);
}

int Read::boolean(const Block &blk, const cJSON *member, const Row &row)
{
    return boolean_row(blk, member, row.on, row.off);
}

int Read::toggle(const Block &blk, const cJSON *member, const Row &row)
{
    return toggle_row(blk, member, row.on, row.off);
}

int Read::unless_false(const Block &blk, const cJSON *member, const Row &row)
{
    // Only the JSON type false counts: 0, null or the string "false" still selects `on`.
    return blk.line(__LINE__, cJSON_IsFalse(member) ? row.off : row.on);
}

int print_rows(const Block &blk, const cJSON *node, std::span<const Row> rows, unsigned model)
{
    // A row is skipped when it needs a bit that `model` lacks: needs 5 with model 1 leaves 4. The
    // default model, all ones, leaves 0 for every row.
    for (const Row &row : rows)
        if ((row.needs & ~model) == 0)
            if (const cJSON *member = find_member(node, row.key))
                TRY(row.read(blk, member, row));
    return 0;
}

const char *line_of(std::span<const WordLine> table, const char *word)
{
    // With duplicate words the first entry wins. strcmp takes no null, so `word` and the table's
    // words must be set.
    for (const WordLine &entry : table)
        if (std::strcmp(word, entry.word) == 0)
            return entry.line;
    return nullptr;
}

}  // namespace tx
