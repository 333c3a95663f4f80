// The "redistribute" lines of one routing process: a BGP address family, an
// OSPF process, an IS-IS instance or RIP. Every line ends with the same
// suffixes (metric, route map, IS-IS level), built here per line.
#include <KVTconfig.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "routing/routing_print.h"

namespace {

using tx::Out;

// "ipv6 " before the source of the IPv6 variants.
const char *family_word(int family)
{
    // The word carries its own trailing blank, so formats put it right before the source:
    // "redistribute %srip" gives "redistribute ipv6 rip" or "redistribute rip" with no doubled
    // blank.
    return family ? "ipv6 " : "";
}

// The suffixes of one redistribution object, each read once.
struct Suffixes {
    std::string metric;          // " metric TYPE N", or empty
    // The word and the name are separate and both empty by default, so the formats can print the
    // two in a row without testing for a route map. The pointers are borrowed; nothing here frees
    // them.
    const char *route_map_word = "";
    const char *route_map = "";
    const char *level = "";      // " is-type level-N", or empty
};

// The metric suffix: empty when neither member is there, otherwise both
// words, each defaulted when missing.
int redistribute_metric_suffix(const Out &out, const cJSON *redist, std::string &suffix)
{
    // Clearing first means the early return below leaves an empty suffix whatever the caller
    // passed in.
    suffix.clear();
    const cJSON *metric = tx::find_member(redist, "ospf-metric");
    const cJSON *type = tx::find_member(redist, "ospf-metric-type");
    if (!metric && !type)
        return 0;
    // These defaults fill in the missing half. A metric of 20 alone gives " metric type-2 20"; a
    // type of "type-1" alone gives " metric type-1 10000".
    int value = 10000;
    const char *type_text = "type-2";
    if ((metric && tx::read_int(out, metric, value)) || (type && tx::check_text(out, type, type_text)))
        return -1;
    suffix = " metric " + std::string(type_text) + " " + std::to_string(value);
    return 0;
}

// Maps the stored level to its words. A missing level and any value other than "l1" or "l2" both
// give an empty suffix, not an error.
const char *redistribute_isis_level_suffix(const char *level)
{
    if (!level)
        return "";
    if (std::strcmp(level, "l1") == 0)
        return " is-type level-1";
    if (std::strcmp(level, "l2") == 0)
        return " is-type level-2";
    return "";
}

// Gathers all suffixes before the caller prints, so a bad member fails the line as a whole rather
// than leaving it half written. After a failure s may be partly filled and must not be used.
int read_suffixes(const Out &out, const cJSON *redist, Suffixes &s)
{
    if (redistribute_metric_suffix(out, redist, s.metric))
        return -1;
    const char *route_map, *level;
    if (tx::get_string(out, redist, "route-map", route_map) || tx::get_string(out, redist, "isis-dest-level", level))
        return -1;
    // Both fields are set together or not at all; otherwise the line could end in a bare
    // "route-map".
    if (route_map) {
        s.route_map_word = " route-map ";
        s.route_map = route_map;
    }
    s.level = redistribute_isis_level_suffix(level);
    return 0;
}

// connected and static: one object, printed when it says whether to redistribute.
int print_redistribute_source(const Out &out, int num_space, const cJSON *redist, const char *source)
{
    // Three outcomes: no "redist" member prints nothing, true prints the full line, and any other
    // value prints the "no" form.
    const cJSON *on = tx::find_member(redist, "redist");
    if (!on)
        return 0;
    // The negative form takes no suffixes and leaves before they are read, so a malformed metric
    // goes unreported here.
    if (!cJSON_IsTrue(on))
        return PRINT(out, num_space, "no redistribute %s", source);
    Suffixes s;
    if (read_suffixes(out, redist, s))
        return -1;
    // Every suffix starts with its own blank or is empty, which is why the format has none between
    // its fields. With a metric of 5 and route map M, connected gives "redistribute connected
    // metric type-2 5 route-map M".
    return PRINT(out, num_space, "redistribute %s%s%s%s%s", source, s.metric.c_str(), s.route_map_word, s.route_map,
                 s.level);
}

int parse_routing_redistribute_connected(int num_space, const cJSON *process, config_print_cb print_func,
                                         void *cookie)
{
    return print_redistribute_source(TX_OUT(print_func, cookie), num_space,
                                     tx::find_member(process, "redist_connected"), "connected");
}

int parse_routing_redistribute_static(int num_space, const cJSON *process, config_print_cb print_func, void *cookie)
{
    return print_redistribute_source(TX_OUT(print_func, cookie), num_space,
                                     tx::find_member(process, "redist_static"), "static");
}

// Follows the same three outcomes as print_redistribute_source, but has a variant per family: the
// family picks the member to read and puts "ipv6 " before "rip" in both forms.
int parse_routing_redistribute_rip(int num_space, const cJSON *process, int family, config_print_cb print_func,
                                   void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *redist = tx::find_member(process, family ? "ipv6_redist_rip" : "redist_rip");
    const cJSON *on = tx::find_member(redist, "redist");
    if (!on)
        return 0;
    if (!cJSON_IsTrue(on))
        return PRINT(out, num_space, "no redistribute %srip", family_word(family));
    Suffixes s;
    if (read_suffixes(out, redist, s))
        return -1;
    return PRINT(out, num_space, "redistribute %srip%s%s%s%s", family_word(family), s.metric.c_str(),
                 s.route_map_word, s.route_map, s.level);
}

// The members of a collection of redistribution objects, each an object.
template <class Each>
int for_each_redist(const Out &out, const cJSON *members, const char *prefix, const char *name, Each each)
{
    // A missing collection gives no iterations and returns 0. The callback returns 0 to go on to
    // the next member; a failure stops the walk. Prefix and name are joined only to report a
    // member that is not an object.
    const cJSON *member;
    cJSON_ArrayForEach(member, members)
    {
        if (!cJSON_IsObject(member))
            return tx::unknown_subelement(out, (std::string(prefix) + name).c_str(), member, tx::MemberKey::hidden);
        TRY(each(member));
    }
    return 0;
}

// One member of "redist_bgps": its key names the instance and may carry a unit.
int parse_routing_redistribute_bgp(const Out &out, int num_space, const cJSON *bgp, int family)
{
    // Starts outside the accepted range of 0 to 4, so a unit the parser left unset would fail the
    // check below.
    int unit = -1;
    char *name = nullptr;
    if (KVTobject_obj_name_with_unit_parse(bgp->string, &unit, &name) != 0) {
        TX_LOG_IN(out.func, "KVTobject_obj_name_with_unit_parse failed\n");
        return -1;
    }
    if (::tx::out_of_range(out.func, __LINE__, "unit", unit, 0, 4))
        return -1;
    // The key has been checked by now, so a malformed key fails even for an object that has no
    // "redist" and would print nothing.
    const cJSON *on = tx::find_member(bgp, "redist");
    if (!on)
        return 0;
    // Eight bytes fit exactly: " unit 4" is seven characters plus the terminator. This depends on
    // the range check above; widening the range to two digits needs a larger buffer. Unit 0 is the
    // default and is not printed.
    char unit_suffix[8] = "";
    if (unit != 0)
        std::snprintf(unit_suffix, sizeof unit_suffix, " unit %d", unit);
    if (!cJSON_IsTrue(on))
        return PRINT(out, num_space, "no redistribute %s%s%s", family_word(family), name, unit_suffix);
    Suffixes s;
    if (read_suffixes(out, bgp, s))
        return -1;
    // The parsed name is printed instead of the raw key because the unit goes last, after the
    // other suffixes: name N with unit 2 and metric 50 gives "redistribute N metric type-2 50 unit
    // 2".
    return PRINT(out, num_space, "redistribute %s%s%s%s%s%s%s", family_word(family), name, s.metric.c_str(),
                 s.route_map_word, s.route_map, s.level, unit_suffix);
}

int parse_routing_redistribute_bgps(int num_space, const cJSON *process, int family, config_print_cb print_func,
                                    void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *bgps = tx::find_member(process, family ? "ipv6_redist_bgps" : "redist_bgps");
    // The lambda captures by reference, which is fine as for_each_redist calls it only during this
    // call.
    return for_each_redist(out, bgps, family ? "ipv6_" : "", "redist_bgps", [&](const cJSON *bgp) {
        return parse_routing_redistribute_bgp(out, num_space, bgp, family);
    });
}

int parse_routing_redistribute_ospfs(int num_space, const cJSON *process, int family, config_print_cb print_func,
                                     void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *ospfs = tx::find_member(process, family ? "ipv6_redist_ospfs" : "redist_ospfs");
    return for_each_redist(out, ospfs, family ? "ipv6_" : "", "redist_ospfs", [&](const cJSON *ospf) {
        static const char *const kinds[][2] = {
            {"intra-area", " intra-area"},
            {"inter-area", " inter-area"},
            {"external1", " external1"},
            {"external2", " external2"},
        };
        // Filled by index from kinds, so the order of that table is the order of the words on the
        // line, and this size must match its row count.
        const char *words[4];
        bool any = false;
        for (size_t i = 0; i < std::size(kinds); ++i) {
            const cJSON *kind = tx::find_member(ospf, kinds[i][0]);
            // Presence counts here, not truth: an object holding only "intra-area" set to false
            // still prints a redistribute line, just without any of the four words.
            any = any || kind;
            words[i] = cJSON_IsTrue(kind) ? kinds[i][1] : "";
        }
        // An object with none of the four members is skipped before its suffixes and key are
        // looked at. There is no "no redistribute" form for these.
        if (!any)
            return 0;
        Suffixes s;
        if (read_suffixes(out, ospf, s))
            return -1;
        tx::NumberAndVrf key;
        // The parse serves only as a check. The line below prints the key as it stands, and the
        // parsed parts are not used.
        if (!tx::parse_ospf_key(tx::key_of(ospf), key))
            return tx::bad_key(out, family ? "ipv6_redist_ospfs" : "redist_ospfs", ospf);
        return PRINT(out, num_space, "redistribute %s%s%s%s%s%s%s%s%s%s", family_word(family), tx::key_of(ospf),
                     words[0], words[1], words[2], words[3], s.metric.c_str(), s.route_map_word, s.route_map,
                     s.level);
    });
}

// Unlike the other sources, there is no member that switches a line on or off: each object in the
// collection prints one, even with no flags set. IS-IS is also read once, with no IPv6 variant.
int parse_routing_redistribute_isises(int num_space, const cJSON *process, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *isis;
    cJSON_ArrayForEach(isis, tx::find_member(process, "redist_isises"))
    {
        if (tx::check_object(out, isis))
            return -1;
        Suffixes s;
        if (read_suffixes(out, isis, s))
            return -1;
        // The key names the instance after the word redistribute: another protocol's name would stand for it.
        if (!tx::is_isis_key(tx::key_of(isis)))
            return tx::bad_key(out, "redist_isises", isis);
        // The three flags are independent and may appear together, always in this order:
        // inter-area and both levels give " inter-area level-1 level-2" ahead of the metric. These
        // levels are separate from the " is-type" suffix at the end of the line.
        TRY(PRINT(out, num_space, "redistribute %s%s%s%s%s%s%s%s", tx::key_of(isis),
                  cJSON_IsTrue(tx::find_member(isis, "redist-inter-area")) ? " inter-area" : "",
                  cJSON_IsTrue(tx::find_member(isis, "redist-l1")) ? " level-1" : "",
                  cJSON_IsTrue(tx::find_member(isis, "redist-l2")) ? " level-2" : "", s.metric.c_str(),
                  s.route_map_word, s.route_map, s.level));
    }
    return 0;
}

}  // namespace

