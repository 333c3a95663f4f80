// The tunnels dispatcher: the kinds in their order, GRE and SoftGRE tunnels
// by number with their sub-interfaces after them, the categories that pick
// kinds, the object filter, the ordinal, and the structural failures.
#include <KVTconfig.h>

#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

namespace {

// GRE 2 before GRE 1, sub-interfaces red (of 1), green (of 2), blue (of 1);
// a sub-interface of a GRE tunnel that does not exist; SoftGRE 5 before 0.
const std::string kTunnels = R"({"tunnels": {
  "softgres": {"softgre 5": {"mtu": 5, "local-address": "192.0.2.5"}, "softgre 0": {"mtu": 6}},
  "ip4ip4s": {"ip4ip4 1": {"ttl": 9}},
  "gres": {"gre 2": {"mtu": 2, "bridge-group": 20}, "gre 1": {"mtu": 1}},
  "subs": {"gre 1.10": {"description": "red", "bridge-group": 1}, "gre 2.20": {"description": "green"},
           "gre 1.30": {"description": "blue"}, "softgre 5.1": {"bridge-group": 4}, "gre 9.1": {"mtu": 9},
           "softgre 7.1": {"mtu": 7}}
}})";

// Tunnels come by number, so 1 precedes 2 although the document has them the other way round. Each
// is followed by its own sub-interfaces: 1.10 and 1.30 after 1, 2.20 after 2. "gre 9.1" has no
// parent among the tunnels and is left out without an error.
const char *const kGreText =
    "0 tunnel gre 1\n1 mtu 1\n0 exit\n"
    "0 tunnel gre 1.10\n1 description \"red\"\n1 bridge-group 1\n0 exit\n"
    "0 tunnel gre 1.30\n1 description \"blue\"\n0 exit\n"
    "0 tunnel gre 2\n1 mtu 2\n1 bridge-group 20\n0 exit\n"
    "0 tunnel gre 2.20\n1 description \"green\"\n0 exit\n";
const char *const kIp4ip4Text = "0 tunnel ip4ip4 1\n1 ttl 9\n0 exit\n";
// Number 0 is a valid SoftGRE tunnel, while "gre 0" is a failure further down. The local address
// precedes the MTU although the document has "mtu" first: rows follow the printer's order, not the
// document's. "softgre 7.1" is left out for want of its tunnel.
const char *const kSoftgreText =
    "0 tunnel softgre 0\n1 mtu 6\n0 exit\n"
    "0 tunnel softgre 5\n1 local address 192.0.2.5\n1 mtu 5\n0 exit\n"
    "0 tunnel softgre 5.1\n1 bridge-group 4\n0 exit\n";

// EXPECT_EQ and not ASSERT_EQ, because gtest's fatal assertions need a function that returns void.
// After a name that does not parse the test therefore goes on and reports the failure with the
// name.
iface_desc desc_of(const char *name)
{
    iface_desc desc = IFACE_DESC_PRESET;
    EXPECT_EQ(KVTconfig_iface_parse_desc(name, &desc), 0) << name;
    return desc;
}

}  // namespace

