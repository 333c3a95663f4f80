// The global settings of the SoftGRE controller. Unlike a tunnel block its
// header prints at once and its "exit" closes at the header's own level.
#include <KVTfeatures.h>

#include <cctype>
#include <cstdio>

#include "core/print.h"

namespace {

constexpr tx::Ids all{CATEGORY_ALL, CATEGORY_SOFTGRE_CONTROLLER};

// "internal-usage-vlan": "vlan" and the VLAN list, of which only the first
// word counts; a list word that does not fit the platform's 512-byte buffer
// is refused rather than cut.
int internal_usage_vlan(const tx::Block &blk, const cJSON *controller)
{
    const char *value;
    if (tx::get_string(blk.out(), controller, "internal-usage-vlan", value))
        return -1;
    if (!value)
        return 0;
    char list[512] = {};
    int consumed = 0;
    const int count = std::sscanf(value, "vlan %511s%n", list, &consumed);
    if (count != 1) {
        // The check's line names the section printer, as the other checks do.
        tx::check_failed(tx::Check::ne, blk.out().func, __LINE__, "count", count, 1);
        return -1;
    }
    if (value[consumed] != '\0' && !std::isspace(static_cast<unsigned char>(value[consumed]))) {
        TX_LOG_IN(blk.out().func, "internal-usage-vlan list too long");
        return -1;
    }
    return BLINE(blk, "internal-usage-vlan add %s", list);
}

}  // namespace

extern "C" int parse_softgre_controller(int num_space, const cJSON *controller, config_print_cb print_func,
                                        void *cookie, int category)
{
    REQUIRE_ARG(controller, "controller");
    REQUIRE_ARG(print_func, "print_func");
    const tx::Out out = TX_OUT(print_func, cookie);
    // The section's name heads the block: one word.
    if (tx::check_word_key(out, "root", controller))
        return -1;
    TRY(PRINT(out, num_space, "%s", controller->string));
    int level = num_space + 1;
    const tx::Block blk(out, &level);
    if (all.has(category)) {
        TRY(blk.text(controller, "nas-ip-address", "nas-ip-address %s"));
        TRY(blk.any_integer(controller, "resp-time", "resp-time %d"));
        TRY(blk.any_integer(controller, "retry-time", "retry-time %d"));
        TRY(blk.any_integer(controller, "failure-count", "failure-count %d"));
    }
    if (all.has(category) || category == CATEGORY_FAILOVER)
        TRY(blk.boolean(controller, "failover", "failover", "no failover"));
    if (all.has(category)) {
        TRY(blk.text(controller, "data-tunnel-mode", "data-tunnel configuration %s"));
        TRY(blk.text(controller, "keepalive-mode", "keepalive mode %s"));
        TRY(blk.text(controller, "das-profile", "aaa das-profile %s"));
        TRY(blk.text(controller, "radius-profile", "aaa radius-profile %s"));
        TRY(blk.boolean(controller, "keepalive", "no keepalive-disable", "keepalive-disable"));
        if (feature_is_supported("ALARMS-WIFI-SUB-TUNNELS")) {
            TRY(blk.any_integer(controller, "sub-tunnels-number-high", "thresholds sub-tunnels-number high %d"));
            TRY(blk.any_integer(controller, "sub-tunnels-number-ok", "thresholds sub-tunnels-number low %d"));
        }
        TRY(internal_usage_vlan(blk, controller));
        TRY(blk.toggle(controller, "enable", "enable", "no enable"));
    }
    return PRINT(out, num_space, "exit");
}
