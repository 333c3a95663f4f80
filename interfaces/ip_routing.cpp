// The routing-protocol groups of an interface's "ip-interfaces" entry: OSPF
// (both families), IS-IS, RIP and RIPng, the VRRP groups, BFD timers, the
// policy route map, and the two MPLS outputs that the MPLS section asks for.
#include <network_ip.h>

#include <cstring>

#include "core/members.h"
#include "core/print.h"
#include "core/rows.h"
#include "interfaces/ip_families.h"
#include "interfaces/ip_groups.h"

namespace {

using tx::IpInterface;
using tx::Read;
using tx::Row;
using tx::WordLine;

// Opens the caller's block itself, without the enclosing flag.
int print_ospf_network_type(int num_space, config_print_cb print_func, void *cookie, const char *network_type,
                            int ip_version, int *is_printed, const char *header)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const char *family;
    // The family is settled first, so an unknown version returns -1 before the type is looked up
    // and before any block exists.
    if (network_ip_version_is_ip4(ip_version)) {
        family = "ip";
    } else if (network_ip_version_is_ip6(ip_version)) {
        family = "ipv6";
    } else {
        LOG_ERR("unknown ip version");
        return -1;
    }
    static constexpr WordLine types[] = {
        {"bcast", "%s ospf network broadcast"},
        {"p2p", "%s ospf network point-to-point"},
        {"p2mp", "%s ospf network point-to-multipoint"},
        {"nbma", "%s ospf network non-broadcast"},
        {"p2mp_nonbcast", "%s ospf network point-to-multipoint non-broadcast"},
    };
    // The block is built only once a line was found: an unknown type logs and returns -1 with
    // nothing printed. With type "p2p" and IPv4 the line reads "ip ospf network point-to-point".
    if (const char *line = tx::line_of(types, network_type)) {
        const tx::ValueBlock blk(out, num_space, is_printed, header, nullptr);
        return blk.line(__LINE__, line, family);
    }
    LOG_ERR("unknown ospf network type");
    return -1;
}

// How an OSPF key is read; the lines take the family's words ("ip ospf",
// "ipv6 ospf") as their first argument.
enum class Ospf { toggle, typed, integer, presence, text, cost, authentication_key, network_type, neighbors };

// One OSPF key and the way its value becomes a line. Rows read as cost, authentication_key,
// network_type or neighbors leave both formats null, because their printers carry their own; every
// other kind needs "on", and toggle and typed need "off" as well.
struct OspfRow {
    const char *key;
    Ospf read;
    const char *on = nullptr;
    const char *off = nullptr;
    // The row is skipped for IPv6, which has no such line here.
    bool ip4_only = false;
};

constexpr OspfRow ospf_rows[] = {
    {"bfd-enable", Ospf::toggle, "%s bfd-enable", "no %s bfd-enable"},
    {"secondaries-none", Ospf::typed, "%s secondaries-none", "no %s secondaries-none", true},
    {"ttl-security-hops", Ospf::integer, "%s ttl-security-hops %d"},
    {"instance", Ospf::integer, "%s instance %d"},
    {"passive", Ospf::presence, "%s passive-interface"},
    {"area", Ospf::text, "%s area %s"},
    {"mtu-ignore", Ospf::toggle, "%s mtu-ignore", "no %s mtu-ignore"},
    {"priority", Ospf::integer, "%s priority %d"},
    {"cost", Ospf::cost},
    {"bandwidth", Ospf::text, "%s bandwidth %s"},
    {"hello-interval", Ospf::integer, "%s hello-interval %d"},
    {"retransmit-interval", Ospf::integer, "%s retransmit-interval %d"},
    {"dead-interval", Ospf::integer, "%s dead-interval %d"},
    {"wait-interval", Ospf::integer, "%s wait-interval %d"},
    {"poll-interval", Ospf::integer, "%s poll-interval %d"},
    {"authentication-key", Ospf::authentication_key},
    {"authentication-key-chain", Ospf::text, "%s authentication key-chain %s"},
    {"authentication-algorithm", Ospf::text, "%s authentication algorithm %s"},
    {"network-type", Ospf::network_type},
    {"neighbors", Ospf::neighbors},
    {"enable", Ospf::toggle, "%s", "no %s"},
};

