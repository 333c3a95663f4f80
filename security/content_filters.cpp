// The vendor blocks of a content-filter group and their categories, printed
// by path: only the content-filter plug-in knows the path of a category word,
// so it is opened for each vendor block that has categories, and closed
// before the block's "exit" on every path.
#include <dlfcn.h>

#include <KVTconfig.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "security/object_groups.h"

namespace sec {

namespace {

constexpr std::size_t max_vendors = 64;
constexpr std::size_t max_categories = 500;
constexpr std::size_t path_size = 128;

using lcat_get_category_num_t = int (*)(const char *);
using lcat_get_category_path_t = int (*)(int, char *, std::size_t);

bool cf_entries_cmp(const cJSON *a, const cJSON *b)
{
    if (!a || !b)
        return a && !b;
    return std::strcmp(a->string, b->string) < 0;
}

bool cf_category_paths_cmp(const char *a, const char *b)
{
    return std::strcmp(a, b) < 0;
}

// The plug-in, closed whatever way the vendor block ends.
class Plugin {
public:
    Plugin()
    {
        // A test or another installation names the plug-in in the environment;
        // a program running with raised privileges ignores it.
        const char *name = secure_getenv("TARNIX_CATEGORIES_PLUGIN");
        handle_ = dlopen(name && *name ? name : "libcategories.so", RTLD_LAZY);
    }
    ~Plugin()
    {
        if (handle_)
            dlclose(handle_);
    }
    Plugin(const Plugin &) = delete;
    Plugin &operator=(const Plugin &) = delete;

    void *handle() const { return handle_; }

private:
    void *handle_;
};

template <class F>
int look_up(const Plugin &plugin, const char *symbol, F &function)
{
    dlerror();
    void *address = dlsym(plugin.handle(), symbol);
    if (const char *error = dlerror()) {
        TX_LOG_IN("parse_object_groups_cf_categories", "can't open categories plugin, erorr: %s", error);
        return -1;
    }
    function = reinterpret_cast<F>(address);
    return function ? 0 : -1;
}

int parse_object_groups_cf_categories(int num_space, const char *name, const cJSON *object_group,
                                      config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(name, "name");
    REQUIRE_ARG(object_group, "sets_json");
    REQUIRE_ARG(cookie, "cookie");
    const cJSON *categories;
    if (tx::get_object(out, object_group, "cf-categories", categories))
        return -1;
    if (!categories)
        return 0;

    std::array<const cJSON *, max_categories> entries{};
    std::size_t count = 0;
    for (const cJSON *member = categories->child; member; member = member->next) {
        if (count == max_categories)
            return -1;
        if (tx::check_object(out, member))
            return -1;
        // A word longer than its field matches nothing; a missing word fails.
        const tx::KeyWords words(member->string, tx::Blanks::any, tx::TooLong::unread, {31, 63});
        if (words.total < 2)
            return bad_key(out, "cf-categories", member);
        if (words.count < 2)
            continue;
        char joined[96];
        if (!KVTconfig_snprintf(joined, sizeof joined, joined, "%.*s %.*s", static_cast<int>(words.word[0].size()),
                                words.word[0].data(), static_cast<int>(words.word[1].size()), words.word[1].data()))
            return -1;
        if (std::strcmp(joined, name) == 0)
            entries[count++] = member;
    }
    if (count == 0)
        return 0;
    std::sort(entries.begin(), entries.begin() + count, cf_entries_cmp);

    const Plugin plugin;
    if (!plugin.handle()) {
        LOG_ERR("can't open categories plugin");
        return -1;
    }
    lcat_get_category_num_t lcat_get_category_num;
    lcat_get_category_path_t lcat_get_category_path;
    if (look_up(plugin, "lcat_get_category_num", lcat_get_category_num) ||
        look_up(plugin, "lcat_get_category_path", lcat_get_category_path))
        return -1;

    // 500 paths of 128 bytes: the call's own working storage.
    std::array<std::array<char, path_size>, max_categories> paths;
    std::array<const char *, max_categories> sorted;
    for (std::size_t i = 0; i < count; ++i) {
        const tx::KeyWords words(entries[i]->string, tx::Blanks::any, tx::TooLong::unread, {SIZE_MAX, SIZE_MAX, 127});
        if (words.count < 3)
            return bad_key(out, "cf-categories", entries[i]);
        char word[128];
        std::snprintf(word, sizeof word, "%.*s", static_cast<int>(words.word[2].size()), words.word[2].data());
        const int number = lcat_get_category_num(word);
        paths[i][0] = '\0';
        if (lcat_get_category_path(number, paths[i].data(), path_size))
            return -1;
        // What the plug-in wrote must end inside the buffer.
        paths[i][path_size - 1] = '\0';
        sorted[i] = paths[i].data();
    }
    std::sort(sorted.begin(), sorted.begin() + count, cf_category_paths_cmp);
    for (std::size_t i = 0; i < count; ++i)
        TRY(PRINT(out, num_space, "category %s", sorted[i]));
    return 0;
}

}  // namespace

int parse_object_groups_cf_vendors(int num_space, const char *name, const cJSON *object_group,
                                   config_print_cb print_func, void *cookie)
{
    const Out out{print_func, cookie, "parse_object_groups_cf_vendors"};
    if (!name || !object_group || !cookie) {
        tx::ptr_is_null(out.func, __LINE__, !name ? "name" : !object_group ? "sets_json" : "cookie");
        return -1;
    }
    const cJSON *vendors;
    if (tx::get_object(out, object_group, "cf-vendors", vendors))
        return -1;
    if (!vendors)
        return 0;

    std::array<const cJSON *, max_vendors> entries{};
    std::size_t count = 0;
    const std::string_view group(name);
    for (const cJSON *member = vendors->child; member; member = member->next) {
        if (count == max_vendors)
            return -1;
        if (tx::check_object(out, member))
            return -1;
        const tx::KeyWords words(member->string, tx::Blanks::any, tx::TooLong::unread, {31});
        if (words.total < 1)
            return bad_key(out, "cf-vendors", member);
        if (words.count == 1 && words.word[0] == group)
            entries[count++] = member;
    }
    if (count == 0)
        return 0;
    std::sort(entries.begin(), entries.begin() + count, cf_entries_cmp);

    for (std::size_t i = 0; i < count; ++i) {
        // The vendor word heads a block: one that is missing or too long for its field names no vendor.
        const tx::KeyWords words(entries[i]->string, tx::Blanks::any, tx::TooLong::unread, {SIZE_MAX, 63});
        if (words.count < 2)
            return bad_key(out, "cf-vendors", entries[i]);
        char vendor[64];
        std::snprintf(vendor, sizeof vendor, "%.*s", static_cast<int>(words.word[1].size()), words.word[1].data());
        TRY(PRINT(out, num_space, "vendor %s", vendor));
        CALL_IN(out.func, parse_object_groups_cf_categories(num_space + 1, entries[i]->string, object_group,
                                                            print_func, cookie),
                "can't parse object groups cf categorie");
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // namespace sec
