// The interface dispatcher: slot order, the ports per unit, the passes with
// their category gates, the filter list and the failures of every pass.
#include "interfaces/iface_support.h"

using namespace iface_test;
using test::convert;

namespace {

// Builds the expected text of one block at level 0. Each line in lines must bring its own newline,
// as nothing is put between them: block("x", "1 mtu 1\n") gives "0 interface x\n1 mtu 1\n0
// exit\n". The closing "0 \n" of a whole conversion is not included; a test adds it once after its
// last block, and leaves it out where the call fails or is stopped.
std::string block(const std::string &name, const std::string &lines)
{
    return "0 interface " + name + "\n" + lines + "0 exit\n";
}

// A filter list of up to four descriptors, laid out as the dispatcher reads it.
struct Filter {
    // The order of the two members matters: the object is handed over as a bare void pointer, so
    // the compiler cannot catch a layout that no longer fits the reader.
    int32_t count;
    iface_desc descs[4];

    // count serves as the write index and so ends up equal to the number of names. The loop does
    // not check it against the size of descs, so a caller must keep to four names. With no names
    // it stays 0, which is a list that selects nothing, unlike a null filter.
    Filter(std::initializer_list<const char *> names) : count(0), descs{}
    {
        for (const char *name : names)
            descs[count++] = desc_of(name);
    }
    // The pointer is to the object itself, so the Filter has to outlive the conversion that uses
    // it. The tests keep theirs in named locals for that reason.
    void *ptr() { return this; }
};

// The check line left when an ip-interface member names a sub-interface of a port and no entry
// takes it. It is read through checks_of and is no failure by itself: the conversion goes on and
// can still return 0 with empty logs.
const char *const kSubMissing =
    "parse_iface: IS_EQ check failed: idx_sub = get_idx_iface_sub_and_qinq(&desc, "
    "ports[port_idx].sub_and_qinq_interface) (-1 == -1) !!!";

}  // namespace

// An empty result has no closing "0 \n" either. That line follows only when at least one block was
// printed.
TEST(IfaceDispatcher, NothingToPrint)
{
    for (const char *doc : {R"({"interfaces": {}})", R"({"ip-interfaces": {"ifaces": {}}})",
                            R"({"interfaces": {}, "ip-interfaces": {}})"}) {
        auto r = convert(doc);
        EXPECT_EQ(r.rc, 0) << doc;
        EXPECT_EQ(r.text, "") << doc;
        EXPECT_TRUE(r.logs.empty()) << doc;
    }
}

TEST(IfaceDispatcher, PortsInSlotOrder)
{
    // The members are written out of order on purpose: unit 2 first, then the tengigabitethernet
    // port of unit 1, then its gigabitethernet port. The oob port has no interfaces member at all,
    // so its block and its header come from the ip-interface member alone.
    const std::string doc = R"({"interfaces": {"ports": {
        "gigabitethernet 2/0/1": {"mtu": 3}, "tengigabitethernet 1/0/1": {"mtu": 2},
        "gigabitethernet 1/0/2": {"mtu": 1}}},
        "ip-interfaces": {"ifaces": {"oob 4/0/1": {"ipv4-unnumbered": "x"}}}})";
    auto r = convert(doc);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("gigabitethernet 1/0/2", "1 mtu 1\n") + block("tengigabitethernet 1/0/1", "1 mtu 2\n") +
                          block("gigabitethernet 2/0/1", "1 mtu 3\n") + block("oob 4/0/1", "1 ip unnumbered x\n") +
                          "0 \n");
}

TEST(IfaceDispatcher, TwoMembersOfOneSlot)
{
    // Leading zeros parse to the same port: the later member wins.
    auto r = convert(R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1},
                                                   "gigabitethernet 1/0/01": {"mtu": 2}}}})");
    // One block comes out, not two. Its header is the key of the winning member, "1/0/01", and the
    // mtu 1 of the first member is dropped without an error.
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("gigabitethernet 1/0/01", "1 mtu 2\n") + "0 \n");
    // The ip-interface member joins the slot whatever its spelling; the header keeps the interfaces member's key.
    r = convert(R"({"interfaces": {"ports": {"gigabitethernet 1/0/01": {"mtu": 2}}},
                    "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"ipv4-unnumbered": "x"}}}})");
    EXPECT_EQ(r.text, block("gigabitethernet 1/0/01", "1 mtu 2\n1 ip unnumbered x\n") + "0 \n");
}

