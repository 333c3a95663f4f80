// The interface dispatcher: gathers the kind collections of "interfaces" and
// the members of "ip-interfaces"."ifaces" into slot tables in the platform's
// numbering, hangs every sub-interface and QinQ sub-interface on its parent,
// then prints the kinds in their fixed order, so that the output follows the
// platform's numbering and not the document's order.
#include <KVTconfig.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/print.h"
#include "interfaces/iface_block.h"
#include "interfaces/ip_by_name.h"
#include "core/key_index.h"

namespace {

// The IS_EQ lines and the failure lines of every pass name the dispatcher itself.
constexpr char dispatcher[] = "parse_iface";

// Category gates: the index pass of a kind's collection, the attachment of
// its ip-interface members, and its printing.
constexpr tx::Ids ports_index{tx::range(0, 8), 15, 31, 36, tx::range(41, 48), 51, 54, 56, 57, 59, 63, 64, 68, 69,
                              71, 90, 109, 116, 132, 134, 136, 137, 139, 140, 143, 144, 149, 150, 158};
constexpr tx::Ids ports_attach{tx::range(0, 8), 36, 38, 41, 42, 44, 47, 48, 51, 54, 56, 59, 63, 64, 68, 69, 90, 97,
                               109, 112, 114, 115, 116, 136, 139, 140, 146, 153, 154, 155, 158};
constexpr tx::Ids ports_print{tx::range(0, 8), 15, 31, 36, tx::range(41, 48), 51, 54, 56, 57, 59, 63, 64, 68, 69,
                              71, 90, 97, 109, tx::range(112, 116), 132, 134, 136, 137, 139, 140, 143, 144, 146,
                              149, 150, tx::range(153, 155), 158};
constexpr tx::Ids port_subs_print{tx::range(0, 8), 31, 36, tx::range(41, 48), 51, 54, 56, 59, 63, 64, 68, 90, 97,
                                  109, tx::range(112, 115), 132, 137, 139, 140, 143, 144, 146, tx::range(153, 155),
                                  158};
constexpr tx::Ids trunks_index{0, 1, 9, 31, 36, tx::range(41, 48), 51, 54, 56, 59, 63, 64, 68, 69, 90, 109, 116, 132,
                               134, 136, 139, 140, 143, 144, 158};
constexpr tx::Ids trunks_attach{0, 1, 9, tx::range(36, 39), tx::range(41, 45), 47, 48, 51, 54, 56, 59, 63, 64, 68,
                                69, 90, 97, 109, 112, 114, 115, 116, 136, 139, 140, 146, 153, 154, 155, 158};
constexpr tx::Ids trunks_print{0, 1, 9, 31, 36, tx::range(41, 48), 51, 54, 56, 59, 63, 64, 68, 69, 71, 90, 97, 109,
                               tx::range(112, 116), 132, 134, 136, 139, 140, 143, 144, 146, tx::range(153, 155),
                               158};
constexpr tx::Ids trunk_subs_print{0, 1, 9, 31, 36, tx::range(41, 48), 51, 54, 56, 59, 63, 64, 68, 69, 90, 97, 109,
                                   tx::range(112, 115), 132, 139, 140, 143, 144, 146, tx::range(153, 155)};
constexpr tx::Ids loopbacks_index{0, 1, 10, 41, 47, 48, 51, 56, 59, 64, 68, 69, 140, 158};
constexpr tx::Ids loopbacks_attach{0, 1, 10, 41, 47, 48, 51, 56, 59, 64, 68, 69, 153, 154, 158};
constexpr tx::Ids loopbacks_print{0, 1, 10, 41, 47, 48, 51, 56, 59, 64, 68, 69, 140, 153, 154, 158};
constexpr tx::Ids multilinks_index{0, 1, 12, 56, 116, 140, 143, 144};
constexpr tx::Ids multilinks_attach{0, 1, 12, 56, 116, 153, 154};
constexpr tx::Ids multilinks_print{0, 1, 12, 56, 116, 140, 143, 144, 153, 154};
constexpr tx::Ids service_ports_index{0, 1, 14};
constexpr tx::Ids service_ports_print{0, 1, 14};
constexpr tx::Ids e1_links_index{0, 1, 11, 56, 116, 136, 143, 144};
constexpr tx::Ids e1_links_attach{0, 1, 11, 56, 116, 136, 153, 154};
constexpr tx::Ids e1_links_print{0, 1, 11, 56, 116, 136, 143, 144, 153, 154};
constexpr tx::Ids modems_index{0, 1, 16, 69, 140};
constexpr tx::Ids modems_attach{0, 1, 16, 59, 69, 153, 154};
constexpr tx::Ids modems_print{0, 1, 16, 56, 59, 69, 140, 143, 144, 153, 154};

// One sub-interface with the descriptor its key parsed to (the sort key of a port's subs).
struct Sub {
    sub_and_qinq_entry nodes;
    iface_desc desc;
    iface_desc ip_desc = IFACE_DESC_PRESET;  // of the ip-interface member's key, once attached
};

// The sub-interfaces and QinQ sub-interfaces of one port or port-channel, in
// the order they were added. The ip-interface pass looks every member up
// among its parent's entries (the first entry whose key equals the text wins),
// so the keys get an index, built at the first lookup when all are added.
class Subs {
public:
    std::vector<Sub> entries;

