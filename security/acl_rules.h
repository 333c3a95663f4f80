// The rules of the access lists live apart from their lists, keyed by the
// list's name and the rule number: they are read once per call and indexed
// by list name, so that each list finds its own in one lookup.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/members.h"
#include "core/keys.h"

namespace tx {

struct AclRule {
    std::string_view list;  // the first word of the key
    int number = 0;
    bool number_ok = false;  // the rest of the key is exactly one decimal integer
    const cJSON *node = nullptr;
};

// A list name is a word of at most 39 characters; a longer one names no rule.
constexpr std::size_t acl_name_width = 39;

inline AclRule acl_rule_of(const cJSON *node)
{
    AclRule rule;
    rule.node = node;
    const std::string_view key(tx::key_of(node));
    const std::size_t blank = key.find(' ');
    rule.list = key.substr(0, blank);
    if (blank != std::string_view::npos)
        rule.number_ok = tx::scan_int(key.substr(blank + 1), INT32_MIN, INT32_MAX, rule.number);
    return rule;
}

// The rules of the lists, grouped by the list they name in the order of the
// lists, each group in ascending rule number (a key whose number does not read
// after the others), document order among equal numbers. Each rule finds its
// list in one lookup, and each group is sorted on its own.
class ListRules {
public:
    // `lists` the collection of the lists (members that are no list are
    // passed over: the walk of the lists reports them), `rules` in document order.
    void read(const cJSON *lists, const std::vector<AclRule> &rules)
    {
        group_of_.clear();
        runs_.clear();
        sorted_.clear();
        for (const cJSON *list = lists ? lists->child : nullptr; list; list = list->next) {
            const std::string_view name(tx::key_of(list));
            if (name.size() <= acl_name_width && group_of_.emplace(name, runs_.size()).second)
                runs_.push_back({0, 0});
        }
        std::vector<std::size_t> group(rules.size(), runs_.size());
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const auto found = group_of_.find(rules[i].list);
            if (found != group_of_.end())
                ++runs_[group[i] = found->second].second;
        }
        std::size_t start = 0;
        for (Run &run : runs_) {
            run.first = start;
            start += run.second;
            run.second = run.first;  // the fill position, then the end
        }
        sorted_.resize(start);
        for (std::size_t i = 0; i < rules.size(); ++i)
            if (group[i] < runs_.size())
                sorted_[runs_[group[i]].second++] = rules[i];
        for (const Run &run : runs_)
            std::stable_sort(sorted_.begin() + static_cast<std::ptrdiff_t>(run.first),
                             sorted_.begin() + static_cast<std::ptrdiff_t>(run.second),
                             [](const AclRule &a, const AclRule &b) {
                                 if (a.number_ok != b.number_ok)
                                     return a.number_ok;
                                 return a.number < b.number;
                             });
    }

    // The rules of the list `name`, in order.
    std::span<const AclRule> of(std::string_view name) const
    {
        const auto found = group_of_.find(name);
        if (found == group_of_.end())
            return {};
        const Run &run = runs_[found->second];
        return {sorted_.data() + run.first, run.second - run.first};
    }

private:
    using Run = std::pair<std::size_t, std::size_t>;  // [first, second) of sorted_
    std::unordered_map<std::string_view, std::size_t> group_of_;
    std::vector<Run> runs_;
    std::vector<AclRule> sorted_;
};

inline bool acl_ip_is_any(const char *address, const char *wildcard)
{
    return std::strcmp(address, "0.0.0.0") == 0 && std::strcmp(wildcard, "0.0.0.0") == 0;
}

inline bool acl_mac_is_any(const char *address, const char *wildcard)
{
    return std::strcmp(address, "00:00:00:00:00:00") == 0 && std::strcmp(wildcard, "00:00:00:00:00:00") == 0;
}

