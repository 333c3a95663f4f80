// The summary of which keys the ip-interfaces entries hold, built once per conversion.
#include "interfaces/ifaces_keys.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "core/conversion.h"
#include "core/print.h"

namespace tx {

namespace {

// The fingerprints that the printers computed within a conversion, by entry
// node: an open-addressed table, kept at most half full.
class NotedKeys {
public:
    void note(const cJSON *entry, std::uint64_t keys)
    {
        if (2 * (used_ + 1) > slots_.size())
            grow();
        Slot &slot = slots_[position(entry)];
        if (!slot.entry) {
            slot = {entry, keys};
            ++used_;
        }
    }

    // The noted fingerprint of `entry`, else its own.
    std::uint64_t keys_of(const cJSON *entry) const
    {
        if (!slots_.empty())
            if (const Slot &slot = slots_[position(entry)]; slot.entry)
                return slot.keys;
        return member_keys(entry);
    }

private:
    struct Slot {
        const cJSON *entry = nullptr;
        std::uint64_t keys = 0;
    };

    // The slot that holds `entry`, or the free one where it goes.
    std::size_t position(const cJSON *entry) const
    {
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(entry);
        h = (h ^ (h >> 31)) * 0x9e3779b97f4a7c15ull;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = (h >> 32) & mask;; i = (i + 1) & mask)
            if (slots_[i].entry == entry || !slots_[i].entry)
                return i;
    }

    void grow()
    {
        std::vector<Slot> old(slots_.empty() ? 1024 : 2 * slots_.size());
        old.swap(slots_);
        for (const Slot &slot : old)
            if (slot.entry)
                slots_[position(slot.entry)] = slot;
    }

    std::vector<Slot> slots_;  // a power of two of them
    std::size_t used_ = 0;
};

ConversionKept<NotedKeys> noted;

PerConversion<IfacesKeys> kept;

}  // namespace

IfacesKeys::IfacesKeys(const cJSON *root_json) : root_(root_json)
{
    const cJSON *iface;
    cJSON_ArrayForEach(iface, find_member(find_member(root_json, "ip-interfaces"), "ifaces"))
    {
        if (!type_is(iface, cJSON_Object)) {
            first_bad_ = iface;
            return;
        }
        keys_ |= noted.current().keys_of(iface);
    }
}

const IfacesKeys *ifaces_keys(const cJSON *root_json)
{
    if (!in_conversion())
        return nullptr;
    std::unique_ptr<IfacesKeys> unused;
    return &kept.of(root_json, unused);
}

std::uint64_t entry_keys(const cJSON *entry)
{
    const std::uint64_t keys = member_keys(entry);
    if (entry && in_conversion())
        noted.kept().note(entry, keys);
    return keys;
}

}  // namespace tx