    void add(const cJSON *member, const iface_desc &desc)
    {
        // A parent mostly has many: the first ones need not move again and again.
        if (entries.empty())
            entries.reserve(16);
        entries.push_back({{member, nullptr}, desc});
        indexed_ = false;
    }

    int first_with_key(std::string_view key)
    {
        if (!indexed_) {
            by_key_ = {};
            by_key_.reserve(entries.size());
            for (size_t i = 0; i < entries.size(); ++i)
                by_key_.add(entries[i].nodes.sub_iface->string, static_cast<int>(i));
            indexed_ = true;
        }
        // Equal keys keep their entry order, so the first of them is found.
        const auto found = by_key_.find(key);
        return found.empty() ? -1 : *found.begin();
    }

private:
    tx::KeyIndex<int> by_key_;
    bool indexed_ = false;
};

// A sub-interface as filed under its key: its parent's entries, its place
// among them, and what the parent's lookup found out about it.
struct Filed {
    Subs *subs;
    std::uint32_t index;
    bool qinq;  // filed from "qinqs"
    bool port;  // a port's member, not a port-channel's
};
using FiledSubs = tx::KeyIndex<Filed>;

// Every table of one call, in one allocation.
struct Tables {
    std::array<iface_slot, TARNIX_PORT_SLOTS> ports{};
    std::array<Subs, TARNIX_PORT_SLOTS> port_subs;
    std::array<iface_slot, TARNIX_TRUNK_SLOTS> trunks{};
    std::array<Subs, TARNIX_TRUNK_SLOTS> trunk_subs;
    std::array<iface_slot, TARNIX_LOOPBACK_SLOTS> loopbacks{};
    std::array<iface_slot, TARNIX_E1_LINK_SLOTS> e1_links{};
    std::array<iface_slot, TARNIX_MULTILINK_SLOTS> multilinks{};
    std::array<iface_slot, TARNIX_SERVICE_PORT_SLOTS> service_ports{};
    std::array<iface_slot, TARNIX_MODEM_SLOTS> modems{};
};

int iface_desc_in_filter(iface_desc desc, const iface_filter_list *filter)
{
    if (!filter)
        return 1;
    for (int32_t i = 0; i < filter->count; ++i)
        if (KVTconfig_iface_desc_cmp(&filter->descs[i], &desc) == 0)
            return 1;
    return 0;
}

// `key`: the text the descriptor was parsed from, and `filed` every
// parent's entries of that key. When it is the platform's own text of the
// descriptor, the parent's first entry is found among them.
int get_idx_iface_sub_and_qinq(const iface_desc *desc, Subs *sub_and_qinq_interface, const FiledSubs::Range &filed,
                               const char *key)
{
    REQUIRE_ARG(sub_and_qinq_interface, "sub_and_qinq_interface");
    char name[48];
    if (KVTconfig_iface_stringize_desc(desc, 0, name, sizeof name) != 0) {
        LOG_ERR("KVTconfig_iface_stringize_desc failed");
        return -1;
    }
    if (std::strcmp(name, key) != 0)
        return sub_and_qinq_interface->first_with_key(name);
    // Filed in entry order, so the parent's first one comes first.
    for (const Filed &entry : filed)
        if (entry.subs == sub_and_qinq_interface)
            return static_cast<int>(entry.index);
    return -1;
}

// Platform descriptor order; the keys were parsed when the entries were added.
int iface_json_comparator(const Sub &a, const Sub &b)
{
    return KVTconfig_compare_desc(&a.desc, &b.desc);
}

// A port's entries in platform descriptor order, equal ones in insertion order.
// Documents mostly hold the subs in order and then the QinQs in order: two
// runs, merged with one comparison per entry.
void sort_subs(std::vector<Sub> &entries)
{
    const auto before = [](const Sub &a, const Sub &b) { return iface_json_comparator(a, b) < 0; };
    const auto second_run = std::is_sorted_until(entries.begin(), entries.end(), before);
    if (second_run == entries.end())
        return;
    if (std::is_sorted(second_run, entries.end(), before))
        std::inplace_merge(entries.begin(), second_run, entries.end(), before);
    else
        std::stable_sort(entries.begin(), entries.end(), before);
}

// A kind's collection under "interfaces" and its table.
struct Kind {
    const char *key;
    const char *name;  // in the message for a member that is no object
    const tx::Ids &index_gate;
    const tx::Ids *attach_gate;  // null: no ip-interface members attach to this kind
    int (*is_kind)(const iface_desc *);
    int (*to_index)(const iface_desc *);
    const char *index_text;
    std::span<iface_slot> slots;
    bool tested = false;  // the collection itself must be an object
};

// Subs or QinQs: how a member finds its parent.
struct SubKind {
    const char *key;
    int (*to_parent)(const iface_desc *, iface_desc *);
    int (*is_port)(const iface_desc *);
    int (*is_trunk)(const iface_desc *);
    const char *port_text;   // of the IS_EQ line when a port's entries lack the member
    const char *trunk_text;  // the same for a port-channel's
};

constexpr SubKind subs_kind{"subs", KVTconfig_iface_sub_desc_to_parent_desc, KVTconfig_iface_desc_is_port_sub,
                            KVTconfig_iface_desc_is_trunk_sub,
                            "idx_sub = get_idx_iface_sub_and_qinq(&desc, ports[port_idx].sub_and_qinq_interface)",
                            "idx_sub = get_idx_iface_sub_and_qinq(&desc, trunks[trunk_idx].sub_and_qinq_interface)"};
constexpr SubKind qinqs_kind{"qinqs", KVTconfig_iface_qinq_desc_to_parent_desc, KVTconfig_iface_desc_is_port_qinq,
                             KVTconfig_iface_desc_is_trunk_qinq,
                             "idx_qinq = get_idx_iface_sub_and_qinq(&desc, ports[port_idx].sub_and_qinq_interface)",
                             "idx_qinq = get_idx_iface_sub_and_qinq(&desc, trunks[trunk_idx].sub_and_qinq_interface)"};

// 1 after the check line when `index` is -1 or lies outside its table.
bool bad_index(int index, size_t size, const char *text)
{
    return tx::check_failed(tx::Check::eq, dispatcher, __LINE__, text, index, -1) ||
           tx::out_of_range(dispatcher, __LINE__, text, index, 0, static_cast<long long>(size) - 1);
}

// One call of the dispatcher.
class Dispatch {
public:
    Dispatch(const tx::Out &out, Tables &tables, int num_space, const cJSON *root_json, int category,
             const iface_filter_list *filter, int print_vrrp_version)
        : out_(out),
          t_(tables),
          num_space_(num_space),
          root_json_(root_json),
          category_(category),
          filter_(filter),
          print_vrrp_version_(print_vrrp_version),
          kinds_{{
              {"ports", "ports", ports_index, &ports_attach, KVTconfig_iface_desc_is_port_eth,
               KVTconfig_iface_desc_to_port, "port_idx", t_.ports},
              {"trunks", "trunks", trunks_index, &trunks_attach, KVTconfig_iface_desc_is_port_channel,
               KVTconfig_iface_desc_to_trunk, "trunk_idx", t_.trunks},
              {"loopbacks", "loopbacks", loopbacks_index, &loopbacks_attach, KVTconfig_iface_desc_is_loopback,
               KVTconfig_iface_desc_to_loopback, "loopback_idx", t_.loopbacks},
              {"e1-links", "e1-links", e1_links_index, &e1_links_attach, KVTconfig_iface_desc_is_e1_link,
               KVTconfig_iface_desc_to_e1_link, "e1_link_idx", t_.e1_links},
              {"multilinks", "multilinks", multilinks_index, &multilinks_attach, KVTconfig_iface_desc_is_multilink,
               KVTconfig_iface_desc_to_multilink, "multilink_idx", t_.multilinks},
              {"service-ports", "service_ports", service_ports_index, nullptr, nullptr,
               KVTconfig_iface_desc_to_service_port, "service_port_idx", t_.service_ports},
              {"modems", "modem", modems_index, &modems_attach, KVTconfig_iface_desc_is_modem,
               KVTconfig_iface_desc_to_modem, "modem_idx", t_.modems, true},
          }}
    {
    }