// A tracked cost falls back to its default while the track is down.
int print_ospf_cost(const tx::Block &blk, const cJSON *ospf, const cJSON *cost, const char *words)
{
    const tx::Out &out = blk.out();
    // The track and its default are siblings of "cost" in the OSPF object, not members of it, so
    // they print only when "cost" itself is there.
    const cJSON *track = tx::find_member(ospf, "cost-track");
    const cJSON *fallback = tx::find_member(ospf, "cost-default");
    int cost_value, track_id, fallback_value;
    if (tx::read_int(out, cost, cost_value) || tx::read_int(out, track, track_id) ||
        tx::read_int(out, fallback, fallback_value))
        return -1;
    // The pointer is tested before the number, since track_id means something only when the key is
    // present. An id of -1 counts as no track: cost 10 with track -1 prints "ip ospf cost 10".
    if (!track || track_id == -1)
        return BLINE(blk, "%s cost %d", words, cost_value);
    // A default of 0 is treated like a missing one. Cost 10, track 3 and default 100 give "ip ospf
    // cost 10 track 3 default 100"; with default 0 the line ends after "track 3".
    if (fallback && fallback_value != 0)
        return BLINE(blk, "%s cost %d track %d default %d", words, cost_value, track_id, fallback_value);
    return BLINE(blk, "%s cost %d track %d", words, cost_value, track_id);
}

int print_ospf_authentication_key(const tx::Block &blk, const cJSON *key, const char *words)
{
    tx::Secret secret;
    const int complete = tx::read_secret(blk.out(), key, secret);
    // Zero and negative results are both handed on as they are: a negative one is a failure, while
    // 0 means an incomplete key, which prints nothing and lets the remaining rows go on.
    if (complete <= 0)
        return complete;
    return BLINE(blk, "%s authentication key %s encrypted %s", words, secret.type, secret.password);
}

int print_ospf_network(const IpInterface &ip, const cJSON *node, int ip_version)
{
    const tx::Out &out = ip.blk.out();
    const char *network_type;
    if (tx::check_text(out, node, network_type))
        return -1;
    // The callee gets the output, the level, the flag and the header one by one and builds its own
    // block from them, instead of using ip.blk.
    CALL_IN(out.func,
            print_ospf_network_type(ip.blk.level(), out.print_func, out.cookie, network_type, ip_version,
                                    ip.is_printed, ip.header),
            "can't print ospf network type\n");
    // The line above went through another block that shares only the flag and the header with this
    // one, so the level rule is applied again before later rows print through ip.blk.
    ip.blk.level_rule();
    return 0;
}

int print_ospf_neighbors(const tx::Block &blk, const cJSON *ospf, const char *words)
{
    const auto each = [&](const cJSON *neighbor) {
        // Only an explicit JSON false adds the word; a missing "eligible" counts as eligible. The
        // member's key follows the family's words directly, so a key K gives "ip ospf K" or "ip
        // ospf K non-eligible".
        const bool non_eligible = cJSON_IsFalse(tx::find_member(neighbor, "eligible"));
        return BLINE(blk, "%s %s%s", words, neighbor->string, non_eligible ? " non-eligible" : "");
    };
    return tx::for_each_keyed_member(blk.out(), tx::find_member(ospf, "neighbors"), "neighbors", "ospf-neighbors",
                                     each);
}

