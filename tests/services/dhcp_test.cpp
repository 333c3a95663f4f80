// DHCP and DHCPv6 servers and relays: enable lines and pools per VRF, the
// joined lists and their line length, options, bindings, vendor classes,
// failovers, the categories of steps 42 to 45, and the failure chains.
#include <chrono>
#include <string>
#include <vector>

#include "services/services_support.h"

using namespace services_test;

namespace {

// One document for most server tests. The pool "lan" names no VRF, "guest" is in mgmt and "other"
// in blue; of the VRFs, mgmt is enabled, red disabled and blue has no setting. Several members
// stand out of printing order on purpose: options 150, 43 and 3 print as 3, 43, 150, and the
// failover of "default" prints before that of "mgmt". Option 7 has no data and gives no line.
const std::string kServer = R"({
 "dhcp-server": {"enable": true, "dscp": 10,
   "pools": {
     "lan": {"network": {"address": "192.168.1.0", "prefix_len": 24}, "domain-name": "lan.example",
       "tftp-address": "192.168.1.5", "next-server": "192.168.1.6", "max-lease-time": "2 0 0",
       "default-lease-time": "1 0 0",
       "address-ranges": {"192.168.1.100-192.168.1.200": {}, "192.168.1.50": {}},
       "excluded-address-ranges": {"192.168.1.150-192.168.1.160": {}},
       "addresses": {"192.168.1.10": {"mac-address": "aa:bb:cc:dd:ee:ff", "description": "printer \"2\""},
                     "192.168.1.11": {"client-identifier": "01:02", "mac-address": "aa:bb:cc:dd:ee:00"}},
       "routers": {"192.168.1.1": {}},
       "domain-name-servers": {"192.0.2.1": {}, "192.0.2.2": {}, "192.0.2.3": {}},
       "netbios-name-servers": {"192.168.1.7": {}},
       "options": {"150": {"option-data": "ip 10.0.0.1"}, "43": {"option-data": "hex 0102"},
                   "3": {"option-data": "ascii-text hello \"x\""}, "7": {}},
       "vendor-subopts": {"1": {"option-data": "hex 01"}}},
     "guest": {"vrf-instance": "mgmt", "network": {"address": "10.9.0.0", "prefix_len": 16}},
     "other": {"vrf-instance": "blue"}},
   "vendor-ids": {"MSFT": {"vendor-spec-opts": "0102", "vendor-subopts": {"2": {"option-data": "hex 02"}}},
                  "x": {"vendor-spec-opts": "ab0x01"}},
   "failovers": {"mgmt": {"mode": "hot-standby", "load-balance": true, "maximum-client-lead-time": 3600},
                 "default": {"role": "primary", "enable": true, "auto-partner-down": 60, "load-balance": false}}},
 "vrfs": {"mgmt": {"dhcp-server-enable": true}, "red": {"dhcp-server-enable": false}, "blue": {}}})";

// The leading digit is the nesting level: 0 for the pool, 1 for its members, 2 inside
// vendor-specific. A binding with both identifiers becomes two lines, the mac-address first
// although the document lists it second. Quotes inside descriptions and ascii-text options are
// escaped, while a hex or ip option is printed without quotes.
const char *const kLan =
    "0 ip dhcp-server pool lan\n"
    "1 network 192.168.1.0/24\n"
    "1 domain-name lan.example\n"
    "1 tftp-server 192.168.1.5\n"
    "1 next-server 192.168.1.6\n"
    "1 max-lease-time 2 0 0\n"
    "1 default-lease-time 1 0 0\n"
    "1 address-range 192.168.1.100-192.168.1.200,192.168.1.50\n"
    "1 excluded-address-range 192.168.1.150-192.168.1.160\n"
    "1 address 192.168.1.10 mac-address aa:bb:cc:dd:ee:ff description \"printer \\\"2\\\"\"\n"
    "1 address 192.168.1.11 mac-address aa:bb:cc:dd:ee:00\n"
    "1 address 192.168.1.11 client-identifier \"01:02\"\n"
    "1 default-router 192.168.1.1\n"
    "1 dns-server 192.0.2.1,192.0.2.2,192.0.2.3\n"
    "1 netbios-nameserver 192.168.1.7\n"
    "1 option 3 ascii-text \"hello \\\"x\\\"\"\n"
    "1 option 43 hex 0102\n"
    "1 option 150 ip 10.0.0.1\n"
    "1 vendor-specific\n"
    "2 suboption 1 hex 01\n"
    "1 exit\n"
    "0 exit\n";

// The VRFs come in the order of "vrfs", each with its enable line ahead of its pools. The VRF blue
// has no setting and so no enable line, and red has no pools but still prints its "no" line.
const char *const kVrfPools =
    "0 ip dhcp-server vrf mgmt\n"
    "0 ip dhcp-server pool guest vrf mgmt\n"
    "1 network 10.9.0.0/16\n"
    "0 exit\n"
    "0 no ip dhcp-server vrf red\n"
    "0 ip dhcp-server pool other vrf blue\n"
    "0 exit\n";

