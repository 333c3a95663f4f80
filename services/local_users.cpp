// The router's local user accounts, one "username" block per user in
// document order.
#include <KVTfeatures.h>

#include "services/access.h"
#include "services/service_print.h"

namespace tx::access {

// Prints every member of the users object as a block of its own, with the settings one level
// deeper than the username line and its exit. The member's type and key are checked before
// anything of it is printed, because the key becomes a word of the command. A null or empty list
// prints nothing and leaves the caller's printed flag as it was.
int parse_access_users(int num_space, const cJSON *users, config_print_cb print_func, void *cookie, int *printed)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *user;
    cJSON_ArrayForEach(user, users)
    {
        if (member_object(out, "users", user) || check_word_key(out, "users", user))
            return -1;
        TRY(PRINT(out, num_space, "username %s", key_of(user)));
        int level = num_space + 1;
        const Block b(out, &level);
        const char *hash;
        if (hash_text(out, user, hash))
            return -1;
        if (hash)
            TRY(PRINT(out, level, "password encrypted %s", hash));
        TRY(b.any_integer(user, "perm_level", "privilege %d"));
        TRY(b.text(user, "user-mode", "mode %s"));
        TRY(b.text(user, "ssh-authentication-method", "ssh authentication method %s"));
        // Without the USB-TOKEN feature a stored setting is passed over silently, not reported as
        // an error.
        if (find_member(user, "local-authentication-pubkey") && feature_is_supported("USB-TOKEN"))
            TRY(b.toggle(user, "local-authentication-pubkey", "local authentication method pubkey",
                         "no local authentication method pubkey"));
        const cJSON *pubkey;
        cJSON_ArrayForEach(pubkey, find_member(user, "pubkeys"))
            TRY(b.text(pubkey, "pubkey-filename", "ssh pubkey %s"));
        TRY(PRINT(out, num_space, "exit"));
        *printed = 1;
    }
    return 0;
}

}  // namespace tx::access
