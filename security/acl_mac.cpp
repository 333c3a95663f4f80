// Extended MAC access lists: each list a block of its rules in document
// order. The rule keys are read once per call and indexed by list name; the
// first unreadable rule fails the first list printed, as a walk of every
// rule per list would.
#include "security/acl_rules.h"

namespace sec {

namespace {

int print_protocol_match(const Out &out, int level, const cJSON *match)
{
    const cJSON *protocol;
    if (tx::get_object(out, match, "protocol", protocol))
        return -1;
    if (!protocol)
        return 0;
    const char *type, *value;
    if (tx::get_string(out, protocol, "type", type) || tx::get_string(out, protocol, "protocol", value))
        return -1;
    if (!type)
        return 0;
    if (std::strcmp(type, "any") == 0)
        return PRINT(out, level, "match protocol any");
    if (!value)
        return 0;
    if (std::strncmp(value, "0x", 2) == 0)
        return PRINT(out, level, "match ethertype %s", value);
    return PRINT(out, level, "match protocol %s", value);
}

int parse_acl_mac_rule_match(int level, const cJSON *match, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const tx::Block lines(out, &level);
    TRY(print_protocol_match(out, level, match));
    TRY(print_address_match(out, level, match, "source-mac", "source-mac", acl_mac_is_any));
    TRY(print_address_match(out, level, match, "destination-mac", "destination-mac", acl_mac_is_any));
    TRY(lines.integer(match, "cos", "match cos %d"));
    TRY(lines.integer(match, "vid", "match vlan %d"));
    return 0;
}

int parse_acl_mac_rule(int num_space, const AclRule &rule, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const auto match_lines = [&](int level, const cJSON *match) {
        return parse_acl_mac_rule_match(level, match, print_func, cookie);
    };
    return print_acl_rule(out, num_space, rule, match_lines, "can't parse acl mac rule match", true);
}

// The rules of every list, read once: `first_bad` is the document position
// of the first rule that cannot be read (the count of rules when there is none).
struct MacRules {
    std::vector<AclRule> by_list;  // sorted by list name, document order within a list
    std::vector<AclRule> all;      // document order
    std::size_t first_bad = 0;
};

int parse_acl_mac(int num_space, const cJSON *acl, const MacRules &rules, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(print_acl_head(out, num_space, "mac", acl, print_func, cookie));
    const std::string_view name(acl->string);
    if (rules.first_bad < rules.all.size()) {
        // Only the first list gets this far: its rules up to the bad one, then the failure.
        for (std::size_t i = 0; i < rules.first_bad; ++i)
            if (rules.all[i].list == name)
                CALL(parse_acl_mac_rule(num_space + 1, rules.all[i], print_func, cookie), "can't parse acl mac rule");
        const AclRule &bad = rules.all[rules.first_bad];
        if (!cJSON_IsObject(bad.node))
            tx::check_object(out, bad.node);
        else
            LOG_ERR("can't parse acl mac rule name '%s'",
                    tx::printable_text(tx::key_of(bad.node)) ? tx::key_of(bad.node) : "?");
        return -1;
    }
    const auto [begin, end] = acl_rules_of(rules.by_list, name);
    for (const AclRule *rule = begin; rule != end; ++rule)
        CALL(parse_acl_mac_rule(num_space + 1, *rule, print_func, cookie), "can't parse acl mac rule");
    return PRINT(out, num_space, "exit");
}

}  // namespace

}  // namespace sec

extern "C" int parse_acls_mac(int num_space, const cJSON *access_lists_mac, config_print_cb print_func, void *cookie,
                              const cJSON *root_json, int category)
{
    using namespace sec;
    (void)category;
    const Out out = TX_OUT(print_func, cookie);
    if (!access_lists_mac)
        return 0;
    if (tx::check_object(out, access_lists_mac))
        return -1;
    REQUIRE_ARG(root_json, "root_json");
    const cJSON *entries;
    if (tx::get_object(out, root_json, "access-list-mac-entries", entries))
        return -1;
    if (!entries)
        return 0;

    MacRules rules;
    rules.first_bad = SIZE_MAX;
    for (const cJSON *node = entries->child; node; node = node->next) {
        rules.all.push_back(acl_rule_of(node));
        const AclRule &rule = rules.all.back();
        if (!cJSON_IsObject(node) || !rule.number_ok || rule.list.empty() || rule.list.size() > acl_name_width) {
            rules.first_bad = rules.all.size() - 1;
            break;
        }
    }
    if (rules.first_bad == SIZE_MAX) {
        rules.first_bad = rules.all.size();
        rules.by_list = rules.all;
        std::stable_sort(rules.by_list.begin(), rules.by_list.end(),
                         [](const AclRule &a, const AclRule &b) { return a.list < b.list; });
    }

    bool printed = false;
    for (const cJSON *acl = access_lists_mac->child; acl; acl = acl->next) {
        if (tx::check_object(out, acl) || check_word_key(out, "access-lists-mac", acl))
            return -1;
        CALL(parse_acl_mac(num_space, acl, rules, print_func, cookie), "can't parse acl mac");
        printed = true;
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}
