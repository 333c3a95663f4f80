// NetFlow export: one block per collector, then the global commands, then an empty line.
#include <cmath>

#include "security/flow_collectors.h"

namespace tx {

namespace {

// Prints one collector as a block: the header and "exit" stand at num_space, the members one level
// deeper. The key must have been found valid by the caller, as it is not tested again here.
int print_netflow_host(int num_space, const cJSON *host, const CollectorKey &key, config_print_cb print_func,
                       void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(print_collector_header(out, num_space, "netflow", key));
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    TRY(lines.integer(host, "port", "port %d"));
    TRY(lines.text(host, "source-address", "source-address %s"));
    return PRINT(out, num_space, "exit");
}

// Walks the collectors in document order and stops at the first bad one; blocks printed before it
// stay printed. The flag tells parse_netflow whether a closing empty line is due.
int parse_netflow_hosts(int num_space, const cJSON *hosts, config_print_cb print_func, void *cookie, bool &printed)
{
    const Out out = TX_OUT(print_func, cookie);
    for (const cJSON *host = hosts->child; host; host = host->next) {
        if (tx::check_object(out, host))
            return -1;
        // The member's name, not a field inside it, identifies the collector, and its VRF part may
        // be left out.
        const CollectorKey key(host->string, tx::AddressVrf::Vrf::optional);
        if (!key.ok) {
            // The bad-key report is made only when the key held at least one word; the general
            // failure line follows in both cases.
            if (key.words > 0)
                bad_key(out, "hosts", host);
            LOG_ERR("can't print netflow host\n");
            return -1;
        }
        CALL(print_netflow_host(num_space, host, key, print_func, cookie), "can't print netflow host\n");
        // Set only after a whole block has been printed, so an empty "hosts" object leaves it
        // false.
        printed = true;
    }
    return 0;
}

// A whole number printed as an unsigned 32-bit integer; anything else is a wrong type.
int print_unsigned(const Out &out, int level, const cJSON *global, const char *key, const char *word)
{
    const cJSON *node = tx::find_member(global, key);
    if (!node)
        return 0;
    unsigned value;
    if (tx::read_u32(out, node, value))
        return -1;
    // The unsigned format matters for the upper half of the range: 4294967295 prints as itself,
    // where a signed format would show a negative number.
    return PRINT(out, level, "netflow %s %u", word, value);
}

}  // namespace

}  // namespace tx

// Prints the collectors before the global commands, and a failure among the collectors ends the
// call before any global command is reached.
extern "C" int parse_netflow(int num_space, const cJSON *netflow, config_print_cb print_func, void *cookie)
{
    using namespace tx;
    const Out out = TX_OUT(print_func, cookie);
    bool printed = false;
    const cJSON *hosts;
    if (tx::get_object(out, netflow, "hosts", hosts))
        return -1;
    if (hosts)
        CALL(parse_netflow_hosts(num_space, hosts, print_func, cookie, printed), "can't parse netflow\n");
    const cJSON *global = tx::find_member(netflow, "global");
    if (global) {
        // Global commands stand at the section's own level, unlike the members of a collector,
        // because they open no block.
        int level = num_space;
        const tx::Block lines(out, &level);
        TRY(lines.any_integer(global, "maxflows", "netflow max-flows %d"));
        TRY(lines.any_integer(global, "refresh-rate", "netflow refresh-rate %d"));
        TRY(lines.any_integer(global, "version", "netflow version %d"));
        TRY(lines.any_integer(global, "inactive-timeout", "netflow inactive-timeout %d"));
        TRY(lines.any_integer(global, "active-timeout", "netflow active-timeout %d"));
        TRY(print_unsigned(out, num_space, global, "domain-id", "domain-id"));
        TRY(lines.toggle(global, "http-host-export", "netflow export-options http-host",
                         "no netflow export-options http-host"));
        TRY(lines.toggle(global, "http-url-export", "netflow export-options http-url",
                         "no netflow export-options http-url"));
        TRY(lines.toggle(global, "ttl-export", "netflow export-options ttl", "no netflow export-options ttl"));
        TRY(lines.toggle(global, "proxy-event-export", "netflow export-events web-proxy",
                         "no netflow export-events web-proxy"));
        TRY(print_unsigned(out, num_space, global, "self-ifindex", "self-ifindex"));
        // The enable line comes after every other global setting, so the exporter's settings
        // precede it in the output.
        TRY(lines.toggle(global, "enable", "netflow enable", "no netflow enable"));
    }
    // A "global" member earns the empty line by being present, even if it printed no command.
    // Without it, at least one collector must have been printed.
    if (global || printed)
        TRY(EMPTY_LINE(out, num_space));
    return 0;
}
