// GRE tunnels: every row in its order, the categories that print single
// groups, the DMVPN gate, the 32-bit key, the shared block frame (levels,
// lazy opening, the key as a tunnel name), failures and answers.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

namespace {

// Members of "gres" only; gre_doc puts the document around them. Some values test how types are
// read: "remote_csum" is the number 1, not true, and so prints its "no" form, while a dependent
// interface counts by its key, so "port-channel 1" prints although its value is no object. The key
// is the largest that fits 32 bits.
const std::string kFullGre = R"("gre 1": {"vrf-instance": "red", "description": "to \"hub\"", "local_csum": true,
  "remote_csum": 1, "key": 4294967295, "ttl": 64, "dscp": 10, "mtu": 1400, "multipoint": true, "load-average": 30,
  "history-statistic": false, "keepalive-timeout": 10, "keepalive-ipsec-timeout": 20, "keepalive-retries": 3,
  "keepalive-dst-address": "10.0.0.2", "keepalive-link-timeo": 5,
  "depend-ifaces": {"gigabitethernet 1/0/1": {}, "port-channel 1": 1}, "keepalive-enable": true,
  "security-zone": "wan", "firewall_disable": true, "netflow_enable": true, "sflow_enable": false,
  "tunnel-source": "mgmt", "mode": "ip", "local-interface": "gigabitethernet 1/0/1",
  "local-address-xauth": "192.0.2.9", "bridge-group": 3, "local-address": "192.0.2.1",
  "remote-address": "198.51.100.1", "data-ip": "10.1.1.1", "management-ip": "10.2.2.2", "pmtu-disc-disable": true,
  "ignore-df": false, "wan": {"enable": true}, "ipv6_wan": {"enable": false}, "qos": {"enable": true},
  "nhrp": {"group": "spokes", "secret": {"password": "8C6C47C2570A4B6F"}, "holding-time": 600, "redirect": true,
    "shortcut": false, "nhrp-group-maps": {"spokes": {"policy": "shape-10m"}},
    "nhrp-maps": {"10.0.0.1 192.0.2.100": {}}, "nhrp-nhses": {"10.0.0.1": {}}, "multicast-maps": {"192.0.2.100": {}},
    "nhrp-vpns": {"alpha": {"mode": "main"}, "beta": {}}, "multicast-dynamic": true, "multicast-nhs": false,
    "enable": true},
  "snmp-init-trap": true, "spanning-tree": {"disable": false}, "enable": true})";
// The address lives in a section of its own beside "tunnels" and is found by the tunnel's name, so
// the key "gre 1" here must match the one in kFullGre.
const std::string kIp = R"("ip-interfaces": {"ifaces": {"gre 1": {"static-addrs": {"10.0.0.2/24": {}}}}})";

