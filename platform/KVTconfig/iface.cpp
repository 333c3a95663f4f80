// Interface descriptors: the name grammar, the port layout, ordering,
// classifiers and slot indexes.
#include "KVTconfig.h"

#include <array>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "digits.h"
#include "env_warning.h"
#include "env_var.h"

namespace {

using kvtconfig::read_digits;

constexpr uint16_t NONE = IFACE_DESC_NONE;
constexpr int K_GI = KVTCONFIG_KIND_GI, K_OOB = KVTCONFIG_KIND_OOB, K_PORT_CHANNEL = KVTCONFIG_KIND_PORT_CHANNEL,
              K_LOOPBACK = KVTCONFIG_KIND_LOOPBACK, K_E1 = KVTCONFIG_KIND_E1, K_MULTILINK = KVTCONFIG_KIND_MULTILINK,
              K_SERVICE_PORT = KVTCONFIG_KIND_SERVICE_PORT, K_MODEM = KVTCONFIG_KIND_MODEM,
              K_BRIDGE = KVTCONFIG_KIND_BRIDGE, K_GRE = KVTCONFIG_KIND_GRE, K_SOFTGRE = KVTCONFIG_KIND_SOFTGRE;
constexpr int UNITS = 4;
constexpr int SLOTS_PER_UNIT = 25;
constexpr int PORT_KINDS = KVTCONFIG_KIND_OOB;
constexpr const char *DEFAULT_LAYOUT = "gi:12,te:4,twe:2,fo:2,fi:1,hu:2,oob:1";

struct Kind {
    const char *word;
    const char *layout_prefix;  // non-null exactly for the port kinds
    unsigned min, max;          // number range of non-port kinds
    bool sub, qinq;
    size_t length = word ? std::char_traits<char>::length(word) : 0;
};

// Indexed by kind code; entry 0 is unused.
constexpr Kind KINDS[] = {
    {nullptr, nullptr, 0, 0, false, false},
    {"gigabitethernet", "gi", 0, 0, true, true},
    {"tengigabitethernet", "te", 0, 0, true, true},
    {"twentyfivegigabitethernet", "twe", 0, 0, true, true},
    {"fortygigabitethernet", "fo", 0, 0, true, true},
    {"fiftygigabitethernet", "fi", 0, 0, true, true},
    {"hundredgigabitethernet", "hu", 0, 0, true, true},
    {"oob", "oob", 0, 0, true, true},
    {"port-channel", nullptr, 1, 60, true, true},
    {"loopback", nullptr, 1, 32, false, false},
    {"e1", nullptr, 1, 52, false, false},
    {"multilink", nullptr, 1, 4, false, false},
    {"service-port", nullptr, 1, 1, false, false},
    {"modem", nullptr, 1, 10, false, false},
    {"bridge", nullptr, 1, 65535, false, false},
    {"gre", nullptr, 0, 500, true, false},
    {"ip4ip4", nullptr, 1, 65535, false, false},
    {"l2tpv3", nullptr, 1, 65535, false, false},
    {"vti", nullptr, 1, 65535, false, false},
    {"lt", nullptr, 1, 65535, false, false},
    {"pptp", nullptr, 1, 65535, false, false},
    {"pppoe", nullptr, 1, 65535, false, false},
    {"l2tp", nullptr, 1, 65535, false, false},
    {"openvpn", nullptr, 1, 65535, false, false},
    {"wireguard", nullptr, 1, 65535, false, false},
    {"softgre", nullptr, 0, 65535, true, false},
};
constexpr int KIND_COUNT = sizeof KINDS / sizeof KINDS[0];

// The kind codes by the length of their word, so that a name's first word is
// compared with the two or three words of its length only.
constexpr size_t LONGEST_WORD = 25;
constexpr size_t PER_LENGTH = 4;  // at most three words share a length; 0 ends the list
constexpr auto KINDS_BY_LENGTH = [] {
    std::array<std::array<uint8_t, PER_LENGTH>, LONGEST_WORD + 1> table{};
    for (int code = 1; code < KIND_COUNT; ++code) {
        auto &codes = table[KINDS[code].length];
        size_t i = 0;
        while (codes[i] != 0)
            ++i;
        codes[i] = static_cast<uint8_t>(code);
    }
    return table;
}();

// The kind words padded to one size, each followed by its blank: a name's
// first word is one fixed-size copy, and its compare reads whole words.
constexpr size_t PADDED_WORD = 32;
constexpr auto PADDED_WORDS = [] {
    std::array<std::array<char, PADDED_WORD>, KIND_COUNT> words{};
    for (int code = 1; code < KIND_COUNT; ++code) {
        for (size_t i = 0; i < KINDS[code].length; ++i)
            words[code][i] = KINDS[code].word[i];
        words[code][KINDS[code].length] = ' ';
    }
    return words;
}();

// `a` and `b` hold the same `n` bytes (n >= 1, both readable that far),
// compared a few bytes at a time without a call.
bool same_bytes(const char *a, const char *b, size_t n)
{
    const auto word8 = [](const char *p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    const auto word4 = [](const char *p) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (word8(a + i) != word8(b + i))
                return false;
        return word8(a + n - 8) == word8(b + n - 8);
    }
    if (n >= 4)
        return word4(a) == word4(b) && word4(a + n - 4) == word4(b + n - 4);
    return a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1];
}

