// The IPv4 DHCP server: enable lines, address pools and the global settings
// (DSCP, vendor classes, failover peers), and the pool printers that the
// DHCPv6 server shares. A server may hold thousands of pools and bindings:
// every list is walked once, in document order.
#include <KVThelpers.h>
#include <network_ip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "core/conversion.h"
#include "core/keys.h"
#include "core/scan.h"
#include "core/members.h"
#include "core/key_index.h"
#include "services/dhcp.h"

namespace tx::dhcp {

namespace {

// A server's lines stay below 79 characters: values are joined by commas
// while the line, value included, stays shorter.
constexpr size_t line_limit = 79;

// What differs between the five comma-joined lists; print_joined does the rest. `func` is the name
// that log lines carry, so a failure is reported under the public printer and not under the shared
// helper.
struct JoinedList {
    const char *func;
    const char *null_name;  // the PTR_IS_NULL name of a missing object
    const char *format;     // "<fixed text>%s"
    // Nothing computes this from `format`, so the two must be changed together: "dns-server %s"
    // has 11 characters before the value. A wrong length would shift the point where lines are
    // split.
    size_t prefix;          // length of the fixed text
    // The part of print_joined's text array that this list may use; a size above that array is cut
    // down to it.
    size_t buffer;          // size of the text
    bool ranges;            // the keys are address ranges, written back
    // Takes the key as %s and the member's type as %d, in that order. It is read only when
    // `ranges` is set, so the other lists leave it null.
    const char *bad_range;  // the line of a range that does not parse
};

int too_long(const Out &out, const cJSON *member)
{
    TX_LOG_IN(out.func, "value too long for its line - '%s'", key_of(member));
    return -1;
}

// Joins the keys of `object` with commas and starts a new line when the next key would reach the
// limit. The values of the members are only checked to be objects; the text comes from their keys.
int print_joined(const JoinedList &list, int num_space, const cJSON *object, config_print_cb print_func,
                 void *cookie)
{
    const Out out{print_func, cookie, list.func};
    if (!object) {
        ptr_is_null(list.func, __LINE__, list.null_name);
        return -1;
    }
    if (!cookie) {
        ptr_is_null(list.func, __LINE__, "cookie");
        return -1;
    }
    if (check_object(out, object))
        return -1;
    char text[2944];
    const size_t size = std::min(sizeof text, list.buffer);
    // `used` counts the characters in `text` including the comma after the last value. Outside the
    // append step, `text` is terminated at `used`.
    size_t used = 0;
    text[0] = '\0';
    const cJSON *member;
    cJSON_ArrayForEach(member, object)
    {
        if (check_object(out, member))
            return -1;
        char range[92];
        const char *value = key_of(member);
        // A range is parsed and written back in the library's own form, so the width below is
        // measured on the text that is printed and not on the key. Other keys are printed as they
        // stand, after a check that they are words.
        if (list.ranges) {
            network_ip_address_range_t parsed;
            network_ip_address_range_init(&parsed);
            if (network_ip_address_range_parse(value, &parsed) != 0) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
                // The message is built only when the flag asks for it. Its format comes from the
                // table and is no literal, hence the silenced warning around it; a key that is not
                // printable is shown as "?".
                if (SYSLOG_flag_get(29, 0)) {
                    char message[256];
                    std::snprintf(message, sizeof message, list.bad_range, printable_text(value) ? value : "?",
                                  member->type);
                    TX_LOG_IN(out.func, "%s", message);
                }
#pragma GCC diagnostic pop
                return -1;
            }
            if (network_ip_address_range_stringize(&parsed, range, sizeof range) != 0) {
                TX_LOG_IN(out.func, "Failed to get ip address from addr_range");
                return -1;
            }
            value = range;
        } else if (check_word_key(out, key_of(object), member)) {
            return -1;
        }
        const size_t length = std::strlen(value);
        // The sum is the full line without its indentation, as `used` already holds the separating
        // comma. With "dns-server " (11) and addresses of 15 characters, the fourth gives 48 + 11
        // + 15 = 74 and stays; the fifth gives 64 + 11 + 15 = 90, so four are printed and the
        // fifth begins a new line. The test on `used` lets a value that is too wide by itself have
        // a line of its own instead of printing an empty one first.
        if (used > 0 && used + list.prefix + length >= line_limit) {
            // The last comma becomes the end of the text, so no line ends in a comma.
            text[used - 1] = '\0';
            TRY(out.emit(__LINE__, num_space, list.format, text));
            used = 0;
            text[0] = '\0';
        }
        // A value is never cut: one that does not fit the text is refused.
        if (used + length + 2 > size)
            return too_long(out, member);
        // The two extra bytes in the size check above are for the comma and the terminator written
        // here.
        std::memcpy(text + used, value, length);
        text[used + length] = ',';
        text[used + length + 1] = '\0';
        used += length + 1;
    }
    // After a flush the current value is always appended, so a list with members still has text
    // here. Only an empty object arrives with `used` at 0, where `used - 1` would point outside
    // the array.
    if (used > 0)
        text[used - 1] = '\0';
    return out.emit(__LINE__, num_space, list.format, text);
}

constexpr JoinedList address_ranges{"parse_dhcp_server_address_ranges", "address_ranges_json", "address-range %s",
                                    14, 2944, true, "Failed to parse address range '%s', type %d\n"};
constexpr JoinedList excluded_ranges{"parse_dhcp_server_excluded_address_ranges", "excluded_address_ranges_json",
                                     "excluded-address-range %s", 23, 2944, true,
                                     "Failed to parse excluded address range '%s', type %d\n"};
constexpr JoinedList dns_servers{"parse_dhcp_server_dns_server", "dns_servers_json", "dns-server %s", 11, 368, false,
                                 nullptr};
constexpr JoinedList routers{"parse_dhcp_server_routers", "routers_json", "default-router %s", 15, 368, false,
                             nullptr};
constexpr JoinedList netbios_servers{"parse_dhcp_server_netbios_name_server", "netbios_name_servers_json",
                                     "netbios-nameserver %s", 19, 184, false, nullptr};

}  // namespace

