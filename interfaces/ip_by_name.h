// The "ip-interfaces"."ifaces" entries of interfaces found by name, for the
// printers that look up many names in one call (every bridge, every tunnel):
// the section is indexed by key once, instead of scanned once per name.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/print.h"

namespace tx {

class IpIfaceIndex {
public:
    // Logs nothing: a section or member of the wrong type is reported by
    // print(), when a name is looked up, as parse_ip_interface reports it.
    explicit IpIfaceIndex(const cJSON *root_json);

    const cJSON *source() const { return root_; }

    // parse_ip_interface on the index: the IPv4 and IPv6 printers for every
    // entry keyed `iface_name` (a repeated key prints again), in document
    // order, and the failure of a member of the wrong type (after the
    // entries before it), under parse_ip_interface's name.
    int print(int num_space, const char *iface_name, config_print_cb print_func, void *cookie,
              const cJSON *root_json, int category, int *is_printed, const char *header,
              int print_vrrp_version) const;

private:
    const cJSON *root_;
    const cJSON *ip_interfaces_ = nullptr;
    const cJSON *ifaces_ = nullptr;
    const cJSON *bad_member_ = nullptr;  // the first member that is no object
    std::unordered_map<std::string_view, std::vector<const cJSON *>> by_name_;
};

}  // namespace tx