// The kind named by the word before the first blank of name (0 for none),
// and where that blank stands.
int kind_code(const char *name, const char *&blank)
{
    const char *const space = std::strchr(name, ' ');
    const size_t n = space ? static_cast<size_t>(space - name) : LONGEST_WORD + 1;
    if (n > LONGEST_WORD)
        return 0;
    for (const uint8_t code : KINDS_BY_LENGTH[n]) {
        if (code == 0)
            break;
        if (KINDS[code].word[0] == name[0] && same_bytes(name, PADDED_WORDS[code].data(), n)) {
            blank = space;
            return code;
        }
    }
    return 0;
}

const Kind *kind_of(int32_t code)
{
    return code >= 1 && code < KIND_COUNT ? &KINDS[code] : nullptr;
}

bool is_port_code(int32_t code) { return code >= K_GI && code <= K_OOB; }

// `a` holds no NUL within a_len, so word[a_len] is read only when word is that long.
bool same_word(const char *a, size_t a_len, const char *word)
{
    return word && std::strncmp(a, word, a_len) == 0 && word[a_len] == '\0';
}

struct Layout {
    unsigned count[PORT_KINDS + 1];
    unsigned offset[PORT_KINDS + 1];
    unsigned total;
};

bool parse_layout(const char *text, Layout &out)
{
    Layout l{};
    bool seen[PORT_KINDS + 1] = {};
    const char *p = text;
    for (;;) {
        const char *colon = std::strchr(p, ':');
        if (!colon)
            return false;
        int code = 1;
        while (code <= PORT_KINDS && !same_word(p, colon - p, KINDS[code].layout_prefix))
            ++code;
        if (code > PORT_KINDS || seen[code])
            return false;
        p = colon + 1;
        unsigned long n = 0;
        if (!read_digits(p, 2, n) || n < 1 || n > SLOTS_PER_UNIT || l.total + n > SLOTS_PER_UNIT)
            return false;
        seen[code] = true;
        l.count[code] = static_cast<unsigned>(n);
        l.offset[code] = l.total;
        l.total += static_cast<unsigned>(n);
        if (*p == '\0')
            break;
        if (*p != ',')
            return false;
        ++p;
    }
    // Kinds without ports still need a position for ordering: after the rest.
    for (int code = 1; code <= PORT_KINDS; ++code)
        if (!seen[code])
            l.offset[code] = l.total;
    out = l;
    return true;
}

// The variable is still read at every call (see EnvVar); only its last text and the layout
// parsed from it are kept, per thread, since nearly every call sees the same
// text. Unset reads as "", which is no layout either. A text too long for any
// valid layout is parsed afresh each time.
struct LayoutCache {
    platform::EnvVar variable{"TARNIX_PORT_LAYOUT"};
    bool filled = false;
    bool unset_kept = false;  // the kept text is "": the variable was unset (or empty)
    char text[64] = {};
    Layout layout{};
    Layout uncached{};  // the layout of a text too long to keep
};

