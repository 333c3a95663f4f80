// The PKI trustpoints and server, the mail domains and servers and the
// content provider: their blocks, categories, filter and failure chains.
#include <string>
#include <vector>

#include "services/chains_support.h"

using namespace services_test;

namespace {

// Three trustpoints for three ways through the enrollment: "web" has a full SCEP block, "self"
// uses the self-signed one, and "other" is manual but carries a stray "scep" object that must be
// ignored. The source types differ too: type 3 prints source-interface and type 1 prints
// source-address.
const std::string kPki = doc("crypto-pki", R"({
 "trustpoints": {
  "web": {"vrf-instance": "mgmt",
          "enrollment": {"enroll-type": "scep",
                         "scep": {"url": "http://ca/scep", "challenge-password": {"password": "C0DE"},
                                  "ca-fingerprint": "AB:CD"}},
          "subject-name": {"cn": "edge", "o": "Example", "c": "DE", "mail": "noc@example.net"},
          "usage": "ssl-server", "sans": {"edge.example.net": {}, "10.0.0.1": {}},
          "ip-source": {"type": 3, "value": "loopback 1"}, "enable": true},
  "self": {"enrollment": {"enroll-type": "selfsigned", "selfsigned": {"lifetime": 365}},
           "subject-name": {"st": "Berlin"}, "ip-source": {"type": 1, "value": "10.0.0.1"}, "enable": false},
  "other": {"enrollment": {"enroll-type": "manual", "scep": {"url": "x"}}, "subject-name": {}}},
 "server": {"challenge-password": {"password": "5EC7"}, "vrf-instance": "mgmt", "trustpoint-name": "web",
            "lifetime": 730, "ip-source": {"type": 1, "value": "10.0.0.1"}, "enable": true}})");

// The nested blocks each close with "1 exit" before the trustpoint closes with "0 exit". The names
// print at level 2 as bare lines, which is why their keys are checked before printing.
const char *const kWebText =
    "0 crypto pki trustpoint web\n"
    "1 ip vrf forwarding mgmt\n"
    "1 enrollment scep\n"
    "2 url http://ca/scep\n"
    "2 challenge-password encrypted C0DE\n"
    "2 fingerprint AB:CD\n"
    "1 exit\n"
    "1 subject-name\n"
    "2 common-name edge\n"
    "2 organization Example\n"
    "2 country DE\n"
    "2 email-address noc@example.net\n"
    "1 exit\n"
    "1 usage ssl-server\n"
    "1 subject-alt-name\n"
    "2 edge.example.net\n"
    "2 10.0.0.1\n"
    "1 exit\n"
    "1 source-interface loopback 1\n"
    "1 enable\n"
    "0 exit\n";

// "other" shows the two empty cases: a manual enrollment still opens and closes its block without
// the stray url, while an empty subject-name opens no block at all. An explicit false prints "no
// enable", but "other" has no enable member and prints neither form.
const char *const kOtherTrustpointsText =
    "0 crypto pki trustpoint self\n"
    "1 enrollment selfsigned\n"
    "2 lifetime 365\n"
    "1 exit\n"
    "1 subject-name\n"
    "2 state Berlin\n"
    "1 exit\n"
    "1 source-address 10.0.0.1\n"
    "1 no enable\n"
    "0 exit\n"
    "0 crypto pki trustpoint other\n"
    "1 enrollment manual\n"
    "1 exit\n"
    "0 exit\n";

// Carries its own closing "0 " line, so it is complete when the server is printed alone and can
// follow the trustpoints unchanged.
const char *const kServerText =
    "0 crypto pki server\n"
    "1 challenge-password encrypted 5EC7\n"
    "1 ip vrf forwarding mgmt\n"
    "1 trustpoint web\n"
    "1 lifetime 730\n"
    "1 source-address 10.0.0.1\n"
    "1 enable\n"
    "0 exit\n"
    "0 \n";

