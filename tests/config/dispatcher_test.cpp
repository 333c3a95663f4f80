// The section order: which categories enter which step, the lines the
// dispatcher prints itself, and how a wrong node, a stop or a failed print
// ends the conversion.
#include <gtest/gtest.h>

#include <KVTconfig.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "support/capture.h"

using test::Capture;
using test::convert;

namespace {

// The start of a message the dispatcher logs about a node. A failed print is logged with a colon
// and a number after the function name instead, so the tests of those lines build their own
// prefix.
const std::string kIn = "%TARNIX-W-ERR: <parse_json_config_by_categorie> ";

// Category sets written like the step table: {0, 41, span(48, 53), 158}.
struct Span {
    // Both ends belong to the span.
    int low, high;
};
// Lets a range stand in a braced list next to single numbers: span(48, 53) stands for the six
// numbers from 48 to 53.
Span span(int low, int high)
{
    return {low, high};
}

// The set of categories that enter a step. The list {0, span(48, 53)} expands to 0, 48, 49, 50,
// 51, 52 and 53, and has() then answers for a single number.
class Categories {
public:
    // An initializer list has one element type, so this wrapper converts from both an int and a
    // Span. The constructors must stay implicit, or the mixed lists in the step table would not
    // compile.
    struct Item {
        Span span;
        Item(int id) : span{id, id} {}
        Item(Span s) : span(s) {}
    };
    // A single number is a span whose two ends are equal, so one loop serves both kinds. Numbers
    // that occur twice merge in the set.
    Categories(std::initializer_list<Item> items)
    {
        for (const Item &item : items)
            for (int id = item.span.low; id <= item.span.high; ++id)
                ids_.insert(id);
    }
    bool has(int id) const { return ids_.count(id) != 0; }

private:
    std::set<int> ids_;
};

// A filter the steps only test for presence.
iface_desc some_filter = {1, 0, 4095, 4095, 0};

// Every line the dispatcher prints itself, in the order of its steps.
const char *const kOwnLines = R"({
  "access": {"source-vrf": {"http": "mgmt"}},
  "wan": {"target-lists": {}, "rules": {}},
  "ipv6_wan": {"target-lists": {}, "rules": {}},
  "tunnels": {},
  "interfaces": {"lacp-system-priority": 100, "trunk-load-balance": "src-dst-ip",
                 "mdns-reflector-services": "bonjour"},
  "routing": {"rip": {}, "ipv6_rip": {}},
  "softgre-controller": {}
})";

// The 21 lines kOwnLines gives for category 0. A line starts with its indent level, and "0 \n" is
// an empty line at level 0. The order is that of the steps and not of the document: the mDNS line
// comes from "interfaces" but follows the RIP blocks. A line added or moved here also changes the
// positions that the stop and failure test walks through.
const char *const kOwnLinesText =
    "0 ip http source-vrf mgmt\n"
    "0 \n"
    "0 \n"  // IPv4 target lists
    "0 \n"  // IPv6 target lists
    "0 \n"  // tunnels
    "0 lacp system-priority 100\n"
    "0 port-channel load-balance src-dst-ip\n"
    "0 \n"
    "0 router rip\n"
    "0 exit\n"  // closed by the RIP printer
    "0 \n"
    "0 ipv6 router rip\n"
    "0 exit\n"
    "0 \n"
    "0 ip mdns-reflector services bonjour\n"
    "0 \n"
    "0 \n"  // IPv4 rules
    "0 \n"  // IPv6 rules
    "0 softgre-controller\n"  // the controller's own block
    "0 exit\n"
    "0 \n";  // SoftGRE controller

}  // namespace

// With all features on, a document without any section must give neither a line nor a log message:
// the closing empty lines also depend on a section being there.
TEST(Dispatcher, AnEmptyDocumentPrintsNothing)
{
    // A null value stands for a model with every feature, while an empty string, used further
    // down, stands for one with none.
    test::Env features("TARNIX_FEATURES", nullptr);
    auto r = convert("{}");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(r.logs.empty());
}

// Converts one document that triggers all of the dispatcher's own lines under different
// categories, so that what is missing from the output shows which steps a category does not enter.
TEST(Dispatcher, OwnLinesInStepOrderAndTheirCategoryGates)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The expected text is a selection from kOwnLinesText in the same order. CATEGORY_MULTIWAN,
    // for example, gives five empty lines: the IPv4 and IPv6 target lists, the tunnels, and the
    // IPv4 and IPv6 rules.
    struct Case {
        int category;
        void *filter;
        const char *text;
    } cases[] = {
        {0, nullptr, kOwnLinesText},
        {CATEGORY_VRF, nullptr, "0 ip http source-vrf mgmt\n0 \n0 \n"},
        {CATEGORY_MULTIWAN, nullptr, "0 \n0 \n0 \n0 \n0 \n"},
        {CATEGORY_LACP, nullptr, "0 lacp system-priority 100\n0 port-channel load-balance src-dst-ip\n0 \n"},
        {CATEGORY_BRAS, nullptr, "0 \n0 lacp system-priority 100\n0 port-channel load-balance src-dst-ip\n0 \n"},
        {CATEGORY_RIP, nullptr, "0 \n0 router rip\n0 exit\n0 \n"},
        {CATEGORY_IPV6_RIP, nullptr, "0 ipv6 router rip\n0 exit\n0 \n"},
        {CATEGORY_IPV6_ROUTING, nullptr, "0 \n0 ipv6 router rip\n0 exit\n0 \n"},
        {CATEGORY_MDNS_REFLECTOR, nullptr, "0 ip mdns-reflector services bonjour\n0 \n"},
        {CATEGORY_SOFTGRE_CONTROLLER, nullptr, "0 \n0 softgre-controller\n0 exit\n0 \n"},
        {CATEGORY_FAILOVER, nullptr, "0 softgre-controller\n0 exit\n0 \n"},
        {CATEGORY_TUNNELS_GRE, &some_filter, "0 \n"},
        {CATEGORY_BRIDGES, nullptr, "0 \n"},
        {CATEGORY_BRIDGES, &some_filter, "0 \n"},
        {CATEGORY_INTERFACES, nullptr, ""},
        // Identifiers that no step of these lines accepts.
        {-1, nullptr, ""},
        {13, nullptr, ""},
        {70, nullptr, ""},
        {116, nullptr, ""},
        {152, nullptr, ""},
        {164, nullptr, ""},
        {168, nullptr, ""},
        {1000, nullptr, ""},
    };
    for (const Case &c : cases) {
        auto r = convert(kOwnLines, c.category, c.filter);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
        // The document is valid, so a category that enters none of these steps must be silent as
        // well, without a complaint about an unknown number.
        EXPECT_TRUE(r.logs.empty()) << c.category;
    }
}