// "0102" gets the prefix 0x, whereas "ab0x01" is left alone: an 0x further inside the value is
// enough to keep it as written. Suboptions of a vendor class are single lines, not the nested
// block that a pool uses.
const char *const kSettings =
    "0 ip dhcp-server dscp 10\n"
    "0 ip dhcp-server vendor-class-id MSFT\n"
    "1 vendor-specific-options 0x0102\n"
    "1 vendor-specific-suboptions 2 hex 02\n"
    "0 exit\n"
    "0 ip dhcp-server vendor-class-id x\n"
    "1 vendor-specific-options ab0x01\n"
    "0 exit\n";

// The load-balance wording is inverted: false prints "load-balance disable" and true prints "no
// load-balance disable". The enable line closes the members of a failover although the document
// has it near the start, and mgmt, which has no "enable", gets none. The default VRF is not named
// in its header.
const char *const kFailovers =
    "0 ip dhcp-server failover\n"
    "1 role primary\n"
    "1 auto-partner-down 60\n"
    "1 load-balance disable\n"
    "1 enable\n"
    "0 exit\n"
    "0 ip dhcp-server failover vrf mgmt\n"
    "1 mode hot-standby\n"
    "1 maximum-client-lead-time 3600\n"
    "1 no load-balance disable\n"
    "0 exit\n";

// Takes the members of "dhcp-server" without their braces.
std::string server(const std::string &body)
{
    return doc("dhcp-server", "{" + body + "}");
}

// Puts the members into a single pool "p" that names no VRF, so it prints without any "vrfs" in
// the document.
std::string pool(const std::string &members)
{
    return server(R"("pools": {"p": {)" + members + "}}");
}

// The counterpart of pool(): the header and exit of pool "p" around the given lines, then the
// empty line that closes the section.
std::string pool_text(const std::string &lines)
{
    return "0 ip dhcp-server pool p\n" + lines + "0 exit\n0 \n";
}

// Failures of the DHCPv6 server are reported under this same step text, so the chains of both
// servers end with it.
const char *const kServerFailed = "cJSON_Parse dhcp server failed";

// What the VRF section (entered for 0 and 41 of the DHCP categories) prints
// of a document's "vrfs": it comes before the DHCP steps.
std::string vrf_lines(const std::string &json, int category)
{
    // root owns the tree that vrfs points into, so it has to stay alive until the call below has
    // returned.
    auto root = parse(json);
    const cJSON *vrfs = cJSON_GetObjectItem(root.get(), "vrfs");
    // In the other DHCP categories the VRF section is not entered, and the expected text begins
    // with the server itself.
    if (!vrfs || (category != CATEGORY_ALL && category != CATEGORY_IPV6))
        return "";
    // The expectation is taken from parse_vrfs itself, so a change in how VRFs print does not
    // disturb the DHCP tests.
    return call([&](config_print_cb cb, void *cookie) { return parse_vrfs(0, vrfs, category, cb, cookie); }).text;
}

}  // namespace

TEST(DhcpServer, PoolsPerVrfThenTheGlobalSettings)
{
    // The order of the whole section: the enable line, the pools without a VRF, each VRF with its
    // pools, the global settings, the failovers and one closing line.
    const std::string whole = std::string("0 ip dhcp-server\n") + kLan + kVrfPools + kSettings + kFailovers + "0 \n";
    for (int category : {CATEGORY_ALL, CATEGORY_DHCP, CATEGORY_DHCP_SERVER}) {
        const test::Result r = convert(kServer, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, vrf_lines(kServer, category) + whole) << category;
        EXPECT_TRUE(r.logs.empty());
    }
    // The pools alone: no enable line and no global setting.
    EXPECT_EQ(convert(kServer, CATEGORY_DHCP_SERVER_POOLS).text,
              std::string(kLan) + "0 ip dhcp-server pool guest vrf mgmt\n1 network 10.9.0.0/16\n0 exit\n"
                                  "0 ip dhcp-server pool other vrf blue\n0 exit\n0 \n");
    // The failover category: the failovers alone.
    EXPECT_EQ(convert(kServer, CATEGORY_FAILOVER).text, std::string(kFailovers) + "0 \n");
    // A relay category does not print the server, although the document has nothing else to offer.
    EXPECT_EQ(convert(kServer, CATEGORY_DHCP_RELAY).text, "");
}

