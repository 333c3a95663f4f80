// Every exported function called with each of its pointer arguments null:
// a required one gives the PTR_IS_NULL line naming it and -1, never a crash;
// one whose null the interface gives a meaning (no filter, no enclosing
// block, no section) keeps that meaning.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/file_support.h"
#include "support/capture.h"

namespace {

// Owns one parsed tree: cJSON_Parse allocates it and the destructor hands it to cJSON_Delete.
// Malformed text leaves `node` null, which cJSON_Delete accepts. Keep one object per tree, since a
// copy would hold the same pointer and the tree would be deleted twice. Pointers taken from `node`
// or its children are borrowed and end with this object, so it has to outlive the calls that use
// them.
struct Json {
    cJSON *node;
    explicit Json(const char *text) : node(cJSON_Parse(text)) {}
    ~Json() { cJSON_Delete(node); }
};

// One row of a table run by expect_cases. It is an aggregate, so a row lists its values in the
// order of the fields, and a row with three values leaves `lines` at 0. A new field belongs at the
// end with a default, or the existing rows would shift or have to be rewritten.
struct NullCase {
    // Used only in the messages of failed checks. Since the checks are shared by the whole table,
    // this text is what tells which row failed.
    const char *call;
    // The call is stored and not made here. The tables fill this with lambdas that capture by
    // reference, so the fixture and the locals of the test must still be alive when expect_cases
    // runs them.
    std::function<int()> run;
    const char *missing;  // the name in the PTR_IS_NULL line; null: the call answers 0 and logs nothing
    // Compared for failing rows as well as for succeeding ones. The default of 0 therefore also
    // demands that a row expecting an error printed nothing before it failed; parse_port_chanel
    // with a null cookie is a row that sets 1, for the header that comes out first.
    int lines = 0;        // the lines the call prints before it answers
};

// A callback that needs no cookie, so that a null cookie tests the library
// alone; it counts the lines and the cookies other than null it was handed.
int lines_taken = 0;
// Only ANullCookieIsPassedThrough resets and checks this counter. The tables pass a real cookie in
// most rows and let the count grow, so its value means nothing after expect_cases.
int cookies_taken = 0;
// Stands in for a real printing callback. It ignores the level, the format and the variadic
// arguments, so nothing is formatted and a "line" in these tests is one call of the callback,
// whatever text it carried. It answers 0 each time, so a -1 seen by a test does not come from
// here.
int take_line(int, void *cookie, const char *, ...)
{
    ++lines_taken;
    // The comparison converts to 0 or 1: a call with `ck` adds 1, a call with a null cookie adds
    // 0. The cookie is compared and not dereferenced, so any pointer value will do.
    cookies_taken += cookie != nullptr;
    return 0;
}

// The arguments every table hands its calls: a callback that needs no
// cookie, a small document and an empty node that stands for any section.
class NullArguments : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each TEST_F, so the members below start from
    // these initial values in each test. Within one test the rows of a table share them.
    config_print_cb pf = take_line;
    int cookie = 0;
    // Only has to be non-null; the callback does not look at what it points to. With it in place,
    // a row that expects another name does not fail on the cookie instead.
    void *ck = &cookie;
    // Holds a "version" section and nothing else. It serves as a root that is present but has no
    // interfaces, tunnels or routing, so a printer that looks something up in it finds nothing to
    // print from there.
    Json doc{R"({"version": {"version_format": 1, "software": "s", "date": "d", "time": "t"}})"};
    Json empty{"{}"};
    // Members are initialized in the order of declaration, so `doc` and `empty` must stay above
    // the two pointers that read their nodes. Declared the other way round, `root` and `node`
    // would be copied from objects not yet constructed.
    cJSON *root = doc.node;
    const cJSON *node = empty.node;
    // Passed by address where a printer takes a pointer to its level or to its printed state. They
    // are not reset between rows, so a value written by one call is still there for the next; a
    // row that depends on a starting value has to set it itself.
    int level = 0, printed = 0, outer = 0;
    // A real descriptor for the rows in which something else is null: object_cmp_by_filter gets
    // its address while the name is missing, and parse_phy_iface and print_ip_interface_vrrps get
    // it while the root is missing.
    iface_desc desc{-1, 0, 4095, 4095, 0};
    const char *header = "interface gigabitethernet 1/0/1";
    // Zeroed by the empty braces. The table itself is a valid pointer although its slots are
    // empty, which lets the rows with a null root get past the check of the table and fail on
    // "root_json".
    iface_slot slots[TARNIX_PORT_SLOTS] = {};
    // An array that is present but holds no elements. Its address is non-null, so
    // parse_sub_or_qinq_iface can be tested for its root separately from the row that passes no
    // array at all.
    sub_and_qinq_array no_subs{nullptr, 0};
    // Value-initialized, and given to the route-map functions in the rows where the routing node
    // or the map is the null argument, so that "list" is not the name reported.
    route_map_rule_list list{};
};

