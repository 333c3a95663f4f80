// One IKE gateway block: addresses, identities, the dynamic remote network,
// dead-peer detection, the access profile, and the traffic selectors of
// "subnets" whose keys name this gateway.
#include <network_ip.h>
#include <string.h>

#include "tunnels/ike.h"
#include "tunnels/vpn_lines.h"

namespace tx::ike {

namespace {

// Turns one gateway object of the JSON configuration into a "security ike gateway" block of
// command lines, sent through the caller's print callback. The traffic selectors live outside the
// gateway object, so a Selectors index sorts them by gateway name and side, and the gateway
// printer looks up one list per side. The index fills itself at the first lookup and is kept for
// later gateways. The block must be opened before the selectors are asked for, because the lookup
// uses the block's name. The helpers here take a missing setting as nothing to print, and a
// failing step ends the gateway.
std::string side_key(const char *gateway, int side)
{
    std::string key(gateway);
    // A C string cannot hold a NUL, so the separator keeps name and side apart: gateway "gw1" with
    // side 1 gives "gw1", NUL, "l". Any side other than 1 counts as remote.
    key.push_back('\0');
    key.push_back(side == 1 ? 'l' : 'r');
    return key;
}

}  // namespace

void Selectors::build()
{
    // Set before the loop, so a walk that stops at a bad member is not run again by the next
    // lookup, which would append the same records twice.
    built_ = true;
    const cJSON *member;
    cJSON_ArrayForEach(member, subnets_)
    {
        if (!cJSON_IsObject(member)) {
            // The first member that is not an object ends the walk. Selectors collected before it
            // stay in the index, those after it are never read, and each later lookup hands this
            // member back through "bad".
            bad_ = member;
            return;
        }
        // A key that the platform cannot read names no gateway.
        KVTconfig_ike_subnet rec;
        if (KVTconfig_ike_subnet_name_parse(key_of(member), &rec) != 0)
            continue;
        by_gateway_side_[side_key(rec.gateway, rec.side)].push_back(rec);
    }
}

// Builds the index on first use and returns a reference to a list owned by this object, so the
// Selectors must outlive the use of the result. A gateway without selectors gets the shared empty
// list.
const std::vector<KVTconfig_ike_subnet> &Selectors::of(const char *gateway, int side, const cJSON *&bad)
{
    if (!built_)
        build();
    bad = bad_;
    const auto found = by_gateway_side_.find(side_key(gateway, side));
    return found == by_gateway_side_.end() ? none_ : found->second;
}

namespace {

// The network text is built in a 50-byte buffer that is wiped before each selector.
struct NetworkText {
    char text[50];
    NetworkText() { explicit_bzero(text, sizeof text); }
};

// Prints one line per selector of this gateway and side, in the order of the JSON members. Without
// a subnets node there is nothing to print and no error.
int parse_local_remote_subnet(int num_space, Selectors &subnets, const char *gateway, int side,
                              config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (!subnets.node())
        return 0;
    if (check_object(out, subnets.node()))
        return -1;
    const char *word = side == 1 ? "local" : "remote";
    const cJSON *bad;
    // The lookup runs once, before the first pass, and sets "bad" even when the list is empty, so
    // the test after the loop can rely on it.
    for (const KVTconfig_ike_subnet &rec : subnets.of(gateway, side, bad)) {
        NetworkText network;
        const char *text = network.text;
        // "any" wins over "dynamic", and only a selector with neither flag has its prefix
        // converted, so a prefix that cannot be converted does no harm under either flag.
        if (rec.any == 1)
            text = "any";
        else if (rec.dynamic == 1)
            text = "dynamic";
        else if (network_ip_stringize_prefix(&rec.prefix, network.text, sizeof network.text) != 0) {
            LOG_ERR("stringize ip-prefix failed");
            return -1;
        }
        // A port is printed only beside a protocol, and -1 means no port. Remote, dynamic, "tcp"
        // and 443 give "remote network dynamic protocol tcp port 443"; with an empty protocol the
        // port is ignored.
        if (rec.protocol[0] == '\0')
            TRY(PRINT(out, num_space, "%s network %s", word, text));
        else if (rec.port == -1)
            TRY(PRINT(out, num_space, "%s network %s protocol %s ", word, text, rec.protocol));
        else
            TRY(PRINT(out, num_space, "%s network %s protocol %s port %d", word, text, rec.protocol, rec.port));
    }
    // A malformed member is reported only after the good selectors have been printed, and for
    // every gateway and side asked, since it cannot be tied to one of them.
    return bad ? vpn::unknown_subelement(out, "subnetss", bad) : 0;
}

// "local tunnel" for a tunnel name, else "local interface"; a name the
// platform cannot read is logged and printed as an interface.
int print_local_interface(const Block &body, const cJSON *gateway)
{
    const char *name;
    if (get_string(body.out(), gateway, "local-interface", name))
        return -1;
    if (!name)
        return 0;
    // Preset because a failed parse does not return: the descriptor is still read below.
    iface_desc desc = IFACE_DESC_PRESET;
    if (KVTconfig_iface_parse_desc(name, &desc) != 0)
        TX_LOG_IN(body.out().func, "KVTconfig_iface_parse_desc failed for %s", name);
    return KVTconfig_iface_desc_is_tunnel(&desc) == 1 ? BLINE(body, "local tunnel %s", name)
                                                       : BLINE(body, "local interface %s", name);
}

// "local id <type> "<value>"": the value is quoted, so escaped as descriptions are.
int print_identity(const Block &body, const cJSON *gateway, const char *type_key, const char *value_key,
                   const char *format)
{
    const char *type, *value;
    if (get_string(body.out(), gateway, type_key, type) || get_string(body.out(), gateway, value_key, value))
        return -1;
    // An identity needs both halves; a type without a value, or the reverse, prints nothing and is
    // no error.
    if (!type || !value)
        return 0;
    const Quoted value_encoded(value);
    if (!value_encoded.get()) {
        ptr_is_null(body.out().func, __LINE__, "value_encoded");
        return -1;
    }
    // The format must take two strings, the type first and the escaped value second.
    return body.line(__LINE__, format, type, value_encoded.get());
}

int print_dead_peer_detection(const Block &body, const cJSON *gateway)
{
    const cJSON *dpd;
    if (get_object(body.out(), gateway, "dead-peer-detection", dpd))
        return -1;
    if (!dpd)
        return 0;
    using vpn::Row;
    return vpn::rows(body, dpd, {
                                    {Row::text, "action", "dead-peer-detection action %s"},
                                    {Row::any_integer, "delay", "dead-peer-detection interval %d"},
                                    {Row::any_integer, "timeout", "dead-peer-detection timeout %d"},
                                    {Row::any_integer, "retransmit-timeout", "retransmit timeout %d"},
                                    {Row::any_integer, "retransmit-tries", "retransmit tries %d"},
                                    {Row::any_integer, "retransmit-jitter", "retransmit jitter %d"},
                                    {Row::any_integer, "retransmit-limit", "retransmit limit %d"},
                                });
}

int print_access_profile(const Block &body, const cJSON *gateway)
{
    const char *profile, *client;
    if (get_string(body.out(), gateway, "access-profile", profile) || get_string(body.out(), gateway, "client", client))
        return -1;
    // A client alone prints nothing, since it only extends the access-profile line.
    if (!profile)
        return 0;
    return client ? BLINE(body, "access-profile %s client %s", profile, client)
                  : BLINE(body, "access-profile %s", profile);
}

}  // namespace

int parse_security_ike_gateway(int num_space, Selectors &subnets, const cJSON *gateway, config_print_cb print_func,
                               void *cookie, int *printed)
{
    const Out out = TX_OUT(print_func, cookie);
    vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, gateway, "gateways", "security ike gateway %s"));
    const Block &body = k.body();
    // Usable only once the block is open, as it reads the block's name and level. The selector
    // lines go straight to the callback, so the level is passed on to indent them like the rest of
    // the block.
    const auto selectors = [&](int side) {
        CALL_IN(out.func, parse_local_remote_subnet(body.level(), subnets, k.name(), side, print_func, cookie),
                "parse_local_remote_subnet failed");
        return 0;
    };
    TRY(vpn::description(body, gateway));
    TRY(vpn::rows(body, gateway, {
                                     {vpn::Row::text, "version", "version %s"},
                                     {vpn::Row::text, "ike-policy", "ike-policy %s"},
                                     {vpn::Row::text, "assign-interface", "assign-interface %s"},
                                     {vpn::Row::text, "local-address", "local address %s"},
                                 }));
    TRY(print_local_interface(body, gateway));
    TRY(body.toggle(gateway, "local-address-any", "local address any", "no local address any"));
    TRY(selectors(1));
    TRY(print_identity(body, gateway, "local-id-type", "local-id-value", "local id %s \"%s\""));
    TRY(print_identity(body, gateway, "remote-id-type", "remote-id-value", "remote id %s \"%s\""));
    TRY(body.toggle(gateway, "local-id-any", "local id any", "no local id any"));
    TRY(body.toggle(gateway, "remote-id-any", "remote id any", "no remote id any"));
    TRY(body.text(gateway, "remote-address", "remote address %s"));
    TRY(body.toggle(gateway, "remote-address-any", "remote address any", "no remote address any"));
    TRY(body.text(gateway, "pool", "remote network dynamic pool %s"));
    TRY(body.toggle(gateway, "remote-client", "remote network dynamic client", "no remote network dynamic client"));
    TRY(selectors(0));
    TRY(body.text(gateway, "mode", "mode %s"));
    const cJSON *mobike = find_member(gateway, "mobike");
    // The command is the reverse of the stored value: false gives "mobike disable", and any other
    // value present gives "no mobike disable".
    if (mobike)
        TRY(cJSON_IsFalse(mobike) ? BLINE(body, "mobike disable") : BLINE(body, "no mobike disable"));
    TRY(body.text(gateway, "bind-interface", "bind-interface %s"));
    TRY(print_dead_peer_detection(body, gateway));
    TRY(print_access_profile(body, gateway));
    TRY(k.close());
    *printed = 1;
    return 0;
}

}  // namespace tx::ike
