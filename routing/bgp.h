// What the BGP instance printer and the printer of its peers share.
#pragma once

#include "core/print.h"

namespace tx {

// "timers error-wait E M", printed only when both members are there; both must be numbers.
int print_error_wait(const Block &blk, const cJSON *node);

// The peer groups, neighbours, listen ranges and aggregate addresses of one
// instance, each a block at `level`; the failure line of each block is logged
// under the name of `out`.
int print_bgp_peers(const Out &out, int level, const cJSON *instance);

}  // namespace tx