    // Steps 3 to 6: the index, sub-interface, QinQ and ip-interface passes.
    int gather(const cJSON *interfaces, const cJSON *ifaces)
    {
        for (const Kind &kind : kinds_)
            if (kind.index_gate.has(category_))
                TRY(index_collection(kind, tx::find_member(interfaces, kind.key)));
        const cJSON *subs = tx::find_member(interfaces, subs_kind.key);
        const cJSON *qinqs = tx::find_member(interfaces, qinqs_kind.key);
        filed_.reserve(static_cast<size_t>(cJSON_GetArraySize(subs) + cJSON_GetArraySize(qinqs)));
        TRY(add_subs(subs_kind, subs));
        TRY(add_subs(qinqs_kind, qinqs));
        // The by-name table of the bridges and tunnels, filed from this walk.
        tx::IpIfaceIndex::Fill fill(root_json_, ifaces, filed_.size());
        const cJSON *member;
        cJSON_ArrayForEach(member, ifaces) TRY(attach_ip_iface(member, fill));
        fill.complete();
        return 0;
    }

    // Step 7: the kinds in their fixed order, then the section's empty line.
    int print();

private:
    // Object test, key parse and filter of one collection member: 0 with
    // `keep` telling whether the member is selected, -1 after its message.
    int take(const cJSON *member, const char *container, iface_desc &desc, bool &keep) const
    {
        if (tx::member_object(dispatcher, container, member, tx::MemberKey::hidden))
            return -1;
        desc = IFACE_DESC_PRESET;
        if (KVTconfig_iface_parse_desc(member->string, &desc) != 0) {
            TX_LOG_IN(dispatcher, "KVTconfig_iface_parse_desc failed for %s\n", tx::key_of(member));
            return -1;
        }
        keep = iface_desc_in_filter(desc, filter_);
        return 0;
    }

