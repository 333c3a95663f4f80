// Groups of lines that several interface kinds share: WAN load balancing,
// LLDP, utilisation alarms, backup, port monitoring, NetFlow export, tracking,
// port security, the RIP-passive list and the emptiness test of a port.
//
// The framed printers open their caller's block lazily; those that take the
// level by value work on a copy (tx::ValueBlock), the others raise the
// caller's level through its pointer.
#include <KVTfeatures.h>
#include <cJSON_ext.h>

#include <cstdio>
#include <cstring>

#include "core/members.h"
#include "core/print.h"
#include "interfaces/iface_block.h"

namespace {

// Selects which check print_wan_row applies to a node and which argument, if any, follows the
// prefix into the format.
enum class Type { text, integer, boolean };

// One WAN key: its type and its line (true / false for the booleans); every
// format takes the family prefix first.
struct WanRow {
    const char *key;
    Type type;
    // The first %s takes the family prefix. Text rows need a second %s and integer rows a %d,
    // since print_wan_row passes the value next.
    const char *on;
    // Read for booleans alone, as the line for false. A boolean row that left it null would hand a
    // null format to the printer.
    const char *off = nullptr;
};

// The order here is the order of output, because parse_interface_wan walks this table and looks
// each key up in the node. An object listing "enable" before "target-list" still gets its
// target-list line first.
constexpr WanRow wan_rows[] = {
    {"nexthop", Type::text, "%swan load-balance nexthop %s"},
    {"dhcp", Type::boolean, "%swan load-balance nexthop dhcp enable", "no %swan load-balance nexthop dhcp enable"},
    {"tunnel", Type::boolean, "%swan load-balance nexthop tunnel enable",
     "no %swan load-balance nexthop tunnel enable"},
    {"failure-count", Type::integer, "%swan load-balance failure-count %d"},
    {"source-address", Type::text, "%swan load-balance source-address %s"},
    {"success-count", Type::integer, "%swan load-balance success-count %d"},
    {"target-list", Type::text, "%swan load-balance target-list %s"},
    {"check-all", Type::boolean, "%swan load-balance target-list check-all",
     "no %swan load-balance target-list check-all"},
    {"enable", Type::boolean, "%swan load-balance enable", "no %swan load-balance enable"},
};

// Checks the node's type before printing, so a wrong type yields -1 and no line. With prefix "ipv6
// " and failure-count 3 the line is "ipv6 wan load-balance failure-count 3".
int print_wan_row(const tx::Block &blk, const cJSON *node, const WanRow &row, const char *prefix)
{
    const tx::Out &out = blk.out();
    switch (row.type) {
    case Type::text:
        if (tx::check_string(out, node))
            return -1;
        return blk.line(__LINE__, row.on, prefix, node->valuestring);
    case Type::integer:
        if (tx::check_number(out, node))
            return -1;
        return blk.line(__LINE__, row.on, prefix, node->valueint);
    // cJSON_IsTrue is false for a node of another type as well, so without the check a string
    // would print the "no" line.
    case Type::boolean:
        if (tx::check_bool(out, node))
            return -1;
        return blk.line(__LINE__, cJSON_IsTrue(node) ? row.on : row.off, prefix);
    }
    // Reached only by a value outside the three enumerators, as every case returns.
    return -1;
}

}  // namespace

