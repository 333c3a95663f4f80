// IP addresses, prefixes, ranges and versions, parsed as inet_pton parses
// them and written as inet_ntop writes them.
#include "network_ip.h"

#include <charconv>
#include <cstring>

#include "KVTconfig/digits.h"

namespace {

using kvtconfig::hex_value;
using kvtconfig::is_digit;

constexpr int IP4 = NETWORK_IP_VERSION_IP4, IP6 = NETWORK_IP_VERSION_IP6;
constexpr size_t ADDRESS_TEXT = NETWORK_IP_ADDRESS_TEXT_SIZE;

int answer(bool yes) { return yes ? 1 : 0; }

size_t byte_count(network_ip_version_t version) { return version == IP4 ? 4 : 16; }

unsigned max_length(network_ip_version_t version) { return version == IP4 ? 32 : 128; }

bool valid_version(network_ip_version_t version) { return version == IP4 || version == IP6; }


// The address parsers below accept and refuse exactly the texts that
// inet_pton accepts and refuses for their family, without its copy of the
// text and its calls: an address is parsed for nearly every key of a route,
// a rule or an address group.

// Four decimal parts of 0 to 255 between dots, none with a leading zero, read
// at p. Where the text stops (at a character that is neither a digit nor a
// dot), or null when it is no such text. It reads nothing past that character.
const char *read_ip4(const char *p, uint8_t *out)
{
    uint8_t bytes[4];
    for (int part = 0; part < 4; ++part) {
        if ((part > 0 && *p++ != '.') || !is_digit(*p))
            return nullptr;
        unsigned value = static_cast<unsigned>(*p++ - '0');
        if (is_digit(*p)) {
            if (value == 0)
                return nullptr;
            value = value * 10 + static_cast<unsigned>(*p++ - '0');
            if (is_digit(*p))
                value = value * 10 + static_cast<unsigned>(*p++ - '0');
        }
        if (value > 255 || is_digit(*p))
            return nullptr;
        bytes[part] = static_cast<uint8_t>(value);
    }
    if (*p == '.')
        return nullptr;
    std::memcpy(out, bytes, sizeof bytes);
    return p;
}

// Groups of 1 to 4 hex digits between colons, one "::" standing for the
// zero groups left out, and a dotted IPv4 text in place of the last two. The
// text is all of [p, end), and *end is no digit or dot.
bool parse_ip6(const char *p, const char *end, uint8_t *out)
{
    constexpr int GROUPS = 8;
    uint16_t groups[GROUPS] = {};
    int used = 0;  // groups read; the IPv4 text counts for two
    int gap = -1;  // where "::" stands
    if (p == end)
        return false;
    // A leading colon must begin "::".
    if (*p == ':' && (++p == end || *p != ':'))
        return false;
    // One group per turn: its hex digits (*end is none), then what ends it.
    for (;;) {
        const char *const group = p;
        unsigned value = 0;
        int digits = 0;
        for (int digit; (digit = hex_value(*p)) >= 0; ++p, ++digits) {
            if (digits == 4)
                return false;
            value = value << 4 | static_cast<unsigned>(digit);
        }
        if (p == end) {
            if (digits > 0) {
                if (used == GROUPS)
                    return false;
                groups[used++] = static_cast<uint16_t>(value);
            }
            break;
        }
        const char c = *p++;
        if (c == ':') {
            if (digits == 0) {
                if (gap >= 0)
                    return false;
                gap = used;
                continue;
            }
            if (p == end || used == GROUPS)
                return false;
            groups[used++] = static_cast<uint16_t>(value);
            continue;
        }
        uint8_t last[4];
        if (c == '.' && used + 2 <= GROUPS && read_ip4(group, last) == end) {
            groups[used++] = static_cast<uint16_t>(last[0] << 8 | last[1]);
            groups[used++] = static_cast<uint16_t>(last[2] << 8 | last[3]);
            break;
        }
        return false;
    }
    if (gap >= 0) {
        // "::" must stand for one zero group at least.
        if (used == GROUPS)
            return false;
        const int after = used - gap;
        for (int i = 1; i <= after; ++i) {
            groups[GROUPS - i] = groups[used - i];
            groups[used - i] = 0;
        }
        used = GROUPS;
    }
    if (used != GROUPS)
        return false;
    for (int i = 0; i < GROUPS; ++i) {
        out[2 * i] = static_cast<uint8_t>(groups[i] >> 8);
        out[2 * i + 1] = static_cast<uint8_t>(groups[i]);
    }
    return true;
}

// Parses the address that text holds up to its first `stop` character: '\0'
// for the whole text, or a separator no address holds ('/', '-', ' '), so
// that the parsers can stop on it. Where that character stands, or null.
[[gnu::always_inline]] inline const char *parse_address_to(const char *text, char stop, network_ip_address_t &out)
{
    uint8_t bytes[4];
    const char *at = read_ip4(text, bytes);
    if (at && *at == stop) {
        out = {};
        out.version = IP4;
        std::memcpy(out.bytes, bytes, sizeof bytes);
        return at;
    }
    // The digits and dots the text begins with are no IPv4 address that ends
    // at the stop, so the text up to it is an IPv6 address or none; no
    // address text is longer than 45 characters.
    at = std::strchr(text, stop);
    network_ip_address_t a{};
    if (!at || at - text >= static_cast<std::ptrdiff_t>(ADDRESS_TEXT) || !parse_ip6(text, at, a.bytes))
        return nullptr;
    a.version = IP6;
    out = a;
    return at;
}

bool parse_address_text(const char *text, network_ip_address_t &out)
{
    return text && parse_address_to(text, '\0', out);
}

// Reads the decimal number making up the rest of the text, which must not
// exceed max. No sign, no blank; leading zeros only when allowed.
bool parse_decimal(const char *text, unsigned long max, bool leading_zeros, unsigned long &value)
{
    if (!is_digit(*text) || (!leading_zeros && text[0] == '0' && text[1] != '\0'))
        return false;
    unsigned long v = 0;
    for (; *text; ++text) {
        if (!is_digit(*text))
            return false;
        v = v * 10 + static_cast<unsigned long>(*text - '0');
        if (v > max)
            return false;
    }
    value = v;
    return true;
}

bool parse_prefix_text(const char *text, network_ip_prefix_t &out)
{
    network_ip_prefix_t p{};
    const char *slash = text ? parse_address_to(text, '/', p.address) : nullptr;
    unsigned long length = 0;
    if (!slash || !parse_decimal(slash + 1, max_length(p.address.version), false, length))
        return false;
    p.length = static_cast<uint8_t>(length);
    out = p;
    return true;
}

bool same_address(const network_ip_address_t &a, const network_ip_address_t &b)
{
    return a.version == b.version && std::memcmp(a.bytes, b.bytes, byte_count(a.version)) == 0;
}

// Dotted decimal; the length written.
size_t write_ip4(const uint8_t *bytes, char *at)
{
    char *end = at;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            *end++ = '.';
        end = std::to_chars(end, end + 3, bytes[i]).ptr;
    }
    return static_cast<size_t>(end - at);
}

