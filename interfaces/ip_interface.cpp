// The IPv4 side of an interface's "ip-interfaces" entry, as lines of the
// interface's block: the frame (entry checks, the whole-interface set, the
// order of the groups) and its addressing groups.
#include <KVTconfig.h>
#include <KVTfeatures.h>
#include <cJSON_ext.h>
#include <network_ip.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>

#include "core/members.h"
#include "core/print.h"
#include "interfaces/ifaces_keys.h"
#include "interfaces/ip_groups.h"
#include "interfaces/ldp_lines.h"

namespace {

using tx::IpInterface;

// Group 1: the DHCP relay information option.
int print_dhcp_relay_information(const IpInterface &ip)
{
    if (!ip.dhcp)
        return 0;
    TRY(ip.text("remote-id", "ip dhcp information option format-type remote-id %s"));
    TRY(ip.text("relay-action", "ip dhcp information option action %s"));
    TRY(ip.blk.toggle(ip.iface_json, "relay-option-insert", "ip dhcp information option-insert",
                      "no ip dhcp information option-insert"));
    return ip.text("circuit-id", "ip dhcp information option format-type circuit-id %s");
}

// Group 2: the DHCP client. A cellular modem gets its address from its own link.
int print_dhcp_client_group(const IpInterface &ip)
{
    if (!ip.dhcp || std::strncmp(tx::key_of(ip.iface_json), "modem", 5) == 0)
        return 0;
    const cJSON *client = ip.member("dhcp-client");
    if (tx::object_of(ip.blk.out(), client))
        return -1;
    if (!client)
        return 0;
    return tx::print_dhcp_client(ip.blk, client, 1, ip.whole || ip.category == CATEGORY_DHCP);
}

// Group 3: the static addresses; primaries before secondaries where the kind
// has secondaries, and within each the members without a unit first.
int print_static_addresses(const IpInterface &ip)
{
    const tx::Out &out = ip.blk.out();
    const cJSON *addrs = ip.member("static-addrs");
    if (!addrs)
        return 0;
    if (!tx::type_is(addrs, cJSON_Object))
        return tx::bad_type(out, addrs, "string(array)", tx::Nl::yes);
    // The block opens even when no member of this family follows.
    if (addrs->child)
        TRY(ip.blk.open());
    const int address_only = KVTconfig_iface_desc_is_modem(&ip.desc);
    const bool secondaries = KVTconfig_iface_desc_has_secondary_addresses(&ip.desc);
    tx::StaticAddrs walker(out.print_func, out.cookie, addrs, 1, address_only, ip.iface_json);
    const int rc = walker.passes(ip.blk.level(), secondaries);
    if (rc == 1)
        return 1;
    if (rc != 0) {
        TX_LOG_AT(out.func, __LINE__, "print_static_addrs failed");
        return -1;
    }
    return 0;
}

// Group 4: both unnumbered lines belong to the IPv4 printer.
int print_unnumbered(const IpInterface &ip)
{
    TRY(ip.text("ipv4-unnumbered", "ip unnumbered %s"));
    return ip.text("ipv6-unnumbered", "ipv6 unnumbered %s");
}

// Group 5: the HTTP(S) proxy profiles.
int print_proxy_profiles(const IpInterface &ip)
{
    TRY(ip.text("http-proxy-profile", "ip http proxy %s"));
    return ip.text("https-proxy-profile", "ip https proxy %s");
}

// The categories for which every group is considered (bridges only when the
// entry names a bridge); any other category selects single groups.
constexpr tx::Ids whole_interface{tx::range(0, 12), 16, tx::range(18, 30)};

struct Group {
    bool whole;          // selected for the whole-interface set
    tx::Ids ids;         // and for these categories
    const char *feature; // only on a model with this feature
    tx::KeyNames keys;   // what it reads of the entry
    int (*print)(const IpInterface &);
};

// Interface BFD has no category name: no dispatcher step passes it.
constexpr int category_interface_bfd = 70;

constexpr Group groups[] = {
    {true, {CATEGORY_DHCP, CATEGORY_IP_ADDRESSES}, nullptr,
     {"remote-id", "relay-action", "relay-option-insert", "circuit-id"}, print_dhcp_relay_information},
    {true, {CATEGORY_DHCP, CATEGORY_IP_ADDRESSES}, nullptr, {"dhcp-client"}, print_dhcp_client_group},
    {true, {CATEGORY_IP_ADDRESSES}, nullptr, {"static-addrs"}, print_static_addresses},
    {true, {CATEGORY_IP_ADDRESSES}, nullptr, {"ipv4-unnumbered", "ipv6-unnumbered"}, print_unnumbered},
    {true, {}, nullptr, {"http-proxy-profile", "https-proxy-profile"}, print_proxy_profiles},
    {true, {CATEGORY_ROUTING, CATEGORY_OSPF}, nullptr, {"ospf"}, tx::print_ip_interface_ospf},
    {true, {CATEGORY_ROUTING, CATEGORY_ISIS}, nullptr, {"isis"}, tx::print_ip_interface_isis},
    {true, {CATEGORY_ROUTING, CATEGORY_RIP}, nullptr,
     {"rip_metric", "rip_mode", "rip-poison-reverse", "rip-split-horizon", "rip-bfd-enable", "rip-neighbors",
      "rip-summaries"},
     tx::print_ip_interface_rip},
    // The groups live in the "vrrps" section.
    {true, {CATEGORY_VRRP, CATEGORY_TRACKING}, nullptr, tx::KeyNames::beyond_entry(), tx::print_ip_interface_vrrp},
    {true, {CATEGORY_DHCP}, nullptr, {"helper-addrs", "helper-addr-vrrp-group", "helper-addr-gateway-ip"},
     tx::print_ip_interface_helpers},
    {true, {CATEGORY_SLA}, nullptr, {"sla-responder"}, tx::print_ip_interface_sla_responder},
    {true, {CATEGORY_NAT, CATEGORY_NAT_SOURCE, CATEGORY_NAT_DESTINATION}, nullptr, {"nat-proxy-arp-pool"},
     tx::print_ip_interface_nat_proxy_arp_pool},
    {true, {category_interface_bfd}, nullptr, {"bfd"}, tx::print_ip_interface_bfd},
    {true, {}, nullptr, {"icmp"}, tx::print_ip_interface_icmp},
    {true, {}, nullptr, {"arp"}, tx::print_ip_interface_arp},
    {true, {}, nullptr, {"route-map"}, tx::print_ip_interface_route_map},
    {true, {}, nullptr, {"tcp"}, tx::print_ip_interface_tcp},
    {true, {CATEGORY_MDNS_REFLECTOR}, "MDNS-REFLECTOR", {"mdns-reflector"}, tx::print_ip_interface_mdns_reflector},
    {true, {CATEGORY_BRAS}, "BRAS", {"bras-object-group-name", "location", "bras-apps-filter"},
     tx::print_ip_interface_bras},
    {true, {CATEGORY_SECURITY, CATEGORY_IPS}, nullptr, {"ips-mode"}, tx::print_ip_interface_ips_mode},
    {false, {CATEGORY_MPLS}, nullptr, {"mpls-enable"}, tx::print_ip_interface_mpls},
    {false, {CATEGORY_LDP}, nullptr, {"ldp-enable"}, tx::print_ip_interface_ldp},
};

// The lines of the DHCP client group, IPv4 and IPv6 forms; the two-way keys
// print their first form for JSON true and the second for anything else.
enum class Value { toggle, text, integer };

struct ClientLines {
    const char *on;
    const char *off = nullptr;
};

struct ClientRow {
    const char *key;
    Value value;
    ClientLines ip4, ip6;
};

constexpr ClientRow client_rows[] = {
    {"enable", Value::toggle, {"ip address dhcp", "no ip address dhcp"}, {"ipv6 address dhcp", "no ipv6 address dhcp"}},
    {"server_addr", Value::text, {"ip dhcp server address %s"}, {"ipv6 dhcp server address %s"}},
    // The option lines.
    {"timeout", Value::integer, {"ip dhcp client timeout %d"}, {"ipv6 dhcp client timeout %d"}},
    {"retry", Value::integer, {"ip dhcp client retry %d"}, {"ipv6 dhcp client retry %d"}},
    {"reboot", Value::integer, {"ip dhcp client reboot %d"}, {"ipv6 dhcp client reboot %d"}},
    {"select_timeout", Value::integer, {"ip dhcp client select-timeout %d"}, {"ipv6 dhcp client select-timeout %d"}},
    {"lease_time", Value::text, {"ip dhcp client lease-time %s"}, {"ipv6 dhcp client lease-time %s"}},
    {"vendor_class_id", Value::text, {"ip dhcp client vendor-class-id %s"}, {"ipv6 dhcp client vendor-class-id %s"}},
    {"ignore_tftp_server", Value::toggle,
     {"ip dhcp client ignore tftp-server-address", "no ip dhcp client ignore tftp-server-address"},
     {"ipv6 dhcp client ignore tftp-server-address", "no ipv6 dhcp client ignore tftp-server-address"}},
    {"ignore_netbios_nameserver", Value::toggle,
     {"ip dhcp client ignore netbios-nameserver", "no ip dhcp client ignore netbios-nameserver"},
     {"ipv6 dhcp client ignore netbios-nameserver", "no ipv6 dhcp client ignore netbios-nameserver"}},
    {"ignore_vendor_specific", Value::toggle,
     {"ip dhcp client ignore vendor-specific", "no ip dhcp client ignore vendor-specific"},
     {"ipv6 dhcp client ignore vendor-specific", "no ipv6 dhcp client ignore vendor-specific"}},
    {"ignore_classful_static_route", Value::toggle,
     {"ip dhcp client ignore classful-static-route", "no ip dhcp client ignore classful-static-route"},
     {"ipv6 dhcp client ignore classful-static-route", "no ipv6 dhcp client ignore classful-static-route"}},
    {"ignore_classless_static_route", Value::toggle,
     {"ip dhcp client ignore classless-static-route", "no ip dhcp client ignore classless-static-route"},
     {"ipv6 dhcp client ignore classless-static-route", "no ipv6 dhcp client ignore classless-static-route"}},
    {"ignore_domain_name", Value::toggle,
     {"ip dhcp client ignore domain-name", "no ip dhcp client ignore domain-name"},
     {"ipv6 dhcp client ignore domain-name", "no ipv6 dhcp client ignore domain-name"}},
    {"ignore_dns_nameserver", Value::toggle,
     {"ip dhcp client ignore nameserver", "no ip dhcp client ignore nameserver"},
     {"ipv6 dhcp client ignore dns-nameserver", "no ipv6 dhcp client ignore dns-nameserver"}},
    {"ignore_router", Value::toggle, {"ip dhcp client ignore router", "no ip dhcp client ignore router"},
     {"ipv6 dhcp client ignore router", "no ipv6 dhcp client ignore router"}},
};

// "enable" and "server_addr" come without the option lines too.
constexpr size_t client_base_rows = 2;

// The rows' keys, found in one walk over the client's few members.
constexpr size_t client_keys = std::size(client_rows);
constexpr auto client_key_table = []() consteval {
    tx::KeyTable<client_keys>::Row rows[client_keys] = {};
    for (size_t i = 0; i < client_keys; ++i)
        rows[i] = {i, client_rows[i].key};
    return tx::KeyTable<client_keys>(rows);
}();

int print_client_row(const tx::Block &blk, const cJSON *member, const ClientRow &row, int ip_version)
{
    const ClientLines &lines = ip_version == 2 ? row.ip6 : row.ip4;
    switch (row.value) {
    case Value::toggle:
        return tx::toggle_row(blk, member, lines.on, lines.off);
    case Value::text:
        return tx::text_row(blk, member, lines.on);
    case Value::integer:
        return tx::any_integer_row(blk, member, lines.on);
    }
    return -1;
}

}  // namespace