// A missing argument: -1 and its PTR_IS_NULL line last; a null that the
// interface gives a meaning: 0 and no syslog line; `lines` lines either way.
void expect_cases(const std::vector<NullCase> &cases)
{
    // Rows run in table order, and a failed EXPECT lets the loop go on, so one run can report
    // several rows. Only the ASSERT below ends it early.
    for (const NullCase &c : cases) {
        // The log and the counter are cleared for each row, so that the last log line and the
        // count belong to this call and not to the row before it.
        test::clear_logs();
        lines_taken = 0;
        // The result is kept first because the log and the line counter mean something only after
        // the call has returned.
        const int rc = c.run();
        const std::vector<std::string> &lines = test::syslog_lines();
        EXPECT_EQ(lines_taken, c.lines) << c.call;
        // The `continue` matters as well as the checks: further down `c.missing` is appended to a
        // std::string, which is undefined for a null pointer.
        if (!c.missing) {
            EXPECT_EQ(rc, 0) << c.call;
            EXPECT_TRUE(lines.empty()) << c.call;
            continue;
        }
        EXPECT_EQ(rc, -1) << c.call;
        // Needs to be an ASSERT, since back() on an empty vector is undefined. It returns from
        // expect_cases at once, so the remaining rows of this table are not run. ASSERT macros
        // also require this function to keep its void return type.
        ASSERT_FALSE(lines.empty()) << c.call;
        // The prefix is part of the compared text, so the name has to match as a whole: a line
        // ending in "PTR_IS_NULL: alg_json" does not satisfy a row that expects "json".
        const std::string tail = std::string("PTR_IS_NULL: ") + c.missing;
        // Compares the end of the last line, so text in front of the marker and earlier log lines
        // do not matter. For "desc" the tail has 17 characters, and a line of 40 is cut from
        // position 23. The min covers a line shorter than the tail: with 10 characters the start
        // is 10 - 10 = 0 and the whole line is compared, where a plain 10 - 17 would wrap around
        // in unsigned arithmetic and make substr throw.
        EXPECT_EQ(lines.back().substr(lines.back().size() - std::min(lines.back().size(), tail.size())), tail)
            << c.call << ": " << lines.back();
    }
}

}  // namespace