// As inet_ntop writes IPv6: lowercase hex groups without leading zeros, the
// longest run of two or more zero groups (the first of equal runs) as "::",
// and an IPv4-compatible or IPv4-mapped address with its last 32 bits dotted.
size_t write_ip6(const uint8_t *bytes, char *at)
{
    constexpr int GROUPS = 8;
    unsigned groups[GROUPS];
    for (int i = 0; i < GROUPS; ++i)
        groups[i] = static_cast<unsigned>(bytes[2 * i]) << 8 | bytes[2 * i + 1];
    int best = -1, best_length = 0;
    for (int i = 0; i < GROUPS;) {
        if (groups[i] != 0) {
            ++i;
            continue;
        }
        int run = i;
        while (run < GROUPS && groups[run] == 0)
            ++run;
        if (run - i > best_length) {
            best = i;
            best_length = run - i;
        }
        i = run;
    }
    if (best_length < 2)
        best = -1;
    char *end = at;
    for (int i = 0; i < GROUPS; ++i) {
        if (best >= 0 && i >= best && i < best + best_length) {
            if (i == best)
                *end++ = ':';
            continue;
        }
        if (i != 0)
            *end++ = ':';
        if (i == 6 && best == 0 && (best_length == 6 || (best_length == 5 && groups[5] == 0xffff))) {
            end += write_ip4(bytes + 12, end);
            return static_cast<size_t>(end - at);
        }
        end = std::to_chars(end, end + 4, groups[i], 16).ptr;
    }
    if (best >= 0 && best + best_length == GROUPS)
        *end++ = ':';
    return static_cast<size_t>(end - at);
}