// The lines inside the block, one level deep; block() adds the head and the exit. The address from
// kIp lands in the middle, between the xauth remote addresses and path MTU discovery. The quotes
// in the description come out escaped again, and the VPN "beta", which has no mode, prints its
// name alone.
const char *const kFullLines =
    "1 ip vrf forwarding red\n"
    "1 description \"to \\\"hub\\\"\"\n"
    "1 local checksum\n"
    "1 no remote checksum\n"
    "1 key 4294967295\n"
    "1 ttl 64\n"
    "1 dscp 10\n"
    "1 mtu 1400\n"
    "1 multipoint\n"
    "1 load-average 30\n"
    "1 no history statistics\n"
    "1 keepalive timeout 10\n"
    "1 keepalive timeout ipsec 20\n"
    "1 keepalive retries 3\n"
    "1 keepalive dst-address 10.0.0.2\n"
    "1 keepalive dhcp link-timeout 5\n"
    "1 keepalive dhcp dependent-interface gigabitethernet 1/0/1\n"
    "1 keepalive dhcp dependent-interface port-channel 1\n"
    "1 keepalive enable\n"
    "1 security-zone wan\n"
    "1 ip firewall disable\n"
    "1 ip netflow export\n"
    "1 no ip sflow export\n"
    "1 tunnel-source vrf mgmt\n"
    "1 mode ip\n"
    "1 local interface gigabitethernet 1/0/1\n"
    "1 local address xauth 192.0.2.9\n"
    "1 bridge-group 3\n"
    "1 local address 192.0.2.1\n"
    "1 remote address 198.51.100.1\n"
    "1 remote address xauth 10.1.1.1 data-ip\n"
    "1 remote address xauth 10.2.2.2 management-ip\n"
    "1 ip address 10.0.0.2/24\n"
    "1 ip path-mtu-discovery disable\n"
    "1 no ip dont-fragment-bit ignore\n"
    "1 wan load-balance enable\n"
    "1 no ipv6 wan load-balance enable\n"
    "1 qos enable\n"
    "1 ip nhrp attribute group spokes\n"
    "1 ip nhrp authentication encrypted 8C6C47C2570A4B6F\n"
    "1 ip nhrp holding-time 600\n"
    "1 ip nhrp redirect\n"
    "1 no ip nhrp shortcut\n"
    "1 ip nhrp map group spokes service-policy output shape-10m\n"
    "1 ip nhrp map 10.0.0.1 192.0.2.100\n"
    "1 ip nhrp nhs 10.0.0.1\n"
    "1 ip nhrp multicast 192.0.2.100\n"
    "1 ip nhrp ipsec alpha main\n"
    "1 ip nhrp ipsec beta\n"
    "1 ip nhrp multicast dynamic\n"
    "1 no ip nhrp multicast nhs\n"
    "1 ip nhrp enable\n"
    "1 snmp init-trap\n"
    "1 no spanning-tree disable\n"
    "1 enable\n";

// rest takes further top-level sections, such as kIp, for rows that read outside the tunnel.
std::string gre_doc(const std::string &members, const std::string &rest = "")
{
    return doc("gres", members, rest);
}

// Fits the printer to the signature that expect_direct calls, which lacks the last argument; these
// tests pass 0 for it.
int gre_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_gre_tunnel(level, t, cb, cookie, root, category, 0);
}

}  // namespace

TEST(Gre, EveryRowForItsWholeTunnelCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    for (int category : {CATEGORY_ALL, CATEGORY_TUNNELS, CATEGORY_TUNNELS_GRE}) {
        // This goes through the conversion of a whole document, so it also shows that the three
        // categories reach the GRE printer with the same result. The tests below call the printer
        // directly.
        const test::Result r = test::convert(gre_doc(kFullGre, kIp), category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, section(block("gre 1", kFullLines))) << category;
        EXPECT_TRUE(r.logs.empty()) << category;
    }
}

