// The MPLS section: the forwarding interfaces of ports, bridges and tunnels,
// the LDP block with its neighbours and address family, the L2VPN block, and
// their failures.
#include <algorithm>

#include "routing/routing_support.h"

using namespace routing_test;

namespace {

std::string mpls_failed()
{
    return log_line("parse_json_config_by_categorie", "cJSON_Parse mpls failed");
}

// Members without the outer braces, so that a test can add sections of its own. The switches sit
// on the ip-interfaces entries, but bridges and tunnels are found by walking their own sections,
// so they are declared there too. bridge 2 has forwarding without LDP, which keeps the two walks
// apart in the expected text.
const std::string kSwitchedIfaces = R"("ip-interfaces": {"ifaces": {
    "gigabitethernet 1/0/1": {"mpls-enable": true, "ldp-enable": true},
    "bridge 2": {"mpls-enable": true}, "gre 1": {"mpls-enable": true, "ldp-enable": true}}},
    "bridges": {"bridge 2": {}}, "tunnels": {"gres": {"gre 1": {}}})";

// The MPLS block alone, for the MPLS category.
test::Result mpls_only(const std::string &json)
{
    return test::convert(json, CATEGORY_MPLS);
}

}  // namespace

TEST(Mpls, WalksPortsBridgesAndTunnels)
{
    const test::Result r = mpls_only("{" + kSwitchedIfaces + "}");
    EXPECT_EQ(r.rc, 0);
    // The document has no mpls object: the switches alone open the section. The forwarding lines
    // come first, then the LDP block walks the interfaces again in the same order, ports, bridges,
    // tunnels, and leaves out bridge 2.
    EXPECT_EQ(r.text, "0 mpls\n1 forwarding interface gigabitethernet 1/0/1\n1 forwarding interface bridge 2\n"
                      "1 forwarding interface gre 1\n1 ldp\n2 address-family ipv4\n3 interface gigabitethernet 1/0/1\n"
                      "3 exit\n3 interface gre 1\n3 exit\n2 exit\n1 exit\n0 exit\n0 \n");
    // It is the presence of ldp-enable, not its value, that opens the LDP block: with false the
    // address family is printed but holds no interface. In the same way an empty mpls object gives
    // the header and exit, while an interface with neither switch gives no text.
    expect_texts({
        // LDP without MPLS forwarding: no forwarding walk.
        {"ldp only", R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"ldp-enable": false}}}})",
         CATEGORY_MPLS,
         "0 mpls\n1 ldp\n2 address-family ipv4\n2 exit\n1 exit\n0 exit\n0 \n"},
        {"empty mpls", R"({"mpls": {}})", CATEGORY_MPLS, "0 mpls\n0 exit\n0 \n"},
        {"nothing", R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {}}}})", CATEGORY_MPLS, ""},
    });
    // With this setting the document that printed a full section above prints nothing. It comes
    // last because the object stays in scope to the end of the test and the checks before it need
    // the section.
    test::Env features("TARNIX_FEATURES", "");
    EXPECT_EQ(mpls_only("{" + kSwitchedIfaces + "}").text, "");
}

