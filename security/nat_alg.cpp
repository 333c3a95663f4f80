// The NAT application-level gateways: one switch per protocol, in a fixed order.
#include "core/print.h"

// Prints an on or off line for each protocol switch by running one table of keys and lines through
// a shared sink, for admitted categories only.
extern "C" int parse_nat_alg(int num_space, const cJSON *alg, config_print_cb print_func, int category, void *cookie)
{
    static constexpr tx::Ids admitted{CATEGORY_ALL, CATEGORY_NAT, CATEGORY_NAT_ALG};
    REQUIRE_ARG(alg, "alg_json");
    if (!admitted.has(category))
        return 0;
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space, printed = 0;
    // The sink gets the addresses of level and printed, so both must outlive it.
    const tx::Block sink = tx::Block::noting(out, &level, &printed);
    static constexpr struct {
        const char *key, *on, *off;
    } protocols[] = {
        {"ftp", "nat alg ftp", "no nat alg ftp"},     {"gre", "nat alg gre", "no nat alg gre"},
        {"h323", "nat alg h323", "no nat alg h323"},  {"pptp", "nat alg pptp", "no nat alg pptp"},
        {"sip", "nat alg sip", "no nat alg sip"},     {"snmp", "nat alg snmp", "no nat alg snmp"},
        {"tftp", "nat alg tftp", "no nat alg tftp"},
    };
    for (const auto &protocol : protocols)
        TRY(sink.toggle(alg, protocol.key, protocol.on, protocol.off));
    // The blank line separates this group from what follows, so it is added only when the sink has
    // noted a printed line.
    return printed ? EMPTY_LINE(out, num_space) : 0;
}