int parse_dhcp_server_address_ranges(int num_space, const cJSON *ranges, config_print_cb print_func, void *cookie)
{
    return print_joined(address_ranges, num_space, ranges, print_func, cookie);
}

int parse_dhcp_server_excluded_address_ranges(int num_space, const cJSON *ranges, config_print_cb print_func,
                                              void *cookie)
{
    return print_joined(excluded_ranges, num_space, ranges, print_func, cookie);
}

int parse_dhcp_server_dns_server(int num_space, const cJSON *servers, config_print_cb print_func, void *cookie)
{
    return print_joined(dns_servers, num_space, servers, print_func, cookie);
}

// The parameter is not called `routers` because that name would hide the JoinedList that the call
// needs.
int parse_dhcp_server_routers(int num_space, const cJSON *routers_json, config_print_cb print_func, void *cookie)
{
    return print_joined(routers, num_space, routers_json, print_func, cookie);
}

int parse_dhcp_server_netbios_name_server(int num_space, const cJSON *servers, config_print_cb print_func,
                                          void *cookie)
{
    return print_joined(netbios_servers, num_space, servers, print_func, cookie);
}

// One binding can give two lines, one for its MAC address and one for its client identifier, each
// repeating the description. A binding with neither gives no line.
int parse_dhcp_server_addresses(int num_space, const cJSON *addresses, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(addresses, "addresses_json");
    REQUIRE_ARG(cookie, "cookie");
    const Out out = TX_OUT(print_func, cookie);
    if (check_object(out, addresses))
        return -1;
    const cJSON *binding;
    cJSON_ArrayForEach(binding, addresses)
    {
        if (check_object(out, binding))
            return -1;
        // The key is the bound address, the first word after "address".
        network_ip_address_t ip;
        network_ip_address_init(&ip);
        // The parse is only a check; unlike the address ranges, the key is printed as it is
        // written in the document.
        if (network_ip_parse_address(key_of(binding), &ip) != 0)
            return bad_key(out, "addresses", binding);
        const char *desc, *mac, *client;
        if (get_string(out, binding, "description", desc) || get_string(out, binding, "mac-address", mac) ||
            get_string(out, binding, "client-identifier", client))
            return -1;
        if (mac && check_value_form(out, "mac-address", mac, Form::mac))
            return -1;
        // Encoded once because both lines may use it. A null result means nothing when there is no
        // description, so the test asks for `desc` first and treats null as a failure only then.
        const Quoted description(desc);
        if (desc && !description.get()) {
            PTR_IS_NULL("description_encoded");
            return -1;
        }
        if (mac && desc)
            TRY(PRINT(out, num_space, "address %s mac-address %s description \"%s\"", key_of(binding), mac,
                      description.get()));
        else if (mac)
            TRY(PRINT(out, num_space, "address %s mac-address %s", key_of(binding), mac));
        if (client) {
            const Quoted identifier(client);
            if (desc)
                TRY(PRINT(out, num_space, "address %s client-identifier \"%s\" description \"%s\"", key_of(binding),
                          identifier.get(), description.get()));
            else
                TRY(PRINT(out, num_space, "address %s client-identifier \"%s\"", key_of(binding), identifier.get()));
        }
    }
    return 0;
}