TEST(IfaceDispatcher, PortsPerUnit)
{
    const std::string doc = R"({"interfaces": {"ports": {"gigabitethernet 1/0/12": {"mtu": 1},
                                                        "tengigabitethernet 1/0/1": {"mtu": 2},
                                                        "gigabitethernet 2/0/1": {"mtu": 3}}}})";
    {
        // With 12 ports per unit, port 12 is still printed but the tengigabitethernet port of the
        // same unit is left out silently, with a return of 0. Unit 2 is still reached and prints
        // its first port. The braces destroy each Env before the next one is made.
        test::Env per_unit("TARNIX_PORTS_PER_UNIT", "12");
        auto r = convert(doc);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, block("gigabitethernet 1/0/12", "1 mtu 1\n") + block("gigabitethernet 2/0/1", "1 mtu 3\n") +
                              "0 \n");
    }
    {
        test::Env per_unit("TARNIX_PORTS_PER_UNIT", "0");
        // With no ports per unit there is no port to print, so the text is empty down to the
        // missing closing line.
        EXPECT_EQ(convert(doc).text, "");
    }
    // A position beyond the layout has no port to print.
    test::Env per_unit("TARNIX_PORTS_PER_UNIT", "25");
    // The failure comes while printing, not in the passes before it, so the two blocks of unit 1
    // are already out and stay in the text. The port of unit 2 is never reached and no closing
    // line follows. The messages run from the inner function to the outer one.
    auto r = convert(doc);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, block("gigabitethernet 1/0/12", "1 mtu 1\n") + block("tengigabitethernet 1/0/1", "1 mtu 2\n"));
    EXPECT_EQ(logs_of(r), iface_failed({log("parse_ifaces_ports", "can't parse port to desc\n"),
                                        log("parse_iface", "can't parse ifaces ports\n")}));
}

