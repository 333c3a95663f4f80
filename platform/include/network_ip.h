/* Platform network library: IP addresses, prefixes, address ranges and
 * versions, parsed with inet_pton and written with inet_ntop. */
#ifndef NETWORK_IP_H
#define NETWORK_IP_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef int network_ip_version_t;
#define NETWORK_IP_VERSION_NONE 0
#define NETWORK_IP_VERSION_IP4 1
#define NETWORK_IP_VERSION_IP6 2

/* Buffer sizes that hold any text of the kind and its NUL. */
#define NETWORK_IP_ADDRESS_TEXT_SIZE 46
#define NETWORK_IP_PREFIX_TEXT_SIZE 50
#define NETWORK_IP_ADDRESS_RANGE_TEXT_SIZE 92

typedef struct network_ip_address {
    network_ip_version_t version;
    uint8_t bytes[16]; /* network byte order; IPv4 uses bytes[0..3] */
} network_ip_address_t;

typedef struct network_ip_prefix {
    network_ip_address_t address;
    uint8_t length; /* 0..32 or 0..128 */
} network_ip_prefix_t;
/* A route prefix has the prefix's layout, so either init serves both. */
typedef network_ip_prefix_t network_ip_prefix_route_t;

typedef struct network_ip_address_range {
    network_ip_address_t start;
    network_ip_address_t end;
} network_ip_address_range_t;

typedef struct network_ip_address_port {
    network_ip_address_t address;
    int32_t port;
} network_ip_address_port_t;

/* Parsers return 0, or -1 with the record untouched; writers return 0, or -1
 * with an empty buffer (when it has a byte) for an unparsed record or a
 * buffer too small for the text. Predicates answer exactly 1 or 0. */

/* Addresses: IPv4 dotted quad or any IPv6 text without a zone. */
void network_ip_address_init(network_ip_address_t *address);
int network_ip_parse_address(const char *text, network_ip_address_t *address);
/* 1 or 2 for an address text, else 0. */
network_ip_version_t network_ip_parse_address_version(const char *text);
/* -1, 0 or 1 by version, then bytes; -1 when a pointer is null. */
int network_ip_address_cmp(const network_ip_address_t *a, const network_ip_address_t *b);
int network_ip_address_lt(const network_ip_address_t *a, const network_ip_address_t *b);
int network_ip_address_mt(const network_ip_address_t *a, const network_ip_address_t *b);
int network_ip_stringize_address(const network_ip_address_t *address, char *buffer, size_t size);
/* The same text as network_ip_stringize_address, into the caller's buffer. */
int network_ip_stringize_address_static(const network_ip_address_t *address, char *buffer, size_t size);

/* "ADDR PORT": one blank, port 1..65535 in decimal. */
int network_ip_parse_address_port(const char *text, network_ip_address_port_t *record);

/* Versions. */
int network_ip_version_is_ip4(network_ip_version_t version);
int network_ip_version_is_ip6(network_ip_version_t version);
int network_ip_version_is_valid(network_ip_version_t version);
int network_ip_version_eq(network_ip_version_t a, network_ip_version_t b);
/* "ip" for IPv4, "ipv6" for IPv6, null for anything else. */
const char *network_ip_stringize_version_ip_compact(network_ip_version_t version);

/* Prefixes "ADDR/LEN"; host bits are kept as written. */
void network_ip_prefix_init(network_ip_prefix_t *prefix);
void network_ip_prefix_route_init(network_ip_prefix_route_t *prefix);
int network_ip_parse_prefix(const char *text, network_ip_prefix_t *prefix);
int network_ip_parse_prefix_route(const char *text, network_ip_prefix_route_t *prefix);
/* 1 or 2 for a text network_ip_parse_prefix accepts, else 0. */
network_ip_version_t network_ip_parse_prefix_version(const char *text);
int network_ip_prefix_is_ip4(const network_ip_prefix_t *prefix);
int network_ip_prefix_is_ip6(const network_ip_prefix_t *prefix);
/* The version, 0 for an unparsed record or null. */
network_ip_version_t network_ip_prefix_route_get_version(const network_ip_prefix_route_t *prefix);
/* -1, 0 or 1 by version, bytes, then length; -1 when a pointer is null. */
int network_ip_prefix_route_cmp(const network_ip_prefix_route_t *a, const network_ip_prefix_route_t *b);
int network_ip_stringize_prefix(const network_ip_prefix_t *prefix, char *buffer, size_t size);

/* Ranges "A-B" or a single address "A"; both ends of one version, in any order. */
void network_ip_address_range_init(network_ip_address_range_t *range);
int network_ip_address_range_parse(const char *text, network_ip_address_range_t *range);
int network_ip_address_range_is_ip4(const network_ip_address_range_t *range);
int network_ip_address_range_is_ip6(const network_ip_address_range_t *range);
/* "A-B", or "A" when both ends are equal. */
int network_ip_address_range_stringize(const network_ip_address_range_t *range, char *buffer, size_t size);

/* 1 for the port value that stands for any port (0). */
int network_ip_port_is_any(int port);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
