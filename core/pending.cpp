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

// Called by the security section ("security"): antispam, firewall failover
// sync and intrusion prevention, each a call point that the printer takes over.
int parse_security_antispam_profiles(int, const cJSON *, const cJSON *, config_print_cb, void *)
{
    return 0;
}

int parse_security_conntracks(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

int parse_ips_policies(int, const cJSON *, config_print_cb, void *, int, void *)
{
    return 0;
}

int parse_ips(int, const cJSON *, config_print_cb, void *, int, void *)
{
    return 0;
}

int parse_ips_categories(int, config_print_cb, void *, const cJSON *, int, void *)
{
    return 0;
}

}  // extern "C"
