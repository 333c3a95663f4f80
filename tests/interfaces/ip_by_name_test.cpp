// parse_ip_interface: the IP settings of a named interface, as bridges and
// tunnels print them into their own blocks.
#include <string>
#include <vector>

#include "interfaces/ip_support.h"

using iface_test::checks_of;
using iface_test::log;
using iface_test::parse;

namespace {

// Runs parse_ip_interface on small documents and compares the printed lines, return code, logs and
// printed flag with fixed values. The struct holds the arguments of one call, with defaults for an
// unopened "bridge 1" block, and by_name parses the document, makes the call and hands back the
// capture. Tests that need state kept between runs go through parse_json_config_by_categorie
// instead, converting one parsed tree several times and editing it in between. Together they cover
// which entries belong to a name, the order they print in, and how stops and failures reach the
// caller.
struct ByName {
    const char *name = "bridge 1";
    const char *header = "bridge 1";
    int num_space = 0;
    int category = 0;
    int is_printed = 0;
    int print_vrrp_version = 0;
    int answer_at = -1;
    int answer = 0;
};

// Takes the arguments by value, so the printed flag that the call sets stays in this copy. A test
// can reuse one ByName for several calls, each starting from the flag it chose.
ip_test::Call by_name(const std::string &doc, ByName call = {})
{
    iface_test::Json root = parse(doc);
    const test::Result r = iface_test::run(
        [&](config_print_cb print_func, void *cookie) {
            return parse_ip_interface(call.num_space, call.name, print_func, cookie, root.get(), call.category,
                                      &call.is_printed, call.header, call.print_vrrp_version);
        },
        call.answer_at, call.answer);
    return {r, call.is_printed, 0};
}

const std::string kBridge = R"({"ip-interfaces": {"ifaces": {
    "gigabitethernet 1/0/1": {"ipv6-enable": false},
    "bridge 1": {"static-addrs": {"10.0.0.1/24": {}, "2001:db8::1/64": {}}, "ipv6-enable": true,
                 "ospf": {"enable": true}},
    "bridge 2": {"ipv6-enable": true}},
    "vrrps": {"vrrp 1 bridge 1": {"version": 2}, "ipv6 vrrp 1 bridge 1": {"version": 3}}}})";

}  // namespace

// The golden text shows one header shared by both families: the IPv4 lines open the block, and the
// IPv6 lines follow without a second header. Each "1 exit" closes a nested ospf or vrrp block,
// while the bridge block itself is left open for the caller to close.
TEST(IpByName, BothFamiliesIntoTheCallersBlock)
{
    auto r = by_name(kBridge);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 bridge 1\n"
                      "1 ip address 10.0.0.1/24\n"
                      "1 ip ospf\n"
                      "1 vrrp 1\n"
                      "1 exit\n"
                      "1 ipv6 enable\n"
                      "1 ipv6 address 2001:db8::1/64\n"
                      "1 ipv6 vrrp 1\n"
                      "1 exit\n");
    EXPECT_EQ(r.is_printed, 1);
    EXPECT_TRUE(r.logs.empty());

    // An open block at level 0 keeps its lines at level 1; the version flag reaches the groups.
    ByName call;
    call.is_printed = 1;
    call.print_vrrp_version = 1;
    call.category = CATEGORY_VRRP;
    EXPECT_EQ(by_name(kBridge, call).text, "1 vrrp 1\n2 version 2\n1 exit\n");
    call.category = CATEGORY_IPV6_VRRP;
    EXPECT_EQ(by_name(kBridge, call).text, "1 ipv6 vrrp 1\n2 version 3\n1 exit\n");
    call.category = CATEGORY_IPV6;
    // With the block already open, level 2 is used as it is, whereas level 0 above moved the lines
    // to 1.
    call.num_space = 2;
    EXPECT_EQ(by_name(kBridge, call).text, "2 ipv6 enable\n2 ipv6 address 2001:db8::1/64\n");
}

TEST(IpByName, BridgesCategoryKnowsTheBridge)
{
    ByName call;
    call.category = CATEGORY_BRIDGES;
    EXPECT_EQ(by_name(kBridge, call).text, by_name(kBridge).text);
    // The document does have an entry for this port, and the header is still "bridge 1", so it is
    // the name that makes the bridges category skip it, without an error.
    call.name = "gigabitethernet 1/0/1";
    const auto r = by_name(kBridge, call);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

// A name with no entry is a success that prints nothing and leaves the flag at 0, so the caller's
// block stays unopened. The last document holds only "bridge 10", which must not match "bridge 1"
// by its prefix.
TEST(IpByName, NothingToFind)
{
    for (const char *doc : {R"({})", R"({"ip-interfaces": {}})", R"({"ip-interfaces": {"ifaces": {}}})",
                            R"({"ip-interfaces": {"ifaces": {"bridge 10": {"ipv6-enable": true}}}})"}) {
        const auto r = by_name(doc);
        EXPECT_EQ(r.rc, 0) << doc;
        EXPECT_EQ(r.text, "") << doc;
        EXPECT_EQ(r.is_printed, 0) << doc;
    }
}

// cJSON keeps both members of a repeated key, and both are printed rather than the last one
// winning. The first sets the printed flag, so the second adds its line under the same header.
TEST(IpByName, ARepeatedKeyPrintsAgain)
{
    const auto r = by_name(R"({"ip-interfaces": {"ifaces": {"bridge 1": {"ipv6-enable": true},
                                                           "bridge 1": {"ipv6-enable": false}}}})");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 bridge 1\n1 ipv6 enable\n1 no ipv6 enable\n");
}

