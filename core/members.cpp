// The checks of the members a collection or an object must hold, and the
// encrypted secrets of a document.
#include "core/members.h"

namespace tx {

int unknown_subelement(const char *func, const char *container, const cJSON *member, MemberKey key, Nl nl)
{
    const int type = type_of(member);
    // A hidden key returns before key_of is called, so the line carries the container and type
    // alone.
    if (key == MemberKey::hidden) {
        if (nl == Nl::yes)
            TX_LOG_IN(func, "unknown subelement type in '%s' object(%d)\n", container, type);
        else
            TX_LOG_IN(func, "unknown subelement type in '%s' object(%d)", container, type);
        return -1;
    }
    const char *name = key_of(member);
    // Only MemberKey::printable tests the name; MemberKey::shown logs it as key_of gives it.
    if (key == MemberKey::printable && !printable_text(name))
        name = "?";
    if (nl == Nl::yes)
        TX_LOG_IN(func, "unknown subelement type in '%s' object(%d) - '%s'\n", container, type, name);
    else
        TX_LOG_IN(func, "unknown subelement type in '%s' object(%d) - '%s'", container, type, name);
    return -1;
}

int required_member(const Out &out, const cJSON *object, const char *key, const cJSON *&res, const char *what)
{
    // The result is stored before the test, so on -1 the caller's pointer is null rather than
    // stale.
    res = find_member(object, key);
    if (res)
        return 0;
    if (what)
        TX_LOG_IN(out.func, "not found subelement '%s' in '%s' object(%d)\n", key, what, type_of(object));
    else
        TX_LOG_IN(out.func, "%s not found in JSON", key);
    return -1;
}

int read_secret(const Out &out, const cJSON *node, Secret &secret, SecretTests tests)
{
    // Cleared first, so the early returns below leave no text of an earlier read behind.
    secret = {};
    if (!node)
        return 0;
    if (!type_is(node, cJSON_Object))
        return tests.object ? check_object(out, node) : 0;
    const cJSON *type = find_member(node, "type");
    const cJSON *password = find_member(node, "password");
    // Without `lone`, {"type": 5} ends here with 0. With `lone` it goes on to check_text, which
    // turns the number into -1.
    if (!tests.lone && (!type || !password))
        return 0;
    if ((type && check_text(out, type, secret.type)) || (password && check_text(out, password, secret.password)))
        return -1;
    if (type && password)
        return 1;
    // A lone member that passed its test was already stored above; it is cleared again so that 0
    // comes with an empty secret.
    secret = {};
    return 0;
}

int secret_row(const Block &block, const cJSON *node, const char *format, SecretTests tests, Here here)
{
    Secret secret;
    const int complete = read_secret(block.out(), node, secret, tests);
    // Absent (0) and wrong (-1) both go back unchanged; only 1 promises two texts for the format.
    if (complete <= 0)
        return complete;
    return block.line(here.line(), format, secret.type, secret.password);
}

int secret_row(const Block &block, const cJSON *node, const char *key, const char *format, SecretTests tests,
               Here here)
{
    return secret_row(block, find_member(node, key), format, tests, here);
}

}  // namespace tx
