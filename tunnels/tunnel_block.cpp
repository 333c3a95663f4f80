// The frame of one tunnel block: its header, lazy opening, rows by category and closing exit.
#include "tunnels/tunnel_block.h"

#include <KVTconfig.h>
#include <KVTfeatures.h>

#include <cstring>

namespace tx {

// Carries a tunnel block from its checked key to its closing "exit". print_tunnel checks the
// arguments, builds the block, then calls start(), the kind's rows and close(), in that order.
// start() has to come first: it refuses a key that is not a tunnel's name, fills name_ for
// ip_by_name() and opens the block for whole-tunnel categories. The row methods test their
// categories before they read a member, and share one BlockState with the level, the header and
// whether it is printed.
int TunnelBlock::start(const char *container, const iface_desc *parsed) const
{
    if (parsed) {
        // The same test as check_iface_key's, without parsing the name again.
        if (!printable_text(key()) || !KVTconfig_iface_desc_is_tunnel(parsed))
            return bad_key(out(), container, iface());
        name_ = *parsed;
    } else if (check_iface_key(out(), container, iface(), KVTconfig_iface_desc_is_tunnel, name_)) {
        return -1;
    }
    return whole() ? open() : 0;
}

int TunnelBlock::ip_by_name(const char *failure, const Ids &ids) const
{
    if (!selects(ids))
        return 0;
    // Taken by reference because the IP printers get the address of is_printed along with the
    // header, so they work on this block's real state and not on a copy.
    BlockState &s = state();
    // With an index the settings are found through it and the descriptor from start() is reused;
    // without one, parse_ip_interface gets only the name.
    const int rc = ip_index ? ip_index->get().print(s.level, key(), name_, out().print_func, out().cookie,
                                                    kind_args.root_json, category(), &s.is_printed, s.header,
                                                    kind_args.print_vrrp_version)
                            : parse_ip_interface(s.level, key(), out().print_func, out().cookie, kind_args.root_json,
                                                 category(), &s.is_printed, s.header, kind_args.print_vrrp_version);
    return after_value_printer(rc, failure);
}

int TunnelBlock::spanning_tree(const Ids &ids, Nl nl) const
{
    return selects(ids) ? spanning_tree(find_member(iface(), "spanning-tree"), ids, nl) : 0;
}

int TunnelBlock::spanning_tree(const cJSON *node, const Ids &ids, Nl nl) const
{
    if (!selects(ids))
        return 0;
    if (object_of(out(), node))
        return -1;
    if (!node)
        return 0;
    const int rc = stp(node);
    // Both 0 and 1 go up unchanged; other results are logged and become -1.
    if (rc == 0 || rc == 1)
        return rc;
    if (nl == Nl::yes)
        TX_LOG_IN(out().func, "can't parse stp for %s\n", state().header);
    else
        TX_LOG_IN(out().func, "can't parse stp for %s", state().header);
    return -1;
}

int TunnelBlock::member_keys(const char *key, const char *format, Members test, const Ids &ids, Here here) const
{
    // The category test comes before the lookup, and the overload repeats it because it can also
    // be called directly with a node.
    return selects(ids) ? member_keys(find_member(iface(), key), format, test, ids, here) : 0;
}

int TunnelBlock::member_keys(const cJSON *node, const char *format, Members test, const Ids &ids, Here here) const
{
    if (!selects(ids))
        return 0;
    // A missing member is no failure: it skips the type test and the loop below has nothing to
    // walk.
    if (node && test == Members::typed && check_object(out(), node))
        return -1;
    for (const cJSON *member = node ? node->child : nullptr; member; member = member->next)
        if (const int rc = blk().line(here.line(), format, member->string))
            return rc;
    return 0;
}

int TunnelBlock::text_or_none(const char *key, const char *none, const char *format, const Ids &ids, Here here) const
{
    if (!selects(ids))
        return 0;
    const char *value;
    if (get_string(out(), iface(), key, value))
        return -1;
    if (!value)
        return 0;
    // The comparison is exact, so "none" selects the negative line but "None" is printed as a
    // value.
    return std::strcmp(value, "none") == 0 ? blk().line(here.line(), none) : blk().line(here.line(), format, value);
}

int TunnelBlock::authentication() const
{
    if (!whole())
        return 0;
    const cJSON *node;
    if (get_object(out(), iface(), "authentication", node))
        return -1;
    if (!node)
        return 0;
    // The PPP printer gets the level but neither the header nor the printed flag, so it cannot
    // open the block. The whole() test above ensures that start() has already done so.
    CALL_IN(out().func, parse_ppp_authentication(state().level, node, out().print_func, out().cookie),
            "can't parse authentication method");
    return 0;
}

int TunnelBlock::security_rows() const
{
    // The order must match the fields of SecurityMembers, as the values are assigned by position.
    return security_rows({find_member(iface(), "security-zone"), find_member(iface(), "firewall_disable"),
                          find_member(iface(), "netflow_enable"), find_member(iface(), "sflow_enable")});
}

int TunnelBlock::security_rows(const SecurityMembers &members) const
{
    static constexpr Ids security{CATEGORY_SECURITY};
    static constexpr Ids zones{CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES};
    static constexpr Ids netflow_rows{CATEGORY_SECURITY, CATEGORY_NETFLOW};
    static constexpr Ids sflow_rows{CATEGORY_SECURITY, CATEGORY_SFLOW};
    TRY(text(members.zone, "security-zone %s", zones));
    TRY(toggle(members.firewall_disable, "ip firewall disable", "no ip firewall disable", security));
    if (members.netflow_enable)
        TRY(netflow("can't parse netflow export", netflow_rows));
    // Returning here drops only the sFlow row because it is the last; a row added after it would
    // be lost on platforms without the feature.
    if (!feature_is_supported("SFLOW"))
        return 0;
    return toggle(members.sflow_enable, "ip sflow export", "no ip sflow export", sflow_rows);
}

int print_tunnel(const char *func, const char *container, const TunnelArgs &args, const Ids &whole,
                 const cJSON *tunnel, TunnelRows rows, const iface_desc *parsed, Root root)
{
    // Only the first missing argument is named, in the order tunnel, print_func, root_json; the
    // last counts only for kinds that read the root.
    const char *missing = !tunnel ? "tunnel"
                          : !args.print_func ? "print_func"
                          : root == Root::read && !args.root_json ? "root_json"
                                                                  : nullptr;
    if (missing) {
        ptr_is_null(func, __LINE__, missing);
        return -1;
    }
    const Out out{args.print_func, args.cookie, func};
    const TunnelBlock k(out, args, whole, tunnel);
    // A refused key ends the call before any row runs, and a failed row ends it before close(), so
    // no "exit" follows a failure.
    TRY(k.start(container, parsed));
    TRY(rows(k));
    return k.close();
}

}  // namespace tx
