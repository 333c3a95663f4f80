// BFD: the log line of each IP version, the global timers and the
// neighbours, one object keyed by neighbour for both versions.
#include <KVTconfig.h>
#include <network_ip.h>

#include <string>

#include "routing/routing_print.h"
#include "routing/routing_section.h"

namespace {

using tx::Out;
using tx::Read;
using tx::Row;

// The "passive" row has two texts, one for each state of the switch; the other rows have a single
// text that takes the number. print_bfd uses this table for version 1 only.
constexpr Row bfd_timers[] = {
    {"idle-tx-interval", Read::any_integer, "ip bfd idle-tx-interval %d"},
    {"min-rx-interval", Read::any_integer, "ip bfd min-rx-interval %d"},
    {"min-tx-interval", Read::any_integer, "ip bfd min-tx-interval %d"},
    {"multiplier", Read::any_integer, "ip bfd multiplier %d"},
    {"passive", Read::toggle, "ip bfd passive", "no ip bfd passive"},
};

// A text member appended as " WORD TEXT"; absent appends nothing.
int append_text(const Out &out, const cJSON *neighbor, const char *key, const char *word, std::string &line)
{
    // The lookup comes before the type check, so an absent member is fine while one that
    // check_text refuses fails the whole neighbour.
    const cJSON *node = tx::find_member(neighbor, key);
    if (!node)
        return 0;
    const char *text;
    if (tx::check_text(out, node, text))
        return -1;
    line.append(word).append(text);
    return 0;
}

int parse_routing_bfd_neighbor(int num_space, const cJSON *neighbors, config_print_cb print_func, void *cookie,
                               int version, int *printed)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *neighbor;
    cJSON_ArrayForEach(neighbor, neighbors)
    {
        if (tx::member_object(out, "bfd_neighbors", neighbor, tx::MemberKey::hidden))
            return -1;
        // A fresh zeroed record for each neighbour keeps the VRF of one key from showing up in the
        // line of the next.
        KVTconfig_bfd_neighbor_t record{};
        if (KVTconfig_bfd_neighbor_name_parse(neighbor->string, &record) != 0) {
            LOG_ERR("KVTconfig_bfd_neighbor_name_parse failed!");
            return -1;
        }
        // Both versions share one object, so each pass skips the neighbours of the other. The key
        // is parsed first, so a malformed key fails either pass.
        if (!network_ip_version_eq(record.address.version, version))
            continue;
        char address[NETWORK_IP_ADDRESS_TEXT_SIZE];
        if (network_ip_stringize_address(&record.address, address, sizeof address) != 0) {
            LOG_ERR("stringize neighbor address failed");
            return -1;
        }
        // The address is written back from the record, not copied from the key, so IPv6 comes out
        // lowercase with its longest zero run as "::". Version 2 with 2001:db8::1 starts the line
        // "ipv6 bfd neighbor 2001:db8::1".
        std::string line = std::string(version == 2 ? "ipv6" : "ip") + " bfd neighbor " + address;
        if (const cJSON *iface = tx::find_member(neighbor, "interface")) {
            const char *name;
            if (tx::check_text(out, iface, name))
                return -1;
            iface_desc desc = IFACE_DESC_PRESET;
            // A name that does not parse is logged but does not end the printing; the line still
            // carries the name as given.
            if (KVTconfig_iface_parse_desc(name, &desc) != 0)
                LOG_ERR("KVTconfig_iface_parse_desc failed");
            line.append(KVTconfig_iface_desc_is_tunnel(&desc) == 1 ? " tunnel " : " interface ").append(name);
        }
        if (append_text(out, neighbor, "local-address", " local-address ", line))
            return -1;
        // Presence alone decides here; the value of the member is not read.
        if (tx::find_member(neighbor, "multihop"))
            line += " multihop";
        if (record.vrf[0])
            line.append(" vrf ").append(record.vrf);
        // The finished line is passed as an argument and not as the format, so a '%' inside a name
        // stays literal.
        TRY(PRINT(out, num_space, "%s", line.c_str()));
        *printed = 1;
    }
    return 0;
}

}  // namespace

namespace tx {

int print_bfd(const Out &out, int num_space, const cJSON *routing, int version, int &printed)
{
    int level = num_space;
    const Block lines = Block::noting(out, &level, &printed);
    if (version == 1) {
        TRY(lines.toggle(routing, "bfd_log_adjacency_changes", "ip bfd log-adjacency-changes",
                         "no ip bfd log-adjacency-changes"));
        if (const cJSON *bfd = find_member(routing, "bfd")) {
            printed = 1;  // an empty "bfd" object still closes the group with its empty line
            TRY(print_rows(lines, bfd, bfd_timers));
        }
    } else {
        TRY(lines.toggle(routing, "bfd_ipv6_log_adjacency_changes", "ipv6 bfd log-adjacency-changes",
                         "no ipv6 bfd log-adjacency-changes"));
    }
    const cJSON *neighbors = find_member(routing, "bfd_neighbors");
    if (!neighbors)
        return 0;
    // The neighbour lines bypass the Block above, so the function sets printed itself through the
    // pointer.
    const int rc = parse_routing_bfd_neighbor(num_space, neighbors, out.print_func, out.cookie, version, &printed);
    // A stop (1) is passed on unchanged; every other nonzero result becomes -1.
    return rc == 1 ? 1 : rc ? -1 : 0;
}

}  // namespace tx
