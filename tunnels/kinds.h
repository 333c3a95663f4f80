// The printer of each tunnel kind on the shared frame, as the tunnels
// dispatcher calls them: the exported printers are these with their
// arguments gathered, and without the dispatcher's "ip-interfaces" index.
#pragma once

#include "tunnels/tunnel_block.h"

namespace tx {

int l2tpv3_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int gre_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int tunnels_sub(const TunnelArgs &args, const cJSON *json);
int ip4ip4_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int vti_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int pptp_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int pppoe_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int l2tp_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int openvpn_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int wireguard_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int lt_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int softgre_tunnel(const TunnelArgs &args, const cJSON *tunnel);

}  // namespace tx
