// The IP settings of an interface found by its name: bridges and tunnels hold
// their own section of the document, not their "ip-interfaces" entry.
#include "interfaces/ip_by_name.h"

#include <memory>
#include <utility>

#include "core/conversion.h"
#include "core/members.h"
#include "interfaces/ifaces_keys.h"
#include "interfaces/ip_groups.h"

namespace tx {

// Each early return leaves the later fields null and the index empty, and print_entries reads how
// far the constructor got from them: a null pointer means the member is absent, a non-null one of
// the wrong type is kept so that the lookup can report it.
IpIfaceIndex::Table::Table(const cJSON *root_json) : root(root_json)
{
    ip_interfaces = tx::find_member(root_json, "ip-interfaces");
    if (!cJSON_IsObject(ip_interfaces))
        return;
    ifaces = tx::find_member(ip_interfaces, "ifaces");
    if (!cJSON_IsObject(ifaces))
        return;
    // Sized once: growing would hash every key filed so far again.
    by_name.reserve(static_cast<std::size_t>(cJSON_GetArraySize(ifaces)));
    // The walk stops at the first member that is no object, so nothing after it is filed. With
    // members "a" (object), "b" (number) and "c" (object), only "a" is indexed and "b" becomes
    // bad_member; looking up "c" then prints nothing and ends in the failure for "b".
    for (const cJSON *iface = ifaces->child; iface; iface = iface->next) {
        if (!type_is(iface, cJSON_Object)) {
            bad_member = iface;
            return;
        }
        by_name.add(key_of(iface), iface);
    }
}

namespace {

// Within a conversion the table of its document, for every index built on it.
ConversionKept<std::shared_ptr<const IpIfaceIndex::Table>> kept;

// The table is matched to a document by the address of its root node alone, not by content.
// Callers get shared ownership, so replacing the kept table for another root leaves theirs intact.
std::shared_ptr<const IpIfaceIndex::Table> table_of(const cJSON *root_json)
{
    if (!in_conversion())
        return std::make_shared<const IpIfaceIndex::Table>(root_json);
    std::shared_ptr<const IpIfaceIndex::Table> &table = kept.kept();
    if (!table || table->source() != root_json)
        table = std::make_shared<const IpIfaceIndex::Table>(root_json);
    return table;
}

}  // namespace

// The new table belongs to this Fill alone until complete(), so a walk that gives up midway drops
// its partial table with the Fill. `expected` only sizes the index.
IpIfaceIndex::Fill::Fill(const cJSON *root_json, const cJSON *ifaces, std::size_t expected)
{
    if (!in_conversion() || !ifaces || (kept.current() && kept.current()->source() == root_json))
        return;
    const cJSON *ip_interfaces = tx::find_member(root_json, "ip-interfaces");
    // A document may repeat the "ifaces" key. If the walk runs over a different node than
    // find_member picks, its entries would differ from those of a table built by lookup, so no
    // fill starts.
    if (!cJSON_IsObject(ip_interfaces) || !cJSON_IsObject(ifaces) ||
        tx::find_member(ip_interfaces, "ifaces") != ifaces)
        return;
    table_ = std::make_shared<Table>(root_json, ip_interfaces, ifaces);
    table_->by_name.reserve(expected);
}

// Moving the table out leaves active() false, and add() must not be called afterwards because it
// dereferences table_. bad_member stays null, which holds only if the walk met nothing but
// objects.
void IpIfaceIndex::Fill::complete()
{
    if (table_)
        kept.kept() = std::move(table_);
}

IpIfaceIndex::IpIfaceIndex(const cJSON *root_json) : table_(table_of(root_json)) {}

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

// The order of checks decides the answer: a null name fails first, an absent section gives 0, and
// a section of the wrong type fails on every lookup, whether or not the name has an entry.
int IpIfaceIndex::print_entries(int num_space, const char *iface_name, const iface_desc *desc,
                                config_print_cb print_func, void *cookie, const cJSON *root_json, int category,
                                int *is_printed, const char *header, int print_vrrp_version) const
{
    static constexpr const char *func = "parse_ip_interface";
    if (!iface_name) {
        ptr_is_null(func, __LINE__, "iface_name");
        return -1;
    }
    const Table &t = *table_;
    if (!t.ip_interfaces)
        return 0;
    if (tx::member_object(func, "interfaces", t.ip_interfaces, tx::MemberKey::hidden))
        return -1;
    if (!t.ifaces)
        return 0;
    if (tx::member_object(func, "interfaces", t.ifaces, tx::MemberKey::hidden))
        return -1;
    const auto entries = t.by_name.find(iface_name);
    // Every entry found carries the name as its key: it is parsed once for
    // all of them and both families (a name that fails is left to the
    // printers, which report it).
    iface_desc parsed = IFACE_DESC_PRESET;
    // A name without entries is not parsed at all, so a malformed one causes no failure here.
    if (!desc && !entries.empty() && KVTconfig_iface_parse_desc(iface_name, &parsed) == 0)
        desc = &parsed;
    for (const cJSON *iface : entries) {
        const IpEntryFacts facts{desc ? *desc : parsed, entry_keys(iface)};
        // When the name did not parse, `facts` holds only the preset descriptor, so null is passed
        // in its place. Otherwise the printers borrow a pointer to this iteration's local and may
        // use it only during the two calls below.
        const IpArgs args{num_space, iface, root_json, category, is_printed, header, nullptr, print_vrrp_version,
                          desc ? &facts : nullptr};
        // Both families of one entry run back to back, because StaticAddrs::walked remembers just
        // the last entry walked, which lets the IPv6 printer reuse what the IPv4 one read.
        CALL_IN(func, print_ip_interface(print_func, cookie, args), "can't print ip interface\n");
        CALL_IN(func, print_ipv6_interface(print_func, cookie, args), "can't print ipv6 interface\n");
    }
    // Every member is checked, also past the last entry of the name.
    return t.bad_member ? unknown_subelement(func, "ifaces", t.bad_member) : 0;
}

}  // namespace tx

extern "C" int parse_ip_interface(int num_space, const char *iface_name, config_print_cb print_func, void *cookie,
                                  const cJSON *root_json, int category, int *is_printed, const char *header,
                                  int print_vrrp_version)
{
    if (!iface_name) {
        PTR_IS_NULL("iface_name");
        return -1;
    }
    REQUIRE_ARG(root_json, "root_json");
    // The index is a temporary: within a conversion it picks up the shared table, but outside one
    // each call indexes the whole section for a single name, so a caller with many names does
    // better to hold one IpIfaceIndex.
    return tx::IpIfaceIndex(root_json).print(num_space, iface_name, print_func, cookie, root_json, category,
                                             is_printed, header, print_vrrp_version);
}