TEST(Mpls, Ldp)
{
    // Neighbours are sorted as text, so a10 comes before a9, and b is last although the document
    // has it first. A false prints as a "no" line for bfd-enable and for the address family's
    // targeted-accept, while a password object without a password prints nothing. expnull-announce
    // is the number 0 here and gives "no egress-label-type"; true gives the explicit-null line.
    expect_texts({
        {"table", R"({"mpls": {"ldp": {"enable": false, "af-ipv4": {"prefix-list": "pl", "targeted-accept": false,
            "transport-address": "10.0.0.1"},
            "neighbors": {"b": {"password": {}}, "a9": {"bfd-enable": false},
                          "a10": {"bfd-enable": true, "password": {"password": "P"}, "targeted-hello-interval": 4,
                                  "targeted-hello-holdtime": 3, "targeted-enable": true, "keepalive": 2,
                                  "description": "peer"}},
            "advertisements-object-group": "og", "targeted-accept": true, "targeted-hello-interval": 5,
            "targeted-hello-holdtime": 15, "hello-interval": 1, "hello-holdtime": 3, "keepalive": 30,
            "expnull-announce": 0, "router-id": {"value": "1.1.1.1"}}}})",
         CATEGORY_MPLS,
         "0 mpls\n1 ldp\n2 router-id 1.1.1.1\n2 no egress-label-type\n2 keepalive 30\n2 discovery hello holdtime 3\n"
         "2 discovery hello interval 1\n2 discovery targeted-hello holdtime 15\n2 discovery targeted-hello interval 5\n"
         "2 discovery targeted-hello accept\n2 advertise-labels og\n2 neighbor a10\n3 description \"peer\"\n"
         "3 keepalive 2\n3 targeted\n3 discovery targeted-hello holdtime 3\n3 discovery targeted-hello interval 4\n"
         "3 password encrypted P\n3 bfd-enable\n2 exit\n2 neighbor a9\n3 no bfd-enable\n2 exit\n2 neighbor b\n"
         "2 exit\n2 address-family ipv4\n3 transport-address 10.0.0.1\n3 no discovery targeted-hello accept\n"
         "3 prefix-list pl\n2 exit\n2 no enable\n1 exit\n0 exit\n0 \n"},
        {"explicit null", R"({"mpls": {"ldp": {"expnull-announce": true}}})", CATEGORY_ALL,
         "0 mpls\n1 ldp\n2 egress-label-type explicit-null\n1 exit\n0 exit\n0 \n"},
    });
    const test::Result r = mpls_only(R"({"mpls": {"ldp": {"keepalive": "30"}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 mpls\n1 ldp\n");
    // The entries are read by index below, so a shorter log has to end the test here.
    ASSERT_EQ(r.logs.size(), 3u);
    EXPECT_EQ(r.logs[0], log_line("parse_mpls_ldp", "bad type for integer value keepalive (16)"));
    // The real line has more between the function name and the closing bracket than log_line
    // writes, so its start and its message are checked apart. Given position 0, rfind can match at
    // the very start alone, which makes this a starts-with test.
    EXPECT_EQ(r.logs[1].rfind("%TARNIX-W-ERR: <parse_mpls:", 0), 0u);
    EXPECT_NE(r.logs[1].find("> can't parse mpls_ldp"), std::string::npos);
    EXPECT_EQ(r.logs[2], mpls_failed());
}

