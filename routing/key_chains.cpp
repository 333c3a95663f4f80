// Key chains: one block per chain, holding one block per MD5 key with its
// encrypted key string and lifetimes.
#include <climits>

#include "routing/routing_print.h"
#include "routing/routing_section.h"

namespace {

using tx::Out;

// Two texts of one object, printed only when the object holds both.
int print_pair(const tx::Block &blk, const cJSON *parent, const char *key, const char *first, const char *second,
               const char *format)
{
    // A missing object, or one with half of the pair, is no error: nothing is printed and the
    // caller goes on.
    const cJSON *object = tx::find_member(parent, key);
    const cJSON *a = tx::find_member(object, first), *b = tx::find_member(object, second);
    if (!a || !b)
        return 0;
    const char *a_text, *b_text;
    // Both texts are checked before the line is printed, so a bad second one cannot leave half a
    // line behind.
    if (tx::check_text(blk.out(), a, a_text) || tx::check_text(blk.out(), b, b_text))
        return -1;
    return blk.line(__LINE__, format, a_text, b_text);
}

// Prints the keys of one chain; the chain's own header and "exit" come from print_key_chains.
int parse_routing_key_chain(int num_space, const cJSON *chain, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    // Two levels down because the "key" headers take the one between: with num_space 0 the chain
    // stands at 0, its keys at 1 and their lines at 2.
    int level = num_space + 2;
    const tx::Block key_lines(out, &level);
    const cJSON *md5_key;
    cJSON_ArrayForEach(md5_key, tx::find_member(chain, "md5-keys"))
    {
        if (tx::member_object(out, "md5_key_json", md5_key, tx::MemberKey::hidden))
            return -1;
        // The key heads its block: "key <number>" and nothing else.
        int id;
        // Only the check matters: `id` is not used afterwards, and the header below prints the key
        // as it is written. Negative numbers and those above INT_MAX are refused.
        TRY(tx::scan_key(out, "md5-keys", md5_key, "key", 0, INT_MAX, id));
        TRY(PRINT(out, num_space + 1, "%s", md5_key->string));
        TRY(print_pair(key_lines, md5_key, "key-string", "type", "password", "key-string %s encrypted %s"));
        // A lifetime with a start but no stop, or the reverse, is left out.
        TRY(print_pair(key_lines, md5_key, "accept-lifetime", "start", "stop", "accept-lifetime %s %s"));
        TRY(print_pair(key_lines, md5_key, "send-lifetime", "start", "stop", "send-lifetime %s %s"));
        TRY(PRINT(out, num_space + 1, "exit"));
    }
    return 0;
}

}  // namespace

namespace tx {

int print_key_chains(const Out &out, int num_space, const cJSON *routing, int &printed)
{
    const cJSON *chain;
    cJSON_ArrayForEach(chain, find_member(routing, "key-chains"))
    {
        if (tx::member_object(out, "key-chains", chain, tx::MemberKey::hidden))
            return -1;
        if (check_word_key(out, "key-chains", chain))
            return -1;
        // Set only after the chain's key has passed its checks, so a bad first chain leaves the
        // caller's flag untouched.
        printed = 1;
        TRY(PRINT(out, num_space, "key-chain %s", chain->string));
        CALL_IN(out.func, parse_routing_key_chain(num_space, chain, out.print_func, out.cookie),
                "can't parse routing key chain\n");
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // namespace tx
