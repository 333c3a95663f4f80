// Route maps: every rule of the routing object gathered once and sorted by
// rule number, then one "route-map" block per map holding a "rule" block per
// rule of that map, whose header lines are printed lazily before the rule's
// first line.
#include <algorithm>
#include <cstring>
#include <string>

#include "routing/route_map.h"
#include "routing/routing_print.h"

namespace {

using tx::Ids;
using tx::Out;
using tx::RouteMapHeader;

// "NAME N": the rule number after the map name; false for any other key.
bool parse_rule_key(const char *key, int &number)
{
    tx::KeyWords words;
    return tx::split_key(key, words) && words.count == 2 &&
           tx::scan_int(words.word[1], -2147483648LL, 2147483647LL, number);
}

// The number after the first word, 0 when there is none (route_map_rule_json_comparator).
long long rule_number(const cJSON *rule)
{
    const char *key = tx::key_of(rule);
    const char *blank = std::strchr(key, ' ');
    if (!blank)
        return 0;
    std::string_view rest(blank + 1);
    rest = rest.substr(0, rest.find(' '));
    long long number = 0;
    return tx::scan_int(rest, -2147483648LL, 2147483647LL, number) ? number : 0;
}

// The categories whose maps print even without a rule.
constexpr Ids whole_map{CATEGORY_ALL, CATEGORY_ROUTING, CATEGORY_ROUTE_MAPS};

}  // namespace

namespace tx {

int parse_routing_route_map_rule_print_header(RuleCtx &ctx)
{
    RouteMapHeader &h = *ctx.header;
    if (!h.map_printed) {
        TRY(PRINT(ctx.out, ctx.level, "%s", h.map_line.c_str()));
        ++ctx.level;
        h.map_printed = true;
    }
    if (!h.rule_printed) {
        TRY(PRINT(ctx.out, ctx.level, "%s", h.rule_line.c_str()));
        ++ctx.level;
        h.rule_printed = true;
    }
    return 0;
}

const char *strip_set_prefix(const char *text)
{
    return text && std::strncmp(text, "set ", 4) == 0 ? text + 4 : text;
}

}  // namespace tx

extern "C" {

int get_sorted_routing_route_map_rules(const cJSON *routing, route_map_rule_list *list)
{
    REQUIRE_ARG(routing, "routing");
    REQUIRE_ARG(list, "list");
    list->count = 0;
    const cJSON *rule;
    cJSON_ArrayForEach(rule, tx::find_member(routing, "route_map_rules"))
    {
        if (tx::member_object(__func__, "route map rules", rule, tx::MemberKey::hidden))
            return -1;
        // A limit of the list's storage, which callers own.
        if (list->count == TARNIX_ROUTE_MAP_RULES)
            return -1;
        list->rules[list->count++] = rule;
    }
    std::stable_sort(list->rules, list->rules + list->count,
                     [](const cJSON *a, const cJSON *b) { return rule_number(a) < rule_number(b); });
    return 0;
}

int parse_routing_route_map(int num_space, const cJSON *routing, const cJSON *route_map,
                            const route_map_rule_list *list, config_print_cb print_func, int category, void *cookie,
                            int *printed)
{
    (void)routing;
    REQUIRE_ARG(route_map, "route_map");
    REQUIRE_ARG(list, "list");
    const Out out = TX_OUT(print_func, cookie);
    const char *name = tx::key_of(route_map);
    // The platform keeps the header in 42 bytes: a longer name is no map name.
    if (std::strlen(name) > 31) {
        LOG_ERR("snprintf failed\n");
        return -1;
    }
    if (tx::check_word_key(out, "route_maps", route_map))
        return -1;
    RouteMapHeader header;
    header.map_line = std::string("route-map ") + name;

    int level = num_space;
    for (int i = 0; i < list->count && i < TARNIX_ROUTE_MAP_RULES; ++i) {
        const cJSON *rule = list->rules[i];
        const char *key = tx::key_of(rule);
        const char *blank = std::strchr(key, ' ');
        if (std::string_view(key, blank ? blank - key : std::strlen(key)) != name)
            continue;
        int number;
        if (!parse_rule_key(key, number))
            return tx::bad_key(out, "route_map_rules", rule);
        header.rule_line = "rule " + std::to_string(number);
        CALL(tx::parse_routing_route_map_rule(level, rule, print_func, category, cookie, &header),
             "can't parse routing route map rule\n");
        if (header.rule_printed) {
            TRY(PRINT(out, num_space + 1, "exit"));
            header.rule_printed = false;
            level = num_space + 1;
        }
    }
    if (header.map_printed) {
        TRY(PRINT(out, level - 1, "exit"));
    } else if (whole_map.has(category)) {
        TRY(PRINT(out, num_space, "%s", header.map_line.c_str()));
        TRY(PRINT(out, num_space, "exit"));
    } else {
        return 0;
    }
    if (printed)
        *printed = 1;
    return 0;
}

}  // extern "C"
