// The remote-access servers of the security section: PPTP and L2TP servers
// with their PPP users, then the OpenVPN and WireGuard servers. Every server
// block ends with "exit" and its own empty line.
#include <cstring>
#include <memory>
#include <string>

#include "interfaces/ppp.h"
#include "vpn/vpn_lines.h"

namespace {

// The users of a server: the members of "ppp-users" keyed "<kind> <server> <user>".
int print_users(const tx::Block &body, int num_space, const tx::PppUserIndex &index, const char *kind,
                const char *server)
{
    const tx::Out &out = body.out();
    // With kind "pptp" and server "office" this gives "pptp office", the leading part of a key
    // such as "pptp office alice". It stays a named local because `users` gets only its c_str(),
    // which must remain valid for the whole loop.
    const std::string owner = std::string(kind) + " " + server;
    tx::PppUsers users(out, index, owner.c_str());
    while (const cJSON *user = users.next()) {
        // Users form blocks inside the server's block: with the server header at level 0, the
        // username line and its "exit" stand at level 1 and the user's own lines at level 2.
        TRY(PRINT(out, num_space + 1, "username %s", users.name()));
        CALL_IN(out.func, parse_ppp_user(num_space + 2, user, out.print_func, out.cookie),
                "can't parse ppp user\n");
        TRY(PRINT(out, num_space + 1, "exit"));
    }
    // A null from next() ends the loop without saying why, so the outcome is taken from result()
    // and not assumed to be 0.
    return users.result();
}

// An address object: a selector member names which value member prints.
struct AddressChoice {
    // Null marks an unused slot of `choices`; print_address skips it.
    const char *value;   // the selector's text
    const char *member;  // the member printed
    // Null when one format can't hold the value; print_address then hands the member to
    // print_address_range.
    const char *format;
};

// Describes one address object: `key` finds it in the server, `selector` names the member whose
// text is compared with each choice's `value`.
struct AddressLines {
    const char *key;
    const char *selector;
    AddressChoice choices[3];
};

// Two of the three choices are given; the third is zero-initialised, so its `value` is null and it
// can't match.
constexpr AddressLines local_address{"local-address", "addr-type",
                                     {{"address", "address", "local-address ip-address %s"},
                                      {"object-group", "object-group", "local-address object-group %s"}}};
// A range has two ends and may print as one address, hence the null format in its choice.
constexpr AddressLines remote_address{"remote-address", "addr-range-type",
                                      {{"address-range", "address-range", nullptr},
                                       {"object-group", "object-group", "remote-address object-group %s"}}};
constexpr AddressLines outside_address{"outside-address", "iface-addr-type",
                                       {{"address", "address", "outside-address ip-address %s"},
                                        {"object-group", "object-group", "outside-address object-group %s"},
                                        {"interface", "interface", "outside-address interface %s"}}};

int print_address_range(const tx::Block &body, const cJSON *range)
{
    const char *start, *end;
    if (tx::check_object(body.out(), range) || tx::get_string(body.out(), range, "start_address", start) ||
        tx::get_string(body.out(), range, "end_address", end))
        return -1;
    // Once a range is present both ends are required, so half a range fails the server instead of
    // printing an open one.
    if (!start || !end) {
        TX_LOG_IN(body.out().func, "address-range has no start or end");
        return -1;
    }
    return std::strcmp(start, end) == 0 ? BLINE(body, "remote-address address-range %s", start)
                                        : BLINE(body, "remote-address address-range %s-%s", start, end);
}

// The selector decides, not the members that happen to be present. With "addr-type" set to
// "object-group" and that member holding "LAN", local_address prints "local-address object-group
// LAN", even if an "address" member is there too.
int print_address(const tx::Block &body, const cJSON *server, const AddressLines &lines)
{
    const tx::Out &out = body.out();
    const cJSON *address;
    const char *selector;
    if (tx::get_object(out, server, lines.key, address) || tx::get_string(out, address, lines.selector, selector))
        return -1;
    // Without a selector there is nothing to choose by, so no line prints and the server goes on.
    if (!selector)
        return 0;
    for (const AddressChoice &choice : lines.choices) {
        // The null test has to come first, since strcmp must not be given an unused slot's
        // pointer.
        if (!choice.value || std::strcmp(choice.value, selector) != 0)
            continue;
        if (!choice.format) {
            // A range selected but absent is skipped with success; one that is present but
            // incomplete fails in print_address_range.
            const cJSON *range = tx::find_member(address, choice.member);
            return range ? print_address_range(body, range) : 0;
        }
        return body.text(address, choice.member, choice.format);
    }
    // A selector that matches no choice is an error: the server fails rather than losing its
    // address silently.
    TX_LOG_IN(out.func, "type %s is not supported", selector);
    return -1;
}

int print_addresses(const tx::Block &body, const cJSON *server)
{
    TRY(print_address(body, server, local_address));
    TRY(print_address(body, server, remote_address));
    return print_address(body, server, outside_address);
}

int print_authentication(const tx::Block &body, const cJSON *server)
{
    const tx::Out &out = body.out();
    const cJSON *authentication;
    if (tx::get_object(out, server, "authentication", authentication))
        return -1;
    // The authentication object is optional. Its lines go at body.level(), beside the server's
    // other lines and not one step deeper.
    if (authentication)
        CALL_IN(out.func, parse_ppp_authentication(body.level(), authentication, out.print_func, out.cookie),
                "can't parse authentication method");
    // Only false asks for authentication to be off.
    const cJSON *required = tx::find_member(server, "authentication-required");
    // Absent differs from true here: without the member neither form of the line prints.
    if (!required)
        return 0;
    // The test is for the JSON literal false, so true, but also 0 or the string "false", gives the
    // "no" form.
    return cJSON_IsFalse(required) ? BLINE(body, "authentication required disable")
                                   : BLINE(body, "no authentication required disable");
}

int print_object_groups(const tx::Block &body, const cJSON *server)
{
    TRY(body.text(server, "dns-servers", "dns-servers object-group %s"));
    TRY(body.text(server, "wins-servers", "wins-servers object-group %s"));
    return body.text(server, "security-zone", "security-zone %s");
}

int parse_security_remote_access_pptp(int num_space, const cJSON *server, config_print_cb print_func, void *cookie,
                                      const tx::PppUserIndex &users)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // The block keeps a reference to `out`, so `out` is declared before it and must outlive it.
    tx::vpn::NamedBlock k(out, num_space);
    // Opening comes before any body line: it prints the header and stores the name that k.name()
    // returns, which is null until then.
    TRY(OPEN_NAMED(k, server, "pptp-servers", "remote-access pptp %s"));
    const tx::Block &body = k.body();
    TRY(body.description(server));
    TRY(body.any_integer(server, "MTU", "mtu %d"));
    TRY(body.toggle(server, "mppe-enable", "encryption mppe", "no encryption mppe"));
    TRY(body.text(server, "authentication-mode", "authentication mode %s"));
    TRY(print_authentication(body, server));
    TRY(body.any_integer(server, "dscp", "dscp %d"));
    TRY(print_addresses(body, server));
    TRY(print_object_groups(body, server));
    // The server's name is part of each user's key, so the kind given here must match the one used
    // in "ppp-users".
    TRY(print_users(body, num_space, users, "pptp", k.name()));
    TRY(body.toggle(server, "enable", "enable", "no enable"));
    // A failure above returns early, leaving the lines already printed in place without this
    // "exit". The empty line is separate because close() prints just the "exit".
    TRY(k.close());
    return EMPTY_LINE(out, num_space);
}

