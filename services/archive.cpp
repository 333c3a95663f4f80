// The configuration archive: where and when copies of the configuration are kept.
#include <cJSON_ext.h>

#include "core/print.h"

extern "C" {

int parse_archive(int num_space, const cJSON *archive, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    if (cJSON_IsEmpty(archive))
        return 0;
    const tx::Out out = TX_OUT(print_func, cookie);
    TRY(PRINT(out, num_space, "archive"));
    const tx::ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(rows.text(archive, "path", "path %s"));
    TRY(rows.integer(archive, "time-period", "time-period %d"));
    TRY(rows.boolean(archive, "auto-save", "auto", "no auto"));
    TRY(rows.text(archive, "type_backup", "type %s"));
    TRY(rows.boolean(archive, "by-commit", "by-commit", "no by-commit"));
    TRY(rows.integer(archive, "count_backup", "count-backup %d"));
    // The closing format carries its own line end: a writer that adds one
    // leaves an empty line after the block, which stored files hold.
    return PRINT(out, num_space, "exit\n");
}

}  // extern "C"
