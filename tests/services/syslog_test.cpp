// Syslog: the global settings, files and targets, the switches, the firewall
// and NAT logging of the security object, the hosts, the categories of each
// part, the file and host filter, and the failure chains.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// Checks how the syslog section and the logging members of the security object turn into command
// lines. One document sets nearly every member, and the expected text is cut into fragments along
// the borders of the categories, so that the same pieces are joined again for the full output, for
// a single category and for a filtered name. Small documents then cover switch values, feature
// dependence and failures. The order in which fragments are joined is itself under test: settings
// and targets, switches with firewall logging, and hosts are three groups, each closed by an empty
// line.
const std::string kSyslog = R"({"syslog": {"number_of_logs": 5, "file_size": 100, "cli_logging": 1,
   "timestamp-msec": true, "program-name": false, "sequence-numbers": true, "reload-debugging": false,
   "default-facility": 7, "sip-level": 3,
   "files": {"messages": {"severity": "info", "match": {"processes": {"sshd": {}, "cron": {"invert": false}}}},
             "auth": {"severity": "notice"}},
   "console": {"severity": "error", "virtual-serial": true},
   "monitor": {"severity": "debug", "match": {}},
   "snmp": {"match": {"processes": {"snmpd": {"invert": true}}}},
   "syslog": true, "failure-login": false, "firewall": false, "aaa": true, "acl": 1, "userinfo": true, "task": false,
   "ips": {"severity": "warning"},
   "hosts": {"logger": {"host-ip": "192.0.2.50", "severity": "info", "transport": "udp", "port": 514,
                        "vrf-instance": "mgmt", "sys-obj-id": true, "identifier-type": "hostname",
                        "ip-source": {"type": 3, "value": "gi1/0/1"},
                        "match": {"processes": {"bgpd": {}}}},
             "backup": {"sys-obj-id": false}}},
 "security": {"firewall-screen-log": {"recon": {"spoofing-log": false, "port-scan-log": true},
                                      "ddos": {"land-log": true}, "packets": {"ip-frag-log": "true"}},
              "arp-inspection-log": true,
              "firewall-nat": {"log": {"nat-proxy-log": true, "nat-source-log": false}}}})";

// Facility 7 becomes "local7", and a false boolean gives the "no" form. The sip-level line is
// missing here because it is printed after the files, so the whole-section test inserts it there.
const char *const kSettings =
    "0 syslog max-files 5\n"
    "0 syslog file-size 100\n"
    "0 syslog cli-commands\n"
    "0 syslog timestamp msec\n"
    "0 no syslog program-name\n"
    "0 syslog sequence-numbers\n"
    "0 no syslog reload debugging\n"
    "0 syslog facility local7\n";

// The "invert" member works by being present: cron carries it with false and still prints "match
// not", as snmpd does with true, while sshd without it prints a plain match.
const char *const kMessages =
    "0 syslog file messages\n"
    "1 severity info\n"
    "1 match process-name sshd\n"
    "1 match not process-name cron\n"
    "0 exit\n";

// Files keep the order of the document, so auth follows messages.
const char *const kAuth = "0 syslog file auth\n1 severity notice\n0 exit\n";

// The monitor's empty match object adds no line to its block.
const char *const kTargets =
    "0 syslog console\n1 severity error\n1 virtual-serial\n0 exit\n"
    "0 syslog monitor\n1 severity debug\n0 exit\n"
    "0 syslog snmp\n1 match not process-name snmpd\n0 exit\n";

// These switches want a real true: "acl": 1 prints the "no" form, although the number 1 turns
// cli_logging on.
const char *const kSwitches =
    "0 logging syslog configuration\n"
    "0 no logging login on-failure\n"
    "0 no logging firewall configuration\n"
    "0 logging aaa configuration\n"
    "0 no logging acl configuration\n"
    "0 logging userinfo\n"
    "0 no logging service start-stop\n"
    "0 logging ips severity warning\n";

// The order is fixed by the printer, not by the document: "recon" comes first in the JSON but its
// lines follow the ddos and packets ones, and NAT source precedes proxy. The string "true" for
// ip-frag-log is not a boolean true and gives the "no" form.
const char *const kFirewall =
    "0 logging firewall screen dos-defense land\n"
    "0 no logging firewall screen suspicious-packets ip-fragment\n"
    "0 logging firewall screen spy-blocking port-scan\n"
    "0 no logging firewall screen spy-blocking spoofing\n"
    "0 no logging nat source\n"
    "0 logging nat proxy\n"
    "0 logging firewall arp-inspection\n";

