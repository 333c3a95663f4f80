// The line printer's failure lines, the typed member readers and the lazy block header.
#include "core/print.h"

#include <KVTconfig.h>

#include <ctype.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "core/keys.h"
#include "core/members.h"

namespace tx {

namespace {

// Raised by Out::not_taken and not reset here, so the difference between two readings is the
// number of lines refused in between.
std::uint64_t not_taken_count = 0;

}  // namespace

// The count rises before the log macro runs, so a closed log gate or a living LogHold hides the
// line but not the failure. `line` is the source line of the print call, handed down by the
// caller.
int Out::not_taken(int line) const
{
    ++not_taken_count;
    TX_LOG_AT(func, line, "%s", print_error);
    return -1;
}

std::uint64_t lines_not_taken()
{
    return not_taken_count;
}

int Out::no_callback(int line) const
{
    ptr_is_null(func, line, "print_func");
    return -1;
}

// The line leaves the refused value out, since its control characters would otherwise end up in
// the log.
int Out::refuse(int line) const
{
    TX_LOG_AT(func, line, "refused a value that is no string or holds a control character");
    return -1;
}

// Names the key and the cJSON type number but not the value. It returns -1 in both forms, so that
// a reader can end with `return bad_type(...)`.
int bad_type(const Out &out, const cJSON *node, const char *what, Nl nl)
{
    if (nl == Nl::yes)
        TX_LOG_IN(out.func, "bad type for %s value %s (%d)\n", what, key_of(node), type_of(node));
    else
        TX_LOG_IN(out.func, "bad type for %s value %s (%d)", what, key_of(node), type_of(node));
    return -1;
}

namespace {

// tolower() of the C and UTF-8 locales, where only A to Z change: JSON keys
// are compared as cJSON_GetObjectItem compares them, without a library call
// a character.
constexpr struct LowerTable {
    // Indexed by unsigned byte: 'K' gives 'k', while digits, punctuation and the bytes from 128 up
    // give themselves. Only 0 gives 0, which the end test in member_of relies on.
    unsigned char of[256];
    constexpr LowerTable() : of()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = (unsigned char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
} lower;

// Inlined into the typed readers below, which do most of the lookups.
[[gnu::always_inline]] inline const cJSON *member_of(const cJSON *object, const char *key)
{
    // A null object simply holds nothing, so lookups can be chained: the result of one may be the
    // parent of the next without a test between them.
    if (!object || !key)
        return nullptr;
    const auto *wanted = reinterpret_cast<const unsigned char *>(key);
    const unsigned char first = lower.of[wanted[0]];
    for (const cJSON *member = object->child; member; member = member->next) {
        const auto *name = reinterpret_cast<const unsigned char *>(member->string);
        // The first character, taken once, turns away nearly every other member.
        if (!name || lower.of[name[0]] != first)
            continue;
        // Both names are empty here. The loop below starts at the second byte and would read past
        // their terminators.
        if (first == '\0')
            return member;
        // Keys nearly always match in the same case: equal bytes skip the
        // lowering. Two bytes a round, read at fixed offsets.
        for (size_t at = 1;; at += 2) {
            // For "type" against "Type" the first letters already met in lower case; round one
            // compares y and p, round two e and then the terminator, which is the match.
            const unsigned char a = wanted[at], b = name[at];
            if (a != b && lower.of[a] != lower.of[b])
                break;
            // The bytes are equal by now, so a zero ends both names. A shorter name differs at its
            // own terminator and leaves the loop above.
            if (a == '\0')
                return member;
            // Read only after the byte before it proved not to be the terminator in either name,
            // so the two-byte step stays inside both strings.
            const unsigned char c = wanted[at + 1], d = name[at + 1];
            if (c != d && lower.of[c] != lower.of[d])
                break;
            if (c == '\0')
                return member;
        }
    }
    return nullptr;
}

}  // namespace

const cJSON *find_member(const cJSON *object, const char *key)
{
    return member_of(object, key);
}

// An absent node counts as 0 and succeeds. After a bad type `res` keeps what the caller had in it.
int read_int(const Out &out, const cJSON *node, int &res)
{
    if (!node) {
        res = 0;
        return 0;
    }
    if (!is_int32(node))
        return bad_type(out, node, "integer");
    res = node->valueint;
    return 0;
}

// `res` is set before the type check, so after -1 it still points at the member of the wrong type;
// test the return value first. Return 0 with a null `res` means the key is absent. get_bool and
// the get_number that yields a node work the same way.
int get_object(const Out &out, const cJSON *parent, const char *key, const cJSON *&res, Nl nl)
{
    res = member_of(parent, key);
    return res ? check_object(out, res, nl) : 0;
}

namespace {

// get_string, inlined into Block::text, the commonest row.
[[gnu::always_inline]] inline int string_member(const Out &out, const cJSON *parent, const char *key,
                                                const char *&res)
{
    // Null with a return of 0 is how the callers tell an absent key from a text, an empty one
    // included.
    res = nullptr;
    const cJSON *node = member_of(parent, key);
    return node ? check_text(out, node, res) : 0;
}

}  // namespace

int get_string(const Out &out, const cJSON *parent, const char *key, const char *&res)
{
    return string_member(out, parent, key, res);
}

int get_bool(const Out &out, const cJSON *parent, const char *key, const cJSON *&res)
{
    res = member_of(parent, key);
    return res ? check_bool(out, res) : 0;
}

int get_number(const Out &out, const cJSON *parent, const char *key, const cJSON *&res)
{
    res = member_of(parent, key);
    return res ? check_number(out, res) : 0;
}

int bad_key(const Out &out, const char *container, const cJSON *node)
{
    // The key itself may be what must not reach a line, the log's included.
    const char *key = key_of(node);
    TX_LOG_IN(out.func, "bad key '%s' in '%s' object", printable_text(key) ? key : "?", container);
    return -1;
}

// Null and empty texts are no words, and one blank, tab or control character anywhere is enough to
// fail: "a b" is refused. Bytes are read unsigned, so those from 128 up do not turn negative.
bool is_word(const char *text)
{
    if (!text || !*text)
        return false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
        if (*p == ' ' || *p == '\t' || is_control(*p))
            return false;
    return true;
}

int check_word_key(const Out &out, const char *container, const cJSON *node)
{
    return is_word(key_of(node)) ? 0 : bad_key(out, container, node);
}

int check_iface_key(const Out &out, const char *container, const cJSON *node, int (*is_kind)(const iface_desc *),
                    iface_desc &res)
{
    // Every field is set before the key is looked at, so `res` holds defined values even when the
    // key fails the first test.
    res = iface_desc{-1, 0, 4095, 4095, 0};
    const char *key = key_of(node);
    // The order matters: the parser sees only printable text, and is_kind sees only a description
    // that parsed. A null is_kind accepts whatever the parser takes. After a failure `res` may
    // hold a parsed description of the wrong kind.
    if (printable_text(key) && KVTconfig_iface_parse_desc(key, &res) == 0 && (!is_kind || is_kind(&res)))
        return 0;
    return bad_key(out, container, node);
}

int scan_key(const Out &out, const char *container, const cJSON *node, const char *word, long long low,
             long long high, int &res)
{
    return scan_keyed_int(key_of(node), word, low, high, res) ? 0 : bad_key(out, container, node);
}

// Without an escape text_ is the caller's own pointer, so that text must outlive this object. When
// encoding yields null, text_ becomes null too, which Block::quoted tests.
Quoted::Quoted(const char *text) : text_(text)
{
    // Most texts hold nothing to escape and need no copy.
    if (text && text[std::strcspn(text, "\\\"")] != '\0')
        text_ = copy_ = json_string_encode(text, "\\\"");
}

Quoted::Quoted(const char *text, const char *set) : text_(text)
{
    // strcspn gives the index of the first character of `set`, or of the terminator when there is
    // none: for a"b and a set holding the quote it is 1, so a copy is made. A null `set` escapes
    // nothing.
    if (text && set && text[std::strcspn(text, set)] != '\0')
        text_ = copy_ = json_string_encode(text, set);
}

Quoted::~Quoted()
{
    // Only the encoded copy is owned. It is null when none was made, which free accepts.
    std::free(copy_);
}

namespace {

// "%%" and a '%' at the very end also give false, so join_strings can take every '%' to be
// followed by 's'.
bool only_strings(const char *format)
{
    for (const char *p = format; *p; ++p)
        if (*p == '%' && *++p != 's')
            return false;
    return true;
}

// vsnprintf's text of a format whose conversions are all "%s", cut the same
// way at `size` - 1 characters.
void join_strings(char *buffer, size_t size, const char *format, va_list ap)
{
    char *at = buffer;
    // One byte is kept back for the terminator, which is written after the loop however it ends.
    char *const end = buffer + size - 1;
    for (const char *p = format; *p && at < end; ++p) {
        if (*p != '%') {
            *at++ = *p;
            continue;
        }
        ++p;
        const char *text = va_arg(ap, const char *);
        if (!text)
            text = "(null)";
        // With 5 bytes of room and a text of 8, 5 are copied, `at` reaches `end` and the loop
        // stops.
        const size_t length = std::min(std::strlen(text), static_cast<size_t>(end - at));
        std::memcpy(at, text, length);
        at += length;
    }
    *at = '\0';
}

}  // namespace

// Headers are names joined by blanks ("%s %s"), set once per block: joined
// here without vsnprintf's cost.
void BlockState::set_header(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    if (only_strings(format))
        join_strings(header, sizeof header, format, ap);
    else
        std::vsnprintf(header, sizeof header, format, ap);
    va_end(ap);
}

// Writes the header, then moves the shared state. A refused or failed header leaves level and
// flags as they were, so the block still counts as unopened.
int Block::open_header() const
{
    if (!out_.print_func)
        return out_.no_callback(__LINE__);
    // Every block pays its header: the file writer's own callback gets it
    // measured by the scan that guards it.
    const char *stop = first_stop(text_stops, header_);
    // A stop other than the terminator is a character the header may not hold. Otherwise `stop` is
    // the end of the text, and its distance from header_ is the length used below.
    if (*stop != '\0')
        return out_.refuse(__LINE__);
    const int rc = writes_file(out_.print_func, out_.cookie, *level_)
                       ? out_.settle(write_text(out_.cookie, *level_, {{}, {header_, size_t(stop - header_)}, {}}),
                                     __LINE__)
                       : out_.put(__LINE__, *level_, "%s", header_);
    if (rc)
        return rc;
    // The level is shared through a pointer, so the lines that follow print one level deeper.
    ++*level_;
    *is_printed_ = 1;
    if (outer_printed_)
        *outer_printed_ = 1;
    return 0;
}

int Block::text(const cJSON *node, const char *key, const char *format, Here here) const
{
    const char *value;
    if (string_member(out_, node, key, value))
        return -1;
    // An absent key prints nothing and, as line() is not reached, opens no header.
    return value ? line(here.line(), format, value) : 0;
}

int Block::integer(const cJSON *node, const char *key, const char *format, Here here) const
{
    return integer_row(*this, member_of(node, key), format, here);
}

int Block::boolean(const cJSON *node, const char *key, const char *on, const char *off, Here here) const
{
    return boolean_row(*this, member_of(node, key), on, off, here);
}

// Unlike boolean(), this tests no type: a present member that is not true, a string or number
// included, prints `off`. Only an absent one prints nothing.
int Block::toggle(const cJSON *node, const char *key, const char *on, const char *off, Here here) const
{
    return toggle_row(*this, member_of(node, key), on, off, here);
}

int Block::quoted(const cJSON *node, const char *key, const char *format, Here here) const
{
    const char *value;
    if (get_string(out_, node, key, value))
        return -1;
    if (!value)
        return 0;
    // Text that this test accepts skips the encoding and goes straight to put_line.
    if (printable_as_quoted(value))
        return put_line(here.line(), format, value);
    const Quoted text(value);
    // `value` is not null here, so a null can only come from the encoding.
    if (!text.get()) {
        ptr_is_null(out_.func, here.line(), "encoded");
        return -1;
    }
    return line(here.line(), format, text.get());
}

int Block::any_integer(const cJSON *node, const char *key, const char *format, Here here) const
{
    return integer_row(*this, member_of(node, key), format, here);
}

int Block::description(const cJSON *node, const char *key, NoText no_text) const
{
    return description_row(*this, member_of(node, key), no_text);
}

int print_description(const Out &out, int level, const cJSON *node, const char *key, NoText no_text)
{
    // `level` is this function's own copy, so nothing the block does to it reaches the caller.
    return Block(out, &level).description(node, key, no_text);
}

int read_u32(const Out &out, const cJSON *node, unsigned &res)
{
    if (!is_whole_in(node, 0.0, 4294967296.0))
        return bad_type(out, node, "integer");
    // Taken from valuedouble because cJSON clamps valueint to the int range: 3000000000 would read
    // as 2147483647.
    res = static_cast<unsigned>(node->valuedouble);
    return 0;
}

int read_i64(const Out &out, const cJSON *node, long long &res)
{
    // Both bounds are powers of two and so exact as doubles. cJSON keeps numbers as doubles, so
    // beyond 2^53 neighbours merge: 9007199254740993 arrives as 9007199254740992.
    if (!is_whole_in(node, -9223372036854775808.0, 9223372036854775808.0))
        return bad_type(out, node, "integer");
    res = static_cast<long long>(node->valuedouble);
    return 0;
}

int get_number(const Out &out, const cJSON *parent, const char *key, int &res, bool &present)
{
    const cJSON *node = member_of(parent, key);
    // Set before the type check, so it is true after -1 as well. When the key is absent `res` is
    // left alone, and a default the caller put there stays.
    present = node != nullptr;
    if (!node)
        return 0;
    if (check_number(out, node))
        return -1;
    res = node->valueint;
    return 0;
}

}  // namespace tx
