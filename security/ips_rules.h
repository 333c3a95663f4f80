// One user-defined intrusion-prevention rule, printed for its category.
#pragma once

#include "core/keys.h"

namespace tx {

int parse_rule(int num_space, const cJSON *rule, unsigned int number, config_print_cb print_func, void *cookie);

}  // namespace tx
