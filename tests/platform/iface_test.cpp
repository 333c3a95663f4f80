// Interface names, descriptors, layout, ordering, classifiers and slot indexes.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform_test.h"

namespace {

using IndexFn = int (*)(const iface_desc *);

// The labels are matched against GrammarCase::index_fn. The softgre function is left out because
// it returns unsigned, which does not fit IndexFn; its test stands apart.
const std::pair<std::string_view, IndexFn> INDEX_FNS[] = {
    {"port", KVTconfig_iface_desc_to_port},         {"trunk", KVTconfig_iface_desc_to_trunk},
    {"loopback", KVTconfig_iface_desc_to_loopback}, {"e1", KVTconfig_iface_desc_to_e1_link},
    {"multilink", KVTconfig_iface_desc_to_multilink}, {"modem", KVTconfig_iface_desc_to_modem},
    {"service", KVTconfig_iface_desc_to_service_port}, {"gre", KVTconfig_iface_desc_to_gre},
};

// One name with its descriptor and slot index. The name must be in canonical form, without leading
// zeros, because the test also turns the descriptor back into text and compares the two.
struct GrammarCase {
    const char *name;
    // The values stand in the order kind, unit, sub, qinq, number: "gigabitethernet 1/0/1.100" is
    // {1, 1, 100, NONE, 1}. Kinds without a unit hold 0 there.
    iface_desc desc;
    const char *index_fn;  // the one index function with a non-negative answer; "softgre" for that one
    // Counts from 0 and is read only when index_fn is not null.
    long index;
};

// Port indexes give each unit 25 slots. The default layout fills 24 of them: 12 gigabit, 4 ten, 2
// twentyfive, 2 forty, 1 fifty, 2 hundred and 1 oob. So "tengigabitethernet 1/0/1" is slot 12,
// "gigabitethernet 2/0/1" is 25, and "oob 4/0/1" is 3 * 25 + 23 = 98. Names with a suffix have no
// index at all.
const GrammarCase GRAMMAR[] = {
    {"gigabitethernet 1/0/1", {1, 1, NONE, NONE, 1}, "port", 0},
    {"gigabitethernet 1/0/12", {1, 1, NONE, NONE, 12}, "port", 11},
    {"tengigabitethernet 1/0/1", {2, 1, NONE, NONE, 1}, "port", 12},
    {"twentyfivegigabitethernet 1/0/2", {3, 1, NONE, NONE, 2}, "port", 17},
    {"fortygigabitethernet 1/0/1", {4, 1, NONE, NONE, 1}, "port", 18},
    {"fiftygigabitethernet 1/0/1", {5, 1, NONE, NONE, 1}, "port", 20},
    {"hundredgigabitethernet 1/0/2", {6, 1, NONE, NONE, 2}, "port", 22},
    {"oob 1/0/1", {7, 1, NONE, NONE, 1}, "port", 23},
    {"gigabitethernet 2/0/1", {1, 2, NONE, NONE, 1}, "port", 25},
    {"oob 4/0/1", {7, 4, NONE, NONE, 1}, "port", 98},
    {"gigabitethernet 1/0/1.100", {1, 1, 100, NONE, 1}, nullptr, 0},
    {"oob 4/0/1.4094.4094", {7, 4, 4094, 4094, 1}, nullptr, 0},
    {"port-channel 60", {8, 0, NONE, NONE, 60}, "trunk", 59},
    {"port-channel 3.10", {8, 0, 10, NONE, 3}, nullptr, 0},
    {"port-channel 3.10.20", {8, 0, 10, 20, 3}, nullptr, 0},
    {"loopback 32", {9, 0, NONE, NONE, 32}, "loopback", 31},
    {"e1 52", {10, 0, NONE, NONE, 52}, "e1", 51},
    {"multilink 4", {11, 0, NONE, NONE, 4}, "multilink", 3},
    {"service-port 1", {12, 0, NONE, NONE, 1}, "service", 0},
    {"modem 10", {13, 0, NONE, NONE, 10}, "modem", 9},
    {"bridge 65535", {14, 0, NONE, NONE, 65535}, nullptr, 0},
    {"gre 1", {15, 0, NONE, NONE, 1}, "gre", 0},
    {"gre 500", {15, 0, NONE, NONE, 500}, "gre", 499},
    {"gre 0", {15, 0, NONE, NONE, 0}, nullptr, 0},
    {"gre 7.5", {15, 0, 5, NONE, 7}, nullptr, 0},
    {"ip4ip4 1", {16, 0, NONE, NONE, 1}, nullptr, 0},
    {"l2tpv3 65535", {17, 0, NONE, NONE, 65535}, nullptr, 0},
    {"vti 2", {18, 0, NONE, NONE, 2}, nullptr, 0},
    {"lt 3", {19, 0, NONE, NONE, 3}, nullptr, 0},
    {"pptp 4", {20, 0, NONE, NONE, 4}, nullptr, 0},
    {"pppoe 5", {21, 0, NONE, NONE, 5}, nullptr, 0},
    {"l2tp 6", {22, 0, NONE, NONE, 6}, nullptr, 0},
    {"openvpn 7", {23, 0, NONE, NONE, 7}, nullptr, 0},
    {"wireguard 8", {24, 0, NONE, NONE, 8}, nullptr, 0},
    {"softgre 0", {25, 0, NONE, NONE, 0}, "softgre", 0},
    {"softgre 9000", {25, 0, NONE, NONE, 9000}, "softgre", 9000},
    {"softgre 9.3", {25, 0, 3, NONE, 9}, nullptr, 0},
};

// Takes each name through the whole circle: text to descriptor, descriptor to text, descriptor to
// index and, for ports, index back to descriptor.
TEST_F(Platform, GrammarDescriptorsIndexesAndCanonicalText)
{
    for (const auto &c : GRAMMAR) {
        SCOPED_TRACE(c.name);
        const auto d = parse(c.name);
        ASSERT_TRUE(d);
        EXPECT_EQ(fields(*d), fields(c.desc));
        EXPECT_EQ(stringize(*d), c.name);
        // Every function is asked about every name, so one that also answers for a foreign kind
        // fails here. Where index_fn is null, all of them must give -1.
        for (const auto &[label, fn] : INDEX_FNS)
            EXPECT_EQ(fn(&*d), c.index_fn && label == c.index_fn ? c.index : -1) << label;
        const bool softgre = c.index_fn && std::string_view(c.index_fn) == "softgre";
        // The miss value is 0xFFFFFFFF, not 0, since 0 is the valid index of "softgre 0".
        EXPECT_EQ(KVTconfig_iface_desc_to_softgre(&*d), softgre ? static_cast<unsigned>(c.index) : 0xFFFFFFFFu);
        if (c.index_fn && std::string_view(c.index_fn) == "port") {
            iface_desc slot = IFACE_DESC_PRESET;
            ASSERT_EQ(KVTconfig_iface_port_to_desc(static_cast<int>(c.index), &slot), 0);
            // memcmp covers every byte of the struct, so the parser and the slot lookup must fill
            // a descriptor identically, not just agree on the members compared above.
            EXPECT_EQ(0, std::memcmp(&slot, &*d, sizeof slot));
        }
    }
}

TEST_F(Platform, LeadingZerosParseToTheCanonicalName)
{
    // Zeros are dropped when the text is rebuilt, but the digits are limited: 00020 with five
    // parses, while "loopback 000001" with six is among the refused names of the next test.
    const std::pair<const char *, const char *> cases[] = {
        {"gigabitethernet 01/0/001.0100", "gigabitethernet 1/0/1.100"},
        {"gigabitethernet 1/00000/1", "gigabitethernet 1/0/1"},
        {"port-channel 003.010.00020", "port-channel 3.10.20"},
        {"loopback 00032", "loopback 32"},
        {"gre 00", "gre 0"},
    };
    for (const auto &[name, canonical] : cases) {
        const auto d = parse(name);
        ASSERT_TRUE(d) << name;
        EXPECT_EQ(stringize(*d), canonical);
    }
}

TEST_F(Platform, NamesOutsideTheGrammarDoNotParse)
{
    // Kind words are case-sensitive and exactly one space follows them. Suffixes run from 1 to
    // 4094, and gre and softgre take one at most. 65537 is 65536 + 1, so a parser that cut numbers
    // to 16 bits would wrongly read it as 1.
    const char *names[] = {
        "gigabitethernet 1/0/13", "gigabitethernet 5/0/1", "gigabitethernet 1/1/1", "GigabitEthernet 1/0/1",
        "gigabitethernet  1/0/1", "gigabitethernet1/0/1", "loopback 0", "loopback 33", "port-channel 1.0",
        "port-channel 1.4095", "gre 501", "gre 1.2.3", "loopback 1.5", "bridge 0", "modem 11",
        // and further edges of the same rules
        "", "gigabitethernet", "gigabitethernet ", " gigabitethernet 1/0/1", "gigabitethernet 1/0/1 ",
        "gigabitethernet 1/0/1\t", "gigabitethernet 0/0/1", "gigabitethernet 1/0/0", "gigabitethernet 1/0",
        "gigabitethernet 1/0/1.", "gigabitethernet 1/0/1.1.", "gigabitethernet 1/0/1.1.2.3",
        "gigabitethernet 65537/0/1", "gigabitethernet 1/0/1.4095.1", "gigabitethernet 1/0/1.1.4095",
        "port-channel 0", "port-channel 61", "port-channel 1.1.0", "e1 53", "multilink 5", "service-port 2",
        "modem 1.1", "bridge 65536", "vti 0", "gre 1.0", "gre 1.4095", "softgre 65536", "softgre 1.1.1",
        "loopback 000001", "loopback 65537", "loopback 1x", "loopback +1", "po 1", "unknown 1",
    };
    for (const char *name : names) {
        // The odd starting values show that a refused name leaves the caller's descriptor
        // untouched.
        iface_desc d = {77, 1, 2, 3, 4};
        EXPECT_EQ(KVTconfig_iface_parse_desc(name, &d), -1) << name;
        EXPECT_EQ(fields(d), std::make_tuple(77, 1, 2, 3, 4)) << name;
    }
    iface_desc d = IFACE_DESC_PRESET;
    EXPECT_EQ(KVTconfig_iface_parse_desc(nullptr, &d), -1);
    EXPECT_EQ(KVTconfig_iface_parse_desc("loopback 1", nullptr), -1);
}

// The layout text sets both how many ports a kind has and where they sit, since slots are handed
// out in the order of its items.
TEST_F(Platform, CustomLayoutMovesPortsAndDropsMissingKinds)
{
    EnvGuard::set("TARNIX_PORT_LAYOUT", "oob:1,gi:2,hu:3");
    // In each unit oob takes slot 0, gi slots 1 and 2, and hu slots 3 to 5. Units still start 25
    // apart, so "hundredgigabitethernet 2/0/3" is 25 + 5 = 30.
    const std::pair<const char *, int> ports[] = {
        {"oob 1/0/1", 0}, {"gigabitethernet 1/0/2", 2}, {"hundredgigabitethernet 1/0/3", 5},
        {"hundredgigabitethernet 2/0/3", 30},
    };
    for (const auto &[name, index] : ports) {
        const auto d = parse(name);
        ASSERT_TRUE(d) << name;
        EXPECT_EQ(KVTconfig_iface_desc_to_port(&*d), index) << name;
        iface_desc slot = IFACE_DESC_PRESET;
        ASSERT_EQ(KVTconfig_iface_port_to_desc(index, &slot), 0);
        EXPECT_EQ(fields(slot), fields(*d));
    }
    // The first and last exceed their kind's count; the middle one is of a kind this layout does
    // not list.
    for (const char *name : {"gigabitethernet 1/0/3", "tengigabitethernet 1/0/1", "oob 1/0/2"})
        EXPECT_FALSE(parse(name)) << name;
    iface_desc slot = IFACE_DESC_PRESET;
    // Slots 0 to 5 are taken, so 6 is the first empty one.
    EXPECT_EQ(KVTconfig_iface_port_to_desc(6, &slot), -1);
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 6);

