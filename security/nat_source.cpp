// Source NAT: pools of address and port ranges, rulesets by traffic
// destination, rules translating to a pool, a netmap or the interface.
#include <cstring>

#include "security/nat.h"

namespace {

// A range prints its one value when both ends are equal.
int pool_lines(const tx::Block &body, const cJSON *pool)
{
    const tx::Out &out = body.out();
    const cJSON *addresses = tx::find_member(pool, "address_range");
    const char *start, *end;
    if (tx::get_string(out, addresses, "start_address", start) || tx::get_string(out, addresses, "end_address", end))
        return -1;
    if (start && end)
        TRY(std::strcmp(start, end) == 0 ? BLINE(body, "ip address-range %s", start)
                                         : BLINE(body, "ip address-range %s-%s", start, end));
    const cJSON *ports = tx::find_member(pool, "port_range");
    const cJSON *first, *last;
    if (tx::get_number(out, ports, "start_port", first) || tx::get_number(out, ports, "end_port", last))
        return -1;
    // Ports are compared as numbers: 1024 and 1024 give "ip port-range 1024", 1024 and 2048 give
    // "ip port-range 1024-2048".
    if (first && last)
        TRY(first->valueint == last->valueint ? BLINE(body, "ip port-range %d", first->valueint)
                                              : BLINE(body, "ip port-range %d-%d", first->valueint, last->valueint));
    return body.toggle(pool, "persistent", "persistent", "no persistent");
}

// Prints the action of a rule that translates to the outgoing interface's address, with or without
// a choice of source ports.
int interface_line(const tx::Block &body, const cJSON *then)
{
    const cJSON *interface = tx::find_member(then, "interface");
    // Only a JSON true in "use_port_range" leads on to the ports. A missing interface object, a
    // false or a number such as 1 gives the plain action, and "port_range" is then not looked at.
    if (!cJSON_IsObject(interface) || !cJSON_IsTrue(tx::find_member(interface, "use_port_range")))
        return BLINE(body, "action source-nat interface");
    const cJSON *ports = tx::find_member(interface, "port_range");
    const cJSON *first, *last;
    if (tx::get_number(body.out(), ports, "start_port", first) || tx::get_number(body.out(), ports, "end_port", last))
        return -1;
    // With ports asked for but one end absent, no action line is printed and the result is still
    // success.
    if (!first || !last)
        return 0;
    return first->valueint == last->valueint
               ? BLINE(body, "action source-nat interface %d", first->valueint)
               : BLINE(body, "action source-nat interface %d-%d", first->valueint, last->valueint);
}

// The source side of what tx::parse_nat_section needs: names, line formats and the two callbacks
// above. The arguments of a format must keep their number and types; "to default" is the one
// target that takes none.
const tx::NatKind source_nat{
    .header = "nat source",
    .full = {CATEGORY_ALL, CATEGORY_NAT, CATEGORY_NAT_SOURCE},
    .entry = "parse_nat_so",
    .pool_func = "parse_nat_so_pool",
    .ruleset_func = "parse_nat_so_ruleset",
    .rule_func = "parse_nat_so_ruleset_rule",
    .pool_failure = "can't parse nat so pool\n",
    .ruleset_failure = "can't parse nat so ruleset\n",
    .rule_failure = "can't parse nat so ruleset rule\n",
    .target_key = "to",
    .target_formats = {"to interface %s", "to tunnel %s", "to zone %s", "to default"},
    .description_first = false,
    .chkoif = true,
    .pool_lines = pool_lines,
    .off_line = "action source-nat off",
    .pool_format = "action source-nat pool %s",
    .netmap_format = "action source-nat netmap %s/%d%s",
    .netmap_static = true,
    .interface_line = interface_line,
};

constexpr tx::Ids admitted{CATEGORY_ALL, CATEGORY_VRF, CATEGORY_NAT, CATEGORY_NAT_SOURCE};

}  // namespace

extern "C" int parse_nat_so(int num_space, const cJSON *source, int category, config_print_cb print_func,
                            void *cookie)
{
    REQUIRE_ARG(source, "source_json");
    // A category outside the list is not an error: the section prints nothing and reports success.
    if (!admitted.has(category))
        return 0;
    return tx::parse_nat_section(source_nat, num_space, source, category, print_func, cookie);
}
