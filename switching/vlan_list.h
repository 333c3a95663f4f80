// The compacted VLAN list of the switching sections ("1-3,5,7-8"): items of
// runs of VLANs that follow each other, joined by commas.
#pragma once

#include <cstdio>
#include <string>

#include "core/print.h"

namespace tx {

// The longest list the platform's command line takes: a list that reaches it is refused.
inline constexpr size_t vlan_list_limit = 4081;

// Appends one item, "%d-%d" for a run of two or more VLANs, "%d" for a single
// one, with a comma after it when the list goes on. -1 after the log line of
// `out`'s printer once the list has reached the limit.
inline int append_vlan_item(const Out &out, std::string &list, int first, int last, bool more)
{
    char item[38];
    if (first != last)
        std::snprintf(item, sizeof item, "%d-%d", first, last);
    else
        std::snprintf(item, sizeof item, "%d", last);
    list += item;
    if (more)
        list += ',';
    if (list.size() >= vlan_list_limit) {
        TX_LOG_IN(out.func, "strlen range_vlan_str = %zu\n", list.size());
        return -1;
    }
    return 0;
}

}  // namespace tx
