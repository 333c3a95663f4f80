// The IP settings of an interface found by its name: bridges and tunnels hold
// their own section of the document, not their "ip-interfaces" entry.
#include <cstring>

#include "core/print.h"

extern "C" int parse_ip_interface(int num_space, const char *iface_name, config_print_cb print_func, void *cookie,
                                  const cJSON *root_json, int category, int *is_printed, const char *header,
                                  int print_vrrp_version)
{
    if (!iface_name) {
        PTR_IS_NULL("iface_name");
        return -1;
    }
    const cJSON *ip_interfaces = cJSON_GetObjectItem(root_json, "ip-interfaces");
    if (!ip_interfaces)
        return 0;
    if (!cJSON_IsObject(ip_interfaces)) {
        LOG_ERR("unknown subelement type in 'interfaces' object(%d)\n", ip_interfaces->type);
        return -1;
    }
    const cJSON *ifaces = cJSON_GetObjectItem(ip_interfaces, "ifaces");
    if (!ifaces)
        return 0;
    if (!cJSON_IsObject(ifaces)) {
        LOG_ERR("unknown subelement type in 'interfaces' object(%d)\n", ifaces->type);
        return -1;
    }
    // Every member is checked, and a repeated key prints again.
    const cJSON *iface;
    cJSON_ArrayForEach(iface, ifaces)
    {
        if (!cJSON_IsObject(iface)) {
            LOG_ERR("unknown subelement type in 'ifaces' object(%d) - '%s'\n", iface->type, tx::key_of(iface));
            return -1;
        }
        if (std::strcmp(iface->string, iface_name) != 0)
            continue;
        CALL(print_ip_interface(num_space, iface, root_json, print_func, cookie, category, is_printed, header,
                                nullptr, print_vrrp_version),
             "can't print ip interface\n");
        CALL(print_ipv6_interface(num_space, iface, root_json, print_func, cookie, category, is_printed, header,
                                  nullptr, print_vrrp_version),
             "can't print ipv6 interface\n");
    }
    return 0;
}