// Prints the line or lines of one table row. An absent key is no error and prints nothing; a value
// of the wrong type, where the kind tests it, returns -1 and ends the walk in
// print_ospf_interface.
int print_ospf_row(const IpInterface &ip, const cJSON *ospf, const OspfRow &row, int ip_version, const char *words)
{
    const tx::Block &blk = ip.blk;
    const cJSON *node = tx::find_member(ospf, row.key);
    if (!node)
        return 0;
    switch (row.read) {
    // No type test: whatever is not JSON true, a number or a null included, prints the "no" form.
    // The typed kind below differs only in refusing a value that is not a boolean.
    case Ospf::toggle:
        return blk.line(__LINE__, cJSON_IsTrue(node) ? row.on : row.off, words);
    case Ospf::typed:
        if (tx::check_bool(blk.out(), node))
            return -1;
        return blk.line(__LINE__, cJSON_IsTrue(node) ? row.on : row.off, words);
    case Ospf::integer: {
        int value;
        if (tx::read_int(blk.out(), node, value))
            return -1;
        return blk.line(__LINE__, row.on, words, value);
    }
    // The key alone decides; its value is not read.
    case Ospf::presence:
        return blk.line(__LINE__, row.on, words);
    case Ospf::text: {
        const char *text;
        if (tx::check_text(blk.out(), node, text))
            return -1;
        return blk.line(__LINE__, row.on, words, text);
    }
    // The cost printer needs the whole OSPF object for the sibling keys, besides the node found
    // here.
    case Ospf::cost:
        return print_ospf_cost(blk, ospf, node, words);
    case Ospf::authentication_key:
        return print_ospf_authentication_key(blk, node, words);
    case Ospf::network_type:
        return print_ospf_network(ip, node, ip_version);
    case Ospf::neighbors:
        return print_ospf_neighbors(blk, ospf, words);
    }
    return -1;
}

// IS-IS keeps one value per level; equal values on both levels print once.
int print_ip_interface_isis_lvl(int num_space, const cJSON *l1_json, const cJSON *l2_json, const char *key,
                                const char *command, int is_string, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // Either level object may be null, as print_isis_levels passes on what it found; its value
    // then counts as absent.
    const cJSON *l1 = tx::find_member(l1_json, key);
    const cJSON *l2 = tx::find_member(l2_json, key);
    if (is_string) {
        // The null start values matter: check_text runs only for a level that has the key, and the
        // tests below take null as "not set on this level".
        const char *text1 = nullptr, *text2 = nullptr;
        if ((l1 && tx::check_text(out, l1, text1)) || (l2 && tx::check_text(out, l2, text2)))
            return -1;
        if (text1 && text2 && std::strcmp(text1, text2) == 0) {
            // "none" becomes the "no" form only when both levels hold it. With "none" on level 1
            // and another text on level 2, the first line is printed literally, as "isis
            // authentication algorithm none level-1".
            if (std::strcmp(text1, "none") == 0)
                return PRINT(out, num_space, "no %s", command);
            return PRINT(out, num_space, "%s %s", command, text1);
        }
        if (text1)
            TRY(PRINT(out, num_space, "%s %s level-1", command, text1));
        if (text2)
            TRY(PRINT(out, num_space, "%s %s level-2", command, text2));
        return 0;
    }
    // Both values are checked before either prints, so a bad level 2 value does not leave a level
    // 1 line behind.
    if ((l1 && tx::check_number(out, l1)) || (l2 && tx::check_number(out, l2)))
        return -1;
    // Metrics 10 and 10 give the single line "isis metric 10"; 10 and 20 give "isis metric 10
    // level-1" and "isis metric 20 level-2". The comparison and the output both use the integer
    // part of the JSON number.
    if (l1 && l2 && l1->valueint == l2->valueint)
        return PRINT(out, num_space, "%s %d", command, l1->valueint);
    if (l1)
        TRY(PRINT(out, num_space, "%s %d level-1", command, l1->valueint));
    if (l2)
        TRY(PRINT(out, num_space, "%s %d level-2", command, l2->valueint));
    return 0;
}

// A key looked up in both level objects, and the command without its level word, which the printer
// appends when the levels differ or only one has the key.
struct IsisLevelRow {
    const char *key;
    const char *command;
    // Nonzero compares and prints the values as text, zero as integers; the other type is refused.
    int is_string;
};

// Each row prints no line, one or two. The command need not repeat the key: "lsp-p2p-interval"
// becomes "isis lsp-retransmit-interval".
constexpr IsisLevelRow isis_level_rows[] = {
    {"csnp-interval", "isis csnp-interval", 0},
    {"psnp-interval", "isis psnp-interval", 0},
    {"hello-interval", "isis hello-interval", 0},
    {"hello-multiplier", "isis hello-multiplier", 0},
    {"lsp-interval", "isis lsp-interval", 0},
    {"lsp-p2p-interval", "isis lsp-retransmit-interval", 0},
    {"metric", "isis metric", 0},
    {"priority", "isis priority", 0},
    {"hello-auth-algorithm", "isis authentication algorithm", 1},
    {"hello-key-chain", "isis authentication key chain", 1},
};

