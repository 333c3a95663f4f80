// The body of one route-map rule: description, policy-based routing, match
// conditions (regular expressions arrive hex-encoded), set actions and the
// permit or deny action. Full mode (categories 0, 59, 67) prints everything
// after the rule's header; tracking mode (158) only the lines bound to a
// track, each after the lazy header.
#include <KVTconfig.h>
#include <KVThelpers.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/keys.h"
#include "routing/route_map.h"
#include "routing/routing_print.h"

namespace {

using tx::Ids;
using tx::Out;
using tx::Read;
using tx::Row;
using tx::RuleCtx;

// Membership here sets RuleCtx::full. A category outside the set takes the short branch of
// parse_routing_route_map_rule, where a line needs a track to be printed.
constexpr Ids full_mode{CATEGORY_ALL, CATEGORY_ROUTING, CATEGORY_ROUTE_MAPS};

// Text releases its buffer with std::free, so it may own C-allocated strings but nothing that came
// from new.
struct MemFree {
    void operator()(char *p) const { std::free(p); }
};
using Text = std::unique_ptr<char, MemFree>;

// A member that must be there: PTR_IS_NULL with `name` when it is not.
const cJSON *required(const cJSON *node, const char *key, const char *name, const char *func, int line)
{
    // The caller supplies func and line so that the log points at the place that needed the
    // member, not at this helper. Null comes back after the log, and the caller still has to fail
    // the rule itself.
    const cJSON *member = tx::find_member(node, key);
    if (!member)
        tx::ptr_is_null(func, line, name);
    return member;
}

// This has to be a macro: __func__ and __LINE__ must expand where the member is asked for. In a
// function they would name the function.
#define REQUIRED(node, key, name) required((node), (key), (name), __func__, __LINE__)

// The decoded "regex" of a match, escaped for the single quotes it is printed
// between; null after the failure's line.
Text decoded_regex(const Out &out, const cJSON *match, const char *func)
{
    const cJSON *regex = required(match, "regex", "regex", func, __LINE__);
    const char *hex;
    if (!regex || tx::check_text(out, regex, hex))
        return nullptr;
    // Decoding comes before escaping. Hex digits contain no quote or backslash, so escaping the
    // encoded text would protect nothing, and a quote in the decoded expression would end the
    // printed argument early.
    Text decoded(lh_hex_to_str(hex));
    if (!decoded) {
        tx::ptr_is_null(func, __LINE__, "decoded_regex");
        return nullptr;
    }
    // The escaped text is a second buffer; the decoded one is freed when this function returns,
    // and the caller owns what it gets.
    Text quoted(json_string_encode(decoded.get(), "\\'"));
    if (!quoted)
        tx::ptr_is_null(func, __LINE__, "decoded_regex");
    return quoted;
}

// The "type" text of a typed match, which must be an object.
int match_type(const Out &out, const cJSON *match, const char *func, const char *&type)
{
    // The object test precedes the member lookup, so a match given as a plain text or number fails
    // here and not as a missing "type".
    if (tx::check_object(out, match))
        return -1;
    const cJSON *node = required(match, "type", "type_json", func, __LINE__);
    return node ? tx::check_text(out, node, type) : -1;
}

// One printer for the three BGP attributes that match a number or an expression; attr may be two
// words. With attr "metric bgp", code 0 and value 100 the line is "match metric bgp 100"; with
// code 1 the type word and the quoted expression follow attr instead.
int print_routing_route_map_match_int_attr(int num_space, const cJSON *node, const char *attr,
                                           config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const char *type;
    if (match_type(out, node, __func__, type))
        return -1;
    switch (KVTconfig_match_int_type_parse(type)) {
    case 1: {
        const Text regex = decoded_regex(out, node, __func__);
        return regex ? PRINT(out, num_space, "match %s %s '%s'", attr, type, regex.get()) : -1;
    }
    // The type word is left out of the exact form. The number is read and printed as 64 bits, so
    // "%lld" and long long must change together.
    case 0: {
        const cJSON *value = REQUIRED(node, "value", "value");
        long long number;
        if (!value || tx::read_i64(out, value, number))
            return -1;
        return PRINT(out, num_space, "match %s %lld", attr, number);
    }
    // An unrecognised type fails without a log of its own; print_matches supplies the message
    // through CALL_IN.
    default:
        return -1;
    }
}

// Rows 3, 5 and 6: a value, an expression or, for as-paths, a value after its type word.
struct TypedMatch {
    const char *key;
    const char *value_key;
    const char *value_name;  // of the PTR_IS_NULL line
    const char *word;        // "as-path", "community", "extcommunity"
    // Turns the "type" word into the code that print_typed_match branches on.
    int (*parse)(const char *);
    // The code that means a hex-encoded regular expression: 5 for as-paths, 1 for both community
    // kinds.
    int expression;
    // Selects which codes are rejected, since as-paths have several value forms and communities
    // have one.
    bool as_path;
};

// print_matches picks these by index and prints the local-preference match between the first and
// the second, so a changed order here changes the order of the output.
constexpr TypedMatch typed_matches[] = {
    {"match-as-path", "as-path", "as_path", "as-path", KVTconfig_match_bgp_as_path_type_parse, 5, true},
    {"match-community", "community", "community", "community", KVTconfig_match_bgp_community_type_parse, 1, false},
    {"match-extcommunity", "extcommunity", "extcommunity", "extcommunity",
     KVTconfig_match_bgp_extcommunity_type_parse, 1, false},
};

// Absent matches succeed with no output. Otherwise the code picks one of three shapes: the quoted
// expression after its type, the bare value for code 0, or the value after its type word. The
// helpers get the rule printer's name as a literal so that their logs appear under it.
int print_typed_match(const RuleCtx &ctx, const cJSON *rule, const TypedMatch &m)
{
    const Out &out = ctx.out;
    const cJSON *match = tx::find_member(rule, m.key);
    if (!match)
        return 0;
    const char *type;
    if (match_type(out, match, "parse_routing_route_map_rule", type))
        return -1;
    const int code = m.parse(type);
    // The expression code is tested first because the check below rejects 1 for communities, which
    // is their expression code.
    if (code == m.expression) {
        const Text regex = decoded_regex(out, match, "parse_routing_route_map_rule");
        return regex ? PRINT(out, ctx.level, "match %s %s '%s'", m.word, type, regex.get()) : -1;
    }
    // A code of no form fails the rule silently: as-path 7, the others anything but 0 and 1.
    if ((m.as_path && code == 7) || (!m.as_path && code != 0))
        return -1;
    // Reached with code 0 by each kind, and by as-paths also with their remaining value codes; the
    // member read is named after the attribute, such as "as-path", not "value".
    const cJSON *node = required(match, m.value_key, m.value_name, "parse_routing_route_map_rule", __LINE__);
    const char *value;
    if (!node || tx::check_text(out, node, value))
        return -1;
    if (code == 0)
        return PRINT(out, ctx.level, "match %s %s", m.word, value);
    // Only as-paths get this far, as a community code other than 0 has already returned.
    return PRINT(out, ctx.level, "match %s %s %s", m.word, type, value);
}

// The bounds of one family's address matches, "-eq" winning over "-ge" and "-le".
struct Bounds {
    // A null node means the bound is absent. Test the pointer, not the number: a bound of 0 is a
    // real bound, and an unset value also holds 0.
    const cJSON *eq, *ge, *le;
    int eq_value = 0, ge_value = 0, le_value = 0;
};

// Derives the member names from the family key, so "match-address" gives "match-address-eq",
// "match-address-ge" and "match-address-le". Each one present is read even when "-eq" will win, so
// an unreadable "-ge" fails the rule although it would not be printed.
int read_bounds(const Out &out, const cJSON *rule, const char *family_key, Bounds &b)
{
    const std::string base(family_key);
    b.eq = tx::find_member(rule, (base + "-eq").c_str());
    b.ge = tx::find_member(rule, (base + "-ge").c_str());
    b.le = tx::find_member(rule, (base + "-le").c_str());
    return (b.eq && tx::read_int(out, b.eq, b.eq_value)) ||
                   (b.ge && tx::read_int(out, b.ge, b.ge_value)) ||
                   (b.le && tx::read_int(out, b.le, b.le_value))
               ? -1
               : 0;
}

// "match ip address TARGET" and its bounds; TARGET is "object-group NAME" or "ADDR/LEN".
int print_address_match(const RuleCtx &ctx, const char *family, const std::string &target, const Bounds &b)
{
    const Out &out = ctx.out;
    const char *t = target.c_str();
    // The order of these tests is the precedence. With eq 24 and ge 16 both present, the line ends
    // in "eq 24" and the 16 is dropped.
    if (b.eq)
        return PRINT(out, ctx.level, "match %s address %s eq %d", family, t, b.eq_value);
    // The pair must be tested before the single bounds, or a range such as ge 16 le 24 would lose
    // its upper end.
    if (b.ge && b.le)
        return PRINT(out, ctx.level, "match %s address %s ge %d le %d", family, t, b.ge_value, b.le_value);
    if (b.ge)
        return PRINT(out, ctx.level, "match %s address %s ge %d", family, t, b.ge_value);
    if (b.le)
        return PRINT(out, ctx.level, "match %s address %s le %d", family, t, b.le_value);
    return PRINT(out, ctx.level, "match %s address %s", family, t);
}

// Rows 7 and 8 (or 12 and 13): the object-group match, then the prefix match, with shared bounds.
int print_address_matches(const RuleCtx &ctx, const cJSON *rule, const char *family, const char *group_key,
                          const char *prefix_key)
{
    const Out &out = ctx.out;
    Bounds bounds{};
    // Bounds are looked up under the group key even when the rule has just a prefix. They are read
    // before either match, so a bad bound fails the rule with nothing printed here.
    if (read_bounds(out, rule, group_key, bounds))
        return -1;
    // The group and the prefix are independent: a rule with both prints two lines, each with the
    // same bounds.
    if (const cJSON *group = tx::find_member(rule, group_key)) {
        const char *name;
        if (tx::check_text(out, group, name))
            return -1;
        TRY(print_address_match(ctx, family, std::string("object-group ") + name, bounds));
    }
    const cJSON *prefix = tx::find_member(rule, prefix_key);
    if (!prefix)
        return 0;
    const cJSON *address = tx::find_member(prefix, "address"), *length = tx::find_member(prefix, "prefix_len");
    // A prefix needs both halves; one alone is an error, not a reason to skip the match.
    if (!address || !length) {
        TX_LOG_IN(out.func, "match prefix invalid");
        return -1;
    }
    const char *text;
    int len;
    if (tx::check_text(out, address, text) || tx::read_int(out, length, len))
        return -1;
    // Address and length are joined into one target, so length 24 with ge 28 ends the line in "/24
    // ge 28".
    return print_address_match(ctx, family, std::string(text) + "/" + std::to_string(len), bounds);
}

constexpr Row next_hop_matches[] = {
    {"match-nexthop", Read::text, "match ip next-hop object-group %s"},
    {"match-bgp-nexthop", Read::text, "match ip bgp next-hop object-group %s"},
    {"match-route-source", Read::text, "match ip route-source object-group %s"},
};

constexpr Row ipv6_next_hop_matches[] = {
    {"match-ipv6-nexthop", Read::text, "match ipv6 next-hop object-group %s"},
    {"match-ipv6-bgp-nexthop", Read::text, "match ipv6 bgp next-hop object-group %s"},
    {"match-ipv6-route-source", Read::text, "match ipv6 route-source object-group %s"},
};

// The toggle rows carry two lines, the setting and its "no" form; the tag row is a plain number
// and has one.
constexpr Row route_types[] = {
    {"match-bgp", Read::toggle, "match route-type bgp", "no match route-type bgp"},
    {"match-ospf-external1", Read::toggle, "match route-type ospf external1", "no match route-type ospf external1"},
    {"match-ospf-external2", Read::toggle, "match route-type ospf external2", "no match route-type ospf external2"},
    {"match-ospf-inter-area", Read::toggle, "match route-type ospf inter-area", "no match route-type ospf inter-area"},
    {"match-ospf-intra-area", Read::toggle, "match route-type ospf intra-area", "no match route-type ospf intra-area"},
    {"match-rip", Read::toggle, "match route-type rip", "no match route-type rip"},
    {"match-rip-tag", Read::any_integer, "match tag rip %d"},
};

// These follow the typed next-hop of print_set_nexthop, which needs its own function because its
// line depends on a "type" member.
constexpr Row next_hop_sets[] = {
    {"set-ipv6-nexthop", Read::text, "action set ipv6 next-hop %s"},
    {"set-bgp-nexthop", Read::text, "action set ip bgp-next-hop %s"},
    {"set-ipv6-bgp-nexthop", Read::text, "action set ipv6 bgp-next-hop %s"},
};

constexpr Row metric_sets[] = {
    {"set-isis-cost", Read::any_integer, "action set metric isis %d"},
    {"set-rip-tag", Read::any_integer, "action set tag rip %d"},
};

// A number printed "%lld" (rows 28 and 39).
int print_long(const tx::Block &blk, const cJSON *rule, const char *key, const char *format)
{
    // Serves the OSPF tags. A 32-bit tag such as 4294967295 does not fit a signed int, hence the
    // long long; the format given must contain "%lld".
    const cJSON *node = tx::find_member(rule, key);
    long long value;
    if (!node)
        return 0;
    if (tx::read_i64(blk.out(), node, value))
        return -1;
    return blk.line(__LINE__, format, value);
}

// A text and a number that print together only when both are there (rows 20 and 36).
int print_type_and_metric(const tx::Block &blk, const cJSON *rule, const char *type_key, const char *metric_key,
                          const char *format)
{
    // One member without the other is skipped silently and is not an error. The format must take
    // the text first and the int second.
    const cJSON *type = tx::find_member(rule, type_key), *metric = tx::find_member(rule, metric_key);
    if (!type || !metric)
        return 0;
    const char *text;
    int value;
    if (tx::check_text(blk.out(), type, text) || tx::read_int(blk.out(), metric, value))
        return -1;
    return blk.line(__LINE__, format, text, value);
}

// Each child's key is the next-hop address and its value holds the metric and the optional track.
// Tracked next-hops print in both modes, untracked ones in full mode alone, but every entry is
// validated either way.
int parse_routing_route_map_rule_verifiable_nexthops(RuleCtx &ctx, const cJSON *next_hops)
{
    const Out out = TX_OUT(ctx.out.print_func, ctx.out.cookie);
    if (tx::check_object(out, next_hops))
        return -1;
    const cJSON *next_hop;
    // cJSON keeps the members of an object in the same child list as array elements, so this macro
    // walks an object too.
    cJSON_ArrayForEach(next_hop, next_hops)
    {
        // The key is printed as the address below, so its form is checked before anything else is
        // read.
        if (tx::check_object(out, next_hop) ||
            tx::check_key_form(out, "verifiable-nexthops", next_hop, tx::Form::address))
            return -1;
        const cJSON *metric = REQUIRED(next_hop, "metric", "metric_json");
        // The number check is what permits the direct use of valueint in the two lines below.
        if (!metric || tx::check_number(out, metric))
            return -1;
        const cJSON *track = tx::find_member(next_hop, "track-id");
        int track_id = 0;
        if (track && tx::read_int(out, track, track_id))
            return -1;
        if (track) {
            // The header must come before the line and may raise ctx.level, so the level is read
            // after it. In full mode the rule's header has already been printed.
            TRY(tx::parse_routing_route_map_rule_print_header(ctx));
            TRY(PRINT(out, ctx.level, "action set ip next-hop verify-availability %s %d track %d", next_hop->string,
                      metric->valueint, track_id));
        } else if (ctx.full) {
            TRY(PRINT(out, ctx.level, "action set ip next-hop verify-availability %s %d", next_hop->string,
                      metric->valueint));
        }
    }
    return 0;
}

int parse_routing_route_map_rule_pbr(RuleCtx &ctx, const cJSON *pbr)
{
    const Out out = TX_OUT(ctx.out.print_func, ctx.out.cookie);
    // This section demands a cookie, so a null one fails a rule that has "pbr" even though the
    // printers around it make no such test.
    if (!out.cookie) {
        PTR_IS_NULL("cookie");
        return -1;
    }
    if (tx::check_object(out, pbr))
        return -1;
    // The access group has no track and so belongs to full mode. The block works on a copy of the
    // level, which keeps ctx.level out of its reach.
    if (ctx.full) {
        int level = ctx.level;
        TRY(tx::Block(out, &level).text(pbr, "match-access-group", "match ip access-group %s"));
    }
    if (const cJSON *next_hops = tx::find_member(pbr, "verifiable-nexthops"))
        CALL(parse_routing_route_map_rule_verifiable_nexthops(ctx, next_hops),
             "can't parse routing route map rule pbr verifiable nexthops\n");
    return 0;
}

// Row 29: the next-hop by its type.
int print_set_nexthop(const RuleCtx &ctx, const cJSON *rule)
{
    const Out &out = ctx.out;
    const cJSON *set = tx::find_member(rule, "set-nexthop");
    if (!set)
        return 0;
    const cJSON *type_node = tx::find_member(set, "type");
    const char *type;
    // A present "set-nexthop" without a type fails the rule, whereas a type word unknown to the
    // tests below is skipped with success.
    if (!type_node) {
        TX_LOG_IN(out.func, "can't parse routing route map rule\n");
        return -1;
    }
    if (tx::check_text(out, type_node, type))
        return -1;
    // These three words stand in place of an address, so "nexthop" is not looked at; type
    // "blackhole" gives "action set ip next-hop blackhole".
    if (!std::strcmp(type, "blackhole") || !std::strcmp(type, "unreachable") || !std::strcmp(type, "prohibit"))
        return PRINT(out, ctx.level, "action set ip next-hop %s", type);
    if (std::strcmp(type, "unicast") != 0)
        return 0;
    const cJSON *next_hop = tx::find_member(set, "nexthop");
    const char *address;
    if (!next_hop) {
        TX_LOG_IN(out.func, "can't parse routing route map rule\n");
        return -1;
    }
    if (tx::check_text(out, next_hop, address))
        return -1;
    return PRINT(out, ctx.level, "action set ip next-hop %s", address);
}

// Row 33.
int print_as_path_replace(const RuleCtx &ctx, const cJSON *rule)
{
    const Out &out = ctx.out;
    const cJSON *replace = tx::find_member(rule, "set-as-path-replace");
    if (!replace)
        return 0;
    const cJSON *type = REQUIRED(replace, "type", "as_path_replace_type");
    const char *type_text;
    if (!type || tx::check_text(out, type, type_text))
        return -1;
    // "any" needs no replacement list, so it returns before "as-path" is required. With another
    // type word the list is mandatory and the word itself is not printed.
    if (std::strcmp(type_text, "any") == 0)
        return PRINT(out, ctx.level, "action set as-path replace any");
    const cJSON *as_path = REQUIRED(replace, "as-path", "as_path_replace");
    const char *as_path_text;
    if (!as_path || tx::check_text(out, as_path, as_path_text))
        return -1;
    return PRINT(out, ctx.level, "action set as-path replace %s", as_path_text);
}

// The sequence of calls is the order of the output lines. The first failure ends the rule, with
// the lines before it already handed to print_func.
int print_matches(RuleCtx &ctx, const cJSON *rule)
{
    const Out &out = ctx.out;
    const tx::Block lines(out, &ctx.level);
    TRY(print_typed_match(ctx, rule, typed_matches[0]));
    if (const cJSON *node = tx::find_member(rule, "match-local-preference"))
        CALL_IN(out.func, print_routing_route_map_match_int_attr(ctx.level, node, "local-preference", out.print_func,
                                                                 out.cookie),
                "print_routing_route_map_match_int_attr failed\n");
    TRY(print_typed_match(ctx, rule, typed_matches[1]));
    TRY(print_typed_match(ctx, rule, typed_matches[2]));
    TRY(print_address_matches(ctx, rule, "ip", "match-address", "match-prefix"));
    TRY(tx::print_rows(lines, rule, next_hop_matches));
    TRY(print_address_matches(ctx, rule, "ipv6", "match-ipv6-address", "match-ipv6-prefix"));
    TRY(tx::print_rows(lines, rule, ipv6_next_hop_matches));
    TRY(lines.any_integer(rule, "match-rip-metric", "match metric rip %d"));
    // Both keys hold the same typed object as the local preference and differ in the words after
    // "match", so one loop serves them.
    for (const auto &[key, attr] : {std::pair{"match-bgp-metric", "metric bgp"}, std::pair{"match-bgp-weight", "weight bgp"}})
        if (const cJSON *node = tx::find_member(rule, key))
            CALL_IN(out.func, print_routing_route_map_match_int_attr(ctx.level, node, attr, out.print_func, out.cookie),
                    "print_routing_route_map_match_int_attr failed\n");
    TRY(print_type_and_metric(lines, rule, "match-ospf-metric-type", "match-ospf-metric", "match metric ospf %s %d"));
    TRY(tx::print_rows(lines, rule, route_types));
    return print_long(lines, rule, "match-ospf-tag", "match tag ospf %lld");
}

int print_sets(RuleCtx &ctx, const cJSON *rule)
{
    const Out &out = ctx.out;
    const tx::Block lines(out, &ctx.level);
    TRY(print_set_nexthop(ctx, rule));
    TRY(tx::print_rows(lines, rule, next_hop_sets));
    TRY(print_as_path_replace(ctx, rule));
    // The metric is text that may carry its own "set " prefix, which is removed because the format
    // already has the verb: "set 5" prints as "action set metric rip 5".
    if (const cJSON *metric = tx::find_member(rule, "set-rip-metric")) {
        const char *text;
        if (tx::check_text(out, metric, text))
            return -1;
        TRY(BLINE(lines, "action set metric rip %s", tx::strip_set_prefix(text)));
    }
    // Runs in full mode here, so each action present is printed, with its track and default when
    // it has them.
    CALL_IN(out.func, tx::print_action_table(ctx, rule), "print_value_func failed\n");
    TRY(print_type_and_metric(lines, rule, "set-ospf-metric-type", "set-ospf-metric", "action set metric ospf %s %d"));
    TRY(tx::print_rows(lines, rule, metric_sets));
    TRY(print_long(lines, rule, "set-ospf-tag", "action set tag ospf %lld"));
    // Only a JSON false means deny; another value, even the number 0, gives permit. Without the
    // member neither line is printed.
    if (const cJSON *permit = tx::find_member(rule, "is-permit"))
        TRY(cJSON_IsFalse(permit) ? BLINE(lines, "action deny") : BLINE(lines, "action permit"));
    return 0;
}

}  // namespace

