// BRAS subscriber control: the global commands, then one "subscriber-control"
// block per VRF in VRF-name order.
#include <KVThelpers.h>

#include <algorithm>
#include <cstring>

#include "core/rows.h"
#include "vpn/vpn_lines.h"

namespace {

// The VRF table holds 33 blocks: the default VRF and 32 others.
constexpr int brases_max = 33;

using tx::Read;

constexpr tx::Ids group_main{CATEGORY_ALL, CATEGORY_VRF, CATEGORY_BRAS};
// The main group plus failover. Under CATEGORY_FAILOVER a VRF block therefore shrinks to its
// header, the failover line if there is one, and "exit".
constexpr tx::Ids group_failover{CATEGORY_ALL, CATEGORY_VRF, CATEGORY_BRAS, CATEGORY_FAILOVER};

// Orders by strcmp on the keys, so the order is bytewise: "vrf10" comes before "vrf2". A null
// entry sorts after a non-null one and two nulls compare equal, which keeps this a valid strict
// ordering for the sort.
bool brases_comp(const cJSON *a, const cJSON *b)
{
    if (!a || !b)
        return a && !b;
    return std::strcmp(tx::key_of(a), tx::key_of(b)) < 0;
}

// Prints one authentication switch in one of three forms. Without a password object, true gives
// the `on` line and false the `off` line; with one, the password form is used instead.
int parse_bras_sess_auth_one(const tx::Block &b, const cJSON *block, const char *key, const char *with_password,
                             const char *on, const char *off)
{
    const cJSON *flag, *password;
    if (tx::get_bool(b.out(), block, key, flag))
        return -1;
    // An absent switch prints nothing, even when the block has a password.
    if (!flag)
        return 0;
    if (tx::get_object(b.out(), block, "password", password))
        return -1;
    if (!password)
        return b.line(__LINE__, cJSON_IsTrue(flag) ? on : off);
    // The password asks for the password form whatever the switch says.
    return b.text(password, "password", with_password);
}

// Both switches read the same "password" object of the block, so one password serves the MAC line
// and the IP line alike.
int parse_bras_sess_auth(int num_space, const cJSON *block, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    // The block is given the address of level, not its value, so level has to be declared first
    // and stay alive as long as the block is used.
    const tx::Block b(out, &level);
    TRY(parse_bras_sess_auth_one(b, block, "mac-authentication", "session mac-authentication password encrypted %s",
                                 "session mac-authentication", "no session mac-authentication"));
    return parse_bras_sess_auth_one(b, block, "ip-authentication", "session ip-authentication password encrypted %s",
                                    "session ip-authentication", "no session ip-authentication");
}

// The proxy settings have no header of their own: the caller passes its level unchanged, so these
// lines stand beside the other lines of the subscriber-control block.
int parse_bras_proxy(int num_space, const cJSON *proxy, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block b(out, &level);
    TRY(b.text(proxy, "http-listen-ports", "ip proxy http listen-ports %s"));
    TRY(b.text(proxy, "https-listen-ports", "ip proxy https listen-ports %s"));
    return b.text(proxy, "source-address", "ip proxy source-address %s");
}

// The "default-service" block opens before its first line: a stop passes up,
// a failure fails the block, as for any lazy header, but the failure's line
// names the header itself ("print_name"), not the printer.
struct DefaultService {
    // Held by reference, so the Out of the caller must outlive this object.
    const tx::Out &out;
    // The header's level until the header is out, then one deeper for the lines inside.
    int level;
    int printed = 0;

    // Prints the header at most once. The flag and the level change only after PRINT has
    // succeeded, so a header that failed is not counted as open.
    int print_name()
    {
        if (printed)
            return 0;
        const tx::Out header{out.print_func, out.cookie, __func__};
        TRY(PRINT(header, level, "default-service"));
        printed = 1;
        ++level;
        return 0;
    }

