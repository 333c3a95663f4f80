// The VRRP groups of one interface and one IP version. The groups live in
// "ip-interfaces"."vrrps", keyed by a name that carries the version, the
// virtual router id and the interface; each prints as a nested block inside
// the interface's block.
#include <climits>
#include <KVTconfig.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/keys.h"
#include "core/members.h"
#include "core/print.h"
#include "core/scan.h"
#include "interfaces/ip_families.h"
#include "core/key_index.h"

namespace {

const char *family_word(int ip_version)
{
    return ip_version == 2 ? "ipv6" : "ip";
}

// The keys of a group that its body reads, found in one walk over its few members.
namespace key {
enum : std::size_t {
    description,
    force_up,
    primary_virtual_ip,
    virtual_ips,
    source_ip,
    priorities,
    track_id,
    track_priority,
    track_vrrp_change,
    group,
    inherit_vrid,
    nopreempt,
    preempt_delay,
    adversity,
    garp_delay,
    garp_repeat,
    garp_refresh,
    garp_refresh_repeat,
    authentication_key,
    authentication_algorithm,
    version,
    enable,
    keys
};
}  // namespace key

constexpr tx::KeyTable<key::keys> group_keys{{
    {key::description, "description"},
    {key::force_up, "force-up"},
    {key::primary_virtual_ip, "primary-virtual-ip"},
    {key::virtual_ips, "virtual-ips"},
    {key::source_ip, "source-ip"},
    {key::priorities, "priorities"},
    {key::track_id, "track-id"},
    {key::track_priority, "track-priority"},
    {key::track_vrrp_change, "track-vrrp-change"},
    {key::group, "group"},
    {key::inherit_vrid, "inherit-vrid"},
    {key::nopreempt, "nopreempt"},
    {key::preempt_delay, "preempt-delay"},
    {key::adversity, "adversity"},
    {key::garp_delay, "garp-delay"},
    {key::garp_repeat, "garp-repeat"},
    {key::garp_refresh, "garp-refresh"},
    {key::garp_refresh_repeat, "garp-refresh-repeat"},
    {key::authentication_key, "authentication-key"},
    {key::authentication_algorithm, "authentication-algorithm"},
    {key::version, "version"},
    {key::enable, "enable"},
}};

using GroupMembers = tx::Members<key::keys>;

// "virtual-ips": the further virtual addresses, named by their member keys.
int print_vrrp_virtual_ips(int num_space, config_print_cb print_func, void *cookie, const cJSON *virtual_ips,
                           int ip_version)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *member;
    cJSON_ArrayForEach(member, virtual_ips)
    {
        if (tx::check_object(out, member) || tx::check_key_form(out, "virtual-ips", member, tx::Form::address))
            return -1;
        TRY(PRINT(out, num_space, "%s address %s secondary", family_word(ip_version), member->string));
    }
    return 0;
}

// "priorities": one member per unit of a stacked router, keyed "u<unit>".
int parse_priorities(int num_space, config_print_cb print_func, void *cookie, const cJSON *priorities)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *member;
    cJSON_ArrayForEach(member, priorities)
    {
        if (tx::check_object(out, member))
            return -1;
        int unit_id = -1;
        // "u" and the unit number, blanks after it allowed.
        std::string_view key(tx::key_of(member));
        key = key.substr(0, key.find_last_not_of(' ') + 1);
        const int parsed = key.starts_with('u') && tx::scan_int(key.substr(1), INT_MIN, INT_MAX, unit_id) ? 1 : 0;
        if (IS_NE(parsed, 1))
            return -1;
        // Unit 0 is the router itself; the check line names the stack's units.
        if (unit_id < 0 || unit_id > 4) {
            OUT_OF_RANGE(unit_id, 1, 4);
            return -1;
        }
        const cJSON *priority = tx::find_member(member, "priority");
        if (!priority)
            continue;
        int value;
        if (tx::read_int(out, priority, value))
            return -1;
        if (unit_id == 0)
            TRY(PRINT(out, num_space, "priority %d", value));
        else
            TRY(PRINT(out, num_space, "priority %d unit %d", value, unit_id));
    }
    return 0;
}

int print_tracking(const tx::Block &body, const GroupMembers &m)
{
    const cJSON *track_id = m[key::track_id];
    const cJSON *track_priority = m[key::track_priority];
    if (!track_id || !track_priority)
        return 0;
    const char *change;
    int track, priority;
    if (tx::string_of(body.out(), m[key::track_vrrp_change], change) || tx::read_int(body.out(), track_id, track) ||
        tx::read_int(body.out(), track_priority, priority))
        return -1;
    if (change)
        return BLINE(body, "priority track %d %s %d", track, change, priority);
    return BLINE(body, "priority track %d %d", track, priority);
}

