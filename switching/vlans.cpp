// The VLAN database: a VLAN with a name or the force-up setting gets a block
// of its own, all the others share one compacted "vlan" line.
#include <climits>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/members.h"
#include "core/print.h"
#include "core/scan.h"
#include "switching/vlan_list.h"

namespace {

// VLAN records are numbered from 1 in a table of 4096: room for 4095 VLANs.
constexpr size_t vlans_max = 4095;

struct Vlan {
    int id;
    const char *name;  // "" when absent
    bool force_up;

    bool blocked() const { return *name || force_up; }
};

int print_vlan_block(const tx::Out &out, int num_space, const Vlan &vlan, bool any_force_up_false)
{
    TRY(PRINT(out, num_space, "vlan %d", vlan.id));
    if (*vlan.name) {
        // The name is kept to 255 characters, then escaped to stay one quoted argument.
        char name[256];
        std::snprintf(name, sizeof name, "%s", vlan.name);
        const tx::Quoted quoted(name);
        if (!quoted.get()) {
            PTR_IS_NULL("name_encoded");
            return -1;
        }
        TRY(PRINT(out, num_space + 1, "name \"%s\"", quoted.get()));
    }
    if (vlan.force_up)
        TRY(PRINT(out, num_space + 1, "force-up"));
    else if (any_force_up_false)
        TRY(PRINT(out, num_space + 1, "no force-up"));
    return PRINT(out, num_space, "exit");
}

}  // namespace

extern "C" {

int parse_vlans(int num_space, const cJSON *vlans, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // Every member is read before anything is printed: a bad one leaves the section unprinted.
    std::vector<Vlan> records;
    records.reserve(std::min((size_t)cJSON_GetArraySize(vlans), vlans_max));
    bool any_force_up_false = false;
    const cJSON *member;
    cJSON_ArrayForEach(member, vlans)
    {
        if (tx::member_object(out, "interfaces", member, tx::MemberKey::hidden))
            return -1;
        const cJSON *name = tx::find_member(member, "name");
        const cJSON *force_up = tx::find_member(member, "force-up");
        if (cJSON_IsFalse(force_up))
            any_force_up_false = true;
        int id;
        if (tx::scan_key(out, "vlans", member, "vlan", INT_MIN, INT_MAX, id))
            return -1;
        const char *text = "";
        if (name && tx::check_text(out, name, text))
            return -1;
        if (records.size() == vlans_max) {
            LOG_ERR("too many 'vlans' objects, %zu at most\n", vlans_max);
            return -1;
        }
        records.push_back({id, text, cJSON_IsTrue(force_up) != 0});
    }

    std::string list;
    size_t run = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const Vlan &vlan = records[i];
        if (vlan.blocked()) {
            TRY(print_vlan_block(out, num_space, vlan, any_force_up_false));
            continue;
        }
        const bool last = i + 1 == records.size();
        if (!last && !records[i + 1].blocked() && records[i + 1].id == (long long)vlan.id + 1) {
            ++run;
            continue;
        }
        if (tx::append_vlan_item(out, list, records[i - run].id, vlan.id, !last))
            return -1;
        run = 0;
    }
    if (!list.empty()) {
        // A blocked VLAN at the end of the section leaves a comma behind.
        if (list.back() == ',')
            list.pop_back();
        TRY(PRINT(out, num_space, "vlan %s", list.c_str()));
        TRY(PRINT(out, num_space, "exit"));
    }
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
