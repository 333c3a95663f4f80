// The peers of one BGP instance: peer groups, neighbours, dynamic-neighbour
// listen ranges and aggregate addresses, each a block of its own. Groups and
// neighbours share the printer of their common attributes and that of their
// per-family attributes.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/keys.h"
#include "core/print.h"
#include "routing/bgp.h"
#include "routing/routing_print.h"

namespace {

using tx::Out;
using tx::Read;
using tx::Row;

// Used for groups and neighbours alike, so a row added here appears in both kinds of block.
constexpr Row common_timers[] = {
    {"allow-local-as", Read::integer, "allow-local-as %d"},
    {"keepalive", Read::integer, "timers keepalive %d"},
    {"holdtime", Read::integer, "timers holdtime %d"},
    {"weight", Read::integer, "weight %d"},
};

constexpr Row common_peering[] = {
    {"group-name", Read::text, "peer-group %s"},
    {"ebgp-multihop", Read::integer, "ebgp-multihop %d"},
    {"connection-mode", Read::boolean, "connection-mode passive", "no connection-mode passive"},
    {"is-rr-client", Read::boolean, "route-reflector-client", "no route-reflector-client"},
    {"inherit-ospf-cost", Read::boolean, "inherit-cost ospf", "no inherit-cost ospf"},
};

// These rows belong inside the "local-as" block and are printed one level deeper than the other
// common attributes.
constexpr Row fake_as_rows[] = {
    {"fake-as-replace-as", Read::boolean, "replace-as", "no replace-as"},
    {"fake-as-no-prepend", Read::boolean, "no-prepend", "no no-prepend"},
};

constexpr Row common_fall_over[] = {
    {"fall-over-bfd", Read::boolean, "fall-over bfd", "no fall-over bfd"},
    {"fall-over-route-map", Read::text, "fall-over route-map %s"},
    {"graceful-restart", Read::boolean, "graceful-restart", "no graceful-restart"},
    {"graceful-restart-timeout", Read::integer, "graceful-restart timeout %d"},
    {"auth-algorithm", Read::text, "authentication algorithm %s"},
};

constexpr Row af_filters[] = {
    {"remove-private-as", Read::text, "remove-private-as %s"},
    {"preference", Read::integer, "preference %d"},
    {"in-pl", Read::text, "prefix-list %s in"},
    {"out-pl", Read::text, "prefix-list %s out"},
    {"in-route-map", Read::text, "route-map %s in"},
    {"out-route-map", Read::text, "route-map %s out"},
};

constexpr Row af_switches[] = {
    {"next-hop-unchanged", Read::boolean, "next-hop-unchanged", "no next-hop-unchanged"},
    {"default-originate", Read::boolean, "default-originate", "no default-originate"},
    {"flow-spec-enable", Read::boolean, "flow-spec enable", "no flow-spec enable"},
    {"send-community-extended", Read::boolean, "send-community extended", "no send-community extended"},
    {"send-label", Read::boolean, "send-label", "no send-label"},
};

constexpr Row enable_row[] = {{"enable", Read::boolean, "enable", "no enable"}};

// Prints the attributes that groups and neighbours share, split over several tables because some
// lines between them need code of their own. num_space is already the level inside the peer's
// block.
int print_router_bgp_neighbor_common_attrs(int num_space, const cJSON *node, config_print_cb print_func,
                                           void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block lines(out, &level);
    TRY(tx::print_u32(lines, node, "as", "remote-as %u"));
    TRY(tx::print_rows(lines, node, common_timers));
    TRY(tx::print_error_wait(lines, node));
    TRY(tx::print_rows(lines, node, common_peering));
    if (const int rc = json_print_update_source_attr(num_space, node, print_func, cookie))
        return rc == 1 ? 1 : -1;
    // "local-as" opens a nested block, so its two switches are read only when "fake-as" is there,
    // and the "exit" goes out at the outer level. Without this test, "exit" would be printed with
    // no block to close.
    if (tx::find_member(node, "fake-as")) {
        TRY(tx::print_u32(lines, node, "fake-as", "local-as %u"));
        int inner = num_space + 1;
        TRY(tx::print_rows(tx::Block(out, &inner), node, fake_as_rows));
        TRY(BLINE(lines, "exit"));
    }
    // The last row of this table is the authentication algorithm, so it comes directly before the
    // key that print_password writes.
    TRY(tx::print_rows(lines, node, common_fall_over));
    return tx::print_password(lines, node, "authentication key ascii-text encrypted %s", true);
}

int print_router_bgp_neighbor_af_common_attrs(int num_space, const cJSON *family, config_print_cb print_func,
                                              void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block lines(out, &level);
    TRY(tx::print_rows(lines, family, af_filters));
    const char *advertise, *exist;
    const cJSON *negated;
    // All three members are read before any is used, so a wrong type fails the family even if the
    // line would not have been printed.
    if (tx::get_string(out, family, "advertise-map", advertise) || tx::get_string(out, family, "exist-map", exist) ||
        tx::get_bool(out, family, "not-exist-map", negated))
        return -1;
    // The two maps form one line and are printed only as a pair. Maps A and B give "advertise-map
    // A exist-map B", and with "not-exist-map" true "advertise-map A not exist-map B". An absent
    // "not-exist-map" counts as false, since cJSON_IsTrue accepts null.
    if (advertise && exist)
        TRY(BLINE(lines, "advertise-map %s %sexist-map %s", advertise, cJSON_IsTrue(negated) ? "not " : "", exist));
    const char *next_hop_self;
    if (tx::get_string(out, family, "next-hop-self", next_hop_self))
        return -1;
    // The member is a text, not a switch: "all" selects the longer line, and any other text gives
    // plain "next-hop-self".
    if (next_hop_self)
        TRY(std::strcmp(next_hop_self, "all") == 0 ? BLINE(lines, "next-hop-self all") : BLINE(lines, "next-hop-self"));
    return tx::print_rows(lines, family, af_switches);
}

// The families of a group or a neighbour: each a block with the per-family
// attributes and its enable switch.
int print_peer_afs(const Out &out, int level, const cJSON *peer)
{
    const cJSON *family;
    cJSON_ArrayForEach(family, tx::find_member(peer, "afs"))
    {
        // Checked before the header goes out, so that a bad key never opens a block that would get
        // no "exit".
        if (!tx::is_family_key(family->string))
            return tx::bad_key(out, "afs", family);
        TRY(PRINT(out, level, "address-family %s", tx::family_words(family->string).c_str()));
        // A stop is returned silently because it is no failure; only other nonzero results are
        // logged.
        if (const int rc = print_router_bgp_neighbor_af_common_attrs(level + 1, family, out.print_func, out.cookie)) {
            if (rc == 1)
                return 1;
            TX_LOG_AT(out.func, __LINE__, "print_router_bgp_neighbor_af_common_attrs failed");
            return -1;
        }
        // Block takes the address of the level, so a named variable is needed in place of level +
        // 1.
        int inner = level + 1;
        TRY(tx::print_rows(tx::Block(out, &inner), family, enable_row));
        TRY(PRINT(out, level, "exit"));
    }
    return 0;
}

// Has the signature CALL expects to be given and builds its own Out, so what print_peer_afs logs
// for a group goes under that Out's func; a neighbour hands over the Out of its own printer.
int print_router_bgp_group_afs(int level, const cJSON *group, config_print_cb print_func, void *cookie)
{
    return print_peer_afs(TX_OUT(print_func, cookie), level, group);
}

// The key is the group's name and must pass as a single word before it is put on the header line.
// Unlike a neighbour, a group prints no description and no enable switch of its own; its families
// still have theirs.
int print_router_bgp_group_attrs(int level, const cJSON *group, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (tx::check_word_key(out, "groups", group))
        return -1;
    TRY(PRINT(out, level, "peer-group %s", group->string));
    TRY(print_router_bgp_neighbor_common_attrs(level + 1, group, print_func, cookie));
    CALL(print_router_bgp_group_afs(level + 1, group, print_func, cookie), "print_router_bgp_group_afs failed");
    return PRINT(out, level, "exit");
}

// Prints one neighbour block: description, common attributes, families, then the enable switch as
// the last line before "exit". The key must be an address and is printed as it stands.
int print_router_bgp_neighbor_attrs(int level, const cJSON *neighbor, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(tx::check_key_form(out, "neighbors", neighbor, tx::Form::address));
    TRY(PRINT(out, level, "neighbor %s", neighbor->string));
    TRY(tx::print_description(out, level + 1, neighbor, "description"));
    // The stop value is separated from real failures so that stopping the output leaves no error
    // line in the log.
    if (const int rc = print_router_bgp_neighbor_common_attrs(level + 1, neighbor, print_func, cookie)) {
        if (rc == 1)
            return 1;
        TX_LOG_AT(out.func, __LINE__, "print_router_bgp_neighbor_common_attrs failed");
        return -1;
    }
    TRY(print_peer_afs(out, level + 1, neighbor));
    int inner = level + 1;
    TRY(tx::print_rows(tx::Block(out, &inner), neighbor, enable_row));
    return PRINT(out, level, "exit");
}

// An AS range key: an AS number, or two joined by a hyphen.
bool is_as_range(const char *key)
{
    // A string_view must not be built from a null pointer, so a missing key is treated as empty
    // text.
    const std::string_view text(key ? key : "");
    const std::size_t hyphen = text.find('-');
    long long first, last;
    // Without a hyphen, find gives npos, so substr takes the whole text and the second half is not
    // looked at. For "64512-64520" the hyphen is at 5: characters 0 to 4 give the first number,
    // those from 6 on the second. Each must fit 32 bits; the values themselves are then dropped.
    return tx::scan_int(text.substr(0, hyphen), 0, UINT32_MAX, first) &&
           (hyphen == std::string_view::npos || tx::scan_int(text.substr(hyphen + 1), 0, UINT32_MAX, last));
}

// The prefix is the key, and its block lists the accepted AS ranges first, then the peer group and
// the enable switch.
int print_router_bgp_listen_range_attrs(int level, const cJSON *range, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(tx::check_key_form(out, "listen-ranges", range, tx::Form::prefix));
    TRY(PRINT(out, level, "listen-range %s", range->string));
    int inner = level + 1;
    const tx::Block lines(out, &inner);
    const cJSON *as_range;
    cJSON_ArrayForEach(as_range, tx::find_member(range, "as-ranges"))
    {
        // An invalid range ends the printing with the header and any earlier ranges already out,
        // since the keys are checked one at a time.
        if (!is_as_range(as_range->string))
            return tx::bad_key(out, "as-ranges", as_range);
        TRY(BLINE(lines, "as-range %s", as_range->string));
    }
    TRY(lines.text(range, "group-name", "peer-group %s"));
    TRY(tx::print_rows(lines, range, enable_row));
    return PRINT(out, level, "exit");
}

// The enable switch is part of this table, as its last row, so it needs no separate call with
// enable_row.
constexpr Row aggregate_rows[] = {
    {"as-set", Read::boolean, "as-set", "no as-set"},
    {"summary-only", Read::boolean, "summary-only", "no summary-only"},
    {"advertise-map", Read::text, "advertise-map %s"},
    {"attribute-map", Read::text, "attribute-map %s"},
    {"suppress-map", Read::text, "suppress-map %s"},
    {"enable", Read::boolean, "enable", "no enable"},
};

// The whole body of the block comes from the table; only the key, which must be a prefix, gets a
// check here.
int print_router_bgp_aggregate_address_attrs(int level, const cJSON *aggregate, config_print_cb print_func,
                                             void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(tx::check_key_form(out, "aggregate-addresses", aggregate, tx::Form::prefix));
    TRY(PRINT(out, level, "aggregate-address %s", aggregate->string));
    int inner = level + 1;
    TRY(tx::print_rows(tx::Block(out, &inner), aggregate, aggregate_rows));
    return PRINT(out, level, "exit");
}

// Each member of `key` of the instance through `print`, whose -1 adds `failed` under the caller's name.
int print_each(const Out &out, int level, const cJSON *instance, const char *key,
               int (*print)(int, const cJSON *, config_print_cb, void *), const char *failed)
{
    const cJSON *member;
    // The first member that fails or stops ends the loop, so later ones are not printed. An absent
    // key means no turns and a result of 0. The message goes through "%s" so that it is never
    // taken as a format.
    cJSON_ArrayForEach(member, tx::find_member(instance, key))
        CALL_IN(out.func, print(level, member, out.print_func, out.cookie), "%s", failed);
    return 0;
}

}  // namespace

namespace tx {

// The neighbours, listen ranges and aggregates keep their document order:
// the sort the platform gives them only tells equal keys apart.
int print_bgp_peers(const Out &out, int level, const cJSON *instance)
{
    // Groups go first, so each group's block comes out before the "peer-group" lines of the
    // neighbours and listen ranges that name it. A failure in one kind keeps the following kinds
    // from being printed.
    TRY(print_each(out, level, instance, "groups", print_router_bgp_group_attrs,
                   "print_router_bgp_group_attrs failed"));
    TRY(print_each(out, level, instance, "neighbors", print_router_bgp_neighbor_attrs,
                   "print_router_bgp_neighbor_attrs failed"));
    TRY(print_each(out, level, instance, "listen-ranges", print_router_bgp_listen_range_attrs,
                   "print_router_bgp_listen_range_attrs failed"));
    return print_each(out, level, instance, "aggregate-addresses", print_router_bgp_aggregate_address_attrs,
                      "print_router_bgp_aggregate_address_attrs failed");
}

}  // namespace tx
