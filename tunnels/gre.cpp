// A GRE tunnel: its transport, keepalive, VRF, security and flow-export rows,
// the xauth addresses of a remote-access peer, and on DMVPN routers the
// multipoint mode and the NHRP settings.
#include <KVTfeatures.h>
#include <KVThelpers.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/keys.h"
#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

// Turns one tunnel object of the document into configuration lines. The entry points at the end
// hand print_gre_rows to print_tunnel as a callback. It indexes the tunnel's members once through
// gre_key_table, then prints rows in its own fixed order, whatever the order of the document. The
// category asked for travels in the TunnelBlock, and rows outside it print nothing. On devices
// with the DMVPN feature print_nhrp does the same for the nested "nhrp" object, with its own key
// table.
constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_GRE};
// Shared by the tunnel-source row and the local and remote address rows, so that the three are
// selected together.
constexpr tx::Ids addresses{CATEGORY_IP_ADDRESSES};
constexpr tx::Ids multiwan{CATEGORY_MULTIWAN};

// The members of a tunnel its rows read, found in one pass over it. The keys
// most tunnels hold stand first: a member's key is compared row by row until
// one equals it.
enum GreKey : std::size_t {
    // Each enumerator is an index into GreMembers, and the closing gre_keys is their count, which
    // sizes the table; a new key goes before it and needs its row in gre_key_table. This enum and
    // NhrpKey are unscoped in one namespace, so their names must differ from each other and from
    // the functions here: hence nhrp_enable beside enable, and tunnel_source_key beside
    // tunnel_source().
    description,
    key_key,
    mtu,
    local_address,
    remote_address,
    keepalive_enable,
    nhrp_key,
    enable,
    vrf_instance,
    local_csum,
    remote_csum,
    ttl,
    dscp,
    multipoint,
    load_average,
    history_statistic,
    keepalive_timeout,
    keepalive_ipsec_timeout,
    keepalive_retries,
    keepalive_dst_address,
    keepalive_link_timeo,
    depend_ifaces,
    security_zone,
    firewall_disable,
    netflow_enable,
    sflow_enable,
    tunnel_source_key,
    mode,
    local_interface,
    local_address_xauth,
    bridge_group,
    data_ip,
    management_ip,
    pmtu_disc_disable,
    ignore_df,
    wan,
    ipv6_wan,
    qos,
    snmp_init_trap,
    spanning_tree,
    gre_keys
};

// The spellings are those of the document and follow no single style: "local_csum",
// "firewall_disable" and "ipv6_wan" take underscores where their neighbours take hyphens. Making
// them uniform would lose the rows.
constexpr tx::KeyTable<gre_keys> gre_key_table{{
    {description, "description"},
    {key_key, "key"},
    {mtu, "mtu"},
    {local_address, "local-address"},
    {remote_address, "remote-address"},
    {keepalive_enable, "keepalive-enable"},
    {nhrp_key, "nhrp"},
    {enable, "enable"},
    {vrf_instance, "vrf-instance"},
    {local_csum, "local_csum"},
    {remote_csum, "remote_csum"},
    {ttl, "ttl"},
    {dscp, "dscp"},
    {multipoint, "multipoint"},
    {load_average, "load-average"},
    {history_statistic, "history-statistic"},
    {keepalive_timeout, "keepalive-timeout"},
    {keepalive_ipsec_timeout, "keepalive-ipsec-timeout"},
    {keepalive_retries, "keepalive-retries"},
    {keepalive_dst_address, "keepalive-dst-address"},
    {keepalive_link_timeo, "keepalive-link-timeo"},
    {depend_ifaces, "depend-ifaces"},
    {security_zone, "security-zone"},
    {firewall_disable, "firewall_disable"},
    {netflow_enable, "netflow_enable"},
    {sflow_enable, "sflow_enable"},
    {tunnel_source_key, "tunnel-source"},
    {mode, "mode"},
    {local_interface, "local-interface"},
    {local_address_xauth, "local-address-xauth"},
    {bridge_group, "bridge-group"},
    {data_ip, "data-ip"},
    {management_ip, "management-ip"},
    {pmtu_disc_disable, "pmtu-disc-disable"},
    {ignore_df, "ignore-df"},
    {wan, "wan"},
    {ipv6_wan, "ipv6_wan"},
    {qos, "qos"},
    {snmp_init_trap, "snmp-init-trap"},
    {spanning_tree, "spanning-tree"},
}};

