// Every line of the example configuration, headers included, answered with
// a stop and with failures: a stop returns 1 at once, any other answer fails
// the conversion after the print error line, and no line follows either but
// the closing empty line of the BGP instances, which follows a failed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "support/capture.h"

namespace {

std::string example()
{
    std::ifstream in(std::string(TARNIX_SOURCE_DIR) + "/examples/router.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The callback calls a capture holds: each begins its line with the level.
// (A format that ends in its own newline, the archive's closing line, adds
// a bare line end that is no call of its own.)
size_t lines_of(const std::string &text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        count += text[at] >= '0' && text[at] <= '9';
        if (text.find('\n', at) == std::string::npos)
            break;
    }
    return count;
}

}  // namespace

TEST(Answers, EveryLineOfTheExampleInEveryCategory)
{
    test::Env features("TARNIX_FEATURES", nullptr), layout("TARNIX_PORT_LAYOUT", nullptr),
        ports("TARNIX_PORTS_PER_UNIT", nullptr);
    const std::string document = example();
    const std::string bgp_failed = "%TARNIX-W-ERR: <print_routing_bgps> can't parse routing bgp\n";
    const std::string bgp_closing = "0 \n";
    // Every identifier, those that select nothing included.
    for (int category = 0; category <= 170; ++category) {
        // The object groups step selects no kind for these two and fails
        // whatever the document (tests/security/object_groups_test.cpp).
        if (category == 83 || category == 84)
            continue;
        const test::Result whole = test::convert(document, category, nullptr, 1);
        ASSERT_EQ(whole.rc, 0) << category;
        const size_t count = lines_of(whole.text);
        for (size_t at = 0; at < count; ++at) {
            for (const int answer : {1, -1, 2}) {
                test::Result r = test::convert(document, category, nullptr, 1, static_cast<int>(at), answer);
                const std::string where = "category " + std::to_string(category) + ", line " + std::to_string(at) +
                                          ", answer " + std::to_string(answer);
                EXPECT_EQ(r.rc, answer == 1 ? 1 : -1) << where;
                if (std::find(r.logs.begin(), r.logs.end(), bgp_failed) != r.logs.end()) {
                    ASSERT_TRUE(r.text.ends_with(bgp_closing)) << where;
                    r.text.resize(r.text.size() - bgp_closing.size());
                }
                EXPECT_EQ(r.text, whole.text.substr(0, r.text.size())) << where;
                EXPECT_EQ(lines_of(r.text), at + 1) << where;
                if (answer == 1) {
                    EXPECT_TRUE(r.logs.empty()) << where;
                } else {
                    ASSERT_FALSE(r.logs.empty()) << where;
                    EXPECT_TRUE(r.logs[0].find("> print error") != std::string::npos ||
                                r.logs[0].find("> print_func failed") != std::string::npos)
                        << where << ": " << r.logs[0];
                }
            }
        }
    }
}
