// The QoS section and its policy maps share the check line of a key scan
// and the marking lines of "set".
#pragma once

#include "core/keys.h"

namespace tx {

// The IS_NE line when a scan converted `value` values instead of `expected`; 1 then, else 0.
int report_is_ne_check_failed(const char *func, int line, const char *expression, long long value,
                              long long expected);

// "set queue" (when the model can), "set dscp", "set cos", "set ip-precedence".
int print_qos_set(const tx::Block &lines, const cJSON *set);

int parse_qos_policy_maps(int num_space, const cJSON *policy_maps, const cJSON *classes, config_print_cb print_func,
                          void *cookie, int &printed);

}  // namespace tx
