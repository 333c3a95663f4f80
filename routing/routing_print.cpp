// The rows and key readers that the routing protocols' printers share.
#include "routing/routing_print.h"

#include <KVTconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/keys.h"

namespace tx {

// Accepts "isis NAME" with exactly two words. The second is copied to a std::string because a view
// has no terminating zero of its own.
bool is_isis_key(const char *key)
{
    KeyWords words;
    return split_key(key, words) && words.count == 2 && words.word[0] == "isis" &&
           is_word(std::string(words.word[1]).c_str());
}

// Reads "N" or "N vrf NAME" starting at word `first`. For "ospf 10 vrf red" with first 1 there are
// 4 words, which equals first + 3, so the number is 10 and the vrf "red".
bool read_vrf_tail(const KeyWords &words, int first, NumberAndVrf &res)
{
    // The number is kept even when the rest is wrong, as the sort reads such a key.
    if (words.count <= first || !scan_int(words.word[first], -2147483648LL, 2147483647LL, res.number))
        return false;
    if (words.count != first + 1 && words.count != first + 3)
        return false;
    // Cleared so that a reused result does not keep the name from an earlier key; an empty vrf
    // means the key had none.
    res.vrf.clear();
    if (words.count == first + 3) {
        if (words.word[first + 1] != "vrf" || words.word[first + 2].size() > 31)
            return false;
        res.vrf = words.word[first + 2];
    }
    return true;
}

bool parse_ospf_key(const char *key, NumberAndVrf &res)
{
    KeyWords words;
    return split_key(key, words) && words.count >= 2 && words.word[0] == "ospf" && read_vrf_tail(words, 1, res);
}

// Absent members print nothing and succeed. The format must take an unsigned, as values above
// 2147483647 are valid here.
int print_u32(const Block &blk, const cJSON *parent, const char *key, const char *format)
{
    const cJSON *node = find_member(parent, key);
    unsigned value = 0;
    if (!node)
        return 0;
    if (read_u32(blk.out(), node, value))
        return -1;
    return blk.line(__LINE__, format, value);
}

// Accepts ADMIN:NUMBER, where ADMIN is a 32-bit number or an IPv4 address. "65000:100" splits at
// its last colon into 65000 and 100; a null key becomes empty text, has no colon and is refused.
bool is_route_target(const char *key)
{
    const std::string_view text(key ? key : "");
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view admin = text.substr(0, colon);
    long long number;
    return scan_int(text.substr(colon + 1), 0, UINT32_MAX, number) &&
           (scan_int(admin, 0, UINT32_MAX, number) || has_form(std::string(admin).c_str(), Form::ipv4));
}

// Two exact shapes: "network PREFIX", or with an area "network PREFIX area ID". An area where none
// is expected fails on the word count.
bool is_network_key(const char *key, NetworkArea area)
{
    KeyWords words;
    if (!split_key(key, words) || words.count != (area == NetworkArea::yes ? 4 : 2) || words.word[0] != "network" ||
        !has_form(std::string(words.word[1]).c_str(), Form::prefix))
        return false;
    if (area == NetworkArea::no)
        return true;
    // The parser is used as a test: its status decides and the parsed id is discarded.
    KVTconfig_dot_decimal_t id;
    KVTconfig_init_dot_decimal(&id);
    return words.word[2] == "area" && KVTconfig_dot_decimal_parse(std::string(words.word[3]).c_str(), &id) == 0;
}

int print_networks(const Block &blk, const cJSON *process, NetworkArea area)
{
    const cJSON *network;
    // A missing "networks" gives a null list, over which the macro makes no pass, so the result is
    // 0.
    cJSON_ArrayForEach(network, find_member(process, "networks"))
    {
        if (tx::member_object(blk.out(), "networks", network, tx::MemberKey::hidden))
            return -1;
        if (!is_network_key(network->string, area))
            return bad_key(blk.out(), "networks", network);
        // The key is itself the command text, which is why its form is checked first. A bad key
        // stops the loop after earlier networks have been printed.
        TRY(BLINE(blk, "%s", network->string));
    }
    return 0;
}

bool is_family_key(const char *key)
{
    // Each fits the 13 characters the command's family buffer holds.
    static constexpr std::string_view families[] = {"ipv4-unicast", "ipv6-unicast", "l2vpn-evpn"};
    return key && std::find(std::begin(families), std::end(families), std::string_view(key)) != std::end(families);
}

std::string family_words(const char *key)
{
    std::string words(key ? key : "");
    // Replaces the first hyphen only, so "l2vpn-evpn" becomes "l2vpn evpn". A null key gives an
    // empty string.
    if (const size_t hyphen = words.find('-'); hyphen != std::string::npos)
        words[hyphen] = ' ';
    return words;
}

int print_auth_algorithm(const Block &blk, const cJSON *node, const char *key)
{
    const char *algorithm;
    if (get_string(blk.out(), node, key, algorithm))
        return -1;
    // Absence and "none" differ: the first prints nothing, the second prints the explicit "no"
    // form.
    if (!algorithm)
        return 0;
    if (std::strcmp(algorithm, "none") == 0)
        return BLINE(blk, "no authentication algorithm");
    return BLINE(blk, "authentication algorithm %s", algorithm);
}

// The text sits in a "password" member inside the "password" object. `tested` adds an object check
// before that inner lookup; an absent outer member is a success either way.
int print_password(const Block &blk, const cJSON *node, const char *format, bool tested)
{
    const cJSON *password = find_member(node, "password");
    if (tested && password && check_object(blk.out(), password))
        return -1;
    return password ? blk.text(password, "password", format) : 0;
}

}  // namespace tx
