// Groups that the IPv4 and the IPv6 printer of an interface's "ip-interfaces"
// entry both run, each for one family (ip_version 1 or 2).
#pragma once

#include "core/print.h"
#include "interfaces/ip_groups.h"

namespace tx {

// The OSPF interface group: "ospf" as "ip ospf ...", "ipv6-ospf" as "ipv6 ospf ...".
int print_ospf_interface(const IpInterface &ip, int ip_version);
// RIP for IPv4, RIPng for IPv6, from keys of the entry itself.
int print_rip_interface(const IpInterface &ip, int ip_version);
// The interface's VRRP groups of the family.
int print_vrrp_groups(const IpInterface &ip, int ip_version);
// The document holds a "vrrps" section (within a conversion, found once).
bool has_vrrps(const cJSON *root_json);
// The SLA responder: the block opens for the object even when it is empty.
int print_sla_responder(const IpInterface &ip, int ip_version);
int print_icmp(const IpInterface &ip, int ip_version);
// "tcp" for IPv4, "tcpv6" for IPv6.
int print_tcp(const IpInterface &ip, int ip_version);

}  // namespace tx
