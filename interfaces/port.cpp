// The block of one Ethernet port: its own settings, the groups it shares with
// other interface kinds, its IP settings and the closing "exit". The
// dispatcher offers every port slot of the model, configured or not, so the
// block opens lazily and an unconfigured port prints nothing.
#include <KVTconfig.h>
#include <KVTfeatures.h>

#include <cstring>

#include "core/members.h"
#include "core/print.h"
#include "interfaces/iface_block.h"

namespace {

// The keys of the port node its rows read, found in one pass over it: a port
// holds a dozen of them, and looking each of the table's keys up would scan
// it once per key.
enum key : size_t {
    vrf_instance,
    track_id,
    shutdown,
    description,
    mac_address,
    mac_address_auto,
    // One object read for two rows: its "filter" makes the service-bypass line, and its neighbor,
    // source address and timeout make the automatic MAC line.
    bypass,
    port_mode,
    speed,
    // Read only together with speed; it has no row of its own.
    duplex,
    internal_usage_vlan,
    mtu,
    snmp_trap_link_status_disable,
    channel_group,
    channel_mode,
    lacp_prio,
    lacp_timeout,
    spanning_tree,
    security_zone,
    firewall_disable,
    netflow_enable,
    netflow_direction,
    sflow_enable,
    load_average,
    history_statistic,
    switchport,
    bridge_group,
    bridge_group_tagged,
    backup,
    monitor,
    wan,
    ipv6_wan,
    lldp,
    qos,
    port_security,
    alarm_rx_util_high,
    alarm_tx_util_high,
    rmon_ether_stats_index,
    rmon_ether_stats_owner,
    // Counts the names above and sizes both key_table and the Members lookup, so a new key goes
    // before it and gets its row in the table.
    keys
};

// The quoted spelling is what is looked for in the port node. It mixes hyphens and underscores
// ("lacp-prio" but "channel_group"), so it can't be derived from the enumerator and has to be kept
// exactly.
constexpr tx::KeyTable<keys> key_table{{
    {vrf_instance, "vrf-instance"},
    {track_id, "track-id"},
    {shutdown, "shutdown"},
    {description, "description"},
    {mac_address, "mac-address"},
    {mac_address_auto, "mac-address-auto"},
    {bypass, "bypass"},
    {port_mode, "port-mode"},
    {speed, "speed"},
    {duplex, "duplex"},
    {internal_usage_vlan, "internal_usage_vlan"},
    {mtu, "mtu"},
    {snmp_trap_link_status_disable, "snmp-trap-link-status-disable"},
    {channel_group, "channel_group"},
    {channel_mode, "channel_mode"},
    {lacp_prio, "lacp-prio"},
    {lacp_timeout, "lacp-timeout"},
    {spanning_tree, "spanning-tree"},
    {security_zone, "security-zone"},
    {firewall_disable, "firewall_disable"},
    {netflow_enable, "netflow_enable"},
    {netflow_direction, "netflow_direction"},
    {sflow_enable, "sflow_enable"},
    {load_average, "load-average"},
    {history_statistic, "history-statistic"},
    {switchport, "switchport"},
    {bridge_group, "bridge-group"},
    {bridge_group_tagged, "bridge_group_tagged"},
    {backup, "backup"},
    {monitor, "monitor"},
    {wan, "wan"},
    {ipv6_wan, "ipv6_wan"},
    {lldp, "lldp"},
    {qos, "qos"},
    {port_security, "port-security"},
    {alarm_rx_util_high, "alarm-rx-util-high"},
    {alarm_tx_util_high, "alarm-tx-util-high"},
    {rmon_ether_stats_index, "rmon-ether-stats-index"},
    {rmon_ether_stats_owner, "rmon-ether-stats-owner"},
}};

// The categories that select every row of the port's own settings.
constexpr tx::Ids port_categories{tx::range(0, 8)};

// One call's block and arguments. Log lines name the exported printer.
struct Port {
    // The out, state, blk and m members are references to locals of parse_phy_iface, so a Port
    // must not outlive that call.
    const tx::Out &out;
    // Holds the level, the header text and the is_printed flag. The shared printers get these too,
    // so that whichever prints first can open the block and the others know it is open.
    tx::BlockState &state;
    const tx::Block &blk;
    // Null when the port has IP settings only; then neither print_port_settings nor
    // print_port_groups runs.
    const cJSON *iface;
    const cJSON *ip_iface;
    const cJSON *root_json;
    int category;
    // May be null; close_block tests it before writing.
    int *outer_printed;
    int print_vrrp_version;
    // Identifies the port where there is no node to name it: the VRRP printer and print_vrrp_only
    // work from it.
    iface_desc desc;
    const tx::Members<keys> &m;  // of `iface`

