// The frame that the interface kind printers share: the block of one
// interface (header, lazy opening, closing "exit"), the selection of its rows
// by category, and the attribute groups that several kinds call with the
// block's state. Each kind printer is then its key table, one call per row.
#pragma once

#include <KVTfeatures.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "core/members.h"
#include "core/print.h"
#include "interfaces/ip_groups.h"

namespace tx {

// What the interface dispatcher hands every kind printer besides its nodes.
struct KindArgs {
    int num_space;
    config_print_cb print_func;
    void *cookie;
    const cJSON *root_json;
    int category;
    int *outer_printed;
    int print_vrrp_version;
};

// The kind of an interface name by its first two characters (that is all the
// platform's names need), with the category that selects that kind alone.
struct NameKind {
    const char *start;
    int category;
};

// The port kinds, then port-channels (whose sub-interfaces the same test admits).
inline constexpr NameKind name_kinds[] = {
    {"gi", CATEGORY_PORTS_GI}, {"te", CATEGORY_PORTS_TE}, {"twe", CATEGORY_PORTS_TWE},
    {"fo", CATEGORY_PORTS_FO}, {"fi", CATEGORY_PORTS_FI}, {"hu", CATEGORY_PORTS_HU},
    {"oob", CATEGORY_PORTS_OOB}, {"po", CATEGORY_PORT_CHANNELS},
};
inline constexpr std::span<const NameKind> port_name_kinds = std::span(name_kinds).first(7);

// Null for a name of none of `kinds`: the first two characters compared as
// strncmp(name, start, 2) compares them, without a library call per kind.
inline const NameKind *name_kind(const char *name, std::span<const NameKind> kinds)
{
    for (const NameKind &kind : kinds)
        if (name[0] == kind.start[0] && name[1] == kind.start[1])
            return &kind;
    return nullptr;
}

// The kind categories admit the names of their own kind only; every other id admits all.
inline bool kind_admits(const NameKind &kind, int category)
{
    return category < CATEGORY_PORTS_GI || category > CATEGORY_PORT_CHANNELS || category == kind.category;
}

// The header "<word> <name>" (`name` alone for a null word), cut like the
// platform's buffers: set_header's text without a formatting pass per block.
// Inline, so that the word every caller names is measured and copied as the
// compiler knows it: only the name is measured at run time.
inline void set_header(BlockState &state, const char *word, const char *name)
{
    char *at = state.header;
    char *const last = state.header + sizeof state.header - 1;
    const auto put = [&](const char *text, size_t length) {
        length = std::min(length, static_cast<size_t>(last - at));
        std::memcpy(at, text, length);
        at += length;
    };
    if (word) {
        put(word, std::strlen(word));
        if (at < last)
            *at++ = ' ';
    }
    const char *text = name ? name : "(null)";  // as printf writes a null string
    put(text, strnlen(text, static_cast<size_t>(last - at)));
    *at = '\0';
}

// A row without ids of its own: only the kind's whole-block categories select it.
inline constexpr Ids whole_only{};

// The name of a slot's interface: the interface node's key, else the ip-interface node's.
inline const char *slot_name(const iface_slot &slot)
{
    return key_of(slot.iface ? slot.iface : slot.ip_iface);
}

// The printers of a group that take the level by value (switchport, backup).
using ValuePrinter = int (*)(int, const cJSON *, config_print_cb, void *, int *, const char *, int *);

// The block of one interface. A row is selected when the category is in the
// kind's whole-block set or in the row's own ids; rows read the interface
// node and print nothing when it is null. Called printers' -1 is logged with
// the row's failure text under the name of the kind printer (out.func).
// Every row also takes a member of the node already found (tx::Members, null
// when absent): a kind that reads many keys finds them in one pass over it.
class IfaceBlock {
public:
    // The header reads "<word> <name>", cut like the platform's buffers.
    IfaceBlock(const Out &out, const KindArgs &args, const Ids &whole, const char *word, const char *name,
               const cJSON *iface, const cJSON *ip_iface)
        : out_(out), args_(args), whole_(whole.has(args.category)), iface_(iface), ip_iface_(ip_iface)
    {
        state_.level = args.num_space;
        set_header(state_, word, name);
    }
    IfaceBlock(const IfaceBlock &) = delete;
    IfaceBlock &operator=(const IfaceBlock &) = delete;

