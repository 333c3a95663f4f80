// The security calls of the stand-in: the unit-set iterator and the
// content-filter category plug-in.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <KVTconfig.h>

#include <string>
#include <vector>

namespace {

// The (unit, index) pairs a walk visits when every slot is taken.
std::vector<std::pair<int, unsigned int>> walk(std::uint8_t set, unsigned int total, unsigned int per_unit,
                                               unsigned int stop_after = ~0u)
{
    std::vector<std::pair<int, unsigned int>> seen;
    KVTconfig_units_set_iterator_t it;
    // A failed create only records a test failure here and the walk goes on, so callers should
    // pass geometries that create accepts.
    EXPECT_EQ(KVTconfig_units_set_iterator_create(&it, &set, 405, total, per_unit, 0), 0);
    while (it.valid) {
        seen.emplace_back(it.unit, it.index);
        // The expression counts the slots taken so far in the current unit. With per_unit 1024 and
        // stop_after 1, index 1024 gives 0 + 1, so the flag is set at once and the next step goes
        // to 2048. The default ~0u is far above the unit sizes used here, so those walks take
        // every slot.
        if (it.index % per_unit + 1 >= stop_after)
            it.next_unit = 1;
        EXPECT_EQ(KVTobject_units_set_iterator_next(&it), 0);
    }
    return seen;
}

}  // namespace

TEST(UnitsIterator, VisitsTheUnitsOfTheSetInAscendingOrder)
{
    using Seen = std::vector<std::pair<int, unsigned int>>;
    // 0x1e has bits 1 to 4 set. With two slots per unit, unit u owns indexes 2u and 2u + 1, so
    // unit 3 yields 6 and 7.
    EXPECT_EQ(walk(0x1e, 10, 2), (Seen{{1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 6}, {3, 7}, {4, 8}, {4, 9}}));
    EXPECT_EQ(walk(0x01, 10, 2), (Seen{{0, 0}, {0, 1}}));
    // Bits past the table's units are ignored; the flag leaves a unit at once.
    EXPECT_EQ(walk(0xe4, 10, 2), (Seen{{2, 4}, {2, 5}}));
    EXPECT_EQ(walk(0x1e, 5120, 1024, 1), (Seen{{1, 1024}, {2, 2048}, {3, 3072}, {4, 4096}}));
    EXPECT_TRUE(walk(0x00, 10, 2).empty());
}

TEST(UnitsIterator, RefusesNullAndEmptyGeometries)
{
    KVTconfig_units_set_iterator_t it{};
    const std::uint8_t set = 1;
    EXPECT_EQ(KVTconfig_units_set_iterator_create(nullptr, &set, 0, 10, 2, 0), -1);
    EXPECT_EQ(KVTconfig_units_set_iterator_create(&it, nullptr, 0, 10, 2, 0), -1);
    // Zero slots per unit, and on the next line a total of 1 that is less than one whole unit of
    // 2, leave no unit to walk.
    EXPECT_EQ(KVTconfig_units_set_iterator_create(&it, &set, 0, 10, 0, 0), -1);
    EXPECT_EQ(KVTconfig_units_set_iterator_create(&it, &set, 0, 1, 2, 0), -1);
    EXPECT_EQ(KVTobject_units_set_iterator_next(nullptr), -1);
    // One unit of two slots: the first step moves to the second slot and the second step ends the
    // walk, still returning 0. Only a further step returns -1, so a loop must test valid to find
    // the end.
    ASSERT_EQ(KVTconfig_units_set_iterator_create(&it, &set, 0, 2, 2, 0), 0);
    EXPECT_EQ(KVTobject_units_set_iterator_next(&it), 0);
    EXPECT_EQ(KVTobject_units_set_iterator_next(&it), 0);
    EXPECT_EQ(it.valid, 0);
    EXPECT_EQ(KVTobject_units_set_iterator_next(&it), -1);
}

TEST(CategoriesPlugin, WordsNumbersAndPaths)
{
    void *plugin = dlopen(TARNIX_CATEGORIES_PLUGIN_FILE, RTLD_LAZY);
    ASSERT_NE(plugin, nullptr) << dlerror();
    // dlsym returns an untyped pointer, so the signatures written here must match the plug-in's
    // functions; the compiler cannot check them.
    auto num = reinterpret_cast<int (*)(const char *)>(dlsym(plugin, "lcat_get_category_num"));
    auto path = reinterpret_cast<int (*)(int, char *, size_t)>(dlsym(plugin, "lcat_get_category_path"));
    ASSERT_TRUE(num && path);
    EXPECT_EQ(num("news"), 1);
    EXPECT_EQ(num("News"), -1);
    EXPECT_EQ(num(nullptr), -1);
    char buffer[128] = "";
    EXPECT_EQ(path(num("banking"), buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "commerce/banking");
    // 127 characters and the terminator fill the 128-byte buffer exactly.
    EXPECT_EQ(path(num("edge127"), buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer).size(), 127u);
    // Emptied first so that the text left by edge127 cannot hide a partial write by the refused
    // call.
    buffer[0] = '\0';
    EXPECT_EQ(path(num("edge128"), buffer, sizeof buffer), -2);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(path(-1, buffer, sizeof buffer), -1);
    EXPECT_EQ(path(1, nullptr, 128), -1);
    dlclose(plugin);
}

TEST(ConntrackSyncType, KnownNamesOnly)
{
    int type = -1;
    EXPECT_EQ(KVTconfig_security_conntrack_sync_type_parse("ftfw", &type), 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(KVTconfig_security_conntrack_sync_type_parse("alarm", &type), 0);
    EXPECT_EQ(type, 2);
    // The previous call left 2 here; the reset lets the check below show that a refused name does
    // not change the output.
    type = -1;
    EXPECT_EQ(KVTconfig_security_conntrack_sync_type_parse("FTFW", &type), -1);
    EXPECT_EQ(type, -1);
    EXPECT_EQ(KVTconfig_security_conntrack_sync_type_parse(nullptr, &type), -1);
    EXPECT_EQ(KVTconfig_security_conntrack_sync_type_parse("notrack", nullptr), -1);
}
