// The per-VRF instances: Zabbix agents and proxies, TFTP servers and the
// failover links, with their headers for the default VRF, their rows and
// their failure chains.
#include <string>
#include <vector>

#include "services/chains_support.h"

using namespace services_test;

namespace {

// The default VRF appears under both of its keys, "1" for the agent and "default" for the proxy.
// Either one gives a header without a vrf part, while mgmt gives "zabbix-agent vrf mgmt".
const std::string kZabbix = R"({
 "zabbixes": {"1": {"active-server-port": 99, "active-server": "A", "hostname": "edge", "port": 10050,
                    "remote-commands": false, "server": "zbx", "source-address": "10.0.0.1", "timeout": 3,
                    "enable": true},
              "mgmt": {"active-server": "B"}},
 "zabbix-proxies": {"default": {"hostname": "px", "port": 10051, "server-port": 10052, "server": "S",
                                "source-address": "10.0.0.2", "timeout": 4, "config-retrieve": -1,
                                "database": "/var/db", "enable": false}}})";

// Tests below refuse lines by 0-based index: 2 is the hostname row and 13 the bare level line that
// closes the agents' section, so a row added above them means changing those indices.
// active-server-port and server-port get no row of their own but end their server's row, as in
// "server S port 10052". The config-retrieve of -1 comes out as 4294967295, its unsigned 32-bit
// form.
const char *const kZabbixText =
    "0 zabbix-agent\n"
    "1 active-server A port 99\n"
    "1 hostname edge\n"
    "1 port 10050\n"
    "1 no remote-commands\n"
    "1 server zbx\n"
    "1 source-address 10.0.0.1\n"
    "1 timeout 3\n"
    "1 enable\n"
    "0 exit\n"
    "0 zabbix-agent vrf mgmt\n"
    "1 active-server B\n"
    "0 exit\n"
    "0 \n"
    "0 zabbix-proxy\n"
    "1 hostname px\n"
    "1 port 10051\n"
    "1 server S port 10052\n"
    "1 source-address 10.0.0.2\n"
    "1 timeout 4\n"
    "1 config-retrieve 4294967295\n"
    "1 database /var/db\n"
    "1 no enable\n"
    "0 exit\n"
    "0 \n";

// The string under red is accepted and gives an empty block instead of a failure. Blocks keep the
// document's order, so mgmt precedes the default VRF.
const std::string kTftp = doc("tftp-servers", R"({"mgmt": {"local-port": 69, "dscp": 8, "enable": true},
 "1": {"enable": false}, "red": "not an object"})");

const char *const kTftpText =
    "0 ip tftp server vrf mgmt\n"
    "1 local-port 69\n"
    "1 dscp 8\n"
    "1 enable\n"
    "0 exit\n"
    "0 ip tftp server\n"
    "1 no enable\n"
    "0 exit\n"
    "0 ip tftp server vrf red\n"
    "0 exit\n"
    "0 \n";

// The keys are deliberately out of name order. The type in ip-source selects the command: 1 gives
// local-address and 3 gives local-interface. remote-object-group shares the remote-address
// command, with object-group before its value.
const std::string kFailovers = doc("failovers", R"({
 "vrf-b": {"vrrp-group": 5},
 "1": {"ip-source": {"type": 1, "value": "10.0.0.1"}, "remote-address": "10.0.0.2", "multicast-address": "239.0.0.1",
       "multicast-group": 7},
 "vrf-a": {"ip-source": {"type": 3, "value": "gigabitethernet 1/0/1"}, "remote-object-group": "peers"}})");

// Sorting by key puts "1" first, then vrf-a, then vrf-b, although the document starts with vrf-b.
const char *const kFailoversText =
    "0 ip failover\n"
    "1 local-address 10.0.0.1\n"
    "1 remote-address 10.0.0.2\n"
    "1 multicast-address 239.0.0.1\n"
    "1 multicast-group 7\n"
    "0 exit\n"
    "0 ip failover vrf vrf-a\n"
    "1 local-interface gigabitethernet 1/0/1\n"
    "1 remote-address object-group peers\n"
    "0 exit\n"
    "0 ip failover vrf vrf-b\n"
    "1 vrrp-group 5\n"
    "0 exit\n"
    "0 \n";

}  // namespace

TEST(Zabbix, AgentsAndProxies)
{
    for (int category : {CATEGORY_ALL, CATEGORY_ZABBIX}) {
        const test::Result r = convert(kZabbix, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kZabbixText) << category;
        EXPECT_TRUE(r.logs.empty());
    }
    // A category of another area must print nothing, not even the closing line that an empty
    // section gives.
    EXPECT_EQ(convert(kZabbix, CATEGORY_DNS).text, "");
    expect_texts({{"no instance", doc("zabbixes", "{}"), "0 \n"}});
    // A null proxies object counts as an empty section: only the closing line comes out, at the
    // level passed in, here 1.
    EXPECT_EQ(call([](config_print_cb cb, void *c) { return parse_zabbix_proxies(1, nullptr, cb, c); }).text, "1 \n");
}

