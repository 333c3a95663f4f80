// Cellular profiles: one "cellular" block per profile of the "cellular"
// section, with the PPP users of "ppp-users" that belong to it.
#include <cstddef>

#include "core/members.h"
#include "core/print.h"
#include "interfaces/ppp.h"

namespace {

// The members of a profile its rows read, found in one pass over it.
enum ProfileKey : std::size_t { apn, ip_type, description, number, allowed_auth, profile_keys };

constexpr tx::KeyTable<profile_keys> profile_key_table{{
    {apn, "apn"},
    {ip_type, "ip-type"},
    {description, "description"},
    {number, "number"},
    {allowed_auth, "allowed-auth"},
}};

int parse_cellular_profiles(int num_space, const cJSON *profile, config_print_cb print_func, void *cookie,
                            const tx::PppUserIndex &ppp_users)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, profile))
        return -1;
    // The key starts the block's header: it must be one word.
    if (tx::check_word_key(out, "profiles", profile))
        return -1;
    const char *name = profile->string;
    TRY(PRINT(out, num_space, "cellular %s", name));

    int level = num_space + 1;
    const tx::Block blk(out, &level);
    const tx::Members<profile_keys> m(profile, profile_key_table);
    TRY(tx::text_row(blk, m[apn], "APN %s"));
    tx::PppUsers users(out, ppp_users, name);
    while (const cJSON *user = users.next()) {
        TRY(PRINT(out, num_space + 1, "user %s", users.name()));
        CALL(parse_ppp_user(num_space + 2, user, print_func, cookie), "can't parse ppp user\n");
        TRY(PRINT(out, num_space + 1, "exit"));
    }
    TRY(users.result());
    TRY(tx::description_row(blk, m[description]));
    TRY(tx::text_row(blk, m[number], "number %s"));
    TRY(tx::text_row(blk, m[ip_type], "ip-version %s"));
    TRY(tx::text_row(blk, m[allowed_auth], "allowed-auth %s"));
    return PRINT(out, num_space, "exit");
}

}  // namespace

extern "C" int parse_cellular(int num_space, const cJSON *cellulars, config_print_cb print_func, void *cookie,
                              const cJSON *root_json)
{
    REQUIRE_ARG(cellulars, "cellulars");
    REQUIRE_ARG(cookie, "cookie");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(root_json, "root_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *profiles = tx::find_member(cellulars, "profiles");
    if (!profiles)
        return 0;
    // Indexed once: every profile looks up its own users.
    const tx::PppUserIndex ppp_users(tx::find_member(root_json, "ppp-users"));
    bool printed = false;
    for (const cJSON *profile = profiles->child; profile; profile = profile->next) {
        CALL(parse_cellular_profiles(num_space, profile, print_func, cookie, ppp_users),
             "can't parse cellular profiles");
        printed = true;
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}