TEST(DhcpServer, AFilterNamesOnePool)
{
    char lan[] = "lan", guest[] = "guest", none[] = "none";
    // The filter removes pools only. The VRF enable lines of mgmt and red stay although guest is
    // gone, and so do the vendor classes and failovers.
    EXPECT_EQ(convert(kServer, CATEGORY_DHCP_SERVER, lan).text,
              std::string("0 ip dhcp-server\n") + kLan + "0 ip dhcp-server vrf mgmt\n0 no ip dhcp-server vrf red\n" +
                  kSettings + kFailovers + "0 \n");
    EXPECT_EQ(convert(kServer, CATEGORY_DHCP_SERVER_POOLS, guest).text,
              "0 ip dhcp-server pool guest vrf mgmt\n1 network 10.9.0.0/16\n0 exit\n0 \n");
    // In the category of pools alone, a name that matches none leaves nothing, so the closing line
    // is dropped as well.
    EXPECT_EQ(convert(kServer, CATEGORY_DHCP_SERVER_POOLS, none).text, "");
}

TEST(DhcpServer, PoolLines)
{
    // Thirty servers of 12 characters: a line takes five of them (11 + 5 * 13 - 1 = 75 < 79), never a sixth.
    std::string many, lines;
    // Builds the input and the expected text side by side: addresses ending in 100 to 111, which
    // fill lines of five, five and two.
    for (int i = 0; i < 12; ++i) {
        const std::string address = "192.0.2." + std::to_string(100 + i);
        many += (i ? ", \"" : "\"") + address + "\": {}";
        // Indexes 0, 5 and 10 begin a line and the others are joined by commas. The line break is
        // written ahead of each new line except the first, which is why the last one is added
        // after the loop.
        lines += (i % 5 == 0 ? std::string(i ? "\n1 dns-server " : "1 dns-server ") : std::string(",")) + address;
    }
    lines += "\n";
    // An empty list still prints its keyword with a blank after it, while a network without
    // "prefix_len" prints nothing. The value of 70 characters leaves no room for a neighbour, so
    // "a" and "b" get lines of their own. The IPv6 range is rewritten in short lower-case form:
    // 2001:db8:0::9 becomes 2001:db8::9. The c_str() pointers belong to temporary strings that
    // live until the end of this statement, so the table should not be moved out of the call as it
    // stands.
    expect_texts({
        {"empty routers", pool(R"("routers": {})"), pool_text("1 default-router \n").c_str()},
        {"many name servers", pool(R"("domain-name-servers": {)" + many + "}"), pool_text(lines).c_str()},
        {"a long value alone on its line",
         pool(R"("routers": {"a": {}, ")" + std::string(70, 'r') + R"(": {}, "b": {}})"),
         pool_text("1 default-router a\n1 default-router " + std::string(70, 'r') + "\n1 default-router b\n")
             .c_str()},
        {"network without its length", pool(R"("network": {"address": "10.0.0.0"})"), pool_text("").c_str()},
        {"an IPv6 range written back", doc("dhcp6-server", R"({"pools": {"p": {"address-ranges": {"2001:DB8::1-2001:db8:0::9": {}}}}})"),
         "0 ipv6 dhcp-server pool p\n1 address-range 2001:db8::1-2001:db8::9\n0 exit\n0 \n"},
        {"binding with a client identifier and a description",
         pool(R"("addresses": {"10.0.0.2": {"client-identifier": "id \"1\"", "description": "d"}})"),
         pool_text("1 address 10.0.0.2 client-identifier \"id \\\"1\\\"\" description \"d\"\n").c_str()},
        {"vendor suboptions of a pool without options", pool(R"("vendor-subopts": {})"),
         pool_text("1 vendor-specific\n1 exit\n").c_str()},
    });
}

TEST(DhcpServer, TheEnableLinesAlone)
{
    // A false "enable" is a setting and prints its "no" line; an empty "pools" prints nothing and
    // so brings no closing line.
    expect_texts({
        {"disabled", server(R"("enable": false)"), "0 no ip dhcp-server\n0 \n"},
        {"nothing to print", server(R"("pools": {})"), ""},
    });
    // The document has no "dhcp-server" member at all: the setting of a VRF alone is enough to
    // print the section.
    EXPECT_EQ(convert(doc("vrfs", R"({"mgmt": {"dhcp-server-enable": true}})"), CATEGORY_DHCP).text,
              "0 ip dhcp-server vrf mgmt\n0 \n");
}

