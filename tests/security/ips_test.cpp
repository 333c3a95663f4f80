// Intrusion prevention: the global block, the policies with their filter
// words, the user-defined categories with their rules, and the splitters and
// lookups that serve the filters.
#include <string>
#include <vector>

#include "security/security_support.h"

using namespace security_test;

namespace {

// The three wrappers below differ only in the parser they call. An answer_at of -1 matches no
// line, so by default the callback never interrupts the output.
template <class F>
test::Result on(const std::string &json, F print, int answer_at = -1, int answer = 0)
{
    // The parser gets a raw pointer into this document, so it has to stay alive until call has
    // returned.
    const Json doc = parse(json);
    return call([&](config_print_cb cb, void *cookie) { return print(doc.get(), cb, cookie); }, answer_at, answer);
}

test::Result ips(const std::string &json, int category = 0, const char *filter = nullptr, int at = -1,
                 int answer = 0)
{
    // The depth is fixed at 0 here, which is why expected headers start with 0. The cast is needed
    // because the parser takes its filter as a plain char pointer.
    return on(json, [&](const cJSON *node, config_print_cb cb, void *cookie) {
        return parse_ips(0, node, cb, cookie, category, const_cast<char *>(filter));
    }, at, answer);
}

test::Result policies(const std::string &json, int category = 0, const char *filter = nullptr, int at = -1,
                      int answer = 0)
{
    return on(json, [&](const cJSON *node, config_print_cb cb, void *cookie) {
        return parse_ips_policies(0, node, cb, cookie, category, const_cast<char *>(filter));
    }, at, answer);
}

test::Result categories(const std::string &json, int category = 0, const char *filter = nullptr, int at = -1,
                        int answer = 0)
{
    return on(json, [&](const cJSON *node, config_print_cb cb, void *cookie) {
        // This parser takes the callback and cookie before the node, unlike the other two.
        return parse_ips_categories(0, cb, cookie, node, category, const_cast<char *>(filter));
    }, at, answer);
}

// The keys are deliberately out of step with kIpsText: the parser's own order decides the output,
// not the order in the JSON. The four log-host-ip, log-transport, log-port and log-ip-source keys
// merge into a single remote-server line.
const std::string kIps = R"({"user-servers": {
        "main": {"enable": false, "upgrade-interval": 24, "url": "https://rules.example", "description": "vendor"},
        "backup": {"url": "https://backup.example"}},
    "cf-cache-reachable-interval": 30, "cf-cache-size": 1000, "enable": "yes", "storage-path": "/var/ips",
    "log-interval": 60, "log-ip-source": {"type": 3, "value": "gi1/0/1"}, "log-port": 514,
    "log-transport": "udp", "log-host-ip": "192.0.2.9", "default-packet-size": true, "no-rule-drop": false,
    "queue-limit": 100, "policy-name": "strict", "performance-max": false})";

// Servers keep their JSON order, main before backup. The enable key of main is false and still
// gives "3 enable", so this line must not be read as the value of the key.
const char *const kIpsText =
    "0 security ips\n"
    "1 no performance max\n"
    "1 policy strict\n"
    "1 queue-limit 100\n"
    "1 fail-close enable\n"
    "1 default-packet-size follow-mtu\n"
    "1 logging remote-server 192.0.2.9 udp 514 source-interface gi1/0/1\n"
    "1 logging update-interval 60\n"
    "1 storage-path /var/ips\n"
    "1 no enable\n"
    "1 content-filter\n"
    "2 uri cache-size 1000\n"
    "2 uri reachable-interval 30\n"
    "1 exit\n"
    "1 auto-upgrade\n"
    "2 user-server main\n"
    "3 description \"vendor\"\n"
    "3 url https://rules.example\n"
    "3 upgrade interval 24\n"
    "3 enable\n"
    "2 exit\n"
    "2 user-server backup\n"
    "3 url https://backup.example\n"
    "2 exit\n"
    "1 exit\n"
    "0 exit\n";

// The two percentages cover both spellings of the share: 100 is printed as "rules all", while 50
// is printed as "rules percent 50".
const std::string kPolicies = R"({
    "p1": {"vendors": {
               "v1": {"categories": {
                          "c1": {"enable": false, "recommended": false, "percentage": 100, "count": 5,
                                 "action": "drop", "description": "first"},
                          "c2": {"percentage": 50}},
                      "description": "vendor one"},
               "v2": {}},
           "external-network": "wan", "protect-network": "lan", "description": "policy one"},
    "p2": {}})";

