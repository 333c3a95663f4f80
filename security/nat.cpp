// The NAT section walk of destination and source NAT.
#include "security/nat.h"

#include <climits>
#include <cstring>
#include <vector>

#include "core/members.h"
#include "core/scan.h"

namespace tx {

namespace {

// Walks a NAT section from the outside in: parse_nat_section prints the pools first, then hands
// each ruleset to print_ruleset, which prints its target and passes its rules one by one to
// print_rule, where parse_match and then_lines fill the body. The NatKind passed down supplies the
// words, formats and callbacks, so the walk itself does not know which NAT it prints. The category
// decides the depth: those in kind.full get everything, others only the VRF lines of rulesets
// inside their enclosing blocks.
int print_pool(const NatKind &kind, int level, const cJSON *pool, config_print_cb print_func, void *cookie)
{
    const tx::Out out{print_func, cookie, kind.pool_func};
    const char *name;
    TRY(word_key(out, "pools", pool, name));
    TRY(PRINT(out, level, "pool %s", name));
    int body_level = level + 1;
    const tx::Block body(out, &body_level);
    TRY(body.description(pool));
    TRY(kind.pool_lines(body, pool));
    return PRINT(out, level, "exit");
}

// "from interface %s" and its like: the member named by "ruleset_type".
int print_target(const NatKind &kind, const tx::Block &body, const cJSON *ruleset)
{
    const tx::Out &out = body.out();
    const cJSON *target;
    const char *type;
    if (tx::get_object(out, ruleset, kind.target_key, target) || tx::get_string(out, target, "ruleset_type", type))
        return -1;
    // No type and "none" both mean no target line and succeed, unlike an unknown type, which is
    // logged and fails the ruleset.
    if (!type || std::strcmp(type, "none") == 0)
        return 0;
    // The order must match target_formats, whose fourth entry is the default line without a value.
    // Each name is both the type and the member holding the value: type "zone" is found at index
    // 2, reads the target's "zone" and prints it with target_formats[2].
    static constexpr const char *named[] = {"interface", "tunnel", "zone"};
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(type, named[i]) == 0)
            return body.text(target, named[i], kind.target_formats[i]);
    if (std::strcmp(type, "default") == 0)
        return body.line(__LINE__, kind.target_formats[3]);
    TX_LOG_IN(out.func, "type %s is not supported", type);
    return -1;
}

// The action line of a rule's "then"; the netmap needs both its members.
int then_lines(const NatKind &kind, const tx::Block &body, const cJSON *then)
{
    const tx::Out &out = body.out();
    const char *type;
    if (tx::get_string(out, then, "nat_type", type))
        return -1;
    if (!type)
        return 0;
    if (std::strcmp(type, "off") == 0)
        return body.line(__LINE__, kind.off_line);
    if (std::strcmp(type, "pool") == 0)
        return body.text(then, "pool", kind.pool_format);
    if (std::strcmp(type, "netmap") == 0) {
        const cJSON *netmap = tx::find_member(then, "netmap");
        const char *address;
        const cJSON *prefix_len;
        if (tx::get_string(out, netmap, "address", address) || tx::get_number(out, netmap, "prefix_len", prefix_len))
            return -1;
        // A kind without netmap_static ignores "static_nat". The suffix is passed either way
        // because the format has a place for it; prefix_len 24 with static set ends the line in
        // "/24 static".
        const bool is_static = kind.netmap_static && cJSON_IsTrue(tx::find_member(then, "static_nat"));
        // A netmap lacking its address or its length prints no action line, yet the rule goes on.
        return address && prefix_len
                   ? body.line(__LINE__, kind.netmap_format, address, prefix_len->valueint, is_static ? " static" : "")
                   : 0;
    }
    // The null test comes first so that a kind without this callback treats "interface" like any
    // other unknown type.
    if (kind.interface_line && std::strcmp(type, "interface") == 0)
        return kind.interface_line(body, then);
    TX_LOG_IN(out.func, "type %s is not supported", type);
    return -1;
}

// A rule's key is its header line: "rule <n>", nothing that could be another command.
int print_rule(const NatKind &kind, int level, const cJSON *rule, config_print_cb print_func, void *cookie)
{
    const tx::Out out{print_func, cookie, kind.rule_func};
    int number;
    // This call serves as a check on the key: number is not used afterwards, and the header prints
    // the key's own text.
    TRY(tx::scan_key(out, "rules", rule, "rule", INT_MIN, INT_MAX, number));
    TRY(PRINT(out, level, "%s", tx::key_of(rule)));
    int body_level = level + 1;
    // The body receives the address of body_level, so that variable has to be declared before it
    // and live as long.
    const tx::Block body(out, &body_level);
    const cJSON *match, *then;
    TRY(body.description(rule));
    if (tx::get_object(out, rule, "match", match))
        return -1;
    if (match)
        CALL_IN(out.func, parse_match(body_level, match, print_func, cookie), "can't parse match\n");
    if (tx::get_object(out, rule, "then", then))
        return -1;
    if (then)
        TRY(then_lines(kind, body, then));
    if (kind.chkoif)
        TRY(body.toggle(rule, "chkoif", "check output-interface", "no check output-interface"));
    TRY(body.toggle(rule, "enable", "enable", "no enable"));
    return PRINT(out, level, "exit");
}

// A ruleset without rules succeeds and prints none, since cJSON_ArrayForEach runs zero times on
// null. The loop visits the members of an object, so each rule still carries its key, which
// print_rule needs.
int print_rules(const NatKind &kind, const tx::Out &out, int level, const cJSON *ruleset)
{
    const cJSON *rules;
    if (tx::get_object(out, ruleset, "rules", rules))
        return -1;
    // Gathered whole before the first is printed: a bad member prints no rule.
    std::vector<const cJSON *> list;
    const cJSON *rule;
    cJSON_ArrayForEach(rule, rules)
    {
        TRY(tx::member_object(out, "rules", rule));
        list.push_back(rule);
    }
    for (const cJSON *each : list)
        CALL_IN(out.func, print_rule(kind, level, each, out.print_func, out.cookie), "%s", kind.rule_failure);
    return 0;
}

int print_ruleset(const NatKind &kind, int num_space, const cJSON *ruleset, int category,
                  config_print_cb print_func, void *cookie)
{
    const tx::Out out{print_func, cookie, kind.ruleset_func};
    const char *name;
    TRY(word_key(out, "rulesets", ruleset, name));
    LazyBlock block(out, num_space, std::string("ruleset ") + name);
    const tx::Block &body = block.body();
    const bool full = kind.full.has(category);
    if (full) {
        // Opening at once gives a full print its ruleset header even if no body line follows.
        TRY(block.open());
        if (kind.description_first)
            TRY(body.description(ruleset));
    }
    // The one body line printed for every category. In a full print it follows or precedes the
    // description, as description_first says.
    TRY(body.text(ruleset, "vrf-instance", "ip vrf forwarding %s"));
    if (full) {
        if (!kind.description_first)
            TRY(body.description(ruleset));
        TRY(print_target(kind, body, ruleset));
        TRY(print_rules(kind, out, block.level(), ruleset));
    }
    return block.close(num_space, num_space);
}

}  // namespace