    // A row of the port's settings: the port categories, or one of the row's own ids.
    template <class... Id>
    bool selects(Id... ids) const
    {
        // With no ids the fold over || is false, so selects() admits the port categories alone,
        // while selects(CATEGORY_LACP) admits those and LACP.
        return port_categories.has(category) || ((category == ids) || ...);
    }

    const char *func() const { return out.func; }
    config_print_cb print_func() const { return out.print_func; }
    void *cookie() const { return out.cookie; }
};

// An object member whose printer follows: absent gives null, a wrong type -1.
int tested_object(const Port &port, key id, const cJSON *&node)
{
    // A return of 0 covers both an absent member and a good object, so the node still has to be
    // tested for null before it is used.
    node = port.m[id];
    return tx::object_of(port.out, node);
}

// The key is only a switch; the words of the line come from the bypass object. A switch that is
// absent or false prints nothing, but one that is on without a bypass or a neighbor in it is an
// error, since the command can't be written without the neighbor.
int print_mac_address_auto(const Port &port)
{
    if (!cJSON_IsTrue(port.m[mac_address_auto]))
        return 0;
    // The new local is already in scope in its own initializer and hides the enumerator of the
    // same name, hence key::bypass. The lldp and qos lookups further down do the same.
    const cJSON *bypass = port.m[key::bypass];
    if (!bypass) {
        TX_LOG_IN(port.func(), "bypass is NULL with mac-address auto enabled\n");
        return -1;
    }
    const cJSON *neighbor_node = tx::find_member(bypass, "neighbor");
    if (!neighbor_node) {
        TX_LOG_IN(port.func(), "neighbor in bypass is NULL\n");
        return -1;
    }
    const char *neighbor, *source = nullptr;
    if (tx::check_text(port.out, neighbor_node, neighbor) || tx::get_string(port.out, bypass, "source-address", source))
        return -1;
    const cJSON *timeout = tx::find_member(bypass, "timeout");
    // Has a meaning only when timeout is present; the cases below test the node, not the number,
    // so a timeout of 0 is still printed.
    int seconds;
    if (tx::read_int(port.out, timeout, seconds))
        return -1;
    const tx::Block &blk = port.blk;
    // The case with both options has to come first, since each later test relies on the earlier
    // ones having returned. With neighbor "p2", no source address and a timeout of 30, the first
    // two are passed over and the line is "mac-address auto neighbor p2 timeout 30".
    if (source && timeout)
        return BLINE(blk, "mac-address auto neighbor %s source-address %s timeout %d", neighbor, source, seconds);
    if (source)
        return BLINE(blk, "mac-address auto neighbor %s source-address %s", neighbor, source);
    if (timeout)
        return BLINE(blk, "mac-address auto neighbor %s timeout %d", neighbor, seconds);
    return BLINE(blk, "mac-address auto neighbor %s", neighbor);
}

// "speed" with "duplex": only the two slow speeds name their duplex.
int print_speed(const Port &port)
{
    // Both nodes are fetched before the locals speed and duplex are declared, because those names
    // then hide the enumerators.
    const cJSON *speed_node = port.m[speed];
    const cJSON *duplex_node = port.m[duplex];
    // Both keys must be there, even for a speed whose line doesn't mention the duplex.
    if (!speed_node || !duplex_node)
        return 0;
    const char *speed, *duplex;
    if (tx::check_text(port.out, speed_node, speed))
        return -1;
    // "1000M" ends here as "speed 1000M" and its duplex is not read as text; "100M" with "full"
    // goes on to give "speed 100M full-duplex".
    if (std::strcmp(speed, "10M") != 0 && std::strcmp(speed, "100M") != 0)
        return BLINE(port.blk, "speed %s", speed);
    if (tx::check_text(port.out, duplex_node, duplex))
        return -1;
    return BLINE(port.blk, "speed %s %s-duplex", speed, duplex);
}

int print_channel_group(const Port &port)
{
    const cJSON *group = port.m[channel_group];
    if (!group)
        return 0;
    int number;
    if (tx::read_int(port.out, group, number))
        return -1;
    // The presence of channel_mode decides, not its value: group 3 gives "channel-group 3 mode
    // auto" with the key and "channel-group 3 mode on" without it.
    if (port.m[channel_mode])
        return BLINE(port.blk, "channel-group %d mode auto", number);
    return BLINE(port.blk, "channel-group %d mode on", number);
}

int print_stp(const Port &port)
{
    const cJSON *stp = port.m[spanning_tree];
    if (!stp)
        return 0;
    if (tx::member_object(port.out, "interfaces", stp, tx::MemberKey::hidden))
        return -1;
    // The level goes in by address here, so a change the printer makes to it reaches the port
    // directly and no level_rule call follows, unlike in print_by_value.
    CALL_IN(port.func(),
            parse_interface_stp(&port.state.level, stp, port.print_func(), port.cookie(), &port.state.is_printed,
                                port.state.header, port.outer_printed),
            "can't parse interface stp\n");
    return 0;
}

int print_bridge_group(const Port &port)
{
    const cJSON *group = port.m[bridge_group];
    if (!group)
        return 0;
    const cJSON *tagged = port.m[bridge_group_tagged];
    int number, tagged_value;
    if (tx::read_int(port.out, group, number) || tx::read_int(port.out, tagged, tagged_value))
        return -1;
    // The node is tested first because tagged_value counts only when the key exists. Group 5 with
    // a tagged value of 1 gives "bridge-group 5 tagged"; with 0 or no key it gives "bridge-group
    // 5".
    return BLINE(port.blk, "bridge-group %d%s", number, tagged && tagged_value != 0 ? " tagged" : "");
}

// The printers of the port's own settings that take the level by value open
// the block on their own copy of it; the port's later lines keep below the
// header through the level rule.
using ValuePrinter = int (*)(int, const cJSON *, config_print_cb, void *, int *, const char *, int *);

// Runs one printer that shares the ValuePrinter signature on the member `id`, and turns its result
// into the port's own: 0 on success or an absent member, 1 passed through, -1 for the rest.
int print_by_value(const Port &port, ValuePrinter printer, key id, const char *failure)
{
    const cJSON *node = port.m[id];
    if (!node)
        return 0;
    const int rc = printer(port.state.level, node, port.print_func(), port.cookie(), &port.state.is_printed,
                           port.state.header, port.outer_printed);
    // A result of 1 goes up unchanged and without a log line; only the other nonzero results are
    // treated as failures here.
    if (rc == 1)
        return 1;
    if (rc != 0) {
        // A null text means that no line is logged here, as for the switchport row.
        if (failure)
            TX_LOG_IN(port.func(), "%s", failure);
        return -1;
    }
    // Needed after a printer that had only a copy of the level, before the next row uses the
    // port's own. The functions below that pass the level by value make the same call.
    port.blk.level_rule();
    return 0;
}

// Rows 1 to 26 of the port's settings.
int print_port_settings(const Port &port)
{
    const tx::Block &blk = port.blk;
    const tx::Members<keys> &m = port.m;
    tx::BlockState &state = port.state;
    if (port.selects(CATEGORY_VRF))
        TRY(tx::text_row(blk, m[vrf_instance], "ip vrf forwarding %s"));
    // Tracking reads more than its own key, so it is given the whole port node beside the track-id
    // member.
    if (port.selects(CATEGORY_TRACKING))
        CALL_IN(port.func(),
                tx::tracking_rows(&state.level, port.iface, m[track_id], port.print_func(), port.cookie(),
                                  &state.is_printed, state.header, port.outer_printed),
                "tracking parsing error\n");
    if (port.selects()) {
        TRY(tx::toggle_row(blk, m[shutdown], "shutdown", "no shutdown"));
        TRY(tx::description_row(blk, m[key::description]));
        TRY(tx::text_row(blk, m[mac_address], "mac-address %s"));
        TRY(print_mac_address_auto(port));
        // The filter sits inside the bypass object, so this row names the inner key as well as the
        // node.
        TRY(blk.text(m[bypass], "filter", "service-bypass filter %s"));
        TRY(tx::text_row(blk, m[port_mode], "mode %s"));
        TRY(print_speed(port));
        if (feature_is_supported("INTERNAL-USAGE-VLAN"))
            TRY(tx::any_integer_row(blk, m[internal_usage_vlan], "ip internal-usage-vlan %d"));
        TRY(tx::any_integer_row(blk, m[mtu], "mtu %d"));
        // The key says "disable", so the words are swapped against the other toggles: true prints
        // the "no" form.
        TRY(tx::toggle_row(blk, m[snmp_trap_link_status_disable], "no snmp trap link-status", "snmp trap link-status"));
    }
    if (port.selects(CATEGORY_LACP)) {
        TRY(print_channel_group(port));
        TRY(tx::integer_row(blk, m[lacp_prio], "lacp port-priority %d"));
        TRY(tx::text_row(blk, m[lacp_timeout], "lacp timeout %s"));
    }
    // Either of the two spanning-tree features is enough for the row.
    if (port.selects(CATEGORY_SPANNING_TREE) &&
        (feature_is_supported("SPANNING-TREE-GLOBAL") || feature_is_supported("SPANNING-TREE-BRIDGE")))
        TRY(print_stp(port));
    if (port.selects(CATEGORY_SECURITY, CATEGORY_SECURITY_ZONES))
        TRY(tx::text_row(blk, m[security_zone], "security-zone %s"));
    if (port.selects(CATEGORY_SECURITY))
        TRY(tx::toggle_row(blk, m[firewall_disable], "ip firewall disable", "no ip firewall disable"));
    if (port.selects(CATEGORY_SECURITY, CATEGORY_NETFLOW))
        CALL_IN(port.func(),
                tx::netflow_rows(&state.level, m[netflow_enable], m[netflow_direction], port.print_func(),
                                 port.cookie(), &state.is_printed, state.header, port.outer_printed),
                "can't parse netflow_export\n");
    if (port.selects(CATEGORY_SECURITY, CATEGORY_SFLOW) && feature_is_supported("SFLOW"))
        TRY(tx::toggle_row(blk, m[sflow_enable], "ip sflow export", "no ip sflow export"));
    // Same condition as the first group, but these lines belong after the LACP, spanning-tree and
    // security ones; merging the two groups would reorder the output.
    if (port.selects()) {
        TRY(tx::any_integer_row(blk, m[load_average], "load-average %d"));
        TRY(tx::toggle_row(blk, m[history_statistic], "history statistics", "no history statistics"));
        TRY(print_by_value(port, parse_switchport, switchport, nullptr));
    }
    if (port.selects(CATEGORY_BRIDGES))
        TRY(print_bridge_group(port));
    if (port.selects(CATEGORY_BACKUP) && feature_is_supported("DUAL-HOMING"))
        TRY(print_by_value(port, parse_backup, backup, "can't parse backup\n"));
    if (port.selects(CATEGORY_PORT_MONITOR))
        TRY(print_by_value(port, parse_monitor, monitor, "can't parse monitor\n"));
    return 0;
}

// Both IP families, or for the VRRP category the port's groups alone.
int print_port_ip(const Port &port)
{
    tx::BlockState &state = port.state;
    if (port.ip_iface) {
        // Gathered once and handed to both the IPv4 and the IPv6 printer through args.
        tx::IpEntryFacts facts;
        const tx::IpArgs args{state.level,        port.ip_iface,    port.root_json,
                              port.category,      &state.is_printed, state.header,
                              port.outer_printed, port.print_vrrp_version,
                              tx::find_ip_facts(port.ip_iface, facts)};
        CALL_IN(port.func(), tx::print_ip_interface(port.print_func(), port.cookie(), args),
                "can't print ip interface\n");
        CALL_IN(port.func(), tx::print_ipv6_interface(port.print_func(), port.cookie(), args),
                "can't print ipv6 interface\n");
        port.blk.level_rule();
        return 0;
    }
    // Without an IP node the port has no addresses to print, but the VRRP printer works from
    // root_json and the port's descriptor, so it can still be asked.
    if (port.category != CATEGORY_VRRP)
        return 0;
    for (int ip_version = 1; ip_version <= 2; ++ip_version) {
        CALL_IN(port.func(),
                print_ip_interface_vrrps(state.level, port.print_func(), port.root_json, port.cookie(), port.category,
                                         port.desc, ip_version, &state.is_printed, state.header,
                                         port.print_vrrp_version),
                "can't print vrrp for interface\n");
        // Runs after each version, so the second pass starts from the level settled after the
        // first.
        port.blk.level_rule();
    }
    return 0;
}

// Serves both WAN objects: the type is 0 for "wan" and 1 for "ipv6_wan", and the failure text
// tells them apart in the log.
int print_wan(const Port &port, key id, int type, const char *failure)
{
    const cJSON *wan;
    if (tested_object(port, id, wan))
        return -1;
    if (!wan)
        return 0;
    tx::BlockState &state = port.state;
    // The failure text goes through "%s", so it is never itself taken as a format string.
    CALL_IN(port.func(),
            parse_interface_wan(state.level, wan, port.print_func(), port.cookie(), &state.is_printed, state.header,
                                type, port.outer_printed),
            "%s", failure);
    port.blk.level_rule();
    return 0;
}

// One function for both directions: the caller looks up the alarm node and passes the matching
// word, "rx" or "tx", on to the printer.
int print_util_alarm(const Port &port, const cJSON *alarm, const char *direction, const char *failure)
{
    if (!alarm)
        return 0;
    tx::BlockState &state = port.state;
    CALL_IN(port.func(),
            parse_interface_util_alarm(state.level, alarm, port.print_func(), port.cookie(), &state.is_printed,
                                       state.header, direction, port.outer_printed),
            "%s", failure);
    port.blk.level_rule();
    return 0;
}

int print_rmon(const Port &port)
{
    const cJSON *index = port.m[rmon_ether_stats_index];
    // The type is tested before valueint is used below; an absent index passes this test and then
    // ends the row quietly.
    if (tx::number_of(port.out, index))
        return -1;
    if (!index)
        return 0;
    // The block opens before the owner is looked up.
    TRY(port.blk.open());
    const char *owner;
    if (tx::string_of(port.out, port.m[rmon_ether_stats_owner], owner))
        return -1;
    // An index without an owner is a failure, not a shorter line, because the command is written
    // with both.
    if (!owner) {
        TX_LOG_IN(port.func(), "can't parse ether_stats_owner\n");
        return -1;
    }
    // The quoted form belongs to this object, which therefore has to live until the line is
    // printed; a null get() means there is no text to print.
    const tx::Quoted quoted(owner);
    if (!quoted.get()) {
        tx::ptr_is_null(port.func(), __LINE__, "owner_encoded");
        return -1;
    }
    // The cast gives %u the unsigned argument it requires. Index 7 with owner "ops" gives: rmon
    // collection statistics 7 owner "ops".
    return BLINE(port.blk, "rmon collection statistics %u owner \"%s\"", (unsigned)index->valueint, quoted.get());
}

// Rows 27 to 32: the groups after the IP settings.
int print_port_groups(const Port &port)
{
    tx::BlockState &state = port.state;
    // The category is tested before the feature, so the feature is looked up only for a request
    // that could print the rows.
    if (port.selects(CATEGORY_MULTIWAN) && feature_is_supported("MULTIWAN")) {
        TRY(print_wan(port, wan, 0, "can't parse interface wan\n"));
        TRY(print_wan(port, ipv6_wan, 1, "can't parse interface ipv6 wan\n"));
    }
    if (port.selects(CATEGORY_LLDP)) {
        const cJSON *lldp;
        if (tested_object(port, key::lldp, lldp))
            return -1;
        if (lldp) {
            CALL_IN(port.func(),
                    parse_interface_lldp(state.level, lldp, port.print_func(), port.cookie(), &state.is_printed,
                                         state.header, port.outer_printed),
                    "can't parse interface lldp\n");
            // Inside the branch, because only a printer that ran can have opened the block on its
            // copy of the level.
            port.blk.level_rule();
        }
    }
    if (port.selects(CATEGORY_QOS)) {
        const cJSON *qos;
        if (tested_object(port, key::qos, qos))
            return -1;
        // The QoS printer has no header of its own: the block opens for the object alone.
        if (qos) {
            TRY(port.blk.open());
            CALL_IN(port.func(), parse_interfaces_qos(state.level, qos, 1, port.print_func(), port.cookie()),
                    "can't parse interfaces qos\n");
        }
    }
    if (port.selects(CATEGORY_PORT_SECURITY) && feature_is_supported("SW-PORT-SECURITY")) {
        const cJSON *security;
        if (tested_object(port, port_security, security))
            return -1;
        if (security) {
            // Like the QoS printer, this one gets neither the header nor is_printed, so the header
            // has to be out before it runs.
            TRY(port.blk.open());
            CALL_IN(port.func(),
                    parse_interfaces_port_security(state.level, security, port.print_func(), port.cookie()),
                    "can't parse interfaces port security\n");
        }
    }
    if (port.selects()) {
        const cJSON *rx;
        if (tested_object(port, alarm_rx_util_high, rx))
            return -1;
        TRY(print_util_alarm(port, rx, "rx", "can't parse alarm-rx-util-high\n"));
        TRY(print_util_alarm(port, port.m[alarm_tx_util_high], "tx",
                             "can't parse alarm-tx-util-high\n"));
    }
    if (port.selects(CATEGORY_RMON))
        TRY(print_rmon(port));
    return 0;
}

// The closing line sits at level 0 whatever the level of the header.
int close_block(const Port &port)
{
    // No row has opened the block, so there is nothing to close; this is what keeps a port without
    // output silent.
    if (!port.state.is_printed)
        return 0;
    TRY(PRINT(port.out, 0, "exit"));
    // Tells the caller that this port printed something; it is left untouched when the block
    // stayed closed.
    if (port.outer_printed)
        *port.outer_printed = 1;
    return 0;
}

// A port without any configuration, for the VRRP category: its groups under
// the platform's own name of the port.
int print_vrrp_only(Port &port)
{
    char name[48];
    // On failure the text is empty, and so is the name in the header.
    (void)KVTconfig_iface_stringize_desc(&port.desc, 0, name, sizeof name);
    // Only stores the header: is_printed is still false, so a port without VRRP groups prints
    // neither a header nor an "exit".
    tx::set_header(port.state, "interface", name);
    for (int ip_version = 1; ip_version <= 2; ++ip_version) {
        const int rc = print_ip_interface_vrrps(port.state.level, port.print_func(), port.root_json, port.cookie(),
                                                port.category, port.desc, ip_version, &port.state.is_printed,
                                                port.state.header, port.print_vrrp_version);
        // The result goes up as it is and nothing is logged here, while print_port_ip logs the
        // same failure.
        if (rc != 0)
            return rc;
        port.blk.level_rule();
    }
    return close_block(port);
}

}  // namespace

