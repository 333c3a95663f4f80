// The "match" object of a NAT or zone-pair rule: one "match ..." line per
// criterion, in a fixed order.
#include <cstdlib>
#include <cstring>

#include "core/print.h"
#include "core/members.h"

namespace {

// The criteria of a match object, read in one pass over it.
enum Criterion : std::size_t {
    // The enumerators count up from zero and index both the key table and the members read from a
    // match object, so criteria must stay last to equal their number. A new criterion goes before
    // it and needs its own row in criterion_keys.
    fragment,
    protocol,
    application,
    source_address,
    source_mac,
    source_address_port,
    destination_address,
    destination_mac,
    destination_nat,
    destination_address_port,
    source_port,
    destination_port,
    icmp,
    icmp6,
    ip_opts,
    criteria
};

constexpr tx::KeyTable<criteria> criterion_keys{{
    {fragment, "fragment"},
    {protocol, "protocol"},
    {application, "application"},
    {source_address, "source_address"},
    {source_mac, "source_mac"},
    {source_address_port, "source_address_port"},
    {destination_address, "destination_address"},
    {destination_mac, "destination_mac"},
    {destination_nat, "destination_nat"},
    {destination_address_port, "destination_address_port"},
    {source_port, "source_port"},
    {destination_port, "destination_port"},
    {icmp, "icmp"},
    {icmp6, "icmp6"},
    {ip_opts, "ip_opts"},
}};

// The members of a criterion object, read in one pass over it.
enum CriterionKey : std::size_t { invert, data_type, data, protocol_name, object_group_application, type, code, keys };

// One table serves all criterion objects; each printer asks only for the members it needs. The key
// "protocol" belongs to protocol_name because both enums are unscoped in the same namespace, where
// protocol is already a Criterion.
constexpr tx::KeyTable<keys> criterion_member_keys{{
    {invert, "invert"},
    {data_type, "data_type"},
    {data, "data"},
    {protocol_name, "protocol"},
    {object_group_application, "object_group_application"},
    {type, "type"},
    {code, "code"},
}};

using CriterionMembers = tx::Members<keys>;

// Compared whole and case-sensitively by print_protocol. A name listed here prints after
// "protocol", while one that is not, such as "47", prints after "protocol-id".
constexpr const char *protocol_names[] = {"icmp", "icmp6", "igmp", "tcp",  "udp", "rsvp", "gre", "esp",
                                          "ah",   "eigrp", "ospf", "ipip", "pim", "vrrp", "l2tp"};

// The criterion's "invert" and the texts it needs; a missing one fails
// without a line, one of another type with its bad-type line.
int read_invert(const tx::Out &out, const CriterionMembers &criterion, const char *&prefix)
{
    const cJSON *node = criterion[invert];
    if (!node || tx::check_bool(out, node))
        return -1;
    // The prefix brings its own trailing space, so the formats put %s directly before the next
    // word and an empty prefix leaves no gap.
    prefix = cJSON_IsTrue(node) ? "not " : "";
    return 0;
}

// For a missing member the text stays unset, so callers chain these reads with || and use the
// texts only once the whole chain has returned 0.
int read_text(const tx::Out &out, const CriterionMembers &criterion, CriterionKey key, const char *&text)
{
    const cJSON *node = criterion[key];
    return node ? tx::check_text(out, node, text) : -1;
}

// With the word "source-port", invert true, data_type "range" and data "80", the line is "match
// not source-port range 80".
int parse_match_condition(int num_space, const cJSON *condition, config_print_cb print_func, void *cookie,
                          const char *word)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const CriterionMembers c(condition, criterion_member_keys);
    const char *prefix, *type_text, *data_text = "";
    if (read_invert(out, c, prefix) || read_text(out, c, data_type, type_text))
        return -1;
    // For "any" the data member is not looked at, so it may be absent; data_text then keeps its
    // empty initial value for the last %s. Every other type fails without data.
    if (std::strcmp(type_text, "any") != 0 && read_text(out, c, data, data_text))
        return -1;
    return PRINT(out, num_space, "match %s%s %s %s", prefix, word, type_text, data_text);
}

// A whole decimal number is a type and takes its code; anything else is a type name.
bool is_number(const char *text)
{
    // strtol leaves end at the first character it cannot use, so "8" ends at the terminator and
    // counts as a number, while "8x" and "echo" do not. The value is discarded, so its size does
    // not matter.
    char *end;
    (void)std::strtol(text, &end, 10);
    return *end == '\0';
}

int parce_match_icmp(int num_space, const cJSON *icmp, config_print_cb print_func, void *cookie, int ipv6)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const CriterionMembers c(icmp, criterion_member_keys);
    const char *prefix, *type_text, *code_text;
    // The code is required even when the type is a name and the printed line leaves it out.
    if (read_invert(out, c, prefix) || read_text(out, c, type, type_text) || read_text(out, c, code, code_text))
        return -1;
    // Only the low byte of the flag decides, so 1 selects icmp6 but 256 would select icmp.
    const char *word = (ipv6 & 0xff) ? "icmp6" : "icmp";
    return is_number(type_text) ? PRINT(out, num_space, "match %s%s %s %s", prefix, word, type_text, code_text)
                                : PRINT(out, num_space, "match %s%s %s", prefix, word, type_text);
}

// A text compared with its known values: each prints its line (or nothing);
// another text is logged and skipped.
struct TextForm {
    const char *value;
    const char *line;  // null: nothing
};

