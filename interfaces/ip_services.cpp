// The service groups of an interface's "ip-interfaces" entry: DHCP helper
// addresses, the SLA responder, the NAT proxy-ARP pool, ICMP, ARP and TCP
// settings, the mDNS reflector, subscriber control and the intrusion
// prevention mode. The SLA responder, ICMP and TCP serve both families.
#include <cstring>

#include "core/keys.h"
#include "core/members.h"
#include "core/print.h"
#include "core/rows.h"
#include "interfaces/ip_families.h"
#include "interfaces/ip_groups.h"

namespace {

using tx::IpInterface;
using tx::Read;
using tx::Row;

// Each row pairs a member's key with how to read it and the line to print, so the format has to
// fit the read kind: an integer row needs one %d, and a boolean row gives its "no" form as a
// second string. A "cisco-port" of 5000 becomes "ip sla responder cisco port 5000".
constexpr Row sla_responder_rows[] = {
    {"cisco-port", Read::integer, "ip sla responder cisco port %d"},
    {"quarn-port", Read::integer, "ip sla responder quarn port %d"},
    {"cisco-enable", Read::boolean, "ip sla responder cisco", "no ip sla responder cisco"},
    {"quarn-enable", Read::boolean, "ip sla responder quarn", "no ip sla responder quarn"},
};

// These keys sit in the same "sla-responder" object as the IPv4 ones and differ only by name,
// which is how one object serves both families without either printing the other's lines.
constexpr Row ipv6_sla_responder_rows[] = {
    {"quarn-ipv6-port", Read::integer, "ipv6 sla responder quarn port %d"},
    {"quarn-ipv6-enable", Read::boolean, "ipv6 sla responder quarn", "no ipv6 sla responder quarn"},
};

// The steps name themselves in their log lines; the block is already open.
int parse_interfaces_ip_sla_responder(int num_space, config_print_cb print_func, void *cookie,
                                      const cJSON *sla_responder)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    // This Block is given a level but no header, so it cannot open the interface's block itself;
    // print_sla_responder must have done that already.
    return tx::print_rows(tx::Block(out, &num_space), sla_responder, sla_responder_rows);
}

int parse_interfaces_ipv6_sla_responder(int num_space, config_print_cb print_func, void *cookie,
                                        const cJSON *sla_responder)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    return tx::print_rows(tx::Block(out, &num_space), sla_responder, ipv6_sla_responder_rows);
}

// ICMP is on unless switched off: only JSON false selects the "no" form.
constexpr Row icmp_rows[] = {
    {"unreachable", Read::unless_false, "ip unreachables", "no ip unreachables"},
    {"redirect", Read::unless_false, "ip redirects", "no ip redirects"},
};

// The "-v6" keys are read from the same "icmp" object as the IPv4 rows.
constexpr Row icmpv6_rows[] = {
    {"unreachable-v6", Read::unless_false, "ipv6 unreachables", "no ipv6 unreachables"},
    {"redirect-v6", Read::unless_false, "ipv6 redirects", "no ipv6 redirects"},
};

constexpr Row arp_rows[] = {
    {"reachable-time", Read::any_integer, "ip arp reachable-time %d"},
    {"inspection", Read::toggle, "ip arp inspection", "no ip arp inspection"},
};

}  // namespace

