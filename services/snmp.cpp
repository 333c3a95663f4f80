// The SNMP agent: global settings, MIB views, communities, SNMPv3 users,
// trap receivers sorted by address, and the alarms sent as traps.
#include <KVThelpers.h>
#include <network_ip.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "core/keys.h"
#include "core/print.h"

namespace {

using namespace tx;

// Turns the SNMP part of the JSON configuration into command lines, written through the caller's
// print callback. parse_snmpd is the entry and runs the groups in a fixed order: global lines,
// views, communities, users, sinks, trap switches. Names and addresses sit in JSON keys, so these
// are checked before they are printed; a bad one ends the run with an error after earlier lines
// have gone out. Communities and users print in JSON order, while sinks are first collected,
// checked and sorted in a local array. The VRF category narrows communities, users and sinks to
// those tied to a VRF and stops before the traps.
constexpr Ids whole_agent{CATEGORY_ALL, CATEGORY_SNMP};

// Prints one block per view: the header, an "oid-tree" line per member of "oids" one step deeper,
// then "exit". A failure inside a view returns at once, so the "exit" of that view is then not
// printed.
int parse_snmp_views(int num_space, const cJSON *views, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (check_object(out, views))
        return -1;
    const cJSON *view;
    cJSON_ArrayForEach(view, views)
    {
        const cJSON *oids;
        if (check_object(out, view) || check_word_key(out, "views", view) || get_object(out, view, "oids", oids))
            return -1;
        TRY(PRINT(out, num_space, "snmp-server view %s", key_of(view)));
        const cJSON *oid;
        cJSON_ArrayForEach(oid, oids)
        {
            if (check_object(out, oid) || check_word_key(out, "oids", oid))
                return -1;
            // Exclusion needs an explicit JSON false; a missing "included" or a value of another
            // type prints "included".
            const bool excluded = cJSON_IsFalse(find_member(oid, "included"));
            TRY(PRINT(out, num_space + 1, "oid-tree %s %s", key_of(oid), excluded ? "excluded" : "included"));
        }
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

// The eight words of a community key and the widths of their buffers.
struct Community {
    // Passed to split_key as the limit of each word by position. The largest is 515, so a row of
    // 516 characters in `words` has room for the longest word and its terminator.
    static constexpr size_t widths[8] = {515, 7, 2, 31, 3, 31, 45, 45};
    char words[8][516] = {};
    int count = 0;
};

// The words are separated by single blanks; at least seven, each within its
// width and free of control characters, or the key is refused instead of
// being cut or shifted.
bool split_community(const char *key, Community &c)
{
    KeyWords words;
    // Seven words are enough because the eighth, the source, may be missing; its row then stays
    // the empty string from the initializer, which print_community reads as "no source".
    if (!split_key(key, Blanks::one, TooLong::refuse, std::span<const size_t>(Community::widths), words) ||
        words.count < 7)
        return false;
    for (c.count = 0; c.count < words.count; ++c.count) {
        const std::string_view word = words.word[c.count];
        // The word is a view into the key without a terminator of its own, hence the copy by
        // length and the explicit zero after it.
        std::memcpy(c.words[c.count], word.data(), word.size());
        c.words[c.count][word.size()] = '\0';
    }
    return true;
}

// Rebuilds the command from the positional words of the key and prints the access word last,
// although it is third in the key. For example "public encrypt r blue any 1 client-list L1", with
// blue not the default VRF, becomes "snmp-server encrypted community public vrf blue client-list
// L1 r": "any" as fifth word and "1" as view leave their parts out.
int print_community(const Out &out, int num_space, const cJSON *community, int category)
{
    Community c;
    if (!split_community(key_of(community), c)) {
        TX_LOG_IN(out.func, "invalid community format");
        return -1;
    }
    const char *name = c.words[0], *marker = c.words[1], *access = c.words[2], *vrf = c.words[3],
               *further = c.words[4], *view = c.words[5], *source_kind = c.words[6], *source = c.words[7];
    const bool default_vrf = lh_netns_is_default(vrf);
    // Not an error: the VRF category skips communities of the default VRF, and the loop in
    // parse_snmpd goes on with the next one.
    if (category == CATEGORY_VRF && default_vrf)
        return 0;
    const bool any_further = std::strcmp(further, "any") == 0, no_view = std::strcmp(view, "1") == 0;
    const bool client_list = std::strcmp(source_kind, "client-list") == 0;
    // A source is left out for the kind "any" and also when the key had seven words and `source`
    // is empty; without the second test a stray blank would be printed.
    const bool no_source = std::strcmp(source_kind, "any") == 0 || !*source;
    return PRINT(out, num_space, "snmp-server %scommunity %s%s%s%s%s%s%s%s%s%s%s %s",
                 std::strcmp(marker, "encrypt") == 0 ? "encrypted " : "", name, default_vrf ? "" : " vrf ",
                 default_vrf ? "" : vrf, any_further ? "" : " ", any_further ? "" : further, no_view ? "" : " view ",
                 no_view ? "" : view, client_list ? " " : "", client_list ? "client-list" : "", no_source ? "" : " ",
                 no_source ? "" : source, access);
}

// An encrypted password object ({"password": ...}) under `key`, on `format`.
int password_row(const Block &b, const cJSON *user, const char *key, const char *format, Here here = Here::current())
{
    // A missing secret, one that is not an object, and an object without "password" all print
    // nothing and return 0; a "password" that fails check_text is an error.
    const cJSON *secret = find_member(user, key);
    const cJSON *password = cJSON_IsObject(secret) ? find_member(secret, "password") : nullptr;
    if (!password)
        return 0;
    const char *text;
    if (check_text(b.out(), password, text))
        return -1;
    return b.line(here.line(), format, text);
}

// Prints one user as a block, with its settings in a fixed sequence that the JSON order does not
// influence. Addresses and client lists are objects whose keys carry the value, so they are walked
// here instead of going through a Block helper.
int parse_snmp_user(int num_space, const cJSON *user, int category, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (check_object(out, user))
        return -1;
    // This comes before the key check, so under the VRF category a user without a VRF is passed
    // over even if its key would be refused.
    if (category == CATEGORY_VRF && !find_member(user, "vrf-instance"))
        return 0;
    if (check_word_key(out, "users", user))
        return -1;
    TRY(PRINT(out, num_space, "snmp-server user %s", key_of(user)));
    int level = num_space + 1;
    // The block holds a pointer to `level`, so that variable has to live as long as `b` is used.
    const Block b(out, &level);
    TRY(b.text(user, "access", "access %s"));
    TRY(b.text(user, "authentication_algorithm", "authentication algorithm %s"));
    TRY(b.text(user, "authentication_access", "authentication access %s"));
    TRY(password_row(b, user, "authentication_password", "authentication key ascii-text encrypted %s"));
    TRY(b.text(user, "privacy_algorithm", "privacy algorithm %s"));
    TRY(password_row(b, user, "privacy_password", "privacy key ascii-text encrypted %s"));
    TRY(b.text(user, "vrf-instance", "ip vrf forwarding %s"));
    const cJSON *addresses;
    if (get_object(out, user, "addresses", addresses))
        return -1;
    const cJSON *address;
    cJSON_ArrayForEach(address, addresses)
    {
        if (check_object(out, address))
            return -1;
        // The family is read from the address text itself and picks the keyword: an IPv6 key
        // prints "ipv6 address ...", another valid one "ip address ...". A key that is no address
        // stops the user's block.
        const network_ip_version_t version = network_ip_parse_address_version(key_of(address));
        if (!network_ip_version_is_valid(version)) {
            // The key is logged as it stands only when it is printable text; otherwise "?" takes
            // its place, which keeps control characters out of the log.
            LOG_ERR("invalid address '%s'", printable_text(key_of(address)) ? key_of(address) : "?");
            return -1;
        }
        TRY(PRINT(out, level, "ip%s address %s", network_ip_version_is_ip6(version) ? "v6" : "", key_of(address)));
    }
    const cJSON *client_lists;
    if (get_object(out, user, "client-lists", client_lists))
        return -1;
    const cJSON *list;
    cJSON_ArrayForEach(list, client_lists)
    {
        if (check_object(out, list) || check_word_key(out, "client-lists", list))
            return -1;
        TRY(PRINT(out, level, "client-list %s", key_of(list)));
    }
    TRY(b.toggle(user, "enable", "enable", "no enable"));
    TRY(b.text(user, "view", "view %s"));
    return PRINT(out, num_space, "exit");
}

// A sink key: the receiver's address, then optionally "vrf" and a VRF name;
// the address decides the order and must be one.
struct Sink {
    // Points into the JSON tree and is not owned; the tree has to outlive the array of sinks.
    const cJSON *node = nullptr;
    // Room for the longest IPv6 text form, 45 characters, and its terminator.
    char address[46] = {};
    bool in_vrf = false;  // the key names a VRF
    network_ip_address_t ip = {};
};

// Ten sinks fit in the array; the eleventh makes sort_snmp_sinks fail.
constexpr size_t sink_capacity = 10;

// By family, then the sinks of no VRF before those of one, then by address.
int snmp_sinks_comp(const Sink &a, const Sink &b)
{
    // Comparing the families first means that the address comparisons below see two addresses of
    // the same version.
    if (a.ip.version != b.ip.version)
        return a.ip.version < b.ip.version ? -1 : 1;
    if (a.in_vrf != b.in_vrf)
        return a.in_vrf ? 1 : -1;
    if (network_ip_address_lt(&a.ip, &b.ip))
        return -1;
    // Equal addresses give 0, so sinks that differ only in the VRF's name compare as equal and the
    // stable sort keeps them in JSON order.
    return network_ip_address_mt(&a.ip, &b.ip);
}

// Works in two passes: the first gathers the nodes and counts them, the second parses each key,
// and then the filled part of `list` is sorted. It prints no configuration, so a bad key is found
// before the first sink line goes out. `list` must arrive freshly initialised, because the address
// buffers are filled without writing a terminator.
int sort_snmp_sinks(const cJSON *sinks, Sink (&list)[sink_capacity], size_t &count, config_print_cb print_func,
                    void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (check_object(out, sinks))
        return -1;
    count = 0;
    const cJSON *sink;
    cJSON_ArrayForEach(sink, sinks)
    {
        if (check_object(out, sink))
            return -1;
        // Tested before the store below, so a surplus sink cannot be written past the end of the
        // array.
        if (count == sink_capacity) {
            TX_LOG_AT(__func__, __LINE__, "invalid items count: %zu > %zu", sink_capacity, sink_capacity - 1);
            return -1;
        }
        list[count++].node = sink;
    }
    for (size_t i = 0; i < count; ++i) {
        Sink &s = list[i];
        const char *key = key_of(s.node);
        network_ip_address_init(&s.ip);
        // Only an address written whole at the start of the key orders the sink.
        const size_t length = std::strcspn(key, " \t\n\v\f\r");
        // A word of 46 characters or more is refused, which leaves at least one zero byte in
        // `address`. For "::1 vrf blue" the length is 3 and a blank follows, so "::1" is parsed. A
        // tab also ends the word, but is not accepted after it.
        const bool whole_word = length > 0 && length < sizeof s.address && (key[length] == '\0' || key[length] == ' ');
        if (whole_word)
            std::memcpy(s.address, key, length);
        if (!whole_word || network_ip_parse_address(s.address, &s.ip) != 0) {
            TX_LOG_IN(out.func, "invalid address: '%s'", printable_text(key) ? key : "?");
            return -1;
        }
        // The key is printed whole: after the address only "vrf" and the VRF's name.
        AddressVrf whole;
        if (!split_address_vrf(key, {AddressVrf::Vrf::optional, AddressVrf::At::after_word_vrf}, whole))
            return bad_key(out, "sinks", s.node);
        // Feeds the second sorting criterion: an empty name means the key had no VRF part.
        s.in_vrf = whole.vrf[0] != '\0';
    }
    // The three-way result is turned into the "comes before" test that the algorithm needs; equal
    // sinks must yield false.
    std::stable_sort(list, list + count, [](const Sink &a, const Sink &b) { return snmp_sinks_comp(a, b) < 0; });
    return 0;
}

// Prints the key whole, VRF part included, and relies on sort_snmp_sinks having checked it; it
// makes no key check itself.
int parse_snmp_sink(int num_space, const cJSON *sink, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(PRINT(out, num_space, "snmp-server host %s", key_of(sink)));
    int level = num_space + 1;
    const Block b(out, &level);
    TRY(b.text(sink, "version", "version %s"));
    TRY(b.any_integer(sink, "port", "port %d"));
    TRY(b.text(sink, "community", "community %s"));
    TRY(b.text(sink, "username", "user %s"));
    TRY(json_print_ip_source_attr(level, sink, print_func, cookie, "source"));
    return PRINT(out, num_space, "exit");
}

// Reads "alarms" from the root of the configuration, not from the SNMP object, so traps can be
// printed when that object holds nothing.
int parse_snmp_traps_enable(int num_space, const cJSON *root, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *alarms;
    if (get_object(out, root, "alarms", alarms))
        return -1;
    const cJSON *traps = find_member(alarms, "enabled-snmp-traps");
    if (!traps)
        return 0;
    int printed = 0;
    TRY(print_alarms_config(num_space, traps, print_func, cookie, &printed, "snmp-server enable traps"));
    // The empty line follows only if print_alarms_config reported output through `printed`; a
    // "enabled-snmp-traps" member that yields no line leaves no gap.
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

}  // namespace

// Runs the groups in the order of the printed configuration. `printed` tells whether global lines
// still wait for their closing empty line, and the first later group that is present closes them
// together with its own lines.
extern "C" int parse_snmpd(int num_space, const cJSON *root_json, const cJSON *snmp_server, int category,
                           config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(root_json, "root_json");
    const Out out = TX_OUT(print_func, cookie);
    const bool all = whole_agent.has(category);
    const bool vrf = category == CATEGORY_VRF;
    int printed = 0;
    int level = num_space;
    // Emits the empty line without looking at `printed`, so callers have to decide beforehand
    // whether a group exists.
    const auto group_end = [&]() -> int {
        printed = 0;
        return EMPTY_LINE(out, num_space);
    };

    if (all) {
        const Block b = Block::noting(out, &level, &printed);
        TRY(b.boolean(snmp_server, "enable", "snmp-server", "no snmp-server"));
        TRY(b.text(snmp_server, "link-trap-mode", "snmp-server trap link %s"));
        TRY(b.any_integer(snmp_server, "dscp", "snmp-server dscp %d"));
        TRY(b.quoted(snmp_server, "sys-contact", "snmp-server contact \"%s\""));
        TRY(b.quoted(snmp_server, "sys-location", "snmp-server location \"%s\""));
    }
    if (const cJSON *views = find_member(snmp_server, "views")) {
        CALL(parse_snmp_views(num_space, views, print_func, cookie), "can't parse snmp views");
        TRY(group_end());
    }
    if (all || vrf) {
        const cJSON *communities;
        if (get_object(out, snmp_server, "communities", communities))
            return -1;
        // An absent object prints nothing, while a present but empty one still gets the closing
        // empty line.
        if (communities) {
            const cJSON *community;
            cJSON_ArrayForEach(community, communities)
            {
                if (check_object(out, community))
                    return -1;
                TRY(print_community(out, num_space, community, category));
            }
            TRY(group_end());
        }
        const cJSON *users;
        if (get_object(out, snmp_server, "users", users))
            return -1;
        if (users) {
            const cJSON *user;
            cJSON_ArrayForEach(user, users)
                CALL(parse_snmp_user(num_space, user, category, print_func, cookie), "can't parse snmp user\n");
            TRY(group_end());
        }
        if (const cJSON *sinks = find_member(snmp_server, "sinks")) {
            Sink list[sink_capacity];
            size_t count;
            CALL(sort_snmp_sinks(sinks, list, count, print_func, cookie), "sort_snmp_sinks failed");
            for (size_t i = 0; i < count; ++i) {
                // The substring test leans on the key form accepted by the sort, an address and
                // then "vrf" with a name; sinks without that part are skipped.
                if (vrf && !std::strstr(key_of(list[i].node), "vrf"))
                    continue;
                CALL(parse_snmp_sink(num_space, list[i].node, print_func, cookie), "can't parse snmp sink\n");
            }
            TRY(group_end());
        } else if (printed) {
            // Reached without sinks: the global lines get their empty line here if no views,
            // communities or users have closed them already.
            TRY(group_end());
        }
    }
    if (vrf)
        return 0;
    return parse_snmp_traps_enable(num_space, root_json, print_func, cookie);
}