TEST_F(NullArguments, EveryExportedFunction)
{
    // A row may hold more than one null, as the rows of parse_json_config_by_categorie do with
    // their fifth argument. The expected name settles which one has to be reported, and a row with
    // a null name asserts that none of its nulls is an error. When a function gains a required
    // pointer, pass a valid one in its existing rows and add a row for the new argument.
    const std::vector<NullCase> cases = {
        {"parse_json_config text", [&] { return parse_json_config(nullptr, pf, ck, 0); }, "json_text"},
        {"parse_json_config cookie", [&] { return parse_json_config("{}", pf, nullptr, 0); }, "cookie"},
        {"parse_json_config print_func", [&] { return parse_json_config("{}", nullptr, ck, 0); }, "print_func"},
        {"parse_json_config_by_categorie root",
         [&] { return parse_json_config_by_categorie(nullptr, pf, ck, 0, nullptr, 0, 0); }, "root_json"},
        {"parse_json_config_by_categorie cookie",
         [&] { return parse_json_config_by_categorie(root, pf, nullptr, 0, nullptr, 0, 0); }, "cookie"},
        {"parse_json_config_by_categorie print_func",
         [&] { return parse_json_config_by_categorie(root, nullptr, ck, 0, nullptr, 1, 0); }, "print_func"},
        {"print_json_config_by_categorie path",
         [&] { return print_json_config_by_categorie(nullptr, pf, ck, 0, nullptr, 0, 0); }, "json_path"},
        {"print_json_config path", [&] { return print_json_config(nullptr, pf, ck, 0); }, "json_path"},
        {"convert json path", [&] { return convert_json_config_to_text_config(nullptr, "/dev/null", 0); },
         "json_path"},
        {"convert text path", [&] { return convert_json_config_to_text_config("/dev/null", nullptr, 0); },
         "text_path"},
        {"json_print_desc_attr desc", [&] { return json_print_desc_attr(0, pf, ck, nullptr); }, "desc"},
        {"json_print_desc_attr print_func", [&] { return json_print_desc_attr(0, nullptr, ck, "d"); }, "print_func"},
        {"json_print_router_id_attr parent", [&] { return json_print_router_id_attr(0, nullptr, pf, ck); }, nullptr},
        {"json_print_update_source_attr parent", [&] { return json_print_update_source_attr(0, nullptr, pf, ck); },
         nullptr},
        {"json_print_ip_source_attr parent", [&] { return json_print_ip_source_attr(0, nullptr, pf, ck, "s"); },
         nullptr},
        {"json_ip_source_str_get buffer",
         [&] {
             // Parsed inside the lambda, so the tree exists only while this row runs. The result
             // is computed before `src` is destroyed. The source is a filled one, which leaves the
             // buffer as the null argument of the call.
             const Json src(R"({"type": 1, "value": "10.0.0.1"})");
             return json_ip_source_str_get(src.node, nullptr, 80, 0);
         },
         "buffer"},
        {"object_cmp_by_filter name", [&] { return object_cmp_by_filter(nullptr, &desc); }, "object_name"},
        {"object_cmp_by_filter filter", [&] { return object_cmp_by_filter("bridge 1", nullptr); }, "filter_ptr"},
        {"parse_iface interfaces", [&] { return parse_iface(0, nullptr, node, pf, ck, root, 0, nullptr, 0); },
         nullptr},
        // The block header comes first; the first printer of its lines needs the cookie.
        {"parse_port_chanel cookie", [&] { return parse_port_chanel(0, node, node, pf, nullptr, root, 0, &outer, 0); },
         "cookie", 1},
        {"parse_sub_or_qinq_iface array",
         [&] { return parse_sub_or_qinq_iface(0, nullptr, pf, root, ck, 0, &outer, 0); }, "sub_and_qinq_interface"},
        {"parse_ifaces_loopbacks table",
         [&] { return parse_ifaces_loopbacks(0, nullptr, pf, ck, root, 0, &outer, 0); }, "loopbacks"},
        {"parse_ifaces_service_ports table",
         [&] { return parse_ifaces_service_ports(0, nullptr, pf, ck, root, 0, &outer); }, "service_ports"},
        {"parse_e1_link_iface table", [&] { return parse_e1_link_iface(0, nullptr, pf, ck, root, 0, &outer, 0); },
         "e1_table"},
        {"parse_ifaces_multilinks table",
         [&] { return parse_ifaces_multilinks(0, nullptr, pf, ck, root, 0, &outer, 0); }, "multilink_table"},
        {"parse_modem_iface table", [&] { return parse_modem_iface(0, nullptr, pf, ck, root, 0, &outer, 0); },
         "modem_table"},
        {"print_ip_interface iface",
         [&] { return print_ip_interface(0, nullptr, root, pf, ck, 0, &printed, header, &outer, 0); }, "iface_json"},
        {"print_ipv6_interface iface",
         [&] { return print_ipv6_interface(0, nullptr, root, pf, ck, 0, &printed, header, &outer, 0); },
         "iface_json"},
        {"parse_ip_interface name",
         [&] { return parse_ip_interface(0, nullptr, pf, ck, root, 0, &printed, header, 0); }, "iface_name"},
        {"parse_interfaces_qos qos", [&] { return parse_interfaces_qos(0, nullptr, 1, pf, ck); }, nullptr},
        {"parse_switchport node", [&] { return parse_switchport(0, nullptr, pf, ck, &printed, header, &outer); },
         "switch_port_json"},
        {"parse_interface_wan node", [&] { return parse_interface_wan(0, nullptr, pf, ck, &printed, header, 0, &outer); },
         nullptr},
        {"parse_interface_lldp node", [&] { return parse_interface_lldp(0, nullptr, pf, ck, &printed, header, &outer); },
         nullptr},
        {"parse_interface_util_alarm direction",
         [&] { return parse_interface_util_alarm(0, node, pf, ck, &printed, header, nullptr, &outer); }, nullptr},
        {"parse_backup node", [&] { return parse_backup(0, nullptr, pf, ck, &printed, header, &outer); }, "backup_port_json"},
        {"parse_monitor node", [&] { return parse_monitor(0, nullptr, pf, ck, &printed, header, &outer); }, "monitor_port_json"},
        {"parse_netflow_export level",
         [&] { return parse_netflow_export(nullptr, node, pf, ck, &printed, header, &outer); }, "num_space"},
        {"parse_netflow_export iface",
         [&] { return parse_netflow_export(&level, nullptr, pf, ck, &printed, header, &outer); }, "iface_json"},
        {"parse_tracking level", [&] { return parse_tracking(nullptr, node, pf, ck, &printed, header, &outer); },
         "num_space"},
        {"parse_tracking iface", [&] { return parse_tracking(&level, nullptr, pf, ck, &printed, header, &outer); },
         "iface_json"},
        {"parse_interfaces_port_security node", [&] { return parse_interfaces_port_security(0, nullptr, pf, ck); },
         nullptr},
        {"parse_rip_interfaces prefix", [&] { return parse_rip_interfaces(0, node, pf, ck, nullptr); }, "prefix"},
        {"empty_interface iface", [&] { return empty_interface(nullptr); }, nullptr},
        {"parse_interface_stp level",
         [&] { return parse_interface_stp(nullptr, node, pf, ck, &printed, header, &outer); }, "num_space"},
        {"parse_interface_stp node",
         [&] { return parse_interface_stp(&level, nullptr, pf, ck, &printed, header, &outer); }, "if_stp_json"},
        {"parse_stp node", [&] { return parse_stp(0, nullptr, pf, ck); }, nullptr, 1},
        {"parse_bridges node", [&] { return parse_bridges(0, nullptr, pf, ck, root, 0, nullptr, 0); }, nullptr},
        {"parse_cellular node", [&] { return parse_cellular(0, nullptr, pf, ck, root); }, "cellulars"},
        {"parse_ppp_user node", [&] { return parse_ppp_user(0, nullptr, pf, ck); }, nullptr},
        {"parse_ppp_options node", [&] { return parse_ppp_options(0, nullptr, ck, pf); }, nullptr},
        {"parse_ppp_authentication node", [&] { return parse_ppp_authentication(0, nullptr, pf, ck); }, "json"},
        {"parse_vlans node", [&] { return parse_vlans(0, nullptr, pf, ck); }, nullptr, 1},
        {"parse_lldp node", [&] { return parse_lldp(0, nullptr, 0, pf, ck); }, nullptr},
        {"parse_lldp_network_policies node", [&] { return parse_lldp_network_policies(0, nullptr, pf, ck); },
         nullptr},
        {"parse_mac_table node", [&] { return parse_mac_table(0, nullptr, pf, ck); }, nullptr},
        {"parse_errdisable node", [&] { return parse_errdisable(0, nullptr, pf, 0, ck); }, "json"},
        {"parse_global_backup node", [&] { return parse_global_backup(0, nullptr, pf, ck); }, nullptr},
        {"parse_global_monitor node", [&] { return parse_global_monitor(0, nullptr, pf, ck); }, nullptr},
        {"parse_system_arp node", [&] { return parse_system_arp(0, nullptr, pf, 0, ck); }, "arp_json"},
        {"parse_system_ipv6_nd node", [&] { return parse_system_ipv6_nd(0, nullptr, pf, 0, ck); }, "ipv6_nd_json"},
    };
    // Building the table only stored the lambdas; the library is first called here, while the
    // fixture members they refer to are still alive.
    expect_cases(cases);
}

