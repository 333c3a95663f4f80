// The IPv6 side of an interface's "ip-interfaces" entry, as lines of the
// interface's block. It shares the DHCP client, the static addresses, OSPF,
// RIP, VRRP, the SLA responder, ICMP and TCP with the IPv4 printer.
#include <cJSON_ext.h>

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>

#include "core/members.h"
#include "core/print.h"
#include "core/rows.h"
#include "interfaces/ip_families.h"
#include "interfaces/ip_groups.h"

namespace {

using tx::IpInterface;
using tx::Read;
using tx::Row;

constexpr int ip6 = 2;

int print_ipv6_enable(const IpInterface &ip)
{
    return ip.blk.toggle(ip.iface_json, "ipv6-enable", "ipv6 enable", "no ipv6 enable");
}

constexpr tx::Ids dhcp6_client_options{CATEGORY_IPV6, CATEGORY_DHCP6, CATEGORY_DHCP6_CLIENT};

int print_dhcp6_client(const IpInterface &ip)
{
    if (!ip.dhcp)
        return 0;
    const cJSON *client = ip.member("dhcp6-client");
    if (tx::object_of(ip.blk.out(), client))
        return -1;
    if (!client)
        return 0;
    return tx::print_dhcp_client(ip.blk, client, ip6, ip.whole || dhcp6_client_options.has(ip.category));
}

// IPv6 addresses have no secondaries: members without a unit, then those with one.
int print_static_ipv6_addresses(const IpInterface &ip)
{
    const tx::Out &out = ip.blk.out();
    const tx::StaticAddrs::Walked walked = tx::StaticAddrs::walked(ip.iface_json, ip6);
    const cJSON *addrs = walked.addrs;
    if (!addrs && tx::get_object(out, ip.iface_json, "static-addrs", addrs))
        return -1;
    if (!addrs)
        return 0;
    if (addrs->child)
        TRY(ip.blk.open());
    if (walked.addrs && walked.none_of_family)
        return 0;
    tx::StaticAddrs walker(out.print_func, out.cookie, addrs, ip6, 0);
    if (walker.none_of_family())
        return 0;
    CALL_IN(out.func, walker.passes(ip.blk.level(), false), "print static addrs failed");
    return 0;
}

int print_ipv6_vrrp_groups(const IpInterface &ip)
{
    return tx::print_vrrp_groups(ip, ip6);
}

int print_dhcp6_relay(const IpInterface &ip)
{
    const tx::Block &blk = ip.blk;
    const cJSON *relays;
    if (tx::get_object(blk.out(), ip.iface_json, "dhcp6-relay", relays))
        return -1;
    const cJSON *relay;
    cJSON_ArrayForEach(relay, relays)
    {
        iface_desc desc;
        if (tx::check_object(blk.out(), relay) || tx::check_iface_key(blk.out(), "dhcp6-relay", relay, nullptr, desc))
            return -1;
        const cJSON *address_node = tx::find_member(relay, "address");
        if (!address_node) {
            TRY(BLINE(blk, "ipv6 dhcp-relay interface %s", relay->string));
            continue;
        }
        const char *address;
        if (tx::check_text(blk.out(), address_node, address))
            return -1;
        TRY(BLINE(blk, "ipv6 dhcp-relay interface %s %s", relay->string, address));
    }
    return 0;
}

constexpr Row nd_rows[] = {
    {"reachable-time", Read::any_integer, "ipv6 nd reachable-time %d"},
    {"ra-min-interval", Read::any_integer, "ipv6 nd ra min-interval %d"},
    {"ra-max-interval", Read::any_integer, "ipv6 nd ra max-interval %d"},
    {"ra-hop-limit", Read::any_integer, "ipv6 nd ra hop-limit %d"},
    {"ra-lifetime", Read::any_integer, "ipv6 nd ra lifetime %d"},
    {"ns-interval", Read::any_integer, "ipv6 nd ns-interval %d"},
    {"router-preference", Read::text, "ipv6 nd router-preference %s"},
    {"other-config-flag", Read::toggle, "ipv6 nd other-config-flag", "no ipv6 nd other-config-flag"},
    {"managed-config-flag", Read::toggle, "ipv6 nd managed-config-flag", "no ipv6 nd managed-config-flag"},
};

// One advertised prefix. An entry with its "prefix" opens the block even when
// it lacks one of the four values and so prints nothing.
int print_nd_prefix(const tx::Block &blk, const cJSON *entry)
{
    const cJSON *prefix = tx::find_member(entry, "prefix");
    if (!prefix)
        return 0;
    TRY(blk.open());
    const cJSON *address_node = tx::find_member(prefix, "address");
    const cJSON *prefix_len = tx::find_member(prefix, "prefix_len");
    const cJSON *valid_time = tx::find_member(entry, "valid-time");
    const cJSON *preferred_time = tx::find_member(entry, "preferred-time");
    if (!address_node || !prefix_len || !valid_time || !preferred_time)
        return 0;
    const char *address;
    int length, valid, preferred;
    if (tx::check_text(blk.out(), address_node, address) || tx::read_int(blk.out(), prefix_len, length) ||
        tx::read_int(blk.out(), valid_time, valid) || tx::read_int(blk.out(), preferred_time, preferred))
        return -1;
    // A word is left empty, its blank kept, unless its flag is set.
    const char *no_onlink = cJSON_IsTrue(tx::find_member(entry, "no-onlink")) ? "no-onlink" : "";
    const char *no_autoconfig = cJSON_IsTrue(tx::find_member(entry, "no-autonomous")) ? "no-autoconfig" : "";
    return BLINE(blk, "ipv6 nd prefix %s/%d %d %d %s %s", address, length, valid, preferred, no_onlink,
                 no_autoconfig);
}

// "prefixes" is walked as it comes, object or array.
int print_neighbor_discovery(const IpInterface &ip)
{
    const cJSON *nd;
    if (tx::get_object(ip.blk.out(), ip.iface_json, "ipv6-nd", nd))
        return -1;
    if (!nd)
        return 0;
    const cJSON *entry;
    cJSON_ArrayForEach(entry, tx::find_member(nd, "prefixes"))
        TRY(print_nd_prefix(ip.blk, entry));
    return tx::print_rows(ip.blk, nd, nd_rows);
}

// The categories for which every group is considered (bridges only when the
// entry names a bridge). E1 links, multilinks and modems carry no IPv6.
constexpr tx::Ids whole_interface{tx::range(0, 10), tx::range(18, 30)};

struct Group {
    tx::Ids ids;        // selected for these categories besides the whole-interface set
    tx::KeyNames keys;  // what it reads of the entry
    int (*print)(const IpInterface &);
};

constexpr Group groups[] = {
    {{CATEGORY_IPV6}, {"ipv6-enable"}, print_ipv6_enable},
    {{CATEGORY_IPV6, CATEGORY_DHCP6, CATEGORY_DHCP6_CLIENT, CATEGORY_IPV6_ADDRESSES}, {"dhcp6-client"},
     print_dhcp6_client},
    {{CATEGORY_IPV6, CATEGORY_IPV6_ADDRESSES}, {"static-addrs"}, print_static_ipv6_addresses},
    // The groups live in the "vrrps" section.
    {{CATEGORY_IPV6_VRRP, CATEGORY_TRACKING}, tx::KeyNames::beyond_entry(), print_ipv6_vrrp_groups},
    {{CATEGORY_SLA}, {"sla-responder"}, [](const IpInterface &ip) { return tx::print_sla_responder(ip, ip6); }},
    {{CATEGORY_IPV6, CATEGORY_IPV6_ROUTING, CATEGORY_IPV6_OSPF}, {"ipv6-ospf"},
     [](const IpInterface &ip) { return tx::print_ospf_interface(ip, ip6); }},
    {{CATEGORY_IPV6, CATEGORY_DHCP6, CATEGORY_DHCP6_RELAY}, {"dhcp6-relay"}, print_dhcp6_relay},
    {{CATEGORY_IPV6_ROUTING, CATEGORY_IPV6_RIP},
     {"ipv6_rip_metric", "ipv6-rip-poison-reverse", "ipv6-rip-split-horizon", "ipv6-rip-bfd-enable",
      "ipv6-rip-summaries"},
     [](const IpInterface &ip) { return tx::print_rip_interface(ip, ip6); }},
    {{CATEGORY_IPV6}, {"icmp"}, [](const IpInterface &ip) { return tx::print_icmp(ip, ip6); }},
    {{CATEGORY_IPV6}, {"ipv6-nd"}, print_neighbor_discovery},
    {{CATEGORY_IPV6}, {"tcpv6"}, [](const IpInterface &ip) { return tx::print_tcp(ip, ip6); }},
};

// The groups, as bits of their positions, that each category selects by the groups' own ids.
constexpr auto by_ids = [] {
    std::array<std::uint64_t, 256> selected{};
    for (size_t i = 0; i < std::size(groups); ++i)
        for (int id = 0; id < 256; ++id)
            if (groups[i].ids.has(id))
                selected[id] |= std::uint64_t{1} << i;
    return selected;
}();

constexpr std::uint64_t all_groups = (std::uint64_t{1} << std::size(groups)) - 1;

constexpr auto keyed = tx::keyed_groups(groups, +[](const Group &g) { return g.keys; });

// The groups that the category selects and that the entry's keys may print.
std::uint64_t groups_of(bool whole, int category, std::uint64_t keys)
{
    const std::uint64_t selected = whole ? all_groups : category >= 0 && category < 256 ? by_ids[category] : 0;
    return selected & keyed.of_keys(keys);
}

int print_groups(const IpInterface &ip)
{
    // In table order: the lowest bit first.
    for (std::uint64_t left = groups_of(ip.whole, ip.category, ip.keys); left; left &= left - 1)
        TRY(groups[std::countr_zero(left)].print(ip));
    return 0;
}

// The bit of the group that `print` prints, found by the compiler.
constexpr std::uint64_t group_bit(int (*print)(const IpInterface &))
{
    for (size_t i = 0; i < std::size(groups); ++i)
        if (groups[i].print == print)
            return std::uint64_t{1} << i;
    return 0;
}

constexpr std::uint64_t static_addrs_group = group_bit(print_static_ipv6_addresses);
constexpr std::uint64_t vrrp_group = group_bit(print_ipv6_vrrp_groups);
static_assert(static_addrs_group != 0 && vrrp_group != 0, "both groups stand in the table");

// Most entries hold IPv4 addresses alone and most documents no VRRP group:
// once the IPv4 printer has walked the entry's addresses, the IPv6 printer
// would build its frame only to find nothing to print. True when the
// document holds no VRRP group (its group prints nothing then) and the only
// other group that may print is that of the addresses, which the IPv4 printer
// walked and found none of IPv6 in (the block they open open already). The
// VRRP test comes first: in a document with VRRP groups it is the only one.
bool prints_nothing(const tx::IpArgs &args)
{
    if (!args.facts || tx::has_vrrps(args.root_json))
        return false;
    const int category = args.category;
    const std::uint64_t left =
        groups_of(tx::selects_whole(whole_interface, category, args.facts->desc), category, args.facts->keys) &
        ~vrrp_group;
    if (left != static_addrs_group)
        return left == 0;
    const tx::StaticAddrs::Walked walked = tx::StaticAddrs::walked(args.iface_json, ip6);
    // As Block::open finds it: no header to print, or printed already.
    const bool open = !args.header || !args.is_printed || *args.is_printed;
    return walked.addrs && walked.none_of_family && (open || !walked.addrs->child);
}

}  // namespace

namespace tx {

int print_ipv6_interface(config_print_cb print_func, void *cookie, const IpArgs &args)
{
    const Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(args.iface_json, "iface_json");
    REQUIRE_ARG(args.root_json, "root_json");
    if (prints_nothing(args))
        return 0;
    return print_ip_entry(out, args, whole_interface, print_groups);
}

}  // namespace tx

extern "C" int print_ipv6_interface(int num_space, const cJSON *iface_json, const cJSON *root_json,
                                    config_print_cb print_func, void *cookie, int category, int *is_printed,
                                    const char *header, int *outer_printed, int print_vrrp_version)
{
    return tx::print_ipv6_interface(
        print_func, cookie,
        {num_space, iface_json, root_json, category, is_printed, header, outer_printed, print_vrrp_version});
}
