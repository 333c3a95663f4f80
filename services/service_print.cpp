// The encrypted password of a "hash" member.
#include "services/service_print.h"

#include <tarnix.h>

namespace tx {

// Looks for "hash" inside the "hash" object; a value of the wrong shape goes to check_string, the
// inner node if one exists, else the outer.
int hash_text(const Out &out, const cJSON *node, const char *&text)
{
    text = nullptr;
    const cJSON *hash = find_member(node, "hash");
    if (!hash)
        return 0;
    const cJSON *inner = cJSON_IsObject(hash) ? find_member(hash, "hash") : nullptr;
    if (!cJSON_IsString(inner) || !inner->valuestring)
        return check_string(out, inner ? inner : hash);
    text = inner->valuestring;
    return 0;
}

}  // namespace tx
