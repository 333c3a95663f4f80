// The "ip-interfaces"."ifaces" entries of interfaces found by name, for the
// printers that look up many names in one call (every bridge, every tunnel):
// the section is indexed by key once, instead of scanned once per name.
#pragma once

#include <KVTconfig.h>

#include <memory>

#include "core/print.h"
#include "interfaces/key_index.h"

namespace tx {

class IpIfaceIndex {
public:
    // Logs nothing: a section or member of the wrong type is reported by
    // print(), when a name is looked up, as parse_ip_interface reports it.
    // Within a conversion every index of its document shares one table
    // (bridges, tunnels and parse_ip_interface alike).
    explicit IpIfaceIndex(const cJSON *root_json);

    // parse_ip_interface on the index: the IPv4 and IPv6 printers for every
    // entry keyed `iface_name` (a repeated key prints again), in document
    // order, and the failure of a member of the wrong type (after the
    // entries before it), under parse_ip_interface's name.
    int print(int num_space, const char *iface_name, config_print_cb print_func, void *cookie,
              const cJSON *root_json, int category, int *is_printed, const char *header,
              int print_vrrp_version) const;
    // The same for a caller that has parsed the name already (`desc`, as
    // KVTconfig_iface_parse_desc gave it), so that the printers need not.
    int print(int num_space, const char *iface_name, const iface_desc &desc, config_print_cb print_func,
              void *cookie, const cJSON *root_json, int category, int *is_printed, const char *header,
              int print_vrrp_version) const;

    // The entries of one document by name.
    struct Table {
        explicit Table(const cJSON *root_json);
        const cJSON *source() const { return root; }

        const cJSON *root;
        const cJSON *ip_interfaces = nullptr;
        const cJSON *ifaces = nullptr;
        const cJSON *bad_member = nullptr;  // the first member that is no object
        KeyIndex<const cJSON *> by_name;
    };

private:
    // Shared: a table replaced by another document's stays alive for the indexes that hold it.
    std::shared_ptr<const Table> table_;

    int print_entries(int num_space, const char *iface_name, const iface_desc *desc, config_print_cb print_func,
                      void *cookie, const cJSON *root_json, int category, int *is_printed, const char *header,
                      int print_vrrp_version) const;
};

}  // namespace tx
