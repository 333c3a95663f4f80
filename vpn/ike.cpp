// IKE: address pools, access profiles, proposals, keyrings, policies, gateways
// and the session options, in this fixed order. No header is lazy: a block
// whose object exists prints its header and "exit" even when empty.
#include <string.h>

#include "core/rows.h"
#include "vpn/ike.h"
#include "vpn/vpn_lines.h"

namespace {

using tx::Read;
using tx::vpn::filtered_out;

// The session options print only under these broad categories. A narrower one, such as
// CATEGORY_IKE_POLICIES, is absent here, so a request for policies alone ends without the session
// lines.
constexpr tx::Ids ike_whole{CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IKE};

// The names of profiles and users are copied into 32-byte buffers; a longer
// key prints cut to 31 bytes.
struct NameCopy {
    // The zero fill supplies the terminator: strncpy writes none when the key has 31 bytes or
    // more, and it is never given the last byte.
    char text[32] = {};

    explicit NameCopy(const char *key) { strncpy(text, key, sizeof text - 1); }
    NameCopy(const NameCopy &) = delete;
    NameCopy &operator=(const NameCopy &) = delete;
    // A plain memset of a buffer about to die may be optimised away, explicit_bzero is not.
    // Copying is deleted, so there is just this one buffer to wipe.
    ~NameCopy() { explicit_bzero(text, sizeof text); }
};

int parse_security_ike_pool(int num_space, const cJSON *pool, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, pool, "pools", "address-assignment pool %s"));
    TRY(tx::vpn::prefix_line(k.body(), pool, "subnet", "ip prefix %s/%d"));
    TRY(tx::print_rows(k.body(), pool, {{"data-ip", Read::text, "data-tunnel address %s"},
                                        {"managment-ip", Read::text, "management-tunnel address %s"}}));
    return k.close();
}

// A missing password and one that is no object are both skipped with success, so the user still
// gets a header and "exit". The row helper takes the user and the key, not the member found here.
int print_user_password(const tx::Block &body, const cJSON *user)
{
    const cJSON *password = tx::find_member(user, "password");
    if (!cJSON_IsObject(password))
        return 0;
    return tx::secret_row(body, user, "password", "password %s encrypted %s", tx::vpn::secret_tests);
}

// The profile's header and users; its "exit" and empty line are the caller's.
int parse_security_ike_access_profile(int num_space, const cJSON *profile, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const char *key;
    TRY(tx::vpn::word_key(out, profile, "access-profiles", key));
    const NameCopy name(key);
    TRY(PRINT(out, num_space, "access profile %s", name.text));
    const cJSON *users = tx::find_member(profile, "users");
    if (!cJSON_IsObject(users))
        return 0;
    // Indentation steps by one: with num_space 0 the profile is at 0, its users and their "exit"
    // at 1, and the password at 2. The block is given the address of level, so level must live as
    // long as body.
    int level = num_space + 2;
    const tx::Block body(out, &level);
    const cJSON *user;
    cJSON_ArrayForEach(user, users)
    {
        const char *user_key;
        TRY(tx::vpn::word_key(out, user, "users", user_key));
        const NameCopy user_name(user_key);
        TRY(PRINT(out, num_space + 1, "user %s", user_name.text));
        TRY(print_user_password(body, user));
        TRY(PRINT(out, num_space + 1, "exit"));
    }
    return 0;
}

int parse_security_ike_proposal(int num_space, const cJSON *proposal, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, proposal, "proposals", "security ike proposal %s"));
    TRY(k.body().description(proposal));
    TRY(k.body().text(proposal, "authentication-algorithm", "authentication algorithm %s"));
    TRY(tx::vpn::none_or(k.body(), proposal, "encryption-algorithm", "no encryption algorithm",
                         "encryption algorithm %s"));
    TRY(k.body().text(proposal, "dh-group", "dh-group %s"));
    return k.close();
}

int print_keyring_keys(const tx::Block &body, const cJSON *keyring)
{
    const cJSON *key;
    cJSON_ArrayForEach(key, tx::find_member(keyring, "keys"))
    {
        // A fresh secret for each key keeps the type and password of one entry from reaching the
        // line of the next.
        tx::Secret secret;
        // There are three outcomes: below zero ends the keyring with an error, zero passes over
        // this key without a line, and above zero means type and password are ready to print.
        const int complete = tx::read_secret(body.out(), tx::find_member(key, "password"), secret, {.lone = true});
        if (complete < 0)
            return -1;
        if (complete == 0)
            continue;
        // The key's own name is checked only once its secret is complete, so an entry that is
        // passed over cannot fail the keyring through its name.
        if (tx::check_word_key(body.out(), "keys", key))
            return -1;
        TRY(BLINE(body, "identity %s pre-shared-key %s encrypted %s", tx::key_of(key), secret.type, secret.password));
    }
    return 0;
}

