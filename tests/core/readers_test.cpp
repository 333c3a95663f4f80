// How the typed readers and the key rows find a member: cJSON's own lookup,
// the first member whose key equals the wanted one with letter case ignored.
#include <gtest/gtest.h>

#include <string>

#include "support/capture.h"

namespace {

std::string port(const std::string &members)
{
    return R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {)" + members + "}}}}";
}

std::string block(const std::string &lines)
{
    return "0 interface gigabitethernet 1/0/1\n" + lines + "0 exit\n0 \n";
}

}  // namespace

TEST(Readers, TheFirstKeyEqualWithCaseIgnoredIsTheMember)
{
    struct Case {
        const char *members;
        const char *lines;
    };
    const Case cases[] = {
        {R"("MTU": 1400, "mtu": 1500)", "1 mtu 1400\n"},
        {R"("mtu": 1500, "MTU": 1400)", "1 mtu 1500\n"},
        {R"("Description": "up", "description": "down")", "1 description \"up\"\n"},
        {R"("ShutDown": true)", "1 shutdown\n"},
        {R"("History-Statistic": false)", "1 no history statistics\n"},
        // Only whole keys match: neither a prefix nor a longer key, nor a letter outside ASCII.
        {R"("mt": 1, "mtux": 2, "mt\u00fc": 3, "mtu": 1500)", "1 mtu 1500\n"},
    };
    for (const Case &c : cases) {
        auto r = test::convert(port(c.members));
        EXPECT_EQ(r.rc, 0) << c.members;
        EXPECT_EQ(r.text, block(c.lines)) << c.members;
        EXPECT_TRUE(r.logs.empty()) << c.members;
    }
}

TEST(Readers, AMemberOfTheWrongTypeFoundByAnotherCaseIsABadType)
{
    auto r = test::convert(port(R"("DESCRIPTION": 5)"));
    EXPECT_EQ(r.rc, -1);
    ASSERT_FALSE(r.logs.empty());
    EXPECT_EQ(r.logs[0], "%TARNIX-W-ERR: <parse_phy_iface> bad type for string value DESCRIPTION (8)");
}

// cJSON clamps a number outside the 32-bit range into its integer value:
// every integer reader, typed or not, refuses such a number as a wrong type.
TEST(Readers, ANumberOutsideThe32BitRangeIsAWrongType)
{
    struct Case {
        const char *members;
        const char *lines;  // null: refused with the bad-type line of "mtu"
    };
    const Case cases[] = {
        {R"("mtu": 2147483647)", "1 mtu 2147483647\n"},
        {R"("mtu": -2147483648)", "1 mtu -2147483648\n"},
        {R"("mtu": 1.9)", "1 mtu 1\n"},
        // Read without a type test: a text still counts 0.
        {R"("mtu": "x")", "1 mtu 0\n"},
        {R"("mtu": 2147483648)", nullptr},
        {R"("mtu": -2147483649)", nullptr},
        {R"("mtu": 9223372036854775808)", nullptr},
        {R"("mtu": 1e309)", nullptr},
        {R"("mtu": -1e309)", nullptr},
    };
    for (const Case &c : cases) {
        auto r = test::convert(port(c.members));
        if (c.lines) {
            EXPECT_EQ(r.rc, 0) << c.members;
            EXPECT_EQ(r.text, block(c.lines)) << c.members;
            continue;
        }
        EXPECT_EQ(r.rc, -1) << c.members;
        EXPECT_EQ(r.text, "") << c.members;
        ASSERT_FALSE(r.logs.empty()) << c.members;
        EXPECT_EQ(r.logs[0], "%TARNIX-W-ERR: <parse_phy_iface> bad type for integer value mtu (8)") << c.members;
    }
    // A typed row: the loopback's load average, and the version header's format number.
    auto r = test::convert(R"({"interfaces": {"loopbacks": {"loopback 1": {"load-average": 4294967296}}}})");
    EXPECT_EQ(r.rc, -1);
    ASSERT_FALSE(r.logs.empty());
    EXPECT_EQ(r.logs[0], "%TARNIX-W-ERR: <print_loopback_iface> bad type for integer value load-average (8)");
    r = test::convert(R"({"version": {"version_format": 1e10, "software": "s", "date": "d", "time": "t"}})", 0,
                      nullptr, 1);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    ASSERT_FALSE(r.logs.empty());
    EXPECT_EQ(r.logs[0],
              "%TARNIX-W-ERR: <parse_json_config_by_categorie> bad type for integer value version_format (8)");
}
