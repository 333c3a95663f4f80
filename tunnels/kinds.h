// The printer of each tunnel kind on the shared frame, as the tunnels
// dispatcher calls them: the exported printers are these with their
// arguments gathered, and without the dispatcher's "ip-interfaces" index.
#pragma once

#include "tunnels/tunnel_block.h"

namespace tx {

int l2tpv3_tunnel(const TunnelArgs &args, const cJSON *tunnel);
// The tunnels of numbered slots and their sub-interfaces take the descriptor
// of their name when the dispatcher parsed it already.
int gre_tunnel(const TunnelArgs &args, const cJSON *tunnel, const iface_desc *parsed = nullptr);
int tunnels_sub(const TunnelArgs &args, const cJSON *json, const iface_desc *parsed = nullptr);
int ip4ip4_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int vti_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int pptp_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int pppoe_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int l2tp_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int openvpn_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int wireguard_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int lt_tunnel(const TunnelArgs &args, const cJSON *tunnel);
int softgre_tunnel(const TunnelArgs &args, const cJSON *tunnel, const iface_desc *parsed = nullptr);

}  // namespace tx
