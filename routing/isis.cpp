// The IS-IS instances: one "router" block each, with its address families,
// level type, network entity titles, per-level timers, redistribution,
// filters, authentication and enable switch.
#include <cstring>

#include "core/members.h"
#include "routing/routing_print.h"

namespace {

using tx::Read;
using tx::Row;
using tx::WordLine;

// The first text of a row is the line for a switch that is on, the second its "no" form. These
// lines come straight after the router header, ahead of is-type.
constexpr Row isis_switches[] = {
    {"ip-reach", Read::toggle, "address-family ipv4", "no address-family ipv4"},
    {"ipv6-reach", Read::toggle, "address-family ipv6", "no address-family ipv6"},
    {"hostname-dynamic", Read::toggle, "hostname dynamic", "no hostname dynamic"},
};

// Maps the stored short word to the full line. A word outside this table fails the whole instance
// in parse_routing_isis.
constexpr WordLine is_types[] = {
    {"l1", "is-type level-1"},
    {"l2", "is-type level-2-only"},
    {"l1l2", "is-type level-1-2"},
};

// One timer of both levels: the plain line for a common value, else one line per level.
struct LevelTimer {
    // The same key is looked up in both the "l1" and the "l2" object.
    const char *key;
    bool text;  // "metric-style" is a word, the others numbers
    // Used only when both levels hold the value and agree on it. All three formats need one
    // conversion that fits `text`: %s when it is true, %d when it is false.
    const char *plain;
    const char *level1;
    const char *level2;
};

// Table order is output order. With max-lsp-lifetime 1200 in both levels the result is
// "max-lsp-lifetime 1200"; with 1200 and 900 it is "max-lsp-lifetime 1200 level-1" followed by
// "max-lsp-lifetime 900 level-2".
constexpr LevelTimer level_timers[] = {
    {"lsp-refresh-interval-min", false, "lsp-refresh-interval min %d", "lsp-refresh-interval min %d level-1",
     "lsp-refresh-interval min %d level-2"},
    {"lsp-refresh-interval-max", false, "lsp-refresh-interval max %d", "lsp-refresh-interval max %d level-1",
     "lsp-refresh-interval max %d level-2"},
    {"max-lsp-lifetime", false, "max-lsp-lifetime %d", "max-lsp-lifetime %d level-1", "max-lsp-lifetime %d level-2"},
    {"metric-style", true, "metric-style %s", "metric-style %s level-1", "metric-style %s level-2"},
    {"spf-timeout", false, "spf-timeout %d", "spf-timeout %d level-1", "spf-timeout %d level-2"},
};

constexpr Row isis_filters[] = {
    {"in_route_map", Read::text, "route-map %s in"},
    {"out_route_map", Read::text, "route-map %s out"},
    {"in_pl", Read::text, "prefix-list %s in"},
    {"out_pl", Read::text, "prefix-list %s out"},
    {"ipv6_in_pl", Read::text, "prefix-list ipv6 %s in"},
    {"ipv6_out_pl", Read::text, "prefix-list ipv6 %s out"},
    {"area-auth-algorithm", Read::text, "authentication area algorithm %s"},
    {"area-key-chain", Read::text, "authentication area key chain %s"},
};

// Printed after the area key, so that the area lines which end isis_filters stay together with it
// and the domain lines follow as their own group.
constexpr Row isis_domain_auth[] = {
    {"domain-auth-algorithm", Read::text, "authentication domain algorithm %s"},
    {"domain-key-chain", Read::text, "authentication domain key chain %s"},
};

// The value of one timer in one level: `present` false when it is not there.
struct LevelValue {
    bool present = false;
    int number = 0;
    // Filled only for a timer whose `text` is true; it stays null for the numeric ones.
    const char *text = nullptr;
};

// Returns 0 both for a value that was read and for one that is missing, so the caller has to look
// at `present` before it uses `number` or `text`.
int read_level_value(const tx::Out &out, const cJSON *level, const LevelTimer &timer, LevelValue &value)
{
    const cJSON *node = tx::find_member(level, timer.key);
    if (!node)
        return 0;
    value.present = true;
    if (timer.text)
        return tx::check_text(out, node, value.text);
    if (tx::check_number(out, node))
        return -1;
    // cJSON keeps this int beside the double: a fraction is dropped and a number beyond the int
    // range is clamped to its limit.
    value.number = node->valueint;
    return 0;
}

int print_level_value(const tx::Block &blk, const LevelTimer &timer, const char *format, const LevelValue &value)
{
    // The argument's type must match the conversion in `format`, hence two calls rather than one.
    return timer.text ? blk.line(__LINE__, format, value.text) : blk.line(__LINE__, format, value.number);
}

// Call it only with two present values: for a text timer an absent one would hand strcmp a null
// pointer. Words compare exactly, case included.
bool same_value(const LevelTimer &timer, const LevelValue &a, const LevelValue &b)
{
    return timer.text ? std::strcmp(a.text, b.text) == 0 : a.number == b.number;
}

int print_level_timers(const tx::Block &blk, const cJSON *instance)
{
    const tx::Out &out = blk.out();
    const cJSON *levels = tx::find_member(instance, "lvls");
    if (!levels)
        return 0;
    const cJSON *l1, *l2;
    // Both levels are fetched before the loop, so a malformed "l2" fails before any timer line is
    // printed.
    if (tx::get_object(out, levels, "l1", l1) || tx::get_object(out, levels, "l2", l2))
        return -1;
    for (const LevelTimer &timer : level_timers) {
        // Fresh for each timer, or `present` would carry over from the previous one.
        LevelValue a, b;
        if (read_level_value(out, l1, timer, a) || read_level_value(out, l2, timer, b))
            return -1;
        // The presence tests come first because same_value relies on them.
        if (a.present && b.present && same_value(timer, a, b)) {
            TRY(print_level_value(blk, timer, timer.plain, a));
            continue;
        }
        // Reached when the levels differ or only one has the value. A value of one level alone
        // keeps its level suffix, since the plain line would set the other level too.
        if (a.present)
            TRY(print_level_value(blk, timer, timer.level1, a));
        if (b.present)
            TRY(print_level_value(blk, timer, timer.level2, b));
    }
    return 0;
}

// {"type", "password"} under `key`, printed only with both texts.
int print_auth_key(const tx::Block &blk, const cJSON *instance, const char *key, const char *format)
{
    return tx::secret_row(blk, tx::find_member(instance, key), format);
}

// Prints the body and the closing "exit" of one instance; parse_routing_isises has already checked
// the key and printed the "router" header.
int parse_routing_isis(int num_space, const cJSON *instance, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space + 1;
    const tx::Block body(out, &level);

    TRY(tx::print_rows(body, instance, isis_switches));
    const char *is_type;
    if (tx::get_string(out, instance, "is-type", is_type))
        return -1;
    if (is_type) {
        // For example "l1l2" gives "is-type level-1-2". A missing member is fine and prints
        // nothing, an unlisted word is an error.
        const char *line = tx::line_of(is_types, is_type);
        if (!line) {
            LOG_ERR("can't parse routing isis is-type\n");
            return -1;
        }
        // The table text itself serves as the format, so the entries of is_types must not contain
        // a percent sign.
        TRY(body.line(__LINE__, line));
    }
    const cJSON *net;
    // The titles are the keys of the members and their values are not read. A missing "nets" runs
    // the loop zero times.
    cJSON_ArrayForEach(net, tx::find_member(instance, "nets"))
    {
        if (tx::check_word_key(out, "nets", net))
            return -1;
        TRY(BLINE(body, "net %s", net->string));
    }
    TRY(body.integer(instance, "preference", "preference %d"));
    TRY(print_level_timers(body, instance));
    // This helper takes the indentation as a number, so it gets `level`, the depth at which `body`
    // prints.
    CALL(parse_routing_redistribute(level, instance, print_func, cookie), "can't parse routing redistribute\n");
    TRY(tx::print_rows(body, instance, isis_filters));
    TRY(print_auth_key(body, instance, "area-auth-key", "authentication area key %s encrypted %s"));
    TRY(tx::print_rows(body, instance, isis_domain_auth));
    TRY(print_auth_key(body, instance, "domain-auth-key", "authentication domain key %s encrypted %s"));
    TRY(body.toggle(instance, "enable", "enable", "no enable"));
    // Back at the depth of the "router" line that this closes.
    return PRINT(out, num_space, "exit");
}

}  // namespace

extern "C" {

int parse_routing_isises(int num_space, const cJSON *isises, config_print_cb print_func, void *cookie, int category,
                         int *printed)
{
    (void)category;  // every instance belongs to every category the routing section lets through
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *instance;
    cJSON_ArrayForEach(instance, isises)
    {
        if (tx::check_object(out, instance))
            return -1;
        // The key follows the word router: "isis NAME", else it would open another protocol's block.
        if (!tx::is_isis_key(instance->string))
            return tx::bad_key(out, "isises", instance);
        TRY(PRINT(out, num_space, "router %s", instance->string));
        // Set once a header is out and never cleared here: with no instances the caller's value
        // stays as it was. A null pointer means the caller does not want to know.
        if (printed)
            *printed = 1;
        CALL(parse_routing_isis(num_space, instance, print_func, cookie), "can't parse routing isis\n");
    }
    return 0;
}

}  // extern "C"