TEST(IfaceDispatcher, SubInterfaceAttachesByItsExactKey)
{
    struct Case {
        // Both are fragments of JSON: subs is a whole collection with its key, ip only the members
        // that go inside "ifaces". An empty checks list means that the member found its entry. The
        // spelling counts on the side of the entry only: a member "1/0/01.10" finds the entry
        // "1/0/1.10", because it is looked up by its descriptor, while an entry "1/0/1.010" is not
        // found even by a member spelled the same way.
        const char *subs, *ip;
        std::vector<std::string> checks;
    } cases[] = {
        {R"("subs": {"gigabitethernet 1/0/1.10": {}})", R"("gigabitethernet 1/0/1.10": {})", {}},
        {R"("qinqs": {"gigabitethernet 1/0/1.10.20": {}})", R"("gigabitethernet 1/0/1.10.20": {})", {}},
        {R"("subs": {"port-channel 2.10": {}})", R"("port-channel 2.10": {})", {}},
        // A key the platform writes otherwise gets no ip-interface settings.
        {R"("subs": {"gigabitethernet 1/0/1.010": {}})", R"("gigabitethernet 1/0/1.10": {})", {kSubMissing}},
        {R"("subs": {"gigabitethernet 1/0/1.10": {}})", R"("gigabitethernet 1/0/01.10": {})", {}},
        {R"("subs": {})", R"("gigabitethernet 1/0/1.10": {})", {kSubMissing}},
        {R"("qinqs": {})", R"("gigabitethernet 1/0/1.10.20": {})",
         {"parse_iface: IS_EQ check failed: idx_qinq = get_idx_iface_sub_and_qinq(&desc, "
          "ports[port_idx].sub_and_qinq_interface) (-1 == -1) !!!"}},
        {R"("subs": {})", R"("port-channel 2.10": {})",
         {"parse_iface: IS_EQ check failed: idx_sub = get_idx_iface_sub_and_qinq(&desc, "
          "trunks[trunk_idx].sub_and_qinq_interface) (-1 == -1) !!!"}},
        {R"("qinqs": {})", R"("port-channel 2.10.20": {})",
         {"parse_iface: IS_EQ check failed: idx_qinq = get_idx_iface_sub_and_qinq(&desc, "
          "trunks[trunk_idx].sub_and_qinq_interface) (-1 == -1) !!!"}},
        // Keyed like its entry, in a text the platform writes otherwise: the
        // line names the member's kind and its parent's all the same.
        {R"("subs": {"gigabitethernet 1/0/1.010": {}})", R"("gigabitethernet 1/0/1.010": {})", {kSubMissing}},
        {R"("qinqs": {"gigabitethernet 1/0/1.10.020": {}})", R"("gigabitethernet 1/0/1.10.020": {})",
         {"parse_iface: IS_EQ check failed: idx_qinq = get_idx_iface_sub_and_qinq(&desc, "
          "ports[port_idx].sub_and_qinq_interface) (-1 == -1) !!!"}},
        {R"("subs": {"port-channel 2.010": {}})", R"("port-channel 2.010": {})",
         {"parse_iface: IS_EQ check failed: idx_sub = get_idx_iface_sub_and_qinq(&desc, "
          "trunks[trunk_idx].sub_and_qinq_interface) (-1 == -1) !!!"}},
        {R"("qinqs": {"port-channel 2.10.020": {}})", R"("port-channel 2.10.020": {})",
         {"parse_iface: IS_EQ check failed: idx_qinq = get_idx_iface_sub_and_qinq(&desc, "
          "trunks[trunk_idx].sub_and_qinq_interface) (-1 == -1) !!!"}},
    };
    // A category of no print gate: the passes alone run.
    for (const Case &c : cases) {
        const std::string doc =
            std::string(R"({"interfaces": {)") + c.subs + R"(}, "ip-interfaces": {"ifaces": {)" + c.ip + "}}}";
        // Since this category prints nothing, an attached member and a lost one give the same
        // empty text and the same return value. The check lines are the only thing that tells them
        // apart.
        auto r = convert(doc, 13);
        EXPECT_EQ(r.rc, 0) << doc;
        EXPECT_EQ(r.text, "") << doc;
        EXPECT_TRUE(r.logs.empty()) << doc;
        EXPECT_EQ(checks_of(r), c.checks) << doc;
    }
}

TEST(IfaceDispatcher, ManySubInterfacesOfOnePort)
{
    // Every ip-interface member finds its own entry among thousands.
    std::string subs, ips;
    // The same 4000 names go into both collections, so each ip-interface member has exactly one
    // entry to find.
    for (int i = 1; i <= 4000; ++i) {
        const std::string name = "\"gigabitethernet 1/0/1." + std::to_string(i) + "\": {}";
        subs += (i > 1 ? ", " : "") + name;
        ips += (i > 1 ? ", " : "") + name;
    }
    // The extra member has no entry and must leave the one check line expected below. It shows
    // that the lookup really ran, and a miss among the other 4000 would add further lines.
    ips += R"(, "gigabitethernet 1/0/1.4001": {})";
    auto r = convert(R"({"interfaces": {"subs": {)" + subs + R"(}}, "ip-interfaces": {"ifaces": {)" + ips + "}}}", 13);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(checks_of(r), std::vector<std::string>{kSubMissing});
}

