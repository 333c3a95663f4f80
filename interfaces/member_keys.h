// Which keys an object holds, as a 64-bit fingerprint of their names, for
// printers whose key table is long while an entry holds a few keys: a group
// of rows none of whose keys is in the entry prints nothing for it and is
// skipped, instead of looking each key up in vain. Names that
// cJSON_GetObjectItem takes as equal (A to Z as a to z) share their bit; other
// names may share one too, so a hit only means that the group runs and looks
// its keys up.
#pragma once

#include <cjson/cJSON.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tx {

// A name's bit: from its first eight characters, each folded by one bit
// (A to Z meet a to z there, and some other pairs too), which is all a
// fingerprint needs, in few instructions a name.
constexpr int key_prefix = 8;

constexpr std::uint64_t fold_step(std::uint64_t h, char c)
{
    return (h ^ (static_cast<unsigned char>(c) | 0x20u)) * 1099511628211ull;
}

constexpr std::uint64_t key_bit(std::string_view key)
{
    std::uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < key.size() && i < key_prefix; ++i)
        h = fold_step(h, key[i]);
    return std::uint64_t{1} << (h >> 58);
}

inline std::uint64_t key_bit(const char *key)
{
    std::uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < key_prefix && key[i]; ++i)
        h = fold_step(h, key[i]);
    return std::uint64_t{1} << (h >> 58);
}

// The fingerprint of the members of `object` (0 for none or a null node).
inline std::uint64_t member_keys(const cJSON *object)
{
    std::uint64_t keys = 0;
    for (const cJSON *member = object ? object->child : nullptr; member; member = member->next)
        if (member->string)
            keys |= key_bit(member->string);
    return keys;
}

// The keys a group reads from the entry, written as its rows name them.
class KeyNames {
public:
    constexpr KeyNames() = default;
    constexpr KeyNames(std::initializer_list<std::string_view> names)
    {
        for (const std::string_view name : names)
            bits_ |= key_bit(name);
    }

    // A group that reads more than the entry's own keys (another section of
    // the document, say) and runs whatever the entry holds.
    static constexpr KeyNames beyond_entry()
    {
        KeyNames any({});
        any.all_ = true;
        return any;
    }

    // Whether an entry of fingerprint `keys` may hold one of the names.
    constexpr bool may_be_in(std::uint64_t keys) const { return all_ || (bits_ & keys) != 0; }

private:
    std::uint64_t bits_ = 0;
    bool all_ = false;
};

}  // namespace tx
