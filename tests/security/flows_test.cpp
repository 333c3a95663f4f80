// NetFlow and sFlow collectors and globals, and the HTTP proxy.
#include <string>
#include <vector>

#include "security/security_support.h"

using namespace security_test;

namespace {

// A collector key is an address with an optional VRF name after it. The three hosts cover no name,
// "default" and a real name. The domain-id of 3000000000 fits only an unsigned 32-bit number, and
// enable is given as a string to show how that is read.
const std::string kNetflow = R"({"netflow": {
    "global": {"enable": "true", "self-ifindex": 7, "proxy-event-export": true, "ttl-export": false,
               "http-url-export": true, "http-host-export": false, "domain-id": 3000000000,
               "active-timeout": 60, "inactive-timeout": 15, "version": 9, "refresh-rate": 20, "maxflows": 1000},
    "hosts": {"192.0.2.1": {"port": 2055, "source-address": "10.0.0.1"}, "192.0.2.2 default": {},
              "192.0.2.3 mgmt": {"port": 9995}}}})";

// Collectors come first although "global" stands first in the input, and the globals follow in
// exactly the reverse of their order there, so the sequence is not taken from the document. Only
// mgmt yields a vrf part; "default" is dropped like a missing name. The string "true" ends as "no
// netflow enable", whereas real booleans choose between the plain line and its "no" form.
const char *const kNetflowText =
    "0 netflow collector 192.0.2.1\n"
    "1 port 2055\n"
    "1 source-address 10.0.0.1\n"
    "0 exit\n"
    "0 netflow collector 192.0.2.2\n"
    "0 exit\n"
    "0 netflow collector 192.0.2.3 vrf mgmt\n"
    "1 port 9995\n"
    "0 exit\n"
    "0 netflow max-flows 1000\n"
    "0 netflow refresh-rate 20\n"
    "0 netflow version 9\n"
    "0 netflow inactive-timeout 15\n"
    "0 netflow active-timeout 60\n"
    "0 netflow domain-id 3000000000\n"
    "0 no netflow export-options http-host\n"
    "0 netflow export-options http-url\n"
    "0 no netflow export-options ttl\n"
    "0 netflow export-events web-proxy\n"
    "0 netflow self-ifindex 7\n"
    "0 no netflow enable\n"
    "0 \n";

// Here the second word of the key is always present: "1" stands for no VRF part in the output, and
// mgmt is printed as one. The two rates are spelled with underscores in the input, unlike the
// hyphenated keys around them.
const std::string kSflow = R"({"sflow": {
    "global": {"enable": true, "agent-ip": "10.0.0.1", "sample_rate": 4096, "refresh_rate": 30},
    "hosts": {"192.0.2.1 1": {"port": 6343}, "192.0.2.2 mgmt": {}}}})";

// The input's refresh_rate is printed as the poll-interval and sample_rate as the sampling-rate,
// so neither line can be found by searching for its key.
const char *const kSflowText =
    "0 sflow collector 192.0.2.1\n"
    "1 port 6343\n"
    "0 exit\n"
    "0 sflow collector 192.0.2.2 vrf mgmt\n"
    "0 exit\n"
    "0 sflow poll-interval 30\n"
    "0 sflow sampling-rate 4096\n"
    "0 sflow agent-ip 10.0.0.1\n"
    "0 sflow enable\n"
    "0 \n";

// The URLs cover an action with a redirect, an action alone and a redirect alone. The "plain"
// profile repeats the last case for the default action.
const std::string kProxy = R"({"http-proxy": {
    "profiles": {
        "kids": {"description": "for \"kids\"", "log-enable": true, "filter-activex": false, "filter-js": false,
                 "filter-cookie": true,
                 "urls": {"a.example": {"action": "deny", "redirect-url": "http://r.example"},
                          "b.example": {"action": "permit"}, "c.example": {"redirect-url": "http://x"}},
                 "default-redirect-url": "http://block.example", "default-action": "deny"},
        "plain": {"default-redirect-url": "http://x"}},
    "das-profile": "das", "https-listen-ports": "443", "https-redirect-port": 3129,
    "http-listen-ports": "80,8080", "http-redirect-port": 3128, "filters-server-url": "http://filters"}})";

