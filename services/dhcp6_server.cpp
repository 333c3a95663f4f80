// The DHCPv6 server: the IPv4 server's shape with the IPv6 command word, a
// pool without routers, TFTP or NetBIOS lines, and vendor classes alone as
// its global settings.
#include <iterator>

#include "services/dhcp.h"

namespace {

using namespace tx;
using namespace tx::dhcp;

// The table's order is the order of the printed lines, whatever the order in the document.
// print_pool calls a row only when the pool has its member.
constexpr PoolRow ipv6_rows[] = {
    {pool_key::address_ranges, parse_dhcp_server_address_ranges, "can't parse dhcp server address ranges\n"},
    {pool_key::excluded_address_ranges, parse_dhcp_server_excluded_address_ranges,
     "can't parse dhcp server excluded address ranges\n"},
    {pool_key::addresses, parse_dhcp_server_addresses, "cannot parse dhcp6 server addresses\n"},
    {pool_key::domain_name_servers, parse_dhcp_server_dns_server, "can't parse dhcp server dn server\n"},
    {pool_key::options,
     [](int num_space, const cJSON *options, config_print_cb print_func, void *cookie) {
         // The shared options printer takes the command word as an extra argument, so this lambda
         // fixes it to "option" and fits the four-argument pointer of PoolRow.
         return parse_dhcp_server_options(num_space, options, "option", print_func, cookie);
     },
     "can't parse dhcp6 server options"},
};

constexpr Server ipv6{"ipv6", "dhcp6-server-enable", CATEGORY_DHCP6_SERVER_POOLS, false, ipv6_rows,
                      std::size(ipv6_rows), false};

}  // namespace

extern "C" {

// `filter_ptr` is compared with pool names as a C string; null lets every pool through.
int parse_dhcp6_server(int num_space, const cJSON *dhcp6_server, const cJSON *vrf, config_print_cb print_func,
                       int category, void *cookie, void *filter_ptr, int *is_printed)
{
    REQUIRE_ARG(is_printed, "printed");
    return print_server_pools(TX_OUT(print_func, cookie), ipv6, num_space, dhcp6_server, vrf, category,
                              static_cast<const char *>(filter_ptr), is_printed);
}

int parse_dhcp6_server_global(int num_space, const cJSON *dhcp6_server, config_print_cb print_func, void *cookie,
                              int *is_printed)
{
    REQUIRE_ARG(is_printed, "printed");
    // Version 2 selects the IPv6 command word. The vendor printer sets `is_printed` itself, and
    // only when there is a vendor class to print.
    CALL(parse_dhcp_server_vendor(num_space, dhcp6_server, print_func, cookie, 2, is_printed),
         "can't parse dhcp6 server vendor\n");
    return 0;
}

}  // extern "C"