// Two top-level sections in one document, so it is written out whole and not built with doc(). The
// members "lab" and "b" are empty to show the bare blocks.
const std::string kMail = R"({
 "mailserver-domains": {"corp": {"desc": "the \"corp\" domain", "domain": "corp.example", "server-ip": "10.0.0.25",
                                 "profile": "strict", "enable": true},
                        "lab": {}},
 "mailservers": {"a": {"domain-name": "mx.example", "tls-ca": "ca.pem", "tls-cert": "cert.pem",
                       "tls-private-key": "key.pem", "tls-dh": "dh.pem", "tls-enable": false, "helo-required": true,
                       "vrfy-enable": false, "mail-size": 10240, "headers-size": 64, "enable": true},
                 "b": {}}})";

// Each domain and each server ends with its own "0 " line, unlike the trustpoints, which share one
// after the last. A domain's key is printed in its header, but a server's key is not, so "a" and
// "b" both give a plain "0 mailserver". The description is put in quotes and the quotes inside it
// are escaped.
const char *const kMailText =
    "0 mailserver domain corp\n"
    "1 description \"the \\\"corp\\\" domain\"\n"
    "1 mail domain corp.example\n"
    "1 mail server ip 10.0.0.25\n"
    "1 profile antispam strict\n"
    "1 enable\n"
    "0 exit\n"
    "0 \n"
    "0 mailserver domain lab\n"
    "0 exit\n"
    "0 \n"
    "0 mailserver\n"
    "1 domain mx.example\n"
    "1 tls keyfile ca ca.pem\n"
    "1 tls keyfile cert cert.pem\n"
    "1 tls keyfile private-key key.pem\n"
    "1 tls keyfile dh dh.pem\n"
    "1 no tls enable\n"
    "1 smtp helo-required\n"
    "1 no smtp vrfy-enable\n"
    "1 mail max-size 10240\n"
    "1 headers max-size 64\n"
    "1 enable\n"
    "0 exit\n"
    "0 \n"
    "0 mailserver\n"
    "0 exit\n"
    "0 \n";

// The enable value is the string "true" and not a boolean, which has to count as not enabled. The
// reboot time carries a full date besides the time of day, and the day to print comes from a
// separate member.
const std::string kProvider = doc("content-provider", R"({
 "description": "cdn \"edge\"", "host-address": "cdn.example", "host-port": 8443, "dscp": 10,
 "upgrade-interval": 60, "storage-device": "/mnt/usb", "system-name": "edge-1", "location": "rack \"A\"",
 "reboot-time": "03:07:09 14 March 2027", "reboot-day": "sunday", "reboot-immediately": false,
 "enable": "true"})");

// The reboot line joins two members: 03:07:09 is cut from the time and "sunday" is taken from the
// day, while the date is dropped. The description and the location are both quoted and escaped.
const char *const kProviderText =
    "0 content-provider\n"
    "1 description \"cdn \\\"edge\\\"\"\n"
    "1 host address cdn.example\n"
    "1 host port 8443\n"
    "1 dscp 10\n"
    "1 upgrade interval 60\n"
    "1 storage-path /mnt/usb\n"
    "1 system-name edge-1\n"
    "1 location \"rack \\\"A\\\"\"\n"
    "1 reboot time 03:07:09 sunday\n"
    "1 no reboot immediately\n"
    "1 no enable\n"
    "0 exit\n"
    "0 \n";

// A node as JSON text again.
std::string text_of(const cJSON *node)
{
    // cJSON allocates this text and the caller must free it. A null result, when printing fails,
    // becomes an empty string.
    char *text = cJSON_PrintUnformatted(node);
    // Copied first, because the buffer is gone after the next line.
    const std::string copy = text ? text : "";
    cJSON_free(text);
    return copy;
}

// Takes the trustpoints object itself, without the "crypto-pki" level around it. The filter is the
// name of one trustpoint as a C string, or null to print them all.
test::Result trustpoints(const std::string &json, int category, void *filter)
{
    const Json root = parse(json);
    return call([&](config_print_cb cb, void *c) {
        return parse_crypto_pki_trustpoints(0, root.get(), cb, category, c, filter);
    });
}

}  // namespace

