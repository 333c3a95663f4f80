// Static neighbour entries, ARP for IPv4 and ND for IPv6, with the neighbour
// reachable time. The system printer prints them through these two.
#include <KVThelpers.h>
#include <cJSON_ext.h>
#include <network_ip.h>

#include <cstdio>
#include <cstring>

#include "core/keys.h"
#include "core/members.h"
#include "core/print.h"

namespace {

struct Neighbor {
    char vrf[32];  // empty for the default VRF
    char address[46];
    char mac[18];
    char iface[48];
};

// What tells the two kinds apart: their words, keys and log texts.
struct NeighborKind {
    const char *command;     // "ip arp" or "ipv6 nd"
    const char *entries;     // the member holding the entries
    const char *json_name;   // the section in the missing-argument line
    const char *container;   // the section in the unknown-subelement line
    const char *entry_failure;
    network_ip_version_t ip_version;
};

constexpr NeighborKind arp{"ip arp", "static-arps", "arp_json", "arp", "can't parse ARP entry\n",
                           NETWORK_IP_VERSION_IP4};
constexpr NeighborKind nd{"ipv6 nd", "static-nds", "ipv6_nd_json", "ipv6-nd", "can't parse ND entry\n",
                          NETWORK_IP_VERSION_IP6};

int copy_text(const tx::Out &log, const cJSON *value, char *field, size_t size)
{
    const char *text;
    if (tx::check_text(log, value, text))
        return -1;
    std::snprintf(field, size, "%s", text);
    return 0;
}

// One entry: its key is the VRF and the address, its value names the interface and the MAC.
int parse_static_neighbor(const cJSON *static_neighbor_json, Neighbor &neighbor, network_ip_version_t ip_version)
{
    if (!static_neighbor_json) {
        PTR_IS_NULL("static_neighbor_json");
        return -1;
    }
    const tx::Out log = TX_OUT(nullptr, nullptr);
    const char *kind = network_ip_version_is_ip4(ip_version) ? "ARP" : "ND";
    const char *key = tx::key_of(static_neighbor_json);
    const int type = static_neighbor_json->type;
    // The VRF and an address of the kind's version, one blank apart: the
    // words are printed where the command's own stand.
    tx::AddressVrf words;
    const tx::AddressVrfForm form{tx::AddressVrf::Vrf::required, tx::AddressVrf::At::before,
                                  network_ip_version_is_ip4(ip_version) ? tx::Form::ipv4 : tx::Form::ipv6};
    if (!tx::split_address_vrf(key, form, words)) {
        LOG_ERR("ip address parse failed in '%s static '%s'' object(%d)\n", kind, tx::printable_text(key) ? key : "?",
                type);
        return -1;
    }
    static_assert(sizeof neighbor.vrf == sizeof words.vrf && sizeof neighbor.address == sizeof words.address);
    std::memcpy(neighbor.vrf, words.vrf, sizeof neighbor.vrf);
    std::memcpy(neighbor.address, words.address, sizeof neighbor.address);
    if (lh_netns_is_default(neighbor.vrf))
        neighbor.vrf[0] = '\0';
    const cJSON *iface = tx::find_member(static_neighbor_json, "iface");
    if (!iface) {
        LOG_ERR("iface parse failed in '%s static '%s'' object(%d)\n", kind, key, type);
        return -1;
    }
    if (copy_text(log, iface, neighbor.iface, sizeof neighbor.iface))
        return -1;
    // The MAC is a word of the line as well: a MAC address, whole.
    const cJSON *mac = tx::find_member(static_neighbor_json, "mac-address");
    const char *mac_text = nullptr;
    if (mac && tx::check_text(log, mac, mac_text))
        return -1;
    if (!tx::has_form(mac_text, tx::Form::mac)) {
        LOG_ERR("mac-address parse failed in '%s static '%s'' object(%d)\n", kind, key, type);
        return -1;
    }
    std::memcpy(neighbor.mac, mac_text, sizeof neighbor.mac);
    return 0;
}

// The entries of one kind, logged under the name of the kind's walker.
int print_static_neighbors(const tx::Out &out, int num_space, const cJSON *json, const NeighborKind &kind)
{
    if (!json) {
        tx::ptr_is_null(out.func, __LINE__, kind.json_name);
        return -1;
    }
    const cJSON *entries = tx::find_member(json, kind.entries);
    if (!entries)
        return 0;
    if (tx::member_object(out, kind.container, entries, tx::MemberKey::hidden))
        return -1;
    const cJSON *entry;
    cJSON_ArrayForEach(entry, entries)
    {
        Neighbor neighbor{};
        if (parse_static_neighbor(entry, neighbor, kind.ip_version)) {
            TX_LOG_IN(out.func, "%s", kind.entry_failure);
            return -1;
        }
        TRY(PRINT(out, num_space, "%s%s%s %s %s %s", kind.command, *neighbor.vrf ? " vrf " : "", neighbor.vrf,
                  neighbor.address, neighbor.mac, neighbor.iface));
    }
    return cJSON_IsEmpty(entries) ? 0 : EMPTY_LINE(out, num_space);
}

int parse_static_arps(int num_space, const cJSON *arp_json, config_print_cb print_func, void *cookie)
{
    return print_static_neighbors(TX_OUT(print_func, cookie), num_space, arp_json, arp);
}

int parse_static_nds(int num_space, const cJSON *ipv6_nd_json, config_print_cb print_func, void *cookie)
{
    return print_static_neighbors(TX_OUT(print_func, cookie), num_space, ipv6_nd_json, nd);
}

// The reachable time comes first, in a group of its own.
int print_reachable_time(const tx::Out &out, int num_space, const cJSON *json, const NeighborKind &kind)
{
    const cJSON *reachable_time = tx::find_member(json, "reachable-time");
    if (!reachable_time)
        return 0;
    int value;
    if (tx::read_int(out, reachable_time, value))
        return -1;
    TRY(PRINT(out, num_space, "%s reachable-time %d", kind.command, value));
    return EMPTY_LINE(out, num_space);
}

bool selected(int category)
{
    return category == CATEGORY_ALL || category == CATEGORY_SYSTEM;
}

}  // namespace

extern "C" {

int parse_system_arp(int num_space, const cJSON *arp_json, config_print_cb print_func, int category, void *cookie)
{
    if (!selected(category))
        return 0;
    TRY(print_reachable_time(TX_OUT(print_func, cookie), num_space, arp_json, arp));
    CALL(parse_static_arps(num_space, arp_json, print_func, cookie), "error parse_static_arps");
    return 0;
}

int parse_system_ipv6_nd(int num_space, const cJSON *ipv6_nd_json, config_print_cb print_func, int category,
                         void *cookie)
{
    if (!selected(category))
        return 0;
    TRY(print_reachable_time(TX_OUT(print_func, cookie), num_space, ipv6_nd_json, nd));
    // Unlike ARP, a failed entry walk adds no line of its own here.
    TRY(parse_static_nds(num_space, ipv6_nd_json, print_func, cookie));
    return 0;
}

}  // extern "C"
