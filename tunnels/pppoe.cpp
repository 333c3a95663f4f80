// A PPPoE client tunnel: nearly every row type-tested, the interface that
// carries the link, NetFlow and sFlow export, and every PPP user of the tunnel.
#include <KVTfeatures.h>

#include <cstring>

#include "tunnels/client_users.h"
#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_PPPOE};

// "interface": a GRE tunnel is named as a tunnel, anything else as an interface.
int print_carrier(const tx::TunnelBlock &k)
{
    if (!k.whole())
        return 0;
    const char *name;
    if (tx::get_string(k.out(), k.iface(), "interface", name))
        return -1;
    if (!name)
        return 0;
    return std::strncmp(name, "gre", 3) == 0 ? BLINE(k.blk(), "tunnel %s", name) : BLINE(k.blk(), "interface %s", name);
}

// Every user of "pppoe-client <number> <name>" with its encrypted password.
int print_tunnel_users(const tx::TunnelBlock &k)
{
    const tx::Out &out = k.out();
    const cJSON *ppp_users;
    if (tx::get_object(out, k.root_json(), "ppp-users", ppp_users))
        return -1;
    if (!ppp_users)
        return 0;
    // The number is the key's text after "pppoe "; a key of another form owns no user.
    const char *key = k.key();
    if (std::strncmp(key, "pppoe ", 6) != 0)
        return 0;
    tx::ClientUsers users(out, ppp_users, std::string("pppoe-client ") + (key + 6));
    while (const cJSON *user = users.next()) {
        // The user name is one word of the line: another would stand for the password.
        if (!tx::is_word(users.name()))
            return tx::bad_key(out, "ppp-users", user);
        const cJSON *password = tx::find_member(user, "password");
        if (!password) {
            TX_LOG_IN(out.func, "can't parse pppoe user\n");
            return -1;
        }
        if (tx::check_object(out, password))
            return -1;
        tx::Secret secret;
        const int complete = tx::read_secret(out, password, secret);
        if (complete < 0)
            return -1;
        if (!complete) {
            TX_LOG_IN(out.func, "can't parse pppoe user password\n");
            return -1;
        }
        TRY(BLINE(k.blk(), "username %s password %s encrypted %s", users.name(), secret.type, secret.password));
    }
    return users.result();
}

int print_pppoe_rows(const tx::TunnelBlock &k)
{
    TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
    TRY(k.authentication());
    TRY(print_carrier(k));
    TRY(k.description());
    TRY(k.number("load-average", "load-average %d"));
    TRY(k.boolean("history-statistic", "history statistics", "no history statistics"));
    TRY(k.number("mtu", "mtu %d"));
    TRY(k.number("ppp-timeout-keepalive", "ppp timeout keepalive %d"));
    TRY(k.number("ppp-failure-count", "ppp failure-count %d"));
    TRY(k.text("security-zone", "security-zone %s", {CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES}));
    TRY(k.boolean("firewall_disable", "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}));
    TRY(k.netflow("can't parse netflow export", {CATEGORY_SECURITY, CATEGORY_NETFLOW}));
    if (feature_is_supported("SFLOW"))
        TRY(k.boolean("sflow_enable", "ip sflow export", "no ip sflow export", {CATEGORY_SECURITY, CATEGORY_SFLOW}));
    TRY(k.boolean("ignore-default-route", "ignore default-route", "no ignore default-route"));
    TRY(k.toggle("ignore-nameserver", "ignore nameserver", "no ignore nameserver"));
    TRY(k.ip_by_name("can't parse ip interface\n", {CATEGORY_MPLS, CATEGORY_LDP}));
    if (k.whole())
        TRY(print_tunnel_users(k));
    TRY(k.boolean("mppe-enable", "encryption mppe", "no encryption mppe"));
    TRY(k.boolean("enable", "enable", "no enable"));
    TRY(k.qos(0, "can't parse interfaces qos", {CATEGORY_QOS}));
    TRY(k.wan("wan", 0, "can't parse interface wan\n", {CATEGORY_MULTIWAN}));
    return 0;
}

}  // namespace

namespace tx {

int pppoe_tunnel(const TunnelArgs &args, const cJSON *tunnel)
{
    return print_tunnel("parse_pppoe_tunnel", "pppoes", args, whole, tunnel, print_pppoe_rows);
}

}  // namespace tx

extern "C" int parse_pppoe_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                  const cJSON *root_json, int category, int print_vrrp_version)
{
    return tx::pppoe_tunnel({num_space, print_func, cookie, root_json, category, print_vrrp_version}, tunnel);
}
