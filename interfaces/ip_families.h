// Groups that the IPv4 and the IPv6 printer of an interface's "ip-interfaces"
// entry both run, each for one family (ip_version 1 or 2), and the small
// readers they share.
#pragma once

#include "core/print.h"
#include "interfaces/ip_groups.h"

namespace tx {

// An encrypted key, {"type", "password"}: 0 with both texts, or with both
// null when either member is missing; -1 after the line of a non-string.
int read_encrypted_key(const Out &out, const cJSON *key, const char *&type, const char *&password);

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

// The members of `key`, an object of objects whose member keys are what the
// lines print; `name` is how the log lines call the collection. Absent: 0.
template <class Each>
int for_each_keyed_member(const Out &out, const cJSON *parent, const char *key, const char *name, Each each)
{
    const cJSON *members = tx::find_member(parent, key);
    if (!members)
        return 0;
    if (!cJSON_IsObject(members)) {
        TX_LOG_IN(out.func, "bad type for string(array) value %s (%d)\n", key, members->type);
        return -1;
    }
    const cJSON *member;
    cJSON_ArrayForEach(member, members)
    {
        if (!cJSON_IsObject(member)) {
            TX_LOG_IN(out.func, "unknown subelement type in '%s' object(%d) - '%s'\n", name, member->type,
                      key_of(member));
            return -1;
        }
        TRY(each(member));
    }
    return 0;
}

}  // namespace tx
