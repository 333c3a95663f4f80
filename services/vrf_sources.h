// Things keyed by VRF name: source addresses per VRF ("sources": {"<vrf>":
// {"address": ...}}) of the remote-connect clients and NTP, and the headers of
// instances that exist once per VRF.
#pragma once

#include <KVThelpers.h>

#include <cstring>

#include "core/print.h"

namespace tx {

// How a collection names the default VRF: some spell it "1" alone, others
// ask the platform.
enum class DefaultVrf { key_one, platform };

// Each member of `sources` that holds an "address" (others are passed over),
// in document order: print(address, vrf), with a null vrf for the default
// one. A VRF printed as a name must be one word.
template <class Print>
int walk_sources(const Out &out, const cJSON *sources, const char *container, DefaultVrf by, Print print)
{
    const cJSON *source;
    cJSON_ArrayForEach(source, sources)
    {
        const cJSON *address_node = find_member(source, "address");
        if (!address_node)
            continue;
        const char *address;
        if (check_text(out, address_node, address))
            return -1;
        const char *vrf = key_of(source);
        const bool plain = by == DefaultVrf::key_one ? std::strcmp(vrf, "1") == 0 : lh_netns_is_default(vrf) != 0;
        if (!plain && check_word_key(out, container, source))
            return -1;
        TRY(print(address, plain ? nullptr : vrf));
    }
    return 0;
}

}  // namespace tx

namespace tx {

// The header of an instance keyed by its VRF (a Zabbix agent, a TFTP server,
// a failover link): `words` alone for the default VRF, else "<words> vrf <key>",
// the key one word.
inline int vrf_header(const Out &out, int level, const char *container, const cJSON *instance, const char *words)
{
    const char *vrf = key_of(instance);
    if (lh_netns_is_default(vrf))
        return PRINT(out, level, "%s", words);
    if (check_word_key(out, container, instance))
        return -1;
    return PRINT(out, level, "%s vrf %s", words, vrf);
}

}  // namespace tx
