// Placeholders for the section printers that have not landed yet: each prints
// nothing and succeeds, so its step of the dispatcher finds nothing to print.
// A subsystem that lands deletes its placeholders here and exports the real
// printers; this list only shrinks.
#include <tarnix.h>

extern "C" {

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
