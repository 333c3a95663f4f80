#include "tunnels/tunnel_block.h"

#include <KVTconfig.h>

namespace tx {

int TunnelBlock::start() const
{
    iface_desc desc = IFACE_DESC_PRESET;
    const char *name = key();
    if (!printable_text(name) || KVTconfig_iface_parse_desc(name, &desc) != 0 ||
        !KVTconfig_iface_desc_is_tunnel(&desc)) {
        TX_LOG_IN(out().func, "bad tunnel name '%s'", printable_text(name) ? name : "?");
        return -1;
    }
    return whole() ? open() : 0;
}

int TunnelBlock::ip_by_name(const char *failure, const Ids &ids) const
{
    if (!selects(ids))
        return 0;
    BlockState &s = state();
    return after_value_printer(parse_ip_interface(s.level, key(), out().print_func, out().cookie, kind_args.root_json,
                                                  category(), &s.is_printed, s.header, kind_args.print_vrrp_version),
                               failure);
}

int TunnelBlock::spanning_tree(const Ids &ids, Nl nl) const
{
    if (!selects(ids))
        return 0;
    const cJSON *node;
    if (get_object(out(), iface(), "spanning-tree", node))
        return -1;
    if (!node)
        return 0;
    const int rc = stp(node);
    if (rc == 0 || rc == 1)
        return rc;
    if (nl == Nl::yes)
        TX_LOG_IN(out().func, "can't parse stp for %s\n", state().header);
    else
        TX_LOG_IN(out().func, "can't parse stp for %s", state().header);
    return -1;
}

int TunnelBlock::member_keys(const char *key, const char *format, const Ids &ids, Here here) const
{
    if (!selects(ids))
        return 0;
    const cJSON *node;
    if (get_object(out(), iface(), key, node))
        return -1;
    for (const cJSON *member = node ? node->child : nullptr; member; member = member->next)
        if (const int rc = blk().line(here.line(), format, member->string))
            return rc;
    return 0;
}

int print_tunnel(const char *func, const TunnelArgs &args, const Ids &whole, const cJSON *tunnel, TunnelRows rows)
{
    if (!tunnel || !args.print_func) {
        ptr_is_null(func, __LINE__, tunnel ? "print_func" : "tunnel");
        return -1;
    }
    const Out out{args.print_func, args.cookie, func};
    const TunnelBlock k(out, args, whole, tunnel);
    TRY(k.start());
    TRY(rows(k));
    return k.close();
}

}  // namespace tx