// A level's "hello-auth-key" counts only with both its type and its password.
int read_hello_key(const tx::Out &out, const cJSON *level, tx::Secret &key)
{
    // An incomplete key is folded into success here; the caller tells it from a complete one by a
    // null type.
    return tx::read_secret(out, tx::find_member(level, "hello-auth-key"), key) < 0 ? -1 : 0;
}

int print_hello_keys(const tx::Block &blk, const cJSON *l1, const cJSON *l2)
{
    tx::Secret key1, key2;
    if (read_hello_key(blk.out(), l1, key1) || read_hello_key(blk.out(), l2, key2))
        return -1;
    // Type and password must both match, and the password is compared in its stored, encrypted
    // form. Two different encrypted texts therefore print as two lines, even if they stand for the
    // same password.
    if (key1.type && key2.type && std::strcmp(key1.type, key2.type) == 0 &&
        std::strcmp(key1.password, key2.password) == 0)
        return BLINE(blk, "isis authentication key %s encrypted %s", key1.type, key1.password);
    if (key1.type)
        TRY(BLINE(blk, "isis authentication key %s encrypted %s level-1", key1.type, key1.password));
    if (key2.type)
        TRY(BLINE(blk, "isis authentication key %s encrypted %s level-2", key2.type, key2.password));
    return 0;
}

// "lvls": a level that is present opens the block even when nothing of it prints.
int print_isis_levels(const IpInterface &ip, const cJSON *lvls)
{
    const tx::Block &blk = ip.blk;
    const tx::Out &out = blk.out();
    const cJSON *l1 = tx::find_member(lvls, "l1");
    const cJSON *l2 = tx::find_member(lvls, "l2");
    for (const cJSON *level : {l1, l2})
        if (level) {
            // Opening here is also what the rows below rely on: print_ip_interface_isis_lvl prints
            // with a bare level and cannot open the block itself. When both levels are missing the
            // block stays as it was, and no row finds a value to print.
            TRY(blk.open());
            if (tx::check_object(out, level))
                return -1;
        }
    for (const IsisLevelRow &row : isis_level_rows)
        CALL_IN(out.func,
                print_ip_interface_isis_lvl(blk.level(), l1, l2, row.key, row.command, row.is_string, out.print_func,
                                            out.cookie),
                "print_ip_interface_isis_lvl failed\n");
    return print_hello_keys(blk, l1, l2);
}

int print_isis_circuit_type(const tx::Block &blk, const cJSON *isis)
{
    const char *circuit_type;
    if (tx::get_string(blk.out(), isis, "circ-type", circuit_type))
        return -1;
    if (!circuit_type)
        return 0;
    // The block opens before the word is looked up, so an unknown circuit type fails with the
    // block already open.
    TRY(blk.open());
    static constexpr WordLine types[] = {
        {"l1", "isis circuit-type level-1"},
        {"l2", "isis circuit-type level-2-only"},
        {"l1l2", "isis circuit-type level-1-2"},
    };
    if (const char *line = tx::line_of(types, circuit_type))
        return blk.line(__LINE__, line);
    TX_LOG_IN(blk.out().func, "can't parse isis circuit-type\n");
    return -1;
}

// These print after the circuit type and before the per-level values.
constexpr Row isis_rows[] = {
    {"instance", Read::integer, "isis instance %d"},
    {"hello-padding", Read::toggle, "isis hello-padding", "no isis hello-padding"},
    {"network-p2p", Read::toggle, "isis network point-to-point", "no isis network point-to-point"},
    {"p2p-adjacency-mode", Read::text, "isis adjacency point-to-point mode %s"},
    {"bfd", Read::boolean, "isis bfd-enable", "no isis bfd-enable"},
    {"ipv6-bfd", Read::boolean, "isis ipv6-bfd-enable", "no isis ipv6-bfd-enable"},
};

// What differs between RIP and RIPng. "neighbors" may be null and is tested; "summaries" is used
// without a test, so each family must name one.
struct RipFamily {
    std::span<const Row> rows;
    const char *neighbors;  // the key of the neighbour list; IPv6 has none
    const char *summaries;
    const char *line;       // of one neighbour or summary
};