// A text that differs from the kept one: parsed, warned about when not valid,
// and kept when it fits.
const Layout &reload_layout(LayoutCache &cache, const char *env)
{
    const char *text = env ? env : "";
    Layout l{};
    if (!parse_layout(text, l)) {
        if (env)
            platform::env_warning("TARNIX_PORT_LAYOUT", env, "kind:count pairs, 25 ports at most",
                                  (std::string("the default layout ") + DEFAULT_LAYOUT + " is used").c_str());
        parse_layout(DEFAULT_LAYOUT, l);
    }
    const size_t length = std::strlen(text);
    if (length >= sizeof cache.text) {
        cache.uncached = l;
        return cache.uncached;
    }
    std::memcpy(cache.text, text, length + 1);
    cache.layout = l;
    cache.filled = true;
    cache.unset_kept = length == 0;
    return cache.layout;
}

// The layout of the variable's text, kept or parsed again.
[[gnu::noinline]] const Layout &layout_of(LayoutCache &cache)
{
    const char *env = cache.variable.get();
    const char *text = env ? env : "";
    if (cache.filled && std::strcmp(text, cache.text) == 0)
        return cache.layout;
    return reload_layout(cache, env);
}

// Inlined into the tests that read it, which most descriptor operations do once.
[[gnu::always_inline]] inline const Layout &current_layout()
{
    static thread_local constinit LayoutCache cache;
    // The common case, answered in a few instructions: still unset, as when
    // the kept layout was made (unset and "" both give the default).
    if (cache.unset_kept && cache.variable.known_unset())
        return cache.layout;
    return layout_of(cache);
}

bool in_range(unsigned v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; }

// The unit and number of a descriptor of kind k, under the current layout,
// which only port kinds depend on (and only they read it).
[[gnu::always_inline]] inline bool numbered(const iface_desc &d, const Kind &k)
{
    if (is_port_code(d.kind))
        return in_range(d.unit, 1, UNITS) && in_range(d.number, 1, current_layout().count[d.kind]);
    return d.unit == 0 && in_range(d.number, k.min, k.max);
}

// True when parsing some name could have produced d under the current
// layout. Inlined into every test, whose kind range is a constant: most
// tests then need neither the kind table nor the layout.
[[gnu::always_inline]] inline bool valid(const iface_desc &d)
{
    const Kind *k = kind_of(d.kind);
    if (!k || !numbered(d, *k))
        return false;
    if (d.sub != NONE && !(k->sub && in_range(d.sub, 1, NONE - 1)))
        return false;
    return d.qinq == NONE || (k->qinq && d.sub != NONE && in_range(d.qinq, 1, NONE - 1));
}

int position(const iface_desc &d, const Layout &l)
{
    return static_cast<int>(l.offset[d.kind]) + d.number - 1;
}

enum Shape : unsigned { BASE = 1, SUB = 2, QINQ = 4, ANY = BASE | SUB | QINQ };

Shape shape_of(const iface_desc &d)
{
    return d.sub == NONE ? BASE : d.qinq == NONE ? SUB : QINQ;
}

// A valid descriptor whose code lies in [lo, hi] and whose shape is in shapes.
[[gnu::always_inline]] inline bool is(const iface_desc *d, int lo, int hi, unsigned shapes)
{
    return d && d->kind >= lo && d->kind <= hi && (shape_of(*d) & shapes) && valid(*d);
}

int answer(bool yes) { return yes ? 1 : 0; }

int base_index(const iface_desc *d, int code)
{
    return is(d, code, code, BASE) ? d->number - 1 : -1;
}

// Reads a number of 1 to 5 digits that fits the 16-bit fields.
bool read_u16(const char *&p, uint16_t &out)
{
    unsigned long v = 0;
    if (!read_digits(p, 5, v) || v > 0xFFFF)
        return false;
    out = static_cast<uint16_t>(v);
    return true;
}

bool read_char(const char *&p, char c)
{
    if (*p != c)
        return false;
    ++p;
    return true;
}

// An explicit ".N" suffix; 4095 would read as "none", so it is refused here.
bool read_suffix(const char *&p, uint16_t &out)
{
    return read_char(p, '.') && read_u16(p, out) && in_range(out, 1, NONE - 1);
}

