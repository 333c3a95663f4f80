// AAA server profiles: named blocks that list some of the configured
// servers, printed sorted by name. A kind holds at most 4 profiles.
#include <algorithm>
#include <cstring>

#include "core/print.h"
#include "services/access.h"

namespace tx::access {

namespace {

// Sizes the stack arrays of both printing functions and is also the limit collect_profiles
// enforces, so the two can't drift apart.
constexpr int profile_capacity = 4;

// `access_json_comparator`: by key, byte by byte.
int access_json_comparator(const cJSON *a, const cJSON *b)
{
    // This is text order, not number order: "p10" sorts before "p2", and capitals sort before
    // small letters.
    return std::strcmp(key_of(a), key_of(b));
}

// The profiles of one kind, each an object named by one word, in name order.
int collect_profiles(const Out &out, const cJSON *profiles, const char *kind_name,
                     const cJSON *(&list)[profile_capacity], int &count)
{
    // Set before the loop because the macro runs no pass for a null or empty object, and the
    // callers then print nothing.
    count = 0;
    const cJSON *profile;
    cJSON_ArrayForEach(profile, profiles)
    {
        if (check_object(out, profile))
            return -1;
        // Tested before the store, so the index never passes the array's end. With four profiles
        // held, count is 4 and a fifth member fails the whole list instead of being dropped.
        if (count == profile_capacity) {
            TX_LOG_IN(out.func, "too many members in '%s' object (at most %d)\n", kind_name, profile_capacity);
            return -1;
        }
        if (check_word_key(out, kind_name, profile))
            return -1;
        list[count++] = profile;
    }
    // The sort wants a strict "comes before", hence the test for below zero. Profiles with equal
    // names keep their document order.
    std::stable_sort(list, list + count,
                     [](const cJSON *a, const cJSON *b) { return access_json_comparator(a, b) < 0; });
    return 0;
}

using Members = int (*)(int num_space, const cJSON *servers, int category, config_print_cb print_func, void *cookie,
                        int *printed);

// Adapts the RADIUS list printer to the Members signature. The null filter lets every server
// through, and in_profile = 1 stops each server after its host line, so no settings and no inner
// "exit" appear inside the profile.
int radius_members(int num_space, const cJSON *servers, int category, config_print_cb print_func, void *cookie,
                   int *printed)
{
    return parse_access_radius_servers(num_space, servers, category, print_func, cookie, nullptr, 1, printed);
}

// The DAS counterpart: in_profile = 1 leaves just the "das-server" line of each server. This
// printer has no filter argument to fill.
int das_members(int num_space, const cJSON *servers, int category, config_print_cb print_func, void *cookie,
                int *printed)
{
    return parse_access_das_servers(num_space, servers, category, print_func, cookie, 1, printed);
}

// RADIUS and DAS profiles: a header, the description and one host line per
// member server.
int print_profiles(const Out &out, int num_space, const cJSON *profiles, int category, int *printed,
                   const char *kind_name, const char *header, Members members, const char *failure)
{
    const cJSON *list[profile_capacity];
    int count;
    // All profiles are checked and sorted before the first line goes out, so a bad name in the
    // last one prints nothing of the others.
    if (collect_profiles(out, profiles, kind_name, list, count))
        return -1;
    for (int i = 0; i < count; ++i) {
        const cJSON *profile = list[i];
        // The header arrives as a run-time format and must hold exactly one %s, for the profile's
        // name. The flag is set right after it, so it stays set even if a later row of the block
        // fails.
        TRY(out.emit(__LINE__, num_space, header, key_of(profile)));
        *printed = 1;
        TRY(print_description(out, num_space + 1, profile));
        const cJSON *servers;
        if (get_object(out, profile, "servers", servers))
            return -1;
        // A profile without "servers" still prints its header, description and "exit". The
        // category is handed on, so under CATEGORY_VRF the servers without a VRF are left out of
        // the profile too, while the profile itself is still printed.
        if (servers)
            CALL_IN(out.func, members(num_space + 1, servers, category, out.print_func, out.cookie, printed), "%s",
                    failure);
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

// An LDAP profile names its servers by key alone; the VRF word is not printed.
int parse_access_ldap_profile_servers(int num_space, const cJSON *servers, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    ServerKey list[server_capacity];
    int count;
    // collect_servers sorts by VRF before address, so the VRF shapes the order although it isn't
    // printed: a high address without a VRF comes before a low address of the same IP version that
    // has one.
    if (collect_servers(out, servers, "ldap-servers", list, count))
        return -1;
    for (int i = 0; i < count; ++i)
        TRY(PRINT(out, num_space, "ldap-server host %s", list[i].address));
    return 0;
}

}  // namespace

int parse_access_radius_profiles(int num_space, const cJSON *profiles, int category, config_print_cb print_func,
                                 void *cookie, int *printed)
{
    return print_profiles(TX_OUT(print_func, cookie), num_space, profiles, category, printed, "radius-profiles",
                          "aaa radius-profile %s", radius_members, "can't parse radius profile");
}

int parse_access_das_profiles(int num_space, const cJSON *profiles, int category, config_print_cb print_func,
                              void *cookie, int *printed)
{
    return print_profiles(TX_OUT(print_func, cookie), num_space, profiles, category, printed, "das-profiles",
                          "aaa das-profile %s", das_members, "can't parse das profile");
}

// Unlike the RADIUS and DAS printers it takes neither a category nor a printed flag: no server is
// filtered out, and the caller learns of failure alone, not of whether lines were printed.
int parse_access_ldap_profiles(int num_space, const cJSON *profiles, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *list[profile_capacity];
    int count;
    if (collect_profiles(out, profiles, "ldap-profiles", list, count))
        return -1;
    for (int i = 0; i < count; ++i) {
        const cJSON *profile = list[i];
        TRY(PRINT(out, num_space, "aaa ldap-profile %s", key_of(profile)));
        TRY(print_description(out, num_space + 1, profile));
        // The variable is declared inside the loop and must outlive b, which holds its address for
        // the quoted rows.
        int level = num_space + 1;
        const Block b(out, &level);
        TRY(b.quoted(profile, "base-dn", "base-dn \"%s\""));
        TRY(b.quoted(profile, "naming-attribute", "naming-attribute \"%s\""));
        const cJSON *servers;
        if (get_object(out, profile, "servers", servers))
            return -1;
        // Servers come after the two quoted rows, at the same depth, and the profile's "exit"
        // follows them.
        if (servers)
            TRY(parse_access_ldap_profile_servers(num_space + 1, servers, print_func, cookie));
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // namespace tx::access
