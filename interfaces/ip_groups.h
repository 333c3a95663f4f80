// The groups of lines of an interface's "ip-interfaces" entry, as the IPv4
// and IPv6 printers run them inside the interface's block.
#pragma once

#include <KVTconfig.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/print.h"
#include "core/member_keys.h"

namespace tx {

// A key of the entry and its bit of the entry's fingerprint, found by the compiler.
struct EntryKey {
    TARNIX_IDS_CONSTEVAL EntryKey(const char *key) : name(key), bit(key_bit(name)) {}
    std::string_view name;
    std::uint64_t bit;
};

// Called by a TextFormat written wrong: not a constant expression, so the build fails there.
inline void text_format_fault(const char *) {}

// A line format with one "%s" and no other conversion, cut around it by the
// compiler: the file writer's own callback takes such a line as its three
// pieces (write_text of core/writer.h) without a walk over the format.
struct TextFormat {
    TARNIX_IDS_CONSTEVAL TextFormat(const char *text) : format(text)
    {
        const std::string_view whole(text);
        const size_t at = whole.find('%');
        if (at == std::string_view::npos || whole.substr(at, 2) != "%s" ||
            whole.find('%', at + 2) != std::string_view::npos)
            text_format_fault("a text format holds one \"%s\" and no other conversion");
        head = whole.substr(0, at);
        tail = whole.substr(at + 2);
    }
    const char *format;
    std::string_view head, tail;
};

// The line of `format` with `text`, a value that passed the guard (its scan
// measured it), at `level`: what Out::put writes and answers.
inline int put_text(const Out &out, int src_line, int level, const TextFormat &format, std::string_view text)
{
    if (writes_file(out.print_func, out.cookie, level))
        return out.settle(write_text(out.cookie, level, {format.head, text, format.tail}), src_line);
    return out.put(src_line, level, format.format, text.data());
}

// text_row of core/members.h with the line in pieces: the member's type (a
// null member prints nothing), the guard, the lazy header. For a block that
// notes no line of its own.
int text_row(const Block &blk, const cJSON *member, const TextFormat &format, int src_line);

// What every group of one IP printer call shares.
struct IpInterface {
    const ValueBlock &blk;  // the printer's own level and the block's lazy header
    const cJSON *iface_json;
    std::uint64_t keys;     // the fingerprint of its keys (see member_keys.h)
    const cJSON *root_json;
    const iface_desc &desc; // parsed from the entry's key
    int category;
    bool whole;             // the category is in the printer's whole-interface set
    bool dhcp;              // the DHCP groups apply to this interface name
    int *is_printed;
    const char *header;
    int print_vrrp_version;

    // Block::text of a key of the entry: a group runs when any of its keys
    // may be there, and a row whose key the fingerprint shows absent is not
    // looked up.
    int text(EntryKey key, TextFormat format, Here here = Here::current()) const
    {
        return keys & key.bit ? text_row(blk, member(key), format, here.line()) : 0;
    }