// For every step that tests a node: a document with that node of the wrong
// type fails with the step's line exactly for the categories of the step;
// steps that print lines of their own are also seen through those lines.
// Where several steps test the same node, the first one a category enters
// reports it.
//
// Not seen here: the object groups and syslog steps (called with the root for
// their categories), the interface walk, MPLS, failovers, the security
// section, NAT destination and NTP hand their nodes over untested, and their
// printers print nothing yet.
TEST(Dispatcher, EachStepIsEnteredByItsCategoriesOnly)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // One way of seeing a step. Either line or text is set and the other is null: line expects the
    // conversion to fail with that message, text expects it to succeed with exactly that output.
    // The step number only serves the failure messages of the test, but the rows must stand in
    // step order, because the search below takes the first match.
    struct Row {
        int step;
        const char *json;
        Categories ids;
        const char *line;  // logged before -1 when the step is entered
        const char *text;  // or printed when the step is entered
    };
    // clang-format off
    const Row rows[] = {
        {1, R"({"cluster": 1})", {0, 58}, "bad type for object value cluster (8)", nullptr},
        {2, R"({"hostnames": 1})", {0, 123}, "bad type for object value hostnames (8)", nullptr},
        {4, R"({"vrfs": 1})", {0, 41, 48, 59, 69}, "bad type for object value vrfs (8)", nullptr},
        {4, R"({"vrfs": {"red": 1}})", {0, 41, 48, 59, 69}, "cJSON_Parse vrf failed", nullptr},
        {6, R"({"access": 1})", {0, 35, 55, 69, 165}, "bad type for object value access (8)\n", nullptr},
        {7, R"({"access": {"source-vrf": {"http": 1}}})", {0, 69}, "bad type for string value http (8)", nullptr},
        {7, R"({"access": {"source-vrf": {"http": "x"}}})", {0, 69}, nullptr, "0 ip http source-vrf x\n0 \n"},
        {8, R"({"http-proxy": 1})", {0}, "bad type for object value http-proxy (8)\n", nullptr},
        {9, R"({"system": 1})", {0, 90, 141}, "bad type for object value system (8)\n", nullptr},
        {10, R"({"alarms": 1})", {0, 148}, "bad type for object value alarms (8)", nullptr},
        {11, R"({"vlans": 1})", {0, 72}, "bad type for object value vlans (8)\n", nullptr},
        {12, R"({"spanning-tree": 1})", {0, 71}, "bad type for object value spanning-tree (8)\n", nullptr},
        {13, R"({"errdisable": 1})", {0, 163}, "bad type for object value errdisable (8)", nullptr},
        {14, R"({"netflow": 1})", {0, 143}, "bad type for object value netflow (8)\n", nullptr},
        {15, R"({"dns": 1})", {0, 69, 145}, "bad type for object value dns (8)", nullptr},
        {15, R"({"vrfs": 1})", {0, 69, 145}, "bad type for object value vrfs (8)", nullptr},
        {15, R"({"vrfs": {"red": 1}})", {0, 69, 145}, "cJSON_Parse dns failed", nullptr},
        {16, R"({"security": 1})", {0, 69, 90, 109}, "bad type for object value security (8)\n", nullptr},
        {17, R"({"access-lists-mac": 1})", {0, 32, 34}, "bad type for object value access-lists-mac (8)", nullptr},
        {18, R"({"access-lists": 1})", {0, 32, 33}, "bad type for object value access-lists (8)\n", nullptr},
        {19, R"({"bras-global": 1})", {0, 69, 146, 167}, "bad type for object value bras-global (8)", nullptr},
        {20, R"({"routing": 1})", {0, 41, span(48, 53), span(59, 69), 158},
         "bad type for object value routing (8)\n", nullptr},
        {21, R"({"qos": 1})", {0, 140}, "bad type for object value qos (8)", nullptr},
        {22, R"({"wan": 1})", {0, 132}, "bad type for object value wan (8)\n", nullptr},
        {22, R"({"wan": {"target-lists": 1}})", {0, 132}, "bad type for object value target-lists (8)", nullptr},
        {22, R"({"wan": {"target-lists": {"t1": 1}}})", {0, 132}, "bad type for object value t1 (8)", nullptr},
        {22, R"({"wan": {"target-lists": {}}})", {0, 132}, nullptr, "0 \n"},
        {23, R"({"ipv6_wan": {"target-lists": 1}})", {0, 132}, "bad type for object value target-lists (8)",
         nullptr},
        {24, R"({"lldp": 1})", {0, 149}, "bad type for object value lldp (8)", nullptr},
        {24, R"({"lldp": {"network-policies": 1}})", {0, 149}, "bad type for object value network-policies (8)",
         nullptr},
        {25, R"({"bridges": 1})",
         {0, 31, 36, 41, 42, 44, 45, 47, 54, 56, 59, 63, 64, 68, 69, 90, 97, 109, 132, 135, 139, 140, 143, 144, 146,
          155},
         "bad type for object value bridges (8)\n", nullptr},
        {26, R"({"schedulers": 1})", {0, 111}, "bad type for object value schedulers (8)", nullptr},
        {27, R"({"cellular": 1})", {0, 1, 16, 56}, "bad type for object value cellular (8)\n", nullptr},
        {29, R"({"sflow": 1})", {0, 144}, "bad type for object value sflow (8)", nullptr},
        {30, R"({"tunnels": 1})",
         {0, span(18, 31), 36, 48, 51, 54, 56, 59, 63, 64, 68, 69, 90, 109, 132, 135, 139, 140, 143, 144, 146},
         "bad type for object value tunnels (8)\n", nullptr},
        {30, R"({"tunnels": {}})",
         {0, span(18, 31), 36, 48, 51, 54, 56, 59, 63, 64, 68, 69, 90, 109, 132, 135, 139, 140, 143, 144, 146},
         nullptr, "0 \n"},
        {31, R"({"snmp-server": 1})", {0, 69, 133}, "bad type for object value snmp-server (8)", nullptr},
        // The SNMP agent reads the alarms sent as traps from the same object.
        {31, R"({"alarms": 1})", {0, 133}, "cJSON_Parse snmp-server failed", nullptr},
        {32, R"({"interfaces": 1})", {0, 134}, "bad type for object value interfaces (8)\n", nullptr},
        {32, R"({"interfaces": {"global-backup": 1}})", {0, 134}, "bad type for object value global-backup (8)",
         nullptr},
        {33, R"({"interfaces": 1})", {0, 57, 146}, "bad type for object value interfaces (8)\n", nullptr},
        {33, R"({"interfaces": {"lacp-system-priority": "high"}})", {0, 57, 146},
         "bad type for integer value lacp-system-priority (16)", nullptr},
        {33, R"({"interfaces": {"trunk-load-balance": 1}})", {0, 57, 146},
         "bad type for string value trunk-load-balance (8)", nullptr},
        {33, R"({"interfaces": {"lacp-system-priority": 7}})", {0, 57, 146}, nullptr,
         "0 lacp system-priority 7\n0 \n"},
        {34, R"({"system": 1})", {0, 141}, "bad type for object value system (8)\n", nullptr},
        {35, R"({"routing": 1})", {0, 59, 63}, "bad type for object value routing (8)\n", nullptr},
        {35, R"({"routing": {"rip": {}}})", {0, 59, 63}, nullptr, "0 router rip\n0 exit\n0 \n"},
        // A section of the wrong type opens the RIP block, whose printer then fails on it.
        {35, R"({"ip-interfaces": 1})", {0, 59, 63}, "error parse rip\n", nullptr},
        {36, R"({"routing": 1})", {0, 48, 50}, "bad type for object value routing (8)\n", nullptr},
        {36, R"({"routing": {"ipv6_rip": {}}})", {0, 48, 50}, nullptr, "0 ipv6 router rip\n0 exit\n0 \n"},
        {36, R"({"ip-interfaces": 1})", {48, 50}, "error parse ipv6_rip\n", nullptr},
        {40, R"({"nat": 1})", {0, 69, span(112, 115)}, "bad type for object value nat (8)\n", nullptr},
        {40, R"({"nat": {"source": 1}})", {0, 69, 112, 114}, "bad type for object value source (8)", nullptr},
        {40, R"({"nat": {"alg": 1}})", {0, 112, 113}, "bad type for object value alg (8)", nullptr},
        {41, R"({"ip-interfaces": 1})", {span(112, 115)}, "bad type for object value ip-interfaces (8)\n", nullptr},
        // The pools of either server are left out for 167, the global lines for 40 and 46.
        {42, R"({"dhcp-server": 1})", {0, 36, 37, 40, 167}, "bad type for object value dhcp-server (8)", nullptr},
        {42, R"({"vrfs": 1})", {0, 36, 37, 40}, "bad type for object value vrfs (8)", nullptr},
        {42, R"({"vrfs": {"red": 1}})", {0, 36, 37, 40}, "bad type for object value red (8)", nullptr},
        {43, R"({"dhcp-relay": 1})", {0, 36, 39}, "bad type for object value dhcp-relay (8)\n", nullptr},
        {44, R"({"dhcp6-server": 1})", {0, 41, 42, 43, 46}, "bad type for object value dhcp6-server (8)", nullptr},
        {44, R"({"vrfs": 1})", {0, 41, 42, 43, 46}, "bad type for object value vrfs (8)", nullptr},
        {44, R"({"vrfs": {"red": 1}})", {0, 41, 42, 43, 46}, "bad type for object value red (8)", nullptr},
        {45, R"({"dhcp6-relay": 1})", {0, 41, 42, 45}, "bad type for object value dhcp6-relay (8)", nullptr},
        {46, R"({"interfaces": {"mdns-reflector-services": 1}})", {0, 155},
         "bad type for string value mdns-reflector-services (8)", nullptr},
        {46, R"({"interfaces": {"mdns-reflector-services": "bonjour"}})", {0, 155}, nullptr,
         "0 ip mdns-reflector services bonjour\n0 \n"},
        {47, R"({"system": 1})", {0, 59, 60, 69, 141, 158}, "bad type for object value system (8)", nullptr},
        {47, R"({"routing": 1})", {0, 59, 60, 69, 141, 158}, "bad type for object value routing (8)\n", nullptr},
        {48, R"({"system": 1})", {0, 48, 49, 69, 141}, "bad type for object value system (8)", nullptr},
        {48, R"({"routing": 1})", {0, 48, 49, 69, 141}, "bad type for object value routing (8)\n", nullptr},
        {49, R"({"routing": 1})", {0, 59, 60, 69, 141, 158}, "bad type for object value routing (8)\n", nullptr},
        {50, R"({"routing": 1})", {0, 48, 49, 69, 141}, "bad type for object value routing (8)\n", nullptr},
        {51, R"({"sla": 1})", {0, 136}, "bad type for object value sla (8)\n", nullptr},
        {52, R"({"wan": 1})", {0, 132}, "bad type for object value wan (8)\n", nullptr},
        {52, R"({"wan": {"rules": 1}})", {0, 132}, "bad type for object value rules (8)", nullptr},
        {52, R"({"wan": {"rules": {"r1": 1}}})", {0, 132}, "bad type for object value r1 (8)", nullptr},
        {52, R"({"wan": {"rules": {}}})", {0, 132}, nullptr, "0 \n"},
        {53, R"({"ipv6_wan": {"rules": 1}})", {0, 132}, "bad type for object value rules (8)", nullptr},
        {54, R"({"softgre-controller": 1})", {0, 135, 167}, "bad type for object value softgre-controller (8)",
         nullptr},
        {54, R"({"softgre-controller": {}})", {0, 135, 167}, nullptr, "0 softgre-controller\n0 exit\n0 \n"},
        {55, R"({"interfaces": 1})", {0, 137}, "bad type for object value interfaces (8)\n", nullptr},
        {55, R"({"interfaces": {"global-monitor": 1}})", {0, 137}, "bad type for object value global-monitor (8)",
         nullptr},
        {56, R"({"remote-connect": 1})", {0, 69, 138}, "bad type for object value remote-connect (8)", nullptr},
        {56, R"({"vrfs": 1})", {0, 69, 138}, "cJSON_Parse parse_remote_connect failed", nullptr},
        {56, R"({"vrfs": {"red": 1}})", {0, 69, 138}, "cJSON_Parse parse_remote_connect failed", nullptr},
        {57, R"({"archive": 1})", {0, 142}, "bad type for object value archive (8)\n", nullptr},
        {58, R"({"mac-table": 1})", {0, 147}, "bad type for object value mac-table (8)", nullptr},
        {59, R"({"lldp": 1})", {0, 149}, "bad type for object value lldp (8)", nullptr},
        {60, R"({"clock": 1})", {0, 69, 124}, "bad type for object value clock (8)", nullptr},
        {62, R"({"zabbixes": 1})", {0, 151}, "bad type for object value zabbixes (8)\n", nullptr},
        {63, R"({"zabbix-proxies": 1})", {0, 151}, "bad type for object value zabbix-proxies (8)\n", nullptr},
        {64, R"({"content-provider": 1})", {0, 156}, "bad type for object value content-provider (8)", nullptr},
        {65, R"({"mailserver-domains": 1})", {0, 157}, "bad type for object value mailserver-domains (8)", nullptr},
        {66, R"({"mailservers": 1})", {0, 157}, "bad type for object value mailservers (8)", nullptr},
        {67, R"({"tracking": {"tracks": 1}})", {0, 158}, "bad type for object value tracks (8)", nullptr},
        {68, R"({"crypto-sync": 1})", {0, 159, 167}, "bad type for object value crypto-sync (8)", nullptr},
        {69, R"({"crypto-pki": {"trustpoints": 1}})", {0, 160, 161, 162}, "bad type for object value trustpoints (8)",
         nullptr},
        {70, R"({"crypto-pki": {"server": 1}})", {0, 160, 161, 162}, "bad type for object value server (8)", nullptr},
        {71, R"({"system": 1})", {0, 141}, "bad type for object value system (8)\n", nullptr},
        {72, R"({"tftp-servers": 1})", {0}, "bad type for object value tftp-servers (8)", nullptr},
    };
    // clang-format on

    std::vector<std::string> documents;
    // Several rows can share a document, which needs converting just once per category. The
    // comparison goes through std::string and so compares the characters, not the addresses of the
    // literals.
    for (const Row &row : rows)
        if (std::find(documents.begin(), documents.end(), row.json) == documents.end())
            documents.push_back(row.json);

    for (const std::string &json : documents) {
        std::vector<const Row *> testing;  // the rows of this document, in step order
        // Gathers the rows of this document without changing their order, which keeps the earliest
        // step in front.
        for (const Row &row : rows)
            if (json == row.json)
                testing.push_back(&row);
        // Runs past 167, the highest number in the table, so the categories without a row are
        // checked too.
        for (int category = 0; category <= 170; ++category) {
            // The object groups step selects no kind for these two and fails
            // whatever the document (tests/security/object_groups_test.cpp).
            if (category == 83 || category == 84)
                continue;
            auto r = convert(json, category);
            // Picks the earliest step that this category enters, since its failure ends the
            // conversion before the later ones are reached. For {"routing": 1}, category 59 is
            // reported by step 20, while category 141, which steps 20, 35 and 36 do not list, is
            // reported by step 47.
            auto entered = std::find_if(testing.begin(), testing.end(),
                                        [&](const Row *row) { return row->ids.has(category); });
            const std::string where = json + " category " + std::to_string(category);
            // No step in the table takes this category, so the wrong node must go unnoticed: the
            // conversion succeeds, the messages of the rows are absent, and a row that is seen
            // through its text requires empty output.
            if (entered == testing.end()) {
                EXPECT_EQ(r.rc, 0) << where;
                for (const Row *row : testing) {
                    // Looks for the exact message of the row rather than requiring an empty log,
                    // so the check speaks about this step alone.
                    if (row->line)
                        EXPECT_EQ(std::count(r.logs.begin(), r.logs.end(), kIn + row->line), 0) << where;
                    else
                        EXPECT_EQ(r.text, "") << where;
                }
            } else if ((*entered)->line) {
                // The number of the step goes into the failure message, because a document can
                // have rows for several steps.
                EXPECT_EQ(r.rc, -1) << where << " step " << (*entered)->step;
                ASSERT_FALSE(r.logs.empty()) << where;
                // The dispatcher's message is the last one: a printer that failed below it may
                // have logged its own messages first, as the RIP printer does for "ip-interfaces".
                EXPECT_EQ(r.logs.back(), kIn + (*entered)->line) << where;
            } else {
                EXPECT_EQ(r.rc, 0) << where << " step " << (*entered)->step;
                // The whole output is compared, so the test also notices another step that prints
                // something for this document and category.
                EXPECT_EQ(r.text, (*entered)->text) << where;
                EXPECT_TRUE(r.logs.empty()) << where;
            }
        }
    }
}

