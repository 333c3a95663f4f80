// The static addresses' keys parsed by the IPv4 printer serve the IPv6 printer
// of the same entry within one conversion: each entry still prints its own
// members, in their order, and nothing survives into the next conversion.
#include "interfaces/kinds_support.h"

using namespace kinds_test;

namespace {

std::string loopbacks(const std::string &ifaces)
{
    return doc(R"("loopbacks": {"loopback 1": {}, "loopback 2": {}})", ifaces);
}

}  // namespace

TEST(StaticAddrsKept, EachEntryAndEachConversionItsOwnKeys)
{
    struct Case {
        std::string ifaces, loopback1, loopback2;
    };
    // Converted one after the other: the second document has the first's shape,
    // so its nodes likely sit at the same addresses.
    const Case cases[] = {
        {R"("loopback 1": {"static-addrs": {"u1 2001:db8::1/64": {}, "10.0.0.1/24": {}, "2001:db8::2/64": {},
                                            "u2 10.0.1.1/24": {}}},
            "loopback 2": {"static-addrs": {"2001:db8::9/64": {}, "10.0.9.1/24": {}}})",
         "1 ip address 10.0.0.1/24\n1 ip address 10.0.1.1/24 unit 2\n"
         "1 ipv6 address 2001:db8::2/64\n1 ipv6 address 2001:db8::1/64 unit 1\n",
         "1 ip address 10.0.9.1/24\n1 ipv6 address 2001:db8::9/64\n"},
        {R"("loopback 1": {"static-addrs": {"2001:db8::5/64": {}, "u3 10.1.1.1/24": {}, "10.1.2.1/24": {},
                                            "u3 2001:db8::6/64": {}}},
            "loopback 2": {"static-addrs": {"10.0.9.2/24": {}, "2001:db8::a/64": {}}})",
         "1 ip address 10.1.2.1/24\n1 ip address 10.1.1.1/24 unit 3\n"
         "1 ipv6 address 2001:db8::5/64\n1 ipv6 address 2001:db8::6/64 unit 3\n",
         "1 ip address 10.0.9.2/24\n1 ipv6 address 2001:db8::a/64\n"},
    };
    for (const Case &c : cases) {
        const auto r = convert(loopbacks(c.ifaces));
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, block("interface loopback 1", c.loopback1) + block("interface loopback 2", c.loopback2) +
                              "0 \n");
    }
}

TEST(StaticAddrsKept, AFailingKeyFailsInTheWalkThatReachesIt)
{
    // The IPv4 walk reaches the bad prefix after printing its address.
    const auto r = convert(loopbacks(R"("loopback 1": {"static-addrs": {"2001:db8::5/64": {}, "10.1.1.1/24": {},
                                                                        "2001:db8::300/164": {}}})"));
    EXPECT_EQ(r.rc, -1);
    ASSERT_FALSE(r.logs.empty());
    EXPECT_EQ(r.logs[0], "%TARNIX-W-ERR: <print_static_addrs> network_ip_parse_prefix_version failed for "
                         "'2001:db8::300/164'");
    // The next conversion of a sound entry is not disturbed by the failed one.
    const auto next = convert(loopbacks(R"("loopback 2": {"static-addrs": {"2001:db8::5/64": {}}})"));
    EXPECT_EQ(next.rc, 0);
    EXPECT_EQ(next.text, "0 interface loopback 1\n0 exit\n" +
                             block("interface loopback 2", "1 ipv6 address 2001:db8::5/64\n") + "0 \n");
}

TEST(StaticAddrsKept, AFaultIsMetWhereTheWalkReachesIt)
{
    struct Case {
        std::string addrs, lines, log;
    };
    const Case cases[] = {
        // The first pass splits a primary's key before it tests the next member.
        {R"("u1 ": {}, "10.0.0.1/24": "x")", "",
         "%TARNIX-W-ERR: <print_static_addrs> KVTobject_obj_name_with_unit_parse failed"},
        // A secondary's key waits for its pass; the next member is no object.
        {R"("u1 ": {"secondary": true}, "10.0.0.1/24": "x")", "",
         "%TARNIX-W-ERR: <print_static_addrs> bad type for object value 10.0.0.1/24 (16)"},
        // The secondaries' pass meets the bad key after the primaries printed.
        {R"("10.0.0.2/24": {"secondary": true}, "10.0.0.1/24": {}, "u2 10.0.0.300/24": {"secondary": true})",
         "1 ip address 10.0.0.1/24\n1 ip address 10.0.0.2/24 secondary\n",
         "%TARNIX-W-ERR: <print_static_addrs> network_ip_parse_prefix_version failed for '10.0.0.300/24'"},
    };
    for (const Case &c : cases) {
        const auto r = convert(loopbacks(R"("loopback 1": {"static-addrs": {)" + c.addrs + "}}"));
        EXPECT_EQ(r.rc, -1) << c.addrs;
        EXPECT_EQ(r.text, "0 interface loopback 1\n" + c.lines) << c.addrs;
        ASSERT_FALSE(r.logs.empty()) << c.addrs;
        EXPECT_EQ(r.logs[0], c.log) << c.addrs;
    }
}

TEST(StaticAddrsKept, EachKindOfMemberPrintsInItsOwnPassAndEntry)
{
    struct Case {
        std::string ifaces, loopback1, loopback2;
    };
    const Case cases[] = {
        // Secondaries only: the primaries' passes print nothing.
        {R"("loopback 1": {"static-addrs": {"u2 10.0.0.2/24": {"secondary": true},
                                            "10.0.0.3/24": {"secondary": true}}})",
         "1 ip address 10.0.0.3/24 secondary\n1 ip address 10.0.0.2/24 secondary unit 2\n", ""},
        // Members with a unit only, of both families.
        {R"("loopback 1": {"static-addrs": {"u1 2001:db8::1/64": {}, "u3 10.0.0.1/24": {}, "u2 10.0.0.2/24": {}}})",
         "1 ip address 10.0.0.1/24 unit 3\n1 ip address 10.0.0.2/24 unit 2\n1 ipv6 address 2001:db8::1/64 unit 1\n",
         ""},
        // IPv6 addresses have no secondaries: a marked one prints unmarked.
        {R"("loopback 1": {"static-addrs": {"2001:db8::1/64": {"secondary": true}, "10.0.0.1/24": {}}})",
         "1 ip address 10.0.0.1/24\n1 ipv6 address 2001:db8::1/64\n", ""},
        // The next entry without addresses takes nothing of the one before it.
        {R"("loopback 1": {"static-addrs": {"2001:db8::1/64": {}}}, "loopback 2": {"ipv6-enable": true})",
         "1 ipv6 address 2001:db8::1/64\n", "1 ipv6 enable\n"},
        // Nor does an entry whose addresses are all of the other family.
        {R"("loopback 1": {"static-addrs": {"2001:db8::1/64": {}}},
            "loopback 2": {"static-addrs": {"10.0.0.1/24": {}}})",
         "1 ipv6 address 2001:db8::1/64\n", "1 ip address 10.0.0.1/24\n"},
    };
    for (const Case &c : cases) {
        const auto r = convert(loopbacks(c.ifaces));
        EXPECT_EQ(r.rc, 0) << c.ifaces;
        EXPECT_EQ(r.text, block("interface loopback 1", c.loopback1) + block("interface loopback 2", c.loopback2) +
                              "0 \n")
            << c.ifaces;
    }
}