    int index_collection(const Kind &kind, const cJSON *collection)
    {
        if (collection && kind.tested && tx::check_object(out_, collection))
            return -1;
        const cJSON *member;
        cJSON_ArrayForEach(member, collection)
        {
            iface_desc desc;
            bool keep;
            if (take(member, kind.name, desc, keep))
                return -1;
            if (!keep)
                continue;
            const int index = kind.to_index(&desc);
            if (bad_index(index, kind.slots.size(), kind.index_text))
                return -1;
            // A later member of the same slot replaces an earlier one.
            kind.slots[index].iface = member;
        }
        return 0;
    }

    // The parent's entries of a sub or QinQ descriptor; null (the member is
    // skipped) after the check line of an invalid parent, or for a kind
    // without parents.
    int parent_subs(const SubKind &kind, const iface_desc &desc, Subs *&subs, const char *&text)
    {
        subs = nullptr;
        iface_desc parent = IFACE_DESC_PRESET;
        if (!kind.to_parent(&desc, &parent)) {
            TX_LOG_IN(dispatcher, "Get parent desc failed");
            return -1;
        }
        // Members of one parent mostly come together: its slot is kept from
        // the last member. Descriptors of the same bytes are the same
        // descriptor; any other pair costs a lookup at most.
        if (last_.subs && std::memcmp(&parent, &last_.parent, sizeof parent) == 0) {
            subs = last_.subs;
            text = last_.port ? kind.port_text : kind.trunk_text;
            return 0;
        }
        const bool port = kind.is_port(&desc);
        if (port) {
            const int port_idx = KVTconfig_iface_desc_to_port(&parent);
            if (!bad_index(port_idx, t_.port_subs.size(), "KVTconfig_port_idx_INVALID"))
                subs = &t_.port_subs[port_idx];
            text = kind.port_text;
        } else if (kind.is_trunk(&desc)) {
            const int trunk_idx = KVTconfig_iface_desc_to_trunk(&parent);
            if (!bad_index(trunk_idx, t_.trunk_subs.size(), "KVTconfig_trunk_idx_INVALID"))
                subs = &t_.trunk_subs[trunk_idx];
            text = kind.trunk_text;
        }
        if (subs)
            last_ = {parent, subs, port};
        return 0;
    }