// These keys sit directly in the interface entry, not in an object of their own. The RIP group in
// ip_interface.cpp lists them too, and its key list helps decide whether the group runs, so a key
// added here belongs in that list as well.
constexpr Row rip_rows[] = {
    {"rip_metric", Read::any_integer, "ip rip metric %d"},
    {"rip_mode", Read::text, "ip rip mode %s"},
    {"rip-poison-reverse", Read::boolean, "ip rip poison-reverse", "no ip rip poison-reverse"},
    {"rip-split-horizon", Read::boolean, "ip rip split-horizon", "no ip rip split-horizon"},
    {"rip-bfd-enable", Read::toggle, "ip rip bfd-enable", "no ip rip bfd-enable"},
};

constexpr Row ripng_rows[] = {
    {"ipv6_rip_metric", Read::any_integer, "ipv6 rip metric %d"},
    {"ipv6-rip-poison-reverse", Read::boolean, "ipv6 rip poison-reverse", "no ipv6 rip poison-reverse"},
    {"ipv6-rip-split-horizon", Read::boolean, "ipv6 rip split-horizon", "no ipv6 rip split-horizon"},
    {"ipv6-rip-bfd-enable", Read::toggle, "ipv6 rip bfd-enable", "no ipv6 rip bfd-enable"},
};

// The position is the family: 0 for IPv4, 1 for IPv6, as print_rip_interface indexes it.
constexpr RipFamily rip_families[] = {
    {rip_rows, "rip-neighbors", "rip-summaries", "ip rip %s"},
    {ripng_rows, nullptr, "ipv6-rip-summaries", "ipv6 rip %s"},
};

constexpr Row bfd_rows[] = {
    {"idle-tx-interval", Read::any_integer, "ip bfd idle-tx-interval %d"},
    {"min-rx-interval", Read::any_integer, "ip bfd min-rx-interval %d"},
    {"min-tx-interval", Read::any_integer, "ip bfd min-tx-interval %d"},
    {"multiplier", Read::any_integer, "ip bfd multiplier %d"},
    {"passive", Read::toggle, "ip bfd passive", "no ip bfd passive"},
};

// Lines inside the LDP section's own interface block, hence without a leading "ip" or "mpls" word.
constexpr Row ldp_rows[] = {
    {"ldp-hello-holdtime", Read::any_integer, "discovery hello holdtime %d"},
    {"ldp-hello-interval", Read::any_integer, "discovery hello interval %d"},
    {"ldp-bfd-enable", Read::boolean, "bfd-enable", "no bfd-enable"},
};

// The interface's name as the MPLS section writes it: the header without its first word.
const char *strip_iface_header_prefix(const char *header)
{
    if (!header)
        return nullptr;
    // The first word of this list found anywhere in the header wins, not just one at its start:
    // "interface gigabitethernet 1/0/1" gives "gigabitethernet 1/0/1", and "tunnel gre 1" gives
    // "gre 1". The result points into the header's own text and must not outlive it.
    for (const char *word : {"interface", "cellular", "tunnel"}) {
        const char *found = std::strstr(header, word);
        // The word and the blank after it; a header that ends with the word gives the empty name.
        if (found)
            return found[std::strlen(word)] ? found + std::strlen(word) + 1 : found + std::strlen(word);
    }
    return header;
}

}  // namespace