    // A full unit of one kind: position 24 then holds a port.
    EnvGuard::set("TARNIX_PORT_LAYOUT", "twe:25");
    // At 42 characters this is the longest port name: the longest kind word, a two-digit port and
    // two four-digit suffixes.
    const auto longest = parse("twentyfivegigabitethernet 4/0/25.4094.4094");
    ASSERT_TRUE(longest);
    EXPECT_EQ(stringize(*longest), "twentyfivegigabitethernet 4/0/25.4094.4094");
    // 99 is 3 * 25 + 24, the last slot of unit 4. It is empty under the default layout but filled
    // here.
    EXPECT_EQ(KVTconfig_iface_port_to_desc(99, &slot), 0);
    EXPECT_EQ(fields(slot), std::make_tuple(3, 4, NONE, NONE, 25));
}

TEST_F(Platform, InvalidLayoutFallsBackToTheDefault)
{
    // One bad item discards the whole text. Refused are empty items, counts of 0 or above 25, a
    // repeated or unknown kind, and stray spaces or capitals. The last two texts have valid items,
    // but each adds up to 26 ports, one more than a unit's 25 slots.
    const char *layouts[] = {
        "", "gi:12,", ",gi:12", "gi:0", "gi:26", "gi:001", "gi:12,gi:1", "xx:1", "gi", "gi:", "gi:12;te:4",
        "gi :12", "gi:12 ", "GI:12", "gi:13,te:13", "gi:12,te:4,twe:2,fo:2,fi:1,hu:2,oob:3",
    };
    for (const char *layout : layouts) {
        SCOPED_TRACE(layout);
        EnvGuard::set("TARNIX_PORT_LAYOUT", layout);
        // These two ports sit on either side of the first kind boundary. If "gi:12," were used in
        // part, te1 would not parse; if "gi:13,te:13" were accepted, port 13 would.
        const auto gi12 = parse("gigabitethernet 1/0/12");
        const auto te1 = parse("tengigabitethernet 1/0/1");
        ASSERT_TRUE(gi12 && te1);
        EXPECT_EQ(KVTconfig_iface_desc_to_port(&*gi12), 11);
        EXPECT_EQ(KVTconfig_iface_desc_to_port(&*te1), 12);
        EXPECT_FALSE(parse("gigabitethernet 1/0/13"));
        EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 24);
    }
}