// Empty objects still open and close their block, as v2 and p2 show. In c1 the enable and
// recommended keys are false, yet both lines are expected.
const char *const kPoliciesText =
    "0 security ips policy p1\n"
    "1 description \"policy one\"\n"
    "1 protect network-group lan\n"
    "1 external network-group wan\n"
    "1 vendor v1\n"
    "2 description \"vendor one\"\n"
    "2 category c1\n"
    "3 description \"first\"\n"
    "3 rules action drop\n"
    "3 rules count 5\n"
    "3 rules all\n"
    "3 rules recommended\n"
    "3 enable\n"
    "2 exit\n"
    "2 category c2\n"
    "3 rules percent 50\n"
    "2 exit\n"
    "1 exit\n"
    "1 vendor v2\n"
    "1 exit\n"
    "0 exit\n"
    "0 security ips policy p2\n"
    "0 exit\n";

// The J delimiter is required because the advanced rule text contains a closing parenthesis
// followed by a quote, which would end a plain raw string early. Rule numbers 20, 3 and 10 are
// chosen so that numeric order (3, 10, 20) differs from text order (10, 20, 3).
const std::string kCategories = R"J({
    "ips-rules": {
        "web 20 0": {"action": "alert", "protocol": "tcp", "direction": "to-server", "enable": true,
                     "network": {"destination-port": "80:90", "source-port": 1024,
                                 "object-group-network-destination-address": "servers",
                                 "object-group-network-source-address": "any",
                                 "source-static-address": {"address": "10.0.0.0", "prefix_len": 8},
                                 "destination-static-address": {"prefix_len": 8},
                                 "policy-object-group-source-address": "office",
                                 "source-address": "192.0.2.1"},
                     "content-filter": "kids", "tls-content-filter": "tls-kids",
                     "keywords": {"content": "GET \"x\"", "no-case": false, "depth": 4, "payload-size-cmp": "lt",
                                  "http-uri": true, "http-response-line": false, "ttl-cmp": "gt", "ttl": 64,
                                  "file-size": 10, "unit-info": "kb", "log-message": "seen", "threshold-count": 3},
                     "description": "plain"},
        "web 3 1": {"rule-text-advanced": "alert tcp any any -> any 80 (msg:\"x\";)", "enable": false,
                    "description": "raw", "action": "drop"},
        "mail 1 0": {},
        "web 10 0": {"keywords": {"depth": 9, "payload-size": 5}}},
    "ips-categories": {"web": {"description": "web rules"}, "mail": {}, "empty": {"description": "none"}}})J";

// Several keys leave no line on purpose. A static address without its address part is dropped,
// payload-size-cmp needs a printed payload-size, and in rule 10 both keywords depend on a missing
// content. Rule 3 has rule-text-advanced, so it becomes rule-advanced and its action is not
// printed. An object group named any turns into "source-address any", while servers keeps the
// object-group keyword.
const char *const kCategoriesText =
    "0 security ips-category user-defined web\n"
    "1 description \"web rules\"\n"
    "1 rule-advanced 3\n"
    "2 description \"raw\"\n"
    "2 no enable\n"
    "2 rule-text 'alert tcp any any -> any 80 (msg:\"x\";)'\n"
    "1 exit\n"
    "1 rule 10\n"
    "1 exit\n"
    "1 rule 20\n"
    "2 description \"plain\"\n"
    "2 action alert\n"
    "2 protocol tcp\n"
    "2 direction to-server\n"
    "2 source-address ip 192.0.2.1\n"
    "2 source-address ip-prefix 10.0.0.0/8\n"
    "2 source-address any\n"
    "2 source-address policy-object-group office\n"
    "2 destination-address object-group servers\n"
    "2 source-port 1024\n"
    "2 destination-port 80:90\n"
    "2 ip http content-filter kids\n"
    "2 ip tls content-filter tls-kids\n"
    "2 payload content \"GET \\\"x\\\"\"\n"
    "2 no payload no-case\n"
    "2 payload depth 4\n"
    "2 ip http uri\n"
    "2 no ip http response-line\n"
    "2 ip ttl 64\n"
    "2 ip ttl comparison-operator gt\n"
    "2 file size 10\n"
    "2 file size unit-info kb\n"
    "2 meta log-message \"seen\"\n"
    "2 threshold count 3\n"
    "2 enable\n"
    "1 exit\n"
    "0 exit\n"
    "0 security ips-category user-defined mail\n"
    "1 rule 1\n"
    "1 exit\n"
    "0 exit\n"
    "0 security ips-category user-defined empty\n"
    "1 description \"none\"\n"
    "0 exit\n";

}  // namespace

