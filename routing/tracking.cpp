// Tracks: one "track <n>" block per track, in the order of the numbers, with
// the conditions that name the track. The conditions are grouped by track
// once per call, so each track reads only its own.
#include <KVTconfig.h>
#include <KVThelpers.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/keys.h"
#include "core/members.h"

namespace {

// The tracks a block holds at most: the data model's capacity.
constexpr size_t max_tracks = 100;

// The number of a condition key "track <n>[ <word>]".
bool condition_track(const char *key, int &number)
{
    // The six characters compared include the blank, so "track10" is refused and the text after
    // the prefix starts right at the number.
    if (!key || std::strncmp(key, "track ", 6) != 0)
        return false;
    const std::string_view rest(key + 6);
    // For "track 12 sla" the rest is "12 sla", the blank is found at 2 and "12" is scanned.
    // Without a second word find() gives npos, and substr() then takes the whole rest.
    return tx::scan_int(rest.substr(0, rest.find(' ')), INT32_MIN, INT32_MAX, number);
}

// The conditions of every track, in document order, and the first member that
// fails the walk. Every track's walk meets that member after its own earlier
// conditions, so the first track printed fails there.
struct Conditions {
    // Borrowed from the caller, as are the pointers in by_track and bad; the document has to
    // outlive this index. Set it before index() runs.
    const cJSON *node = nullptr;
    std::unordered_map<int, std::vector<const cJSON *>> by_track;
    const cJSON *bad = nullptr;  // null when every member is good
    bool bad_is_type = false;    // the member is no object (else its key holds no number)

    // Stops at the first bad member, so by_track holds just the conditions that stand before it.
    // Nothing is cleared first: call it once on a fresh object.
    void index()
    {
        // A node that is no object leaves the index empty and bad null; parse_tracking_conditions
        // checks the node again and fails there.
        if (!cJSON_IsObject(node))
            return;
        const cJSON *condition;
        cJSON_ArrayForEach(condition, node)
        {
            int number;
            // The object test comes first, and number is read only after condition_track has
            // succeeded, since it has no value before that.
            if (!cJSON_IsObject(condition) || !condition_track(condition->string, number)) {
                bad = condition;
                bad_is_type = !cJSON_IsObject(condition);
                return;
            }
            by_track[number].push_back(condition);
        }
    }
};

// Reads and checks the members before it builds the line, so a bad member leaves no partial
// output. Test 5 with only the state "up" gives "track sla test 5 mode state up"; with neither
// mode nor state it gives "track sla test 5".
int parse_tracking_condition_sla(const tx::Out &out, int level, const cJSON *condition)
{
    const cJSON *test;
    if (tx::required_member(out, condition, "sla-test-number", test))
        return -1;
    int number;
    const cJSON *mode_node = tx::find_member(condition, "sla-mode");
    const cJSON *state_node = tx::find_member(condition, "sla-state");
    const char *mode = nullptr, *state = nullptr;
    // Mode and state are optional: each is checked only when present, and otherwise its pointer
    // stays null, which the steps below test for.
    if (tx::read_int(out, test, number) || (mode_node && tx::check_text(out, mode_node, mode)) ||
        (state_node && tx::check_text(out, state_node, state)))
        return -1;
    // A state given alone implies the state mode. This has to come before the test for a missing
    // state, which relies on the final mode.
    if (!mode && state)
        mode = "state";
    // The state mode names the state to follow; without one there is no command.
    if (mode && std::strcmp(mode, "state") == 0 && !state) {
        TX_LOG_IN(out.func, "sla-state not found in JSON");
        return -1;
    }
    // The line grows in place: each step writes at the end that the step before returned. A null
    // end skips the remaining steps and fails the condition before anything is printed.
    char text[64];
    char *end = KVTconfig_snprintf(text, sizeof text, text, "track sla test %d", number);
    if (end && mode)
        end = KVTconfig_snprintf(text, sizeof text, end, " mode %s", mode);
    // Only the state mode prints the state; with another mode it is read but left out. The check
    // above has already ensured that state is not null here.
    if (end && mode && std::strcmp(mode, "state") == 0)
        end = KVTconfig_snprintf(text, sizeof text, end, " %s", state);
    if (!end)
        return -1;
    return PRINT(out, level, "%s", text);
}

// The interface name is parsed only to choose between the words "tunnel" and "interface"; the line
// prints the name as the document has it. A name that does not parse fails the condition.
int parse_tracking_condition_interface(const tx::Out &out, int level, const cJSON *condition)
{
    const cJSON *interface, *state, *vrf;
    if (tx::required_member(out, condition, "interface", interface) ||
        tx::required_member(out, condition, "interface-state", state) ||
        tx::required_member(out, condition, "vrf-instance", vrf))
        return -1;
    const char *name, *state_word;
    if (tx::check_text(out, interface, name) || tx::check_text(out, state, state_word))
        return -1;
    iface_desc desc = IFACE_DESC_PRESET;
    if (KVTconfig_iface_parse_desc(name, &desc) != 0) {
        TX_LOG_IN(out.func, "KVTconfig_iface_parse_desc failed");
        return -1;
    }
    if (KVTconfig_iface_desc_is_tunnel(&desc))
        return PRINT(out, level, "track tunnel %s state %s ", name, state_word);
    return PRINT(out, level, "track interface %s state %s", name, state_word);
}

// State, id and VRF are all required. Id 3, state "master", VRF "blue" and a true vrrp-mode-not
// give "track vrrp id 3 state not master vrf blue".
int parse_tracking_condition_vrrp(const tx::Out &out, int level, const cJSON *condition)
{
    const cJSON *state, *id, *vrf;
    if (tx::required_member(out, condition, "vrrp-state", state) ||
        tx::required_member(out, condition, "vrrp-id", id) ||
        tx::required_member(out, condition, "vrf-instance", vrf))
        return -1;
    const char *state_word, *vrf_name;
    int number;
    if (tx::check_text(out, state, state_word) || tx::read_int(out, id, number) || tx::check_text(out, vrf, vrf_name))
        return -1;
    // The default VRF is left unnamed, so the vrf clause appears for other VRFs only.
    const bool plain = lh_netns_is_default(vrf_name);
    // Only a boolean true negates the state; a missing member or another value takes the form
    // without "not".
    if (cJSON_IsTrue(tx::find_member(condition, "vrrp-mode-not")))
        return plain ? PRINT(out, level, "track vrrp id %d state not %s", number, state_word)
                     : PRINT(out, level, "track vrrp id %d state not %s vrf %s", number, state_word, vrf_name);
    return plain ? PRINT(out, level, "track vrrp id %d state %s", number, state_word)
                 : PRINT(out, level, "track vrrp id %d state %s vrf %s", number, state_word, vrf_name);
}

// The condition-type member picks the printer. The words that follow the number in the condition's
// key play no part in it.
int parse_tracking_condition(int level, const cJSON *condition, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *type_node;
    if (tx::required_member(out, condition, "condition-type", type_node))
        return -1;
    const char *type;
    if (tx::check_text(out, type_node, type))
        return -1;
    if (std::strcmp(type, "sla") == 0)
        return parse_tracking_condition_sla(out, level, condition);
    if (std::strcmp(type, "interface") == 0)
        return parse_tracking_condition_interface(out, level, condition);
    if (std::strcmp(type, "vrrp") == 0)
        return parse_tracking_condition_vrrp(out, level, condition);
    // A type other than these three fails the condition, and with it the track.
    return -1;
}

// Prints the track's own conditions first and reports the bad member after them. With the members
// "track 1 a", "track 2 a" and then a bad one, track 1 prints its condition and then fails, so
// track 2 is not reached.
int parse_tracking_conditions(int level, const tx::Numbered &track, const Conditions &conditions,
                              config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, conditions.node))
        return -1;
    // A track without conditions is normal. The index is shared and const, so the lookup uses
    // find(), which adds no entry.
    const auto own = conditions.by_track.find(track.number);
    if (own != conditions.by_track.end())
        for (const cJSON *condition : own->second)
            CALL(parse_tracking_condition(level, condition, print_func, cookie), "can't parse 'track %d' condition",
                 track.number);
    if (!conditions.bad)
        return 0;
    // The two causes are reported differently: a member of the wrong type by its key, a key
    // without a readable number by a fixed message.
    if (conditions.bad_is_type)
        return tx::unknown_subelement(out, "track-condition", conditions.bad, tx::MemberKey::shown, tx::Nl::no);
    LOG_ERR("track condition id not found in JSON");
    return -1;
}

