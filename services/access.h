// The printers of the access section's parts: the users, the AAA server
// lists and their profiles, and the access lines. Each returns 0, 1 when the
// callback asked to stop, or -1 after its own log line; `printed` is the
// section's flag, which they only ever set.
#pragma once

#include <network_ip.h>
#include <tarnix.h>

#include "core/print.h"

namespace tx::access {

int parse_access_users(int num_space, const cJSON *users, config_print_cb print_func, void *cookie, int *printed);

// `filter_ptr` (a server key, or null) selects one server in categories 55
// and 165; `in_profile`: a profile lists its member servers, one host line each.
int parse_access_radius_servers(int num_space, const cJSON *servers, int category, config_print_cb print_func,
                                void *cookie, const char *filter_ptr, int in_profile, int *printed);
int parse_access_das_servers(int num_space, const cJSON *servers, int category, config_print_cb print_func,
                             void *cookie, int in_profile, int *printed);
int parse_access_tacacs_servers(int num_space, const cJSON *servers, int category, config_print_cb print_func,
                                void *cookie, int *printed);
int parse_access_ldap_servers(int num_space, const cJSON *servers, int category, config_print_cb print_func,
                              void *cookie, int *printed);
int parse_access_ldap_server_global(int num_space, const cJSON *global, config_print_cb print_func, void *cookie,
                                    int *printed);

int parse_access_radius_profiles(int num_space, const cJSON *profiles, int category, config_print_cb print_func,
                                 void *cookie, int *printed);
int parse_access_das_profiles(int num_space, const cJSON *profiles, int category, config_print_cb print_func,
                              void *cookie, int *printed);
// Its blocks do not count for the empty line of their group.
int parse_access_ldap_profiles(int num_space, const cJSON *profiles, config_print_cb print_func, void *cookie);

int parse_access_lines(int num_space, const cJSON *lines, config_print_cb print_func, void *cookie, int *printed);

// A server key: the address (at most 45 characters), optionally one blank
// and a VRF name (at most 31). `version` orders the servers; 0 when the
// address is no IP address.
struct ServerKey {
    const cJSON *node = nullptr;
    char address[46] = {};
    char vrf[32] = {};
    int fields = 0;
    network_ip_address_t ip = {};
};

// The members of a server list, at most `capacity` of them, each an object
// with a key that splits: sorted by IP version, VRF and address. 0 with
// `count` set, or -1 after the line of what was wrong.
constexpr int server_capacity = 8;
int collect_servers(const tx::Out &out, const cJSON *servers, const char *list_name, ServerKey (&list)[server_capacity],
                    int &count);

}  // namespace tx::access
