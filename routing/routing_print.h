// What the printers of the routing protocols share: the readers of the keys
// that name processes and instances (a key that heads a block must be the
// name it stands for), the numbers printed unsigned, the address-family
// words, and the redistribution lines every process prints.
#pragma once

#include <string>
#include <string_view>

#include "core/keys.h"
#include "core/members.h"
#include "core/print.h"
#include "core/rows.h"

namespace tx {

// "WORD N" or "WORD N vrf NAME" from `first` on: the number and the VRF name
// (empty when the key has none; at most 31 characters).
struct NumberAndVrf {
    long long number = 0;
    std::string vrf;
};
bool read_vrf_tail(const KeyWords &words, int first, NumberAndVrf &res);

// An OSPF process key: "ospf N" or "ospf N vrf NAME".
bool parse_ospf_key(const char *key, NumberAndVrf &res);

// An IS-IS instance key: "isis NAME", NAME one word.
bool is_isis_key(const char *key);

// The member `key` printed with a "%u" format; absent prints nothing.
int print_u32(const Block &blk, const cJSON *parent, const char *key, const char *format);

// An address-family key, words joined by a hyphen ("ipv4-unicast"), as the
// command writes it: the first hyphen becomes a blank.
std::string family_words(const char *key);

// A key that heads "address-family %s": one of the families a BGP block opens.
bool is_family_key(const char *key);

// A route target ("65000:1", "10.0.0.1:1"): an AS number or an IPv4
// address, a colon and a number.
bool is_route_target(const char *key);

// A network line: "network PREFIX", or "network PREFIX area AREA" where the
// process puts each network into an area (OSPF).
enum class NetworkArea { no, yes };
bool is_network_key(const char *key, NetworkArea area);

// The members of "networks", each an object whose key is the whole network
// line; a key that is no network line is refused before anything is printed.
int print_networks(const Block &blk, const cJSON *process, NetworkArea area);

// "none" prints the "no" form, anything else names the algorithm.
int print_auth_algorithm(const Block &blk, const cJSON *node, const char *key);

// {"password": {"password": "..."}}: the encrypted key line, nothing without
// the inner text; `tested`: an outer member that is no object is a wrong type.
int print_password(const Block &blk, const cJSON *node, const char *format, bool tested);

}  // namespace tx
