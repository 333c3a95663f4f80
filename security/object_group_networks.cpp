// Network object groups: address ranges and prefixes, each list printed
// grouped by version (IPv4 first) and, within a version, the entries without
// a unit before those of units 1 to 4, each run in document order.
#include <KVTconfig.h>
#include <network_ip.h>

#include <algorithm>
#include <array>

#include "core/members.h"
#include "security/object_groups.h"

namespace tx {

namespace {

constexpr unsigned int units = 5;
constexpr unsigned int per_unit = 1024;
constexpr unsigned int half = units * per_unit;

// The slots of one list: an IPv4 half and an IPv6 half, a run of slots per unit.
// Empty once, then emptied of what the last list filled only: clearing all
// 10 240 slots for every list would cost more than printing most lists.
struct SlotTable {
    std::array<const char *, 2 * half> slots{};
    unsigned int fill[2][units];
    unsigned int filled = 0;  // a bit per run of fill that the last list moved

    SlotTable()
    {
        for (unsigned int v = 0; v < 2; ++v)
            for (unsigned int u = 0; u < units; ++u)
                fill[v][u] = u * per_unit;
    }

    // Some entry in the half of `version` (0 IPv4, 1 IPv6).
    bool has_entries(unsigned int version) const { return (filled >> (version * units) & ((1u << units) - 1)) != 0; }

    // The units 1 to 4 that hold entries in the half of `version` (0 IPv4, 1 IPv6), a bit each.
    std::uint8_t units_with_entries(unsigned int version) const
    {
        const unsigned int units_1_to_4 = ((1u << units) - 1) & ~1u;
        return static_cast<std::uint8_t>(filled >> (version * units) & units_1_to_4);
    }

    void put(unsigned int version, unsigned int unit, const char *name)
    {
        slots[version * half + fill[version][unit]++] = name;
        filled |= 1u << (version * units + unit);
    }