TEST_F(Platform, EveryCallSeesTheLayoutOfThatMoment)
{
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 24);
    EnvGuard::set("TARNIX_PORT_LAYOUT", "gi:5");
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 5);
    EXPECT_TRUE(parse("gigabitethernet 1/0/5"));
    EnvGuard::set("TARNIX_PORT_LAYOUT", "gi:4");
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 4);
    // Parsing follows the new layout as well as the count does: the same name was accepted under
    // gi:5.
    EXPECT_FALSE(parse("gigabitethernet 1/0/5"));

    // The text changes where it stands: the variable's address stays the same.
    static char in_place[] = "TARNIX_PORT_LAYOUT=gi:3";
    // putenv makes this array itself the environment entry instead of copying it. It has to be
    // static, because the environment may still point to it after the test body ends.
    putenv(in_place);
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 3);
    // sizeof counts the closing zero byte, so size - 2 is the index of the last visible character,
    // the 3 after "gi:". A cache that compared only the variable's address would go on answering
    // 3.
    in_place[sizeof in_place - 2] = '6';
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 6);

    // Longer than any valid layout: the default, and the next text still counts.
    EnvGuard::set("TARNIX_PORT_LAYOUT", ("gi:3," + std::string(100, 'x')).c_str());
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 24);
    EnvGuard::set("TARNIX_PORT_LAYOUT", "gi:3");
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 3);
    // A null value stands for the unset variable, which brings the default of 24 back.
    EnvGuard::set("TARNIX_PORT_LAYOUT", nullptr);
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 24);
}