// Shows that a feature alone decides whether a step runs. The nodes are deliberately wrong:
// entering the step fails with -1, and skipping it succeeds, so the return code tells the two
// apart without looking at any output.
TEST(Dispatcher, AStepWithoutItsFeatureIsSkipped)
{
    struct Case {
        const char *json, *feature;
    } cases[] = {
        {R"({"cluster": 1})", "CLUSTER"},
        {R"({"http-proxy": 1})", "PROXY"},
        {R"({"errdisable": 1})", "SPANNING-TREE-BPDUGUARD"},
        {R"({"bras-global": 1})", "BRAS"},
        {R"({"wan": {"target-lists": 1}})", "MULTIWAN"},
        {R"({"ipv6_wan": {"target-lists": 1}})", "MULTIWAN"},
        {R"({"lldp": {"network-policies": 1}})", "LLDP-NETWORK-POLICY"},
        {R"({"sflow": 1})", "SFLOW"},
        {R"({"interfaces": {"global-backup": 1}})", "DUAL-HOMING"},
        {R"({"interfaces": {"mdns-reflector-services": 1}})", "MDNS-REFLECTOR"},
        {R"({"wan": {"rules": 1}})", "MULTIWAN"},
        {R"({"ipv6_wan": {"rules": 1}})", "MULTIWAN"},
        {R"({"softgre-controller": 1})", "WIFI"},
        {R"({"tftp-servers": 1})", "TFTP-SERVER"},
    };
    for (const Case &c : cases) {
        {
            // A list that names an unrelated feature turns the tested one off. The inner braces
            // end this setting before the next one is made for the same variable; without them the
            // two objects would overlap.
            test::Env features("TARNIX_FEATURES", "SOME-OTHER-FEATURE");
            auto r = convert(c.json);
            EXPECT_EQ(r.rc, 0) << c.json;
            EXPECT_TRUE(r.logs.empty()) << c.json;
        }
        // Now the tested feature is the only one named, so the step must be entered without help
        // from another feature.
        test::Env features("TARNIX_FEATURES", c.feature);
        // Category 0 is used here, the default of convert, since it enters each of these steps.
        EXPECT_EQ(convert(c.json).rc, -1) << c.json;
    }
}

