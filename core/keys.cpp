// The checks of keys that name what a command acts on, and the splitter of keys of several words.
#include "core/keys.h"

#include <network_ip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tx {

namespace {

constexpr bool is_hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_mac(const char *text)
{
    // The tests run left to right and stop at the first mismatch, so a short text ends at its NUL
    // and nothing beyond it is read. The sixth pair must be followed by the terminator, which
    // refuses trailing characters.
    for (int pair = 0; pair < 6; ++pair, text += 3)
        if (!is_hex(text[0]) || !is_hex(text[1]) || text[2] != (pair < 5 ? ':' : '\0'))
            return false;
    return true;
}

// White space as scanf's "%s" skips it.
constexpr bool is_white(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');  // tab, line feed, vertical tab, form feed, return
}

// The bytes that end a word of Blanks::any: white space or the terminator,
// one table lookup per byte of every key split.
struct WhiteStops {
    bool of[256] = {};
    constexpr WhiteStops()
    {
        // The table is indexed by the byte's unsigned value, so readers must cast to unsigned char
        // first, as split_key does; a negative char would index before the array.
        for (int c = 0; c < 256; ++c)
            of[c] = c == 0 || is_white(static_cast<char>(c));
    }
};
constexpr WhiteStops white_stops{};

// One word of the key, the index-th: kept when it fits its width and the
// words before it were kept. False when it refuses the key.
bool take_word(std::string_view word, Blanks blanks, TooLong too_long, std::span<const std::size_t> widths,
               KeyWords &res)
{
    // Counted before any test, so total includes words that are refused or left unread.
    const std::size_t index = static_cast<std::size_t>(res.total++);
    // A word past the widths ends a Blanks::one key but is passed over in a Blanks::any key.
    if (index >= widths.size() || index >= KeyWords::max)
        return blanks == Blanks::any;
    if (word.size() > widths.begin()[index])
        return too_long == TooLong::unread;
    // An unread word leaves count behind index for good, so no later word is stored even if it
    // fits. With widths 4 and 4, "abcdef xy" ends with total 2 and count 0.
    if (static_cast<std::size_t>(res.count) == index)
        res.word[res.count++] = word;
    return true;
}

// A word of the key copied into its field: no blank or control character,
// and not longer than the field holds.
bool copy_word(std::string_view word, char *field, std::size_t size)
{
    // Equality is refused too, since the NUL needs a byte: a field of 32 takes at most 31
    // characters.
    if (word.size() >= size)
        return false;
    std::memcpy(field, word.data(), word.size());
    field[word.size()] = '\0';
    return is_word(field);
}

}  // namespace

bool has_form(const char *text, Form form)
{
    if (!text)
        return false;
    switch (form) {
    case Form::address: return network_ip_version_is_valid(network_ip_parse_address_version(text)) != 0;
    case Form::ipv4: return network_ip_version_is_ip4(network_ip_parse_address_version(text)) != 0;
    case Form::ipv6: return network_ip_version_is_ip6(network_ip_parse_address_version(text)) != 0;
    case Form::prefix: return network_ip_version_is_valid(network_ip_parse_prefix_version(text)) != 0;
    case Form::mac: return is_mac(text);
    }
    // Reached only by a value outside the enumerators.
    return false;
}

int check_key_form(const Out &out, const char *container, const cJSON *node, Form form)
{
    return has_form(key_of(node), form) ? 0 : bad_key(out, container, node);
}

int check_value_form(const Out &out, const char *key, const char *text, Form form)
{
    if (has_form(text, form))
        return 0;
    // A null or unprintable text is logged as "?", so its raw bytes stay out of the log line.
    TX_LOG_IN(out.func, "bad value '%s' for %s", text && printable_text(text) ? text : "?", key);
    return -1;
}

bool split_key(const char *key, Blanks blanks, TooLong too_long, std::span<const std::size_t> widths, KeyWords &res)
{
    // Cleared first, so a refused or null key leaves no words of an earlier split behind.
    res = KeyWords{};
    if (!key)
        return false;
    const char *p = key;
    if (blanks == Blanks::one) {
        for (;;) {
            const char *start = p;
            // A tab would show as a blank: the word would print as two.
            for (; *p && *p != ' '; ++p)
                if (*p == '\t' || is_control(static_cast<unsigned char>(*p)))
                    return false;
            // An empty word means a leading, doubled or trailing blank, or an empty key. For "a ",
            // the step past the blank lands on the terminator, and the next round refuses the key
            // there.
            if (p == start || !take_word({start, static_cast<std::size_t>(p - start)}, blanks, too_long, widths, res))
                return false;
            if (!*p)
                return true;
            ++p;
        }
    }
    for (;;) {
        while (is_white(*p))
            ++p;
        // Trailing white space ends here as well, so an empty or all-white key succeeds with no
        // words; callers that need some must check the counts.
        if (!*p)
            return true;
        const char *start = p;
        while (!white_stops.of[static_cast<unsigned char>(*p)])
            ++p;
        if (!take_word({start, static_cast<std::size_t>(p - start)}, blanks, too_long, widths, res))
            return false;
    }
}