int print_primary_virtual_ip(const tx::Block &body, const cJSON *primary, int ip_version)
{
    const cJSON *address_node = tx::find_member(primary, "address");
    // An IPv4 address prints only with its length.
    const cJSON *prefix_len = tx::find_member(primary, "prefix_len");
    if (!address_node || (ip_version != 2 && !prefix_len))
        return 0;
    const char *address;
    if (tx::check_text(body.out(), address_node, address))
        return -1;
    if (ip_version == 2)
        return BLINE(body, "ipv6 address %s", address);
    int length;
    if (tx::read_int(body.out(), prefix_len, length))
        return -1;
    return BLINE(body, "%s address %s/%d", "ip", address, length);
}

int print_authentication_key(const tx::Block &body, const cJSON *key)
{
    return tx::secret_row(body, key, "authentication key %s encrypted %s");
}

int print_authentication_algorithm(const tx::Block &body, const cJSON *member)
{
    const char *algorithm;
    if (tx::string_of(body.out(), member, algorithm))
        return -1;
    if (!algorithm)
        return 0;
    if (std::strcmp(algorithm, "none") == 0)
        return BLINE(body, "no authentication algorithm");
    return BLINE(body, "authentication algorithm %s", algorithm);
}

// Version 2 is the default of IPv4 groups and the only version of IPv6
// groups: the line shows it only when the caller asks for it.
int print_version(const tx::Block &body, const cJSON *version, int ip_version, int print_vrrp_version)
{
    if (!version)
        return 0;
    int value;
    if (tx::read_int(body.out(), version, value))
        return -1;
    const bool shown = print_vrrp_version || (ip_version != 2 && value != 2);
    return shown ? BLINE(body, "version %d", value) : 0;
}

struct TimerRow {
    std::size_t key;
    const char *ip4;
    const char *ip6;
};

// Gratuitous ARP for IPv4 groups, neighbour advertisements for IPv6 groups.
constexpr TimerRow announce_timers[] = {
    {key::garp_delay, "timers garp delay %d", "timers nd delay %d"},
    {key::garp_repeat, "timers garp repeat %d", "timers nd repeat %d"},
    {key::garp_refresh, "timers garp refresh %d", "timers nd refresh %d"},
    {key::garp_refresh_repeat, "timers garp refresh-repeat %d", "timers nd refresh-repeat %d"},
};

// The lines of one group, one level below its "vrrp" line.
int print_vrrp_body(const tx::Block &body, const GroupMembers &m, int ip_version, int print_vrrp_version)
{
    const tx::Out &out = body.out();
    TRY(tx::description_row(body, m[key::description]));
    TRY(tx::toggle_row(body, m[key::force_up], "force-up", "no force-up"));
    TRY(print_primary_virtual_ip(body, m[key::primary_virtual_ip], ip_version));
    if (const cJSON *virtual_ips = m[key::virtual_ips])
        CALL_IN(out.func, print_vrrp_virtual_ips(body.level(), out.print_func, out.cookie, virtual_ips, ip_version),
                "print_vrrp_virtual_ips failed");
    TRY(tx::text_row(body, m[key::source_ip], "source-ip %s"));
    if (const cJSON *priorities = m[key::priorities])
        CALL_IN(out.func, parse_priorities(body.level(), out.print_func, out.cookie, priorities),
                "parse_priorities failed");
    TRY(print_tracking(body, m));
    TRY(tx::any_integer_row(body, m[key::group], "group %d"));
    TRY(tx::any_integer_row(body, m[key::inherit_vrid], "inherit-vrrp-id %d"));
    TRY(tx::toggle_row(body, m[key::nopreempt], "preempt disable", "no preempt disable"));
    TRY(tx::any_integer_row(body, m[key::preempt_delay], "preempt delay %d"));
    TRY(tx::any_integer_row(body, m[key::adversity], "timers advertise %d"));
    for (const TimerRow &row : announce_timers)
        TRY(tx::any_integer_row(body, m[row.key], ip_version == 2 ? row.ip6 : row.ip4));
    TRY(print_authentication_key(body, m[key::authentication_key]));
    TRY(print_authentication_algorithm(body, m[key::authentication_algorithm]));
    TRY(print_version(body, m[key::version], ip_version, print_vrrp_version));
    return tx::toggle_row(body, m[key::enable], "enable", "no enable");
}

}  // namespace

namespace {

// One group of "vrrps", its name parsed.
struct VrrpGroup {
    const cJSON *node;
    int version;
    int vrid;
    iface_desc desc;
};

// The platform's own name of an interface with the version ("1 loopback 1"):
// the key the groups are found by. Empty when the platform has no name for it.
class GroupKey {
public:
    GroupKey(const iface_desc &desc, int version)
    {
        char name[64];
        if (KVTconfig_iface_stringize_desc(&desc, 0, name, sizeof name) != 0)
            return;
        const auto [end, failed] = std::to_chars(text_, text_ + sizeof text_, version);
        if (failed != std::errc())
            return;
        const size_t length = std::strlen(name);
        if (end + 1 + length > text_ + sizeof text_)
            return;
        *end = ' ';
        std::memcpy(end + 1, name, length);
        size_ = static_cast<size_t>(end + 1 + length - text_);
    }