namespace tx {

int print_dhcp_client(const Block &blk, const cJSON *client, int ip_version, bool with_options)
{
    const size_t count = with_options ? client_keys : client_base_rows;
    const Members<client_keys> members(client, client_key_table);
    // A client holds a few of the rows' keys: an absent one prints nothing.
    for (size_t i = 0; i < count; ++i)
        if (const cJSON *member = members[i])
            TRY(print_client_row(blk, member, client_rows[i], ip_version));
    return 0;
}

int print_static_addrs(int num_space, const cJSON *static_addrs_json, config_print_cb print_func, void *cookie,
                       int ip_version, int address_only, int primary, int unitless)
{
    if (!static_addrs_json) {
        PTR_IS_NULL("static_addrs_json");
        return -1;
    }
    StaticAddrs addrs(print_func, cookie, static_addrs_json, ip_version, address_only);
    return addrs.pass(num_space, primary, unitless);
}

// Within a conversion the IPv4 and then the IPv6 printer walk the same
// "static-addrs" object: the members the first read serve the second (the
// document cannot change meanwhile), and the record's room serves every
// object after it, without an allocation per entry. A key that failed is read
// again, and logged, by each walk that reaches it.
struct StaticAddrs::Kept {
    Record record;
    bool busy = false;  // a walker holds the record
};

ConversionKept<StaticAddrs::Kept> StaticAddrs::kept_;

StaticAddrs::Record *StaticAddrs::take_kept()
{
    if (!in_conversion() || kept_.current().busy)
        return nullptr;
    Kept &kept = kept_.kept();
    kept.busy = true;
    return &kept.record;
}

StaticAddrs::Walked StaticAddrs::walked(const cJSON *entry, int ip_version)
{
    // Outside a conversion the kept record holds no entry: it is emptied when each conversion ends.
    if (!entry)
        return {};
    const Record &record = kept_.current().record;
    if (record.entry != entry)
        return {};
    return {record.addrs, none_in(record.found, family_bit(ip_version))};
}

StaticAddrs::~StaticAddrs()
{
    if (record_ != &own_)
        kept_.current().busy = false;
}

StaticAddrs::StaticAddrs(config_print_cb print_func, void *cookie, const cJSON *static_addrs_json, int ip_version,
                         int address_only, const cJSON *entry)
    : out_{print_func, cookie, "print_static_addrs"},
      addrs_(static_addrs_json),
      ip_version_(ip_version),
      family_(family_bit(ip_version)),
      address_only_(address_only),
      record_(take_kept())
{
    if (!record_)
        record_ = &own_;
    if (record_->addrs != addrs_) {
        read_members(*record_);
        record_->entry = entry;
    } else if (entry) {
        record_->entry = entry;
    }
}

void StaticAddrs::read_members(Record &record) const
{
    record.addrs = addrs_;
    record.keys.clear();
    record.found = 0;
    const cJSON *member;
    cJSON_ArrayForEach(member, addrs_)
    {
        Key &key = record.keys.emplace_back(Key{member});
        key.object = type_is(member, cJSON_Object);
        if (key.object) {
            // Most members are empty objects, and the others hold "secondary" alone.
            const cJSON *child = member->child;
            const cJSON *secondary = !child        ? nullptr
                                     : child->next ? tx::find_member(member, "secondary")
                                     : child->string && same_key("secondary", child->string) ? child
                                                                                              : nullptr;
            key.primary = !secondary || type_is(secondary, cJSON_False);
        }
        key.sound = split_key(member, key) == Split::done;
        key.bit = !key.object ? not_object
                  : !key.sound ? unsound(key.primary)
                               : sound(key.version, key.primary, key.unit != 0);
        record.found |= key.bit;
    }
}

// Each form written out: a "%s" for each optional word would cost the writer
// a step of its own on every address line. The forms without a unit, nearly
// every address, go to the file writer in pieces, inlined into the walk.
[[gnu::always_inline]] inline int StaticAddrs::print_address(int num_space, const char *address, bool secondary,
                                                             int unit) const
{
    static constexpr TextFormat forms[2][2] = {{"ip address %s", "ip address %s secondary"},
                                               {"ipv6 address %s", "ipv6 address %s secondary"}};
    // An address is a text that the platform's parser accepted or wrote:
    // digits, dots, colons and a slash, nothing that the guard refuses.
    if (unit == 0)
        return put_text(out_, __LINE__, num_space, forms[ip_version_ == 2][secondary], address);
    return print_unit_address(num_space, address, secondary, unit);
}

int StaticAddrs::print_unit_address(int num_space, const char *address, bool secondary, int unit) const
{
    if (ip_version_ == 2)
        return secondary ? PRINT(out_, num_space, "ipv6 address %s secondary unit %d", address, unit)
                         : PRINT(out_, num_space, "ipv6 address %s unit %d", address, unit);
    return secondary ? PRINT(out_, num_space, "ip address %s secondary unit %d", address, unit)
                     : PRINT(out_, num_space, "ip address %s unit %d", address, unit);
}

int StaticAddrs::passes(int num_space, bool secondaries)
{
    // A pass's bits for each family, found by the compiler.
    struct Pass {
        int primary, unitless;
        unsigned bits[2];  // IPv4, IPv6
    };
    static constexpr auto pass_of = [](int primary, int unitless) consteval {
        return Pass{primary, unitless, {of_pass(family_bit(1), primary, unitless), of_pass(family_bit(2), primary, unitless)}};
    };
    static constexpr Pass with_secondaries[] = {pass_of(1, 1), pass_of(1, 0), pass_of(0, 1), pass_of(0, 0)};
    static constexpr Pass unmarked[] = {pass_of(-1, 1), pass_of(-1, 0)};
    const std::span<const Pass> list = secondaries ? std::span<const Pass>(with_secondaries) : unmarked;
    const int family = ip_version_ == 2 ? 1 : 0;
    for (const Pass &pass : list) {
        const unsigned bits = pass.bits[family];
        if (record_->found & bits)
            if (const int rc = walk(num_space, pass.primary, pass.unitless, bits))
                return rc;
    }
    return 0;
}

int StaticAddrs::walk(int num_space, int primary, int unitless, unsigned bits)
{
    for (Key &key : record_->keys) {
        if (!(key.bit & bits))
            continue;
        if (!key.object) {
            if (!all_objects_ && check_object(out_, key.member))
                return -1;
            continue;
        }
        if (!key.sound) {
            if (parse_key(key))
                return -1;
            if (key.version != ip_version_ || (key.unit != 0) == (unitless != 0))
                continue;
        }
        TRY(address_only_ ? print_address_only(num_space, key, primary == 0)
                          : print_address(num_space, key.text, primary == 0, key.unit));
    }
    all_objects_ = true;
    return 0;
}

// The address of the key's prefix without its length.
int StaticAddrs::print_address_only(int num_space, const Key &key, bool secondary) const
{
    network_ip_prefix_t prefix;
    network_ip_prefix_init(&prefix);
    if (network_ip_parse_prefix(key.text, &prefix) != 0) {
        TX_LOG_IN(out_.func, "network_ip_parse_prefix failed for '%s'", key.text);
        return -1;
    }
    char address[NETWORK_IP_ADDRESS_TEXT_SIZE] = {};
    network_ip_stringize_address_static(&prefix.address, address, sizeof address);
    return print_address(num_space, address, secondary, key.unit);
}

StaticAddrs::Split StaticAddrs::split_key(const cJSON *member, Key &key) const
{
    int unit = 0;
    char *text = nullptr;
    if (KVTobject_obj_name_with_unit_parse(member->string, &unit, &text) != 0)
        return Split::no_unit;
    key.text = text;
    key.unit = unit;
    key.version = network_ip_parse_prefix_version(text);
    return network_ip_version_is_valid(static_cast<network_ip_version_t>(key.version)) ? Split::done
                                                                                       : Split::no_version;
}

int StaticAddrs::parse_key(Key &key) const
{
    switch (split_key(key.member, key)) {
    case Split::done:
        key.sound = true;
        return 0;
    case Split::no_unit:
        TX_LOG_IN(out_.func, "KVTobject_obj_name_with_unit_parse failed");
        return -1;
    case Split::no_version:
        TX_LOG_IN(out_.func, "network_ip_parse_prefix_version failed for '%s'", key.text);
        return -1;
    }
    return -1;
}

}  // namespace tx

