// Two small kinds that take their whole slot table: the loopbacks, one block
// per occupied slot, and the service port, whose block closes at its header's
// level and which never prints ip-interface settings.
#include "interfaces/iface_block.h"

namespace {

constexpr tx::Ids loopback_whole{CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_LOOPBACKS};
// For any category outside this set the service port prints nothing at all, whereas a loopback may
// still print single groups.
constexpr tx::Ids service_port_whole{CATEGORY_ALL, CATEGORY_INTERFACES, CATEGORY_SERVICE_PORTS};

// A slot may lack its interface node, so the name comes from the slot and the interface's own
// lines are skipped, while the IP printers are still called.
int print_loopback_iface(const tx::KindArgs &args, const iface_slot &slot)
{
    const tx::Out out = TX_OUT(args.print_func, args.cookie);
    const tx::IfaceBlock k(out, args, loopback_whole, "interface", tx::slot_name(slot), slot.iface, slot.ip_iface);
    // Opening at once gives a loopback its header even when no setting follows.
    if (k.whole())
        TRY(k.open());
    if (slot.iface) {
        TRY(k.text("vrf-instance", "ip vrf forwarding %s", {CATEGORY_VRF}));
        TRY(k.tracking({CATEGORY_TRACKING}));
        TRY(k.toggle("shutdown", "shutdown", "no shutdown"));
        TRY(k.description());
        TRY(k.integer("load-average", "load-average %d"));
        TRY(k.toggle("history-statistic", "history statistics", "no history statistics"));
    }
    // IPv4 goes first because the IPv6 printer can return early when the IPv4 one has already
    // walked the static addresses and found none of IPv6 among them.
    TRY(k.ipv4("can't print ip interface\n"));
    TRY(k.ipv6("can't print ipv6 interface\n"));
    return k.close();
}

int print_service_port_iface(const tx::KindArgs &args, const iface_slot &slot)
{
    const tx::Out out = TX_OUT(args.print_func, args.cookie);
    // This test has to precede the block, whose name is taken from the node's key.
    if (!slot.iface)
        return 0;
    // The ip-interface node stays unused.
    const tx::IfaceBlock k(out, args, service_port_whole, "interface", tx::key_of(slot.iface), slot.iface, nullptr);
    if (!k.whole())
        return 0;
    TRY(k.open());
    TRY(k.toggle("shutdown", "shutdown", "no shutdown"));
    TRY(k.toggle("dynamic-policy", "service-policy dynamic", "no service-policy dynamic"));
    TRY(k.description());
    // Closes at the caller's level, where the header stands, instead of the default that the
    // loopbacks use.
    return k.close(args.num_space);
}

}  // namespace

extern "C" {

int parse_ifaces_loopbacks(int num_space, const iface_slot *loopbacks, config_print_cb print_func, void *cookie,
                           const cJSON *root_json, int category, int *outer_printed, int print_vrrp_version)
{
    const tx::KindArgs args{num_space, print_func, cookie, root_json, category, outer_printed, print_vrrp_version};
    // Passing __func__ hands the walk this entry point's name rather than that of the printer it
    // calls for a slot.
    return tx::walk_slots(loopbacks, TARNIX_LOOPBACK_SLOTS, "loopbacks", args, print_loopback_iface, __func__,
                          "can't print loopback iface\n");
}

int parse_ifaces_service_ports(int num_space, const iface_slot *service_ports, config_print_cb print_func,
                               void *cookie, const cJSON *root_json, int category, int *outer_printed)
{
    // The VRRP version is a plain 0, since no IP settings are printed for this kind.
    const tx::KindArgs args{num_space, print_func, cookie, root_json, category, outer_printed, 0};
    return tx::walk_slots(service_ports, TARNIX_SERVICE_PORT_SLOTS, "service_ports", args, print_service_port_iface,
                          __func__, "can't parse ifaces service_ports\n", tx::Root::unread);
}

}  // extern "C"
