// One WireGuard remote-access server block with its peers. The keys print as
// the document holds them; the peers' pre-shared key after "encrypted".
#include <cstdint>

#include "core/scan.h"
#include "vpn/vpn_lines.h"

namespace {

// The address that the server takes must come whole: an address without its
// prefix length fails the server, with no line of its own.
int print_local_address(const tx::Block &body, const cJSON *server)
{
    const cJSON *local;
    const char *address;
    const cJSON *prefix_len;
    if (tx::get_object(body.out(), server, "local-address", local))
        return -1;
    // An absent local address is allowed; the stricter test below applies once the object exists.
    if (!local)
        return 0;
    if (tx::get_string(body.out(), local, "address", address) ||
        tx::get_number(body.out(), local, "prefix_len", prefix_len))
        return -1;
    if (!address || !prefix_len)
        return -1;
    return BLINE(body, "local-address %s/%d", address, prefix_len->valueint);
}

int print_access_addresses(const tx::Block &body, const cJSON *peer)
{
    const cJSON *access = tx::find_member(peer, "access-addresses");
    const char *data_type, *data;
    if (tx::get_string(body.out(), access, "data_type", data_type) || tx::get_string(body.out(), access, "data", data))
        return -1;
    // Type and data make sense only together, so if either is missing the line is left out and the
    // peer still prints.
    return data_type && data ? BLINE(body, "access-addresses %s %s", data_type, data) : 0;
}

int parse_wireguard_peers(int num_space, const cJSON *peers, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, peers))
        return -1;
    // Peers are blocks inside the server's block: `num_space` is the server's body level, used for
    // "peer" and its "exit", and the peer's own lines go one deeper.
    int level = num_space + 1;
    const tx::Block body(out, &level);
    const cJSON *peer;
    cJSON_ArrayForEach(peer, peers)
    {
        // The peer's number is its key; the block header takes nothing else.
        int number;
        // Accepts 0 up to INT32_MAX, so "7" gives "peer 7" while "-1" is refused. The scan comes
        // before the header, so a bad key opens no block, though peers before it have already been
        // printed.
        if (!tx::scan_int(tx::key_of(peer), 0, INT32_MAX, number))
            return tx::bad_key(out, "peers", peer);
        TRY(PRINT(out, num_space, "peer %d", number));
        TRY(body.description(peer));
        TRY(print_access_addresses(body, peer));
        // The pre-shared key is an object, of which just "password" is read; the line carries no
        // type, unlike the password of an OpenVPN PFX file.
        TRY(body.text(tx::find_member(peer, "preshared-key"), "password", "pre-shared-key encrypted %s"));
        TRY(body.text(peer, "public-key", "public-key %s"));
        TRY(body.boolean(peer, "enable", "enable", "no enable"));
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_security_remote_access_wireguard(int num_space, const cJSON *server, config_print_cb print_func,
                                           void *cookie)
{
    REQUIRE_ARG(server, "wireguard_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    // Tested here because servers() is called with `checked` false for this kind.
    if (tx::check_object(out, server))
        return -1;
    tx::vpn::NamedBlock k(out, num_space);
    // Prints the header and stores the name, so it must come before the body lines.
    TRY(OPEN_NAMED(k, server, "wireguard-servers", "remote-access wireguard %s"));
    const tx::Block &body = k.body();
    TRY(body.description(server));
    TRY(body.integer(server, "mtu", "mtu %d"));
    TRY(tx::vpn::prefix_line(body, server, "network", "network %s/%d"));
    TRY(body.toggle(server, "firewall_disable", "ip firewall disable", "no ip firewall disable"));
    TRY(body.text(server, "vrf-instance", "ip vrf forwarding %s"));
    TRY(body.integer(server, "port", "port %d"));
    // Unlike "network", which is simply left out when incomplete, an incomplete local address
    // stops the server at this point.
    TRY(print_local_address(body, server));
    TRY(body.text(server, "private-key", "private-key %s"));
    TRY(body.text(server, "security-zone", "security-zone %s"));
    // The peers' blocks, each with its own "exit", must come before k.close() so that they stay
    // nested in the server.
    TRY(tx::vpn::member_printer(body, server, "peers", parse_wireguard_peers, "can't parse wireguard peers"));
    TRY(body.boolean(server, "enable", "enable", "no enable"));
    TRY(k.close());
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
