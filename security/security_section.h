// The groups of the security section that live in files of their own.
#pragma once

#include "core/print.h"

namespace tx {

// One firewall screen, every line at `num_space` led by `prefix` ("ip" or
// "ipv6"); sets *printed after every line taken.
int parse_security_firewall_screen(int num_space, const cJSON *screen, config_print_cb print_func, void *cookie,
                                   int *printed, const char *prefix);

}  // namespace tx
