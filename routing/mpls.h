// The L2VPN block of the MPLS section.
#pragma once

#include "core/print.h"

namespace tx {

int parse_mpls_l2vpn(int num_space, const cJSON *l2vpn, config_print_cb print_func, void *cookie);

}  // namespace tx
