// Object names with units, VRRP keys, STP priorities and the chained formatter.
#include <cstring>
#include <string>

#include "platform_test.h"

namespace {

// Feeds configuration names and priority texts to their parsers, and chains formatted pieces into
// fixed buffers. Parser outputs are preset to recognisable values, so a success has to write its
// results and a refusal has to leave them as they were. The tables place accepted and refused
// texts close to the same limit, such as 65535 and 65536, which pins down where it lies. The
// formatter tests pass the returned cursor into the next call, so their steps depend on order.
TEST_F(Platform, ObjectNameWithUnit)
{
    struct Case {
        const char *text;
        int unit;
        size_t name_at;  // the name starts this far into the text
    };
    // A unit word is a small "u", one to five digits and a blank: "u007 x" gives unit 7 and a name
    // at offset 5. Just one blank is skipped, so the name in "u1  x" begins with the second. A
    // number above 65535 turns the whole text into a plain name with unit 0.
    const Case cases[] = {
        {"u2 10.0.0.1/24", 2, 3}, {"10.0.0.1/24", 0, 0}, {"u0 host", 0, 3}, {"u7 65000", 7, 3},
        {"u007 x", 7, 5},         {"u65535 x", 65535, 7}, {"u1  x", 1, 3},  {"u1 a b", 1, 3},
        // not a unit word: a plain name
        {"u65536 x", 0, 0}, {"u123456 x", 0, 0}, {"u1", 0, 0}, {"ux y", 0, 0}, {"u y", 0, 0},
        {"U1 x", 0, 0},     {"u1x y", 0, 0},     {" u1 x", 0, 0},
    };
    for (const auto &c : cases) {
        int unit = -1;
        char *name = nullptr;
        ASSERT_EQ(KVTobject_obj_name_with_unit_parse(c.text, &unit, &name), 0) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
        // Compares addresses: the name points into the caller's text and is valid no longer than
        // that text.
        EXPECT_EQ(name, c.text + c.name_at) << c.text;
    }
    // An empty name is an error, so "u1 " fails although "u1" without the blank passes as a plain
    // name.
    for (const char *text : {"", "u1 ", "u00 "}) {
        int unit = -1;
        char *name = nullptr;
        EXPECT_EQ(KVTobject_obj_name_with_unit_parse(text, &unit, &name), -1) << text;
        EXPECT_EQ(unit, -1);
        EXPECT_EQ(name, nullptr);
    }
    int unit = -1;
    char *name = nullptr;
    EXPECT_EQ(KVTobject_obj_name_with_unit_parse(nullptr, &unit, &name), -1);
    EXPECT_EQ(KVTobject_obj_name_with_unit_parse("u1 x", nullptr, &name), -1);
    EXPECT_EQ(KVTobject_obj_name_with_unit_parse("u1 x", &unit, nullptr), -1);
    // The last call had a usable unit pointer, so this shows that nothing is written when the name
    // output is missing.
    EXPECT_EQ(unit, -1);
}

TEST_F(Platform, VrrpNames)
{
    struct Case {
        const char *key;
        int version, vrid;
        iface_desc desc;
    };
    // A leading "ipv6" word selects version 2, otherwise the version is 1. The id may carry
    // leading zeros up to three digits, so "005" is 5. For "port-channel 2.100" the last field
    // holds 2 and the third holds 100.
    const Case good[] = {
        {"vrrp 5 gigabitethernet 1/0/1", 1, 5, {1, 1, NONE, NONE, 1}},
        {"ipv6 vrrp 5 port-channel 2.100", 2, 5, {8, 0, 100, NONE, 2}},
        {"vrrp 255 loopback 1", 1, 255, {9, 0, NONE, NONE, 1}},
        {"vrrp 005 gre 0", 1, 5, {15, 0, NONE, NONE, 0}},
    };
    for (const auto &c : good) {
        int version = 0, vrid = 0;
        iface_desc d = IFACE_DESC_PRESET;
        ASSERT_EQ(KVTconfig_vrrp_name_parse(c.key, &version, &vrid, &d, 0), 0) << c.key;
        EXPECT_EQ(std::make_tuple(version, vrid), std::make_tuple(c.version, c.vrid)) << c.key;
        EXPECT_EQ(fields(d), fields(c.desc)) << c.key;
    }
    // The id must lie in 1 to 255 and have at most three digits, so "0005" fails although its
    // value is 5. Words are lower case with one blank between them. The interface part has rules
    // of its own: "loopback 0" fails while "gre 0" passes above.
    const char *bad[] = {
        "vrrp 0 loopback 1", "vrrp 256 loopback 1", "vrrp 0005 loopback 1", "vrrp 5  loopback 1",
        "vrrp  5 loopback 1", "vrrp 5 loopback 0", "vrrp 5", "vrrp 5 ", "vrrp x loopback 1",
        "ipv4 vrrp 5 loopback 1", "ipv6  vrrp 5 loopback 1", "VRRP 5 loopback 1", " vrrp 5 loopback 1", "",
    };
    for (const char *key : bad) {
        int version = 9, vrid = 9;
        // Values unlike those a parse of these texts would give, so a field written before the
        // refusal shows up.
        iface_desc d = {77, 1, 2, 3, 4};
        EXPECT_EQ(KVTconfig_vrrp_name_parse(key, &version, &vrid, &d, 0), -1) << key;
        EXPECT_EQ(std::make_tuple(version, vrid), std::make_tuple(9, 9)) << key;
        EXPECT_EQ(fields(d), std::make_tuple(77, 1, 2, 3, 4)) << key;
    }
    // From here the pointer arguments are replaced by null in turn while the rest stays valid.
    int version = 0, vrid = 0;
    iface_desc d = IFACE_DESC_PRESET;
    EXPECT_EQ(KVTconfig_vrrp_name_parse(nullptr, &version, &vrid, &d, 0), -1);
    EXPECT_EQ(KVTconfig_vrrp_name_parse("vrrp 1 loopback 1", nullptr, &vrid, &d, 0), -1);
    EXPECT_EQ(KVTconfig_vrrp_name_parse("vrrp 1 loopback 1", &version, nullptr, &d, 0), -1);
    EXPECT_EQ(KVTconfig_vrrp_name_parse("vrrp 1 loopback 1", &version, &vrid, nullptr, 0), -1);
}

std::string prefix_text(const network_ip_prefix_t &p)
{
    // 45 characters of address, 4 for "/128" and the NUL make 50.
    char buffer[50];
    return network_ip_stringize_prefix(&p, buffer, sizeof buffer) == 0 ? buffer : "<none>";
}

TEST_F(Platform, IkeSubnetNames)
{
    // The longest texts that fit, one character below the 64 and 16 refused further down. The
    // strings must outlive the table, which stores pointers into them.
    const std::string gateway63(63, 'g'), protocol15(15, 'p');
    const std::string long_gateway = gateway63 + " local any", long_protocol = "G1 local any " + protocol15;
    struct Case {
        const char *name;
        const char *gateway;
        int side;
        const char *prefix;  // "<none>": zeroed
        int any, dynamic;
        const char *protocol;
        int port;
    };
    // The words are gateway, side, subnet, then optionally protocol and port. Side is 1 for local
    // and 0 for remote. A missing protocol is an empty text and a missing port is -1, which keeps
    // it apart from a written port 0, as in "icmp 0".
    const Case good[] = {
        {"G1 local 10.0.0.0/24 tcp 80", "G1", 1, "10.0.0.0/24", 0, 0, "tcp", 80},
        {"G1 remote any", "G1", 0, "<none>", 1, 0, "", -1},
        {"G1 remote dynamic", "G1", 0, "<none>", 0, 1, "", -1},
        {"gw-2 local 2001:DB8::/32 udp", "gw-2", 1, "2001:db8::/32", 0, 0, "udp", -1},
        {"G1 local 10.0.0.1/32 tcp 00080", "G1", 1, "10.0.0.1/32", 0, 0, "tcp", 80},
        {"G1 local any icmp 0", "G1", 1, "<none>", 1, 0, "icmp", 0},
        {"G1 local any tcp 65535", "G1", 1, "<none>", 1, 0, "tcp", 65535},
        {"G1 local any 80", "G1", 1, "<none>", 1, 0, "80", -1},  // the fourth word is the protocol
        {"any remote 0.0.0.0/0", "any", 0, "0.0.0.0/0", 0, 0, "", -1},
        {long_gateway.c_str(), gateway63.c_str(), 1, "<none>", 1, 0, "", -1},
        {long_protocol.c_str(), "G1", 1, "<none>", 1, 0, protocol15.c_str(), -1},
    };
    for (const auto &c : good) {
        SCOPED_TRACE(c.name);
        KVTconfig_ike_subnet rec;
        // Starts from garbage, so a field the parser fails to set cannot look correct by chance.
        std::memset(&rec, 0x5A, sizeof rec);
        ASSERT_EQ(KVTconfig_ike_subnet_name_parse(c.name, &rec), 0);
        EXPECT_STREQ(rec.gateway, c.gateway);
        EXPECT_EQ(rec.side, c.side);
        EXPECT_EQ(prefix_text(rec.prefix), c.prefix);
        if (c.any || c.dynamic) {
            network_ip_prefix_t zero;
            network_ip_prefix_init(&zero);
            EXPECT_EQ(std::memcmp(&rec.prefix, &zero, sizeof zero), 0);
        }
        EXPECT_EQ(rec.any, c.any);
        EXPECT_EQ(rec.dynamic, c.dynamic);
        EXPECT_STREQ(rec.protocol, c.protocol);
        EXPECT_EQ(rec.port, c.port);
    }

    const std::string gateway64 = std::string(64, 'g') + " local any", protocol16 = "G1 local any " + std::string(16, 'p');
    // Words are separated by exactly one blank, their case counts, and nothing may follow the
    // port. The port has at most five digits, so "000080" fails although "00080" passes above. An
    // address without a length is no subnet, and neither is a range.
    const char *bad[] = {
        "", "G1", "G1 local", "G1 local ", "G1 both any", "G1 Local any", "G1 local ANY", "G1  local any",
        "G1 local  any", " G1 local any", "G1 local any ", "G1 local any tcp ", "G1 local any tcp  80",
        "G1 local any tcp 80 ", "G1 local any tcp 65536", "G1 local any tcp 000080", "G1 local any tcp 8o",
        "G1 local any tcp -1", "G1 local any tcp 80 x", "G1 local 10.0.0.0 tcp", "G1 local 10.0.0.0/33",
        "G1 local 10.0.0.0/24/1", "G1 local 2001:db8::/129", "G1 remote 10.0.0.1-10.0.0.2", gateway64.c_str(),
        protocol16.c_str(),
    };
    for (const char *name : bad) {
        SCOPED_TRACE(name);
        KVTconfig_ike_subnet rec, before;
        std::memset(&rec, 0x5A, sizeof rec);
        // A copy of the whole record also reveals a write behind the end of a text field, which
        // comparing the fields as strings would miss.
        std::memcpy(&before, &rec, sizeof rec);
        EXPECT_EQ(KVTconfig_ike_subnet_name_parse(name, &rec), -1);
        EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    }
    KVTconfig_ike_subnet rec{};
    EXPECT_EQ(KVTconfig_ike_subnet_name_parse(nullptr, &rec), -1);
    EXPECT_EQ(KVTconfig_ike_subnet_name_parse("G1 remote any", nullptr), -1);
}

TEST_F(Platform, StpPriorities)
{
    using Parser = int (*)(const char *, int32_t *);
    struct Case {
        Parser parse;
        const char *text;
        int result;
        int32_t value;
    };
    // Both parsers share one signature, so a row can carry the function it tests.
    const Parser bridge = KVTconfig_stp_priority_parse, port = KVTconfig_interfaces_stp_priority_parse;
    // Bridge values are multiples of 4096 from 0 to 61440, port values multiples of 16 from 0 to
    // 240. 32769 and 241 miss the step, 65536 and 256 the range. Bridge texts have at most five
    // digits: "04096" is 4096, "004096" fails.
    const Case cases[] = {
        {bridge, "0", 0, 0},        {bridge, "4096", 0, 4096},   {bridge, "32768", 0, 32768},
        {bridge, "61440", 0, 61440}, {bridge, "04096", 0, 4096},  {bridge, "61441", -1, 0},
        {bridge, "65536", -1, 0},   {bridge, "32769", -1, 0},    {bridge, "100", -1, 0},
        {bridge, "004096", -1, 0},  {port, "0", 0, 0},           {port, "16", 0, 16},
        {port, "240", 0, 240},      {port, "128", 0, 128},       {port, "256", -1, 0},
        {port, "8", -1, 0},         {port, "241", -1, 0},
    };
    for (const auto &c : cases) {
        int32_t value = -7;
        EXPECT_EQ(c.parse(c.text, &value), c.result) << c.text;
        // -7 is no legal priority of either kind, so it marks an output that was not written.
        EXPECT_EQ(value, c.result == 0 ? c.value : -7) << c.text;
    }
    for (Parser fn : {bridge, port}) {
        // Number readers such as strtol skip a leading blank and accept a sign; these parsers take
        // bare decimal digits.
        for (const char *text : {"", "-1", "-16", " 16", "16 ", "0x10", "+16", "1 6"}) {
            int32_t value = -7;
            EXPECT_EQ(fn(text, &value), -1) << text;
            EXPECT_EQ(value, -7);
        }
        int32_t value = -7;
        EXPECT_EQ(fn(nullptr, &value), -1);
        EXPECT_EQ(fn("0", nullptr), -1);
    }
}

TEST_F(Platform, SnprintfChainsAndStopsWhenAPieceDoesNotFit)
{
    char buffer[8];
    // The result points at the NUL just written and serves as the next cursor: buffer + 2 after
    // "ab", buffer + 3 after "3".
    char *end = KVTconfig_snprintf(buffer, sizeof buffer, buffer, "%s", "ab");
    end = KVTconfig_snprintf(buffer, sizeof buffer, end, "%d", 3);
    ASSERT_EQ(end, buffer + 3);
    EXPECT_STREQ(buffer, "ab3");
    // "defgh" and its NUL need 6 bytes, 5 are left: the piece is dropped.
    EXPECT_EQ(KVTconfig_snprintf(buffer, sizeof buffer, end, "%s", "defgh"), nullptr);
    // No part of the dropped piece may remain, so the text still ends at the old cursor.
    EXPECT_STREQ(buffer, "ab3");
    // A failed link keeps the rest of the chain failing.
    EXPECT_EQ(KVTconfig_snprintf(buffer, sizeof buffer, nullptr, "x"), nullptr);
    EXPECT_STREQ(buffer, "ab3");

    // The cursor must lie inside the buffer: buffer + 8 is one past its end, and the last row puts
    // the cursor one byte before its start.
    const struct {
        char *buffer;
        size_t size;
        char *cursor;
    } refused[] = {
        {nullptr, sizeof buffer, buffer}, {buffer, 0, buffer}, {buffer, sizeof buffer, buffer + 8},
        {buffer + 1, 7, buffer},
    };
    for (const auto &r : refused) {
        // Restored for each row, so one that wrote something cannot hide behind an earlier one.
        std::strcpy(buffer, "keep");
        EXPECT_EQ(KVTconfig_snprintf(r.buffer, r.size, r.cursor, "%s", "x"), nullptr);
        EXPECT_STREQ(buffer, "keep");
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    EXPECT_EQ(KVTconfig_snprintf(buffer, sizeof buffer, buffer, nullptr), nullptr);
#pragma GCC diagnostic pop
    EXPECT_STREQ(buffer, "keep");
}

TEST_F(Platform, SnprintfCountsTheNulIn425Bytes)
{
    // 400 and 24 characters plus the NUL fill the 425 bytes exactly, which leaves the cursor on
    // the last one, at offset 424.
    char buffer[425];
    const std::string head(400, 'a'), tail(24, 'b');
    char *end = KVTconfig_snprintf(buffer, sizeof buffer, buffer, "%s", head.c_str());
    end = KVTconfig_snprintf(buffer, sizeof buffer, end, "%s", tail.c_str());
    ASSERT_EQ(end, buffer + 424);
    EXPECT_EQ(std::strlen(buffer), 424u);
    EXPECT_EQ(KVTconfig_snprintf(buffer, sizeof buffer, end, "%s", "c"), nullptr);
    EXPECT_EQ(std::strlen(buffer), 424u);
    // The cursor may sit on the last byte, where only an empty piece fits.
    EXPECT_EQ(KVTconfig_snprintf(buffer, sizeof buffer, end, "%s", ""), end);

    // 425 characters need 426 bytes. This piece starts at the front of the buffer, so dropping it
    // ends the text there and the earlier content is gone.
    const std::string whole(425, 'z');
    EXPECT_EQ(KVTconfig_snprintf(buffer, sizeof buffer, buffer, "%s", whole.c_str()), nullptr);
    EXPECT_STREQ(buffer, "");
}

} // namespace