TEST(Tunnels, KindOrderAndNumberOrderWithSubInterfaces)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string all = std::string(kGreText) + kIp4ip4Text + kSoftgreText;
    // For bridges, "gre 1" has no group of its own and stays out while its sub-interface 1.10
    // prints; "gre 2" prints and 2.20, which has no group, does not. A row category thus judges
    // each tunnel and each sub-interface by its own members.
    const struct {
        int category;
        std::string text;
    } cases[] = {
        {CATEGORY_ALL, all},
        {CATEGORY_TUNNELS, all},
        {CATEGORY_TUNNELS_GRE, kGreText},
        {CATEGORY_TUNNELS_IP4IP4, kIp4ip4Text},
        {CATEGORY_TUNNELS_SOFTGRE, kSoftgreText},
        {CATEGORY_SOFTGRE_CONTROLLER, kSoftgreText},
        // SoftGRE sub-interfaces without their tunnels; GRE sub-interfaces with theirs.
        {CATEGORY_BRIDGES, "0 tunnel gre 1.10\n1 bridge-group 1\n0 exit\n0 tunnel gre 2\n1 bridge-group 20\n"
                           "0 exit\n0 tunnel softgre 5.1\n1 bridge-group 4\n0 exit\n"},
        // SoftGRE tunnels without their sub-interfaces.
        {CATEGORY_IP_ADDRESSES, "0 tunnel softgre 5\n1 local address 192.0.2.5\n0 exit\n"},
        {CATEGORY_VLANS, ""},
        {CATEGORY_MPLS, ""},
    };
    for (const auto &c : cases) {
        const test::Result r = test::convert(kTunnels, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        // An empty text and a lone "0 " line mean different things. The tunnels section closes
        // with "0 " even when no tunnel matched, so the empty text expected for VLANs and MPLS
        // shows that the conversion did not enter the section at all.
        EXPECT_EQ(r.text, c.category == CATEGORY_VLANS || c.category == CATEGORY_MPLS ? "" : section(c.text))
            << c.category;
        EXPECT_TRUE(r.logs.empty()) << c.category;
    }
}

TEST(Tunnels, ACategoryOfTheStepWithoutKindsPrintsOnlyTheSectionLine)
{
    // These numbers do reach the tunnels step, unlike CATEGORY_VLANS above, but select none of its
    // kinds. The result is a success with the closing line and no block, not an empty text.
    for (int category : {29, 36, 54, 146}) {
        const test::Result r = test::convert(kTunnels, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, "0 \n") << category;
    }
}

TEST(Tunnels, EveryKindInItsOrderAndByItsOwnCategory)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // One empty tunnel of each kind, in another order than the printing order.
    const std::string json = R"({"tunnels": {"softgres": {"softgre 1": {}}, "lts": {"lt 1": {}},
      "wireguards": {"wireguard 1": {}}, "openvpns": {"openvpn 1": {}}, "l2tps": {"l2tp 1": {}},
      "pppoes": {"pppoe 1": {}}, "pptps": {"pptp 1": {}}, "vtis": {"vti 1": {}}, "ip4ip4s": {"ip4ip4 1": {}},
      "gres": {"gre 1": {}}, "l2tpv3s": {"l2tpv3 1": {}}}})";
    // The order of this table is the expected printing order, because `all` is put together from
    // it row by row. A new kind has to go in at the place where the dispatcher prints it, not
    // simply at the end.
    const struct {
        int category;
        const char *key;
    } kinds[] = {
        {CATEGORY_TUNNELS_L2TPV3, "l2tpv3 1"},   {CATEGORY_TUNNELS_GRE, "gre 1"},
        {CATEGORY_TUNNELS_IP4IP4, "ip4ip4 1"},   {CATEGORY_TUNNELS_VTI, "vti 1"},
        {CATEGORY_TUNNELS_PPTP, "pptp 1"},       {CATEGORY_TUNNELS_PPPOE, "pppoe 1"},
        {CATEGORY_TUNNELS_L2TP, "l2tp 1"},       {CATEGORY_TUNNELS_OPENVPN, "openvpn 1"},
        {CATEGORY_TUNNELS_WIREGUARD, "wireguard 1"}, {CATEGORY_TUNNELS_LT, "lt 1"},
        {CATEGORY_TUNNELS_SOFTGRE, "softgre 1"},
    };
    std::string all;
    for (const auto &kind : kinds) {
        all += block(kind.key, "");
        // The document holds all the kinds at once, so a category that let a second kind through
        // would show up as an extra block.
        const test::Result r = test::convert(json, kind.category);
        EXPECT_EQ(r.rc, 0) << kind.key;
        EXPECT_EQ(r.text, section(block(kind.key, ""))) << kind.key;
    }
    // Compared after the loop, when `all` holds the block of each kind followed by one closing
    // line for the whole section, not one per kind.
    for (int category : {CATEGORY_ALL, CATEGORY_TUNNELS})
        EXPECT_EQ(test::convert(json, category).text, section(all)) << category;
}

