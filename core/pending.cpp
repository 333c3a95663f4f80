// Placeholders for the section printers that have not landed yet: each prints
// nothing and succeeds, so its step of the dispatcher finds nothing to print.
// A subsystem that lands deletes its placeholders here and exports the real
// printers; this list only shrinks.
#include <tarnix.h>

extern "C" {

// "mpls": MPLS, LDP and L2VPN
int parse_mpls(int, const cJSON *, const cJSON *, config_print_cb, void *, int, int)
{
    return 0;
}

// "routing": protocols, key chains, prefix lists, route maps
int parse_routing(int, const cJSON *, const cJSON *, config_print_cb, void *, int, void *)
{
    return 0;
}

// "routing"."rip" and "ipv6_rip": the RIP block body
int parse_routing_rip(int, const cJSON *, const cJSON *, config_print_cb, void *, int, int)
{
    return 0;
}

// "sla": IP SLA
int parse_sla(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "http-proxy"
int parse_http_proxy(int, const cJSON *, config_print_cb, void *, int *)
{
    return 0;
}

// "access-lists": IP access lists
int parse_acls(int, const cJSON *, config_print_cb, void *, const cJSON *, int)
{
    return 0;
}

// "access-lists-mac": MAC access lists
int parse_acls_mac(int, const cJSON *, config_print_cb, void *, const cJSON *, int)
{
    return 0;
}

// "nat"."alg"
int parse_nat_alg(int, const cJSON *, config_print_cb, int, void *)
{
    return 0;
}

// "nat"."destination"
int parse_nat_des(int, const cJSON *, int, config_print_cb, void *)
{
    return 0;
}

// "nat"."source"
int parse_nat_so(int, const cJSON *, int, config_print_cb, void *)
{
    return 0;
}

// "netflow"
int parse_netflow(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// object groups
int parse_object_groups(int, const cJSON *, int, config_print_cb, void *, void *)
{
    return 0;
}

// "qos"
int parse_qos(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "security": security zones
int parse_security_zones(int, const cJSON *, int, config_print_cb, void *)
{
    return 0;
}

// "security" and "service": firewall, IPS, IKE, IPsec, remote access
int parse_security(int, const cJSON *, const cJSON *, const cJSON *, int, config_print_cb, void *, void *)
{
    return 0;
}

// "sflow"
int parse_sflow(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

}  // extern "C"
