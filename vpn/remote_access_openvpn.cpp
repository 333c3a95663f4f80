// One OpenVPN remote-access server block. The routes, DNS and WINS servers
// pushed to clients are joined into one line each, in fixed buffers.
#include <KVTconfig.h>

#include "core/rows.h"
#include "vpn/vpn_lines.h"

namespace {

// One joined line: the first entry with `first`, every further one after a comma.
template <size_t Size>
int join_keys(const tx::Out &out, int num_space, const cJSON *list, const char *name, const char *first,
              const char *overflow)
{
    // member_printer skips an absent member before calling, so this guards a direct call with
    // null.
    if (!list) {
        tx::ptr_is_null(out.func, __LINE__, name);
        return -1;
    }
    if (tx::check_object(out, list))
        return -1;
    // Zeroed so that a list without members still leaves a terminated string for the final PRINT.
    char line[Size] = {};
    // Marks where the next entry goes. While it still equals `line` nothing has been written,
    // which is how the loop recognises the first entry.
    char *cursor = line;
    const cJSON *member;
    cJSON_ArrayForEach(member, list)
    {
        if (tx::check_object(out, member))
            return -1;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        cursor = KVTconfig_snprintf(line, sizeof line, cursor, cursor == line ? first : ",%s", tx::key_of(member));
#pragma GCC diagnostic pop
        // An entry that can't be added fails the whole list. Printing waits until the loop is
        // over, so no shortened line gets out.
        if (!cursor) {
            TX_LOG_IN(out.func, "%s", overflow);
            return -1;
        }
    }
    return PRINT(out, num_space, "%s", line);
}

int parse_openvpn_routes(int num_space, const cJSON *routes, config_print_cb print_func, void *cookie)
{
    // The size covers the whole line: 456 bytes less the terminator and the six characters of
    // "route " leave 449 for keys and commas. A longer directive text would reduce that room.
    return join_keys<456>(TX_OUT(print_func, cookie), num_space, routes, "routes", "route %s",
                          "can't parse openvpn route\n");
}

int parse_openvpn_dns_servers(int num_space, const cJSON *dns_servers, config_print_cb print_func, void *cookie)
{
    // Of 425 bytes, one is the terminator and 11 are "dns-server ", which leaves 413 for keys and
    // commas.
    return join_keys<425>(TX_OUT(print_func, cookie), num_space, dns_servers, "dns_servers", "dns-server %s",
                          "can't parse openvpn dns-server\n");
}

int parse_openvpn_wins_servers(int num_space, const cJSON *wins_servers, config_print_cb print_func, void *cookie)
{
    // One byte more than for DNS, because "wins-server " is one character longer; the room for
    // keys and commas is again 413.
    return join_keys<426>(TX_OUT(print_func, cookie), num_space, wins_servers, "wins_servers", "wins-server %s",
                          "can't parse openvpn wins-server\n");
}

int parse_openvpn_addresses(int num_space, const cJSON *addresses, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, addresses))
        return -1;
    // `num_space` is already the level inside the server block, as member_printer passes it. The
    // username line and its "exit" use it, and the user's lines go one deeper.
    int level = num_space + 1;
    const tx::Block body(out, &level);
    const cJSON *user;
    cJSON_ArrayForEach(user, addresses)
    {
        // The key is tested before the header prints because it becomes the single word after
        // "username".
        if (tx::check_object(out, user) || tx::check_word_key(out, "addresses", user))
            return -1;
        TRY(PRINT(out, num_space, "username %s", tx::key_of(user)));
        TRY(tx::vpn::prefix_line(body, user, "prefix", "subnet %s/%d"));
        TRY(body.text(user, "address", "ip address %s"));
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

// The PFX file alone, or with its password when that has both its members.
int print_pfx(const tx::Block &body, const cJSON *server)
{
    const char *file;
    const cJSON *password;
    // Both members are read before anything prints, so a wrongly formed password object fails the
    // server instead of leaving the file's line behind.
    if (tx::get_string(body.out(), server, "crypto-pfx", file) ||
        tx::get_object(body.out(), server, "crypto-pfx-password", password))
        return -1;
    if (!file)
        return 0;
    if (!password)
        return BLINE(body, "crypto pfx %s", file);
    const char *type, *secret;
    if (tx::get_string(body.out(), password, "type", type) || tx::get_string(body.out(), password, "password", secret))
        return -1;
    // Once a password object exists, file and password share one line; if the type or the password
    // is missing, that line is omitted as a whole and the server goes on.
    return type && secret ? BLINE(body, "crypto pfx %s password %s encrypted %s", file, type, secret) : 0;
}

int print_address_range(const tx::Block &body, const cJSON *server)
{
    const cJSON *range;
    const char *start, *end;
    if (tx::get_object(body.out(), server, "address-range", range) ||
        tx::get_string(body.out(), range, "start_address", start) ||
        tx::get_string(body.out(), range, "end_address", end))
        return -1;
    // A missing end omits the line without failing the server, and equal ends still print as a
    // pair. Both differ from the range printer of the PPTP and L2TP servers.
    return start && end ? BLINE(body, "address-range %s-%s", start, end) : 0;
}

}  // namespace