TEST(Mpls, L2vpn)
{
    // Classes print on their own, but pseudowires and autodiscoveries need a service: the first
    // case has both without eomplses and prints neither. In the second the second word of the key
    // is the link, so the two "pw s1" entries land in "p2p s1", sorted by key, and "pw s3 x" is
    // dropped without an error. s1 has a bgp and an ldp autodiscovery and prints the bgp one
    // alone.
    expect_texts({
        {"classes only", R"({"mpls": {"l2vpn": {"pw-classes": {"b": {"stlv-disable": false}, "a": {"mtu": 1500,
            "stlv-disable": true, "description": "d"}}, "pws": {"pw s x": {}}, "autodiscoveries": {"bgp s": {}}}}})",
         CATEGORY_MPLS,
         "0 mpls\n1 l2vpn\n2 pw-class a\n3 description \"d\"\n3 encapsulation mpls mtu 1500\n"
         "3 encapsulation mpls status-tlv disable\n2 exit\n2 pw-class b\n3 no encapsulation mpls status-tlv\n2 exit\n"
         "1 exit\n0 exit\n0 \n"},
        {"services", R"({"mpls": {"l2vpn": {
            "eomplses": {"p2p s2": {"enable": 1}, "p2p s1": {"l2proto-forward": "lldp", "transport-mode": "vlan",
                         "interface": "gigabitethernet 1/0/2", "bridge-group": 3, "enable": true}},
            "pws": {"pw s1 neighbor 10.0.0.2 id 20": {"enable": false, "history-statistic": false, "vid": 7,
                        "pw-class": "c", "neighbor-address": "10.0.0.2", "description": "two"},
                    "pw s1 neighbor 10.0.0.1 id 10": {}, "pw s3 x": {}},
            "autodiscoveries": {"bgp s1": {"import-targets": {"1:2": {}}, "export-targets": {"1:1": {}},
                                    "history-statistic": 0, "rd": "1:1", "encapsulation-mismatch": true,
                                    "mtu-mismatch": false, "mtu": 1500, "ve-range": 10, "ve-id": 2, "vpn-id": 1},
                                "ldp s1": {"vpn-id": 9}, "bgp s2": {}}}}})",
         CATEGORY_MPLS,
         "0 mpls\n1 l2vpn\n2 p2p s1\n3 bridge-group 3\n3 interface gigabitethernet 1/0/2\n3 transport-mode vlan\n"
         "3 neighbor 10.0.0.1 id 10\n3 exit\n3 neighbor 10.0.0.2 id 20\n4 description \"two\"\n"
         "4 neighbor-address 10.0.0.2\n4 pw-class c\n4 vlan-id 7\n4 history statistic\n4 no enable\n3 exit\n"
         "3 autodiscovery bgp\n4 vpn id 1\n4 ve id 2\n4 ve range 10\n4 mtu 1500\n4 ignore mtu-mismatch\n"
         "4 ignore encapsulation-mismatch\n4 rd 1:1\n4 history statistic\n4 route-target export 1:1\n"
         "4 route-target import 1:2\n3 exit\n3 l2protocol forward lldp\n3 enable\n2 exit\n"
         "2 p2p s2\n3 autodiscovery bgp\n3 exit\n3 no enable\n2 exit\n1 exit\n0 exit\n0 \n"},
    });
    // The text shows when a check runs. The pws entries are gathered before the services are
    // printed, so the wrong type of "pw s a" fails with no p2p line. The key "pw", which lacks a
    // service name, is found out later, when "p2p s" is already printed. The service key "p2p"
    // fails ahead of its own header. The log lines then name the callers outwards, ending with the
    // dispatcher.
    expect_failures({
        {"vpn id", R"({"mpls": {"l2vpn": {"eomplses": {"p2p s": {}}, "autodiscoveries": {"bgp s": {"vpn-id": "1"}}}}})",
         "0 mpls\n1 l2vpn\n2 p2p s\n3 autodiscovery bgp\n",
         {log_line("print_mpls_l2vpn_autodiscovery", "bad type for integer value vpn-id (16)"),
          log_line("parse_mpls_l2vpn", "print_mpls_l2vpn_autodiscovery failed"), mpls_failed()}},
        {"targets", R"({"mpls": {"l2vpn": {"eomplses": {"p2p s": {}}, "autodiscoveries": {"bgp s": {"export-targets": {"1:1": 1}}}}}})",
         "0 mpls\n1 l2vpn\n2 p2p s\n3 autodiscovery bgp\n",
         {log_line("print_mpls_l2vpn_autodiscovery_rt", "bad type for object value 1:1 (8)"),
          log_line("print_mpls_l2vpn_autodiscovery", "print_mpls_l2vpn_autodiscovery_rt failed"),
          log_line("parse_mpls_l2vpn", "print_mpls_l2vpn_autodiscovery failed"), mpls_failed()}},
        {"pw key", R"({"mpls": {"l2vpn": {"eomplses": {"p2p s": {}}, "pws": {"pw": {}}}}})", "0 mpls\n1 l2vpn\n2 p2p s\n",
         {log_line("print_pws", "invalid eompls name: 'pw'"), log_line("parse_mpls_l2vpn", "print_pws failed"),
          mpls_failed()}},
        {"service key", R"({"mpls": {"l2vpn": {"eomplses": {"p2p": {}}}}})", "0 mpls\n1 l2vpn\n",
         {log_line("print_pws", "invalid eompls name 'p2p'"), log_line("parse_mpls_l2vpn", "print_pws failed"),
          mpls_failed()}},
        {"pw member", R"({"mpls": {"l2vpn": {"eomplses": {"p2p s": {}}, "pws": {"pw s a": 2}}}})", "0 mpls\n1 l2vpn\n",
         {log_line("parse_mpls_l2vpn", "unknown subelement type in 'pw' object(8) - 'pw s a'\n"),
          log_line("prepare_pws", "prepare_pws error"), mpls_failed()}},
        {"class", R"({"mpls": {"l2vpn": {"pw-classes": {"c": []}}}})", "0 mpls\n1 l2vpn\n",
         {log_line("parse_mpls_l2vpn", "unknown subelement type in 'pw-classes' object(32) - 'c'\n"), mpls_failed()}},
    });
    // An autodiscovery entry that cannot be read ends the search: the services after it find nothing.
    const test::Result r = mpls_only(R"({"mpls": {"l2vpn": {"eomplses": {"p2p a": {}, "p2p b": {}},
        "autodiscoveries": {"bgp a": {}, "oops": {}, "bgp b": {}}}}})");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 mpls\n1 l2vpn\n2 p2p a\n3 autodiscovery bgp\n3 exit\n2 exit\n2 p2p b\n2 exit\n1 exit\n"
                      "0 exit\n0 \n");
    // Logged once for two services: the search for a matches "bgp a" and ends there, while the
    // search for b has to get past "oops" and gives up.
    EXPECT_EQ(r.logs, std::vector<std::string>{
                          log_line("search_mpls_l2vpn_autodiscovery", "can not parse autodiscovery name")});
}

