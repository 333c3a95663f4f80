// Zone pairs: one "security zone-pair" block per pair of zones, holding its
// rules in ascending rule-number order. Rules live apart from their pairs,
// keyed by the pair's key and the rule number.
#include <KVTconfig.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/joined.h"
#include "core/members.h"
#include "core/scan.h"
#include "security/rule_block.h"

namespace {

// The data model holds 512 pairs; the pairs after them, and their rules, are not printed.
constexpr size_t pairs_max = 512;

constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_SECURITY_ZONE_PAIRS};

// A rule and the number it is sorted by.
struct Rule {
    long long number;
    const cJSON *node;
};

struct Pair {
    const cJSON *node;
    std::vector<Rule> rules;
};

// A pair key is two zone names, a rule key the pair key and a number.
bool is_pair_key(std::string_view key)
{
    const size_t blank = key.find(' ');
    if (blank == std::string_view::npos)
        return false;
    return tx::is_word(std::string(key.substr(0, blank)).c_str()) &&
           tx::is_word(std::string(key.substr(blank + 1)).c_str());
}

// The members of a rule, read in one pass over it.
enum RuleKey : size_t {
    action_key,
    rate_limit_total,
    session_limit_total,
    session_limit_per_source_host,
    log_key,
    match_key,
    description_key,
    chkoif,
    scheduler,
    enable,
    rule_keys
};

constexpr tx::KeyTable<rule_keys> rule_key_table{{
    {action_key, "action"},
    {rate_limit_total, "rate-limit-total"},
    {session_limit_total, "session-limit-total"},
    {session_limit_per_source_host, "session-limit-per-source-host"},
    {log_key, "log"},
    {match_key, "match"},
    {description_key, "description"},
    {chkoif, "chkoif"},
    {scheduler, "scheduler"},
    {enable, "enable"},
}};

using RuleMembers = tx::Members<rule_keys>;

// The action line: "action %s", then the limits and " log", in 128 bytes.
int print_action(const tx::Block &body, const RuleMembers &rule)
{
    const tx::Out &out = body.out();
    const char *action;
    if (tx::string_of(out, rule[action_key], action))
        return -1;
    if (!action)
        return 0;
    const cJSON *rate = rule[rate_limit_total], *total = rule[session_limit_total],
                *per_source = rule[session_limit_per_source_host];
    if (tx::number_of(out, rate) || tx::number_of(out, total) || tx::number_of(out, per_source))
        return -1;
    char text[128];
    tx::JoinedText line(text, sizeof text);
    line.add("action ").add(action);
    if (rate)
        line.add(" total pps ").add(rate->valueint);
    if (!rate && total)
        line.add(" total ").add(total->valueint);
    if (!rate && per_source)
        line.add(" per-source-host ").add(per_source->valueint);
    if (line.fits() && cJSON_IsTrue(rule[log_key]))
        line.add(" log");
    if (!line.fits()) {
        TX_LOG_AT(out.func, __LINE__, "KVTconfig_snprintf failed");
        return -1;
    }
    return BLINE(body, "%s", line.text());
}

int print_match(const tx::Block &body, const RuleMembers &rule)
{
    const tx::Out &out = body.out();
    const cJSON *match = rule[match_key];
    if (tx::object_of(out, match))
        return -1;
    if (match)
        CALL_IN(out.func, parse_match(body.level(), match, out.print_func, out.cookie), "error parse_match");
    return 0;
}

