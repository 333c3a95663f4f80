// The IPv4 interface printer's frame and its addressing groups, called directly.
#include "interfaces/iface_support.h"

using namespace iface_test;

namespace {

// The member `name` of an "ifaces" object holding only it.
struct Entry {
    // Declared before node on purpose: members are initialized in this order, and node is looked
    // up in doc. The tree belongs to doc, so node is valid only as long as the Entry lives.
    iface_test::Json doc;
    const cJSON *node;

    // Name and body are joined into JSON without escaping, so a quote or backslash in the name
    // would have to be escaped by the caller. With "modem 1" and {} the text is {"modem 1": {}}.
    Entry(const std::string &name, const std::string &body)
        : doc(parse("{\"" + name + "\": " + body + "}")), node(cJSON_GetObjectItem(doc.get(), name.c_str()))
    {
    }
};

// Takes the frame by reference so that a test can set the flags beforehand and read them
// afterwards. answer_at counts printed lines from 0, the header included, and answer is what the
// callback returns at that line; the default of -1 matches none.
test::Result ip(const Entry &entry, int category, Frame &frame, int answer_at = -1, int answer = 0)
{
    return run(
        [&](config_print_cb cb, void *cookie) {
            return print_ip_interface(frame.level, entry.node, entry.doc.get(), cb, cookie, category, &frame.is_printed,
                                      kHeader, &frame.outer, 0);
        },
        answer_at, answer);
}

// Shorthand for tests that look at the result alone: the entry and a fresh frame live just for
// this call, so the block starts closed and the flags are lost on return.
test::Result ip(const std::string &name, const std::string &body, int category = 0, int answer_at = -1,
                int answer = 0)
{
    Entry entry(name, body);
    Frame frame;
    return ip(entry, category, frame, answer_at, answer);
}

const char *const kPort = "gigabitethernet 1/0/1";

// One member of every group of this printer.
const char *const kAddressing = R"({
    "circuit-id": "c1", "relay-option-insert": false, "relay-action": "replace", "remote-id": "r1",
    "dhcp-client": {"ignore_router": true, "vendor_class_id": "v1", "timeout": 5, "server_addr": "10.0.0.9",
                    "enable": true},
    "static-addrs": {"10.0.0.1/24": {}},
    "ipv4-unnumbered": "loopback 1", "ipv6-unnumbered": "loopback 2",
    "http-proxy-profile": "p1", "https-proxy-profile": "p2"})";

// The printer's order, not the entry's: kAddressing lists these four keys the other way round,
// from circuit-id to remote-id. The false value of relay-option-insert gives the "no" form.
const char *const kRelay =
    "1 ip dhcp information option format-type remote-id r1\n1 ip dhcp information option action replace\n"
    "1 no ip dhcp information option-insert\n1 ip dhcp information option format-type circuit-id c1\n";
// Kept apart from the client options because CATEGORY_IP_ADDRESSES prints these two lines without
// the options, while CATEGORY_DHCP prints both sets. "enable" stands last in the JSON object, yet
// its line comes first.
const char *const kClient = "1 ip address dhcp\n1 ip dhcp server address 10.0.0.9\n";
// These too follow the printer's order: the object holds ignore_router, vendor_class_id and
// timeout, and they come out reversed.
const char *const kClientOptions =
    "1 ip dhcp client timeout 5\n1 ip dhcp client vendor-class-id v1\n1 ip dhcp client ignore router\n";
const char *const kStatic = "1 ip address 10.0.0.1/24\n";
const char *const kUnnumbered = "1 ip unnumbered loopback 1\n1 ipv6 unnumbered loopback 2\n";
const char *const kProxy = "1 ip http proxy p1\n1 ip https proxy p2\n";

}  // namespace

