// The alarm table and the alarm code sets.
#include "alarm.h"
#include "platform_test.h"

namespace {

// The count is filled in before the clear. BitsOfASet checks that a later clear leaves it as it
// was.
KVTconfig_bf_alarms_t empty_set()
{
    KVTconfig_bf_alarms_t set;
    set.count = KVTCONFIG_ALARMS_CODES_COUNT;
    KVTconfig_bf_base_clear_all(&set);
    return set;
}

std::vector<unsigned> codes_of(const KVTconfig_bf_alarms_t &set)
{
    std::vector<unsigned> codes;
    // Runs on to 129, past 112, the highest code that can be set, so a stray bit just above the
    // range would show. Codes come out ascending, and expected lists must be written in that
    // order.
    for (unsigned code = 0; code < 130; ++code)
        if (KVTconfig_bf_base_get_bit(&set, code))
            codes.push_back(code);
    return codes;
}

TEST(Alarms, TableAnswers)
{
    struct Case {
        alarm_code_t code;
        int supported, group;
        const char *name, *group_name;
    };
    // Code 3 is a group code, so both of its names agree. Code 10 has a name and a group but is
    // unsupported, 26 is supported without a name, and 11 and 113 answer 0 and empty strings
    // throughout.
    const Case cases[] = {
        {3, 1, 1, "environment", "environment"}, {4, 1, 0, "fan-failure", "environment"},
        {10, 0, 0, "temperature-phy", "environment"}, {26, 1, 0, "", "system"},
        {41, 0, 0, "", "interfaces"}, {112, 1, 0, "license-expiry", "services"},
        {11, 0, 0, "", ""}, {113, 0, 0, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(alarm_is_supported(c.code), c.supported) << c.code;
        EXPECT_EQ(alarm_code_is_group_code(&c.code), c.group) << c.code;
        EXPECT_STREQ(alarm_name_get(&c.code), c.name) << c.code;
        EXPECT_STREQ(alarm_group_name_get(&c.code), c.group_name) << c.code;
    }
    // EXPECT_STREQ tells a null pointer from "", so these lines demand a real empty string for a
    // null code.
    EXPECT_STREQ(alarm_name_get(nullptr), "");
    EXPECT_STREQ(alarm_group_name_get(nullptr), "");
    EXPECT_EQ(alarm_code_is_group_code(nullptr), 0);
}

TEST(Alarms, BitsOfASet)
{
    KVTconfig_bf_alarms_t set = empty_set();
    EXPECT_EQ(KVTconfig_bf_base_set_bit(&set, 0), 0);
    EXPECT_EQ(KVTconfig_bf_base_set_bit(&set, 112), 0);
    EXPECT_EQ(KVTconfig_bf_base_set_bit(&set, 113), -1);
    EXPECT_EQ(KVTconfig_bf_base_set_bit(nullptr, 1), -1);
    // Neither refused call above may leave a trace: bit 113 would show here, because codes_of
    // reads beyond it.
    EXPECT_EQ(codes_of(set), (std::vector<unsigned>{0, 112}));
    EXPECT_EQ(KVTconfig_bf_base_get_bit(nullptr, 1), 0);
    KVTconfig_bf_base_clear_all(&set);
    EXPECT_TRUE(codes_of(set).empty());
    EXPECT_EQ(set.count, KVTCONFIG_ALARMS_CODES_COUNT);
}

TEST(Alarms, CodeListsAddToTheSet)
{
    struct Case {
        const char *text;
        int rc;
        std::vector<unsigned> codes;  // after 41 was set
    };
    // Bit 41 is set beforehand and must survive each parse, good or bad. Commas and spaces both
    // separate, empty items are skipped, and 21-23 includes both ends. A failure does not roll
    // back: "4,x" returns -1 but leaves 4 set.
    const std::vector<Case> cases = {
        {"", 0, {41}},
        {"  ,, ", 0, {41}},
        {"4,5,21-23 42", 0, {4, 5, 21, 22, 23, 41, 42}},
        {"112", 0, {41, 112}},
        {"113", -1, {41}},
        {"5-3", -1, {41}},
        {"4,x", -1, {4, 41}},
        {"-4", -1, {41}},
        {"4-", -1, {41}},
        {"4;5", -1, {41}},
        {"99999999999999999999", -1, {41}},
    };
    for (const Case &c : cases) {
        KVTconfig_bf_alarms_t set = empty_set();
        KVTconfig_bf_base_set_bit(&set, 41);
        EXPECT_EQ(KVTconfig_bf_alarms_parse_by_codes_str(&set, c.text), c.rc) << c.text;
        EXPECT_EQ(codes_of(set), c.codes) << c.text;
    }
    KVTconfig_bf_alarms_t set = empty_set();
    EXPECT_EQ(KVTconfig_bf_alarms_parse_by_codes_str(&set, nullptr), -1);
    EXPECT_EQ(KVTconfig_bf_alarms_parse_by_codes_str(nullptr, "1"), -1);
}

}  // namespace