TEST_F(Platform, PortToDescRejectsEmptyAndOutOfRangeSlots)
{
    // 24, 49 and 99 are the last slots of units 1, 2 and 4, which the default layout leaves empty.
    // 100 is the first index past four units of 25.
    for (int index : {-1, 24, 49, 99, 100, 1000}) {
        iface_desc d = {77, 1, 2, 3, 4};
        EXPECT_EQ(KVTconfig_iface_port_to_desc(index, &d), -1) << index;
        // A refused index must not write to the output, not even in part.
        EXPECT_EQ(fields(d), std::make_tuple(77, 1, 2, 3, 4));
    }
    EXPECT_EQ(KVTconfig_iface_port_to_desc(0, nullptr), -1);
}

TEST_F(Platform, PortsPerUnitComesFromTheVariableOrTheLayout)
{
    // A plain number from 0 to 25 wins over the layout, and 0 counts as a real answer. Anything
    // else, such as "26" or " 5", is ignored and the layout's 24 ports are counted.
    const std::pair<const char *, int> cases[] = {
        {nullptr, 24}, {"10", 10}, {"0", 0}, {"25", 25}, {"05", 5}, {"26", 24}, {"-1", 24},
        {"", 24}, {"abc", 24}, {" 5", 24}, {"5 ", 24},
    };
    for (const auto &[value, want] : cases) {
        EnvGuard::set("TARNIX_PORTS_PER_UNIT", value);
        EXPECT_EQ(KVTinterfaces_ports_max_count_get(), want) << (value ? value : "(unset)");
    }
    EnvGuard::set("TARNIX_PORTS_PER_UNIT", nullptr);
    // With the variable gone the sum comes from the current layout, 5, and not from the default
    // one.
    EnvGuard::set("TARNIX_PORT_LAYOUT", "gi:5");
    EXPECT_EQ(KVTinterfaces_ports_max_count_get(), 5);
}