int parse_nat_section(const NatKind &kind, int num_space, const cJSON *section, int category,
                      config_print_cb print_func, void *cookie)
{
    const tx::Out out{print_func, cookie, kind.entry};
    LazyBlock block(out, num_space, kind.header);
    const bool full = kind.full.has(category);
    const cJSON *pools = nullptr, *rulesets;
    // When the category is not a full one, pools is not looked up at all and keeps its null, so
    // the pool loop below is skipped.
    if ((full && tx::get_object(out, section, "pools", pools)) || tx::get_object(out, section, "rulesets", rulesets))
        return -1;
    if (pools) {
        TRY(block.open());
        const cJSON *pool;
        cJSON_ArrayForEach(pool, pools)
        {
            TRY(tx::member_object(out, "pools", pool));
            CALL_IN(out.func, print_pool(kind, block.level(), pool, print_func, cookie), "%s", kind.pool_failure);
        }
    }
    if (rulesets) {
        if (full)
            TRY(block.open());
        const cJSON *ruleset;
        cJSON_ArrayForEach(ruleset, rulesets)
        {
            TRY(tx::member_object(out, "rulesets", ruleset));
            // Outside a full print, the section header appears only once a ruleset with a VRF
            // turns up. The block has to be opened before print_ruleset is called, because
            // block.level() is passed to it as the ruleset's indentation.
            if (tx::find_member(ruleset, "vrf-instance"))
                TRY(block.open());
            CALL_IN(out.func, print_ruleset(kind, block.level(), ruleset, category, print_func, cookie), "%s",
                    kind.ruleset_failure);
        }
    }
    // If nothing opened the block, there is no header to close and no blank line to add, so the
    // section leaves no trace.
    if (!block.is_open())
        return 0;
    TRY(block.close(num_space, num_space));
    return EMPTY_LINE(out, num_space);
}

}  // namespace tx
