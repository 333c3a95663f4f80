// Which keys an object holds, as a 64-bit fingerprint of their names, for
// printers whose key table is long while an entry holds a few keys: a group
// of rows none of whose keys is in the entry prints nothing for it and is
// skipped, instead of looking each key up in vain. Names are folded as
// cJSON_GetObjectItem compares them (A to Z as a to z). Two names may share a
// bit, so a hit only means that the group runs and looks its keys up.
#pragma once

#include <cjson/cJSON.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tx {

constexpr std::uint64_t key_bit(std::string_view key)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : key)
        h = (h ^ static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)) * 1099511628211ull;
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