// A null conditions pointer means that the document has none, and the block is printed without
// them. The order of the calls is the order of the lines.
int parse_tracking_track(int num_space, const tx::Numbered &track, const Conditions *conditions,
                         config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *node = track.node;
    int level = num_space + 1;
    const tx::Block blk(out, &level);
    // The key already reads "track <n>", so it serves as the block's header unchanged.
    TRY(PRINT(out, num_space, "%s", tx::key_of(node)));
    TRY(tx::print_description(out, level, node, "desc"));
    TRY(blk.text(node, "track-mode", "mode %s"));
    if (conditions)
        CALL(parse_tracking_conditions(level, track, *conditions, print_func, cookie), "can't parse track conditions");
    TRY(blk.any_integer(node, "delay-up", "delay up %d"));
    TRY(blk.any_integer(node, "delay-down", "delay down %d"));
    TRY(blk.boolean(node, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

}  // namespace

extern "C" {

int parse_tracking_tracks(int num_space, const cJSON *tracks, const cJSON *conditions, config_print_cb print_func,
                          void *cookie)
{
    // Missing tracks are an error, whereas missing conditions are allowed.
    if (!tracks) {
        PTR_IS_NULL("tracks_json");
        return -1;
    }
    REQUIRE_ARG(print_func, "print_func");
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, tracks))
        return -1;

    std::vector<tx::Numbered> sorted;
    // All tracks are collected and ordered before the first block, so a failure here ends the call
    // ahead of them.
    if (tx::sort_numbered(out, tracks, "tracks", "track", max_tracks, "track id not found in JSON",
                          "array tracks overflow\n", sorted))
        return -1;

    // Built once and lent to each track below. A bad condition is not reported here but by the
    // first track that is printed, so without tracks it goes unreported.
    Conditions index;
    index.node = conditions;
    if (conditions)
        index.index();
    for (const tx::Numbered &track : sorted)
        CALL(parse_tracking_track(num_space, track, conditions ? &index : nullptr, print_func, cookie),
             "can't parse %s", tx::key_of(track.node));
    // The closing blank line belongs to printed blocks; an empty collection prints nothing.
    if (!sorted.empty())
        TRY(EMPTY_LINE(out, num_space));
    return 0;
}

}  // extern "C"
