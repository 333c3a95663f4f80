// IPsec: proposals, policies and VPNs, each VPN keyed by IKE, manually, or
// both ("ike" first). Headers are not lazy.
#include <cstdio>

#include "tunnels/vpn_lines.h"

namespace {

using tx::vpn::filtered_out;
using tx::vpn::Row;

// Prints the IPsec part of the configuration as command blocks. The exported entry walks a table
// of three groups, proposals, policies and VPNs, and runs those whose category set holds the
// requested category. For each member that passes the name filter, the group's printer opens a
// named block, writes its rows and closes it. The first failure stops the whole run, so blocks
// already sent to the callback stay printed.
int parse_security_ipsec_proposal(int num_space, const cJSON *proposal, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, proposal, "proposals", "security ipsec proposal %s"));
    TRY(tx::vpn::description(k.body(), proposal));
    TRY(tx::vpn::rows(k.body(), proposal, {
                                              {Row::text, "authentication-algorithm", "authentication algorithm %s"},
                                              {Row::text, "encryption-algorithm", "encryption algorithm %s"},
                                              {Row::text, "protocol", "protocol %s"},
                                              {Row::text, "pfs", "pfs dh-group %s"},
                                          }));
    return k.close();
}

// Lifetimes come first and the proposals the policy refers to follow them, inside the same block.
int parse_security_ipsec_policy(int num_space, const cJSON *policy, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, policy, "policies", "security ipsec policy %s"));
    TRY(tx::vpn::description(k.body(), policy));
    TRY(tx::vpn::rows(k.body(), policy, {
                                            {Row::any_integer, "lifetime_seconds", "lifetime seconds %d"},
                                            {Row::any_integer, "lifetime_packets", "lifetime packets %d"},
                                            {Row::any_integer, "lifetime_kilobytes", "lifetime kilobytes %d"},
                                        }));
    TRY(tx::vpn::proposal_lines(k.body(), policy));
    return k.close();
}

// Prints the lines of a VPN's "ike" object straight into the VPN's block, each starting with
// "ike". A VPN without that object prints nothing here and goes on to its manual part.
int print_vpn_ike(const tx::Block &body, const cJSON *vpn)
{
    const cJSON *ike;
    if (tx::get_object(body.out(), vpn, "ike", ike))
        return -1;
    if (!ike)
        return 0;
    TRY(tx::vpn::rows(body, ike, {
                                     {Row::text, "establish-criteria", "ike establish-tunnel %s"},
                                     {Row::text, "gateway", "ike gateway %s"},
                                     {Row::text, "ipsec-policy", "ike ipsec-policy %s"},
                                     {Row::any_integer, "inactivity", "ike idle-time %d"},
                                     {Row::any_integer, "dscp", "ike dscp %d"},
                                 }));
    // The stored value says whether rekeying is on, while the command speaks of disabling it,
    // hence the swapped texts: true gives "no ike rekey disable". It stands between two row tables
    // to keep its place in the output.
    TRY(body.toggle(ike, "rekey", "no ike rekey disable", "ike rekey disable"));
    return tx::vpn::rows(body, ike, {
                                        {Row::any_integer, "marginkilobytes", "ike rekey margin kilobytes %d"},
                                        {Row::any_integer, "marginpackets", "ike rekey margin packets %d"},
                                        {Row::any_integer, "margintime", "ike rekey margin seconds %d"},
                                        {Row::any_integer, "rekeyfuzz", "ike rekey randomization %d"},
                                    });
}

// The SPI prints in lower-case hexadecimal without a prefix. It is a 32-bit
// word: read as a signed integer it would clamp every SPI above 0x7fffffff.
int print_manual_spi(const tx::Block &body, const cJSON *manual)
{
    const cJSON *spi = tx::find_member(manual, "spi");
    if (!spi)
        return 0;
    const double value = spi->valuedouble;
    // The range spans both readings of a 32-bit word, signed from -2147483648 and unsigned up to
    // 4294967295. Written as a negated test, it turns away NaN too. The type test keeps a string
    // from being printed as a number.
    if (!cJSON_IsNumber(spi) || !(value >= -2147483648.0 && value <= 4294967295.0)) {
        TX_LOG_IN(body.out().func, "bad type for integer value %s (%d)", tx::key_of(spi), tx::type_of(spi));
        return -1;
    }
    char text[64];
    // Going through long long keeps negative values defined, as a negative double may not be cast
    // straight to unsigned. The second cast wraps modulo 2^32: 256 prints "100", 2147483648 prints
    // "80000000", and -1 prints "ffffffff". A fraction is cut off.
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(static_cast<long long>(value)));
    return BLINE(body, "manual spi %s", text);
}