// Writes the address after the `used` characters already in text; returns
// the new length, or 0 for a record no parse could have produced or when the
// text does not fit.
size_t append_address(const network_ip_address_t &a, char *text, size_t used, size_t size)
{
    if (!valid_version(a.version))
        return 0;
    char written[ADDRESS_TEXT];
    const size_t length = a.version == IP4 ? write_ip4(a.bytes, written) : write_ip6(a.bytes, written);
    if (length >= size - used)
        return 0;
    std::memcpy(text + used, written, length);
    text[used + length] = '\0';
    return used + length;
}

// Copies text whole into the caller's buffer or refuses, so that a short
// buffer never holds a partial text.
int deliver(const char *text, size_t length, char *buffer, size_t size)
{
    if (!buffer || size == 0)
        return -1;
    if (length == 0 || length >= size) {
        buffer[0] = '\0';
        return -1;
    }
    std::memcpy(buffer, text, length + 1);
    return 0;
}

int stringize_address(const network_ip_address_t *a, char *buffer, size_t size)
{
    char text[ADDRESS_TEXT];
    const size_t length = a ? append_address(*a, text, 0, sizeof text) : 0;
    return deliver(text, length, buffer, size);
}

int cmp_result(int order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

int address_order(const network_ip_address_t &a, const network_ip_address_t &b)
{
    if (a.version != b.version)
        return a.version < b.version ? -1 : 1;
    return cmp_result(std::memcmp(a.bytes, b.bytes, byte_count(a.version)));
}

} // namespace

void network_ip_address_init(network_ip_address_t *address)
{
    if (address)
        *address = {};
}

int network_ip_parse_address(const char *text, network_ip_address_t *address)
{
    return address && parse_address_text(text, *address) ? 0 : -1;
}

network_ip_version_t network_ip_parse_address_version(const char *text)
{
    network_ip_address_t a{};
    return parse_address_text(text, a) ? a.version : NETWORK_IP_VERSION_NONE;
}

int network_ip_address_cmp(const network_ip_address_t *a, const network_ip_address_t *b)
{
    return a && b ? address_order(*a, *b) : -1;
}

int network_ip_address_lt(const network_ip_address_t *a, const network_ip_address_t *b)
{
    return answer(a && b && address_order(*a, *b) < 0);
}

int network_ip_address_mt(const network_ip_address_t *a, const network_ip_address_t *b)
{
    return answer(a && b && address_order(*a, *b) > 0);
}

int network_ip_stringize_address(const network_ip_address_t *address, char *buffer, size_t size)
{
    return stringize_address(address, buffer, size);
}

int network_ip_stringize_address_static(const network_ip_address_t *address, char *buffer, size_t size)
{
    return stringize_address(address, buffer, size);
}

int network_ip_parse_address_port(const char *text, network_ip_address_port_t *record)
{
    network_ip_address_port_t r{};
    const char *blank = text ? parse_address_to(text, ' ', r.address) : nullptr;
    unsigned long port = 0;
    if (!record || !blank || !parse_decimal(blank + 1, 65535, true, port) || port == 0)
        return -1;
    r.port = static_cast<int32_t>(port);
    *record = r;
    return 0;
}

int network_ip_version_is_ip4(network_ip_version_t version) { return answer(version == IP4); }
int network_ip_version_is_ip6(network_ip_version_t version) { return answer(version == IP6); }
int network_ip_version_is_valid(network_ip_version_t version) { return answer(valid_version(version)); }
int network_ip_version_eq(network_ip_version_t a, network_ip_version_t b) { return answer(a == b); }

