// Remote connect: the server and client groups with their empty lines, the
// VRF-bound lines of category 69, the two ways of naming the default VRF,
// and the failure chains.
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// Feeds parse_remote_connect in two ways: convert runs a whole document through the section's
// step, while direct and call hand the printer its separate JSON parts, so the text holds its own
// lines only. This document serves the whole-section, VRF-category and every-answer tests, with
// kRemoteText as its full output. Some values probe a rule: "enable": 1 is not JSON true and gives
// "no ip ssh server", "ssh-dss": null is not false and gives the "no" form, and the source "none"
// has no address and gives no line.
const std::string kRemote = R"({
 "remote-connect": {
  "telnet-server": {"enable": true, "access-addresses": "admins", "port": 2323, "dscp": 10},
  "ssh-server": {"enable": 1, "access-addresses": "ops", "authentication-algorithms": {"password": false, "pubkey": true},
                 "authentication-retries": 3, "authentication-timeout": 60, "dscp": 46,
                 "encryption-algorithms": {"3des-cbc": false}, "key-exchange-algorithms": {"dh-group1": false},
                 "host-key-algorithms": {"ssh-dss": null}, "key-exchange-timeout": 3600,
                 "key-exchange-volume": 1000, "port": 22, "version": 2},
  "ssh-client": {"username": "backup", "password": {"password": "9A3F"},
                 "sources": {"1": {"address": "10.0.0.1"}, "mgmt": {"address": "10.1.0.1"},
                             "default": {"address": "10.2.0.1"}, "none": {}}},
  "ftp-client": {"source-addr": "10.0.0.2", "username": "ftpu", "password": {"password": "77AA"}},
  "sftp-client": {"username": "su", "password": {"password": "55"},
                  "sources": {"1": {"address": "10.0.0.3"}, "default": {"address": "10.0.0.4"},
                              "mgmt": {"address": "10.1.0.3"}}},
  "scp-client": {"username": "cu", "sources": {"mgmt": {"address": "10.1.0.4"}}},
  "tftp-client": {"timeout": 10, "sources": {"": {"address": "10.0.0.5"}, "mgmt": {"address": "10.1.0.5"}}}
 },
 "access": {"source-vrf": {"ssh": "mgmt", "ftp": "mgmt", "sftp": "red", "scp": "red", "tftp": "mgmt"}},
 "vrfs": {"mgmt": {"telnet-server-enable": false, "telnet-server-access-addresses": "m-admins",
                   "ssh-server-enable": true, "ssh-server-access-addresses": "m-ops"},
          "red": {}}})";

// The leading number is the nesting depth, and a bare "0 " is the empty line closing a group.
// Sources keep document order, but their keys read differently per client: for ssh "1" drops the
// VRF and "default" prints "vrf default", for sftp both "1" and "default" drop it, and for tftp ""
// does. Per-VRF server lines sit between the global access-addresses line and the next server
// setting; "red" has no settings, so it adds none. The source-vrf line comes last in its group.
const char *const kRemoteText =
    "0 ip vrf mgmt\n0 exit\n0 ip vrf red\n0 exit\n0 \n"
    "0 ip telnet server\n"
    "0 ip telnet access-addresses admins\n"
    "0 no ip telnet server vrf mgmt\n"
    "0 ip telnet access-addresses vrf mgmt m-admins\n"
    "0 ip telnet port 2323\n"
    "0 ip telnet dscp 10\n"
    "0 \n"
    "0 no ip ssh server\n"
    "0 ip ssh access-addresses ops\n"
    "0 ip ssh server vrf mgmt\n"
    "0 ip ssh access-addresses vrf mgmt m-ops\n"
    "0 ip ssh authentication algorithm password disable\n"
    "0 no ip ssh authentication algorithm pubkey disable\n"
    "0 ip ssh authentication retries 3\n"
    "0 ip ssh authentication timeout 60\n"
    "0 ip ssh dscp 46\n"
    "0 ip ssh encryption algorithm 3des-cbc disable\n"
    "0 ip ssh key-exchange algorithm dh-group1 disable\n"
    "0 no ip ssh host-key algorithm ssh-dss disable\n"
    "0 ip ssh key-exchange time 3600\n"
    "0 ip ssh key-exchange volume 1000\n"
    "0 ip ssh port 22\n"
    "0 ip ssh version 2\n"
    "0 ip ssh client username backup\n"
    "0 ip ssh client password encrypted 9A3F\n"
    "0 ip ssh client source-ip 10.0.0.1\n"
    "0 ip ssh client source-ip vrf mgmt 10.1.0.1\n"
    "0 ip ssh client source-ip vrf default 10.2.0.1\n"
    "0 ip ssh source-vrf mgmt\n"
    "0 \n"
    "0 ip ftp source-ip 10.0.0.2\n"
    "0 ip ftp client username ftpu\n"
    "0 ip ftp client password encrypted 77AA\n"
    "0 ip ftp source-vrf mgmt\n"
    "0 \n"
    "0 ip sftp client username su\n"
    "0 ip sftp client password encrypted 55\n"
    "0 ip sftp client source-ip 10.0.0.3\n"
    "0 ip sftp client source-ip 10.0.0.4\n"
    "0 ip sftp client source-ip vrf mgmt 10.1.0.3\n"
    "0 ip sftp source-vrf red\n"
    "0 \n"
    "0 ip scp client username cu\n"
    "0 ip scp client source-ip vrf mgmt 10.1.0.4\n"
    "0 ip scp source-vrf red\n"
    "0 \n"
    "0 ip tftp client timeout 10\n"
    "0 ip tftp client source-ip 10.0.0.5\n"
    "0 ip tftp client source-ip vrf mgmt 10.1.0.5\n"
    "0 ip tftp source-vrf mgmt\n"
    "0 \n";

