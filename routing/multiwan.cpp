// Multi-WAN load balancing: a target list block with its probed targets in the
// order of their numbers, and a rule block with the outgoing interfaces that
// carry its traffic. Version 0 is IPv4 ("wan"), 1 IPv6 ("ipv6_wan").
#include <KVTconfig.h>
#include <KVTfeatures.h>

#include <vector>

#include "core/keys.h"

namespace {

// The targets a list holds at most: the data model's capacity.
constexpr size_t max_targets = 50;

// "[ipv6 ]wan load-balance <word><name>" of a list or a rule; version 0 is
// IPv4, 1 IPv6. The name is a word of the command.
int print_wan_header(const tx::Out &out, int num_space, const cJSON *node, int version, const char *container,
                     const char *word)
{
    // Tested first because the format below takes any version other than 0 for IPv6.
    if (version != 0 && version != 1) {
        TX_LOG_IN(out.func, "Invalid wan type\n");
        return -1;
    }
    if (tx::check_word_key(out, container, node))
        return -1;
    // Version 1 with the word "target-list " and the name "t1" gives "ipv6 wan load-balance
    // target-list t1"; a rule passes an empty word, so its name follows "load-balance" directly.
    return PRINT(out, num_space, "%swan load-balance %s%s", version == 0 ? "" : "ipv6 ", word, node->string);
}

// Prints one target as a block: its key as the heading, its settings one level deeper and "exit"
// back at the heading's level. The version is taken as already checked by print_wan_header, which
// the list runs first.
int parse_wan_target(int num_space, const cJSON *target, config_print_cb print_func, void *cookie, int version)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space + 1;
    const tx::Block blk(out, &level);
    // The key is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    TRY(PRINT(out, num_space, "%s", tx::key_of(target)));
    TRY(tx::print_description(out, level, target, "description"));
    TRY(blk.text(target, "mode", "mode %s"));
    TRY(blk.integer(target, "resp-time", "resp-time %d"));
    TRY(blk.integer(target, "count", "extended count %d"));
    TRY(blk.integer(target, "timeout", "extended timeout %d"));
    TRY(blk.integer(target, "loss", "extended loss %d"));
    TRY(blk.integer(target, "jitter", "extended jitter %d"));
    TRY(blk.integer(target, "period", "extended period %d"));
    TRY(blk.integer(target, "rtt", "extended rtt %d"));
    const char *address;
    if (tx::get_string(out, target, "target", address))
        return -1;
    // The address line is the only one here that depends on the version; a target without an
    // address gets none.
    if (address)
        TRY(BLINE(blk, "%s address %s", version == 0 ? "ip" : "ipv6", address));
    // The switch comes last, after the settings it puts into effect.
    TRY(blk.boolean(target, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

// The word an outbound's interface kind takes; null after the line of a kind
// that carries no load-balanced traffic.
const char *outbound_kind(const tx::Out &out, const iface_desc &desc)
{
    // The kinds are tried in this order and the first match decides the word. Null makes
    // print_wan_outbounds fail, so a single outbound of another kind ends the whole rule.
    if (KVTconfig_iface_desc_is_tunnel(&desc))
        return "tunnel";
    if (KVTconfig_iface_desc_is_bridge(&desc) || KVTconfig_iface_desc_is_port(&desc) ||
        KVTconfig_iface_desc_is_trunk(&desc) || KVTconfig_iface_desc_is_interfaces_sub(&desc) ||
        KVTconfig_iface_desc_is_port_qinq(&desc) || KVTconfig_iface_desc_is_trunk_qinq(&desc) ||
        KVTconfig_iface_desc_is_e1_link(&desc) || KVTconfig_iface_desc_is_multilink(&desc) ||
        KVTconfig_iface_desc_is_serial(&desc))
        return "interface";
    if (KVTconfig_iface_desc_is_modem(&desc))
        return "cellular";
    TX_LOG_IN(out.func, "unsupported type\n");
    return nullptr;
}

// Prints one line per outbound in document order. Lines printed before a failing outbound have
// already gone out.
int print_wan_outbounds(const tx::Out &out, const tx::Block &blk, const cJSON *rule)
{
    const cJSON *outbounds;
    if (tx::get_object(out, rule, "outbounds", outbounds))
        return -1;
    const cJSON *outbound;
    cJSON_ArrayForEach(outbound, outbounds)
    {
        if (tx::check_object(out, outbound))
            return -1;
        // Preset anew for each outbound, so that nothing parsed from the previous name remains.
        iface_desc desc = IFACE_DESC_PRESET;
        // The name must parse as an interface before it is printed, and the parsed description
        // also supplies the word put in front of it.
        if (KVTconfig_iface_parse_desc(outbound->string, &desc) != 0) {
            TX_LOG_IN(out.func, "KVTconfig_iface_parse_desc failed for '%s'\n", tx::key_of(outbound));
            return -1;
        }
        const char *kind = outbound_kind(out, desc);
        if (!kind)
            return -1;
        // The presence of the member decides, not its value: a weight of 0 is still printed, as in
        // "outbound tunnel NAME 0".
        const cJSON *weight = tx::find_member(outbound, "weight");
        int number = 0;
        if (weight && tx::read_int(out, weight, number))
            return -1;
        if (weight)
            TRY(BLINE(blk, "outbound %s %s %d", kind, outbound->string, number));
        else
            TRY(BLINE(blk, "outbound %s %s", kind, outbound->string));
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_wan_target_list(int num_space, const cJSON *target_list, config_print_cb print_func, void *cookie,
                          int version)
{
    REQUIRE_ARG(target_list, "target_list");
    REQUIRE_ARG(print_func, "print_func");
    const tx::Out out = TX_OUT(print_func, cookie);
    // The header goes out before the targets are read, so a failure further down leaves an opened
    // block without its "exit".
    TRY(print_wan_header(out, num_space, target_list, version, "target-lists", "target-list "));

    const cJSON *targets;
    if (tx::get_object(out, target_list, "targets", targets))
        return -1;
    // The targets are collected and ordered in full before the first is printed, so a list over
    // max_targets fails with no target line.
    std::vector<tx::Numbered> sorted;
    if (tx::sort_numbered(out, targets, "targets", "target", max_targets, nullptr, "array targets overflow\n", sorted))
        return -1;
    // Without the feature the targets are still read and sorted but not printed, which leaves the
    // header and "exit".
    for (const tx::Numbered &target : sorted)
        if (feature_is_supported("MULTIWAN"))
            CALL(parse_wan_target(num_space + 1, target.node, print_func, cookie, version), "can't parse wan target\n");
    return PRINT(out, num_space, "exit");
}

// Prints a rule's block: its options, then its outbounds, then the enable switch.
int parse_wan_rule(int num_space, const cJSON *rule, config_print_cb print_func, void *cookie, int version)
{
    REQUIRE_ARG(rule, "rule");
    REQUIRE_ARG(print_func, "print_func");
    // Unlike a target list, a rule without the feature prints nothing, not even its header, and
    // counts as success.
    if (!feature_is_supported("MULTIWAN"))
        return 0;
    const tx::Out out = TX_OUT(print_func, cookie);
    TRY(print_wan_header(out, num_space, rule, version, "rules", ""));

    int level = num_space + 1;
    const tx::Block blk(out, &level);
    TRY(tx::print_description(out, level, rule, "description"));
    TRY(blk.boolean(rule, "failover", "failover", "no failover"));
    TRY(blk.boolean(rule, "stickiness", "stickiness", "no stickiness"));
    TRY(print_wan_outbounds(out, blk, rule));
    TRY(blk.boolean(rule, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

}  // extern "C"
