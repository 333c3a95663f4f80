// Keys (and a few values) that name what a command acts on: an address, a
// prefix, a MAC address, an address bound to a VRF, the words of a key of
// several. Each must parse as what it stands for before it is printed: a text
// that only looks like one could name something else, or add words or a whole
// line to the command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "core/print.h"
#include "core/scan.h"

namespace tx {

// The forms of such a text.
enum class Form {
    address,  // an IPv4 or IPv6 address
    ipv4,     // an IPv4 address
    ipv6,     // an IPv6 address
    prefix,   // "A.B.C.D/M" or "X:X::X/M"
    mac,      // six pairs of hexadecimal digits joined by colons ("00:11:22:aa:bb:cc")
};

bool has_form(const char *text, Form form);

// The key of `node` in `form`: 0, or the bad-key line and -1.
int check_key_form(const Out &out, const char *container, const cJSON *node, Form form);

// The text of the member `key` printed as a command's object: 0 when it has
// `form`, else "bad value '<text>' for <key>" and -1.
int check_value_form(const Out &out, const char *key, const char *text, Form form);

// The words of a key of several ("u0 10.0.0.0/8 0 default", "area 1 0.0.0.1
// vrf red"). Printers split such keys in two ways, and keep to theirs:
enum class Blanks {
    // Exactly one blank between words and none around them: the key is the
    // words of a command as the command prints them. A word holds no control
    // character and no tab.
    one,
    // Any run of white space, before the first word and after the last too,
    // as scanf's "%s" reads words.
    any,
};

// What a word longer than its width does.
enum class TooLong {
    refuse,  // the key is refused: a cut word would name another object
    unread,  // it and the words after it are not read, though still counted
};

struct KeyWords {
    static constexpr std::size_t max = 8;
    std::string_view word[max];
    int count = 0;  // words read
    int total = 0;  // words of the key, read or not

    KeyWords() = default;
    // Split as split_key splits, for a caller that reads the counts alone.
    KeyWords(const char *key, Blanks blanks, TooLong too_long, std::initializer_list<std::size_t> widths);
};

// The words of `key`, the i-th of at most widths[i] characters (SIZE_MAX: of
// any width; at most KeyWords::max are read). A word past the widths refuses
// the key with Blanks::one, since no word of a command may go unread; with
// Blanks::any it is counted and not read, as scanf leaves what its format does
// not ask for. False when the key is null or refused; the words read before
// stay in `res`.
bool split_key(const char *key, Blanks blanks, TooLong too_long, std::span<const std::size_t> widths, KeyWords &res);
inline bool split_key(const char *key, Blanks blanks, TooLong too_long, std::initializer_list<std::size_t> widths,
                      KeyWords &res)
{
    return split_key(key, blanks, too_long, std::span(widths.begin(), widths.size()), res);
}

// The words of a command: one blank apart, of any width, at most KeyWords::max.
bool split_key(const char *key, KeyWords &res);

inline KeyWords::KeyWords(const char *key, Blanks blanks, TooLong too_long, std::initializer_list<std::size_t> widths)
{
    split_key(key, blanks, too_long, widths, *this);
}

// A word's field: its buffer and the buffer's size, NUL included.
struct WordField {
    char *dest;
    std::size_t size;
};

// The words of `key` into `fields`, as scanf's "%Ns %Ns ..." reads them
// (Blanks::any), except that a word longer than its field refuses the key
// instead of running on into the next field; a missing word fails too. The
// fields are NUL-terminated whatever the answer.
bool scan_words(const char *key, std::initializer_list<WordField> fields);

// `key` is `word`, one blank and a decimal number within [low, high]
// ("vlan 12"): true with the number in `out`.
template <class T>
bool scan_keyed_int(const char *key, std::string_view word, long long low, long long high, T &out)
{
    KeyWords words;
    return split_key(key, Blanks::one, TooLong::refuse, {word.size(), SIZE_MAX}, words) && words.count == 2 &&
           words.word[0] == word && scan_int(words.word[1], low, high, out);
}

// A member keyed "<word> <n>" (a track, a target): the number is its place in
// the printed order.
struct Numbered {
    const cJSON *node;
    int number;
};

// The members of `object` ordered by their numbers, document order among
// equal ones. Each must be an object keyed "<word> <n>", since its key is
// printed as its block's header; a key that is not logs `bad_key_message`
// (the bad-key line of `container` when null). More than `capacity` members
// log `overflow`.
int sort_numbered(const Out &out, const cJSON *object, const char *container, const char *word, std::size_t capacity,
                  const char *bad_key_message, const char *overflow, std::vector<Numbered> &sorted);

// A key of an address and a VRF name, one blank apart. The VRF is one word
// of at most 31 characters; it may stand before the address, follow it, or
// follow the word "vrf" after it.
struct AddressVrf {
    enum class Vrf { optional, required };
    enum class At { after, before, after_word_vrf };

    char address[46] = {};
    char vrf[32] = {};  // empty when the key names none
};

struct AddressVrfForm {
    AddressVrf::Vrf vrf = AddressVrf::Vrf::optional;
    AddressVrf::At at = AddressVrf::At::after;
    Form address = Form::address;
};

bool split_address_vrf(const char *key, const AddressVrfForm &form, AddressVrf &res);

// The same for the key of `node`: 0, or the bad-key line and -1.
int check_address_vrf_key(const Out &out, const char *container, const cJSON *node, const AddressVrfForm &form,
                          AddressVrf &res);

}  // namespace tx
