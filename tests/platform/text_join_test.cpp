// KVTconfig_snprintf joins plain "%s"/"%d" pieces itself: its text and its
// refusals must be those of snprintf at every buffer size.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "KVTconfig.h"

namespace {

// join(buffer, size, cursor) calls KVTconfig_snprintf, reference(text, size)
// snprintf, both with the same format and arguments.
template <typename Join, typename Reference>
void expect_as_snprintf(Join join, Reference reference, const char *what)
{
    char whole[128];
    const int length = reference(whole, sizeof whole);
    ASSERT_GE(length, 0);
    // Room for less than the text, exactly the text, and more, after a head already written.
    for (size_t room = 1; room <= static_cast<size_t>(length) + 2; ++room) {
        char buffer[160];
        std::memset(buffer, 'z', sizeof buffer);
        std::memcpy(buffer, "head", 5);
        char *end = join(buffer, 4 + room, buffer + 4);
        if (room > static_cast<size_t>(length)) {
            ASSERT_EQ(end, buffer + 4 + length) << what << " room " << room;
            EXPECT_EQ(std::string(buffer), std::string("head") + whole) << what;
        } else {
            EXPECT_EQ(end, nullptr) << what << " room " << room;
            EXPECT_STREQ(buffer, "head") << what << " room " << room;
        }
    }
}

#define EXPECT_AS_SNPRINTF(...)                                                                                 \
    expect_as_snprintf([](char *b, size_t n, char *c) { return KVTconfig_snprintf(b, n, c, __VA_ARGS__); },     \
                       [](char *w, size_t n) { return std::snprintf(w, n, __VA_ARGS__); }, #__VA_ARGS__)

TEST(TextJoin, PlainPiecesAsSnprintf)
{
    EXPECT_AS_SNPRINTF("plain text");
    EXPECT_AS_SNPRINTF("%s", "");
    EXPECT_AS_SNPRINTF(" track %d", 0);
    EXPECT_AS_SNPRINTF(" %d", INT_MIN);
    EXPECT_AS_SNPRINTF(" %d", INT_MAX);
    EXPECT_AS_SNPRINTF("%d%d", -1, 22);
    EXPECT_AS_SNPRINTF("%s %s", "wan", "load-balance");
    EXPECT_AS_SNPRINTF("100%% %s%%", "sure");
    EXPECT_AS_SNPRINTF("vrf %s ", "blue");
    // Other conversions are left to vsnprintf.
    EXPECT_AS_SNPRINTF("%u-%x-%5s-%-3d|", 4000000000u, 255u, "ab", 7);
    EXPECT_AS_SNPRINTF("%s %c %ld", "mix", 'q', 1234567890123L);
}

}  // namespace
