// The "ip-interfaces"."ifaces" entries of interfaces found by name, for the
// printers that look up many names in one call (every bridge, every tunnel):
// the section is indexed by key once, instead of scanned once per name.
#pragma once

#include <KVTconfig.h>

#include <memory>

#include "core/print.h"
#include "core/key_index.h"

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
        // Empty, for a Fill to file the entries into.
        Table(const cJSON *root_json, const cJSON *section, const cJSON *entries)
            : root(root_json), ip_interfaces(section), ifaces(entries)
        {
        }
        const cJSON *source() const { return root; }

        const cJSON *root;
        const cJSON *ip_interfaces = nullptr;
        const cJSON *ifaces = nullptr;
        const cJSON *bad_member = nullptr;  // the first member that is no object
        KeyIndex<const cJSON *> by_name;
    };

    // Within a conversion, the table filled by a walk over every member of
    // "ifaces" that the conversion makes anyway (the interface dispatcher's):
    // the entries and their keys are at hand there, and the table needs no
    // walk of its own. The walk hands each member in document order; the
    // table is kept only when the walk reached the end, all members being
    // objects (a table of a section with a wrong member is built as ever).
    class Fill {
    public:
        // No fill outside a conversion, once the conversion holds a table of
        // the document, or where the nodes are not the ones a table reads.
        Fill(const cJSON *root_json, const cJSON *ifaces, std::size_t expected);
        bool active() const { return table_ != nullptr; }
        void add(const cJSON *member, const HashedKey &key)
        {
            table_->by_name.add(key, member);
        }
        void complete();

    private:
        std::shared_ptr<Table> table_;
    };

private:
    // Shared: a table replaced by another document's stays alive for the indexes that hold it.
    std::shared_ptr<const Table> table_;

    int print_entries(int num_space, const char *iface_name, const iface_desc *desc, config_print_cb print_func,
                      void *cookie, const cJSON *root_json, int category, int *is_printed, const char *header,
                      int print_vrrp_version) const;
};

}  // namespace tx