// Prints one entry holding all groups under a row of categories. The whole-interface categories
// give all lines; the narrower ones give a subset, still in the same relative order.
TEST(IpInterface, GroupsByCategory)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Joined in the order in which the printer takes its groups, so moving a group in the printer
    // means moving it here and in the narrower rows below.
    const std::string all = std::string(kRelay) + kClient + kClientOptions + kStatic + kUnnumbered + kProxy;
    struct Case {
        int category;
        std::string lines;
    } cases[] = {
        {CATEGORY_ALL, all},
        {CATEGORY_INTERFACES, all},
        {CATEGORY_PORTS_GI, all},
        {CATEGORY_CELLULAR, all},
        {CATEGORY_TUNNELS_GRE, all},
        {CATEGORY_IP_ADDRESSES, std::string(kRelay) + kClient + kStatic + kUnnumbered},
        {CATEGORY_DHCP, std::string(kRelay) + kClient + kClientOptions},
        // Neither the interface nor a group of this printer.
        {CATEGORY_SERVICE_PORTS, ""},
        {CATEGORY_PORT_SECURITY, ""},
        {CATEGORY_BRIDGES, ""},
        {CATEGORY_ROUTING, ""},
    };
    for (const Case &c : cases) {
        auto r = ip(kPort, kAddressing, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        // A category that selects nothing must leave out the header as well, so an empty
        // expectation stands for no output at all, not for an empty block.
        EXPECT_EQ(r.text, c.lines.empty() ? "" : kHeaderLine + c.lines) << c.category;
        EXPECT_TRUE(r.logs.empty()) << c.category;
    }
    // The bridges' category takes every group of a bridge's entry.
    auto r = ip("bridge 1", kAddressing, CATEGORY_BRIDGES);
    // The same category gave nothing for the gigabitethernet entry in the table above, so the kind
    // of interface, taken from the entry's name, decides here.
    EXPECT_EQ(r.text, kHeaderLine + all);
}

// The DHCP groups of a gre tunnel depend on the TARNIX_FEATURES variable. With an empty value both
// remote-id and dhcp-client are passed over and the static address alone prints; with DMVPN they
// print too, and "enable": false becomes "no ip address dhcp".
TEST(IpInterface, DhcpGroupsOfTunnelsAndModems)
{
    const char *body = R"({"remote-id": "r1", "dhcp-client": {"enable": false}, "static-addrs": {"10.0.0.1/24": {}}})";
    {
        // The inner scope ends this setting's life before the next one is made, so the two values
        // do not overlap.
        test::Env features("TARNIX_FEATURES", "");
        EXPECT_EQ(ip("gre 1", body).text, kHeaderLine + "1 ip address 10.0.0.1/24\n");
    }
    test::Env features("TARNIX_FEATURES", "DMVPN");
    EXPECT_EQ(ip("gre 1", body).text,
              kHeaderLine +
                  "1 ip dhcp information option format-type remote-id r1\n1 no ip address dhcp\n"
                  "1 ip address 10.0.0.1/24\n");
    // A modem's "dhcp-client" is never looked at, and its addresses print without their length.
    auto r = ip("modem 1", R"({"remote-id": "r1", "dhcp-client": 5, "static-addrs": {"10.0.0.1/24": {}}})");
    // The number 5 would be a type error if dhcp-client were read, so a return of 0 is the proof
    // that it is skipped.
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kHeaderLine + "1 ip dhcp information option format-type remote-id r1\n1 ip address 10.0.0.1\n");
}

// Covers the rows of the DHCP client that kAddressing leaves out. The flags take the plain form
// for JSON true alone: "enable": 1 and "ignore_classful_static_route": 0 are both accepted without
// an error and print as "no".
TEST(IpInterface, DhcpClientRows)
{
    auto r = ip(kPort, R"({"dhcp-client": {
        "enable": 1, "timeout": 1, "retry": 2, "reboot": 3, "select_timeout": 4, "lease_time": "1h",
        "vendor_class_id": "v", "ignore_tftp_server": true, "ignore_netbios_nameserver": false,
        "ignore_vendor_specific": true, "ignore_classful_static_route": 0, "ignore_classless_static_route": true,
        "ignore_domain_name": true, "ignore_dns_nameserver": false, "ignore_router": true}})");
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kHeaderLine +
                          "1 no ip address dhcp\n1 ip dhcp client timeout 1\n1 ip dhcp client retry 2\n"
                          "1 ip dhcp client reboot 3\n1 ip dhcp client select-timeout 4\n"
                          "1 ip dhcp client lease-time 1h\n1 ip dhcp client vendor-class-id v\n"
                          "1 ip dhcp client ignore tftp-server-address\n"
                          "1 no ip dhcp client ignore netbios-nameserver\n1 ip dhcp client ignore vendor-specific\n"
                          "1 no ip dhcp client ignore classful-static-route\n"
                          "1 ip dhcp client ignore classless-static-route\n1 ip dhcp client ignore domain-name\n"
                          "1 no ip dhcp client ignore nameserver\n1 ip dhcp client ignore router\n");
}