TEST(Pki, TrustpointsAndServer)
{
    // The closing line after the trustpoints belongs to their part and the server text already
    // ends with its own, so the full output has two.
    const std::string all = std::string(kWebText) + kOtherTrustpointsText + "0 \n" + kServerText;
    for (int category : {CATEGORY_ALL, CATEGORY_CRYPTO_PKI}) {
        const test::Result r = convert(kPki, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, all) << category;
        EXPECT_TRUE(r.logs.empty());
    }
    // The narrower categories split the output into its two halves, each complete with its closing
    // line.
    EXPECT_EQ(convert(kPki, CATEGORY_CRYPTO_PKI_SERVER).text, kServerText);
    EXPECT_EQ(convert(kPki, CATEGORY_CRYPTO_PKI_TRUSTPOINTS).text,
              std::string(kWebText) + kOtherTrustpointsText + "0 \n");
    // An empty object prints nothing, not even the closing line.
    EXPECT_EQ(convert(doc("crypto-pki", R"({"trustpoints": {}})")).text, "");
}

TEST(Pki, FilterNamesOneTrustpoint)
{
    const Json root = parse(kPki);
    // The helper parses its own tree, so the inner object is turned back into text first.
    const std::string points =
        text_of(cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "crypto-pki"), "trustpoints"));
    // Arrays and not literals, because a const char pointer does not convert to the void pointer
    // the filter takes.
    char web[] = "web", none[] = "nothing";
    EXPECT_EQ(trustpoints(points, CATEGORY_CRYPTO_PKI_TRUSTPOINTS, web).text, std::string(kWebText) + "0 \n");
    // A name that matches nothing is not an error in the text: it prints nothing, and so there is
    // no closing line either.
    EXPECT_EQ(trustpoints(points, CATEGORY_ALL, none).text, "");
    // A filter that names a trustpoint skips the broken members around it.
    char good[] = "good";
    // With a null filter the number under "bad" would end the run with a type error, as the first
    // row of the failure table shows.
    EXPECT_EQ(trustpoints(R"({"bad": 1, "good": {}, "worse": 2})", 0, good).text,
              "0 crypto pki trustpoint good\n0 exit\n0 \n");
    // The category is checked apart from the filter: with a null filter, which would let all three
    // trustpoints through, these two still print nothing.
    for (int category : {CATEGORY_CRYPTO_PKI_SERVER, CATEGORY_SYSTEM})
        EXPECT_EQ(trustpoints(points, category, nullptr).text, "") << category;
}

TEST(Pki, FailureChains)
{
    // Names the trustpoint "tp" in every body it wraps, so that the shared outer message below
    // fits.
    const auto one = [](const std::string &body) { return R"({"tp": )" + body + "}"; };
    // The outer line of a chain. It follows the line of the function that found the fault, so a
    // reader gets the cause first and the trustpoint after it.
    const std::string cant = log_line("parse_crypto_pki_trustpoints", "can't parse trustpoint 'tp'");
    // The text shows how far each case got. A bad url comes after the "enrollment scep" header is
    // out, but a bad part of the subject name is found before that block opens. A trustpoint that
    // is not an object never reaches the inner function, so its chain has no outer line. The
    // refused source of type 4 logs nothing of its own, which leaves just the outer line. The key
    // "t p" is refused before any output.
    const struct {
        std::string json;
        std::vector<std::string> logs;
        const char *text;
    } cases[] = {
        {one("1"), {log_line("parse_crypto_pki_trustpoints", "bad type for object value tp (8)")}, ""},
        {one(R"({"subject-name": 1})"),
         {log_line("parse_crypto_trustpoint", "bad type for object value subject-name (8)"), cant},
         "0 crypto pki trustpoint tp\n"},
        {one(R"({"subject-name": {"c": 49}})"),
         {log_line("parse_dn_name", "bad type for string value c (8)"), cant},
         "0 crypto pki trustpoint tp\n"},
        {one(R"({"enrollment": {"enroll-type": "scep", "scep": {"url": 1}}})"),
         {log_line("parse_enrollment_scep", "bad type for string value url (8)"), cant},
         "0 crypto pki trustpoint tp\n1 enrollment scep\n"},
        {one(R"({"usage": true})"),
         {log_line("parse_crypto_trustpoint", "bad type for string value usage (2)"), cant},
         "0 crypto pki trustpoint tp\n"},
        {one(R"({"enable": "yes"})"),
         {log_line("parse_crypto_trustpoint", "bad type for boolean value enable (16)"), cant},
         "0 crypto pki trustpoint tp\n"},
        {one(R"({"ip-source": {"type": 4, "value": "group"}})"), {cant}, "0 crypto pki trustpoint tp\n"},
        {one(R"({"sans": {"a b": {}}})"),
         {log_line("parse_crypto_sans", "bad key 'a b' in 'sans' object"), cant},
         "0 crypto pki trustpoint tp\n1 subject-alt-name\n"},
        {R"({"t p": {}})",
         {log_line("parse_crypto_trustpoint", "bad key 't p' in 'trustpoints' object"),
          log_line("parse_crypto_pki_trustpoints", "can't parse trustpoint 't p'")},
         ""},
    };
    for (const auto &c : cases) {
        const test::Result r = trustpoints(c.json, 0, nullptr);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        EXPECT_EQ(r.logs, c.logs) << c.json;
    }
    // The server and the trustpoints are separate steps of the dispatcher, each with its own text.
    const char *const server_step = "cJSON_Parse ca failed";
    expect_step_failures({
        {doc("crypto-pki", R"({"server": {"enable": 1}})"),
         log_line("parse_crypto_pki_server", "bad type for boolean value enable (8)"), server_step,
         "0 crypto pki server\n"},
    });
    // A refused source again adds no line of its own, so here the step line is all there is. The
    // block header printed before it stays.
    const test::Result source = convert(doc("crypto-pki", R"({"server": {"ip-source": {"type": 4, "value": "g"}}})"));
    EXPECT_EQ(source.rc, -1);
    EXPECT_EQ(source.text, "0 crypto pki server\n");
    EXPECT_EQ(source.logs, (std::vector<std::string>{step_failed(server_step)}));
}

