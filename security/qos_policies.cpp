// QoS policy maps: per policy its shaping, policer and class-default marking,
// then its classes (class-default always last), each with its queueing,
// congestion avoidance, shaping, marking and policer.
#include <cJSON_ext.h>

#include <string>
#include <string_view>

#include "core/joined.h"
#include "core/key_index.h"
#include "security/qos.h"

namespace tx {

namespace {

// A member read as a number without a type test.
struct Num {
    int value = 0;
    // Tested before `value` is used, since `value` starts at 0 and a stored 0 is a number to
    // print.
    bool present = false;
};

// Non-zero means the read failed. An absent key is not a failure but shows in `present`, so
// callers can chain several reads with || and look at presence afterwards.
int read_num(const Out &out, const cJSON *parent, const char *key, Num &num)
{
    return tx::get_number(out, parent, key, num.value, num.present);
}

// Builds one piece of the "police" line in the caller's buffer, with a leading space so that a
// piece left empty vanishes from the line. "conform" with the text "set-dscp" and the value 46
// gives " conform-action set-dscp 46", 27 characters.
int police_action_stringize(const char *action, char (&buffer)[32], const cJSON *action_node,
                            const cJSON *dscp_node, const cJSON *cos_node)
{
    // Nothing is printed here, so Out has no callback or cookie and serves the checks alone.
    const Out out = TX_OUT(nullptr, nullptr);
    const char *text;
    if (tx::check_text(out, action_node, text))
        return -1;
    tx::JoinedText line(buffer, sizeof buffer);
    // A piece that does not fit is an error, so a shortened action never reaches the line. For
    // "conform" the fixed part already takes 16 of the 32 bytes.
    if (!line.add(" ").add(action).add("-action ").add(text).fits()) {
        LOG_ERR("cannot stringize police action name");
        return -1;
    }
    const cJSON *value_node = nullptr;
    if (std::strcmp(text, "set-dscp") == 0) {
        // A marking action is incomplete without its number, so a missing node fails here, whereas
        // a missing action is simply skipped by the caller.
        if (!dscp_node) {
            LOG_ERR("cannot stringize police action set-dscp");
            return -1;
        }
        value_node = dscp_node;
    } else if (std::strcmp(text, "set-cos") == 0) {
        if (!cos_node) {
            LOG_ERR("cannot stringize police action set-cos");
            return -1;
        }
        value_node = cos_node;
    }
    // Any action other than set-dscp and set-cos is complete without a number, and its text is
    // taken as it stands.
    if (!value_node)
        return 0;
    int value;
    if (read_int(out, value_node, value))
        return -1;
    if (!line.add(" ").add(value).fits()) {
        LOG_ERR("cannot stringize police action");
        return -1;
    }
    return 0;
}

// Gathers the optional parts of a policer into separate buffers and prints them as one line.
// Shared by the policy itself and by its classes, which differ only in the level they pass.
int parse_qos_police(int num_space, const cJSON *policer, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    Num bandwidth, burst, burst_max;
    if (read_num(out, policer, "bandwidth", bandwidth) || read_num(out, policer, "burst", burst) ||
        read_num(out, policer, "burst-max", burst_max))
        return -1;
    // The bandwidth is the one required member: without it the policer prints nothing and still
    // succeeds, whatever else it holds. The numbers are read before this test, so a failed read is
    // reported even then.
    if (!bandwidth.present)
        return 0;
    // All start as empty strings because each is passed to the format below whether or not it was
    // filled.
    char conform[32] = "", exceed[32] = "", violate[32] = "", excess[32] = "", conforming[32] = "";
    // Derives the member names from the action: "conform" looks up "conform-action",
    // "conform-dscp-value" and "conform-cos-value". An absent action leaves its buffer empty and
    // returns 0.
    const auto action = [&](const char *name, char(&buffer)[32]) {
        const std::string prefix(name);
        const cJSON *node = tx::find_member(policer, (prefix + "-action").c_str());
        if (!node)
            return 0;
        return police_action_stringize(name, buffer, node, tx::find_member(policer, (prefix + "-dscp-value").c_str()),
                                       tx::find_member(policer, (prefix + "-cos-value").c_str()));
    };
    if (action("conform", conform) || action("exceed", exceed))
        return -1;
    // Without an excess burst there is nothing to violate.
    if (burst_max.present && burst_max.value != -1) {
        // Read only inside this branch: when burst-max is absent or -1, the violate members are
        // ignored even if malformed.
        if (action("violate", violate))
            return -1;
        tx::JoinedText(excess, sizeof excess).add(" burst-excess ").add(burst_max.value);
    }
    // No fit test is needed: the 18 characters of " burst-conforming " and at most 11 of an int
    // stay within 32 bytes.
    if (burst.present)
        tx::JoinedText(conforming, sizeof conforming).add(" burst-conforming ").add(burst.value);
    // The bursts come before the actions in the line. Bandwidth 8000, burst 1500 and the exceed
    // action "drop" give "police 8000 burst-conforming 1500 exceed-action drop".
    return PRINT(out, num_space, "police %d%s%s%s%s%s", bandwidth.value, conforming, excess, conform, exceed,
                 violate);
}

// A shaper needs a rate, so having neither bandwidth nor percentage is a failure, unlike a policer
// without bandwidth. For "average", a percentage of 40 and a burst of 8 give "shape average
// percent 40 8".
int parse_qos_shape(int num_space, const cJSON *shaper, const char *kind, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    Num bandwidth, percent, burst;
    if (read_num(out, shaper, "bandwidth", bandwidth) || read_num(out, shaper, "bandwidth-percent", percent) ||
        read_num(out, shaper, "burst", burst))
        return -1;
    char rate[32] = "", burst_piece[32] = "";
    if (burst.present)
        tx::JoinedText(burst_piece, sizeof burst_piece).add(" ").add(burst.value);
    // The bandwidth wins when both rates are present; the percentage is then dropped without a
    // message.
    if (bandwidth.present)
        tx::JoinedText(rate, sizeof rate).add(" ").add(bandwidth.value);
    else if (percent.present)
        tx::JoinedText(rate, sizeof rate).add(" percent ").add(percent.value);
    else
        return -1;
    return PRINT(out, num_space, "shape %s%s%s", kind, rate, burst_piece);
}

// Prints one line per member of "greds", and only for a complete one: six numbers, a mode, and a
// precedence or a DSCP. An incomplete member is skipped with success, while an unknown mode, or a
// mode without its own value, fails.
int print_gred(const Out &out, const tx::Block &lines, const cJSON *gred)
{
    if (tx::check_object(out, gred))
        return -1;
    int queue = 0;
    // The queue number is part of the key, as in "gred 3". It is checked before the members are
    // read, so a bad key fails even where the entry would have been skipped as incomplete.
    const bool res = tx::scan_keyed_int(gred->string, "gred", INT32_MIN, INT32_MAX, queue);
    if (report_is_ne_check_failed(out.func, __LINE__, "res", res, 1))
        return -1;
    // The position of a key here is its index in `values` and its place in the printed line, so
    // the array, the two counts of six and the arguments of the final line have to change
    // together.
    static constexpr const char *keys[] = {"limit", "min", "max", "avpkt", "burst", "probability"};
    Num values[6], precedence, dscp;
    for (int i = 0; i < 6; ++i)
        if (read_num(out, gred, keys[i], values[i]))
            return -1;
    if (read_num(out, gred, "precedence", precedence) || read_num(out, gred, "dscp", dscp))
        return -1;
    const cJSON *mode_node = tx::find_member(gred, "mode");
    for (const Num &value : values)
        if (!value.present)
            return 0;
    if (!mode_node || (!precedence.present && !dscp.present))
        return 0;
    const char *mode;
    if (tx::check_text(out, mode_node, mode))
        return -1;
    int value;
    if (std::strcmp(mode, "precedence") == 0) {
        // The test above is met by either value, so mode "precedence" with only a DSCP given gets
        // this far and fails here.
        if (!precedence.present) {
            tx::ptr_is_null(out.func, __LINE__, "ipp_json");
            return -1;
        }
        value = precedence.value;
    } else if (std::strcmp(mode, "dscp") == 0) {
        if (!dscp.present) {
            tx::ptr_is_null(out.func, __LINE__, "dscp_json");
            return -1;
        }
        value = dscp.value;
    } else {
        // The mode comes from the document, so it is logged only when it passes printable_text,
        // and as "?" otherwise.
        TX_LOG_IN(out.func, "unsupported mode %s for GRED", tx::printable_text(mode) ? mode : "?");
        return -1;
    }
    // The mode word comes before the value it selects: "gred 3" with mode "dscp" and DSCP 46
    // starts the line with "random-detect queue 3 dscp 46", followed by the six numbers.
    return BLINE(lines, "random-detect queue %d %s %d %d %d %d %d %d %d", queue, mode, value, values[0].value,
                 values[1].value, values[2].value, values[3].value, values[4].value, values[5].value);
}

// The header goes out before any member is looked at, so a class without members still gives
// "class" and "exit". The shape and police printers receive `level` directly and thereby line up
// with what goes through `lines`.
int parse_qos_policy_map_class(int num_space, const char *class_name, const cJSON *class_json,
                               config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(PRINT(out, num_space, "class %s", class_name));
    int level = num_space + 1;
    const tx::Block lines(out, &level);

    const cJSON *priority;
    if (tx::get_object(out, class_json, "priority", priority))
        return -1;
    if (priority) {
        const cJSON *mode_node = tx::find_member(priority, "mode");
        Num priority_level;
        if (read_num(out, priority, "level", priority_level))
            return -1;
        // Either member is enough, and the other takes its default, "class" or 1: level 2 alone
        // gives "priority class 2". An empty priority object prints nothing.
        if (mode_node || priority_level.present) {
            const char *mode = "class";
            if (mode_node && tx::check_text(out, mode_node, mode))
                return -1;
            TRY(BLINE(lines, "priority %s %d", mode, priority_level.present ? priority_level.value : 1));
        }
    }
    TRY(lines.any_integer(class_json, "fair-queue", "fair-queue %d"));
    TRY(lines.any_integer(class_json, "queue-limit", "queue-limit %d"));
    TRY(lines.text(class_json, "service-policy", "service-policy %s"));
    TRY(lines.toggle(class_json, "tcp-header-compression", "compression header ip tcp",
                     "no compression header ip tcp"));

    const cJSON *red;
    if (tx::get_object(out, class_json, "red", red))
        return -1;
    if (red) {
        static constexpr const char *keys[] = {"limit", "min", "max", "avpkt", "burst", "probability"};
        Num values[6];
        // Reading goes on after a missing value, so a failed read of a later one is still
        // reported; the line itself needs all six.
        bool all = true;
        for (int i = 0; i < 6; ++i) {
            if (read_num(out, red, keys[i], values[i]))
                return -1;
            all = all && values[i].present;
        }
        if (all)
            TRY(BLINE(lines, "random-detect %d %d %d %d %d %d", values[0].value, values[1].value, values[2].value,
                      values[3].value, values[4].value, values[5].value));
    }
    const cJSON *greds;
    if (tx::get_object(out, class_json, "greds", greds))
        return -1;
    if (greds)
        for (const cJSON *gred = greds->child; gred; gred = gred->next)
            TRY(print_gred(out, lines, gred));

    // The kind is both the key and the word in the line. A class with both shapers gives two
    // lines, the average one first.
    for (const char *kind : {"average", "peak"}) {
        const cJSON *shaper;
        if (tx::get_object(out, class_json, kind, shaper))
            return -1;
        if (shaper)
            CALL(parse_qos_shape(level, shaper, kind, print_func, cookie), "cannot stringize shape %s", kind);
    }
    TRY(lines.any_integer(class_json, "offset", "shape account user-defined %d"));
    TRY(lines.any_integer(class_json, "gred-default-queue", "random-detect queue default %d"));
    TRY(lines.text(class_json, "mode", "mode %s"));
    // Both types are checked before either is printed, so a "police" of the wrong type stops the
    // class ahead of its "set" lines.
    const cJSON *set, *police;
    if (tx::get_object(out, class_json, "set", set) || tx::get_object(out, class_json, "police", police))
        return -1;
    if (set)
        TRY(print_qos_set(lines, set));
    if (police)
        CALL(parse_qos_police(level, police, print_func, cookie), "cannot stringize qos policer");
    return PRINT(out, num_space, "exit");
}

// The classes of the shared "classes" object by policy, their keys split
// once for every policy (the policy word and the class word, at most 283
// characters each): each policy's classes in document order, up to the
// member where every policy's walk ends, the first that is no object or
// whose key is no policy and class.
class PolicyClasses {
public:
    struct Class {
        const cJSON *node;
        // A view, not a copy: the text it refers to has to outlive the index.
        std::string_view name;
    };

