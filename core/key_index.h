// Values filed under text keys and found again by exact key, in the order
// they were filed: the index a printer builds once over a collection it would
// otherwise scan once per member of another. One flat table for the whole
// index, where a map of vectors costs a heap block per key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tx {

// A key with its hash, for a walk that files or finds one key in several
// indexes: its text is read once for all of them.
struct HashedKey {
    std::string_view key;
    std::uint32_t hash;
};

inline std::size_t key_hash(std::string_view key)
{
    // Eight bytes a step, the last eight of a longer key read as one word
    // (overlapping the word before), a shorter key byte by byte, then a
    // final mix so that every byte reaches the low bits that pick the slot.
    constexpr std::uint64_t prime = 1099511628211ull;
    std::uint64_t h = 14695981039346656037ull ^ key.size();
    const char *p = key.data();
    std::size_t left = key.size();
    const auto mix_word = [&](const char *at) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        h = (h ^ word) * prime;
        h ^= h >> 32;
    };
    if (left >= 8) {
        for (; left > 8; p += 8, left -= 8)
            mix_word(p);
        mix_word(key.data() + key.size() - 8);
    } else {
        for (; left > 0; ++p, --left)
            h = (h ^ static_cast<unsigned char>(*p)) * prime;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

inline HashedKey hashed_key(std::string_view key)
{
    return {key, static_cast<std::uint32_t>(key_hash(key))};
}

template <class V>
class KeyIndex {
    static constexpr std::uint32_t none = UINT32_MAX;

    struct Entry {
        std::string_view key;  // the caller keeps the text alive
        V value;
        std::uint32_t next = none;  // the next entry of the same key
        std::uint32_t last = none;  // of a key's first entry: its latest one
    };

public:
    // The values of one key, first filed first.
    class Range {
    public:
        class iterator {
        public:
            iterator() = default;
            const V &operator*() const { return (*entries_)[at_].value; }
            iterator &operator++()
            {
                at_ = (*entries_)[at_].next;
                return *this;
            }
            bool operator!=(const iterator &other) const { return at_ != other.at_; }

        private:
            friend class Range;
            iterator(const std::vector<Entry> *entries, std::uint32_t at) : entries_(entries), at_(at) {}
            const std::vector<Entry> *entries_ = nullptr;
            std::uint32_t at_ = none;
        };

        Range() = default;
        iterator begin() const { return {entries_, first_}; }
        iterator end() const { return {entries_, none}; }
        bool empty() const { return first_ == none; }

    private:
        friend class KeyIndex;
        Range(const std::vector<Entry> *entries, std::uint32_t first) : entries_(entries), first_(first) {}
        const std::vector<Entry> *entries_ = nullptr;
        std::uint32_t first_ = none;
    };

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    // Room for `count` entries in all, so that filing them grows nothing.
    void reserve(std::size_t count)
    {
        if (count == 0)
            return;
        entries_.reserve(count);
        std::size_t size = slots_.empty() ? 32 : slots_.size();
        while (size < 2 * count)
            size *= 2;
        if (size > slots_.size())
            rehash(size);
    }

    void add(std::string_view key, V value) { add(hashed_key(key), value); }

    void add(const HashedKey &key, V value)
    {
        if (2 * (entries_.size() + 1) > slots_.size())
            grow();
        const auto at = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({key.key, value});
        const std::uint32_t h = key.hash;
        Slot &slot = slots_[position(key.key, h)];
        if (slot.entry == none) {
            slot = {at, h};
            entries_[at].last = at;
            return;
        }
        Entry &first = entries_[slot.entry];
        entries_[first.last].next = at;
        first.last = at;
    }

    Range find(std::string_view key) const { return slots_.empty() ? Range{&entries_, none} : find(hashed_key(key)); }

    Range find(const HashedKey &key) const
    {
        if (slots_.empty())
            return {&entries_, none};
        return {&entries_, slots_[position(key.key, key.hash)].entry};
    }

private:
    // The slot that holds the first entry of `key` (whose hash is `h`), or
    // the free slot where it goes; keys are compared only where the hashes are equal.
    std::size_t position(std::string_view key, std::uint32_t h) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot &slot = slots_[i];
            if (slot.entry == none || (slot.hash == h && entries_[slot.entry].key == key))
                return i;
        }
    }

    // Only the first entry of each key has a slot; the half-empty table keeps probes short.
    void grow() { rehash(slots_.size() < 16 ? 32 : 2 * slots_.size()); }

    void rehash(std::size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(slots_);
        // Every key has one slot: each goes to the first free one from its hash, without comparing keys.
        const std::size_t mask = size - 1;
        for (const Slot &slot : old) {
            if (slot.entry == none)
                continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].entry != none)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    // The first entry of a key and the key's hash (its low bits pick the slot).
    struct Slot {
        std::uint32_t entry = none;
        std::uint32_t hash = 0;
    };

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // a power of two of them, `none` where free
};

}  // namespace tx