namespace tx {

int parse_routing_route_map_rule(int num_space, const cJSON *rule, config_print_cb print_func, int category,
                                 void *cookie, RouteMapHeader *header)
{
    // The level starts at the caller's indent and is raised through ctx by the header. The header
    // is borrowed, so its flags outlive this call.
    RuleCtx ctx{category, full_mode.has(category), TX_OUT(print_func, cookie), num_space, header};
    const Out &out = ctx.out;
    if (!ctx.full) {
        // Policy routing is visited for tracking alone. The action table runs for other partial
        // categories too, but select_action then skips each row and nothing is printed.
        if (category == CATEGORY_TRACKING)
            if (const cJSON *pbr = find_member(rule, "pbr"))
                CALL(parse_routing_route_map_rule_pbr(ctx, pbr), "can't parse routing route map rule pbr\n");
        CALL(print_action_table(ctx, rule), "print_value_func failed\n");
        return 0;
    }
    // Must come first: it raises ctx.level for the body, and without it the lines below would be
    // printed at the wrong indent and with no rule to belong to.
    TRY(parse_routing_route_map_rule_print_header(ctx));
    TRY(print_description(out, ctx.level, rule));
    if (const cJSON *pbr = find_member(rule, "pbr"))
        CALL(parse_routing_route_map_rule_pbr(ctx, pbr), "can't parse routing route map rule pbr\n");
    TRY(print_matches(ctx, rule));
    return print_sets(ctx, rule);
}

}  // namespace tx