namespace tx {

int print_ospf_interface(const IpInterface &ip, int ip_version)
{
    // Any version other than 1 is taken as IPv6, for the words as well as for the key.
    const bool ip4 = ip_version == 1;
    const char *words = ip4 ? "ip ospf" : "ipv6 ospf";
    const cJSON *ospf;
    if (get_object(ip.blk.out(), ip.iface_json, ip4 ? "ospf" : "ipv6-ospf", ospf))
        return -1;
    if (!ospf)
        return 0;
    for (const OspfRow &row : ospf_rows)
        if (ip4 || !row.ip4_only)
            TRY(print_ospf_row(ip, ospf, row, ip_version, words));
    return 0;
}

int print_rip_interface(const IpInterface &ip, int ip_version)
{
    // Here only version 2 selects IPv6; any other value falls to IPv4.
    const RipFamily &family = rip_families[ip_version == 2 ? 1 : 0];
    const Block &blk = ip.blk;
    TRY(print_rows(blk, ip.iface_json, family.rows));
    // Shared by neighbours and summaries: the member's key is the rest of the line, and its value
    // is not used for it.
    const auto each = [&](const cJSON *member) { return blk.line(__LINE__, family.line, member->string); };
    if (family.neighbors)
        TRY(for_each_keyed_member(blk.out(), find_member(ip.iface_json, family.neighbors), family.neighbors,
                                  family.neighbors, each));
    return for_each_keyed_member(blk.out(), find_member(ip.iface_json, family.summaries), family.summaries,
                                 family.summaries, each);
}

int print_vrrp_groups(const IpInterface &ip, int ip_version)
{
    const Out &out = ip.blk.out();
    // Most documents hold no VRRP group at all: no interface looks its own up.
    if (has_vrrps(ip.root_json))
        CALL_IN(out.func,
                print_ip_interface_vrrps(ip.blk.level(), out.print_func, ip.root_json, out.cookie, ip.category,
                                         ip.desc, ip_version, ip.is_printed, ip.header, ip.print_vrrp_version),
                "can't print vrrp for interface\n");
    // The VRRP printer is given the flag and the header, not this block, so the level rule is
    // applied again for the groups that follow.
    ip.blk.level_rule();
    return 0;
}

int print_ip_interface_ospf(const IpInterface &ip)
{
    return print_ospf_interface(ip, 1);
}

// "isis" and its "lvls" are read without a type test.
int print_ip_interface_isis(const IpInterface &ip)
{
    const cJSON *isis = tx::find_member(ip.iface_json, "isis");
    if (!isis)
        return 0;
    // The order fixes the output: circuit type, plain rows, levels, and "enable" last. A failure
    // in an earlier step leaves the later ones unprinted.
    TRY(print_isis_circuit_type(ip.blk, isis));
    TRY(print_rows(ip.blk, isis, isis_rows));
    if (const cJSON *lvls = tx::find_member(isis, "lvls"))
        TRY(print_isis_levels(ip, lvls));
    return ip.blk.toggle(isis, "enable", "isis enable", "no isis enable");
}

int print_ip_interface_rip(const IpInterface &ip)
{
    return print_rip_interface(ip, 1);
}

int print_ip_interface_vrrp(const IpInterface &ip)
{
    return print_vrrp_groups(ip, 1);
}

// "bfd" is read without a type test.
int print_ip_interface_bfd(const IpInterface &ip)
{
    return print_rows(ip.blk, tx::find_member(ip.iface_json, "bfd"), bfd_rows);
}

int print_ip_interface_route_map(const IpInterface &ip)
{
    return ip.blk.text(ip.iface_json, "route-map", "ip policy route-map %s");
}

// Printed for the MPLS section, outside any interface block.
int print_ip_interface_mpls(const IpInterface &ip)
{
    // There is no "no" form: false, a missing key or any other value prints nothing. The name is
    // taken from the header, not from the entry's key.
    if (!cJSON_IsTrue(tx::find_member(ip.iface_json, "mpls-enable")))
        return 0;
    return PRINT(ip.blk.out(), ip.blk.level(), "forwarding interface %s", strip_iface_header_prefix(ip.header));
}

// The LDP section's block of the interface.
int print_ip_interface_ldp(const IpInterface &ip)
{
    // All output must go through this Out. While the MPLS category prints, keep_ldp_lines in
    // ip_interface.cpp runs this group with an Out that stores the lines, and a failure or a log
    // line during that run marks the stored lines as not whole.
    const Out &out = ip.blk.out();
    if (!cJSON_IsTrue(tx::find_member(ip.iface_json, "ldp-enable")))
        return 0;
    TRY(PRINT(out, ip.blk.level(), "interface %s", strip_iface_header_prefix(ip.header)));
    // The block takes the level by address, so it needs a variable that lives through the call.
    // With the section at level 1, the rows print at 2, and "interface" and "exit" at 1.
    int level = ip.blk.level() + 1;
    TRY(print_rows(Block(out, &level), ip.iface_json, ldp_rows));
    return PRINT(out, ip.blk.level(), "exit");
}

}  // namespace tx