// Every printer that reads the document root, itself or through a printer it
// calls (the IP settings by name, the VRRP groups, "ppp-users", the object
// groups), fails on a null root before any line: without it the lines it
// printed would be a part of the configuration, answered as if whole. The
// printers whose root is not read print as with a root.
TEST_F(NullArguments, TheRootWherePrintersReadIt)
{
    // The keys carry the kind and the number of a tunnel, because these printers are handed the
    // named node itself. The unnamed `node` of the fixture is enough for rows that fail on the
    // root before reading it, but not for calls that are expected to print.
    const Json kinds(R"({"softgre 1": {}, "wireguard 1": {}, "l2tpv3 1": {}})");
    // cJSON links the members of an object in the order of the text, the first as `child` and the
    // others through `next`. The order of the keys above must therefore match the order of these
    // names. The pointers are borrowed from `kinds`, and removing a key would make this chain read
    // through a null pointer.
    const cJSON *softgre = kinds.node->child, *wireguard = softgre->next, *l2tpv3 = wireguard->next;

    // Two kinds of rows stand side by side. Those with "root_json" keep `lines` at 0, which proves
    // that the check comes before the first output. Those marked "unread" expect 0 and an empty
    // log; for the SoftGRE and WireGuard tunnels the count of 2 also shows that they did print
    // without a root. If one of these starts to read the root, its row has to move to the first
    // kind.
    const std::vector<NullCase> cases = {
        {"parse_iface", [&] { return parse_iface(0, nullptr, nullptr, pf, ck, nullptr, 0, nullptr, 0); }, "root_json"},
        {"parse_phy_iface",
         [&] { return parse_phy_iface(0, node, nullptr, pf, ck, nullptr, 0, &outer, 0, desc); }, "root_json"},
        {"parse_port_chanel", [&] { return parse_port_chanel(0, node, nullptr, pf, ck, nullptr, 0, &outer, 0); },
         "root_json"},
        {"parse_sub_or_qinq_iface",
         [&] { return parse_sub_or_qinq_iface(0, &no_subs, pf, nullptr, ck, 0, &outer, 0); }, "root_json"},
        {"parse_ifaces_loopbacks", [&] { return parse_ifaces_loopbacks(0, slots, pf, ck, nullptr, 0, &outer, 0); },
         "root_json"},
        {"parse_e1_link_iface", [&] { return parse_e1_link_iface(0, slots, pf, ck, nullptr, 0, &outer, 0); },
         "root_json"},
        {"parse_ifaces_multilinks", [&] { return parse_ifaces_multilinks(0, slots, pf, ck, nullptr, 0, &outer, 0); },
         "root_json"},
        {"parse_modem_iface", [&] { return parse_modem_iface(0, slots, pf, ck, nullptr, 0, &outer, 0); },
         "root_json"},
        {"parse_ifaces_service_ports unread",
         [&] { return parse_ifaces_service_ports(0, slots, pf, ck, nullptr, 0, &outer); }, nullptr},
        {"print_ip_interface",
         [&] { return print_ip_interface(0, node, nullptr, pf, ck, 0, &printed, header, &outer, 0); },
         "root_json"},
        {"print_ipv6_interface",
         [&] { return print_ipv6_interface(0, node, nullptr, pf, ck, 0, &printed, header, &outer, 0); },
         "root_json"},
        {"print_ip_interface_vrrps",
         [&] { return print_ip_interface_vrrps(0, pf, nullptr, ck, 0, desc, 1, &printed, header, 0); },
         "root_json"},
        {"parse_ip_interface",
         [&] { return parse_ip_interface(0, "gigabitethernet 1/0/1", pf, ck, nullptr, 0, &printed, header, 0); },
         "root_json"},
        {"parse_bridges", [&] { return parse_bridges(0, node, pf, ck, nullptr, 0, nullptr, 0); }, "root_json"},
        {"parse_cellular", [&] { return parse_cellular(0, node, pf, ck, nullptr); }, "root_json"},
        {"parse_tunnels", [&] { return parse_tunnels(0, node, pf, ck, nullptr, 0, nullptr, 0); }, "root_json"},
        {"parse_gre_tunnel", [&] { return parse_gre_tunnel(0, node, pf, ck, nullptr, 0, 0); }, "root_json"},
        {"parse_ip4ip4_tunnel", [&] { return parse_ip4ip4_tunnel(0, node, pf, ck, nullptr, 0, 0); }, "root_json"},
        {"parse_vti_tunnel", [&] { return parse_vti_tunnel(0, node, pf, ck, nullptr, 0, 0); }, "root_json"},
        {"parse_lt_tunnel", [&] { return parse_lt_tunnel(0, node, pf, ck, nullptr, 0, 0); }, "root_json"},
        {"parse_pptp_tunnel", [&] { return parse_pptp_tunnel(0, node, pf, ck, nullptr, 0, 0, 0); }, "root_json"},
        {"parse_l2tp_tunnel", [&] { return parse_l2tp_tunnel(0, node, pf, ck, nullptr, 0, 0, 0); }, "root_json"},
        {"parse_pppoe_tunnel", [&] { return parse_pppoe_tunnel(0, node, pf, ck, nullptr, 0, 0); }, "root_json"},
        {"parse_openvpn_tunnel", [&] { return parse_openvpn_tunnel(0, node, pf, ck, nullptr, 0, 0, 0); },
         "root_json"},
        {"parse_tunnels_sub", [&] { return parse_tunnels_sub(0, node, pf, ck, nullptr, 0); }, "root_json"},
        {"parse_softgre_tunnel unread", [&] { return parse_softgre_tunnel(0, softgre, pf, ck, nullptr, 0); }, nullptr,
         2},
        {"parse_wireguard_tunnel unread", [&] { return parse_wireguard_tunnel(0, wireguard, pf, ck, nullptr, 0, 0); },
         nullptr, 2},
        {"parse_security_remote_access",
         [&] { return parse_security_remote_access(0, node, pf, ck, 0, nullptr); }, "root_json"},
        {"parse_mpls", [&] { return parse_mpls(0, nullptr, node, pf, ck, 0, 0); }, "root_json"},
        {"parse_routing", [&] { return parse_routing(0, nullptr, node, pf, ck, 0, nullptr); }, "root_json"},
        {"parse_routing_rip", [&] { return parse_routing_rip(0, nullptr, node, pf, ck, 0, 0); }, "root_json"},
        {"parse_acls_mac", [&] { return parse_acls_mac(0, node, pf, ck, nullptr, 0); }, "root_json"},
        {"parse_object_groups", [&] { return parse_object_groups(0, nullptr, 0, pf, ck, nullptr); }, "root_json"},
        {"parse_security", [&] { return parse_security(0, nullptr, node, nullptr, 0, pf, ck, nullptr); },
         "root_json"},
        {"parse_snmpd", [&] { return parse_snmpd(0, nullptr, node, 0, pf, ck); }, "root_json"},
        {"parse_syslog", [&] { return parse_syslog(0, nullptr, 0, pf, ck, nullptr); }, "root_json"},
    };
    expect_cases(cases);
    // The L2TPv3 printer takes no root at all.
    test::clear_logs();
    // Checked outside the table because there is no root argument to pass as null. Only the result
    // and the log are checked here, not the number of lines.
    EXPECT_EQ(parse_l2tpv3_tunnel(0, l2tpv3, pf, ck, 0), 0);
    // Relies on the clearing just before the call: the last row of the table leaves its own
    // PTR_IS_NULL line in the log.
    EXPECT_TRUE(test::syslog_lines().empty());
}