// The HTTP line and its closing empty line are printed at two different moments, with the proxy
// step between them. A wrong "http-proxy" node makes this visible: when the proxy step runs and
// fails, the line is there but its empty line is not.
TEST(Dispatcher, HttpSourceVrfIsClosedAfterTheProxyStep)
{
    const char *const both = R"({"access": {"source-vrf": {"http": "mgmt"}}, "http-proxy": 1})";
    // A null log with rc -1 means that one message is expected but its wording is not compared.
    struct Case {
        const char *features, *json;
        int category, rc;
        const char *text, *log;
    } cases[] = {
        // The proxy step is for category 0 alone; the line and its "" are for 69 too.
        {nullptr, both, CATEGORY_VRF, 0, "0 ip http source-vrf mgmt\n0 \n", nullptr},
        {nullptr, both, 0, -1, "0 ip http source-vrf mgmt\n", "bad type for object value http-proxy (8)\n"},
        {"", both, 0, 0, "0 ip http source-vrf mgmt\n0 \n", nullptr},
        {nullptr, R"({"access": {"source-vrf": {}}})", 0, 0, "", nullptr},
        {nullptr, R"({"access": {"source-vrf": "mgmt"}})", 0, 0, "", nullptr},
        {nullptr, R"({"access": {"source-vrf": {"http": "a\nhostname b"}}})", 0, -1, "", nullptr},
    };
    // The third case turns the features off, so the proxy step is skipped, the wrong node does no
    // harm and the empty line follows. The last one has a line break in the value, which would
    // begin a second command; it is refused before anything is printed.
    for (const Case &c : cases) {
        test::Env features("TARNIX_FEATURES", c.features);
        auto r = convert(c.json, c.category);
        EXPECT_EQ(r.rc, c.rc) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        // With a given text, exactly one message must match it in full, prefix included.
        if (c.log) {
            ASSERT_EQ(r.logs.size(), 1u) << c.json;
            EXPECT_EQ(r.logs[0], kIn + c.log);
        } else {
            // Without a given text the count still has to fit the result: none after a success,
            // one after a failure.
            EXPECT_EQ(r.logs.size(), c.rc == 0 ? 0u : 1u) << c.json;
        }
    }
}

