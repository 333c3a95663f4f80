// The NTP section: the global "ntp" lines in their fixed order, then one
// block per remote peer, keyed by its kind, address and VRF; one empty line
// closes the section when it printed anything.
#include <KVThelpers.h>

#include <cstring>

#include "core/keys.h"
#include "core/scan.h"
#include "services/line_group.h"
#include "services/vrf_sources.h"

namespace {

using namespace tx;

// Prints the NTP settings for one requested category. parse_ntp sends the global lines and the
// peer blocks through one LineGroup, so both share its level and its closing step. The global
// lines come only with the categories of all_ids, while the peers are walked for any category and
// chosen one by one by their VRF. A peer or trusted key that cannot be read makes the call fail.
constexpr Ids all_ids{CATEGORY_ALL, CATEGORY_CLOCK_NTP};

// Stratum 8 is the server's own default, written without its number.
constexpr int default_stratum = 8;

int master_line(const Block &b, const cJSON *ntp)
{
    const cJSON *master = find_member(ntp, "master");
    // Absent and false differ: without the member no line is printed, while any value other than
    // true prints the "no" form.
    if (!master)
        return 0;
    if (!cJSON_IsTrue(master))
        return BLINE(b, "no ntp master");
    const cJSON *stratum_node = find_member(ntp, "stratum");
    int stratum = default_stratum;
    // A missing stratum keeps the default. A stored 8 and a missing one both give "ntp master"; a
    // stored 5 gives "ntp master stratum 5".
    if (stratum_node && read_int(b.out(), stratum_node, stratum))
        return -1;
    return stratum == default_stratum ? BLINE(b, "ntp master") : BLINE(b, "ntp master stratum %d", stratum);
}

// The source addresses per VRF; the data model spells the default VRF "1".
int source_lines(const Block &b, const cJSON *ntp, bool ipv6)
{
    // The word carries its own leading blank, so the IPv4 form does not end up with two blanks
    // after "ntp".
    const char *family = ipv6 ? " ipv6" : "";
    const char *container = ipv6 ? "ntp_ipv6_sources" : "ntp_sources";
    return walk_sources(b.out(), find_member(ntp, container), container, DefaultVrf::key_one,
                        [&](const char *address, const char *vrf) {
                            return vrf ? BLINE(b, "ntp%s source address vrf %s %s", family, vrf, address)
                                       : BLINE(b, "ntp%s source address %s", family, address);
                        });
}

int trusted_key_lines(const Block &b, const cJSON *ntp)
{
    const cJSON *keys = find_member(ntp, "ntp-trusted-keys");
    if (!keys)
        return 0;
    if (!cJSON_IsObject(keys))
        return -1;
    const cJSON *key;
    cJSON_ArrayForEach(key, keys)
    {
        if (!cJSON_IsObject(key))
            return -1;
        int number;
        // The key number is the member's name, not its value. It is printed from the scanned
        // integer, so a name that is no 32-bit integer is reported and never reaches the output.
        if (!scan_int(key_of(key), INT32_MIN, INT32_MAX, number))
            return bad_key(b.out(), "ntp-trusted-keys", key);
        TRY(BLINE(b, "ntp authentication trusted-key %d", number));
    }
    return 0;
}

int global_lines(const Block &b, const cJSON *ntp)
{
    TRY(b.toggle(ntp, "enable", "ntp enable", "no ntp enable"));
    TRY(master_line(b, ntp));
    TRY(b.toggle(ntp, "ntp-logging", "ntp logging", "no ntp logging"));
    TRY(source_lines(b, ntp, false));
    TRY(source_lines(b, ntp, true));
    TRY(b.text(ntp, "ipv6-source-address", "ntp ipv6 source address %s"));
    TRY(b.toggle(ntp, "is_bcast_client", "ntp broadcast-client enable", "no ntp broadcast-client enable"));
    TRY(b.integer(ntp, "dscp", "ntp dscp %d"));
    TRY(b.text(ntp, "key-chain", "ntp authentication key-chain %s"));
    TRY(b.text(ntp, "serve-only", "ntp object-group serve-only %s"));
    TRY(b.text(ntp, "query-only", "ntp object-group query-only %s"));
    TRY(b.toggle(ntp, "auth", "ntp authentication enable", "no ntp authentication enable"));
    TRY(trusted_key_lines(b, ntp));
    TRY(b.text(ntp, "access-addresses", "ntp access-addresses %s"));
    return 0;
}

int peer_lines(const Block &b, const cJSON *peer)
{
    TRY(b.toggle(peer, "is-preferred", "prefer", "no prefer"));
    TRY(b.toggle(peer, "burst", "burst", "no burst"));
    TRY(b.toggle(peer, "iburst", "iburst", "no iburst"));
    TRY(b.integer(peer, "ntp-version", "version %d"));
    TRY(b.integer(peer, "min-poll", "minpoll %d"));
    TRY(b.integer(peer, "max-poll", "maxpoll %d"));
    TRY(b.integer(peer, "key", "key %d"));
    return 0;
}

// Splits a peer's key into its leading word and the address with its VRF. For "peer " the word has
// length 4, the blank is at index 4 and the rest starts at index 5.
bool peer_key(const char *key, const char *&kind, AddressVrf &res)
{
    for (const char *word : {"server", "peer"}) {
        const std::size_t length = std::strlen(word);
        // Once the first length characters match, key[length] is at worst the terminator, so
        // reading it is in bounds. The blank must be there, or a longer word that merely begins
        // with "peer" would match.
        if (std::strncmp(key, word, length) == 0 && key[length] == ' ') {
            kind = word;
            return split_address_vrf(key + length + 1, {AddressVrf::Vrf::required}, res);
        }
    }
    return false;
}

// One block per peer; category 69 keeps only the peers of other VRFs than the default one.
int peer_blocks(const Block &b, const cJSON *ntp, int category)
{
    const cJSON *peers = find_member(ntp, "ntp_remote_peers");
    if (!peers)
        return 0;
    if (!cJSON_IsObject(peers))
        return -1;
    // Block is given the address of the level, so the variable is declared before it and lives as
    // long as it does.
    int inner_level = b.level() + 1;
    const Block inner(b.out(), &inner_level);
    const cJSON *peer;
    cJSON_ArrayForEach(peer, peers)
    {
        if (!cJSON_IsObject(peer))
            return -1;
        // The kind, the address and the VRF; the kind is the command's own word.
        const char *kind;
        AddressVrf key;
        // The key is split before the category is looked at, so a malformed key fails the call
        // even for a peer that would not have been printed.
        if (!peer_key(key_of(peer), kind, key))
            return bad_key(b.out(), "ntp_remote_peers", peer);
        const bool is_default = lh_netns_is_default(key.vrf) != 0;
        // The categories of all_ids print all peers, with the VRF words only for a non-default
        // VRF. CATEGORY_VRF prints just the non-default ones. The remaining cases skip the peer
        // before its rows and exit, which must not appear without a header.
        if (all_ids.has(category) && is_default)
            TRY(BLINE(b, "ntp %s %s", kind, key.address));
        else if ((all_ids.has(category) || category == CATEGORY_VRF) && !is_default)
            TRY(BLINE(b, "ntp %s %s vrf %s", kind, key.address, key.vrf));
        else
            continue;
        TRY(peer_lines(inner, peer));
        TRY(BLINE(b, "exit"));
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_ntp(int num_space, const cJSON *ntp, int category, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    if (!ntp)
        return 0;
    const Out out = TX_OUT(print_func, cookie);
    LineGroup g(out, num_space);
    if (all_ids.has(category))
        TRY(global_lines(g.lines(), ntp));
    TRY(peer_blocks(g.lines(), ntp, category));
    return g.close();
}

}  // extern "C"