namespace {

// The groups, as bits of their positions, that each category selects by the
// groups' own ids, and those that the whole-interface set selects.
struct Selection {
    std::uint64_t by_ids[256] = {};
    std::uint64_t whole = 0;

    std::uint64_t of(const IpInterface &ip) const
    {
        const std::uint64_t by_category = ip.category >= 0 && ip.category < 256 ? by_ids[ip.category] : 0;
        return by_category | (ip.whole ? whole : 0);
    }
};

constexpr Selection selection = [] {
    Selection s;
    for (size_t i = 0; i < std::size(groups); ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (groups[i].whole)
            s.whole |= bit;
        for (int id = 0; id < 256; ++id)
            if (groups[i].ids.has(id))
                s.by_ids[id] |= bit;
    }
    return s;
}();

constexpr auto keyed = tx::keyed_groups(groups, +[](const Group &g) { return g.keys; });

// The LDP group: the last one, no category selects it together with another.
constexpr size_t ldp_group = std::size(groups) - 1;
static_assert(groups[ldp_group].ids.has(CATEGORY_LDP) && !groups[ldp_group].whole && !groups[ldp_group].feature);

tx::LdpLines *kept_ldp = nullptr;  // see tx::KeepLdpLines

// The lines that the entry's LDP group prints, kept without a line to the
// caller and without a log line; a group that fails or would log spoils them.
void keep_ldp_lines(const IpInterface &ip, tx::LdpLines &kept)
{
    if (!kept.whole || !(keyed.of_keys(ip.keys) & std::uint64_t{1} << ldp_group))
        return;
    const tx::Out out{tx::keep_line, &kept.lines, ip.blk.out().func};
    const tx::ValueBlock blk(out, ip.blk.level(), nullptr, ip.header, nullptr);
    const IpInterface twin{blk, ip.iface_json, ip.keys, ip.root_json, ip.desc, CATEGORY_LDP, ip.whole, ip.dhcp,
                           ip.is_printed, ip.header, ip.print_vrrp_version};
    const std::uint64_t logged = tx::log_count;
    const tx::LogHold hold;
    if (groups[ldp_group].print(twin) != 0 || tx::log_count != logged)
        kept.whole = false;
}

int print_groups(const IpInterface &ip)
{
    const std::uint64_t answered = tx::answer_count;
    // In table order: the lowest bit first.
    for (std::uint64_t left = selection.of(ip) & keyed.of_keys(ip.keys); left; left &= left - 1) {
        const Group &group = groups[std::countr_zero(left)];
        if (group.feature && !feature_is_supported(group.feature))
            continue;
        TRY(group.print(ip));
    }
    if (kept_ldp && ip.category == CATEGORY_MPLS) {
        kept_ldp->mpls_lines += tx::answer_count - answered;
        keep_ldp_lines(ip, *kept_ldp);
    }
    return 0;
}

}  // namespace

