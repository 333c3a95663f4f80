// Rows that the VPN printers (IKE, IPsec, remote access, BRAS) share: the
// tests of their secrets, address/prefix-length pairs, the "none" form of an
// algorithm, lists of member keys and the name filter of a collection.
#pragma once

#include <cstring>

#include "core/members.h"
#include "core/print.h"

namespace tx::vpn {

// An already encrypted secret, {"type", "password"}: an object, each of whose
// members is a string, even one whose partner is missing.
inline constexpr SecretTests secret_tests{.object = true, .lone = true};

// {"address": string, "prefix_len": number} under `key`: the line with both,
// nothing when either is missing.
inline int prefix_line_of(const Block &b, const cJSON *object, const char *format, Here here = Here::current())
{
    if (!object)
        return 0;
    const char *address;
    const cJSON *prefix_len;
    if (check_object(b.out(), object) || get_string(b.out(), object, "address", address) ||
        get_number(b.out(), object, "prefix_len", prefix_len))
        return -1;
    return address && prefix_len ? b.line(here.line(), format, address, prefix_len->valueint) : 0;
}

inline int prefix_line(const Block &b, const cJSON *parent, const char *key, const char *format,
                       Here here = Here::current())
{
    return prefix_line_of(b, find_member(parent, key), format, here);
}

// The text "none" prints `none`, any other text `format`.
inline int none_or(const Block &b, const cJSON *parent, const char *key, const char *none, const char *format,
                   Here here = Here::current())
{
    const char *value;
    if (get_string(b.out(), parent, key, value))
        return -1;
    if (!value)
        return 0;
    return std::strcmp(value, "none") == 0 ? b.line(here.line(), none) : b.line(here.line(), format, value);
}

// One line per member key of `list`, in document order.
inline int key_lines(const Block &b, const cJSON *list, const char *format, Here here = Here::current())
{
    const cJSON *member;
    cJSON_ArrayForEach(member, list)
    {
        TRY(b.line(here.line(), format, key_of(member)));
    }
    return 0;
}

// The name filter of the IKE and IPsec groups: exact comparison, before anything else.
inline bool filtered_out(const cJSON *member, const char *filter)
{
    return filter && std::strcmp(key_of(member), filter) != 0;
}

// The key of `node` as one word in `name`, or the bad-key line and -1.
inline int word_key(const Out &out, const cJSON *node, const char *collection, const char *&name)
{
    name = key_of(node);
    return check_word_key(out, collection, node);
}

// "proposal %s" per member key of "proposals", whose members must be objects.
inline int proposal_lines(const Block &b, const cJSON *node)
{
    const cJSON *proposals;
    if (get_object(b.out(), node, "proposals", proposals))
        return -1;
    const cJSON *proposal;
    cJSON_ArrayForEach(proposal, proposals)
    {
        TRY(tx::member_object(b.out(), "proposals", proposal));
        if (check_word_key(b.out(), "proposals", proposal))
            return -1;
        TRY(BLINE(b, "proposal %s", key_of(proposal)));
    }
    return 0;
}

// The block of one named object: its key, one word, in the header; its lines
// one level deeper; "exit" at the header's level. These headers are not lazy.
class NamedBlock {
public:
    NamedBlock(const Out &out, int num_space) : out_(out), num_space_(num_space), level_(num_space + 1) {}
    NamedBlock(const NamedBlock &) = delete;
    NamedBlock &operator=(const NamedBlock &) = delete;

    // The header `format` with the key of `node`, or the bad-key line.
    int open(int line, const cJSON *node, const char *collection, const char *format)
    {
        TRY(word_key(out_, node, collection, name_));
        return out_.emit(line, num_space_, format, name_);
    }

    const Block &body() const { return body_; }
    const char *name() const { return name_; }
    int close() const { return PRINT(out_, num_space_, "exit"); }

private:
    const Out &out_;
    int num_space_;
    int level_;
    const char *name_ = nullptr;
    Block body_{out_, &level_};
};

// OPEN_NAMED(block, node, collection, format): the header's format is checked at compile time.
#define OPEN_NAMED(block, node, collection, format) \
    (::tx::format_check(format, ""), (block).open(__LINE__, (node), (collection), format))

// An optional member handed to its own printer at the block's level, whose -1 is followed by `failure`.
using MemberPrinter = int (*)(int, const cJSON *, config_print_cb, void *);

inline int member_printer(const Block &b, const cJSON *node, const char *key, MemberPrinter printer,
                          const char *failure)
{
    const cJSON *member = find_member(node, key);
    if (!member)
        return 0;
    CALL_IN(b.out().func, printer(b.level(), member, b.out().print_func, b.out().cookie), "%s", failure);
    return 0;
}

}  // namespace tx::vpn