    std::string_view text() const { return {text_, size_}; }

private:
    char text_[80];
    size_t size_ = 0;
};

// The groups of "vrrps" by interface and IP version, in document order. Only
// the members before the first one that is no object or whose name does not
// parse are indexed: every lookup reports that member after its own groups,
// as a walk of the whole collection would.
class VrrpIndex {
public:
    explicit VrrpIndex(const cJSON *vrrps) : vrrps_(vrrps)
    {
        std::vector<std::pair<size_t, size_t>> spans;  // of each group's key in keys_
        for (const cJSON *vrrp = vrrps->child; vrrp; vrrp = vrrp->next) {
            if (!cJSON_IsObject(vrrp)) {
                bad_ = vrrp;
                break;
            }
            VrrpGroup group{vrrp, 0, 0, IFACE_DESC_PRESET};
            if (KVTconfig_vrrp_name_parse(vrrp->string, &group.version, &group.vrid, &group.desc, 0) != 0) {
                bad_ = vrrp;
                break;
            }
            groups_.push_back(group);
            (group.version == 1 ? ip4_ : group.version == 2 ? ip6_ : other_) = true;
            const GroupKey key(group.desc, group.version);
            spans.emplace_back(keys_.size(), key.text().size());
            keys_ += key.text();
        }
        // The keys' text has its final place now.
        for (size_t i = 0; i < groups_.size(); ++i)
            if (spans[i].second != 0)
                by_key_.add(std::string_view(keys_).substr(spans[i].first, spans[i].second), i);
    }

    const cJSON *source() const { return vrrps_; }
    const cJSON *bad() const { return bad_; }

    // Calls `each` with the groups of the interface `desc` and `version`, in
    // document order, until one of its answers is not 0; that answer, else 0.
    template <class Each>
    int for_each_group(const iface_desc &desc, int version, Each each) const
    {
        // Most documents hold groups of one family only: the other's lookups find nothing.
        if (!other_ && !(version == 1 ? ip4_ : version == 2 && ip6_))
            return 0;
        if (const GroupKey key(desc, version); !key.text().empty()) {
            for (const size_t i : by_key_.find(key.text()))
                if (const int rc = each(groups_[i]))
                    return rc;
            return 0;
        }
        // A descriptor the platform cannot name: compared with every group.
        for (const VrrpGroup &group : groups_)
            if (group.version == version && KVTconfig_iface_desc_cmp(&group.desc, &desc) == 0)
                if (const int rc = each(group))
                    return rc;
        return 0;
    }

private:
    const cJSON *vrrps_;
    const cJSON *bad_ = nullptr;
    std::vector<VrrpGroup> groups_;
    bool ip4_ = false, ip6_ = false, other_ = false;  // the groups' versions
    std::string keys_;  // every group's key, one after another
    tx::KeyIndex<size_t> by_key_;
};

// Within a conversion the index of its "vrrps" serves every interface.
tx::PerConversion<VrrpIndex> vrrp_index;

// The document's "vrrps" section; within a conversion it is looked up once,
// not once per interface and family.
const cJSON *vrrps_of(const cJSON *root_json)
{
    struct Found {
        const cJSON *root = nullptr;
        const cJSON *vrrps = nullptr;
    };
    static tx::ConversionKept<Found> found;
    const auto find = [](const cJSON *root) {
        return tx::find_member(tx::find_member(root, "ip-interfaces"), "vrrps");
    };
    if (!tx::in_conversion() || !root_json)
        return find(root_json);
    Found &kept = found.kept();
    if (kept.root != root_json)
        kept = {root_json, find(root_json)};
    return kept.vrrps;
}

}  // namespace

bool tx::has_vrrps(const cJSON *root_json)
{
    return vrrps_of(root_json) != nullptr;
}

extern "C" int print_ip_interface_vrrps(int num_space, config_print_cb print_func, const cJSON *root_json,
                                        void *cookie, int category, iface_desc desc, int ip_version,
                                        int *is_printed, const char *header, int print_vrrp_version)
{
    REQUIRE_ARG(root_json, "root_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *vrrps = vrrps_of(root_json);
    if (!vrrps)
        return 0;
    // The interface's block; the groups set no enclosing flag.
    const tx::ValueBlock blk(out, num_space, is_printed, header, nullptr);
    std::unique_ptr<VrrpIndex> own;
    const VrrpIndex &index = vrrp_index.of(vrrps, own);
    const auto print_group = [&](const VrrpGroup &group) {
        TRY(BLINE(blk, "%svrrp %d", group.version == 2 ? "ipv6 " : "", group.vrid));
        int body_level = blk.level() + 1;
        const tx::Block body(out, &body_level);
        const GroupMembers members(group.node, group_keys);
        if (category == CATEGORY_TRACKING)
            TRY(print_tracking(body, members));
        else
            TRY(print_vrrp_body(body, members, ip_version, print_vrrp_version));
        return PRINT(out, blk.level(), "exit");
    };
    TRY(index.for_each_group(desc, ip_version, print_group));
    if (const cJSON *bad = index.bad()) {
        if (tx::member_object(out, "vrrps", bad, tx::MemberKey::hidden))
            return -1;
        LOG_ERR("KVTconfig_vrrp_name_parse failed");
        return -1;
    }
    return 0;
}
