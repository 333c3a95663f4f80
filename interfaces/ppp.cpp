// PPP settings shared by serial links, cellular profiles, the PPP tunnels and
// the remote-access servers: a user's body, the link options and the
// authentication methods. None opens a block: the caller's block is open.
#include <cstddef>
#include <cstring>

#include "core/conversion.h"
#include "core/members.h"
#include "core/print.h"
#include "interfaces/ppp.h"

namespace {

// The members of a user its rows read, found in one pass over it.
enum UserKey : std::size_t { enable, password, remote_networks, remote_network, user_keys };

// The enumerators serve as indexes into the Members object that parse_ppp_user builds, and
// user_keys, being last, is their number. A new key needs an enumerator before user_keys and an
// entry here.
constexpr tx::KeyTable<user_keys> user_key_table{{
    {enable, "enable"},
    {password, "password"},
    {remote_networks, "remote-networks"},
    {remote_network, "remote-network"},
}};

int print_remote_network(const tx::Block &blk, const cJSON *network)
{
    if (!network)
        return 0;
    const cJSON *address = tx::find_member(network, "address");
    const cJSON *prefix_len = tx::find_member(network, "prefix_len");
    if (!address)
        return 0;
    const char *text;
    if (tx::check_text(blk.out(), address, text))
        return -1;
    if (!prefix_len)
        return BLINE(blk, "remote network %s", text);
    // The type is checked before valueint is read, as that field means something for a JSON number
    // alone.
    if (tx::check_number(blk.out(), prefix_len))
        return -1;
    return BLINE(blk, "remote network %s/%d", text, prefix_len->valueint);
}

// The MTU line: "force-mtu" counts by its presence alone and forces the
// default MTU when no "mtu" is given.
int print_mtu(const tx::Block &blk, const cJSON *ppp)
{
    // There are four outcomes: 1400 with force gives "mtu 1400 force", 1400 without it "mtu 1400",
    // force alone "mtu 1500 force", and neither gives no line. A wrongly typed "mtu" is an error
    // and does not fall back to 1500.
    const cJSON *mtu = tx::find_member(ppp, "mtu");
    const bool force = tx::find_member(ppp, "force-mtu") != nullptr;
    if (mtu) {
        int value;
        if (tx::read_int(blk.out(), mtu, value))
            return -1;
        return force ? BLINE(blk, "mtu %d force", value) : BLINE(blk, "mtu %d", value);
    }
    return force ? BLINE(blk, "mtu %d force", 1500) : 0;
}

// A missing "auth" prints nothing, while a text other than "chap" prints the negative line. The
// comparison is exact, so "pap" and "CHAP" both give "no ppp authentication chap".
int print_auth(const tx::Block &blk, const cJSON *ppp)
{
    const char *auth;
    if (tx::get_string(blk.out(), ppp, "auth", auth))
        return -1;
    if (!auth)
        return 0;
    return std::strcmp(auth, "chap") == 0 ? BLINE(blk, "ppp authentication chap")
                                          : BLINE(blk, "no ppp authentication chap");
}

// Kept at file scope so that separate calls of ppp_user_index can be served by the same index.
tx::PerConversion<tx::PppUserIndex> kept_users;

}  // namespace

namespace tx {

// The result may be the index built in `own`, so the caller must keep `own` alive for as long as
// it uses the reference, and must not reset it in between.
const PppUserIndex &ppp_user_index(const cJSON *ppp_users, std::unique_ptr<PppUserIndex> &own)
{
    return kept_users.of(ppp_users, own);
}

}  // namespace tx

extern "C" {

int parse_ppp_user(int num_space, const cJSON *user, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    const tx::Out out = TX_OUT(print_func, cookie);
    // The block takes its indentation by address, so the parameter is copied to a local that is
    // declared before the block and outlives it.
    int level = num_space;
    const tx::Block blk(out, &level);

    const tx::Members<user_keys> m(user, user_key_table);
    TRY(tx::secret_row(blk, m[password], "password %s encrypted %s", {.object = true}));
    // print_remote_network tests its node for null alone, so the type has to be checked here,
    // before the call.
    TRY(tx::object_of(out, m[remote_network]));
    TRY(print_remote_network(blk, m[remote_network]));
    TRY(tx::text_row(blk, m[remote_networks], "remote networks %s"));
    return tx::boolean_row(blk, m[enable], "enable", "no enable");
}

// Mind the argument order: cookie comes before print_func here, the reverse of the other two entry
// points in this group.
int parse_ppp_options(int num_space, const cJSON *ppp, void *cookie, config_print_cb print_func)
{
    REQUIRE_ARG(print_func, "print_func");
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block blk(out, &level);

    // The lines come out in the order of this table, not in that of the document. Each format
    // takes one integer. The MTU is kept out of the table because its line also depends on
    // "force-mtu".
    static constexpr struct {
        const char *key, *format;
    } counters[] = {
        {"ppp-max-configure", "ppp max-configure %d"},
        {"ppp-max-failure", "ppp max-failure %d"},
        {"ppp-max-terminate", "ppp max-terminate %d"},
        {"mru", "ppp mru %d"},
        {"ppp-timeout-retry", "ppp timeout retry %d"},
        {"ppp-timeout-keepalive", "ppp timeout keepalive %d"},
    };
    TRY(print_mtu(blk, ppp));
    for (const auto &row : counters)
        TRY(blk.any_integer(ppp, row.key, row.format));
    TRY(blk.toggle(ppp, "ipcp-accept-address", "ppp ipcp accept-address", "no ppp ipcp accept-address"));
    TRY(blk.text(ppp, "remote-address", "ppp ipcp remote-address %s"));
    TRY(print_auth(blk, ppp));
    TRY(blk.toggle(ppp, "refuse-chap", "ppp chap refuse", "no ppp chap refuse"));
    TRY(blk.text(ppp, "hostname", "ppp chap hostname %s"));

    return tx::secret_row(blk, tx::find_member(ppp, "default-password"), "ppp chap password %s encrypted %s");
}

int parse_ppp_authentication(int num_space, const cJSON *json, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(json, "json");
    REQUIRE_ARG(print_func, "print_func");
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block blk(out, &level);

    // One pair of lines for each method: the methods are independent, so several can be on at
    // once. The table fixes the order of the lines whatever the order of the members in the
    // document.
    static constexpr struct {
        const char *key, *on, *off;
    } methods[] = {
        {"chap", "authentication method chap", "no authentication method chap"},
        {"mschap", "authentication method mschap", "no authentication method mschap"},
        {"mschap-v2", "authentication method mschap-v2", "no authentication method mschap-v2"},
        {"eap", "authentication method eap", "no authentication method eap"},
        {"pap", "authentication method pap", "no authentication method pap"},
    };
    for (const auto &method : methods)
        TRY(blk.toggle(json, method.key, method.on, method.off));
    return 0;
}

}  // extern "C"
