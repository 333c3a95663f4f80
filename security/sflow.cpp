// sFlow export: one block per collector, then the global commands, then an
// empty line when anything was printed.
#include "security/flow_collectors.h"

namespace tx {

namespace {

// The header and the closing "exit" share num_space and the port row sits one level deeper. The
// header goes out before the port is read, so a failure there leaves a block begun and not closed.
int print_sflow_host(int num_space, const cJSON *host, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const CollectorKey key(host->string, tx::AddressVrf::Vrf::required);
    const int rcode = key.words;
    // A key whose word count is not 2 ends here with -1 and does not reach bad_key. Two words that
    // still fail key.ok are reported through bad_key below.
    if (IS_NE(rcode, 2))
        return -1;
    if (!key.ok)
        return bad_key(out, "hosts", host);
    TRY(print_collector_header(out, num_space, "sflow", key));
    // Block takes the address of the level, so the level needs a variable that outlives the call.
    int level = num_space + 1;
    TRY(tx::Block(out, &level).integer(host, "port", "port %d"));
    return PRINT(out, num_space, "exit");
}

int parse_sflow_hosts(int num_space, const cJSON *hosts, config_print_cb print_func, void *cookie, int &printed)
{
    const Out out = TX_OUT(print_func, cookie);
    for (const cJSON *host = hosts->child; host; host = host->next) {
        if (tx::check_object(out, host))
            return -1;
        CALL(print_sflow_host(num_space, host, print_func, cookie), "can't print sflow host\n");
        // An empty "hosts" object leaves this at 0, so it adds no empty line by itself.
        printed = 1;
    }
    return 0;
}

}  // namespace

}  // namespace tx

extern "C" int parse_sflow(int num_space, const cJSON *sflow, config_print_cb print_func, void *cookie)
{
    using namespace tx;
    const Out out = TX_OUT(print_func, cookie);
    int printed = 0;
    const cJSON *hosts;
    if (tx::get_object(out, sflow, "hosts", hosts))
        return -1;
    if (hosts)
        CALL(parse_sflow_hosts(num_space, hosts, print_func, cookie, printed), "can't parse sflow hosts\n");
    // The global commands are not nested: they stand at num_space, after the last collector's
    // "exit".
    if (const cJSON *global = tx::find_member(sflow, "global")) {
        int level = num_space;
        const tx::Block lines = tx::Block::noting(out, &level, &printed);
        TRY(lines.any_integer(global, "refresh_rate", "sflow poll-interval %d"));
        TRY(lines.any_integer(global, "sample_rate", "sflow sampling-rate %d"));
        TRY(lines.text(global, "agent-ip", "sflow agent-ip %s"));
        TRY(lines.toggle(global, "enable", "sflow enable", "no sflow enable"));
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}