TEST(Pki, EveryLineStopsAndFails)
{
    // The two halves get a document each, because one call expects a single step text and a
    // failure in the other half would report a different one.
    expect_every_answer(doc("crypto-pki", R"({"server": {"lifetime": 1, "enable": false}})"), "cJSON_Parse ca failed");
    expect_every_answer(
        doc("crypto-pki",
            R"({"trustpoints": {"a": {"enrollment": {"enroll-type": "selfsigned", "selfsigned": {"lifetime": 1}},
                "subject-name": {"cn": "x"}, "sans": {"s.example": {}}, "enable": true}}})"),
        "cJSON_Parse trustpoints failed");
}

TEST(Mail, DomainsAndServers)
{
    for (int category : {CATEGORY_ALL, CATEGORY_MAIL}) {
        const test::Result r = convert(kMail, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kMailText) << category;
        EXPECT_TRUE(r.logs.empty());
    }
    // A category from elsewhere skips both sections.
    EXPECT_EQ(convert(kMail, CATEGORY_SYSTEM).text, "");
    expect_texts({{"no server", doc("mailservers", "{}"), ""}});
}

TEST(Mail, FailureChains)
{
    // The outer lines of the two chains. They carry no key, so the inner line alone tells which
    // member was at fault.
    const std::string cant_domain = log_line("parse_mailserver_domains", "can't parse mailserver domain");
    const std::string cant_server = log_line("parse_mailservers", "can't parse mailserver");
    const char *const domains = "cJSON_Parse mailserver domains failed", *const servers =
                                                                             "cJSON_Parse mailservers failed";
    // A member that is no object is reported once, by the function that walks the list, with its
    // type and key. A fault inside a member gives two lines, the inner function's and then the
    // outer one. The header is printed before the members are checked, so it stays in the text,
    // except for the key "d x", which is refused before its header is built.
    expect_chains({
        {doc("mailservers", R"({"a": 1})"),
         {log_line("parse_mailservers", "unknown subelement type in 'mailservers' object(8) - 'a'")},
         "",
         servers},
        {doc("mailserver-domains", R"({"d": []})"),
         {log_line("parse_mailserver_domains", "unknown subelement type in 'mailserver domains' object(32) - 'd'")},
         "",
         domains},
        {doc("mailservers", R"({"a": {"mail-size": "10"}})"),
         {log_line("parse_mailserver", "bad type for integer value mail-size (16)"), cant_server},
         "0 mailserver\n",
         servers},
        {doc("mailservers", R"({"a": {"tls-enable": 0}})"),
         {log_line("parse_mailserver", "bad type for boolean value tls-enable (8)"), cant_server},
         "0 mailserver\n",
         servers},
        {doc("mailserver-domains", R"({"d": {"enable": "on"}})"),
         {log_line("parse_mailserver_domain", "bad type for boolean value enable (16)"), cant_domain},
         "0 mailserver domain d\n",
         domains},
        {doc("mailserver-domains", R"({"d x": {}})"),
         {log_line("parse_mailserver_domain", "bad key 'd x' in 'mailserver domains' object"), cant_domain},
         "",
         domains},
    });
    // A description that is no string fails its line with the missing-text line.
    const test::Result desc = convert(doc("mailserver-domains", R"({"d": {"desc": 5}})"));
    EXPECT_EQ(desc.rc, -1);
    // Checked with ASSERT because the next line indexes the first entry.
    ASSERT_EQ(desc.syslogs.size(), 1u);
    EXPECT_NE(desc.syslogs[0].find("PTR_IS_NULL: desc"), std::string::npos);
    // The cause went to syslog and not to this log, so the outer line comes first here.
    EXPECT_EQ(desc.logs.front(), cant_domain);
    const Json mail = parse(kMail);
    // Pairs each section with its step. Each one is rebuilt as a document of its own, so that
    // stopping at a line can fail just the step named beside it.
    const struct {
        const char *section, *step;
    } steps[] = {{"mailserver-domains", "cJSON_Parse mailserver domains failed"},
                 {"mailservers", "cJSON_Parse mailservers failed"}};
    for (const auto &step : steps)
        expect_every_answer(doc(step.section, text_of(cJSON_GetObjectItem(mail.get(), step.section))), step.step);
}