    int add_subs(const SubKind &kind, const cJSON *collection)
    {
        const cJSON *member;
        cJSON_ArrayForEach(member, collection)
        {
            iface_desc desc;
            bool keep;
            // Both passes name 'subs' for a member that is no object.
            if (take(member, "subs", desc, keep))
                return -1;
            if (!keep)
                continue;
            Subs *subs;
            const char *text;
            if (parent_subs(kind, desc, subs, text))
                return -1;
            if (subs) {
                subs->add(member, desc);
                // parent_subs kept the parent it found as the last one.
                const auto index = static_cast<std::uint32_t>(subs->entries.size() - 1);
                filed_.add(member->string, {subs, index, &kind == &qinqs_kind, last_.port});
            }
        }
        return 0;
    }

    int attach_ip_sub(const SubKind &kind, const cJSON *member, const iface_desc &desc, const FiledSubs::Range &filed)
    {
        Subs *subs;
        const char *text = nullptr;
        if (parent_subs(kind, desc, subs, text))
            return -1;
        return subs ? attach_among(*subs, text, member, desc, filed) : 0;
    }

    // The member hung on the parent's entry that its descriptor names.
    int attach_among(Subs &subs, const char *text, const cJSON *member, const iface_desc &desc,
                     const FiledSubs::Range &filed)
    {
        const int index = get_idx_iface_sub_and_qinq(&desc, &subs, filed, tx::key_of(member));
        // The check is called only to write its line: nearly every member finds its entry.
        if (index == -1 && tx::check_failed(tx::Check::eq, dispatcher, __LINE__, text, index, -1))
            return 0;
        subs.entries[index].nodes.sub_ip_iface = member;
        subs.entries[index].ip_desc = desc;
        return 0;
    }

