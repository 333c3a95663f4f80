// The AAA server lists of the access section. RADIUS, TACACS+ and LDAP
// servers are keyed by address and optional VRF and sorted by IP version,
// VRF and address; DAS servers are keyed by name and sorted by it. A list
// holds at most 8 servers, the size of the platform's own server tables.
#include <network_ip.h>

#include <algorithm>
#include <cstring>

#include "core/keys.h"
#include "core/members.h"
#include "services/access.h"

namespace tx::access {

namespace {

// The address and the optional VRF, one blank apart; the address must be
// one, or the host line would print whatever the key holds.
bool split_server_key(ServerKey &s)
{
    // The empty second argument asks for no special VRF rule, so a key of one word is accepted and
    // leaves key.vrf empty.
    AddressVrf key;
    if (!split_address_vrf(key_of(s.node), {}, key))
        return false;
    // Whole arrays are copied, terminator included, with the size taken from the destination. The
    // arrays in AddressVrf must therefore be at least as large as those in ServerKey.
    std::memcpy(s.address, key.address, sizeof s.address);
    std::memcpy(s.vrf, key.vrf, sizeof s.vrf);
    // The number of words in the key: 1 for an address alone, 2 with a VRF. print_server_list
    // picks the host format and applies the VRF category by this count.
    s.fields = *s.vrf ? 2 : 1;
    return true;
}

// Every key's address parsed before the sort.
int access_server_json_comparator(const ServerKey &a, const ServerKey &b)
{
    // The lower version number comes first, whatever the VRFs are. The difference is used for its
    // sign alone.
    if (const int rank = a.ip.version - b.ip.version)
        return rank;
    // An empty VRF compares below any name, so within one IP version the servers without a VRF
    // lead.
    if (const int vrf = std::strcmp(a.vrf, b.vrf))
        return vrf;
    if (network_ip_address_lt(&a.ip, &b.ip))
        return -1;
    // Nonzero when a is the greater address and 0 when the two are equal, which completes the
    // three-way result.
    return network_ip_address_mt(&a.ip, &b.ip);
}

// The result is -1 in every case, so callers can log and leave in one return statement.
int too_many(const Out &out, const char *list_name, int capacity)
{
    TX_LOG_IN(out.func, "too many members in '%s' object (at most %d)\n", list_name, capacity);
    return -1;
}

}  // namespace

// Shared by the RADIUS, TACACS+ and LDAP lists and by the LDAP profiles. It runs in two passes,
// storing the members and then splitting their keys, and sorts last. As it prints nothing, a bad
// member anywhere in the list stops the caller before its first line.
int collect_servers(const Out &out, const cJSON *servers, const char *list_name, ServerKey (&list)[server_capacity],
                    int &count)
{
    count = 0;
    const cJSON *server;
    cJSON_ArrayForEach(server, servers)
    {
        if (check_object(out, server))
            return -1;
        // With eight servers stored, count is 8 and a ninth member is refused before it could be
        // written past the array.
        if (count == server_capacity)
            return too_many(out, list_name, server_capacity);
        // The node is all that is known at this point; the second loop fills the address, VRF,
        // word count and parsed IP from its key.
        list[count++] = ServerKey{server};
    }
    for (int i = 0; i < count; ++i) {
        if (!split_server_key(list[i]))
            return bad_key(out, list_name, list[i].node);
        // split_server_key has to run first, since it supplies the address text that is parsed
        // here and read again by the comparator through ip.
        network_ip_address_init(&list[i].ip);
        (void)network_ip_parse_address(list[i].address, &list[i].ip);
    }
    // Servers that compare equal in version, VRF and address keep their document order.
    std::stable_sort(list, list + count, [](const ServerKey &a, const ServerKey &b) {
        return access_server_json_comparator(a, b) < 0;
    });
    return 0;
}

namespace {

// One kind of keyed server list: its name in log lines, its host lines, and
// the rows of a server's block.
struct ServerKind {
    // The log lines for an overlong list or a bad key use it as the object's name.
    const char *list_name;
    // Takes one %s, the address; host_vrf takes two, the address and then the VRF. Both reach emit
    // as run-time formats, so a new kind must keep this count and order.
    const char *host;
    const char *host_vrf;
    bool printed_at_host;  // the flag is set by the host line, before the body
    // Prints the rows between the host line and "exit", with a Block already one level deeper than
    // the host line.
    int (*body)(const Block &, const cJSON *, const Out &);
};

// The helper takes a level and the raw callback instead of a Block, so both are unpacked here. Its
// rows land at the same depth as the others.
int ip_source(const Block &b, const cJSON *server, const Out &out)
{
    return json_print_ip_source_attr(b.level(), server, out.print_func, out.cookie, "source");
}

// The calls stand in print order, so moving one moves its row in the output.
int radius_body(const Block &b, const cJSON *s, const Out &out)
{
    TRY(b.text(s, "description", "description %s"));
    // The object option is set here, for the DAS key and for the LDAP root password, but not for
    // the TACACS+ key, so these calls are not interchangeable.
    TRY(secret_row(b, s, "key", "key %s encrypted %s", {.object = true}));
    TRY(b.integer(s, "timeout", "timeout %d"));
    TRY(b.integer(s, "priority", "priority %d"));
    TRY(b.text(s, "usage", "usage %s"));
    TRY(ip_source(b, s, out));
    TRY(b.integer(s, "auth-port", "auth-port %d"));
    TRY(b.integer(s, "acct-port", "acct-port %d"));
    TRY(b.integer(s, "retransmit", "retransmit %d"));
    TRY(b.integer(s, "dead-interval", "dead-interval %d"));
    return 0;
}

int tacacs_body(const Block &b, const cJSON *s, const Out &out)
{
    TRY(b.text(s, "description", "description %s"));
    TRY(secret_row(b, s, "key", "key %s encrypted %s"));
    // TACACS+ reads its numbers with any_integer where the other kinds use integer; keep the
    // difference when rows are copied between bodies.
    TRY(b.any_integer(s, "port", "port %d"));
    TRY(b.any_integer(s, "priority", "priority %d"));
    TRY(ip_source(b, s, out));
    return 0;
}

int ldap_body(const Block &b, const cJSON *s, const Out &out)
{
    TRY(b.text(s, "description", "description %s"));
    TRY(ip_source(b, s, out));
    TRY(b.integer(s, "port", "port %d"));
    TRY(b.integer(s, "priority", "priority %d"));
    return 0;
}

// The one kind with printed_at_host set, which also makes it the one kind in this table that obeys
// the filter and in_profile.
constexpr ServerKind radius{"radius-servers", "radius-server host %s", "radius-server host %s vrf %s", true,
                            radius_body};
constexpr ServerKind tacacs{"tacacs-servers", "tacacs-server host %s", "tacacs-server host %s vrf %s", false,
                            tacacs_body};
constexpr ServerKind ldap{"ldap-servers", "ldap-server host %s", "ldap-server host %s vrf %s", false, ldap_body};

// Collects and sorts first, then walks the list: category and filter drop servers, the host line
// is printed, and the body and "exit" follow unless a profile asked for the host line alone.
int print_server_list(const Out &out, const ServerKind &kind, int num_space, const cJSON *servers, int category,
                      const char *filter_ptr, int in_profile, int *printed)
{
    ServerKey list[server_capacity];
    int count;
    if (collect_servers(out, servers, kind.list_name, list, count))
        return -1;
    // The filter counts just for RADIUS and just under these two categories. In any other case
    // filter_ptr is ignored and the servers are not narrowed by it.
    const bool by_filter = filter_ptr && kind.printed_at_host &&
                           (category == CATEGORY_RADIUS_SERVERS || category == 165);
    for (int i = 0; i < count; ++i) {
        const ServerKey &s = list[i];
        if (category == CATEGORY_VRF && s.fields != 2)
            continue;
        // The whole key is compared, VRF word included, so a filter holding the address alone does
        // not match a server keyed by that address and a VRF.
        if (by_filter && std::strcmp(key_of(s.node), filter_ptr) != 0)
            continue;
        if (s.fields == 2)
            TRY(out.emit(__LINE__, num_space, kind.host_vrf, s.address, s.vrf));
        else
            TRY(out.emit(__LINE__, num_space, kind.host, s.address));
        // For RADIUS the flag is up before the body runs, so it stays up if a row fails. The other
        // kinds raise it after "exit" and ignore in_profile.
        if (kind.printed_at_host) {
            *printed = 1;
            if (in_profile)
                continue;
        }
        int level = num_space + 1;
        TRY(kind.body(Block(out, &level), s.node, out));
        TRY(PRINT(out, num_space, "exit"));
        *printed = 1;
    }
    return 0;
}

int das_servers_json_comparator(const cJSON *a, const cJSON *b)
{
    return std::strcmp(key_of(a), key_of(b));
}

}  // namespace

// A null filter_ptr turns filtering off. A nonzero in_profile reduces each server to its host
// line, as the profiles need.
int parse_access_radius_servers(int num_space, const cJSON *servers, int category, config_print_cb print_func,
                                void *cookie, const char *filter_ptr, int in_profile, int *printed)
{
    return print_server_list(TX_OUT(print_func, cookie), radius, num_space, servers, category, filter_ptr,
                             in_profile, printed);
}

// No filter and no profile form here: each server that passes the category is printed as a full
// block.
int parse_access_tacacs_servers(int num_space, const cJSON *servers, int category, config_print_cb print_func,
                                void *cookie, int *printed)
{
    return print_server_list(TX_OUT(print_func, cookie), tacacs, num_space, servers, category, nullptr, 0,
                             printed);
}

int parse_access_ldap_servers(int num_space, const cJSON *servers, int category, config_print_cb print_func,
                              void *cookie, int *printed)
{
    return print_server_list(TX_OUT(print_func, cookie), ldap, num_space, servers, category, nullptr, 0, printed);
}

// DAS servers are keyed by a plain name, so there is no address to split or parse, and the nodes
// are sorted directly instead of through ServerKey.
int parse_access_das_servers(int num_space, const cJSON *servers, int category, config_print_cb print_func,
                             void *cookie, int in_profile, int *printed)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *list[server_capacity];
    int count = 0;
    const cJSON *server;
    cJSON_ArrayForEach(server, servers)
    {
        if (check_object(out, server))
            return -1;
        // The same limit of eight as the other lists, tested before the store; a ninth server
        // fails the list with nothing printed.
        if (count == server_capacity)
            return too_many(out, "das-servers", server_capacity);
        if (check_word_key(out, "das-servers", server))
            return -1;
        list[count++] = server;
    }
    std::stable_sort(list, list + count,
                     [](const cJSON *a, const cJSON *b) { return das_servers_json_comparator(a, b) < 0; });
    for (int i = 0; i < count; ++i) {
        const cJSON *s = list[i];
        // The VRF is a member here, not a word of the key. Its presence is enough to pass; the
        // value is not looked at until its row is printed.
        if (category == CATEGORY_VRF && !find_member(s, "vrf-instance"))
            continue;
        TRY(PRINT(out, num_space, "das-server %s", key_of(s)));
        *printed = 1;
        // Inside a profile the "das-server" line stands alone, so the rows and the "exit" that
        // would close them are both skipped.
        if (in_profile)
            continue;
        int level = num_space + 1;
        const Block b(out, &level);
        TRY(secret_row(b, s, "key", "key %s encrypted %s", {.object = true}));
        TRY(b.integer(s, "port", "port %d"));
        TRY(b.text(s, "vrf-instance", "ip vrf forwarding %s"));
        TRY(b.text(s, "clients", "clients object-group %s"));
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

// Prints single commands at num_space, with no header and no "exit", because they apply to LDAP as
// a whole and not to one server.
int parse_access_ldap_server_global(int num_space, const cJSON *global, config_print_cb print_func, void *cookie,
                                    int *printed)
{
    const Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const Block b(out, &level);
    // A row that fails leaves through TRY, before the flag is set at the end, so *printed then
    // keeps the value the caller gave it.
    TRY(b.quoted(global, "base-dn", "ldap-server base-dn \"%s\""));
    TRY(b.quoted(global, "naming-attribute", "ldap-server naming-attribute \"%s\""));
    TRY(b.quoted(global, "privilege-level-attribute", "ldap-server privilege-level-attribute \"%s\""));
    TRY(b.quoted(global, "root-dn", "ldap-server bind authenticate root-dn \"%s\""));
    TRY(secret_row(b, global, "root-password", "ldap-server bind authenticate root-password %s encrypted %s",
                   {.object = true}));
    TRY(b.integer(global, "dscp", "ldap-server dscp %d"));
    TRY(b.integer(global, "bind-timeout", "ldap-server bind timeout %d"));
    TRY(b.text(global, "search-scope", "ldap-server search scope %s"));
    TRY(b.integer(global, "search-timeout", "ldap-server search timeout %d"));
    TRY(b.quoted(global, "user-object-class", "ldap-server search filter user-object-class \"%s\""));
    TRY(b.text(global, "ssl-cert", "ldap-server ssl crypto ca %s"));
    TRY(b.boolean(global, "ssl-check-peer-disable", "ldap-server ssl check-peer disable",
                  "no ldap-server ssl check-peer disable"));
    TRY(b.boolean(global, "ssl-enable", "ldap-server ssl enable", "no ldap-server ssl enable"));
    // The global settings count as printed even when none was set.
    *printed = 1;
    return 0;
}

}  // namespace tx::access
