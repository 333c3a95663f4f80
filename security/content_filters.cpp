// The vendor blocks of a content-filter group and their categories, printed
// by path: only the content-filter plug-in knows the path of a category word,
// so it is opened for the first vendor block that has categories, and closed
// when the conversion ends (outside a conversion: before the block's "exit",
// on every path).
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "core/key_index.h"
#include "security/object_groups.h"

namespace tx {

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

// The members of one section, "cf-vendors" or "cf-categories", by the name
// that the first words of their keys give (the group of a vendor, the
// vendor of a category), for the walk over the section that each group (or
// vendor) makes: every group's walk meets the same members in the same
// order, so what it finds and where it fails is read from one index.
// `Words` tells the name of a key: 1 with the name, 0 for a key that names
// nothing, -1 for a key without the words the scan asks for.
template <int (*Words)(const char *key, std::string_view &name, std::string &joined)>
class ByName {
public:
    explicit ByName(const cJSON *section) : section_(section)
    {
        for (const cJSON *member = section ? section->child : nullptr; member; member = member->next, ++size_) {
            if (stop_)
                continue;  // counted only: a walk that gets past its last entry fails at the next member
            std::string_view name;
            std::string joined;
            const int words = tx::type_is(member, cJSON_Object) ? Words(member->string, name, joined) : -1;
            if (words < 0) {
                stop_ = member;
                continue;
            }
            if (words == 0)
                continue;
            if (!joined.empty())
                name = joined_.emplace_back(std::move(joined));
            by_name_.add(name, {member, static_cast<std::uint32_t>(size_)});
        }
    }
    const cJSON *source() const { return section_; }

    // The walk for `name`: 0 with the members it collects, in document
    // order, or -1 where the walk fails (after the object test's line for a
    // member that is no object, or the bad-key line of a key without its
    // words): a member visited when `capacity` are collected, or the member
    // that ends every walk.
    int select(const Out &out, const char *container, std::string_view name, std::size_t capacity,
               const cJSON **entries, std::size_t &count) const
    {
        count = 0;
        std::size_t last = 0;
        for (const Entry &entry : by_name_.find(name)) {
            if (count == capacity)
                return -1;
            entries[count++] = entry.member;
            last = entry.at;
        }
        if (count == capacity && last + 1 < size_)
            return -1;
        if (stop_)
            return tx::type_is(stop_, cJSON_Object) ? bad_key(out, container, stop_) : tx::check_object(out, stop_);
        return 0;
    }

private:
    struct Entry {
        const cJSON *member;
        std::uint32_t at;  // its place in the section
    };

    const cJSON *section_;
    std::size_t size_ = 0;
    const cJSON *stop_ = nullptr;
    std::deque<std::string> joined_;  // names that are no part of their key's text
    tx::KeyIndex<Entry> by_name_;
};

// "GROUP VENDOR": the group, read with width 31.
int vendor_words(const char *key, std::string_view &name, std::string &)
{
    const tx::KeyWords words(key, tx::Blanks::any, tx::TooLong::unread, {31});
    if (words.total < 1)
        return -1;
    if (words.count < 1)
        return 0;
    name = words.word[0];
    return 1;
}

// "GROUP VENDOR CATEGORY": the group and vendor joined by one blank, read
// with widths 31 and 63 (together they fit the 96 bytes of the join).
int category_words(const char *key, std::string_view &name, std::string &joined)
{
    const tx::KeyWords words(key, tx::Blanks::any, tx::TooLong::unread, {31, 63});
    if (words.total < 2)
        return -1;
    if (words.count < 2)
        return 0;
    const std::string_view group = words.word[0], vendor = words.word[1];
    if (group.data() == key && vendor.data() == key + group.size() + 1 && key[group.size()] == ' ')
        name = std::string_view(key, group.size() + 1 + vendor.size());
    else
        joined = std::string(group) + " " + std::string(vendor);
    return 1;
}

using VendorIndex = ByName<vendor_words>;
using CategoryIndex = ByName<category_words>;
tx::PerConversion<VendorIndex> vendor_index;
tx::PerConversion<CategoryIndex> category_index;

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

// The plug-in's two functions.
struct Lookups {
    lcat_get_category_num_t category_num = nullptr;
    lcat_get_category_path_t category_path = nullptr;
};

// Within a conversion the plug-in whose functions were found stays open for
// the vendor blocks after the first, until the conversion ends: the loader
// maps and unmaps the library at every opening, which costs many times what
// a vendor block prints.
struct KeptPlugin {
    std::unique_ptr<Plugin> plugin;
    Lookups lookups;
};
tx::ConversionKept<KeptPlugin> kept_plugin;

void keep_plugin(std::unique_ptr<Plugin> &plugin, const Lookups &lookups)
{
    if (tx::in_conversion())
        kept_plugin.kept() = {std::move(plugin), lookups};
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
    std::unique_ptr<CategoryIndex> own;
    if (category_index.of(categories, own).select(out, "cf-categories", name, max_categories, entries.data(), count))
        return -1;
    if (count == 0)
        return 0;
    std::sort(entries.begin(), entries.begin() + count, cf_entries_cmp);

    // Opened for this block (and closed on every return) unless the conversion keeps it open.
    std::unique_ptr<Plugin> plugin;
    Lookups lookups = kept_plugin.current().lookups;
    if (!kept_plugin.current().plugin) {
        plugin = std::make_unique<Plugin>();
        if (!plugin->handle()) {
            LOG_ERR("can't open categories plugin");
            return -1;
        }
        if (look_up(*plugin, "lcat_get_category_num", lookups.category_num) ||
            look_up(*plugin, "lcat_get_category_path", lookups.category_path))
            return -1;
        keep_plugin(plugin, lookups);
    }
    const lcat_get_category_num_t lcat_get_category_num = lookups.category_num;
    const lcat_get_category_path_t lcat_get_category_path = lookups.category_path;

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
    std::unique_ptr<VendorIndex> own;
    if (vendor_index.of(vendors, own).select(out, "cf-vendors", name, max_vendors, entries.data(), count))
        return -1;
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

}  // namespace tx