    // A member keyed like a filed sub-interface. Its descriptor is the filed
    // one (the same text gives the same descriptor), which the filter kept,
    // and what its filing found out holds as well: it names a sub or QinQ of
    // a port or port-channel, which no kind's test of a base takes, and its
    // parent's entries are the filed ones.
    int attach_filed(const cJSON *member, const FiledSubs::Range &filed)
    {
        const Filed &sub = *filed.begin();
        const SubKind &kind = sub.qinq ? qinqs_kind : subs_kind;
        return attach_among(*sub.subs, sub.port ? kind.port_text : kind.trunk_text, member,
                            sub.subs->entries[sub.index].desc, filed);
    }

    int attach_ip_iface(const cJSON *member, tx::IpIfaceIndex::Fill &fill)
    {
        iface_desc desc;
        bool keep;
        FiledSubs::Range filed;
        if ((fill.active() || !filed_.empty()) && tx::type_is(member, cJSON_Object) && member->string) {
            const tx::HashedKey key = tx::hashed_key(member->string);
            if (fill.active())
                fill.add(member, key);
            filed = filed_.find(key);
        }
        if (!filed.empty())
            return attach_filed(member, filed);
        if (take(member, "ip-interfaces", desc, keep))
            return -1;
        if (!keep)
            return 0;
        // First matching kind wins; a kind whose gate excludes the category
        // lets the member fall through to the later tests.
        for (const Kind &kind : kinds_) {
            if (!kind.attach_gate || !kind.is_kind(&desc) || !kind.attach_gate->has(category_))
                continue;
            const int index = kind.to_index(&desc);
            if (index >= 0 && static_cast<size_t>(index) < kind.slots.size())
                kind.slots[index].ip_iface = member;
            return 0;
        }
        if (KVTconfig_iface_desc_is_interfaces_sub(&desc))
            return attach_ip_sub(subs_kind, member, desc, filed);
        if (KVTconfig_iface_desc_is_qinq(&desc))
            return attach_ip_sub(qinqs_kind, member, desc, filed);
        return 0;
    }

    friend int parse_ifaces_trunks(Dispatch &d);
    friend int parse_ifaces_ports(Dispatch &d);

    // A parent's entries printed, with the keys of their ip-interface members parsed here already.
    int print_subs(const Subs &subs)
    {
        const tx::KindArgs args{num_space_, out_.print_func, out_.cookie, root_json_,
                                category_,  &is_printed_,    print_vrrp_version_};
        const tx::SubPrinter printer(args);
        for (const Sub &sub : subs.entries)
            TRY(printer.print(sub.nodes, &sub.ip_desc));
        return 0;
    }

