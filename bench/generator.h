// Synthetic configuration documents of a chosen size, for the benchmark.
//
// A document is built section by section: each entry of sections() adds its
// members to the root for the given scale. A subsystem that wants its own
// sections in the measured documents adds one entry (and, when it needs a
// size of its own, one field of Scale).
#pragma once

#include <cjson/cJSON.h>

#include <span>
#include <string>

namespace bench {

struct Scale {
    int ports = 1;          // Ethernet ports, at most the model's port count
    int subs_per_port = 0;  // sub-interfaces of each port
    int qinqs_per_sub = 0;  // QinQ sub-interfaces under each sub-interface
    int bridges = 0;        // bridges, each with its "ip-interfaces" entry (at most 65535)
    int cellular_profiles = 0;  // cellular profiles, each with two users in "ppp-users"
    int static_routes = 0;      // static routes of both IP versions
    int gre_tunnels = 500;      // GRE tunnels, numbered 1 up (at most 500)
    int subs_per_gre = 2;       // sub-interfaces of each GRE tunnel
    int vrrp_per_sub = 0;       // 1: every sub-interface has a VRRP group in "ip-interfaces"."vrrps"
    int access_lists = 0;       // IP access lists, each with entries_per_list entries
    int entries_per_list = 10;  // entries of each access list
    int network_groups = 0;     // object groups of networks, each with a range and three prefixes
    int dhcp_pools = 0;         // DHCP pools, each with two static leases and two options
    int ipsec_vpns = 0;         // IPsec VPNs, each with its IKE gateway (at most 65535)
    int firewall_rules = 0;     // rules of security zone pairs, 50 to a pair
    int nat_rules = 0;          // source NAT rules, 50 to a rule set
    int services = 1;           // 1: the system services (syslog, SNMP, NTP, DNS, host names, VRFs, tracks)
    int ppp_tunnels = 0;        // PPPoE, PPTP and L2TP client tunnels in turn, each with two users
    int vrf_pools = 0;          // DHCP and DHCPv6 pools each, over a tenth as many VRFs
    int qos_policies = 0;       // QoS policy maps, each with four classes
    int ospf_processes = 0;     // OSPF processes (at most 64), each with its areas
    int areas_per_process = 64;  // areas of each OSPF process (at most 256), a virtual link in each but the first
    int mpls = 0;               // 1: every "ip-interfaces" entry forwards MPLS and runs LDP
    int copies = 0;             // above 0: the example configuration replicated, instead of all the above
};

struct Section {
    const char *name;
    void (*add)(cJSON *root, const Scale &scale);
};

// The sections every document holds, in the order they are added.
std::span<const Section> sections();

// The whole document as JSON text, as a configuration file holds it.
std::string generate(const Scale &scale);

// `example`, a configuration's JSON text, with every list section holding
// its members `copies` times under renamed keys (replicate.cpp).
std::string replicate(const std::string &example, int copies);

}  // namespace bench