// Prints the manual keying lines in a fixed order. The SPI, the keys and the subnets need printers
// of their own, which is why the plain rows are split around them.
int print_vpn_manual(const tx::Block &body, const cJSON *vpn)
{
    const cJSON *manual;
    if (tx::get_object(body.out(), vpn, "manual", manual))
        return -1;
    if (!manual)
        return 0;
    TRY(tx::vpn::rows(body, manual, {
                                        {Row::text, "mode", "manual mode %s"},
                                        {Row::text, "bind-interface", "manual bind-interface %s"},
                                        {Row::text, "protocol", "manual protocol %s"},
                                    }));
    TRY(print_manual_spi(body, manual));
    TRY(body.text(manual, "authentication-algorithm", "manual authentication algorithm %s"));
    TRY(tx::vpn::secret_line(body, manual, "authentication-key", "manual authentication key %s encrypted %s"));
    TRY(body.text(manual, "encryption-algorithm", "manual encryption algorithm %s"));
    TRY(tx::vpn::secret_line(body, manual, "encryption-key", "manual encryption key %s encrypted %s"));
    TRY(tx::vpn::rows(body, manual, {
                                        {Row::text, "local-address", "manual local external-address %s"},
                                        {Row::text, "remote-address", "manual remote external-address %s"},
                                    }));
    TRY(tx::vpn::prefix_line(body, manual, "local_subnet", "manual local network %s/%d"));
    return tx::vpn::prefix_line(body, manual, "remote_subnet", "manual remote network %s/%d");
}

int parse_security_ipsec_vpn(int num_space, const cJSON *vpn, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, vpn, "vpns", "security ipsec vpn %s"));
    const tx::Block &body = k.body();
    TRY(tx::vpn::description(body, vpn));
    TRY(tx::vpn::rows(body, vpn, {
                                     {Row::text, "keing-mode", "mode %s"},
                                     {Row::text, "conn_type", "type %s"},
                                     {Row::text, "vrf-instance", "ip vrf forwarding %s"},
                                 }));
    // Both keying parts are tried whatever the mode says; an absent one returns 0 and prints
    // nothing.
    TRY(print_vpn_ike(body, vpn));
    TRY(print_vpn_manual(body, vpn));
    // A track takes the place of the plain switch: with "track-id" 5 the line is "enable track 5",
    // and "enable" is not looked at.
    if (tx::find_member(vpn, "track-id"))
        TRY(body.any_integer(vpn, "track-id", "enable track %d"));
    else
        TRY(body.toggle(vpn, "enable", "enable", "no enable"));
    return k.close();
}

// One kind of IPsec object: its JSON key, the categories that ask for it, the printer of a single
// member, and the text logged when that printer fails.
struct Group {
    const char *key;
    tx::Ids ids;
    int (*print)(int, const cJSON *, config_print_cb, void *);
    const char *failure;
};

// Table order is output order: policies refer to proposals and VPNs to policies, so what is
// referred to is printed first. The broad categories select all three groups, while
// CATEGORY_IPSEC_POLICIES selects policies alone.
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
    // An absent group leaves "members" null, which this cJSON loop takes as empty.
    cJSON_ArrayForEach(member, members)
    {
        // The filter comes before the type check, so a malformed member that it drops raises no
        // error.
        if (filtered_out(member, filter))
            continue;
        if (!cJSON_IsObject(member))
            return tx::vpn::unknown_subelement(out, group.key, member);
        CALL_IN(out.func, group.print(num_space, member, out.print_func, out.cookie), "%s", group.failure);
        printed = 1;
    }
    // The closing empty line appears only if a member was printed, so an absent or fully filtered
    // group leaves no trace.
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
    // The same filter goes to each selected group. A category that none of them holds prints
    // nothing and still returns 0.
    for (const Group &group : groups)
        if (group.ids.has(category))
            TRY(print_group(out, num_space, ipsec, group, static_cast<const char *>(filter_ptr)));
    return 0;
}

}  // extern "C"
