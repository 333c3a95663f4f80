// The router-wide spanning tree: the STP switch and mode, the classic
// spanning-tree timers, and the multiple spanning tree with its per-instance
// priorities and its configuration block of region and VLAN mapping.
#include <climits>
#include <KVTconfig.h>
#include <KVTfeatures.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "core/keys.h"
#include "core/members.h"
#include "core/print.h"
#include "switching/vlan_list.h"

namespace {

// The size of each instance's fixed VLAN list; one member more than this makes the parse fail.
constexpr size_t mst_vlan_slots = 4094;

// One member of "instances". A zero VLAN slot ends the instance's list; an
// instance number of 0 ends the table for both print passes.
struct MstInstance {
    // The fields have no initialisers: the table must come zero-filled, or the lists would have no
    // end mark.
    int32_t instance;
    int32_t priority;  // -1: none given
    int32_t vlans[mst_vlan_slots];
};

// The table comes from calloc, so it has to go back through free; the default deleter of
// unique_ptr would use delete[].
struct MemFree {
    void operator()(void *p) const { std::free(p); }
};

// Shared by print_mst_config and print_mst_instance_vlans, since the first line printed by either
// one opens the block.
constexpr const char mst_config_header[] = "spanning-tree mst configuration";

// Fills the slots from 0 upwards and writes no end mark, relying on the zeros already there. A
// completely full list has none, which is why readers must also stop at mst_vlan_slots.
int parse_mst_instance_vlans(const cJSON *vlans, MstInstance &instance)
{
    size_t count = 0;
    const cJSON *vlan;
    cJSON_ArrayForEach(vlan, vlans)
    {
        if (tx::member_object(__func__, "mst instance vlans", vlan, tx::MemberKey::hidden))
            return -1;
        // Tested before the scan, which writes straight into the slot at `count`.
        if (count == mst_vlan_slots) {
            LOG_ERR("to many 'mst instance vlan' objects\n");
            return -1;
        }
        if (!tx::scan_keyed_int(tx::key_of(vlan), "vlan", INT_MIN, INT_MAX, instance.vlans[count])) {
            LOG_ERR("can't parse mst instance vlan\n");
            return -1;
        }
        ++count;
    }
    return 0;
}

int parse_mst_instance(const cJSON *member, MstInstance &instance)
{
    if (!tx::scan_keyed_int(tx::key_of(member), "instance", INT_MIN, INT_MAX, instance.instance))
        return -1;
    // Replaces the zero from the allocation, which would otherwise be printed as a priority of 0.
    instance.priority = -1;
    if (const cJSON *priority = tx::find_member(member, "priority")) {
        const char *text;
        // Nothing is printed while the table is being filled, so the output passed here has no
        // print function.
        if (tx::check_text(TX_OUT(nullptr, nullptr), priority, text))
            return -1;
        if (KVTconfig_stp_priority_parse(text, &instance.priority)) {
            LOG_ERR("KVTconfig_stp_priority_parse failed");
            return -1;
        }
    }
    const cJSON *vlans = tx::find_member(member, "vlans");
    if (vlans && parse_mst_instance_vlans(vlans, instance)) {
        LOG_ERR("can't parse mst instance vlans\n");
        return -1;
    }
    return 0;
}

int parse_mst_instances(const cJSON *instances, MstInstance *table, size_t instance_cnt)
{
    // An empty "instances" is an error, not an empty table: parse_mst logs it, and this return
    // makes the whole section fail.
    if (IS_EQ_UNSIGNED(instance_cnt, 0))
        return -1;
    size_t filled = 0;
    const cJSON *member;
    cJSON_ArrayForEach(member, instances)
    {
        if (tx::member_object(__func__, "mst instances", member, tx::MemberKey::hidden))
            return -1;
        // The count was taken from this same list, so this guards the end of the table should the
        // two ever disagree.
        if (filled == instance_cnt) {
            LOG_ERR("to many 'mst instance' objects\n");
            return -1;
        }
        if (parse_mst_instance(member, table[filled++])) {
            LOG_ERR("can't parse mst instance\n");
            return -1;
        }
    }
    return 0;
}

int print_mst(int num_space, const cJSON *mst, std::span<const MstInstance> instances, config_print_cb print_func,
              void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (const cJSON *max_hops = tx::find_member(mst, "max-hops")) {
        int value;
        if (tx::read_int(out, max_hops, value))
            return -1;
        TRY(PRINT(out, num_space, "spanning-tree mst max-hops %d", value));
    }
    // Entries without a priority are passed over here but may still have a VLAN line in the
    // configuration block.
    for (const MstInstance &instance : instances)
        if (instance.priority != -1)
            TRY(PRINT(out, num_space, "spanning-tree mst %d priority %d", instance.instance, instance.priority));
    return 0;
}

// The VLAN line of one instance: its VLANs in member order, a run of
// consecutive numbers written as one range.
int print_mst_instance_vlans(const MstInstance *instance, int *level, config_print_cb print_func, void *cookie,
                             int *printed, const char *header)
{
    REQUIRE_ARG(instance, "instance");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(cookie, "cookie");
    const tx::Out out = TX_OUT(print_func, cookie);
    const int32_t *vlans = instance->vlans;
    std::string list;
    // How many VLANs of the current run come before slot i, so the run starts at vlans[i - run].
    // With 10, 11, 12, 20 it reaches 2 at the third slot, giving the item 10 to 12; it is then
    // reset, and 20 becomes an item of its own.
    size_t run = 0;
    for (size_t i = 0; i < mst_vlan_slots && vlans[i] != 0; ++i) {
        // The bound keeps a full list from being read past its last slot. The comparison below
        // adds 1 in 64 bits because a scanned VLAN may be INT_MAX.
        const int32_t next = i + 1 < mst_vlan_slots ? vlans[i + 1] : 0;
        // A zero slot is the end of the list, never the next VLAN of a run.
        if (next != 0 && next == (int64_t)vlans[i] + 1) {
            ++run;
            continue;
        }
        // The last argument tells whether another item follows. Nothing is sorted: 12, 10, 11
        // gives 12 and then 10 to 11.
        if (tx::append_vlan_item(out, list, vlans[i - run], vlans[i], next != 0))
            return -1;
        run = 0;
    }
    // Returning before the block is used keeps an instance without VLANs from opening the
    // configuration block.
    if (list.empty())
        return 0;
    // Built on the caller's level and flag, so the header appears once however many instances
    // print a line.
    const tx::Block blk(out, level, printed, header);
    return BLINE(blk, "instance %d vlan %s", instance->instance, list.c_str());
}

int print_mst_config(int num_space, const cJSON *mst, std::span<const MstInstance> instances,
                     config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // A local copy that the name, the revision and the VLAN lines share, together with `printed`;
    // the caller's level stays as it was.
    int level = num_space;
    int printed = 0;
    const tx::Block blk(out, &level, &printed, mst_config_header);
    if (const cJSON *name = tx::find_member(mst, "name")) {
        const char *text;
        if (tx::check_text(out, name, text))
            return -1;
        TRY(BLINE(blk, "name %s", text));
    }
    TRY(blk.any_integer(mst, "revision", "revision %d"));
    for (const MstInstance &instance : instances)
        CALL(print_mst_instance_vlans(&instance, &level, print_func, cookie, &printed, mst_config_header),
             "can't print mst instance vlans\n");
    // The block closes at level 0 whatever the level of its header.
    if (printed)
        TRY(PRINT(out, 0, "exit"));
    return 0;
}

// The whole table is read before the first mst line is printed, so a bad instance leaves no
// partial mst output.
int parse_mst(int num_space, const cJSON *mst, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(cookie, "cookie");
    // Each entry takes 16384 bytes (4096 values of 4 bytes), so the table lives on the heap. The
    // pointer frees it on every return, the early ones included.
    std::unique_ptr<MstInstance[], MemFree> table;
    size_t count = 0;
    if (const cJSON *instances = tx::find_member(mst, "instances")) {
        const size_t instance_cnt = (size_t)cJSON_GetArraySize(instances);
        if (instance_cnt == 0)
            LOG_ERR("error counting instances\n");
        table.reset(static_cast<MstInstance *>(std::calloc(instance_cnt, sizeof(MstInstance))));
        // calloc may return null for a size of zero, so null counts as a failed allocation just
        // when there are instances.
        if (instance_cnt && !table) {
            LOG_ERR("memory allocation for mst_instances failed\n");
            return -1;
        }
        if (parse_mst_instances(instances, table.get(), instance_cnt)) {
            LOG_ERR("can't parse mst instances\n");
            return -1;
        }
        // Counts the entries before the first instance number 0: with 1, 2, 0, 3 the count is 2,
        // and instance 3 is not printed.
        while (count < instance_cnt && table[count].instance != 0)
            ++count;
    }
    // Without "instances" this is an empty span over a null pointer; max-hops, name and revision
    // are still printed.
    const std::span<const MstInstance> instances(table.get(), count);
    CALL(print_mst(num_space, mst, instances, print_func, cookie), "can't print mst\n");
    CALL(print_mst_config(num_space, mst, instances, print_func, cookie), "can't print mst config\n");
    return 0;
}

}  // namespace