TEST(Mpls, FailedWalksAreLoggedAndTheSectionGoesOn)
{
    // A bridge the bridge printer refuses: logged, and the tunnels are still walked.
    const test::Result r = mpls_only(R"({"ip-interfaces": {"ifaces": {"gre 1": {"mpls-enable": true}}},
        "bridges": {"bridge 2": 5}, "tunnels": {"gres": {"gre 1": {}}}})");
    // A refused bridge costs its own lines and the result stays 0, unlike a wrong member inside
    // the mpls object, such as the keepalive in the Ldp test, which gives -1.
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 mpls\n1 forwarding interface gre 1\n0 exit\n0 \n");
    // The bridge printer logs first, then the walk that called it, so the walk's line is at index
    // 1. Without an ldp-enable there is no second walk to repeat the pair.
    ASSERT_EQ(r.logs.size(), 2u);
    EXPECT_EQ(r.logs[1], log_line("parse_mpls_forwarding_interfaces", "cJSON_Parse bridges failed"));
}

// Before it prints, parse_mpls searches the interface entries in document order for the two
// switches, which decide the walks that run. The search ends once both are found, or at the first
// entry that is not an object; what it found until then still counts.
TEST(Mpls, SwitchSearchStopsAtTheFirstWrongMember)
{
    // Keys are matched as cJSON_GetObjectItem matches them, capitals included.
    expect_texts({{"capitals", R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"LDP-Enable": true}}}})",
                   CATEGORY_MPLS, "0 mpls\n1 ldp\n2 address-family ipv4\n3 interface gigabitethernet 1/0/1\n"
                                  "3 exit\n2 exit\n1 exit\n0 exit\n0 \n"}});
    const std::string wrong = log_line("parse_mpls", "unknown subelement type in 'ifaces' object(8) - 'gre 2'\n");
    // In "before", gre 1 turns LDP on ahead of the wrong member, so the LDP block is printed,
    // while the mpls-enable of gre 3 behind it adds no forwarding line. The block lists no
    // interface because the document has no tunnels section in which the walk could meet gre 1.
    struct Case {
        const char *name, *json, *text;
    } cases[] = {
        // A switch after the wrong member is not seen, whatever the search found before it.
        {"after", R"({"ip-interfaces": {"ifaces": {"gre 1": {}, "gre 2": 1, "gre 3": {"mpls-enable": true}}}})", ""},
        {"before", R"({"ip-interfaces": {"ifaces": {"gre 1": {"ldp-enable": true}, "gre 2": 1,
            "gre 3": {"mpls-enable": true}}}})",
         "0 mpls\n1 ldp\n2 address-family ipv4\n2 exit\n1 exit\n0 exit\n0 \n"},
    };
    for (const Case &c : cases) {
        const test::Result r = mpls_only(c.json);
        EXPECT_EQ(r.rc, 0) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        // The printers that walk the interfaces after the search report the member again.
        ASSERT_FALSE(r.logs.empty()) << c.name;
        EXPECT_EQ(r.logs[0], wrong) << c.name;
    }
    // Both switches found before it: the search ends there and says nothing.
    const test::Result both = mpls_only(R"({"ip-interfaces": {"ifaces": {"gre 1": {"mpls-enable": true,
        "ldp-enable": true}, "gre 2": 1}}})");
    EXPECT_EQ(both.rc, 0);
    // Counts the search's own message instead of asking for an empty log, since the walks that
    // follow can report gre 2 in their own words.
    EXPECT_EQ(std::count(both.logs.begin(), both.logs.end(), wrong), 0);
}