TEST(Ips, TheWholeBlockInItsOrder)
{
    for (int category : {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IPS}) {
        // The server name is passed to show that it has no effect in these categories: backup is
        // still expected in the text.
        char main_server[] = "main";
        const auto r = ips(kIps, category, main_server);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, kIpsText) << category;
    }
}

TEST(Ips, SettingsAndUserServerCategoriesNarrowToTheServers)
{
    // The same text as the end of kIpsText with the header put back: every global setting is gone
    // and only the auto-upgrade block stays.
    const char *const servers =
        "0 security ips\n1 auto-upgrade\n2 user-server main\n3 description \"vendor\"\n3 url https://rules.example\n"
        "3 upgrade interval 24\n3 enable\n2 exit\n2 user-server backup\n3 url https://backup.example\n2 exit\n"
        "1 exit\n0 exit\n";
    EXPECT_EQ(ips(kIps, CATEGORY_IPS_SETTINGS).text, servers);
    // In the settings category the name only decides whether the block is printed at all, so main
    // appears although backup was asked for.
    EXPECT_EQ(ips(kIps, CATEGORY_IPS_SETTINGS, "backup").text, servers);
    EXPECT_EQ(ips(kIps, CATEGORY_IPS_USER_SERVERS).text, servers);
    // In the user-server category the same name also selects, so main is left out.
    EXPECT_EQ(ips(kIps, CATEGORY_IPS_USER_SERVERS, "backup").text,
              "0 security ips\n1 auto-upgrade\n2 user-server backup\n3 url https://backup.example\n2 exit\n"
              "1 exit\n0 exit\n");
    for (int category : {CATEGORY_IPS_SETTINGS, CATEGORY_IPS_USER_SERVERS}) {
        // The capital letter is the point: the name has to match exactly. An unknown server
        // suppresses even the header, and the result is still 0.
        const auto r = ips(kIps, category, "Backup");
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, "");
    }
}

TEST(Ips, SmallBlocks)
{
    auto r = ips("{}");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 security ips\n0 exit\n");
    // A missing user-servers object is tolerated, but the null pointer reaches
    // parse_ips_upgrade_sources and leaves one syslog line while rc stays 0.
    ASSERT_EQ(r.syslogs.size(), 1u);
    EXPECT_NE(r.syslogs[0].find(":parse_ips_upgrade_sources:"), std::string::npos);
    EXPECT_NE(r.syslogs[0].find("PTR_IS_NULL: user_servers_json"), std::string::npos);

    // Without log-port the remote-server line is dropped silently, since host, transport and port
    // are needed together.
    EXPECT_EQ(ips(R"({"log-host-ip": "h", "log-transport": "tcp"})").text, "0 security ips\n0 exit\n");
    // With no source the line keeps a blank after the port, and this trailing space is part of the
    // expected text. An empty user-servers object, unlike a missing one, still opens and closes
    // auto-upgrade.
    EXPECT_EQ(ips(R"({"log-host-ip": "h", "log-transport": "tcp", "log-port": 1, "user-servers": {}})").text,
              "0 security ips\n1 logging remote-server h tcp 1 \n1 auto-upgrade\n1 exit\n0 exit\n");
    // Either of the two cache keys is enough to open the content-filter block.
    EXPECT_EQ(ips(R"({"cf-cache-reachable-interval": 30})").text,
              "0 security ips\n1 content-filter\n2 uri reachable-interval 30\n1 exit\n0 exit\n");
    // A source type that is not handled ends the block with an error before the logging line is
    // printed, so only the header is left.
    r = ips(R"({"log-host-ip": "h", "log-transport": "tcp", "log-port": 1, "log-ip-source": {"type": 9}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 security ips\n");
}

TEST(Ips, Failures)
{
    // The type is checked after auto-upgrade has been opened, so the output already has two lines
    // and no exit follows them.
    auto r = ips(R"({"user-servers": {"s": 1}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 security ips\n1 auto-upgrade\n");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_ips_upgrade_sources", "bad type for object value s (8)"),
                                                log_line("parse_ips", "can't parse ips upgrade sources")}));
    // The value is a number, but 3000000000 is above 2147483647, the largest 32-bit signed
    // integer, and is reported as a bad type just as a wrong JSON type would be.
    r = ips(R"({"queue-limit": 3000000000})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_ips", "bad type for integer value queue-limit (8)")}));
    const Json doc = parse("{}");
    // The calls below go straight to the parser without the wrapper, so the log is emptied first
    // to make the count of 1 belong to them.
    test::clear_logs();
    EXPECT_EQ(parse_ips(0, nullptr, test::Capture::print, nullptr, 0, nullptr), -1);
    EXPECT_EQ(test::syslog_lines().size(), 1u);
}

