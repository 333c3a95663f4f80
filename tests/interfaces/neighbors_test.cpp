// Static ARP and ND entries with the reachable time, by direct calls (the
// system printer of the services is their caller).
#include <string>
#include <vector>

#include "switching/switching_support.h"

using namespace switching_test;

namespace {

enum class Kind { arp, nd };

// Runs one of the two printers on the parsed text and collects its output. answer_at is the index
// of the print call that gets answer from the callback; the default of -1 matches no call.
// Category 0 prints the full text.
test::Result print(Kind kind, const std::string &json, int category = 0, int num_space = 0, int answer_at = -1,
                   int answer = 0)
{
    // The printers receive a plain pointer into this tree, so root must live until call returns.
    auto root = parse(json);
    return call(
        [&](config_print_cb cb, void *cookie) {
            return kind == Kind::arp ? parse_system_arp(num_space, root.get(), cb, category, cookie)
                                     : parse_system_ipv6_nd(num_space, root.get(), cb, category, cookie);
        },
        answer_at, answer);
}

// A key holds the VRF and the address, parted by a space. "default" leaves the VRF out of the
// line, while "blue" becomes "vrf blue".
const std::string kArp = R"({"reachable-time": 300, "static-arps": {
    "default 192.0.2.10": {"iface": "gi1/0/1", "mac-address": "00:11:22:33:44:55"},
    "blue 198.51.100.7": {"iface": "po1", "mac-address": "aa:bb:cc:dd:ee:ff"}}})";

// An empty line follows the reachable time and another follows the entries, which makes five print
// calls. StopAndFailureAnswers relies on that count and order.
const char *const kArpText =
    "0 ip arp reachable-time 300\n"
    "0 \n"
    "0 ip arp 192.0.2.10 00:11:22:33:44:55 gi1/0/1\n"
    "0 ip arp vrf blue 198.51.100.7 aa:bb:cc:dd:ee:ff po1\n"
    "0 \n";

// The VRF "1" stands for the default one too, so its entry prints no "vrf" word. The interface
// name "bridge 3" shows that a space in a value is kept as it is.
const std::string kNd = R"({"reachable-time": 30000, "static-nds": {
    "1 2001:db8::1": {"iface": "gi1/0/2", "mac-address": "00:00:5e:00:53:01"},
    "red fe80::1": {"iface": "bridge 3", "mac-address": "00:00:5e:00:53:02"}}})";

const char *const kNdText =
    "0 ipv6 nd reachable-time 30000\n"
    "0 \n"
    "0 ipv6 nd 2001:db8::1 00:00:5e:00:53:01 gi1/0/2\n"
    "0 ipv6 nd vrf red fe80::1 00:00:5e:00:53:02 bridge 3\n"
    "0 \n";

// The value is inserted as raw JSON, so a test can pass a wrong type or leave a member out. The
// key is not escaped and must hold no quote or backslash.
std::string arp_entry(const std::string &key, const std::string &value)
{
    return R"({"static-arps": {")" + key + R"(": )" + value + "}}";
}

std::string nd_entry(const std::string &key, const std::string &value)
{
    return R"({"static-nds": {")" + key + R"(": )" + value + "}}";
}

// The last log line expected when the ARP entries fail. The ND printer has no counterpart: it
// returns -1 after the lines of its walk.
const std::string kArpFailed = log_line("parse_system_arp", "error parse_static_arps");

}  // namespace

TEST(StaticNeighbors, EntriesInTheDefaultVrfAndInAVrf)
{
    for (int category : {CATEGORY_ALL, CATEGORY_SYSTEM}) {
        auto arp = print(Kind::arp, kArp, category);
        EXPECT_EQ(arp.rc, 0);
        EXPECT_EQ(arp.text, kArpText);
        auto nd = print(Kind::nd, kNd, category);
        EXPECT_EQ(nd.rc, 0);
        EXPECT_EQ(nd.text, kNdText);
    }
}

TEST(StaticNeighbors, OtherCategoriesPrintNothing)
{
    // The casts give the list a single element type, which the loop needs to deduce it from enum
    // constants and plain numbers together. The values -1 and 1000 check that a number outside the
    // categories is ignored rather than reported.
    for (int category : {(int)CATEGORY_VRF, (int)CATEGORY_INTERFACES, (int)CATEGORY_IPV6, -1, 1000}) {
        EXPECT_EQ(print(Kind::arp, kArp, category).text, "") << category;
        EXPECT_EQ(print(Kind::nd, kNd, category).text, "") << category;
        // Not even a missing section is noticed then.
        auto none = call([&](config_print_cb cb, void *c) { return parse_system_arp(0, nullptr, cb, category, c); });
        // The category is tested before the section. The same null pointer with category 0 returns
        // -1 and writes to the syslog, as ANullSection shows.
        EXPECT_EQ(none.rc, 0);
        EXPECT_TRUE(none.syslogs.empty());
    }
}