    template <class... A>
    int line(int src_line, const char *format, A... args)
    {
        // Must run before level is read below, since it is what moves level inward. With num_space
        // 1, the header goes out at level 1 and this line at level 2.
        TRY(print_name());
        return out.emit(src_line, level, format, args...);
    }
};

// Passes the format and arguments to format_check first, then yields the result of line(). As a
// macro it records the source line of the caller. print_action calls line() directly because its
// formats arrive as parameters.
#define SERVICE_LINE(service, format, ...)                              \
    (::tx::format_check(format __VA_OPT__(, ) __VA_ARGS__),             \
     (service).line(__LINE__, format __VA_OPT__(, ) __VA_ARGS__))

// "redirect" needs its URL, and prints nothing without it.
int print_action(DefaultService &service, const cJSON *block, const char *key, const char *url_key,
                 const char *with_url, const char *alone)
{
    const char *action, *url;
    // Both members are read before the action is looked at, so a failed read of the URL fails the
    // block whatever the action is.
    if (tx::get_string(service.out, block, key, action) || tx::get_string(service.out, block, url_key, url))
        return -1;
    if (!action)
        return 0;
    // Other actions take the one-argument format and ignore the URL: "permit" under
    // "filter-action" gives "filter-action permit".
    if (std::strcmp(action, "redirect") != 0)
        return service.line(__LINE__, alone, action);
    // Returning 0 here without calling line() also leaves the header unopened, so a lone
    // "redirect" without a URL creates no default-service block.
    return url ? service.line(__LINE__, with_url, action, url) : 0;
}

int parse_bras_default_service(int num_space, const cJSON *block, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    DefaultService service{out, num_space};
    const char *acl, *filter_name, *filter_type;
    // The three strings are read before the first line is printed, so a failed read among them
    // leaves no half-open default-service block.
    if (tx::get_string(out, block, "acl", acl) || tx::get_string(out, block, "filter-name", filter_name) ||
        tx::get_string(out, block, "filter-type", filter_type))
        return -1;
    if (acl)
        TRY(SERVICE_LINE(service, "class-map %s", acl));
    // Needs both members, and prints the type ahead of the name.
    if (filter_name && filter_type)
        TRY(SERVICE_LINE(service, "filter-name %s %s", filter_type, filter_name));
    TRY(print_action(service, block, "filter-action", "filter-redirect-url", "filter-action %s %s",
                     "filter-action %s"));
    TRY(print_action(service, block, "default-action", "default-redirect-url", "default-action %s %s",
                     "default-action %s"));
    const cJSON *timeout;
    if (tx::get_number(out, block, "session-timeout", timeout))
        return -1;
    if (timeout)
        TRY(SERVICE_LINE(service, "session-timeout %d", timeout->valueint));
    // The "exit" matches the header: it goes out only if one was printed, and at num_space,
    // because service.level has by then moved one deeper.
    return service.printed ? PRINT(out, num_space, "exit") : 0;
}

// Prints the inside of one VRF block; parse_brases prints the header and the "exit" around it. The
// main group is tested twice so that the failover line keeps its place in the middle and can also
// be printed alone.
int parse_bras(int num_space, const cJSON *block, config_print_cb print_func, void *cookie, int category)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block b(out, &level);
    if (group_main.has(category)) {
        TRY(b.description(block));
        TRY(b.text(block, "das-profile", "aaa das-profile %s"));
        TRY(b.text(block, "sessions-radius-profile", "aaa sessions-radius-profile %s"));
        TRY(b.text(block, "services-radius-profile", "aaa services-radius-profile %s"));
        TRY(b.boolean(block, "transparent-traffic-processing", "backup traffic-processing transparent",
                      "no backup traffic-processing transparent"));
        TRY(b.text(block, "nas-ip-address", "nas-ip-address %s"));
        TRY(b.text(block, "nas-interface", "nas-interface %s"));
        TRY(b.boolean(block, "quota-expired-reauth", "quota-expired-reauth", "no quota-expired-reauth"));
        TRY(b.boolean(block, "unknown-mac-filtering", "session unknown-mac-address filtering",
                      "no session unknown-mac-address filtering"));
        TRY(b.boolean(block, "l2-roaming-rt-acct", "session l2-roaming realtime-accounting",
                      "no session l2-roaming realtime-accounting"));
        TRY(b.boolean(block, "l2-roaming-enable", "session l2-roaming disable", "no session l2-roaming disable"));
        CALL(parse_bras_sess_auth(num_space, block, print_func, cookie), "parse_bras_sess_auth error");
        TRY(b.boolean(block, "disable-unauth-acct", "session accounting auth-only", "no session accounting auth-only"));
        TRY(b.text(block, "transparent-acl", "bypass-traffic-acl %s"));
    }
    if (group_failover.has(category))
        TRY(b.boolean(block, "failover", "failover", "no failover"));
    // For CATEGORY_FAILOVER the block ends here, with nothing but the failover line considered.
    if (!group_main.has(category))
        return 0;
    TRY(tx::print_rows(b, block, {
        {"sessions-number-high", Read::integer, "thresholds sessions-number high %d"},
        {"sessions-number-ok", Read::integer, "thresholds sessions-number low %d"},
    }));
    TRY(b.boolean(block, "dhcp-opt82-enable", "dhcp-option-82-include enable", "no dhcp-option-82-include enable"));
    TRY(tx::print_rows(b, block, {
        {"dhcp-opt82-life-time", Read::integer, "dhcp-option-82-include lease-time %d"},
        {"dhcp-opt82-unaccept-time", Read::integer, "dhcp-option-82-include accept-time %d"},
        {"dhcp-opt82-cnt-max", Read::integer, "dhcp-option-82-include size %d"},
    }));
    const cJSON *proxy;
    if (tx::get_object(out, block, "proxy", proxy))
        return -1;
    if (proxy)
        CALL(parse_bras_proxy(num_space, proxy, print_func, cookie), "parse_bras_proxy error");
    // Gets the whole VRF block, because the default-service settings are direct members of it and
    // not of a nested object.
    CALL(parse_bras_default_service(num_space, block, print_func, cookie), "parse_bras_default_service error");
    return b.boolean(block, "enable", "enable", "no enable");
}

