// The frame every tunnel printer shares: the block of one tunnel (header
// "tunnel <key>", opened at once for the kind's whole-tunnel categories and
// lazily for every other one, "exit" at level 0), built on the interface
// block so that the rows and the attribute groups are the interfaces' own.
#pragma once

#include "interfaces/iface_block.h"

namespace tx {

// What the tunnels dispatcher hands every tunnel printer besides its node.
struct TunnelArgs {
    int num_space;
    config_print_cb print_func;
    void *cookie;
    const cJSON *root_json;
    int category;
    int print_vrrp_version;
};

// Every category: for the rows a kind prints whatever it is asked.
inline constexpr Ids every_category{range(0, 255)};

// Storage of the interface block's arguments, a base of its own so that it
// exists before the block that refers to it. A tunnel block is never nested:
// no enclosing flag.
struct TunnelKindArgs {
    KindArgs kind_args;
};

class TunnelBlock : private TunnelKindArgs, public IfaceBlock {
public:
    TunnelBlock(const Out &out, const TunnelArgs &args, const Ids &whole, const cJSON *tunnel)
        : TunnelKindArgs{{args.num_space, args.print_func, args.cookie, args.root_json, args.category, nullptr,
                          args.print_vrrp_version}},
          IfaceBlock(out, kind_args, whole, "tunnel", key_of(tunnel), tunnel, nullptr)
    {
    }

    const char *key() const { return key_of(iface()); }

    // The key heads the block, so it must be a tunnel's name; the whole-tunnel
    // categories then open the block at once.
    int start() const;

    // The tunnel's IP settings, found by its name in "ip-interfaces".
    int ip_by_name(const char *failure, const Ids &ids) const;

    // "spanning-tree", which must be an object; the spanning-tree printer's -1
    // logs "can't parse stp for <header>" (with a line break where `nl`).
    int spanning_tree(const Ids &ids, Nl nl = Nl::no) const;

    // One line per member of the object `key`, with the member's key.
    int member_keys(const char *key, const char *format, const Ids &ids = whole_only,
                    Here here = Here::current()) const;
};

// The rows of one tunnel kind, in printing order, on an opened-or-not block.
using TunnelRows = int (*)(const TunnelBlock &k);

// The frame of an exported tunnel printer (`func` names it in log lines): the
// arguments checked, the key checked and the block started, the kind's rows,
// "exit" once the block was opened.
int print_tunnel(const char *func, const TunnelArgs &args, const Ids &whole, const cJSON *tunnel, TunnelRows rows);

}  // namespace tx