    void reset()
    {
        for (unsigned int v = 0; v < 2; ++v) {
            for (unsigned int u = 0; u < units; ++u) {
                if (!(filled & 1u << (v * units + u)))
                    continue;
                std::fill(slots.begin() + v * half + u * per_unit, slots.begin() + v * half + fill[v][u], nullptr);
                fill[v][u] = u * per_unit;
            }
        }
        filled = 0;
    }
};

// What differs between the two lists of a group.
struct ListKind {
    const char *func;            // the step's name in log lines
    const char *parse_failure;
    int value;                   // the iterator's kind value
    int (*version)(const char *name);  // 1 IPv4, 2 IPv6, 0 neither, -1 does not parse
};

int range_version(const char *name)
{
    network_ip_address_range_t range;
    network_ip_address_range_init(&range);
    if (network_ip_address_range_parse(name, &range))
        return -1;
    return network_ip_address_range_is_ip4(&range) ? 1 : network_ip_address_range_is_ip6(&range) ? 2 : 0;
}

// The platform's parse of a prefix gives its version at once: 0 is a text it refuses.
int prefix_version(const char *name)
{
    const network_ip_version_t version = network_ip_parse_prefix_version(name);
    return version == NETWORK_IP_VERSION_IP4 ? 1 : version == NETWORK_IP_VERSION_IP6 ? 2 : -1;
}

constexpr ListKind ipranges{"get_object_group_ipranges",
                            "network_ip_address_range_parse() failed\n", 405, range_version};
constexpr ListKind prefixes{"get_object_group_prefixes",
                            "network_ip_parse_prefix() failed\n", 403, prefix_version};

// The members of a group, read in one pass over it.
enum GroupKey : std::size_t { description_key, ipranges_key, prefixes_key, group_keys };

constexpr tx::KeyTable<group_keys> group_key_table{{
    {description_key, "description"},
    {ipranges_key, "ipranges"},
    {prefixes_key, "prefixes"},
}};

// Reads the whole list into the table: nothing of it is printed unless every entry fits.
int fill_table(const ListKind &kind, const cJSON *list, SlotTable &table)
{
    const char *const func = kind.func;
    if (tx::member_object(func, "object-group network", list, tx::MemberKey::hidden))
        return -1;
    table.reset();
    for (const cJSON *member = list->child; member; member = member->next) {
        if (tx::member_object(func, kind.value == ipranges.value ? "ipranges" : "prefixes", member))
            return -1;
        int unit = -1;
        char *name = nullptr;
        if (KVTobject_obj_name_with_unit_parse(member->string, &unit, &name) || !name) {
            TX_LOG_IN(func, "KVTobject_obj_name_with_unit_parse failed");
            return -1;
        }
        // A unit without a run in the table must not touch it.
        if (unit < 0 || unit >= static_cast<int>(units)) {
            tx::out_of_range(func, __LINE__, "unit", unit, 0, units - 1);
            return -1;
        }
        const int version = kind.version(name);
        if (version < 0) {
            TX_LOG_IN(func, "%s", kind.parse_failure);
            return -1;
        }
        if (version == 0) {
            TX_LOG_IN(func, "invalid IP version\n");
            return -1;
        }
        unsigned int &element_idx = table.fill[version - 1][unit];
        const unsigned int run_end = static_cast<unsigned int>(unit + 1) * per_unit;
        if (element_idx >= run_end &&
            tx::check_failed(tx::Check::me, func, __LINE__, "element_idx", element_idx, run_end))
            return -1;
        table.put(static_cast<unsigned int>(version - 1), static_cast<unsigned int>(unit), name);
    }
    return 0;
}

// The line of an entry: the family and the list's words stand in the format, the name is its value.
int print_entry(const Out &out, int level, const ListKind &kind, unsigned int version, const char *name)
{
    if (kind.value == ipranges.value)
        return version == 0 ? PRINT(out, level, "ip address-range %s", name)
                            : PRINT(out, level, "ipv6 address-range %s", name);
    return version == 0 ? PRINT(out, level, "ip prefix %s", name) : PRINT(out, level, "ipv6 prefix %s", name);
}

int print_unit_entry(const Out &out, int level, const ListKind &kind, unsigned int version, const char *name, int unit)
{
    if (kind.value == ipranges.value)
        return version == 0 ? PRINT(out, level, "ip address-range %s unit %d", name, unit)
                            : PRINT(out, level, "ipv6 address-range %s unit %d", name, unit);
    return version == 0 ? PRINT(out, level, "ip prefix %s unit %d", name, unit)
                        : PRINT(out, level, "ipv6 prefix %s unit %d", name, unit);
}

// One version's half: unit 0 up to its first empty slot, then units 1 to 4 in the iterator's order.
int print_half(const Out &out, int level, const SlotTable &table, unsigned int version, const ListKind &kind)
{
    const char *const *slots = table.slots.data() + version * half;
    for (unsigned int i = 0; i < per_unit && slots[i]; ++i)
        TRY(print_entry(out, level, kind, version, slots[i]));

    // The walk visits only the units that hold entries: the others print nothing.
    const std::uint8_t unit_set = table.units_with_entries(version);
    if (!unit_set)
        return 0;
    KVTconfig_units_set_iterator_t it;
    if (KVTconfig_units_set_iterator_create(&it, &unit_set, kind.value, half, per_unit, 0))
        return -1;
    while (it.valid) {
        if (it.index >= half || !slots[it.index])
            it.next_unit = 1;
        else
            TRY(print_unit_entry(out, level, kind, version, slots[it.index], it.unit));
        if (KVTobject_units_set_iterator_next(&it))
            return -1;
    }
    return 0;
}

int print_list(const Out &out, int level, const cJSON *list, const ListKind &kind, SlotTable &table)
{
    if (!list)
        return 0;
    if (fill_table(kind, list, table)) {
        if (kind.value == ipranges.value)
            TX_LOG_IN("parse_object_group_networks", "can't get object group ipranges\n");
        else
            TX_LOG_IN("parse_object_group_networks", "can't get object group prefixes\n");
        return -1;
    }
    for (unsigned int version = 0; version < 2; ++version)
        if (table.has_entries(version))
            TRY(print_half(out, level, table, version, kind));
    return 0;
}

}  // namespace

int parse_object_group_networks(int num_space, const cJSON *networks, config_print_cb print_func, void *cookie,
                                const linked_objects &linked, int category, const void *filter_ptr)
{
    const Out out{print_func, cookie, "parse_object_group_networks"};
    if (!networks) {
        tx::ptr_is_null(out.func, __LINE__, "networks_json");
        return -1;
    }
    if (tx::check_object(out, networks))
        return -1;
    // Working storage of the call, reused by every list of every group.
    SlotTable table;
    bool printed = false;
    for (const cJSON *group = networks->child; group; group = group->next) {
        if (!object_group_selected(group, linked, category, CATEGORY_OBJECT_GROUP_NETWORKS, filter_ptr))
            continue;
        if (tx::check_object(out, group) || check_word_key(out, "networks", group))
            return -1;
        TRY(PRINT(out, num_space, "object-group network %s", group->string));
        const tx::Members<group_keys> m(group, group_key_table);
        int body_level = num_space + 1;
        TRY(tx::description_row(tx::Block(out, &body_level), m[description_key], tx::NoText::null));
        TRY(print_list(out, num_space + 1, m[ipranges_key], ipranges, table));
        TRY(print_list(out, num_space + 1, m[prefixes_key], prefixes, table));
        TRY(PRINT(out, num_space, "exit"));
        printed = true;
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

}  // namespace tx
