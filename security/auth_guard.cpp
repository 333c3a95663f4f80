// The authentication guard: attempts and ban duration per guarded service.
// No dispatcher step prints it; programs call it with their own object.
#include "core/keys.h"

extern "C" {

// Prints one service block, with the member's key as the service name. The key is checked before
// the header, so a bad one leaves no half-printed block.
int parse_auth_guard_services_service(int num_space, const cJSON *service, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(service, "service");
    REQUIRE_ARG(cookie, "cookie");
    if (tx::check_word_key(out, "auth-guard", service))
        return -1;
    TRY(PRINT(out, num_space, "service %s", service->string));
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    TRY(lines.any_integer(service, "ban-duration", "ban-duration %d"));
    TRY(lines.any_integer(service, "max-attempts", "max-attempts %d"));
    // Presence alone decides: the value isn't read, and a missing member prints no line.
    if (tx::find_member(service, "enable"))
        TRY(BLINE(lines, "enable"));
    return PRINT(out, num_space, "exit");
}

// Wraps the service blocks in one outer block. Header, "exit" and the empty line don't depend on
// the services, so an object without members still prints all three.
int parse_auth_guard_services(int num_space, const cJSON *auth_guard, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(auth_guard, "auth_guard");
    REQUIRE_ARG(cookie, "cookie");
    TRY(PRINT(out, num_space, "security authentication guard"));
    // Services come out in document order, one level deeper than the header. The error text shows
    // a service's key only when it is printable, otherwise "?".
    for (const cJSON *service = auth_guard->child; service; service = service->next)
        CALL(parse_auth_guard_services_service(num_space + 1, service, print_func, cookie), "can't parse service '%s'",
             tx::printable_text(tx::key_of(service)) ? tx::key_of(service) : "?");
    TRY(PRINT(out, num_space, "exit"));
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