namespace {

// An options object holds at most 10 options, sorted by their code.
constexpr int option_capacity = 10;

// Pairs a member with its numeric code, so that sorting need not scan the key again and printing
// can still use the key's own text.
struct Option {
    const cJSON *node;
    int code;
};

bool dhcp_option_json_comparator(const Option &a, const Option &b)
{
    return a.code < b.code;
}

}  // namespace

// Works in two passes: the first checks and collects every option, the second prints them. A bad
// key or an option too many is therefore refused before any line is out, while an "option-data" of
// the wrong type is found only in the second pass, after the lines of lower codes.
int parse_dhcp_server_options(int num_space, const cJSON *options, const char *word, config_print_cb print_func,
                              void *cookie)
{
    REQUIRE_ARG(options, "options_json");
    REQUIRE_ARG(cookie, "cookie");
    const Out out = TX_OUT(print_func, cookie);
    if (check_object(out, options))
        return -1;
    Option list[option_capacity];
    int count = 0;
    const cJSON *option;
    cJSON_ArrayForEach(option, options)
    {
        if (check_object(out, option))
            return -1;
        // Tested before the store, so the eleventh option is refused and never written past the
        // end of `list`.
        if (count == option_capacity) {
            LOG_ERR("too many members in '%s' object (at most %d)\n", key_of(options), option_capacity);
            return -1;
        }
        int code;
        // Codes run from 0 to 255. Sorting uses the number and not the text: keys "150", "43" and
        // "6" print as 6, 43, 150.
        if (!scan_int(key_of(option), 0, 255, code))
            return bad_key(out, key_of(options), option);
        list[count++] = {option, code};
    }
    // A stable sort keeps options of equal code in document order, which makes the output
    // repeatable.
    std::stable_sort(list, list + count, dhcp_option_json_comparator);
    static constexpr char ascii_text[] = "ascii-text ";
    constexpr size_t ascii_length = sizeof ascii_text - 1;
    for (int i = 0; i < count; ++i) {
        const char *data;
        if (get_string(out, list[i].node, "option-data", data))
            return -1;
        // An option without data is skipped silently; it still counts towards the capacity.
        if (!data)
            continue;
        // The match includes the space after the word, 11 characters in all, and the rest is
        // quoted: data of "ascii-text hello" for option 43 prints as: option 43 ascii-text
        // "hello". Data that does not begin so is printed unquoted as it stands.
        if (std::strncmp(data, ascii_text, ascii_length) == 0) {
            const Quoted text(data + ascii_length);
            TRY(PRINT(out, num_space, "%s %s ascii-text \"%s\"", word, key_of(list[i].node), text.get()));
        } else {
            TRY(PRINT(out, num_space, "%s %s %s", word, key_of(list[i].node), data));
        }
    }
    return 0;
}