TEST(Tunnels, DirectCallAtTheMplsWalksLevel)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    auto root = parse(kTunnels);
    const test::Result r = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_tunnels(1, cJSON_GetObjectItem(root.get(), "tunnels"), cb, cookie, root.get(),
                             CATEGORY_TUNNELS_IP4IP4, nullptr, 0);
    });
    EXPECT_EQ(r.rc, 0);
    // The level given by the caller moves the header to 1 and the rows to 2, but the "exit" line
    // stays at 0. No "0 " line follows either: the direct call leaves out the section's closing
    // line that a whole conversion prints.
    EXPECT_EQ(r.text, "1 tunnel ip4ip4 1\n2 ttl 9\n0 exit\n");
    EXPECT_EQ(parse_tunnels(0, nullptr, test::Capture::print, nullptr, root.get(), 0, nullptr, 0), -1);

    // The MPLS walk: forwarding lines of the kinds that have them, outside any tunnel block.
    auto mpls = parse(R"({"tunnels": {"gres": {"gre 1": {}}, "vtis": {"vti 2": {}}, "wireguards": {"wireguard 1": {}},
      "softgres": {"softgre 1": {}}, "subs": {"softgre 1.1": {}}},
      "ip-interfaces": {"ifaces": {"gre 1": {"mpls-enable": true}, "vti 2": {"mpls-enable": true},
                                   "wireguard 1": {"mpls-enable": true}}}})");
    // The tunnels themselves carry no MPLS member. The flag sits under "ip-interfaces" in the same
    // document, which is why the root is passed next to the "tunnels" node.
    const test::Result walk = switching_test::call([&](config_print_cb cb, void *cookie) {
        return parse_tunnels(1, cJSON_GetObjectItem(mpls.get(), "tunnels"), cb, cookie, mpls.get(), CATEGORY_MPLS,
                             nullptr, 0);
    });
    EXPECT_EQ(walk.rc, 0);
    // Lines stand at the caller's level 1 itself, not one deeper, as there is no block around
    // them. "wireguard 1" has the flag set as well and yields no line, and the SoftGRE tunnel and
    // its sub-interface yield none.
    EXPECT_EQ(walk.text, "1 forwarding interface gre 1\n1 forwarding interface vti 2\n");
}

TEST(Tunnels, FilterNamesOneTunnelOrSubInterface)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The last two names parse but match nothing in the document, one a GRE number that is absent,
    // the other no tunnel at all. Both are successes with only the closing line, since section("")
    // is "0 \n".
    const struct {
        const char *name;
        std::string text;
    } cases[] = {
        // The tunnel alone, without its sub-interfaces.
        {"gre 1", "0 tunnel gre 1\n1 mtu 1\n0 exit\n"},
        // A sub-interface alone, without its tunnel.
        {"gre 1.30", "0 tunnel gre 1.30\n1 description \"blue\"\n0 exit\n"},
        {"softgre 5.1", "0 tunnel softgre 5.1\n1 bridge-group 4\n0 exit\n"},
        {"ip4ip4 1", kIp4ip4Text},
        {"gre 3", ""},
        {"gigabitethernet 1/0/1", ""},
    };
    for (const auto &c : cases) {
        // The conversion gets a pointer to this descriptor, so it has to live until convert() has
        // returned.
        iface_desc filter = desc_of(c.name);
        const test::Result r = test::convert(kTunnels, 0, &filter);
        EXPECT_EQ(r.rc, 0) << c.name;
        EXPECT_EQ(r.text, section(c.text)) << c.name;
        EXPECT_TRUE(r.logs.empty()) << c.name;
    }
}

