// IPsec: proposals, policies and VPNs, each VPN keyed by IKE, manually, or
// both ("ike" first). Headers are not lazy.
#include <cstdio>

#include "core/rows.h"
#include "vpn/vpn_lines.h"

namespace {

using tx::any_integer_row;
using tx::vpn::filtered_out;
using tx::vpn::prefix_line_of;
using tx::Read;

// Like the other two block printers here, it is reached through the groups table, so its signature
// must match the print pointer. print_group has tested the member already and adds the empty line
// after the group.
int parse_security_ipsec_proposal(int num_space, const cJSON *proposal, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, proposal, "proposals", "security ipsec proposal %s"));
    TRY(k.body().description(proposal));
    TRY(tx::print_rows(k.body(), proposal, {
        {"authentication-algorithm", Read::text, "authentication algorithm %s"},
        {"encryption-algorithm", Read::text, "encryption algorithm %s"},
        {"protocol", Read::text, "protocol %s"},
        {"pfs", Read::text, "pfs dh-group %s"},
    }));
    return k.close();
}

int parse_security_ipsec_policy(int num_space, const cJSON *policy, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, policy, "policies", "security ipsec policy %s"));
    TRY(k.body().description(policy));
    TRY(tx::print_rows(k.body(), policy, {
        {"lifetime_seconds", Read::any_integer, "lifetime seconds %d"},
        {"lifetime_packets", Read::any_integer, "lifetime packets %d"},
        {"lifetime_kilobytes", Read::any_integer, "lifetime kilobytes %d"},
    }));
    TRY(tx::vpn::proposal_lines(k.body(), policy));
    return k.close();
}

// A VPN's "ike" object, read in one pass.
enum IkeKey : std::size_t {
    // These enumerators are unscoped and share one namespace with ManualKey and VpnKey, so a name
    // can stand in only one of the three.
    establish_criteria,
    gateway,
    ipsec_policy,
    inactivity,
    dscp,
    rekey,
    marginkilobytes,
    marginpackets,
    margintime,
    rekeyfuzz,
    // Equals the number of keys above it and sizes the table and Members; it must stay last.
    ike_keys
};

constexpr tx::KeyTable<ike_keys> ike_key_table{{
    {establish_criteria, "establish-criteria"},
    {gateway, "gateway"},
    {ipsec_policy, "ipsec-policy"},
    {inactivity, "inactivity"},
    {dscp, "dscp"},
    {rekey, "rekey"},
    {marginkilobytes, "marginkilobytes"},
    {marginpackets, "marginpackets"},
    {margintime, "margintime"},
    {rekeyfuzz, "rekeyfuzz"},
}};

// An absent "ike" is success without a line, so the VPN can go on to its manual part; a member of
// the wrong type is an error.
int print_vpn_ike(const tx::Block &body, const cJSON *ike)
{
    if (tx::object_of(body.out(), ike))
        return -1;
    if (!ike)
        return 0;
    const tx::Members<ike_keys> m(ike, ike_key_table);
    TRY(tx::text_row(body, m[establish_criteria], "ike establish-tunnel %s"));
    TRY(tx::text_row(body, m[gateway], "ike gateway %s"));
    TRY(tx::text_row(body, m[ipsec_policy], "ike ipsec-policy %s"));
    TRY(any_integer_row(body, m[inactivity], "ike idle-time %d"));
    TRY(any_integer_row(body, m[dscp], "ike dscp %d"));
    // The member says that rekeying is on, the printed words that it is off, so the texts are
    // swapped against the usual order: true gives "no ike rekey disable", false gives "ike rekey
    // disable".
    TRY(tx::toggle_row(body, m[rekey], "no ike rekey disable", "ike rekey disable"));
    TRY(any_integer_row(body, m[marginkilobytes], "ike rekey margin kilobytes %d"));
    TRY(any_integer_row(body, m[marginpackets], "ike rekey margin packets %d"));
    TRY(any_integer_row(body, m[margintime], "ike rekey margin seconds %d"));
    return any_integer_row(body, m[rekeyfuzz], "ike rekey randomization %d");
}

// The SPI prints in lower-case hexadecimal without a prefix. It is a 32-bit
// word: read as a signed integer it would clamp every SPI above 0x7fffffff.
int print_manual_spi(const tx::Block &body, const cJSON *spi)
{
    if (!spi)
        return 0;
    // The range spans the signed and the unsigned 32-bit values, so a word written as a negative
    // number is taken as well; a fraction or anything wider is a type error.
    if (!tx::is_whole_in(spi, -2147483648.0, 4294967296.0))
        return tx::bad_type(body.out(), spi, "integer");
    char text[64];
    // The step through long long keeps negative input defined, as a negative double must not be
    // converted straight to unsigned. 256 prints as 100, 4294967295 as ffffffff, and -1 also as
    // ffffffff.
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(static_cast<long long>(spi->valuedouble)));
    return BLINE(body, "manual spi %s", text);
}

// A VPN's "manual" object, read in one pass.
enum ManualKey : std::size_t {
    manual_mode,
    manual_bind_interface,
    manual_protocol,
    spi,
    authentication_algorithm,
    authentication_key,
    encryption_algorithm,
    encryption_key,
    local_address,
    remote_address,
    local_subnet,
    remote_subnet,
    manual_keys
};

constexpr tx::KeyTable<manual_keys> manual_key_table{{
    {manual_mode, "mode"},
    {manual_bind_interface, "bind-interface"},
    {manual_protocol, "protocol"},
    {spi, "spi"},
    {authentication_algorithm, "authentication-algorithm"},
    {authentication_key, "authentication-key"},
    {encryption_algorithm, "encryption-algorithm"},
    {encryption_key, "encryption-key"},
    {local_address, "local-address"},
    {remote_address, "remote-address"},
    {local_subnet, "local_subnet"},
    {remote_subnet, "remote_subnet"},
}};

