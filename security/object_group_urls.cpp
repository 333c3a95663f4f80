// URL object groups: the URLs of a group, then its regular expressions.
#include "security/object_groups.h"

namespace tx {

namespace {

// Prints one list of a group, a line per member, taking the text from the member's name. The flag
// picks between quoted expressions and bare URLs, which are checked differently.
int print_url_list(const Out &out, int level, const cJSON *group, const char *key, bool regexp)
{
    const cJSON *list;
    // An absent list is allowed and prints nothing, while a failed read ends the group.
    if (tx::get_object(out, group, key, list))
        return -1;
    if (!list)
        return 0;
    for (const cJSON *member = list->child; member; member = member->next) {
        if (tx::check_object(out, member))
            return -1;
        if (regexp) {
            // Its backslashes and single quotes get a backslash, so that it stays one argument.
            const tx::Quoted expression(member->string, "\\'");
            if (!expression.get()) {
                tx::ptr_is_null(out.func, __LINE__, "expression");
                return -1;
            }
            // The name ads\.net prints as regexp 'ads\\.net', the added backslash keeping the
            // original one.
            TRY(PRINT(out, level, "regexp '%s'", expression.get()));
        } else {
            // URLs are printed without quotes, so the name has to pass as a single word before it
            // reaches the line.
            if (check_word_key(out, key, member))
                return -1;
            TRY(PRINT(out, level, "url %s", member->string));
        }
    }
    return 0;
}

}  // namespace

int parse_object_group_urls(int num_space, const cJSON *urls, config_print_cb print_func, void *cookie,
                            const linked_objects &linked, int category, const void *filter_ptr)
{
    const Out out{print_func, cookie, "parse_object_group_urls"};
    if (!urls) {
        tx::ptr_is_null(out.func, __LINE__, "set_json");
        return -1;
    }
    // A null cookie is refused before the walk, even if no group would be selected.
    if (!cookie) {
        tx::ptr_is_null(out.func, __LINE__, "cookie");
        return -1;
    }
    bool printed = false;
    for (const cJSON *group = urls->child; group; group = group->next) {
        // Selection looks at the name alone and comes first, so groups that are not selected are
        // skipped without a check of their type or name.
        if (!object_group_selected(group, linked, category, CATEGORY_OBJECT_GROUP_URLS, filter_ptr))
            continue;
        if (tx::check_object(out, group) || check_word_key(out, "urls", group))
            return -1;
        TRY(PRINT(out, num_space, "object-group url %s", group->string));
        TRY(print_description(out, num_space + 1, group));
        TRY(print_url_list(out, num_space + 1, group, "urls", false));
        TRY(print_url_list(out, num_space + 1, group, "regexps", true));
        TRY(PRINT(out, num_space, "exit"));
        printed = true;
    }
    // The empty line closes the kind only if some group was printed; a filter that matches nothing
    // leaves no output.
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

}  // namespace tx