TEST(Zabbix, FailureChains)
{
    // Wraps one instance as the mgmt member of a section, so the expected header in the cases
    // below ends in "vrf mgmt".
    const auto in = [](const char *section, const char *instance) {
        return doc(section, std::string("{\"mgmt\": ") + instance + "}");
    };
    const char *const agents = "cJSON_Parse zabbixes failed", *const proxies = "cJSON_Parse zabbix-proxies failed";
    const std::string error_agents = log_line("parse_zabbix_agents", "error parse_zabbix");
    const std::string error_proxies = log_line("parse_zabbix_proxies", "error parse_zabbix");
    // Log lines run from the innermost printer outwards. The number in brackets is the cJSON type
    // found: 8 for a number, 16 for a string. A wrong instance type or a bad key fails before the
    // header, so no text is expected; a wrong value inside an instance fails after it, so the
    // header remains. 5e9 is a number too, but it is beyond the 32-bit range and is refused as an
    // integer.
    expect_chains({
        {in("zabbixes", "1"), {log_line("parse_zabbix_agents", "bad type for object value mgmt (8)")}, "", agents},
        {in("zabbixes", R"({"enable": 1})"),
         {log_line("parse_zabbix", "bad type for boolean value enable (8)"), error_agents},
         "0 zabbix-agent vrf mgmt\n",
         agents},
        {in("zabbixes", R"({"active-server-port": "99"})"),
         {log_line("parse_zabbix", "bad type for integer value active-server-port (16)"), error_agents},
         "0 zabbix-agent vrf mgmt\n",
         agents},
        {in("zabbix-proxies", R"({"config-retrieve": 5e9})"),
         {log_line("parse_zabbix_proxy", "bad type for integer value config-retrieve (8)"), error_proxies},
         "0 zabbix-proxy vrf mgmt\n",
         proxies},
        {doc("zabbix-proxies", R"({"a b": {}})"),
         {log_line("parse_zabbix_proxy", "bad key 'a b' in 'zabbix-proxies' object"), error_proxies},
         "",
         proxies},
    });
    // A stop on an instance's line ends the printer with 1 and no line.
    const test::Result stop = convert(kZabbix, 0, nullptr, 0, 2, 1);
    // Index 2 is the third line. The callback records a line before it answers, so the hostname
    // row is still part of the text.
    EXPECT_EQ(stop.rc, 1);
    EXPECT_EQ(stop.text, "0 zabbix-agent\n1 active-server A port 99\n1 hostname edge\n");
    EXPECT_TRUE(stop.logs.empty());
}

TEST(Zabbix, EveryLineStopsAndFails)
{
    // The same line answered with 2 instead of 1 is a failure, not a stop: the result is -1 and
    // each level adds a log line, three in all.
    const test::Result fail = convert(kZabbix, 0, nullptr, 0, 2, 2);
    EXPECT_EQ(fail.rc, -1);
    // The count is asserted, not just expected, because the indexing below would read past the end
    // of a shorter list.
    ASSERT_EQ(fail.logs.size(), 3u);
    EXPECT_TRUE(is_print_error(fail.logs[0], "parse_zabbix")) << fail.logs[0];
    EXPECT_EQ(fail.logs[1], log_line("parse_zabbix_agents", "error parse_zabbix"));
    // Index 13 is the section's closing line, which parse_zabbix_agents prints itself. The chain
    // therefore lacks the parse_zabbix line and has two entries instead of three.
    const test::Result closing = convert(kZabbix, 0, nullptr, 0, 13, 2);
    EXPECT_EQ(closing.rc, -1);
    ASSERT_EQ(closing.logs.size(), 2u);
    EXPECT_TRUE(is_print_error(closing.logs[0], "parse_zabbix_agents")) << closing.logs[0];
    // The agents' failure line is followed by the dispatcher's own.
    for (const char *step : {"cJSON_Parse zabbixes failed"})
        expect_every_answer(doc("zabbixes", R"({"1": {"hostname": "h", "enable": true}, "x": {}})"), step);
}

TEST(TftpServers, BlocksPerVrf)
{
    const test::Result r = convert(kTftp);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kTftpText);
    // Only the whole configuration prints them, and only with the feature.
    EXPECT_EQ(convert(kTftp, CATEGORY_SYSTEM).text, "");
    {
        // The override lasts until the end of this block. Left in place, it would also empty the
        // output of the "no server" case below.
        const test::Env features("TARNIX_FEATURES", "CLUSTER");
        EXPECT_EQ(convert(kTftp).text, "");
    }
    expect_texts({{"no server", doc("tftp-servers", "{}"), "0 \n"}});
    // Unlike the Zabbix proxies, a null object is an error here: -1 and one syslog line, which
    // goes to a list separate from the log lines.
    const test::Result null = call([](config_print_cb cb, void *c) { return parse_tftp_servers(0, nullptr, cb, c); });
    EXPECT_EQ(null.rc, -1);
    ASSERT_EQ(null.syslogs.size(), 1u);
    EXPECT_NE(null.syslogs[0].find("PTR_IS_NULL: tftp_servers_json"), std::string::npos);
}