// The slot goes by number, so the second member replaces the first and just one block is printed.
// Its header shows the member's own key, "gre 01", and not a spelling rebuilt from the number.
TEST(Tunnels, RepeatedGreNumberKeepsTheLaterTunnel)
{
    // Two keys of one number: the platform's parser reads "gre 01" as "gre 1".
    switching_test::expect_texts({{"repeated", doc("gres", R"("gre 1": {"mtu": 1}, "gre 01": {"mtu": 2})"),
                                   "0 tunnel gre 01\n1 mtu 2\n0 exit\n0 \n"}});
}

TEST(Tunnels, StructuralFailures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Ends in a comma so that it can stand before "gres" in the same object. Its tunnel prints
    // before the GRE tunnels are read and so shows how far the output got.
    const std::string l2tpv3 = R"("l2tpv3s": {"l2tpv3 1": {}}, )";
    // The listed logs stop before the step's line, which expect_failures adds itself. The text
    // tells when a member is checked: a bad GRE member or a bad "subs" member in the GRE walk
    // leaves it empty even beside a valid "gre 1", so these are read before the first GRE block
    // prints. Plain kinds are checked as they are reached, so "ip4ip4 1" is out before "ip4ip4 2"
    // fails. A failing printer leaves its header without an "exit".
    expect_failures({
        {"GRE tunnel 0, after the L2TPv3 tunnels",
         R"({"tunnels": {)" + l2tpv3 + R"("gres": {"gre 0": {}}}})",
         {in_tunnels("failed to obtain tunnel index for gre 0")}, "0 tunnel l2tpv3 1\n0 exit\n"},
        {"GRE member not an object", doc("gres", R"("gre 1": 1)"),
         {in_tunnels("unknown subelement type in 'tunnels' object(8)")}, ""},
        {"plain member not an object", doc("ip4ip4s", R"("ip4ip4 1": {}, "ip4ip4 2": "x")"),
         {in_tunnels("unknown subelement type in 'tunnels' object(16)")}, "0 tunnel ip4ip4 1\n0 exit\n"},
        {"GRE key no interface name", doc("gres", R"("gre x": {})"),
         {in_tunnels("KVTconfig_iface_parse_desc failed for gre x")}, ""},
        {"sub not an object, GRE walk",
         R"({"tunnels": {"gres": {"gre 1": {}}, "subs": {"gre 1.1": []}}})",
         {in_tunnels("unknown subelement type in 'tunnels subs' object(32)")}, ""},
        {"sub that is no sub-interface, GRE walk",
         R"({"tunnels": {"gres": {"gre 1": {}}, "subs": {"gre 2": {}}}})",
         {in_tunnels("KVTconfig_iface_sub_desc_to_parent_desc failed for gre 2")}, ""},
        // The SoftGRE step walks "subs" without any SoftGRE tunnel.
        {"sub key no interface name", R"({"tunnels": {"subs": {"nothing": {}}}})",
         {in_tunnels("KVTconfig_iface_parse_desc failed for nothing")}, ""},
        {"sub not an object, SoftGRE walk", R"({"tunnels": {"subs": {"softgre 1.1": 5}}})",
         {in_tunnels("unknown subelement type in 'tunnels' object(8)")}, ""},
        {"sub that is no sub-interface, SoftGRE walk", R"({"tunnels": {"subs": {"softgre 1": {}}}})",
         {in_tunnels("Get parent desc failed")}, ""},
        {"printer failing", doc("ip4ip4s", R"("ip4ip4 1": {"qos": 1})"),
         {log_line("parse_ip4ip4_tunnel", "bad type for object value qos (8)"),
          in_tunnels("can't parse ip4ip4 tunnel")},
         "0 tunnel ip4ip4 1\n"},
        {"sub printer failing", R"({"tunnels": {"gres": {"gre 1": {}}, "subs": {"gre 1.1": {"qos": 1}}}})",
         {log_line("parse_tunnels_sub", "bad type for object value qos (8)"), in_tunnels("can't parse sub GRE tunnel")},
         "0 tunnel gre 1\n0 exit\n0 tunnel gre 1.1\n"},
    });
    // A SoftGRE index above the table: the range check's syslog line.
    for (const char *members : {R"("softgres": {"softgre 9000": {}})",
                                R"("softgres": {"softgre 1": {}}, "subs": {"softgre 8161.1": {}})"}) {
        // One document exceeds the range with the tunnel's own number, the other with the parent
        // number of a sub-interface, 8161 taken from "softgre 8161.1". Both have to be refused
        // before the number is used as an index.
        const test::Result r = test::convert(std::string(R"({"tunnels": {)") + members + "}}");
        EXPECT_EQ(r.rc, -1) << members;
        // The dispatcher adds no log line of its own here: the range check reports through syslog,
        // so the captured logs hold the step's line alone.
        EXPECT_EQ(r.logs, std::vector<std::string>{step_failed("cJSON_Parse tunnels failed")}) << members;
        ASSERT_EQ(r.syslogs.size(), 1u) << members;
        EXPECT_NE(r.syslogs[0].find(":parse_tunnels:"), std::string::npos) << r.syslogs[0];
        // The searched text breaks off after the lower bound, which leaves the upper bound, and
        // with it the table size, free to change without touching this test.
        EXPECT_NE(r.syslogs[0].find("OUT_OF_RANGE check failed: softgre_idx is really out of range (0 "),
                  std::string::npos)
            << r.syslogs[0];
    }
    // The address category does not walk "subs" for SoftGRE.
    const test::Result addresses = test::convert(R"({"tunnels": {"subs": {"softgre 1": {}}}})", CATEGORY_IP_ADDRESSES);
    // The same member fails a full conversion with "Get parent desc failed" in the table above.
    // Success here is what proves that it was not read.
    EXPECT_EQ(addresses.rc, 0);
    EXPECT_EQ(addresses.text, "0 \n");
}