// The section printers of tunnels, routing and security called without their
// node: those whose node is needed fail with its name, those for which a
// missing section prints nothing print nothing. (The static routes, VRFs,
// tracks and multi-WAN printers have their table in
// tests/routing/static_arguments_test.cpp.)
TEST_F(NullArguments, TunnelRoutingAndSecuritySections)
{
    // Where a call takes both a section and the root, the root is valid here, so the reported name
    // must be that of the section. Functions with two required pointers, such as
    // parse_routing_ospf, get a row for each. The same null can change its meaning with a flag:
    // parse_routing_rip with 0 as its last argument but one fails with "rip", while with 1 it
    // answers 0 and prints one line.
    const std::vector<NullCase> cases = {
        {"parse_tunnels", [&] { return parse_tunnels(0, nullptr, pf, ck, root, 0, nullptr, 0); }, "tunnels"},
        {"parse_softgre_controller", [&] { return parse_softgre_controller(0, nullptr, pf, ck, 0); }, "controller"},
        {"parse_BRAS", [&] { return parse_BRAS(0, nullptr, pf, ck, 0); }, "BRAS_json"},
        {"parse_security_ike", [&] { return parse_security_ike(0, nullptr, pf, ck, 0, nullptr); }, "ike_json"},
        {"parse_security_ipsec", [&] { return parse_security_ipsec(0, nullptr, pf, ck, 0, nullptr); }, "ipsec_json"},
        {"parse_security_remote_access", [&] { return parse_security_remote_access(0, nullptr, pf, ck, 0, root); },
         "remote_access_json"},
        {"parse_security_remote_access_openvpn",
         [&] { return parse_security_remote_access_openvpn(0, nullptr, pf, ck); }, "openvpn_json"},
        {"parse_security_remote_access_wireguard",
         [&] { return parse_security_remote_access_wireguard(0, nullptr, pf, ck); }, "wireguard_json"},
        {"parse_gre_tunnel", [&] { return parse_gre_tunnel(0, nullptr, pf, ck, root, 0, 0); }, "tunnel"},
        {"parse_ip4ip4_tunnel", [&] { return parse_ip4ip4_tunnel(0, nullptr, pf, ck, root, 0, 0); }, "tunnel"},
        {"parse_softgre_tunnel", [&] { return parse_softgre_tunnel(0, nullptr, pf, ck, root, 0); }, "tunnel"},
        {"parse_l2tpv3_tunnel", [&] { return parse_l2tpv3_tunnel(0, nullptr, pf, ck, 0); }, "tunnel"},
        {"parse_vti_tunnel", [&] { return parse_vti_tunnel(0, nullptr, pf, ck, root, 0, 0); }, "tunnel"},
        {"parse_lt_tunnel", [&] { return parse_lt_tunnel(0, nullptr, pf, ck, root, 0, 0); }, "tunnel"},
        {"parse_pptp_tunnel", [&] { return parse_pptp_tunnel(0, nullptr, pf, ck, root, 0, 0, 0); }, "tunnel"},
        {"parse_l2tp_tunnel", [&] { return parse_l2tp_tunnel(0, nullptr, pf, ck, root, 0, 0, 0); }, "tunnel"},
        {"parse_pppoe_tunnel", [&] { return parse_pppoe_tunnel(0, nullptr, pf, ck, root, 0, 0); }, "tunnel"},
        {"parse_openvpn_tunnel", [&] { return parse_openvpn_tunnel(0, nullptr, pf, ck, root, 0, 0, 0); }, "tunnel"},
        {"parse_wireguard_tunnel", [&] { return parse_wireguard_tunnel(0, nullptr, pf, ck, root, 0, 0); }, "tunnel"},
        {"parse_tunnels_sub", [&] { return parse_tunnels_sub(0, nullptr, pf, ck, root, 0); }, "json"},
        // A document without "mpls" and without an interface that enables it.
        {"parse_mpls", [&] { return parse_mpls(0, root, nullptr, pf, ck, 0, 0); }, nullptr},
        {"parse_routing", [&] { return parse_routing(0, root, nullptr, pf, ck, 0, nullptr); }, "routing"},
        {"parse_routing_rip", [&] { return parse_routing_rip(0, root, nullptr, pf, ck, 0, 0); }, "rip"},
        {"parse_routing_rip passive only", [&] { return parse_routing_rip(0, root, nullptr, pf, ck, 1, 0); }, nullptr,
         1},
        {"print_routing_bgps", [&] { return print_routing_bgps(0, nullptr, pf, ck, 0); }, "routing"},
        {"parse_routing_ospf process", [&] { return parse_routing_ospf(0, nullptr, node, pf, ck, 1); }, "process"},
        {"parse_routing_ospf routing", [&] { return parse_routing_ospf(0, node, nullptr, pf, ck, 1); }, "routing"},
        {"parse_routing_isises", [&] { return parse_routing_isises(0, nullptr, pf, ck, 0, &printed); }, nullptr},
        {"parse_routing_redistribute", [&] { return parse_routing_redistribute(0, nullptr, pf, ck); }, "process"},
        {"get_sorted_routing_route_map_rules routing",
         [&] { return get_sorted_routing_route_map_rules(nullptr, &list); }, "routing"},
        {"get_sorted_routing_route_map_rules list", [&] { return get_sorted_routing_route_map_rules(node, nullptr); },
         "list"},
        {"parse_routing_route_map map",
         [&] { return parse_routing_route_map(0, node, nullptr, &list, pf, 0, ck, &printed); }, "route_map"},
        {"parse_routing_route_map list",
         [&] { return parse_routing_route_map(0, node, node, nullptr, pf, 0, ck, &printed); }, "list"},
        {"parse_http_proxy", [&] { return parse_http_proxy(0, nullptr, pf, ck, &printed); }, nullptr},
        {"parse_http_proxy printed", [&] { return parse_http_proxy(0, node, pf, ck, nullptr); }, "printed"},
        {"parse_acls", [&] { return parse_acls(0, nullptr, pf, ck, root, 0); }, nullptr},
        {"parse_acls_mac", [&] { return parse_acls_mac(0, nullptr, pf, ck, root, 0); }, nullptr},
        {"parse_nat_alg", [&] { return parse_nat_alg(0, nullptr, pf, 0, ck); }, "alg_json"},
        {"parse_nat_des", [&] { return parse_nat_des(0, nullptr, 0, pf, ck); }, "destination_json"},
        {"parse_nat_so", [&] { return parse_nat_so(0, nullptr, 0, pf, ck); }, "source_json"},
        {"parse_netflow", [&] { return parse_netflow(0, nullptr, pf, ck); }, nullptr},
        {"parse_qos", [&] { return parse_qos(0, nullptr, pf, ck); }, nullptr},
        {"parse_security_zones", [&] { return parse_security_zones(0, nullptr, 0, pf, ck); }, "security_json"},
        {"parse_sflow", [&] { return parse_sflow(0, nullptr, pf, ck); }, nullptr},
        {"parse_service", [&] { return parse_service(0, nullptr, pf, ck, &printed); }, "service_json"},
        {"parse_service printed", [&] { return parse_service(0, node, pf, ck, nullptr); }, "printed"},
        {"parse_match", [&] { return parse_match(0, nullptr, pf, ck); }, "match_json"},
        {"parse_security_zone_pairs", [&] { return parse_security_zone_pairs(0, nullptr, nullptr, pf, ck, 0); },
         "zone_pairs_json"},
        {"parse_ips", [&] { return parse_ips(0, nullptr, pf, ck, 0, nullptr); }, "ips"},
        {"parse_ips_policies", [&] { return parse_ips_policies(0, nullptr, pf, ck, 0, nullptr); },
         "ips_policies_json"},
        {"parse_ips_categories", [&] { return parse_ips_categories(0, pf, ck, nullptr, 0, nullptr); },
         "security_json"},
        {"check_user_server_exist", [&] { return check_user_server_exist(nullptr, "s"); }, nullptr},
        {"check_policy_subcategory_exist", [&] { return check_policy_subcategory_exist(nullptr, 0, "p"); },
         "policy_json"},
        {"check_rule_in_category_exist", [&] { return check_rule_in_category_exist(nullptr, "c 1"); }, "ips_rules"},
        {"parse_security_antispam_profiles",
         [&] { return parse_security_antispam_profiles(0, nullptr, nullptr, pf, ck); }, nullptr},
        {"parse_security_conntracks", [&] { return parse_security_conntracks(0, nullptr, pf, ck); }, nullptr},
        {"parse_auth_guard_services", [&] { return parse_auth_guard_services(0, nullptr, pf, ck); }, "auth_guard"},
        {"parse_auth_guard_services_service",
         [&] { return parse_auth_guard_services_service(0, nullptr, pf, ck); }, "service"},
    };
    expect_cases(cases);
}