namespace tx {

// Enable decides between the "no" line and the export line, and direction only lengthens the
// latter. With enable true, a direction "in" gives "ip netflow export in" and an absent one gives
// "ip netflow export".
int netflow_rows(int *num_space, const cJSON *enable, const cJSON *direction, config_print_cb print_func,
                 void *cookie, int *is_printed, const char *header, int *outer_printed)
{
    const Out out{print_func, cookie, "parse_netflow_export"};
    // Without the enable member the header must stay unprinted, even if a direction is present, so
    // this comes before the block is opened.
    if (!enable)
        return 0;
    // Tested ahead of the opening, so a wrong type here leaves no header behind, while a wrong
    // direction fails with the header already requested.
    if (check_bool(out, enable))
        return -1;
    const Block blk(out, num_space, is_printed, header, outer_printed);
    // The block opens before the direction is looked at.
    TRY(blk.open());
    // Disabled export returns here, so its direction is neither tested nor printed.
    if (cJSON_IsFalse(enable))
        return BLINE(blk, "no ip netflow export");
    const char *text;
    if (string_of(out, direction, text))
        return -1;
    return text ? BLINE(blk, "ip netflow export %s", text) : BLINE(blk, "ip netflow export");
}

int tracking_rows(int *num_space, const cJSON *iface, const cJSON *track_id, config_print_cb print_func, void *cookie,
                  int *is_printed, const char *header, int *outer_printed)
{
    // parse_tracking refuses a null callback or cookie before it calls back into this function,
    // and that ends the exchange. Dropping those checks there would make the two call each other
    // without end.
    if (!print_func || !cookie)
        return parse_tracking(num_space, iface, print_func, cookie, is_printed, header, outer_printed);
    const Out out{print_func, cookie, "parse_tracking"};
    const Block blk(out, num_space, is_printed, header, outer_printed);
    // On the caller's own level, even when nothing follows.
    blk.level_rule();
    if (!track_id)
        return 0;
    int number;
    if (read_int(out, track_id, number))
        return -1;
    // A track-id of 5 prints "shutdown track 5".
    return BLINE(blk, "shutdown track %d", number);
}

}  // namespace tx

extern "C" {

// Prints one family's load-balancing lines, type 0 for the bare form and 1 for the "ipv6" form.
// The feature is asked before the type, so an invalid type is an error only where MULTIWAN is
// supported.
int parse_interface_wan(int num_space, const cJSON *wan, config_print_cb print_func, void *cookie, int *is_printed,
                        const char *header, int type, int *outer_printed)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (!feature_is_supported("MULTIWAN"))
        return 0;
    const char *prefix;
    if (type == 0) {
        prefix = "";
    } else if (type == 1) {
        // The trailing space belongs to the prefix: the formats put %s directly against "wan", so
        // the empty prefix leaves no double space.
        prefix = "ipv6 ";
    } else {
        LOG_ERR("Invalid wan type\n");
        return -1;
    }
    // The level raised here is this call's own copy, while is_printed is shared through its
    // pointer. A caller with more lines to print must therefore adjust its own level, as
    // IfaceBlock::after_value_printer does.
    const tx::ValueBlock blk(out, num_space, is_printed, header, outer_printed);
    blk.level_rule();
    // Keys of the node that have no row are passed over without an error, and the first failing
    // row ends the walk with earlier lines already printed.
    for (const WanRow &row : wan_rows)
        if (const cJSON *node = tx::find_member(wan, row.key))
            TRY(print_wan_row(blk, node, row, prefix));
    return 0;
}

int parse_interface_lldp(int num_space, const cJSON *lldp, config_print_cb print_func, void *cookie,
                         int *is_printed, const char *header, int *outer_printed)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const tx::ValueBlock blk(out, num_space, is_printed, header, outer_printed);
    blk.level_rule();
    TRY(blk.boolean(lldp, "transmit", "lldp transmit", "no lldp transmit"));
    TRY(blk.boolean(lldp, "receive", "lldp receive", "no lldp receive"));
    // Without the feature the policies are not even type-tested, and the transmit and receive
    // lines stand alone.
    if (!feature_is_supported("LLDP-NETWORK-POLICY"))
        return 0;
    const cJSON *policies;
    if (tx::get_object(out, lldp, "policies", policies))
        return -1;
    const cJSON *policy;
    cJSON_ArrayForEach(policy, policies)
    {
        // The policy's key is what gets printed, so it is checked along with the value's type. A
        // member "7" with an object value prints "lldp network-policy 7".
        if (tx::check_object(out, policy) || tx::check_word_key(out, "policies", policy))
            return -1;
        TRY(BLINE(blk, "lldp network-policy %s", policy->string));
    }
    return 0;
}

