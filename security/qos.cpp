// The QoS section: the queueing settings and maps, the class maps, then the
// policy maps, closed by an empty line when anything was printed.
#include <KVTfeatures.h>

#include "security/qos.h"

namespace tx {

// Turns the QoS object into configuration lines in a fixed order: the scalar settings, the three
// numbered maps, the default queue, the class maps and the policy maps. parse_qos owns the
// `printed` flag; its own block, the class maps and the policy maps all report through that one
// variable, which decides the closing empty line. The policy maps live in a file of their own and
// are handed the "classes" object that sits beside them. The key-scan report and the "set" lines
// stay outside the unnamed namespace because the policy-map printers call them too.
int report_is_ne_check_failed(const char *func, int line, const char *expression, long long value,
                              long long expected)
{
    return tx::check_failed(tx::Check::ne, func, line, expression, value, expected);
}

// Only the queue line depends on the model: without the feature a "queue" member is passed over,
// not reported. Class maps and the classes of policy maps both print through here, so a change of
// text or order shows in both.
int print_qos_set(const tx::Block &lines, const cJSON *set)
{
    if (feature_is_supported("QOS-SET-QUEUE"))
        TRY(lines.any_integer(set, "queue", "set queue %d"));
    TRY(lines.any_integer(set, "dscp", "set dscp %d"));
    TRY(lines.any_integer(set, "cos", "set cos %d"));
    TRY(lines.any_integer(set, "ipp", "set ip-precedence %d"));
    return 0;
}

namespace {

// A map keyed "<word> N": the number of each member, then its lines.
template <class Print>
int print_map(const Out &out, const cJSON *qos, const char *key, const char *word, Print print)
{
    const cJSON *map;
    if (tx::get_object(out, qos, key, map))
        return -1;
    // A missing map is no error and prints nothing.
    if (!map)
        return 0;
    // Members go out in document order, not sorted by number, and a bad member stops the section
    // after the lines of those before it.
    for (const cJSON *member = map->child; member; member = member->next) {
        if (tx::check_object(out, member))
            return -1;
        int number;
        // The scan accepts the whole int range, so no DSCP or CoS limit is applied here. The bool
        // is compared with 1 as if it were a count of converted values: "dscp-map 46" gives number
        // 46 and res 1, while a key with another word gives 0 and fails.
        const bool res = tx::scan_keyed_int(member->string, word, INT32_MIN, INT32_MAX, number);
        if (report_is_ne_check_failed(out.func, __LINE__, "res", res, 1))
            return -1;
        TRY(print(member, number));
    }
    return 0;
}

// The key of a list member: a name after its match word, or, where the list
// has no word of its own, "<keyword> <value>" up to `high`.
struct MatchKey {
    // The list's name, passed to the key checks.
    const char *container;
    const char *keyword;  // null for a name
    // Not read for names, so those rows give 0.
    int high;
};

// One "match ..." line per member of a list; each member must be an object.
int print_class_map_list(int level, const cJSON *list, const char *func, const char *format_word,
                         const MatchKey &key, config_print_cb print_func, void *cookie)
{
    // Out is built by hand to carry the list's own function name from the table instead of the
    // name of this shared printer.
    const Out out{print_func, cookie, func};
    for (const cJSON *member = list->child; member; member = member->next) {
        if (tx::check_object(out, member))
            return -1;
        // Receives the checked number but is not printed, since the line repeats the key itself.
        // "dscp 46" passes the range 0 to 63 and becomes "match dscp 46"; a name under "acls" gets
        // "access-group " in front.
        int value;
        if (key.keyword ? tx::scan_key(out, key.container, member, key.keyword, 0, key.high, value)
                        : check_word_key(out, key.container, member))
            return -1;
        TRY(PRINT(out, level, "match %s%s", format_word, member->string));
    }
    return 0;
}

int parse_qos_class_maps(int num_space, const cJSON *class_maps, config_print_cb print_func, void *cookie,
                         int &printed)
{
    const Out out = TX_OUT(print_func, cookie);
    // The rows set the order of the match lines. A word ends in a space because the format puts
    // nothing between it and the key; the last two rows leave it empty because their keys already
    // start with the keyword.
    static constexpr struct {
        const char *key, *func, *word, *failure;
        MatchKey member;
    } lists[] = {
        {"acls", "parse_qos_class_map_acls", "access-group ", "can't parse qos class map acls", {"acls", nullptr, 0}},
        {"apps", "parse_qos_class_map_apps", "application ", "can't parse qos class map apps", {"apps", nullptr, 0}},
        {"urls", "parse_qos_class_map_urls", "url ", "can't parse qos class map urls\n", {"urls", nullptr, 0}},
        {"dscps", "parse_qos_class_map_dscps", "", "can't parse qos class map dscps", {"dscps", "dscp", 63}},
        {"mpls-exps", "parse_qos_class_map_mpls_exps", "", "can't parse qos class map mpls exps",
         {"mpls-exps", "mpls-exp", 7}},
    };
    for (const cJSON *class_map = class_maps->child; class_map; class_map = class_map->next) {
        if (tx::check_object(out, class_map) || check_word_key(out, "class-maps", class_map))
            return -1;
        TRY(PRINT(out, num_space, "class-map %s", class_map->string));
        // The block takes the address of `level`, so `level` has to be declared before it and live
        // as long.
        int level = num_space + 1;
        const tx::Block lines(out, &level);
        TRY(print_description(out, level, class_map));
        const cJSON *set, *match;
        if (tx::get_object(out, class_map, "set", set) || tx::get_object(out, class_map, "match", match))
            return -1;
        if (set)
            TRY(print_qos_set(lines, set));
        // Only the single dscp is read from "match"; several values come from the "dscps" list
        // below.
        if (match)
            TRY(lines.any_integer(match, "dscp", "match dscp %d"));
        TRY(lines.any_integer(class_map, "match-queue", "match queue %d"));
        for (const auto &list : lists) {
            const cJSON *node;
            if (tx::get_object(out, class_map, list.key, node))
                return -1;
            if (node)
                CALL(print_class_map_list(level, node, list.func, list.word, list.member, print_func, cookie), "%s",
                     list.failure);
        }
        TRY(lines.boolean(class_map, "match-protocol-nhrp", "match protocol nhrp", "no match protocol nhrp"));
        TRY(PRINT(out, num_space, "exit"));
        // Set by hand because `lines` was built without the flag. One finished class map is enough
        // for the closing empty line.
        printed = 1;
    }
    return 0;
}

}  // namespace

}  // namespace tx