TEST(Gre, SingleGroupCategories)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // A category picks rows, not whole groups of keys. The address category takes the tunnel
    // source and the plain local and remote addresses, but neither the xauth ones nor the "ip
    // address" row. From "nhrp", QoS takes just the group map. A row may belong to several
    // categories: the netflow line prints under both security and netflow.
    expect_direct(gre_direct, gre_doc(kFullGre, kIp),
                  {
                      {CATEGORY_BRIDGES, "0 tunnel gre 1\n1 bridge-group 3\n0 exit\n"},
                      {CATEGORY_IP_ADDRESSES, "0 tunnel gre 1\n1 tunnel-source vrf mgmt\n1 local address 192.0.2.1\n"
                                              "1 remote address 198.51.100.1\n0 exit\n"},
                      {CATEGORY_VRF, "0 tunnel gre 1\n1 ip vrf forwarding red\n0 exit\n"},
                      {CATEGORY_SPANNING_TREE, "0 tunnel gre 1\n1 no spanning-tree disable\n0 exit\n"},
                      {CATEGORY_SECURITY, "0 tunnel gre 1\n1 security-zone wan\n1 ip firewall disable\n"
                                          "1 ip netflow export\n1 no ip sflow export\n0 exit\n"},
                      {CATEGORY_SECURITY_ZONES, "0 tunnel gre 1\n1 security-zone wan\n0 exit\n"},
                      {CATEGORY_MULTIWAN,
                       "0 tunnel gre 1\n1 wan load-balance enable\n1 no ipv6 wan load-balance enable\n0 exit\n"},
                      {CATEGORY_QOS, "0 tunnel gre 1\n1 qos enable\n"
                                     "1 ip nhrp map group spokes service-policy output shape-10m\n0 exit\n"},
                      {CATEGORY_NETFLOW, "0 tunnel gre 1\n1 ip netflow export\n0 exit\n"},
                      {CATEGORY_SFLOW, "0 tunnel gre 1\n1 no ip sflow export\n0 exit\n"},
                      // The IP printers print only MPLS settings here; the address is no such setting.
                      {CATEGORY_MPLS, ""},
                      {CATEGORY_LDP, ""},
                      // Routing and VRRP categories reach GRE tunnels but select no row.
                      {CATEGORY_OSPF, ""},
                      {CATEGORY_VRRP, ""},
                      {CATEGORY_VLANS, ""},
                  });
    // The default VRF as tunnel source; a group map alone under QoS.
    expect_direct(gre_direct,
                  gre_doc(R"("gre 2": {"tunnel-source": "default", "nhrp": {"nhrp-group-maps": {"g": {"policy": "p"}},
                             "enable": true}})"),
                  {
                      {CATEGORY_IP_ADDRESSES, "0 tunnel gre 2\n1 tunnel-source\n0 exit\n"},
                      {CATEGORY_QOS, "0 tunnel gre 2\n1 ip nhrp map group g service-policy output p\n0 exit\n"},
                  });
}

TEST(Gre, DmvpnGatesMultipointAndNhrp)
{
    test::Env features("TARNIX_FEATURES", "SFLOW,MULTIWAN");
    // "nhrp-maps" is a number, which would be a wrong type if it were read. With the gate closed
    // the whole "nhrp" object is passed over, so the tunnel prints its MTU and closes normally.
    const std::string gre = R"("gre 1": {"multipoint": true, "mtu": 1, "nhrp": {"enable": true, "nhrp-maps": 1}})";
    expect_direct(gre_direct, gre_doc(gre), {{CATEGORY_ALL, "0 tunnel gre 1\n1 mtu 1\n0 exit\n"}, {CATEGORY_QOS, ""}});
    // A "nhrp" that is no object holds nothing to print.
    test::Env all("TARNIX_FEATURES", nullptr);
    // The text "on" is ignored here, whereas a wrong type for a list inside a "nhrp" object fails,
    // as the failure cases below show. This Env is made while the first one still lives and goes
    // away before it, since locals are destroyed in reverse order.
    expect_direct(gre_direct, gre_doc(R"("gre 1": {"nhrp": "on"})"), {{CATEGORY_ALL, "0 tunnel gre 1\n0 exit\n"}});
}

TEST(Gre, KeyIsAnUnsigned32BitNumber)
{
    // The values are JSON text, pasted into the document as they stand. Negative numbers down to
    // -2147483648 are taken modulo 2^32: -1 becomes 4294967296 - 1 = 4294967295, and -2147483648
    // becomes 2147483648. Accepted input therefore runs from -2^31 to 2^32 - 1.
    const struct {
        const char *value;
        const char *line;
    } cases[] = {
        {"2147483648", "key 2147483648"}, {"4294967295", "key 4294967295"}, {"0", "key 0"},
        {"-1", "key 4294967295"},         {"-2147483648", "key 2147483648"},
    };
    // The expected text is a pointer into a temporary string. That holds because the temporary
    // lives until the end of the full expression, and so through the call; storing the pointer for
    // later would leave it dangling.
    for (const auto &c : cases)
        expect_direct(gre_direct, gre_doc(std::string(R"("gre 1": {"key": )") + c.value + "}"),
                      {{CATEGORY_TUNNELS_GRE, (std::string("0 tunnel gre 1\n1 ") + c.line + "\n0 exit\n").c_str()}});
    // Beyond 32 bits, a fraction or no number at all is no key: the integer's bad-type line.
    const struct {
        // The type is the cJSON type number as it appears in the log: 8 for a number, 16 for a
        // string, 4 for null and 2 for true. 4294967296 and -2147483649 lie one step outside the
        // accepted range. 1e309 is too large for a double but is still a number, so it is logged
        // as 8.
        const char *value, *type;
    } wrong[] = {{"4294967296", "8"}, {"-2147483649", "8"}, {"1e309", "8"}, {"1.7", "8"},
                 {"\"7\"", "16"},     {"null", "4"},          {"true", "2"}};
    // The head of the block is already out when the key is read, so it stays in the text, but no
    // "exit" follows a failure.
    for (const auto &w : wrong)
        expect_failures({{w.value, gre_doc(std::string(R"("gre 1": {"key": )") + w.value + "}"),
                          {log_line("parse_gre_tunnel", std::string("bad type for integer value key (") + w.type + ")"),
                           in_tunnels("can't parse gre tunnel")},
                          "0 tunnel gre 1\n"}});
}

