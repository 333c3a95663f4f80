// Extended IP access lists: each list a block of its rules in ascending rule
// number. The rules are grouped once per call by the list they name and each
// group sorted by number; each list takes its group.
#include <network_ip.h>

#include "security/acl_rules.h"

namespace tx {

namespace {

// The comparison is exact and case-sensitive; a text outside this list is printed by the caller as
// a protocol-id.
bool is_protocol_name(const char *protocol)
{
    static constexpr const char *names[] = {"any", "icmp", "igmp", "tcp",  "udp", "rsvp", "gre", "esp",
                                            "ah",  "eigrp", "ospf", "ipip", "pim", "vrrp", "l2tp"};
    for (const char *name : names)
        if (std::strcmp(protocol, name) == 0)
            return true;
    return false;
}

// Ports 80 to 80 give "port-range 80", 1000 to 2000 give "port-range 1000-2000". An absent range
// prints nothing and succeeds.
int print_port_match(const Out &out, int level, const cJSON *range, const char *word)
{
    if (!range)
        return 0;
    int start = 0, end = 0;
    bool has_start, has_end;
    if (tx::get_number(out, range, "start_port", start, has_start) ||
        tx::get_number(out, range, "end_port", end, has_end))
        return -1;
    // A range with only one end is skipped without an error.
    if (!has_start || !has_end)
        return 0;
    // One end that stands for any port is enough to make the whole range "any", so this test comes
    // before the comparison of the ends.
    if (network_ip_port_is_any(start) || network_ip_port_is_any(end))
        return PRINT(out, level, "match %s any", word);
    if (start == end)
        return PRINT(out, level, "match %s port-range %d", word, start);
    return PRINT(out, level, "match %s port-range %d-%d", word, start, end);
}

// The criteria of a rule's match object, read in one pass over it.
enum Criterion : std::size_t {
    protocol,
    source_ip,
    destination_ip,
    source_mac,
    destination_mac,
    source_port_range,
    destination_port_range,
    dscp,
    ipp,
    cos,
    vid,
    // The number of criteria, which sizes both the key table and the member array; it has to stay
    // last.
    criteria
};

// Each criterion needs its row here, since the table links a slot of the enum to the key in the
// document.
constexpr tx::KeyTable<criteria> criterion_keys{{
    {protocol, "protocol"},
    {source_ip, "source-ip"},
    {destination_ip, "destination-ip"},
    {source_mac, "source-mac"},
    {destination_mac, "destination-mac"},
    {source_port_range, "source-port-range"},
    {destination_port_range, "destination-port-range"},
    {dscp, "dscp"},
    {ipp, "ipp"},
    {cos, "cos"},
    {vid, "vid"},
}};

// The calls below fix the order of the lines, independent of the order of the document. A
// criterion that is absent has a null slot and prints no line.
int parse_acl_rule_match(int level, const cJSON *match, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const tx::Block lines(out, &level);
    const tx::Members<criteria> m(match, criterion_keys);
    const char *protocol_text;
    if (tx::string_of(out, m[protocol], protocol_text))
        return -1;
    if (protocol_text) {
        // "gre" gives "match protocol gre", while a text such as "47" gives "match protocol-id
        // 47".
        if (is_protocol_name(protocol_text))
            TRY(PRINT(out, level, "match protocol %s", protocol_text));
        else
            TRY(PRINT(out, level, "match protocol-id %s", protocol_text));
    }
    // For the addresses, "any" needs both address and wildcard to be all zeros; if one of the two
    // is missing, no line is printed.
    TRY(print_address_match(out, level, m[source_ip], "source-address", acl_ip_is_any));
    TRY(print_address_match(out, level, m[destination_ip], "destination-address", acl_ip_is_any));
    TRY(print_address_match(out, level, m[source_mac], "source-mac", acl_mac_is_any));
    TRY(print_address_match(out, level, m[destination_mac], "destination-mac", acl_mac_is_any));
    TRY(print_port_match(out, level, m[source_port_range], "source-port"));
    TRY(print_port_match(out, level, m[destination_port_range], "destination-port"));
    TRY(tx::integer_row(lines, m[dscp], "match dscp %d"));
    TRY(tx::integer_row(lines, m[ipp], "match ip-precedence %d"));
    TRY(tx::integer_row(lines, m[cos], "match cos %d"));
    TRY(tx::integer_row(lines, m[vid], "match vlan %d"));
    return 0;
}

int parse_acl_rule(int num_space, const AclRule &rule, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    // Such a rule sorts after the readable ones of its list, so those are printed before the list
    // fails here.
    if (!rule.number_ok)
        return bad_key(out, "access-list-entries", rule.node);
    // Captures by reference, which is enough because print_acl_rule calls it before this function
    // returns.
    const auto match_lines = [&](int level, const cJSON *match) {
        return parse_acl_rule_match(level, match, print_func, cookie);
    };
    // The final false selects the lenient enable switch, where a value other than true counts as
    // not enabled.
    return print_acl_rule(out, num_space, rule, match_lines, "can't parse acl rule match\n", false);
}

int parse_acl(int num_space, const cJSON *acl, const ListRules &rules, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(print_acl_head(out, num_space, "ip", acl));
    // A list that no rule names gets an empty span and prints just its head and "exit". The same
    // holds for a name longer than 39 characters.
    for (const AclRule &rule : rules.of(acl->string))
        CALL(parse_acl_rule(num_space + 1, rule, print_func, cookie), "can't parse acl rule\n");
    return PRINT(out, num_space, "exit");
}

}  // namespace

}  // namespace tx

extern "C" int parse_acls(int num_space, const cJSON *access_lists, config_print_cb print_func, void *cookie,
                          const cJSON *root_json, int category)
{
    using namespace tx;
    (void)category;
    const Out out = TX_OUT(print_func, cookie);
    // No lists means nothing to do, so this succeeds even without a root; the root is required
    // only once there are lists.
    if (!access_lists)
        return 0;
    if (!root_json) {
        LOG_ERR("root_json == NULL\n");
        return -1;
    }
    const cJSON *entries;
    if (tx::get_object(out, root_json, "access-list-entries", entries))
        return -1;
    std::vector<AclRule> rules;
    // Without entries the lists are still printed, each without rules.
    if (entries)
        for (const cJSON *rule = entries->child; rule; rule = rule->next) {
            // Every rule is checked before the first list is printed, so one bad member fails the
            // call ahead of all lists, even if no list names it.
            if (tx::member_object(out, "access-list-entries", rule, tx::MemberKey::hidden))
                return -1;
            // The record holds a view into the rule's key, not a copy, so the document must stay
            // unchanged until the lists are printed.
            rules.push_back(acl_rule_of(rule));
        }
    ListRules by_list;
    // The grouping needs the complete set of rules and has to be done before the loop, where each
    // list only looks up its own.
    by_list.read(access_lists, rules);

    bool printed = false;
    for (const cJSON *acl = access_lists->child; acl; acl = acl->next) {
        if (tx::member_object(out, "access-lists", acl, tx::MemberKey::hidden))
            return -1;
        // parse_acl prints this key as the list's name and looks up the rules by it, so it is
        // checked first.
        if (check_word_key(out, "access-lists", acl))
            return -1;
        CALL(parse_acl(num_space, acl, by_list, print_func, cookie), "can't parse acl\n");
        printed = true;
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}
