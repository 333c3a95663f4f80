// Which keys an object holds, as a 64-bit fingerprint of their names, for
// printers whose key table is long while an entry holds a few keys: a group
// of rows none of whose keys is in the entry prints nothing for it and is
// skipped, instead of looking each key up in vain. Names that
// cJSON_GetObjectItem takes as equal (A to Z as a to z) share their bit; other
// names may share one too, so a hit only means that the group runs and looks
// its keys up.
#pragma once

#include <cjson/cJSON.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The position of a name's bit, 0 to 63.
constexpr int key_position(std::string_view key)
{
    std::uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < key.size() && i < key_prefix; ++i)
        h = fold_step(h, key[i]);
    return static_cast<int>(h >> 58);
}

inline int key_position(const char *key)
{
    std::uint64_t h = 14695981039346656037ull;
    for (int i = 0; i < key_prefix && key[i]; ++i)
        h = fold_step(h, key[i]);
    return static_cast<int>(h >> 58);
}

template <class Key>
constexpr std::uint64_t key_bit(Key key)
{
    return std::uint64_t{1} << key_position(key);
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
        if (names.size() == 1)
            single_ = *names.begin();
    }

    // A group that reads more than the entry's own keys (another section of
    // the document, say) and runs whatever the entry holds.
    static constexpr KeyNames beyond_entry()
    {
        KeyNames any({});
        any.all_ = true;
        return any;
    }

    constexpr std::uint64_t bits() const { return bits_; }
    constexpr bool beyond() const { return all_; }
    // The key of a group that reads one key of the entry, else empty.
    constexpr std::string_view single() const { return single_; }

private:
    std::uint64_t bits_ = 0;
    bool all_ = false;
    std::string_view single_;
};

// A member's name equal to `key` with A to Z read as a to z on both sides:
// the comparison of tx::find_member. Names nearly always match byte for byte.
inline bool same_key(std::string_view key, const char *name)
{
    // Bit 5 apart, two first characters differ in any case: the other names
    // whose bit the key shares are turned away without a library call.
    const auto head = [](char c) { return static_cast<unsigned char>(c) | 0x20u; };
    if (!key.empty() && head(key[0]) != head(name[0]))
        return false;
    if (std::strncmp(key.data(), name, key.size()) == 0)
        return name[key.size()] == '\0';
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    for (const char c : key) {
        const auto a = static_cast<unsigned char>(c), b = static_cast<unsigned char>(*name++);
        if (a != b && lower(a) != lower(b))
            return false;
    }
    return *name == '\0';
}

// The groups of a table (at most 64, by position) that may print for an
// entry: those whose keys meet the entry's fingerprint and those that read
// beyond it, as bits, found with one step per member of the entry rather
// than one test per group.
template <std::size_t N>
class KeyedGroups {
    static_assert(N <= 64);

public:
    constexpr explicit KeyedGroups(const KeyNames (&keys)[N])
    {
        for (std::size_t group = 0; group < N; ++group) {
            const std::uint64_t bit = std::uint64_t{1} << group;
            if (keys[group].beyond())
                beyond_ |= bit;
            single_[group] = keys[group].single();
            if (!single_[group].empty())
                singles_ |= bit;
            for (int position = 0; position < 64; ++position)
                if (keys[group].bits() >> position & 1)
                    by_position_[position] |= bit;
        }
    }

    std::uint64_t of(const cJSON *object) const
    {
        std::uint64_t groups = beyond_;
        for (const cJSON *member = object ? object->child : nullptr; member; member = member->next)
            if (member->string)
                groups |= by_position_[key_position(member->string)];
        return groups;
    }

    // The same, and for every group that reads one key the first member of
    // that key (as tx::find_member finds it) in `found`, null where the
    // entry holds none: the group's rows need not look it up again. Such a
    // group is among the groups only when the entry holds its key, which is
    // then known for sure: another name that shares its bit runs nothing.
    std::uint64_t of(const cJSON *object, const cJSON *(&found)[N]) const
    {
        std::uint64_t groups = beyond_;
        for (const cJSON *member = object ? object->child : nullptr; member; member = member->next) {
            if (!member->string)
                continue;
            const std::uint64_t hit = by_position_[key_position(member->string)];
            groups |= hit & ~singles_;
            // A group found already keeps its first member.
            for (std::uint64_t left = hit & singles_ & ~groups; left; left &= left - 1) {
                const int group = std::countr_zero(left);
                if (same_key(single_[group], member->string)) {
                    found[group] = member;
                    groups |= std::uint64_t{1} << group;
                }
            }
        }
        return groups;
    }

    // The same from the entry's fingerprint (member_keys).
    std::uint64_t of_keys(std::uint64_t keys) const
    {
        std::uint64_t groups = beyond_;
        for (; keys; keys &= keys - 1)
            groups |= by_position_[std::countr_zero(keys)];
        return groups;
    }

private:
    std::uint64_t by_position_[64] = {};
    std::uint64_t beyond_ = 0;
    std::string_view single_[N] = {};
    std::uint64_t singles_ = 0;  // the groups that read one key
};

// The KeyedGroups of a table whose group `g` reads keys_of(g).
template <class Group, std::size_t N>
constexpr KeyedGroups<N> keyed_groups(const Group (&table)[N], KeyNames (*keys_of)(const Group &))
{
    KeyNames keys[N];
    for (std::size_t i = 0; i < N; ++i)
        keys[i] = keys_of(table[i]);
    return KeyedGroups<N>(keys);
}

}  // namespace tx
