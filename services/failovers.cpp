// The failover links between two routers, at most one per VRF, printed as
// "ip failover" blocks sorted by VRF name and closed by one empty line.
#include <algorithm>
#include <cstring>
#include <vector>

#include "services/vrf_sources.h"

namespace {

using namespace tx;

// Byte order of the VRF names; keys are unique within an object, so there are no ties.
bool failovers_comp(const cJSON *a, const cJSON *b)
{
    return std::strcmp(key_of(a), key_of(b)) < 0;
}

int parse_failover(int num_space, const cJSON *failover, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(vrf_header(out, num_space, "failovers", failover, "ip failover"));
    TRY(json_print_ip_source_attr(num_space + 1, failover, print_func, cookie, "local"));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(rows.text(failover, "remote-address", "remote-address %s"));
    TRY(rows.text(failover, "remote-object-group", "remote-address object-group %s"));
    TRY(rows.text(failover, "multicast-address", "multicast-address %s"));
    TRY(rows.any_integer(failover, "multicast-group", "multicast-group %d"));
    TRY(rows.any_integer(failover, "vrrp-group", "vrrp-group %d"));
    return PRINT(out, num_space, "exit");
}

}  // namespace

extern "C" {

int parse_failovers(int num_space, const cJSON *failovers_json, config_print_cb print_func, void *cookie,
                    void *filter_ptr)
{
    (void)filter_ptr;
    REQUIRE_ARG(cookie, "cookie");
    REQUIRE_ARG(print_func, "print_func");
    if (!failovers_json)
        return 0;
    const Out out = TX_OUT(print_func, cookie);
    if (check_object(out, failovers_json))
        return -1;
    // Every member is tested before anything is printed. The data model holds
    // at most 33 links; more are printed all the same rather than dropped.
    std::vector<const cJSON *> failovers;
    const cJSON *failover;
    cJSON_ArrayForEach(failover, failovers_json)
    {
        if (check_object(out, failover))
            return -1;
        failovers.push_back(failover);
    }
    std::sort(failovers.begin(), failovers.end(), failovers_comp);
    for (const cJSON *link : failovers)
        TRY(parse_failover(num_space, link, print_func, cookie));
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
