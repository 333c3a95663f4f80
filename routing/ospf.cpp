// The body of one OSPF process (IPv4 or IPv6) after its "router" line: the
// process options, networks, redistribution, its areas with their summaries
// and virtual links, the enable switch and the closing "exit". Areas and
// virtual links live in the routing object, shared by all processes of one
// family, and belong to a process by its number and VRF.
#include <KVTconfig.h>
#include <KVThelpers.h>
#include <network_ip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/conversion.h"
#include "core/members.h"
#include "routing/routing_print.h"

namespace {

using tx::Out;
using tx::Read;
using tx::Row;
using tx::WordLine;
using tx::NumberAndVrf;
using tx::KeyWords;

constexpr Row process_rows[] = {
    {"preference", Read::integer, "preference %d"},
    {"compatible_rfc1583", Read::boolean, "compatible rfc1583", "no compatible rfc1583"},
    {"in_pl", Read::text, "prefix-list %s in"},
    {"out_pl", Read::text, "prefix-list %s out"},
    {"in_route_map", Read::text, "route-map %s in"},
    {"out_route_map", Read::text, "route-map %s out"},
    {"reference-bandwidth", Read::text, "auto-cost reference-bandwidth %s"},
    {"graceful-restart", Read::boolean, "graceful-restart", "no graceful-restart"},
    {"graceful-restart-time", Read::integer, "graceful-restart timeout %d"},
    {"inherit-bgp-metric", Read::boolean, "inherit-metric bgp", "no inherit-metric bgp"},
    {"opaque-lsa-disable", Read::boolean, "opaque-lsa disable", "no opaque-lsa disable"},
    {"maximum-paths", Read::integer, "maximum-paths %d"},
};

constexpr WordLine area_types[] = {
    {"normal_or_backbone", "area-type normal"},
    {"stub", "area-type stub"},
    {"totally_stubby", "area-type stub no-summary"},
    {"nssa", "area-type nssa"},
    {"totally_nssa", "area-type nssa no-summary"},
};

constexpr WordLine metric_types[] = {
    {"type-1", "default-metric-type type-1"},
    {"type-2", "default-metric-type type-2"},
};

constexpr Row vlink_timers[] = {
    {"hello-interval", Read::any_integer, "hello-interval %d"},
    {"retransmit-interval", Read::any_integer, "retransmit-interval %d"},
    {"dead-interval", Read::any_integer, "dead-interval %d"},
    {"wait-interval", Read::any_integer, "wait-interval %d"},
};

// Area ids and router ids are dot-decimal texts of at most 15 characters.
constexpr size_t dot_decimal_width = 15;

// "area P ID" or "area P ID vrf NAME".
struct AreaKey {
    long long process = 0;
    std::string id;
    std::string vrf;
};

bool parse_area_key(const char *key, AreaKey &res)
{
    KeyWords words;
    if (!tx::split_key(key, words) || words.count < 3 || words.word[0] != "area" ||
        words.word[2].size() > dot_decimal_width)
        return false;
    // The id sits between the number and the VRF words: read them as "area P vrf NAME" without it.
    KeyWords rest = words;
    for (int i = 2; i + 1 < rest.count; ++i)
        rest.word[i] = rest.word[i + 1];
    --rest.count;
    NumberAndVrf tail;
    if (!tx::read_vrf_tail(rest, 1, tail))
        return false;
    res.process = tail.number;
    res.id = words.word[2];
    res.vrf = tail.vrf;
    return true;
}

// "virtual-link P AREA ROUTER-ID N", optionally followed by "vrf NAME"; the
// router id must be dot-decimal, since it heads the link's block.
struct VlinkKey {
    long long process = 0;
    std::string area;
    std::string router_id;
    KVTconfig_dot_decimal_t router_value{};
    long long number = 0;
    std::string vrf;
};

bool parse_vlink_key(const char *key, VlinkKey &res)
{
    KeyWords words;
    if (!tx::split_key(key, words) || (words.count != 5 && words.count != 7) ||
        words.word[0] != "virtual-link" || words.word[2].size() > dot_decimal_width ||
        words.word[3].size() > dot_decimal_width || !tx::scan_int(words.word[1], -2147483648LL, 2147483647LL, res.process))
        return false;
    KeyWords rest;
    rest.count = words.count - 3;
    for (int i = 0; i < rest.count; ++i)
        rest.word[i] = words.word[i + 3];
    // rest: ROUTER-ID N [vrf NAME]
    NumberAndVrf tail;
    if (!tx::read_vrf_tail(rest, 1, tail))
        return false;
    res.area = words.word[2];
    res.router_id = words.word[3];
    res.number = tail.number;
    res.vrf = tail.vrf;
    KVTconfig_init_dot_decimal(&res.router_value);
    return KVTconfig_dot_decimal_parse(res.router_id.c_str(), &res.router_value) == 0;
}

// An area: its key read and its id's dot-decimal value, by which a process orders its areas.
struct Area {
    const cJSON *node;
    AreaKey key;
    KVTconfig_dot_decimal_t value{};
    bool value_ok = false;