int print_ipsec(const tx::Block &body, const cJSON *server)
{
    // Three outcomes: an absent method prints nothing, the text "none" prints the "no" form, and
    // other text is put into the second format.
    TRY(tx::vpn::none_or(body, server, "ipsec-authentication-method", "no ipsec authentication method",
                         "ipsec authentication method %s"));
    TRY(tx::secret_row(body, server, "ipsec-authentication-psk", "ipsec authentication pre-shared-key %s encrypted %s",
                       tx::vpn::secret_tests));
    TRY(body.toggle(server, "ipsec-ike-rekey", "ipsec ike rekey enable", "no ipsec ike rekey enable"));
    // The proposals are named by their member keys, one line each in document order; the members'
    // values are not read. An absent or empty list prints nothing.
    TRY(tx::vpn::key_lines(body, tx::find_member(server, "ike-proposals"), "ipsec ike proposal %s"));
    return tx::vpn::key_lines(body, tx::find_member(server, "ipsec-proposals"), "ipsec proposal %s");
}

// Works like the PPTP printer, but with no encryption toggle, with "dscp" ahead of the
// authentication mode, and with the IPsec lines between the object groups and the users.
int parse_security_remote_access_l2tp(int num_space, const cJSON *server, config_print_cb print_func, void *cookie,
                                      const tx::PppUserIndex &users)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, server, "l2tp-servers", "remote-access l2tp %s"));
    const tx::Block &body = k.body();
    TRY(body.description(server));
    TRY(body.any_integer(server, "MTU", "mtu %d"));
    TRY(body.any_integer(server, "dscp", "dscp %d"));
    TRY(body.text(server, "authentication-mode", "authentication mode %s"));
    TRY(print_authentication(body, server));
    TRY(print_addresses(body, server));
    TRY(print_object_groups(body, server));
    TRY(print_ipsec(body, server));
    TRY(print_users(body, num_space, users, "l2tp", k.name()));
    TRY(body.toggle(server, "enable", "enable", "no enable"));
    TRY(k.close());
    return EMPTY_LINE(out, num_space);
}

