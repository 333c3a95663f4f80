// The section order: one row per step, walked once. A row names the nodes it
// reads, the categories that enter it, the platform feature it needs and the
// printer it calls; the few steps that print lines of their own are small
// functions in their places in the order.
#include "config/dispatcher.h"

#include <KVTfeatures.h>

#include <cstdio>
#include <iterator>

#include "interfaces/ifaces_keys.h"

namespace {

// Whether any interface is RIP-passive: then the RIP block is opened even
// without a RIP process, for the passive lines alone.
int passive_iface_is_exist(const cJSON *root_json, int ipv6)
{
    // With a null root the answer is 0, so rip_block then goes by the RIP node alone.
    if (!root_json) {
        PTR_IS_NULL("root_json");
        return 0;
    }
    // Without the section there can be no passive lines, so the block opens only for a RIP node.
    const cJSON *ip_interfaces = tx::find_member(root_json, "ip-interfaces");
    if (!ip_interfaces)
        return 0;
    // The longer of the two keys, "ipv6_is_rip_passive", takes 20 bytes with its terminator, so
    // neither is cut short.
    char key[64];
    std::snprintf(key, sizeof key, "%sis_rip_passive", ipv6 ? "ipv6_" : "");
    // A section of the wrong type counts as holding one: the block opens and
    // the RIP printer reports what it finds.
    if (tx::check_object(TX_OUT(nullptr, nullptr), ip_interfaces))
        return 1;
    // A shortcut past the walk: when the key index exists and says that no interface holds the
    // key, the answer is already 0. Without an index the walk below decides, so a null result here
    // is no error.
    if (const tx::IfacesKeys *held = tx::ifaces_keys(root_json); held && held->none_holds(key))
        return 0;
    // A missing "ifaces" gives null, over which cJSON_ArrayForEach makes no pass, and the function
    // ends with 0.
    const cJSON *ifaces = tx::find_member(ip_interfaces, "ifaces");
    const cJSON *iface;
    cJSON_ArrayForEach(iface, ifaces)
    {
        // A member that is not an object ends the walk with 0, so a passive interface counts only
        // when it stands before any such member.
        if (!tx::type_is(iface, cJSON_Object))
            return 0;
        // Only a JSON true counts; the key being there with false, a number or a string does not
        // open the block. One hit is enough, since the caller needs a yes or no and not the
        // interfaces themselves.
        if (tx::type_is(tx::find_member(iface, key), cJSON_True))
            return 1;
    }
    return 0;
}

}  // namespace

namespace tx {

namespace {

// How a node's type is checked by test_node: none accepts whatever is there, object and object_nl
// both go to check_object, the latter with Nl::yes, and string goes to check_string.
enum class Test { none, object, object_nl, string };

// A node read from the root member by member; a member missing on the way
// makes the node absent. `test` is the node's type test, `parents_test`
// (set with parents()) that of the members on the way.
struct Key {
    // The path from the root, filled from the front; the first null ends it. {"nat", "source"}
    // means the member "source" of the root's member "nat". A key without a first name marks the
    // end of a step's key list.
    const char *names[3] = {};
    Test test = Test::none;
    // While this is none, the members on the way are walked through without a type check; only the
    // last one gets `test`.
    Test parents_test = Test::none;

    // Works on a copy, so it can be chained to the builders below inside the constexpr table.
    // object("wan", "rules").parents(Test::object_nl) checks "wan" with Nl::yes and "rules" as a
    // plain object.
    constexpr Key parents(Test t) const
    {
        Key key = *this;
        key.parents_test = t;
        return key;
    }
};

// For a node handed on whatever its JSON type is; any type check is then left to the code that
// receives it. A parents() test still applies to the members before it.
constexpr Key untested(const char *a, const char *b = nullptr, const char *c = nullptr)
{
    return {{a, b, c}, Test::none};
}
constexpr Key object(const char *a, const char *b = nullptr, const char *c = nullptr)
{
    return {{a, b, c}, Test::object};
}
// Differs from object() only in the Nl::yes passed to check_object; the two are not
// interchangeable where the output after a bad type matters.
constexpr Key object_nl(const char *a, const char *b = nullptr, const char *c = nullptr)
{
    return {{a, b, c}, Test::object_nl};
}
// Needed where the step reads valuestring from the node directly, as http_source_vrf does.
constexpr Key string(const char *a, const char *b = nullptr, const char *c = nullptr)
{
    return {{a, b, c}, Test::string};
}

// One conversion's view of the request and the printed flag of the steps
// that close with an empty line only after something was printed.
struct Run {
    // Takes over the request's pointers without owning anything, so the JSON tree, the cookie and
    // the filter must outlive the conversion. One Run serves all steps of one parse_sections call.
    explicit Run(const Request &request)
        : out(request.out),
          print_func_failed(request.out),
          cb(request.out.print_func),
          cookie(request.out.cookie),
          root_json(request.root_json),
          category(request.category),
          filter_ptr(request.filter_ptr),
          print_vrrp_version(request.print_vrrp_version)
    {
        // Changes the copy only; lines printed through `out` keep the error text that came with
        // the request.
        print_func_failed.print_error = "print_func failed";
    }