// Works in two passes: the first checks and collects the members, the second prints them sorted. A
// member that is not an object, or one too many, thus fails the call before the first block is
// printed.
int parse_brases(int num_space, const cJSON *brases, config_print_cb print_func, void *cookie, int category)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // Holds borrowed pointers into the JSON tree, so sorting the table leaves the document's own
    // order alone.
    const cJSON *table[brases_max] = {};
    int count = 0;
    const cJSON *block;
    cJSON_ArrayForEach(block, brases)
    {
        // Checked before the count, so a bad member is what gets reported even when the table is
        // already full.
        if (tx::check_object(out, block))
            return -1;
        // More VRFs than the data model holds: fail rather than drop a block unseen.
        if (count == brases_max) {
            LOG_ERR("more than %d members in 'brases' object", brases_max);
            return -1;
        }
        table[count++] = block;
    }
    // Stable, so members with equal keys keep their document order. The default VRF has no
    // reserved place and is sorted by its key like the others.
    std::stable_sort(table, table + count, brases_comp);
    for (int i = 0; i < count; ++i) {
        const char *vrf;
        TRY(tx::vpn::word_key(out, table[i], "brases", vrf));
        const bool is_default = lh_netns_is_default(vrf) != 0;
        // Under CATEGORY_VRF the default VRF's block is skipped whole, header and "exit" included;
        // the other categories print it.
        if (is_default && category == CATEGORY_VRF)
            continue;
        // The default VRF's header carries no name; other VRFs add "vrf" and their key.
        TRY(is_default ? PRINT(out, num_space, "subscriber-control")
                       : PRINT(out, num_space, "subscriber-control vrf %s", vrf));
        // One level deeper than the header, while the "exit" below returns to the header's level.
        CALL(parse_bras(num_space + 1, table[i], print_func, cookie, category), "parse_bras error");
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_BRAS(int num_space, const cJSON *bras_global, config_print_cb print_func, void *cookie, int category)
{
    REQUIRE_ARG(bras_global, "BRAS_json");
    REQUIRE_ARG(cookie, "cookie");
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block globals(out, &level);
    // These two categories skip only the global commands; the VRF blocks below are still walked
    // for them.
    if (category != CATEGORY_VRF && category != CATEGORY_FAILOVER) {
        TRY(tx::print_rows(globals, bras_global, {
            {"filters-server-url", Read::text, "subscriber-control filters-server-url %s"},
            {"apps-server-url", Read::text, "subscriber-control apps-server-url %s"},
            {"unused-filters-remove-delay", Read::integer, "subscriber-control unused-filters-remove-delay %d"},
            {"sessions-number-high", Read::integer, "subscriber-control thresholds sessions-number high %d"},
            {"sessions-number-ok", Read::integer, "subscriber-control thresholds sessions-number low %d"},
        }));
    }
    const cJSON *brases;
    // An absent "brases" leaves the pointer null and is no error: the section then has just its
    // global commands and the closing empty line.
    if (tx::get_object(out, bras_global, "brases", brases))
        return -1;
    if (brases)
        CALL(parse_brases(num_space, brases, print_func, cookie, category), "parse_brases error");
    // The section always ends with its empty line: the global step counts as printed.
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