    static constexpr const char *object = "areas";

    bool read()
    {
        if (!parse_area_key(node->string, key))
            return false;
        KVTconfig_init_dot_decimal(&value);
        value_ok = KVTconfig_dot_decimal_parse(key.id.c_str(), &value) == 0;
        return true;
    }

    bool before(const Area &other) const { return KVTconfig_dot_decimal_cmp(&value, &other.value) < 0; }
};

struct Summary {
    const cJSON *node;
    KVTconfig_dot_decimal_t area;
    network_ip_prefix_t prefix;
};

// A virtual link: a process orders its links by area id, then router id and number.
struct Vlink {
    const cJSON *node;
    VlinkKey key;

    static constexpr const char *object = "vlinks";

    bool read() { return parse_vlink_key(node->string, key); }

    bool before(const Vlink &other) const
    {
        if (const int by_area = key.area.compare(other.key.area))
            return by_area < 0;
        if (const int by_id = KVTconfig_dot_decimal_cmp(&key.router_value, &other.key.router_value))
            return by_id < 0;
        return key.number < other.key.number;
    }
};

// The VRF of a key as lh_netns_eq compares them: every name of the default VRF is one.
std::string_view vrf_name(const std::string &vrf)
{
    return lh_netns_is_default(vrf.c_str()) ? std::string_view() : std::string_view(vrf);
}

// The areas or the virtual links of one family, which every process of the
// family shares, keyed by their process once: sorted by process number and
// VRF, each process's members in its own order, equal ones in document
// order. The first member that is no object or whose key does not read ends
// the object; every process that reads it fails there.
template <class Member>
class ByProcess {
public:
    explicit ByProcess(const cJSON *members) : source_(members)
    {
        std::vector<Member> read;
        const cJSON *node;
        cJSON_ArrayForEach(node, members)
        {
            Member member{node, {}};
            if (!cJSON_IsObject(node) || !member.read()) {
                bad_ = node;
                members_ = std::move(read);
                return;
            }
            read.push_back(std::move(member));
        }
        // Each VRF is named as lh_netns_eq names it once, not at every
        // comparison, and the sort moves indices rather than members, which
        // hold strings.
        std::vector<std::string_view> vrfs;
        vrfs.reserve(read.size());
        for (const Member &member : read)
            vrfs.push_back(vrf_name(member.key.vrf));
        std::vector<std::uint32_t> order(read.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            if (read[a].key.process != read[b].key.process)
                return read[a].key.process < read[b].key.process;
            if (const int by_vrf = vrfs[a].compare(vrfs[b]))
                return by_vrf < 0;
            return read[a].before(read[b]);
        });
        members_.reserve(read.size());
        for (const std::uint32_t at : order)
            members_.push_back(std::move(read[at]));
    }

    const cJSON *source() const { return source_; }

    // The line of the member that ends the object under `func`, and -1; 0 when there is none.
    int failure(const char *func) const
    {
        if (!bad_)
            return 0;
        if (tx::member_object(func, Member::object, bad_, tx::MemberKey::hidden))
            return -1;
        TX_LOG_IN(func, "sscanf failed!");
        return -1;
    }

    std::span<const Member> of(const NumberAndVrf &process) const
    {
        const auto [first, last] = std::equal_range(
            members_.begin(), members_.end(), process, [](const auto &a, const auto &b) {
                if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Member>)
                    return a.key.process != b.number ? a.key.process < b.number
                                                     : vrf_name(a.key.vrf) < vrf_name(b.vrf);
                else
                    return a.number != b.key.process ? a.number < b.key.process
                                                     : vrf_name(a.vrf) < vrf_name(b.key.vrf);
            });
        return {first, last};
    }

