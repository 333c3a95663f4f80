// The PPTP and L2TP client tunnels: twins with the same frame, categories
// and rows, and the same lookup of their PPP user; the L2TP client drops
// MPPE and adds its IPsec rows and port.
#include <KVTfeatures.h>

#include <cctype>
#include <climits>
#include <string>

#include "core/keys.h"
#include "tunnels/client_users.h"
#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

// Prints a PPTP or an L2TP client tunnel from one row list, instantiated once for each value of
// this type. Each C entry point packs its arguments and calls the matching tx function, which
// gives print_tunnel the category set and row function of its kind. The user name and password are
// not in the tunnel node: the number in the tunnel's key leads to them in the document's
// "ppp-users".
enum class Twin { pptp, l2tp };

// Two sets that differ only in the last category, so a request for PPTP tunnels does not count as
// a whole-tunnel request for an L2TP one, nor the reverse.
constexpr tx::Ids pptp_whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_PPTP};
constexpr tx::Ids l2tp_whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_L2TP};

// The user name as the platform scans it: the first word, at most 31 characters.
std::string user_word(const char *rest)
{
    // The cast is needed because isspace is undefined for negative values, which a plain char can
    // hold for bytes above 127. The terminator is not a space, so the loop stops at the end of the
    // text.
    while (std::isspace(static_cast<unsigned char>(*rest)))
        ++rest;
    std::string word;
    // "user1 extra" gives "user1", a 40-character word is cut to its first 31, and a blank name
    // gives an empty word, which the caller skips.
    while (*rest && !std::isspace(static_cast<unsigned char>(*rest)) && word.size() < 31)
        word += *rest++;
    return word;
}

// The first user of the tunnel in "ppp-users", with its encrypted password.
int print_tunnel_user(const tx::TunnelBlock &k, Twin twin)
{
    const tx::Out &out = k.out();
    const cJSON *ppp_users;
    if (tx::get_object(out, k.root_json(), "ppp-users", ppp_users))
        return -1;
    // Without "ppp-users" the row ends quietly before the key is examined, so an unusable number
    // is an error only when there are users to search.
    if (!ppp_users)
        return 0;
    const bool pptp = twin == Twin::pptp;
    // Wider than int because the accepted range goes up to UINT_MAX.
    long long number;
    if (!tx::scan_keyed_int(k.key(), pptp ? "pptp" : "l2tp", 0, UINT_MAX, number)) {
        if (pptp)
            TX_LOG_IN(out.func, "can't parse pptp identificator\n");
        else
            TX_LOG_IN(out.func, "can't parse l2tp identificator\n");
        return -1;
    }
    // For number 7 the users searched are those of "pptp-client 7" or "l2tp-client 7".
    tx::ClientUsers users(out, ppp_users, (pptp ? "pptp-client " : "l2tp-client ") + std::to_string(number));
    // Only blank names move the loop on; the first user with a name ends it, either with its line
    // or with a failure.
    while (const cJSON *user = users.next()) {
        const std::string name = user_word(users.name());
        if (name.empty())
            continue;
        tx::Secret secret;
        const int complete = tx::read_secret(out, tx::find_member(user, "password"), secret);
        if (complete < 0)
            return -1;
        // Unlike in print_psk, an incomplete secret is an error here and fails the tunnel.
        if (!complete) {
            if (pptp)
                TX_LOG_IN(out.func, "can't parse pptp user\n");
            else
                TX_LOG_IN(out.func, "can't parse l2tp user\n");
            return -1;
        }
        return BLINE(k.blk(), "username %s password %s encrypted %s", name.c_str(), secret.type, secret.password);
    }
    // Reached when no user had a usable name; the walk's own result is returned, not a fixed 0.
    return users.result();
}

