// Members: those a key table reads, found in one pass over the object (a
// printer of many rows that reads a small object row by row would scan it
// once per row, most often for keys it does not hold); the readers and rows
// of a member already found; the checks of the members a collection or an
// object must hold; and the encrypted secrets.
#pragma once

#include <cjson/cJSON.h>

#include <cstddef>
#include <cstring>

#include "core/print.h"

namespace tx {

// Called by a key table built wrong: not a constant expression, so the build fails there.
inline void key_table_fault(const char *) {}

// The keys of a table, in lower case: row i is named by id i (an enum of the
// printer, so that a row is read by its name).
template <std::size_t N>
class KeyTable {
public:
    struct Row {
        std::size_t id;
        const char *key;
    };

    consteval KeyTable(const Row (&rows)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (rows[i].id != i)
                key_table_fault("the rows of a key table stand in the order of their ids");
            key_[i] = rows[i].key;
            length_[i] = 0;
            for (const char *c = key_[i]; *c; ++c, ++length_[i])
                if (*c >= 'A' && *c <= 'Z')
                    key_table_fault("a key of a key table is written in lower case");
            for (std::size_t j = 0; j < i; ++j)
                if (same(key_[j], key_[i]))
                    key_table_fault("a key stands once in a key table");
        }
    }

    // The row of the key that `name` equals with A to Z read as a to z (the
    // comparison of tx::find_member), or N.
    std::size_t row_of(const char *name) const
    {
        const std::size_t length = std::strlen(name);
        for (std::size_t i = 0; i < N; ++i)
            if (length_[i] == length && key_[i][0] == name[0] && std::memcmp(key_[i], name, length) == 0)
                return i;
        // Keys are most often written as the table writes them. A name without
        // A to Z equals a lower-case key only byte for byte, so only a name
        // with capitals (looked for only now, most names being found above)
        // is tried again in any case.
        bool upper = false;
        for (std::size_t c = 0; c < length && !upper; ++c)
            upper = name[c] >= 'A' && name[c] <= 'Z';
        if (upper)
            for (std::size_t i = 0; i < N; ++i)
                if (length_[i] == length && same(key_[i], name))
                    return i;
        return N;
    }

private:
    static constexpr bool same(const char *key, const char *name)
    {
        for (; *key; ++key, ++name)
            if (*key != (*name >= 'A' && *name <= 'Z' ? *name - 'A' + 'a' : *name))
                return false;
        return *name == '\0';
    }

    const char *key_[N] = {};
    std::size_t length_[N] = {};
};

// Row by row, what tx::find_member(object, key) finds: the first member of
// the object whose key equals the row's key (A to Z read as a to z), or null.
template <std::size_t N>
class Members {
public:
    Members(const cJSON *object, const KeyTable<N> &keys)
    {
        for (const cJSON *member = object ? object->child : nullptr; member; member = member->next) {
            if (!member->string)
                continue;
            const std::size_t row = keys.row_of(member->string);
            if (row < N && !found_[row])
                found_[row] = member;
        }
    }

    const cJSON *operator[](std::size_t id) const { return found_[id]; }

private:
    const cJSON *found_[N] = {};
};

// The typed readers of core/print.h for a member already found (null when
// absent, which is no failure): 0, or -1 after the member's bad-type line.
inline int string_of(const Out &out, const cJSON *member, const char *&res)
{
    res = nullptr;
    return member ? check_text(out, member, res) : 0;
}

inline int object_of(const Out &out, const cJSON *member, Nl nl = Nl::no)
{
    return member ? check_object(out, member, nl) : 0;
}

inline int number_of(const Out &out, const cJSON *member)
{
    return member ? check_number(out, member) : 0;
}

// The rows of Block (text, integer, toggle) for a member already found.
inline int text_row(const Block &block, const cJSON *member, const char *format,
                    Here here = Here::current())
{
    const char *value;
    if (string_of(block.out(), member, value))
        return -1;
    return value ? block.line(here.line(), format, value) : 0;
}

inline int integer_row(const Block &block, const cJSON *member, const char *format,
                       Here here = Here::current())
{
    if (number_of(block.out(), member))
        return -1;
    return member ? block.line(here.line(), format, member->valueint) : 0;
}

// Block::any_integer for a member already found.
inline int any_integer_row(const Block &b, const cJSON *member, const char *format, Here here = Here::current())
{
    return integer_row(b, member, format, here);
}

inline int toggle_row(const Block &block, const cJSON *member, const char *on, const char *off,
                      Here here = Here::current())
{
    return member ? block.line(here.line(), type_is(member, cJSON_True) ? on : off) : 0;
}