// Either of the two load-balance features is enough to get the line. Without both, the LACP
// priority is still printed and still closed by an empty line, so the gate covers one line and not
// the step.
TEST(Dispatcher, PortChannelLoadBalanceNeedsOneOfItsFeatures)
{
    const char *const both = R"({"interfaces": {"lacp-system-priority": 100, "trunk-load-balance": "src-dst-ip"}})";
    const char *const balance = R"({"interfaces": {"trunk-load-balance": "src-dst-mac"}})";
    // The text is the complete output, so the cases also fix when the empty line appears: it
    // follows if at least one of the two lines was printed and is missing if neither was.
    struct Case {
        const char *features, *json, *text;
    } cases[] = {
        {nullptr, both, "0 lacp system-priority 100\n0 port-channel load-balance src-dst-ip\n0 \n"},
        {"PORT-CHANNEL-LB-OVS", both, "0 lacp system-priority 100\n0 port-channel load-balance src-dst-ip\n0 \n"},
        {"PORT-CHANNEL-LB-SW", both, "0 lacp system-priority 100\n0 port-channel load-balance src-dst-ip\n0 \n"},
        {"", both, "0 lacp system-priority 100\n0 \n"},
        {nullptr, balance, "0 port-channel load-balance src-dst-mac\n0 \n"},
        {"", balance, ""},
        // Without the features the member is not read at all.
        {"", R"({"interfaces": {"trunk-load-balance": 7}})", ""},
        {nullptr, R"({"interfaces": {}})", ""},
    };
    // All cases succeed, even the one with the number 7 as load balance, because that member is
    // skipped together with its feature.
    for (const Case &c : cases) {
        test::Env features("TARNIX_FEATURES", c.features);
        auto r = convert(c.json);
        EXPECT_EQ(r.rc, 0) << c.json;
        // A null pointer must not be streamed as a string, so it is replaced by words here.
        EXPECT_EQ(r.text, c.text) << c.json << " with " << (c.features ? c.features : "every feature");
        EXPECT_TRUE(r.logs.empty());
    }
}

