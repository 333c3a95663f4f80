// Dot-decimal ids, OSPF summary keys, BFD neighbour keys and the match type words.
#include <cstring>

#include "platform_test.h"

namespace {

TEST_F(Platform, DotDecimal)
{
    const std::pair<const char *, long long> cases[] = {
        {"0.0.0.0", 0}, {"0.0.0.10", 10}, {"1.2.3.4", 0x01020304}, {"255.255.255.255", 0xFFFFFFFFLL},
        {"10", 10}, {"4294967295", 0xFFFFFFFFLL}, {"001.2.3.4", 0x01020304},
        {"4294967296", -1}, {"256.0.0.0", -1}, {"1.2.3", -1}, {"1.2.3.4.5", -1}, {"1..2.3", -1}, {"a.b.c.d", -1},
        {"1.2.3.4 ", -1}, {"", -1}, {"-1", -1}, {"0001.2.3.4", -1},
    };
    for (const auto &[text, want] : cases) {
        KVTconfig_dot_decimal_t value;
        KVTconfig_init_dot_decimal(&value);
        // No accepted row expects 77, so finding it after a refusal proves that the parser left
        // the output alone.
        value.value = 77;
        const int rc = KVTconfig_dot_decimal_parse(text, &value);
        if (want < 0) {
            EXPECT_EQ(rc, -1) << text;
            EXPECT_EQ(value.value, 77u) << text;
        } else {
            EXPECT_EQ(rc, 0) << text;
            EXPECT_EQ(value.value, static_cast<uint32_t>(want)) << text;
        }
    }
    // 2 and 10 tell a numeric comparison from a textual one, which would put "10" first.
    KVTconfig_dot_decimal_t a{2}, b{10};
    EXPECT_EQ(KVTconfig_dot_decimal_cmp(&a, &b), -1);
    EXPECT_EQ(KVTconfig_dot_decimal_cmp(&b, &a), 1);
    EXPECT_EQ(KVTconfig_dot_decimal_cmp(&a, &a), 0);
    // A null operand yields 0, the same answer as for equal ids, so 0 alone does not prove that
    // both ids exist.
    EXPECT_EQ(KVTconfig_dot_decimal_cmp(nullptr, &a), 0);
    EXPECT_EQ(KVTconfig_dot_decimal_parse(nullptr, &a), -1);
}

TEST_F(Platform, OspfSummaryKey)
{
    KVTconfig_dot_decimal_t area{};
    network_ip_prefix_t prefix;
    network_ip_prefix_init(&prefix);
    ASSERT_EQ(KVTconfig_routing_ospf_summary_parse("0.0.0.1 10.1.0.0/16", &area, &prefix), 0);
    EXPECT_EQ(area.value, 1u);
    char text[NETWORK_IP_PREFIX_TEXT_SIZE];
    ASSERT_EQ(network_ip_stringize_prefix(&prefix, text, sizeof text), 0);
    EXPECT_STREQ(text, "10.1.0.0/16");
    for (const char *bad : {"10.1.0.0/16", "0.0.0.1  10.1.0.0/16", "0.0.0.1 10.1.0.0/16 x", "x 10.1.0.0/16",
                            "0.0.0.1 10.1.0.0", ""}) {
        area.value = 9;
        EXPECT_EQ(KVTconfig_routing_ospf_summary_parse(bad, &area, &prefix), -1) << bad;
        EXPECT_EQ(area.value, 9u) << bad;
    }
}

TEST_F(Platform, BfdNeighborKey)
{
    // The word "vrf" before the name is optional. The names "default" and "1" both come out as the
    // empty VRF name, just like a key with no VRF at all.
    struct Case {
        const char *key;
        int version;
        const char *vrf;
    } cases[] = {
        {"10.0.0.1", 1, ""},       {"2001:db8::1", 2, ""},       {"10.0.0.1 red", 1, "red"},
        {"10.0.0.1 vrf red", 1, "red"}, {"10.0.0.1 default", 1, ""}, {"10.0.0.1 vrf 1", 1, ""},
    };
    for (const Case &c : cases) {
        KVTconfig_bfd_neighbor_t record{};
        ASSERT_EQ(KVTconfig_bfd_neighbor_name_parse(c.key, &record), 0) << c.key;
        EXPECT_EQ(record.address.version, c.version) << c.key;
        EXPECT_STREQ(record.vrf, c.vrf) << c.key;
    }
    // The last key has a 34-character VRF name, which must be refused, not cut short.
    for (const char *bad : {"host", "10.0.0.1 a b", "10.0.0.1 red x", "10.0.0.1  red", "",
                            "10.0.0.1 vrf 0123456789012345678901234567890123"}) {
        KVTconfig_bfd_neighbor_t record{};
        EXPECT_EQ(KVTconfig_bfd_neighbor_name_parse(bad, &record), -1) << bad;
    }
    EXPECT_EQ(KVTconfig_bfd_neighbor_name_parse("10.0.0.1", nullptr), -1);
}

TEST_F(Platform, MatchTypeWords)
{
    EXPECT_EQ(KVTconfig_match_int_type_parse("value"), 0);
    EXPECT_EQ(KVTconfig_match_int_type_parse("regexp"), 1);
    EXPECT_EQ(KVTconfig_match_int_type_parse("exact"), -1);
    EXPECT_EQ(KVTconfig_match_int_type_parse(nullptr), -1);
    const char *const as_path[] = {"value", "origin", "contains", "begins-with", "ends-with", "regexp", "exact"};
    // The array index is the expected code. Unknown words and null give 7, one past the last code,
    // while the other parsers here answer -1.
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(KVTconfig_match_bgp_as_path_type_parse(as_path[code]), code);
    EXPECT_EQ(KVTconfig_match_bgp_as_path_type_parse("Value"), 7);
    EXPECT_EQ(KVTconfig_match_bgp_as_path_type_parse(nullptr), 7);
    EXPECT_EQ(KVTconfig_match_bgp_community_type_parse("regexp"), 1);
    EXPECT_EQ(KVTconfig_match_bgp_community_type_parse("contains"), -1);
    EXPECT_EQ(KVTconfig_match_bgp_extcommunity_type_parse("value"), 0);
    EXPECT_EQ(KVTconfig_match_bgp_extcommunity_type_parse(""), -1);
}

}  // namespace