using GreMembers = tx::Members<gre_keys>;

// "key %u": the value as the tunnel's 32-bit unsigned key, negative values
// wrapping as a signed 32-bit number would; anything but a whole number that
// 32 bits hold is no key.
int gre_key(const tx::TunnelBlock &k, const cJSON *node)
{
    // The category is tested before the type, so a malformed key cannot fail a request that would
    // not print it.
    if (!k.whole() || !node)
        return 0;
    if (!tx::is_whole_in(node, -2147483648.0, 4294967296.0))
        return tx::bad_type(k.out(), node, "integer");
    // Converting a double to an integer type that cannot hold it is undefined in C++, so the range
    // is split at 2^31. Below that the value goes through int32_t, and -1 becomes 4294967295. From
    // there up, 2^31 is taken off before the conversion and added back after: 3000000000 gives
    // 852516352, then 3000000000 again.
    const double value = node->valuedouble;
    const std::uint32_t key = value < 2147483648.0 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(value))
                                                   : 2147483648u + static_cast<std::uint32_t>(value - 2147483648.0);
    return BLINE(k.blk(), "key %u", key);
}

int tunnel_source(const tx::TunnelBlock &k, const cJSON *node)
{
    if (!k.selects(addresses))
        return 0;
    // An absent member leaves vrf null and prints no row, while a member of a wrong type fails the
    // tunnel. The default namespace is written without a name, as the bare "tunnel-source".
    const char *vrf;
    if (tx::string_of(k.out(), node, vrf))
        return -1;
    if (!vrf)
        return 0;
    return lh_netns_is_default(vrf) ? BLINE(k.blk(), "tunnel-source") : BLINE(k.blk(), "tunnel-source vrf %s", vrf);
}

// The members of "nhrp", found in one pass over it (the commonest first).
enum NhrpKey : std::size_t {
    // The same scheme as GreKey: indexes first, their count last.
    holding_time,
    nhrp_nhses,
    nhrp_enable,
    group,
    secret_key,
    redirect,
    shortcut,
    nhrp_group_maps_key,
    nhrp_maps,
    multicast_maps,
    nhrp_vpns,
    multicast_dynamic,
    multicast_nhs,
    nhrp_keys
};

constexpr tx::KeyTable<nhrp_keys> nhrp_key_table{{
    {holding_time, "holding-time"},
    {nhrp_nhses, "nhrp-nhses"},
    {nhrp_enable, "enable"},
    {group, "group"},
    {secret_key, "secret"},
    {redirect, "redirect"},
    {shortcut, "shortcut"},
    {nhrp_group_maps_key, "nhrp-group-maps"},
    {nhrp_maps, "nhrp-maps"},
    {multicast_maps, "multicast-maps"},
    {nhrp_vpns, "nhrp-vpns"},
    {multicast_dynamic, "multicast-dynamic"},
    {multicast_nhs, "multicast-nhs"},
}};

using NhrpMembers = tx::Members<nhrp_keys>;

// One NHRP list (the member `key` of "nhrp", null when absent): an object of
// objects, each member printed by `print`.
template <class Print>
int nhrp_list(const tx::TunnelBlock &k, const cJSON *list, const char *key, bool (*names)(const char *), Print print)
{
    // The names test runs on every member before its printer, because the key is copied into the
    // command line as it stands; a key of another form would give a different command. One bad key
    // fails the list, even where its member would have printed nothing.
    return tx::for_each_keyed_member(k.out(), list, key, key, [&](const cJSON *member) {
        // The key is the object of the member's command.
        if (!names(member->string))
            return tx::bad_key(k.out(), key, member);
        return print(member);
    });
}

bool is_address(const char *key)
{
    return tx::has_form(key, tx::Form::address);
}

// A protocol address and the NBMA address it maps to, one blank apart.
bool is_address_pair(const char *key)
{
    // The split is at the first blank, so "A B" is tested as "A" and "B", and a further blank
    // stays in the second part for is_address to judge. A key without a blank is no pair. The
    // temporary string lives until the end of the full expression, which keeps its c_str() valid
    // during the call.
    const char *blank = std::strchr(key, ' ');
    return blank && is_address(std::string(key, blank).c_str()) && is_address(blank + 1);
}