// The same for a member that must be a boolean: another type is its bad-type line.
inline int boolean_row(const Block &block, const cJSON *member, const char *on, const char *off,
                       Here here = Here::current())
{
    if (!member)
        return 0;
    if (check_bool(block.out(), member))
        return -1;
    return toggle_row(block, member, on, off, here);
}

// The description line of a member already found (escaped by
// json_print_desc_attr), after the block's lazy header.
inline int description_row(const Block &block, const cJSON *member, NoText no_text = NoText::bad_type)
{
    if (!member)
        return 0;
    const Out &out = block.out();
    if (!type_is(member, cJSON_String) || !member->valuestring) {
        if (no_text == NoText::bad_type)
            return bad_type(out, member, "string");
        return json_print_desc_attr(block.level(), out.print_func, out.cookie, nullptr);
    }
    TRY(block.open());
    return json_print_desc_attr(block.level(), out.print_func, out.cookie, member->valuestring);
}

// What the line of a collection member of the wrong type shows of its key:
// " - '<key>'" after the type, nothing, or the key with "?" for one that is
// no printable text. Each printer keeps the form its log readers know.
enum class MemberKey { shown, hidden, printable };

// "unknown subelement type in '<container>' object(<type>)", the key as
// `key` says and the newline of Nl::yes, under `func`; -1.
int unknown_subelement(const char *func, const char *container, const cJSON *member,
                       MemberKey key = MemberKey::shown, Nl nl = Nl::yes);

inline int unknown_subelement(const Out &out, const char *container, const cJSON *member,
                              MemberKey key = MemberKey::shown, Nl nl = Nl::yes)
{
    return unknown_subelement(out.func, container, member, key, nl);
}

// A member of a collection that must be an object: 0, or its unknown_subelement line and -1.
inline int member_object(const char *func, const char *container, const cJSON *member,
                         MemberKey key = MemberKey::shown, Nl nl = Nl::yes)
{
    return type_is(member, cJSON_Object) ? 0 : unknown_subelement(func, container, member, key, nl);
}

inline int member_object(const Out &out, const char *container, const cJSON *member,
                         MemberKey key = MemberKey::shown, Nl nl = Nl::yes)
{
    return member_object(out.func, container, member, key, nl);
}

// A member that an object must hold: 0 with it in `res`, else the line
// "not found subelement '<key>' in '<what>' object(<type>)" and -1; without
// `what`, the route sections' short line "<key> not found in JSON".
int required_member(const Out &out, const cJSON *object, const char *key, const cJSON *&res,
                    const char *what = nullptr);

// The member `key` of `parent` that must be an object when present: 0 with
// it in `res` (null when absent), else member_object's line without the key.
inline int get_subelement(const Out &out, const cJSON *parent, const char *key, const char *container,
                          const cJSON *&res)
{
    res = find_member(parent, key);
    return res ? member_object(out, container, res, MemberKey::hidden) : 0;
}

// The members of `members` (found already, null when absent: 0), an object of
// objects whose member keys are what the lines print; `name` is how the log
// lines call the collection, `key` its key.
template <class Each>
int for_each_keyed_member(const Out &out, const cJSON *members, const char *key, const char *name, Each each)
{
    if (!members)
        return 0;
    if (!type_is(members, cJSON_Object)) {
        TX_LOG_IN(out.func, "bad type for string(array) value %s (%d)\n", key, members->type);
        return -1;
    }
    for (const cJSON *member = members->child; member; member = member->next) {
        if (member_object(out, name, member))
            return -1;
        TRY(each(member));
    }
    return 0;
}

// An encrypted secret as the document holds it: {"type", "password"}. The
// password only ever reaches a line, never a log line.
struct Secret {
    const char *type = nullptr;
    const char *password = nullptr;
};

// How a secret is read. `object`: a secret that is no object is a wrong type
// (else it counts as absent). `lone`: a member whose partner is missing
// still has to be a string (else a lone member is passed over untested).
struct SecretTests {
    bool object = false;
    bool lone = false;
};

// 1 with both texts when `node` holds both members, each a string; 0 when
// either is missing (or `node` is absent, or no object and not tested), with
// `secret` empty; -1 after the bad-type line of what `tests` finds wrong.
int read_secret(const Out &out, const cJSON *node, Secret &secret, SecretTests tests = {});

// The secret of `node`, found already, printed with `format` (type, then
// password) when it holds both members.
int secret_row(const Block &block, const cJSON *node, const char *format, SecretTests tests = {},
               Here here = Here::current());

// The same for the secret under `key` of `node`.
int secret_row(const Block &block, const cJSON *node, const char *key, const char *format, SecretTests tests = {},
               Here here = Here::current());

}  // namespace tx
