// The pool printers that the DHCP and DHCPv6 servers share. Each takes
// (level, object, print callback, cookie) unless stated and returns 0, 1 when
// the callback asked to stop, or -1 after its own log line.
#pragma once

#include <tarnix.h>

#include <cstddef>

#include "core/print.h"

namespace tx::dhcp {

int parse_dhcp_server_address_ranges(int num_space, const cJSON *ranges, config_print_cb print_func, void *cookie);
int parse_dhcp_server_excluded_address_ranges(int num_space, const cJSON *ranges, config_print_cb print_func,
                                              void *cookie);
int parse_dhcp_server_dns_server(int num_space, const cJSON *servers, config_print_cb print_func, void *cookie);
int parse_dhcp_server_routers(int num_space, const cJSON *routers, config_print_cb print_func, void *cookie);
int parse_dhcp_server_netbios_name_server(int num_space, const cJSON *servers, config_print_cb print_func,
                                          void *cookie);
int parse_dhcp_server_addresses(int num_space, const cJSON *addresses, config_print_cb print_func, void *cookie);
// `word`: "option", "suboption" or "vendor-specific-suboptions".
int parse_dhcp_server_options(int num_space, const cJSON *options, const char *word, config_print_cb print_func,
                              void *cookie);
// The vendor classes of a server; `version` 1 (IPv4) or 2 (IPv6) picks the
// command word that begins their lines.
int parse_dhcp_server_vendor(int num_space, const cJSON *server, config_print_cb print_func, void *cookie,
                             int version, int *printed);

// The members of a pool that either server reads.
namespace pool_key {
enum Key : std::size_t {
    network,
    domain_name,
    tftp_address,
    next_server,
    max_lease_time,
    default_lease_time,
    address_ranges,
    excluded_address_ranges,
    addresses,
    routers,
    domain_name_servers,
    netbios_name_servers,
    options,
    vendor_subopts,
    keys
};
}  // namespace pool_key

// One row of a pool: its member, the printer of its lines and the line that
// follows the printer's failure.
struct PoolRow {
    pool_key::Key key;
    int (*print)(int num_space, const cJSON *node, config_print_cb print_func, void *cookie);
    const char *failure;
};

// What tells the two servers apart: the command word, the VRF enable
// member, the categories without enable lines, and the rows of a pool that
// come after its plain texts.
struct Server {
    const char *word;        // "ip" or "ipv6"
    const char *vrf_enable;  // the VRF member's switch
    int pools_only;          // the category that prints the pools alone
    bool tftp_address;       // the pool has a "tftp-server" line
    const PoolRow *rows;
    size_t row_count;
    bool vendor_subopts;     // the pool ends with its vendor suboptions
};

// The enable lines and the pools of one VRF (or of none); `printed` is set
// when an enable line or a pool was printed.
int print_server_pools(const Out &out, const Server &server, int num_space, const cJSON *dhcp_server,
                       const cJSON *vrf, int category, const char *filter_ptr, int *printed);

}  // namespace tx::dhcp