TEST(Ips, UserServerLookupIsExactAfterTheCaseBlindLookup)
{
    // The order of the members matters here. cJSON's plain lookup ignores case and returns the
    // first hit, and the exact comparison is then made on that hit alone.
    const Json servers = parse(R"({"Main": {}, "main": {}, "other": {}})");
    EXPECT_EQ(check_user_server_exist(servers.get(), "Main"), 1);
    // The first member matching without regard to case is "Main": "main" does not count.
    EXPECT_EQ(check_user_server_exist(servers.get(), "main"), 0);
    EXPECT_EQ(check_user_server_exist(servers.get(), "other"), 1);
    EXPECT_EQ(check_user_server_exist(servers.get(), "none"), 0);
    // A null list counts as having no servers and is no error.
    EXPECT_EQ(check_user_server_exist(nullptr, "main"), 0);
}

TEST(IpsPolicies, EveryPolicyWithoutAFilter)
{
    for (int category : {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IPS_POLICIES}) {
        // The filter is ignored outside the policy categories.
        const auto r = policies(kPolicies, category, category == CATEGORY_IPS_POLICIES ? nullptr : "p2");
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, kPoliciesText) << category;
    }
}

TEST(IpsPolicies, FilterWordsByCategory)
{
    // A word beyond the level a category selects does not narrow the output further, but it does
    // drop that level's own settings. Under the policies category, "p1 v2" prints both vendors
    // without the description and network lines of p1. Under the vendors category, "p1 v1 c2"
    // prints both categories of v1 without its description. Only the categories category reduces
    // v1 to c2.
    const struct {
        int category;
        const char *filter;
        const char *text;
    } cases[] = {
        {CATEGORY_IPS_POLICIES, "none", ""},
        {CATEGORY_IPS_POLICIES, "p2", "0 security ips policy p2\n0 exit\n"},
        {CATEGORY_IPS_POLICIES, "p1 v2",
         "0 security ips policy p1\n1 vendor v1\n2 description \"vendor one\"\n2 category c1\n3 description \"first\"\n"
         "3 rules action drop\n3 rules count 5\n3 rules all\n3 rules recommended\n3 enable\n2 exit\n2 category c2\n"
         "3 rules percent 50\n2 exit\n1 exit\n1 vendor v2\n1 exit\n0 exit\n"},
        {CATEGORY_IPS_POLICY_VENDORS, "p1 v3", ""},
        {CATEGORY_IPS_POLICY_VENDORS, "p1 v2", "0 security ips policy p1\n1 vendor v2\n1 exit\n0 exit\n"},
        {CATEGORY_IPS_POLICY_VENDORS, "p1 v1 c2",
         "0 security ips policy p1\n1 vendor v1\n2 category c1\n3 description \"first\"\n3 rules action drop\n"
         "3 rules count 5\n3 rules all\n3 rules recommended\n3 enable\n2 exit\n2 category c2\n3 rules percent 50\n"
         "2 exit\n1 exit\n0 exit\n"},
        {CATEGORY_IPS_POLICY_CATEGORIES, "p1 v1 c2",
         "0 security ips policy p1\n1 vendor v1\n2 category c2\n3 rules percent 50\n2 exit\n1 exit\n0 exit\n"},
        {CATEGORY_IPS_POLICY_CATEGORIES, "p1 v1 c3", ""},
    };
    for (const auto &c : cases) {
        const auto r = policies(kPolicies, c.category, c.filter);
        EXPECT_EQ(r.rc, 0) << c.filter;
        // A word that names nothing gives empty text and rc 0, with no header, at each of the
        // three levels.
        EXPECT_EQ(r.text, c.text) << c.category << " " << c.filter;
    }
    // The policy word may have at most 31 characters. With 32 the call fails without a log entry;
    // cut to 31 it is accepted and simply matches no policy.
    const std::string long_word(32, 'p');
    auto r = policies(kPolicies, CATEGORY_IPS_POLICIES, long_word.c_str());
    EXPECT_EQ(r.rc, -1);
    EXPECT_TRUE(r.logs.empty());
    r = policies(kPolicies, CATEGORY_IPS_POLICIES, long_word.substr(1).c_str());
    EXPECT_EQ(r.rc, 0);
}