    // Null or a value that is no object leaves the index empty without a message; the type is
    // reported later by parse_qos_policy_maps.
    explicit PolicyClasses(const cJSON *classes)
    {
        if (!cJSON_IsObject(classes))
            return;
        for (const cJSON *member = classes->child; member; member = member->next) {
            const tx::KeyWords words(member->string, tx::Blanks::any, tx::TooLong::unread, {283, 283});
            // Overwritten for each member, so after an early stop it describes the one in `end_`.
            // A key of three words gives 3; a key of two takes `count`, which must be 2 as well
            // for the member to be indexed.
            end_words_ = words.total == 2 ? words.count : words.total;
            if (!tx::type_is(member, cJSON_Object) || end_words_ != 2) {
                // Only remembered here. Each policy's walk reports it, after printing the classes
                // that came before it.
                end_ = member;
                return;
            }
            // The key "gold voice" is filed under "gold" with the name "voice".
            by_policy_.add(words.word[0], {member, words.word[1]});
        }
    }

    tx::KeyIndex<Class>::Range classes_of(std::string_view policy) const { return by_policy_.find(policy); }
    const cJSON *end() const { return end_; }
    int end_words() const { return end_words_; }

private:
    tx::KeyIndex<Class> by_policy_;
    // Stays null when the walk reached the last member, or when there was no object to walk.
    const cJSON *end_ = nullptr;
    int end_words_ = 0;  // the words of its key
};

int parse_qos_policy_map_classes(int num_space, const char *policy_name, const cJSON *classes,
                                 const PolicyClasses &index, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(classes, "classes_json");
    REQUIRE_ARG(policy_name, "policy_name");
    REQUIRE_ARG(cookie, "cookie");
    const cJSON *class_default = nullptr;
    for (const PolicyClasses::Class &c : index.classes_of(policy_name)) {
        if (c.name == "class-default") {
            // Held back so that it prints last wherever it stands in the document. A second one
            // under the same policy replaces the first.
            class_default = c.node;
            continue;
        }
        // The printer takes a C string, and a view need not end in a null character, hence the
        // copy.
        const std::string name(c.name);
        CALL(parse_qos_policy_map_class(num_space, name.c_str(), c.node, print_func, cookie),
             "can't parse qos policy map class");
    }
    // Tested after the loop and for every policy, since the stop applies to the whole object and
    // not only to the policy named in that key.
    if (const cJSON *end = index.end()) {
        if (tx::check_object(out, end))
            return -1;
        const int rcode = index.end_words();
        // A key that does not split ends the walk: the classes after it, class-default included, are left out.
        if (IS_NE(rcode, 2))
            return 0;
    }
    // An empty class-default prints nothing at all, while any other empty class still gets its
    // header and "exit".
    if (class_default && !cJSON_IsEmpty(class_default))
        CALL(parse_qos_policy_map_class(num_space, "class-default", class_default, print_func, cookie),
             "can't parse qos policy map class");
    return 0;
}

}  // namespace

int parse_qos_policy_maps(int num_space, const cJSON *policy_maps, const cJSON *classes, config_print_cb print_func,
                          void *cookie, int &printed)
{
    const Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, policy_maps))
        return -1;
    // Built once ahead of the loop and before the type of `classes` is tested, which works because
    // the constructor accepts any value. The type error then comes inside the loop, after the
    // policy's own lines.
    const PolicyClasses index(classes);
    for (const cJSON *policy = policy_maps->child; policy; policy = policy->next) {
        if (tx::check_object(out, policy) || check_word_key(out, "policy-maps", policy))
            return -1;
        TRY(PRINT(out, num_space, "policy-map %s", policy->string));
        int level = num_space + 1;
        const tx::Block lines(out, &level);
        TRY(print_description(out, level, policy));
        TRY(lines.toggle(policy, "auto-distribution", "shape auto-distribution", "no shape auto-distribution"));
        const cJSON *shape, *police, *defaults;
        if (tx::get_object(out, policy, "shape-average", shape) || tx::get_object(out, policy, "police", police) ||
            tx::get_object(out, policy, "default-class-set", defaults))
            return -1;
        // Here, unlike in a class, no rate is required, and the two rates do not exclude each
        // other. Bandwidth 1000, percentage 20 and burst 5 give "shape average 1000 5" and then
        // "shape average percent 20 5"; a burst alone gives nothing.
        if (shape) {
            Num bandwidth, percent, burst;
            if (read_num(out, shape, "bandwidth", bandwidth) || read_num(out, shape, "bandwidth-percent", percent) ||
                read_num(out, shape, "burst", burst))
                return -1;
            if (bandwidth.present && burst.present)
                TRY(BLINE(lines, "shape average %d %d", bandwidth.value, burst.value));
            else if (bandwidth.present)
                TRY(BLINE(lines, "shape average %d", bandwidth.value));
            if (percent.present && burst.present)
                TRY(BLINE(lines, "shape average percent %d %d", percent.value, burst.value));
            else if (percent.present)
                TRY(BLINE(lines, "shape average percent %d", percent.value));
        }
        if (police)
            CALL(parse_qos_police(level, police, print_func, cookie), "cannot stringize qos policer");
        if (defaults) {
            TRY(lines.any_integer(defaults, "dscp", "set class-default dscp %d"));
            TRY(lines.any_integer(defaults, "cos", "set class-default cos %d"));
            TRY(lines.any_integer(defaults, "ipp", "set class-default ip-precedence %d"));
        }
        if (classes) {
            if (tx::check_object(out, classes))
                return -1;
            // The class headers go one level below "policy-map", so the lines of a class are two
            // levels below it.
            CALL(parse_qos_policy_map_classes(level, policy->string, classes, index, print_func, cookie),
                 "can't parse qos policy map classes");
        }
        TRY(PRINT(out, num_space, "exit"));
        // `lines` does not carry the flag, so a finished policy sets it here for the closing empty
        // line of parse_qos.
        printed = 1;
    }
    return 0;
}

}  // namespace tx
