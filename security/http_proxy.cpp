// The web proxy: its global commands, then one block per URL-filter profile.
#include "core/keys.h"

namespace tx {

namespace {

// Turns the web proxy's JSON object into command lines sent through `print_func` and `cookie`.
// parse_http_proxy prints the global settings, then passes the "profiles" object to
// parse_profiles, which opens a block for each child and calls print_profile_urls for the URL
// entries inside it. Absent objects count as success and print nothing; a member that fails its
// check returns -1 up the chain, with the lines before it already printed. `is_printed` travels
// down as well, so that profiles alone can mark the output as non-empty.
int print_profile_urls(const Out &out, int level, const cJSON *profile)
{
    const cJSON *urls;
    if (tx::get_object(out, profile, "urls", urls))
        return -1;
    if (!urls)
        return 0;
    for (const cJSON *url = urls->child; url; url = url->next) {
        if (tx::check_object(out, url) || check_word_key(out, "urls", url))
            return -1;
        const char *action, *redirect;
        if (tx::get_string(out, url, "action", action) || tx::get_string(out, url, "redirect-url", redirect))
            return -1;
        // An entry without an action prints nothing, even if it has a redirect URL, because both
        // line formats need the action.
        if (!action)
            continue;
        if (redirect)
            TRY(PRINT(out, level, "urls %s action %s redirect-url %s", url->string, action, redirect));
        else
            TRY(PRINT(out, level, "urls %s action %s", url->string, action));
    }
    return 0;
}

int parse_profiles(int num_space, const cJSON *profiles, config_print_cb print_func, void *cookie, int *printed)
{
    const Out out = TX_OUT(print_func, cookie);
    for (const cJSON *profile = profiles->child; profile; profile = profile->next) {
        if (tx::check_object(out, profile) || check_word_key(out, "profiles", profile))
            return -1;
        TRY(PRINT(out, num_space, "ip http profile %s", profile->string));
        int level = num_space + 1;
        const tx::Block lines(out, &level);
        const char *action, *redirect;
        if (tx::get_string(out, profile, "default-action", action) ||
            tx::get_string(out, profile, "default-redirect-url", redirect))
            return -1;
        // A redirect URL without an action is read but prints nothing; the action alone gives the
        // short form.
        if (action && redirect)
            TRY(PRINT(out, level, "default action %s redirect-url %s", action, redirect));
        else if (action)
            TRY(PRINT(out, level, "default action %s", action));
        TRY(print_profile_urls(out, level, profile));
        TRY(lines.toggle(profile, "filter-cookie", "filter cookie", "no filter cookie"));
        TRY(lines.toggle(profile, "filter-js", "filter js", "no filter js"));
        TRY(lines.toggle(profile, "filter-activex", "filter activex", "no filter activex"));
        TRY(lines.toggle(profile, "log-enable", "log enable", "no log enable"));
        TRY(print_description(out, level, profile));
        // The closing line sits at the level of the opening one, so with `num_space` 0 the
        // profile's lines are at 1 and "exit" is at 0. `*printed` is set after it, so an empty
        // "profiles" object leaves the caller's flag as it was.
        TRY(PRINT(out, num_space, "exit"));
        *printed = 1;
    }
    return 0;
}

}  // namespace

}  // namespace tx

extern "C" int parse_http_proxy(int num_space, const cJSON *http_proxy, config_print_cb print_func, void *cookie,
                                int *is_printed)
{
    using namespace tx;
    const Out out = TX_OUT(print_func, cookie);
    if (!http_proxy)
        return 0;
    // Checked after the early return, so a null `is_printed` is accepted when there is no proxy
    // object.
    REQUIRE_ARG(is_printed, "printed");
    int level = num_space;
    const tx::Block lines = tx::Block::noting(out, &level, is_printed);
    TRY(lines.text(http_proxy, "filters-server-url", "ip http proxy server-url %s"));
    TRY(lines.integer(http_proxy, "http-redirect-port", "ip http proxy redirect-port %d"));
    TRY(lines.text(http_proxy, "http-listen-ports", "ip http proxy listen-ports %s"));
    TRY(lines.integer(http_proxy, "https-redirect-port", "ip https proxy redirect-port %d"));
    TRY(lines.text(http_proxy, "https-listen-ports", "ip https proxy listen-ports %s"));
    TRY(lines.text(http_proxy, "das-profile", "ip http proxy aaa das-profile %s"));
    const cJSON *profiles;
    if (tx::get_object(out, http_proxy, "profiles", profiles))
        return -1;
    if (profiles)
        CALL(parse_profiles(num_space, profiles, print_func, cookie, is_printed), "can't parse profiles");
    return 0;
}