// Prints one block per vendor class, from its "vendor-class-id" line to "exit". The word is
// settled first, so an unknown version fails before anything is printed.
int parse_dhcp_server_vendor(int num_space, const cJSON *server, config_print_cb print_func, void *cookie,
                             int version, int *printed)
{
    REQUIRE_ARG(server, "dhcp_server_json");
    REQUIRE_ARG(cookie, "cookie");
    const Out out = TX_OUT(print_func, cookie);
    const char *word = network_ip_stringize_version_ip_compact(version);
    if (!word) {
        LOG_ERR("invalid version of ip address %d", version);
        return -1;
    }
    const cJSON *vendors;
    if (get_object(out, server, "vendor-ids", vendors))
        return -1;
    const cJSON *vendor;
    // With no "vendor-ids" the loop runs zero times and `printed` keeps the value it came with, so
    // several printers can share one flag.
    cJSON_ArrayForEach(vendor, vendors)
    {
        if (check_object(out, vendor) || check_word_key(out, "vendor-ids", vendor))
            return -1;
        *printed = 1;
        TRY(PRINT(out, num_space, "%s dhcp-server vendor-class-id %s", word, key_of(vendor)));
        const char *options;
        if (get_string(out, vendor, "vendor-spec-opts", options))
            return -1;
        // The value is printed with a hexadecimal mark: "0a0b" becomes "0x0a0b", and a text that
        // already holds "0x" gets no second one.
        if (options)
            TRY(PRINT(out, num_space + 1, "vendor-specific-options %s%s", std::strstr(options, "0x") ? "" : "0x",
                      options));
        if (const cJSON *suboptions = find_member(vendor, "vendor-subopts"))
            CALL(parse_dhcp_server_options(num_space + 1, suboptions, "vendor-specific-suboptions", print_func, cookie),
                 "can't parse dhcp server vendor specific");
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

namespace {

// A pool holds a dozen members, read in one pass over it.
constexpr tx::KeyTable<pool_key::keys> pool_key_table{{
    {pool_key::network, "network"},
    {pool_key::domain_name, "domain-name"},
    {pool_key::tftp_address, "tftp-address"},
    {pool_key::next_server, "next-server"},
    {pool_key::max_lease_time, "max-lease-time"},
    {pool_key::default_lease_time, "default-lease-time"},
    {pool_key::address_ranges, "address-ranges"},
    {pool_key::excluded_address_ranges, "excluded-address-ranges"},
    {pool_key::addresses, "addresses"},
    {pool_key::routers, "routers"},
    {pool_key::domain_name_servers, "domain-name-servers"},
    {pool_key::netbios_name_servers, "netbios-name-servers"},
    {pool_key::options, "options"},
    {pool_key::vendor_subopts, "vendor-subopts"},
}};

// The lines of one pool at `level`, the rows in their order.
int print_pool(const Out &out, const Server &server, int num_space, const cJSON *pool)
{
    // Everything inside the pool sits one level below its header line, which the caller prints
    // along with the closing "exit".
    const int level = num_space + 1;
    int row_level = level;
    const Block b(out, &row_level);
    const tx::Members<pool_key::keys> m(pool, pool_key_table);
    if (const cJSON *network_node = m[pool_key::network]) {
        const cJSON *address = find_member(network_node, "address"),
                    *length = find_member(network_node, "prefix_len");
        if (address && length) {
            const char *text;
            int bits;
            if (check_text(out, address, text) || read_int(out, length, bits))
                return -1;
            TRY(PRINT(out, level, "network %s/%d", text, bits));
        }
    }
    TRY(tx::text_row(b, m[pool_key::domain_name], "domain-name %s"));
    if (server.tftp_address)
        TRY(tx::text_row(b, m[pool_key::tftp_address], "tftp-server %s"));
    TRY(tx::text_row(b, m[pool_key::next_server], "next-server %s"));
    TRY(tx::text_row(b, m[pool_key::max_lease_time], "max-lease-time %s"));
    TRY(tx::text_row(b, m[pool_key::default_lease_time], "default-lease-time %s"));
    // The order of `server.rows` decides the order of the lines. Rows for members that the pool
    // lacks are skipped, so the printers here are never handed a null node.
    for (size_t i = 0; i < server.row_count; ++i) {
        const PoolRow &row = server.rows[i];
        if (const cJSON *node = m[row.key])
            CALL_IN(out.func, row.print(level, node, out.print_func, out.cookie), "%s", row.failure);
    }
    // The suboptions need a block of their own, so they go two levels below the pool's header:
    // with the header at 0, "vendor-specific" is at 1 and each "suboption" at 2.
    if (server.vendor_subopts) {
        if (const cJSON *suboptions = m[pool_key::vendor_subopts]) {
            TRY(PRINT(out, level, "vendor-specific"));
            CALL_IN(out.func, parse_dhcp_server_options(level + 1, suboptions, "suboption", out.print_func, out.cookie),
                    "can't parse dhcp server vendor specific");
            TRY(PRINT(out, level, "exit"));
        }
    }
    return 0;
}

// The pools of one "pools" object by the VRF that each names, for the
// dispatcher, which asks once per VRF: each VRF's pools in document order,
// filed under the VRF's name as lh_netns_eq compares names (every name of the
// default VRF is one). A walk still ends where the document's order puts the
// pool that fails it: the first member that is no object (the index ends
// there) or, for a VRF, the first pool that passes the filter and whose
// "vrf-instance" is no text.
class VrfPools {
public:
    // The nodes are borrowed from the document, so the index is good only while that document
    // lives unchanged.
    struct Pool {
        const cJSON *node = nullptr;
        const cJSON *vrf = nullptr;  // its "vrf-instance", null in the default VRF
        std::uint32_t at = 0;        // its place in the object
    };

    // Sorts each pool into exactly one of three groups: no "vrf-instance", one that is no text, or
    // one that names a VRF. Null `pools` leaves all groups empty, and walk then returns 0 without
    // a visit.
    explicit VrfPools(const cJSON *pools) : pools_(pools)
    {
        std::uint32_t at = 0;
        for (const cJSON *pool = pools ? pools->child : nullptr; pool; pool = pool->next, ++at) {
            if (!type_is(pool, cJSON_Object)) {
                // The pools behind this member are never filed, so every pool in the index has a
                // place below `bad_.at`.
                bad_ = {pool, nullptr, at};
                return;
            }
            const Pool entry{pool, find_member(pool, "vrf-instance"), at};
            if (!entry.vrf) {
                unowned_.push_back(entry);
            } else if (!type_is(entry.vrf, cJSON_String) || !entry.vrf->valuestring) {
                // Kept apart from the index by name because a walk without a filter needs the
                // first such pool of any name.
                if (!first_untyped_.node)
                    first_untyped_ = entry;
                untyped_.add(key_of(pool), entry);
            } else {
                by_vrf_.add(vrf_name(entry.vrf->valuestring), entry);
            }
        }
    }

    const cJSON *source() const { return pools_; }

    // `each(pool)` for every pool of `vrf` (null: the pools that name no VRF)
    // that passes the filter, then the bad-type line and -1 of the pool that
    // ends the walk, if there is one.
    template <class Each>
    int walk(const Out &out, const cJSON *vrf, const char *filter, Each each) const
    {
        // A pool whose "vrf-instance" is no text still has that member, so it cannot end the walk
        // over the pools that name no VRF.
        const Pool *untyped = vrf ? first_untyped(filter) : nullptr;
        // The untyped pool goes first because it always lies before `bad_`: filing stops at the
        // bad member.
        const Pool *end = untyped ? untyped : bad_.node ? &bad_ : nullptr;
        // A generic lambda, because the index's range and the vector of unowned pools are
        // different types. A result of `each` other than 0 ends the loop and comes back before the
        // closing checks below.
        const auto visit = [&](const auto &pools) {
            for (const Pool &pool : pools) {
                if (end && pool.at > end->at)
                    break;
                if (filter && std::strcmp(key_of(pool.node), filter) != 0)
                    continue;
                TRY(each(pool));
            }
            return 0;
        };
        TRY(vrf ? visit(by_vrf_.find(vrf_name(key_of(vrf)))) : visit(unowned_));
        if (untyped)
            return check_string(out, untyped->vrf);
        // The check is repeated on a member already known to fail, for the log line and the -1
        // that it gives.
        return bad_.node ? check_object(out, bad_.node) : 0;
    }

private:
    // The view borrows the characters of `name`; nothing is copied here.
    static std::string_view vrf_name(const char *name) { return lh_netns_is_default(name) ? "" : name; }

    // With a filter, only an untyped pool of that very name may end the walk, since pools with
    // other names are passed over before their VRF matters.
    const Pool *first_untyped(const char *filter) const
    {
        if (!filter)
            return first_untyped_.node ? &first_untyped_ : nullptr;
        const auto pools = untyped_.find(filter);
        return pools.empty() ? nullptr : &*pools.begin();
    }

    const cJSON *pools_;
    Pool bad_;                // the member that ends the object for every walk
    Pool first_untyped_;      // the first pool whose "vrf-instance" is no text
    KeyIndex<Pool> untyped_;  // those pools by name, for a filter
    std::vector<Pool> unowned_;
    KeyIndex<Pool> by_vrf_;
};

// Within a conversion one index serves the calls for every VRF.
PerConversion<VrfPools> vrf_pools;

}  // namespace

int print_server_pools(const Out &out, const Server &server, int num_space, const cJSON *dhcp_server,
                       const cJSON *vrf, int category, const char *filter_ptr, int *printed)
{
    // The enable line depends on whose turn it is: without a VRF it comes from the server's own
    // "enable", with one from the VRF's member. A switch that is present but not true prints the
    // "no" form; an absent one prints nothing.
    if (category != server.pools_only) {
        if (!vrf && dhcp_server) {
            if (const cJSON *enable = find_member(dhcp_server, "enable")) {
                TRY(cJSON_IsTrue(enable) ? out.emit(__LINE__, num_space, "%s dhcp-server", server.word)
                                         : out.emit(__LINE__, num_space, "no %s dhcp-server", server.word));
                *printed = 1;
            }
        } else if (vrf) {
            if (const cJSON *enable = find_member(vrf, server.vrf_enable)) {
                if (check_word_key(out, "vrfs", vrf))
                    return -1;
                TRY(cJSON_IsTrue(enable)
                        ? out.emit(__LINE__, num_space, "%s dhcp-server vrf %s", server.word, key_of(vrf))
                        : out.emit(__LINE__, num_space, "no %s dhcp-server vrf %s", server.word, key_of(vrf)));
                *printed = 1;
            }
        }
    }
    // Tested only now because a VRF's enable line above does not need the server object.
    if (!dhcp_server)
        return 0;
    const cJSON *pools;
    if (get_object(out, dhcp_server, "pools", pools))
        return -1;
    bool any = false;
    // walk hands over only pools that have no "vrf-instance" or one that is text, so `valuestring`
    // can be printed without another check. A pool LAN of VRF blue begins with "ip dhcp-server
    // pool LAN vrf blue" on the IPv4 server.
    const auto print_one = [&](const VrfPools::Pool &pool) {
        if (check_word_key(out, "pools", pool.node))
            return -1;
        if (pool.vrf)
            TRY(out.emit(__LINE__, num_space, "%s dhcp-server pool %s vrf %s", server.word, key_of(pool.node),
                         pool.vrf->valuestring));
        else
            TRY(out.emit(__LINE__, num_space, "%s dhcp-server pool %s", server.word, key_of(pool.node)));
        TRY(print_pool(out, server, num_space, pool.node));
        TRY(PRINT(out, num_space, "exit"));
        any = true;
        return 0;
    };
    // Lives until the function returns, so an index placed in it outlasts the walk.
    std::unique_ptr<VrfPools> own;
    TRY(vrf_pools.of(pools, own).walk(out, vrf, filter_ptr, print_one));
    // Reached only when the walk succeeds; a failure or a stop returns above and leaves `printed`
    // as the enable lines set it.
    if (any)
        *printed = 1;
    return 0;
}

}  // namespace tx::dhcp

namespace {

using namespace tx;
using namespace tx::dhcp;

// Has two rows more than the IPv6 table, routers and NetBIOS servers. The position of a row is the
// position of its lines in the pool.
constexpr PoolRow ipv4_rows[] = {
    {pool_key::address_ranges, parse_dhcp_server_address_ranges, "cannot parse dhcp server address ranges\n"},
    {pool_key::excluded_address_ranges, parse_dhcp_server_excluded_address_ranges,
     "cannot parse dhcp server excluded address ranges\n"},
    {pool_key::addresses, parse_dhcp_server_addresses, "cannot parse dhcp server addresses\n"},
    {pool_key::routers, parse_dhcp_server_routers, "can't parse dhcp server routers\n"},
    {pool_key::domain_name_servers, parse_dhcp_server_dns_server, "can't parse dhcp server dn server\n"},
    {pool_key::netbios_name_servers, parse_dhcp_server_netbios_name_server,
     "can't parse dhcp server netbios name server\n"},
    {pool_key::options,
     [](int num_space, const cJSON *options, config_print_cb print_func, void *cookie) {
         return parse_dhcp_server_options(num_space, options, "option", print_func, cookie);
     },
     "can't parse dhcp server options"},
};

// The two true values turn on the "tftp-server" line and the closing "vendor-specific" block,
// which the IPv6 server does without.
constexpr Server ipv4{"ip", "dhcp-server-enable", CATEGORY_DHCP_SERVER_POOLS, true, ipv4_rows, std::size(ipv4_rows),
                      true};

// A failover peer per VRF, at most 33 of them, in name order.
constexpr int failover_capacity = 33;

// Compares bytes and not numbers, so "vrf10" comes before "vrf2".
int dhcp_failover_json_comparator(const cJSON *a, const cJSON *b)
{
    return std::strcmp(key_of(a), key_of(b));
}

// Checks and collects all peers, sorts them, then prints, so the output does not depend on the
// document's order and a bad name is refused before the first line.
int parse_dhcp_server_failover(int num_space, const cJSON *server, config_print_cb print_func, void *cookie,
                               int *printed)
{
    REQUIRE_ARG(server, "dhcp_server_json");
    REQUIRE_ARG(cookie, "cookie");
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *failovers;
    if (get_object(out, server, "failovers", failovers))
        return -1;
    const cJSON *list[failover_capacity];
    int count = 0;
    const cJSON *failover;
    cJSON_ArrayForEach(failover, failovers)
    {
        if (check_object(out, failover))
            return -1;
        // Tested before the store, which keeps the index within `list`; the thirty-fourth peer
        // fails the whole section.
        if (count == failover_capacity) {
            LOG_ERR("too many members in 'failovers' object (at most %d)\n", failover_capacity);
            return -1;
        }
        if (check_word_key(out, "failovers", failover))
            return -1;
        list[count++] = failover;
    }
    // The comparator is three-way, while the sort wants a plain "comes before", hence the test for
    // a negative result.
    std::stable_sort(list, list + count,
                     [](const cJSON *a, const cJSON *b) { return dhcp_failover_json_comparator(a, b) < 0; });
    for (int i = 0; i < count; ++i) {
        const cJSON *peer = list[i];
        // The peer of the default VRF is printed without a name. Its place among the others still
        // follows its key.
        if (lh_netns_is_default(key_of(peer)))
            TRY(PRINT(out, num_space, "ip dhcp-server failover"));
        else
            TRY(PRINT(out, num_space, "ip dhcp-server failover vrf %s", key_of(peer)));
        *printed = 1;
        int level = num_space + 1;
        const Block b(out, &level);
        TRY(b.text(peer, "mode", "mode %s"));
        TRY(b.text(peer, "role", "role %s"));
        int value;
        if (const cJSON *node = find_member(peer, "auto-partner-down")) {
            if (read_int(out, node, value))
                return -1;
            TRY(PRINT(out, level, "auto-partner-down %u", (unsigned)value));
        }
        if (const cJSON *node = find_member(peer, "maximum-client-lead-time")) {
            if (read_int(out, node, value))
                return -1;
            TRY(PRINT(out, level, "maximum-client-lead-time %u", (unsigned)value));
        }
        // The command is worded in the negative, so the texts are swapped against the other
        // toggles: load balancing that is on prints "no load-balance disable".
        TRY(b.toggle(peer, "load-balance", "no load-balance disable", "load-balance disable"));
        TRY(b.toggle(peer, "enable", "enable", "no enable"));
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_dhcp_server(int num_space, const cJSON *dhcp_server, const cJSON *vrf, config_print_cb print_func,
                      int category, void *cookie, void *filter_ptr, int *is_printed)
{
    REQUIRE_ARG(is_printed, "printed");
    return print_server_pools(TX_OUT(print_func, cookie), ipv4, num_space, dhcp_server, vrf, category,
                              static_cast<const char *>(filter_ptr), is_printed);
}

// Prints the settings that belong to no single pool. CATEGORY_FAILOVER gets the failover peers
// alone; the other four categories get DSCP and the vendor classes before them.
int parse_dhcp_server_global(int num_space, const cJSON *dhcp_server, config_print_cb print_func, void *cookie,
                             int *is_printed, int category)
{
    static constexpr Ids settings{CATEGORY_ALL, CATEGORY_DHCP, CATEGORY_DHCP_SERVER, CATEGORY_DHCP_SERVER_POOLS};
    static constexpr Ids failover{CATEGORY_ALL, CATEGORY_DHCP, CATEGORY_DHCP_SERVER, CATEGORY_DHCP_SERVER_POOLS,
                                  CATEGORY_FAILOVER};
    // `failover` contains every category of `settings`, so this one test covers both. It stands
    // before the argument checks, so a category that prints nothing here returns 0 even with null
    // arguments.
    if (!failover.has(category))
        return 0;
    REQUIRE_ARG(dhcp_server, "dhcp_server_json");
    REQUIRE_ARG(is_printed, "printed");
    const Out out = TX_OUT(print_func, cookie);
    if (settings.has(category)) {
        int level = num_space;
        TRY(Block::noting(out, &level, is_printed).any_integer(dhcp_server, "dscp", "ip dhcp-server dscp %d"));
        // Version 1 selects the IPv4 command word. `is_printed` passes through all three steps and
        // stays set once one of them has printed.
        CALL(parse_dhcp_server_vendor(num_space, dhcp_server, print_func, cookie, 1, is_printed),
             "can't parse dhcp server vendor\n");
    }
    CALL(parse_dhcp_server_failover(num_space, dhcp_server, print_func, cookie, is_printed),
         "can't parse dhcp server failover\n");
    return 0;
}

}  // extern "C"