// What servers() needs to know of one sort of server: the member that holds the collection, the
// categories that select it and the message for a server that fails.
struct Kind {
    const char *key;
    tx::Ids ids;
    const char *failure;
};

// CATEGORY_ALL and CATEGORY_REMOTE_ACCESS are shared by the four kinds, while the last id belongs
// to one kind. A request for CATEGORY_REMOTE_ACCESS_PPTP therefore prints the PPTP servers and
// skips the other three.
constexpr Kind pptp{"pptp-servers", {CATEGORY_ALL, CATEGORY_REMOTE_ACCESS, CATEGORY_REMOTE_ACCESS_PPTP},
                    "can't parse security remote access pptp\n"};
constexpr Kind l2tp{"l2tp-servers", {CATEGORY_ALL, CATEGORY_REMOTE_ACCESS, CATEGORY_REMOTE_ACCESS_L2TP},
                    "can't parse security remote access l2tp\n"};
constexpr Kind openvpn{"openvpn-servers", {CATEGORY_ALL, CATEGORY_REMOTE_ACCESS, CATEGORY_REMOTE_ACCESS_OPENVPN},
                       "can't parse security remote access openvpn\n"};
constexpr Kind wireguard{"wireguard-servers",
                         {CATEGORY_ALL, CATEGORY_REMOTE_ACCESS, CATEGORY_REMOTE_ACCESS_WIREGUARD},
                         "can't parse security remote access wireguard\n"};

// Each server of `kind` through `print`; `checked`: the members' object test is made here.
template <class F>
int servers(const tx::Out &out, const cJSON *remote_access, int category, const Kind &kind, bool checked, F print)
{
    // Tested before the collection is read, so a malformed collection of an unselected kind can't
    // fail the request.
    if (!kind.ids.has(category))
        return 0;
    const cJSON *members;
    if (tx::get_object(out, remote_access, kind.key, members))
        return -1;
    const cJSON *server;
    cJSON_ArrayForEach(server, members)
    {
        // The PPTP and L2TP printers don't test the server themselves, so they need `checked`; the
        // OpenVPN and WireGuard printers make the same test on entry.
        if (checked && tx::check_object(out, server))
            return -1;
        CALL_IN(out.func, print(server), "%s", kind.failure);
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_security_remote_access(int num_space, const cJSON *remote_access, config_print_cb print_func, void *cookie,
                                 int category, const cJSON *root_json)
{
    // Both arguments are required: the servers come from `remote_access`, the PPP users from the
    // "ppp-users" member of `root_json`.
    REQUIRE_ARG(remote_access, "remote_access_json");
    REQUIRE_ARG(root_json, "root_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, remote_access))
        return -1;
    // Indexed once, with the client tunnels: every server would otherwise walk the whole section.
    std::unique_ptr<tx::PppUserIndex> own;
    // `users` is a reference and may point to an index held by `own`, so `own` has to stay alive
    // until the last server is printed.
    const tx::PppUserIndex &users = tx::ppp_user_index(tx::find_member(root_json, "ppp-users"), own);
    // The order of these calls is the order of the output, and a failure in one kind keeps the
    // later kinds from printing.
    TRY(servers(out, remote_access, category, pptp, true, [&](const cJSON *server) {
        return parse_security_remote_access_pptp(num_space, server, print_func, cookie, users);
    }));
    TRY(servers(out, remote_access, category, l2tp, true, [&](const cJSON *server) {
        return parse_security_remote_access_l2tp(num_space, server, print_func, cookie, users);
    }));
    // No user index is passed on from here: these two kinds take their users or peers from the
    // server object itself.
    TRY(servers(out, remote_access, category, openvpn, false, [&](const cJSON *server) {
        return parse_security_remote_access_openvpn(num_space, server, print_func, cookie);
    }));
    return servers(out, remote_access, category, wireguard, false, [&](const cJSON *server) {
        return parse_security_remote_access_wireguard(num_space, server, print_func, cookie);
    });
}

}  // extern "C"
