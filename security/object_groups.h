// The object groups section and its kind printers: the selection they share
// and the kinds that live in files of their own.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/keys.h"

namespace tx {

struct FreeArray {
    void operator()(const cJSON **array) const { std::free(array); }
};

// What one call of the section selects: the kinds by the category's mask and,
// for the route-map and mDNS categories, the groups another section names.
struct linked_objects {
    std::unique_ptr<const cJSON *[], FreeArray> linked_objects_array;
    std::uint32_t count = 0;
    std::uint16_t mask = 0;
};

// Non-zero when the group may be printed for the category.
int object_group_is_linked(const cJSON *group, const linked_objects &linked, int category);

// The group test every kind printer applies: linked, and named by the filter
// when the category is the kind's own.
bool object_group_selected(const cJSON *group, const linked_objects &linked, int category, int kind_category,
                           const void *filter_ptr);

int parse_object_group_networks(int num_space, const cJSON *networks, config_print_cb print_func, void *cookie,
                                const linked_objects &linked, int category, const void *filter_ptr);
int parse_object_group_urls(int num_space, const cJSON *urls, config_print_cb print_func, void *cookie,
                            const linked_objects &linked, int category, const void *filter_ptr);
int parse_object_groups_cf_vendors(int num_space, const char *name, const cJSON *object_group,
                                   config_print_cb print_func, void *cookie);

}  // namespace tx