bool split_key(const char *key, KeyWords &res)
{
    // One unlimited width for each of the KeyWords::max places; a ninth word refuses the key.
    return split_key(key, Blanks::one, TooLong::refuse,
                     {SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX}, res);
}

bool scan_words(const char *key, std::initializer_list<WordField> fields)
{
    // Done before any return, so every field is terminated on failure too. Each field needs a size
    // of at least 1, or this write and the width computed below go wrong.
    for (const WordField &field : fields)
        field.dest[0] = '\0';
    if (fields.size() > KeyWords::max)
        return false;
    std::size_t widths[KeyWords::max];
    std::size_t n = 0;
    for (const WordField &field : fields)
        widths[n++] = field.size - 1;
    KeyWords words;
    const bool read = split_key(key, Blanks::any, TooLong::refuse, std::span<const std::size_t>(widths, n), words);
    // Runs even when the split failed: words read before the refusal are copied, so filled fields
    // alone do not mean success. The width of size - 1 leaves room for the NUL.
    for (int i = 0; i < words.count; ++i) {
        const WordField &field = fields.begin()[i];
        std::memcpy(field.dest, words.word[i].data(), words.word[i].size());
        field.dest[words.word[i].size()] = '\0';
    }
    // Compares the words read, not total: "a b c" into two fields succeeds with "c" ignored, while
    // "a" alone fails.
    return read && static_cast<std::size_t>(words.count) == fields.size();
}

int sort_numbered(const Out &out, const cJSON *object, const char *container, const char *word, std::size_t capacity,
                  const char *bad_key_message, const char *overflow, std::vector<Numbered> &sorted)
{
    const cJSON *node;
    cJSON_ArrayForEach(node, object)
    {
        if (check_object(out, node))
            return -1;
        Numbered member{node, 0};
        if (!scan_keyed_int(node->string, word, INT32_MIN, INT32_MAX, member.number)) {
            if (!bad_key_message)
                return bad_key(out, container, node);
            TX_LOG_IN(out.func, "%s", bad_key_message);
            return -1;
        }
        // The vector is not cleared here, so entries it already holds count toward the capacity
        // and are sorted along with the new ones.
        if (sorted.size() == capacity) {
            TX_LOG_IN(out.func, "%s", overflow);
            return -1;
        }
        sorted.push_back(member);
    }
    // Ordering by number puts "track 2" before "track 10", which comparing the keys as text would
    // reverse.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Numbered &a, const Numbered &b) { return a.number < b.number; });
    return 0;
}

bool split_address_vrf(const char *key, const AddressVrfForm &form, AddressVrf &res)
{
    res = AddressVrf{};
    // The word "vrf" stands between the address and the VRF's name.
    const bool word_vrf = form.at == AddressVrf::At::after_word_vrf;
    KeyWords words;
    // Three widths cover the longest form; a fourth word refuses the key.
    if (!split_key(key, Blanks::one, TooLong::refuse, {SIZE_MAX, SIZE_MAX, SIZE_MAX}, words))
        return false;
    std::string_view address = words.word[0], vrf;
    // A single word is the address, and the VRF stays empty.
    if (words.count == 1) {
        if (form.vrf == AddressVrf::Vrf::required)
            return false;
    } else if (words.count == (word_vrf ? 3 : 2) && (!word_vrf || words.word[1] == "vrf")) {
        vrf = words.word[words.count - 1];
        if (form.at == AddressVrf::At::before)
            std::swap(address, vrf);
        if (!copy_word(vrf, res.vrf, sizeof res.vrf))
            return false;
    } else {
        return false;
    }
    // The copy must come first: has_form reads up to a NUL, while the view may end at a blank
    // inside the key.
    return copy_word(address, res.address, sizeof res.address) && has_form(res.address, form.address);
}

int check_address_vrf_key(const Out &out, const char *container, const cJSON *node, const AddressVrfForm &form,
                          AddressVrf &res)
{
    return split_address_vrf(key_of(node), form, res) ? 0 : bad_key(out, container, node);
}

}  // namespace tx
