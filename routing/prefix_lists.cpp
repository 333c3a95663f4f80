// IPv4 and IPv6 prefix lists: one block per list with its description and
// its entries, each a prefix or an object group with its action and bounds.
#include <cstring>

#include "core/keys.h"
#include "routing/routing_print.h"
#include "routing/routing_section.h"

namespace {

using tx::Out;

// Prints the entries of one list, one level deeper than its header, which print_prefix_lists has
// already printed. A nonzero family selects the IPv6 entries. The first bad entry ends the walk
// with an error.
int parse_routing_pl(int num_space, const cJSON *list, config_print_cb print_func, void *cookie, int family)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(tx::print_description(out, num_space + 1, list));
    const cJSON *entry;
    cJSON_ArrayForEach(entry, tx::find_member(list, family ? "ipv6-ples" : "ples"))
    {
        if (tx::member_object(out, "ple_json", entry, tx::MemberKey::hidden))
            return -1;
        // An entry whose "is_permit" is missing or anything but true becomes a deny.
        const char *action = cJSON_IsTrue(tx::find_member(entry, "is_permit")) ? "permit" : "deny";
        const char *group = std::strchr(entry->string, '/') ? "" : " object-group";
        // The key is the entry's object: a prefix, or the name of a network object group.
        if (*group ? !tx::is_word(entry->string) : !tx::has_form(entry->string, tx::Form::prefix))
            return tx::bad_key(out, family ? "ipv6-ples" : "ples", entry);
        const cJSON *eq = tx::find_member(entry, "eq");
        const cJSON *ge = tx::find_member(entry, "ge");
        const cJSON *le = tx::find_member(entry, "le");
        int eq_value = 0, ge_value = 0, le_value = 0;
        // All bounds present are read before one is chosen, so an unreadable "ge" fails the entry
        // even when "eq" would hide it. The choice below tests the pointers, not the values, so a
        // bound of 0 is still printed.
        if ((eq && tx::read_int(out, eq, eq_value)) || (ge && tx::read_int(out, ge, ge_value)) ||
            (le && tx::read_int(out, le, le_value)))
            return -1;
        // "eq" wins over the range bounds.
        if (eq)
            TRY(PRINT(out, num_space + 1, "%s%s %s eq %d", action, group, entry->string, eq_value));
        else if (ge && le)
            TRY(PRINT(out, num_space + 1, "%s%s %s ge %d le %d", action, group, entry->string, ge_value, le_value));
        else if (ge)
            TRY(PRINT(out, num_space + 1, "%s%s %s ge %d", action, group, entry->string, ge_value));
        else if (le)
            TRY(PRINT(out, num_space + 1, "%s%s %s le %d", action, group, entry->string, le_value));
        else
            TRY(PRINT(out, num_space + 1, "%s%s %s", action, group, entry->string));
    }
    return 0;
}

}  // namespace

namespace tx {

// Prints each list of one family as a header, its body and an "exit" at the header's level. A list
// without entries still gets its header and "exit".
int print_prefix_lists(const Out &out, int num_space, const cJSON *routing, int family, int &printed)
{
    const cJSON *list;
    cJSON_ArrayForEach(list, find_member(routing, family ? "ipv6-pls" : "pls"))
    {
        if (tx::member_object(out, "pls", list, tx::MemberKey::hidden))
            return -1;
        if (check_word_key(out, family ? "ipv6-pls" : "pls", list))
            return -1;
        // Only ever raised, never cleared: with no lists the caller's value stays as it was.
        printed = 1;
        TRY(family ? PRINT(out, num_space, "ipv6 prefix-list %s", list->string)
                   : PRINT(out, num_space, "ip prefix-list %s", list->string));
        CALL_IN(out.func, parse_routing_pl(num_space, list, out.print_func, out.cookie, family),
                "can't parse routing pl\n");
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // namespace tx
