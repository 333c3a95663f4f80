// The route record that the static and the multipath route printers fill from
// one route's key and members, and the name test that picks the word "tunnel"
// for a gateway interface.
#pragma once

#include <span>
#include <string_view>

#include "core/keys.h"
#include "core/members.h"

namespace tx {

struct RouteRecord {
    char prefix[50];
    char vrf[32];     // empty for the default VRF
    char metric[4];   // empty for none ("0")
    char gateway[128];
    int track_id;     // 0 for none
    char unit[12];    // empty for none ("0"), or when the gateway interface names its unit
    char name[32];
};

// The interface names that a gateway calls a tunnel, by their first letters.
// The two printers keep two lists: WireGuard is a tunnel to the single static
// routes only.
inline constexpr std::string_view static_route_tunnels[] = {"vti", "gre", "lt", "pppoe", "ip4ip4", "openvpn",
                                                            "wireguard"};
inline constexpr std::span<const std::string_view> multipath_route_tunnels =
    std::span(static_route_tunnels).first(6);

inline bool names_tunnel(const char *name, std::span<const std::string_view> tunnels)
{
    const std::string_view text(name);
    for (std::string_view start : tunnels)
        if (text.substr(0, start.size()) == start)
            return true;
    return false;
}

}  // namespace tx