TEST_F(Platform, CompareOrdersPortsBySlotAndParentsBeforeSubs)
{
    // Ports sort by slot, so "oob 1/0/1" (23) comes before "gigabitethernet 2/0/1" (25), and all
    // ports come before the other kinds. Suffixes compare as numbers, the first one before the
    // second: 1.50.7 precedes 1.100 because 50 is less than 100.
    const char *sorted[] = {
        "gigabitethernet 1/0/1", "gigabitethernet 1/0/1.50.7", "gigabitethernet 1/0/1.100",
        "gigabitethernet 1/0/1.100.200", "gigabitethernet 1/0/2", "tengigabitethernet 1/0/1", "oob 1/0/1",
        "gigabitethernet 2/0/1", "port-channel 1", "port-channel 1.5", "port-channel 2", "loopback 1",
        "bridge 1", "gre 0", "gre 7", "gre 7.5", "softgre 1",
    };
    std::vector<iface_desc> descs;
    for (const char *name : sorted)
        descs.push_back(parse(name).value());
    for (size_t i = 0; i < descs.size(); ++i) {
        for (size_t j = 0; j < descs.size(); ++j) {
            // Every pair is tried both ways round, and each name against itself, so the order has
            // to be antisymmetric and consistent over the whole list.
            const int want = i < j ? -1 : i > j ? 1 : 0;
            EXPECT_EQ(KVTconfig_compare_desc(&descs[i], &descs[j]), want) << sorted[i] << " vs " << sorted[j];
            // This function only tells equal (0) from different (1); it gives no direction and
            // cannot be used for sorting.
            EXPECT_EQ(KVTconfig_iface_desc_cmp(&descs[i], &descs[j]), want != 0) << sorted[i] << " vs " << sorted[j];
        }
    }

    // The order follows the layout, not the kind code.
    EnvGuard::set("TARNIX_PORT_LAYOUT", "te:4,gi:12");
    // Under this layout te 4 is slot 3 and gi 1 is slot 4, so te comes first although its kind
    // code, 2, is the higher one.
    const auto te = parse("tengigabitethernet 1/0/4"), gi = parse("gigabitethernet 1/0/1");
    EXPECT_EQ(KVTconfig_compare_desc(&*te, &*gi), -1);

    // Null on either side gives -1, so that result is no ordering: swapping the arguments does not
    // change the sign.
    EXPECT_EQ(KVTconfig_compare_desc(nullptr, &*gi), -1);
    EXPECT_EQ(KVTconfig_compare_desc(&*gi, nullptr), -1);
    EXPECT_EQ(KVTconfig_iface_desc_cmp(nullptr, &*gi), -1);
    EXPECT_EQ(KVTconfig_iface_desc_cmp(&*gi, nullptr), -1);
}

