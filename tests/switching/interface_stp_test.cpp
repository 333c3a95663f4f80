// The interface spanning-tree printer, called directly.
#include "interfaces/iface_support.h"

using namespace iface_test;

namespace {

// The caller keeps the frame, so it can set the state of the block beforehand and check afterwards
// what the printer changed in it.
test::Result stp(const char *json, Frame &frame, int answer_at = -1, int answer = 0)
{
    auto node = parse(json);
    return run(
        [&](config_print_cb cb, void *cookie) {
            // The level and both flags go in by pointer, because the printer changes them when it
            // opens the interface block.
            return parse_interface_stp(&frame.level, node.get(), cb, cookie, &frame.is_printed, kHeader, &frame.outer);
        },
        answer_at, answer);
}

// For tests that need only the result. Each call gets a new frame with a closed block at level 0,
// so no state passes from one call to the next.
test::Result stp(const char *json, int answer_at = -1, int answer = 0)
{
    Frame frame;
    return stp(json, frame, answer_at, answer);
}

// The three lines of a failed instance walk, from `first` on.
std::vector<std::string> mst_chain(std::vector<std::string> lines, int first = 1)
{
    // From the innermost caller to the outermost, which is the order of the log.
    const std::string chain[] = {log("parse_iface_mst_instances", "can't parse iface mst instance\n"),
                                 log("parse_iface_mst", "can't parse iface mst instances\n"),
                                 log("parse_interface_stp", "can't parse interface mst\n")};
    // first counts from 1. With 2 the "mst instance" line is left out, as when the walk over the
    // instances finds the error itself; with 3 only the line of parse_interface_stp would remain.
    for (int i = first - 1; i < 3; ++i)
        lines.push_back(chain[i]);
    return lines;
}

}  // namespace

// The lines follow the printer's order and not the document's: "portfast" is the first key but
// comes out after the port priority. A false boolean gives the "no" form, and the empty "instance
// 3" gives no line.
TEST(InterfaceStp, KeyTable)
{
    // With nullptr the lines for "bpduguard" and "mst" are printed; with an empty string, as in
    // the Features test, they are not. So it has to be set before the call.
    test::Env features("TARNIX_FEATURES", nullptr);
    Frame frame;
    auto r = stp(R"({"portfast": false, "priority": "128", "link-type": "point-to-point", "bpduguard": true,
                     "guard-root": false, "disable": true, "cost": 20000, "bpdu-mode": "filtering",
                     "mst": {"instances": {"instance 1": {"port-priority": "16", "cost": 200},
                                           "instance 2": {"cost": 300}, "instance 3": {}}}})",
                 frame);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kHeaderLine +
                          "1 spanning-tree bpdu filtering\n1 spanning-tree cost 20000\n1 spanning-tree disable\n"
                          "1 no spanning-tree guard root\n1 spanning-tree bpduguard\n"
                          "1 spanning-tree link-type point-to-point\n1 spanning-tree port-priority 128\n"
                          "1 no spanning-tree portfast\n1 spanning-tree mst 1 port-priority 16\n"
                          "1 spanning-tree mst 1 cost 200\n1 spanning-tree mst 2 cost 300\n");
    // The caller's level rose with the header.
    EXPECT_EQ(frame.level, 1);
    EXPECT_EQ(frame.outer, 1);
}

TEST(InterfaceStp, Features)
{
    test::Env features("TARNIX_FEATURES", "");
    // Without the features "bpduguard" and "mst" are ignored whatever their type.
    auto r = stp(R"({"bpduguard": "x", "mst": 5, "portfast": true})");
    // Success shows that the two keys are skipped before their types are checked: with the
    // features on, an "mst" that is no object fails.
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kHeaderLine + "1 spanning-tree portfast\n");
}

