// What the route-map printers share: the two-level lazy header of one map
// ("route-map NAME" once per map, "rule N" once per rule), the state of one
// rule, and the action table that serves both modes of the rule printer.
#pragma once

#include <string>

#include "core/print.h"

namespace tx {

// Owned by the map printer for one call; the rule printer sets the flags.
struct RouteMapHeader {
    bool map_printed = false;
    bool rule_printed = false;
    std::string map_line;   // "route-map NAME"
    std::string rule_line;  // "rule N"
};

// One rule printer call: full mode prints every line of the rule, tracking
// mode only the lines that name a track.
struct RuleCtx {
    int category;
    bool full;
    Out out;
    int level;
    RouteMapHeader *header;
};

// The header lines not printed yet, each raising the level; they follow the
// result rule like any line.
int parse_routing_route_map_rule_print_header(RuleCtx &ctx);

// The text after a leading "set ", else the text itself.
const char *strip_set_prefix(const char *text);

// The twelve actions that may be bound to a track, in table order.
int print_action_table(RuleCtx &ctx, const cJSON *rule);

int parse_routing_route_map_rule(int num_space, const cJSON *rule, config_print_cb print_func, int category,
                                 void *cookie, RouteMapHeader *header);

}  // namespace tx