private:
    const cJSON *source_;
    const cJSON *bad_ = nullptr;
    std::vector<Member> members_;
};

// Within a conversion one index of each object serves every process.
tx::PerConversion<ByProcess<Area>> areas_by_process;
tx::PerConversion<ByProcess<Vlink>> vlinks_by_process;

// What the areas of one process share: the process's summaries and the
// family's virtual links of this process, each read once, at the first area,
// and grouped by area.
struct AreaContext {
    const Out &out;
    int num_space;
    const cJSON *process;
    const cJSON *routing;
    int family;
    const NumberAndVrf &process_key;
    config_print_cb print_func;
    void *cookie;
    std::vector<Summary> summaries = {};  // by area value, then document order
    std::span<const Vlink> vlinks = {};   // by area id, then router id and number
    std::unique_ptr<ByProcess<Vlink>> own_vlinks = {};
    bool summaries_read = false;
    bool vlinks_read = false;
};

bool dot_decimal_less(const KVTconfig_dot_decimal_t &a, const KVTconfig_dot_decimal_t &b)
{
    return KVTconfig_dot_decimal_cmp(&a, &b) < 0;
}

int index_summaries(AreaContext &c)
{
    const Out out{c.print_func, c.cookie, "parse_summary"};
    const cJSON *summary;
    cJSON_ArrayForEach(summary, tx::find_member(c.process, "summaries"))
    {
        Summary s{summary, {}, {}};
        KVTconfig_init_dot_decimal(&s.area);
        network_ip_prefix_init(&s.prefix);
        if (KVTconfig_routing_ospf_summary_parse(summary->string, &s.area, &s.prefix) != 0) {
            TX_LOG_IN(out.func, "KVTconfig_summary_parse failed");
            return -1;
        }
        c.summaries.push_back(s);
    }
    std::stable_sort(c.summaries.begin(), c.summaries.end(),
                     [](const Summary &a, const Summary &b) { return dot_decimal_less(a.area, b.area); });
    return 0;
}

int index_vlinks(AreaContext &c)
{
    const ByProcess<Vlink> &vlinks = vlinks_by_process.of(
        tx::find_member(c.routing, c.family == 1 ? "ospf_vlinks" : "ipv6_ospf_vlinks"), c.own_vlinks);
    if (vlinks.failure("parse_routing_ospf_area"))
        return -1;
    c.vlinks = vlinks.of(c.process_key);
    return 0;
}

int parse_summary(const AreaContext &c, const KVTconfig_dot_decimal_t &area)
{
    const Out out = TX_OUT(c.print_func, c.cookie);
    const auto [first, last] =
        std::equal_range(c.summaries.begin(), c.summaries.end(), Summary{nullptr, area, {}},
                         [](const Summary &a, const Summary &b) { return dot_decimal_less(a.area, b.area); });
    for (auto s = first; s != last; ++s) {
        char text[NETWORK_IP_PREFIX_TEXT_SIZE];
        if (network_ip_stringize_prefix(&s->prefix, text, sizeof text) != 0) {
            LOG_ERR("network_ip_stringize_prefix failed");
            return -1;
        }
        const char *advertise = "";
        const cJSON *node = tx::find_member(s->node, "advertise");
        if (node && tx::check_text(out, node, advertise))
            return -1;
        TRY(PRINT(out, c.num_space + 2, "summary-address %s %s", text, advertise));
    }
    return 0;
}

int parse_routing_ospf_vlink(const AreaContext &c, const Vlink &vlink)
{
    const Out out = TX_OUT(c.print_func, c.cookie);
    TRY(PRINT(out, c.num_space + 2, "virtual-link %s", vlink.key.router_id.c_str()));
    int level = c.num_space + 3;
    const tx::Block body(out, &level);
    TRY(body.toggle(vlink.node, "enable", "enable", "no enable"));
    TRY(tx::print_rows(body, vlink.node, vlink_timers));
    TRY(tx::secret_row(body, tx::find_member(vlink.node, "authentication-key"), "authentication key %s encrypted %s"));
    TRY(body.text(vlink.node, "authentication-key-chain", "authentication key-chain %s"));
    return tx::print_auth_algorithm(body, vlink.node, "authentication-algorithm");
}