extern "C" {

// Prints all redistribution lines of one process at the indentation given. The call order is the
// output order: connected, static, then RIP, BGP and OSPF for IPv4, the same three for IPv6, and
// IS-IS last. Sources the process lacks add no line, so one function serves every kind of process.
int parse_routing_redistribute(int num_space, const cJSON *process, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(process, "process");
    CALL(parse_routing_redistribute_connected(num_space, process, print_func, cookie),
         "can't parse routing redistribute connected\n");
    CALL(parse_routing_redistribute_static(num_space, process, print_func, cookie),
         "can't parse routing redistribute static\n");
    CALL(parse_routing_redistribute_rip(num_space, process, 0, print_func, cookie),
         "can't parse routing redistribute rip\n");
    CALL(parse_routing_redistribute_bgps(num_space, process, 0, print_func, cookie),
         "can't parse routing redistribute bgps\n");
    CALL(parse_routing_redistribute_ospfs(num_space, process, 0, print_func, cookie),
         "can't parse routing redistribute ospfs\n");
    CALL(parse_routing_redistribute_rip(num_space, process, 1, print_func, cookie),
         "can't parse routing redistribute rip\n");
    CALL(parse_routing_redistribute_bgps(num_space, process, 1, print_func, cookie),
         "can't parse routing redistribute ipv6 bgps\n");
    CALL(parse_routing_redistribute_ospfs(num_space, process, 1, print_func, cookie),
         "can't parse routing redistribute ipv6 ospfs\n");
    CALL(parse_routing_redistribute_isises(num_space, process, print_func, cookie),
         "can't parse routing redistribute isises\n");
    return 0;
}

}  // extern "C"