TEST_F(Platform, CompareOrdersTheMembersOfOnePlaceByTheirSuffixes)
{
    // In order, whatever the suffixes hold (values past 4094 parse from no
    // name), and whatever the layout (gigabitethernet has no ports in the second).
    const std::pair<uint16_t, uint16_t> sorted[] = {
        {NONE, NONE}, {NONE, 5}, {1, NONE}, {1, 1}, {1, 4094}, {1, 65535}, {4094, NONE}, {4096, NONE}, {65535, 1},
    };
    // A port, a port-channel, and a kind 99 that no name produces. NONE sorts ahead of any number
    // in both suffixes, even for descriptors that are not valid.
    const iface_desc places[] = {{1, 1, NONE, NONE, 1}, {8, 0, NONE, NONE, 3}, {99, 7, NONE, NONE, 9}};
    // The cast is needed because a braced list in a range-for must have a single element type, and
    // nullptr alone is not a const char pointer.
    for (const char *layout : {static_cast<const char *>(nullptr), "oob:1"}) {
        EnvGuard::set("TARNIX_PORT_LAYOUT", layout);
        for (const iface_desc &place : places) {
            for (size_t i = 0; i < std::size(sorted); ++i) {
                for (size_t j = 0; j < std::size(sorted); ++j) {
                    // Both start as copies of one place, so only the suffixes assigned below can
                    // decide the result.
                    iface_desc a = place, b = place;
                    std::tie(a.sub, a.qinq) = sorted[i];
                    std::tie(b.sub, b.qinq) = sorted[j];
                    EXPECT_EQ(KVTconfig_compare_desc(&a, &b), i < j ? -1 : i > j ? 1 : 0)
                        << place.kind << " " << i << " vs " << j << " " << (layout ? layout : "(unset)");
                }
            }
        }
    }
}

using ClassifierFn = int (*)(const iface_desc *);

// The labels are the words used in the expectation strings below. A misspelt word there would
// match no label, and the classifier meant by it would be expected to answer 0.
const std::pair<std::string_view, ClassifierFn> CLASSIFIERS[] = {
    {"port_eth", KVTconfig_iface_desc_is_port_eth},
    {"port_channel", KVTconfig_iface_desc_is_port_channel},
    {"loopback", KVTconfig_iface_desc_is_loopback},
    {"e1_link", KVTconfig_iface_desc_is_e1_link},
    {"multilink", KVTconfig_iface_desc_is_multilink},
    {"modem", KVTconfig_iface_desc_is_modem},
    {"bridge", KVTconfig_iface_desc_is_bridge},
    {"port_sub", KVTconfig_iface_desc_is_port_sub},
    {"trunk_sub", KVTconfig_iface_desc_is_trunk_sub},
    {"interfaces_sub", KVTconfig_iface_desc_is_interfaces_sub},
    {"port_qinq", KVTconfig_iface_desc_is_port_qinq},
    {"trunk_qinq", KVTconfig_iface_desc_is_trunk_qinq},
    {"qinq", KVTconfig_iface_desc_is_qinq},
    {"tunnel", KVTconfig_iface_desc_is_tunnel},
    {"gre_sub", KVTconfig_iface_desc_is_gre_sub},
    {"softgre_sub", KVTconfig_iface_desc_is_softgre_sub},
    {"secondary", KVTconfig_iface_desc_has_secondary_addresses},
    {"port", KVTconfig_iface_desc_is_port},
    {"trunk", KVTconfig_iface_desc_is_trunk},
    {"serial", KVTconfig_iface_desc_is_serial},
    {"unit_slot", KVTconfig_iface_desc_is_unit_slot},
    {"unit_unspec", KVTconfig_iface_desc_unit_is_unspec},
};

// Finds a whole word in a space-separated list. A plain find would not do, because labels contain
// one another: in "port_eth port", the hit at 0 ends at an underscore and is passed over, and the
// hit at 9 counts.
bool has_word(std::string_view words, std::string_view word)
{
    for (size_t at = words.find(word); at != std::string_view::npos; at = words.find(word, at + 1)) {
        const size_t end = at + word.size();
        // The ends of the text count as word borders and are tested first, so neither index can
        // leave the view.
        if ((at == 0 || words[at - 1] == ' ') && (end == words.size() || words[end] == ' '))
            return true;
    }
    return false;
}