TEST(IpsPolicies, SplitterWordsAndTheirBuffers)
{
    // The pointers start as null so that the checks can tell an output that was never written from
    // one set to an empty word.
    char *policy = nullptr, *vendor = nullptr, *category = nullptr;
    EXPECT_EQ(tarnix_ips_split_filter("p", &policy, &vendor, &category), 0);
    EXPECT_STREQ(policy, "p");
    EXPECT_EQ(vendor, nullptr);
    EXPECT_EQ(category, nullptr);

    policy = vendor = category = nullptr;
    // Each single space ends a word, so two in a row yield an empty vendor and c becomes the
    // category. Words after the third are ignored.
    EXPECT_EQ(tarnix_ips_split_filter("p  c extra words", &policy, &vendor, &category), 0);
    EXPECT_STREQ(policy, "p");
    EXPECT_STREQ(vendor, "");
    EXPECT_STREQ(category, "c");

    // A word at its field's length fails; one shorter is taken.
    const std::string p31(31, 'p'), p32(32, 'p'), v64(64, 'v'), v65(65, 'v');
    // The pointers are reset before each call, since a failed split leaves the output of the word
    // it rejected untouched and an old value would hide that.
    policy = vendor = category = nullptr;
    EXPECT_EQ(tarnix_ips_split_filter((p31 + " " + v64 + " " + v64).c_str(), &policy, &vendor, &category), 0);
    EXPECT_EQ(std::string(policy), p31);
    EXPECT_EQ(std::string(vendor), v64);
    EXPECT_EQ(std::string(category), v64);
    policy = nullptr;
    EXPECT_EQ(tarnix_ips_split_filter(p32.c_str(), &policy, nullptr, nullptr), -1);
    EXPECT_EQ(policy, nullptr);
    policy = vendor = nullptr;
    // Words are stored one at a time. The policy is already set when the 65-character vendor is
    // refused, so after -1 the outputs may be partly filled.
    EXPECT_EQ(tarnix_ips_split_filter(("p " + v65).c_str(), &policy, &vendor, nullptr), -1);
    EXPECT_STREQ(policy, "p");
    EXPECT_EQ(vendor, nullptr);
    policy = vendor = category = nullptr;
    EXPECT_EQ(tarnix_ips_split_filter(("p v " + v65).c_str(), &policy, &vendor, &category), -1);
    EXPECT_EQ(category, nullptr);
    // Without a place for the policy word nothing is read; without the others the split stops early.
    EXPECT_EQ(tarnix_ips_split_filter(nullptr, nullptr, &vendor, &category), 0);
    vendor = nullptr;
    EXPECT_EQ(tarnix_ips_split_filter("a b", &policy, nullptr, &category), 0);
    EXPECT_STREQ(policy, "a");
    // A null filter is an error only when there is a place for the policy word; with none, as
    // above, it is never read.
    EXPECT_EQ(tarnix_ips_split_filter(nullptr, &policy, nullptr, nullptr), -1);
}

TEST(IpsPolicies, SubcategoryLookup)
{
    const Json doc = parse(kPolicies);
    // The lookup works on the object of one policy, not on the map of policies.
    const cJSON *p1 = cJSON_GetObjectItem(doc.get(), "p1");
    EXPECT_EQ(check_policy_subcategory_exist(p1, 0, "p1 v1"), 1);
    EXPECT_EQ(check_policy_subcategory_exist(p1, 0, "p1 v1 c2"), 1);
    // Vendor names are compared with case, so V1 does not find v1.
    EXPECT_EQ(check_policy_subcategory_exist(p1, 0, "p1 V1"), 0);
    EXPECT_EQ(check_policy_subcategory_exist(p1, 0, "p1 v1 c9"), 0);
    // A filter that names no vendor has no subcategory to find and gives 0.
    EXPECT_EQ(check_policy_subcategory_exist(p1, 0, "p1"), 0);
    // The 32-character policy word is too long for the splitter. The lookup answers 0 here, so a
    // caller cannot tell this from a name that does not exist.
    EXPECT_EQ(check_policy_subcategory_exist(p1, 0, (std::string(32, 'x') + " v1").c_str()), 0);
}