// An ip-interface member joins the first entry, in document order, whose key
// is the platform's text of the member's descriptor, and no other entry.
TEST(IfaceDispatcher, SubInterfaceAttachesToTheFirstEntryOfItsText)
{
    struct Case {
        // The end of text carries the outcome, as the return value is not compared: "0 \n" after
        // the last block means that the conversion finished, its absence that it failed. In the
        // first two cases the second entry gets no settings, so the text stops after the first
        // block. In the second case both members have the same descriptor and the later one wins,
        // hence "y" and not "x".
        const char *interfaces, *ips, *text;
    } cases[] = {
        // A key written twice: the first entry; the second has no settings and fails.
        {R"("subs": {"gigabitethernet 1/0/1.10": {"mtu": 1}, "gigabitethernet 1/0/1.10": {"mtu": 2}})",
         R"("gigabitethernet 1/0/1.10": {"ipv4-unnumbered": "x"})",
         "0 interface gigabitethernet 1/0/1.10\n1 mtu 1\n1 ip unnumbered x\n0 exit\n"},
        // Either spelling of the member joins the entry of the platform's text.
        {R"("subs": {"gigabitethernet 1/0/1.10": {"mtu": 1}, "gigabitethernet 1/0/1.010": {"mtu": 2}})",
         R"("gigabitethernet 1/0/1.010": {"ipv4-unnumbered": "x"}, "gigabitethernet 1/0/1.10": {"ipv4-unnumbered": "y"})",
         "0 interface gigabitethernet 1/0/1.10\n1 mtu 1\n1 ip unnumbered y\n0 exit\n"},
        // The entries of a port-channel and of two ports, each its own.
        {R"("subs": {"gigabitethernet 1/0/2.10": {"mtu": 1}, "port-channel 2.10": {"mtu": 2},
                     "gigabitethernet 1/0/1.10": {"mtu": 3}})",
         R"("port-channel 2.10": {"ipv4-unnumbered": "x"}, "gigabitethernet 1/0/1.10": {"ipv4-unnumbered": "y"},
            "gigabitethernet 1/0/2.10": {"ipv4-unnumbered": "z"})",
         "0 interface port-channel 2.10\n1 mtu 2\n1 ip unnumbered x\n0 exit\n"
         "0 interface gigabitethernet 1/0/1.10\n1 mtu 3\n1 ip unnumbered y\n0 exit\n"
         "0 interface gigabitethernet 1/0/2.10\n1 mtu 1\n1 ip unnumbered z\n0 exit\n0 \n"},
        // A QinQ's and a sub-interface's entries of one port.
        {R"("qinqs": {"gigabitethernet 1/0/1.10.20": {"mtu": 1}}, "subs": {"gigabitethernet 1/0/1.10": {"mtu": 2}})",
         R"("gigabitethernet 1/0/1.10.20": {"ipv4-unnumbered": "x"}, "gigabitethernet 1/0/1.10": {"ipv4-unnumbered": "y"})",
         "0 interface gigabitethernet 1/0/1.10\n1 mtu 2\n1 ip unnumbered y\n0 exit\n"
         "0 interface gigabitethernet 1/0/1.10.20\n1 mtu 1\n1 ip unnumbered x\n0 exit\n0 \n"},
    };
    for (const Case &c : cases) {
        const std::string doc =
            std::string(R"({"interfaces": {)") + c.interfaces + R"(}, "ip-interfaces": {"ifaces": {)" + c.ips + "}}}";
        // The third case also fixes the order between kinds: the block of the port-channel comes
        // before those of the ports, though its entry is written between them.
        EXPECT_EQ(convert(doc).text, c.text) << doc;
    }
}