// The direction is pasted into each line: with "input", an alarm at 80 and an ok value of 70 print
// "threshold input-utilization 80 clear 70".
int parse_interface_util_alarm(int num_space, const cJSON *alarm, config_print_cb print_func, void *cookie,
                               int *is_printed, const char *header, const char *direction, int *outer_printed)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const tx::ValueBlock blk(out, num_space, is_printed, header, outer_printed);
    blk.level_rule();
    // The clear level has meaning only beside an alarm level, so "threshold-ok" alone prints
    // nothing.
    if (const cJSON *threshold = tx::find_member(alarm, "threshold-alarm")) {
        const cJSON *clear = tx::find_member(alarm, "threshold-ok");
        int high, low;
        // Both numbers are read before either is printed, so a bad clear level leaves no
        // half-finished threshold line. When clear is absent, low is not used.
        if (tx::read_int(out, threshold, high) || tx::read_int(out, clear, low))
            return -1;
        if (clear)
            TRY(BLINE(blk, "threshold %s-utilization %d clear %d", direction, high, low));
        else
            TRY(BLINE(blk, "threshold %s-utilization %d", direction, high));
    }
    const cJSON *monitoring = tx::find_member(alarm, "monitoring-enable");
    // An absent member prints no line at all, which differs from a false one, whose "no" line is
    // printed.
    if (!monitoring)
        return 0;
    return cJSON_IsTrue(monitoring) ? BLINE(blk, "threshold %s-utilization monitoring", direction)
                                    : BLINE(blk, "no threshold %s-utilization monitoring", direction);
}

int parse_backup(int num_space, const cJSON *backup, config_print_cb print_func, void *cookie, int *is_printed,
                 const char *header, int *outer_printed)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(backup, "backup_port_json");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(cookie, "cookie");
    if (tx::member_object(out, "backup", backup, tx::MemberKey::hidden))
        return -1;
    const tx::ValueBlock blk(out, num_space, is_printed, header, outer_printed);
    blk.level_rule();
    const cJSON *iface_node = tx::find_member(backup, "iface");
    const cJSON *vlans_node = tx::find_member(backup, "vlans");
    // The command needs both parts, so a node with just one of them succeeds without a line.
    if (!iface_node || !vlans_node)
        return 0;
    const char *iface, *vlans;
    if (tx::check_text(out, iface_node, iface) || tx::check_text(out, vlans_node, vlans))
        return -1;
    // VLANs 1 to 4094 are the whole usable range, written as "vlan ignore". The match is on the
    // exact text: "vlan 1-100" goes to the line below and prints "backup interface <iface> vlan
    // 1-100".
    if (std::strcmp(vlans, "vlan 1-4094") == 0)
        return BLINE(blk, "backup interface %s vlan ignore", iface);
    // The "vlans" text brings its own leading word "vlan".
    return BLINE(blk, "backup interface %s %s", iface, vlans);
}

int parse_monitor(int num_space, const cJSON *monitor, config_print_cb print_func, void *cookie, int *is_printed,
                  const char *header, int *outer_printed)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(monitor, "monitor_port_json");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(cookie, "cookie");
    if (tx::member_object(out, "monitor", monitor, tx::MemberKey::hidden))
        return -1;
    const tx::ValueBlock blk(out, num_space, is_printed, header, outer_printed);
    blk.level_rule();
    TRY(blk.toggle(monitor, "remote", "port monitor remote", "no port monitor remote"));
    const cJSON *target;
    // The macro runs no pass over a null list, so an absent "targets" needs no test of its own.
    cJSON_ArrayForEach(target, tx::find_member(monitor, "targets"))
    {
        if (tx::member_object(out, "interfaces monitor targets", target, tx::MemberKey::hidden))
            return -1;
        iface_desc desc;
        // Called for its verdict on the key, which is printed as the interface name. The
        // descriptor it fills is not read afterwards.
        if (tx::check_iface_key(out, "targets", target, nullptr, desc))
            return -1;
        const cJSON *direction_node = tx::find_member(target, "direction");
        // The direction is optional: without it the line ends at the interface name, and the walk
        // goes on to the next target.
        if (!direction_node) {
            TRY(BLINE(blk, "port monitor interface %s", target->string));
            continue;
        }
        const char *direction;
        if (tx::check_text(out, direction_node, direction))
            return -1;
        TRY(BLINE(blk, "port monitor interface %s %s", target->string, direction));
    }
    return 0;
}

