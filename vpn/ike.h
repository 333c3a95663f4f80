// The IKE section's gateway blocks, printed by the IKE printer one gateway at a
// time, with the traffic selectors of the "subnets" collection.
#pragma once

#include <KVTconfig.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "core/print.h"

namespace tx::ike {

// The traffic selectors by gateway and side, parsed once per IKE call: every
// gateway block would otherwise parse every key of "subnets" again. A member
// that is no object fails every gateway block at the point the walk of the
// collection would meet it, so the index stops there and remembers it.
class Selectors {
public:
    explicit Selectors(const cJSON *subnets) : subnets_(subnets) {}

    const cJSON *node() const { return subnets_; }
    // The selectors of one gateway and side in document order; `bad` is the
    // first member that is no object (null when there is none).
    const std::vector<KVTconfig_ike_subnet> &of(const char *gateway, int side, const cJSON *&bad);

private:
    void build();

    const cJSON *subnets_;
    bool built_ = false;
    const cJSON *bad_ = nullptr;
    std::unordered_map<std::string, std::vector<KVTconfig_ike_subnet>> by_gateway_side_;
    std::vector<KVTconfig_ike_subnet> none_;
};

int parse_security_ike_gateway(int num_space, Selectors &subnets, const cJSON *gateway, config_print_cb print_func,
                               void *cookie, int *printed);

}  // namespace tx::ike
