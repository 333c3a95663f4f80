// The frame every tunnel printer shares: the block of one tunnel (header
// "tunnel <key>", opened at once for the kind's whole-tunnel categories and
// lazily for every other one, "exit" at level 0), built on the interface
// block so that the rows and the attribute groups are the interfaces' own.
#pragma once

#include <optional>

#include "core/members.h"
#include "interfaces/iface_block.h"
#include "interfaces/ip_by_name.h"

namespace tx {

// The "ip-interfaces" entries by name for one dispatcher call, indexed on
// first use: every tunnel of the call looks its own up without a scan, and a
// call whose categories print no IP row never builds the index (within a
// conversion every index of the document shares one table).
class IpIndexOnce {
public:
    explicit IpIndexOnce(const cJSON *root_json) : root_json_(root_json) {}
    IpIndexOnce(const IpIndexOnce &) = delete;
    IpIndexOnce &operator=(const IpIndexOnce &) = delete;

    const IpIfaceIndex &get() const
    {
        if (!index_)
            index_.emplace(root_json_);
        return *index_;
    }

private:
    const cJSON *root_json_;
    mutable std::optional<IpIfaceIndex> index_;
};

// What the tunnels dispatcher hands every tunnel printer besides its node.
struct TunnelArgs {
    int num_space;
    config_print_cb print_func;
    void *cookie;
    const cJSON *root_json;
    int category;
    int print_vrrp_version;
    const IpIndexOnce *ip_index = nullptr;  // null: parse_ip_interface looks the name up
};

// Every category: for the rows a kind prints whatever it is asked.
inline constexpr Ids every_category{range(0, 255)};

// The row sets several kinds share, built once rather than at every row.
inline constexpr Ids vrf_rows{CATEGORY_VRF};
inline constexpr Ids bridge_rows{CATEGORY_BRIDGES};
inline constexpr Ids qos_rows{CATEGORY_QOS};
inline constexpr Ids stp_rows{CATEGORY_SPANNING_TREE};
inline constexpr Ids mpls_rows{CATEGORY_MPLS, CATEGORY_LDP};

// Storage of the interface block's arguments, a base of its own so that it
// exists before the block that refers to it. A tunnel block is never nested:
// no enclosing flag.
struct TunnelKindArgs {
    KindArgs kind_args;
    const IpIndexOnce *ip_index;
};

class TunnelBlock : private TunnelKindArgs, public IfaceBlock {
public:
    TunnelBlock(const Out &out, const TunnelArgs &args, const Ids &whole, const cJSON *tunnel)
        : TunnelKindArgs{{args.num_space, args.print_func, args.cookie, args.root_json, args.category, nullptr,
                          args.print_vrrp_version},
                         args.ip_index},
          IfaceBlock(out, kind_args, whole, "tunnel", key_of(tunnel), tunnel, nullptr)
    {
    }

    const char *key() const { return key_of(iface()); }
    const cJSON *root_json() const { return kind_args.root_json; }

    // The key heads the block, so it must be a tunnel's name (else the bad-key
    // line naming `container`); the whole-tunnel categories then open the
    // block at once. `parsed`: the key's descriptor, when the caller parsed
    // the name already.
    int start(const char *container, const iface_desc *parsed = nullptr) const;

    // The tunnel's IP settings, found by its name in "ip-interfaces".
    int ip_by_name(const char *failure, const Ids &ids) const;

    // "spanning-tree", which must be an object; the spanning-tree printer's -1
    // logs "can't parse stp for <header>" (with a line break where `nl`).
    int spanning_tree(const Ids &ids, Nl nl = Nl::no) const;
    int spanning_tree(const cJSON *member, const Ids &ids, Nl nl = Nl::no) const;

    // One line per member of the object `key`, with the member's key; a value
    // of another type fails with Members::typed, else has no members.
    enum class Members { typed, untested };
    int member_keys(const char *key, const char *format, Members test = Members::typed, const Ids &ids = whole_only,
                    Here here = Here::current()) const;
    int member_keys(const cJSON *member, const char *format, Members test = Members::typed,
                    const Ids &ids = whole_only, Here here = Here::current()) const;

    // A string row where the word "none" selects the negative line.
    int text_or_none(const char *key, const char *none, const char *format, const Ids &ids = whole_only,
                     Here here = Here::current()) const;

    // "authentication" (an object) by the PPP authentication printer.
    int authentication() const;

    // The security rows of GRE, VTI and LT tunnels: the zone, the firewall
    // switch, NetFlow export by the shared printer and the sFlow switch.
    // Without "netflow_enable" the NetFlow printer has nothing to print.
    struct SecurityMembers {
        const cJSON *zone;              // "security-zone"
        const cJSON *firewall_disable;  // "firewall_disable"
        const cJSON *netflow_enable;    // "netflow_enable"
        const cJSON *sflow_enable;      // "sflow_enable"
    };
    int security_rows() const;
    int security_rows(const SecurityMembers &members) const;

private:
    // The key's descriptor once start() accepted it: the IP printers then need not parse the name.
    mutable iface_desc name_ = IFACE_DESC_PRESET;
};

// The rows of one tunnel kind, in printing order, on an opened-or-not block.
using TunnelRows = int (*)(const TunnelBlock &k);

// The frame of a tunnel printer (`func` names it in log lines): the
// arguments checked, the key checked and the block started, the kind's rows,
// "exit" once the block was opened. `container` names the kind's collection;
// `parsed` is the key's descriptor when the caller has it; `root` says
// whether the kind's rows read the document root.
int print_tunnel(const char *func, const char *container, const TunnelArgs &args, const Ids &whole,
                 const cJSON *tunnel, TunnelRows rows, const iface_desc *parsed = nullptr, Root root = Root::read);

}  // namespace tx