TEST(TunnelFrame, LevelsAndLazyHeader)
{
    // With no bridge row to print, the lazy category never opens the block, and then there is no
    // "exit" either, whatever the level.
    test::Env features("TARNIX_FEATURES", nullptr);
    // The MPLS walk starts at its own level: lines one deeper, "exit" at 0.
    expect_direct(gre_direct, gre_doc(R"("gre 1": {"mtu": 1500, "enable": 1})"),
                  {{CATEGORY_TUNNELS_GRE, "1 tunnel gre 1\n2 mtu 1500\n2 no enable\n0 exit\n"},
                   {CATEGORY_BRIDGES, ""}},
                  1);
    // A whole-tunnel category opens an empty tunnel; a lazy one with nothing leaves it closed.
    expect_direct(gre_direct, gre_doc(R"("gre 1": {})"),
                  {{CATEGORY_ALL, "0 tunnel gre 1\n0 exit\n"}, {CATEGORY_SECURITY, ""}, {CATEGORY_IP_ADDRESSES, ""}});
}

TEST(TunnelFrame, TheKeyMustBeATunnelName)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The keys are an empty one, a type without its number, another kind of interface, a different
    // command, and a name with a line break. In the last, the doubled backslash leaves an escape
    // for the JSON parser, so the key holds a real line break and "exit" would become a line of
    // its own in the output.
    for (const char *key : {"", "gre", "loopback 1", "username admin privilege 15", "gre 1\\nexit"}) {
        auto root = parse(gre_doc(std::string("\"") + key + R"(": {"mtu": 1})"));
        const test::Result r = switching_test::call([&](config_print_cb cb, void *cookie) {
            return parse_gre_tunnel(0, first_tunnel(root.get()), cb, cookie, root.get(), CATEGORY_ALL, 0);
        });
        EXPECT_EQ(r.rc, -1) << key;
        // CATEGORY_ALL opens the block even for an empty tunnel, so empty text shows that the key
        // is checked before the head is printed.
        EXPECT_EQ(r.text, "") << key;
        // Asserted, because the checks below read the first entry.
        ASSERT_EQ(r.logs.size(), 1u) << key;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        // The next check compares the last 16 characters, the length of "in 'gres' object". The
        // way the bad key itself is written between the two is left open.
        EXPECT_EQ(r.logs[0].rfind(log_line("parse_gre_tunnel", "bad key '"), 0), 0u) << r.logs[0];
        EXPECT_EQ(r.logs[0].substr(r.logs[0].size() - 16), "in 'gres' object") << r.logs[0];
    }
}