// The command names the disabling, so the value is turned round: "sys-obj-id": true prints "no
// sys-obj-id disable". Source type 3 selects the interface form of the source.
const char *const kLogger =
    "0 syslog host logger\n"
    "1 remote-address 192.0.2.50\n"
    "1 severity info\n"
    "1 transport udp\n"
    "1 port 514\n"
    "1 vrf mgmt\n"
    "1 no sys-obj-id disable\n"
    "1 identifier hostname\n"
    "1 source-interface gi1/0/1\n"
    "1 match process-name bgpd\n"
    "0 exit\n";

// The counterpart for false: "sys-obj-id disable" without "no".
const char *const kBackup = "0 syslog host backup\n1 sys-obj-id disable\n0 exit\n";

const char *const kSyslogFailed = "cJSON_Parse syslog failed";

// Takes the members without braces, so that a case shows just what it sets.
std::string syslog(const std::string &body)
{
    return doc("syslog", "{" + body + "}");
}

// The fragments are plain character pointers, which cannot be added with +, so they are appended
// to one string here.
std::string cat(std::initializer_list<const char *> parts)
{
    std::string text;
    for (const char *part : parts)
        text += part;
    return text;
}

}  // namespace

TEST(Syslog, WholeSection)
{
    // The sip-level line sits between the files and the console, inside the first group. The
    // firewall lines share a group with the switches, so no empty line parts them.
    const std::string text = cat({kSettings, kMessages, kAuth, "0 syslog sip-level 3\n", kTargets, "0 \n", kSwitches,
                                  kFirewall, "0 \n", kLogger, kBackup, "0 \n"});
    // The syslog category also reaches into the security object, hence the same text as a full
    // conversion.
    for (int category : {CATEGORY_ALL, CATEGORY_SYSLOG}) {
        const test::Result r = convert(kSyslog, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, text) << category;
        EXPECT_TRUE(r.logs.empty());
    }
}