// Classifiers missing from the list are checked as well and must answer 0, so an empty list means
// "no" from all of them. The answer must be exactly 1 or 0, not just any true value.
void expect_classes(const iface_desc *d, std::string_view yes)
{
    for (const auto &[label, fn] : CLASSIFIERS)
        EXPECT_EQ(fn(d), has_word(yes, label) ? 1 : 0) << label;
}

TEST_F(Platform, ClassifiersAnswerExactlyOneOrZero)
{
    // A suffix changes the class instead of adding to it: "gigabitethernet 1/0/1.5" is port_sub
    // but no longer port or port_eth. A second suffix makes it qinq and no longer interfaces_sub.
    // Tunnels differ: gre and softgre stay tunnel with a suffix, and their subs are not
    // interfaces_sub.
    const std::pair<const char *, std::string_view> named[] = {
        {"gigabitethernet 1/0/1", "port_eth port secondary unit_slot"},
        {"oob 4/0/1", "port_eth port secondary unit_slot"},
        {"gigabitethernet 1/0/1.5", "port_sub interfaces_sub secondary unit_slot"},
        {"hundredgigabitethernet 1/0/1.5.6", "port_qinq qinq secondary unit_slot"},
        {"port-channel 1", "port_channel trunk secondary unit_unspec"},
        {"port-channel 1.5", "trunk_sub interfaces_sub secondary unit_unspec"},
        {"port-channel 1.5.6", "trunk_qinq qinq secondary unit_unspec"},
        {"loopback 1", "loopback secondary unit_unspec"},
        {"e1 1", "e1_link unit_unspec"},
        {"multilink 1", "multilink unit_unspec"},
        {"service-port 1", "unit_unspec"},
        {"modem 1", "modem unit_unspec"},
        {"bridge 1", "bridge secondary unit_unspec"},
        {"gre 0", "tunnel unit_unspec"},
        {"gre 1.5", "tunnel gre_sub unit_unspec"},
        {"softgre 0", "tunnel unit_unspec"},
        {"softgre 1.5", "tunnel softgre_sub unit_unspec"},
        {"ip4ip4 1", "tunnel unit_unspec"}, {"l2tpv3 1", "tunnel unit_unspec"}, {"vti 1", "tunnel unit_unspec"},
        {"lt 1", "tunnel unit_unspec"}, {"pptp 1", "tunnel unit_unspec"}, {"pppoe 1", "tunnel unit_unspec"},
        {"l2tp 1", "tunnel unit_unspec"}, {"openvpn 1", "tunnel unit_unspec"}, {"wireguard 1", "tunnel unit_unspec"},
    };
    for (const auto &[name, yes] : named) {
        SCOPED_TRACE(name);
        const auto d = parse(name);
        ASSERT_TRUE(d);
        expect_classes(&*d, yes);
    }

    // Descriptors that no name produces answer "no" everywhere.
    const iface_desc invalid[] = {
        IFACE_DESC_PRESET,      {1, 1, NONE, NONE, 13}, {1, 0, NONE, NONE, 1}, {8, 0, NONE, NONE, 61},
        {9, 1, NONE, NONE, 1},  {9, 0, 5, NONE, 1},     {15, 0, NONE, 5, 1},   {15, 0, 5, 6, 1},
        {1, 1, 0, NONE, 1},     {26, 0, NONE, NONE, 1}, {0, 0, NONE, NONE, 1}, {8, 0, 4096, NONE, 1},
        {1, 1, NONE, 5, 1},     {8, 0, 5, 4096, 1},
    };
    // Each breaks one rule of its kind, for example port 13 of 12, a port in unit 0, a loopback
    // with a unit, a second suffix without a first, two suffixes on gre, or a suffix of 0 or 4096.
    // Even unit_unspec must answer 0 then, though the unit may be 0.
    for (const auto &d : invalid) {
        SCOPED_TRACE(testing::PrintToString(fields(d)));
        expect_classes(&d, "");
        EXPECT_EQ(KVTconfig_iface_desc_to_port(&d), -1);
        EXPECT_EQ(KVTconfig_iface_desc_to_trunk(&d), -1);
    }
    expect_classes(nullptr, "");

    // A port beyond its kind's count under the current layout is invalid too.
    EnvGuard::set("TARNIX_PORT_LAYOUT", "hu:2");
    // Written out by hand, since parse would refuse the name under a layout that has no gigabit
    // ports.
    const iface_desc gi = {1, 1, NONE, NONE, 1};
    expect_classes(&gi, "");
}