// The L2TP client's pre-shared key, when both its members are there.
int print_psk(const tx::TunnelBlock &k)
{
    tx::Secret psk;
    const int complete = tx::read_secret(k.out(), tx::find_member(k.iface(), "ipsec-authentication-psk"), psk);
    // An incomplete key (0) leaves the line out without a message, and a negative result fails the
    // tunnel.
    if (complete <= 0)
        return complete;
    return BLINE(k.blk(), "ipsec authentication pre-shared-key %s encrypted %s", psk.type, psk.password);
}

// Taking the kind as a template argument gives both instantiations the plain TunnelRows signature,
// so print_tunnel can call either through its function pointer.
template <Twin twin>
int print_client_rows(const tx::TunnelBlock &k)
{
    constexpr bool l2tp = twin == Twin::l2tp;
    TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
    TRY(k.text("security-zone", "security-zone %s", {CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES}));
    TRY(k.toggle("firewall_disable", "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}));
    TRY(k.authentication());
    TRY(k.description());
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.number("ppp-timeout-keepalive", "ppp timeout keepalive %d"));
    TRY(k.number("ppp-failure-count", "ppp failure-count %d"));
    TRY(k.ip_by_name("can't parse ip interface\n", {CATEGORY_MPLS, CATEGORY_LDP}));
    // print_tunnel_user tests no category itself, so the condition has to stay here.
    if (k.whole())
        TRY(print_tunnel_user(k, twin));
    TRY(k.text("remote-address", "remote address %s"));
    if (!l2tp)
        TRY(k.toggle("mppe-enable", "encryption mppe", "no encryption mppe"));
    TRY(k.toggle("ignore-default-route", "ignore default-route", "no ignore default-route"));
    TRY(k.toggle("ignore-nameserver", "ignore nameserver", "no ignore nameserver"));
    // print_psk relies on this condition too, as it prints without testing the category.
    if (l2tp && k.whole()) {
        TRY(k.text_or_none("ipsec-authentication-method", "no ipsec authentication method",
                           "ipsec authentication method %s"));
        TRY(print_psk(k));
        TRY(k.toggle("ipsec-ike-rekey", "ipsec ike rekey enable", "no ipsec ike rekey enable"));
        // One line per member key, values unread: members "p1" and "p2" give "ipsec ike proposal
        // p1" and "ipsec ike proposal p2". With untested, a value that is not an object is not
        // refused.
        TRY(k.member_keys("ike-proposals", "ipsec ike proposal %s", tx::TunnelBlock::Members::untested));
        TRY(k.member_keys("ipsec-proposals", "ipsec proposal %s", tx::TunnelBlock::Members::untested));
        TRY(k.integer("port", "port %d"));
    }
    TRY(k.toggle("enable", "enable", "no enable"));
    TRY(k.qos(0, "can't parse interfaces qos", {CATEGORY_QOS}));
    TRY(k.wan("wan", 0, "can't parse interface wan\n", {CATEGORY_MULTIWAN}));
    return 0;
}

}  // namespace

namespace tx {

int pptp_tunnel(const TunnelArgs &args, const cJSON *tunnel)
{
    return print_tunnel("parse_pptp_tunnel", "pptps", args, pptp_whole, tunnel, print_client_rows<Twin::pptp>);
}

int l2tp_tunnel(const TunnelArgs &args, const cJSON *tunnel)
{
    return print_tunnel("parse_l2tp_tunnel", "l2tps", args, l2tp_whole, tunnel, print_client_rows<Twin::l2tp>);
}

}  // namespace tx

extern "C" {

// The unnamed int is ignored here and in the L2TP entry point, and neither passes an IP index.
int parse_pptp_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                      const cJSON *root_json, int category, int, int print_vrrp_version)
{
    return tx::pptp_tunnel({num_space, print_func, cookie, root_json, category, print_vrrp_version}, tunnel);
}

int parse_l2tp_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                      const cJSON *root_json, int category, int, int print_vrrp_version)
{
    return tx::l2tp_tunnel({num_space, print_func, cookie, root_json, category, print_vrrp_version}, tunnel);
}

}  // extern "C"