TEST(IpInterface, StaticAddressOrder)
{
    const char *body = R"({"static-addrs": {
        "u1 10.0.3.1/24": {"secondary": true}, "10.0.2.1/24": {"secondary": true}, "u2 10.0.1.1/24": {},
        "10.0.0.1/24": {"secondary": false}, "2001:db8::1/64": {}, "10.0.4.1/24": {}}})";
    // Primaries first, secondaries after them, each without a unit before with one.
    auto r = ip(kPort, body);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kHeaderLine +
                          "1 ip address 10.0.0.1/24\n1 ip address 10.0.4.1/24\n1 ip address 10.0.1.1/24 unit 2\n"
                          "1 ip address 10.0.2.1/24 secondary\n1 ip address 10.0.3.1/24 secondary unit 1\n");
    // Without secondaries the mark is ignored.
    r = ip("e1 1", body);
    EXPECT_EQ(r.text, kHeaderLine +
                          "1 ip address 10.0.2.1/24\n1 ip address 10.0.0.1/24\n1 ip address 10.0.4.1/24\n"
                          "1 ip address 10.0.3.1/24 unit 1\n1 ip address 10.0.1.1/24 unit 2\n");
    // An object holding only IPv6 prefixes still opens the block; an empty one does not.
    r = ip(kPort, R"({"static-addrs": {"2001:db8::1/64": {}}})");
    EXPECT_EQ(r.text, kHeaderLine);
    r = ip(kPort, R"({"static-addrs": {}})");
    EXPECT_EQ(r.text, "");
}

// Pins the lookup rules that a faster or hand-written key search would have to keep: case is
// ignored for A to Z, the first match wins over a later exact spelling, and the whole key must
// match, not just its beginning.
TEST(IpInterface, KeysFoundAsCjsonFindsThem)
{
    struct Case {
        const char *body;
        std::string text;
    } cases[] = {
        // A to Z read as a to z, the first member of the key taken.
        {R"({"HTTP-Proxy-Profile": "p1", "http-proxy-profile": "p2"})", kHeaderLine + "1 ip http proxy p1\n"},
        {R"({"Static-Addrs": {"10.0.0.1/24": {}}, "static-addrs": {"10.0.0.2/24": {}}})",
         kHeaderLine + "1 ip address 10.0.0.1/24\n"},
        // Keys that begin alike but differ are no match.
        {R"({"http-proxy-profiles": "p1", "http-proxy-profil": "p2"})", ""},
        // "secondary" alone in a member, in any case; another key alone marks nothing.
        {R"({"static-addrs": {"10.0.0.2/24": {"SECONDARY": true}, "10.0.0.1/24": {"secondarys": true}}})",
         kHeaderLine + "1 ip address 10.0.0.1/24\n1 ip address 10.0.0.2/24 secondary\n"},
        {R"({"static-addrs": {"10.0.0.2/24": {"x": 1, "secondary": true}, "10.0.0.1/24": {"secondary": 1}}})",
         kHeaderLine + "1 ip address 10.0.0.2/24 secondary\n1 ip address 10.0.0.1/24 secondary\n"},
    };
    for (const Case &c : cases) {
        auto r = ip(kPort, c.body);
        EXPECT_EQ(r.rc, 0) << c.body;
        EXPECT_EQ(r.text, c.text) << c.body;
    }
}

TEST(IpInterface, LevelRuleAndFlags)
{
    Entry entry(kPort, R"({"ipv4-unnumbered": "loopback 1"})");
    // The block is already open, so no header prints. The frame's level is 0, but the line still
    // lands at level 1.
    Frame open{0, 1, 0};
    auto r = ip(entry, 0, open);
    EXPECT_EQ(r.text, "1 ip unnumbered loopback 1\n");
    // A closed block at level 3: the header prints at 3 and its content one deeper, at 4.
    Frame nested{3, 0, 0};
    r = ip(entry, 0, nested);
    EXPECT_EQ(r.text, std::string("3 ") + kHeader + "\n4 ip unnumbered loopback 1\n");
    // Opening the block sets both flags, which tells the caller that a header is out and needs its
    // end.
    EXPECT_EQ(nested.is_printed, 1);
    EXPECT_EQ(nested.outer, 1);
    // The printer raises only its own level.
    EXPECT_EQ(nested.level, 3);
    // Without an enclosing flag.
    int printed = 0;
    // Called without the helper because ip() passes a pointer to the frame's outer flag; here that
    // pointer is null, and the printer must open the block all the same.
    r = run([&](config_print_cb cb, void *cookie) {
        return print_ip_interface(0, entry.node, entry.doc.get(), cb, cookie, 0, &printed, kHeader, nullptr, 0);
    });
    EXPECT_EQ(r.text, kHeaderLine + "1 ip unnumbered loopback 1\n");
    EXPECT_EQ(printed, 1);
}

