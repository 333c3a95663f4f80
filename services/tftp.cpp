// The TFTP server instances, one block per VRF, the section closed by one
// empty line.
#include "services/vrf_sources.h"

namespace {

using namespace tx;

// The rows of one server; a member of another type than an object has none.
int parse_tftp_server(int num_space, const cJSON *server, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    const ValueBlock rows(out, num_space, nullptr, nullptr, nullptr);
    TRY(rows.integer(server, "local-port", "local-port %d"));
    TRY(rows.integer(server, "dscp", "dscp %d"));
    TRY(rows.boolean(server, "enable", "enable", "no enable"));
    return 0;
}

}  // namespace

extern "C" {

int parse_tftp_servers(int num_space, const cJSON *tftp_servers_json, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(tftp_servers_json, "tftp_servers_json");
    REQUIRE_ARG(print_func, "print_func");
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *server;
    cJSON_ArrayForEach(server, tftp_servers_json)
    {
        TRY(vrf_header(out, num_space, "tftp-servers", server, "ip tftp server"));
        if (cJSON_IsObject(server))
            CALL(parse_tftp_server(num_space + 1, server, print_func, cookie), "parse_tftp_server error for '%s'",
                 printable_text(key_of(server)) ? key_of(server) : "?");
        TRY(PRINT(out, num_space, "exit"));
    }
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
