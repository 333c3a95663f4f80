// The collector blocks that NetFlow and sFlow share: a key of an address and
// a VRF word, the VRF left out for the default VRF.
#pragma once

#include <KVThelpers.h>

#include "core/keys.h"

namespace tx {

// The address and the VRF of a collector key, split at one blank: a key
// that only a scan of words would read (a line break between them, say)
// names no collector.
struct CollectorKey {
    tx::AddressVrf split;
    bool ok = false;
    int words = 0;  // words read, as a scan of "%45s %31s" counts them

    CollectorKey(const char *key, tx::AddressVrf::Vrf vrf)
        : ok(tx::split_address_vrf(key, {vrf}, split)),
          words(tx::KeyWords(key, tx::Blanks::any, tx::TooLong::unread, {45, 31}).count)
    {}
};

// "<command> collector %s[ vrf %s]" at `num_space`.
inline int print_collector_header(const Out &out, int num_space, const char *command, const CollectorKey &key)
{
    if (lh_netns_is_default(key.split.vrf))
        return PRINT(out, num_space, "%s collector %s", command, key.split.address);
    return PRINT(out, num_space, "%s collector %s vrf %s", command, key.split.address, key.split.vrf);
}

}  // namespace tx