int parse_security_ike_keyrings(int num_space, const cJSON *keyring, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // The object test stands here because keyring_blocks, unlike blocks, calls its printer without
    // testing the member first.
    if (tx::check_object(out, keyring))
        return -1;
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, keyring, "keyrings", "security ike keyring %s"));
    TRY(k.body().description(keyring));
    TRY(print_keyring_keys(k.body(), keyring));
    return k.close();
}

int parse_security_ike_policy(int num_space, const cJSON *policy, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    tx::vpn::NamedBlock k(out, num_space);
    TRY(OPEN_NAMED(k, policy, "policies", "security ike policy %s"));
    const tx::Block &body = k.body();
    TRY(body.description(policy));
    TRY(tx::print_rows(body, policy, {{"ikelifetime", Read::any_integer, "lifetime seconds %d"},
                                      {"mode", Read::text, "mode %s"}}));
    // Rows print in call order, so the two secrets split the plain rows into two tables: lifetime
    // and mode come before them, certificates and authentication after.
    TRY(tx::secret_row(body, policy, "pre-shared-key", "pre-shared-key %s encrypted %s", tx::vpn::secret_tests));
    TRY(tx::secret_row(body, policy, "p12-password", "password local-crt-key %s encrypted %s",
                       tx::vpn::secret_tests));
    TRY(tx::print_rows(body, policy, {
        {"crypto-ca", Read::text, "crypto ca %s"},
        {"crypto-crl", Read::text, "crypto crl %s"},
        {"crypto-local-crt", Read::text, "crypto local-crt %s"},
        {"crypto-local-key", Read::text, "crypto local-crt-key %s"},
        {"crypto-remote-crt", Read::text, "crypto remote-crt %s"},
        {"crypto-trustpoint", Read::text, "crypto trustpoint %s"},
        {"keyring", Read::text, "keyring %s"},
        {"authentication-method", Read::text, "authentication method %s"},
        {"authentication-mode", Read::text, "authentication mode %s"},
    }));
    if (tx::find_member(policy, "reauthentication"))
        TRY(BLINE(body, "reauthentication disable"));
    TRY(tx::vpn::proposal_lines(body, policy));
    return k.close();
}

// The walk shared by the groups: the filter first, then the object test of
// the members that the group makes itself, then the block printer.
struct Group {
    const char *key;
    tx::Ids ids;
    bool filtered;
};

// Pools and access profiles have no category of their own and ignore the filter: under
// CATEGORY_IKE with a filter they print in full, while the four groups below are narrowed by it.
constexpr Group pools{"pools", {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IKE}, false};
constexpr Group access_profiles{"access-profiles", {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IKE}, false};
// The fourth category belongs to this group alone, so CATEGORY_IKE_PROPOSALS prints proposals and
// nothing else of IKE. Keyrings, policies and gateways follow the same pattern.
constexpr Group proposals{"proposals", {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IKE, CATEGORY_IKE_PROPOSALS}, true};
constexpr Group keyrings{"keyrings", {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IKE, CATEGORY_IKE_KEYRINGS}, true};
constexpr Group policies{"policies", {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IKE, CATEGORY_IKE_POLICIES}, true};
constexpr Group gateways{"gateways", {CATEGORY_ALL, CATEGORY_SECURITY, CATEGORY_IKE, CATEGORY_IKE_GATEWAYS}, true};

// The state of one parse_security_ike call, which its group methods share. It keeps a reference to
// the caller's out and bare pointers to the JSON and the filter, so it must not outlive that call.
struct Ike {
    const tx::Out &out;  // parse_security_ike
    int num_space;
    const cJSON *ike;
    int category;
    const char *filter;
    // Set once a block of the current group has printed and cleared by close_group. A group that
    // sets it must end there, or the next group would inherit the mark.
    int printed = 0;

    // The group's collection, or null when the group does not run; -1 for one that is no object.
    int collection(const Group &group, const cJSON *&members) const
    {
        // A group outside the requested category is treated like an absent one, so a collection of
        // the wrong type is an error only when its group was asked for.
        members = group.ids.has(category) ? tx::find_member(ike, group.key) : nullptr;
        return members ? tx::check_object(out, members) : 0;
    }

