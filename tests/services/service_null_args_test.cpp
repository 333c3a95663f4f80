// The system-service printers called with null arguments: a null callback
// or printed flag is the missing-argument line and -1; a null section keeps
// the meaning its printer gives it (nothing, or only the closing empty line).
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// Runs each system-service printer from one table, first with a working callback and null
// sections, then, for rows where null is allowed, again without a callback. A row holds the
// result, the text and, for a required argument, the name expected in the log. run is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct NullCase {
    const char *call;
    int (*run)(config_print_cb, void *);
    int rc;
    const char *text;     // what a null section prints
    const char *missing;  // the name in the PTR_IS_NULL line, if any
};

// At namespace scope because a lambda without captures can still take its address; a valid flag
// leaves the section as the null argument under test in the first source-route row.
int printed = 0;

}  // namespace

TEST(ServiceNullArguments, SectionsAndCallbacks)
{
    // Three outcomes occur: 0 with no text, 0 with the lone empty line (hostnames and both zabbix
    // printers), and -1 with a named argument. The last row repeats parse_system_source_route with
    // a null flag, which turns its 0 into -1.
    const std::vector<NullCase> cases = {
        {"parse_system", [](config_print_cb cb, void *c) { return parse_system(0, nullptr, cb, 0, c); }, 0, "",
         nullptr},
        {"parse_system_neigh", [](config_print_cb cb, void *c) { return parse_system_neigh(0, nullptr, cb, 0, c); }, 0,
         "", nullptr},
        {"parse_prompt", [](config_print_cb cb, void *c) { return parse_prompt(0, nullptr, cb, 0, c); }, 0, "",
         nullptr},
        {"parse_system_source_route",
         [](config_print_cb cb, void *c) { return parse_system_source_route(0, nullptr, 1, cb, 0, c, &printed); }, 0,
         "", nullptr},
        {"parse_remote_connect",
         [](config_print_cb cb, void *c) { return parse_remote_connect(0, nullptr, nullptr, nullptr, 0, cb, c); }, 0,
         "", nullptr},
        {"parse_ntp", [](config_print_cb cb, void *c) { return parse_ntp(0, nullptr, 0, cb, c); }, 0, "", nullptr},
        {"parse_dns", [](config_print_cb cb, void *c) { return parse_dns(0, nullptr, nullptr, cb, c, 0); }, 0, "",
         nullptr},
        {"parse_clock", [](config_print_cb cb, void *c) { return parse_clock(0, nullptr, cb, c); }, 0, "", nullptr},
        {"parse_hostnames", [](config_print_cb cb, void *c) { return parse_hostnames(0, nullptr, cb, c); }, 0, "0 \n",
         nullptr},
        {"parse_zabbix_agents", [](config_print_cb cb, void *c) { return parse_zabbix_agents(0, nullptr, cb, c); }, 0,
         "0 \n", nullptr},
        {"parse_zabbix_proxies", [](config_print_cb cb, void *c) { return parse_zabbix_proxies(0, nullptr, cb, c); }, 0,
         "0 \n", nullptr},
        {"parse_crypto_pki_trustpoints",
         [](config_print_cb cb, void *c) { return parse_crypto_pki_trustpoints(0, nullptr, cb, 0, c, nullptr); }, 0, "",
         nullptr},
        {"parse_failovers", [](config_print_cb cb, void *c) { return parse_failovers(0, nullptr, cb, c, nullptr); }, 0,
         "", nullptr},
        {"parse_mailserver_domains",
         [](config_print_cb cb, void *c) { return parse_mailserver_domains(0, nullptr, cb, c); }, 0, "", nullptr},
        {"parse_mailservers", [](config_print_cb cb, void *c) { return parse_mailservers(0, nullptr, cb, c); }, 0, "",
         nullptr},
        {"parse_crypto_sync", [](config_print_cb cb, void *c) { return parse_crypto_sync(0, nullptr, cb, c, 0); }, -1,
         "", "crypto_sync_json"},
        {"parse_schedulers", [](config_print_cb cb, void *c) { return parse_schedulers(0, nullptr, cb, c); }, 0, "",
         nullptr},
        {"parse_archive", [](config_print_cb cb, void *c) { return parse_archive(0, nullptr, cb, c); }, 0, "", nullptr},
        {"parse_crypto_pki_server",
         [](config_print_cb cb, void *c) { return parse_crypto_pki_server(0, nullptr, cb, 0, c); }, -1, "",
         "server_json"},
        {"parse_content_provider",
         [](config_print_cb cb, void *c) { return parse_content_provider(0, nullptr, cb, c); }, -1, "",
         "content_provider_json"},
        {"parse_tftp_servers", [](config_print_cb cb, void *c) { return parse_tftp_servers(0, nullptr, cb, c); }, -1,
         "", "tftp_servers_json"},
        {"parse_cluster", [](config_print_cb cb, void *c) { return parse_cluster(0, nullptr, cb, c); }, -1, "",
         "cluster"},
        {"parse_system_source_route printed",
         [](config_print_cb cb, void *c) { return parse_system_source_route(0, nullptr, 1, cb, 0, c, nullptr); }, -1,
         "", "printed"},
    };
    for (const NullCase &c : cases) {
        const test::Result r = call(c.run);
        EXPECT_EQ(r.rc, c.rc) << c.call;
        EXPECT_EQ(r.text, c.text) << c.call;
        // Missing arguments are reported to syslog, not to the printers' own log. The size is
        // asserted first because indexing an empty list would be undefined; a tolerated null must
        // leave syslog empty.
        if (c.missing) {
            ASSERT_EQ(r.syslogs.size(), 1u) << c.call;
            EXPECT_NE(r.syslogs[0].find(std::string("PTR_IS_NULL: ") + c.missing), std::string::npos) << c.call;
        } else {
            EXPECT_TRUE(r.syslogs.empty()) << c.call;
        }
        // Without a callback every printer fails, whatever it would print.
        if (c.missing)
            continue;
        // Drops what the first run logged, so the lines read below belong to the call without a
        // callback.
        test::clear_logs();
        // A real address for the cookie, leaving the callback as the argument that gets reported.
        int cookie = 0;
        EXPECT_EQ(c.run(nullptr, &cookie), -1) << c.call;
        // Guards back(), which needs at least one line. Only the last line is compared, so earlier
        // ones do not matter.
        ASSERT_FALSE(test::syslog_lines().empty()) << c.call;
        EXPECT_NE(test::syslog_lines().back().find("PTR_IS_NULL: print_func"), std::string::npos) << c.call;
    }
}