// The line the step adds when the printer fails inside convert. Calls through direct bypass the
// step, so their logs hold at most the printer's own line.
const char *const kRemoteFailed = "cJSON_Parse parse_remote_connect failed";

// Takes the three objects as separate texts because the printer receives them as separate
// arguments; a test can then break one and leave the others as "{}".
test::Result direct(const std::string &remote, const std::string &source_vrf, const std::string &vrfs, int category,
                    int answer_at = -1, int answer = 0)
{
    // These owners have to live until call returns, since the lambda passes on only their raw
    // pointers.
    const Json r = parse(remote), s = parse(source_vrf), v = parse(vrfs);
    return call([&](config_print_cb cb,
                    void *c) { return parse_remote_connect(0, r.get(), s.get(), v.get(), category, cb, c); },
                answer_at, answer);
}

}  // namespace

TEST(RemoteConnect, WholeSection)
{
    // The VRF definitions print at their own step before.
    std::string text = kRemoteText;
    const test::Result r = convert(kRemote);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, text);
    EXPECT_TRUE(r.logs.empty());
    // With its own category the section prints without the VRF definitions. The find offset cuts
    // off the first five expected lines (two "ip vrf" blocks of two lines and their empty line),
    // and everything after them has to match unchanged.
    const test::Result own = convert(kRemote, CATEGORY_REMOTE_CONNECT);
    EXPECT_EQ(own.text, text.substr(text.find("0 ip telnet server\n")));
}

TEST(RemoteConnect, VrfCategoryPrintsOnlyVrfBoundLines)
{
    // The three arguments below are borrowed nodes of this one tree, so root must stay alive
    // during the call.
    const Json root = parse(kRemote);
    const test::Result r = call([&](config_print_cb cb, void *c) {
        return parse_remote_connect(0, cJSON_GetObjectItem(root.get(), "remote-connect"),
                                    cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "access"), "source-vrf"),
                                    cJSON_GetObjectItem(root.get(), "vrfs"), CATEGORY_VRF, cb, c);
    });
    EXPECT_EQ(r.rc, 0);
    // Only settings taken from "vrfs" and "source-vrf" appear. The client lines "source-ip vrf
    // mgmt ..." are absent although they name a VRF, because they come from the client objects.
    // Each group that printed something still gets its empty line.
    EXPECT_EQ(r.text,
              "0 no ip telnet server vrf mgmt\n"
              "0 ip telnet access-addresses vrf mgmt m-admins\n"
              "0 \n"
              "0 ip ssh server vrf mgmt\n"
              "0 ip ssh access-addresses vrf mgmt m-ops\n"
              "0 ip ssh source-vrf mgmt\n"
              "0 \n"
              "0 ip ftp source-vrf mgmt\n"
              "0 \n"
              "0 ip sftp source-vrf red\n"
              "0 \n"
              "0 ip scp source-vrf red\n"
              "0 \n"
              "0 ip tftp source-vrf mgmt\n"
              "0 \n");
    // Other categories print nothing, not even from a broken document.
    for (int category : {CATEGORY_DNS, CATEGORY_SYSTEM})
        EXPECT_EQ(direct("1", "1", "1", category).rc, 0) << category;
}