int print_text_form(const tx::Out &out, int num_space, const cJSON *member, std::initializer_list<TextForm> forms)
{
    const char *text;
    if (tx::string_of(out, member, text))
        return -1;
    // A member can be read without error and still yield no text; it has to stop here because
    // strcmp needs a real string.
    if (!text)
        return 0;
    // A form with a null line still counts as a match. That is why "none" is listed by the
    // callers: it prints nothing and is not logged as unsupported.
    for (const TextForm &form : forms)
        if (std::strcmp(text, form.value) == 0)
            return form.line ? out.emit(__LINE__, num_space, form.line) : 0;
    TX_LOG_IN(out.func, "not support %s", text);
    return 0;
}

int print_protocol(const tx::Out &out, int num_space, const cJSON *protocol)
{
    if (!protocol)
        return 0;
    const CriterionMembers c(protocol, criterion_member_keys);
    const char *prefix, *name;
    if (read_invert(out, c, prefix) || read_text(out, c, protocol_name, name))
        return -1;
    // Known names are tried first, then "any", and whatever remains is taken as a protocol id.
    for (const char *known : protocol_names)
        if (std::strcmp(name, known) == 0)
            return PRINT(out, num_space, "match %sprotocol %s", prefix, name);
    // "any" prints without the prefix, even when invert is true, though invert must still be
    // present and boolean to get this far.
    if (std::strcmp(name, "any") == 0)
        return PRINT(out, num_space, "match protocol any");
    // With invert false, "47" gives "match protocol-id 47"; an empty name prints nothing and
    // succeeds.
    return *name ? PRINT(out, num_space, "match %sprotocol-id %s", prefix, name) : 0;
}

int print_application(const tx::Out &out, int num_space, const cJSON *application)
{
    if (!application)
        return 0;
    const CriterionMembers c(application, criterion_member_keys);
    const char *prefix, *group;
    if (read_invert(out, c, prefix) || read_text(out, c, object_group_application, group))
        return -1;
    // The prefix is either "not " or empty, so its first character tells whether the criterion is
    // inverted.
    if (*prefix)
        return PRINT(out, num_space, "match not application %s", group);
    return *group ? PRINT(out, num_space, "match application %s", group) : 0;
}

// Ties a criterion to the word printed after "match" and to the message logged when its object
// cannot be printed.
struct Condition {
    Criterion id;
    const char *word;
    const char *failure;
};

// The conditions are split into two arrays because the destination_nat line, which has a form of
// its own, is printed between them. Array order is output order.
constexpr Condition conditions_before_nat[] = {
    {source_address, "source-address", "can't parse match source_address\n"},
    {source_mac, "source-mac", "can't parse match source-mac\n"},
    {source_address_port, "source-address-port", "can't parse match source_address_port\n"},
    {destination_address, "destination-address", "can't parse match destination_address\n"},
    {destination_mac, "destination-mac", "can't parse match destination-mac\n"},
};
constexpr Condition conditions_after_nat[] = {
    {destination_address_port, "destination-address-port", "can't parse match destination_address_port\n"},
    {source_port, "source-port", "can't parse match source_port\n"},
    {destination_port, "destination-port", "can't parse match destination_port\n"},
};

// N is deduced from the array, so adding a row needs no change here. Criteria absent from the
// match object are skipped without a line.
template <size_t N>
int print_conditions(const tx::Out &out, int num_space, const tx::Members<criteria> &match,
                     const Condition (&conditions)[N])
{
    for (const Condition &c : conditions) {
        const cJSON *condition = match[c.id];
        if (condition)
            CALL_IN(out.func, parse_match_condition(num_space, condition, out.print_func, out.cookie, c.word), "%s",
                    c.failure);
    }
    return 0;
}

}  // namespace

// The criteria are looked up once, and the order of the statements below alone fixes the order of
// the lines; moving a statement changes the printed configuration. Each criterion is optional, but
// one that is present must have the members its printer requires.
extern "C" int parse_match(int num_space, const cJSON *match, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(match, "match_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    const tx::Members<criteria> m(match, criterion_keys);
    TRY(print_text_form(out, num_space, m[fragment],
                        {{"fragment", "match fragment"}, {"not-fragment", "match not fragment"}, {"none", nullptr}}));
    TRY(print_protocol(out, num_space, m[protocol]));
    TRY(print_application(out, num_space, m[application]));
    TRY(print_conditions(out, num_space, m, conditions_before_nat));
    TRY(print_text_form(out, num_space, m[destination_nat],
                        {{"translated", "match destination-nat"},
                         {"untranslated", "match not destination-nat"},
                         {"none", nullptr}}));
    TRY(print_conditions(out, num_space, m, conditions_after_nat));
    // The last argument selects the word, 0 for icmp and 1 for icmp6; both kinds otherwise share
    // the same members and formats.
    if (m[icmp])
        CALL(parce_match_icmp(num_space, m[icmp], print_func, cookie, 0), "can't parse match icmp\n");
    if (m[icmp6])
        CALL(parce_match_icmp(num_space, m[icmp6], print_func, cookie, 1), "can't parse match icmp6\n");
    return print_text_form(out, num_space, m[ip_opts],
                           {{"ip-option", "match ip-option"},
                            {"not-ip-option", "match not ip-option"},
                            {"none", nullptr}});
}
