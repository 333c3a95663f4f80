// Where one shared mechanism keeps the form each of its callers has always
// had (a secret with one member, a description that is no string, a member
// key that is no printable text), each caller logs its own line.
#include <gtest/gtest.h>

#include <string>

#include "support/capture.h"

namespace {

struct Case {
    const char *name;
    std::string document;
    int rc;
    std::string log;     // the log line expected, or empty for none
    std::string syslog;  // a part of the syslog line expected, or empty for none
};

}  // namespace

TEST(SharedForms, EachCallerKeepsItsOwnForm)
{
    const Case cases[] = {
        // A VPN secret tests a member whose partner is missing; an AAA key passes it over.
        {"IKE pre-shared key with a lone type",
         R"({"security": {"ike": {"policies": {"p": {"pre-shared-key": {"type": 5}}}}}})", -1,
         "%TARNIX-W-ERR: <parse_security_ike_policy> bad type for string value type (8)", ""},
        {"RADIUS key with a lone type", R"({"access": {"radius-servers": {"10.0.0.1": {"key": {"type": 5}}}}})", 0,
         "", ""},
        // A content-filter group tests its description; a service group hands it on as a missing text.
        {"content-filter description of a number",
         R"({"object-group": {"content-filters": {"cf": {"description": 5}}}})", -1,
         "%TARNIX-W-ERR: <parse_object_group_content_filters> bad type for string value description (8)", ""},
        {"service description of a number", R"({"object-group": {"services": {"web": {"description": 5}}}})", -1,
         "%TARNIX-W-ERR: <parse_object_groups> can't parse object group services", "PTR_IS_NULL: desc"},
        // The mail servers show a key that is no printable text as "?"; the zones show it as it is.
        {"mail server under an unprintable key", R"({"mailservers": {"a\u0001": 1}})", -1,
         "%TARNIX-W-ERR: <parse_mailservers> unknown subelement type in 'mailservers' object(8) - '?'", ""},
        {"zone under an unprintable key", R"({"security": {"zones": {"a\u0001": 1}}})", -1,
         "%TARNIX-W-ERR: <parse_security_zone> unknown subelement type in 'zones' object(8) - 'a\x01'\n", ""},
    };
    for (const Case &c : cases) {
        const test::Result r = test::convert(c.document);
        EXPECT_EQ(r.rc, c.rc) << c.name;
        const std::string first_log = r.logs.empty() ? "" : r.logs[0];
        EXPECT_EQ(first_log, c.log) << c.name;
        if (c.syslog.empty())
            EXPECT_TRUE(r.syslogs.empty()) << c.name;
        else
            EXPECT_TRUE(!r.syslogs.empty() && r.syslogs[0].find(c.syslog) != std::string::npos) << c.name;
    }
}