TEST(IpsPolicies, Failures)
{
    // The bad value sits three levels down, so the policy and vendor headers are already printed
    // when it is met. Each level then adds one message on the way out, and no exit lines are
    // written.
    auto r = policies(R"({"p": {"vendors": {"v": {"categories": {"c": 1}}}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 security ips policy p\n1 vendor v\n");
    EXPECT_EQ(r.logs,
              (std::vector<std::string>{log_line("parse_ips_vendor_categories", "bad type for object value c (8)"),
                                        log_line("parse_ips_policy_vendors", "can't parse security ips vendor categories"),
                                        log_line("parse_ips_policies", "can't parse security ips policy vendors")}));
    r = policies(R"({"p": 1})");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_ips_policies", "bad type for object value p (8)")}));
    test::clear_logs();
    // A null node is refused before any printing, with one syslog line that names the missing
    // argument.
    EXPECT_EQ(parse_ips_policies(0, nullptr, test::Capture::print, nullptr, 0, nullptr), -1);
    ASSERT_EQ(test::syslog_lines().size(), 1u);
    EXPECT_NE(test::syslog_lines()[0].find("PTR_IS_NULL: ips_policies_json"), std::string::npos);
}

TEST(IpsCategories, RulesInAscendingNumberWithinTheirCategory)
{
    for (int category : {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IPS_USER_CATEGORIES}) {
        const auto r = categories(kCategories, category);
        // The last log entry is appended to the failure message because it comes from the
        // outermost parser that gave up.
        EXPECT_EQ(r.rc, 0) << category << (r.logs.empty() ? "" : r.logs.back());
        EXPECT_EQ(r.text, kCategoriesText) << category;
    }
}

TEST(IpsCategories, AdvancedRuleTextStaysOneArgument)
{
    // The text mixes the characters that matter inside single quotes. After JSON decoding it holds
    // a'b\d between double quotes; the apostrophe and the backslash each get a backslash in front,
    // and the double quotes stay as they are.
    const auto r = categories(R"({"ips-rules": {"web 1 1": {"rule-text-advanced": "pcre:\"/a'b\\d/\""}},
        "ips-categories": {"web": {}}})");
    EXPECT_EQ(r.rc, 0) << (r.logs.empty() ? "" : r.logs.back());
    EXPECT_EQ(r.text, "0 security ips-category user-defined web\n1 rule-advanced 1\n"
                      "2 rule-text 'pcre:\"/a\\'b\\\\d/\"'\n1 exit\n0 exit\n");
}

TEST(IpsCategories, FilterWordsByCategory)
{
    // A second word is a rule number and has to exist: "web 11" prints nothing, not even the
    // category header. The rules category also leaves out the description of the category, which
    // the user-categories category prints.
    const struct {
        int category;
        const char *filter;
        const char *text;
    } cases[] = {
        {CATEGORY_IPS_USER_CATEGORY_RULES, "mail", "0 security ips-category user-defined mail\n1 rule 1\n1 exit\n0 exit\n"},
        {CATEGORY_IPS_USER_CATEGORY_RULES, "web 10",
         "0 security ips-category user-defined web\n1 rule 10\n1 exit\n0 exit\n"},
        {CATEGORY_IPS_USER_CATEGORY_RULES, "web 11", ""},
        {CATEGORY_IPS_USER_CATEGORY_RULES, "web 0",
         nullptr},  // 0 selects every rule: the web block without its description
        {CATEGORY_IPS_USER_CATEGORIES, "mail 1",
         "0 security ips-category user-defined mail\n1 rule 1\n1 exit\n0 exit\n"},
        {CATEGORY_IPS_USER_CATEGORIES, "empty", "0 security ips-category user-defined empty\n1 description \"none\"\n0 exit\n"},
    };
    // The search starts at 5 to step over the header at position 0, so it finds the header of mail
    // and the cut leaves exactly the block of web.
    const std::string web = std::string(kCategoriesText).substr(0, std::string(kCategoriesText).find("0 security", 5));
    for (const auto &c : cases) {
        const auto r = categories(kCategories, c.category, c.filter);
        EXPECT_EQ(r.rc, 0) << c.filter;
        // A null text marks the row whose expectation is built from web: its header line is joined
        // to everything from the first rule on, which removes just the description.
        if (c.text)
            EXPECT_EQ(r.text, c.text) << c.filter;
        else
            EXPECT_EQ(r.text, web.substr(0, web.find("1 description")) + web.substr(web.find("1 rule-advanced")))
                << c.filter;
    }
    // One filter for each way to fail: a number of eight digits, a number with a letter in it, and
    // a category word of 32 characters. None of them leaves a log entry.
    for (const char *bad : {"web 12345678", "web 12a", (const char *)"abcdefghijabcdefghijabcdefghijab"}) {
        const auto r = categories(kCategories, CATEGORY_IPS_USER_CATEGORY_RULES, bad);
        EXPECT_EQ(r.rc, -1) << bad;
        EXPECT_TRUE(r.logs.empty()) << bad;
    }
    // Seven digits are still accepted. No such rule exists, so this is an empty result and not an
    // error.
    EXPECT_EQ(categories(kCategories, CATEGORY_IPS_USER_CATEGORY_RULES, "web 1234567").rc, 0);
}