extern "C" int parse_qos(int num_space, const cJSON *qos, config_print_cb print_func, void *cookie)
{
    using namespace tx;
    const Out out = TX_OUT(print_func, cookie);
    int printed = 0;
    int level = num_space;
    const tx::Block lines = tx::Block::noting(out, &level, &printed);
    TRY(lines.any_integer(qos, "num_queue", "priority-queue out num-of-queues %d"));
    TRY(lines.toggle(qos, "dscp_mutation", "qos dscp-mutation", "no qos dscp-mutation"));
    TRY(lines.text(qos, "trust", "qos trust %s"));
    TRY(lines.text(qos, "policy-input", "service-policy input %s"));
    TRY(lines.text(qos, "policy-output", "service-policy output %s"));
    // A member may give two lines, one or none: "dscp-map 46" with queue 2 and no mutation gives
    // just "qos map dscp-queue 46 to 2".
    const auto dscp_lines = [&](const cJSON *map, int dscp) {
        int value;
        bool present;
        if (tx::get_number(out, map, "queue", value, present))
            return -1;
        if (present)
            TRY(BLINE(lines, "qos map dscp-queue %d to %d", dscp, value));
        if (tx::get_number(out, map, "mutation", value, present))
            return -1;
        if (present)
            TRY(BLINE(lines, "qos map dscp-mutation %d to %d", dscp, value));
        return 0;
    };
    const auto cos_lines = [&](const cJSON *map, int cos) {
        int value;
        bool present;
        if (tx::get_number(out, map, "queue", value, present))
            return -1;
        return present ? BLINE(lines, "qos map cos-queue %d to %d", cos, value) : 0;
    };
    // The key holds the queue and the member its weight: "bandwidth 3" with weight 20 gives "qos
    // wrr-queue 3 bandwidth 20".
    const auto bandwidth_lines = [&](const cJSON *map, int queue) {
        int value;
        bool present;
        if (tx::get_number(out, map, "weight", value, present))
            return -1;
        return present ? BLINE(lines, "qos wrr-queue %d bandwidth %d", queue, value) : 0;
    };
    TRY(print_map(out, qos, "dscp-maps", "dscp-map", dscp_lines));
    TRY(print_map(out, qos, "cos-maps", "cos-map", cos_lines));
    TRY(print_map(out, qos, "bandwidths", "bandwidth", bandwidth_lines));
    TRY(lines.integer(qos, "default_queue", "qos queue default %d"));

    const cJSON *class_maps;
    if (tx::get_object(out, qos, "class-maps", class_maps))
        return -1;
    if (class_maps) {
        // The cookie is tested only when there are class maps or policy maps to print, after the
        // settings above have gone out.
        if (!cookie) {
            PTR_IS_NULL("cookie");
            LOG_ERR("can't parse qos class maps");
            return -1;
        }
        CALL(parse_qos_class_maps(num_space, class_maps, print_func, cookie, printed), "can't parse qos class maps");
    }
    // Fetched without a type test because parse_qos_policy_maps makes that test itself.
    const cJSON *policy_maps = tx::find_member(qos, "policy-maps");
    if (policy_maps) {
        if (!cookie) {
            PTR_IS_NULL("cookie");
            LOG_ERR("can't parse qos policy maps");
            return -1;
        }
        // "classes" may be missing; the policies then print without any class blocks.
        CALL(parse_qos_policy_maps(num_space, policy_maps, tx::find_member(qos, "classes"), print_func, cookie,
                                   printed),
             "can't parse qos policy maps");
    }
    return printed ? EMPTY_LINE(out, num_space) : 0;
}
