// Interface keys (and the MAC of a static neighbour) that a line prints as
// the object of its command: a text that is not the name it stands for is
// refused before it can forge a line.
#include <string>

#include "support/forged_keys.h"

namespace {

// Builds small JSON configurations around one hostile or ordinary key and checks what the
// converter prints for them. The builders splice their arguments into raw JSON text without
// escaping, so a caller controls the exact bytes of a key or MAC. One table pairs each bad
// document with the text, function name and log message expected of its refusal; the other pairs
// good documents with their full output, so that tighter key checks cannot silently drop valid
// lines.
std::string port(const std::string &members)
{
    return R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {)" + members + "}}}}";
}

std::string ip_port(const std::string &members)
{
    return R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {)" + members + "}}}}";
}

std::string neighbor(const char *kind, const char *entries, const std::string &key, const std::string &mac)
{
    // Five braces are opened before the MAC and five closed after it, so a new nesting level needs
    // one more of each. The key must already be valid JSON string content: "\\n" in a C++ literal
    // reaches the document as a backslash and an n, which the JSON parser turns into a real line
    // break.
    return std::string(R"({"system": {")") + kind + R"(": {")" + entries + R"(": {")" + key +
           R"(": {"iface": "gi1/0/1", "mac-address": ")" + mac + R"("}}}}})";
}

std::string arp(const std::string &key, const std::string &mac)
{
    return neighbor("arp", "static-arps", key, mac);
}

// The key with the line break appears as '?' in this message, while the other rows expect their
// key echoed in full. The 64 is cJSON's type number for an object, the entry under the key.
const char *const kArpEntryFailed = "ip address parse failed in 'ARP static '?'' object(64)\n";

}  // namespace

TEST(InterfaceKeys, ForgedKeysAreRefused)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Many rows use "exit" because the word is also the line that closes a block. Rows with an
    // empty third string expect no output; the VRRP and bridge rows expect the headers that come
    // out before the bad key is reached.
    test::expect_forged_keys({
        {"a static ARP key split by a line break", arp("default 10.0.0.1\\nexit", "00:11:22:33:44:55"), "",
         "parse_static_neighbor", kArpEntryFailed},
        {"a static ARP address that is no address", arp("default x", "00:11:22:33:44:55"), "",
         "parse_static_neighbor", "ip address parse failed in 'ARP static 'default x'' object(64)\n"},
        {"a static ND address of IPv4", neighbor("ipv6-nd", "static-nds", "red 192.0.2.1", "00:11:22:33:44:55"), "",
         "parse_static_neighbor", "ip address parse failed in 'ND static 'red 192.0.2.1'' object(64)\n"},
        {"a static neighbour MAC with more words", arp("red 10.0.0.1", "00:11:22:33:44:55 exit"), "",
         "parse_static_neighbor", "mac-address parse failed in 'ARP static 'red 10.0.0.1'' object(64)\n"},
        // The interface block opens on its first line: nothing is printed before the refusal.
        {"a monitor target that is no interface", port(R"("monitor": {"targets": {"exit": {}}})"), "",
         "parse_monitor", "bad key 'exit' in 'targets' object"},
        {"an LLDP policy of two words", port(R"("lldp": {"policies": {"a b": {}}})"), "", "parse_interface_lldp",
         "bad key 'a b' in 'policies' object"},
        {"a helper address that is no address", ip_port(R"("helper-addrs": {"exit": {}})"),
         "", "print_ip_interface", "bad key 'exit' in 'helper-addrs' object"},
        {"a relay interface that is no interface", ip_port(R"("dhcp6-relay": {"x exit": {}})"),
         "", "print_ipv6_interface", "bad key 'x exit' in 'dhcp6-relay' object"},
        {"a secondary VRRP address that is no address",
         R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {}},
                               "vrrps": {"vrrp 1 gigabitethernet 1/0/1": {"virtual-ips": {"exit": {}}}}}})",
         "0 interface gigabitethernet 1/0/1\n1 vrrp 1\n", "print_vrrp_virtual_ips",
         "bad key 'exit' in 'virtual-ips' object"},
        {"an errdisable cause of two words", R"({"errdisable": {"causes": {"a b": {"enabled": true}}}})", "",
         "parse_errdisable", "bad key 'a b' in 'causes' object"},
        {"a promiscuous interface that is no interface",
         R"({"bridges": {"bridge 1": {"promiscuous-ifaces": {"exit": {}}}}})", "0 bridge 1\n", "parse_bridge",
         "bad key 'exit' in 'promiscuous-ifaces' object"},
    });
}

TEST(InterfaceKeys, NamedKeysPrintAsBefore)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The key "red 2001:db8::1" holds a VRF name and an address, which come out as "vrf red
    // 2001:db8::1"; the MAC keeps its upper case.
    test::expect_named_keys({
        {"a static ND entry", neighbor("ipv6-nd", "static-nds", "red 2001:db8::1", "AA:BB:CC:DD:EE:FF"),
         "0 ipv6 nd vrf red 2001:db8::1 AA:BB:CC:DD:EE:FF gi1/0/1\n0 \n"},
        {"a monitor target", port(R"("monitor": {"targets": {"port-channel 1": {}}})"),
         "0 interface gigabitethernet 1/0/1\n1 port monitor interface port-channel 1\n0 exit\n0 \n"},
        {"a helper address", ip_port(R"("helper-addrs": {"192.0.2.9": {}})"),
         "0 interface gigabitethernet 1/0/1\n1 ip helper-address 192.0.2.9\n0 exit\n0 \n"},
    });
}
