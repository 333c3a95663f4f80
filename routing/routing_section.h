// The groups of the routing section that live in files of their own; each
// prints at `num_space`, sets `printed` when it printed a line and logs its
// failures under the name of `out` (the section's) unless it names its own.
#pragma once

#include "core/print.h"

namespace tx {

int print_key_chains(const Out &out, int num_space, const cJSON *routing, int &printed);

// family 0: "pls" as "ip prefix-list"; 1: "ipv6-pls" as "ipv6 prefix-list".
int print_prefix_lists(const Out &out, int num_space, const cJSON *routing, int family, int &printed);

// version 1: the IPv4 log line, the BFD timers and the IPv4 neighbours;
// version 2: the IPv6 log line and the IPv6 neighbours.
int print_bfd(const Out &out, int num_space, const cJSON *routing, int version, int &printed);

}  // namespace tx
