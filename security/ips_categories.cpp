// User-defined intrusion-prevention categories, each a block of its rules in
// ascending rule number. The rules of every category share one flat object
// keyed "<category> <number> <flag>"; they are read once, sorted by category
// and number, and each category takes its run of them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "security/ips_rules.h"

namespace tx {

namespace {

// The data model's limit on user-defined rules, across all categories.
constexpr std::size_t max_rules = 512;
// The longest category word a rule key is read with; a longer one names no category.
constexpr std::size_t name_width = 39;

// Filled by tarnix_ips_categories_split_filter and handed out by pointer, so the next split
// overwrites the name. It holds 31 characters and the terminator.
char category_name[32];
// Seven digits and the terminator: the largest number that fits is 9999999, so adding up the
// digits cannot overflow an unsigned int.
char rule_number_text[8];

// A rule entry with its sort key taken out of the JSON key. It owns neither the text behind
// `category` nor `node`, so the JSON tree must outlive the vector that holds it.
struct IpsRule {
    std::string_view category;
    unsigned int number = 0;
    bool number_ok = false;
    const cJSON *node = nullptr;
};

// Cannot fail: a bad key is recorded in the fields and reported once its category is printed. From
// "web 12 1" come category "web" and number 12; the flag is not used. From "web" alone `number_ok`
// stays false.
IpsRule ips_rule_of(const cJSON *node)
{
    IpsRule rule;
    rule.node = node;
    const tx::KeyWords words(node->string, tx::Blanks::any, tx::TooLong::unread, {SIZE_MAX, SIZE_MAX});
    if (words.count > 0 && words.word[0].size() <= name_width)
        rule.category = words.word[0];
    if (words.count > 1) {
        long long number = 0;
        rule.number_ok = tx::scan_int(words.word[1], 0, UINT32_MAX, number);
        rule.number = static_cast<unsigned int>(number);
    }
    return rule;
}

// Category comes first, since the search for a category's run needs its rules side by side.
// Numbers compare as integers, so 9 comes before 10, which text order would reverse.
bool ips_rule_json_comparator(const IpsRule &a, const IpsRule &b)
{
    if (a.category != b.category)
        return a.category < b.category;
    return a.number < b.number;
}

int prepare_array_json_rules(const cJSON *ips_rules, std::vector<IpsRule> &rules)
{
    const Out out = TX_OUT(nullptr, nullptr);
    if (!ips_rules)
        return 0;
    if (tx::check_object(out, ips_rules))
        return -1;
    for (const cJSON *rule = ips_rules->child; rule; rule = rule->next) {
        if (tx::check_object(out, rule))
            return -1;
        // Tested before the entry is added, so 512 rules pass and the 513th fails the whole call.
        if (rules.size() == max_rules) {
            LOG_ERR("more than %zu ips rules", max_rules);
            return -1;
        }
        rules.push_back(ips_rule_of(rule));
    }
    // Stable, so that entries with the same category and number, such as "web 5 0" and "web 5 1",
    // keep their order from the JSON.
    std::stable_sort(rules.begin(), rules.end(), ips_rule_json_comparator);
    return 0;
}

// What the filter selects: a category name, and a rule number (0: every rule).
struct CategoryFilter {
    const char *name = nullptr;
    unsigned int number = 0;
};

int parse_rules_in_category(int num_space, const char *name, const std::vector<IpsRule> &rules,
                            const CategoryFilter &filter, int category, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const std::string_view key(name);
    // No rule can carry so long a name, because ips_rule_of left its category empty; the category
    // block just has no rules.
    if (key.size() > name_width)
        return 0;
    // Relies on the sort by category. Of dns 1, web 2, web 7 the key "web" selects the last two;
    // without a match the range is empty and the loop does not run.
    const auto run = std::equal_range(rules.begin(), rules.end(), IpsRule{key, 0, false, nullptr},
                                      [](const IpsRule &a, const IpsRule &b) { return a.category < b.category; });
    for (auto rule = run.first; rule != run.second; ++rule) {
        // Tested before the number filter, so a malformed key in this category fails the call even
        // when another rule was asked for.
        if (!rule->number_ok) {
            bad_key(out, "ips-rules", rule->node);
            LOG_ERR("parse_ips_rule failed");
            return -1;
        }
        if (category == CATEGORY_IPS_USER_CATEGORY_RULES && filter.number != 0 && filter.number != rule->number)
            continue;
        CALL(parse_rule(num_space, rule->node, rule->number, print_func, cookie), "parse_ips_rule failed");
    }
    return 0;
}

int parse_ips_category(int num_space, const cJSON *ips_category, const std::vector<IpsRule> &rules,
                       const CategoryFilter &filter, int category, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (check_word_key(out, "ips-categories", ips_category))
        return -1;
    TRY(PRINT(out, num_space, "security ips-category user-defined %s", ips_category->string));
    // When single rules are asked for, the category's description is left out and the block holds
    // its rules alone.
    if (category != CATEGORY_IPS_USER_CATEGORY_RULES)
        CALL(tx::print_description(out, num_space + 1, ips_category), "parse_ips_category_params failed\n");
    CALL(parse_rules_in_category(num_space + 1, ips_category->string, rules, filter, category, print_func, cookie),
         "parse_ips_rules_in_category failed\n");
    return PRINT(out, num_space, "exit");
}

bool is_user_category(int category)
{
    return category == CATEGORY_IPS_USER_CATEGORIES || category == CATEGORY_IPS_USER_CATEGORY_RULES;
}

}  // namespace

}  // namespace tx

