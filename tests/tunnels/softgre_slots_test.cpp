// The SoftGRE step builds its table of slots only for a document that holds
// SoftGRE tunnels; without them it still walks "subs" and checks every
// SoftGRE sub-interface's index.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

TEST(SoftgreSlots, SubsCheckedWithoutAnySoftgreTunnel)
{
    for (const char *tunnels : {R"("subs": {"softgre 8161.1": {}})",
                                R"("softgres": {}, "subs": {"softgre 2.1": {"mtu": 1}, "softgre 8161.1": {}})"}) {
        const test::Result r = test::convert(std::string(R"({"tunnels": {)") + tunnels + "}}");
        EXPECT_EQ(r.rc, -1) << tunnels;
        EXPECT_EQ(r.text, "") << tunnels;
        EXPECT_EQ(r.logs, std::vector<std::string>{step_failed("cJSON_Parse tunnels failed")}) << tunnels;
        ASSERT_EQ(r.syslogs.size(), 1u) << tunnels;
        EXPECT_NE(r.syslogs[0].find("OUT_OF_RANGE check failed: softgre_idx is really out of range (0 "),
                  std::string::npos)
            << r.syslogs[0];
    }
    // Sub-interfaces of SoftGRE tunnels that do not exist are dropped; GRE ones still print.
    const test::Result r = test::convert(
        R"({"tunnels": {"gres": {"gre 1": {}}, "subs": {"softgre 3.1": {"mtu": 1}, "gre 1.1": {"mtu": 2}}}})");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, section(block("gre 1", "") + block("gre 1.1", "1 mtu 2\n")));
    EXPECT_TRUE(r.logs.empty());
}
