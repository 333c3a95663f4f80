// The route-map set actions that may be bound to a track: the action holds
// while the track is up and may name a default value for when it is down.
// One table row per action; the same row printers serve full mode (every
// present action) and tracking mode (only the actions with a track).
#include <cstring>
#include <string>

#include "routing/route_map.h"
#include "routing/routing_print.h"

namespace {

using tx::Out;
using tx::RuleCtx;

struct Action;
using ActionPrinter = int (*)(RuleCtx &, const Action &, const cJSON *);

struct Action {
    const char *key;
    const char *command;
    ActionPrinter printer;
};

// The value and default of a text action, as printed.
enum class TextValue { plain, strip_set, community };

const char *community_name(const char *value)
{
    if (std::strcmp(value, "65535:65281") == 0)
        return "no-export";
    if (std::strcmp(value, "65535:65282") == 0)
        return "no-advertise";
    return value;
}

// The "-track" and "-default" companions of the action's key.
void get_action_track_default_items(const char *key, const cJSON *rule, const cJSON *&track, const cJSON *&fallback)
{
    track = tx::find_member(rule, (std::string(key) + "-track").c_str());
    fallback = tx::find_member(rule, (std::string(key) + "-default").c_str());
}

// Steps 1 to 3 of every row: the action's node and its companions, and
// whether this mode prints it. 1 when it is to be printed.
int select_action(const RuleCtx &ctx, const Out &out, const Action &action, const cJSON *rule, const cJSON *&value,
                  const cJSON *&track, const cJSON *&fallback, int &track_id)
{
    value = tx::find_member(rule, action.key);
    if (!value)
        return 0;
    get_action_track_default_items(action.key, rule, track, fallback);
    if (!ctx.full && !(ctx.category == CATEGORY_TRACKING && track))
        return 0;
    if (track && tx::read_int(out, track, track_id))
        return -1;
    return 1;
}

// A row printer's lines are logged under its own name (`out`); the header
// lines under the rule printer's.
int print_text_action(RuleCtx &ctx, const Out &out, const Action &action, const cJSON *rule, TextValue kind)
{
    const cJSON *value, *track, *fallback;
    int track_id = 0;
    if (const int selected = select_action(ctx, out, action, rule, value, track, fallback, track_id); selected <= 0)
        return selected;
    const char *text, *default_text = nullptr;
    if (tx::check_text(out, value, text) || (fallback && tx::check_text(out, fallback, default_text)))
        return -1;
    if (kind == TextValue::community) {
        text = community_name(text);
    } else if (kind == TextValue::strip_set) {
        text = tx::strip_set_prefix(text);
        default_text = tx::strip_set_prefix(default_text);
    }
    if (!track)
        return PRINT(out, ctx.level, "action %s %s", action.command, text);
    TRY(tx::parse_routing_route_map_rule_print_header(ctx));
    if (default_text)
        return PRINT(out, ctx.level, "action %s %s track %d default %s", action.command, text, track_id,
                     default_text);
    return PRINT(out, ctx.level, "action %s %s track %d", action.command, text, track_id);
}

int print_string_func(RuleCtx &ctx, const Action &action, const cJSON *rule)
{
    return print_text_action(ctx, TX_OUT(ctx.out.print_func, ctx.out.cookie), action, rule, TextValue::plain);
}

int print_action_int_func(RuleCtx &ctx, const Action &action, const cJSON *rule)
{
    return print_text_action(ctx, TX_OUT(ctx.out.print_func, ctx.out.cookie), action, rule, TextValue::strip_set);
}

int print_community_func(RuleCtx &ctx, const Action &action, const cJSON *rule)
{
    return print_text_action(ctx, TX_OUT(ctx.out.print_func, ctx.out.cookie), action, rule, TextValue::community);
}

int print_int_func(RuleCtx &ctx, const Action &action, const cJSON *rule)
{
    const Out out = TX_OUT(ctx.out.print_func, ctx.out.cookie);
    const cJSON *value, *track, *fallback;
    int track_id = 0;
    if (const int selected = select_action(ctx, out, action, rule, value, track, fallback, track_id); selected <= 0)
        return selected;
    int number, default_number = 0;
    if (tx::read_int(out, value, number) ||
        (fallback && tx::read_int(out, fallback, default_number)))
        return -1;
    if (!track)
        return PRINT(out, ctx.level, "action %s %d", action.command, number);
    TRY(tx::parse_routing_route_map_rule_print_header(ctx));
    if (fallback)
        return PRINT(out, ctx.level, "action %s %d track %d default %d", action.command, number, track_id,
                     default_number);
    return PRINT(out, ctx.level, "action %s %d track %d", action.command, number, track_id);
}

constexpr Action action_table[] = {
    {"set-origin", "set origin", print_string_func},
    {"set-as-path", "set as-path prepend", print_string_func},
    {"set-bgp-metric", "set metric bgp", print_action_int_func},
    {"set-bgp-weight", "set weight bgp", print_action_int_func},
    {"set-local-preference", "set local-preference", print_action_int_func},
    {"set-community", "set community", print_community_func},
    {"add-community", "add community", print_community_func},
    {"remove-community", "remove community", print_community_func},
    {"set-extcommunity", "set extcommunity", print_string_func},
    {"add-extcommunity", "add extcommunity", print_string_func},
    {"remove-extcommunity", "remove extcommunity", print_string_func},
    {"set-preference", "set preference", print_int_func},
};

}  // namespace

namespace tx {

int print_action_table(RuleCtx &ctx, const cJSON *rule)
{
    for (const Action &action : action_table)
        TRY(action.printer(ctx, action, rule));
    return 0;
}

}  // namespace tx