// The rules of a flat collection keyed "<list> <number>" that are printed in
// document order: read once per call and indexed by list, with the result of
// a walk of every rule for each list. Such a walk fails at the first rule
// that cannot be read, so it fails the first list printed, after that list's
// earlier rules.
class DocumentRules {
public:
    // `width` is the field of the list word: a longer word is read cut, its
    // rest taken for the number, so it can only be read when that rest starts
    // with a digit, and then names no list.
    void read(const cJSON *entries, std::size_t width)
    {
        all_.clear();
        by_list_.clear();
        first_bad_ = SIZE_MAX;
        for (const cJSON *node = entries ? entries->child : nullptr; node; node = node->next) {
            AclRule rule = acl_rule_of(node);
            bool readable = cJSON_IsObject(node) && !rule.list.empty();
            if (readable && rule.list.size() > width) {
                const std::string_view rest = rule.list.substr(width);
                readable = std::isdigit(static_cast<unsigned char>(rest[0])) ||
                           ((rest[0] == '+' || rest[0] == '-') && rest.size() > 1 &&
                            std::isdigit(static_cast<unsigned char>(rest[1])));
                rule.list = {};
            } else if (readable) {
                readable = rule.number_ok;
            }
            all_.push_back(rule);
            if (!readable) {
                first_bad_ = all_.size() - 1;
                return;
            }
        }
        by_list_ = all_;
        std::stable_sort(by_list_.begin(), by_list_.end(),
                         [](const AclRule &a, const AclRule &b) { return a.list < b.list; });
    }

    // The rule that ended the read, or null.
    const AclRule *bad() const { return first_bad_ == SIZE_MAX ? nullptr : &all_[first_bad_]; }

    static constexpr int unreadable = -2;

    // `print(rule)` for each rule of the list `name` in document order: its
    // first answer other than 0, or 0; with an unreadable rule, `unreadable`
    // after the rules before it (the caller reports bad()).
    template <class Print>
    int walk(std::string_view name, Print print) const
    {
        if (const AclRule *bad_rule = bad()) {
            for (const AclRule *rule = all_.data(); rule != bad_rule; ++rule)
                if (rule->list == name)
                    if (const int rc = print(*rule))
                        return rc;
            return unreadable;
        }
        const auto run = std::equal_range(by_list_.begin(), by_list_.end(), name, ListLess{});
        for (auto rule = run.first; rule != run.second; ++rule)
            if (const int rc = print(*rule))
                return rc;
        return 0;
    }

private:
    struct ListLess {
        bool operator()(const AclRule &a, std::string_view b) const { return a.list < b; }
        bool operator()(std::string_view a, const AclRule &b) const { return a < b.list; }
    };
    std::vector<AclRule> all_;
    std::vector<AclRule> by_list_;
    std::size_t first_bad_ = SIZE_MAX;
};

// The lines of an address match (the member `pair` of the match object, or
// null): "any" when address and wildcard both stand for any address.
inline int print_address_match(const Out &out, int level, const cJSON *pair, const char *word,
                               bool (*is_any)(const char *, const char *))
{
    if (!pair)
        return 0;
    const char *address, *wildcard;
    if (tx::get_string(out, pair, "address", address) || tx::get_string(out, pair, "wildcard", wildcard))
        return -1;
    if (!address || !wildcard)
        return 0;
    if (is_any(address, wildcard))
        return PRINT(out, level, "match %s any", word);
    return PRINT(out, level, "match %s %s %s", word, address, wildcard);
}

// The header of a list, "<family> access-list extended NAME", and its description.
inline int print_acl_head(const Out &out, int num_space, const char *family, const cJSON *acl)
{
    TRY(PRINT(out, num_space, "%s access-list extended %s", family, acl->string));
    return tx::print_description(out, num_space + 1, acl);
}

// One rule block: its number, then one level deeper the action, the match
// lines of `match_lines(level, match)` and the enable switch (only true
// enables; with `strict_enable` any other value than a boolean fails).
template <class Match>
int print_acl_rule(const Out &out, int num_space, const AclRule &rule, Match match_lines, const char *match_failure,
                   bool strict_enable)
{
    TRY(PRINT(out, num_space, "rule %d", rule.number));
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    TRY(lines.text(rule.node, "action", "action %s"));
    const cJSON *match;
    if (tx::get_object(out, rule.node, "match", match))
        return -1;
    if (match)
        CALL_IN(out.func, match_lines(level, match), "%s", match_failure);
    if (strict_enable)
        TRY(lines.boolean(rule.node, "enable", "enable", "no enable"));
    else
        TRY(lines.toggle(rule.node, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

}  // namespace tx
