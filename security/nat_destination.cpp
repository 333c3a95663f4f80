// Destination NAT: pools of one address and port, rulesets by traffic source,
// rules translating to a pool or a netmap.
#include "security/nat.h"

namespace {

// Supplies the destination side of the shared NAT walk: a description of its words and formats,
// the printer for a pool's body, and an entry point that checks the category before handing the
// section over.
int pool_lines(const tx::Block &body, const cJSON *pool)
{
    TRY(body.text(pool, "address", "ip address %s"));
    return body.any_integer(pool, "port", "ip port %d");
}

// The netmap format keeps its final %s although netmap_static is false, because the shared code
// passes three arguments; here the last is an empty text. With interface_line null, a rule whose
// nat_type is "interface" is logged as unsupported and fails.
const tx::NatKind destination_nat{
    .header = "nat destination",
    .full = {CATEGORY_ALL, CATEGORY_NAT, CATEGORY_NAT_DESTINATION},
    .entry = "parse_nat_des",
    .pool_func = "parse_nat_des_pool",
    .ruleset_func = "parse_nat_des_ruleset",
    .rule_func = "parse_nat_des_ruleset_rule",
    .pool_failure = "can't parse nat des pool\n",
    .ruleset_failure = "can't parse nat des ruleset\n",
    .rule_failure = "can't parse nat des ruleset rule\n",
    .target_key = "from",
    .target_formats = {"from interface %s", "from tunnel %s", "from zone %s", "from default"},
    .description_first = true,
    .chkoif = false,
    .pool_lines = pool_lines,
    .off_line = "action destination-nat off",
    .pool_format = "action destination-nat pool %s",
    .netmap_format = "action destination-nat netmap %s/%d%s",
    .netmap_static = false,
    .interface_line = nullptr,
};

// CATEGORY_VRF is admitted here but absent from .full, so it yields only the rulesets' VRF lines,
// without pools, targets or rules.
constexpr tx::Ids admitted{CATEGORY_ALL, CATEGORY_VRF, CATEGORY_NAT, CATEGORY_NAT_DESTINATION};

}  // namespace

extern "C" int parse_nat_des(int num_space, const cJSON *destination, int category, config_print_cb print_func,
                             void *cookie)
{
    REQUIRE_ARG(destination, "destination_json");
    if (!admitted.has(category))
        return 0;
    return tx::parse_nat_section(destination_nat, num_space, destination, category, print_func, cookie);
}