    const Out out;
    Out print_func_failed;  // the global lines whose failed print is logged this way
    // The same callback and cookie that `out` carries, kept apart because the section printers
    // take them as separate arguments.
    const config_print_cb cb;
    void *const cookie;
    const cJSON *const root_json;
    const int category;
    void *const filter_ptr;
    const int print_vrrp_version;
    // Shared by all steps. Printers set it through a pointer and the small functions directly;
    // parse_sections alone clears it, when it prints the closing empty line. A step that sets it
    // without closing leaves it to the next step with Close::on_printed.
    int printed = 0;
};

using Nodes = const cJSON *const (&)[3];
using Call = int (*)(Run &, Nodes);

// Declared ahead because Special takes a Step and Step in turn holds a Special.
struct Step;
using Special = int (*)(Run &, const Step &);

// Read by run_printer only. A step with a special function decides for itself what an absent node
// means, so setting this in such a row has no effect.
enum class Need {
    first,  // the step is skipped when its first node is absent
    any,    // ... when all its nodes are absent
    always  // the printer is called in any case
};

// The two closings are made in different places: on_printed by parse_sections, for special steps
// too, and always by run_printer alone. A special step that wants an unconditional empty line has
// to print it itself, as wan_members does.
enum class Close {
    none,
    on_printed,  // after the step, entered or not: "" when the printed flag is set
    always       // "" after the printer, whatever it printed
};

// The rows fill this with designated initializers, which must follow the order of the members
// here; moving a member means reordering the rows. Whatever a row leaves out keeps the default
// given here.
struct Step {
    // Filled from the front, since run_printer stops at the first key without a name. A key's
    // place is also its index in the nodes the printer gets: the second key arrives as n[1], and
    // is null there when absent.
    Key keys[3] = {};
    // The categories that enter the step with or without a filter. Category 0 has to be listed
    // like any other; the interface NAT step leaves it out because those lines were already
    // printed with the interfaces.
    Ids ids = {};
    // Step 28 lists 31 here, so that category reaches the interfaces only while filter_ptr is
    // null; with a filter set, the same category passes the step by.
    Ids ids_unfiltered = {};  // entered only without a filter
    // Lets any category in, whatever the two sets hold; picking out the wanted lines is then up to
    // the printer, which is given the category.
    bool every_id = false;
    // Null means the step does not depend on a platform feature.
    const char *feature = nullptr;
    // Changes only when the question is asked, not which steps are entered. A row that sets it
    // must name a feature, because enters() then passes the pointer on without a null check.
    bool feature_first = false;  // asked before the category test
    Need need = Need::first;
    // In a plain step this runs once with the nodes of the keys. Under wan_members it runs once
    // per list member, and n[0] is that member, not the list.
    Call call = nullptr;  // with the nodes of `keys`, in their order
    // When set, it replaces run_printer for this step, and `call` runs only if the special
    // function calls it.
    Special special = nullptr;
    // Passed as the argument of "%s", never as the format itself, so a percent sign in it would do
    // no harm. A row may leave it null only when nothing in its step reaches CALL_IN, as with
    // http_source_vrf.
    const char *failure = nullptr;
    Close close = Close::none;
};

// Wraps a printer call in a lambda with the common signature. It captures nothing, so it converts
// to the plain function pointer a constexpr Step can hold, and everything it needs must come from
// r and n. The macro is variadic because the commas inside the call would otherwise split it into
// several arguments.
#define PRINTER(...) []([[maybe_unused]] Run &r, [[maybe_unused]] Nodes n) -> int { return __VA_ARGS__; }

// Returns 0 when the type fits, so callers can treat any other value as a failure.
int test_node(const Run &r, const cJSON *node, Test test)
{
    switch (test) {
    case Test::none:
        return 0;
    case Test::object:
        return check_object(r.out, node);
    case Test::object_nl:
        return check_object(r.out, node, Nl::yes);
    case Test::string:
        return check_string(r.out, node);
    }
    // Every enumerator returns above; a value outside the enumeration would be taken as untested.
    return 0;
}

// 0 with the node, null when absent; -1 after the bad-type line.
int find(const Run &r, const Key &key, const cJSON *&node)
{
    // A key without names would leave the root itself as the result. run_printer stops before such
    // a key; a special function must therefore ask only for keys its row really fills.
    node = r.root_json;
    // For object("nat", "source") with an object_nl parents test, the first pass finds "nat", the
    // second checks "nat" and then finds "source", and the return after the loop checks "source"
    // as an object.
    for (size_t i = 0; i < std::size(key.names) && key.names[i]; ++i) {
        // The test of a parent waits until the pass that looks inside it, so the last node gets
        // only its own test. The root is not tested at all, hence i > 0.
        if (i > 0 && test_node(r, node, key.parents_test))
            return -1;
        node = find_member(node, key.names[i]);
        // Absence is not a failure: the result is 0 and the null node tells the caller. After -1,
        // by contrast, the node may still point at the rejected member and must not be used.
        if (!node)
            return 0;
    }
    return test_node(r, node, key.test);
}

// The node of a step's first key: 1 with the node, 0 when it is absent, -1
// after its bad-type line.
int first_node(const Run &r, const Step &step, const cJSON *&node)
{
    if (find(r, step.keys[0], node))
        return -1;
    // The values are chosen so that a caller can write rc <= 0 and return rc unchanged: an absent
    // node ends the step as a success, a bad type as a failure.
    return node ? 1 : 0;
}

bool enters(const Run &r, const Step &step)
{
    // Asked here, the feature is queried even for categories that would not enter the step.
    if (step.feature_first && !feature_is_supported(step.feature))
        return false;
    // Three ways in: every category, a category in ids, or one in ids_unfiltered while no filter
    // is set. For category 56 without a filter, step 27 is entered through ids_unfiltered; with a
    // filter it is not, while step 28 is entered either way through ids.
    const bool selected = step.every_id || step.ids.has(r.category) ||
                          (!r.filter_ptr && step.ids_unfiltered.has(r.category));
    if (!selected)
        return false;
    // A feature asked first has already passed, so it is not queried twice; a step without a
    // feature passes at once. Otherwise the query is made only for a selected category.
    return step.feature_first || !step.feature || feature_is_supported(step.feature);
}

int run_printer(Run &r, const Step &step)
{
    // Starts as nulls, so a printer sees null for an absent node and for a place its row has no
    // key for.
    const cJSON *nodes[3] = {};
    bool present = false;
    for (size_t i = 0; i < std::size(step.keys) && step.keys[i].names[0]; ++i) {
        // A bad type in one key stops the step before its printer is called, even if the other
        // nodes are fine.
        if (find(r, step.keys[i], nodes[i]))
            return -1;
        // Leaving on the first key means the later keys are neither looked up nor tested. In step
        // 67, without "tracks" the "conditions" are not read.
        if (i == 0 && !nodes[0] && step.need == Need::first)
            return 0;
        present = present || nodes[i];
    }
    // With Need::any one node is enough: step 15 runs for "vrfs" alone and gets a null n[0]. A row
    // without keys never has a node present, so it must use Need::always, as steps 3 and 5 do.
    if (!present && step.need != Need::always)
        return 0;
    CALL_IN(r.out.func, step.call(r, nodes), "%s", step.failure);
    // Reached only when the printer was called. In step 30 a missing "tunnels" has already
    // returned above, so no stray empty line appears.
    if (step.close == Close::always)
        return EMPTY_LINE(r.out, 0);
    return 0;
}

int http_source_vrf(Run &r, const Step &step)
{
    const cJSON *vrf;
    // The row's key carries the string test, which is what lets valuestring be used below.
    if (const int rc = first_node(r, step, vrf); rc <= 0)
        return rc;
    TRY(PRINT(r.out, 0, "ip http source-vrf %s", vrf->valuestring));
    // This step does not close itself; the empty line comes from step 8, which looks at the flag
    // even when it is not entered. For category 69, step 7 prints the line, step 8 is passed by,
    // and its on_printed closing still adds the empty line.
    r.printed = 1;
    return 0;
}

// Target lists and rules of multi-WAN: every member, then one empty line
// even when there is none.
int wan_members(Run &r, const Step &step)
{
    // An absent list prints nothing at all; the unconditional empty line belongs to a list that is
    // there but has no members.
    const cJSON *members;
    if (const int rc = first_node(r, step, members); rc <= 0)
        return rc;
    const cJSON *member;
    cJSON_ArrayForEach(member, members)
    {
        // Members are checked one at a time as they are printed, so the lines of earlier members
        // are already out when a bad one stops the step.
        if (check_object(r.out, member))
            return -1;
        // The member goes in first place and the other two stay null, so a row's PRINTER reads it
        // as n[0] through the same signature as in a plain step.
        const cJSON *const nodes[3] = {member};
        CALL_IN(r.out.func, step.call(r, nodes), "%s", step.failure);
    }
    return EMPTY_LINE(r.out, 0);
}

int lacp_globals(Run &r, const Step &step)
{
    const cJSON *interfaces;
    if (const int rc = first_node(r, step, interfaces); rc <= 0)
        return rc;
    const cJSON *priority;
    if (get_number(r.out, interfaces, "lacp-system-priority", priority))
        return -1;
    // The priority is optional; only a line really printed sets the flag. Both lines of this step
    // share the one empty line that the row's on_printed closing adds.
    if (priority) {
        TRY(PRINT(r.out, 0, "lacp system-priority %d", priority->valueint));
        r.printed = 1;
    }
    // Either feature is enough. With neither, the load-balance member is not even read, so a wrong
    // type there goes unreported.
    if (feature_is_supported("PORT-CHANNEL-LB-OVS") || feature_is_supported("PORT-CHANNEL-LB-SW")) {
        const char *balance;
        if (get_string(r.out, interfaces, "trunk-load-balance", balance))
            return -1;
        if (balance) {
            // Goes through the copy with its own error text, unlike the priority line above.
            TRY(PRINT(r.print_func_failed, 0, "port-channel load-balance %s", balance));
            r.printed = 1;
        }
    }
    return 0;
}

// The dispatcher frames the RIP block: its header here, its body and "exit"
// from the RIP printer, then the closing empty line.
int rip_block(Run &r, const Step &step, int ipv6)
{
    // Worked out before the RIP node is looked up, since it can open the block on its own.
    const int passive = passive_iface_is_exist(r.root_json, ipv6);
    const cJSON *rip;
    // Uses find and not first_node, because an absent node does not end the step here: passive
    // interfaces may still need the block.
    if (find(r, step.keys[0], rip))
        return -1;
    if (!rip && !passive)
        return 0;
    // The header goes out before the printer looks at the RIP node. The key is untested, so a node
    // of the wrong type is met only after this line has been printed.
    TRY(ipv6 ? PRINT(r.out, 0, "ipv6 router rip") : PRINT(r.out, 0, "router rip"));
    // The printer gets the root for the interface lines, and rip == nullptr tells it that only
    // passive interfaces opened the block.
    CALL_IN(r.out.func, parse_routing_rip(0, r.root_json, rip, r.cb, r.cookie, rip == nullptr, ipv6), "%s",
            step.failure);
    return EMPTY_LINE(r.out, 0);
}

// A Special has no room for the IP version, so each version gets a small function of its own that
// fixes it.
int rip(Run &r, const Step &step)
{
    return rip_block(r, step, 0);
}

// The 1 selects the "ipv6 router rip" header and the interface key with the "ipv6_" prefix; the
// RIP node itself comes from the row's key.
int ipv6_rip(Run &r, const Step &step)
{
    return rip_block(r, step, 1);
}

// The DHCP server of one IP version: the pools of the default VRF and of
// each VRF, then the global lines; one category leaves out the pools,
// another the global lines.
struct DhcpServer {
    // Categories that skip the pools altogether, the walk over the VRFs included.
    Ids no_pools;
    // Categories that stop after the pools.
    Ids no_global;
    // A null vrf stands for the default VRF. With a VRF given, server may be null, because VRFs
    // are walked even when the root has no server node; an implementation must cope with both.
    int (*pools)(Run &, const cJSON *server, const cJSON *vrf);
    // Called only with a server node that is present and has passed the row's type test.
    int (*global)(Run &, const cJSON *server);
};

int dhcp_server_step(Run &r, const Step &step, const DhcpServer &dhcp)
{
    // The server node is tested whenever it is present, also when only its
    // global lines are wanted, so that every printer gets an object.
    const cJSON *server;
    // Relies on the row's key order: the server first, "vrfs" second. Swapping them in the table
    // would hand the VRF list to the printers as the server.
    if (find(r, step.keys[0], server))
        return -1;
    // When the pools are left out, "vrfs" is neither looked up nor tested, so a bad VRF list
    // cannot fail a request for the global lines alone.
    if (!dhcp.no_pools.has(r.category)) {
        // The default VRF's pools hang on the server node, so without it there is nothing to ask
        // for.
        if (server)
            CALL_IN(r.out.func, dhcp.pools(r, server, nullptr), "%s", step.failure);
        const cJSON *vrfs;
        // An absent "vrfs" leaves null, and the loop below makes no pass.
        if (find(r, step.keys[1], vrfs))
            return -1;
        const cJSON *vrf;
        cJSON_ArrayForEach(vrf, vrfs)
        {
            if (check_object(r.out, vrf))
                return -1;
            // Runs for each VRF whether or not the root has a server node, which is why server can
            // be null here.
            CALL_IN(r.out.func, dhcp.pools(r, server, vrf), "%s", step.failure);
        }
    }
    // Comes after all pools, so the global lines follow them in the output. A category in neither
    // set gets both parts.
    if (server && !dhcp.no_global.has(r.category))
        CALL_IN(r.out.func, dhcp.global(r, server), "%s", step.failure);
    return 0;
}

int dhcp_server(Run &r, const Step &step)
{
    // The lambdas bring the printers of one IP version to the common signatures of DhcpServer and
    // capture nothing, so the table can be constexpr and is built once.
    static constexpr DhcpServer dhcp{
        {CATEGORY_FAILOVER},
        {CATEGORY_DHCP_SERVER_POOLS},
        [](Run &run, const cJSON *server, const cJSON *vrf) {
            // Every call shares the one flag, so pools of several VRFs and the global lines end
            // with a single empty line, printed after the step.
            return parse_dhcp_server(0, server, vrf, run.cb, run.category, run.cookie, run.filter_ptr, &run.printed);
        },
        [](Run &run, const cJSON *server) {
            return parse_dhcp_server_global(0, server, run.cb, run.cookie, &run.printed, run.category);
        },
    };
    return dhcp_server_step(r, step, dhcp);
}

int dhcp6_server(Run &r, const Step &step)
{
    // The empty first set means no category leaves out the IPv6 pools, so here "vrfs" is looked up
    // each time the step is entered.
    static constexpr DhcpServer dhcp{
        {},
        {CATEGORY_DHCP6_SERVER_POOLS},
        [](Run &run, const cJSON *server, const cJSON *vrf) {
            return parse_dhcp6_server(0, server, vrf, run.cb, run.category, run.cookie, run.filter_ptr, &run.printed);
        },
        [](Run &run, const cJSON *server) {
            // Unlike its IPv4 counterpart, this printer takes no category, so it cannot vary its
            // lines by the one requested.
            return parse_dhcp6_server_global(0, server, run.cb, run.cookie, &run.printed);
        },
    };
    return dhcp_server_step(r, step, dhcp);
}

int mdns_reflector(Run &r, const Step &step)
{
    const cJSON *services;
    if (const int rc = first_node(r, step, services); rc <= 0)
        return rc;
    // Read without a type test, but only a string may reach the line.
    const char *group;
    // The step fails here, before anything is printed, when the node does not yield a text.
    if (check_text(r.out, services, group))
        return -1;
    TRY(PRINT(r.print_func_failed, 0, "ip mdns-reflector services %s", group));
    // The line is printed whenever this point is reached, so the empty line follows directly and
    // the shared flag is not touched.
    return EMPTY_LINE(r.out, 0);
}

// clang-format off
constexpr Step steps[] = {
    /* 1 */ {.keys = {object("cluster")}, .ids = {0, 58}, .feature = "CLUSTER",
             .call = PRINTER(parse_cluster(0, n[0], r.cb, r.cookie)),
             .failure = "cJSON_Parse cluster failed"},
    /* 2 */ {.keys = {object("hostnames")}, .ids = {0, 123},
             .call = PRINTER(parse_hostnames(0, n[0], r.cb, r.cookie)),
             .failure = "cJSON_Parse hostname failed"},
    /* 3 */ {.ids = {0, 67, range(73, 84), 155}, .need = Need::always,
             .call = PRINTER(parse_object_groups(0, r.root_json, r.category, r.cb, r.cookie, r.filter_ptr)),
             .failure = "cJSON_Parse sets failed"},
    /* 4 */ {.keys = {object("vrfs")}, .ids = {0, 41, 48, 59, 69},
             .call = PRINTER(parse_vrfs(0, n[0], r.category, r.cb, r.cookie)),
             .failure = "cJSON_Parse vrf failed"},
    /* 5 */ {.every_id = true, .need = Need::always,
             .call = PRINTER(parse_syslog(0, r.root_json, r.category, r.cb, r.cookie, r.filter_ptr)),
             .failure = "cJSON_Parse syslog failed"},
    /* 6 */ {.keys = {object_nl("access")}, .ids = {0, 35, 55, 69, 165},
             .call = PRINTER(parse_access(0, n[0], r.category, r.cb, r.cookie, r.filter_ptr)),
             .failure = "cJSON_Parse access failed"},
    /* 7 */ {.keys = {string("access", "source-vrf", "http")}, .ids = {0, 69},
             .special = http_source_vrf},
    /* 8 */ {.keys = {object_nl("http-proxy")}, .ids = {0}, .feature = "PROXY",
             .call = PRINTER(parse_http_proxy(0, n[0], r.cb, r.cookie, &r.printed)),
             .failure = "Can't parse http proxy", .close = Close::on_printed},
    /* 9 */ {.keys = {object_nl("system")}, .ids = {0, 90, 141},
             .call = PRINTER(parse_system(0, n[0], r.cb, r.category, r.cookie)),
             .failure = "cJSON_Parse service failed"},
    /* 10 */ {.keys = {object("alarms")}, .ids = {0, 148},
              .call = PRINTER(parse_alarms(0, n[0], r.category, r.cb, r.cookie)),
              .failure = "cJSON_Parse alarms failed"},
    /* 11 */ {.keys = {object_nl("vlans")}, .ids = {0, 72},
              .call = PRINTER(parse_vlans(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse vlans failed"},
    /* 12 */ {.keys = {object_nl("spanning-tree")}, .ids = {0, 71},
              .call = PRINTER(parse_stp(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse spanning tree failed"},
    /* 13 */ {.keys = {object("errdisable")}, .ids = {0, 163}, .feature = "SPANNING-TREE-BPDUGUARD",
              .call = PRINTER(parse_errdisable(0, n[0], r.cb, r.category, r.cookie)),
              .failure = "cJSON_Parse errdisable failed"},
    /* 14 */ {.keys = {object_nl("netflow")}, .ids = {0, 143},
              .call = PRINTER(parse_netflow(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse netflow failed"},
    /* 15 */ {.keys = {object("dns"), object("vrfs")}, .ids = {0, 69, 145}, .need = Need::any,
              .call = PRINTER(parse_dns(0, n[0], n[1], r.cb, r.cookie, r.category)),
              .failure = "cJSON_Parse dns failed"},
    /* 16 */ {.keys = {object_nl("security")}, .ids = {0, 69, 90, 109},
              .call = PRINTER(parse_security_zones(0, n[0], r.category, r.cb, r.cookie)),
              .failure = "cJSON_Parse security zones failed"},
    /* 17 */ {.keys = {object("access-lists-mac")}, .ids = {0, 32, 34},
              .call = PRINTER(parse_acls_mac(0, n[0], r.cb, r.cookie, r.root_json, r.category)),
              .failure = "cJSON_Parse acls mac failed"},
    /* 18 */ {.keys = {object_nl("access-lists")}, .ids = {0, 32, 33},
              .call = PRINTER(parse_acls(0, n[0], r.cb, r.cookie, r.root_json, r.category)),
              .failure = "cJSON_Parse acls failed"},
    /* 19 */ {.keys = {object("bras-global")}, .ids = {0, 69, 146, 167}, .feature = "BRAS",
              .call = PRINTER(parse_BRAS(0, n[0], r.cb, r.cookie, r.category)),
              .failure = "parse_BRAS failed"},
    /* 20 */ {.keys = {object_nl("routing")}, .ids = {0, 41, range(48, 53), range(59, 69), 158},
              .call = PRINTER(parse_routing(0, r.root_json, n[0], r.cb, r.cookie, r.category, r.filter_ptr)),
              .failure = "cJSON_Parse routing failed"},
    /* 21 */ {.keys = {object("qos")}, .ids = {0, 140},
              .call = PRINTER(parse_qos(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse qos failed"},
    /* 22 */ {.keys = {object("wan", "target-lists").parents(Test::object_nl)}, .ids = {0, 132},
              .feature = "MULTIWAN",
              .call = PRINTER(parse_wan_target_list(0, n[0], r.cb, r.cookie, 0)), .special = wan_members,
              .failure = "error parse_wan_target_list"},
    /* 23 */ {.keys = {object("ipv6_wan", "target-lists").parents(Test::object_nl)}, .ids = {0, 132},
              .feature = "MULTIWAN",
              .call = PRINTER(parse_wan_target_list(0, n[0], r.cb, r.cookie, 1)), .special = wan_members,
              .failure = "error parse_wan_target_list"},
    /* 24 */ {.keys = {object("lldp", "network-policies").parents(Test::object)}, .ids = {0, 149},
              .feature = "LLDP-NETWORK-POLICY",
              .call = PRINTER(parse_lldp_network_policies(0, n[0], r.cb, r.cookie)),
              .failure = "parse_lldp failed"},
    /* 25 */ {.keys = {object_nl("bridges")},
              .ids = {0, 31, 36, 41, 42, 44, 45, 47, 54, 56, 59, 63, 64, 68, 69, 90, 97, 109, 132, 135, 139, 140,
                      143, 144, 146, 155},
              .call = PRINTER(parse_bridges(0, n[0], r.cb, r.cookie, r.root_json, r.category, r.filter_ptr,
                                            r.print_vrrp_version)),
              .failure = "cJSON_Parse bridges failed"},
    /* 26 */ {.keys = {object("schedulers")}, .ids = {0, 111},
              .call = PRINTER(parse_schedulers(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse schedulers failed"},
    /* 27 */ {.keys = {object_nl("cellular")}, .ids_unfiltered = {0, 1, 16, 56},
              .call = PRINTER(parse_cellular(0, n[0], r.cb, r.cookie, r.root_json)),
              .failure = "cJSON_Parse cellular profile failed"},
    /* 28 */ {.keys = {untested("interfaces"), untested("ip-interfaces")},
              .ids = {range(0, 17), 36, 38, 41, 42, 44, 45, 47, 48, 51, 54, 56, 57, 59, 63, 64, 68, 69, 71, 90, 97,
                      109, 132, 134, 136, 137, 139, 140, 143, 144, 146, 149, 150, 155, 158},
              .ids_unfiltered = {31}, .need = Need::any,
              .call = PRINTER(parse_iface(0, n[0], n[1], r.cb, r.cookie, r.root_json, r.category, r.filter_ptr,
                                          r.print_vrrp_version)),
              .failure = "cJSON_Parse iface failed"},
    /* 29 */ {.keys = {object("sflow")}, .ids = {0, 144}, .feature = "SFLOW", .feature_first = true,
              .call = PRINTER(parse_sflow(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse sflow failed"},
    /* 30 */ {.keys = {object_nl("tunnels")},
              .ids = {0, range(18, 31), 36, 48, 51, 54, 56, 59, 63, 64, 68, 69, 90, 109, 132, 135, 139, 140, 143,
                      144, 146},
              .call = PRINTER(parse_tunnels(0, n[0], r.cb, r.cookie, r.root_json, r.category, r.filter_ptr,
                                            r.print_vrrp_version)),
              .failure = "cJSON_Parse tunnels failed", .close = Close::always},
    /* 31 */ {.keys = {object("snmp-server")}, .ids = {0, 69, 133}, .need = Need::always,
              .call = PRINTER(parse_snmpd(0, r.root_json, n[0], r.category, r.cb, r.cookie)),
              .failure = "cJSON_Parse snmp-server failed"},
    /* 32 */ {.keys = {object("interfaces", "global-backup").parents(Test::object_nl)}, .ids = {0, 134},
              .feature = "DUAL-HOMING",
              .call = PRINTER(parse_global_backup(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse parse_global_backup failed"},
    /* 33 */ {.keys = {object_nl("interfaces")}, .ids = {0, 57, 146}, .special = lacp_globals,
              .close = Close::on_printed},
    /* 34 */ {.keys = {object_nl("system")}, .ids = {0, 141},
              .call = PRINTER(parse_system_neigh(0, n[0], r.cb, r.category, r.cookie)),
              .failure = "cJSON_Parse service failed"},
    /* 35 */ {.keys = {untested("routing", "rip").parents(Test::object_nl)}, .ids = {0, 59, 63},
              .special = rip, .failure = "error parse rip\n"},
    /* 36 */ {.keys = {untested("routing", "ipv6_rip").parents(Test::object_nl)}, .ids = {0, 48, 50},
              .special = ipv6_rip, .failure = "error parse ipv6_rip\n"},
    /* 37 */ {.keys = {untested("mpls")}, .ids = {0, 153}, .feature = "MPLS", .need = Need::always,
              .call = PRINTER(parse_mpls(0, r.root_json, n[0], r.cb, r.cookie, r.category, r.print_vrrp_version)),
              .failure = "cJSON_Parse mpls failed"},
    /* 38 */ {.keys = {untested("failovers")}, .ids = {0, 167},
              .call = PRINTER(parse_failovers(0, n[0], r.cb, r.cookie, r.filter_ptr)),
              .failure = "error parse_failovers"},
    /* 39 */ {.keys = {untested("security"), untested("service")}, .ids = {0, range(85, 108), 110, 111, 167},
              .need = Need::any,
              .call = PRINTER(parse_security(0, r.root_json, n[0], n[1], r.category, r.cb, r.cookie, r.filter_ptr)),
              .failure = "error parse_security"},
    // NAT: "nat" is tested by the first of its members a category enters;
    // together they enter exactly 0, 69 and 112 to 115.
    /* 40 */ {.keys = {untested("nat", "destination").parents(Test::object_nl)}, .ids = {0, 69, 112, 115},
              .call = PRINTER(parse_nat_des(0, n[0], r.category, r.cb, r.cookie)),
              .failure = "error parse_nat_des"},
    /* 40 */ {.keys = {object("nat", "source").parents(Test::object_nl)}, .ids = {0, 69, 112, 114},
              .call = PRINTER(parse_nat_so(0, n[0], r.category, r.cb, r.cookie)),
              .failure = "error parse_nat_so"},
    /* 40 */ {.keys = {object("nat", "alg").parents(Test::object_nl)}, .ids = {0, 112, 113},
              .call = PRINTER(parse_nat_alg(0, n[0], r.cb, r.category, r.cookie)),
              .failure = "cJSON_Parse service failed"},
    // The interface NAT lines; category 0 got them with the interfaces.
    /* 41 */ {.keys = {object_nl("ip-interfaces"), untested("interfaces")}, .ids = {range(112, 115)},
              .call = PRINTER(parse_iface(0, n[1], n[0], r.cb, r.cookie, r.root_json, r.category, nullptr,
                                          r.print_vrrp_version)),
              .failure = "cJSON_Parse iface failed"},
    /* 42 */ {.keys = {object("dhcp-server"), object("vrfs")}, .ids = {0, 36, 37, 40, 167},
              .special = dhcp_server, .failure = "cJSON_Parse dhcp server failed", .close = Close::on_printed},
    /* 43 */ {.keys = {object_nl("dhcp-relay")}, .ids = {0, 36, 39},
              .call = PRINTER(parse_dhcp_relay(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse dhcp relay failed"},
    /* 44 */ {.keys = {object("dhcp6-server"), object("vrfs")}, .ids = {0, 41, 42, 43, 46},
              .special = dhcp6_server, .failure = "cJSON_Parse dhcp server failed", .close = Close::on_printed},
    /* 45 */ {.keys = {object("dhcp6-relay")}, .ids = {0, 41, 42, 45},
              .call = PRINTER(parse_dhcp6_relay(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse dhcp6 relay failed"},
    /* 46 */ {.keys = {untested("interfaces", "mdns-reflector-services")}, .ids = {0, 155},
              .feature = "MDNS-REFLECTOR", .special = mdns_reflector},
    // Source routes and static routes, IPv4 then IPv6, each group closed by
    // one empty line when something was printed.
    /* 47 */ {.keys = {object("system")}, .ids = {0, 59, 60, 69, 141, 158},
              .call = PRINTER(parse_system_source_route(0, n[0], 1, r.cb, r.category, r.cookie, &r.printed)),
              .failure = "cJSON_Parse static routing failed"},
    /* 47 */ {.keys = {object_nl("routing")}, .ids = {0, 59, 60, 69, 141, 158},
              .call = PRINTER(parse_static_routing(0, n[0], 1, r.category, r.cb, r.cookie, &r.printed)),
              .failure = "cJSON_Parse static routing failed", .close = Close::on_printed},
    /* 48 */ {.keys = {object("system")}, .ids = {0, 48, 49, 69, 141},
              .call = PRINTER(parse_system_source_route(0, n[0], 2, r.cb, r.category, r.cookie, &r.printed)),
              .failure = "cJSON_Parse static routing failed"},
    /* 48 */ {.keys = {object_nl("routing")}, .ids = {0, 48, 49, 69, 141},
              .call = PRINTER(parse_static_routing(0, n[0], 2, r.category, r.cb, r.cookie, &r.printed)),
              .failure = "cJSON_Parse static routing failed", .close = Close::on_printed},
    /* 49 */ {.keys = {object_nl("routing")}, .ids = {0, 59, 60, 69, 141, 158},
              .call = PRINTER(parse_static_multipath_routing(0, n[0], 1, r.category, r.cb, r.cookie, &r.printed)),
              .failure = "cJSON_Parse static multipath routing failed", .close = Close::on_printed},
    /* 50 */ {.keys = {object_nl("routing")}, .ids = {0, 48, 49, 69, 141},
              .call = PRINTER(parse_static_multipath_routing(0, n[0], 2, r.category, r.cb, r.cookie, &r.printed)),
              .failure = "cJSON_Parse static multipath routing failed", .close = Close::on_printed},
    /* 51 */ {.keys = {object_nl("sla")}, .ids = {0, 136},
              .call = PRINTER(parse_sla(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse sla failed"},
    /* 52 */ {.keys = {object("wan", "rules").parents(Test::object_nl)}, .ids = {0, 132}, .feature = "MULTIWAN",
              .call = PRINTER(parse_wan_rule(0, n[0], r.cb, r.cookie, 0)), .special = wan_members,
              .failure = "error parse_wan_rule"},
    /* 53 */ {.keys = {object("ipv6_wan", "rules").parents(Test::object_nl)}, .ids = {0, 132},
              .feature = "MULTIWAN",
              .call = PRINTER(parse_wan_rule(0, n[0], r.cb, r.cookie, 1)), .special = wan_members,
              .failure = "error parse_wan_rule"},
    /* 54 */ {.keys = {object("softgre-controller")}, .ids = {0, 135, 167}, .feature = "WIFI",
              .call = PRINTER(parse_softgre_controller(0, n[0], r.cb, r.cookie, r.category)),
              .failure = "cJSON_Parse wireless controller failed", .close = Close::always},
    /* 55 */ {.keys = {object("interfaces", "global-monitor").parents(Test::object_nl)}, .ids = {0, 137},
              .call = PRINTER(parse_global_monitor(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse parse_global_monitor failed"},
    /* 56 */ {.keys = {object("remote-connect"), untested("access", "source-vrf"), untested("vrfs")},
              .ids = {0, 69, 138}, .need = Need::any,
              .call = PRINTER(parse_remote_connect(0, n[0], n[1], n[2], r.category, r.cb, r.cookie)),
              .failure = "cJSON_Parse parse_remote_connect failed"},
    /* 57 */ {.keys = {object_nl("archive")}, .ids = {0, 142},
              .call = PRINTER(parse_archive(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse archive failed"},
    /* 58 */ {.keys = {object("mac-table")}, .ids = {0, 147},
              .call = PRINTER(parse_mac_table(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse mac table failed"},
    // The LLDP printer gets its own category whatever was asked.
    /* 59 */ {.keys = {object("lldp")}, .ids = {0, 149},
              .call = PRINTER(parse_lldp(0, n[0], CATEGORY_LLDP, r.cb, r.cookie)),
              .failure = "parse_lldp failed"},
    /* 60 */ {.keys = {object("clock")}, .ids = {0, 69, 124},
              .call = PRINTER(parse_clock(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse clock failed"},
    /* 61 */ {.keys = {untested("ntp")}, .ids = {0, 69, 124},
              .call = PRINTER(parse_ntp(0, n[0], r.category, r.cb, r.cookie)),
              .failure = "cJSON_Parse ntp failed"},
    /* 62 */ {.keys = {object_nl("zabbixes")}, .ids = {0, 151},
              .call = PRINTER(parse_zabbix_agents(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse zabbixes failed"},
    /* 63 */ {.keys = {object_nl("zabbix-proxies")}, .ids = {0, 151},
              .call = PRINTER(parse_zabbix_proxies(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse zabbix-proxies failed"},
    /* 64 */ {.keys = {object("content-provider")}, .ids = {0, 156},
              .call = PRINTER(parse_content_provider(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse content provider failed"},
    /* 65 */ {.keys = {object("mailserver-domains")}, .ids = {0, 157},
              .call = PRINTER(parse_mailserver_domains(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse mailserver domains failed"},
    /* 66 */ {.keys = {object("mailservers")}, .ids = {0, 157},
              .call = PRINTER(parse_mailservers(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse mailservers failed"},
    /* 67 */ {.keys = {object("tracking", "tracks"), untested("tracking", "conditions")}, .ids = {0, 158},
              .call = PRINTER(parse_tracking_tracks(0, n[0], n[1], r.cb, r.cookie)),
              .failure = "cJSON_Parse tracks failed"},
    /* 68 */ {.keys = {object("crypto-sync")}, .ids = {0, 159, 167},
              .call = PRINTER(parse_crypto_sync(0, n[0], r.cb, r.cookie, r.category)),
              .failure = "cJSON_Parse crypto-sync failed"},
    /* 69 */ {.keys = {object("crypto-pki", "trustpoints")}, .ids = {0, 160, 161, 162},
              .call = PRINTER(parse_crypto_pki_trustpoints(0, n[0], r.cb, r.category, r.cookie, r.filter_ptr)),
              .failure = "cJSON_Parse trustpoints failed"},
    /* 70 */ {.keys = {object("crypto-pki", "server")}, .ids = {0, 160, 161, 162},
              .call = PRINTER(parse_crypto_pki_server(0, n[0], r.cb, r.category, r.cookie)),
              .failure = "cJSON_Parse ca failed"},
    /* 71 */ {.keys = {object_nl("system")}, .ids = {0, 141},
              .call = PRINTER(parse_prompt(0, n[0], r.cb, r.category, r.cookie)),
              .failure = "cJSON_Parse prompt failed"},
    /* 72 */ {.keys = {object("tftp-servers")}, .ids = {0}, .feature = "TFTP-SERVER",
              .call = PRINTER(parse_tftp_servers(0, n[0], r.cb, r.cookie)),
              .failure = "cJSON_Parse tftp-server failed"},
};
// clang-format on

}  // namespace

// Walks the table from top to bottom, so the order of the rows is the order of the output; moving
// a row moves its lines. A request that enters no step with something to print still returns 0.
int parse_sections(const Request &request)
{
    // A fresh Run per call starts with the printed flag at 0, so nothing carries over from an
    // earlier conversion.
    Run r(request);
    for (const Step &step : steps) {
        // A special function takes precedence over the general path, even in a row that also has a
        // `call`, as the multi-WAN rows do.
        if (enters(r, step))
            TRY(step.special ? step.special(r, step) : run_printer(r, step));
        // Stands outside the test above on purpose of the flag: lines of an earlier row may be
        // waiting for their closing. The first row 47 prints source routes without closing, and
        // the second closes them even if "routing" is absent. If both print, there is still one
        // empty line after the pair.
        if (step.close == Close::on_printed && r.printed) {
            // Cleared so that the next on_printed row does not add an empty line for lines already
            // closed. Steps 49 and 50 follow directly and would otherwise each print one with
            // nothing before it.
            r.printed = 0;
            TRY(EMPTY_LINE(r.out, 0));
        }
    }
    return 0;
}

}  // namespace tx
