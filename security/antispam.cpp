// Antispam profiles of the mail filter, each a block of its rules in the
// document order of the flat rule object they share.
#include "security/acl_rules.h"

namespace tx {

namespace {

// The longest profile word a rule key is read with.
constexpr std::size_t profile_width = 31;

// Prints one rule as a block: "rule N" and "exit" stand at num_space, the lines between them one
// level deeper. N is the number the index holds for the rule, while the other values come from the
// rule's JSON node.
int print_antispam_rule(int num_space, const AclRule &rule, config_print_cb print_func, void *cookie)
{
    // The function name is spelled out, so output made here goes under the name of the rules
    // parser and not of this helper.
    const Out out{print_func, cookie, "parse_security_antispam_rules"};
    TRY(PRINT(out, num_space, "rule %d", rule.number));
    // The Block gets a pointer to this variable, so it must be declared first and live as long as
    // `lines`.
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    TRY(print_description(out, level, rule.node, "desc"));
    TRY(lines.text(rule.node, "sender-ip", "sender ip %s"));
    TRY(lines.text(rule.node, "sender-email", "sender email %s"));
    TRY(lines.text(rule.node, "action", "action %s"));
    TRY(lines.boolean(rule.node, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

// Walks the rules that the shared index finds under this profile's key and prints each through
// print_antispam_rule. The raw rules object isn't touched here, so its type must have been checked
// before the call.
int parse_security_antispam_rules(int num_space, const cJSON *profile, const DocumentRules &rules,
                                  config_print_cb print_func, void *cookie)
{
    const int rc = rules.walk(profile->string, [&](const AclRule &rule) {
        return print_antispam_rule(num_space, rule, print_func, cookie);
    });
    // The rule that bad() points to is read only under this result, and it is named in the error
    // line before the call fails.
    if (rc == DocumentRules::unreadable) {
        const cJSON *bad = rules.bad()->node;
        tx::member_object(__func__, "antispam-rules", bad, tx::MemberKey::printable, tx::Nl::no);
        return -1;
    }
    // A result of 1 is handed on unchanged and any other non-zero result becomes -1: 1 gives 1, 2
    // gives -1, 0 gives 0.
    return rc == 1 ? 1 : rc ? -1 : 0;
}

// Takes the rules twice: `rules_json` is the raw member, used to tell absent from malformed, and
// `rules` is the index built from it, used for printing. The key is checked before the header
// because it is printed there as a single word.
int parse_security_antispam_profile(int num_space, const cJSON *profile, const cJSON *rules_json,
                                    const DocumentRules &rules, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (check_word_key(out, "antispam-profiles", profile))
        return -1;
    TRY(PRINT(out, num_space, "security antispam profile %s", profile->string));
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    TRY(print_description(out, level, profile, "desc"));
    TRY(lines.text(profile, "mark-type", "mark-type %s"));
    if (rules_json) {
        const Out rules_out{print_func, cookie, "parse_security_antispam_rules"};
        // The caller leaves the index unread when the rules aren't an object, so that error is
        // reported here, after the profile's own lines. With no profile to print, it isn't
        // reported at all.
        if (tx::check_object(rules_out, rules_json)) {
            LOG_ERR("can't parse security antispam rules");
            return -1;
        }
        CALL(parse_security_antispam_rules(level, profile, rules, print_func, cookie),
             "can't parse security antispam rules");
    }
    return PRINT(out, num_space, "exit");
}

}  // namespace

}  // namespace tx

extern "C" int parse_security_antispam_profiles(int num_space, const cJSON *profiles, const cJSON *rules,
                                                config_print_cb print_func, void *cookie)
{
    using namespace tx;
    const Out out = TX_OUT(print_func, cookie);
    if (!profiles)
        return 0;
    if (tx::check_object(out, profiles))
        return -1;
    // Read once for every profile; the first unreadable rule fails the first profile printed.
    DocumentRules index;
    // Anything but an object leaves the index empty, and the check inside the first profile then
    // deals with it.
    if (cJSON_IsObject(rules))
        index.read(rules, profile_width);
    // The closing empty line depends on this flag, so an empty profiles object prints nothing and
    // returns 0.
    bool printed = false;
    for (const cJSON *profile = profiles->child; profile; profile = profile->next) {
        if (tx::member_object(out, "antispam profiles", profile, tx::MemberKey::printable, tx::Nl::no))
            return -1;
        CALL(parse_security_antispam_profile(num_space, profile, rules, index, print_func, cookie),
             "can't parse security antispam profile");
        printed = true;
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}