// The RIP and MPLS steps come after the interfaces are printed: they find a
// key in an entry that a printer has read as well as in one that none prints.
TEST(Dispatcher, LaterSearchesSeePrintedAndUnprintedEntries)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Only the first port is listed under "interfaces"; the bridge and the second port exist just
    // as keys of "ifaces". The three settings lie in three different entries, so finding them
    // takes three searches over the same object.
    auto r = convert(R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {}}}, "ip-interfaces": {"ifaces": {
        "gigabitethernet 1/0/1": {"mpls-enable": true}, "bridge 5": {"ipv6_is_rip_passive": true},
        "gigabitethernet 1/0/2": {"is_rip_passive": true}}}})");
    EXPECT_EQ(r.rc, 0);
    // The blocks come in step order, RIP, IPv6 RIP, then MPLS, although the document names the
    // settings in the reverse order.
    EXPECT_EQ(r.text, "0 router rip\n1 passive-interface gigabitethernet 1/0/2\n0 exit\n0 \n"
                      "0 ipv6 router rip\n1 passive-interface bridge 5\n0 exit\n0 \n"
                      "0 mpls\n1 forwarding interface gigabitethernet 1/0/1\n0 exit\n0 \n");
    EXPECT_TRUE(r.logs.empty());
}

// A RIP block normally comes from "routing", but a passive interface has to be written inside such
// a block, so a passive interface alone must open one. The IPv4 and the IPv6 setting open separate
// blocks.
TEST(Dispatcher, RipBlockOpensForPassiveInterfacesAlone)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The message the search for passive interfaces logs when the section is no object. The number
    // in brackets is the cJSON type of the value, 16 for a string.
    const std::string passive_log =
        "%TARNIX-W-ERR: <passive_iface_is_exist> bad type for object value ip-interfaces (16)";
    // passive_logs says how many times passive_log is expected; the valid sections in this table
    // all expect none.
    struct Case {
        const char *json, *text;
        int passive_logs;
    } cases[] = {
        {R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"is_rip_passive": true}}}})",
         "0 router rip\n1 passive-interface gigabitethernet 1/0/1\n0 exit\n0 \n", 0},
        {R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"ipv6_is_rip_passive": true}}}})",
         "0 ipv6 router rip\n1 passive-interface gigabitethernet 1/0/1\n0 exit\n0 \n", 0},
        {R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {}, "gigabitethernet 1/0/2": {"is_rip_passive": true}}}})",
         "0 router rip\n1 passive-interface gigabitethernet 1/0/2\n0 exit\n0 \n", 0},
        {R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"is_rip_passive": true}}}, "routing": {"rip": {}}})",
         "0 router rip\n1 passive-interface gigabitethernet 1/0/1\n0 exit\n0 \n", 0},
        {R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"IPv6_Is_Rip_Passive": true}}}})",
         "0 ipv6 router rip\n1 passive-interface gigabitethernet 1/0/1\n0 exit\n0 \n", 0},
        // Only JSON true marks an interface passive.
        {R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"is_rip_passive": false}}}})", "", 0},
        {R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"is_rip_passive": 1}}}})", "", 0},
        {R"({"ip-interfaces": {}})", "", 0},
    };
    // Among the cases, an entry without the setting before the passive one shows that the search
    // goes on past it, a "rip" object together with a passive interface shows that the block is
    // opened once and not twice, and the key in mixed case shows that case is ignored.
    for (const Case &c : cases) {
        auto r = convert(c.json);
        EXPECT_EQ(r.rc, 0) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        // Builds a list of passive_logs copies of the message; zero copies make an empty list, so
        // the log must be empty.
        EXPECT_EQ(r.logs, std::vector<std::string>(c.passive_logs, passive_log)) << c.json;
    }
    // A section of the wrong type is taken as one with passive interfaces; the
    // RIP printer then fails on it.
    auto wrong = convert(R"({"ip-interfaces": "x"})");
    // The failure comes after the block was opened, so its first line is already out and no "exit"
    // follows.
    EXPECT_EQ(wrong.rc, -1);
    EXPECT_EQ(wrong.text, "0 router rip\n");
    // The messages go from the inside out: the search, the interface printer, the RIP printer and
    // last the dispatcher. The order is part of the check.
    EXPECT_EQ(wrong.logs, (std::vector<std::string>{
                              passive_log,
                              "%TARNIX-W-ERR: <parse_rip_interfaces> bad type for object value ip-interfaces (16)",
                              "%TARNIX-W-ERR: <parse_routing_rip> can't parse rip interfaces\n",
                              "%TARNIX-W-ERR: <parse_json_config_by_categorie> error parse rip\n"}));
    // A member that is no object would end the search, but the interface step
    // before it already fails the conversion on that member.
    auto r = convert(
        R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": 1, "gigabitethernet 1/0/2": {"is_rip_passive": true}}}})");
    // The output is empty because the first entry already fails: the valid second one is not
    // reached and no RIP block is opened for it.
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          "%TARNIX-W-ERR: <parse_iface> unknown subelement type in 'ip-interfaces' object(8)\n",
                          "%TARNIX-W-ERR: <parse_json_config_by_categorie> cJSON_Parse iface failed"}));
}

// The line needs both the feature and the member, and its empty line comes only with it. A missing
// feature or member is a success without output, while a value with a line break is a failure
// without output.
TEST(Dispatcher, MdnsReflectorLine)
{
    // The first two cases differ in how the step is reached: by its own category with every
    // feature, and by category 0 with just the one feature it needs.
    struct Case {
        const char *features, *json;
        int category, rc;
        const char *text;
    } cases[] = {
        {nullptr, R"({"interfaces": {"mdns-reflector-services": "bonjour"}})", CATEGORY_MDNS_REFLECTOR, 0,
         "0 ip mdns-reflector services bonjour\n0 \n"},
        {"MDNS-REFLECTOR", R"({"interfaces": {"mdns-reflector-services": "bonjour"}})", 0, 0,
         "0 ip mdns-reflector services bonjour\n0 \n"},
        {"", R"({"interfaces": {"mdns-reflector-services": "bonjour"}})", 0, 0, ""},
        // Without the member there is no line and no empty line.
        {nullptr, R"({"interfaces": {}})", CATEGORY_MDNS_REFLECTOR, 0, ""},
        // The step does not test "interfaces" itself.
        {nullptr, R"({"interfaces": "x"})", CATEGORY_MDNS_REFLECTOR, 0, ""},
        {nullptr, R"({"interfaces": {"mdns-reflector-services": "a\nhostname b"}})", 0, -1, ""},
    };
    for (const Case &c : cases) {
        test::Env features("TARNIX_FEATURES", c.features);
        auto r = convert(c.json, c.category);
        EXPECT_EQ(r.rc, c.rc) << c.json;
        // The log is not compared here, so the cases fix the result and the output but not the
        // wording of the failure.
        EXPECT_EQ(r.text, c.text) << c.json;
    }
}