TEST(DhcpServer, Limits)
{
    // ten receives the options 1 to 10 and eleven only option 11. i % 10 is 0 for both first
    // members, so neither string starts with a comma and they can be joined with one below.
    std::string ten, eleven;
    for (int i = 0; i < 11; ++i)
        (i < 10 ? ten : eleven) += (i % 10 ? ", \"" : "\"") + std::to_string(i + 1) + R"(": {"option-data": "x"})";
    // Ten options are the largest accepted number; only the result is checked here.
    EXPECT_EQ(convert(pool(R"("options": {)" + ten + "}")).rc, 0);
    // The eleventh option exceeds the limit. The chain shows the way out: the options printer, the
    // pool printer that called it, then the dispatcher's step.
    const test::Result r = convert(pool(R"("options": {)" + ten + ", " + eleven + "}"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, (std::vector<std::string>{
                          log_line("parse_dhcp_server_options", "too many members in 'options' object (at most 10)\n"),
                          log_line("parse_dhcp_server", "can't parse dhcp server options"),
                          step_failed(kServerFailed)}));

    // Names v0 to v33, which is 34 members and one more than the limit of 33. The separator string
    // also supplies the opening quote and the "v" of each key.
    std::string failovers;
    for (int i = 0; i < 34; ++i)
        failovers += (i ? ", \"v" : "\"v") + std::to_string(i) + "\": {}";
    const test::Result f = convert(server(R"("failovers": {)" + failovers + "}"));
    EXPECT_EQ(f.rc, -1);
    EXPECT_EQ(f.logs, (std::vector<std::string>{
                          log_line("parse_dhcp_server_failover", "too many members in 'failovers' object (at most 33)\n"),
                          log_line("parse_dhcp_server_global", "can't parse dhcp server failover\n"),
                          step_failed(kServerFailed)}));
}

TEST(DhcpServer, FailureChains)
{
    // logs lists the printers' lines, innermost first; the step line is the same in each chain and
    // is added in the loop.
    struct Case {
        std::string json;
        std::vector<std::string> logs;
    };
    // A fault found by the pool printer itself gives one line, and one in a helper gives two, the
    // helper's first. The helpers are shared: "vendor-subopts" reports as
    // parse_dhcp_server_options, and the DHCPv6 server uses the same address, option and vendor
    // helpers under its own outer line. The bad "vrf-instance" needs a VRF in the document, since
    // only the calls for a VRF read its value. The number in a message is the cJSON type of the
    // value: 8 a number, 32 an array, 64 an object.
    const std::vector<Case> cases = {
        {server(R"("pools": 1)"), {log_line("parse_dhcp_server", "bad type for object value pools (8)")}},
        {server(R"("pools": {"a b": {}})"), {log_line("parse_dhcp_server", "bad key 'a b' in 'pools' object")}},
        {R"({"dhcp-server": {"pools": {"p": {"vrf-instance": 1}}}, "vrfs": {"v": {}}})",
         {log_line("parse_dhcp_server", "bad type for string value vrf-instance (8)")}},
        {pool(R"("address-ranges": {"10.0.0.9-x": {}})"),
         {log_line("parse_dhcp_server_address_ranges", "Failed to parse address range '10.0.0.9-x', type 64\n"),
          log_line("parse_dhcp_server", "cannot parse dhcp server address ranges\n")}},
        {pool(R"("excluded-address-ranges": {"10.0.0.1-::1": {}})"),
         {log_line("parse_dhcp_server_excluded_address_ranges",
                   "Failed to parse excluded address range '10.0.0.1-::1', type 64\n"),
          log_line("parse_dhcp_server", "cannot parse dhcp server excluded address ranges\n")}},
        {pool(R"("routers": {"10.0.0.1": 1})"),
         {log_line("parse_dhcp_server_routers", "bad type for object value 10.0.0.1 (8)"),
          log_line("parse_dhcp_server", "can't parse dhcp server routers\n")}},
        {pool(R"("domain-name-servers": [])"),
         {log_line("parse_dhcp_server_dns_server", "bad type for object value domain-name-servers (32)"),
          log_line("parse_dhcp_server", "can't parse dhcp server dn server\n")}},
        {pool(R"("netbios-name-servers": {"a b": {}})"),
         {log_line("parse_dhcp_server_netbios_name_server", "bad key 'a b' in 'netbios-name-servers' object"),
          log_line("parse_dhcp_server", "can't parse dhcp server netbios name server\n")}},
        {pool(R"("addresses": {"host1": {"mac-address": "aa"}})"),
         {log_line("parse_dhcp_server_addresses", "bad key 'host1' in 'addresses' object"),
          log_line("parse_dhcp_server", "cannot parse dhcp server addresses\n")}},
        {pool(R"("options": {"256": {"option-data": "x"}})"),
         {log_line("parse_dhcp_server_options", "bad key '256' in 'options' object"),
          log_line("parse_dhcp_server", "can't parse dhcp server options")}},
        {pool(R"("options": {"1": {"option-data": 1}})"),
         {log_line("parse_dhcp_server_options", "bad type for string value option-data (8)"),
          log_line("parse_dhcp_server", "can't parse dhcp server options")}},
        {pool(R"("vendor-subopts": {"1": 1})"),
         {log_line("parse_dhcp_server_options", "bad type for object value 1 (8)"),
          log_line("parse_dhcp_server", "can't parse dhcp server vendor specific")}},
        {server(R"("vendor-ids": {"v": 1})"),
         {log_line("parse_dhcp_server_vendor", "bad type for object value v (8)"),
          log_line("parse_dhcp_server_global", "can't parse dhcp server vendor\n")}},
        {server(R"("failovers": {"v": {"mode": 1}})"),
         {log_line("parse_dhcp_server_failover", "bad type for string value mode (8)"),
          log_line("parse_dhcp_server_global", "can't parse dhcp server failover\n")}},
        {doc("dhcp6-server", R"({"pools": {"p": {"addresses": {"x": {}}}}})"),
         {log_line("parse_dhcp_server_addresses", "bad key 'x' in 'addresses' object"),
          log_line("parse_dhcp6_server", "cannot parse dhcp6 server addresses\n")}},
        {doc("dhcp6-server", R"({"pools": {"p": {"options": 1}}})"),
         {log_line("parse_dhcp_server_options", "bad type for object value options (8)"),
          log_line("parse_dhcp6_server", "can't parse dhcp6 server options")}},
        {doc("dhcp6-server", R"({"vendor-ids": 1})"),
         {log_line("parse_dhcp_server_vendor", "bad type for object value vendor-ids (8)"),
          log_line("parse_dhcp6_server_global", "can't parse dhcp6 server vendor\n")}},
    };
    for (const Case &c : cases) {
        const test::Result r = convert(c.json);
        EXPECT_EQ(r.rc, -1) << c.json;
        std::vector<std::string> logs = c.logs;
        // Completes the chain with the dispatcher's line, which comes last.
        logs.push_back(step_failed(kServerFailed));
        EXPECT_EQ(r.logs, logs) << c.json;
    }
}

