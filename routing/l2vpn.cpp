// The L2VPN block of the MPLS section: pseudowire classes, then the
// Ethernet-over-MPLS services with their pseudowires and their BGP
// autodiscovery. Pseudowires and autodiscovery entries live in flat sibling
// objects and belong to a service by the name in their keys; both are read
// once per call and indexed by that name.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/keys.h"
#include "core/print.h"
#include "routing/mpls.h"
#include "routing/routing_print.h"

namespace {

using tx::Out;
using tx::Read;
using tx::Row;
using tx::KeyWords;

// The off form of the second row is more than the on form with "no" in front: it also loses the
// word "disable".
constexpr Row pw_class_rows[] = {
    {"mtu", Read::any_integer, "encapsulation mpls mtu %d"},
    {"stlv-disable", Read::toggle, "encapsulation mpls status-tlv disable", "no encapsulation mpls status-tlv"},
};

// Printed right after the service header. The rows of service_tail_rows wait until the pseudowires
// and autodiscovery blocks are out, which puts "enable" last.
constexpr Row service_rows[] = {
    {"bridge-group", Read::any_integer, "bridge-group %d"},
    {"interface", Read::text, "interface %s"},
    {"transport-mode", Read::text, "transport-mode %s"},
};

constexpr Row service_tail_rows[] = {
    {"l2proto-forward", Read::text, "l2protocol forward %s"},
    {"enable", Read::toggle, "enable", "no enable"},
};

constexpr Row pw_rows[] = {
    {"neighbor-address", Read::text, "neighbor-address %s"},
    {"pw-class", Read::text, "pw-class %s"},
    {"vid", Read::any_integer, "vlan-id %d"},
};

// The two mismatch rows carry the same line for both states, unlike the toggles, which have a "no"
// form.
constexpr Row autodiscovery_rows[] = {
    {"vpn-id", Read::integer, "vpn id %d"},
    {"ve-id", Read::integer, "ve id %d"},
    {"ve-range", Read::integer, "ve range %d"},
    {"mtu", Read::integer, "mtu %d"},
    {"mtu-mismatch", Read::boolean, "ignore mtu-mismatch", "ignore mtu-mismatch"},
    {"encapsulation-mismatch", Read::boolean, "ignore encapsulation-mismatch", "ignore encapsulation-mismatch"},
    {"rd", Read::text, "rd %s"},
};

// Byte order, not numeric order: "p2p a10" sorts before "p2p a2".
bool key_less(const cJSON *a, const cJSON *b)
{
    return std::strcmp(a->string, b->string) < 0;
}

// The members of `key`, each an object, sorted by key; -1 after `message` for another member.
int gather_sorted(const Out &out, const cJSON *parent, const char *key, const char *name,
                  std::vector<const cJSON *> &members)
{
    const cJSON *member;
    cJSON_ArrayForEach(member, tx::find_member(parent, key))
    {
        if (tx::member_object(out, name, member))
            return -1;
        // The pointers are borrowed from the JSON tree, which has to outlive the list.
        members.push_back(member);
    }
    // Stable, so members with the same key stay in document order.
    std::stable_sort(members.begin(), members.end(), key_less);
    return 0;
}

// A pseudowire key: a kind word, the service name, then its own header
// (the rest of the key, blanks included).
struct Pw {
    const cJSON *node;
    // Points into the key of `node` and is valid only while the JSON tree lives.
    std::string_view service;
    std::string header;
};

// The pseudowires of every service, in key order, by service name.
struct PwIndex {
    bool read = false;
    // The pointers lead into `all`, so `all` must not grow or be reallocated once this map is
    // filled, and a copy of the index would still point into the original.
    std::unordered_map<std::string_view, std::vector<const Pw *>> by_service;
    std::vector<Pw> all;
};

// Runs before any service is printed, so a pseudowire that is not an object fails the block ahead
// of the first service header. Key syntax is left to index_pws.
int prepare_pws(const Out &out, const cJSON *l2vpn, std::vector<const cJSON *> &pws)
{
    if (gather_sorted(out, l2vpn, "pws", "pw", pws)) {
        LOG_ERR("prepare_pws error");
        return -1;
    }
    return 0;
}

int index_pws(const Out &out, const std::vector<const cJSON *> &pws, PwIndex &index)
{
    index.read = true;
    index.all.reserve(pws.size());
    for (const cJSON *pw : pws) {
        const char *key = pw->string;
        // Splits at the first two blanks only. "pw svc1 neighbor A id 5" has them at offsets 2 and
        // 7, so the service is the 7 - 2 - 1 = 4 characters "svc1" and the header is "neighbor A
        // id 5".
        const char *first = std::strchr(key, ' ');
        const char *second = first ? std::strchr(first + 1, ' ') : nullptr;
        // Refuses a key with fewer than two blanks, an empty kind word, an empty service name (two
        // blanks in a row) or nothing after the second blank.
        if (!first || !second || first == key || second == first + 1 || second[1] == '\0') {
            TX_LOG_IN(out.func, "invalid eompls name: '%s'", key);
            return -1;
        }
        index.all.push_back({pw, std::string_view(first + 1, second - first - 1), second + 1});
    }
    // A second pass, because the addresses of the elements are final only when `all` is complete.
    // Going through it in order keeps each service's list sorted by key.
    for (const Pw &pw : index.all)
        index.by_service[pw.service].push_back(&pw);
    return 0;
}

// A pseudowire header: "neighbor <address> id <number>".
bool is_pw_header(const std::string &header)
{
    KeyWords words;
    long long id;
    // The count is tested before the words are looked at, and a fifth word fails. The id may be 0
    // to 4294967295, which is why it is read into a long long. The address is copied to a
    // std::string because has_form gets a C string and a view need not end in a NUL.
    return tx::split_key(header.c_str(), words) && words.count == 4 && words.word[0] == "neighbor" &&
           tx::has_form(std::string(words.word[1]).c_str(), tx::Form::address) && words.word[2] == "id" &&
           tx::scan_int(words.word[3], 0, UINT32_MAX, id);
}

int print_pw(const Out &out, int num_space, const Pw &pw)
{
    // Same output as `out`, but log lines carry this function's name.
    const Out named{out.print_func, out.cookie, __func__};
    // The header's form is checked here and not while indexing, so a pseudowire whose service is
    // not listed is never held to it.
    if (!is_pw_header(pw.header))
        return tx::bad_key(named, "pws", pw.node);
    TRY(PRINT(named, num_space + 2, "%s", pw.header.c_str()));
    int level = num_space + 3;
    const tx::Block lines(named, &level);
    TRY(tx::print_description(named, level, pw.node, "description"));
    TRY(tx::print_rows(lines, pw.node, pw_rows));
    // Presence alone counts; the member's value is not looked at.
    if (tx::find_member(pw.node, "history-statistic"))
        TRY(BLINE(lines, "history statistic"));
    TRY(lines.toggle(pw.node, "enable", "enable", "no enable"));
    return PRINT(named, num_space + 2, "exit");
}

int print_pws(int num_space, std::string_view service, const PwIndex &index, config_print_cb print_func,
              void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const auto found = index.by_service.find(service);
    // A service without pseudowires is normal and prints nothing.
    if (found == index.by_service.end())
        return 0;
    for (const Pw *pw : found->second)
        CALL(print_pw(out, num_space, *pw), "print_pw failed");
    return 0;
}

// The autodiscovery entries by service name: the first in document order of
// each name, up to the first entry that cannot be read, where every search
// that reaches it ends without a match.
struct AutodiscoveryIndex {
    bool read = false;
    // The keys are views, so the entry keys in the JSON tree must outlive the index.
    std::unordered_map<std::string_view, const cJSON *> first_by_service;
    const cJSON *stop = nullptr;  // the entry that ends every search
};

// Indexes entries until one is not an object or its key has fewer than two words. That entry
// becomes `stop`, and the ones after it are left out even when they are well formed.
void search_mpls_l2vpn_autodiscovery(const cJSON *entries, AutodiscoveryIndex &index)
{
    index.read = true;
    const cJSON *entry;
    cJSON_ArrayForEach(entry, entries)
    {
        KeyWords words;
        if (!cJSON_IsObject(entry) || !tx::split_key(entry->string, words) || words.count < 2) {
            index.stop = entry;
            return;
        }
        // emplace leaves an existing name alone, which is what makes the first of several entries
        // for one service win.
        index.first_by_service.emplace(words.word[1], entry);
    }
}

// The entry of `service`, or null (after the line of an entry that stopped the search).
const cJSON *find_autodiscovery(const AutodiscoveryIndex &index, std::string_view service)
{
    // A match lies before `stop` in the document, so it is returned without any log line about the
    // bad entry.
    const auto found = index.first_by_service.find(service);
    if (found != index.first_by_service.end())
        return found->second;
    // Used for logging only, under the name of the search, hence no print function or cookie.
    const tx::Out search{nullptr, nullptr, "search_mpls_l2vpn_autodiscovery"};
    // check_object returns 0 for an object, which means the entry stopped the search because of
    // its key. The result is null in both cases, so the service is printed without an
    // autodiscovery block, and each further service without a match logs again.
    if (index.stop && tx::check_object(search, index.stop, tx::Nl::yes) == 0)
        TX_LOG_IN(search.func, "can not parse autodiscovery name");
    return nullptr;
}

int print_mpls_l2vpn_autodiscovery_rt(int num_space, const cJSON *targets, const char *direction,
                                      config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *target;
    // Null targets, for an entry without this list, print nothing and succeed.
    cJSON_ArrayForEach(target, targets)
    {
        if (tx::check_object(out, target))
            return -1;
        // The key is printed as part of the line, so it must have the form of a route target; the
        // error names the list it came from.
        if (!tx::is_route_target(target->string))
            return tx::bad_key(out, tx::key_of(targets), target);
        TRY(PRINT(out, num_space, "route-target %s %s", direction, target->string));
    }
    return 0;
}

int print_mpls_l2vpn_autodiscovery(int num_space, const cJSON *entry, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    KeyWords words;
    // The result is not tested because `entry` comes from the index, which took it only after the
    // same split gave at least two words. Another caller would have to ensure that first.
    tx::split_key(entry->string, words);
    // The kind word may have at most 15 characters. It goes into the header, while the service
    // name only serves to find the entry.
    if (words.word[0].size() > 15) {
        LOG_ERR("can not parse autodiscovery type");
        return -1;
    }
    TRY(PRINT(out, num_space + 2, "autodiscovery %s", std::string(words.word[0]).c_str()));
    int level = num_space + 3;
    const tx::Block lines(out, &level);
    TRY(tx::print_rows(lines, entry, autodiscovery_rows));
    if (tx::find_member(entry, "history-statistic"))
        TRY(BLINE(lines, "history statistic"));
    // Export targets come before import targets, whatever their order in the document.
    for (const auto &[key, direction] : {std::pair{"export-targets", "export"}, std::pair{"import-targets", "import"}}) {
        const cJSON *targets;
        if (tx::get_object(out, entry, key, targets))
            return -1;
        CALL(print_mpls_l2vpn_autodiscovery_rt(level, targets, direction, print_func, cookie),
             "print_mpls_l2vpn_autodiscovery_rt failed");
    }
    return PRINT(out, num_space + 2, "exit");
}

}  // namespace