TEST(IfaceDispatcher, PortSubsInDescriptorOrder)
{
    // Subs in order, then QinQs in order, as a saved configuration holds them;
    // and the same members with both groups out of order.
    const char *const in_runs = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1}},
        "subs": {"gigabitethernet 1/0/1.10": {}, "gigabitethernet 1/0/1.20": {}, "gigabitethernet 1/0/1.30": {}},
        "qinqs": {"gigabitethernet 1/0/1.5.1": {}, "gigabitethernet 1/0/1.10.5": {},
                  "gigabitethernet 1/0/1.30.1": {}}}, "ip-interfaces": {"ifaces": {)";
    // Both documents hold the same members and must give the same text, so the order cannot come
    // from the input.
    const char *const shuffled = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1}},
        "subs": {"gigabitethernet 1/0/1.30": {}, "gigabitethernet 1/0/1.10": {}, "gigabitethernet 1/0/1.20": {}},
        "qinqs": {"gigabitethernet 1/0/1.30.1": {}, "gigabitethernet 1/0/1.5.1": {},
                  "gigabitethernet 1/0/1.10.5": {}}}, "ip-interfaces": {"ifaces": {)";
    // Each entry needs an ip-interface member of its own, even an empty one, or its printing would
    // fail. This piece also closes the braces that both documents leave open.
    const char *const ips = R"("gigabitethernet 1/0/1.10": {}, "gigabitethernet 1/0/1.20": {},
        "gigabitethernet 1/0/1.30": {}, "gigabitethernet 1/0/1.5.1": {}, "gigabitethernet 1/0/1.10.5": {},
        "gigabitethernet 1/0/1.30.1": {}}}})";
    // The port's own block comes first, then sub-interfaces and QinQs merged into one sequence.
    // The numbers are compared as numbers, outer before inner: ".5.1" precedes ".10" because 5 is
    // less than 10, where a text comparison would put it last. A sub-interface precedes the QinQs
    // under it, as ".10" before ".10.5".
    std::string expected = block("gigabitethernet 1/0/1", "1 mtu 1\n");
    for (const char *sub : {".5.1", ".10", ".10.5", ".20", ".30", ".30.1"})
        expected += block(std::string("gigabitethernet 1/0/1") + sub, "");
    for (const char *doc : {in_runs, shuffled}) {
        auto r = convert(std::string(doc) + ips);
        EXPECT_EQ(r.rc, 0) << doc;
        EXPECT_EQ(r.text, expected + "0 \n") << doc;
    }
}

TEST(IfaceDispatcher, FilterList)
{
    // The member "1/0/1.5" has no entry in any "subs" collection, so looking for it leaves a check
    // line. That makes it a probe for whether the filter let it through.
    const std::string doc = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1},
                                                        "gigabitethernet 1/0/2": {"mtu": 2}}},
        "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/2": {"ipv4-unnumbered": "x"},
                                     "gigabitethernet 1/0/1.5": {}}}})";
    Filter second{"gigabitethernet 1/0/2"};
    auto r = convert(doc, CATEGORY_INTERFACES, second.ptr());
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("gigabitethernet 1/0/2", "1 mtu 2\n1 ip unnumbered x\n") + "0 \n");
    // The sub-interface is filtered out before it is looked for.
    EXPECT_TRUE(r.syslogs.empty());
    // The list is in reverse order, yet the blocks come out in slot order: the filter selects
    // members and does not sort them.
    Filter both{"gigabitethernet 1/0/2", "gigabitethernet 1/0/1"};
    r = convert(doc, CATEGORY_INTERFACES, both.ptr());
    EXPECT_EQ(r.text, block("gigabitethernet 1/0/1", "1 mtu 1\n") +
                          block("gigabitethernet 1/0/2", "1 mtu 2\n1 ip unnumbered x\n") + "0 \n");
    // Now the sub-interface passes the filter, so it is looked for and leaves its one check line.
    // Both ports are filtered out, so nothing is printed.
    Filter sub{"gigabitethernet 1/0/1.5"};
    r = convert(doc, CATEGORY_INTERFACES, sub.ptr());
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(checks_of(r).size(), 1u);
    // A list with a count of 0 selects nothing, while the null filter of the other tests selects
    // everything.
    Filter none{};
    EXPECT_EQ(convert(doc, CATEGORY_INTERFACES, none.ptr()).text, "");
    // A filtered-out member is not even looked at.
    Filter first{"gigabitethernet 1/0/1"};
    r = convert(R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1}, "gigabitethernet 1/0/2": {"lacp-prio": "x"}}}})",
                CATEGORY_INTERFACES, first.ptr());
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("gigabitethernet 1/0/1", "1 mtu 1\n") + "0 \n");
}

TEST(IfaceDispatcher, VrrpCategoryOffersEmptySlots)
{
    // A document without VRRP groups: the empty ports are offered and stay closed.
    Filter port{"gigabitethernet 1/0/3"};
    // The cast gives both elements the type void *; with a plain nullptr the braced list would
    // have no single element type to deduce.
    for (void *filter : {static_cast<void *>(nullptr), port.ptr()}) {
        auto r = convert(R"({"interfaces": {}})", CATEGORY_VRRP, filter);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, "");
        EXPECT_TRUE(r.logs.empty());
    }
}