TEST(DhcpServer, EveryLineStopsAndFails)
{
    // CATEGORY_DHCP keeps the VRF section out, so each interrupted line belongs to the step named
    // here.
    expect_every_answer(kServer, kServerFailed, CATEGORY_DHCP);
}

namespace {

// The pools of several VRFs interleaved, VRF names that begin one another
// ("red", "redx"), two names of the default VRF ("default", "1"), and room
// for members that end a walk: at the start, after "a" and after "e".
std::string interleaved(const std::string &start, const std::string &after_a, const std::string &after_e)
{
    // The inserted pieces go between members, so each must bring its own trailing comma and blank,
    // as in "x": 5 followed by a comma. An empty piece leaves the JSON valid.
    const std::string pools = start + R"("a": {"vrf-instance": "red"}, )" + after_a +
                              R"("b": {}, "c": {"vrf-instance": "default"}, "d": {"vrf-instance": "redx"},
        "e": {"vrf-instance": "red"}, )" + after_e +
                              R"("g": {"vrf-instance": "blue"}, "h": {"vrf-instance": "1"}, "i": {})";
    // Both servers get the same pools, but red is enabled for one and disabled for the other.
    // "redx" stands before "red" in "vrfs", so a match on the beginning of a name would hand pools
    // to the wrong VRF.
    return R"({"dhcp-server": {"pools": {)" + pools + R"(}}, "dhcp6-server": {"pools": {)" + pools +
           R"(}}, "vrfs": {"redx": {}, "red": {"dhcp-server-enable": true, "dhcp6-server-enable": false},
        "default": {}, "blue": {}}})";
}

// The blocks of pools without members: "<name>" or "<name> vrf <vrf>" each.
std::string pool_blocks(const char *word, std::initializer_list<const char *> pools)
{
    // The entries hold everything after the word "pool", so a VRF is written into the entry
    // itself, as in "a vrf red". word is ip or ipv6.
    std::string text;
    for (const char *pool : pools)
        text += std::string("0 ") + word + " dhcp-server pool " + pool + "\n0 exit\n";
    return text;
}

// One call of the pools of one VRF (null: of none): what it prints and logs.
struct VrfCall {
    const char *vrf;
    int rc;
    std::string text;
    std::vector<std::string> logs;
};

}  // namespace