TEST(Mpls, EveryAnswer)
{
    // The raw string ends after a comma so that the switched interfaces can follow as further
    // members. Together they bring in lines from the LDP and L2VPN blocks and from both interface
    // walks.
    const std::string json = R"({"mpls": {"ldp": {"router-id": {"value": "1.1.1.1"}, "neighbors": {"a": {}},
        "af-ipv4": {}, "enable": true},
        "l2vpn": {"pw-classes": {"c": {}}, "eomplses": {"p2p s": {"enable": true}},
        "pws": {"pw s neighbor 10.0.0.1 id 1": {}},
        "autodiscoveries": {"bgp s": {"rd": "1:1"}}}}, )" +
                             kSwitchedIfaces + "}";
    // A line not taken inside a walk fails the section too: no line follows it.
    expect_every_answer(json, CATEGORY_MPLS, mpls_failed());
}

namespace {

// Ports, sub-interfaces, a bridge and tunnels in an order of their own, the
// switches and LDP rows of each in `entries`, more subs and bridges after them.
std::string walked(const std::string &entries, const std::string &more_subs = "", const std::string &more_bridges = "")
{
    // Subs and tunnels are declared with the higher number first, while the expected texts have
    // them sorted. more_subs and more_bridges follow existing members and so must begin with a
    // comma. The ldp object is present, so the LDP block is printed even when no entry has an
    // ldp-enable.
    return R"({"interfaces": {"ports": {"gigabitethernet 1/0/2": {}},
        "subs": {"gigabitethernet 1/0/1.20": {}, "gigabitethernet 1/0/1.10": {})" +
           more_subs + R"(}}, "ip-interfaces": {"ifaces": {)" + entries + R"(}},
        "bridges": {"bridge 3": {})" + more_bridges + R"(}, "tunnels": {"gres": {"gre 2": {}, "gre 1": {}}},
        "mpls": {"ldp": {"router-id": {"value": "1.1.1.1"}, "af-ipv4": {"transport-address": "1.1.1.1"},
                         "enable": true}}})";
}

// The two walks get different sets. Forwarding has four interfaces: 1/0/1.10, 1/0/2, bridge 3 and
// gre 2. LDP has five: 1/0/1.20, 1/0/2, bridge 3, gre 1 and gre 2. On 1/0/1.10 ldp-enable is
// present but false, so it prints no LDP lines.
const std::string kBothSwitches = R"(
    "gre 2": {"mpls-enable": true, "ldp-enable": true, "ldp-hello-interval": 5},
    "gigabitethernet 1/0/1.20": {"ldp-enable": true, "ldp-bfd-enable": false},
    "bridge 3": {"mpls-enable": true, "ldp-enable": true},
    "gigabitethernet 1/0/2": {"mpls-enable": true, "ldp-enable": true, "ldp-hello-holdtime": 15,
                              "ldp-hello-interval": 5, "ldp-bfd-enable": true},
    "gigabitethernet 1/0/1.10": {"mpls-enable": true, "ldp-enable": false},
    "gre 1": {"ldp-enable": true})";

// The entries with every `key` renamed, so that none holds it.
std::string without(std::string entries, const std::string &key)
{
    // Each round searches from the start again, so the loop ends only because the replacement does
    // not contain the key. Callers pass the key with its quotes: the result stays valid JSON, and
    // "ldp-enable" does not touch "ldp-bfd-enable".
    for (size_t at; (at = entries.find(key)) != std::string::npos;)
        entries.replace(at, key.size(), "\"unused-key\"");
    return entries;
}

const std::string kForwarding =
    "0 mpls\n1 forwarding interface gigabitethernet 1/0/1.10\n1 forwarding interface gigabitethernet 1/0/2\n"
    "1 forwarding interface bridge 3\n1 forwarding interface gre 2\n";
// The head and the tail below it enclose the interface lines of the LDP walk. Put together with
// nothing between them they are the block of "forwarding alone".
const std::string kLdpHead = "1 ldp\n2 router-id 1.1.1.1\n2 address-family ipv4\n3 transport-address 1.1.1.1\n";
const std::string kLdpTail = "2 exit\n2 enable\n1 exit\n0 exit\n0 \n";
// The LDP lines of the port and its subs, without the port's last row and "exit".
const std::string kPortLdp =
    "3 interface gigabitethernet 1/0/1.20\n4 no bfd-enable\n3 exit\n3 interface gigabitethernet 1/0/2\n"
    "4 discovery hello holdtime 15\n4 discovery hello interval 5\n";