// The two digits of 0 to 99, for writing numbers a pair of digits a round.
constexpr auto DIGIT_PAIRS = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// The numbers of a name, written without the cost of a format or a call per
// number: most are one to four digits.
char *append_number(char *at, unsigned value)
{
    const unsigned digits = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : value < 10000 ? 4 : 5;
    char *p = at + digits;
    for (; value >= 100; value /= 100) {
        p -= 2;
        std::memcpy(p, &DIGIT_PAIRS[value % 100 * 2], 2);
    }
    if (value >= 10)
        std::memcpy(p - 2, &DIGIT_PAIRS[value * 2], 2);
    else
        p[-1] = static_cast<char>('0' + value);
    return at + digits;
}

// valid() of a descriptor the parser just filled: a suffix it read lies in
// [1, 4094], and a second one follows a first.
bool parsed_valid(const iface_desc &d)
{
    const Kind &k = KINDS[d.kind];
    return numbered(d, k) && (d.sub == NONE || k.sub) && (d.qinq == NONE || k.qinq);
}

// A base before its subs, a sub before its QinQs.
std::tuple<int, int> suffixes(const iface_desc &d)
{
    return {d.sub == NONE ? -1 : int{d.sub}, d.qinq == NONE ? -1 : int{d.qinq}};
}

int sign(std::strong_ordering order) { return order < 0 ? -1 : order > 0 ? 1 : 0; }

// The order of descriptors that may lie in different places. Apart from its
// caller, whose common case then needs no registers saved.
[[gnu::noinline]] int compare_places(const iface_desc &a, const iface_desc &b)
{
    // The layout is read once for the two.
    const Layout *layout = nullptr;
    auto key = [&layout](const iface_desc &d) {
        const bool port = is_port_code(d.kind);
        const int family = port ? 1 : kind_of(d.kind) ? d.kind : 0;
        const int unit = port ? d.unit : 0;
        if (port && !layout)
            layout = &current_layout();
        const int place = port ? position(d, *layout) : d.number;
        return std::tuple_cat(std::make_tuple(family, unit, place), suffixes(d));
    };
    auto order = key(a) <=> key(b);
    // Only descriptors in the same place need their fields compared as well.
    if (order == 0)
        order = std::tie(a.kind, a.unit, a.sub, a.qinq, a.number) <=> std::tie(b.kind, b.unit, b.sub, b.qinq, b.number);
    return sign(order);
}

} // namespace

int KVTconfig_iface_parse_desc(const char *name, iface_desc *desc)
{
    if (!name || !desc)
        return -1;
    const char *blank = nullptr;
    const int code = kind_code(name, blank);
    if (code == 0)
        return -1;

    iface_desc d = {code, 0, NONE, NONE, 0};
    const char *p = blank + 1;
    if (is_port_code(code)) {
        uint16_t slot = 0;
        if (!read_u16(p, d.unit) || !read_char(p, '/') || !read_u16(p, slot) || slot != 0 ||
            !read_char(p, '/'))
            return -1;
    }
    if (!read_u16(p, d.number))
        return -1;
    if (*p == '.' && !read_suffix(p, d.sub))
        return -1;
    if (*p == '.' && !read_suffix(p, d.qinq))
        return -1;
    if (*p != '\0' || !parsed_valid(d))
        return -1;
    *desc = d;
    return 0;
}

int KVTconfig_iface_desc_cmp(const iface_desc *a, const iface_desc *b)
{
    if (!a || !b)
        return -1;
    return answer(a->kind != b->kind || a->unit != b->unit || a->sub != b->sub || a->qinq != b->qinq ||
                  a->number != b->number);
}

int KVTconfig_compare_desc(const iface_desc *a, const iface_desc *b)
{
    if (!a || !b)
        return -1;
    // The members of one parent, which a sort mostly compares, are in the
    // same place and differ in their suffixes only: no layout is needed for them.
    if (a->kind == b->kind && a->unit == b->unit && a->number == b->number)
        return sign(suffixes(*a) <=> suffixes(*b));
    return compare_places(*a, *b);
}