// A word of the document printed as the line its table gives; another word prints nothing.
int print_word_line(const tx::Block &blk, const cJSON *node, const char *key, std::span<const WordLine> table)
{
    const char *word;
    if (tx::get_string(blk.out(), node, key, word))
        return -1;
    const char *line = word ? tx::line_of(table, word) : nullptr;
    return line ? blk.line(__LINE__, line) : 0;
}

int parse_routing_ospf_area(const AreaContext &c, const Area &area)
{
    const Out out = TX_OUT(c.print_func, c.cookie);
    const auto [first, last] = std::equal_range(
        c.vlinks.begin(), c.vlinks.end(), area.key.id,
        [](const auto &a, const auto &b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Vlink>)
                return a.key.area < b;
            else
                return a < b.key.area;
        });
    for (auto vlink = first; vlink != last; ++vlink) {
        CALL(parse_routing_ospf_vlink(c, *vlink), "can't parse routing ospf vlink\n");
        TRY(PRINT(out, c.num_space + 2, "exit"));
    }
    int level = c.num_space + 2;
    const tx::Block settings(out, &level);
    TRY(print_word_line(settings, area.node, "area_type", area_types));
    TRY(settings.toggle(area.node, "default_information_originate", "default-information-originate",
                        "no default-information-originate"));
    TRY(settings.any_integer(area.node, "def_route_cost", "default-cost %d"));
    TRY(print_word_line(settings, area.node, "def_route_metric_type", metric_types));
    TRY(settings.toggle(area.node, "enable", "enable", "no enable"));
    return PRINT(out, c.num_space + 1, "exit");
}

// The process's areas, selected by number and VRF, in dot-decimal order of their ids.
int print_areas(AreaContext &c)
{
    const Out &out = c.out;
    std::unique_ptr<ByProcess<Area>> own;
    const ByProcess<Area> &index =
        areas_by_process.of(tx::find_member(c.routing, c.family == 1 ? "ospf_areas" : "ipv6_ospf_areas"), own);
    if (index.failure(out.func))
        return -1;
    for (const Area &area : index.of(c.process_key)) {
        // The id heads the block, so it must be a dot-decimal value before it is printed.
        if (!area.value_ok) {
            TX_LOG_IN(out.func, "KVTconfig_dot_decimal_parse failed");
            return -1;
        }
        TRY(PRINT(out, c.num_space + 1, "area %s", area.key.id.c_str()));
        if (!c.summaries_read) {
            c.summaries_read = true;
            CALL_IN(out.func, index_summaries(c), "can't parse summary\n");
        }
        CALL_IN(out.func, parse_summary(c, area.value), "can't parse summary\n");
        if (!c.vlinks_read) {
            c.vlinks_read = true;
            CALL_IN(out.func, index_vlinks(c), "can't parse routing ospf area\n");
        }
        CALL_IN(out.func, parse_routing_ospf_area(c, area), "can't parse routing ospf area\n");
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_routing_ospf(int num_space, const cJSON *process, const cJSON *routing, config_print_cb print_func,
                       void *cookie, int family)
{
    REQUIRE_ARG(process, "process");
    REQUIRE_ARG(routing, "routing");
    const Out out = TX_OUT(print_func, cookie);
    NumberAndVrf key;
    if (!tx::parse_ospf_key(process->string, key)) {
        LOG_ERR("sscanf failed!");
        return -1;
    }
    int level = num_space + 1;
    const tx::Block body(out, &level);
    if (const int rc = json_print_router_id_attr(level, process, print_func, cookie))
        return rc == 1 ? 1 : -1;
    TRY(tx::print_rows(body, process, process_rows));
    TRY(tx::print_networks(body, process, tx::NetworkArea::yes));
    CALL(parse_routing_redistribute(level, process, print_func, cookie), "can't parse routing redistribute\n");
    AreaContext areas{out, num_space, process, routing, family == 1 ? 1 : 2, key, print_func, cookie};
    TRY(print_areas(areas));
    TRY(body.boolean(process, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

}  // extern "C"