const std::string kOtherLdp = "3 interface bridge 3\n3 exit\n3 interface gre 1\n3 exit\n3 interface gre 2\n"
                              "4 discovery hello interval 5\n3 exit\n";

}  // namespace

// The MPLS walk keeps the LDP lines for the LDP walk after it: the block is
// the one the two walks print, also where the LDP walk ends otherwise than
// the MPLS walk, and where only one of them runs.
TEST(Mpls, TheLdpLinesAreThoseOfTheirOwnWalk)
{
    const std::string iface_failed = log_line("parse_mpls_forwarding_interfaces", "cJSON_Parse iface failed");
    const std::string wrong_sub = log_line("parse_iface", "unknown subelement type in 'subs' object(8)\n");
    const std::string wrong_bridge = log_line("parse_bridges", "unknown subelement type in 'bridges' object(32)\n");
    const std::string bridges_failed = log_line("parse_mpls_forwarding_interfaces", "cJSON_Parse bridges failed");
    std::string bad_row = kBothSwitches;
    // 22 is the length of the text searched for, with its quotes, colon and space. The match is in
    // the port 1/0/2, since the sub 1/0/1.20 has false. It is the last row that port prints, so
    // the ones before it still appear.
    bad_row.replace(bad_row.find(R"("ldp-bfd-enable": true)"), 22, R"("ldp-bfd-enable": "yes")");
    // A member of the wrong type logs its pair of lines twice, once for each walk. The bad sub
    // costs both walks the lines of all ports and subs; the bad bridge leaves those of bridge 3 in
    // place. The bad LDP row is not read by the forwarding walk, so its chain is logged once, and
    // the text breaks off after kPortLdp with no exit before the bridges follow.
    struct Case {
        const char *name;
        std::string json, text;
        std::vector<std::string> logs;
    } cases[] = {
        {"both switches", walked(kBothSwitches), kForwarding + kLdpHead + kPortLdp + "4 bfd-enable\n3 exit\n" +
                                                     kOtherLdp + kLdpTail, {}},
        {"forwarding alone", walked(without(kBothSwitches, R"("ldp-enable")")),
         kForwarding + kLdpHead + kLdpTail, {}},
        {"LDP alone", walked(without(kBothSwitches, R"("mpls-enable")")),
         "0 mpls\n" + kLdpHead + kPortLdp + "4 bfd-enable\n3 exit\n" + kOtherLdp + kLdpTail, {}},
        // A member of the wrong type fails the stretch of both walks that holds it, each with its lines.
        {"a sub of the wrong type", walked(kBothSwitches, R"(, "gigabitethernet 1/0/1.30": 7)"),
         "0 mpls\n1 forwarding interface bridge 3\n1 forwarding interface gre 2\n" + kLdpHead + kOtherLdp + kLdpTail,
         {wrong_sub, iface_failed, wrong_sub, iface_failed}},
        {"a bridge of the wrong type", walked(kBothSwitches, "", R"(, "bridge 4": [])"),
         kForwarding + kLdpHead + kPortLdp + "4 bfd-enable\n3 exit\n" + kOtherLdp + kLdpTail,
         {wrong_bridge, bridges_failed, wrong_bridge, bridges_failed}},
        // An LDP row of the wrong type ends the interface part of the LDP walk alone.
        {"an LDP row of the wrong type", walked(bad_row), kForwarding + kLdpHead + kPortLdp + kOtherLdp + kLdpTail,
         {log_line("print_ip_interface", "bad type for boolean value ldp-bfd-enable (16)"),
          log_line("parse_phy_iface", "can't print ip interface\n"),
          log_line("parse_ifaces_ports", "can't parse phy_iface\n"),
          log_line("parse_iface", "can't parse ifaces ports\n"), iface_failed}},
    };
    for (const Case &c : cases) {
        const test::Result r = mpls_only(c.json);
        // Zero for the failing cases too: a broken stretch is logged and the section goes on with
        // the next.
        EXPECT_EQ(r.rc, 0) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.logs, c.logs) << c.name;
    }
}

