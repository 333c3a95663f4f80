// VRF definitions: one "ip vrf" block per VRF with its description, route
// limits, route distinguisher and route targets, as far as the category asks
// for them. The block opens on its first line; its header is printed by one of
// two printers that differ only in the name their failure is logged under.
#include <cJSON_ext.h>

#include <span>

#include "core/print.h"
#include "routing/routing_print.h"

namespace {

// These three sets decide which groups of lines a category prints. CATEGORY_IPV6, for example, is
// only in the second, so it brings out the IPv6 limits and neither the IPv4 limits nor the rd and
// targets.
constexpr tx::Ids ipv4_limits{CATEGORY_ALL, CATEGORY_VRF, CATEGORY_ROUTING};
constexpr tx::Ids ipv6_limits{CATEGORY_ALL, CATEGORY_VRF, CATEGORY_IPV6, CATEGORY_IPV6_ROUTING};
constexpr tx::Ids routing_lines{CATEGORY_ALL, CATEGORY_VRF, CATEGORY_ROUTING, CATEGORY_IPV6_ROUTING};

// The format must hold exactly one %d, because print_vrf_limits passes it a single int.
struct Limit {
    const char *key;
    const char *format;
};

// The order of the rows is the order of the printed lines, whatever the order in the document.
constexpr Limit ipv4_limit_rows[] = {
    {"bgp-rib-max-size", "ip protocols bgp max-routes %d"},
    {"ospf-rib-max-size", "ip protocols ospf max-routes %d"},
    {"isis-rib-max-size", "ip protocols isis max-routes %d"},
};
constexpr Limit ipv6_limit_rows[] = {
    {"ipv6-bgp-rib-max-size", "ipv6 protocols bgp max-routes %d"},
    {"ipv6-ospf-rib-max-size", "ipv6 protocols ospf max-routes %d"},
};

// One VRF's block: its level and printed flag, and the callback.
struct VrfBlock {
    config_print_cb print_func;
    void *cookie;
    const char *name;
    // Starts zeroed; print_vrf then sets the level to that of the header.
    tx::BlockState state;
};

// "ip vrf <name>" once, before the block's first line.
int open_vrf(VrfBlock &vrf, const char *func)
{
    // Makes repeated calls harmless, so the printers can ask for the header before each line
    // without tracking whether it is out.
    if (vrf.state.is_printed)
        return 0;
    const tx::Out out{vrf.print_func, vrf.cookie, func};
    TRY(PRINT(out, vrf.state.level, "ip vrf %s", vrf.name));
    // Raised only after the header, which stands at the outer level; the lines that follow are
    // indented one deeper.
    ++vrf.state.level;
    vrf.state.is_printed = 1;
    return 0;
}

int print_vrf_print_header(VrfBlock &vrf)
{
    return open_vrf(vrf, __func__);
}

int print_object_name(VrfBlock &vrf)
{
    return open_vrf(vrf, __func__);
}

// Absent limits are skipped. The header is requested only once a value has been read, so a VRF
// without these limits does not open a block here. A bgp-rib-max-size of 5000 gives "ip protocols
// bgp max-routes 5000".
int print_vrf_limits(const tx::Out &out, VrfBlock &vrf, const cJSON *node, std::span<const Limit> rows)
{
    for (const Limit &row : rows) {
        const cJSON *value = tx::find_member(node, row.key);
        if (!value)
            continue;
        int number;
        if (tx::read_int(out, value, number))
            return -1;
        TRY(print_vrf_print_header(vrf));
        TRY(out.emit(__LINE__, vrf.state.level, row.format, number));
    }
    return 0;
}

// The members of a route-target list, each one "route-target <word> <key>" line.
int print_vrf_targets(const tx::Out &out, VrfBlock &vrf, const cJSON *node, const char *key, const char *format)
{
    const cJSON *targets;
    // An absent list leaves targets null, and the loop macro then runs zero times.
    if (tx::get_object(out, node, key, targets))
        return -1;
    const cJSON *target;
    cJSON_ArrayForEach(target, targets)
    {
        if (tx::check_object(out, target))
            return -1;
        // The route target is the member's key, so the key is what gets validated and printed.
        // Both checks stand before the header, so a bad first target does not open the block.
        if (!tx::is_route_target(target->string))
            return tx::bad_key(out, key, target);
        CALL_IN(out.func, print_object_name(vrf), "print_object_name failed");
        TRY(out.emit(__LINE__, vrf.state.level, format, tx::key_of(target)));
    }
    return 0;
}

// Prints the rd, then the exports, then the imports. Each of them opens the block if nothing
// before it has.
int print_vrf_routing(VrfBlock &vrf, const cJSON *node)
{
    const tx::Out out = TX_OUT(vrf.print_func, vrf.cookie);
    const char *rd;
    if (tx::get_string(out, node, "rd", rd))
        return -1;
    if (rd) {
        CALL(print_object_name(vrf), "print_object_name failed");
        TRY(PRINT(out, vrf.state.level, "rd %s", rd));
    }
    TRY(print_vrf_targets(out, vrf, node, "export-targets", "route-target export %s"));
    return print_vrf_targets(out, vrf, node, "import-targets", "route-target import %s");
}

int print_vrf(int num_space, const cJSON *node, int category, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    VrfBlock vrf{print_func, cookie, tx::key_of(node), {}};
    vrf.state.level = num_space;
    // These two categories open the block unconditionally, so even a VRF without members gets its
    // header and "exit". For other categories the block opens only when a line needs it:
    // CATEGORY_ROUTING prints nothing for a VRF that has no limits, rd or targets.
    if (category == CATEGORY_ALL || category == CATEGORY_VRF) {
        TRY(print_vrf_print_header(vrf));
        TRY(tx::print_description(out, vrf.state.level, node, "description"));
    }
    if (ipv4_limits.has(category))
        TRY(print_vrf_limits(out, vrf, node, ipv4_limit_rows));
    if (ipv6_limits.has(category))
        TRY(print_vrf_limits(out, vrf, node, ipv6_limit_rows));
    if (routing_lines.has(category))
        CALL(print_vrf_routing(vrf, node), "can't print_vrf_routing\n");
    // "exit" closes only a block that was opened, at the level of its header.
    if (vrf.state.is_printed) {
        vrf.state.is_printed = 0;
        --vrf.state.level;
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // namespace

extern "C" {

// Members are checked and printed one by one, so a bad VRF ends the call after the blocks of those
// before it.
int parse_vrfs(int num_space, const cJSON *vrfs, int category, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(vrfs, "vrfs");
    REQUIRE_ARG(print_func, "print_func");
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *vrf;
    cJSON_ArrayForEach(vrf, vrfs)
    {
        if (tx::check_object(out, vrf))
            return -1;
        // The key becomes the name in "ip vrf <name>", so it is checked before any line uses it.
        if (tx::check_word_key(out, "vrfs", vrf))
            return -1;
        CALL(print_vrf(num_space, vrf, category, print_func, cookie), "can't print vrf\n");
    }
    // Depends on the collection and not on the output: the blank line follows even when the
    // category opened no block.
    if (!cJSON_IsEmpty(vrfs))
        TRY(EMPTY_LINE(out, num_space));
    return 0;
}

}  // extern "C"