// Each VRF's call finds its own pools in document order, and stops at the
// member where the walk of every pool would have stopped (a pool of the
// wrong type, a "vrf-instance" of the wrong type for the calls of a VRF),
// through the dispatcher and called on its own, for both servers.
TEST(DhcpServer, PoolsOfInterleavedVrfs)
{
    // Both messages come from the pool printer itself, so a direct call logs one line and a
    // conversion adds only the step's.
    const std::string bad_pool = log_line("parse_dhcp_server", "bad type for object value x (8)");
    const std::string bad_vrf = log_line("parse_dhcp_server", "bad type for string value vrf-instance (8)");
    // The pools a and e are apart in the document with four others between them, yet print
    // together under a single enable line.
    const std::string red = "0 ip dhcp-server vrf red\n" + pool_blocks("ip", {"a vrf red", "e vrf red"});
    // Arrays rather than literals, because the filter field is a char * and a string literal
    // cannot be assigned to one.
    char e[] = "e", q[] = "q";
    const struct {
        const char *name;
        std::string json;
        char *filter;
        std::string failure;  // the conversion's line before the step's, none when it passes
        std::string text;     // of the conversion, category CATEGORY_DHCP_SERVER
        // The calls show where each walk ends. With "x" after e, the VRF blue prints nothing,
        // because its pool g lies behind the bad member, while redx still prints d. With the bad
        // "vrf-instance" in q, the call for no VRF passes over it and prints b and i, but each
        // call for a VRF stops there: red after a, redx before d. A filter for e skips q before
        // its value is read, and a filter for q leaves only the failure.
        std::vector<VrfCall> calls;
    } cases[] = {
        {"every pool an object",
         interleaved("", "", ""),
         nullptr,
         "",
         pool_blocks("ip", {"b", "i", "d vrf redx"}) + red +
             pool_blocks("ip", {"c vrf default", "h vrf 1", "g vrf blue"}) + "0 \n",
         {{nullptr, 0, pool_blocks("ip", {"b", "i"}), {}},
          {"redx", 0, pool_blocks("ip", {"d vrf redx"}), {}},
          {"red", 0, red, {}},
          {"default", 0, pool_blocks("ip", {"c vrf default", "h vrf 1"}), {}},
          {"blue", 0, pool_blocks("ip", {"g vrf blue"}), {}}}},
        {"a pool of the wrong type after e",
         interleaved("", "", R"("x": 5, )"),
         nullptr,
         bad_pool,
         pool_blocks("ip", {"b"}),
         {{nullptr, -1, pool_blocks("ip", {"b"}), {bad_pool}},
          {"redx", -1, pool_blocks("ip", {"d vrf redx"}), {bad_pool}},
          {"red", -1, red, {bad_pool}},
          {"default", -1, pool_blocks("ip", {"c vrf default"}), {bad_pool}},
          {"blue", -1, "", {bad_pool}}}},
        {"a pool of the wrong type first",
         interleaved(R"("x": 5, )", "", ""),
         nullptr,
         bad_pool,
         "",
         {{nullptr, -1, "", {bad_pool}}, {"red", -1, "0 ip dhcp-server vrf red\n", {bad_pool}}}},
        {"a vrf-instance of the wrong type after a",
         interleaved("", R"("q": {"vrf-instance": 7}, )", ""),
         nullptr,
         bad_vrf,
         pool_blocks("ip", {"b", "i"}),
         {{nullptr, 0, pool_blocks("ip", {"b", "i"}), {}},
          {"redx", -1, "", {bad_vrf}},
          {"red", -1, "0 ip dhcp-server vrf red\n" + pool_blocks("ip", {"a vrf red"}), {bad_vrf}},
          {"blue", -1, "", {bad_vrf}}}},
        {"that pool left out by the filter",
         interleaved("", R"("q": {"vrf-instance": 7}, )", ""),
         e,
         "",
         "0 ip dhcp-server vrf red\n" + pool_blocks("ip", {"e vrf red"}) + "0 \n",
         {{nullptr, 0, "", {}},
          {"redx", 0, "", {}},
          {"red", 0, "0 ip dhcp-server vrf red\n" + pool_blocks("ip", {"e vrf red"}), {}},
          {"default", 0, "", {}}}},
        {"that pool named by the filter",
         interleaved("", R"("q": {"vrf-instance": 7}, )", ""),
         q,
         bad_vrf,
         "",
         {{nullptr, 0, "", {}}, {"redx", -1, "", {bad_vrf}}, {"blue", -1, "", {bad_vrf}}}},
    };
    for (const auto &c : cases) {
        // Through the dispatcher first. The first failing call ends the conversion, so the text
        // holds only what the calls before it and that call itself had printed.
        const test::Result r = convert(c.json, CATEGORY_DHCP_SERVER, c.filter);
        EXPECT_EQ(r.rc, c.failure.empty() ? 0 : -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        std::vector<std::string> logs;
        // A passing conversion leaves the log empty; a failing one has the printer's line and then
        // the step's.
        if (!c.failure.empty())
            logs = {c.failure, step_failed(kServerFailed)};
        EXPECT_EQ(r.logs, logs) << c.name;
        auto root = parse(c.json);
        const cJSON *dhcp_server = cJSON_GetObjectItem(root.get(), "dhcp-server");
        for (const VrfCall &v : c.calls) {
            // The VRF is passed as its member of "vrfs", found in the same tree as the pools; null
            // asks for the pools that name none.
            const cJSON *vrf = v.vrf ? cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "vrfs"), v.vrf) : nullptr;
            // Starts at 0 for each direct call, so no call sees what an earlier one printed.
            int printed = 0;
            const test::Result direct = call([&](config_print_cb cb, void *cookie) {
                return parse_dhcp_server(0, dhcp_server, vrf, cb, CATEGORY_DHCP_SERVER, cookie, c.filter, &printed);
            });
            EXPECT_EQ(direct.rc, v.rc) << c.name << " " << (v.vrf ? v.vrf : "no VRF");
            // The direct texts have no closing empty line: that line belongs to the whole section
            // and not to the call for one VRF.
            EXPECT_EQ(direct.text, v.text) << c.name << " " << (v.vrf ? v.vrf : "no VRF");
            EXPECT_EQ(direct.logs, v.logs) << c.name << " " << (v.vrf ? v.vrf : "no VRF");
        }
    }
    // Both servers in one conversion, each with its own index over its own pools.
    const std::string json = interleaved("", "", "");
    // The same order as for the first server. The VRF red is disabled here, which changes its
    // enable line to the "no" form but does not hide its pools.
    const std::string six = pool_blocks("ipv6", {"b", "i", "d vrf redx"}) + "0 no ipv6 dhcp-server vrf red\n" +
                            pool_blocks("ipv6", {"a vrf red", "e vrf red", "c vrf default", "h vrf 1", "g vrf blue"});
    // Each server closes with its own empty line: the one of the first is already part of
    // cases[0].text, the second is added here. The VRF section leads because the category is the
    // default one.
    EXPECT_EQ(convert(json).text, vrf_lines(json, CATEGORY_ALL) + cases[0].text + six + "0 \n");
}