// Makes no category test of its own: print_nhrp calls it both for QoS alone and among the
// whole-tunnel rows.
int nhrp_group_maps(const tx::TunnelBlock &k, const NhrpMembers &nhrp)
{
    return nhrp_list(k, nhrp[nhrp_group_maps_key], "nhrp-group-maps", tx::is_word, [&](const cJSON *map) {
        const char *policy;
        if (tx::get_string(k.out(), map, "policy", policy))
            return -1;
        // A group without its policy map has no command to give.
        return policy ? BLINE(k.blk(), "ip nhrp map group %s service-policy output %s", map->string, policy) : 0;
    });
}

// QoS alone prints the group maps; every other row is a whole-tunnel row.
int print_nhrp(const tx::TunnelBlock &k, const cJSON *node)
{
    const bool whole_tunnel = k.whole();
    if (!whole_tunnel && k.category() != CATEGORY_QOS)
        return 0;
    // An absent "nhrp" and one that is no object are treated alike: no rows and no failure.
    if (!cJSON_IsObject(node))
        return 0;
    const NhrpMembers nhrp(node, nhrp_key_table);
    if (!whole_tunnel)
        return nhrp_group_maps(k, nhrp);
    const tx::Block &blk = k.blk();
    TRY(k.text(nhrp[group], "ip nhrp attribute group %s"));
    // The password sits one level down, in an object. A "secret" of a wrong type fails the tunnel,
    // and an absent one only skips the row.
    const cJSON *secret = nhrp[secret_key];
    if (tx::object_of(k.out(), secret))
        return -1;
    if (secret)
        TRY(blk.text(secret, "password", "ip nhrp authentication encrypted %s"));
    TRY(k.integer(nhrp[holding_time], "ip nhrp holding-time %d"));
    TRY(k.toggle(nhrp[redirect], "ip nhrp redirect", "no ip nhrp redirect"));
    TRY(k.toggle(nhrp[shortcut], "ip nhrp shortcut", "no ip nhrp shortcut"));
    TRY(nhrp_group_maps(k, nhrp));
    TRY(nhrp_list(k, nhrp[nhrp_maps], "nhrp-maps", is_address_pair,
                  [&](const cJSON *m) { return BLINE(blk, "ip nhrp map %s", m->string); }));
    // For these address lists the key alone makes the command; the content of the member is not
    // read here.
    TRY(nhrp_list(k, nhrp[nhrp_nhses], "nhrp-nhses", is_address,
                  [&](const cJSON *m) { return BLINE(blk, "ip nhrp nhs %s", m->string); }));
    TRY(nhrp_list(k, nhrp[multicast_maps], "multicast-maps", is_address,
                  [&](const cJSON *m) { return BLINE(blk, "ip nhrp multicast %s", m->string); }));
    TRY(nhrp_list(k, nhrp[nhrp_vpns], "nhrp-vpns", tx::is_word, [&](const cJSON *vpn) {
        const char *mode;
        if (tx::get_string(k.out(), vpn, "mode", mode))
            return -1;
        // Unlike a group map without its policy, a VPN without a mode still has a command, and
        // only the last word is dropped.
        return mode ? BLINE(blk, "ip nhrp ipsec %s %s", vpn->string, mode)
                    : BLINE(blk, "ip nhrp ipsec %s", vpn->string);
    }));
    TRY(k.toggle(nhrp[multicast_dynamic], "ip nhrp multicast dynamic", "no ip nhrp multicast dynamic"));
    TRY(k.toggle(nhrp[multicast_nhs], "ip nhrp multicast nhs", "no ip nhrp multicast nhs"));
    return k.toggle(nhrp[nhrp_enable], "ip nhrp enable", "no ip nhrp enable");
}

