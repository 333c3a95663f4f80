// LLDP: the router-wide settings, and the LLDP-MED network policies that the
// ports advertise by name.
#include "core/print.h"

namespace {

// The description and the system name are quoted on the command line, so
// their quotes and backslashes are escaped.
int print_system_description(const tx::Block &sink, const cJSON *lldp)
{
    const char *description;
    // A description of the wrong type fails the section; a missing one leaves the pointer null and
    // prints no line.
    if (tx::get_string(sink.out(), lldp, "system-description", description))
        return -1;
    if (!description)
        return 0;
    // Holds the escaped copy, so it must stay in scope until the line is printed. For example, a"b
    // is written as a\"b. A null result means the copy could not be made, and that is an error,
    // not an absent value.
    const tx::Quoted description_encoded(description);
    if (!description_encoded.get()) {
        tx::ptr_is_null(sink.out().func, __LINE__, "description_encoded");
        return -1;
    }
    return BLINE(sink, "lldp system-description \"%s\"", description_encoded.get());
}

int print_policy_vlan(const tx::Block &body, const cJSON *policy)
{
    const cJSON *vlan;
    if (tx::get_number(body.out(), policy, "vlan", vlan))
        return -1;
    if (!vlan)
        return 0;
    // Read after the VLAN test, so "tagged" without a "vlan" is neither checked nor printed. A
    // missing "tagged" counts as false: VLAN 10 gives "vlan 10 tagged" for true and "vlan 10"
    // otherwise.
    const cJSON *tagged;
    if (tx::get_bool(body.out(), policy, "tagged", tagged))
        return -1;
    return cJSON_IsTrue(tagged) ? BLINE(body, "vlan %d tagged", vlan->valueint) : BLINE(body, "vlan %d", vlan->valueint);
}

}  // namespace

extern "C" {

int parse_lldp(int num_space, const cJSON *lldp, int, config_print_cb print_func, void *cookie)
{
    if (!lldp)
        return 0;
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    // The sink sets this when a row prints. An object with none of the known members therefore
    // adds no stray empty line.
    int printed = 0;
    const tx::Block sink = tx::Block::noting(out, &level, &printed);
    TRY(sink.boolean(lldp, "enable", "lldp enable", "no lldp enable"));
    TRY(sink.integer(lldp, "timer", "lldp timer %d"));
    TRY(sink.integer(lldp, "hold-multiplier", "lldp hold-multiplier %d"));
    TRY(sink.quoted(lldp, "system-name", "lldp system-name \"%s\""));
    TRY(print_system_description(sink, lldp));
    TRY(sink.text(lldp, "management-address", "lldp management-address %s"));
    // Not tested here: without "med" both rows below receive null, so the row helpers have to
    // accept a null object.
    const cJSON *med = tx::find_member(lldp, "med");
    TRY(sink.boolean(med, "fast-start-enabled", "lldp med fast-start enable", "no lldp med fast-start enable"));
    TRY(sink.integer(med, "fast-start-tx-interval", "lldp fast-start tx-interval %d"));
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

int parse_lldp_network_policies(int num_space, const cJSON *policies, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // Body rows sit one level below the header and "exit", which are printed at num_space by hand.
    // A policy without any settings still gets both lines.
    int level = num_space + 1;
    const tx::Block body(out, &level);
    // Set once a policy is complete, so a null or empty collection prints nothing at all, not even
    // the closing empty line.
    bool printed = false;
    const cJSON *policy;
    cJSON_ArrayForEach(policy, policies)
    {
        // The key is the block's header word: a policy name.
        if (tx::check_object(out, policy) || tx::check_word_key(out, "network-policies", policy))
            return -1;
        TRY(PRINT(out, num_space, "network-policy %s", tx::key_of(policy)));
        TRY(body.text(policy, "application", "application %s"));
        TRY(body.integer(policy, "dscp", "dscp %d"));
        TRY(body.text(policy, "priority", "priority %s"));
        TRY(print_policy_vlan(body, policy));
        TRY(PRINT(out, num_space, "exit"));
        printed = true;
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

}  // extern "C"
