// The slot tables of the numbered tunnels: the SoftGRE table is built only
// for a document that holds SoftGRE tunnels, yet without them "subs" is still
// walked and every SoftGRE sub-interface's index checked; each tunnel's
// sub-interfaces follow it in document order.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

TEST(TunnelSlots, SubsCheckedWithoutAnySoftgreTunnel)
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

TEST(TunnelSlots, EachTunnelsSubsInDocumentOrder)
{
    // Interleaved, out of numeric order, GRE and SoftGRE mixed: each tunnel's own in document order after it.
    const test::Result r = test::convert(
        R"({"tunnels": {"gres": {"gre 2": {}, "gre 1": {}}, "softgres": {"softgre 4": {}},
            "subs": {"gre 2.5": {"mtu": 25}, "softgre 4.2": {"mtu": 42}, "gre 1.9": {"mtu": 19},
                     "gre 2.1": {"mtu": 21}, "softgre 4.1": {"mtu": 41}, "gre 1.3": {"mtu": 13}}}})");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, section(block("gre 1", "") + block("gre 1.9", "1 mtu 19\n") + block("gre 1.3", "1 mtu 13\n") +
                              block("gre 2", "") + block("gre 2.5", "1 mtu 25\n") + block("gre 2.1", "1 mtu 21\n") +
                              block("softgre 4", "") + block("softgre 4.2", "1 mtu 42\n") +
                              block("softgre 4.1", "1 mtu 41\n")));
    EXPECT_TRUE(r.logs.empty());
}
