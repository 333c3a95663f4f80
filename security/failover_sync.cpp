// Firewall failover: the connection-tracking sync with a peer, one block per VRF.
#include <KVTconfig.h>
#include <KVThelpers.h>

#include "core/keys.h"

namespace tx {

namespace {

// Prints one failover block, whose member key is the VRF name. The port and enable lines follow
// the sync type, all one level below the header.
int parse_security_conntrack(int num_space, const cJSON *failover, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    // The default VRF gets a header without the "vrf" word. Its key isn't printed, so only the
    // other branch needs the word check.
    if (lh_netns_is_default(failover->string)) {
        TRY(PRINT(out, num_space, "ip firewall failover"));
    } else {
        if (check_word_key(out, "firewall-failovers", failover))
            return -1;
        TRY(PRINT(out, num_space, "ip firewall failover vrf %s", failover->string));
    }
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    if (const cJSON *sync = tx::find_member(failover, "sync-type")) {
        const char *text;
        // A value that check_text refuses ends the block with -1, whereas an unknown word is only
        // logged below.
        if (tx::check_text(out, sync, text))
            return -1;
        // An unknown type is reported and printed all the same.
        int type = -1;
        if (KVTconfig_security_conntrack_sync_type_parse(text, &type))
            LOG_ERR("sync-type is invalid");
        // The line uses the text from the document, not the parsed number, which is why an unknown
        // type can still be printed.
        TRY(BLINE(lines, "sync-type %s", text));
    }
    TRY(lines.any_integer(failover, "port", "port %d"));
    TRY(lines.toggle(failover, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

}  // namespace

}  // namespace tx

// Prints the blocks in document order. A missing object is no error and returns 0, but a member of
// another type fails before any output.
extern "C" int parse_security_conntracks(int num_space, const cJSON *firewall_failovers, config_print_cb print_func,
                                         void *cookie)
{
    using namespace tx;
    const Out out = TX_OUT(print_func, cookie);
    if (!firewall_failovers)
        return 0;
    if (tx::check_object(out, firewall_failovers))
        return -1;
    bool printed = false;
    for (const cJSON *failover = firewall_failovers->child; failover; failover = failover->next) {
        TRY(parse_security_conntrack(num_space, failover, print_func, cookie));
        printed = true;
    }
    // The separating empty line comes once, after the last block, and not at all when the object
    // has no members.
    return printed ? EMPTY_LINE(out, num_space) : 0;
}