int KVTconfig_iface_stringize_desc(const iface_desc *desc, int flags, char *buffer, size_t size)
{
    (void)flags;
    if (!buffer || size == 0)
        return -1;
    buffer[0] = '\0';
    if (!desc || !valid(*desc))
        return -1;
    // Built aside first so that a short buffer never holds a partial name; the
    // longest word and five 16-bit numbers need 52 bytes at most.
    char text[64];
    std::memcpy(text, PADDED_WORDS[desc->kind].data(), PADDED_WORD);
    char *end = text + KINDS[desc->kind].length + 1;
    if (is_port_code(desc->kind)) {
        end = append_number(end, desc->unit);
        std::memcpy(end, "/0/", 3);
        end += 3;
    }
    end = append_number(end, desc->number);
    if (desc->sub != NONE) {
        *end++ = '.';
        end = append_number(end, desc->sub);
    }
    if (desc->qinq != NONE) {
        *end++ = '.';
        end = append_number(end, desc->qinq);
    }
    *end = '\0';
    if (static_cast<size_t>(end - text) >= size)
        return -1;
    std::memcpy(buffer, text, static_cast<size_t>(end - text) + 1);
    return 0;
}

int KVTconfig_iface_port_to_desc(int index, iface_desc *desc)
{
    if (!desc || index < 0 || index >= UNITS * SLOTS_PER_UNIT)
        return -1;
    const Layout &l = current_layout();
    const unsigned pos = static_cast<unsigned>(index % SLOTS_PER_UNIT);
    for (int code = 1; code <= PORT_KINDS; ++code) {
        if (l.count[code] != 0 && pos >= l.offset[code] && pos < l.offset[code] + l.count[code]) {
            *desc = {code, static_cast<uint16_t>(index / SLOTS_PER_UNIT + 1), NONE, NONE,
                     static_cast<uint16_t>(pos - l.offset[code] + 1)};
            return 0;
        }
    }
    return -1;
}

int KVTinterfaces_ports_max_count_get(void)
{
    unsigned long n = 0;
    static thread_local constinit platform::EnvVar ports("TARNIX_PORTS_PER_UNIT");
    const char *env = ports.get();
    if (kvtconfig::whole_number(env, 2, n) && n <= SLOTS_PER_UNIT)
        return static_cast<int>(n);
    const unsigned total = current_layout().total;
    if (env) {
        char instead[64];
        std::snprintf(instead, sizeof instead, "the layout's total, %u, is used", total);
        platform::env_warning("TARNIX_PORTS_PER_UNIT", env, "a number from 0 to 25", instead);
    }
    return static_cast<int>(total);
}

int KVTconfig_iface_sub_desc_to_parent_desc(const iface_desc *sub, iface_desc *parent)
{
    if (!parent || !(is(sub, K_GI, K_PORT_CHANNEL, SUB) || is(sub, K_GRE, K_GRE, SUB) ||
                     is(sub, K_SOFTGRE, K_SOFTGRE, SUB)))
        return 0;
    *parent = *sub;
    parent->sub = NONE;
    return 1;
}

int KVTconfig_iface_qinq_desc_to_parent_desc(const iface_desc *qinq, iface_desc *parent)
{
    if (!parent || !is(qinq, K_GI, K_PORT_CHANNEL, QINQ))
        return 0;
    *parent = *qinq;
    parent->sub = NONE;
    parent->qinq = NONE;
    return 1;
}