TEST(IpByName, ManyNamesKeepTheirEntriesInDocumentOrder)
{
    // Enough names for the index to grow several times; the repeats come
    // long after their first entry, and a key differing in case is another name.
    std::string doc = R"({"ip-interfaces": {"ifaces": {)";
    for (int i = 1; i <= 60; ++i)
        doc += "\"bridge " + std::to_string(i) + "\": {\"static-addrs\": {\"10.0." + std::to_string(i) +
               ".1/24\": {}}}, ";
    doc += R"("Bridge 7": {"ipv6-enable": false}, "bridge 7": {"ipv6-enable": true},
              "bridge 60": {"ipv6-enable": false}, "bridge 7": {"mtu": 1500, "ipv6-enable": false}}}})";
    for (int i = 1; i <= 60; ++i) {
        ByName call;
        const std::string name = "bridge " + std::to_string(i);
        // Both pointers refer to the string of this pass, which lives until the call below is
        // done.
        call.name = call.header = name.c_str();
        std::string expected = "0 " + name + "\n1 ip address 10.0." + std::to_string(i) + ".1/24\n";
        // Bridge 7 has three entries: its address, then ipv6-enable true, then false with an mtu
        // that prints nothing here. Had "Bridge 7" matched as well, a "no ipv6 enable" line would
        // come before these two.
        if (i == 7)
            expected += "1 ipv6 enable\n1 no ipv6 enable\n";
        if (i == 60)
            expected += "1 no ipv6 enable\n";
        EXPECT_EQ(by_name(doc, call).text, expected) << name;
    }
    ByName call;
    call.name = "bridge 61";
    EXPECT_EQ(by_name(doc, call).text, "");
}

// The entries are indexed once per conversion: the next conversion indexes
// its document anew, even one at the same address whose entries changed.
TEST(IpByName, EachConversionIndexesItsOwnDocument)
{
    iface_test::Json root = parse(R"({"bridges": {"bridge 1": {}},
        "ip-interfaces": {"ifaces": {"bridge 1": {"static-addrs": {"10.0.0.1/24": {}}}}}})");
    // Each call is a full conversion of the same root, so its address stays equal while the
    // content may change.
    const auto text_of = [&] {
        test::Capture capture;
        EXPECT_EQ(parse_json_config_by_categorie(root.get(), test::Capture::print, &capture, CATEGORY_BRIDGES,
                                                 nullptr, 0, 0),
                  0);
        return capture.text();
    };
    EXPECT_EQ(text_of(), "0 bridge 1\n1 ip address 10.0.0.1/24\n0 exit\n0 \n");
    cJSON *ifaces = cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "ip-interfaces"), "ifaces");
    // The replacement frees the old entry and hands the new one to the tree, so an index kept from
    // the first conversion would point at freed memory.
    cJSON_ReplaceItemInObject(ifaces, "bridge 1", cJSON_Parse(R"({"ipv6-enable": true})"));
    EXPECT_EQ(text_of(), "0 bridge 1\n1 ipv6 enable\n0 exit\n0 \n");
}