int parse_security_zone_pair_rule(int num_space, const cJSON *rule, config_print_cb print_func, void *cookie,
                                  int category)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // The header takes the text after the key's last blank, which must be the rule's number.
    const std::string_view key(tx::key_of(rule));
    const std::string_view number = key.substr(key.rfind(' ') + 1);
    int value;
    if (!tx::scan_int(number, INT_MIN, INT_MAX, value))
        return tx::bad_key(out, "zone_pair_rules", rule);
    tx::LazyBlock block(out, num_space, std::string("rule ").append(number));
    const tx::Block &body = block.body();
    const RuleMembers m(rule, rule_key_table);
    if (whole.has(category)) {
        TRY(block.open());
        TRY(tx::description_row(body, m[description_key]));
        TRY(print_action(body, m));
        TRY(print_match(body, m));
        TRY(tx::toggle_row(body, m[chkoif], "check output-interface", "no check output-interface"));
        TRY(tx::text_row(body, m[scheduler], "scheduler %s"));
        TRY(tx::toggle_row(body, m[enable], "enable", "no enable"));
    } else {
        TRY(tx::text_row(body, m[scheduler], "scheduler %s"));
    }
    return block.close(num_space, num_space);
}

// The number json_rule_comparator sorts a rule by, the key's third word as
// strtoll reads it (0 when it does not read), read once per rule rather than
// twice per comparison. A pair key is two words without blanks, so the third
// word starts at the blank that ends the pair key.
long long rule_order(const char *third_word)
{
    errno = 0;
    char *end;
    const long long number = std::strtoll(third_word, &end, 10);
    return end == third_word || errno ? 0 : number;
}

// The rules in ascending number order, document order among equal numbers.
void sort_rules(std::vector<Rule> &rules)
{
    std::stable_sort(rules.begin(), rules.end(), [](const Rule &a, const Rule &b) { return a.number < b.number; });
}

int print_pair(const tx::Out &out, int num_space, Pair &pair, int category)
{
    TRY(PRINT(out, num_space, "security zone-pair %s", tx::key_of(pair.node)));
    if (category != CATEGORY_SCHEDULERS)
        TRY(tx::print_description(out, num_space + 1, pair.node));
    sort_rules(pair.rules);
    for (const Rule &rule : pair.rules) {
        if (category == CATEGORY_SCHEDULERS && !tx::find_member(rule.node, "scheduler"))
            continue;
        CALL_IN(out.func, parse_security_zone_pair_rule(num_space + 1, rule.node, out.print_func, out.cookie, category),
                "can't parse security zone pair rule\n");
    }
    return PRINT(out, num_space, "exit");
}

}  // namespace

extern "C" int parse_security_zone_pairs(int num_space, const cJSON *zone_pairs, const cJSON *zone_pair_rules,
                                         config_print_cb print_func, void *cookie, int category)
{
    REQUIRE_ARG(zone_pairs, "zone_pairs_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, zone_pairs) || (zone_pair_rules && tx::check_object(out, zone_pair_rules)))
        return -1;

    std::vector<Pair> pairs;
    std::unordered_map<std::string_view, std::vector<size_t>> by_key;  // a key may stand twice
    const cJSON *member;
    cJSON_ArrayForEach(member, zone_pairs)
    {
        if (pairs.size() == pairs_max)
            break;
        TRY(tx::member_object(out, "zone_pairs", member));
        if (!is_pair_key(tx::key_of(member)))
            return tx::bad_key(out, "zone_pairs", member);
        by_key[tx::key_of(member)].push_back(pairs.size());
        pairs.push_back({member, {}});
    }

    bool scheduled = false;
    cJSON_ArrayForEach(member, zone_pair_rules)
    {
        TRY(tx::member_object(out, "zone_pair_rules", member));
        const std::string_view key(tx::key_of(member));
        const size_t blank = key.rfind(' ');
        if (blank == std::string_view::npos)
            return tx::bad_key(out, "zone_pair_rules", member);
        scheduled = scheduled || tx::find_member(member, "scheduler");
        const auto found = by_key.find(key.substr(0, blank));
        if (found != by_key.end())
            for (size_t index : found->second)
                pairs[index].rules.push_back({rule_order(key.data() + blank), member});
    }

    if (!whole.has(category) && !(category == CATEGORY_SCHEDULERS && scheduled))
        return 0;
    for (Pair &pair : pairs)
        TRY(print_pair(out, num_space, pair, category));
    return EMPTY_LINE(out, num_space);
}