TEST(StaticNeighbors, TheEmptyLines)
{
    // Each empty line depends on something printed before it: the first on a reachable time, the
    // second on at least one entry. An empty "static-nds" after a reachable time of 5 therefore
    // gives one empty line, not two.
    struct Case {
        Kind kind;
        std::string json;
        const char *text;
    } cases[] = {
        {Kind::arp, R"({"reachable-time": 60})", "0 ip arp reachable-time 60\n0 \n"},
        {Kind::nd, R"({"reachable-time": 60})", "0 ipv6 nd reachable-time 60\n0 \n"},
        {Kind::arp, R"({"static-arps": {}})", ""},
        {Kind::nd, R"({"reachable-time": 5, "static-nds": {}})", "0 ipv6 nd reachable-time 5\n0 \n"},
        {Kind::arp, "{}", ""},
        // The ND printer reads only its own keys.
        {Kind::nd, kArp, "0 ipv6 nd reachable-time 300\n0 \n"},
    };
    for (const Case &c : cases) {
        auto r = print(c.kind, c.json);
        EXPECT_EQ(r.rc, 0) << c.json;
        EXPECT_EQ(r.text, c.text) << c.json;
    }
}

TEST(StaticNeighbors, AtALevel)
{
    auto r = print(Kind::arp, kArp, 0, 2);
    EXPECT_EQ(r.rc, 0);
    // The first 31 characters are exactly the first two lines: 28 with the newline for the
    // reachable time and 3 for the empty line, which carries the level as well.
    EXPECT_EQ(r.text.substr(0, 31), "2 ip arp reachable-time 300\n2 \n");
}

TEST(StaticNeighbors, LongValuesAreCut)
{
    // Of the 60 characters the first 47 are printed and the rest is dropped without an error. The
    // words of the key are treated differently: one that is too long fails the entry.
    const std::string iface(60, 'i');
    auto r = print(Kind::arp, arp_entry("default 192.0.2.1", R"({"iface": ")" + iface +
                                                                R"(", "mac-address": "00:11:22:33:44:55"})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 ip arp 192.0.2.1 00:11:22:33:44:55 " + iface.substr(0, 47) + "\n0 \n");
}

TEST(StaticNeighbors, EntryFailures)
{
    // Both words are too long for their fields. Cutting them would configure another VRF or
    // another neighbor, so the entry must fail. A textual IPv6 address has at most 45 characters,
    // one fewer than here.
    const std::string vrf32(32, 'v');
    const std::string address46(46, '1');
    // The logs run from the inside out: the entry parser, then the walk, then the summary for ARP
    // alone. A missing member and a member of the wrong type give different first lines, as the
    // two interface cases show. In these messages 64 is the cJSON type of an object. The
    // comparison is exact, so the trailing newline some messages carry counts too.
    struct Case {
        const char *name;
        Kind kind;
        std::string json;
        std::vector<std::string> logs;
    } cases[] = {
        {"one word", Kind::arp, arp_entry("192.0.2.1", R"({"iface": "g", "mac-address": "m"})"),
         {log_line("parse_static_neighbor", "ip address parse failed in 'ARP static '192.0.2.1'' object(64)\n"),
          log_line("parse_static_arps", "can't parse ARP entry\n"), kArpFailed}},
        // A word longer than its field is no shorter word.
        {"long vrf", Kind::arp, arp_entry(vrf32 + " 192.0.2.1", R"({"iface": "g", "mac-address": "m"})"),
         {log_line("parse_static_neighbor",
                   "ip address parse failed in 'ARP static '" + vrf32 + " 192.0.2.1'' object(64)\n"),
          log_line("parse_static_arps", "can't parse ARP entry\n"), kArpFailed}},
        {"long address", Kind::nd, nd_entry("red " + address46, R"({"iface": "g", "mac-address": "m"})"),
         {log_line("parse_static_neighbor",
                   "ip address parse failed in 'ND static 'red " + address46 + "'' object(64)\n"),
          log_line("parse_static_nds", "can't parse ND entry\n")}},
        {"no iface", Kind::arp, arp_entry("default 192.0.2.1", R"({"mac-address": "m"})"),
         {log_line("parse_static_neighbor", "iface parse failed in 'ARP static 'default 192.0.2.1'' object(64)\n"),
          log_line("parse_static_arps", "can't parse ARP entry\n"), kArpFailed}},
        {"no mac", Kind::nd, nd_entry("default ::1", R"({"iface": "g"})"),
         {log_line("parse_static_neighbor", "mac-address parse failed in 'ND static 'default ::1'' object(64)\n"),
          log_line("parse_static_nds", "can't parse ND entry\n")}},
        {"no mac, ARP", Kind::arp, arp_entry("default 192.0.2.1", R"({"iface": "g"})"),
         {log_line("parse_static_neighbor",
                   "mac-address parse failed in 'ARP static 'default 192.0.2.1'' object(64)\n"),
          log_line("parse_static_arps", "can't parse ARP entry\n"), kArpFailed}},
        {"iface no text", Kind::arp, arp_entry("default 192.0.2.1", R"({"iface": 1, "mac-address": "m"})"),
         {log_line("parse_static_neighbor", "bad type for string value iface (8)"),
          log_line("parse_static_arps", "can't parse ARP entry\n"), kArpFailed}},
        {"entries no object", Kind::arp, R"({"static-arps": []})",
         {log_line("parse_static_arps", "unknown subelement type in 'arp' object(32)\n"), kArpFailed}},
        {"entries no object, ND", Kind::nd, R"({"reachable-time": 1, "static-nds": "x"})",
         {log_line("parse_static_nds", "unknown subelement type in 'ipv6-nd' object(16)\n")}},
    };
    for (const Case &c : cases) {
        auto r = print(c.kind, c.json);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.logs, c.logs) << c.name;
    }
}