TEST(Syslog, EachCategoryItsPart)
{
    struct Case {
        int category;
        std::string text;
    };
    // The firewall category adds the syslog section's own firewall switch before the security
    // lines; the security category leaves that switch out. The VRF category prints both hosts,
    // including backup, which has no vrf-instance. A category with no part here prints nothing,
    // not even an empty line.
    const std::vector<Case> cases = {
        {CATEGORY_SYSLOG_FILES, cat({kMessages, kAuth, "0 \n"})},
        {CATEGORY_SYSLOG_CONSOLE, "0 syslog console\n1 severity error\n1 virtual-serial\n0 exit\n0 \n"},
        {CATEGORY_SYSLOG_MONITOR, "0 syslog monitor\n1 severity debug\n0 exit\n0 \n"},
        {CATEGORY_SYSLOG_SNMP, "0 syslog snmp\n1 match not process-name snmpd\n0 exit\n0 \n"},
        {CATEGORY_SYSLOG_FIREWALL, cat({"0 no logging firewall configuration\n", kFirewall, "0 \n"})},
        {CATEGORY_SECURITY, cat({kFirewall, "0 \n"})},
        {CATEGORY_SYSLOG_HOSTS, cat({kLogger, kBackup, "0 \n"})},
        {CATEGORY_VRF, cat({kLogger, kBackup, "0 \n"})},
        {CATEGORY_INTERFACES, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(convert(kSyslog, c.category).text, c.text) << c.category;
}

TEST(Syslog, TheFilterSelectsFilesAndHosts)
{
    // The filter is passed as a non-const void pointer, so writable arrays are used instead of
    // string literals.
    char messages[] = "messages", logger[] = "logger", none[] = "none";
    EXPECT_EQ(convert(kSyslog, CATEGORY_SYSLOG_FILES, messages).text, cat({kMessages, "0 \n"}));
    EXPECT_EQ(convert(kSyslog, CATEGORY_SYSLOG_HOSTS, logger).text, cat({kLogger, "0 \n"}));
    // A name that matches nothing also suppresses the closing empty line.
    EXPECT_EQ(convert(kSyslog, CATEGORY_SYSLOG_FILES, none).text, "");
    EXPECT_EQ(convert(kSyslog, CATEGORY_SYSLOG_HOSTS, none).text, "");
    // Only the first 128 characters are compared.
    const std::string name(128, 'f');
    // The filter is 200 characters long, 128 of "f" and 72 of "x". It still selects the file whose
    // name is the 128 "f", because the tail is not compared, while "other" is left out. The string
    // is not const since data() must give a writable pointer.
    std::string filter = name + std::string(72, 'x');
    const std::string json = syslog(R"("files": {")" + name + R"(": {}, "other": {}})");
    EXPECT_EQ(convert(json, CATEGORY_SYSLOG_FILES, filter.data()).text, "0 syslog file " + name + "\n0 exit\n0 \n");
}

TEST(Syslog, FeaturesAndSwitchValues)
{
    {
        // With this feature value the timestamp, the sip-level and the virtual-serial lines
        // disappear, but the console block itself is still opened and closed. The braces end the
        // object's life before the cases below run.
        test::Env features("TARNIX_FEATURES", "MPLS");
        EXPECT_EQ(convert(syslog(R"("timestamp-msec": true, "sip-level": 3, "console": {"virtual-serial": true})")).text,
                  "0 syslog console\n0 exit\n0 \n");
    }
    // A missing switch prints nothing, whereas a null one prints the "no" form. The NAT switches
    // are read from the inner "log" object, so one placed directly under "firewall-nat" has no
    // effect.
    expect_texts({
        {"cli logging true", syslog(R"("cli_logging": true)"), "0 syslog cli-commands\n0 \n"},
        {"cli logging 0", syslog(R"("cli_logging": 0)"), "0 no syslog cli-commands\n0 \n"},
        {"cli logging false", syslog(R"("cli_logging": false)"), "0 no syslog cli-commands\n0 \n"},
        // A switch: true or the number 1 selects, any other value the "no" form.
        {"cli logging text", syslog(R"("cli_logging": "1")"), "0 no syslog cli-commands\n0 \n"},
        {"cli logging null", syslog(R"("cli_logging": null)"), "0 no syslog cli-commands\n0 \n"},
        {"cli logging 2", syslog(R"("cli_logging": 2)"), "0 no syslog cli-commands\n0 \n"},
        {"program name 1", syslog(R"("program-name": 1)"), "0 syslog program-name\n0 \n"},
        {"nothing at all", "{}", ""},
        {"only security", doc("security", R"({"arp-inspection-log": false})"),
         "0 no logging firewall arp-inspection\n0 \n"},
        {"nat without its log", doc("security", R"({"firewall-nat": {"nat-proxy-log": true}})"), ""},
        {"a match without processes", syslog(R"("monitor": {"match": {"x": 1}})"), "0 syslog monitor\n0 exit\n0 \n"},
    });
    // The security object is enough by itself; the syslog section need not exist for its lines to
    // print.
    const std::string security = doc("security", R"({"arp-inspection-log": true})");
    for (int category : {CATEGORY_ALL, CATEGORY_SYSLOG, CATEGORY_SECURITY, CATEGORY_SYSLOG_FIREWALL})
        EXPECT_EQ(convert(security, category).text, "0 logging firewall arp-inspection\n0 \n") << category;
    EXPECT_EQ(convert(security, CATEGORY_SYSLOG_HOSTS).text, "");
}

TEST(Syslog, FailureChains)
{
    struct Case {
        std::string json;
        std::vector<std::string> logs;
        const char *text = "";
    };
    // Each chain starts at the innermost parser. The number 4294967297 is 2^32 + 1 and would
    // become 1, a valid "on", if it were cut to 32 bits, so it must be refused as out of range.
    // Host, file and target blocks print their opening line before a member fails; a bad host name
    // fails before that line.
    const std::vector<Case> cases = {
        {doc("syslog", "1"), {log_line("parse_syslog", "bad type for object value syslog (8)\n")}},
        {syslog(R"("sequence-numbers": 1)"), {log_line("parse_syslog", "bad type for boolean value sequence-numbers (8)")}},
        {syslog(R"("number_of_logs": "5")"),
         {log_line("parse_syslog", "bad type for integer value number_of_logs (16)")}},
        {syslog(R"("file_size": 1.5)"), {log_line("parse_syslog", "bad type for integer value file_size (8)")}},
        // The switch's number is still an integer: a fraction is no 1 (nor "no").
        {syslog(R"("program-name": 1.5)"), {log_line("parse_syslog", "bad type for integer value program-name (8)")}},
        {syslog(R"("cli_logging": 4294967297)"),
         {log_line("parse_syslog", "bad type for integer value cli_logging (8)")}},
        {syslog(R"("hosts": {"h": {"port": "514"}})"),
         {log_line("parse_syslog_host", "bad type for integer value port (16)"),
          log_line("parse_syslog_hosts", "can't parse syslog host"),
          log_line("parse_syslog", "can't parse syslog host")},
         "0 syslog host h\n"},
        {syslog(R"("console": 1)"),
         {log_line("parse_syslog_console", "bad type for object value console (8)"),
          log_line("parse_syslog", "can't parse syslog console")}},
        {syslog(R"("snmp": {"match": {"processes": {"a b": {}}}})"),
         {log_line("parse_syslog_match", "bad key 'a b' in 'processes' object"), "", log_line("parse_syslog", "can't parse syslog snmp")},
         "0 syslog snmp\n"},
        {syslog(R"("files": {"f": {"severity": 1}})"),
         {log_line("parse_syslog_file", "bad type for string value severity (8)"),
          log_line("parse_syslog_files", "can't parse syslog file"), log_line("parse_syslog", "can't parse syslog file")},
         "0 syslog file f\n"},
        {syslog(R"("hosts": {"h": {"sys-obj-id": 1}})"),
         {log_line("parse_syslog_host", "bad type for boolean value sys-obj-id (8)"),
          log_line("parse_syslog_hosts", "can't parse syslog host"), log_line("parse_syslog", "can't parse syslog host")},
         "0 syslog host h\n"},
        {syslog(R"("hosts": {"h x": {}})"),
         {log_line("parse_syslog_hosts", "bad key 'h x' in 'hosts' object"),
          log_line("parse_syslog", "can't parse syslog host")}},
        {syslog(R"("ips": 1)"), {log_line("parse_syslog", "bad type for object value ips (8)")}},
        {syslog(R"("ips": {})"), {""}},
    };
    for (const Case &c : cases) {
        const test::Result r = convert(c.json);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        std::vector<std::string> logs = c.logs;
        logs.push_back(step_failed(kSyslogFailed));
        // The sizes must agree before the loop indexes r.logs. ASSERT leaves the test on a
        // mismatch, so the loop cannot run past the end, and the lines it skips are still counted.
        ASSERT_EQ(r.logs.size(), logs.size()) << c.json;
        for (size_t i = 0; i < logs.size(); ++i) {
            if (!logs[i].empty()) {  // lines with a source line are checked below
                EXPECT_EQ(r.logs[i], logs[i]) << c.json;
            }
        }
    }
    // Runs the same document as in the table, whose size check has already shown that a second log
    // line exists. The function name and the message are matched apart because a source line
    // number stands between them.
    const test::Result match = convert(syslog(R"("snmp": {"match": {"processes": {"a b": {}}}})"));
    EXPECT_NE(match.logs[1].find("<parse_syslog_snmp:"), std::string::npos) << match.logs[1];
    EXPECT_NE(match.logs[1].find("> parse_syslog_match() failed"), std::string::npos);
    // An "ips" object without a severity passes the type check and fails at the missing member,
    // unlike "ips": 1, which fails on its type.
    const test::Result ips = convert(syslog(R"("ips": {})"));
    EXPECT_NE(ips.logs[0].find("<parse_syslog:"), std::string::npos) << ips.logs[0];
    EXPECT_NE(ips.logs[0].find("> attr return NULL"), std::string::npos);
}

TEST(Syslog, StopsAndFailedPrints)
{
    expect_every_answer(kSyslog, kSyslogFailed);
    // A stop on a match line of a host ends the section with 1 and no log line.
    const test::Result whole = convert(kSyslog);
    // Counts the newlines before the match line, which gives its zero-based index. With this
    // document 53 lines come earlier, so at is 53. Deriving it keeps the test right when lines are
    // added above.
    const size_t at = (size_t)std::count(whole.text.begin(), whole.text.begin() + (long)whole.text.find("1 match process-name bgpd"), '\n');
    // The last two arguments are the line to answer and the answer, here 1 for a stop.
    const test::Result stop = convert(kSyslog, 0, nullptr, 0, (int)at, 1);
    EXPECT_EQ(stop.rc, 1);
    EXPECT_TRUE(stop.logs.empty());
    EXPECT_EQ(stop.text, text_upto(whole.text, at));
}
