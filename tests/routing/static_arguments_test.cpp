// A null pointer argument of any of the static-route, multipath, VRF, track and
// multi-WAN entry points: the PTR_IS_NULL line naming it, and -1.
#include <functional>

#include "routing/static_support.h"

using namespace static_test;

TEST(StaticEntryPoints, NullArgumentsAreRefused)
{
    // A document with one member, so that doc->child is not null: the multi-WAN calls take that
    // member as their usable argument, while the other calls take the whole object.
    Json doc = parse(R"({"x": {}})");
    const cJSON *node = doc.get();
    const cJSON *member = doc->child;
    int flag = 0;
    // The capture's callback stands where the call passes one.
    const config_print_cb cb = test::Capture::print;
    using Call = std::function<int(void *)>;
    // Each case passes null for the argument it names and usable values for the rest, so the
    // refusal can come from that one alone. The exception is the third argument of
    // parse_tracking_tracks, null in both of its cases: it holds the conditions, and tracks print
    // without them.
    struct Case {
        const char *func, *argument;
        Call run;
    } cases[] = {
        {"parse_static_routing", "routing",
         [&](void *c) { return parse_static_routing(0, nullptr, 1, 0, cb, c, &flag); }},
        {"parse_static_routing", "print_func",
         [&](void *c) { return parse_static_routing(0, node, 1, 0, nullptr, c, &flag); }},
        {"parse_static_routing", "is_printed",
         [&](void *c) { return parse_static_routing(0, node, 1, 0, cb, c, nullptr); }},
        {"parse_static_multipath_routing", "routing",
         [&](void *c) { return parse_static_multipath_routing(0, nullptr, 1, 0, cb, c, &flag); }},
        {"parse_static_multipath_routing", "print_func",
         [&](void *c) { return parse_static_multipath_routing(0, node, 1, 0, nullptr, c, &flag); }},
        {"parse_static_multipath_routing", "is_printed",
         [&](void *c) { return parse_static_multipath_routing(0, node, 1, 0, cb, c, nullptr); }},
        {"parse_vrfs", "vrfs", [&](void *c) { return parse_vrfs(0, nullptr, 0, cb, c); }},
        {"parse_vrfs", "print_func", [&](void *c) { return parse_vrfs(0, node, 0, nullptr, c); }},
        {"parse_tracking_tracks", "tracks_json",
         [&](void *c) { return parse_tracking_tracks(0, nullptr, nullptr, cb, c); }},
        {"parse_tracking_tracks", "print_func",
         [&](void *c) { return parse_tracking_tracks(0, node, nullptr, nullptr, c); }},
        {"parse_wan_target_list", "target_list",
         [&](void *c) { return parse_wan_target_list(0, nullptr, cb, c, 0); }},
        {"parse_wan_target_list", "print_func",
         [&](void *c) { return parse_wan_target_list(0, member, nullptr, c, 0); }},
        {"parse_wan_rule", "rule", [&](void *c) { return parse_wan_rule(0, nullptr, cb, c, 0); }},
        {"parse_wan_rule", "print_func",
         [&](void *c) { return parse_wan_rule(0, member, nullptr, c, 0); }},
    };
    for (const Case &c : cases) {
        // The callback offered by call is ignored, because a case must be able to pass null in its
        // place. The cookie does go through, so anything a case printed would land in this
        // capture.
        const test::Result r = call([&](config_print_cb, void *cookie) { return c.run(cookie); });
        expect_missing(r, c.argument, c.func);
        // Neither output nor a failure chain may accompany the refusal: the null has to be met
        // before any work on the other arguments.
        EXPECT_EQ(r.text, "") << c.func << " " << c.argument;
        EXPECT_TRUE(r.logs.empty()) << c.func << " " << c.argument;
    }
}