// Without a header and its flags there is no block to open, so the line is printed at the caller's
// level and the level stays 2.
TEST(InterfaceStp, WithoutABlock)
{
    auto node = parse(R"({"portfast": true})");
    int level = 2;
    auto r = run([&](config_print_cb cb, void *cookie) {
        return parse_interface_stp(&level, node.get(), cb, cookie, nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "2 spanning-tree portfast\n");
    EXPECT_EQ(level, 2);
}

TEST(InterfaceStp, MstHeaderLeavesTheSectionFlag)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    Frame frame;
    auto r = stp(R"({"mst": {"instances": {"instance 4": {"cost": 1}}}})", frame);
    EXPECT_EQ(r.text, kHeaderLine + "1 spanning-tree mst 4 cost 1\n");
    // The block is marked as opened, but the outer flag stays 0. In KeyTable, where a plain key
    // opens the block, that flag becomes 1.
    EXPECT_EQ(frame.is_printed, 1);
    EXPECT_EQ(frame.outer, 0);
    // An open block at level 0 keeps the lines at level 1.
    Frame open{0, 1, 0};
    r = stp(R"({"cost": 5})", open);
    // The header is not printed again, since the flag says that the block is already open.
    EXPECT_EQ(r.text, "1 spanning-tree cost 5\n");
    // An instance with nothing to print leaves the block closed.
    Frame closed;
    r = stp(R"({"mst": {"instances": {"instance 4": {}}}})", closed);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(closed.is_printed, 0);
}

// The header is printed only together with the first real line. A failure before that line leaves
// the text empty, while one in "instance 2" keeps the header and the line of "instance 1".
TEST(InterfaceStp, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // A key like "inst 1", which does not name an instance, gives only the chain of callers, with
    // no line about the key itself. Port priority "17" has the right type but is refused as a
    // value.
    struct Case {
        const char *json;
        std::string text;
        std::vector<std::string> logs;
    } cases[] = {
        {R"({"bpdu-mode": 1})", "", {log("parse_interface_stp", "bad type for string value bpdu-mode (8)")}},
        {R"({"cost": "1"})", "", {log("parse_interface_stp", "bad type for integer value cost (16)")}},
        {R"({"portfast": 1})", "", {log("parse_interface_stp", "bad type for boolean value portfast (8)")}},
        {R"({"mst": []})", "", {log("parse_interface_stp", "bad type for object value mst (32)")}},
        {R"({"mst": {"instances": 1}})", "",
         {log("parse_interface_stp", "bad type for object value instances (8)"),
          log("parse_interface_stp", "can't parse interface mst\n")}},
        {R"({"mst": {"instances": {"instance 1": {"cost": 1}, "instance 2": 5}}})",
         kHeaderLine + "1 spanning-tree mst 1 cost 1\n",
         mst_chain({log("parse_iface_mst_instances", "bad type for object value instance 2 (8)")}, 2)},
        {R"({"mst": {"instances": {"inst 1": {"cost": 1}}}})", "", mst_chain({})},
        {R"({"mst": {"instances": {"instance 1": {"port-priority": 16}}}})", "",
         mst_chain({log("parse_iface_mst_instances", "bad type for string value port-priority (8)")})},
        {R"({"mst": {"instances": {"instance 1": {"port-priority": "17"}}}})", "",
         mst_chain({log("parse_iface_mst_instances", "KVTconfig_interfaces_stp_priority_parse failed")})},
        {R"({"mst": {"instances": {"instance 1": {"cost": "1"}}}})", "",
         mst_chain({log("parse_iface_mst_instances", "bad type for integer value cost (16)")})},
    };
    for (const Case &c : cases) {
        auto r = stp(c.json);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
        EXPECT_EQ(r.logs, c.logs) << c.json;
    }
    // This prints three lines: the header at position 0, portfast at 1 and the instance cost at 2.
    const char *json = R"({"portfast": true, "mst": {"instances": {"instance 1": {"cost": 1}}}})";
    auto r = stp(json, 2, 2);
    EXPECT_EQ(r.rc, -1);
    // The print error is reported by the walk over the instances, so the chain starts at its
    // second line.
    EXPECT_EQ(logs_of(r), mst_chain({print_error("parse_iface_mst_instances")}, 2));
    // The same position with a stop: 1 comes back through all the nested calls and nothing is
    // logged.
    r = stp(json, 2, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.logs.empty());
    // Portfast is printed by parse_interface_stp itself, so its print error stands alone, without
    // a chain.
    r = stp(json, 1, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("parse_interface_stp")});
    // These four pointers are required. The last three arguments are null in each call and are not
    // what is reported, as WithoutABlock shows that they may be absent.
    for (const char *missing : {"num_space", "if_stp_json", "print_func", "cookie"}) {
        auto node = parse("{}");
        int level = 0;
        const std::string name = missing;
        r = run([&](config_print_cb cb, void *cookie) {
            // The name picks the one argument that becomes null; the others stay valid, so the
            // error can only be about that one.
            return parse_interface_stp(name == "num_space" ? nullptr : &level, name == "if_stp_json" ? nullptr : node.get(),
                                       name == "print_func" ? nullptr : cb, name == "cookie" ? nullptr : cookie, nullptr,
                                       nullptr, nullptr);
        });
        expect_missing(r, missing);
    }
}