TEST(Gre, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The caller's line closes the log of each case below. The innermost printer logs first, so a
    // failing netflow or spanning tree row leaves three lines: its own, the GRE printer's and this
    // one.
    const std::string failed = in_tunnels("can't parse gre tunnel");
    auto gre_log = [](const std::string &message) { return log_line("parse_gre_tunnel", message); };
    // The text shows how far each tunnel got. NHRP list members are checked one at a time as they
    // print, so "a" is out before "b" fails. Under QoS the block opens with its first line, so a
    // bad "qos" leaves no text at all, while the cases without a category have already printed the
    // head.
    expect_failures({
        {"depend-ifaces not an object", gre_doc(R"("gre 1": {"mtu": 1, "depend-ifaces": "x"})"),
         {gre_log("bad type for object value depend-ifaces (16)"), failed}, "0 tunnel gre 1\n1 mtu 1\n"},
        {"secret not an object", gre_doc(R"("gre 1": {"nhrp": {"secret": "x"}})"),
         {gre_log("bad type for object value secret (16)"), failed}, "0 tunnel gre 1\n"},
        {"secret password not a string", gre_doc(R"("gre 1": {"nhrp": {"secret": {"password": 5}}})"),
         {gre_log("bad type for string value password (8)"), failed}, "0 tunnel gre 1\n"},
        {"NHRP list not an object", gre_doc(R"("gre 1": {"nhrp": {"nhrp-nhses": [1]}})"),
         {gre_log("bad type for string(array) value nhrp-nhses (32)\n"), failed}, "0 tunnel gre 1\n"},
        {"NHRP list member not an object", gre_doc(R"("gre 1": {"nhrp": {"nhrp-vpns": {"a": {}, "b": 2}}})"),
         {gre_log("unknown subelement type in 'nhrp-vpns' object(8) - 'b'\n"), failed},
         "0 tunnel gre 1\n1 ip nhrp ipsec a\n"},
        {"qos not an object under QoS", gre_doc(R"("gre 1": {"qos": 1})"),
         {gre_log("bad type for object value qos (8)"), failed}, "", CATEGORY_QOS},
        {"netflow printer failing", gre_doc(R"("gre 1": {"netflow_enable": "yes"})"),
         {log_line("parse_netflow_export", "bad type for boolean value netflow_enable (16)"),
          gre_log("can't parse netflow export"), failed},
         "0 tunnel gre 1\n"},
        {"wan not an object", gre_doc(R"("gre 1": {"wan": true})"),
         {gre_log("bad type for object value wan (2)"), failed}, "0 tunnel gre 1\n"},
        {"spanning tree failing", gre_doc(R"("gre 1": {"spanning-tree": {"cost": "x"}})"),
         {log_line("parse_interface_stp", "bad type for integer value cost (16)"),
          gre_log("can't parse stp for tunnel gre 1"), failed},
         "0 tunnel gre 1\n"},
    });
}

TEST(Gre, CalledPrintersFailingDirectly)
{
    // "ip-interfaces" that the interface step would refuse first.
    auto root = parse(gre_doc(R"("gre 1": {})", R"("ip-interfaces": {"ifaces": {"gre 1": 1}})"));
    // MPLS selects the IP printer but opens the block lazily, so its failure comes before any
    // text. Two lines are logged, not three, because the step that would add its own is not part
    // of a direct call.
    const test::Result r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_gre_tunnel(0, first_tunnel(root.get()), cb, cookie, root.get(), CATEGORY_MPLS, 0);
    });
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log_line("parse_ip_interface", "unknown subelement type in 'ifaces' object(8) - 'gre 1'\n"),
                          log_line("parse_gre_tunnel", "can't parse ip interface\n")}));
    // Missing arguments.
    EXPECT_EQ(parse_gre_tunnel(0, nullptr, test::Capture::print, nullptr, root.get(), 0, 0), -1);
    // The tunnel is valid here and only the callback is missing; the check before it has a
    // callback and no tunnel. Either one alone gives -1.
    EXPECT_EQ(parse_gre_tunnel(0, first_tunnel(root.get()), nullptr, nullptr, root.get(), 0, 0), -1);
}

TEST(Gre, StopAndFailureAnswers)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The full tunnel is used so that stops and failures can fall on many different rows,
    // including those printed by called printers and by the NHRP lists. The second run takes a
    // lazy category, where the head of the block is printed by the first row that has something to
    // say and not by the tunnel itself.
    expect_answers(gre_doc(kFullGre, kIp));
    expect_answers(gre_doc(kFullGre, kIp), CATEGORY_QOS);
}