    const tx::Out &out_;
    Tables &t_;
    const int num_space_;
    const cJSON *const root_json_;
    const int category_;
    const iface_filter_list *const filter_;
    const int print_vrrp_version_;
    const std::array<Kind, 7> kinds_;
    int is_printed_ = 0;
    struct Parent {
        iface_desc parent;
        Subs *subs;
        bool port;
    } last_{};
    FiledSubs filed_;  // every parent's entries by key
};

// Every port-channel slot, configured or not, and its subs in document order.
int parse_ifaces_trunks(Dispatch &d)
{
    for (size_t i = 0; i < d.t_.trunks.size(); ++i) {
        const iface_slot &slot = d.t_.trunks[i];
        CALL(parse_port_chanel(d.num_space_, slot.iface, slot.ip_iface, d.out_.print_func, d.out_.cookie,
                               d.root_json_, d.category_, &d.is_printed_, d.print_vrrp_version_),
             "can't parse port chanel\n");
        const Subs &subs = d.t_.trunk_subs[i];
        if (!subs.entries.empty() && trunk_subs_print.has(d.category_))
            CALL(d.print_subs(subs), "can't parse sub iface\n");
    }
    return 0;
}

// Every port of the model, configured or not, and its subs in descriptor order.
int parse_ifaces_ports(Dispatch &d)
{
    // The positions of a unit beyond the model's ports hold no port.
    const int ports_per_unit = KVTinterfaces_ports_max_count_get();
    for (size_t i = 0; i < d.t_.ports.size(); ++i) {
        if (static_cast<int>(i % 25) >= ports_per_unit)
            continue;
        iface_desc desc = IFACE_DESC_PRESET;
        if (KVTconfig_iface_port_to_desc(static_cast<int>(i), &desc) != 0) {
            LOG_ERR("can't parse port to desc\n");
            return -1;
        }
        const iface_slot &slot = d.t_.ports[i];
        CALL(parse_phy_iface(d.num_space_, slot.iface, slot.ip_iface, d.out_.print_func, d.out_.cookie,
                             d.root_json_, d.category_, &d.is_printed_, d.print_vrrp_version_, desc),
             "can't parse phy_iface\n");
        Subs &subs = d.t_.port_subs[i];
        if (subs.entries.empty() || !port_subs_print.has(d.category_))
            continue;
        sort_subs(subs.entries);
        CALL(d.print_subs(subs), "can't parse sub iface\n");
    }
    return 0;
}

int Dispatch::print()
{
    const char *const func = dispatcher;
    config_print_cb cb = out_.print_func;
    void *cookie = out_.cookie;
    if (trunks_print.has(category_))
        CALL_IN(func, parse_ifaces_trunks(*this), "can't parse ifaces trunks\n");
    if (ports_print.has(category_))
        CALL_IN(func, parse_ifaces_ports(*this), "can't parse ifaces ports\n");
    if (loopbacks_print.has(category_))
        CALL_IN(func,
                parse_ifaces_loopbacks(num_space_, t_.loopbacks.data(), cb, cookie, root_json_, category_,
                                       &is_printed_, print_vrrp_version_),
                "can't parse ifaces loopbacks\n");
    if (multilinks_print.has(category_))
        CALL_IN(func,
                parse_ifaces_multilinks(num_space_, t_.multilinks.data(), cb, cookie, root_json_, category_,
                                        &is_printed_, print_vrrp_version_),
                "can't parse ifaces multilinks\n");
    if (service_ports_print.has(category_))
        CALL_IN(func,
                parse_ifaces_service_ports(num_space_, t_.service_ports.data(), cb, cookie, root_json_, category_,
                                           &is_printed_),
                "can't parse ifaces service-ports\n");
    if (e1_links_print.has(category_))
        CALL_IN(func,
                parse_e1_link_iface(num_space_, t_.e1_links.data(), cb, cookie, root_json_, category_, &is_printed_,
                                    print_vrrp_version_),
                "can't parse print ifaces e1 links\n");
    if (modems_print.has(category_))
        CALL_IN(func,
                parse_modem_iface(num_space_, t_.modems.data(), cb, cookie, root_json_, category_, &is_printed_,
                                  print_vrrp_version_),
                "can't parse print ifaces modems\n");
    if (is_printed_)
        TRY(EMPTY_LINE(out_, num_space_));
    return 0;
}

}  // namespace

extern "C" int parse_iface(int num_space, const cJSON *interfaces, const cJSON *ip_interfaces,
                           config_print_cb print_func, void *cookie, const cJSON *root_json, int category,
                           void *filter_ptr, int print_vrrp_version)
{
    REQUIRE_ARG(root_json, "root_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *ifaces = tx::find_member(ip_interfaces, "ifaces");
    // The tables live for this call only; every return frees them.
    const std::unique_ptr<Tables> tables(new (std::nothrow) Tables);
    if (!tables) {
        PTR_IS_NULL("ports");
        return -1;
    }
    Dispatch dispatch(out, *tables, num_space, root_json, category, static_cast<const iface_filter_list *>(filter_ptr),
                      print_vrrp_version);
    TRY(dispatch.gather(interfaces, ifaces));
    return dispatch.print();
}
