// The layer-2 settings of an Ethernet port or a port-channel.
#include <KVTfeatures.h>

#include <cstring>
#include <string_view>

#include "core/members.h"
#include "core/print.h"
#include "core/rows.h"

namespace {

using tx::Read;
using tx::Row;

// The port modes of a row, as bits of a row's needs; a row of a mode the model lacks is ignored.
enum Mode : unsigned { general = 1, trunk = 2, access = 4 };

// Takes the row by value and returns the changed copy, which lets the tables below be built at
// compile time. Rows that are not wrapped keep the default needs of Row.
constexpr Row in_mode(Mode mode, Row row)
{
    row.needs = mode;
    return row;
}

// The range from tab to carriage return also covers newline, vertical tab and form feed, the set
// isspace has in the C locale, but without depending on the current locale.
constexpr bool is_blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// What sscanf(text, "<lead> %<max>s", word) reads: `lead` itself, any white
// space, then the next word, cut after `max` characters; false without one.
bool word_after(const char *text, std::string_view lead, size_t max, char *word)
{
    // The lead need not be followed by a blank: with lead "vlan", both "vlan 10" and "vlan10" give
    // "10". A text shorter than the lead differs at its terminator, so the pointer below is not
    // moved past the end.
    if (std::strncmp(text, lead.data(), lead.size()) != 0)
        return false;
    const char *p = text + lead.size();
    while (is_blank(*p))
        ++p;
    size_t length = 0;
    // The buffer must have room for max + 1 characters, since the terminator is written after up
    // to max copied ones.
    while (*p && !is_blank(*p) && length < max)
        word[length++] = *p++;
    word[length] = '\0';
    return length > 0;
}

// A list after its leading word, up to the next blank and cut to the buffer,
// printed alone: "vlan <list>" or "timeslots <list>".
int list_after(const tx::Block &blk, const cJSON *member, const Row &row, std::string_view lead, size_t max)
{
    // A member that is no usable text fails with -1, but a text without the lead or without a word
    // after it prints nothing and returns 0. For "vlan 10,20-30" the row's line receives
    // "10,20-30".
    const char *text;
    if (tx::check_text(blk.out(), member, text))
        return -1;
    // Holds the longest cut asked for below, 511 characters, and the terminator. A larger max
    // needs a larger buffer.
    char list[512];
    return word_after(text, lead, max, list) ? blk.line(__LINE__, row.on, static_cast<const char *>(list)) : 0;
}

// Has the signature a table row expects of its reader, and fixes the lead and the cut for
// list_after.
int vlan_list(const tx::Block &blk, const cJSON *member, const Row &row)
{
    return list_after(blk, member, row, "vlan", 511);
}

// Same path as vlan_list, with a cut at 63 characters.
int timeslots(const tx::Block &blk, const cJSON *member, const Row &row)
{
    return list_after(blk, member, row, "timeslots", 63);
}

// "disabled" prints the first line; "tagged" (for a trunk) or any other text
// (for a general port, printed with it) prints the second. The block opens before the
// text is compared, also for a text that prints nothing.
int auto_all(const tx::Block &blk, const cJSON *member, const Row &row, bool general_port)
{
    const char *text;
    if (tx::check_text(blk.out(), member, text))
        return -1;
    TRY(blk.open());
    if (std::strcmp(text, "disabled") == 0)
        return blk.line(__LINE__, row.on);
    // The second line of the general port's row has a %s for the text, so "untagged" ends the
    // command as "auto-all untagged". The trunk's line has no %s, so it is printed without an
    // argument.
    if (general_port)
        return blk.line(__LINE__, row.off, text);
    return std::strcmp(text, "tagged") == 0 ? blk.line(__LINE__, row.off) : 0;
}

// For the trunk, a text other than "disabled" and "tagged" prints no line and is no error.
int trunk_auto(const tx::Block &blk, const cJSON *member, const Row &row)
{
    return auto_all(blk, member, row, false);
}

// For the general port, a text other than "disabled" goes into the line as it stands.
int general_auto(const tx::Block &blk, const cJSON *member, const Row &row)
{
    return auto_all(blk, member, row, true);
}

// A row holds the key, the way its value is read and one or two lines to print. In the two
// auto-all rows the first line is the "no" form, because auto_all prints row.on for "disabled";
// swapping them would invert the setting.
constexpr Row rows[] = {
    {"protected-port", Read::toggle, "switchport protected-port", "no switchport protected-port"},
    {"community", Read::integer, "switchport community %d"},
    {"uplink", Read::text, "switchport protected %s"},
    {"default-vlan", Read::toggle, "switchport default-vlan tagged", "no switchport default-vlan tagged"},
    {"forbidden-default-vlan", Read::toggle, "switchport forbidden default-vlan",
     "no switchport forbidden default-vlan"},
    {"mode", Read::text, "switchport mode %s"},
    in_mode(general, {"pvid", Read::integer, "switchport general pvid %d"}),
    in_mode(trunk, {"trunk-native-vlan", Read::integer, "switchport trunk native-vlan %d"}),
    in_mode(access, {"access-vlan", Read::integer, "switchport access vlan %d"}),
    in_mode(general, {"ingress-filtering", Read::unless_false, "no switchport general ingress-filtering disable",
                      "switchport general ingress-filtering disable"}),
    in_mode(general, {"frame-types", Read::text, "switchport general acceptable-frame-type %s"}),
    in_mode(general, {"protocol", Read::text, "switchport dot1q ethertype egress stag %s"}),
    in_mode(trunk, {"trunk-allowed-vlans", vlan_list, "switchport trunk allowed vlan add %s"}),
    in_mode(trunk, {"trunk-auto-all", trunk_auto, "no switchport trunk allowed vlan auto-all",
                    "switchport trunk allowed vlan auto-all"}),
    in_mode(general, {"taggeds", vlan_list, "switchport general allowed vlan add %s tagged"}),
    in_mode(general, {"untaggeds", vlan_list, "switchport general allowed vlan add %s untagged"}),
    in_mode(general, {"general-auto-all", general_auto, "no switchport general allowed vlan auto-all",
                      "switchport general allowed vlan auto-all %s"}),
};

// After "mac-groups".
constexpr Row service_rows[] = {
    {"in-acl-mac", Read::text, "service-acl mac input %s"},
    {"out-acl-mac", Read::text, "service-acl mac output %s"},
    {"in-acl", Read::text, "service-acl ip input %s"},
    {"out-acl", Read::text, "service-acl ip output %s"},
    {"e1-slot", Read::integer, "switchport e1 slot %d"},
    {"e1-timeslots", timeslots, "switchport e1 timeslots %s"},
    {"e1-framing", Read::unless_false, "no switchport e1 unframed", "switchport e1 unframed"},
    {"e1-framing-crc4", Read::toggle, "switchport e1 framing crc4", "switchport e1 framing no-crc4"},
    {"e1-master", Read::unless_false, "switchport e1 clock source internal", "switchport e1 clock source line"},
    {"e1-linecode", Read::text, "switchport e1 linecode %s"},
    {"e1-crc", Read::integer, "switchport e1 crc %d"},
    {"e1-invert", Read::toggle, "switchport e1 invert data", "no switchport e1 invert data"},
};

// Prints the VLAN bound to each MAC group. The spelling of the command depends on the modes mask,
// so this cannot be a plain table row.
int print_mac_groups(const tx::Block &blk, const cJSON *switchport, unsigned modes)
{
    const tx::Out &out = blk.out();
    const cJSON *groups;
    if (tx::get_object(out, switchport, "mac-groups", groups))
        return -1;
    const cJSON *group;
    cJSON_ArrayForEach(group, groups)
    {
        if (tx::check_object(out, group) || tx::check_word_key(out, "mac-groups", group))
            return -1;
        // A group without a VLAN is skipped before the block is opened, so it leaves no trace.
        const cJSON *vlan = tx::find_member(group, "vlan");
        if (!vlan)
            continue;
        int vlan_id;
        if (tx::read_int(out, vlan, vlan_id))
            return -1;
        // The block opens before the spelling is chosen, so a group with a VLAN opens it even on a
        // model that has neither form.
        TRY(blk.open());
        // General mode wins when both forms are available; the software feature is asked for only
        // without it.
        if (modes & general)
            TRY(BLINE(blk, "switchport general macs-group %s vlan %d", group->string, vlan_id));
        else if (feature_is_supported("SW-MAC-GROUPS-SOFTWARE"))
            TRY(BLINE(blk, "switchport macs-group %s vlan %d", group->string, vlan_id));
    }
    return 0;
}

}  // namespace

