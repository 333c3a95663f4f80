// The object groups section: one kind after another in a fixed order, each
// group a block of its list, each kind closed by an empty line; which kinds
// and groups are printed is chosen once per call from the category.
#include <KVTfeatures.h>
#include <cJSON_ext.h>
#include <network_ip.h>

#include <algorithm>
#include <string_view>

#include "core/keys.h"
#include "core/members.h"
#include "security/object_groups.h"

namespace tx {

namespace {

// The kind bits of the selection mask.
enum : std::uint16_t {
    // This is a bit of its own, not the union of the others. A test for one kind must therefore
    // also accept this bit, as the lambda "visited" does in parse_object_groups.
    kind_all = 0x001,
    kind_services = 0x002,
    kind_networks = 0x004,
    kind_macs = 0x008,
    kind_address_ports = 0x010,
    kind_urls = 0x020,
    kind_applications = 0x040,
    kind_content_filters = 0x080,
    kind_emails = 0x100,
    // Each kind needs a distinct single bit, and those from 0x100 up are why the mask is wider
    // than eight bits.
    kind_domain_names = 0x400,
};

// Orders the links by the bytes of their names. Both nodes must hold a string, which names_group
// has ensured for everything put in the array.
int linked_objects_sort_cmp(const cJSON *a, const cJSON *b)
{
    return std::strcmp(a->valuestring, b->valuestring);
}

// Compares a group's name with a link in the same byte order as the sort. If the two orders
// differed, the binary search would miss names that are present.
int linked_objects_search_cmp(const char *group_key, const cJSON *element)
{
    return std::strcmp(group_key, element->valuestring);
}

// Turns the category into the one kind bit that the call may print. Route maps use network groups
// and the mDNS reflector uses URL groups, so those categories share the bit of the kind they refer
// to. An unlisted category fails and leaves the mask as it was.
int set_mask_object_groups_by_categorie(int category, linked_objects &linked)
{
    static constexpr struct {
        tx::Ids ids;
        std::uint16_t mask;
    } masks[] = {
        {{CATEGORY_ALL, CATEGORY_OBJECT_GROUPS}, kind_all},
        {{CATEGORY_ROUTE_MAPS, CATEGORY_OBJECT_GROUP_NETWORKS}, kind_networks},
        {{CATEGORY_OBJECT_GROUP_ADDRESS_PORTS}, kind_address_ports},
        {{CATEGORY_OBJECT_GROUP_APPLICATIONS}, kind_applications},
        {{CATEGORY_OBJECT_GROUP_MACS}, kind_macs},
        {{CATEGORY_OBJECT_GROUP_SERVICES}, kind_services},
        {{CATEGORY_OBJECT_GROUP_URLS, CATEGORY_MDNS_REFLECTOR}, kind_urls},
        {{CATEGORY_OBJECT_GROUP_CONTENT_FILTERS}, kind_content_filters},
        {{CATEGORY_OBJECT_GROUP_EMAILS}, kind_emails},
        {{CATEGORY_OBJECT_GROUP_DOMAIN_NAMES}, kind_domain_names},
    };
    for (const auto &entry : masks)
        if (entry.ids.has(category)) {
            linked.mask = entry.mask;
            return 0;
        }
    LOG_ERR("unknown categorie for object-group");
    return -1;
}

// Only string values name a group; any other "match-address" links nothing.
bool names_group(const cJSON *node)
{
    return cJSON_IsString(node) && node->valuestring;
}

// Collects the names that route maps or the mDNS reflector refer to, sorted for the search in
// object_group_is_linked. Other categories gather nothing, as their groups need no link. Finding
// no reference is a success with an empty list, which later selects no group.
int get_list_of_linked_objects(const cJSON *root_json, int category, linked_objects &linked)
{
    // There is no print function here because this step writes no configuration; the object serves
    // only the type check below.
    const Out out = TX_OUT(nullptr, nullptr);
    if (category == CATEGORY_ROUTE_MAPS) {
        const cJSON *rules = cJSON_GetObjectByPath(root_json, "routing", "route_map_rules", nullptr);
        if (!rules)
            return 0;
        if (tx::check_object(out, rules))
            return -1;
        // The rules are walked twice with the same test, first to count and then to fill, so the
        // array has exactly the room needed. Five rules of which three have a string
        // "match-address" give a count of 3 and three slots.
        std::uint32_t count = 0;
        for (const cJSON *rule = rules->child; rule; rule = rule->next)
            count += names_group(tx::find_member(rule, "match-address"));
        // Returning here avoids a calloc of zero elements, which may give null and would then be
        // reported as a failed allocation.
        if (count == 0)
            return 0;
        // The array owns its slots but not the nodes they point to. Those belong to the document,
        // which must stay alive and unchanged while the links are used.
        linked.linked_objects_array.reset(
            static_cast<const cJSON **>(std::calloc(count, sizeof(const cJSON *))));
        if (!linked.linked_objects_array) {
            PTR_IS_NULL("linked_objects->linked_objects_array");
            return -1;
        }
        // Rules that name the same group each add an entry. The duplicates are harmless, as the
        // search only asks whether a name occurs.
        for (const cJSON *rule = rules->child; rule; rule = rule->next)
            if (const cJSON *address = tx::find_member(rule, "match-address"); names_group(address))
                linked.linked_objects_array[linked.count++] = address;
    } else if (category == CATEGORY_MDNS_REFLECTOR) {
        // On a platform without the feature nothing is linked, and the call goes on to succeed
        // without output.
        if (!feature_is_supported("MDNS-REFLECTOR"))
            return 0;
        const cJSON *service = cJSON_GetObjectByPath(root_json, "interfaces", "mdns-reflector-services", nullptr);
        if (!names_group(service))
            return 0;
        // There is at most one service name, yet it goes into an array of one slot so that the
        // lookup is the same as for route maps.
        linked.linked_objects_array.reset(static_cast<const cJSON **>(std::calloc(1, sizeof(const cJSON *))));
        if (!linked.linked_objects_array) {
            PTR_IS_NULL("linked_objects->linked_objects_array");
            return -1;
        }
        linked.linked_objects_array[linked.count++] = service;
    }
    // The binary search relies on this order; a list of one or none is already sorted.
    if (linked.count > 1)
        std::sort(linked.linked_objects_array.get(), linked.linked_objects_array.get() + linked.count,
                  [](const cJSON *a, const cJSON *b) { return linked_objects_sort_cmp(a, b) < 0; });
    return 0;
}

// How a kind tests what it walks.
enum class Test { none, in_kind, at_once };

// What the key of a list member names: it is the object of the member's line.
enum class Member { name, port_range, mac, address_port };

// One row of what sets a simple kind apart, so that print_kind, print_group and print_group_list
// serve all of them. The flags keep differences in checks and log lines, so changing one alters
// which input a kind refuses or how it reports it.
struct Kind {
    const char *collection;
    std::uint16_t bit;
    int category;
    const char *func;         // the kind printer's name in log lines
    const char *word;         // "object-group <word> %s"
    const char *failure;      // the section's line after the kind failed
    // With at_once the section tests the collection before calling print_kind; with in_kind
    // print_kind does it after its cookie test. With none the collection's type is not tested on
    // either path.
    Test collection_test;
    bool group_tested;
    // A null here sends the group to the vendor printer instead of print_group_list, so the other
    // list fields are then unused.
    const char *list;         // the list key, null for content filters
    const char *list_line;    // "<list_line> %s" per member
    const char *list_func;    // where a wrong list is reported
    const char *list_failure; // the kind's line after its list failed, or null
    bool list_tested;
    bool members_tested;
    const char *member_container;  // what a member of the wrong type's line names; null: the bad-type line
    // Chooses how a description without text is treated: as a bad type when true, as a null when
    // false.
    bool description_tested;
    bool needs_cookie;
    Member member_key;
};

// The one row that names a member container, so a port range of the wrong type is reported as an
// unknown sub-element of "services". It also differs from the other rows in accepting a null
// cookie.
constexpr Kind services{"services", kind_services, CATEGORY_OBJECT_GROUP_SERVICES, "parse_object_group_services",
                        "service", "can't parse object group services", Test::in_kind, true, "portranges",
                        "port-range", "parse_object_group_services", nullptr, false, true,
                        "services", false, false,
                        Member::port_range};
constexpr Kind macs{"macs", kind_macs, CATEGORY_OBJECT_GROUP_MACS, "parse_object_group_macs", "mac",
                    "can't parse object group macs", Test::none, true, "addresses", "mac address",
                    "parse_object_group_macs", nullptr, true, true, nullptr, false, true, Member::mac};
constexpr Kind address_ports{"address-ports", kind_address_ports, CATEGORY_OBJECT_GROUP_ADDRESS_PORTS,
                             "parse_object_group_address_ports", "address-port",
                             "can't parse object group address-ports", Test::none, true, "pairs",
                             "address-port pair", "parse_object_group_address_ports", nullptr, true, true,
                             nullptr, false, true, Member::address_port};
// Here the list reports under a function name of its own, and a failed list adds a line before the
// section's failure line.
constexpr Kind applications{"applications", kind_applications, CATEGORY_OBJECT_GROUP_APPLICATIONS,
                            "parse_object_group_applications", "application",
                            "can't parse object group applications", Test::at_once, true, "apps", "application",
                            "parse_object_groups_apps", "can't parse object_groups_apps", true, false, nullptr,
                            true, true, Member::name};
// The only row without a list: the body of its groups comes from parse_object_groups_cf_vendors.
constexpr Kind content_filters{"content-filters", kind_content_filters, CATEGORY_OBJECT_GROUP_CONTENT_FILTERS,
                               "parse_object_group_content_filters", "content-filter",
                               "can't parse object group content-filters", Test::at_once, true, nullptr, nullptr,
                               nullptr, nullptr, false, false, nullptr, true, true, Member::name};
constexpr Kind emails{"emails", kind_emails, CATEGORY_OBJECT_GROUP_EMAILS, "parse_object_group_emails", "email",
                      "can't parse object group emails", Test::at_once, true, "entries", "email",
                      "parse_object_group_emails", nullptr, true, true, nullptr, true, true, Member::name};
// Only the collection and the description are tested for type here; group and member names still
// have to pass as words.
constexpr Kind domain_names{"domain-names", kind_domain_names, CATEGORY_OBJECT_GROUP_DOMAIN_NAMES,
                            "parse_object_group_domain_names", "domain-name",
                            "can't parse object group domain-names", Test::at_once, false, "entries", "domain",
                            "parse_object_group_domain_names", nullptr, false, false, nullptr, true, true,
                            Member::name};

// A port or a range of ports: "80", "8000-8080".
bool is_port_range(const char *key)
{
    // For "8000-8080" the hyphen is at 4, so the parts are "8000" and "8080", and both must lie in
    // 0 to 65535. For "80" no hyphen is found, the first part is the whole text and the second
    // test is skipped.
    const std::string_view text(key);
    const std::size_t hyphen = text.find('-');
    // The numbers themselves are not used: the scan is only a test, and the line later prints the
    // member's name as written.
    int first, last;
    return tx::scan_int(text.substr(0, hyphen), 0, 65535, first) &&
           (hyphen == std::string_view::npos || tx::scan_int(text.substr(hyphen + 1), 0, 65535, last));
}

// Tests a member's name before it is printed unquoted. Three forms return from inside the switch;
// a plain name leaves it and must be a single word.
bool member_has_form(Member form, const char *key)
{
    switch (form) {
    case Member::port_range: return is_port_range(key);
    case Member::mac: return tx::has_form(key, tx::Form::mac);
    case Member::address_port: {
        // The parsed pair is dropped, since only the success of the parse counts.
        network_ip_address_port_t pair;
        return network_ip_parse_address_port(key, &pair) == 0;
    }
    case Member::name: break;
    }
    return is_word(key);
}

// One list of a group: the member keys, one line each.
int print_group_list(const Kind &kind, int level, const cJSON *group, config_print_cb print_func, void *cookie)
{
    // Errors are logged under the list's function name, which for applications is not the name of
    // the kind's printer.
    const Out out{print_func, cookie, kind.list_func};
    const cJSON *list = tx::find_member(group, kind.list);
    if (!list)
        return 0;
    if (kind.list_tested && tx::check_object(out, list))
        return -1;
    for (const cJSON *member = list->child; member; member = member->next) {
        // The first member of the wrong type ends the list with the helper's own result, which
        // print_group then tells apart: 1 is passed on, other nonzero values become -1.
        if (kind.members_tested && !cJSON_IsObject(member)) {
            if (kind.member_container)
                return tx::unknown_subelement(out, kind.member_container, member);
            return tx::check_object(out, member);
        }
        // The name is checked before its line goes out, but the lines of earlier members have
        // already been printed when a later one fails.
        if (!member_has_form(kind.member_key, tx::key_of(member)))
            return bad_key(out, kind.list, member);
        TRY(PRINT(out, level, "%s %s", kind.list_line, member->string));
    }
    return 0;
}

// Prints one group as a block: header, description, then the list or the vendors, then "exit". The
// name is checked before the header, so a bad one opens no block.
int print_group(const Kind &kind, int num_space, const cJSON *group, const cJSON *object_group,
                config_print_cb print_func, void *cookie)
{
    const Out out{print_func, cookie, kind.func};
    if (kind.group_tested && tx::check_object(out, group))
        return -1;
    if (check_word_key(out, kind.collection, group))
        return -1;
    TRY(PRINT(out, num_space, "object-group %s %s", kind.word, group->string));
    TRY(tx::print_description(out, num_space + 1, group, "description",
                              kind.description_tested ? tx::NoText::bad_type : tx::NoText::null));
    if (kind.list) {
        const int rc = print_group_list(kind, num_space + 1, group, print_func, cookie);
        // A result of 1 goes up unchanged and without a log line. Any other nonzero result is
        // logged if the kind has a text for it, and is turned into -1.
        if (rc == 1)
            return 1;
        if (rc) {
            if (kind.list_failure)
                TX_LOG_IN(out.func, "%s", kind.list_failure);
            return -1;
        }
    } else {
        // The vendor printer gets the group's name and the whole "object-group" object, where list
        // kinds work from the group alone.
        const int rc = parse_object_groups_cf_vendors(num_space + 1, group->string, object_group, print_func, cookie);
        if (rc == 1)
            return 1;
        if (rc) {
            TX_LOG_AT(out.func, __LINE__, "can't parse object groups cf vendors");
            return -1;
        }
    }
    // Reached only when the body succeeded, so a failed group has no closing line.
    return PRINT(out, num_space, "exit");
}

// The groups of one simple kind, then the kind's empty line.
int print_kind(const Kind &kind, int num_space, const cJSON *collection, const cJSON *object_group,
               config_print_cb print_func, void *cookie, const linked_objects &linked, int category,
               const void *filter_ptr)
{
    const Out out{print_func, cookie, kind.func};
    // The kinds that need a cookie refuse a null one before looking at any group, so the refusal
    // does not depend on the selection.
    if (kind.needs_cookie && !cookie) {
        tx::ptr_is_null(kind.func, __LINE__, "cookie");
        return -1;
    }
    if (kind.collection_test == Test::in_kind && tx::check_object(out, collection))
        return -1;
    bool printed = false;
    for (const cJSON *group = collection->child; group; group = group->next) {
        // Groups that are not selected are passed over before any check, so a malformed one among
        // them does not fail the call.
        if (!object_group_selected(group, linked, category, kind.category, filter_ptr))
            continue;
        TRY(print_group(kind, num_space, group, object_group, print_func, cookie));
        printed = true;
    }
    // A kind whose groups were all filtered out leaves no empty line behind.
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

}  // namespace

// Tells whether the category lets a group through. It relies on both the mask and the sorted
// links, so those have to be set first.
int object_group_is_linked(const cJSON *group, const linked_objects &linked, int category)
{
    if (linked.mask == 0)
        return 0;
    // Only these two categories are limited to groups that something refers to; for the others
    // every group counts as linked.
    if (category != CATEGORY_ROUTE_MAPS && category != CATEGORY_MDNS_REFLECTOR)
        return 1;
    const char *key = tx::key_of(group);
    const cJSON **begin = linked.linked_objects_array.get();
    // No array means that no reference was found, so no group is printed for these categories.
    if (!begin)
        return 0;
    const cJSON **end = begin + linked.count;
    // The comparison is true while a link sorts before the key. With links "dmz", "lan" and "wan",
    // the key "lan" stops at "lan" and matches, while "guest" also stops at "lan" but differs.
    const cJSON **found = std::lower_bound(
        begin, end, key, [](const cJSON *element, const char *k) { return linked_objects_search_cmp(k, element) > 0; });
    // The end is tested first because a key after every link, such as "zone" in that example,
    // leaves nothing to dereference.
    return found != end && linked_objects_search_cmp(key, *found) == 0;
}

// The test shared by all kinds: a group must be linked and, where a filter applies, must carry the
// filter's name.
bool object_group_selected(const cJSON *group, const linked_objects &linked, int category, int kind_category,
                           const void *filter_ptr)
{
    if (!object_group_is_linked(group, linked, category))
        return false;
    // The filter is read as a terminated string and counts only when the category is the kind's
    // own. Under CATEGORY_ALL, or for route maps printing network groups, it is ignored and linked
    // groups pass whatever their name.
    if (category == kind_category && filter_ptr)
        return std::strcmp(tx::key_of(group), static_cast<const char *>(filter_ptr)) == 0;
    return true;
}

}  // namespace tx

extern "C" int parse_object_groups(int num_space, const cJSON *root_json, int category, config_print_cb print_func,
                                   void *cookie, void *filter_ptr)
{
    using namespace tx;
    REQUIRE_ARG(root_json, "root_json");
    const Out out = TX_OUT(print_func, cookie);
    linked_objects linked;
    // Links and mask are both settled before the first line is printed, so a failure in either
    // leaves no partial output.
    if (get_list_of_linked_objects(root_json, category, linked)) {
        LOG_ERR("get_list_of_linked_objects failed");
        return -1;
    }
    if (set_mask_object_groups_by_categorie(category, linked)) {
        LOG_ERR("set_mask_object_groups_by_categorie failed");
        return -1;
    }
    const cJSON *object_group;
    if (tx::get_object(out, root_json, "object-group", object_group, tx::Nl::yes))
        return -1;
    // A document without object groups is valid and prints nothing.
    if (!object_group)
        return 0;

    // For CATEGORY_OBJECT_GROUP_EMAILS the mask is 0x100: emails test against 0x101 and are
    // visited, macs test against 0x009 and are not. For CATEGORY_ALL the mask is 0x001, which
    // meets every test.
    const auto visited = [&](std::uint16_t bit) { return (linked.mask & (kind_all | bit)) != 0; };
    // Runs one table-driven kind. A kind that is not chosen or has no collection counts as
    // success, so the sequence below moves on to the next.
    const auto simple = [&](const Kind &kind) -> int {
        if (!visited(kind.bit))
            return 0;
        const cJSON *collection = tx::find_member(object_group, kind.collection);
        if (!collection)
            return 0;
        if (kind.collection_test == Test::at_once && tx::check_object(out, collection))
            return -1;
        CALL_IN("parse_object_groups",
                print_kind(kind, num_space, collection, object_group, print_func, cookie, linked, category, filter_ptr),
                "%s", kind.failure);
        return 0;
    };

    // The order of these steps is the order of the output and does not follow the document. A kind
    // that fails ends the sequence, with the output of earlier kinds already printed.
    TRY(simple(services));
    // Networks and URLs have printers of their own because each of their groups holds two lists,
    // which a Kind row cannot describe.
    if (visited(kind_networks))
        if (const cJSON *networks = tx::find_member(object_group, "networks"))
            CALL(parse_object_group_networks(num_space, networks, print_func, cookie, linked, category, filter_ptr),
                 "can't parse object group networks");
    TRY(simple(macs));
    TRY(simple(address_ports));
    if (visited(kind_urls))
        if (const cJSON *urls = tx::find_member(object_group, "urls")) {
            // The type is tested here because parse_object_group_urls walks the children without
            // testing the collection itself; the networks printer makes that test on its own.
            if (tx::check_object(out, urls))
                return -1;
            CALL(parse_object_group_urls(num_space, urls, print_func, cookie, linked, category, filter_ptr),
                 "can't parse object group urls");
        }
    TRY(simple(applications));
    TRY(simple(content_filters));
    TRY(simple(emails));
    TRY(simple(domain_names));
    return 0;
}