namespace tx {

int text_row(const Block &blk, const cJSON *member, const TextFormat &format, int src_line)
{
    const Out &out = blk.out();
    const char *value;
    if (string_of(out, member, value))
        return -1;
    if (!value)
        return 0;
    const char *stop = first_stop(text_stops, value);
    if (*stop != '\0')
        return out.refuse(src_line);
    if (const int rc = blk.open())
        return rc;
    return put_text(out, src_line, blk.level(), format, {value, static_cast<size_t>(stop - value)});
}

bool selects_whole(const Ids &whole_set, int category, const iface_desc &desc)
{
    return whole_set.has(category) || (category == CATEGORY_BRIDGES && KVTconfig_iface_desc_is_bridge(&desc));
}

int print_ip_entry(const Out &out, const IpArgs &args, const Ids &whole_set, int (*run_groups)(const IpInterface &))
{
    const char *name = key_of(args.iface_json);
    // Most callers found the facts already.
    IpEntryFacts found;
    if (!args.facts) {
        found = {IFACE_DESC_PRESET, 0};
        if (KVTconfig_iface_parse_desc(args.iface_json->string, &found.desc) != 0) {
            TX_LOG_IN(out.func, "KVTconfig_iface_parse_desc failed for %s\n", name);
            return -1;
        }
        found.keys = entry_keys(args.iface_json);
    }
    const IpEntryFacts &facts = args.facts ? *args.facts : found;
    const iface_desc &desc = facts.desc;
    const bool whole = selects_whole(whole_set, args.category, desc);
    const ValueBlock blk(out, args.num_space, args.is_printed, args.header, args.outer_printed);
    blk.level_rule();
    // A GRE tunnel carries DHCP only as part of DMVPN.
    const bool dhcp = std::strncmp(name, "gre", 3) != 0 || feature_is_supported("DMVPN");
    return run_groups({blk, args.iface_json, facts.keys, args.root_json, desc, args.category, whole, dhcp,
                       args.is_printed, args.header, args.print_vrrp_version});
}

}  // namespace tx

