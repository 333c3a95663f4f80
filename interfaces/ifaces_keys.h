// Which keys the "ip-interfaces"."ifaces" entries hold, for the steps that
// search every entry for one key (RIP-passive interfaces, the MPLS and LDP
// switches) and nearly always find none: one walk per conversion tells all
// of them, and an entry search runs only for a key that may be held.
#pragma once

#include <cjson/cJSON.h>

#include <cstdint>
#include <string_view>

#include "core/member_keys.h"

namespace tx {

class IfacesKeys {
public:
    explicit IfacesKeys(const cJSON *root_json);
    const cJSON *source() const { return root_; }

    // No entry before the first member that is no object holds `key` (as
    // tx::find_member finds it), so a search for it stops there empty-handed.
    bool none_holds(std::string_view key) const { return (keys_ & key_bit(key)) == 0; }
    // The first member that is no object, where such a search stops; null if none.
    const cJSON *first_bad() const { return first_bad_; }

private:
    const cJSON *root_;
    std::uint64_t keys_ = 0;  // the fingerprints of the entries before first_bad_
    const cJSON *first_bad_ = nullptr;
};

// Within a conversion the keys of its document's entries; null outside one,
// where the caller searches the entries itself.
const IfacesKeys *ifaces_keys(const cJSON *root_json);

// member_keys of an entry that a printer is about to print. Within a
// conversion it is noted, so that the walk of IfacesKeys after the printers
// need not read that entry's members again.
std::uint64_t entry_keys(const cJSON *entry);

}  // namespace tx