// The cookie is the caller's: a printer whose interface does not require it
// hands a null one to the callback as it came, line by line.
TEST_F(NullArguments, ANullCookieIsPassedThrough)
{
    // The checks below depend on what this example holds: each section named in the table must be
    // present and must give at least one line. Taking such a section out of the example breaks
    // this test.
    const std::string text = file_test::slurp(std::string(TARNIX_SOURCE_DIR) + "/examples/router.json");
    const Json example(text.c_str());
    // Stops the test if the text could not be parsed. The lookups below start from this node, and
    // `first` reads through the result, so going on with null would crash.
    ASSERT_NE(example.node, nullptr);
    const cJSON *config = example.node;
    // Follows the keys down from the document, so {"tunnels", "gres"} gives the "gres" object
    // inside "tunnels". cJSON answers null for a lookup in a null node, so a missing key makes the
    // result null and not a crash. The parameter type is spelled out because a braced list cannot
    // be deduced for an `auto` parameter.
    const auto at = [&](std::initializer_list<const char *> path) {
        const cJSON *n = config;
        for (const char *key : path)
            n = cJSON_GetObjectItemCaseSensitive(n, key);
        return n;
    };
    // Gives the first entry of a section, such as the first tunnel under "gres", for printers that
    // take one tunnel and not the collection. Unlike `at` alone it reads through the node found,
    // so the path must exist; an empty section gives null.
    const auto first = [&](std::initializer_list<const char *> path) { return at(path)->child; };
    // Plain pairs are enough, since the loop below expects the same of each call: 0, some lines
    // and no cookie. The paths are looked up when a call runs, not while the table is built.
    const std::vector<std::pair<const char *, std::function<int()>>> calls = {
        // The tunnel sub-interfaces require the cookie: the walk takes a kind without them.
        {"parse_tunnels",
         [&] {
             return parse_tunnels(0, at({"tunnels"}), take_line, nullptr, config, CATEGORY_TUNNELS_IP4IP4, nullptr, 0);
         }},
        {"parse_gre_tunnel",
         [&] { return parse_gre_tunnel(0, first({"tunnels", "gres"}), take_line, nullptr, config, 0, 0); }},
        {"parse_pptp_tunnel",
         [&] { return parse_pptp_tunnel(0, first({"tunnels", "pptps"}), take_line, nullptr, config, 0, 0, 0); }},
        {"parse_pppoe_tunnel",
         [&] { return parse_pppoe_tunnel(0, first({"tunnels", "pppoes"}), take_line, nullptr, config, 0, 0); }},
        {"parse_security_remote_access",
         [&] {
             return parse_security_remote_access(0, at({"security", "remote-access"}), take_line, nullptr, 0, config);
         }},
        {"parse_bridges", [&] { return parse_bridges(0, at({"bridges"}), take_line, nullptr, config, 0, nullptr, 0); }},
        {"parse_ip_interface",
         [&] {
             // parse_ip_interface receives this by address, so it is set just before the call and
             // the result does not hang on what an earlier use left in it.
             printed = 0;
             return parse_ip_interface(0, "gigabitethernet 1/0/1", take_line, nullptr, config, 0, &printed, "interface",
                                       0);
         }},
        {"parse_mpls", [&] { return parse_mpls(0, config, at({"mpls"}), take_line, nullptr, 0, 0); }},
        {"print_routing_bgps", [&] { return print_routing_bgps(0, at({"routing"}), take_line, nullptr, 0); }},
        {"parse_crypto_sync", [&] { return parse_crypto_sync(0, at({"crypto-sync"}), take_line, nullptr, 0); }},
    };
    for (const auto &[name, call] : calls) {
        test::clear_logs();
        // Both counters start again for each call; a cookie counted in one printer would otherwise
        // fail the ones after it too.
        lines_taken = cookies_taken = 0;
        EXPECT_EQ(call(), 0) << name;
        // Keeps the next check from passing for nothing: a printer that printed no line would also
        // have handed on no cookie.
        EXPECT_GT(lines_taken, 0) << name;
        // The counter grows for a cookie other than null, so 0 means that no line reached the
        // callback with a pointer put in place of the caller's null.
        EXPECT_EQ(cookies_taken, 0) << name;
        // The MPLS walks reach the tunnel sub-interfaces, which require the
        // cookie, and go on past them as past any failed printer.
        for (const std::string &line : test::syslog_lines())
            EXPECT_TRUE(std::string(name) == "parse_mpls" && line.ends_with("PTR_IS_NULL: cookie")) << name << ": " << line;
    }
}