namespace tx {

KeepLdpLines::KeepLdpLines(LdpLines &kept) : outer_(kept_ldp)
{
    kept_ldp = &kept;
}

KeepLdpLines::~KeepLdpLines()
{
    kept_ldp = outer_;
}

const IpEntryFacts *find_ip_facts(const cJSON *iface_json, IpEntryFacts &facts)
{
    facts = {IFACE_DESC_PRESET, entry_keys(iface_json)};
    return KVTconfig_iface_parse_desc(iface_json->string, &facts.desc) == 0 ? &facts : nullptr;
}

int print_ip_interface(config_print_cb print_func, void *cookie, const IpArgs &args)
{
    const Out out = TX_OUT(print_func, cookie);
    if (!args.iface_json) {
        PTR_IS_NULL("iface_json");
        return -1;
    }
    // The VRRP groups of the interface are found through the root.
    REQUIRE_ARG(args.root_json, "root_json");
    return print_ip_entry(out, args, whole_interface, print_groups);
}

}  // namespace tx

extern "C" int print_ip_interface(int num_space, const cJSON *iface_json, const cJSON *root_json,
                                  config_print_cb print_func, void *cookie, int category, int *is_printed,
                                  const char *header, int *outer_printed, int print_vrrp_version)
{
    return tx::print_ip_interface(
        print_func, cookie,
        {num_space, iface_json, root_json, category, is_printed, header, outer_printed, print_vrrp_version});
}
