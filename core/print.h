// The mechanisms every printer shares: the line printer with its result rule,
// the typed member readers with their bad-type lines, the lazy block header
// with its rows (the description row among them) and the category sets.
#pragma once

#include <tarnix.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "core/log.h"
#include "core/writer.h"

namespace tx {

// The key of a node for log lines; array elements and the root have none.
inline const char *key_of(const cJSON *node)
{
    return node && node->string ? node->string : "";
}

inline int type_of(const cJSON *node)
{
    return node ? node->type : 0;
}

// cJSON's type tests, as cJSON makes them, without a call into the library
// for every member read.
inline bool type_is(const cJSON *node, int type)
{
    return node && (node->type & 0xFF) == type;
}

// Compile-time check of a format against its arguments; generates nothing.
inline void format_check(const char *, ...) __attribute__((format(printf, 1, 2)));
inline void format_check(const char *, ...) {}

// A control character other than tab: a line break would smuggle a second
// command line into the script, an escape sequence would reach the terminal
// that shows it.
constexpr bool is_control(unsigned char c)
{
    return (c < 0x20 && c != '\t') || c == 0x7f;
}

// The bytes that end the scan of printable_text: the terminator and the
// control characters, one table lookup per byte on every printed value.
struct TextStops {
    bool of[256] = {};
    constexpr TextStops()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = c == 0 || is_control(static_cast<unsigned char>(c));
    }
};
inline constexpr TextStops text_stops{};

// The first stop of `text`: its terminator when it holds no other.
inline const char *first_stop(const TextStops &stops, const char *text)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    // Four bytes a round, each read only past a byte that is no stop: most
    // values are names and addresses of ten to twenty bytes.
    for (;; p += 4) {
        if (stops.of[p[0]])
            break;
        if (stops.of[p[1]]) {
            p += 1;
            break;
        }
        if (stops.of[p[2]]) {
            p += 2;
            break;
        }
        if (stops.of[p[3]]) {
            p += 3;
            break;
        }
    }
    return reinterpret_cast<const char *>(p);
}

inline bool free_of(const TextStops &stops, const char *text)
{
    return *first_stop(stops, text) == '\0';
}

inline bool printable_text(const char *text)
{
    return free_of(text_stops, text);
}

// The same stops and the two characters that Quoted escapes.
struct QuotedStops : TextStops {
    constexpr QuotedStops()
    {
        of[static_cast<unsigned char>('\\')] = true;
        of[static_cast<unsigned char>('"')] = true;
    }
};
inline constexpr QuotedStops quoted_stops{};

// A text that passes the guard and needs no escaping between double quotes:
// one scan for both, where most values hold neither.
inline bool printable_as_quoted(const char *text)
{
    return free_of(quoted_stops, text);
}

// A value that reaches a "%s" must be a real string without control characters.
template <class T>
bool printable_arg(T value)
{
    if constexpr (std::is_convertible_v<T, const char *>)
        return value != nullptr && printable_text(value);
    else if constexpr (std::is_same_v<T, char>)
        return !is_control(static_cast<unsigned char>(value));
    else
        return true;
}

// The arguments that reach the file writer as a list (core/writer.h) instead
// of through the variadic call: texts and the integers of %d, %u and %c.
template <class T>
constexpr bool listed_arg =
    std::is_convertible_v<T, const char *> || std::is_same_v<T, int> || std::is_same_v<T, unsigned> ||
    std::is_same_v<T, char>;
template <class... A>
constexpr bool listed_args = (listed_arg<A> && ...);

template <class T>
LineArg line_arg(T value)
{
    if constexpr (std::is_convertible_v<T, const char *>)
        return {value, LineArg::unmeasured, 0, true};
    else
        return {nullptr, 0, static_cast<int>(value), false};
}

// The guard of a line's arguments (printable_arg of each). Its scan of a
// text measures it, and the list keeps the lengths for the file writer.
template <class... A>
class Guarded {
public:
    explicit Guarded(A... args)
    {
        if constexpr (listed_args<A...>) {
            LineArg *next = list_;
            ((*next++ = measure(args)), ...);
        } else {
            ok_ = (printable_arg(args) && ...);
        }
    }
    bool ok() const { return ok_; }
    const LineArg *list() const { return listed_args<A...> && sizeof...(A) > 0 ? list_ : nullptr; }

private:
    template <class T>
    LineArg measure(T value)
    {
        if constexpr (std::is_convertible_v<T, const char *>) {
            if (!value) {
                ok_ = false;
                return line_arg(value);
            }
            const char *text = value;
            const char *stop = first_stop(text_stops, text);
            ok_ = ok_ && *stop == '\0';
            return {text, static_cast<size_t>(stop - text), 0, true};
        } else {
            ok_ = ok_ && printable_arg(value);
            return line_arg(value);
        }
    }

