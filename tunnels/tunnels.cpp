// The tunnels section: the kinds in their fixed order, each for the
// categories that have something of it to print, every tunnel through the
// object filter. GRE and SoftGRE tunnels come out in the order of their
// numbers, each followed by its sub-interfaces in the document order of "subs".
#include <KVTconfig.h>

#include <array>
#include <vector>

#include "tunnels/kinds.h"

namespace {

constexpr const char *func = "parse_tunnels";

// A member of "subs" with the descriptors of its name and of its parent's.
struct SubName {
    const cJSON *node;
    iface_desc desc;
    iface_desc parent;
};

// The members of "subs" as the first walk of a call parsed them: GRE and
// SoftGRE both walk them, and the second walk reads them here.
struct SubNames {
    bool walked = false;
    std::vector<SubName> names;
};

// The printers' arguments and the filter of one call.
struct Call {
    tx::TunnelArgs args;
    void *filter_ptr;
    SubNames &sub_names;
};

// A tunnel or sub-interface goes to its printer only when the filter names it.
bool passes(const Call &c, const cJSON *node)
{
    return !c.filter_ptr || object_cmp_by_filter(node->string, c.filter_ptr) == 0;
}

// A printer's 1 passes up, any other failure ends the section after `failure`.
int settle(int rc, const char *failure)
{
    if (rc == 1 || rc == 0)
        return rc;
    TX_LOG_IN(func, "%s", failure);
    return -1;
}

bool parse_name(const cJSON *member, iface_desc &desc)
{
    if (KVTconfig_iface_parse_desc(member->string, &desc) == 0)
        return true;
    TX_LOG_IN(func, "KVTconfig_iface_parse_desc failed for %s", tx::key_of(member));
    return false;
}

// The kinds printed in document order. (The count of a kind's tunnels printed
// before one, which the exported printers of four kinds take, is read by none.)
using KindPrinter = int (*)(const tx::TunnelArgs &, const cJSON *tunnel);

struct Kind {
    const char *key;
    tx::Ids ids;
    KindPrinter print;
    const char *failure;
};

int walk_kind(const Call &c, const cJSON *kind_node, const Kind &kind)
{
    for (const cJSON *tunnel = kind_node->child; tunnel; tunnel = tunnel->next) {
        TRY(tx::member_object(func, "tunnels", tunnel, tx::MemberKey::hidden, tx::Nl::no));
        if (passes(c, tunnel))
            if (const int rc = settle(kind.print(c.args, tunnel), kind.failure))
                return rc;
    }
    return 0;
}

// A tunnel or sub-interface with the descriptor of its name, which its
// printer then need not parse again.
struct Named {
    const cJSON *node = nullptr;
    iface_desc desc = IFACE_DESC_PRESET;
};

// One numbered tunnel and the first and last of the sub-interfaces attached
// to it (positions in the walk's Subs, -1 for none).
struct Slot {
    Named tunnel;
    int first_sub = -1;
    int last_sub = -1;
};

// The sub-interfaces attached to the slots of one walk, in one list: each
// slot's chained in document order, without a list of their own per slot.
class Subs {
public:
    void attach(Slot &slot, const cJSON *node, const iface_desc &desc)
    {
        const int at = static_cast<int>(links_.size());
        links_.push_back({{node, desc}, -1});
        if (slot.last_sub < 0)
            slot.first_sub = at;
        else
            links_[slot.last_sub].next = at;
        slot.last_sub = at;
    }
    const Named &sub(int at) const { return links_[at].sub; }
    int next(int at) const { return links_[at].next; }

private:
    struct Link {
        Named sub;
        int next;
    };
    std::vector<Link> links_;
};

using SlotPrinter = int (*)(const tx::TunnelArgs &, const cJSON *tunnel, const iface_desc *parsed);

// Prints the used slots in ascending index: the tunnel when `tunnels`, its
// sub-interfaces after it when `subs`, each through the filter by its own key.
template <class Table>
int print_slots(const Call &c, const Table &table, const Subs &attached, bool tunnels, bool subs,
                SlotPrinter print_tunnel, const char *tunnel_failure, const char *sub_failure)
{
    for (const Slot &slot : table) {
        if (!slot.tunnel.node)
            continue;
        if (tunnels && passes(c, slot.tunnel.node))
            if (const int rc = settle(print_tunnel(c.args, slot.tunnel.node, &slot.tunnel.desc), tunnel_failure))
                return rc;
        if (!subs)
            continue;
        for (int at = slot.first_sub; at >= 0; at = attached.next(at))
            if (const Named &sub = attached.sub(at); passes(c, sub.node))
                if (const int rc = settle(tx::tunnels_sub(c.args, sub.node, &sub.desc), sub_failure))
                    return rc;
    }
    return 0;
}

// How a sub-interface whose parent cannot be derived is reported.
enum class Parent { named, unnamed };

// Walks "subs" in document order: each member must be an object named as a
// sub-interface; `attach(member, its descriptor, its parent's)` takes it or
// passes it over (0), or fails the walk (-1). A walk after one that ended
// reads the names that one parsed.
template <class Attach>
int walk_subs(const cJSON *tunnels, const char *container, Parent parent_failure, SubNames &known, Attach attach)
{
    if (known.walked) {
        for (const SubName &sub : known.names)
            if (attach(sub.node, sub.desc, sub.parent))
                return -1;
        return 0;
    }
    const cJSON *subs = tx::find_member(tunnels, "subs");
    for (const cJSON *sub = subs ? subs->child : nullptr; sub; sub = sub->next) {
        TRY(tx::member_object(func, container, sub, tx::MemberKey::hidden, tx::Nl::no));
        iface_desc desc = IFACE_DESC_PRESET;
        iface_desc parent = IFACE_DESC_PRESET;
        if (!parse_name(sub, desc))
            return -1;
        if (!KVTconfig_iface_sub_desc_to_parent_desc(&desc, &parent)) {
            if (parent_failure == Parent::named)
                TX_LOG_IN(func, "KVTconfig_iface_sub_desc_to_parent_desc failed for %s", sub->string);
            else
                TX_LOG_IN(func, "Get parent desc failed");
            return -1;
        }
        known.names.push_back({sub, desc, parent});
        if (attach(sub, desc, parent))
            return -1;
    }
    known.walked = true;
    return 0;
}

constexpr int gre_slots = 500;

int walk_gres(const Call &c, const cJSON *tunnels, const cJSON *gres)
{
    std::array<Slot, gre_slots> table;
    Subs subs;
    for (const cJSON *gre = gres->child; gre; gre = gre->next) {
        TRY(tx::member_object(func, "tunnels", gre, tx::MemberKey::hidden, tx::Nl::no));
        iface_desc desc = IFACE_DESC_PRESET;
        if (!parse_name(gre, desc))
            return -1;
        // The tunnel's number is the one field of a descriptor read here.
        if (desc.number == 0 || desc.number > gre_slots) {
            TX_LOG_IN(func, "failed to obtain tunnel index for %s", gre->string);
            return -1;
        }
        table[desc.number - 1].tunnel = {gre, desc};  // a repeated number keeps the later tunnel
    }
    TRY(walk_subs(tunnels, "tunnels subs", Parent::named, c.sub_names,
                  [&](const cJSON *node, const iface_desc &sub, const iface_desc &parent) {
                      if (!KVTconfig_iface_desc_is_gre_sub(&sub))
                          return 0;
                      // A sub-interface of a tunnel that has no slot, or no tunnel, is dropped.
                      const int idx = KVTconfig_iface_desc_to_gre(&parent);
                      if (idx >= 0 && idx < gre_slots && table[idx].tunnel.node)
                          subs.attach(table[idx], node, sub);
                      return 0;
                  }));
    return print_slots(c, table, subs, true, true, tx::gre_tunnel, "can't parse gre tunnel",
                       "can't parse sub GRE tunnel");
}

constexpr unsigned softgre_max_idx = 8160;

// The SoftGRE index of a tunnel's descriptor, checked against the table.
bool softgre_index(const iface_desc &desc, unsigned &idx)
{
    const unsigned softgre_idx = KVTconfig_iface_desc_to_softgre(&desc);
    if (softgre_idx > softgre_max_idx) {
        tx::out_of_range(func, __LINE__, "softgre_idx", softgre_idx, 0, softgre_max_idx);
        return false;
    }
    idx = softgre_idx;
    return true;
}

constexpr tx::Ids softgre_step{CATEGORY_ALL,     CATEGORY_TUNNELS,   CATEGORY_TUNNELS_SOFTGRE, CATEGORY_BRIDGES,
                               CATEGORY_IP_ADDRESSES, CATEGORY_SOFTGRE_CONTROLLER, CATEGORY_QOS, CATEGORY_MPLS,
                               CATEGORY_LDP};
constexpr tx::Ids softgre_tunnels{CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_SOFTGRE, CATEGORY_IP_ADDRESSES,
                                  CATEGORY_SOFTGRE_CONTROLLER};
constexpr tx::Ids softgre_subs{CATEGORY_ALL,     CATEGORY_TUNNELS, CATEGORY_TUNNELS_SOFTGRE,
                               CATEGORY_BRIDGES, CATEGORY_SOFTGRE_CONTROLLER, CATEGORY_QOS};

int walk_softgres(const Call &c, const cJSON *tunnels)
{
    // The table is large: documents without SoftGRE tunnels, the most, never build it.
    std::vector<Slot> table;
    Subs subs;
    const cJSON *softgres = tx::find_member(tunnels, "softgres");
    if (softgres && softgres->child)
        table.resize(softgre_max_idx + 1);
    for (const cJSON *softgre = softgres ? softgres->child : nullptr; softgre; softgre = softgre->next) {
        TRY(tx::member_object(func, "tunnels", softgre, tx::MemberKey::hidden, tx::Nl::no));
        iface_desc desc = IFACE_DESC_PRESET;
        unsigned idx;
        if (!parse_name(softgre, desc) || !softgre_index(desc, idx))
            return -1;
        table[idx].tunnel = {softgre, desc};
    }
    // Without the address category "subs" is walked, softgres or not.
    if (c.args.category != CATEGORY_IP_ADDRESSES) {
        TRY(walk_subs(tunnels, "tunnels", Parent::unnamed, c.sub_names,
                      [&](const cJSON *node, const iface_desc &sub, const iface_desc &parent) {
                          unsigned idx;
                          if (!KVTconfig_iface_desc_is_softgre_sub(&sub))
                              return 0;
                          if (!softgre_index(parent, idx))
                              return -1;
                          if (!table.empty() && table[idx].tunnel.node)
                              subs.attach(table[idx], node, sub);
                          return 0;
                      }));
    }
    const int category = c.args.category;
    return print_slots(c, table, subs, softgre_tunnels.has(category), softgre_subs.has(category), tx::softgre_tunnel,
                       "can't parse SoftGRE tunnel", "can't parse sub SoftGRE tunnel");
}

// The kinds before and after GRE, in their order; SoftGRE comes last.
constexpr Kind l2tpv3{"l2tpv3s", {0, 18, 21, 31, 56, 140, 153, 154}, tx::l2tpv3_tunnel, "can't parse l2tpv3 tunnel"};
constexpr tx::Ids gre_ids{0,   18,  19,  31,  48,  51,  56,  59,  63,  64,  68,
                          69,  90,  109, 116, 132, 139, 140, 143, 144, 153, 154};
constexpr Kind after_gre[] = {
    {"ip4ip4s", {0, 18, 20, 48, 51, 56, 59, 63, 64, 68, 90, 109, 116, 132, 139, 140, 143, 144, 153, 154},
     tx::ip4ip4_tunnel, "can't parse ip4ip4 tunnel"},
    {"vtis", {0, 18, 22, 56, 90, 109, 116, 140, 143, 144, 153, 154}, tx::vti_tunnel, "can't parse vti tunnel"},
    {"pptps", {0, 18, 24, 56, 69, 90, 109, 116, 140, 153, 154}, tx::pptp_tunnel, "can't parse pptp tunnel"},
    {"pppoes", {0, 18, 25, 56, 69, 90, 109, 116, 140, 143, 144, 153, 154}, tx::pppoe_tunnel,
     "can't parse pppoe tunnel"},
    {"l2tps", {0, 18, 26, 56, 69, 90, 109, 140, 153, 154}, tx::l2tp_tunnel, "can't parse l2tp tunnel"},
    {"openvpns", {0, 18, 27, 31, 56, 69, 90, 109, 140, 153, 154}, tx::openvpn_tunnel, "can't parse openvpn tunnel"},
    {"wireguards", {0, 18, 28, 56, 69}, tx::wireguard_tunnel, "can't parse wireguard tunnel"},
    {"lts", {0, 18, 23, 48, 51, 56, 59, 63, 64, 68, 69, 90, 109, 143, 144, 153, 154}, tx::lt_tunnel,
     "can't parse lt tunnel"},
};

int walk_plain(const Call &c, const cJSON *tunnels, const Kind &kind)
{
    if (!kind.ids.has(c.args.category))
        return 0;
    const cJSON *node = tx::find_member(tunnels, kind.key);
    return node ? walk_kind(c, node, kind) : 0;
}

}  // namespace

extern "C" int parse_tunnels(int num_space, const cJSON *tunnels, config_print_cb print_func, void *cookie,
                             const cJSON *root_json, int category, void *filter_ptr, int print_vrrp_version)
{
    REQUIRE_ARG(tunnels, "tunnels");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(root_json, "root_json");
    const tx::IpIndexOnce ip_index(root_json);
    SubNames sub_names;
    const Call c{{num_space, print_func, cookie, root_json, category, print_vrrp_version, &ip_index}, filter_ptr,
                 sub_names};
    TRY(walk_plain(c, tunnels, l2tpv3));
    if (gre_ids.has(category))
        if (const cJSON *gres = tx::find_member(tunnels, "gres"))
            TRY(walk_gres(c, tunnels, gres));
    for (const Kind &kind : after_gre)
        TRY(walk_plain(c, tunnels, kind));
    if (softgre_step.has(category))
        TRY(walk_softgres(c, tunnels));
    return 0;
}