TEST(DhcpServer, ThousandsOfPoolsAndBindings)
{
    std::string pools, bindings;
    // 4000 pools are dealt out in turn to 40 VRFs, 100 each, so neighbours in the document never
    // share a VRF. The 4000 bindings all go into one pool.
    for (int i = 0; i < 4000; ++i) {
        pools += (i ? ", \"p" : "\"p") + std::to_string(i) + R"(": {"vrf-instance": "v)" + std::to_string(i % 40) +
                 R"("})";
        // Dividing by 250 keeps the last two parts of the address valid and each key unique: i =
        // 999 gives 10.1.3.249.
        bindings += (i ? ", \"10.1." : "\"10.1.") + std::to_string(i / 250) + "." + std::to_string(i % 250) +
                    R"(": {"mac-address": "aa:bb:cc:dd:ee:ff"})";
    }
    std::string vrfs;
    for (int i = 0; i < 40; ++i)
        vrfs += (i ? ", \"v" : "\"v") + std::to_string(i) + "\": {}";
    // The pool "big" names no VRF, so its bindings are printed by the call for no VRF, ahead of
    // the others.
    const std::string json = R"({"dhcp-server": {"pools": {)" + pools + R"(, "big": {"addresses": {)" + bindings +
                             R"(}}}}, "vrfs": {)" + vrfs + "}}";
    // The steady clock cannot be set back or forward during the measurement, unlike the wall
    // clock.
    const auto start = std::chrono::steady_clock::now();
    const test::Result r = convert(json, CATEGORY_DHCP);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.rc, 0);
    // Each of the 4000 pools has a header and an exit, each binding one line, "big" its header and
    // exit, and the section one closing line: 12003 in all. CATEGORY_DHCP keeps VRF section lines
    // out of the count.
    EXPECT_EQ(std::count(r.text.begin(), r.text.end(), '\n'), 4000 * 2 + 4000 + 2 + 1);
    // The bound is on elapsed time, so a heavily loaded machine counts too. Walking the whole list
    // for each of the 41 calls would already mean 41 * 4001 = 164041 visits, and finding members
    // by position would multiply that.
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(Dhcp6Server, PoolsVendorClassesAndCategories)
{
    // The pool v6 also carries "tftp-address", "routers", "netbios-name-servers" and
    // "vendor-subopts", which the DHCPv6 server passes over; none of them has an expected line.
    const std::string json = R"({"dhcp6-server": {"enable": true,
        "pools": {"v6": {"network": {"address": "2001:db8::", "prefix_len": 64}, "domain-name": "six.example",
                         "tftp-address": "x", "routers": {"x": {}}, "netbios-name-servers": {"y": {}},
                         "next-server": "2001:db8::2",
                         "address-ranges": {"2001:db8::10-2001:db8::20": {}}, "domain-name-servers": {"2001:db8::53": {}},
                         "options": {"23": {"option-data": "ascii-text a"}}, "vendor-subopts": {"1": {}}},
                  "red": {"vrf-instance": "red"}},
        "vendor-ids": {"v": {"vendor-spec-opts": "0x01"}}},
      "vrfs": {"red": {"dhcp6-server-enable": false}}})";
    // Only the pool without a VRF. It is kept apart because the category of pools alone prints it
    // without the enable line in front.
    const char *const pools =
        "0 ipv6 dhcp-server pool v6\n"
        "1 network 2001:db8::/64\n"
        "1 domain-name six.example\n"
        "1 next-server 2001:db8::2\n"
        "1 address-range 2001:db8::10-2001:db8::20\n"
        "1 dns-server 2001:db8::53\n"
        "1 option 23 ascii-text \"a\"\n"
        "0 exit\n";
    // The server's text is the same in all four categories; only the VRF section in front differs,
    // and vrf_lines supplies it where it is entered.
    for (int category : {CATEGORY_ALL, CATEGORY_IPV6, CATEGORY_DHCP6, CATEGORY_DHCP6_SERVER})
        EXPECT_EQ(convert(json, category).text,
                  vrf_lines(json, category) + "0 ipv6 dhcp-server\n" + pools +
                      "0 no ipv6 dhcp-server vrf red\n0 ipv6 dhcp-server pool red vrf red\n0 exit\n"
                      "0 ipv6 dhcp-server vendor-class-id v\n1 vendor-specific-options 0x01\n0 exit\n0 \n")
            << category;
    // The pool of red remains, but its "no" line, the server's enable line and the vendor class
    // are left out.
    EXPECT_EQ(convert(json, CATEGORY_DHCP6_SERVER_POOLS).text,
              std::string(pools) + "0 ipv6 dhcp-server pool red vrf red\n0 exit\n0 \n");
    EXPECT_EQ(convert(json, CATEGORY_DHCP_SERVER).text, "");
    // CATEGORY_DHCP6 prints this server without the VRF section, so each interruption is reported
    // under the server's step.
    expect_every_answer(json, kServerFailed, CATEGORY_DHCP6);
}