namespace tx {

// An ip_version of 2 selects IPv6 and any other value IPv4. An entry without "sla-responder"
// prints nothing and leaves the block unopened, while one that has it opens the block even if it
// holds only the other family's keys.
int print_sla_responder(const IpInterface &ip, int ip_version)
{
    const Out &out = ip.blk.out();
    const cJSON *sla_responder;
    if (get_object(out, ip.iface_json, "sla-responder", sla_responder))
        return -1;
    if (!sla_responder)
        return 0;
    // Opening comes before the step, which knows only a level and could not print the interface's
    // header.
    TRY(ip.blk.open());
    // Both steps share one signature, so a single call below serves either family.
    const auto step = ip_version == 2 ? parse_interfaces_ipv6_sla_responder : parse_interfaces_ip_sla_responder;
    CALL_IN(out.func, step(ip.blk.level(), out.print_func, out.cookie, sla_responder),
            "can't parse interfaces ip sla responder\n");
    return 0;
}

int print_icmp(const IpInterface &ip, int ip_version)
{
    const cJSON *icmp;
    if (get_object(ip.blk.out(), ip.iface_json, "icmp", icmp))
        return -1;
    // Both tables must keep the same number of rows: std::span takes the array's length into its
    // type, and the two arms of the conditional need one common type. A third row in just one
    // table would not compile.
    return print_rows(ip.blk, icmp, ip_version == 2 ? std::span(icmpv6_rows) : std::span(icmp_rows));
}

// Unlike ICMP and the SLA responder, TCP keeps each family in an object of its own, "tcp" or
// "tcpv6", with the same "adjust-mss" key in both.
int print_tcp(const IpInterface &ip, int ip_version)
{
    const bool ip6 = ip_version == 2;
    const cJSON *tcp;
    if (get_object(ip.blk.out(), ip.iface_json, ip6 ? "tcpv6" : "tcp", tcp))
        return -1;
    return ip.blk.any_integer(tcp, "adjust-mss", ip6 ? "ipv6 tcp adjust-mss %d" : "ip tcp adjust-mss %d");
}

// Prints the helper addresses first, then the VRRP group and the gateway address, stopping at the
// first failure.
int print_ip_interface_helpers(const IpInterface &ip)
{
    const Block &blk = ip.blk;
    const auto helper_line = [&](const cJSON *helper) {
        if (check_key_form(blk.out(), "helper-addrs", helper, Form::ipv4))
            return -1;
        return BLINE(blk, "ip helper-address %s", helper->string);
    };
    TRY(for_each_keyed_member(blk.out(), find_member(ip.iface_json, "helper-addrs"), "helper-addrs", "helper-addrs",
                              helper_line));
    TRY(blk.any_integer(ip.iface_json, "helper-addr-vrrp-group", "ip helper-address vrrp-group %d"));
    return blk.text(ip.iface_json, "helper-addr-gateway-ip", "ip helper-address gateway-ip %s");
}

int print_ip_interface_sla_responder(const IpInterface &ip)
{
    return print_sla_responder(ip, 1);
}

int print_ip_interface_nat_proxy_arp_pool(const IpInterface &ip)
{
    return ip.blk.text(ip.iface_json, "nat-proxy-arp-pool", "ip nat proxy-arp %s");
}

int print_ip_interface_icmp(const IpInterface &ip)
{
    return print_icmp(ip, 1);
}

int print_ip_interface_arp(const IpInterface &ip)
{
    const cJSON *arp;
    if (get_object(ip.blk.out(), ip.iface_json, "arp", arp))
        return -1;
    return print_rows(ip.blk, arp, arp_rows);
}

int print_ip_interface_tcp(const IpInterface &ip)
{
    return print_tcp(ip, 1);
}

int print_ip_interface_mdns_reflector(const IpInterface &ip)
{
    return ip.blk.boolean(ip.iface_json, "mdns-reflector", "ip mdns-reflector", "no ip mdns-reflector");
}

// The word "any" is reserved here: it selects the form without an object group, so a group of that
// name cannot be referred to. The location and the application filter are printed whether or not a
// group is given.
int print_ip_interface_bras(const IpInterface &ip)
{
    const Block &blk = ip.blk;
    const char *group;
    if (get_string(blk.out(), ip.iface_json, "bras-object-group-name", group))
        return -1;
    // The null test guards strcmp when the name is absent. The match is exact, so "Any" would be
    // printed as an object group.
    if (group && std::strcmp(group, "any") == 0)
        TRY(BLINE(blk, "service-subscriber-control any"));
    else if (group)
        TRY(BLINE(blk, "service-subscriber-control object-group %s", group));
    TRY(blk.text(ip.iface_json, "location", "location %s"));
    return blk.text(ip.iface_json, "bras-apps-filter", "subscriber-control application-filter %s");
}

int print_ip_interface_ips_mode(const IpInterface &ip)
{
    return ip.blk.text(ip.iface_json, "ips-mode", "service-ips %s");
}

}  // namespace tx