// The DHCP steps have two parts, the pools, which also come from the VRFs, and the global lines,
// and a category may want just one of them. A VRF of the wrong type tells whether the pools were
// visited: the conversion fails if they were and succeeds if not.
TEST(Dispatcher, DhcpPoolsAndGlobalsByCategory)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The text defaults to empty, so the cases that print nothing can leave it out.
    struct Case {
        const char *json;
        int category, rc;
        const char *text = "";
    } cases[] = {
        // 167 wants only the global lines: the VRFs' pools are not visited...
        {R"({"vrfs": {"red": 1}})", CATEGORY_FAILOVER, 0},
        // ... but the server node still has to be an object.
        {R"({"dhcp-server": 1})", CATEGORY_FAILOVER, -1},
        {R"({"vrfs": {"red": 1}})", CATEGORY_DHCP_SERVER_POOLS, -1},
        {R"({"vrfs": {"red": {}, "blue": 1}})", CATEGORY_DHCP_SERVER, -1},
        {R"({"vrfs": {"red": 1}})", CATEGORY_DHCP6_SERVER_POOLS, -1},
        // The VRF's own block comes from the VRF step.
        {R"({"dhcp-server": {}, "dhcp6-server": {}, "vrfs": {"red": {}}})", 0, 0, "0 ip vrf red\n0 exit\n0 \n"},
    };
    // The case with "red" as an object and "blue" as a number shows that the visit does not stop
    // at the first VRF. The last case shows that empty servers and a VRF without pools add nothing
    // to the VRF's own block.
    for (const Case &c : cases) {
        auto r = convert(c.json, c.category);
        EXPECT_EQ(r.rc, c.rc) << c.json << " category " << c.category;
        EXPECT_EQ(r.text, c.text) << c.json;
    }
}

// The node is wrong on purpose, so -1 means the profile step was entered and 0 means it was
// skipped. The same four categories are run with and without a filter, which leaves the filter as
// the only difference.
TEST(Dispatcher, CellularProfilesOnlyWithoutAFilter)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // These are the categories listed for step 27 in the table above; the two lists have to be
    // changed together.
    for (int category : {0, 1, 16, 56}) {
        EXPECT_EQ(convert(R"({"cellular": 1})", category).rc, -1) << category;
        EXPECT_EQ(convert(R"({"cellular": 1})", category, &some_filter).rc, 0) << category;
    }
}

// A wrong node stops the conversion where it is found. What was printed before stays, nothing is
// printed after it, and one message is logged.
TEST(Dispatcher, AWrongNodeEndsTheConversion)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Most documents also hold a valid section of a later step, such as "softgre-controller". It
    // is there to print something if the conversion wrongly went on, which the comparison of the
    // whole text would reveal.
    struct Case {
        const char *json, *text, *log;
    } cases[] = {
        {R"({"access": {"source-vrf": {"http": "m"}}, "vlans": 1, "tunnels": {}})",
         "0 ip http source-vrf m\n0 \n", "bad type for object value vlans (8)\n"},
        {R"({"cluster": 1, "tunnels": {}, "softgre-controller": {}})", "", "bad type for object value cluster (8)"},
        {R"({"wan": {"target-lists": {"a": {}, "b": 1}}, "tunnels": {}})",
         "0 wan load-balance target-list a\n0 exit\n", "bad type for object value b (8)"},
        {R"({"interfaces": {"lacp-system-priority": 5, "trunk-load-balance": 7}, "softgre-controller": {}})",
         "0 lacp system-priority 5\n", "bad type for string value trunk-load-balance (8)"},
        {R"({"routing": {"rip": {}}, "nat": 1, "softgre-controller": {}})", "0 router rip\n0 exit\n0 \n",
         "bad type for object value nat (8)\n"},
        {R"({"tunnels": {}, "dhcp-relay": [], "softgre-controller": {}})", "0 \n",
         "bad type for object value dhcp-relay (32)\n"},
        {R"({"tunnels": {}, "tftp-servers": "x"})", "0 \n", "bad type for object value tftp-servers (16)"},
    };
    // The cases also show that nodes are tested when their turn comes and not in advance: target
    // list "a" is printed in full before "b" fails, and the LACP priority is out before the load
    // balance fails, which leaves it without its closing empty line.
    for (const Case &c : cases) {
        auto r = convert(c.json);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        // A list with a single element, so a second message from a later step would fail the test.
        EXPECT_EQ(r.logs, std::vector<std::string>{kIn + c.log}) << c.json;
    }
}

