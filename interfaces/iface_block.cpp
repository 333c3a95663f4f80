// The frame of one interface block: its header, lazy opening, rows by category and closing exit.
#include "interfaces/iface_block.h"

#include <KVTfeatures.h>

#include <cstring>

#include "interfaces/ifaces_keys.h"
#include "interfaces/ppp.h"

namespace tx {

// A category that selected no printing row leaves the block unopened, and the test then prevents
// an "exit" without a header.
int IfaceBlock::close(int level) const
{
    return state_.is_printed ? PRINT(out_, level, "exit") : 0;
}

int IfaceBlock::description(const Ids &ids) const
{
    // The category is tested before the lookup, so an unselected row costs no search of the node.
    return selects(ids) ? description(find_member(iface_, "description"), ids) : 0;
}

int IfaceBlock::description(const cJSON *member, const Ids &ids) const
{
    return selects(ids) ? description_row(blk_, member) : 0;
}

int IfaceBlock::tracking(const Ids &ids) const
{
    return selects(ids) ? tracking(find_member(iface_, "track-id"), ids) : 0;
}

int IfaceBlock::tracking(const cJSON *track_id, const Ids &ids) const
{
    if (!selects(ids) || !iface_)
        return 0;
    // A null callback or cookie skips this shortcut on purpose and goes on to tracking_rows, which
    // reports it.
    if (!track_id && out_.print_func && out_.cookie) {
        // All the printer does without the member: the level rule on the block's own level.
        blk_.level_rule();
        return 0;
    }
    // The printer gets the block's own level by pointer, so a change it makes is already in place
    // for later rows and no level rule follows.
    CALL_IN(out_.func,
            tracking_rows(&state_.level, iface_, track_id, out_.print_func, out_.cookie, &state_.is_printed,
                          state_.header, args_.outer_printed),
            "tracking parsing error\n");
    return 0;
}

int IfaceBlock::netflow(const char *failure, const Ids &ids) const
{
    if (!selects(ids) || !iface_)
        return 0;
    return netflow(find_member(iface_, "netflow_enable"), find_member(iface_, "netflow_direction"), failure, ids);
}

int IfaceBlock::netflow(const cJSON *enable, const cJSON *direction, const char *failure, const Ids &ids) const
{
    // netflow_rows would print nothing without enable either, so returning here only saves the
    // call.
    if (!enable || !selects(ids) || !iface_)
        return 0;
    CALL_IN(out_.func,
            netflow_rows(&state_.level, enable, direction, out_.print_func, out_.cookie, &state_.is_printed,
                         state_.header, args_.outer_printed),
            "%s", failure);
    return 0;
}

// A printer that took the level by value may have opened the block on its own
// copy: the block's later lines keep below the header through the level rule.
int IfaceBlock::after_value_printer(int rc, const char *failure) const
{
    // A 1 is a stop, not a failure, so it goes up without a log line.
    if (rc == 1)
        return 1;
    if (rc != 0) {
        if (failure)
            TX_LOG_IN(out_.func, "%s", failure);
        return -1;
    }
    blk_.level_rule();
    return 0;
}

int IfaceBlock::wan(const char *key, int type, const char *failure, const Ids &ids) const
{
    return selects(ids) ? wan(find_member(iface_, key), type, failure, ids) : 0;
}

int IfaceBlock::wan(const cJSON *member, int type, const char *failure, const Ids &ids) const
{
    // Asked before the member is looked at, so without the feature a "wan" node of the wrong type
    // is not an error.
    if (!selects(ids) || !feature_is_supported("MULTIWAN"))
        return 0;
    return wan_object(member, type, failure);
}

int IfaceBlock::wan_member(const cJSON *member, int type, const char *failure) const
{
    // A wrong type returns before the printer is called, so the failure text is not logged for it.
    if (check_object(out_, member))
        return -1;
    return after_value_printer(parse_interface_wan(state_.level, member, out_.print_func, out_.cookie,
                                                   &state_.is_printed, state_.header, type, args_.outer_printed),
                               failure);
}

int IfaceBlock::qos(int is_physical, const char *failure, const Ids &ids) const
{
    return selects(ids) ? qos(find_member(iface_, "qos"), is_physical, failure, ids) : 0;
}

int IfaceBlock::qos(const cJSON *member, int is_physical, const char *failure, const Ids &ids) const
{
    if (!member || !selects(ids))
        return 0;
    if (check_object(out_, member))
        return -1;
    // The QoS printer receives neither header nor is_printed, so the block must be open
    // beforehand. Opening first also means that the level passed next is the one valid after the
    // header.
    TRY(open());
    CALL_IN(out_.func, parse_interfaces_qos(state_.level, member, is_physical, out_.print_func, out_.cookie), "%s",
            failure);
    return 0;
}

int IfaceBlock::by_value(ValuePrinter printer, const char *key, const char *failure, const Ids &ids) const
{
    if (!selects(ids))
        return 0;
    const cJSON *node = tx::find_member(iface_, key);
    if (!node)
        return 0;
    // The printer gets a copy of the level but the shared is_printed, so its result must pass
    // through after_value_printer before another row prints.
    return after_value_printer(printer(state_.level, node, out_.print_func, out_.cookie, &state_.is_printed,
                                       state_.header, args_.outer_printed),
                               failure);
}

// No category test is made here, so the caller has to select the row first.
int IfaceBlock::util_alarm(const cJSON *alarm, const char *direction, const char *failure) const
{
    if (!alarm)
        return 0;
    return after_value_printer(parse_interface_util_alarm(state_.level, alarm, out_.print_func, out_.cookie,
                                                          &state_.is_printed, state_.header, direction,
                                                          args_.outer_printed),
                               failure);
}

int IfaceBlock::stp(const cJSON *stp) const
{
    return parse_interface_stp(&state_.level, stp, out_.print_func, out_.cookie, &state_.is_printed, state_.header,
                               args_.outer_printed);
}

IpArgs IfaceBlock::ip_args() const
{
    // A separate flag records that the search was made. Testing the pointer alone would repeat a
    // search that had found nothing.
    if (!ip_facts_sought_) {
        ip_facts_found_ = find_ip_facts(ip_iface_, ip_facts_);
        ip_facts_sought_ = true;
    }
    // Built anew for each call because the level may have moved between the IPv4 and the IPv6
    // printer. Only the facts are kept.
    return {state_.level,  ip_iface_,           args_.root_json,          args_.category, &state_.is_printed,
            state_.header, args_.outer_printed, args_.print_vrrp_version, ip_facts_found_};
}

// Useful only before the first ipv4() or ipv6() call, which would otherwise search for the facts
// itself. The pointer aims into this object, which cannot be copied, so it stays valid.
void IfaceBlock::ip_key_parsed(const iface_desc &desc) const
{
    ip_facts_ = {desc, entry_keys(ip_iface_)};
    ip_facts_found_ = &ip_facts_;
    ip_facts_sought_ = true;
}

int IfaceBlock::ipv4(const char *failure) const
{
    if (!ip_iface_)
        return 0;
    return after_value_printer(tx::print_ip_interface(out_.print_func, out_.cookie, ip_args()), failure);
}

int IfaceBlock::ipv6(const char *failure) const
{
    if (!ip_iface_)
        return 0;
    return after_value_printer(tx::print_ipv6_interface(out_.print_func, out_.cookie, ip_args()), failure);
}

// Prints the link's own options first, then one nested block per user found under the interface's
// name. A null interface node prints nothing.
int IfaceBlock::ppp() const
{
    if (!iface_)
        return 0;
    // parse_ppp_options takes the cookie before the callback, the reverse of parse_ppp_user below.
    if (const cJSON *options = tx::find_member(iface_, "ppp"))
        CALL_IN(out_.func, parse_ppp_options(state_.level, options, out_.cookie, out_.print_func),
                "can't parse ppp options");
    // Every E1 link and multilink asks for its users: the section is indexed
    // by owner once per conversion rather than walked whole per link.
    std::unique_ptr<PppUserIndex> own;
    // The index may be held by own, so own has to stay declared ahead of users and live as long.
    PppUsers users(out_, ppp_user_index(tx::find_member(args_.root_json, "ppp-users"), own), key_of(iface_));
    while (const cJSON *user = users.next()) {
        TRY(BLINE(blk_, "ppp chap username %s", users.name()));
        // A user's lines go one level below its "ppp chap username" line, and the "exit" after
        // them returns to the block's level.
        CALL_IN(out_.func, parse_ppp_user(state_.level + 1, user, out_.print_func, out_.cookie),
                "can't parse ppp user");
        TRY(BLINE(blk_, "exit"));
    }
    // The loop ends on a null user whatever the cause, so the final verdict is taken from users.
    return users.result();
}

int walk_slots(const iface_slot *table, size_t count, const char *table_name, const KindArgs &args,
               int (*print_slot)(const KindArgs &, const iface_slot &), const char *func, const char *failure,
               Root root)
{
    if (!table || (root == Root::read && !args.root_json)) {
        // When both pointers are null, the table is the one reported.
        ptr_is_null(func, __LINE__, !table ? table_name : "root_json");
        return -1;
    }
    for (size_t i = 0; i < count; ++i) {
        const iface_slot &slot = table[i];
        // Either node is enough to print a slot, so an interface with only IP settings still gets
        // its block.
        if (!slot.iface && !slot.ip_iface)
            continue;
        const int rc = print_slot(args, slot);
        if (rc == 1)
            return 1;
        // Any other nonzero result becomes -1. If slot 3 fails, slots 0 to 2 have already been
        // handled and slot 4 is not visited.
        if (rc != 0) {
            if (failure)
                TX_LOG_IN(func, "%s", failure);
            return -1;
        }
    }
    return 0;
}

}  // namespace tx