// In a whole conversion the interface step files the entries for the tunnels
// after it as it walks them: the same entries, in document order, as the
// tunnel step finds alone.
TEST(IpByName, TheInterfaceStepFilesTheEntriesForTheTunnels)
{
    // The entries of the two tunnels are interleaved around the port's entry, and gre 2 comes
    // first. The output follows the tunnel list instead, gre 1 before gre 2, with document order
    // kept only within a name. That is why gre 1 shows its IPv6 line before its IPv4 address.
    iface_test::Json root = parse(R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {}}},
        "tunnels": {"gres": {"gre 1": {}, "gre 2": {}}},
        "ip-interfaces": {"ifaces": {"gre 2": {"ipv6-enable": true}, "gre 1": {"ipv6-enable": false},
            "gigabitethernet 1/0/1": {"ipv6-enable": true}, "gre 1": {"static-addrs": {"10.9.0.1/30": {}}},
            "gre 2": {"static-addrs": {"10.0.2.1/24": {}}}}}})");
    const auto text_of = [&](int category) {
        test::Capture capture;
        EXPECT_EQ(parse_json_config_by_categorie(root.get(), test::Capture::print, &capture, category, nullptr, 0, 0),
                  0);
        return capture.text();
    };
    const std::string tunnels = "0 tunnel gre 1\n1 no ipv6 enable\n1 ip address 10.9.0.1/30\n0 exit\n"
                                "0 tunnel gre 2\n1 ipv6 enable\n1 ip address 10.0.2.1/24\n0 exit\n0 \n";
    EXPECT_EQ(text_of(CATEGORY_TUNNELS_GRE), tunnels);
    EXPECT_EQ(text_of(CATEGORY_ALL), "0 interface gigabitethernet 1/0/1\n1 ipv6 enable\n0 exit\n0 \n" + tunnels);
    // A conversion that fails in the interface step keeps no half-filed entries for the next one.
    cJSON *ifaces = cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "ip-interfaces"), "ifaces");
    // A number is not a valid entry. It is appended last, so the walk has already passed the good
    // gre entries when it fails.
    cJSON_AddItemToObject(ifaces, "gre 3", cJSON_CreateNumber(1));
    test::Capture failed;
    EXPECT_EQ(parse_json_config_by_categorie(root.get(), test::Capture::print, &failed, CATEGORY_ALL, nullptr, 0, 0),
              -1);
    // With the bad entry gone the document is as before, so the text must match the earlier run
    // exactly; entries left from the failed run would show up as extra lines.
    cJSON_DeleteItemFromObject(ifaces, "gre 3");
    EXPECT_EQ(text_of(CATEGORY_ALL), "0 interface gigabitethernet 1/0/1\n1 ipv6 enable\n0 exit\n0 \n" + tunnels);
}

TEST(IpByName, Failures)
{
    const std::string self = "parse_ip_interface";
    // The logs are listed from the innermost function outwards, and text is what had been printed
    // before the failure, which is not taken back. The numbers in the messages are cJSON type
    // values: 32 for an array, 16 for a string, 8 for a number. In the last case the IPv4 half
    // succeeds, so its route-map line stays although the IPv6 half fails.
    struct Case {
        std::string doc;
        std::vector<std::string> logs;
        const char *text;
    } cases[] = {
        {R"({"ip-interfaces": []})", {log(self, "unknown subelement type in 'interfaces' object(32)\n")}, ""},
        {R"({"ip-interfaces": {"ifaces": "bridge 1"}})",
         {log(self, "unknown subelement type in 'interfaces' object(16)\n")}, ""},
        // Every member is checked, the matching one printed first.
        {R"({"ip-interfaces": {"ifaces": {"bridge 1": {"ipv6-enable": true}, "bridge 2": "x"}}})",
         {log(self, "unknown subelement type in 'ifaces' object(16) - 'bridge 2'\n")},
         "0 bridge 1\n1 ipv6 enable\n"},
        {R"({"ip-interfaces": {"ifaces": {"bridge 9": 1}}})",
         {log(self, "unknown subelement type in 'ifaces' object(8) - 'bridge 9'\n")}, ""},
        {R"({"ip-interfaces": {"ifaces": {"bridge 1": {"ospf": 1}}}})",
         {log("print_ip_interface", "bad type for object value ospf (8)"), log(self, "can't print ip interface\n")},
         ""},
        {R"({"ip-interfaces": {"ifaces": {"bridge 1": {"ipv6-nd": 1, "route-map": "rm"}}}})",
         {log("print_ipv6_interface", "bad type for object value ipv6-nd (8)"),
          log(self, "can't print ipv6 interface\n")},
         "0 bridge 1\n1 ip policy route-map rm\n"},
    };
    for (const Case &c : cases) {
        const auto r = by_name(c.doc);
        EXPECT_EQ(r.rc, -1) << c.doc;
        EXPECT_EQ(r.logs, c.logs) << c.doc;
        EXPECT_EQ(r.text, c.text) << c.doc;
    }
}

// A null name gives -1 and one check line in syslog, unlike an unknown name, which returns 0.
TEST(IpByName, AMissingNameIsRefused)
{
    ByName call;
    call.name = nullptr;
    const auto r = by_name(kBridge, call);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(checks_of(r), std::vector<std::string>{"parse_ip_interface: PTR_IS_NULL: iface_name"});
}

TEST(IpByName, StopsPassUp)
{
    // 0 header, 1 IPv4 address, ..., 5 "ipv6 enable".
    for (const int line : {1, 5}) {
        ByName call;
        call.answer_at = line;
        call.answer = 1;
        const auto r = by_name(kBridge, call);
        EXPECT_EQ(r.rc, 1) << line;
        EXPECT_TRUE(r.logs.empty()) << line;
    }
}