const char *network_ip_stringize_version_ip_compact(network_ip_version_t version)
{
    return version == IP4 ? "ip" : version == IP6 ? "ipv6" : nullptr;
}

void network_ip_prefix_init(network_ip_prefix_t *prefix)
{
    if (prefix)
        *prefix = {};
}

void network_ip_prefix_route_init(network_ip_prefix_route_t *prefix)
{
    network_ip_prefix_init(prefix);
}

int network_ip_parse_prefix(const char *text, network_ip_prefix_t *prefix)
{
    return prefix && parse_prefix_text(text, *prefix) ? 0 : -1;
}

int network_ip_parse_prefix_route(const char *text, network_ip_prefix_route_t *prefix)
{
    return prefix && parse_prefix_text(text, *prefix) ? 0 : -1;
}

network_ip_version_t network_ip_parse_prefix_version(const char *text)
{
    network_ip_prefix_t p{};
    return parse_prefix_text(text, p) ? p.address.version : NETWORK_IP_VERSION_NONE;
}

int network_ip_prefix_is_ip4(const network_ip_prefix_t *prefix) { return answer(prefix && prefix->address.version == IP4); }
int network_ip_prefix_is_ip6(const network_ip_prefix_t *prefix) { return answer(prefix && prefix->address.version == IP6); }

network_ip_version_t network_ip_prefix_route_get_version(const network_ip_prefix_route_t *prefix)
{
    return prefix ? prefix->address.version : NETWORK_IP_VERSION_NONE;
}

int network_ip_prefix_route_cmp(const network_ip_prefix_route_t *a, const network_ip_prefix_route_t *b)
{
    if (!a || !b)
        return -1;
    const int order = address_order(a->address, b->address);
    return order != 0 ? order : cmp_result(a->length - b->length);
}

int network_ip_stringize_prefix(const network_ip_prefix_t *prefix, char *buffer, size_t size)
{
    char text[NETWORK_IP_PREFIX_TEXT_SIZE];
    size_t length = 0;
    if (prefix && prefix->length <= max_length(prefix->address.version))
        length = append_address(prefix->address, text, 0, sizeof text);
    if (length != 0) {
        text[length++] = '/';
        length = static_cast<size_t>(std::to_chars(text + length, text + sizeof text - 1, prefix->length).ptr - text);
        text[length] = '\0';
    }
    return deliver(text, length, buffer, size);
}

void network_ip_address_range_init(network_ip_address_range_t *range)
{
    if (range)
        *range = {};
}

int network_ip_address_range_parse(const char *text, network_ip_address_range_t *range)
{
    if (!text || !range)
        return -1;
    // No address text holds a '-', so the first one separates the ends.
    const char *dash = std::strchr(text, '-');
    network_ip_address_range_t r{};
    if (!dash) {
        if (!parse_address_text(text, r.start))
            return -1;
        r.end = r.start;
    } else if (parse_address_to(text, '-', r.start) != dash || !parse_address_text(dash + 1, r.end) ||
               r.start.version != r.end.version) {
        return -1;
    }
    *range = r;
    return 0;
}

int network_ip_address_range_is_ip4(const network_ip_address_range_t *range) { return answer(range && range->start.version == IP4); }
int network_ip_address_range_is_ip6(const network_ip_address_range_t *range) { return answer(range && range->start.version == IP6); }

int network_ip_address_range_stringize(const network_ip_address_range_t *range, char *buffer, size_t size)
{
    char text[NETWORK_IP_ADDRESS_RANGE_TEXT_SIZE];
    size_t length = 0;
    if (range && range->start.version == range->end.version) {
        length = append_address(range->start, text, 0, sizeof text);
        if (length != 0 && !same_address(range->start, range->end)) {
            text[length] = '-';
            length = append_address(range->end, text, length + 1, sizeof text);
        }
    }
    return deliver(text, length, buffer, size);
}

int network_ip_port_is_any(int port) { return answer(port == 0); }
