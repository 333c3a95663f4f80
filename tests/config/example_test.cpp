// The example configuration converts to exactly the text kept beside the
// tests: a change anywhere in the printers that alters a line shows here.
// When the example grows, regenerate the text with
//   build/tools/tarnix-convert --header examples/router.json tests/golden/router.txt
// and read the difference before committing it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/capture.h"

namespace {

std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Example, ConvertsToItsGoldenText)
{
    // The platform as the example assumes it: every feature, the default port layout.
    test::Env features("TARNIX_FEATURES", nullptr), layout("TARNIX_PORT_LAYOUT", nullptr),
        ports("TARNIX_PORTS_PER_UNIT", nullptr);
    char dir[] = "/tmp/tarnix-example-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string text = std::string(dir) + "/router.txt";
    const std::string json = std::string(TARNIX_SOURCE_DIR) + "/examples/router.json";

    test::clear_logs();
    EXPECT_EQ(convert_json_config_to_text_config(json.c_str(), text.c_str(), 1), 0);
    EXPECT_TRUE(test::log_lines().empty());
    EXPECT_EQ(slurp(text), slurp(std::string(TARNIX_SOURCE_DIR) + "/tests/golden/router.txt"));
    unlink(text.c_str());
    rmdir(dir);
}
