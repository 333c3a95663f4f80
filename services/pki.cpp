// The public-key infrastructure: the trustpoints the router enrols for itself
// and the settings of its own certificate server.
#include <cctype>
#include <cstring>
#include <string_view>

#include "core/keys.h"
#include "core/print.h"

namespace {

using namespace tx;

// Prints the trustpoints and the certificate server, each through its own exported function with
// its own set of categories. A trustpoint is built from nested blocks for enrollment, subject name
// and alternative names, and the helpers for those get the level at which their own header stands.
// The challenge password and the source line are shared by both sides. Lines go out as they are
// produced, so a failure part way leaves the earlier ones printed.
constexpr Ids trustpoint_ids{CATEGORY_ALL, CATEGORY_CRYPTO_PKI, CATEGORY_CRYPTO_PKI_TRUSTPOINTS};
constexpr Ids server_ids{CATEGORY_ALL, CATEGORY_CRYPTO_PKI, CATEGORY_CRYPTO_PKI_SERVER};

// The PKI source takes an address or an interface: the fragment's variant for that.
constexpr int source_variant = 4;

// The fields of a distinguished name, in printing order, with their words.
constexpr struct {
    // key is looked up in the JSON and word is printed, so a "cn" of "edge" gives "common-name
    // edge". Moving an entry moves its line in the output.
    const char *key, *word;
} dn_parts[] = {
    {"cn", "common-name"}, {"ou", "organization-unit"}, {"o", "organization"}, {"l", "locality"}, {"st", "state"},
    {"c", "country"},      {"mail", "email-address"},
};

// The encrypted challenge password, the "password" of a "challenge-password" object.
int challenge_password(const Block &rows, const cJSON *node)
{
    const char *password;
    if (get_string(rows.out(), find_member(node, "challenge-password"), "password", password))
        return -1;
    return password ? BLINE(rows, "challenge-password encrypted %s", password) : 0;
}

// The source fragment of "ip-source"; its own line when the fragment fails.
int source_line(const Block &rows, const cJSON *node)
{
    const cJSON *ip_source = find_member(node, "ip-source");
    if (!ip_source)
        return 0;
    char fragment[80];
    if (json_ip_source_str_get(ip_source, fragment, sizeof fragment, source_variant))
        return -1;
    // The fragment goes through "%s" so that a percent sign in it is not read as a format.
    return BLINE(rows, "%s", fragment);
}

int parse_enrollment_scep(const Out &caller, int level, const cJSON *scep)
{
    // Keeps the caller's printer and cookie but carries this function's name; the other helpers
    // that take a caller do the same.
    const Out out{caller.print_func, caller.cookie, __func__};
    const ValueBlock rows(out, level, nullptr, nullptr, nullptr);
    TRY(rows.text(scep, "url", "url %s"));
    TRY(challenge_password(rows, scep));
    return rows.text(scep, "ca-fingerprint", "fingerprint %s");
}

int parse_enrollment_selfsigned(const Out &caller, int level, const cJSON *selfsigned)
{
    const Out out{caller.print_func, caller.cookie, __func__};
    const ValueBlock rows(out, level, nullptr, nullptr, nullptr);
    return rows.any_integer(selfsigned, "lifetime", "lifetime %d");
}

int parse_enrollment(const Out &caller, int level, const cJSON *enrollment)
{
    const Out out{caller.print_func, caller.cookie, __func__};
    const char *type;
    if (get_string(out, enrollment, "enroll-type", type))
        return -1;
    // The type is part of the header line, so without it the whole block is left out, even when
    // settings for a method are stored.
    if (!type)
        return 0;
    TRY(PRINT(out, level, "enrollment %s", type));
    const cJSON *scep = find_member(enrollment, "scep");
    const cJSON *selfsigned = find_member(enrollment, "selfsigned");
    // The type decides which settings count: with "scep" a stored "selfsigned" object is ignored.
    // Another type, or a missing object, still gives the header and its exit with no rows between.
    if (std::strcmp(type, "scep") == 0 && cJSON_IsObject(scep))
        TRY(parse_enrollment_scep(out, level + 1, scep));
    else if (std::strcmp(type, "selfsigned") == 0 && cJSON_IsObject(selfsigned))
        TRY(parse_enrollment_selfsigned(out, level + 1, selfsigned));
    return PRINT(out, level, "exit");
}

// The block opens with the first part present; without one nothing is printed.
int parse_dn_name(const Out &caller, int level, const cJSON *subject)
{
    const Out out{caller.print_func, caller.cookie, __func__};
    // The block works on its own copy of the level, so the exit below can use the unchanged one.
    // is_printed tells whether the header went out and an exit is due.
    int block_level = level, is_printed = 0;
    const Block block(out, &block_level, &is_printed, "subject-name");
    for (const auto &part : dn_parts) {
        const char *value;
        if (get_string(out, subject, part.key, value))
            return -1;
        if (value)
            TRY(BLINE(block, "%s %s", part.word, value));
    }
    return is_printed ? PRINT(out, level, "exit") : 0;
}

// A name of a certificate's subject: an address, or a domain name of two
// labels at least ("edge.example.net", "*.example.net"). The key is its whole
// line, so a lone word could be a command of the block.
bool is_alt_name(const char *key)
{
    if (has_form(key, Form::address))
        return true;
    std::string_view rest(key);
    // Only one leading wildcard is taken off; a star anywhere else fails the character test below.
    if (rest.substr(0, 2) == "*.")
        rest.remove_prefix(2);
    int labels = 0;
    // labels counts the dots already passed. "edge.example.net" reaches its last label with 2 and
    // is accepted; "edge" is its own last label with 0 and is refused.
    for (;; ++labels) {
        // Without a further dot, find returns npos and substr gives all that is left, which marks
        // the last label.
        const std::string_view label = rest.substr(0, rest.find('.'));
        // The empty test refuses an empty key as well as leading, doubled and trailing dots: after
        // "net." the rest is empty and so is the next label.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        // The cast is needed because isalnum is undefined for negative char values, which bytes
        // above 127 can be.
        for (const char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
                return false;
        if (label.size() == rest.size())
            return labels >= 1;
        // A label shorter than the rest is followed by a dot, so there is always one more
        // character to remove.
        rest.remove_prefix(label.size() + 1);
    }
}

int parse_crypto_sans(const Out &caller, int level, const cJSON *sans)
{
    const Out out{caller.print_func, caller.cookie, __func__};
    TRY(PRINT(out, level, "subject-alt-name"));
    const cJSON *san;
    cJSON_ArrayForEach(san, sans)
    {
        // Each name is checked just before it is printed, so a bad one fails after the header and
        // the names ahead of it are out.
        if (!is_alt_name(key_of(san)))
            return bad_key(out, "sans", san);
        TRY(PRINT(out, level + 1, "%s", key_of(san)));
    }
    return PRINT(out, level, "exit");
}

int parse_crypto_trustpoint(int num_space, const cJSON *trustpoint, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (check_word_key(out, "trustpoints", trustpoint))
        return -1;
    TRY(PRINT(out, num_space, "crypto pki trustpoint %s", key_of(trustpoint)));
    const int level = num_space + 1;
    const ValueBlock rows(out, level, nullptr, nullptr, nullptr);
    TRY(rows.text(trustpoint, "vrf-instance", "ip vrf forwarding %s"));
    if (const cJSON *enrollment = find_member(trustpoint, "enrollment"))
        TRY(parse_enrollment(out, level, enrollment));
    const cJSON *subject;
    if (get_object(out, trustpoint, "subject-name", subject))
        return -1;
    if (subject)
        TRY(parse_dn_name(out, level, subject));
    TRY(rows.text(trustpoint, "usage", "usage %s"));
    if (const cJSON *sans = find_member(trustpoint, "sans"))
        TRY(parse_crypto_sans(out, level, sans));
    TRY(source_line(rows, trustpoint));
    TRY(rows.boolean(trustpoint, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

}  // namespace

extern "C" {

int parse_crypto_pki_trustpoints(int num_space, const cJSON *trustpoints_json, config_print_cb print_func, int category,
                                 void *cookie, void *filter_ptr)
{
    REQUIRE_ARG(print_func, "print_func");
    if (!trustpoint_ids.has(category))
        return 0;
    const Out out = TX_OUT(print_func, cookie);
    const char *filter = static_cast<const char *>(filter_ptr);
    bool printed = false;
    const cJSON *trustpoint;
    cJSON_ArrayForEach(trustpoint, trustpoints_json)
    {
        // The filter comes before the type check, so a malformed trustpoint does not disturb a
        // request for another one.
        if (filter && std::strcmp(key_of(trustpoint), filter) != 0)
            continue;
        if (check_object(out, trustpoint))
            return -1;
        // The key is checked as a word only inside the call, so the message shows it only if it is
        // printable and "?" otherwise.
        CALL(parse_crypto_trustpoint(num_space, trustpoint, print_func, cookie), "can't parse trustpoint '%s'",
             printable_text(key_of(trustpoint)) ? key_of(trustpoint) : "?");
        printed = true;
        // A filter names one trustpoint: it ends the walk.
        if (filter)
            break;
    }
    // One empty line follows the whole list, not each trustpoint. An empty list or a filter that
    // matches nothing prints nothing and still succeeds.
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

int parse_crypto_pki_server(int num_space, const cJSON *server_json, config_print_cb print_func, int category,
                            void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    if (!server_ids.has(category))
        return 0;
    // Required only after the category test, so a caller asking for another category may pass null
    // here.
    REQUIRE_ARG(server_json, "server_json");
    const Out out = TX_OUT(print_func, cookie);
    TRY(PRINT(out, num_space, "crypto pki server"));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(challenge_password(rows, server_json));
    TRY(rows.text(server_json, "vrf-instance", "ip vrf forwarding %s"));
    TRY(rows.text(server_json, "trustpoint-name", "trustpoint %s"));
    TRY(rows.any_integer(server_json, "lifetime", "lifetime %d"));
    TRY(source_line(rows, server_json));
    TRY(rows.boolean(server_json, "enable", "enable", "no enable"));
    TRY(PRINT(out, num_space, "exit"));
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