// A kept LDP line that the callback stops at ends the conversion there; one
// it does not take fails the LDP walk with the lines of the printers that
// printed it, as the walk itself fails.
TEST(Mpls, KeptLdpLinesAreAnsweredAsTheirWalksLines)
{
    const std::string json = walked(kBothSwitches);
    const std::string whole = mpls_only(json).text;
    // Returns the first count lines by stepping from newline to newline, end being the index just
    // behind the last one found. count must not exceed the lines there are: a failed find gives
    // npos, and adding 1 wraps it to 0.
    const auto lines_before = [&](size_t count) {
        size_t end = 0;
        for (size_t i = 0; i < count; ++i)
            end = whole.find('\n', end) + 1;
        return whole.substr(0, end);
    };
    // The print error line's source line aside.
    const auto lines_of = [](std::vector<std::string> logs) {
        // Cuts from the first colon after the opening bracket up to the closing one, so "<f:12>"
        // becomes "<f>". A line whose first such colon lies behind the bracket, or that has none,
        // is left as it is.
        for (std::string &line : logs)
            if (const size_t colon = line.find(':', line.find('<')); colon < line.find('>'))
                line.erase(colon, line.find('>') - colon);
        return logs;
    };
    const std::string ip_failed = log_line("print_ip_interface", "print error");
    const std::string ldp_failed = log_line("parse_mpls", "can't parse mpls_ldp");
    const std::string tunnel_failed = log_line("parse_mpls_forwarding_interfaces", "cJSON_Parse tunnels failed");
    // The indices count through the whole text: 0 is the mpls header, 1 to 4 the forwarding lines,
    // 5 to 8 the LDP head. So 9 is the header of 1/0/1.20, 14 the hello interval of 1/0/2, 17 the
    // header of bridge 3 and 21 that of gre 2. A line added to or taken from the document's output
    // moves them.
    struct Case {
        const char *name;
        int line;  // the 0-based index of the line not taken
        std::vector<std::string> logs;
    } cases[] = {
        {"a sub's", 9,
         {ip_failed, log_line("print_sub_or_qinq_interface", "can't print ip interface\n"),
          log_line("parse_sub_or_qinq_iface", "can't print sub interface\n"),
          log_line("parse_ifaces_ports", "can't parse sub iface\n"), log_line("parse_iface", "can't parse ifaces ports\n"),
          log_line("parse_mpls_forwarding_interfaces", "cJSON_Parse iface failed"), ldp_failed, mpls_failed()}},
        {"a port's row", 14,
         {ip_failed, log_line("parse_phy_iface", "can't print ip interface\n"),
          log_line("parse_ifaces_ports", "can't parse phy_iface\n"), log_line("parse_iface", "can't parse ifaces ports\n"),
          log_line("parse_mpls_forwarding_interfaces", "cJSON_Parse iface failed"), ldp_failed, mpls_failed()}},
        {"a bridge's", 17,
         {ip_failed, log_line("parse_ip_interface", "can't print ip interface\n"),
          log_line("parse_bridge", "can't parse ip interface\n"), log_line("parse_bridges", "can't parse bridge\n"),
          log_line("parse_mpls_forwarding_interfaces", "cJSON_Parse bridges failed"), ldp_failed, mpls_failed()}},
        {"a tunnel's", 21,
         {ip_failed, log_line("parse_ip_interface", "can't print ip interface\n"),
          log_line("parse_gre_tunnel", "can't parse ip interface\n"), log_line("parse_tunnels", "can't parse gre tunnel"),
          tunnel_failed, ldp_failed, mpls_failed()}},
    };
    for (const Case &c : cases) {
        // The answer 1 at this line asks for a stop: the conversion returns 1 and logs nothing.
        const test::Result stop = test::convert(json, CATEGORY_MPLS, nullptr, 0, c.line, 1);
        EXPECT_EQ(stop.rc, 1) << c.name;
        // The index is 0-based, so one more gives the count: the line that got the answer is in
        // the text and none follows it.
        EXPECT_EQ(stop.text, lines_before(c.line + 1)) << c.name;
        EXPECT_TRUE(stop.logs.empty()) << c.name;
        // The answer 7 is a failure instead. The result is -1, not 7, and the printers up the
        // chain log it, ending with the dispatcher.
        const test::Result fail = test::convert(json, CATEGORY_MPLS, nullptr, 0, c.line, 7);
        EXPECT_EQ(fail.rc, -1) << c.name;
        EXPECT_EQ(fail.text, lines_before(c.line + 1)) << c.name;
        EXPECT_EQ(lines_of(fail.logs), c.logs) << c.name;
    }
}