// Answers each of the 21 lines in turn with a stop and with a failure. Both must end the output at
// that line, but a stop returns 1 silently, while a failure returns -1 and leaves a message that
// depends on who printed the line.
TEST(Dispatcher, StopAndFailedPrintOnEachOwnLine)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Counts the line ends in the expected text, so the loop follows when lines are added to it.
    const int count = (int)std::count(kOwnLinesText, kOwnLinesText + std::char_traits<char>::length(kOwnLinesText),
                                      '\n');
    for (int at = 0; at < count; ++at) {
        // The last two arguments are the position of the line to answer, counted from 0, and the
        // answer, here 1 for a stop. The lines before it are accepted.
        auto stop = convert(kOwnLines, 0, nullptr, 0, at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        // The answered line is recorded too, so stopping at position 0 leaves one line.
        EXPECT_EQ(std::count(stop.text.begin(), stop.text.end(), '\n'), at + 1) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;

        // The answer 2 stands for an answer that is neither accept nor stop; it comes back as -1
        // and not as 2.
        auto fail = convert(kOwnLines, 0, nullptr, 0, at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        EXPECT_EQ(std::count(fail.text.begin(), fail.text.end(), '\n'), at + 1) << at;
        // Cuts out the last line. The search starts before the final line end: in "0 a\n0 b\n", of
        // size 8, it starts at 6, finds the line end at 3 and keeps "0 b\n". With a single line
        // nothing is found, and npos + 1 wraps to 0, which keeps the whole text.
        const std::string last = fail.text.substr(fail.text.rfind('\n', fail.text.size() - 2) + 1);
        // The RIP printer's "exit": its print error, then the step's message.
        if (fail.logs.size() == 2 && fail.logs[0].rfind("%TARNIX-W-ERR: <parse_routing_rip:", 0) == 0) {
            EXPECT_EQ(last, "0 exit\n") << at;
            // The IPv4 and the IPv6 block are closed by the same printer, so the first message
            // does not tell them apart and either message of the step is accepted.
            EXPECT_TRUE(fail.logs[1] == kIn + "error parse rip\n" || fail.logs[1] == kIn + "error parse ipv6_rip\n")
                << fail.logs[1];
            // The checks below expect a single message from the dispatcher itself, so a line
            // printed by a section printer is finished here.
            continue;
        }
        // The controller's block is its printer's: its print error, then the step's line.
        if (fail.logs.size() == 2 && fail.logs[0].rfind("%TARNIX-W-ERR: <parse_softgre_controller:", 0) == 0) {
            // Reached for both lines of the controller's block, the opening one and its "exit".
            // The empty line after them is the dispatcher's own and goes on to the checks below.
            EXPECT_EQ(fail.logs[1], kIn + std::string("cJSON_Parse wireless controller failed")) << at;
            continue;
        }
        // A line of the dispatcher must give exactly one message; stopping here on a failure also
        // protects the access to the first element.
        ASSERT_EQ(fail.logs.size(), 1u) << at;
        const std::string &log = fail.logs[0];
        // The load-balance and mDNS lines report their own message.
        const bool own = last.find("load-balance") != std::string::npos || last.find("mdns") != std::string::npos;
        // Ends with the colon that a print error has before its number, so a message about a node,
        // which has "> " there, does not match.
        const std::string prefix = "%TARNIX-W-ERR: <parse_json_config_by_categorie:";
        const std::string suffix = own ? "> print_func failed" : "> print error";
        // A search backwards from position 0 can match only at the start, which makes this a test
        // for the prefix.
        ASSERT_EQ(log.rfind(prefix, 0), 0u) << log;
        // Must come before the two cuts below: the lengths are unsigned, and a shorter message
        // would make the subtractions wrap.
        ASSERT_GE(log.size(), prefix.size() + suffix.size()) << log;
        EXPECT_EQ(log.substr(log.size() - suffix.size()), suffix) << at << ": " << log;
        // What is left between prefix and suffix: with "412> print error" after the colon this is
        // "412".
        const std::string line = log.substr(prefix.size(), log.size() - prefix.size() - suffix.size());
        EXPECT_FALSE(line.empty()) << log;
        // Requires digits but no particular number, so the test does not depend on where in the
        // source the print stands.
        EXPECT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << log;
    }
}

// parse_json_config hides the difference between a stop and a complete run: its caller gets 0 for
// both. A failed print still comes back as -1, so the two halves of the test differ in nothing but
// the answer.
TEST(Dispatcher, AStopThroughParseJsonConfigIsReportedAsDone)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    Capture stopping;
    // Positions count from 0, so the fourth line is the one answered, and four recorded lines
    // below mean that nothing was printed after it.
    stopping.answer_at = 3;
    stopping.answer = 1;
    EXPECT_EQ(parse_json_config(kOwnLines, Capture::print, &stopping, 0), 0);
    EXPECT_EQ(stopping.lines.size(), 4u);

    // A fresh capture, because the first one already holds four lines and its own answer.
    Capture failing;
    failing.answer_at = 3;
    failing.answer = 2;
    EXPECT_EQ(parse_json_config(kOwnLines, Capture::print, &failing, 0), -1);
    EXPECT_EQ(failing.lines.size(), 4u);
}

// With a filter, the bridge category leaves the interfaces alone and the
// interface categories leave out the cellular profiles; the interfaces
// themselves are narrowed to the list.
TEST(Dispatcher, AFilterNarrowsTheInterfaceAndCellularSteps)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The two ports differ in their bridge group, so the output shows which of them got through
    // the filter. The cellular profile is there to show whether its step ran.
    const char *const doc = R"({
      "cellular": {"profiles": {"lte": {}}},
      "interfaces": {"ports": {"gigabitethernet 1/0/1": {"bridge-group": 4},
                               "gigabitethernet 1/0/2": {"bridge-group": 5}}}
    })";
    // A filter with real content: a count followed by that many descriptors, here one. Unlike
    // some_filter, which is a bare descriptor good only for a presence test, this one is read by
    // the interface step.
    struct {
        int32_t count;
        iface_desc descs[1];
    } second = {1, {IFACE_DESC_PRESET}};
    // Fills the descriptor from the port's name. The test stops if that fails, since a descriptor
    // that names no port would make the filtered cases meaningless.
    ASSERT_EQ(KVTconfig_iface_parse_desc("gigabitethernet 1/0/2", &second.descs[0]), 0);
    const std::string first_port = "0 interface gigabitethernet 1/0/1\n1 bridge-group 4\n0 exit\n";
    const std::string second_port = "0 interface gigabitethernet 1/0/2\n1 bridge-group 5\n0 exit\n";
    const std::string profile = "0 cellular lte\n0 exit\n0 \n";
    // The text is a std::string here because the expected outputs are joined from the pieces
    // above.
    struct Case {
        int category;
        void *filter;
        std::string text;
    } cases[] = {
        {CATEGORY_BRIDGES, nullptr, first_port + second_port + "0 \n"},
        {CATEGORY_BRIDGES, &second, ""},
        {CATEGORY_INTERFACES, nullptr, profile + first_port + second_port + "0 \n"},
        {CATEGORY_INTERFACES, &second, second_port + "0 \n"},
        {CATEGORY_CELLULAR, &second, ""},
    };
    // With the filter, the bridge category prints nothing, not even the empty line that closes the
    // interfaces. The interface category keeps the second port and that empty line but loses the
    // profile, and the cellular category has nothing left to print.
    for (const Case &c : cases) {
        auto r = convert(doc, c.category, c.filter);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category << (c.filter ? " filtered" : "");
        // Leaving something out because of the filter is no error, so no message may be logged for
        // it.
        EXPECT_TRUE(r.logs.empty()) << c.category;
    }
}