    bool ok_ = true;
    LineArg list_[sizeof...(A) > 0 ? sizeof...(A) : 1];
};

// How many answers of the callbacks the printers have taken in so far, one
// for every line: a caller counts the lines that a printer it runs prints.
inline std::uint64_t answer_count = 0;

// Where lines go: the caller's callback and cookie, and the name of the
// printer that reports in log lines.
struct Out {
    config_print_cb print_func;
    void *cookie;
    const char *func;
    const char *print_error = "print error";  // the message of a line not taken

    // One line at `level`: 0 taken, 1 stop (passed up without a log line),
    // -1 after the print_error line for any other answer.
    template <class... A>
    int emit(int line, int level, const char *format, A... args) const
    {
        if (!print_func)
            return no_callback(line);
        const Guarded<A...> guarded(args...);
        if (!guarded.ok())
            return refuse(line);
        return put_measured(line, level, format, guarded.list(), args...);
    }

    // The same for arguments that already passed the guard.
    template <class... A>
    int put(int line, int level, const char *format, A... args) const
    {
        return put_measured(line, level, format, nullptr, args...);
    }

    // The same with the list of the guard (null: none), which the file
    // writer's own callback (or a line keeper's) takes instead of the
    // variadic call.
    template <class... A>
    int put_measured(int line, int level, const char *format, const LineArg *measured, A... args) const
    {
        if (!print_func)
            return no_callback(line);
        if constexpr (listed_args<A...>) {
            if (const ListedSink sink = listed_sink(print_func, cookie, level)) {
                int rc;
                if constexpr (sizeof...(A) == 0) {
                    rc = sink(cookie, level, format, nullptr, 0);
                } else if (measured) {
                    rc = sink(cookie, level, format, measured, sizeof...(A));
                } else {
                    const LineArg own[] = {line_arg(args)...};
                    rc = sink(cookie, level, format, own, sizeof...(A));
                }
                if (rc != write_declined)
                    return settle(rc, line);
            }
        }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
        const int rc = print_func(level, cookie, format, args...);
#pragma GCC diagnostic pop
        return settle(rc, line);
    }

    int settle(int rc, int line) const
    {
        ++answer_count;
        return rc == 0 || rc == 1 ? rc : not_taken(line);
    }
    // The print error line of an answer other than 0 or 1, and -1.
    int not_taken(int line) const;
    // A printer called directly without a callback fails instead of crashing.
    int no_callback(int line) const;
    int refuse(int line) const;
};

// How many answers of the callbacks were neither "taken" nor "stop" so far:
// a caller that goes on after a printer failed on its data, but not after a
// line was refused, compares the count from before the printer with the one
// after it.
std::uint64_t lines_not_taken();

#define TX_OUT(print_func, cookie) (::tx::Out{(print_func), (cookie), __func__})

// PRINT(out, level, format, args...): the format is checked at compile time.
#define PRINT(out, level, format, ...)                                  \
    (::tx::format_check(format __VA_OPT__(, ) __VA_ARGS__),             \
     (out).emit(__LINE__, (level), format __VA_OPT__(, ) __VA_ARGS__))

// The empty line that closes a section; PRINT cannot take an empty format literal.
// PUT(out, level, format, args...): PRINT for arguments that already passed the guard.
#define PUT(out, level, format, ...)                                    \
    (::tx::format_check(format __VA_OPT__(, ) __VA_ARGS__),             \
     (out).put(__LINE__, (level), format __VA_OPT__(, ) __VA_ARGS__))

#define EMPTY_LINE(out, level) ((out).emit(__LINE__, (level), ""))

// 1 returns 1 at once, any other non-zero result returns -1 (its line was logged below).
#define TRY(expr)                              \
    do {                                       \
        if (const int rc_ = (expr))            \
            return rc_ == 1 ? 1 : -1;          \
    } while (0)

