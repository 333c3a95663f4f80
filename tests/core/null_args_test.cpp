// Every exported function called with each of its pointer arguments null:
// a required one gives the PTR_IS_NULL line naming it and -1, never a crash;
// one whose null the interface gives a meaning (no filter, no enclosing
// block, no section) keeps that meaning.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/capture.h"

namespace {

struct Json {
    cJSON *node;
    explicit Json(const char *text) : node(cJSON_Parse(text)) {}
    ~Json() { cJSON_Delete(node); }
};

struct NullCase {
    const char *call;
    std::function<int()> run;
    const char *missing;  // the name in the PTR_IS_NULL line; null: the call answers 0 and logs nothing
};

// A callback that needs no cookie, so that a null cookie tests the library alone.
int lines_taken = 0;
int take_line(int, void *, const char *, ...)
{
    ++lines_taken;
    return 0;
}

}  // namespace

TEST(NullArguments, EveryExportedFunction)
{
    auto *pf = take_line;
    int cookie = 0;
    void *ck = &cookie;
    const Json doc(R"({"version": {"version_format": 1, "software": "s", "date": "d", "time": "t"}})");
    const Json empty("{}");
    cJSON *root = doc.node;
    const cJSON *node = empty.node;
    int level = 0, printed = 0, outer = 0;
    iface_desc desc{-1, 0, 4095, 4095, 0};
    const char *header = "interface gigabitethernet 1/0/1";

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
             const Json src(R"({"type": 1, "value": "10.0.0.1"})");
             return json_ip_source_str_get(src.node, nullptr, 80, 0);
         },
         "buffer"},
        {"object_cmp_by_filter name", [&] { return object_cmp_by_filter(nullptr, &desc); }, "object_name"},
        {"object_cmp_by_filter filter", [&] { return object_cmp_by_filter("bridge 1", nullptr); }, "filter_ptr"},
        {"parse_iface interfaces", [&] { return parse_iface(0, nullptr, node, pf, ck, root, 0, nullptr, 0); },
         nullptr},
        {"parse_port_chanel cookie", [&] { return parse_port_chanel(0, node, node, pf, nullptr, root, 0, &outer, 0); },
         "cookie"},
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
        {"parse_stp node", [&] { return parse_stp(0, nullptr, pf, ck); }, nullptr},
        {"parse_bridges node", [&] { return parse_bridges(0, nullptr, pf, ck, root, 0, nullptr, 0); }, nullptr},
        {"parse_cellular node", [&] { return parse_cellular(0, nullptr, pf, ck, root); }, "cellulars"},
        {"parse_ppp_user node", [&] { return parse_ppp_user(0, nullptr, pf, ck); }, nullptr},
        {"parse_ppp_options node", [&] { return parse_ppp_options(0, nullptr, ck, pf); }, nullptr},
        {"parse_ppp_authentication node", [&] { return parse_ppp_authentication(0, nullptr, pf, ck); }, "json"},
        {"parse_vlans node", [&] { return parse_vlans(0, nullptr, pf, ck); }, nullptr},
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
    for (const NullCase &c : cases) {
        test::clear_logs();
        const int rc = c.run();
        const std::vector<std::string> &lines = test::syslog_lines();
        if (!c.missing) {
            EXPECT_EQ(rc, 0) << c.call;
            EXPECT_TRUE(lines.empty()) << c.call;
            continue;
        }
        EXPECT_EQ(rc, -1) << c.call;
        ASSERT_FALSE(lines.empty()) << c.call;
        const std::string tail = std::string("PTR_IS_NULL: ") + c.missing;
        EXPECT_EQ(lines.back().substr(lines.back().size() - std::min(lines.back().size(), tail.size())), tail)
            << c.call << ": " << lines.back();
    }
}

// The comparator that a standard sort calls: a direct caller's null is
// ordered first, after the missing-argument line.
TEST(NullArguments, TheRuleComparator)
{
    const Json rule(R"({"rule 1 5": {}})");
    const cJSON *node = rule.node->child;
    test::clear_logs();
    EXPECT_EQ(json_rule_comparator(nullptr, nullptr), 0);
    EXPECT_LT(json_rule_comparator(nullptr, &node), 0);
    EXPECT_GT(json_rule_comparator(&node, nullptr), 0);
    EXPECT_EQ(test::syslog_lines().size(), 3u);
    EXPECT_EQ(json_rule_comparator(&node, &node), 0);
}
