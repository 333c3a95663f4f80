// The exported service printers called directly: a missing section or
// argument, and a level other than 0.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// At namespace scope so that the lambdas below can pass its address without a capture. The first
// test relies on its starting value of 0, while the second resets it before use.
int printed = 0;

}  // namespace

TEST(ServiceEntryPoints, MissingArguments)
{
    // The call member is a plain function pointer, which a lambda converts to only if it captures
    // nothing. Whatever a row needs must therefore be a constant or a namespace-scope variable.
    struct Case {
        const char *name;
        int (*call)(config_print_cb, void *);
        int rc;
        const char *missing;  // the PTR_IS_NULL name, or null for none
    };
    // Two rows accept null and return 0: the alarms, and the DHCP server when it has a flag to
    // write to. The "dhcp server flag" row differs from the one before it just in the null flag,
    // which shows that the flag is required even when there is no server to print.
    const std::vector<Case> cases = {
        {"access", [](config_print_cb cb, void *c) { return parse_access(0, nullptr, 0, cb, c, nullptr); }, -1, "access"},
        {"alarms", [](config_print_cb cb, void *c) { return parse_alarms(0, nullptr, 0, cb, c); }, 0, nullptr},
        {"snmp root", [](config_print_cb cb, void *c) { return parse_snmpd(0, nullptr, nullptr, 0, cb, c); }, -1,
         "root_json"},
        {"syslog root", [](config_print_cb cb, void *c) { return parse_syslog(0, nullptr, 0, cb, c, nullptr); }, -1,
         "root_json"},
        {"dhcp relay", [](config_print_cb cb, void *c) { return parse_dhcp_relay(0, nullptr, cb, c); }, -1,
         "dhcp_relay"},
        {"dhcp6 relay", [](config_print_cb cb, void *c) { return parse_dhcp6_relay(0, nullptr, cb, c); }, -1,
         "dhcp6_relay"},
        // The dispatcher hands in no server for the VRFs of a document without one.
        {"dhcp server",
         [](config_print_cb cb, void *c) { return parse_dhcp_server(0, nullptr, nullptr, cb, 0, c, nullptr, &printed); },
         0, nullptr},
        {"dhcp server flag",
         [](config_print_cb cb, void *c) { return parse_dhcp_server(0, nullptr, nullptr, cb, 0, c, nullptr, nullptr); },
         -1, "printed"},
        {"dhcp global", [](config_print_cb cb, void *c) { return parse_dhcp_server_global(0, nullptr, cb, c, &printed, 0); },
         -1, "dhcp_server_json"},
        {"dhcp6 global", [](config_print_cb cb, void *c) { return parse_dhcp6_server_global(0, nullptr, cb, c, &printed); },
         -1, "dhcp_server_json"},
    };
    for (const Case &c : cases) {
        const test::Result r = call(c.call);
        EXPECT_EQ(r.rc, c.rc) << c.name;
        EXPECT_EQ(r.text, "") << c.name;
        if (c.missing) {
            // ASSERT leaves the test at once, which keeps the next line from indexing an empty
            // vector. The rows after a failing one are then not run.
            ASSERT_EQ(r.syslogs.size(), 1u) << c.name;
            // Matches a part of the line, so the text around the name may vary.
            EXPECT_NE(r.syslogs[0].find(std::string("PTR_IS_NULL: ") + c.missing), std::string::npos) << c.name;
        } else {
            EXPECT_TRUE(r.syslogs.empty()) << c.name;
        }
    }
    // No call in the table, failed or empty, may report that it printed something.
    EXPECT_EQ(printed, 0);
}

TEST(ServiceEntryPoints, LinesAtTheGivenLevel)
{
    // One tree serves four printers. The pools sit at the top because parse_dhcp_server is handed
    // the object that contains "pools" itself.
    auto root = parse(R"({"syslog": {"file_size": 9, "hosts": {"h": {"port": 1}}},
        "snmp-server": {"enable": true, "users": {"u": {"view": "v"}}},
        "pools": {"p": {"domain-name": "d"}}, "relay": {"enable": true}})");
    // The level is an offset: at 2 the command and its exit print at 2 and the block's body at 3.
    // The global line and the hosts each get their own closing line.
    EXPECT_EQ(call([&](config_print_cb cb, void *c) { return parse_syslog(2, root.get(), 0, cb, c, nullptr); }).text,
              "2 syslog file-size 9\n2 \n2 syslog host h\n3 port 1\n2 exit\n2 \n");
    // This printer takes both the root and its own section. The user block starts at the given
    // level 1, beside "snmp-server" and not inside it.
    EXPECT_EQ(call([&](config_print_cb cb, void *c) {
                  return parse_snmpd(1, root.get(), cJSON_GetObjectItem(root.get(), "snmp-server"), 0, cb, c);
              }).text,
              "1 snmp-server\n1 snmp-server user u\n2 view v\n1 exit\n1 \n");
    // Cleared so that the 1 expected below can come from this call alone.
    printed = 0;
    // The pool gets no closing "1 " line. Its output is reported through the flag instead.
    EXPECT_EQ(call([&](config_print_cb cb, void *c) {
                  return parse_dhcp_server(1, root.get(), nullptr, cb, 0, c, nullptr, &printed);
              }).text,
              "1 ip dhcp-server pool p\n2 domain-name d\n1 exit\n");
    EXPECT_EQ(printed, 1);
    // Takes the relay section itself, not the root.
    EXPECT_EQ(call([&](config_print_cb cb, void *c) {
                  return parse_dhcp_relay(3, cJSON_GetObjectItem(root.get(), "relay"), cb, c);
              }).text,
              "3 ip dhcp-relay\n3 \n");
}