// Sets up the shared state, drops ports that the category or the name rules out, then prints the
// settings, the IP part and the remaining groups in that order. The rows of the port node are
// split over two functions because the IP settings stand between them. A return of 0 means
// success, whether or not anything was printed.
extern "C" int parse_phy_iface(int num_space, const cJSON *iface, const cJSON *ip_iface, config_print_cb print_func,
                               void *cookie, const cJSON *root_json, int category, int *outer_printed,
                               int print_vrrp_version, iface_desc desc)
{
    REQUIRE_ARG(root_json, "root_json");
    const tx::Out out = TX_OUT(print_func, cookie);
    // A port holding only its sub-interfaces' list has nothing of its own.
    if (iface && empty_interface(iface) == 0 && !ip_iface)
        return 0;
    // Declared before the Block and the Port, which both refer to it and so see each other's
    // changes to the level and is_printed.
    tx::BlockState state;
    state.level = num_space;
    const tx::Block blk(out, state, outer_printed);
    if (iface || ip_iface) {
        // Either node carries the port's name as its key, so a port with IP settings alone still
        // gets its header.
        const char *name = tx::key_of(iface ? iface : ip_iface);
        tx::set_header(state, "interface", name);
        // A name of no port kind prints nothing; the port-channel category admits no port.
        const tx::NameKind *kind = tx::name_kind(name, tx::port_name_kinds);
        // Leaves before the member pass below, so a port that can't print costs no scan of its
        // keys.
        if (!kind || !tx::kind_admits(*kind, category))
            return 0;
    }
    const tx::Members<keys> m(iface, key_table);
    Port port{out, state, blk, iface, ip_iface, root_json, category, outer_printed, print_vrrp_version, desc, m};
    // With neither node there was no key to name the port, so no header is set yet;
    // print_vrrp_only makes one from the descriptor. Every other category has nothing to show for
    // such a port.
    if (!iface && !ip_iface)
        return category == CATEGORY_VRRP ? print_vrrp_only(port) : 0;
    if (iface)
        TRY(print_port_settings(port));
    // Runs without an iface node too, since a port may have IP settings or VRRP groups only.
    TRY(print_port_ip(port));
    if (iface)
        TRY(print_port_groups(port));
    // Reached only if every step before it succeeded, so a failed block is left without its
    // "exit".
    return close_block(port);
}