// A redirect is only an addition to an action: c.example and the default of "plain" have none, so
// they print no line, and "plain" is left as an empty block. Global settings and profile settings
// each come in the reverse of their input order, with profiles after the globals, while the URLs
// keep document order.
const char *const kProxyText =
    "0 ip http proxy server-url http://filters\n"
    "0 ip http proxy redirect-port 3128\n"
    "0 ip http proxy listen-ports 80,8080\n"
    "0 ip https proxy redirect-port 3129\n"
    "0 ip https proxy listen-ports 443\n"
    "0 ip http proxy aaa das-profile das\n"
    "0 ip http profile kids\n"
    "1 default action deny redirect-url http://block.example\n"
    "1 urls a.example action deny redirect-url http://r.example\n"
    "1 urls b.example action permit\n"
    "1 filter cookie\n"
    "1 no filter js\n"
    "1 no filter activex\n"
    "1 log enable\n"
    "1 description \"for \\\"kids\\\"\"\n"
    "0 exit\n"
    "0 ip http profile plain\n"
    "0 exit\n"
    "0 \n";

}  // namespace

TEST(Netflow, CollectorsKeyedByAddressAndVrfThenTheGlobals)
{
    for (int category : {CATEGORY_ALL, CATEGORY_NETFLOW}) {
        const auto r = convert(kNetflow, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, kNetflowText) << category;
    }
    // A category that does not concern NetFlow prints neither collectors nor the closing empty
    // line.
    EXPECT_EQ(convert(kNetflow, CATEGORY_SFLOW).text, "");
    // It is the presence of "global", not its content, that brings the closing line for NetFlow.
    // The sFlow test expects the opposite for an empty global.
    expect_texts({
        {"an empty global still closes with the empty line", R"({"netflow": {"global": {}}})", 0, "0 \n"},
        {"empty hosts and no global print nothing", R"({"netflow": {"hosts": {}}})", 0, ""},
    });
}

TEST(Netflow, AnUnsignedIdThatIsNoWhole32BitNumberIsAWrongType)
{
    // Each row pairs raw JSON text with the cJSON type number expected in the log. 4294967296 is 2
    // to the power of 32, the first value too large, and like -1 and 1.5 it is still reported as a
    // number (8). The quotes in the fourth row belong to the value, making it a string (16). An
    // explicit null counts as a wrong type (4) and not as a missing key.
    const struct {
        const char *value, *type;
    } cases[] = {{"4294967296", "8"}, {"-1", "8"}, {"1.5", "8"}, {"\"7\"", "16"}, {"null", "4"}, {"true", "2"}};
    for (const auto &c : cases) {
        // The value is pasted in unquoted, so the row itself decides which JSON type is parsed.
        const auto r = convert(std::string(R"({"netflow": {"global": {"domain-id": )") + c.value + "}}}");
        EXPECT_EQ(r.rc, -1) << c.value;
        EXPECT_EQ(r.text, "") << c.value;
        EXPECT_EQ(r.logs, (std::vector<std::string>{
                              log_line("parse_netflow", std::string("bad type for integer value domain-id (") +
                                                            c.type + ")"),
                              step_failed("cJSON_Parse netflow failed")}))
            << c.value;
    }
}

TEST(Sflow, CollectorsNeedBothWordsAndTheFeature)
{
    {
        // The inner block limits this setting to the checks that need the feature; the same
        // variable is set again below with a list that lacks it.
        test::Env features("TARNIX_FEATURES", nullptr);
        const auto r = convert(kSflow, CATEGORY_SFLOW);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kSflowText);
        expect_texts({
            {"only enable false", R"({"sflow": {"global": {"enable": false}}})", 0, "0 no sflow enable\n0 \n"},
            {"an empty global and no collectors print nothing", R"({"sflow": {"global": {}}})", 0, ""},
        });
        // One word is enough for a NetFlow collector but not here. The whole conversion fails
        // before the collector's header is printed.
        const auto bad = convert(R"({"sflow": {"hosts": {"192.0.2.1": {}}}})");
        EXPECT_EQ(bad.rc, -1);
        EXPECT_EQ(bad.text, "");
        EXPECT_EQ(bad.logs, (std::vector<std::string>{log_line("parse_sflow_hosts", "can't print sflow host\n"),
                                                      log_line("parse_sflow", "can't parse sflow hosts\n"),
                                                      step_failed("cJSON_Parse sflow failed")}));
        // The log chain starts only at parse_sflow_hosts; the cause itself goes to syslog, from
        // print_sflow_host. The check reports 1 != 2 because one word was read from the key where
        // two are required.
        ASSERT_EQ(bad.syslogs.size(), 1u);
        EXPECT_NE(bad.syslogs[0].find(":print_sflow_host:"), std::string::npos);
        EXPECT_NE(bad.syslogs[0].find("IS_NE check failed: rcode (1 != 2) !!!"), std::string::npos);
    }
    // A feature list without sFlow suppresses the section silently: the same input that printed in
    // full above now gives no text.
    test::Env features("TARNIX_FEATURES", "MPLS");
    EXPECT_EQ(convert(kSflow).text, "");
}