// Each algorithm row is followed by its key, and the subnets come last. No row depends on
// manual_mode, so a member prints whatever the mode says.
int print_vpn_manual(const tx::Block &body, const cJSON *manual)
{
    if (tx::object_of(body.out(), manual))
        return -1;
    if (!manual)
        return 0;
    const tx::Members<manual_keys> m(manual, manual_key_table);
    TRY(tx::text_row(body, m[manual_mode], "manual mode %s"));
    TRY(tx::text_row(body, m[manual_bind_interface], "manual bind-interface %s"));
    TRY(tx::text_row(body, m[manual_protocol], "manual protocol %s"));
    TRY(print_manual_spi(body, m[spi]));
    TRY(tx::text_row(body, m[authentication_algorithm], "manual authentication algorithm %s"));
    TRY(tx::secret_row(body, m[authentication_key], "manual authentication key %s encrypted %s",
                       tx::vpn::secret_tests));
    TRY(tx::text_row(body, m[encryption_algorithm], "manual encryption algorithm %s"));
    TRY(tx::secret_row(body, m[encryption_key], "manual encryption key %s encrypted %s", tx::vpn::secret_tests));
    TRY(tx::text_row(body, m[local_address], "manual local external-address %s"));
    TRY(tx::text_row(body, m[remote_address], "manual remote external-address %s"));
    TRY(prefix_line_of(body, m[local_subnet], "manual local network %s/%d"));
    return prefix_line_of(body, m[remote_subnet], "manual remote network %s/%d");
}

// A VPN holds a handful of these keys, read in one pass over it.
enum VpnKey : std::size_t { description_key, keing_mode, conn_type, vrf_instance, ike, manual, track_id, enable,
                            vpn_keys };

constexpr tx::KeyTable<vpn_keys> vpn_key_table{{
    {description_key, "description"},
    {keing_mode, "keing-mode"},
    {conn_type, "conn_type"},
    {vrf_instance, "vrf-instance"},
    {ike, "ike"},
    {manual, "manual"},
    {track_id, "track-id"},
    {enable, "enable"},
}};

int parse_security_ipsec_vpn(int num_space, const cJSON *vpn, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, vpn, "vpns", "security ipsec vpn %s"));
    const tx::Block &body = k.body();
    const tx::Members<vpn_keys> m(vpn, vpn_key_table);
    TRY(tx::description_row(body, m[description_key]));
    TRY(tx::text_row(body, m[keing_mode], "mode %s"));
    TRY(tx::text_row(body, m[conn_type], "type %s"));
    TRY(tx::text_row(body, m[vrf_instance], "ip vrf forwarding %s"));
    // Each part prints by its own presence: keing_mode chooses nothing, so a VPN with both objects
    // prints the "ike" rows and then the "manual" rows.
    TRY(print_vpn_ike(body, m[ike]));
    TRY(print_vpn_manual(body, m[manual]));
    // A track id takes the place of the enable row: with track-id 5 and enable false the block has
    // "enable track 5" and enable is not looked at. Only without a track id does enable choose
    // between its two texts.
    if (m[track_id])
        TRY(any_integer_row(body, m[track_id], "enable track %d"));
    else
        TRY(tx::toggle_row(body, m[enable], "enable", "no enable"));
    return k.close();
}

// One row of the table below. print_group uses key both to find the collection and to name it in
// an error, and failure is the text that goes with an error from print.
struct Group {
    const char *key;
    tx::Ids ids;
    int (*print)(int, const cJSON *, config_print_cb, void *);
    const char *failure;
};

// The order of the rows is the order of the output. Each group has one category of its own, so
// CATEGORY_IPSEC_VPNS prints VPNs alone, while the three broad ones select all groups.
const Group groups[] = {
    {"proposals", {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IPSEC, CATEGORY_IPSEC_PROPOSALS},
     parse_security_ipsec_proposal, "can't parse security ipsec proposal\n"},
    {"policies", {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IPSEC, CATEGORY_IPSEC_POLICIES},
     parse_security_ipsec_policy, "can't parse security ipsec policy\n"},
    {"vpns", {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IPSEC, CATEGORY_IPSEC_VPNS}, parse_security_ipsec_vpn,
     "can't parse security ipsec vpn\n"},
};

int print_group(const tx::Out &out, int num_space, const cJSON *ipsec, const Group &group, const char *filter)
{
    const cJSON *members;
    if (tx::get_object(out, ipsec, group.key, members))
        return -1;
    int printed = 0;
    const cJSON *member;
    cJSON_ArrayForEach(member, members)
    {
        // The filter runs before the type test, so a member that it drops cannot fail the group by
        // its type.
        if (filtered_out(member, filter))
            continue;
        TRY(tx::member_object(out, group.key, member));
        CALL_IN(out.func, group.print(num_space, member, out.print_func, out.cookie), "%s", group.failure);
        // Reached only when a block is complete; one mark for the group gives a single empty line
        // after all its blocks.
        printed = 1;
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

}  // namespace

extern "C" {

int parse_security_ipsec(int num_space, const cJSON *ipsec, config_print_cb print_func, void *cookie, int category,
                         void *filter_ptr)
{
    REQUIRE_ARG(ipsec, "ipsec_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, ipsec))
        return -1;
    // The same filter goes to every selected group, and the first error ends the call with the
    // later groups unprinted.
    for (const Group &group : groups)
        if (group.ids.has(category))
            TRY(print_group(out, num_space, ipsec, group, static_cast<const char *>(filter_ptr)));
    return 0;
}

}  // extern "C"