// Calls a printer: 1 passes up unchanged, any other non-zero result logs the
// caller's own failure line and returns -1.
#define CALL(expr, fmt, ...) CALL_IN(__func__, expr, fmt __VA_OPT__(, ) __VA_ARGS__)

// The same, logged under the name of another function (a step run on behalf of an entry point).
#define CALL_IN(func, expr, fmt, ...)                               \
    do {                                                            \
        const int rc_ = (expr);                                     \
        if (rc_ == 1)                                               \
            return 1;                                               \
        if (rc_ != 0) {                                             \
            TX_LOG_IN(func, fmt __VA_OPT__(, ) __VA_ARGS__);        \
            return -1;                                              \
        }                                                           \
    } while (0)

// cJSON_GetObjectItem's member, found the same way (the first whose key equals
// `key` with A to Z taken as a to z), in fewer instructions.
const cJSON *find_member(const cJSON *object, const char *key);

// Typed readers. Each returns 0 with the member in `res` (null when it is
// absent: a missing member is no failure), or -1 after the bad-type line.
enum class Nl { no, yes };  // yes: the message form that ends in a newline
int get_object(const Out &out, const cJSON *parent, const char *key, const cJSON *&res, Nl nl = Nl::no);
int get_string(const Out &out, const cJSON *parent, const char *key, const char *&res);
int get_bool(const Out &out, const cJSON *parent, const char *key, const cJSON *&res);
int get_number(const Out &out, const cJSON *parent, const char *key, const cJSON *&res);
// The same read into `res`, with the member's presence in `present` (absent
// leaves `res` as it was).
int get_number(const Out &out, const cJSON *parent, const char *key, int &res, bool &present);

// A JSON number that is a whole number from `low` up to, not including,
// `end` (both within 64 bits): the test of every integer reader, whatever
// range its command takes. cJSON truncates a fraction and clamps any number
// beyond 32 bits into valueint (1.5 reads 1, 1e309 reads 2147483647), so
// such a number is refused as a wrong type instead of printing another one.
inline bool is_whole_in(const cJSON *node, double low, double end)
{
    if (!type_is(node, cJSON_Number))
        return false;
    const double value = node->valuedouble;
    return value >= low && value < end && value == static_cast<double>(static_cast<long long>(value));
}

// A number that stands for a 32-bit integer.
inline bool is_int32(const cJSON *node)
{
    return is_whole_in(node, -2147483648.0, 2147483648.0);
}

// The bad-type line of a node that is no `what` ("bad type for <what> value
// <key> (<type>)"), and -1.
int bad_type(const Out &out, const cJSON *node, const char *what, Nl nl = Nl::no);

// The same tests on a node already in hand (a collection member, say). The
// test is inlined where a member is read; only a wrong type makes a call.
inline int check_object(const Out &out, const cJSON *node, Nl nl = Nl::no)
{
    return type_is(node, cJSON_Object) ? 0 : bad_type(out, node, "object", nl);
}

inline int check_string(const Out &out, const cJSON *node)
{
    return type_is(node, cJSON_String) && node->valuestring ? 0 : bad_type(out, node, "string");
}

inline int check_bool(const Out &out, const cJSON *node)
{
    return node && (node->type & (cJSON_True | cJSON_False)) != 0 ? 0 : bad_type(out, node, "boolean");
}

inline int check_number(const Out &out, const cJSON *node)
{
    return is_int32(node) ? 0 : bad_type(out, node, "integer");
}

// An integer read where no other type is expected: anything but a 32-bit
// integer (a text, null, a fraction, a number out of range) gives the
// integer bad-type line and -1, never 0 or a truncated or clamped number.
// An absent member (null) reads 0: its callers test presence themselves.
int read_int(const Out &out, const cJSON *node, int &res);

// A number printed unsigned ("%u"): a whole JSON number within 0 to
// 4294967295, else the integer bad-type line and -1.
int read_u32(const Out &out, const cJSON *node, unsigned &res);

// A number printed as a signed 64-bit integer ("%lld"): a whole JSON number
// within the 64-bit range, else the integer bad-type line and -1.
int read_i64(const Out &out, const cJSON *node, long long &res);

// A string read without a test still has to be a string.
inline int check_text(const Out &out, const cJSON *node, const char *&res)
{
    if (check_string(out, node))
        return -1;
    res = node->valuestring;
    return 0;
}

