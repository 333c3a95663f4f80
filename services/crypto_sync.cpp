// The synchronisation of cryptographic material between routers.
#include "core/print.h"

namespace {

constexpr tx::Ids block_ids{CATEGORY_ALL, CATEGORY_CRYPTO_SYNC, CATEGORY_FAILOVER};

}  // namespace

extern "C" {

int parse_crypto_sync(int num_space, const cJSON *crypto_sync_json, config_print_cb print_func, void *cookie,
                      int category)
{
    // Without the section there is no block to print, not even an empty one.
    REQUIRE_ARG(crypto_sync_json, "crypto_sync_json");
    REQUIRE_ARG(print_func, "print_func");
    const tx::Out out = TX_OUT(print_func, cookie);
    if (block_ids.has(category)) {
        TRY(PRINT(out, num_space, "crypto-sync"));
        const tx::ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
        TRY(rows.toggle(crypto_sync_json, "del-option", "remote-delete", "no remote-delete"));
        TRY(rows.toggle(crypto_sync_json, "enable", "enable", "no enable"));
        TRY(PRINT(out, num_space, "exit"));
    }
    // The empty line closes the step for every category the dispatcher enters it with.
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
