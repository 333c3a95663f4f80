// The stand-in reads its settings through a cache of the environment: every
// change between two calls must be seen as getenv() would see it.
#include <KVTfeatures.h>
#include <lsyslog.h>

#include <cstring>
#include <string>

#include "env_var.h"
#include "platform_test.h"

namespace {

const char *text_or_null(const char *text)
{
    return text ? text : "(null)";
}

TEST(EnvVar, FollowsEveryChangeOfTheEnvironment)
{
    EnvGuard guard;
    unsetenv("TARNIX_TEST_VAR");
    platform::EnvVar var("TARNIX_TEST_VAR");
    const auto same_as_getenv = [&](const char *step) {
        // The shortcut never claims "unset" for a variable that is set.
        if (var.known_unset()) {
            EXPECT_EQ(std::getenv("TARNIX_TEST_VAR"), nullptr) << step;
        }
        EXPECT_STREQ(text_or_null(var.get()), text_or_null(std::getenv("TARNIX_TEST_VAR"))) << step;
        EXPECT_EQ(var.known_unset(), std::getenv("TARNIX_TEST_VAR") == nullptr) << step;
    };
    same_as_getenv("unset");
    setenv("TARNIX_TEST_VAR", "one", 1);
    same_as_getenv("added at the end");
    setenv("TARNIX_TEST_VAR", "two", 1);
    same_as_getenv("overwritten");
    // Many new names move the array; removing one before it shifts it down.
    for (int i = 0; i < 64; ++i)
        setenv(("TARNIX_TEST_OTHER_" + std::to_string(i)).c_str(), "x", 1);
    same_as_getenv("the array grown");
    unsetenv("TARNIX_TEST_OTHER_0");
    same_as_getenv("an earlier variable removed");
    setenv("TARNIX_TEST_VAR", "one", 1);
    same_as_getenv("an earlier text again");
    unsetenv("TARNIX_TEST_VAR");
    same_as_getenv("removed");
    setenv("TARNIX_TEST_VAR", "", 1);
    same_as_getenv("empty");
    // A putenv'd buffer is the environment's entry itself.
    static char entry[] = "TARNIX_TEST_VAR=abc";
    putenv(entry);
    same_as_getenv("put");
    std::memcpy(entry + std::strlen("TARNIX_TEST_VAR="), "xyz", 3);
    same_as_getenv("changed in place");
    // A longer name that starts with this one is another variable.
    unsetenv("TARNIX_TEST_VAR");
    setenv("TARNIX_TEST_VARIANT", "no", 1);
    same_as_getenv("only a longer name set");
    unsetenv("TARNIX_TEST_VARIANT");
    for (int i = 0; i < 64; ++i)
        unsetenv(("TARNIX_TEST_OTHER_" + std::to_string(i)).c_str());
    same_as_getenv("all removed");
}

// The settings the stand-in asks for at every call follow the variables between two calls.
TEST(EnvVar, SettingsChangeBetweenCalls)
{
    EnvGuard guard;
    EXPECT_EQ(feature_is_supported("MPLS"), 1);
    EnvGuard::set("TARNIX_FEATURES", "SFLOW");
    EXPECT_EQ(feature_is_supported("MPLS"), 0);
    EnvGuard::set("TARNIX_FEATURES", "SFLOW,MPLS");
    EXPECT_EQ(feature_is_supported("MPLS"), 1);
    unsetenv("TARNIX_FEATURES");
    EXPECT_EQ(feature_is_supported("MPLS"), 1);

    EXPECT_EQ(SYSLOG_flag_get(29, 0), 1);
    EnvGuard::set("TARNIX_LOG", "0");
    EXPECT_EQ(SYSLOG_flag_get(29, 0), 0);
    EnvGuard::set("TARNIX_LOG", "1");
    EXPECT_EQ(SYSLOG_flag_get(29, 0), 1);
    EnvGuard::set("TARNIX_LOG", "0");
    unsetenv("TARNIX_LOG");
    EXPECT_EQ(SYSLOG_flag_get(29, 0), 1);

    EnvGuard::set("TARNIX_PORT_LAYOUT", "gi:5");
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 5);
    EnvGuard::set("TARNIX_PORT_LAYOUT", "gi:4");
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 4);
    EnvGuard::set("TARNIX_PORTS_PER_UNIT", "7");
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 7);
    unsetenv("TARNIX_PORTS_PER_UNIT");
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 4);
}

}  // namespace