TEST(HttpProxy, GlobalsThenProfilesOnlyWithTheFeature)
{
    {
        test::Env features("TARNIX_FEATURES", nullptr);
        const auto r = convert(kProxy);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kProxyText);
        // The proxy is not part of CATEGORY_SECURITY, although its tests stand among the security
        // ones.
        EXPECT_EQ(convert(kProxy, CATEGORY_SECURITY).text, "");
        // An empty profiles object counts as nothing to print, so the closing empty line is
        // missing too. One profile is enough to bring it, even without any global setting.
        expect_texts({
            {"only an empty profiles object", R"({"http-proxy": {"profiles": {}}})", 0, ""},
            {"a profile with only a description", R"({"http-proxy": {"profiles": {"p": {"description": "d"}}}})", 0,
             "0 ip http profile p\n1 description \"d\"\n0 exit\n0 \n"},
        });
    }
    // The list names another feature, which shows that a non-empty list alone does not enable the
    // proxy.
    test::Env features("TARNIX_FEATURES", "SFLOW");
    EXPECT_EQ(convert(kProxy).text, "");
}

TEST(Flows, StopAndFailureAnswersOnEveryLine)
{
    // Set for the whole test, because the sFlow and proxy inputs print nothing under a feature
    // list that leaves them out, and there would be no lines to answer.
    test::Env features("TARNIX_FEATURES", nullptr);
    expect_answers(kNetflow, 0, "cJSON_Parse netflow failed", {"parse_netflow", "print_netflow_host"});
    expect_answers(kSflow, 0, "cJSON_Parse sflow failed", {"parse_sflow", "print_sflow_host"});
    expect_answers(kProxy, 0, "Can't parse http proxy", {"parse_http_proxy", "parse_profiles", "json_print_desc_attr"},
                   nullptr, 1);
}

TEST(Flows, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The key " " is not empty but holds no word, so no address can be read from it and the host
    // fails before its header. A bad URL action is found after the profile has been opened, so its
    // header remains without an exit. parse_profiles reports that one itself, with no separate
    // entry for the URL.
    expect_failures({
        {"a netflow collector that is no object", R"({"netflow": {"hosts": {"192.0.2.1": 1}}})", 0, "",
         {log_line("parse_netflow_hosts", "bad type for object value 192.0.2.1 (8)"),
          log_line("parse_netflow", "can't parse netflow\n"), step_failed("cJSON_Parse netflow failed")}},
        {"a netflow key without an address", R"({"netflow": {"hosts": {" ": {}}}})", 0, "",
         {log_line("parse_netflow_hosts", "can't print netflow host\n"),
          log_line("parse_netflow", "can't parse netflow\n"), step_failed("cJSON_Parse netflow failed")}},
        {"a proxy port that is no number", R"({"http-proxy": {"http-redirect-port": "80"}})", 0, "",
         {log_line("parse_http_proxy", "bad type for integer value http-redirect-port (16)"),
          step_failed("Can't parse http proxy")}},
        {"a url action that is no string", R"({"http-proxy": {"profiles": {"p": {"urls": {"u": {"action": 1}}}}}})",
         0, "0 ip http profile p\n",
         {log_line("parse_profiles", "bad type for string value action (8)"),
          log_line("parse_http_proxy", "can't parse profiles"), step_failed("Can't parse http proxy")}},
    });
}