namespace tx {

// Prints the whole block, classes first and then services. A null `l2vpn` still gives an empty
// block, "l2vpn" and "exit".
int parse_mpls_l2vpn(int num_space, const cJSON *l2vpn, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const int n = num_space;
    TRY(PRINT(out, n, "l2vpn"));
    if (!l2vpn)
        return PRINT(out, n, "exit");

    std::vector<const cJSON *> classes;
    if (gather_sorted(out, l2vpn, "pw-classes", "pw-classes", classes))
        return -1;
    for (const cJSON *pw_class : classes) {
        if (check_word_key(out, "pw-classes", pw_class))
            return -1;
        TRY(PRINT(out, n + 1, "pw-class %s", pw_class->string));
        int level = n + 2;
        TRY(print_description(out, level, pw_class, "description"));
        TRY(print_rows(Block(out, &level), pw_class, pw_class_rows));
        TRY(PRINT(out, n + 1, "exit"));
    }

    // Without services the pseudowires and autodiscovery entries are not even read, so errors in
    // them go unreported.
    if (!find_member(l2vpn, "eomplses"))
        return PRINT(out, n, "exit");
    std::vector<const cJSON *> services, pws;
    // Both lists are gathered before the first service line, so a member of the wrong type in
    // either stops the block there.
    if (gather_sorted(out, l2vpn, "eomplses", "p2ps", services) || prepare_pws(out, l2vpn, pws))
        return -1;
    // Declared outside the loop so that both indexes are built at most once and shared by all
    // services.
    PwIndex pw_index;
    AutodiscoveryIndex autodiscoveries;
    const cJSON *autodiscovery_entries = find_member(l2vpn, "autodiscoveries");
    for (const cJSON *service : services) {
        // The key is the service's header: a kind word and the service name, of
        // at most 4 and 31 characters.
        KeyWords words;
        if (!split_key(service->string, Blanks::one, TooLong::refuse, {4, 31}, words) || words.count != 2) {
            TX_LOG_IN("print_pws", "invalid eompls name '%s'", service->string);
            LOG_ERR("print_pws failed");
            return -1;
        }
        // Its kind word is the header's first word: the one kind of service this block holds.
        if (words.word[0] != "p2p")
            return bad_key(out, "eomplses", service);
        const std::string_view name = words.word[1];
        TRY(PRINT(out, n + 1, "%s", service->string));
        int level = n + 2;
        const Block lines(out, &level);
        TRY(print_rows(lines, service, service_rows));
        if (find_member(l2vpn, "pws")) {
            // Built at the first service and reused after that. A malformed pseudowire key
            // therefore fails after that service's header and first rows, whichever service the
            // key names.
            if (!pw_index.read && index_pws(Out{print_func, cookie, "print_pws"}, pws, pw_index)) {
                LOG_ERR("print_pws failed");
                return -1;
            }
            // Gets `n` and not `level`, since print_pw adds its own two levels. The autodiscovery
            // printer below does the same.
            CALL(print_pws(n, name, pw_index, print_func, cookie), "print_pws failed");
        }
        if (autodiscovery_entries) {
            if (!autodiscoveries.read)
                search_mpls_l2vpn_autodiscovery(autodiscovery_entries, autodiscoveries);
            // No entry for this name is not an error; the service goes on with its tail rows.
            if (const cJSON *entry = find_autodiscovery(autodiscoveries, name))
                CALL(print_mpls_l2vpn_autodiscovery(n, entry, print_func, cookie),
                     "print_mpls_l2vpn_autodiscovery failed");
        }
        TRY(print_rows(lines, service, service_tail_rows));
        TRY(PRINT(out, n + 1, "exit"));
    }
    return PRINT(out, n, "exit");
}

}  // namespace tx