    // The member that find_member(iface_json, key) finds, the keys that
    // begin alike compared whole at once (same_key) rather than a character
    // a step: the entry's keys are long, and most are found.
    const cJSON *member(EntryKey key) const
    {
        for (const cJSON *m = iface_json->child; m; m = m->next)
            if (m->string && same_key(key.name, m->string))
                return m;
        return nullptr;
    }
};

// What a caller that runs both IP printers on one entry finds out once for both.
struct IpEntryFacts {
    iface_desc desc;     // the entry's key, which KVTconfig_iface_parse_desc took
    std::uint64_t keys;  // member_keys of the entry
};

// The arguments of both IP printers, as they came.
struct IpArgs {
    int num_space;
    const cJSON *iface_json;
    const cJSON *root_json;
    int category;
    int *is_printed;
    const char *header;
    int *outer_printed;
    int print_vrrp_version;
    const IpEntryFacts *facts = nullptr;  // null: found out here
};

// The facts of `iface_json` (not null) in `facts`: null when its key does not
// parse, which the printers then find out again and report.
const IpEntryFacts *find_ip_facts(const cJSON *iface_json, IpEntryFacts &facts);

// print_ip_interface and print_ipv6_interface on their arguments, under the same names.
int print_ip_interface(config_print_cb print_func, void *cookie, const IpArgs &args);
int print_ipv6_interface(config_print_cb print_func, void *cookie, const IpArgs &args);

// The entry steps both IP printers share (`args.iface_json` not null): the
// descriptor of the entry's key, the whole-interface set (`whole_set`, and the
// bridges category for a bridge's entry), the level rule and the DHCP name
// rule; then the printer's groups with all of it.
int print_ip_entry(const Out &out, const IpArgs &args, const Ids &whole_set, int (*run_groups)(const IpInterface &));

// The category selects every group of the printer for the entry of `desc`:
// it is in `whole_set`, or it is the bridges category and the entry a bridge's.
bool selects_whole(const Ids &whole_set, int category, const iface_desc &desc);

// The DHCP client group of both families ("dhcp-client" with ip_version 1,
// "dhcp6-client" with 2); `with_options` adds the client option lines.
int print_dhcp_client(const Block &blk, const cJSON *client, int ip_version, bool with_options);

// The members of "static-addrs" of one family, at `num_space` with no header of
// its own: primary 1 primaries only, 0 secondaries only (marked so), -1 all
// unmarked; unitless non-zero the members without a unit, 0 those with one.
int print_static_addrs(int num_space, const cJSON *static_addrs_json, config_print_cb print_func, void *cookie,
                       int ip_version, int address_only, int primary, int unitless);

// The same passes over one "static-addrs" object, run one after another. The
// members are read once, up front and silently (object test, "secondary",
// the key split and typed); each pass then walks that record and meets a
// fault where it would meet it alone: a member that is no object in the first
// pass, a key that does not parse in the first pass that looks at it, where
// the fault is logged as it is met. A pass that the record shows can neither
// print nor fail is not walked.
class StaticAddrs {
public:
    // `entry`, when given, is the "ip-interfaces" entry that holds the object
    // (see walked).
    StaticAddrs(config_print_cb print_func, void *cookie, const cJSON *static_addrs_json, int ip_version,
                int address_only, const cJSON *entry = nullptr);
    ~StaticAddrs();
    StaticAddrs(const StaticAddrs &) = delete;
    StaticAddrs &operator=(const StaticAddrs &) = delete;
    int pass(int num_space, int primary, int unitless)
    {
        const unsigned bits = of_pass(family_, primary, unitless);
        return record_->found & bits ? walk(num_space, primary, unitless, bits) : 0;
    }
    // The passes of a printer (ip_version 1 or 2) in their order: with
    // `secondaries` the primaries, then the secondaries; else all, unmarked;
    // each time the members without a unit first. The first answer that is not 0.
    int passes(int num_space, bool secondaries);
    // No pass prints or fails: every member an object with a sound key of another family.
    bool none_of_family() const { return none_in(record_->found, family_); }