TEST(IfaceDispatcher, CategoryGates)
{
    // The port has settings for port security, RMON and addresses at once, so each category must
    // pick its own line and leave the others out.
    const std::string doc = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {
            "port-security": {"mode": "m"}, "rmon-ether-stats-index": 1, "rmon-ether-stats-owner": "o"}}},
        "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": {"ipv4-unnumbered": "x"}}}})";
    struct Case {
        int category;
        std::string text;
    } cases[] = {
        // Port security: the port is indexed and printed, its ip-interface member not attached.
        {CATEGORY_PORT_SECURITY, block("gigabitethernet 1/0/1", "1 port-security mode m\n") + "0 \n"},
        {CATEGORY_RMON, block("gigabitethernet 1/0/1", "1 rmon collection statistics 1 owner \"o\"\n") + "0 \n"},
        {CATEGORY_IP_ADDRESSES, block("gigabitethernet 1/0/1", "1 ip unnumbered x\n") + "0 \n"},
        // Attached, but no port is printed for it.
        {38, ""},
        {CATEGORY_DHCP_SERVER, ""},
        {CATEGORY_PORT_CHANNELS, ""},
    };
    for (const Case &c : cases) {
        auto r = convert(doc, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
    }
    // The index pass of the ports runs only for the ports' categories; the sub
    // and ip-interface passes for every category, so their input errors always fail.
    EXPECT_EQ(convert(R"({"interfaces": {"ports": {"x": 1}}})", CATEGORY_PORT_CHANNELS).rc, 0);
    // None of the three categories prints a port here, so these failures can come only from the
    // passes. The conversion to int gives the list one element type.
    for (int category : {int(CATEGORY_PORT_CHANNELS), 13, 38}) {
        auto r = convert(R"({"interfaces": {"subs": {"x": 1}}})", category);
        EXPECT_EQ(r.rc, -1) << category;
        // The value's type is tested before the key is parsed: "x" is no interface name either,
        // but the message is about the number.
        EXPECT_EQ(logs_of(r), iface_failed({log("parse_iface", "unknown subelement type in 'subs' object(8)\n")}));
        r = convert(R"({"ip-interfaces": {"ifaces": {"bogus": {}}}})", category);
        EXPECT_EQ(r.rc, -1) << category;
        EXPECT_EQ(logs_of(r), iface_failed({log("parse_iface", "KVTconfig_iface_parse_desc failed for bogus\n")}));
    }
}