TEST(IpsCategories, SplitterAndRuleLookup)
{
    char *name = nullptr;
    // The value 77 is a marker: it survives the first split, which shows that a filter without a
    // second word leaves the number alone.
    unsigned int number = 77;
    EXPECT_EQ(tarnix_ips_categories_split_filter("web", &name, &number), 0);
    EXPECT_STREQ(name, "web");
    EXPECT_EQ(number, 77u);
    // A trailing space is enough to start the second word, and the empty word reads as 0, the
    // number that selects every rule.
    EXPECT_EQ(tarnix_ips_categories_split_filter("web ", &name, &number), 0);
    EXPECT_EQ(number, 0u);
    // The digits before the bad character are already stored when the split fails, so the number
    // may only be used after a result of 0.
    EXPECT_EQ(tarnix_ips_categories_split_filter("web 12x", &name, &number), -1);
    EXPECT_EQ(number, 12u);
    // The limit applies to the number word itself, and anything after the next space is ignored.
    EXPECT_EQ(tarnix_ips_categories_split_filter("web 1234567 more", &name, &number), 0);
    EXPECT_EQ(number, 1234567u);
    EXPECT_EQ(tarnix_ips_categories_split_filter("web 12345678", &name, &number), -1);
    // The sign is not a digit, so negative numbers are refused instead of wrapping round in the
    // unsigned output.
    EXPECT_EQ(tarnix_ips_categories_split_filter("web -1", &name, &number), -1);
    // Without a place for the name the split ends at once with 0, as in the policy splitter.
    EXPECT_EQ(tarnix_ips_categories_split_filter("x", nullptr, &number), 0);

    const Json doc = parse(kCategories);
    const cJSON *rules = cJSON_GetObjectItem(doc.get(), "ips-rules");
    // The key is "web 20 0", so category and number are enough and the last word need not be
    // given.
    EXPECT_EQ(check_rule_in_category_exist(rules, "web 20"), 1);
    EXPECT_EQ(check_rule_in_category_exist(rules, "web 3"), 1);
    // Case is ignored here, in contrast to the server and vendor lookups above.
    EXPECT_EQ(check_rule_in_category_exist(rules, "WEB 3"), 1);
    EXPECT_EQ(check_rule_in_category_exist(rules, "web 4"), 0);
}

// A keyword read only after another is skipped when that other was not
// printed, also when it was present but skipped itself.
TEST(IpsCategories, KeywordChains)
{
    // The first chain runs from content to payload-size to payload-size-cmp. In the first row
    // payload-size is present but skipped for lack of content, and so its comparison is skipped
    // too. In the last row file-size is missing, which drops both of its followers, while the
    // independent ttl is printed.
    const struct {
        const char *keywords;
        const char *lines;
    } cases[] = {
        {R"("payload-size": 4, "payload-size-cmp": "gt")", ""},
        {R"("content": "x", "payload-size": 4, "payload-size-cmp": "gt")",
         "2 payload content \"x\"\n2 payload data-size 4\n2 payload data-size comparison-operator gt\n"},
        {R"("content": "x", "payload-size-cmp": "gt")", "2 payload content \"x\"\n"},
        {R"("file-size-cmp": "lt", "unit-info": "kb", "ttl": 1)", "2 ip ttl 1\n"},
    };
    for (const auto &c : cases) {
        // The prefix leaves four braces open (keywords, rule, ips-rules and the document), and
        // these are the four closed after the row's text.
        const auto r = categories(std::string(R"({"ips-categories": {"c": {}}, "ips-rules": {"c 1 0": {"keywords": {)") +
                                  c.keywords + "}}}}");
        // A skipped keyword is not a failure, so every row expects 0 and a complete rule block.
        EXPECT_EQ(r.rc, 0) << c.keywords;
        EXPECT_EQ(r.text, std::string("0 security ips-category user-defined c\n1 rule 1\n") + c.lines +
                              "1 exit\n0 exit\n")
            << c.keywords;
    }
}

