// Typed names of the routing sections: dot-decimal ids, OSPF summary keys,
// BFD neighbour keys and the match type words of route maps.
#include <cstring>
#include <string>

#include "KVTconfig.h"
#include "KVThelpers.h"
#include "digits.h"

namespace {

using kvtconfig::read_digits;

// The words of `text`, split at single blanks; false for an empty word or more than `max`.
template <size_t max>
bool split(const char *text, std::string (&words)[max], size_t &count)
{
    count = 0;
    if (!text)
        return false;
    const char *p = text;
    while (true) {
        const size_t n = std::strcspn(p, " ");
        // A leading, doubled or trailing blank, or an empty text, gives an empty word here and
        // fails. On failure, count and the words stored so far stay as they are.
        if (n == 0 || count == max)
            return false;
        words[count++].assign(p, n);
        if (p[n] == '\0')
            return true;
        p += n + 1;
    }
}

// The result is the index in words, so the order of a caller's table fixes the codes it returns. A
// null type counts as unknown.
int word_code(const char *type, const char *const *words, int count, int unknown)
{
    if (!type)
        return unknown;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(type, words[i]) == 0)
            return i;
    return unknown;
}

} // namespace

void KVTconfig_init_dot_decimal(KVTconfig_dot_decimal_t *value)
{
    if (value)
        value->value = 0;
}

int KVTconfig_dot_decimal_parse(const char *text, KVTconfig_dot_decimal_t *value)
{
    if (!text || !value || std::strlen(text) > 15)
        return -1;
    unsigned long v = 0;
    if (kvtconfig::whole_number(text, 10, v)) {
        if (v > 0xFFFFFFFFul)
            return -1;
        value->value = static_cast<uint32_t>(v);
        return 0;
    }
    const char *p = text;
    uint32_t result = 0;
    for (int field = 0; field < 4; ++field) {
        unsigned long byte = 0;
        if ((field > 0 && *p++ != '.') || !read_digits(p, 3, byte) || byte > 255)
            return -1;
        result = (result << 8) | static_cast<uint32_t>(byte);
    }
    if (*p != '\0')
        return -1;
    value->value = result;
    return 0;
}

int KVTconfig_dot_decimal_cmp(const KVTconfig_dot_decimal_t *a, const KVTconfig_dot_decimal_t *b)
{
    if (!a || !b)
        return 0;
    // Gives -1, 0 or 1; subtracting the unsigned values would wrap.
    return (a->value > b->value) - (a->value < b->value);
}

int KVTconfig_routing_ospf_summary_parse(const char *key, KVTconfig_dot_decimal_t *area, network_ip_prefix_t *prefix)
{
    std::string words[2];
    size_t count = 0;
    if (!area || !prefix || !split(key, words, count) || count != 2)
        return -1;
    // Parsed into locals so that a bad prefix leaves the caller's area untouched too.
    KVTconfig_dot_decimal_t a;
    network_ip_prefix_t p;
    if (KVTconfig_dot_decimal_parse(words[0].c_str(), &a) != 0 || network_ip_parse_prefix(words[1].c_str(), &p) != 0)
        return -1;
    *area = a;
    *prefix = p;
    return 0;
}

int KVTconfig_bfd_neighbor_name_parse(const char *key, KVTconfig_bfd_neighbor_t *record)
{
    std::string words[3];
    size_t count = 0;
    if (!record || !split(key, words, count))
        return -1;
    KVTconfig_bfd_neighbor_t r{};
    if (words[0].size() > 45 || network_ip_parse_address(words[0].c_str(), &r.address) != 0)
        return -1;
    // Accepts "ADDR", "ADDR NAME" and "ADDR vrf NAME". With two words the second is always the
    // name, even if it is "vrf".
    std::string vrf;
    if (count == 2)
        vrf = words[1];
    else if (count == 3 && words[1] == "vrf")
        vrf = words[2];
    else if (count != 1)
        return -1;
    if (vrf.size() > 31)
        return -1;
    // Every spelling of the default VRF leaves r.vrf zeroed, so "ADDR" and "ADDR default" give the
    // same record.
    if (!lh_netns_is_default(vrf.c_str()))
        std::memcpy(r.vrf, vrf.c_str(), vrf.size() + 1);
    *record = r;
    return 0;
}

int KVTconfig_match_int_type_parse(const char *type)
{
    static const char *const words[] = {"value", "regexp"};
    return word_code(type, words, 2, -1);
}

int KVTconfig_match_bgp_as_path_type_parse(const char *type)
{
    static const char *const words[] = {"value", "origin", "contains", "begins-with", "ends-with", "regexp", "exact"};
    // Unlike the other match parsers, an unknown or null type gives 7, one past the last code, so
    // a test for a negative result does not catch it.
    return word_code(type, words, 7, 7);
}

int KVTconfig_match_bgp_community_type_parse(const char *type)
{
    static const char *const words[] = {"value", "regexp"};
    return word_code(type, words, 2, -1);
}

int KVTconfig_match_bgp_extcommunity_type_parse(const char *type)
{
    static const char *const words[] = {"value", "regexp"};
    return word_code(type, words, 2, -1);
}
