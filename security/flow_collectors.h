// The collector blocks that NetFlow and sFlow share: a key of an address and
// a VRF word, the VRF left out for the default VRF.
#pragma once

#include <KVThelpers.h>

#include <cstdio>

#include "security/sec_print.h"

namespace sec {

// The address (at most 45 characters) and the VRF (at most 31) of a collector key.
struct CollectorKey {
    char address[46] = {};
    char vrf[32] = {};
    int words = 0;  // words read, as a scan of "%45s %31s" counts them

    explicit CollectorKey(const char *key)
    {
        const KeyWords read(key, {45, 31});
        words = read.count;
        if (words > 0)
            std::snprintf(address, sizeof address, "%.*s", static_cast<int>(read.word[0].size()), read.word[0].data());
        if (words > 1)
            std::snprintf(vrf, sizeof vrf, "%.*s", static_cast<int>(read.word[1].size()), read.word[1].data());
    }
};

// "<command> collector %s[ vrf %s]" at `num_space`.
inline int print_collector_header(const Out &out, int num_space, const char *command, const CollectorKey &key)
{
    if (lh_netns_is_default(key.vrf))
        return PRINT(out, num_space, "%s collector %s", command, key.address);
    return PRINT(out, num_space, "%s collector %s vrf %s", command, key.address, key.vrf);
}

}  // namespace sec