int KVTconfig_iface_desc_is_port_eth(const iface_desc *d) { return answer(is(d, K_GI, K_OOB, BASE)); }
int KVTconfig_iface_desc_is_port_channel(const iface_desc *d) { return answer(is(d, K_PORT_CHANNEL, K_PORT_CHANNEL, BASE)); }
int KVTconfig_iface_desc_is_loopback(const iface_desc *d) { return answer(is(d, K_LOOPBACK, K_LOOPBACK, BASE)); }
int KVTconfig_iface_desc_is_e1_link(const iface_desc *d) { return answer(is(d, K_E1, K_E1, BASE)); }
int KVTconfig_iface_desc_is_multilink(const iface_desc *d) { return answer(is(d, K_MULTILINK, K_MULTILINK, BASE)); }
int KVTconfig_iface_desc_is_modem(const iface_desc *d) { return answer(is(d, K_MODEM, K_MODEM, BASE)); }
int KVTconfig_iface_desc_is_bridge(const iface_desc *d) { return answer(is(d, K_BRIDGE, K_BRIDGE, BASE)); }
int KVTconfig_iface_desc_is_port_sub(const iface_desc *d) { return answer(is(d, K_GI, K_OOB, SUB)); }
int KVTconfig_iface_desc_is_trunk_sub(const iface_desc *d) { return answer(is(d, K_PORT_CHANNEL, K_PORT_CHANNEL, SUB)); }
int KVTconfig_iface_desc_is_interfaces_sub(const iface_desc *d) { return answer(is(d, K_GI, K_PORT_CHANNEL, SUB)); }
int KVTconfig_iface_desc_is_port_qinq(const iface_desc *d) { return answer(is(d, K_GI, K_OOB, QINQ)); }
int KVTconfig_iface_desc_is_trunk_qinq(const iface_desc *d) { return answer(is(d, K_PORT_CHANNEL, K_PORT_CHANNEL, QINQ)); }
int KVTconfig_iface_desc_is_qinq(const iface_desc *d) { return answer(is(d, K_GI, K_PORT_CHANNEL, QINQ)); }
int KVTconfig_iface_desc_is_tunnel(const iface_desc *d) { return answer(is(d, K_GRE, K_SOFTGRE, BASE | SUB)); }
int KVTconfig_iface_desc_is_gre_sub(const iface_desc *d) { return answer(is(d, K_GRE, K_GRE, SUB)); }
int KVTconfig_iface_desc_is_softgre_sub(const iface_desc *d) { return answer(is(d, K_SOFTGRE, K_SOFTGRE, SUB)); }

int KVTconfig_iface_desc_has_secondary_addresses(const iface_desc *d)
{
    return answer(is(d, K_GI, K_LOOPBACK, ANY) || is(d, K_BRIDGE, K_BRIDGE, BASE));
}

int KVTconfig_iface_desc_is_port(const iface_desc *d) { return KVTconfig_iface_desc_is_port_eth(d); }
int KVTconfig_iface_desc_is_trunk(const iface_desc *d) { return KVTconfig_iface_desc_is_port_channel(d); }

int KVTconfig_iface_desc_is_serial(const iface_desc *d)
{
    (void)d;
    return 0;
}

int KVTconfig_iface_desc_is_unit_slot(const iface_desc *d) { return answer(is(d, K_GI, K_OOB, ANY)); }

int KVTconfig_iface_desc_unit_is_unspec(const iface_desc *d)
{
    // Port names always carry their unit, so only the other kinds answer yes.
    return answer(is(d, K_GI, KIND_COUNT - 1, ANY) && d->unit == 0);
}

int KVTconfig_iface_desc_to_port(const iface_desc *d)
{
    if (!is(d, K_GI, K_OOB, BASE))
        return -1;
    return (d->unit - 1) * SLOTS_PER_UNIT + position(*d, current_layout());
}

int KVTconfig_iface_desc_to_trunk(const iface_desc *d) { return base_index(d, K_PORT_CHANNEL); }
int KVTconfig_iface_desc_to_loopback(const iface_desc *d) { return base_index(d, K_LOOPBACK); }
int KVTconfig_iface_desc_to_e1_link(const iface_desc *d) { return base_index(d, K_E1); }
int KVTconfig_iface_desc_to_multilink(const iface_desc *d) { return base_index(d, K_MULTILINK); }
int KVTconfig_iface_desc_to_modem(const iface_desc *d) { return base_index(d, K_MODEM); }
int KVTconfig_iface_desc_to_service_port(const iface_desc *d) { return base_index(d, K_SERVICE_PORT); }

int KVTconfig_iface_desc_to_gre(const iface_desc *d)
{
    // gre 0 parses but has no slot; base_index gives -1 for it as well.
    return base_index(d, K_GRE);
}

unsigned int KVTconfig_iface_desc_to_softgre(const iface_desc *d)
{
    return is(d, K_SOFTGRE, K_SOFTGRE, BASE) ? d->number : 0xFFFFFFFFu;
}
