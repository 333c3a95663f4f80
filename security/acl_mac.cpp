// Extended MAC access lists: each list a block of its rules in document
// order. The rule keys are read once per call and indexed by list name; the
// first unreadable rule fails the first list printed, as a walk of every
// rule per list would.
#include "security/acl_rules.h"

namespace tx {

namespace {

// The type decides first: "any" needs no value, and without a type nothing is printed. With
// another type a value of "0x0800" gives "match ethertype 0x0800", and "arp" gives "match protocol
// arp".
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
    // A type other than "any" without a value is skipped, not treated as an error.
    if (!value)
        return 0;
    if (std::strncmp(value, "0x", 2) == 0)
        return PRINT(out, level, "match ethertype %s", value);
    return PRINT(out, level, "match protocol %s", value);
}

// Members are looked up one at a time, and the order of the calls is the order of the lines. An
// absent member prints nothing.
int parse_acl_mac_rule_match(int level, const cJSON *match, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const tx::Block lines(out, &level);
    TRY(print_protocol_match(out, level, match));
    TRY(print_address_match(out, level, tx::find_member(match, "source-mac"), "source-mac", acl_mac_is_any));
    TRY(print_address_match(out, level, tx::find_member(match, "destination-mac"), "destination-mac",
                            acl_mac_is_any));
    TRY(lines.integer(match, "cos", "match cos %d"));
    TRY(lines.integer(match, "vid", "match vlan %d"));
    return 0;
}

// Needs no test of number_ok: DocumentRules::read stops at a rule whose number does not read, so
// walk does not hand it over.
int parse_acl_mac_rule(int num_space, const AclRule &rule, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const auto match_lines = [&](int level, const cJSON *match) {
        return parse_acl_mac_rule_match(level, match, print_func, cookie);
    };
    // The final true makes the enable switch strict: a value that is no boolean fails the rule.
    return print_acl_rule(out, num_space, rule, match_lines, "can't parse acl mac rule match", true);
}

int parse_acl_mac(int num_space, const cJSON *acl, const DocumentRules &rules, config_print_cb print_func,
                  void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    // The head is printed before the walk, so a failing rule leaves the head and the earlier rules
    // in the output.
    TRY(print_acl_head(out, num_space, "mac", acl));
    const int rc = rules.walk(acl->string, [&](const AclRule &rule) {
        // The function name is given as text because inside a lambda __func__ would be
        // "operator()".
        CALL_IN("parse_acl_mac", parse_acl_mac_rule(num_space + 1, rule, print_func, cookie),
                "can't parse acl mac rule");
        return 0;
    });
    // Kept apart from a failed print, because the rule that ended the read has not been reported
    // yet. bad() is not null when walk itself gives this answer.
    if (rc == DocumentRules::unreadable) {
        const cJSON *bad = rules.bad()->node;
        // A rule can be unreadable for its type or for its key, and each has its own message. A
        // key with unprintable text is logged as "?".
        if (!cJSON_IsObject(bad))
            tx::check_object(out, bad);
        else
            LOG_ERR("can't parse acl mac rule name '%s'", tx::printable_text(tx::key_of(bad)) ? tx::key_of(bad) : "?");
        return -1;
    }
    // An answer of 1 from the walk is passed on as it is; other nonzero answers become -1.
    if (rc)
        return rc == 1 ? 1 : -1;
    return PRINT(out, num_space, "exit");
}

}  // namespace

}  // namespace tx

extern "C" int parse_acls_mac(int num_space, const cJSON *access_lists_mac, config_print_cb print_func, void *cookie,
                              const cJSON *root_json, int category)
{
    using namespace tx;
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
    // Without entries nothing is printed, not even the heads of the lists, unlike in parse_acls.
    if (!entries)
        return 0;

    DocumentRules rules;
    // Must run before the loop. An unreadable rule does not fail the call here; the first list
    // that is printed reports it.
    rules.read(entries, acl_name_width);

    bool printed = false;
    for (const cJSON *acl = access_lists_mac->child; acl; acl = acl->next) {
        // The type is checked before the key, and both before the key is used as the list's name.
        if (tx::check_object(out, acl) || check_word_key(out, "access-lists-mac", acl))
            return -1;
        CALL(parse_acl_mac(num_space, acl, rules, print_func, cookie), "can't parse acl mac");
        printed = true;
    }
    // The blank line follows only if at least one list was printed.
    return printed ? EMPTY_LINE(out, num_space) : 0;
}
