// The layer-2 settings of an Ethernet port or a port-channel.
#include <KVTfeatures.h>

#include <cstring>
#include <iterator>
#include <string_view>

#include "core/print.h"

namespace {

// The port modes a row needs; a row of a mode the model lacks is ignored.
enum class Mode { any, general, trunk, access };

// Tells print_row how to check a member and which of the row's two lines to print. A new value
// needs its own case there, or its rows end with -1.
enum class Read {
    on_true,      // JSON true prints the first line, any other value the second
    on_false,     // JSON false prints the first line, any other value the second
    integer,      // a 32-bit integer
    text,         // a string
    vlan_list,    // "vlan <list>", printed with the list alone
    timeslots,    // "timeslots <list>", printed with the list alone
    trunk_auto,   // "disabled" / "tagged" / anything else: no line
    general_auto, // "disabled" / any other text is printed
};

// One member and the lines it can give. The formats must fit the way of reading: %d for an
// integer, %s for a text or a list, and no argument for the two boolean kinds.
struct Row {
    const char *key;
    Mode mode;
    Read read;
    const char *first;
    // Needed by on_true, on_false, trunk_auto and general_auto, which choose between two lines.
    // The other kinds do not read it and leave it null.
    const char *second = nullptr;
};

// The order of the table is the order of the output. A member that is absent prints nothing, not
// even its negative line: "protected-port" has to be there as false to give "no switchport
// protected-port".
constexpr Row rows[] = {
    {"protected-port", Mode::any, Read::on_true, "switchport protected-port", "no switchport protected-port"},
    {"community", Mode::any, Read::integer, "switchport community %d"},
    {"uplink", Mode::any, Read::text, "switchport protected %s"},
    {"default-vlan", Mode::any, Read::on_true, "switchport default-vlan tagged", "no switchport default-vlan tagged"},
    {"forbidden-default-vlan", Mode::any, Read::on_true, "switchport forbidden default-vlan",
     "no switchport forbidden default-vlan"},
    {"mode", Mode::any, Read::text, "switchport mode %s"},
    {"pvid", Mode::general, Read::integer, "switchport general pvid %d"},
    {"trunk-native-vlan", Mode::trunk, Read::integer, "switchport trunk native-vlan %d"},
    {"access-vlan", Mode::access, Read::integer, "switchport access vlan %d"},
    {"ingress-filtering", Mode::general, Read::on_false, "switchport general ingress-filtering disable",
     "no switchport general ingress-filtering disable"},
    {"frame-types", Mode::general, Read::text, "switchport general acceptable-frame-type %s"},
    {"protocol", Mode::general, Read::text, "switchport dot1q ethertype egress stag %s"},
    {"trunk-allowed-vlans", Mode::trunk, Read::vlan_list, "switchport trunk allowed vlan add %s"},
    {"trunk-auto-all", Mode::trunk, Read::trunk_auto, "no switchport trunk allowed vlan auto-all",
     "switchport trunk allowed vlan auto-all"},
    {"taggeds", Mode::general, Read::vlan_list, "switchport general allowed vlan add %s tagged"},
    {"untaggeds", Mode::general, Read::vlan_list, "switchport general allowed vlan add %s untagged"},
    {"general-auto-all", Mode::general, Read::general_auto, "no switchport general allowed vlan auto-all",
     "switchport general allowed vlan auto-all %s"},
};

// After "mac-groups".
constexpr Row service_rows[] = {
    {"in-acl-mac", Mode::any, Read::text, "service-acl mac input %s"},
    {"out-acl-mac", Mode::any, Read::text, "service-acl mac output %s"},
    {"in-acl", Mode::any, Read::text, "service-acl ip input %s"},
    {"out-acl", Mode::any, Read::text, "service-acl ip output %s"},
    {"e1-slot", Mode::any, Read::integer, "switchport e1 slot %d"},
    {"e1-timeslots", Mode::any, Read::timeslots, "switchport e1 timeslots %s"},
    {"e1-framing", Mode::any, Read::on_false, "switchport e1 unframed", "no switchport e1 unframed"},
    {"e1-framing-crc4", Mode::any, Read::on_true, "switchport e1 framing crc4", "switchport e1 framing no-crc4"},
    {"e1-master", Mode::any, Read::on_false, "switchport e1 clock source line", "switchport e1 clock source internal"},
    {"e1-linecode", Mode::any, Read::text, "switchport e1 linecode %s"},
    {"e1-crc", Mode::any, Read::integer, "switchport e1 crc %d"},
    {"e1-invert", Mode::any, Read::on_true, "switchport e1 invert data", "no switchport e1 invert data"},
};

// The model's answers for the three port modes, asked once for each switchport and then used for
// all of its rows.
struct Modes {
    bool general, trunk, access;