// Keys that a line prints as its header or first words must be the name they
// stand for, or a hostile key could add or split a command. The checks below
// log the bad-key line ("bad key '<key>' in '<container>' object") and give -1.
int bad_key(const Out &out, const char *container, const cJSON *node);

// A plain name that a command takes as one word: not empty, no blank and no
// control character.
bool is_word(const char *text);
int check_word_key(const Out &out, const char *container, const cJSON *node);

// An interface name that the platform's parser accepts and `is_kind` (one of
// the KVTconfig_iface_desc_is_* tests, null for any kind) admits; the parsed
// descriptor in `res`. For collections keyed by interface name (bridges,
// tunnels) whose key is printed as the block header.
int check_iface_key(const Out &out, const char *container, const cJSON *node, int (*is_kind)(const iface_desc *),
                    iface_desc &res);

// A key of `word`, one blank and a decimal number in [low, high] ("vlan 12"),
// its number in `res` (see tx::scan_keyed_int of core/keys.h).
int scan_key(const Out &out, const char *container, const cJSON *node, const char *word, long long low,
             long long high, int &res);

// A value printed between double quotes, escaped as descriptions are: a
// backslash before every backslash and double quote, so that it stays one
// argument. get() is null when `text` is null or the copy failed.
class Quoted {
public:
    explicit Quoted(const char *text);
    // The same for another quote: a backslash before every character of `set`.
    Quoted(const char *text, const char *set);
    ~Quoted();
    Quoted(const Quoted &) = delete;
    Quoted &operator=(const Quoted &) = delete;
    const char *get() const { return text_; }

private:
    const char *text_;
    char *copy_ = nullptr;
};

// What a description row does with a value that is no string: its bad-type
// line, or, as some blocks hand it on, a missing text to json_print_desc_attr
// (its PTR_IS_NULL line). -1 either way.
enum class NoText { bad_type, null };

// A set of category ids, written like the tables: {0, 1, range(2, 8), 69}.
// Every set is built by the compiler, even a braced one passed to a row call,
// instead of bit by bit on every call.
struct IdRange {
    int low, high;
};
constexpr IdRange range(int low, int high)
{
    return {low, high};
}

#if defined(__clang__) && __clang_major__ < 16
#define TARNIX_IDS_CONSTEVAL constexpr
#else
#define TARNIX_IDS_CONSTEVAL consteval
#endif

class Ids {
public:
    struct Item {
        int low, high;
        constexpr Item(int id) : low(id), high(id) {}
        constexpr Item(IdRange r) : low(r.low), high(r.high) {}
    };

    // Built by the compiler, also where a braced set is passed to a call. The
    // clang of the fuzz build (before 16) crashes on such temporaries; there
    // the sets may be built at run time.
    TARNIX_IDS_CONSTEVAL Ids(std::initializer_list<Item> items)
    {
        for (const Item &item : items)
            for (int id = item.low; id <= item.high; ++id)
                if (id >= 0 && id < limit)
                    bits_[id / 64] |= std::uint64_t{1} << (id % 64);
    }

    constexpr bool has(int id) const
    {
        return id >= 0 && id < limit && (bits_[id / 64] >> (id % 64)) & 1;
    }

private:
    static constexpr int limit = 256;
    std::uint64_t bits_[limit / 64] = {};
};

// Storage of one block a kind printer opens: its level, its printed flag and
// its header text, cut at 57 characters like the platform's own buffers.
struct BlockState {
    int level = 0;
    int is_printed = 0;
    char header[58] = {};

    void set_header(const char *format, ...) __attribute__((format(printf, 2, 3)));
};

// The source line of the caller, for "print error" lines of the key-table rows.
// (std::source_location would do, but not with every compiler we build with.)
class Here {
public:
    static constexpr Here current(int line = __builtin_LINE()) { return Here(line); }
    constexpr int line() const { return line_; }

private:
    constexpr explicit Here(int line) : line_(line) {}
    int line_;
};

// A view of an open-on-demand block: the lines of a printer go through it, and
// its first line prints the header first. With no header (or no printed flag)
// it is a plain sink at `*level`.
class Block {
public:
    Block(const Out &out, int *level, int *is_printed = nullptr, const char *header = nullptr,
          int *outer_printed = nullptr)
        : out_(out), level_(level), is_printed_(is_printed), header_(header), outer_printed_(outer_printed)
    {
    }
    Block(const Out &out, BlockState &state, int *outer_printed = nullptr)
        : Block(out, &state.level, &state.is_printed, state.header, outer_printed)
    {
    }