int parse_netflow_export(int *num_space, const cJSON *iface, config_print_cb print_func, void *cookie,
                         int *is_printed, const char *header, int *outer_printed)
{
    REQUIRE_ARG(num_space, "num_space");
    REQUIRE_ARG(iface, "iface_json");
    return tx::netflow_rows(num_space, tx::find_member(iface, "netflow_enable"),
                            tx::find_member(iface, "netflow_direction"), print_func, cookie, is_printed, header,
                            outer_printed);
}

int parse_tracking(int *num_space, const cJSON *iface, config_print_cb print_func, void *cookie, int *is_printed,
                   const char *header, int *outer_printed)
{
    REQUIRE_ARG(num_space, "num_space");
    REQUIRE_ARG(iface, "iface_json");
    // These two checks also guard tx::tracking_rows, which sends a null callback or cookie back
    // here to be reported.
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(cookie, "cookie");
    return tx::tracking_rows(num_space, iface, tx::find_member(iface, "track-id"), print_func, cookie, is_printed,
                             header, outer_printed);
}

int parse_interfaces_port_security(int num_space, const cJSON *port_security, config_print_cb print_func,
                                   void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // No header is given, so the rows have none to open. The block points at this function's own
    // copy of the level, which keeps the caller's level unchanged.
    const tx::Block blk(out, &num_space);
    TRY(blk.integer(port_security, "learnt-mac-limit", "port-security max %d"));
    TRY(blk.text(port_security, "mode", "port-security mode %s"));
    return blk.text(port_security, "unknown-sa-action", "port-security unknown-sa-action %s");
}

// Prints one passive-interface line for each interface whose flag is true. The prefix selects the
// flag: an empty one reads "is_rip_passive".
int parse_rip_interfaces(int num_space, const cJSON *ip_interfaces, config_print_cb print_func, void *cookie,
                         const char *prefix)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(prefix, "prefix");
    char key[64];
    // The buffer holds 63 characters and the fixed part takes 14, so prefixes of up to 49 fit. A
    // longer one is cut, and the lookup would then ask for a different key.
    std::snprintf(key, sizeof key, "%sis_rip_passive", prefix);
    if (tx::check_object(out, ip_interfaces))
        return -1;
    const cJSON *iface;
    cJSON_ArrayForEach(iface, tx::find_member(ip_interfaces, "ifaces"))
    {
        if (!cJSON_IsObject(iface))
            return -1;
        // This comes before the key check, so the name of an interface that is not passive is not
        // validated.
        if (!cJSON_IsTrue(tx::find_member(iface, key)))
            continue;
        iface_desc desc;
        if (tx::check_iface_key(out, "ifaces", iface, nullptr, desc))
            return -1;
        TRY(PRINT(out, num_space, "passive-interface %s", iface->string));
    }
    return 0;
}

// Returns 0 for an empty port and -1 otherwise, so the result must not be read as a boolean.
int empty_interface(const cJSON *iface)
{
    // The step after this reads iface->child, so it relies on nodes without a child having
    // returned here.
    if (cJSON_IsEmpty(iface))
        return 0;
    // Else empty only with its sub-interfaces' list as its one member: no
    // member of a fuller node is looked at.
    if (iface->child->next)
        return -1;
    // One member is left at this point. If it is the sub-interface list the port counts as empty,
    // whatever the list holds.
    return tx::find_member(iface, "vlan-subinterfaces") ? 0 : -1;
}

}  // extern "C"
