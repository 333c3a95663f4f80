// The mail domains the router relays for and its mail-server instances, each
// block followed by its own empty line.
#include "core/members.h"

namespace {

using namespace tx;

// Prints two kinds of mail blocks, relay domains and server instances, from two exported entry
// points. Both hand their collection to walk_blocks with a printer for one member, and walk_blocks
// checks each member before the printer sees it. A printer writes its header, the rows one level
// deeper, the exit and then an empty line, so the walk adds no spacing itself.
int parse_mailserver_domain(int num_space, const cJSON *domain, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (check_word_key(out, "mailserver domains", domain))
        return -1;
    TRY(PRINT(out, num_space, "mailserver domain %s", key_of(domain)));
    TRY(print_description(out, num_space + 1, domain, "desc", NoText::null));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(rows.text(domain, "domain", "mail domain %s"));
    TRY(rows.text(domain, "server-ip", "mail server ip %s"));
    TRY(rows.text(domain, "profile", "profile antispam %s"));
    TRY(rows.boolean(domain, "enable", "enable", "no enable"));
    TRY(PRINT(out, num_space, "exit"));
    return EMPTY_LINE(out, num_space);
}

// The member's key is not printed, so unlike a domain it needs no word check; two members give two
// blocks with the same bare header.
int parse_mailserver(int num_space, const cJSON *server, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(PRINT(out, num_space, "mailserver"));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(rows.text(server, "domain-name", "domain %s"));
    TRY(rows.text(server, "tls-ca", "tls keyfile ca %s"));
    TRY(rows.text(server, "tls-cert", "tls keyfile cert %s"));
    TRY(rows.text(server, "tls-private-key", "tls keyfile private-key %s"));
    TRY(rows.text(server, "tls-dh", "tls keyfile dh %s"));
    TRY(rows.boolean(server, "tls-enable", "tls enable", "no tls enable"));
    TRY(rows.boolean(server, "helo-required", "smtp helo-required", "no smtp helo-required"));
    TRY(rows.boolean(server, "vrfy-enable", "smtp vrfy-enable", "no smtp vrfy-enable"));
    TRY(rows.integer(server, "mail-size", "mail max-size %d"));
    TRY(rows.integer(server, "headers-size", "headers max-size %d"));
    TRY(rows.boolean(server, "enable", "enable", "no enable"));
    TRY(PRINT(out, num_space, "exit"));
    return EMPTY_LINE(out, num_space);
}

using BlockPrinter = int (*)(int, const cJSON *, config_print_cb, void *);

// The walk shared by both collections; container names the collection in the member check and
// failure is the message for a printer that fails.
int walk_blocks(const Out &out, int num_space, const cJSON *collection, const char *container, BlockPrinter print_block,
                const char *failure)
{
    // An absent collection is normal and prints nothing; one that is present must pass the object
    // check.
    if (!collection)
        return 0;
    if (check_object(out, collection))
        return -1;
    const cJSON *member;
    cJSON_ArrayForEach(member, collection)
    {
        TRY(tx::member_object(out, container, member, tx::MemberKey::printable, tx::Nl::no));
        // The printers take the plain callback and cookie, so these are unpacked from out again.
        // The message is passed through "%s" and is therefore not read as a format.
        CALL_IN(out.func, print_block(num_space, member, out.print_func, out.cookie), "%s", failure);
    }
    return 0;
}

}  // namespace

extern "C" {

int parse_mailserver_domains(int num_space, const cJSON *domains_json, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    return walk_blocks(TX_OUT(print_func, cookie), num_space, domains_json, "mailserver domains",
                       parse_mailserver_domain, "can't parse mailserver domain");
}

int parse_mailservers(int num_space, const cJSON *mailservers_json, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    return walk_blocks(TX_OUT(print_func, cookie), num_space, mailservers_json, "mailservers", parse_mailserver,
                       "can't parse mailserver");
}

}  // extern "C"
