// The intrusion-prevention, antispam and failover blocks through the whole
// conversion: the security section's category gates and filter strings.
#include <string>
#include <vector>

#include "security/security_support.h"

using namespace security_test;

namespace {

// The rules of web are given as 20 and then 10, so the expected text shows that output follows the
// rule number and not the JSON order. The last word of a rule key is not printed: "web 10 1"
// becomes rule 10 under web.
const std::string kSecurity = R"J({"security": {
    "antispam-profiles": {"in": {"mark-type": "subject"}},
    "antispam-rules": {"in 5": {"action": "drop"}},
    "firewall-failovers": {"blue": {"port": 3780}},
    "ips-policies": {"p1": {"protect-network": "lan", "vendors": {"v1": {"categories": {"c1": {"count": 5},
                                                                                        "c2": {"enable": true}}},
                                                                  "v2": {"description": "second"}}},
                     "p2": {}},
    "ips": {"queue-limit": 10, "user-servers": {"s1": {"url": "https://a"}, "s2": {"url": "https://b"}}},
    "ips-categories": {"web": {"description": "web rules"}, "mail": {}},
    "ips-rules": {"web 20 0": {"action": "alert"}, "web 10 1": {}, "mail 1 0": {}}}})J";

// The number that starts a line is its nesting depth, and a section ends with a depth-0 line that
// has no text. Rule 5 comes from the key "in 5", whose first word ties it to the profile "in".
const char *const kAntispam = "0 security antispam profile in\n1 mark-type subject\n1 rule 5\n2 action drop\n1 exit\n"
                              "0 exit\n0 \n";
const char *const kFailover = "0 ip firewall failover vrf blue\n1 port 3780\n0 exit\n0 \n";
const char *const kPolicies =
    "0 security ips policy p1\n1 protect network-group lan\n1 vendor v1\n2 category c1\n3 rules count 5\n2 exit\n"
    "2 category c2\n3 enable\n2 exit\n1 exit\n1 vendor v2\n2 description \"second\"\n1 exit\n0 exit\n"
    "0 security ips policy p2\n0 exit\n0 \n";
// A fragment without header and final exit, because the same servers appear in the full block and
// in the narrowed one.
const char *const kServers =
    "1 auto-upgrade\n2 user-server s1\n3 url https://a\n2 exit\n2 user-server s2\n3 url https://b\n2 exit\n1 exit\n";
const char *const kCategories =
    "0 security ips-category user-defined web\n1 description \"web rules\"\n1 rule 10\n1 exit\n1 rule 20\n"
    "2 action alert\n1 exit\n0 exit\n0 security ips-category user-defined mail\n1 rule 1\n1 exit\n0 exit\n0 \n";

}  // namespace

TEST(IpsSection, CategoriesAndFilterStrings)
{
    const std::string ips = std::string("0 security ips\n1 queue-limit 10\n") + kServers + "0 exit\n0 \n";
    const std::string servers = std::string("0 security ips\n") + kServers + "0 exit\n0 \n";
    // The word s2 acts differently by category: CATEGORY_IPS ignores it, CATEGORY_IPS_SETTINGS
    // only needs it to name an existing server, and CATEGORY_IPS_USER_SERVERS prints that server
    // alone.
    const struct {
        int category;
        // Null selects the whole category. A filter that matches nothing is no error: rc stays 0
        // and only the empty closing line is left.
        const char *filter;
        std::string text;
    } cases[] = {
        {CATEGORY_ANTISPAM, nullptr, kAntispam},
        {CATEGORY_FAILOVER, nullptr, kFailover},
        {CATEGORY_IPS_POLICIES, nullptr, kPolicies},
        {CATEGORY_IPS_POLICIES, "p2", "0 security ips policy p2\n0 exit\n0 \n"},
        {CATEGORY_IPS_POLICIES, "none", "0 \n"},
        {CATEGORY_IPS_POLICY_VENDORS, "p1 v2", "0 security ips policy p1\n1 vendor v2\n2 description \"second\"\n"
                                               "1 exit\n0 exit\n0 \n"},
        {CATEGORY_IPS_POLICY_CATEGORIES, "p1 v1 c2",
         "0 security ips policy p1\n1 vendor v1\n2 category c2\n3 enable\n2 exit\n1 exit\n0 exit\n0 \n"},
        {CATEGORY_IPS, "s2", ips},
        {CATEGORY_IPS_SETTINGS, "s2", servers},
        {CATEGORY_IPS_SETTINGS, "s3", "0 \n"},
        {CATEGORY_IPS_USER_SERVERS, "s2", "0 security ips\n1 auto-upgrade\n2 user-server s2\n3 url https://b\n"
                                          "2 exit\n1 exit\n0 exit\n0 \n"},
        {CATEGORY_IPS_USER_CATEGORIES, "mail", "0 security ips-category user-defined mail\n1 rule 1\n1 exit\n"
                                               "0 exit\n0 \n"},
        {CATEGORY_IPS_USER_CATEGORY_RULES, "web 10", "0 security ips-category user-defined web\n1 rule 10\n"
                                                     "1 exit\n0 exit\n0 \n"},
        {CATEGORY_IPS_USER_CATEGORY_RULES, "web 30", "0 \n"},
    };
    for (const auto &c : cases) {
        const auto r = convert(kSecurity, c.category, const_cast<char *>(c.filter));
        EXPECT_EQ(r.rc, 0) << c.category << " " << (c.filter ? c.filter : "");
        EXPECT_EQ(r.text, c.text) << c.category << " " << (c.filter ? c.filter : "");
    }
    const auto all = convert(kSecurity, CATEGORY_SECURITY);
    EXPECT_EQ(all.rc, 0);
    // Each section keeps its own empty closing line, so the full text is the plain concatenation
    // of the single results.
    EXPECT_EQ(all.text, std::string(kAntispam) + kFailover + kPolicies + ips + kCategories);
}

TEST(IpsSection, FailuresEndTheConversion)
{
    // The 8 in the message is cJSON's type code for a number, here found where an object is
    // required. The messages run from the innermost parser outwards, each caller adding its own.
    const auto r = convert(R"({"security": {"ips-policies": {"p": 1}}})", CATEGORY_IPS_POLICIES);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_ips_policies", "bad type for object value p (8)"),
                                                log_line("parse_security", "can't parse security ips policies"),
                                                step_failed("error parse_security")}));
    // The print callback answers 1 at index 3, counted from 0, and that answer comes back as the
    // result of the whole conversion.
    const auto stop = convert(kSecurity, CATEGORY_SECURITY, nullptr, 0, 3, 1);
    EXPECT_EQ(stop.rc, 1);
    // The line that got the answer is still recorded, so the text ends at "2 action drop" and the
    // open blocks get no exit lines.
    EXPECT_EQ(line_count(stop.text), 4u);
}
