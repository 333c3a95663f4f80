// A WireGuard tunnel: its own address and keys, and one nested "peer" block
// per peer. It calls no attribute group of the interfaces but the description.
#include <climits>

#include "core/scan.h"
#include "tunnels/kinds.h"
#include "tunnels/tunnel_block.h"

namespace {

constexpr tx::Ids whole{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_WIREGUARD};

// "ip address A/L" from {"address", "prefix_len"}; a half-given address fails
// without a line of its own.
int print_address(const tx::TunnelBlock &k)
{
    const cJSON *address = tx::find_member(k.iface(), "address");
    if (!address)
        return 0;
    const cJSON *text = tx::find_member(address, "address");
    if (!text)
        return -1;
    const char *value;
    if (tx::check_text(k.out(), text, value))
        return -1;
    const cJSON *length;
    if (tx::get_number(k.out(), address, "prefix_len", length))
        return -1;
    if (!length)
        return -1;
    return BLINE(k.blk(), "ip address %s/%d", value, length->valueint);
}

// One peer's lines, one level below its "peer" line.
int print_peer(const tx::Block &blk, const cJSON *peer)
{
    const tx::Out &out = blk.out();
    TRY(blk.description(peer));
    const cJSON *access = tx::find_member(peer, "access-addresses");
    const cJSON *data_type = tx::find_member(access, "data_type");
    const cJSON *data = tx::find_member(access, "data");
    if (data_type && data) {
        const char *type_text, *data_text;
        if (tx::check_text(out, data_type, type_text) || tx::check_text(out, data, data_text))
            return -1;
        TRY(BLINE(blk, "access-addresses %s %s", type_text, data_text));
    }
    TRY(blk.text(peer, "remote_address", "remote address %s"));
    TRY(blk.integer(peer, "remote_port", "remote port %d"));
    TRY(blk.text(tx::find_member(peer, "preshared-key"), "password", "pre-shared-key encrypted %s"));
    TRY(blk.text(peer, "public-key", "public-key %s"));
    TRY(blk.integer(peer, "keepalive", "keepalive timeout %d"));
    return blk.boolean(peer, "enable", "enable", "no enable");
}

// Peers in document order, each a "peer <number>" block closed at its own
// level; the lines report under this function's own name.
int parse_wireguard_peers(const tx::TunnelBlock &k, const cJSON *peers)
{
    const tx::Out out{k.out().print_func, k.out().cookie, __func__};
    if (tx::check_object(out, peers))
        return -1;
    const int level = k.state().level;
    for (const cJSON *peer = peers->child; peer; peer = peer->next) {
        // The number heads the peer's block, so the key must be one.
        int number;
        if (!tx::scan_int(tx::key_of(peer), 0, INT_MAX, number))
            return tx::bad_key(out, "peers", peer);
        TRY(PRINT(out, level, "peer %d", number));
        int inner = level + 1;
        TRY(print_peer(tx::Block(out, &inner), peer));
        TRY(PRINT(out, level, "exit"));
    }
    return 0;
}

int print_peers(const tx::TunnelBlock &k)
{
    const cJSON *peers = tx::find_member(k.iface(), "peers");
    if (!peers)
        return 0;
    CALL_IN(k.out().func, parse_wireguard_peers(k, peers), "can't parse wireguard peers");
    return 0;
}

int print_wireguard_rows(const tx::TunnelBlock &k)
{
    TRY(k.description());
    TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
    TRY(k.integer("mtu", "mtu %d"));
    TRY(k.integer("port", "port %d"));
    TRY(k.text("security-zone", "security-zone %s", {CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES}));
    TRY(k.toggle("firewall_disable", "ip firewall disable", "no ip firewall disable", {CATEGORY_SECURITY}));
    TRY(k.text("private-key", "private-key %s"));
    if (k.whole())
        TRY(print_address(k));
    TRY(k.integer("load-average", "load-average %d"));
    TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    if (k.whole())
        TRY(print_peers(k));
    TRY(k.toggle("enable", "enable", "no enable"));
    return 0;
}

}  // namespace

namespace tx {

int wireguard_tunnel(const TunnelArgs &args, const cJSON *tunnel)
{
    return print_tunnel("parse_wireguard_tunnel", "wireguards", args, whole, tunnel, print_wireguard_rows, nullptr,
                        Root::unread);
}

}  // namespace tx

extern "C" int parse_wireguard_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                      const cJSON *root_json, int category, int)
{
    return tx::wireguard_tunnel({num_space, print_func, cookie, root_json, category, 0}, tunnel);
}
