// The IP settings of an interface found by its name: bridges and tunnels hold
// their own section of the document, not their "ip-interfaces" entry.
#include "interfaces/ip_by_name.h"

#include <memory>

#include "core/conversion.h"
#include "interfaces/ip_groups.h"

namespace tx {

IpIfaceIndex::IpIfaceIndex(const cJSON *root_json) : root_(root_json)
{
    ip_interfaces_ = cJSON_GetObjectItem(root_json, "ip-interfaces");
    if (!cJSON_IsObject(ip_interfaces_))
        return;
    ifaces_ = cJSON_GetObjectItem(ip_interfaces_, "ifaces");
    if (!cJSON_IsObject(ifaces_))
        return;
    for (const cJSON *iface = ifaces_->child; iface; iface = iface->next) {
        if (!cJSON_IsObject(iface)) {
            bad_member_ = iface;
            return;
        }
        by_name_.add(key_of(iface), iface);
    }
}

int IpIfaceIndex::print(int num_space, const char *iface_name, config_print_cb print_func, void *cookie,
                        const cJSON *root_json, int category, int *is_printed, const char *header,
                        int print_vrrp_version) const
{
    return print_entries(num_space, iface_name, nullptr, print_func, cookie, root_json, category, is_printed, header,
                         print_vrrp_version);
}

int IpIfaceIndex::print(int num_space, const char *iface_name, const iface_desc &desc, config_print_cb print_func,
                        void *cookie, const cJSON *root_json, int category, int *is_printed, const char *header,
                        int print_vrrp_version) const
{
    return print_entries(num_space, iface_name, &desc, print_func, cookie, root_json, category, is_printed, header,
                         print_vrrp_version);
}

int IpIfaceIndex::print_entries(int num_space, const char *iface_name, const iface_desc *desc,
                                config_print_cb print_func, void *cookie, const cJSON *root_json, int category,
                                int *is_printed, const char *header, int print_vrrp_version) const
{
    static constexpr const char *func = "parse_ip_interface";
    if (!iface_name) {
        ptr_is_null(func, __LINE__, "iface_name");
        return -1;
    }
    if (!ip_interfaces_)
        return 0;
    if (!cJSON_IsObject(ip_interfaces_)) {
        TX_LOG_IN(func, "unknown subelement type in 'interfaces' object(%d)\n", ip_interfaces_->type);
        return -1;
    }
    if (!ifaces_)
        return 0;
    if (!cJSON_IsObject(ifaces_)) {
        TX_LOG_IN(func, "unknown subelement type in 'interfaces' object(%d)\n", ifaces_->type);
        return -1;
    }
    const auto entries = by_name_.find(iface_name);
    // Every entry found carries the name as its key: it is parsed once for
    // all of them and both families (a name that fails is left to the
    // printers, which report it).
    iface_desc parsed = IFACE_DESC_PRESET;
    if (!desc && !entries.empty() && KVTconfig_iface_parse_desc(iface_name, &parsed) == 0)
        desc = &parsed;
    for (const cJSON *iface : entries) {
        const IpArgs args{num_space, iface, root_json, category, is_printed, header, nullptr, print_vrrp_version,
                          desc};
        CALL_IN(func, print_ip_interface(print_func, cookie, args), "can't print ip interface\n");
        CALL_IN(func, print_ipv6_interface(print_func, cookie, args), "can't print ipv6 interface\n");
    }
    // Every member is checked, also past the last entry of the name.
    if (bad_member_) {
        TX_LOG_IN(func, "unknown subelement type in 'ifaces' object(%d) - '%s'\n", bad_member_->type,
                  key_of(bad_member_));
        return -1;
    }
    return 0;
}

}  // namespace tx

namespace {

// Within a conversion every interface looked up by name (each tunnel, say)
// shares one index of its document.
tx::PerConversion<tx::IpIfaceIndex> ip_index;

}  // namespace

extern "C" int parse_ip_interface(int num_space, const char *iface_name, config_print_cb print_func, void *cookie,
                                  const cJSON *root_json, int category, int *is_printed, const char *header,
                                  int print_vrrp_version)
{
    if (!iface_name) {
        PTR_IS_NULL("iface_name");
        return -1;
    }
    std::unique_ptr<tx::IpIfaceIndex> own;
    const tx::IpIfaceIndex *index = &ip_index.of(root_json, own);
    return index->print(num_space, iface_name, print_func, cookie, root_json, category, is_printed, header,
                        print_vrrp_version);
}