TEST(IfaceDispatcher, FailuresOfThePasses)
{
    // Each case breaks one member, and its message is compared exactly. The number in brackets is
    // the cJSON type of the value: 2 for true, 8 for a number, 16 for a string, 32 for an array.
    // The parent fails to resolve when the key's depth does not fit its collection: "subs" takes
    // one number after the port, so "1/0/1" and "1/0/1.1.2" both fail, and "qinqs" takes two, so
    // "1/0/1.1" fails.
    struct Case {
        const char *interfaces;
        std::string message;
    } cases[] = {
        {R"("ports": {"gigabitethernet 1/0/1": 1})", "unknown subelement type in 'ports' object(8)\n"},
        {R"("trunks": {"port-channel 1": "x"})", "unknown subelement type in 'trunks' object(16)\n"},
        {R"("loopbacks": {"loopback 1": true})", "unknown subelement type in 'loopbacks' object(2)\n"},
        {R"("e1-links": {"e1 1": []})", "unknown subelement type in 'e1-links' object(32)\n"},
        {R"("multilinks": {"multilink 1": 1})", "unknown subelement type in 'multilinks' object(8)\n"},
        {R"("service-ports": {"service-port 1": 1})", "unknown subelement type in 'service_ports' object(8)\n"},
        {R"("modems": {"modem 1": 1})", "unknown subelement type in 'modem' object(8)\n"},
        {R"("modems": 1)", "bad type for object value modems (8)"},
        {R"("ports": {"gigabitethernet 9/0/1": {}})", "KVTconfig_iface_parse_desc failed for gigabitethernet 9/0/1\n"},
        {R"("subs": {"gigabitethernet 1/0/1": {}})", "Get parent desc failed"},
        {R"("subs": {"gigabitethernet 1/0/1.1.2": {}})", "Get parent desc failed"},
        {R"("qinqs": {"gigabitethernet 1/0/1.1": {}})", "Get parent desc failed"},
        {R"("qinqs": {"gigabitethernet 1/0/1.1.2": 1})", "unknown subelement type in 'subs' object(8)\n"},
        {R"("subs": {"x": {}})", "KVTconfig_iface_parse_desc failed for x\n"},
    };
    for (const Case &c : cases) {
        const std::string doc = std::string(R"({"interfaces": {)") + c.interfaces + "}}";
        auto r = convert(doc);
        EXPECT_EQ(r.rc, -1) << doc;
        // No header has been printed when a pass fails, unlike a failure inside a printer, which
        // leaves the blocks before it in the text.
        EXPECT_EQ(r.text, "") << doc;
        EXPECT_EQ(logs_of(r), iface_failed({log("parse_iface", c.message)})) << doc;
    }
    auto r = convert(R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1": "x"}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), iface_failed({log("parse_iface", "unknown subelement type in 'ip-interfaces' object(16)\n")}));
    r = convert(R"({"ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1.1.2.3": {}}}})");
    EXPECT_EQ(r.rc, -1);
    // A member of another kind in a collection has no slot there.
    r = convert(R"({"interfaces": {"e1-links": {"loopback 1": {}}}})");
    EXPECT_EQ(r.rc, -1);
    // Here the failed check ends the conversion with -1, where a missing sub-interface entry only
    // leaves its line. No message of the pass itself is logged, so iface_failed gets an empty list
    // and the reason stands in the check line alone.
    EXPECT_EQ(logs_of(r), iface_failed({}));
    EXPECT_EQ(checks_of(r), std::vector<std::string>{"parse_iface: IS_EQ check failed: e1_link_idx (-1 == -1) !!!"});
    r = convert(R"({"interfaces": {"ports": {"loopback 1": {}}}})");
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(checks_of(r), std::vector<std::string>{"parse_iface: IS_EQ check failed: port_idx (-1 == -1) !!!"});
}

TEST(IfaceDispatcher, StopEndsTheCall)
{
    const std::string doc = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1},
                                                        "gigabitethernet 1/0/2": {"mtu": 2}}}})";
    // The last two arguments make the callback stop the call at the second line, index 1 counted
    // from 0. That line is still in the text, but no exit, no second port and no closing line
    // follow. A stop is not a failure: it returns 1 instead of -1 and logs nothing.
    auto r = convert(doc, 0, nullptr, 0, 1, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.text, "0 interface gigabitethernet 1/0/1\n1 mtu 1\n");
    EXPECT_TRUE(r.logs.empty());
}

TEST(IfaceDispatcher, DirectCallAtAnotherLevel)
{
    // The document has to stay alive in this local, as the calls below work on pointers into it.
    auto doc = parse(R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1}}}})");
    auto r = run([&](config_print_cb cb, void *cookie) {
        return parse_iface(3, cJSON_GetObjectItem(doc.get(), "interfaces"), nullptr, cb, cookie, doc.get(), 0,
                           nullptr, 0);
    });
    EXPECT_EQ(r.rc, 0);
    // The level moves the header to 3, the settings to 4 and the closing line to 3, but the
    // block's exit stays at level 0.
    EXPECT_EQ(r.text, "3 interface gigabitethernet 1/0/1\n4 mtu 1\n0 exit\n3 \n");
    // Both collections are null while the root still holds a port with an mtu. Nothing is printed,
    // so the members come from the collections passed in and not from the root.
    r = run([&](config_print_cb cb, void *cookie) {
        return parse_iface(0, nullptr, nullptr, cb, cookie, doc.get(), 0, nullptr, 0);
    });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