extern "C" {

// Splits "web 12" at the first blank into name and number. Outputs the filter has no word for stay
// untouched, so callers set them beforehand.
int tarnix_ips_categories_split_filter(const char *filter, char **name_out, unsigned int *number_out)
{
    using namespace tx;
    if (!name_out)
        return 0;
    REQUIRE_ARG(filter, "filter");
    const char *blank = std::strchr(filter, ' ');
    const std::size_t length = blank ? static_cast<std::size_t>(blank - filter) : std::strlen(filter);
    if (length >= sizeof category_name)
        return -1;
    std::memcpy(category_name, filter, length);
    category_name[length] = '\0';
    *name_out = category_name;
    if (!number_out || !blank)
        return 0;
    const char *word = blank + 1;
    const char *end = std::strchr(word, ' ');
    const std::size_t digits = end ? static_cast<std::size_t>(end - word) : std::strlen(word);
    if (digits >= sizeof rule_number_text)
        return -1;
    std::memcpy(rule_number_text, word, digits);
    rule_number_text[digits] = '\0';
    // An unsigned decimal; the number read up to the first other character is
    // handed back all the same, and only a whole word of digits succeeds.
    unsigned int number = 0;
    // A filter that ends in a blank has no digits: the loop stops at once, and 0 is stored and
    // reported as success, which selects every rule.
    std::size_t i = 0;
    for (; i < digits && rule_number_text[i] >= '0' && rule_number_text[i] <= '9'; ++i)
        number = number * 10 + static_cast<unsigned int>(rule_number_text[i] - '0');
    *number_out = number;
    return i == digits ? 0 : -1;
}

int check_rule_in_category_exist(const cJSON *ips_rules, const char *filter)
{
    REQUIRE_ARG(ips_rules, "ips_rules");
    REQUIRE_ARG(filter, "filter");
    // The filter holds category and number but the keys end in a flag, so "web 12" is looked up as
    // "web 12 0" and then "web 12 1".
    for (const char *flag : {"0", "1"}) {
        // The key is cut at 39 characters, as the rule keys are read.
        char key[40];
        std::snprintf(key, sizeof key, "%s %s", filter, flag);
        if (tx::find_member(ips_rules, key))
            return 1;
    }
    return 0;
}

int parse_ips_categories(int num_space, config_print_cb print_func, void *cookie, const cJSON *security,
                         int category, void *filter_ptr)
{
    using namespace tx;
    const Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(cookie, "cookie");
    REQUIRE_ARG(security, "security_json");
    const char *filter_text = static_cast<const char *>(filter_ptr);
    const cJSON *ips_rules = tx::find_member(security, "ips-rules");
    // The filter's name is copied: the splitter's buffer is shared with every caller.
    std::string filter_name;
    CategoryFilter filter;
    if (is_user_category(category) && filter_text) {
        char *name = nullptr;
        if (tarnix_ips_categories_split_filter(filter_text, &name, &filter.number))
            return -1;
        if (name) {
            filter_name = name;
            filter.name = filter_name.c_str();
        }
        // An unknown rule ends the call with success before a category block is opened. Without an
        // "ips-rules" object the test is skipped and the category is printed without rules.
        if (filter.number != 0 && ips_rules && check_rule_in_category_exist(ips_rules, filter_text) != 1)
            return 0;
    }
    std::vector<IpsRule> rules;
    if (prepare_array_json_rules(ips_rules, rules)) {
        LOG_ERR("prepare_array_json_rules failed\n");
        return -1;
    }
    const cJSON *categories = tx::find_member(security, "ips-categories");
    if (!categories)
        return 0;
    for (const cJSON *ips_category = categories->child; ips_category; ips_category = ips_category->next) {
        if (tx::check_object(out, ips_category))
            return -1;
        if (filter.name && std::strcmp(filter.name, ips_category->string) != 0)
            continue;
        CALL(parse_ips_category(num_space, ips_category, rules, filter, category, print_func, cookie),
             "parse_ips_category failed\n");
    }
    return 0;
}

}  // extern "C"
