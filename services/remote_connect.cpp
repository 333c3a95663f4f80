// Remote management access: the Telnet and SSH servers (globally and per
// VRF), the SSH, FTP, SFTP, SCP and TFTP clients and the VRF each client
// connects from, one group per protocol, each closed by one empty line.
#include <cstdio>
#include <cstring>

#include "services/line_group.h"
#include "services/vrf_sources.h"

namespace {

using namespace tx;

// Prints the remote access settings, protocol by protocol, for everything or only for the lines
// bound to a VRF. parse_remote_connect packs its inputs and the two category flags into a Remote,
// which every group function reads. The groups run in a fixed order on one shared LineGroup. For
// the VRF category the server and client objects stay null, so only the per-VRF server lines and
// the source-VRF lines remain.
constexpr Ids all_ids{CATEGORY_ALL, CATEGORY_REMOTE_CONNECT};

// The inputs of one call. out is held by reference, so a Remote must not outlive the Out it was
// made with.
struct Remote {
    const Out &out;
    const cJSON *remote_connect;
    const cJSON *source_vrf;
    const cJSON *vrfs;
    bool all;  // everything
    bool vrf;  // the VRF-bound lines (category 69 and everything)
};

// A server of `remote_connect`, entered only with everything; it must be an object.
int server_of(const Remote &r, const char *key, const cJSON *&server)
{
    // Null stands for both an absent server and one not asked for; the callers go on with it, as
    // the VRF lines that follow do not depend on it.
    server = nullptr;
    return r.all ? get_object(r.out, r.remote_connect, key, server) : 0;
}

// A client of `remote_connect`: another type than an object fails without a line.
int client_of(const Remote &r, const char *key, const cJSON *&client)
{
    client = r.all ? find_member(r.remote_connect, key) : nullptr;
    return client && !cJSON_IsObject(client) ? -1 : 0;
}

// The per-VRF lines of one server, "telnet" or "ssh", for every member of "vrfs".
int server_vrf_lines(const Remote &r, const Block &b, const char *server)
{
    if (!r.vrf || !r.vrfs)
        return 0;
    if (check_object(r.out, r.vrfs))
        return -1;
    // The longest names are built for "telnet": "telnet-server-enable" takes 21 bytes with its
    // terminator and "telnet-server-access-addresses" takes 31, so both fit. A longer server word
    // would need these sizes checked again, since snprintf cuts the name and the lookup would then
    // miss.
    char enable_key[32], addresses_key[48];
    std::snprintf(enable_key, sizeof enable_key, "%s-server-enable", server);
    std::snprintf(addresses_key, sizeof addresses_key, "%s-server-access-addresses", server);
    const cJSON *vrf;
    cJSON_ArrayForEach(vrf, r.vrfs)
    {
        if (check_object(r.out, vrf))
            return -1;
        const cJSON *enable = find_member(vrf, enable_key);
        const char *addresses;
        if (get_string(r.out, vrf, addresses_key, addresses))
            return -1;
        // The key is checked only when a line is going to carry it, so a VRF without either
        // setting is passed over whatever its name.
        if ((enable || addresses) && check_word_key(r.out, "vrfs", vrf))
            return -1;
        // Presence decides whether there is a line and the value decides its form: anything but
        // true prints the "no" form, and an absent member prints nothing.
        if (enable)
            TRY(cJSON_IsTrue(enable) ? BLINE(b, "ip %s server vrf %s", server, key_of(vrf))
                                     : BLINE(b, "no ip %s server vrf %s", server, key_of(vrf)));
        if (addresses)
            TRY(BLINE(b, "ip %s access-addresses vrf %s %s", server, key_of(vrf), addresses));
    }
    return 0;
}

// The source-VRF line of one client: "ip <client> source-vrf <vrf>".
int source_vrf_line(const Remote &r, const Block &b, const char *client)
{
    if (!r.vrf)
        return 0;
    const char *vrf;
    // The client's word is also the key in the source-VRF object, so "ssh" both finds the VRF and
    // appears in the line.
    if (get_string(r.out, r.source_vrf, client, vrf))
        return -1;
    return vrf ? BLINE(b, "ip %s source-vrf %s", client, vrf) : 0;
}

int username_line(const Block &b, const cJSON *client, const char *name)
{
    const char *username;
    if (get_string(b.out(), client, "username", username))
        return -1;
    return username ? BLINE(b, "ip %s client username %s", name, username) : 0;
}

// The encrypted password of a client, its "password" object's own "password".
int password_line(const Block &b, const cJSON *client, const char *name)
{
    const char *password;
    if (get_string(b.out(), find_member(client, "password"), "password", password))
        return -1;
    return password ? BLINE(b, "ip %s client password encrypted %s", name, password) : 0;
}

// by tells walk_sources how the default VRF is spelled in the keys: the SSH client passes key_one,
// the SFTP, SCP and TFTP clients pass platform. The callback gets a null vrf for an address that
// is printed without VRF words.
int source_lines(const Block &b, const cJSON *client, const char *name, DefaultVrf by)
{
    return walk_sources(b.out(), find_member(client, "sources"), "sources", by,
                        [&](const char *address, const char *vrf) {
                            return vrf ? BLINE(b, "ip %s client source-ip vrf %s %s", name, vrf, address)
                                       : BLINE(b, "ip %s client source-ip %s", name, address);
                        });
}

int telnet_group(const Remote &r, LineGroup &g)
{
    const Block &b = g.lines();
    const cJSON *server;
    if (server_of(r, "telnet-server", server))
        return -1;
    TRY(b.toggle(server, "enable", "ip telnet server", "no ip telnet server"));
    TRY(b.text(server, "access-addresses", "ip telnet access-addresses %s"));
    TRY(server_vrf_lines(r, b, "telnet"));
    TRY(b.any_integer(server, "port", "ip telnet port %d"));
    TRY(b.any_integer(server, "dscp", "ip telnet dscp %d"));
    return g.close();
}

// Each member of an algorithm list switches one algorithm off: false prints the "disable" line.
int algorithm_lines(const Block &b, const cJSON *server, const char *key, const char *kind)
{
    // The lines read the other way round from the stored value: a member "x" set to false in the
    // encryption list gives "ip ssh encryption algorithm x disable", and any other value gives the
    // same line with "no" in front.
    const cJSON *algorithm;
    cJSON_ArrayForEach(algorithm, find_member(server, key))
    {
        if (check_word_key(b.out(), key, algorithm))
            return -1;
        TRY(cJSON_IsFalse(algorithm) ? BLINE(b, "ip ssh %s algorithm %s disable", kind, key_of(algorithm))
                                     : BLINE(b, "no ip ssh %s algorithm %s disable", kind, key_of(algorithm)));
    }
    return 0;
}

// Server and client lines form one group, so there is a single close after both. A wrongly typed
// client is noticed only after the server lines are printed.
int ssh_group(const Remote &r, LineGroup &g)
{
    const Block &b = g.lines();
    const cJSON *server;
    if (server_of(r, "ssh-server", server))
        return -1;
    TRY(b.toggle(server, "enable", "ip ssh server", "no ip ssh server"));
    TRY(b.text(server, "access-addresses", "ip ssh access-addresses %s"));
    TRY(server_vrf_lines(r, b, "ssh"));
    TRY(algorithm_lines(b, server, "authentication-algorithms", "authentication"));
    TRY(b.any_integer(server, "authentication-retries", "ip ssh authentication retries %d"));
    TRY(b.any_integer(server, "authentication-timeout", "ip ssh authentication timeout %d"));
    TRY(b.any_integer(server, "dscp", "ip ssh dscp %d"));
    TRY(algorithm_lines(b, server, "encryption-algorithms", "encryption"));
    TRY(algorithm_lines(b, server, "key-exchange-algorithms", "key-exchange"));
    TRY(algorithm_lines(b, server, "host-key-algorithms", "host-key"));
    TRY(b.any_integer(server, "key-exchange-timeout", "ip ssh key-exchange time %d"));
    TRY(b.any_integer(server, "key-exchange-volume", "ip ssh key-exchange volume %d"));
    TRY(b.any_integer(server, "port", "ip ssh port %d"));
    TRY(b.any_integer(server, "version", "ip ssh version %d"));

    const cJSON *client;
    if (client_of(r, "ssh-client", client))
        return -1;
    TRY(username_line(b, client, "ssh"));
    TRY(password_line(b, client, "ssh"));
    TRY(source_lines(b, client, "ssh", DefaultVrf::key_one));
    TRY(source_vrf_line(r, b, "ssh"));
    return g.close();
}

int ftp_group(const Remote &r, LineGroup &g)
{
    const Block &b = g.lines();
    const cJSON *client;
    if (client_of(r, "ftp-client", client))
        return -1;
    // FTP has one source address stored as plain text, not a list per VRF as the other clients
    // have.
    TRY(b.text(client, "source-addr", "ip ftp source-ip %s"));
    TRY(username_line(b, client, "ftp"));
    TRY(password_line(b, client, "ftp"));
    TRY(source_vrf_line(r, b, "ftp"));
    return g.close();
}

// The SFTP and SCP groups differ only in their word.
int copy_client_group(const Remote &r, LineGroup &g, const char *key, const char *name)
{
    const Block &b = g.lines();
    const cJSON *client;
    // key selects the client's object, such as "sftp-client"; name is the word in the lines,
    // "sftp", and also the key of the source VRF.
    if (client_of(r, key, client))
        return -1;
    TRY(username_line(b, client, name));
    TRY(password_line(b, client, name));
    TRY(source_lines(b, client, name, DefaultVrf::platform));
    TRY(source_vrf_line(r, b, name));
    return g.close();
}

// The TFTP group ends with its empty line only after the source-VRF line.
int tftp_group(const Remote &r, LineGroup &g)
{
    const Block &b = g.lines();
    const cJSON *client;
    if (client_of(r, "tftp-client", client))
        return -1;
    TRY(b.any_integer(client, "timeout", "ip tftp client timeout %d"));
    TRY(source_lines(b, client, "tftp", DefaultVrf::platform));
    // Starts as null because get_string is skipped when the VRF lines are not wanted. The name is
    // fetched here and not through source_vrf_line, since the empty line depends on whether there
    // is one.
    const char *vrf = nullptr;
    if (r.vrf && get_string(r.out, r.source_vrf, "tftp", vrf))
        return -1;
    if (vrf) {
        TRY(BLINE(b, "ip tftp source-vrf %s", vrf));
        TRY(EMPTY_LINE(r.out, b.level()));
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_remote_connect(int num_space, const cJSON *remote_connect_json, const cJSON *source_vrf_json,
                         const cJSON *vrfs_json, int category, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    const Out out = TX_OUT(print_func, cookie);
    const bool all = all_ids.has(category);
    // The vrf flag is set whenever all is, so testing vrf alone below is enough to turn away every
    // category that has no lines here.
    const Remote r{out, remote_connect_json, source_vrf_json, vrfs_json, all, all || category == CATEGORY_VRF};
    if (!r.vrf)
        return 0;
    // One LineGroup serves all the groups in turn, so a group has to be finished before the next
    // one starts printing.
    LineGroup g(out, num_space);
    TRY(telnet_group(r, g));
    TRY(ssh_group(r, g));
    TRY(ftp_group(r, g));
    TRY(copy_client_group(r, g, "sftp-client", "sftp"));
    TRY(copy_client_group(r, g, "scp-client", "scp"));
    TRY(tftp_group(r, g));
    return 0;
}

}  // extern "C"