// The number in brackets is the cJSON type of the value found: 8 a number, 16 a string, 32 an
// array, 64 an object. A wrong type at the top of a group fails before the header, so the text is
// empty; a bad address inside static-addrs fails once the block is open, so the header and any
// earlier lines remain.
TEST(IpInterface, Failures)
{
    struct Case {
        std::string name;
        const char *body;
        std::string text;
        std::vector<std::string> logs;
    } cases[] = {
        {"gi 1", "{}", "", {log("print_ip_interface", "KVTconfig_iface_parse_desc failed for gi 1\n")}},
        {kPort, R"({"remote-id": 1})", "", {log("print_ip_interface", "bad type for string value remote-id (8)")}},
        {kPort, R"({"dhcp-client": []})", "", {log("print_ip_interface", "bad type for object value dhcp-client (32)")}},
        {kPort, R"({"dhcp-client": {"server_addr": 1}})", "",
         {log("print_ip_interface", "bad type for string value server_addr (8)")}},
        {kPort, R"({"static-addrs": "10.0.0.1/24"})", "",
         {log("print_ip_interface", "bad type for string(array) value static-addrs (16)\n")}},
        {kPort, R"({"static-addrs": {"10.0.0.1/24": "x"}})", kHeaderLine,
         {log("print_static_addrs", "bad type for object value 10.0.0.1/24 (16)"),
          "%TARNIX-W-ERR: <print_ip_interface:#> print_static_addrs failed"}},
        {kPort, R"({"static-addrs": {"10.0.0.1/24": {}, "10.0.0.300/24": {}}})", kHeaderLine + "1 ip address 10.0.0.1/24\n",
         {log("print_static_addrs", "network_ip_parse_prefix_version failed for '10.0.0.300/24'"),
          "%TARNIX-W-ERR: <print_ip_interface:#> print_static_addrs failed"}},
        {kPort, R"({"static-addrs": {"u1 ": {}}})", kHeaderLine,
         {log("print_static_addrs", "KVTobject_obj_name_with_unit_parse failed"),
          "%TARNIX-W-ERR: <print_ip_interface:#> print_static_addrs failed"}},
        // A secondary's key is first split in the pass of the secondaries, after the primaries printed.
        {kPort, R"({"static-addrs": {"u1 ": {"secondary": true}, "10.0.0.1/24": {}}})",
         kHeaderLine + "1 ip address 10.0.0.1/24\n",
         {log("print_static_addrs", "KVTobject_obj_name_with_unit_parse failed"),
          "%TARNIX-W-ERR: <print_ip_interface:#> print_static_addrs failed"}},
        {kPort, R"({"ipv4-unnumbered": 1})", "", {log("print_ip_interface", "bad type for string value ipv4-unnumbered (8)")}},
        {kPort, R"({"ipv6-unnumbered": {}})", "",
         {log("print_ip_interface", "bad type for string value ipv6-unnumbered (64)")}},
        {kPort, R"({"https-proxy-profile": 2})", "",
         {log("print_ip_interface", "bad type for string value https-proxy-profile (8)")}},
    };
    for (const Case &c : cases) {
        auto r = ip(c.name, c.body);
        EXPECT_EQ(r.rc, -1) << c.body;
        EXPECT_EQ(r.text, c.text) << c.body;
        // An error inside print_static_addrs is logged there and again by its caller, in that
        // order, so those rows expect two entries.
        EXPECT_EQ(logs_of(r), c.logs) << c.body;
    }
    // A null entry must be refused with an error, not read.
    Frame frame;
    auto r = run([&](config_print_cb cb, void *cookie) {
        return print_ip_interface(0, nullptr, nullptr, cb, cookie, 0, &frame.is_printed, kHeader, &frame.outer, 0);
    });
    expect_missing(r, "iface_json");
}

TEST(IpInterface, StopAndFailedAnswers)
{
    const char *body = R"({"static-addrs": {"10.0.0.1/24": {}, "10.0.0.2/24": {}}, "ipv4-unnumbered": "lo"})";
    // A stop on an address line passes up through the address passes.
    auto r = ip(kPort, body, 0, 2, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.text, kHeaderLine + "1 ip address 10.0.0.1/24\n1 ip address 10.0.0.2/24\n");
    EXPECT_TRUE(r.logs.empty());
    r = ip(kPort, body, 0, 1, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), (std::vector<std::string>{print_error("print_static_addrs"),
                                                    "%TARNIX-W-ERR: <print_ip_interface:#> print_static_addrs failed"}));
    r = ip(kPort, body, 0, 3, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("print_ip_interface")});
    r = ip(kPort, body, 0, 3, 1);
    EXPECT_EQ(r.rc, 1);
}