    // A plain sink at `*level` that sets `*noted` once one of its lines is
    // taken: for the sections that close with an empty line only after
    // something was printed.
    static Block noting(const Out &out, int *level, int *noted)
    {
        Block sink(out, level);
        sink.noted_ = noted;
        return sink;
    }

    const Out &out() const { return out_; }
    int level() const { return *level_; }
    bool printed() const { return is_printed_ && *is_printed_; }

    // The lazy header: prints once, raises the level, sets both flags. Its
    // answer follows the result rule like any line: 0 opened, 1 stop (the
    // block stays closed), -1 after the print error line or a refused header.
    int open() const { return !header_ || !is_printed_ || *is_printed_ ? 0 : open_header(); }

    // A block whose header sits at level 0 keeps its lines at level 1 once it is open.
    void level_rule() const
    {
        if (*level_ == 0 && printed())
            *level_ = 1;
    }

    template <class... A>
    int line(int src_line, const char *format, A... args) const
    {
        const Guarded<A...> guarded(args...);
        if (!guarded.ok())
            return out_.refuse(src_line);
        return put_measured(src_line, format, guarded.list(), args...);
    }

    // The same for arguments that already passed the guard.
    template <class... A>
    int put_line(int src_line, const char *format, A... args) const
    {
        return put_measured(src_line, format, nullptr, args...);
    }

    // Rows of a key table. Each reads `key` of `node`: absent prints nothing,
    // a wrong type logs its bad-type line and gives -1.
    int text(const cJSON *node, const char *key, const char *format, Here here = Here::current()) const;
    int integer(const cJSON *node, const char *key, const char *format, Here here = Here::current()) const;
    int boolean(const cJSON *node, const char *key, const char *on, const char *off,
                Here here = Here::current()) const;
    // A switch: only JSON true prints `on`, any other value `off`.
    int toggle(const cJSON *node, const char *key, const char *on, const char *off,
               Here here = Here::current()) const;
    // A string printed between double quotes, escaped (see Quoted).
    int quoted(const cJSON *node, const char *key, const char *format, Here here = Here::current()) const;
    // A number that its table reads "without a test": an integer all the same,
    // so the row of `integer`.
    int any_integer(const cJSON *node, const char *key, const char *format, Here here = Here::current()) const;
    // The description line (escaped by json_print_desc_attr).
    int description(const cJSON *node, const char *key = "description", NoText no_text = NoText::bad_type) const;

private:
    int open_header() const;

    template <class... A>
    int put_measured(int src_line, const char *format, const LineArg *measured, A... args) const
    {
        if (const int rc = open())
            return rc;
        const int rc = out_.put_measured(src_line, *level_, format, measured, args...);
        if (rc == 0 && noted_)
            *noted_ = 1;
        return rc;
    }

    const Out &out_;
    int *level_;
    int *is_printed_;
    const char *header_;
    int *outer_printed_;
    int *noted_ = nullptr;
};

// Storage of a private level, a base of its own so that it exists before the block that points at it.
struct LevelCopy {
    int copy;
};

// The block of a printer that takes the level by value: opening it raises the
// printer's own copy, never the caller's level (the caller applies the level
// rule to its own level afterwards).
class ValueBlock : private LevelCopy, public Block {
public:
    ValueBlock(const Out &out, int num_space, int *is_printed, const char *header, int *outer_printed)
        : LevelCopy{num_space}, Block(out, &copy, is_printed, header, outer_printed)
    {
    }
    ValueBlock(const ValueBlock &) = delete;
    ValueBlock &operator=(const ValueBlock &) = delete;
};

// The member `key` of `node` as a description line at `level`: Block::description
// for a printer without a block.
int print_description(const Out &out, int level, const cJSON *node, const char *key = "description",
                      NoText no_text = NoText::bad_type);

// BLINE(block, format, args...): one line of the block, format checked at compile time.
#define BLINE(block, format, ...)                                       \
    (::tx::format_check(format __VA_OPT__(, ) __VA_ARGS__),             \
     (block).line(__LINE__, format __VA_OPT__(, ) __VA_ARGS__))

}  // namespace tx
