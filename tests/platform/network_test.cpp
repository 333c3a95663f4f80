// Addresses, prefixes, ranges, versions and ports of the network library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "network_ip.h"

namespace {

// A record filled with a pattern no parser writes, to see that a failure
// leaves it untouched.
template <typename T>
T poisoned()
{
    // T has to be plain data, because memset overwrites the whole object, padding included.
    T record;
    std::memset(&record, 0xA5, sizeof record);
    return record;
}

template <typename T>
bool untouched(const T &record)
{
    // Compares the whole object with a fresh pattern, so a write to a single field is enough to
    // fail.
    const T pattern = poisoned<T>();
    return std::memcmp(&record, &pattern, sizeof record) == 0;
}

// The parser refuses the text (null too) and leaves the record as it was.
template <typename T>
void expect_refused(int (*parse)(const char *, T *), const char *text)
{
    // T is deduced from the parser's signature, which lets the address, port, prefix and range
    // parsers share this check.
    T record = poisoned<T>();
    EXPECT_EQ(parse(text, &record), -1) << (text ? text : "(null)");
    EXPECT_TRUE(untouched(record)) << (text ? text : "(null)");
}

// Compares all bytes with a value-initialised record, so clearing just the version would not be
// enough.
template <typename T>
bool all_zero(const T &record)
{
    const T zero{};
    return std::memcmp(&record, &zero, sizeof record) == 0;
}

// A record the writer refuses becomes "<failed>", which matches no expected text, so the caller's
// comparison reports it.
std::string text_of(const network_ip_address_t &a)
{
    // The longest address text has 45 characters, and the NUL makes 46.
    char buffer[46];
    return network_ip_stringize_address(&a, buffer, sizeof buffer) == 0 ? buffer : "<failed>";
}

std::string text_of(const network_ip_prefix_t &p)
{
    // 45 characters of address, 4 for "/128" and the NUL.
    char buffer[50];
    return network_ip_stringize_prefix(&p, buffer, sizeof buffer) == 0 ? buffer : "<failed>";
}

std::string text_of(const network_ip_address_range_t &r)
{
    // Two addresses of 45 characters, the dash and the NUL.
    char buffer[92];
    return network_ip_address_range_stringize(&r, buffer, sizeof buffer) == 0 ? buffer : "<failed>";
}

// Parses a text that the test takes to be valid. A function that returns a value cannot use
// ASSERT, so a failure is recorded, the test goes on, and the caller receives whatever the record
// then holds.
network_ip_address_t address(const char *text)
{
    network_ip_address_t a;
    network_ip_address_init(&a);
    EXPECT_EQ(network_ip_parse_address(text, &a), 0) << text;
    return a;
}

network_ip_prefix_t prefix(const char *text)
{
    network_ip_prefix_t p;
    // Gives the record defined content even if the parse below fails.
    network_ip_prefix_init(&p);
    EXPECT_EQ(network_ip_parse_prefix(text, &p), 0) << text;
    return p;
}

const char LONGEST_IP6[] = "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";  // 39 characters
// 39 characters, a dash and 39 more make 79. The ends differ in their last digit because a range
// with equal ends prints as a single address.
const char LONGEST_RANGE[] = "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";

TEST(Network, AddressesParseToTheirCanonicalText)
{
    struct Case {
        const char *text;
        int version;
        const char *canonical;
    };
    // Version 1 is IPv4 and 2 is IPv6. The canonical text is lower case, drops leading zeros in a
    // group and folds the longest run of zero groups into "::", so
    // "2001:0db8:0000:0000:0000:0000:0000:0001" becomes "2001:db8::1".
    const Case cases[] = {
        {"10.0.0.1", 1, "10.0.0.1"},
        {"0.0.0.0", 1, "0.0.0.0"},
        {"255.255.255.255", 1, "255.255.255.255"},
        {"198.51.100.7", 1, "198.51.100.7"},
        {"2001:DB8::1", 2, "2001:db8::1"},
        {"2001:0db8:0000:0000:0000:0000:0000:0001", 2, "2001:db8::1"},
        {"::", 2, "::"},
        {"::1", 2, "::1"},
        {"2001:db8:0:0:1:0:0:1", 2, "2001:db8::1:0:0:1"},  // the first of two equal runs
        {"2001:db8:0:1:1:1:1:1", 2, "2001:db8:0:1:1:1:1:1"},  // a single zero group stays
        {"FE80::", 2, "fe80::"},
        {"::ffff:192.0.2.1", 2, "::ffff:192.0.2.1"},
        {"0000:0000:0000:0000:0000:ffff:255.255.255.255", 2, "::ffff:255.255.255.255"},  // 45 characters
        {"FFFF:FFFF:FFFF:FFFF:FFFF:FFFF:FFFF:FFFF", 2, LONGEST_IP6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from the pattern and not from an initialised record, so the parser has to set the
        // version and the bytes itself.
        network_ip_address_t a = poisoned<network_ip_address_t>();
        ASSERT_EQ(network_ip_parse_address(c.text, &a), 0);
        EXPECT_EQ(a.version, c.version);
        // This function reads the text on its own and must agree with the full parser.
        EXPECT_EQ(network_ip_parse_address_version(c.text), c.version);
        EXPECT_EQ(text_of(a), c.canonical);
    }

    const network_ip_address_t v4 = address("10.1.2.3");
    // An IPv4 address fills the first four of the sixteen bytes, in the order it is written. The
    // initialiser leaves the other twelve zero, and the parser must do the same.
    const uint8_t v4_bytes[16] = {10, 1, 2, 3};
    EXPECT_EQ(std::memcmp(v4.bytes, v4_bytes, sizeof v4_bytes), 0);
    const network_ip_address_t v6 = address("2001:db8::1");
    const uint8_t v6_bytes[16] = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(std::memcmp(v6.bytes, v6_bytes, sizeof v6_bytes), 0);
}

TEST(Network, AddressTextsOutsideTheSyntaxDoNotParse)
{
    // 99 characters, of which the first 39 alone are a valid address. A parser that cut the text
    // to a fixed buffer could accept it by mistake.
    const std::string too_long = "0000:0000:0000:0000:0000:0000:0000:0000" + std::string(60, '0');
    // Short and hexadecimal forms such as "10.1" and "0x0a.0.0.1", which inet_aton accepts, are
    // refused here. So are a leading zero, a zone, brackets, a prefix length and blanks around the
    // text.
    const char *bad[] = {
        "", "10.0.0", "10.1", "10.0.0.256", "010.0.0.1", "1.2.3.4.5", "10.0.0.1 ", " 10.0.0.1", "10.0.0.1/24",
        "0x0a.0.0.1", "localhost", "2001:db8::1%eth0", "[2001:db8::1]", "2001:db8:::1", "gggg::1",
        "1:2:3:4:5:6:7:8:9", "00000::1", "2001:db8::1/64", "10.0.0.1-10.0.0.2", too_long.c_str(),
    };
    for (const char *text : bad) {
        expect_refused(network_ip_parse_address, text);
        // 0 doubles as the failure result, as no address has that version.
        EXPECT_EQ(network_ip_parse_address_version(text), 0) << text;
    }
    expect_refused(network_ip_parse_address, nullptr);
    EXPECT_EQ(network_ip_parse_address("10.0.0.1", nullptr), -1);
    EXPECT_EQ(network_ip_parse_address_version(nullptr), 0);
}

TEST(Network, InitClearsTheRecords)
{
    // The pattern ensures that the zeros found afterwards come from the init call and were not
    // there before.
    network_ip_address_t a = poisoned<network_ip_address_t>();
    network_ip_address_init(&a);
    EXPECT_TRUE(all_zero(a));
    network_ip_prefix_t p = poisoned<network_ip_prefix_t>();
    network_ip_prefix_init(&p);
    EXPECT_TRUE(all_zero(p));
    network_ip_prefix_route_t r = poisoned<network_ip_prefix_route_t>();
    network_ip_prefix_route_init(&r);
    EXPECT_TRUE(all_zero(r));
    network_ip_address_range_t range = poisoned<network_ip_address_range_t>();
    network_ip_address_range_init(&range);
    EXPECT_TRUE(all_zero(range));
    // A null record is allowed; returning from these four calls is all that is checked.
    network_ip_address_init(nullptr);
    network_ip_prefix_init(nullptr);
    network_ip_prefix_route_init(nullptr);
    network_ip_address_range_init(nullptr);
}

TEST(Network, AddressOrderIsVersionThenBytes)
{
    struct Case {
        const char *a, *b;
        int cmp;
    };
    const Case cases[] = {
        {"10.0.0.1", "10.0.0.2", -1},
        {"10.0.0.2", "10.0.0.1", 1},
        {"10.0.0.1", "10.0.0.1", 0},
        {"10.0.0.9", "10.0.0.10", -1},  // by value, not by text
        {"9.0.0.0", "10.0.0.0", -1},
        {"255.255.255.255", "::", -1},  // IPv4 before IPv6
        {"::1", "::2", -1},
        {"2001:db8::1", "2001:DB8:0::1", 0},
        {"2001:db8::2", "2001:db8::1", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const network_ip_address_t a = address(c.a), b = address(c.b);
        // The result must be exactly -1, 0 or 1, since the value itself is compared and not its
        // sign.
        EXPECT_EQ(network_ip_address_cmp(&a, &b), c.cmp);
        // The two predicates must agree with the comparison, and both answer 0 for equal
        // addresses.
        EXPECT_EQ(network_ip_address_lt(&a, &b), c.cmp < 0 ? 1 : 0);
        EXPECT_EQ(network_ip_address_mt(&a, &b), c.cmp > 0 ? 1 : 0);
    }
    // An address that did not parse keeps version 0 and sorts first.
    network_ip_address_t none;
    network_ip_address_init(&none);
    const network_ip_address_t zero = address("0.0.0.0");
    EXPECT_EQ(network_ip_address_cmp(&none, &zero), -1);
    EXPECT_EQ(network_ip_address_lt(&none, &zero), 1);

    // Null gives -1 on either side, so swapping the arguments does not flip the sign. The
    // less-than check still answers 0 for null, so it cannot simply test whether the comparison is
    // negative.
    EXPECT_EQ(network_ip_address_cmp(nullptr, &zero), -1);
    EXPECT_EQ(network_ip_address_cmp(&zero, nullptr), -1);
    EXPECT_EQ(network_ip_address_lt(nullptr, &zero), 0);
    EXPECT_EQ(network_ip_address_mt(&zero, nullptr), 0);
}

using AddressWriter = int (*)(const network_ip_address_t *, char *, size_t);
// Both writers must meet the same rules, so the test below runs once for each.
const AddressWriter ADDRESS_WRITERS[] = {network_ip_stringize_address, network_ip_stringize_address_static};

TEST(Network, AddressWritersNeedRoomForTheWholeText)
{
    for (AddressWriter write : ADDRESS_WRITERS) {
        for (const char *text : {"255.255.255.255", LONGEST_IP6}) {
            SCOPED_TRACE(text);
            const network_ip_address_t a = address(text);
            // The NUL counts as needed room: 16 bytes for the IPv4 text and 40 for the IPv6 one.
            const size_t need = std::strlen(text) + 1;
            char buffer[46];
            std::memset(buffer, 'x', sizeof buffer);
            ASSERT_EQ(write(&a, buffer, need), 0);
            EXPECT_STREQ(buffer, text);
            // Filled again, so that the NUL found in the first byte must come from the failing
            // call.
            std::memset(buffer, 'x', sizeof buffer);
            EXPECT_EQ(write(&a, buffer, need - 1), -1);
            EXPECT_EQ(buffer[0], '\0');  // never a partial text
            EXPECT_EQ(write(&a, buffer, sizeof buffer), 0);
            EXPECT_STREQ(buffer, text);
        }
        // Records no parse produces.
        network_ip_address_t a;
        network_ip_address_init(&a);
        char buffer[46] = "keep";
        EXPECT_EQ(write(&a, buffer, sizeof buffer), -1);
        EXPECT_STREQ(buffer, "");
        // Version 3 is neither family, so there is no way to print the bytes.
        a.version = 3;
        EXPECT_EQ(write(&a, buffer, sizeof buffer), -1);

        const network_ip_address_t v4 = address("10.0.0.1");
        std::strcpy(buffer, "keep");
        // With size 0 there is no room even for a NUL, so the buffer must stay as it is. In the
        // other failures with a usable buffer it becomes an empty text.
        EXPECT_EQ(write(&v4, buffer, 0), -1);
        EXPECT_STREQ(buffer, "keep");
        EXPECT_EQ(write(&v4, nullptr, sizeof buffer), -1);
        // The buffer still holds "keep" before this call, so the empty text afterwards shows that
        // a null record clears it too.
        EXPECT_EQ(write(nullptr, buffer, sizeof buffer), -1);
        EXPECT_STREQ(buffer, "");
    }
}

TEST(Network, AddressAndPort)
{
    struct Case {
        const char *text;
        const char *address;
        int32_t port;
    };
    // One blank separates the address from a decimal port between 1 and 65535. Leading zeros do
    // not matter and the number of digits is not limited to five: "0000000080" is 80. The value is
    // limited, not the length.
    const Case good[] = {
        {"198.51.100.7 1194", "198.51.100.7", 1194},
        {"2001:DB8::1 443", "2001:db8::1", 443},
        {"10.0.0.1 1", "10.0.0.1", 1},
        {"10.0.0.1 65535", "10.0.0.1", 65535},
        {"10.0.0.1 01194", "10.0.0.1", 1194},
        {"10.0.0.1 0000000080", "10.0.0.1", 80},
        {"::ffff:10.0.0.1 80", "::ffff:10.0.0.1", 80},
    };
    for (const auto &c : good) {
        SCOPED_TRACE(c.text);
        network_ip_address_port_t r = poisoned<network_ip_address_port_t>();
        ASSERT_EQ(network_ip_parse_address_port(c.text, &r), 0);
        EXPECT_EQ(text_of(r.address), c.address);
        EXPECT_EQ(r.port, c.port);
    }
    // The row of twenty nines exceeds 64 bits, so overflow while reading must lead to a refusal
    // and not wrap round to a small port. An IPv6 address needs the blank as well, since
    // "2001:db8::1:443" has no separate port.
    const char *bad[] = {
        "198.51.100.7",           // no blank
        "198.51.100.7  1194",     // two blanks
        " 198.51.100.7 1194",     // leading blank
        "198.51.100.7 1194 ",     // trailing text
        "198.51.100.7 1194x",     "198.51.100.7 1194 1",
        "198.51.100.7 0",         // port 0
        "198.51.100.7 00",        "198.51.100.7 65536", "198.51.100.7 99999999999999999999",
        "198.51.100.7 -1",        "198.51.100.7 +1",    "198.51.100.7 0x50", "198.51.100.7 ",
        "198.51.100.7\t1194",     "198.51.100.256 1194", "[2001:db8::1] 443", "2001:db8::1:443",
        "host 80",                "10.0.0.0/24 80",     " 80",               "",
    };
    for (const char *text : bad)
        expect_refused(network_ip_parse_address_port, text);
    expect_refused(network_ip_parse_address_port, nullptr);
    EXPECT_EQ(network_ip_parse_address_port("10.0.0.1 80", nullptr), -1);
}

TEST(Network, Versions)
{
    struct Case {
        network_ip_version_t version;
        int ip4, ip6, valid;
        const char *compact;
    };
    // The version is the library's own numbering and not the one in the packet header, so 4 is as
    // invalid here as -1.
    const Case cases[] = {
        {-1, 0, 0, 0, nullptr}, {0, 0, 0, 0, nullptr}, {1, 1, 0, 1, "ip"},
        {2, 0, 1, 1, "ipv6"},   {3, 0, 0, 0, nullptr}, {4, 0, 0, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(network_ip_version_is_ip4(c.version), c.ip4);
        EXPECT_EQ(network_ip_version_is_ip6(c.version), c.ip6);
        EXPECT_EQ(network_ip_version_is_valid(c.version), c.valid);
        const char *word = network_ip_stringize_version_ip_compact(c.version);
        // The text and null cases are separate because EXPECT_STREQ compares the characters, while
        // EXPECT_EQ on pointers suits the check for null.
        if (c.compact)
            EXPECT_STREQ(word, c.compact);
        else
            EXPECT_EQ(word, nullptr);
    }
    // The tables in these tests write versions as bare numbers, so a change to the constants has
    // to fail here.
    EXPECT_EQ(NETWORK_IP_VERSION_NONE, 0);
    EXPECT_EQ(NETWORK_IP_VERSION_IP4, 1);
    EXPECT_EQ(NETWORK_IP_VERSION_IP6, 2);
    EXPECT_EQ(network_ip_version_eq(1, 1), 1);
    EXPECT_EQ(network_ip_version_eq(2, 2), 1);
    // Equality looks at the numbers alone: two versions of 0 are equal although 0 is not valid.
    EXPECT_EQ(network_ip_version_eq(0, 0), 1);
    EXPECT_EQ(network_ip_version_eq(1, 2), 0);
    EXPECT_EQ(network_ip_version_eq(2, 1), 0);
    EXPECT_EQ(network_ip_version_eq(address("::1").version, 2), 1);
}

using PrefixParser = int (*)(const char *, network_ip_prefix_t *);
// Both parsers go through the same tables, so they must accept and refuse the same texts.
const PrefixParser PREFIX_PARSERS[] = {network_ip_parse_prefix, network_ip_parse_prefix_route};

TEST(Network, PrefixesKeepTheirHostBits)
{
    struct Case {
        const char *text;
        int version;
        int length;
        const char *canonical;
    };
    const Case cases[] = {
        {"10.0.0.0/24", 1, 24, "10.0.0.0/24"},
        {"10.0.0.1/24", 1, 24, "10.0.0.1/24"},
        {"0.0.0.0/0", 1, 0, "0.0.0.0/0"},
        {"255.255.255.255/32", 1, 32, "255.255.255.255/32"},
        {"2001:DB8::/32", 2, 32, "2001:db8::/32"},
        {"2001:db8:0:0::1/64", 2, 64, "2001:db8::1/64"},
        {"::/0", 2, 0, "::/0"},
        {"::1/128", 2, 128, "::1/128"},
        {"0000:0000:0000:0000:0000:ffff:255.255.255.255/128", 2, 128, "::ffff:255.255.255.255/128"},
    };
    for (PrefixParser parse : PREFIX_PARSERS) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            network_ip_prefix_t p = poisoned<network_ip_prefix_t>();
            ASSERT_EQ(parse(c.text, &p), 0);
            EXPECT_EQ(p.address.version, c.version);
            EXPECT_EQ(p.length, c.length);
            EXPECT_EQ(text_of(p), c.canonical);
            // The address alone, as a cellular modem's static address prints.
            char buffer[46];
            ASSERT_EQ(network_ip_stringize_address_static(&p.address, buffer, sizeof buffer), 0);
            EXPECT_EQ(buffer, std::string(c.canonical).substr(0, std::strcspn(c.canonical, "/")));
            EXPECT_EQ(network_ip_parse_prefix_version(c.text), c.version);
            EXPECT_EQ(network_ip_prefix_route_get_version(&p), c.version);
            EXPECT_EQ(network_ip_prefix_is_ip4(&p), c.version == 1 ? 1 : 0);
            EXPECT_EQ(network_ip_prefix_is_ip6(&p), c.version == 2 ? 1 : 0);
        }
    }
}

TEST(Network, PrefixTextsOutsideTheSyntaxDoNotParse)
{
    // The length is plain decimal without sign, blank or leading zero, so "/00" fails although
    // "/0" is valid. The slash is required: a bare address is not taken as a host prefix. The
    // limit depends on the version, 32 or 128.
    const char *bad[] = {
        "10.0.0.0",      "10.0.0.0/",     "10.0.0.0/33",     "10.0.0.0/024", "10.0.0.0/00",   "10.0.0.0/-1",
        "10.0.0.0/+8",   "10.0.0.0/0x8",  "10.0.0.0/8 ",     " 10.0.0.0/8",  "10.0.0.0 /8",   "10.0.0.0/ 8",
        "10.0.0.0/8/8",  "10.0.0/24",     "010.0.0.0/8",     "/24",          "2001:db8::/129", "2001:db8::/1000",
        "2001:db8::%eth0/64", "[2001:db8::]/32", "any", "",
    };
    for (PrefixParser parse : PREFIX_PARSERS) {
        for (const char *text : bad) {
            expect_refused(parse, text);
            EXPECT_EQ(network_ip_parse_prefix_version(text), 0) << text;
        }
        expect_refused(parse, nullptr);
        EXPECT_EQ(parse("10.0.0.0/8", nullptr), -1);
    }
    EXPECT_EQ(network_ip_parse_prefix_version(nullptr), 0);

    // An initialised record has version 0 and so belongs to neither family; null gives the same
    // answers.
    network_ip_prefix_t none;
    network_ip_prefix_init(&none);
    EXPECT_EQ(network_ip_prefix_route_get_version(&none), 0);
    EXPECT_EQ(network_ip_prefix_is_ip4(&none), 0);
    EXPECT_EQ(network_ip_prefix_is_ip6(&none), 0);
    EXPECT_EQ(network_ip_prefix_route_get_version(nullptr), 0);
    EXPECT_EQ(network_ip_prefix_is_ip4(nullptr), 0);
    EXPECT_EQ(network_ip_prefix_is_ip6(nullptr), 0);
}

TEST(Network, PrefixRouteOrderIsVersionBytesThenLength)
{
    struct Case {
        const char *a, *b;
        int cmp;
    };
    const Case cases[] = {
        {"10.0.0.0/24", "10.0.0.0/24", 0},  {"10.0.0.0/24", "10.0.0.0/25", -1},
        {"10.0.0.0/25", "10.0.0.0/24", 1},  {"10.0.0.1/24", "10.0.0.0/24", 1},  // host bits count
        {"10.0.0.0/32", "::/0", -1},        {"2001:db8::/32", "2001:DB8::/32", 0},
        {"2001:db8::/32", "2001:db8::1/32", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const network_ip_prefix_route_t a = prefix(c.a), b = prefix(c.b);
        EXPECT_EQ(network_ip_prefix_route_cmp(&a, &b), c.cmp);
    }
    const network_ip_prefix_route_t p = prefix("10.0.0.0/8");
    // As with addresses, null on either side gives -1, so the result says nothing about order in
    // that case.
    EXPECT_EQ(network_ip_prefix_route_cmp(nullptr, &p), -1);
    EXPECT_EQ(network_ip_prefix_route_cmp(&p, nullptr), -1);
}

TEST(Network, PrefixWriterNeedsRoomForTheWholeText)
{
    const std::string longest = std::string(LONGEST_IP6) + "/128";  // 43 characters
    for (const std::string &text : {std::string("255.255.255.255/32"), longest}) {
        SCOPED_TRACE(text);
        const network_ip_prefix_t p = prefix(text.c_str());
        char buffer[50];
        // The size is the text plus its NUL, the smallest that works; one byte less must fail
        // below.
        ASSERT_EQ(network_ip_stringize_prefix(&p, buffer, text.size() + 1), 0);
        EXPECT_EQ(buffer, text);
        // Overwrites the earlier result, so the NUL in the first byte has to come from the failing
        // call.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(network_ip_stringize_prefix(&p, buffer, text.size()), -1);
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(network_ip_stringize_prefix(&p, buffer, sizeof buffer), 0);
        EXPECT_EQ(buffer, text);
    }

    // Records no parse produces: no version, or a length beyond the version's.
    network_ip_prefix_t none;
    network_ip_prefix_init(&none);
    // Both start at the greatest legal length, since the parser refuses anything longer. Raising
    // the field by hand then takes them one step beyond it.
    network_ip_prefix_t v4_33 = prefix("10.0.0.0/32"), v6_129 = prefix("::/128");
    v4_33.length = 33;
    v6_129.length = 129;
    for (const network_ip_prefix_t &p : {none, v4_33, v6_129}) {
        char buffer[50] = "keep";
        EXPECT_EQ(network_ip_stringize_prefix(&p, buffer, sizeof buffer), -1);
        EXPECT_STREQ(buffer, "");
    }
    const network_ip_prefix_t p = prefix("10.0.0.0/8");
    char buffer[50] = "keep";
    // Size 0 leaves the text alone, which keeps "keep" in place for the last call, where a null
    // record has to clear it.
    EXPECT_EQ(network_ip_stringize_prefix(&p, buffer, 0), -1);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(network_ip_stringize_prefix(&p, nullptr, sizeof buffer), -1);
    EXPECT_EQ(network_ip_stringize_prefix(nullptr, buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");
}

TEST(Network, AddressRanges)
{
    const std::string longest = LONGEST_RANGE;
    struct Case {
        const char *text;
        int version;
        const char *canonical;
    };
    const Case good[] = {
        {"10.0.0.1-10.0.0.9", 1, "10.0.0.1-10.0.0.9"},
        {"10.0.0.9-10.0.0.1", 1, "10.0.0.9-10.0.0.1"},  // the order of the ends is not checked
        {"10.0.0.5", 1, "10.0.0.5"},
        {"10.0.0.5-10.0.0.5", 1, "10.0.0.5"},
        {"2001:DB8::1-2001:db8::FF", 2, "2001:db8::1-2001:db8::ff"},
        {"::1", 2, "::1"},
        {longest.c_str(), 2, longest.c_str()},
    };
    for (const auto &c : good) {
        SCOPED_TRACE(c.text);
        network_ip_address_range_t r = poisoned<network_ip_address_range_t>();
        ASSERT_EQ(network_ip_address_range_parse(c.text, &r), 0);
        EXPECT_EQ(r.start.version, c.version);
        EXPECT_EQ(r.end.version, c.version);
        EXPECT_EQ(network_ip_address_range_is_ip4(&r), c.version == 1 ? 1 : 0);
        EXPECT_EQ(network_ip_address_range_is_ip6(&r), c.version == 2 ? 1 : 0);
        EXPECT_EQ(text_of(r), c.canonical);
    }
    // A range has at most one dash, no blanks around it, an address on either side and the same
    // version at both ends.
    const char *bad[] = {
        "10.0.0.1 - 10.0.0.9", "10.0.0.1 -10.0.0.9", "10.0.0.1-", "-10.0.0.1", "10.0.0.1-::1", "::1-10.0.0.1",
        "10.0.0.1-10.0.0.2-10.0.0.3", "10.0.0.1--10.0.0.2", "10.0.0.0/24", "10.0.0.1-10.0.0.256", "-", "",
    };
    for (const char *text : bad)
        expect_refused(network_ip_address_range_parse, text);
    expect_refused(network_ip_address_range_parse, nullptr);
    EXPECT_EQ(network_ip_address_range_parse("10.0.0.1", nullptr), -1);
    EXPECT_EQ(network_ip_address_range_is_ip4(nullptr), 0);
    EXPECT_EQ(network_ip_address_range_is_ip6(nullptr), 0);
}

TEST(Network, RangeWriterNeedsRoomForTheWholeText)
{
    const std::string longest = LONGEST_RANGE;
    network_ip_address_range_t r;
    ASSERT_EQ(network_ip_address_range_parse(longest.c_str(), &r), 0);
    char buffer[92];
    // 79 characters and the NUL need 80 bytes; the next call offers 79 and must leave an empty
    // text and not the first address alone.
    ASSERT_EQ(network_ip_address_range_stringize(&r, buffer, longest.size() + 1), 0);
    EXPECT_EQ(buffer, longest);
    EXPECT_EQ(network_ip_address_range_stringize(&r, buffer, longest.size()), -1);
    EXPECT_STREQ(buffer, "");

    // Unparsed, or ends of two versions.
    network_ip_address_range_t none, mixed;
    network_ip_address_range_init(&none);
    // Put together by hand, because the parser refuses ends of different versions.
    mixed.start = address("10.0.0.1");
    mixed.end = address("::1");
    for (const network_ip_address_range_t &bad : {none, mixed}) {
        // Reset for both records, so the empty text is shown to be written in either case.
        std::strcpy(buffer, "keep");
        EXPECT_EQ(network_ip_address_range_stringize(&bad, buffer, sizeof buffer), -1);
        EXPECT_STREQ(buffer, "");
    }
    std::strcpy(buffer, "keep");
    EXPECT_EQ(network_ip_address_range_stringize(&r, buffer, 0), -1);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(network_ip_address_range_stringize(&r, nullptr, sizeof buffer), -1);
    EXPECT_EQ(network_ip_address_range_stringize(nullptr, buffer, sizeof buffer), -1);
}

TEST(Network, OnlyPortZeroIsAny)
{
    EXPECT_EQ(network_ip_port_is_any(0), 1);
    // 65536 would become 0 if it were cut to 16 bits, so it must be compared at full width. A
    // negative number does not stand for any port either.
    for (int port : {1, 80, 65535, 65536, -1})
        EXPECT_EQ(network_ip_port_is_any(port), 0) << port;
}

} // namespace