TEST(Tunnels, StopEndsEveryKind)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Here the full text has 31 lines, 17 for GRE, 3 for IP4IP4, 10 for SoftGRE and the closing
    // one, and each is answered once with a stop and once with a failure. A printer that ignores
    // the callback's answer would show up as text beyond the line concerned.
    expect_answers(kTunnels);
    // Repeated for a row category because its headers are written only when a matching row exists,
    // which gives the stops other places to fall on.
    expect_answers(kTunnels, CATEGORY_BRIDGES);
}

// The dispatcher parses each name once and hands the descriptor to the
// printer: a name that parses but is no tunnel's still fails the printer's
// key test, and the SoftGRE walk of "subs" after the GRE walk attaches the
// same members, in document order.
TEST(Tunnels, NamesParsedOnceServeBothWalksAndThePrinters)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The dispatcher accepts "loopback 1" since it parses and has a number, and the GRE printer
    // then refuses it. The text is empty because that key test comes before the header.
    expect_failures({{"a GRE slot under another kind's name", doc("gres", R"("loopback 1": {"mtu": 1})"),
                      {log_line("parse_gre_tunnel", "bad key 'loopback 1' in 'gres' object"),
                       in_tunnels("can't parse gre tunnel")},
                      ""}});
    // Sub-interfaces are not sorted by number: 1.2 prints before 1.1 as in the document. The
    // members of the two kinds alternate in "subs", so each walk has to pass over the other kind's
    // members without losing the order of its own.
    switching_test::expect_texts(
        {{"both walks", R"({"tunnels": {"gres": {"gre 1": {"mtu": 1}}, "softgres": {"softgre 2": {}},
            "subs": {"softgre 2.1": {"mtu": 3}, "gre 1.2": {"mtu": 4}, "softgre 2.3": {"mtu": 5},
                     "gre 1.1": {"mtu": 6}}}})",
          "0 tunnel gre 1\n1 mtu 1\n0 exit\n0 tunnel gre 1.2\n1 mtu 4\n0 exit\n0 tunnel gre 1.1\n1 mtu 6\n0 exit\n"
          "0 tunnel softgre 2\n0 exit\n0 tunnel softgre 2.1\n1 mtu 3\n0 exit\n0 tunnel softgre 2.3\n1 mtu 5\n"
          "0 exit\n0 \n"}});
}
