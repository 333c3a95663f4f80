#include "services/service_print.h"

#include <tarnix.h>

namespace tx {

int member_object(const Out &out, const char *container, const cJSON *member)
{
    if (cJSON_IsObject(member))
        return 0;
    TX_LOG_IN(out.func, "unknown subelement type in '%s' object(%d) - '%s'\n", container, type_of(member),
              key_of(member));
    return -1;
}

int required_member(const Out &out, const cJSON *object, const char *key, const char *what, const cJSON *&res)
{
    res = find_member(object, key);
    if (res)
        return 0;
    TX_LOG_IN(out.func, "not found subelement '%s' in '%s' object(%d)\n", key, what, type_of(object));
    return -1;
}

int secret_row(const Block &block, const cJSON *node, const char *key, const char *format, bool tested, Here here)
{
    const cJSON *secret = find_member(node, key);
    if (!secret)
        return 0;
    if (!cJSON_IsObject(secret)) {
        if (tested)
            return check_object(block.out(), secret);
        return 0;
    }
    const cJSON *type = find_member(secret, "type");
    const cJSON *password = find_member(secret, "password");
    if (!type || !password)
        return 0;
    const char *type_text, *password_text;
    if (check_text(block.out(), type, type_text) || check_text(block.out(), password, password_text))
        return -1;
    return block.line(here.line(), format, type_text, password_text);
}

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