// The comparator that a standard sort calls: a direct caller's null is
// ordered first, after the missing-argument line.
TEST_F(NullArguments, TheRuleComparator)
{
    const Json rule(R"({"rule 1 5": {}})");
    // The comparator is given the address of this pointer, not the node. That is how a standard
    // sort calls it for an array of node pointers: it passes the addresses of the elements.
    const cJSON *first_rule = rule.node->child;
    test::clear_logs();
    // Two nulls compare as equal, so neither is placed before the other.
    EXPECT_EQ(json_rule_comparator(nullptr, nullptr), 0);
    // This check and the next swap the arguments and expect the opposite sign, as a sort needs for
    // a consistent order. Only the sign is fixed, not the value.
    EXPECT_LT(json_rule_comparator(nullptr, &first_rule), 0);
    EXPECT_GT(json_rule_comparator(&first_rule, nullptr), 0);
    // Counts over the three calls above: four null arguments were passed, yet three lines are
    // expected, so the call with two nulls does not report both on top of the others. A further
    // call with a null placed before this check changes the number.
    EXPECT_EQ(test::syslog_lines().size(), 3u);
    // An element compared with itself must give 0. It comes after the count, so the three lines
    // are those of the null calls alone.
    EXPECT_EQ(json_rule_comparator(&first_rule, &first_rule), 0);
}
