// The spanning-tree settings of one interface, also for callers without a
// block to open (a null printed flag: the lines go at the caller's level).
#include <climits>
#include <KVTconfig.h>
#include <KVTfeatures.h>

#include <cstdio>

#include "core/keys.h"
#include "core/print.h"

namespace {

// One member of "mst"."instances"; -1 marks a value that is not given.
struct MstInstance {
    int instance = 0;
    // As -1 means "not given", a stored cost of -1 prints no line, whereas 0 is a real value and
    // is printed.
    int priority = -1;
    int cost = -1;
};

int parse_iface_mst_instance(const tx::Out &out, const cJSON *member, MstInstance &entry)
{
    // The instance number comes from the member's key, not from a field inside it. Any int is
    // accepted here, and a key that does not scan fails the whole walk.
    if (!tx::scan_keyed_int(member->string, "instance", INT_MIN, INT_MAX, entry.instance))
        return -1;
    if (const cJSON *priority = tx::find_member(member, "port-priority")) {
        if (tx::check_string(out, priority))
            return -1;
        // The stored priority is text, and the library turns it into the number that the mst line
        // prints with %d. The interface's own "priority" is printed as its text instead.
        int32_t value;
        if (KVTconfig_interfaces_stp_priority_parse(priority->valuestring, &value) != 0) {
            TX_LOG_IN(out.func, "KVTconfig_interfaces_stp_priority_parse failed");
            return -1;
        }
        entry.priority = value;
    }
    if (const cJSON *cost = tx::find_member(member, "cost")) {
        if (tx::check_number(out, cost))
            return -1;
        entry.cost = cost->valueint;
    }
    return 0;
}

// Each entry is printed before the next member is read, so one entry serves the whole walk.
int parse_iface_mst_instances(const cJSON *instances, config_print_cb print_func, void *cookie, int *level,
                              int *is_printed, const char *header)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // The instance lines may open the interface block, but never mark the enclosing section.
    const tx::Block blk(out, level, is_printed, header);
    const cJSON *member;
    cJSON_ArrayForEach(member, instances)
    {
        if (tx::check_object(out, member))
            return -1;
        // Declared inside the loop so that both fields start at -1 for each member. Otherwise a
        // member without a cost would repeat the cost of the one before it.
        MstInstance entry;
        // The member is read completely before its first line is printed, so a bad cost also holds
        // back a good port-priority.
        if (parse_iface_mst_instance(out, member, entry)) {
            LOG_ERR("can't parse iface mst instance\n");
            return -1;
        }
        // The two settings are independent lines: instance 2 with just a cost of 200 gives
        // "spanning-tree mst 2 cost 200" and no priority line.
        if (entry.priority != -1)
            TRY(BLINE(blk, "spanning-tree mst %d port-priority %d", entry.instance, entry.priority));
        if (entry.cost != -1)
            TRY(BLINE(blk, "spanning-tree mst %d cost %d", entry.instance, entry.cost));
    }
    return 0;
}

// `level`, `is_printed` and `header` are the caller's own, so a block that the plain spanning-tree
// rows opened is continued here and not headed a second time.
int parse_iface_mst(const cJSON *mst, config_print_cb print_func, void *cookie, int *level, int *is_printed,
                    const char *header)
{
    CALL(parse_iface_mst_instances(tx::find_member(mst, "instances"), print_func, cookie, level, is_printed,
                                   header),
         "can't parse iface mst instances\n");
    return 0;
}

}  // namespace

// The level is passed by pointer because opening the block can change it, and the caller goes on
// printing at the changed level. A return of 0 does not tell whether a line was printed; the flags
// carry that.
extern "C" int parse_interface_stp(int *num_space, const cJSON *stp, config_print_cb print_func, void *cookie,
                                   int *is_printed, const char *header, int *outer_printed)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(num_space, "num_space");
    REQUIRE_ARG(stp, "if_stp_json");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(cookie, "cookie");
    const tx::Block blk(out, num_space, is_printed, header, outer_printed);
    blk.level_rule();
    TRY(blk.text(stp, "bpdu-mode", "spanning-tree bpdu %s"));
    TRY(blk.integer(stp, "cost", "spanning-tree cost %d"));
    TRY(blk.boolean(stp, "disable", "spanning-tree disable", "no spanning-tree disable"));
    TRY(blk.boolean(stp, "guard-root", "spanning-tree guard root", "no spanning-tree guard root"));
    if (feature_is_supported("SPANNING-TREE-BPDUGUARD"))
        TRY(blk.boolean(stp, "bpduguard", "spanning-tree bpduguard", "no spanning-tree bpduguard"));
    TRY(blk.text(stp, "link-type", "spanning-tree link-type %s"));
    TRY(blk.text(stp, "priority", "spanning-tree port-priority %s"));
    TRY(blk.boolean(stp, "portfast", "spanning-tree portfast", "no spanning-tree portfast"));

    const cJSON *mst = tx::find_member(stp, "mst");
    // On a model without the feature "mst" is ignored before its type is looked at, so even a
    // malformed one does not fail the interface.
    if (!mst || !feature_is_supported("SPANNING-TREE-MSTP"))
        return 0;
    if (tx::check_object(out, mst))
        return -1;
    const cJSON *instances;
    // Looked up here for its type and presence alone; parse_iface_mst finds it again by name. A
    // missing "instances" is no error.
    if (tx::get_object(out, mst, "instances", instances)) {
        LOG_ERR("can't parse interface mst\n");
        return -1;
    }
    if (!instances)
        return 0;
    CALL(parse_iface_mst(mst, print_func, cookie, num_space, is_printed, header), "can't parse interface mst\n");
    return 0;
}