    const Out &out() const { return out_; }
    const Block &blk() const { return blk_; }
    BlockState &state() const { return state_; }
    const cJSON *iface() const { return iface_; }
    const cJSON *ip_iface() const { return ip_iface_; }
    int category() const { return args_.category; }

    bool whole() const { return whole_; }
    bool selects(const Ids &ids) const { return whole() || ids.has(args_.category); }

    // The lazy header; the whole-block categories call it at once.
    int open() const { return blk_.open(); }

    // "exit" once the block was opened: at level 0 for every kind but the
    // service port, which closes at its header's level.
    int close(int level = 0) const;

    // Key rows of the interface node (see tx::Block for the reading of each).
    int text(const char *key, const char *format, const Ids &ids = whole_only, Here here = Here::current()) const
    {
        return selects(ids) ? blk_.text(iface_, key, format, here) : 0;
    }
    int number(const char *key, const char *format, const Ids &ids = whole_only, Here here = Here::current()) const
    {
        return selects(ids) ? blk_.integer(iface_, key, format, here) : 0;
    }
    int integer(const char *key, const char *format, const Ids &ids = whole_only, Here here = Here::current()) const
    {
        return selects(ids) ? blk_.any_integer(iface_, key, format, here) : 0;
    }
    int toggle(const char *key, const char *on, const char *off, const Ids &ids = whole_only,
               Here here = Here::current()) const
    {
        return selects(ids) ? blk_.toggle(iface_, key, on, off, here) : 0;
    }
    int boolean(const char *key, const char *on, const char *off, const Ids &ids = whole_only,
                Here here = Here::current()) const
    {
        return selects(ids) ? blk_.boolean(iface_, key, on, off, here) : 0;
    }
    // The line in pieces (the format cut by the compiler), without a walk over the format.
    int text(const cJSON *member, TextFormat format, const Ids &ids = whole_only, Here here = Here::current()) const
    {
        return member && selects(ids) ? text_row(blk_, member, format, here.line()) : 0;
    }
    // A number read "without a test", as the keyed integer row reads it.
    int integer(const cJSON *member, const char *format, const Ids &ids = whole_only,
                Here here = Here::current()) const
    {
        return member && selects(ids) ? any_integer_row(blk_, member, format, here) : 0;
    }
    int toggle(const cJSON *member, const char *on, const char *off, const Ids &ids = whole_only,
               Here here = Here::current()) const
    {
        return member && selects(ids) ? toggle_row(blk_, member, on, off, here) : 0;
    }