TEST(ContentProvider, BlockAndRebootTime)
{
    // The full output is the same under both categories.
    for (int category : {CATEGORY_ALL, CATEGORY_CONTENT_PROVIDER}) {
        const test::Result r = convert(kProvider, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kProviderText) << category;
    }
    // Text that is no time gives 00:00:00 without an error, and so does a day with no time beside
    // it. A bare time such as 23:59:58 is kept although no date follows. An enable of 1 prints "no
    // enable", while a document without that member prints neither form.
    expect_texts({
        {"empty", doc("content-provider", "{}"), "0 content-provider\n0 exit\n0 \n"},
        {"a day alone", doc("content-provider", R"({"reboot-day": "monday"})"),
         "0 content-provider\n1 reboot time 00:00:00 monday\n0 exit\n0 \n"},
        {"a time that does not parse", doc("content-provider", R"({"reboot-time": "soon"})"),
         "0 content-provider\n1 reboot time 00:00:00\n0 exit\n0 \n"},
        {"a time without its date", doc("content-provider", R"({"reboot-time": "23:59:58"})"),
         "0 content-provider\n1 reboot time 23:59:58\n0 exit\n0 \n"},
        {"an enable that is not true", doc("content-provider", R"({"enable": 1, "reboot-immediately": true})"),
         "0 content-provider\n1 reboot immediately\n1 no enable\n0 exit\n0 \n"},
    });
    const char *const step = "cJSON_Parse content provider failed";
    // Here the type decides: a reboot time that is a number fails, although the string "soon"
    // above passes. The port 1e20 is a number but far beyond an int, so it is reported as a bad
    // value of type 8.
    expect_step_failures({
        {doc("content-provider", R"({"reboot-time": 7})"),
         log_line("parse_content_provider", "bad type for string value reboot-time (8)"), step, "0 content-provider\n"},
        {doc("content-provider", R"({"host-port": 1e20})"),
         log_line("parse_content_provider", "bad type for integer value host-port (8)"), step, "0 content-provider\n"},
    });
    // An object where text belongs is caught when the description line is built, so the cause
    // again appears in syslog.
    const test::Result desc = convert(doc("content-provider", R"({"description": {}})"));
    EXPECT_EQ(desc.rc, -1);
    ASSERT_EQ(desc.syslogs.size(), 1u);
    EXPECT_NE(desc.syslogs[0].find("PTR_IS_NULL: desc"), std::string::npos);
    // Uses the full document, so that the quoted lines and the joined reboot line are covered as
    // well.
    expect_every_answer(kProvider, step);
}