extern "C" {

int parse_stp(int num_space, const cJSON *stp, config_print_cb print_func, void *cookie)
{
    // A model without the feature prints nothing, not even the closing empty line.
    if (!feature_is_supported("SPANNING-TREE-GLOBAL"))
        return 0;
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block sink(out, &level);
    TRY(sink.boolean(stp, "enable", "spanning-tree", "no spanning-tree"));
    TRY(sink.text(stp, "mode", "spanning-tree mode %s"));
    // Null when "stp" is absent, and the rows below are still called with it. A value of the wrong
    // type ends the section here, after the switch and mode lines have been printed.
    const cJSON *classic;
    if (tx::get_object(out, stp, "stp", classic))
        return -1;
    TRY(sink.text(classic, "bpdu-mode", "spanning-tree bpdu %s"));
    TRY(sink.integer(classic, "forward-time", "spanning-tree forward-time %d"));
    TRY(sink.integer(classic, "hello-time", "spanning-tree hello-time %d"));
    TRY(sink.integer(classic, "max-age", "spanning-tree max-age %d"));
    TRY(sink.text(classic, "pathcost-method", "spanning-tree pathcost method %s"));
    TRY(sink.text(classic, "priority", "spanning-tree priority %s"));
    if (const cJSON *mst = tx::find_member(stp, "mst"))
        CALL(parse_mst(num_space, mst, print_func, cookie), "can't parse mst\n");
    // The section ends with an empty line even when it printed nothing else.
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
