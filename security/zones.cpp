// Security zones: one "security zone" block per zone with its description and
// VRF, each closed by "exit" at level 0 like the interface blocks.
#include "core/members.h"
#include "security/rule_block.h"

namespace {

constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES};
constexpr tx::Ids vrf{CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES, CATEGORY_VRF};

int parse_security_zone(int num_space, const cJSON *zones, int category, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, zones))
        return -1;
    int level = num_space;
    const cJSON *zone;
    cJSON_ArrayForEach(zone, zones)
    {
        if (tx::member_object(out, "zones", zone))
            return -1;
        const char *name;
        TRY(tx::word_key(out, "zones", zone, name));
        tx::LazyBlock block(out, level, std::string("security zone ") + name);
        if (whole.has(category)) {
            TRY(block.open());
            TRY(block.body().description(zone));
        }
        if (vrf.has(category))
            TRY(block.body().text(zone, "vrf-instance", "ip vrf forwarding %s"));
        if (block.is_open())
            level = 0;
        TRY(block.close(0, 0));
    }
    // Printed whenever "zones" is there: at level 0 once a block was printed.
    return EMPTY_LINE(out, level);
}

}  // namespace

extern "C" int parse_security_zones(int num_space, const cJSON *security, int category, config_print_cb print_func,
                                    void *cookie)
{
    REQUIRE_ARG(security, "security_json");
    const cJSON *zones = tx::find_member(security, "zones");
    if (!zones)
        return 0;
    CALL(parse_security_zone(num_space, zones, category, print_func, cookie), "can't parse security zone\n");
    return 0;
}
