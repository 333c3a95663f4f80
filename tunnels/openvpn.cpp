// An OpenVPN client tunnel: its remote servers, protocol and crypto files,
// credentials and the shared attribute groups.
#include <KVTfeatures.h>
#include <network_ip.h>

#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

// Turns one OpenVPN tunnel node into configuration lines. Both entry points lead to print_tunnel,
// which checks the arguments, starts the block and runs print_openvpn_rows on it. That function
// fixes the order of the lines, and the helpers above it cover rows that need more than one member
// or a check of their own. The categories listed here ask for the whole tunnel; a row with its own
// category list can also be asked for alone.
constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_OPENVPN};

// One line per remote server, "ADDR PORT" keys in document order; the lines
// report under this function's own name.
int parse_openvpn_remotes(const tx::TunnelBlock &k, const cJSON *remotes)
{
    const tx::Out out{k.out().print_func, k.out().cookie, __func__};
    // Built on the tunnel's own state, not a fresh one, so these lines continue the block that is
    // already started, at its level and under its header.
    const tx::Block blk(out, k.state());
    if (tx::check_object(out, remotes))
        return -1;
    for (const cJSON *remote = remotes->child; remote; remote = remote->next) {
        // The object is only type-tested: address and port both come from its key, and its members
        // are not read.
        if (tx::member_object(out, "remote", remote, tx::MemberKey::shown, tx::Nl::no))
            return -1;
        network_ip_address_port_t record{};
        // One key that does not parse fails the whole tunnel; it is not skipped in favour of the
        // next remote.
        if (network_ip_parse_address_port(remote->string, &record) != 0) {
            LOG_ERR("network_ip_parse_address_port failed");
            return -1;
        }
        // 45 characters is the longest text form of an IPv6 address, plus one byte for the
        // terminator.
        char address[46] = {};
        // The line shows the address as written back from its parsed form, which may be spelled
        // differently from the key.
        if (network_ip_stringize_address(&record.address, address, sizeof address) != 0) {
            LOG_ERR("stringize ip-address failed");
            return -1;
        }
        TRY(BLINE(blk, "remote address %s port %d", address, record.port));
    }
    return 0;
}

int print_remotes(const tx::TunnelBlock &k)
{
    if (!k.whole())
        return 0;
    const cJSON *remotes = tx::find_member(k.iface(), "remotes");
    if (!remotes)
        return 0;
    // The parser logs under its own name, while this message goes out under the tunnel printer's.
    CALL_IN(k.out().func, parse_openvpn_remotes(k, remotes), "can't parse openvpn remotes");
    return 0;
}

// "bridge-group" opens the block before its type is tested.
int print_bridge_group(const tx::TunnelBlock &k)
{
    // A tunnel without a bridge group leaves before open(), so this row never gives it an empty
    // block.
    if (!k.selects({CATEGORY_BRIDGES}) || !tx::find_member(k.iface(), "bridge-group"))
        return 0;
    TRY(k.open());
    return k.number("bridge-group", "bridge-group %d", {CATEGORY_BRIDGES});
}

// The PFX file, with its encrypted password when the tunnel has a complete one.
int print_pfx(const tx::TunnelBlock &k)
{
    const tx::Out &out = k.out();
    const char *file;
    if (tx::get_string(out, k.iface(), "crypto-pfx", file))
        return -1;
    if (!file)
        return 0;
    const cJSON *password = tx::find_member(k.iface(), "crypto-pfx-password");
    if (!password)
        return BLINE(k.blk(), "crypto pfx %s", file);
    tx::Secret secret;
    const int complete = tx::read_secret(out, password, secret);
    // Zero means an incomplete secret and ends the row without a line, the file included; a
    // negative result is a failure and is passed on.
    if (complete <= 0)
        return complete;
    return BLINE(k.blk(), "crypto pfx %s password %s encrypted %s", file, secret.type, secret.password);
}

// This password is a plain string member, so it is read by text() and not by read_secret(), and
// its line has no type word.
int print_password(const tx::TunnelBlock &k)
{
    return k.blk().text(tx::find_member(k.iface(), "password"), "password", "password encrypted %s");
}

int print_openvpn_rows(const tx::TunnelBlock &k)
{
    TRY(k.description());
    TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
    TRY(k.text("security-zone", "security-zone %s", {CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES}));
    TRY(k.toggle("firewall_disable", "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}));
    TRY(print_bridge_group(k));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("route-nopull", "route-nopull", "no route-nopull"));
    TRY(k.integer("route-metric", "route-metric %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.integer("mtu", "mtu %d"));
    // The IP settings are not in the tunnel node: they are looked up by the tunnel's key in the
    // document root.
    TRY(k.ip_by_name("can't parse ip interface\n", {CATEGORY_MPLS, CATEGORY_LDP}));
    TRY(print_remotes(k));
    // The value "none" gives "no protocol", while "udp" gives "protocol udp".
    TRY(k.text_or_none("protocol", "no protocol", "protocol %s"));
    TRY(k.text("tunnel", "tunnel %s"));
    TRY(k.boolean("compression", "compression", "no compression"));
    TRY(k.text_or_none("encryption-algorithm", "no encryption algorithm", "encryption algorithm %s"));
    TRY(k.text_or_none("authentication-algorithm", "no authentication algorithm", "authentication algorithm %s"));
    TRY(k.number("keepalive", "timers keepalive %d"));
    TRY(k.number("holdtime", "timers holdtime %d"));
    TRY(k.text("crypto-ca", "crypto ca %s"));
    TRY(k.text("crypto-private-key", "crypto private-key %s"));
    TRY(k.text("crypto-cert", "crypto cert %s"));
    TRY(k.text("crypto-ta", "crypto ta %s"));
    TRY(k.text("crypto-crl", "crypto crl %s"));
    // print_pfx and print_password have no category test of their own, so this condition is what
    // keeps credentials out of a request for, say, VRF rows alone.
    if (k.whole()) {
        TRY(print_pfx(k));
        TRY(k.text("username", "username %s"));
        TRY(print_password(k));
    }
    TRY(k.boolean("tls-enable", "tls enable", "no tls enable"));
    TRY(k.toggle("ignore-nameserver", "ignore nameserver", "no ignore nameserver"));
    TRY(k.toggle("enable", "enable", "no enable"));
    TRY(k.qos(0, "can't parse interfaces qos", {CATEGORY_QOS}));
    TRY(k.wan("wan", 0, "can't parse interface wan\n", {CATEGORY_MULTIWAN}));
    TRY(k.spanning_tree({CATEGORY_SPANNING_TREE}));
    return 0;
}

}  // namespace

namespace tx {

// The first string is the name that log lines carry, whichever entry point was called; "openvpns"
// appears in the line about a bad key.
int openvpn_tunnel(const TunnelArgs &args, const cJSON *tunnel)
{
    return print_tunnel("parse_openvpn_tunnel", "openvpns", args, whole, tunnel, print_openvpn_rows);
}

}  // namespace tx

// The unnamed int is accepted and ignored. No IP index is passed, so ip_by_name falls back to
// parse_ip_interface.
extern "C" int parse_openvpn_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                    const cJSON *root_json, int category, int, int print_vrrp_version)
{
    return tx::openvpn_tunnel({num_space, print_func, cookie, root_json, category, print_vrrp_version}, tunnel);
}