// The order of the calls is the order of the printed lines, so moving one changes the text. Rows
// that pass a further Ids argument, such as addresses or multiwan, belong to narrower categories
// too.
int print_gre_rows(const tx::TunnelBlock &k)
{
    // Asked once, so that the multipoint row and the NHRP block cannot disagree within one tunnel.
    const bool dmvpn = feature_is_supported("DMVPN");
    const GreMembers m(k.iface(), gre_key_table);
    TRY(k.text(m[vrf_instance], "ip vrf forwarding %s", tx::vrf_rows));
    TRY(k.description(m[description]));
    TRY(k.toggle(m[local_csum], "local checksum", "no local checksum"));
    TRY(k.toggle(m[remote_csum], "remote checksum", "no remote checksum"));
    // Printed apart from the k.integer rows, which use %d: the upper half of the key's range would
    // not fit a signed number.
    TRY(gre_key(k, m[key_key]));
    TRY(k.integer(m[ttl], "ttl %d"));
    TRY(k.integer(m[dscp], "dscp %d"));
    TRY(k.integer(m[mtu], "mtu %d"));
    if (dmvpn)
        TRY(k.toggle(m[multipoint], "multipoint", "no multipoint"));
    TRY(k.integer(m[load_average], "load-average %d"));
    TRY(k.toggle(m[history_statistic], "history statistics", "no history statistics"));
    TRY(k.integer(m[keepalive_timeout], "keepalive timeout %d"));
    TRY(k.integer(m[keepalive_ipsec_timeout], "keepalive timeout ipsec %d"));
    TRY(k.integer(m[keepalive_retries], "keepalive retries %d"));
    TRY(k.text(m[keepalive_dst_address], "keepalive dst-address %s"));
    TRY(k.integer(m[keepalive_link_timeo], "keepalive dhcp link-timeout %d"));
    TRY(k.member_keys(m[depend_ifaces], "keepalive dhcp dependent-interface %s"));
    TRY(k.toggle(m[keepalive_enable], "keepalive enable", "no keepalive enable"));
    // The four members are told apart by position alone: zone, firewall, netflow, sflow.
    TRY(k.security_rows({m[security_zone], m[firewall_disable], m[netflow_enable], m[sflow_enable]}));
    TRY(tunnel_source(k, m[tunnel_source_key]));
    TRY(k.text(m[mode], "mode %s"));
    TRY(k.text(m[local_interface], "local interface %s"));
    TRY(k.text(m[local_address_xauth], "local address xauth %s"));
    TRY(k.integer(m[bridge_group], "bridge-group %d", tx::bridge_rows));
    TRY(k.text(m[local_address], "local address %s", addresses));
    TRY(k.text(m[remote_address], "remote address %s", addresses));
    TRY(k.text(m[data_ip], "remote address xauth %s data-ip"));
    TRY(k.text(m[management_ip], "remote address xauth %s management-ip"));
    // Takes no member from m, unlike the rows around it.
    TRY(k.ip_by_name("can't parse ip interface\n", tx::mpls_rows));
    TRY(k.toggle(m[pmtu_disc_disable], "ip path-mtu-discovery disable", "no ip path-mtu-discovery disable"));
    TRY(k.toggle(m[ignore_df], "ip dont-fragment-bit ignore", "no ip dont-fragment-bit ignore"));
    // The second argument is what tells the two calls apart, 0 for "wan" and 1 for "ipv6_wan";
    // their error line is the same.
    TRY(k.wan(m[wan], 0, "can't parse interface wan\n", multiwan));
    TRY(k.wan(m[ipv6_wan], 1, "can't parse interface wan\n", multiwan));
    TRY(k.qos(m[qos], 0, "error parse qos in gre tunnel\n", tx::qos_rows));
    // Not limited to the whole tunnel here, because print_nhrp tests the category itself: a QoS
    // request gets the group maps right after the qos rows.
    if (dmvpn)
        TRY(print_nhrp(k, m[nhrp_key]));
    TRY(k.toggle(m[snmp_init_trap], "snmp init-trap", "no snmp init-trap"));
    TRY(k.spanning_tree(m[spanning_tree], tx::stp_rows));
    // Stays last, after the settings of the tunnel.
    TRY(k.toggle(m[enable], "enable", "no enable"));
    return 0;
}

}  // namespace

namespace tx {

// For callers in C++, who may already hold the tunnel's interface descriptor and pass it on as
// parsed.
int gre_tunnel(const TunnelArgs &args, const cJSON *tunnel, const iface_desc *parsed)
{
    return print_tunnel("parse_gre_tunnel", "gres", args, whole, tunnel, print_gre_rows, parsed);
}

}  // namespace tx

// The C entry point. The braces fill TunnelArgs by position, with tunnel left out of the sequence
// and passed separately, so a change to the order of its fields must be matched here.
extern "C" int parse_gre_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                const cJSON *root_json, int category, int print_vrrp_version)
{
    return tx::gre_tunnel({num_space, print_func, cookie, root_json, category, print_vrrp_version}, tunnel);
}