TEST_F(Platform, SubAndQinqParents)
{
    struct Case {
        const char *name;
        const char *sub_parent;   // null: the sub function answers 0
        const char *qinq_parent;  // null: the QinQ function answers 0
    };
    // Each function answers for one depth only. The QinQ parent drops both suffixes at once: the
    // parent of 1/0/1.100.200 is 1/0/1, not 1/0/1.100.
    const Case cases[] = {
        {"gigabitethernet 1/0/1.100", "gigabitethernet 1/0/1", nullptr},
        {"gigabitethernet 1/0/1.100.200", nullptr, "gigabitethernet 1/0/1"},
        {"port-channel 3.10", "port-channel 3", nullptr},
        {"port-channel 3.10.20", nullptr, "port-channel 3"},
        {"gre 7.5", "gre 7", nullptr},
        {"gre 0.5", "gre 0", nullptr},
        {"softgre 9.3", "softgre 9", nullptr},
        {"gigabitethernet 1/0/1", nullptr, nullptr},
        {"port-channel 3", nullptr, nullptr},
        {"gre 7", nullptr, nullptr},
        {"loopback 1", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = parse(c.name);
        ASSERT_TRUE(d);
        const std::pair<int (*)(const iface_desc *, iface_desc *), const char *> fns[] = {
            {KVTconfig_iface_sub_desc_to_parent_desc, c.sub_parent},
            {KVTconfig_iface_qinq_desc_to_parent_desc, c.qinq_parent},
        };
        for (const auto &[fn, want] : fns) {
            // Refilled for each call, so that a result of 0 can be seen to leave the output alone.
            iface_desc parent = {77, 1, 2, 3, 4};
            ASSERT_EQ(fn(&*d, &parent), want ? 1 : 0);
            if (want)
                EXPECT_EQ(fields(parent), fields(parse(want).value()));
            else
                EXPECT_EQ(fields(parent), std::make_tuple(77, 1, 2, 3, 4));
            // A null output gives 0 even when a parent exists, so 0 does not by itself mean that
            // there is no parent.
            EXPECT_EQ(fn(&*d, nullptr), 0);
            EXPECT_EQ(fn(nullptr, &parent), 0);
        }
    }
}

// The buffer holds either the complete name or an empty string. A name that does not fit is not
// cut short.
TEST_F(Platform, StringizeFailsWithAnEmptyBuffer)
{
    const iface_desc port = parse("gigabitethernet 1/0/1").value();  // 21 characters
    const iface_desc preset = IFACE_DESC_PRESET, beyond = {1, 1, NONE, NONE, 13};
    struct Case {
        const iface_desc *desc;
        size_t size;
        int result;
    };
    // 21 characters need 22 bytes with the closing zero, so size 21 fails by one. The preset and
    // port 13 have no name, and fail although 48 bytes are plenty.
    const Case cases[] = {
        {&port, 22, 0}, {&port, 21, -1}, {&port, 1, -1}, {&preset, 48, -1}, {&beyond, 48, -1}, {nullptr, 48, -1},
    };
    for (const auto &c : cases) {
        char buffer[48];
        // Filling with x leaves no zero byte behind, so the empty string expected after a failure
        // must have been written by the call.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(KVTconfig_iface_stringize_desc(c.desc, 0, buffer, c.size), c.result) << c.size;
        EXPECT_STREQ(buffer, c.result == 0 ? "gigabitethernet 1/0/1" : "");
    }
    // With size 0 there is no room even for the closing zero, so the call has to fail without
    // writing anything.
    char untouched[4] = "abc";
    EXPECT_EQ(KVTconfig_iface_stringize_desc(&port, 0, untouched, 0), -1);
    EXPECT_STREQ(untouched, "abc");
    EXPECT_EQ(KVTconfig_iface_stringize_desc(&port, 0, nullptr, 48), -1);
}

} // namespace