TEST(IfaceDispatcher, PortChannelSubsInDocumentOrder)
{
    // Unsorted, and every sub before every QinQ whatever the order of the two collections.
    auto r = convert(R"({"interfaces": {"qinqs": {"port-channel 2.30.1": {}, "port-channel 2.5.1": {}},
        "subs": {"port-channel 2.30": {}, "port-channel 2.10": {}}, "trunks": {"port-channel 2": {"mtu": 1}}},
        "ip-interfaces": {"ifaces": {"port-channel 2.5.1": {}, "port-channel 2.10": {}, "port-channel 2.30": {},
                                     "port-channel 2.30.1": {}}}})");
    EXPECT_EQ(r.rc, 0);
    // Sub-interfaces of a port are sorted, but those of a port-channel keep the order of their own
    // collection: ".30" before ".10", then ".30.1" before ".5.1". The order of the ip-interface
    // members, which differs from both, has no effect.
    EXPECT_EQ(r.text, block("port-channel 2", "1 mtu 1\n") + block("port-channel 2.30", "") +
                          block("port-channel 2.10", "") + block("port-channel 2.30.1", "") +
                          block("port-channel 2.5.1", "") + "0 \n");
    EXPECT_TRUE(r.logs.empty());
}

TEST(IfaceDispatcher, StopOnTheFirstPortChannelPrintsNoPort)
{
    const std::string doc = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 2}},
                                               "trunks": {"port-channel 1": {"mtu": 1}}}})";
    // Port-channels are printed before ports, though "ports" comes first in the document. The stop
    // must end the whole call and not just the printing of port-channels, or the block of the port
    // would follow.
    auto r = convert(doc, 0, nullptr, 0, 1, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.text, "0 interface port-channel 1\n1 mtu 1\n");
    EXPECT_TRUE(r.logs.empty());
}

TEST(IfaceDispatcher, SubInterfaceGatesDifferByParentKind)
{
    // Both sub-interfaces have the same two settings with different values, v and 3 against w and
    // 4, so a line in the output shows which of them was printed. The port itself has neither
    // setting.
    const std::string doc = R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": 1}},
        "subs": {"gigabitethernet 1/0/1.10": {"vrf-instance": "v", "track-id": 3},
                 "port-channel 2.10": {"vrf-instance": "w", "track-id": 4}}},
        "ip-interfaces": {"ifaces": {"gigabitethernet 1/0/1.10": {}, "port-channel 2.10": {}}}})";
    // The VRF category prints port-channel sub-interfaces only, the tracking category port sub-interfaces only.
    auto r = convert(doc, CATEGORY_VRF);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("port-channel 2.10", "1 ip vrf forwarding w\n") + "0 \n");
    r = convert(doc, CATEGORY_TRACKING);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, block("gigabitethernet 1/0/1.10", "1 shutdown track 3\n") + "0 \n");
}

TEST(IfaceDispatcher, VrrpCategoryWithAFilterStillOffersEveryEmptySlot)
{
    // The filter only selects members of the passes; the port printer finds
    // the groups of an unconfigured port by its descriptor, listed or not.
    const std::string doc = R"({"ip-interfaces": {"vrrps": {
        "vrrp 3 gigabitethernet 1/0/2": {"enable": true}, "vrrp 5 tengigabitethernet 1/0/1": {"enable": false}}}})";
    Filter port{"gigabitethernet 1/0/2"};
    auto r = convert(doc, CATEGORY_VRRP, port.ptr());
    EXPECT_EQ(r.rc, 0);
    // The tengigabitethernet port is not in the filter and has no member of its own, yet its group
    // is printed. Ports without any group are offered too but leave no empty block.
    EXPECT_EQ(r.text, block("gigabitethernet 1/0/2", "1 vrrp 3\n2 enable\n1 exit\n") +
                          block("tengigabitethernet 1/0/1", "1 vrrp 5\n2 no enable\n1 exit\n") + "0 \n");
    EXPECT_TRUE(r.logs.empty());
}