TEST(DhcpRelay, Lines)
{
    // "option-format" and "delimeter" share one line, and the delimiter part is dropped when its
    // member is absent. The key is read as "delimeter" but printed as "delimiter". For IPv6 only
    // "enable" matters: without it nothing is printed, and the string "yes" gives the "no" form
    // instead of a type failure.
    expect_texts({
        {"every line",
         doc("dhcp-relay", R"({"enable": true, "information-option-enable": false, "option-format": "hex",
             "delimeter": ":", "format-type": "tlv", "access-node-id": "an1", "remote-id": "r1"})"),
         "0 ip dhcp-relay\n0 no ip dhcp information option\n"
         "0 ip dhcp information option format-type option hex delimiter :\n"
         "0 ip dhcp information option suboption-type tlv\n"
         "0 ip dhcp information option format-type access-node-id an1\n"
         "0 ip dhcp information option format-type remote-id r1\n0 \n"},
        {"format without delimiter", doc("dhcp-relay", R"({"option-format": "ascii"})"),
         "0 ip dhcp information option format-type option ascii\n0 \n"},
        {"only the remote id", doc("dhcp-relay", R"({"remote-id": "r"})"),
         "0 ip dhcp information option format-type remote-id r\n0 \n"},
        {"disabled", doc("dhcp-relay", R"({"enable": false})"), "0 no ip dhcp-relay\n0 \n"},
        {"nothing", doc("dhcp-relay", "{}"), ""},
        {"ipv6 without enable", doc("dhcp6-relay", R"({"x": 1})"), ""},
        {"ipv6 enabled", doc("dhcp6-relay", R"({"enable": true})"), "0 ipv6 dhcp-relay\n0 \n"},
        {"ipv6 of another value", doc("dhcp6-relay", R"({"enable": "yes"})"), "0 no ipv6 dhcp-relay\n0 \n"},
    });
    // Both relays are in one document, so each category has to pick its own and leave the other
    // out.
    const std::string both = R"({"dhcp-relay": {"enable": true}, "dhcp6-relay": {"enable": true}})";
    for (int category : {CATEGORY_DHCP, CATEGORY_DHCP_RELAY})
        EXPECT_EQ(convert(both, category).text, "0 ip dhcp-relay\n0 \n") << category;
    for (int category : {CATEGORY_IPV6, CATEGORY_DHCP6, CATEGORY_DHCP6_RELAY})
        EXPECT_EQ(convert(both, category).text, "0 ipv6 dhcp-relay\n0 \n") << category;
    const test::Result r = convert(doc("dhcp-relay", R"({"remote-id": 1})"));
    // The relay printer is called straight by the dispatcher, so its chain has just two lines.
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, (std::vector<std::string>{log_line("parse_dhcp_relay", "bad type for string value remote-id (8)"),
                                                step_failed("cJSON_Parse dhcp relay failed")}));
    // The two relays fail under separate step texts, unlike the two servers, which share one.
    expect_every_answer(doc("dhcp-relay", R"({"enable": true, "remote-id": "r"})"), "cJSON_Parse dhcp relay failed");
    expect_every_answer(doc("dhcp6-relay", R"({"enable": true})"), "cJSON_Parse dhcp6 relay failed");
}