TEST(IpsCategories, A512RuleTableAndItsLimit)
{
    std::string rules;
    // The rules are written from 512 down to 1, so output that starts with rule 1 shows that the
    // table was sorted and did not just keep the input order.
    for (int i = 512; i > 0; --i)
        rules += "\"c " + std::to_string(i) + " 0\": {}, ";
    const std::string json = R"({"ips-categories": {"c": {}}, "ips-rules": {)";
    // The last two characters are the comma and space after the final rule, which would make the
    // JSON invalid.
    auto r = categories(json + rules.substr(0, rules.size() - 2) + "}}");
    EXPECT_EQ(r.rc, 0);
    // Each empty rule gives two lines, its header and its exit, and the category adds two more:
    // 512 * 2 + 2 = 1026.
    EXPECT_EQ(line_count(r.text), 512u * 2 + 2);
    EXPECT_EQ(r.text.substr(0, 60), "0 security ips-category user-defined c\n1 rule 1\n1 exit\n1 rul");
    // Here the trailing comma is kept, since rule 513 follows it. The table is filled before
    // anything is printed, so going over the limit leaves no partial output.
    r = categories(json + rules + R"("c 513 0": {}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("prepare_array_json_rules", "more than 512 ips rules"),
                                                log_line("parse_ips_categories", "prepare_array_json_rules failed\n")}));
}

TEST(IpsCategories, Failures)
{
    // Rule types are checked while the table is prepared, so a rule that is not an object fails
    // before the category header.
    auto r = categories(R"({"ips-categories": {"c": {}}, "ips-rules": {"c 1 0": 1}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("prepare_array_json_rules", "bad type for object value c 1 0 (8)"),
                                                log_line("parse_ips_categories", "prepare_array_json_rules failed\n")}));
    // Values inside a rule are read only while it is printed, so this error comes after two lines
    // of output. The 16 is cJSON's type code for a string, and the message passes through five
    // levels.
    r = categories(R"({"ips-categories": {"c": {}}, "ips-rules": {"c 1 0": {"keywords": {"ttl": "x"}}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 security ips-category user-defined c\n1 rule 1\n");
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_keywords", "bad type for integer value ttl (16)"),
                                                log_line("parse_rule", "parse_keywords failed\n"),
                                                log_line("parse_rules_in_category", "parse_ips_rule failed"),
                                                log_line("parse_ips_category", "parse_ips_rules_in_category failed\n"),
                                                log_line("parse_ips_categories", "parse_ips_category failed\n")}));
    r = categories(R"({"ips-categories": {"c": {}}, "ips-rules": {"c 1 0": {"network": {"source-static-address": 1}}}})");
    EXPECT_EQ(r.rc, -1);
    // The fatal check protects the two index accesses that follow; the outer messages are the same
    // kind as above and are not compared again.
    ASSERT_GE(r.logs.size(), 2u);
    EXPECT_EQ(r.logs[0], log_line("parse_network", "bad type for object value source-static-address (8)"));
    EXPECT_EQ(r.logs[1], log_line("parse_rule", "parse_network failed\n"));
    test::clear_logs();
    EXPECT_EQ(parse_ips_categories(0, test::Capture::print, nullptr, nullptr, 0, nullptr), -1);
    EXPECT_EQ(test::syslog_lines().size(), 1u);
}

TEST(IpsAll, StopAndFailureAnswersOnEveryLine)
{
    // Each lambda passes on only the line index and the answer, so these runs use category 0
    // without a filter and cover the full fixture, where the nested parsers print lines of their
    // own.
    expect_direct_answers(kIps, [](const std::string &json, int at, int answer) { return ips(json, 0, nullptr, at, answer); },
                          {"parse_ips", "parse_ips_upgrade_sources", "json_print_desc_attr"});
    expect_direct_answers(kPolicies,
                          [](const std::string &json, int at, int answer) { return policies(json, 0, nullptr, at, answer); },
                          {"parse_ips_policies", "parse_ips_policy_vendors", "parse_ips_vendor_categories",
                           "json_print_desc_attr"});
    expect_direct_answers(kCategories,
                          [](const std::string &json, int at, int answer) {
                              // The categories fixture exercises the deepest nesting, with network
                              // and keyword lines printed inside a rule inside a category.
                              return categories(json, 0, nullptr, at, answer);
                          },
                          {"parse_ips_category", "parse_rule", "parse_network", "parse_keywords",
                           "json_print_desc_attr"});
}
