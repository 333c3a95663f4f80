// A user-defined intrusion-prevention rule: either one line of rule text, or
// its match conditions (addresses and ports, payload, HTTP, FTP, ICMP, TTL,
// TCP and file properties, classification, thresholds).
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "security/ips_rules.h"

namespace tx {

namespace {

// "<side>-address ip-prefix ADDRESS/LEN" when both members are there.
int print_static_address(const Out &out, int level, const cJSON *network, const char *key, const char *side)
{
    const cJSON *address;
    if (tx::get_object(out, network, key, address))
        return -1;
    if (!address)
        return 0;
    const char *text;
    const cJSON *length;
    if (tx::get_string(out, address, "address", text) || tx::get_number(out, address, "prefix_len", length))
        return -1;
    if (!text || !length)
        return 0;
    return PRINT(out, level, "%s-address ip-prefix %s/%d", side, text, length->valueint);
}

// "<side>-address any" or "<side>-address object-group NAME".
int print_group_address(const Out &out, int level, const cJSON *network, const char *key, const char *side)
{
    const char *text;
    if (tx::get_string(out, network, key, text))
        return -1;
    if (!text)
        return 0;
    // The word "any" is a keyword of the command and not a group name; the comparison is exact, so
    // "Any" is printed as a group.
    if (std::strcmp(text, "any") == 0)
        return PRINT(out, level, "%s-address %s", side, text);
    return PRINT(out, level, "%s-address object-group %s", side, text);
}

// A port given as a number or as a text (a range, say); any other type prints nothing.
int print_port(const Out &out, int level, const cJSON *network, const char *key, const char *side)
{
    const cJSON *port = tx::find_member(network, key);
    // The type is tested by hand because two types are accepted. cJSON_IsNumber and cJSON_IsString
    // are false for null, so an absent port reaches the final return.
    if (cJSON_IsNumber(port)) {
        int number;
        if (read_int(out, port, number))
            return -1;
        return PRINT(out, level, "%s-port %d", side, number);
    }
    if (cJSON_IsString(port) && port->valuestring)
        return PRINT(out, level, "%s-port %s", side, port->valuestring);
    return 0;
}

// Prints both sides' addresses before either side's ports. The forms of an address (single,
// prefix, group, policy group) are separate members, each looked up on its own, so one does not
// exclude another.
int parse_network(const cJSON *network, config_print_cb print_func, void *cookie, int level)
{
    const Out out = TX_OUT(print_func, cookie);
    const tx::Block lines(out, &level);
    for (const char *side : {"source", "destination"}) {
        // The side's name is part of the member names: from "source" come "source-address",
        // "source-static-address" and "object-group-network-source-address".
        const std::string prefix(side);
        // The first letter tells the two sides apart, so each call gets a literal format; a third
        // side would need more than this test. The joined key is a temporary that lives until the
        // call returns.
        TRY(lines.text(network, (prefix + "-address").c_str(), side[0] == 's' ? "source-address ip %s"
                                                                              : "destination-address ip %s"));
        TRY(print_static_address(out, level, network, (prefix + "-static-address").c_str(), side));
        TRY(print_group_address(out, level, network, ("object-group-network-" + prefix + "-address").c_str(), side));
        TRY(lines.text(network, ("policy-object-group-" + prefix + "-address").c_str(),
                       side[0] == 's' ? "source-address policy-object-group %s"
                                      : "destination-address policy-object-group %s"));
    }
    for (const char *side : {"source", "destination"}) {
        const std::string prefix(side);
        TRY(print_port(out, level, network, (prefix + "-port").c_str(), side));
        TRY(lines.text(network, ("object-group-network-" + prefix + "-port").c_str(),
                       side[0] == 's' ? "source-port object-group %s" : "destination-port object-group %s"));
    }
    return 0;
}

// Names the Block method that parse_keywords calls for a row; a new kind needs its own case there,
// as the switch has no default.
enum class Kind { text, quoted, number, flag };

// One row ties a JSON key to its command line. `line` must hold the conversion its kind needs: %s
// for text and quoted, %d for number, and none for flag, which uses `off` for false.
struct Keyword {
    const char *key;
    Kind kind;
    const char *line;     // the format, or the line of true
    const char *off;      // the line of false
    const char *after;    // read only when this key was present
};

// Joins string literals at compile time, so the name must be a literal: "uri" gives the key
// "http-uri" and the lines "ip http uri" and "no ip http uri".
#define HTTP_FLAG(name) {"http-" name, Kind::flag, "ip http " name, "no ip http " name, nullptr}

// The rows are printed in this order, whatever the order in the JSON, and a member without a row
// is ignored. A row with `after` must stand below the row it names, since parse_keywords makes a
// single pass.
constexpr Keyword keywords[] = {
    {"content", Kind::quoted, "payload content \"%s\"", nullptr, nullptr},
    {"no-case", Kind::flag, "payload no-case", "no payload no-case", "content"},
    {"depth", Kind::number, "payload depth %d", nullptr, "content"},
    {"offset", Kind::number, "payload offset %d", nullptr, "content"},
    {"payload-size", Kind::number, "payload data-size %d", nullptr, "content"},
    {"payload-size-cmp", Kind::text, "payload data-size comparison-operator %s", nullptr, "payload-size"},
    {"dscp", Kind::number, "ip dscp %d", nullptr, nullptr},
    {"ip-protocol-id", Kind::number, "ip protocol-id %d", nullptr, nullptr},
    {"http-method", Kind::text, "ip http method %s", nullptr, nullptr},
    HTTP_FLAG("uri"),
    HTTP_FLAG("header"),
    HTTP_FLAG("cookie"),
    HTTP_FLAG("user-agent"),
    HTTP_FLAG("client-body"),
    HTTP_FLAG("stat-code"),
    HTTP_FLAG("stat-msg"),
    HTTP_FLAG("server-body"),
    HTTP_FLAG("file-data"),
    HTTP_FLAG("host"),
    HTTP_FLAG("protocol"),
    HTTP_FLAG("request-line"),
    HTTP_FLAG("accept"),
    HTTP_FLAG("accept-enc"),
    HTTP_FLAG("accept-lang"),
    HTTP_FLAG("connection"),
    HTTP_FLAG("content-type"),
    HTTP_FLAG("content-len"),
    HTTP_FLAG("referer"),
    HTTP_FLAG("start"),
    HTTP_FLAG("header-names"),
    HTTP_FLAG("response-line"),
    {"http-urilen", Kind::number, "ip http urilen %d", nullptr, nullptr},
    {"http-urilen-cmp", Kind::text, "ip http urilen comparison-operator %s", nullptr, "http-urilen"},
    {"ftp-command", Kind::text, "ip ftp command %s", nullptr, nullptr},
    {"ftpdata-command", Kind::text, "ip ftp-data command %s", nullptr, nullptr},
    {"icmp-sequence-id", Kind::number, "ip icmp sequence-id %d", nullptr, nullptr},
    {"icmp-id", Kind::number, "ip icmp id %d", nullptr, nullptr},
    {"icmp-code", Kind::number, "ip icmp code %d", nullptr, nullptr},
    {"icmp-code-cmp", Kind::text, "ip icmp code comparison-operator %s", nullptr, "icmp-code"},
    {"icmp-type", Kind::number, "ip icmp type %d", nullptr, nullptr},
    {"icmp-type-cmp", Kind::text, "ip icmp type comparison-operator %s", nullptr, "icmp-type"},
    {"ttl", Kind::number, "ip ttl %d", nullptr, nullptr},
    {"ttl-cmp", Kind::text, "ip ttl comparison-operator %s", nullptr, "ttl"},
    {"tcp-sequence-id", Kind::number, "ip tcp sequence-id %d", nullptr, nullptr},
    {"tcp-window-size", Kind::number, "ip tcp window-size %d", nullptr, nullptr},
    {"tcp-ack-num", Kind::number, "ip tcp acknowledgment-number %d", nullptr, nullptr},
    {"file-size", Kind::number, "file size %d", nullptr, nullptr},
    {"file-size-cmp", Kind::text, "file size comparison-operator %s", nullptr, "file-size"},
    {"unit-info", Kind::text, "file size unit-info %s", nullptr, "file-size"},
    {"file-name", Kind::text, "file name %s", nullptr, nullptr},
    {"file-extension", Kind::text, "file extension %s", nullptr, nullptr},
    {"classtype", Kind::text, "meta classification-type %s", nullptr, nullptr},
    {"log-message", Kind::quoted, "meta log-message \"%s\"", nullptr, nullptr},
    {"threshold-type", Kind::text, "threshold type %s", nullptr, nullptr},
    {"threshold-track", Kind::text, "threshold track %s", nullptr, nullptr},
    {"threshold-count", Kind::number, "threshold count %d", nullptr, nullptr},
    {"threshold-second", Kind::number, "threshold second %d", nullptr, nullptr},
};

#undef HTTP_FLAG

constexpr std::size_t keyword_count = std::size(keywords);

// For each key read after another one, the row of that other key (an
// earlier row), found once rather than for every rule.
constexpr std::array<std::size_t, keyword_count> after_rows = [] {
    std::array<std::size_t, keyword_count> rows{};
    for (std::size_t i = 0; i < keyword_count; ++i) {
        // One past the last row stands for "no such row".
        rows[i] = keyword_count;
        // Searches the rows above i, and not at all when `after` is null, which a string_view must
        // not be built from. With "content" in row 0 and "payload-size" in row 4, row 5
        // ("payload-size-cmp") gets 4 and row 4 gets 0.
        for (std::size_t j = 0; j < i && keywords[i].after; ++j)
            if (std::string_view(keywords[j].key) == keywords[i].after)
                rows[i] = j;
    }
    return rows;
}();
// Stops the build if `after` is misspelt or names a later row. Without this, keyword_count would
// be used as an index, one past the end of the arrays, in read_before and parse_keywords.
static_assert(
    [] {
        for (std::size_t i = 0; i < keyword_count; ++i)
            if (keywords[i].after && after_rows[i] == keyword_count)
                return false;
        return true;
    }(),
    "a key is read after an earlier row");

// The rows that another key is read after: only their presence is noted.
constexpr std::array<bool, keyword_count> read_before = [] {
    std::array<bool, keyword_count> rows{};
    // Marks rows such as "content" and "icmp-code"; parse_keywords makes the extra lookup for
    // these alone.
    for (std::size_t i = 0; i < keyword_count; ++i)
        if (keywords[i].after)
            rows[after_rows[i]] = true;
    return rows;
}();

int parse_keywords(const cJSON *keywords_json, config_print_cb print_func, void *cookie, int level)
{
    const Out out = TX_OUT(print_func, cookie);
    const tx::Block lines(out, &level);
    // A key that depends on one that was not printed (absent, or skipped
    // itself for the key it depends on) is not read at all.
    std::array<bool, keyword_count> printed{};
    for (std::size_t i = 0; i < keyword_count; ++i) {
        const Keyword &keyword = keywords[i];
        // Skips pass down the chain: without "content", "payload-size" is skipped and its
        // `printed` entry stays false, so "payload-size-cmp" is skipped too.
        if (keyword.after && !printed[after_rows[i]])
            continue;
        // Set from the member's presence, before its line is printed and whatever its value. The
        // rows that depend on it come later, so they find it set.
        if (read_before[i])
            printed[i] = tx::find_member(keywords_json, keyword.key) != nullptr;
        switch (keyword.kind) {
        case Kind::text:
            TRY(lines.text(keywords_json, keyword.key, keyword.line));
            break;
        case Kind::quoted:
            TRY(lines.quoted(keywords_json, keyword.key, keyword.line));
            break;
        case Kind::number:
            TRY(lines.integer(keywords_json, keyword.key, keyword.line));
            break;
        case Kind::flag:
            TRY(lines.boolean(keywords_json, keyword.key, keyword.line, keyword.off));
            break;
        }
    }
    return 0;
}

}  // namespace

// `number` comes from the caller, who read it from the rule's key. "rule-text-advanced" decides
// the form: when it is there, the action, network and keyword members are not read.
int parse_rule(int num_space, const cJSON *rule, unsigned int number, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    const char *advanced;
    if (tx::get_string(out, rule, "rule-text-advanced", advanced))
        return -1;
    if (advanced) {
        TRY(PRINT(out, num_space, "rule-advanced %u", number));
        TRY(print_description(out, level, rule));
        TRY(lines.boolean(rule, "enable", "enable", "no enable"));
        // Its backslashes and single quotes get a backslash, so that it stays one argument.
        const tx::Quoted text(advanced, "\\'");
        // A null text would go to %s, so it ends the call; the opening line has been printed by
        // then.
        if (!text.get()) {
            tx::ptr_is_null(out.func, __LINE__, "text");
            return -1;
        }
        // The single quotes here are the reason for the escaping: the text it's becomes 'it\'s'
        // and stays one argument.
        TRY(BLINE(lines, "rule-text '%s'", text.get()));
        return PRINT(out, num_space, "exit");
    }
    TRY(PRINT(out, num_space, "rule %u", number));
    TRY(print_description(out, level, rule));
    TRY(lines.text(rule, "action", "action %s"));
    TRY(lines.text(rule, "protocol", "protocol %s"));
    TRY(lines.text(rule, "direction", "direction %s"));
    // The network lines are printed through a pointer to their printer.
    int (*const network_printer)(const cJSON *, config_print_cb, void *, int) = parse_network;
    const cJSON *network, *keywords_json;
    if (tx::get_object(out, rule, "network", network))
        return -1;
    // Both "network" and "keywords" may be absent; the rule then keeps its action, protocol and
    // filter lines.
    if (network)
        CALL(network_printer(network, print_func, cookie, level), "parse_network failed\n");
    TRY(lines.text(rule, "content-filter", "ip http content-filter %s"));
    TRY(lines.text(rule, "tls-content-filter", "ip tls content-filter %s"));
    if (tx::get_object(out, rule, "keywords", keywords_json))
        return -1;
    if (keywords_json)
        CALL(parse_keywords(keywords_json, print_func, cookie, level), "parse_keywords failed\n");
    // In this form `enable` comes last, after the match conditions; in the advanced form it stands
    // before the rule text.
    TRY(lines.boolean(rule, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

}  // namespace tx