    bool has(Mode mode) const
    {
        // On a model with trunk mode alone, "trunk-native-vlan" passes, "pvid" and "access-vlan"
        // do not, and a row marked any passes regardless.
        return mode == Mode::any || (mode == Mode::general && general) || (mode == Mode::trunk && trunk) ||
               (mode == Mode::access && access);
    }
};

// The range runs from tab to carriage return and takes in line feed, vertical tab and form feed.
// With the space these are the blanks that sscanf skips in the C locale.
constexpr bool is_blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// What sscanf(text, "<lead> %<max>s", word) reads: `lead` itself, any white
// space, then the next word, cut after `max` characters; false without one.
bool word_after(const char *text, std::string_view lead, size_t max, char *word)
{
    // The lead must stand at the very start: " vlan 10", with a blank before it, does not match.
    if (std::strncmp(text, lead.data(), lead.size()) != 0)
        return false;
    const char *p = text + lead.size();
    // The white space may also be missing, as in sscanf: "vlan10" and "vlan  10" both give "10".
    while (is_blank(*p))
        ++p;
    size_t length = 0;
    // The word ends at the next blank, at the end of the text or after max characters: "vlan 2-5,7
    // x" gives "2-5,7". The terminator comes on top, so the caller's buffer needs max + 1
    // characters.
    while (*p && !is_blank(*p) && length < max)
        word[length++] = *p++;
    word[length] = '\0';
    return length > 0;
}

// Expects a node that is present; print_rows leaves out absent members before it calls.
int print_row(const tx::Block &blk, const cJSON *node, const Row &row)
{
    const tx::Out &out = blk.out();
    const char *text = nullptr;
    switch (row.read) {
    case Read::on_true:
        return blk.line(__LINE__, cJSON_IsTrue(node) ? row.first : row.second);
    case Read::on_false:
        // Not on_true with its lines swapped: a value that is no boolean takes the second line
        // under both kinds. For "e1-master", false gives "clock source line", while true, a number
        // or a string gives "clock source internal".
        return blk.line(__LINE__, cJSON_IsFalse(node) ? row.first : row.second);
    case Read::integer: {
        int value;
        if (tx::read_int(out, node, value))
            return -1;
        return blk.line(__LINE__, row.first, value);
    }
    case Read::text:
        if (tx::check_text(out, node, text))
            return -1;
        return blk.line(__LINE__, row.first, text);
    case Read::vlan_list:
    case Read::timeslots: {
        if (tx::check_text(out, node, text))
            return -1;
        // The list after its leading word, up to the next blank and cut to the buffer.
        char list[512];
        // The limits are 511 characters for VLANs and 63 for timeslots. The larger one leaves
        // exactly one place in the buffer for the terminator, so neither can grow without the
        // buffer.
        const bool found = row.read == Read::vlan_list ? word_after(text, "vlan", 511, list)
                                                       : word_after(text, "timeslots", 63, list);
        // A text without the expected leading word, or with nothing after it, prints no line and
        // still counts as success.
        return found ? blk.line(__LINE__, row.first, static_cast<const char *>(list)) : 0;
    }
    case Read::trunk_auto:
    case Read::general_auto:
        if (tx::check_text(out, node, text))
            return -1;
        // The block opens before the text is compared, also for a text that prints nothing.
        TRY(blk.open());
        // Both kinds share the negative line for "disabled" and part ways after it. The text
        // "tagged" gives "switchport general allowed vlan auto-all tagged" for the general kind
        // and "switchport trunk allowed vlan auto-all" for the trunk kind.
        if (std::strcmp(text, "disabled") == 0)
            return blk.line(__LINE__, row.first);
        if (row.read == Read::general_auto)
            return blk.line(__LINE__, row.second, text);
        return std::strcmp(text, "tagged") == 0 ? blk.line(__LINE__, row.second) : 0;
    }
    // Reached only by a value of Read that has no case above, since every case returns.
    return -1;
}

// The rows are a half-open range, so one loop serves both tables. The mode is tested before the
// member is looked up: a member of a mode the model lacks is not type-checked and cannot fail the
// call.
int print_rows(const tx::Block &blk, const cJSON *switchport, const Modes &modes, const Row *begin, const Row *end)
{
    for (const Row *row = begin; row != end; ++row)
        if (modes.has(row->mode))
            if (const cJSON *node = tx::find_member(switchport, row->key))
                TRY(print_row(blk, node, *row));
    return 0;
}

int print_mac_groups(const tx::Block &blk, const cJSON *switchport, const Modes &modes)
{
    const tx::Out &out = blk.out();
    const cJSON *groups;
    if (tx::get_object(out, switchport, "mac-groups", groups))
        return -1;
    const cJSON *group;
    cJSON_ArrayForEach(group, groups)
    {
        // The group's name is its key and is printed as one word of the line, so the key is
        // checked along with the type before either is used.
        if (tx::check_object(out, group) || tx::check_word_key(out, "mac-groups", group))
            return -1;
        const cJSON *vlan = tx::find_member(group, "vlan");
        // A group without a VLAN is passed over and the walk goes on with the next one.
        if (!vlan)
            continue;
        int vlan_id;
        if (tx::read_int(out, vlan, vlan_id))
            return -1;
        // Opened before the form of the line is chosen, so a model with neither general mode nor
        // software MAC groups opens the block here without printing a line for the group.
        TRY(blk.open());
        // General mode decides the wording, and the other feature is asked only without it. Group
        // "voice" on VLAN 20 gives "switchport general macs-group voice vlan 20" in the first case
        // and "switchport macs-group voice vlan 20" in the second.
        if (modes.general)
            TRY(BLINE(blk, "switchport general macs-group %s vlan %d", group->string, vlan_id));
        else if (feature_is_supported("SW-MAC-GROUPS-SOFTWARE"))
            TRY(BLINE(blk, "switchport macs-group %s vlan %d", group->string, vlan_id));
    }
    return 0;
}

}  // namespace