TEST(RemoteConnect, GroupsAndTheirEmptyLines)
{
    // Incomplete objects are skipped with result 0, not refused. Switches compare with exactly
    // true and algorithms with exactly false, so "on" gives "no ip telnet server" and "yes" gives
    // "no ... disable".
    const struct {
        const char *name;
        std::string remote;
        const char *text;
    } cases[] = {
        {"tftp client lines alone get no empty line", R"({"tftp-client": {"timeout": 5}})",
         "0 ip tftp client timeout 5\n"},
        {"a password object without its password", R"({"ftp-client": {"password": {}}})", ""},
        {"a source without an address", R"({"scp-client": {"sources": {"mgmt": {}}}})", ""},
        {"an algorithm that is not false", R"({"ssh-server": {"host-key-algorithms": {"rsa": "yes"}}})",
         "0 no ip ssh host-key algorithm rsa disable\n0 \n"},
        {"a switch that is not true", R"({"telnet-server": {"enable": "on"}})", "0 no ip telnet server\n0 \n"},
    };
    for (const auto &c : cases) {
        const test::Result r = direct(c.remote, "{}", "{}", CATEGORY_ALL);
        EXPECT_EQ(r.rc, 0) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
    }
    // The source-vrf line does bring the closing empty line, unlike the tftp timeout alone in the
    // table above, and it needs no tftp-client object.
    EXPECT_EQ(direct("{}", R"({"tftp": "mgmt"})", "{}", CATEGORY_ALL).text, "0 ip tftp source-vrf mgmt\n0 \n");
    // Null for all three objects means nothing configured: no output at all, not even an empty
    // line.
    EXPECT_EQ(call([](config_print_cb cb, void *c) {
                  return parse_remote_connect(0, nullptr, nullptr, nullptr, 0, cb, c);
              }).text,
              "");
}

TEST(RemoteConnect, FailureChains)
{
    // The number in parentheses is the cJSON type of the refused value: 8 number, 16 string, 32
    // array. A bare 1 as "vrfs" is a document root without a key, hence the blank name in its
    // message. The port 1e12 is a number, but beyond the int range, so it is refused and still
    // reported as type 8. Keys containing a space are refused before their line is printed.
    const struct {
        std::string remote, vrfs;
        int category;
        const char *log;  // null: no line of the printer
    } cases[] = {
        {R"({"telnet-server": 1})", "{}", 0, "bad type for object value telnet-server (8)"},
        {R"({"ssh-server": "x"})", "{}", 0, "bad type for object value ssh-server (16)"},
        {"{}", "1", 0, "bad type for object value  (8)"},
        {"{}", R"({"red": 1})", CATEGORY_VRF, "bad type for object value red (8)"},
        {R"({"ssh-client": 1})", "{}", 0, nullptr},
        {R"({"ftp-client": []})", "{}", 0, nullptr},
        {R"({"sftp-client": "x"})", "{}", 0, nullptr},
        {R"({"scp-client": 2})", "{}", 0, nullptr},
        {R"({"tftp-client": true})", "{}", 0, nullptr},
        {R"({"ftp-client": {"username": 5}})", "{}", 0, "bad type for string value username (8)"},
        {R"({"ssh-server": {"port": 1e12}})", "{}", 0, "bad type for integer value port (8)"},
        {R"({"ssh-client": {"sources": {"a b": {"address": "10.0.0.1"}}}})", "{}", 0,
         "bad key 'a b' in 'sources' object"},
        {"{}", R"({"red blue": {"ssh-server-enable": true}})", 0, "bad key 'red blue' in 'vrfs' object"},
        {R"({"ssh-server": {"encryption-algorithms": {"aes 128": false}}})", "{}", 0,
         "bad key 'aes 128' in 'encryption-algorithms' object"},
    };
    for (const auto &c : cases) {
        const test::Result r = direct(c.remote, "{}", c.vrfs, c.category);
        EXPECT_EQ(r.rc, -1) << c.remote << c.vrfs;
        EXPECT_EQ(r.text, "") << c.remote << c.vrfs;
        // Comparing the whole vector also proves that nothing else was logged. A client of the
        // wrong type fails silently, so its only trace is the -1.
        if (c.log)
            EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_remote_connect", c.log)}));
        else
            EXPECT_TRUE(r.logs.empty()) << c.remote;
    }
    // A client of the wrong type is not read for category 69.
    EXPECT_EQ(direct(R"({"ssh-client": 1, "telnet-server": 1})", "{}", "{}", CATEGORY_VRF).rc, 0);
    // Through convert the silent client failure becomes visible as the step's line. The telnet
    // group printed earlier stays in the output; a failure does not take lines back.
    const test::Result step = convert(doc("remote-connect", R"({"telnet-server": {"enable": true}, "ssh-client": 1})"));
    EXPECT_EQ(step.rc, -1);
    EXPECT_EQ(step.text, "0 ip telnet server\n0 \n");
    EXPECT_EQ(step.logs, (std::vector<std::string>{step_failed(kRemoteFailed)}));
}

TEST(RemoteConnect, EveryLineStopsAndFails)
{
    // The category keeps the VRF definitions' own step out.
    expect_every_answer(kRemote, kRemoteFailed, CATEGORY_REMOTE_CONNECT);
}
