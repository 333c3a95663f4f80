// The resolver settings of the router and of each VRF ("domain ..."), one
// empty line closing the section when it printed anything.
#include <KVThelpers.h>

#include "core/keys.h"
#include "services/line_group.h"

namespace {

using namespace tx;

// Either of these ids selects the whole section. CATEGORY_VRF is left out because it selects only
// the per-VRF lines, which parse_dns tests for separately.
constexpr Ids all_ids{CATEGORY_ALL, CATEGORY_DNS};

// The DNS source takes only an address: the fragment's variant for a bare value.
constexpr int source_variant = 3;

// The source fragment of an "ip-source" object.
struct SourceText {
    char text[80];
    int fill(const cJSON *ip_source) { return json_ip_source_str_get(ip_source, text, sizeof text, source_variant); }
};

// Prints up to two lines per VRF, the lookup switch before the source address. A bad node ends the
// walk with -1, but lines of earlier VRFs have already been printed by then.
int vrf_lines(const Block &b, const cJSON *vrfs)
{
    if (check_object(b.out(), vrfs))
        return -1;
    const cJSON *vrf;
    cJSON_ArrayForEach(vrf, vrfs)
    {
        if (check_object(b.out(), vrf))
            return -1;
        const cJSON *lookup, *source = find_member(vrf, "dns-source-address");
        if (get_bool(b.out(), vrf, "dns-lookup-enable", lookup))
            return -1;
        // The key is tested only when a line will carry it, so a VRF with neither DNS member is
        // passed over whatever its name.
        if ((lookup || source) && check_word_key(b.out(), "vrfs", vrf))
            return -1;
        // Three outcomes: a missing member prints nothing, true prints the plain line and false
        // the "no" line.
        if (lookup)
            TRY(cJSON_IsTrue(lookup) ? BLINE(b, "domain lookup enable vrf %s", key_of(vrf))
                                     : BLINE(b, "no domain lookup enable vrf %s", key_of(vrf)));
        if (source) {
            SourceText fragment;
            if (fragment.fill(source))
                return -1;
            TRY(BLINE(b, "domain source-address vrf %s %s", key_of(vrf), fragment.text));
        }
    }
    return 0;
}

int host_lines(const Block &b, const cJSON *dns)
{
    const cJSON *hosts;
    if (get_object(b.out(), dns, "ip-hosts", hosts))
        return -1;
    const cJSON *host;
    cJSON_ArrayForEach(host, hosts)
    {
        if (check_object(b.out(), host) || check_word_key(b.out(), "ip-hosts", host))
            return -1;
        TRY(BLINE(b, "domain ip host %s", key_of(host)));
    }
    return 0;
}

int server_lines(const Block &b, const cJSON *dns)
{
    const cJSON *servers;
    if (get_object(b.out(), dns, "servers", servers))
        return -1;
    const cJSON *server;
    cJSON_ArrayForEach(server, servers)
    {
        if (check_object(b.out(), server))
            return -1;
        AddressVrf key;
        if (check_address_vrf_key(b.out(), "servers", server, {AddressVrf::Vrf::required}, key))
            return -1;
        // The default VRF is required in the key but left out of the line.
        if (lh_netns_is_default(key.vrf))
            TRY(BLINE(b, "domain nameserver %s", key.address));
        else
            TRY(BLINE(b, "domain nameserver %s vrf %s", key.address, key.vrf));
    }
    return 0;
}

}  // namespace

extern "C" {

// The global lines come in two parts with the VRF lines between them, so the order of the blocks
// is the order of the output. A null `dns` or `vrfs` skips its own blocks only. An error returns
// before close(), so a section that fails halfway gets no closing empty line.
int parse_dns(int num_space, const cJSON *dns, const cJSON *vrfs, config_print_cb print_func, void *cookie,
              int category)
{
    REQUIRE_ARG(print_func, "print_func");
    const Out out = TX_OUT(print_func, cookie);
    const bool all = all_ids.has(category);
    LineGroup g(out, num_space);
    const Block &b = g.lines();
    if (all && dns) {
        TRY(b.boolean(dns, "enable", "domain lookup enable", "no domain lookup enable"));
        if (const cJSON *source = find_member(dns, "source-address")) {
            SourceText fragment;
            if (fragment.fill(source))
                return -1;
            TRY(BLINE(b, "domain source-address %s", fragment.text));
        }
    }
    // With CATEGORY_VRF alone this is the only block that runs, and `dns` is not read at all.
    if ((all || category == CATEGORY_VRF) && vrfs)
        TRY(vrf_lines(b, vrfs));
    if (all && dns) {
        TRY(host_lines(b, dns));
        TRY(server_lines(b, dns));
        TRY(b.text(dns, "domain-name", "domain name %s"));
    }
    return g.close();
}

}  // extern "C"