TEST(TftpServers, FailureChains)
{
    const char *const step = "cJSON_Parse tftp-server failed";
    // The number 0 is not taken as false. The type is tested after the header is printed, so the
    // header stays in the text.
    const test::Result r = convert(doc("tftp-servers", R"({"mgmt": {"enable": 0}})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 ip tftp server vrf mgmt\n");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_tftp_server", "bad type for boolean value enable (8)"),
                                                log_line("parse_tftp_servers", "parse_tftp_server error for 'mgmt'"),
                                                step_failed(step)}));
    // Index 1 is "local-port 69", a row printed by parse_tftp_server, so its own line heads a
    // chain of three.
    const test::Result row = convert(kTftp, 0, nullptr, 0, 1, 2);
    ASSERT_EQ(row.logs.size(), 3u);
    EXPECT_TRUE(is_print_error(row.logs[0], "parse_tftp_server")) << row.logs[0];
    EXPECT_EQ(row.logs[1], log_line("parse_tftp_servers", "parse_tftp_server error for 'mgmt'"));
    // Index 0 is the header, which parse_tftp_servers prints before it calls the instance's
    // printer, so the chain is one entry shorter.
    const test::Result header = convert(kTftp, 0, nullptr, 0, 0, 2);
    ASSERT_EQ(header.logs.size(), 2u);
    EXPECT_TRUE(is_print_error(header.logs[0], "parse_tftp_servers")) << header.logs[0];
    expect_every_answer(kTftp, step);
}

TEST(Failovers, SortedByVrfName)
{
    for (int category : {CATEGORY_ALL, CATEGORY_FAILOVER}) {
        const test::Result r = convert(kFailovers, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kFailoversText) << category;
    }
    expect_texts({
        {"no link", doc("failovers", "{}"), "0 \n"},
        {"only a VRRP group", doc("failovers", R"({"mgmt": {"vrrp-group": 5}})"),
         "0 ip failover vrf mgmt\n1 vrrp-group 5\n0 exit\n0 \n"},
    });
    // More links than the data model's 33 are all printed.
    std::string many;
    // Zero padding gives v00 to v39, so that name order matches numeric order; unpadded, v10 would
    // sort before v2.
    for (int i = 0; i < 40; ++i)
        many += (many.empty() ? "" : ", ") + std::string("\"v") + (i < 10 ? "0" : "") + std::to_string(i) + "\": {}";
    const test::Result r = convert(doc("failovers", "{" + many + "}"));
    EXPECT_EQ(r.rc, 0);
    // Each empty link prints a header and an exit, and the section adds one closing line: 40 * 2 +
    // 1 = 81.
    EXPECT_EQ(std::count(r.text.begin(), r.text.end(), '\n'), 81);
    EXPECT_EQ(r.text.substr(0, 20), "0 ip failover vrf v0");
}

TEST(Failovers, FailureChains)
{
    const char *const step = "error parse_failovers";
    // In the second case the valid link "a" comes first, yet nothing is printed: the wrong type of
    // "b" is found before any block is written. A wrong value inside a link is found only after
    // that link's header.
    expect_step_failures({
        {doc("failovers", "1"), log_line("parse_failovers", "bad type for object value failovers (8)"), step, ""},
        {doc("failovers", R"({"a": {}, "b": "x"})"), log_line("parse_failovers", "bad type for object value b (16)"),
         step, ""},
        {doc("failovers", R"({"a": {"remote-address": 1}})"),
         log_line("parse_failover", "bad type for string value remote-address (8)"), step, "0 ip failover vrf a\n"},
    });
    // An unknown ip-source type fails without a log line of its own, so the dispatcher's line is
    // the only one.
    const test::Result source = convert(doc("failovers", R"({"a": {"ip-source": {"type": 9, "value": "x"}}})"));
    EXPECT_EQ(source.rc, -1);
    EXPECT_EQ(source.text, "0 ip failover vrf a\n");
    EXPECT_EQ(source.logs, (std::vector<std::string>{step_failed(step)}));
    // The lambda ignores the cookie it is given and passes null. Other arguments are null as well,
    // but the single syslog line must name the cookie.
    const test::Result null =
        call([](config_print_cb cb, void *) { return parse_failovers(0, nullptr, cb, nullptr, nullptr); });
    EXPECT_EQ(null.rc, -1);
    ASSERT_EQ(null.syslogs.size(), 1u);
    EXPECT_NE(null.syslogs[0].find("PTR_IS_NULL: cookie"), std::string::npos);
    expect_every_answer(kFailovers, step);
}