    // Each member in turn, the filter applied where the group takes it.
    template <class F>
    int walk(const Group &group, F print) const
    {
        const cJSON *members;
        if (collection(group, members))
            return -1;
        const cJSON *member;
        cJSON_ArrayForEach(member, members)
        {
            // The filter runs before print, which holds the type tests, so a member that the
            // filter drops is not tested by them.
            if (group.filtered && filtered_out(member, filter))
                continue;
            TRY(print(member));
        }
        return 0;
    }

    // The group's closing empty line, after at least one block.
    int close_group()
    {
        if (!printed)
            return 0;
        // Without this reset, printed proposals followed by a group without blocks would bring a
        // second empty line.
        printed = 0;
        return EMPTY_LINE(out, num_space);
    }

    // A block printer of the objects of `group`: the subelement line for another type.
    template <class Printer>
    int blocks(const Group &group, const char *collection, Printer printer, const char *failure)
    {
        const int walked = walk(group, [&](const cJSON *member) {
            TRY(tx::member_object(out, collection, member));
            CALL_IN(out.func, printer(num_space, member, out.print_func, out.cookie), "%s", failure);
            printed = 1;
            return 0;
        });
        TRY(walked);
        return close_group();
    }

    // Each profile gets its own "exit" and empty line here, so printed stays untouched and
    // close_group is not called. Two profiles give two empty lines, where two proposals share one.
    int access_profile_blocks() const
    {
        return walk(access_profiles, [&](const cJSON *profile) {
            if (!cJSON_IsObject(profile)) {
                TX_LOG_BARE("Invalid type in access-profiles");
                return -1;
            }
            TRY(parse_security_ike_access_profile(num_space, profile, out.print_func, out.cookie));
            TRY(PRINT(out, num_space, "exit"));
            return EMPTY_LINE(out, num_space);
        });
    }

    int keyring_blocks()
    {
        const int walked = walk(keyrings, [&](const cJSON *keyring) {
            CALL_IN(out.func, parse_security_ike_keyrings(num_space, keyring, out.print_func, out.cookie),
                    "can't parse security ike keyrings\n");
            printed = 1;
            return 0;
        });
        TRY(walked);
        return close_group();
    }

    int gateway_blocks()
    {
        // One index serves the whole walk and is filled at the first gateway that asks for its
        // selectors, so without gateways the keys of "subnets" are never parsed.
        tx::ike::Selectors selectors(tx::find_member(ike, "subnets"));
        const int walked = walk(gateways, [&](const cJSON *gateway) {
            TRY(tx::member_object(out, "gateways", gateway));
            const int rc = tx::ike::parse_security_ike_gateway(num_space, selectors, gateway, out.print_func,
                                                               out.cookie, &printed);
            if (rc == -1)
                TX_LOG_IN(out.func, "can't parse security ike gateway\n");
            return rc;
        });
        TRY(walked);
        return close_group();
    }

    int session_options() const
    {
        if (!ike_whole.has(category))
            return 0;
        int level = num_space, printed_line = 0;
        const tx::Block sink = tx::Block::noting(out, &level, &printed_line);
        TRY(sink.text(ike, "uniqueids", "security ike session uniqueids %s"));
        TRY(sink.toggle(ike, "make-before-break", "security ike session reauthentication make-before-break",
                        "security ike session reauthentication break-before-make"));
        return printed_line ? EMPTY_LINE(out, num_space) : 0;
    }
};

}  // namespace

extern "C" {

int parse_security_ike(int num_space, const cJSON *ike, config_print_cb print_func, void *cookie, int category,
                       void *filter_ptr)
{
    REQUIRE_ARG(ike, "ike_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, ike))
        return -1;
    Ike groups{out, num_space, ike, category, static_cast<const char *>(filter_ptr)};
    // The calls fix the order of the output, and an error in one group keeps the later ones from
    // running.
    TRY(groups.blocks(pools, "pool", parse_security_ike_pool, "can't parse security ike pool\n"));
    TRY(groups.access_profile_blocks());
    TRY(groups.blocks(proposals, "proposals", parse_security_ike_proposal, "can't parse security ike proposal\n"));
    TRY(groups.keyring_blocks());
    TRY(groups.blocks(policies, "policies", parse_security_ike_policy, "can't parse security ike policy\n"));
    TRY(groups.gateway_blocks());
    return groups.session_options();
}

}  // extern "C"