    // Within a conversion, what the last walk read when it was given
    // `entry`: its "static-addrs" object (null when the last walk was given
    // another entry or none), and whether no pass of `ip_version` over it
    // prints or fails. The IPv6 printer of an entry need not look up again,
    // nor walk, what its IPv4 printer read.
    struct Walked {
        const cJSON *addrs = nullptr;
        bool none_of_family = false;
    };
    static Walked walked(const cJSON *entry, int ip_version);

private:
    enum class Split { done, no_unit, no_version };
    // What the members hold, as bits: a member that is no object, a key
    // that did not split or type (of a secondary, of a primary), and the
    // sound keys by family, primary or not and with a unit or not.
    static constexpr unsigned not_object = 1;
    static constexpr unsigned unsound(bool primary) { return primary ? 4 : 2; }
    // The bit of a family's secondaries without a unit, 0 for no family; the
    // family's other sound keys sit above it.
    static constexpr unsigned family_bit(int version)
    {
        return version == 1 || version == 2 ? 1u << (version == 2 ? 7 : 3) : 0;
    }
    // A sound key's version is 1 or 2.
    static constexpr unsigned sound(int version, bool primary, bool unit)
    {
        return (version == 2 ? family_bit(2) : family_bit(1)) << ((primary ? 2 : 0) + (unit ? 1 : 0));
    }
    // The bits that a pass of the family over `primary` and `unitless` (as
    // pass takes them) prints or fails on.
    static constexpr unsigned of_pass(unsigned family, int primary, int unitless)
    {
        const unsigned secondaries = family << (unitless == 0 ? 1 : 0);  // the sound ones of the pass's units
        return not_object | (primary != 1 ? unsound(false) | secondaries : 0) |
               (primary != 0 ? unsound(true) | secondaries << 2 : 0);
    }
    // No bit of `found` is one that a pass of the family prints or fails on.
    static constexpr bool none_in(unsigned found, unsigned family)
    {
        return (found & (not_object | unsound(false) | unsound(true) | 15 * family)) == 0;
    }
    struct Key {
        const cJSON *member;
        const char *text = nullptr;  // the prefix, inside the member's key
        int unit = 0;
        int version = 0;
        bool object = false;
        bool primary = false;  // no "secondary", or false
        bool sound = false;    // the key split and typed
        unsigned bit = 0;      // the member's own bit of the above
    };
    struct Record {
        const cJSON *entry = nullptr;
        const cJSON *addrs = nullptr;
        std::vector<Key> keys;  // by member position
        unsigned found = 0;     // the bits of the keys
    };
    // The pass over the members whose bits meet `bits`.
    int walk(int num_space, int primary, int unitless, unsigned bits);
    Split split_key(const cJSON *member, Key &key) const;
    // split_key with its failure line: 0, or -1 after the line.
    int parse_key(Key &key) const;
    int print_address(int num_space, const char *address, bool secondary, int unit) const;
    int print_unit_address(int num_space, const char *address, bool secondary, int unit) const;
    int print_address_only(int num_space, const Key &key, bool secondary) const;
    // Within a conversion, the record of the last object walked (see the .cpp).
    struct Kept;
    static ConversionKept<Kept> kept_;
    // The kept record for this walker, or null (outside a conversion, or in use).
    static Record *take_kept();
    void read_members(Record &record) const;

    const Out out_;
    const cJSON *const addrs_;
    const int ip_version_;
    const unsigned family_;  // family_bit(ip_version_)
    const int address_only_;
    Record own_;  // outside a conversion, or while the kept record is in use
    Record *record_;
    bool all_objects_ = false;  // a whole pass has tested every member
};

// The IPv4 printer's later groups, in their order; each returns 0, 1 or -1.
int print_ip_interface_ospf(const IpInterface &ip);
int print_ip_interface_isis(const IpInterface &ip);
int print_ip_interface_rip(const IpInterface &ip);
int print_ip_interface_vrrp(const IpInterface &ip);
int print_ip_interface_helpers(const IpInterface &ip);
int print_ip_interface_sla_responder(const IpInterface &ip);
int print_ip_interface_nat_proxy_arp_pool(const IpInterface &ip);
int print_ip_interface_bfd(const IpInterface &ip);
int print_ip_interface_icmp(const IpInterface &ip);
int print_ip_interface_arp(const IpInterface &ip);
int print_ip_interface_route_map(const IpInterface &ip);
int print_ip_interface_tcp(const IpInterface &ip);
int print_ip_interface_mdns_reflector(const IpInterface &ip);
int print_ip_interface_bras(const IpInterface &ip);
int print_ip_interface_ips_mode(const IpInterface &ip);
// The two MPLS outputs print outside any block and never open it.
int print_ip_interface_mpls(const IpInterface &ip);
int print_ip_interface_ldp(const IpInterface &ip);

}  // namespace tx
