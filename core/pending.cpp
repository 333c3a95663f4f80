// Placeholders for the section printers that have not landed yet: each prints
// nothing and succeeds, so its step of the dispatcher finds nothing to print.
// A subsystem that lands deletes its placeholders here and exports the real
// printers; this list only shrinks.
#include <tarnix.h>

extern "C" {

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

// "archive"
int parse_archive(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "cluster"
int parse_cluster(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "content-provider"
int parse_content_provider(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "crypto-pki"."server"
int parse_crypto_pki_server(int, const cJSON *, config_print_cb, int, void *)
{
    return 0;
}

// "crypto-pki"."trustpoints"
int parse_crypto_pki_trustpoints(int, const cJSON *, config_print_cb, int, void *, void *)
{
    return 0;
}

// "crypto-sync"
int parse_crypto_sync(int, const cJSON *, config_print_cb, void *, int)
{
    return 0;
}

// "failovers"
int parse_failovers(int, const cJSON *, config_print_cb, void *, void *)
{
    return 0;
}

// "mailserver-domains"
int parse_mailserver_domains(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "mailservers"
int parse_mailservers(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "schedulers"
int parse_schedulers(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "tftp-servers"
int parse_tftp_servers(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "zabbixes": Zabbix agents
int parse_zabbix_agents(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

// "zabbix-proxies": Zabbix proxies
int parse_zabbix_proxies(int, const cJSON *, config_print_cb, void *)
{
    return 0;
}

}  // extern "C"