TEST(StaticNeighbors, AFailingEntryStopsTheWalk)
{
    // The key "bad" has no second word and fails. The first entry is already printed and stays,
    // the third is never reached, and the empty line that would end the entries is missing.
    auto r = print(Kind::arp, R"({"static-arps": {
        "default 192.0.2.1": {"iface": "g", "mac-address": "00:00:5e:00:53:01"},
        "bad": {}, "default 192.0.2.3": {"iface": "g", "mac-address": "m"}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 ip arp 192.0.2.1 00:00:5e:00:53:01 g\n");
}

TEST(StaticNeighbors, ANullSection)
{
    struct Case {
        Kind kind;
        const char *name;
        std::vector<std::string> logs;
    } cases[] = {
        {Kind::arp, "arp_json", {kArpFailed}},
        {Kind::nd, "ipv6_nd_json", {}},
    };
    for (const Case &c : cases) {
        // The print helper always passes a parsed tree, so the null section needs its own call.
        auto r = call([&](config_print_cb cb, void *cookie) {
            return c.kind == Kind::arp ? parse_system_arp(0, nullptr, cb, 0, cookie)
                                       : parse_system_ipv6_nd(0, nullptr, cb, 0, cookie);
        });
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, "");
        EXPECT_EQ(r.logs, c.logs) << c.name;
        // The null report goes to the syslog, apart from the collected logs, and must be there
        // before its text is looked at.
        ASSERT_EQ(r.syslogs.size(), 1u) << c.name;
        EXPECT_NE(r.syslogs[0].find(std::string("> PTR_IS_NULL: ") + c.name), std::string::npos) << r.syslogs[0];
        // The report names the function that walks the entries, not the system printer called
        // above, so the null pointer gets as far as the walk before it is noticed.
        EXPECT_NE(r.syslogs[0].find(c.kind == Kind::arp ? ":parse_static_arps:" : ":parse_static_nds:"),
                  std::string::npos)
            << r.syslogs[0];
    }
}

TEST(StaticNeighbors, StopAndFailureAnswers)
{
    struct Case {
        Kind kind;
        // A reference is enough here, since the two documents are constants of the file and
        // outlive the cases.
        const std::string &json;
        const char *text;
    } cases[] = {{Kind::arp, kArp, kArpText}, {Kind::nd, kNd, kNdText}};
    for (const Case &c : cases) {
        const std::string text = c.text;
        // Both texts have five lines, so 0 to 4 puts the special answer on each print call once.
        // An answer of 1 ends the printing quietly with 1; an answer of 2 is a failure, gives -1
        // and is logged.
        for (int at = 0; at < 5; ++at) {
            auto stop = print(c.kind, c.json, 0, 0, at, 1);
            EXPECT_EQ(stop.rc, 1) << at;
            EXPECT_TRUE(stop.logs.empty()) << at;
            EXPECT_EQ(stop.text, text_upto(text, at)) << at;

            auto fail = print(c.kind, c.json, 0, 0, at, 2);
            EXPECT_EQ(fail.rc, -1) << at;
            // Calls 0 and 1, the reachable time and its empty line, belong to the system printer.
            // From 2 on, the entries and the empty line after them belong to the walk, so the log
            // names another function.
            const bool walk = at >= 2;
            const char *func = walk ? (c.kind == Kind::arp ? "parse_static_arps" : "parse_static_nds")
                                    : (c.kind == Kind::arp ? "parse_system_arp" : "parse_system_ipv6_nd");
            ASSERT_FALSE(fail.logs.empty()) << at;
            EXPECT_TRUE(is_print_error(fail.logs[0], func)) << fail.logs[0];
            // Only the ARP printer adds its summary line after a failed walk.
            const size_t expected = walk && c.kind == Kind::arp ? 2 : 1;
            ASSERT_EQ(fail.logs.size(), expected) << at;
            if (expected == 2) {
                EXPECT_EQ(fail.logs[1], kArpFailed);
            }
        }
    }
}