// The port-channel printer hands this function to by_value as a callback, so a change to its
// parameters has to be made on that side too.
extern "C" int parse_switchport(int num_space, const cJSON *switchport, config_print_cb print_func, void *cookie,
                                int *is_printed, const char *header, int *outer_printed)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(switchport, "switch_port_json");
    REQUIRE_ARG(print_func, "print_func");
    REQUIRE_ARG(cookie, "cookie");
    Modes modes;
    modes.general = feature_is_supported("SW-PORT-MODE-GENERAL");
    modes.trunk = feature_is_supported("SW-PORT-MODE-TRUNK");
    modes.access = feature_is_supported("SW-PORT-MODE-ACCESS");
    // Tested here, ahead of the block, so that a wrong type logs its cJSON type number and ends
    // the call before anything is opened.
    if (!cJSON_IsObject(switchport)) {
        LOG_ERR("unknown subelement type in 'interfaces' object(%d)\n", switchport->type);
        return -1;
    }
    const tx::ValueBlock blk(out, num_space, is_printed, header, outer_printed);
    blk.level_rule();
    TRY(print_rows(blk, switchport, modes, std::begin(rows), std::end(rows)));
    // The MAC groups need a loop of their own over named members, which a table row cannot
    // express. That is why the rows are split into two tables, with this call between them to keep
    // the order of the output.
    TRY(print_mac_groups(blk, switchport, modes));
    return print_rows(blk, switchport, modes, std::begin(service_rows), std::end(service_rows));
}