    // The shared groups, by key or on their members already found.
    int description(const Ids &ids = whole_only) const;
    int description(const cJSON *member, const Ids &ids = whole_only) const;
    int tracking(const Ids &ids) const;
    int tracking(const cJSON *track_id, const Ids &ids) const;
    int netflow(const char *failure, const Ids &ids) const;
    int netflow(const cJSON *enable, const cJSON *direction, const char *failure, const Ids &ids) const;
    // Only with "MULTIWAN"; the node's type is tested only then.
    int wan(const char *key, int type, const char *failure, const Ids &ids) const;
    int wan(const cJSON *member, int type, const char *failure, const Ids &ids) const;
    // The same once the caller has asked for the feature and the category;
    // inline for the absent member that most interfaces have.
    int wan_object(const cJSON *member, int type, const char *failure) const
    {
        return member ? wan_member(member, type, failure) : 0;
    }
    // The block opens for the object alone: the QoS printer has no header.
    int qos(int is_physical, const char *failure, const Ids &ids) const;
    int qos(const cJSON *member, int is_physical, const char *failure, const Ids &ids) const;
    int by_value(ValuePrinter printer, const char *key, const char *failure, const Ids &ids) const;
    // A utilisation alarm of one direction on `alarm` (null: nothing).
    int util_alarm(const cJSON *alarm, const char *direction, const char *failure) const;
    // The spanning-tree printer on `stp`, its result unchanged (callers log their own line).
    int stp(const cJSON *stp) const;
    // The IP printers on the ip-interface node, when there is one (every category).
    int ipv4(const char *failure) const;
    int ipv6(const char *failure) const;
    // The ip-interface node's key as a caller parsed it already, so that the IP printers need not.
    void ip_key_parsed(const iface_desc &desc) const;
    // A serial link's PPP options and the users of "ppp-users" its name occurs in.
    int ppp() const;

protected:
    // After a printer that took the level by value: its 1 and -1 (logging
    // `failure`, null: no line), else the level rule on the block's level.
    int after_value_printer(int rc, const char *failure) const;

private:
    // wan_object of a member that is there.
    int wan_member(const cJSON *member, int type, const char *failure) const;
    // Both IP printers' arguments; the entry's key is parsed and its keys
    // fingerprinted by the first of them, for both.
    IpArgs ip_args() const;

    const Out &out_;
    const KindArgs &args_;
    const bool whole_;  // the category is one of the kind's whole-block set
    const cJSON *const iface_;
    const cJSON *const ip_iface_;
    mutable BlockState state_;
    const Block blk_{out_, state_, args_.outer_printed};
    mutable IpEntryFacts ip_facts_{};
    mutable const IpEntryFacts *ip_facts_found_ = nullptr;
    mutable bool ip_facts_sought_ = false;
};

// parse_tracking and parse_netflow_export once their arguments passed, on the
// members they read already found (null when absent); their lines and log
// lines name the exported printers. Without a callback or cookie,
// tracking_rows is parse_tracking on `iface`, which reports them.
int tracking_rows(int *num_space, const cJSON *iface, const cJSON *track_id, config_print_cb print_func, void *cookie,
                  int *is_printed, const char *header, int *outer_printed);
int netflow_rows(int *num_space, const cJSON *enable, const cJSON *direction, config_print_cb print_func,
                 void *cookie, int *is_printed, const char *header, int *outer_printed);

// A feature's answer, asked where it is first needed and kept for a run of
// blocks (the entries of one parent, say): it cannot change while they print.
class Feature {
public:
    explicit Feature(const char *name) : name_(name) {}
    bool supported() const
    {
        if (answer_ < 0)
            answer_ = feature_is_supported(name_) ? 1 : 0;
        return answer_ == 1;
    }

private:
    const char *name_;
    mutable int answer_ = -1;
};

// parse_sub_or_qinq_iface entry by entry, for the entries of one parent in
// printing order; `ip_desc`: the descriptor of the entry's ip-interface key
// as the caller parsed it, or null.
class SubPrinter {
public:
    struct Features {
        Feature sflow{"SFLOW"};
        Feature multiwan{"MULTIWAN"};
    };

    explicit SubPrinter(const KindArgs &args) : args_(args) {}
    int print(const sub_and_qinq_entry &entry, const iface_desc *ip_desc) const;

private:
    const KindArgs &args_;
    const Features features_;
};

// Whether a kind's printer reads the document root it is handed (the IP
// settings by name, the VRRP groups, "ppp-users"): one that does fails on a
// null root, where it would otherwise print a part of its lines as if whole.
enum class Root { read, unread };

// Walks a kind's slot table (`table_name` names it when it is null) in
// index order, slots with neither node passed over. A slot's -1 ends the walk
// after `failure` (null: no line) under `func`; a stop passes up at once.
int walk_slots(const iface_slot *table, size_t count, const char *table_name, const KindArgs &args,
               int (*print_slot)(const KindArgs &, const iface_slot &), const char *func, const char *failure,
               Root root = Root::read);

}  // namespace tx
