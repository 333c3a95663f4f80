// One IKE gateway block: addresses, identities, the dynamic remote network,
// dead-peer detection, the access profile, and the traffic selectors of
// "subnets" whose keys name this gateway.
#include <network_ip.h>
#include <string.h>

#include "vpn/ike.h"
#include "vpn/vpn_lines.h"

namespace tx::ike {

namespace {

// The NUL splits name from side: a C string holds none, so no gateway name can run into the side
// letter. "gw1" with side 1 gives the five bytes g, w, 1, NUL, l; any side other than 1 gives r.
std::string side_key(const char *gateway, int side)
{
    std::string key(gateway);
    key.push_back('\0');
    key.push_back(side == 1 ? 'l' : 'r');
    return key;
}

}  // namespace

void Selectors::build()
{
    // Set before the walk so that the early return at a bad member also counts as built; otherwise
    // the next call would walk again and add the earlier records a second time.
    built_ = true;
    const cJSON *member;
    cJSON_ArrayForEach(member, subnets_)
    {
        if (!cJSON_IsObject(member)) {
            bad_ = member;
            return;
        }
        // A key that the platform cannot read names no gateway.
        KVTconfig_ike_subnet rec;
        if (KVTconfig_ike_subnet_name_parse(key_of(member), &rec) != 0)
            continue;
        // Appending keeps document order within one gateway and side. The gateway name and side
        // come from the parsed key; the member's own content is not used.
        by_gateway_side_[side_key(rec.gateway, rec.side)].push_back(rec);
    }
}

// Builds the index on first use. The returned reference stays good for the life of the object,
// since nothing changes the map or the empty fallback after that.
const std::vector<KVTconfig_ike_subnet> &Selectors::of(const char *gateway, int side, const cJSON *&bad)
{
    if (!built_)
        build();
    // The bad member is handed to each caller, whatever its gateway or side, even when no selector
    // matches.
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

int parse_local_remote_subnet(int num_space, Selectors &subnets, const char *gateway, int side,
                              config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (!subnets.node())
        return 0;
    // The collection's type is tested here and not when the index is created, so a wrong type is
    // an error only once a gateway block is printed.
    if (check_object(out, subnets.node()))
        return -1;
    const char *word = side == 1 ? "local" : "remote";
    const cJSON *bad;
    // The call to of sets bad before the first pass of the loop, and bad is read only after the
    // last, so the good selectors come out ahead of the error.
    for (const KVTconfig_ike_subnet &rec : subnets.of(gateway, side, bad)) {
        NetworkText network;
        const char *text = network.text;
        // The flags win over the address, any before dynamic, and in both cases rec.prefix is left
        // alone. Only the last branch writes to the buffer.
        if (rec.any == 1)
            text = "any";
        else if (rec.dynamic == 1)
            text = "dynamic";
        else if (network_ip_stringize_prefix(&rec.prefix, network.text, sizeof network.text) != 0) {
            LOG_ERR("stringize ip-prefix failed");
            return -1;
        }
        // An empty protocol drops the port too, and port -1 means that there is none to print.
        // Side 1, any, tcp and 443 give "local network any protocol tcp port 443"; with port -1
        // the line ends after "tcp" and a space.
        if (rec.protocol[0] == '\0')
            TRY(PRINT(out, num_space, "%s network %s", word, text));
        else if (rec.port == -1)
            TRY(PRINT(out, num_space, "%s network %s protocol %s ", word, text, rec.protocol));
        else
            TRY(PRINT(out, num_space, "%s network %s protocol %s port %d", word, text, rec.protocol, rec.port));
    }
    return bad ? tx::unknown_subelement(out, "subnetss", bad) : 0;
}

// A gateway holds a few of these keys, read in one pass over it.
enum GatewayKey : std::size_t {
    description_key,
    version,
    ike_policy,
    assign_interface,
    local_address,
    local_interface,
    local_address_any,
    local_id_type,
    local_id_value,
    remote_id_type,
    remote_id_value,
    local_id_any,
    remote_id_any,
    remote_address,
    remote_address_any,
    pool,
    remote_client,
    mode,
    mobike,
    bind_interface,
    dead_peer_detection,
    access_profile,
    client,
    // The last enumerator equals the number of keys and sizes both the table and GatewayMembers,
    // so new keys go above it.
    gateway_keys
};

constexpr KeyTable<gateway_keys> gateway_key_table{{
    {description_key, "description"},
    {version, "version"},
    {ike_policy, "ike-policy"},
    {assign_interface, "assign-interface"},
    {local_address, "local-address"},
    {local_interface, "local-interface"},
    {local_address_any, "local-address-any"},
    {local_id_type, "local-id-type"},
    {local_id_value, "local-id-value"},
    {remote_id_type, "remote-id-type"},
    {remote_id_value, "remote-id-value"},
    {local_id_any, "local-id-any"},
    {remote_id_any, "remote-id-any"},
    {remote_address, "remote-address"},
    {remote_address_any, "remote-address-any"},
    {pool, "pool"},
    {remote_client, "remote-client"},
    {mode, "mode"},
    {mobike, "mobike"},
    {bind_interface, "bind-interface"},
    {dead_peer_detection, "dead-peer-detection"},
    {access_profile, "access-profile"},
    {client, "client"},
}};

using GatewayMembers = Members<gateway_keys>;

// "local tunnel" for a tunnel name, else "local interface"; a name the
// platform cannot read is logged and printed as an interface.
int print_local_interface(const Block &body, const GatewayMembers &gateway)
{
    const char *name;
    if (string_of(body.out(), gateway[local_interface], name))
        return -1;
    if (!name)
        return 0;
    // The preset gives desc a defined value, since the tunnel test below reads it even when
    // parsing fails.
    iface_desc desc = IFACE_DESC_PRESET;
    if (KVTconfig_iface_parse_desc(name, &desc) != 0)
        TX_LOG_IN(body.out().func, "KVTconfig_iface_parse_desc failed for %s", name);
    return KVTconfig_iface_desc_is_tunnel(&desc) == 1 ? BLINE(body, "local tunnel %s", name)
                                                       : BLINE(body, "local interface %s", name);
}

// "local id <type> "<value>"": the value is quoted, so escaped as descriptions are.
int print_identity(const Block &body, const cJSON *type_member, const cJSON *value_member, const char *format)
{
    const char *type, *value;
    // Both members are read before either is tested for absence, so a wrong type in one is an
    // error even if the other is missing. An identity with just one half prints nothing.
    if (string_of(body.out(), type_member, type) || string_of(body.out(), value_member, value))
        return -1;
    if (!type || !value)
        return 0;
    const Quoted value_encoded(value);
    if (!value_encoded.get()) {
        ptr_is_null(body.out().func, __LINE__, "value_encoded");
        return -1;
    }
    return body.line(__LINE__, format, type, value_encoded.get());
}

enum DpdKey : std::size_t { action, delay, timeout, retransmit_timeout, retransmit_tries, retransmit_jitter,
                            retransmit_limit, dpd_keys };

constexpr KeyTable<dpd_keys> dpd_key_table{{
    {action, "action"},
    {delay, "delay"},
    {timeout, "timeout"},
    {retransmit_timeout, "retransmit-timeout"},
    {retransmit_tries, "retransmit-tries"},
    {retransmit_jitter, "retransmit-jitter"},
    {retransmit_limit, "retransmit-limit"},
}};

int print_dead_peer_detection(const Block &body, const cJSON *dpd)
{
    if (object_of(body.out(), dpd))
        return -1;
    if (!dpd)
        return 0;
    const Members<dpd_keys> m(dpd, dpd_key_table);
    TRY(text_row(body, m[action], "dead-peer-detection action %s"));
    TRY(any_integer_row(body, m[delay], "dead-peer-detection interval %d"));
    TRY(any_integer_row(body, m[timeout], "dead-peer-detection timeout %d"));
    TRY(any_integer_row(body, m[retransmit_timeout], "retransmit timeout %d"));
    TRY(any_integer_row(body, m[retransmit_tries], "retransmit tries %d"));
    TRY(any_integer_row(body, m[retransmit_jitter], "retransmit jitter %d"));
    return any_integer_row(body, m[retransmit_limit], "retransmit limit %d");
}

int print_access_profile(const Block &body, const GatewayMembers &gateway)
{
    const char *profile, *client_name;
    // The client is read even when no profile is set, so its type is tested in either case, but it
    // prints only behind a profile.
    if (string_of(body.out(), gateway[access_profile], profile) ||
        string_of(body.out(), gateway[client], client_name))
        return -1;
    if (!profile)
        return 0;
    return client_name ? BLINE(body, "access-profile %s client %s", profile, client_name)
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
    const auto selectors = [&](int side) {
        CALL_IN(out.func, parse_local_remote_subnet(body.level(), subnets, k.name(), side, print_func, cookie),
                "parse_local_remote_subnet failed");
        return 0;
    };
    const GatewayMembers m(gateway, gateway_key_table);
    TRY(tx::description_row(body, m[description_key]));
    TRY(text_row(body, m[version], "version %s"));
    TRY(text_row(body, m[ike_policy], "ike-policy %s"));
    TRY(text_row(body, m[assign_interface], "assign-interface %s"));
    TRY(text_row(body, m[local_address], "local address %s"));
    TRY(print_local_interface(body, m));
    TRY(toggle_row(body, m[local_address_any], "local address any", "no local address any"));
    // The local selectors print here and the remote ones only after the dynamic network rows, so
    // the two sides make separate lookups in the shared index.
    TRY(selectors(1));
    TRY(print_identity(body, m[local_id_type], m[local_id_value], "local id %s \"%s\""));
    TRY(print_identity(body, m[remote_id_type], m[remote_id_value], "remote id %s \"%s\""));
    TRY(toggle_row(body, m[local_id_any], "local id any", "no local id any"));
    TRY(toggle_row(body, m[remote_id_any], "remote id any", "no remote id any"));
    TRY(text_row(body, m[remote_address], "remote address %s"));
    TRY(toggle_row(body, m[remote_address_any], "remote address any", "no remote address any"));
    TRY(text_row(body, m[pool], "remote network dynamic pool %s"));
    TRY(toggle_row(body, m[remote_client], "remote network dynamic client", "no remote network dynamic client"));
    TRY(selectors(0));
    TRY(text_row(body, m[mode], "mode %s"));
    // The member has the opposite sense to the printed word: false gives "mobike disable", any
    // other value present gives "no mobike disable", and an absent member gives no line.
    if (const cJSON *disable = m[mobike])
        TRY(cJSON_IsFalse(disable) ? BLINE(body, "mobike disable") : BLINE(body, "no mobike disable"));
    TRY(text_row(body, m[bind_interface], "bind-interface %s"));
    TRY(print_dead_peer_detection(body, m[dead_peer_detection]));
    TRY(print_access_profile(body, m));
    // The caller's mark is set only after the block is closed, so a gateway that fails does not
    // count as printed.
    TRY(k.close());
    *printed = 1;
    return 0;
}

}  // namespace tx::ike