extern "C" {

int parse_security_remote_access_openvpn(int num_space, const cJSON *server, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(server, "openvpn_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, server))
        return -1;
    const char *name;
    // Fetches the name and checks that it is one word before the header prints, so a bad key
    // produces no half-open block.
    TRY(tx::vpn::word_key(out, server, "openvpn-servers", name));
    TRY(PRINT(out, num_space, "remote-access openvpn %s", name));
    // One variable serves the whole block: `body` holds its address and parse_interface_stp
    // receives it too, so it must outlive `body`, and a change to it would move the lines that
    // follow.
    int level = num_space + 1;
    const tx::Block body(out, &level);
    TRY(body.description(server));
    TRY(tx::vpn::prefix_line(body, server, "network", "network %s/%d"));
    // "none" is a value of its own, printed as "no protocol"; an absent protocol prints no line.
    TRY(tx::vpn::none_or(body, server, "protocol", "no protocol", "protocol %s"));
    TRY(body.text(server, "tunnel", "tunnel %s"));
    TRY(print_address_range(body, server));
    TRY(body.integer(server, "port", "port %d"));
    TRY(body.boolean(server, "duplicate-cn", "duplicate-cn", "no duplicate-cn"));
    using tx::vpn::member_printer;
    // These four members are optional. Each printer gets the block's level, so usernames and
    // joined lines stand beside the server's other lines.
    TRY(member_printer(body, server, "addresses", parse_openvpn_addresses, "can't parse openvpn addresses"));
    TRY(member_printer(body, server, "routes", parse_openvpn_routes, "can't parse openvpn routes"));
    TRY(member_printer(body, server, "dns-servers", parse_openvpn_dns_servers, "can't parse openvpn dns servers"));
    TRY(member_printer(body, server, "wins-servers", parse_openvpn_wins_servers, "can't parse openvpn wins servers"));
    TRY(body.boolean(server, "redirect-gateway", "redirect-gateway", "no redirect-gateway"));
    TRY(body.integer(server, "client-max", "client-max %d"));
    TRY(body.boolean(server, "client-isolation", "client-isolation", "no client-isolation"));
    TRY(body.boolean(server, "compression", "compression", "no compression"));
    TRY(body.boolean(server, "tls-enable", "tls enable", "no tls enable"));
    TRY(tx::vpn::none_or(body, server, "encryption-algorithm", "no encryption algorithm", "encryption algorithm %s"));
    TRY(tx::vpn::none_or(body, server, "authentication-algorithm", "no authentication algorithm",
                         "authentication algorithm %s"));
    using tx::Read;
    TRY(tx::print_rows(body, server, {
        {"login-list", Read::text, "login authentication %s"},
        {"keepalive", Read::integer, "timers keepalive %d"},
        {"holdtime", Read::integer, "timers holdtime %d"},
        {"crypto-ca", Read::text, "crypto ca %s"},
        {"crypto-dh", Read::text, "crypto dh %s"},
        {"crypto-private-key", Read::text, "crypto private-key %s"},
        {"crypto-cert", Read::text, "crypto cert %s"},
        {"crypto-ta", Read::text, "crypto ta %s"},
        {"crypto-crl", Read::text, "crypto crl %s"},
    }));
    TRY(print_pfx(body, server));
    TRY(body.text(server, "security-zone", "security-zone %s"));
    TRY(body.integer(server, "bridge-group", "bridge-group %d"));
    const cJSON *stp;
    // A "spanning-tree" of the wrong type is an error, whereas an absent one just skips the call
    // below.
    if (tx::get_object(out, server, "spanning-tree", stp))
        return -1;
    if (stp)
        CALL(parse_interface_stp(&level, stp, print_func, cookie, nullptr, nullptr, nullptr),
             "can't parse stp for remote-access openvpn %s", name);
    TRY(body.boolean(server, "enable", "enable", "no enable"));
    // The "exit" belongs at the header's level, which is `level` less the one added above.
    TRY(PRINT(out, level - 1, "exit"));
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
