// The cluster of routers sharing one configuration: its interfaces, its
// management address and its member units.
#include <climits>

#include "core/print.h"
#include "core/scan.h"

namespace {

using namespace tx;

// The member's key is the unit number as text. scan_int only checks that it is a whole number from
// 0 to INT_MAX; the line prints the key itself, so `number` goes no further. A bad key is refused
// before "unit" is printed, so no block is left open by it.
int print_cluster_unit(int num_space, const cJSON *unit, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    int number;
    if (!scan_int(key_of(unit), 0, INT_MAX, number))
        return bad_key(out, "units", unit);
    TRY(PRINT(out, num_space, "unit %s", key_of(unit)));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(rows.text(unit, "mac-address", "mac-address %s"));
    return PRINT(out, num_space, "exit");
}

int prefix_line(const Block &rows, const cJSON *cluster)
{
    const cJSON *prefix;
    if (get_object(rows.out(), cluster, "mgmt-ip-prefix", prefix))
        return -1;
    if (!prefix)
        return 0;
    const cJSON *address = find_member(prefix, "address"), *length = find_member(prefix, "prefix_len");
    // Both halves are required; a prefix without one is refused without a line.
    if (!address || !length)
        return -1;
    const char *address_text;
    // Both types are checked before the line uses them: `address_text` is set here, and `valueint`
    // is read only from a member that passed as a number.
    if (check_text(rows.out(), address, address_text) || check_number(rows.out(), length))
        return -1;
    return BLINE(rows, "management ip prefix %s/%d", address_text, length->valueint);
}

}  // namespace

extern "C" {

int parse_cluster(int num_space, const cJSON *cluster, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(cluster, "cluster");
    REQUIRE_ARG(print_func, "print_func");
    const Out out = TX_OUT(print_func, cookie);
    TRY(PRINT(out, num_space, "cluster"));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(rows.text(cluster, "cluster-interface", "cluster-interface %s"));
    TRY(rows.text(cluster, "cluster-master-interface", "cluster-master-interface %s"));
    TRY(rows.text(cluster, "external-network-interface", "external-network-interface %s"));
    TRY(rows.text(cluster, "internal-network-interface", "internal-network-interface %s"));
    TRY(prefix_line(rows, cluster));
    const cJSON *units;
    if (get_object(out, cluster, "units", units))
        return -1;
    const cJSON *unit;
    // Units print in document order, one level deeper than the rows of the cluster, and the first
    // one that fails ends the whole block.
    cJSON_ArrayForEach(unit, units)
    {
        if (check_object(out, unit))
            return -1;
        CALL(print_cluster_unit(num_space + 1, unit, print_func, cookie), "can't print cluster unit\n");
    }
    // The two switches come after the unit blocks, each of which has closed with its own "exit",
    // so they belong to the cluster again.
    TRY(rows.boolean(cluster, "enable", "enable", "no enable"));
    TRY(rows.boolean(cluster, "sync-config-disable", "sync config disable", "no sync config disable"));
    TRY(PRINT(out, num_space, "exit"));
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