// Prints the port settings in three parts that share one block: the main table, the MAC groups,
// then the service table. The table is split because the MAC group lines stand between the two
// halves. The is_printed, header and outer_printed pointers belong to the caller and are handed to
// the block.
extern "C" int parse_switchport(int num_space, const cJSON *switchport, config_print_cb print_func, void *cookie,
                                int *is_printed, const char *header, int *outer_printed)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(switchport, "switch_port_json");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(cookie, "cookie");
    // Collects the port modes of the model as bits. General and trunk without access give 1 | 2 =
    // 3, so the "access-vlan" row, which needs 4, is left out.
    unsigned modes = 0;
    if (feature_is_supported("SW-PORT-MODE-GENERAL"))
        modes |= general;
    if (feature_is_supported("SW-PORT-MODE-TRUNK"))
        modes |= trunk;
    if (feature_is_supported("SW-PORT-MODE-ACCESS"))
        modes |= access;
    // Checked before the block exists, so a node of the wrong type fails without printing a
    // header.
    if (tx::member_object(out, "interfaces", switchport, tx::MemberKey::hidden))
        return -1;
    const tx::ValueBlock blk(out, num_space, is_printed, header, outer_printed);
    blk.level_rule();
    TRY(tx::print_rows(blk, switchport, rows, modes));
    TRY(print_mac_groups(blk, switchport, modes));
    // No row of this table is tied to a port mode; the mask is passed because print_rows takes
    // one.
    return tx::print_rows(blk, switchport, service_rows, modes);
}
