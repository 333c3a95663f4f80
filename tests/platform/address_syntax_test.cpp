// The network library parses and writes address texts itself: it must accept
// and refuse exactly what inet_pton accepts and refuses, family by family, and
// give the same bytes, and write every address as inet_ntop writes it.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <random>
#include <string>

#include "network_ip.h"

namespace {

// What inet_pton makes of the text: IPv4 first, then IPv6, as the library tries them.
network_ip_address_t reference(const std::string &text)
{
    network_ip_address_t a{};
    if (inet_pton(AF_INET, text.c_str(), a.bytes) == 1)
        a.version = NETWORK_IP_VERSION_IP4;
    else if (inet_pton(AF_INET6, text.c_str(), a.bytes) == 1)
        a.version = NETWORK_IP_VERSION_IP6;
    else
        a = {};
    return a;
}

void expect_as_inet_pton(const std::string &text)
{
    const network_ip_address_t want = reference(text);
    network_ip_address_t got{};
    const int rc = network_ip_parse_address(text.c_str(), &got);
    ASSERT_EQ(rc, want.version == NETWORK_IP_VERSION_NONE ? -1 : 0) << '"' << text << '"';
    // So do a prefix, a range and an address with a port (each has its own
    // pass for IPv4), as long as the text holds no separator of theirs.
    const auto has = [&text](char c) { return text.find(c) != std::string::npos; };
    network_ip_prefix_t prefix{};
    network_ip_address_range_t range{};
    network_ip_address_port_t port{};
    if (!has('/')) {
        ASSERT_EQ(network_ip_parse_prefix((text + "/0").c_str(), &prefix), rc) << '"' << text << "/0\"";
    }
    if (!has('-')) {
        ASSERT_EQ(network_ip_address_range_parse((text + "-" + text).c_str(), &range), rc) << '"' << text << '"';
    }
    if (!has(' ')) {
        ASSERT_EQ(network_ip_parse_address_port((text + " 1").c_str(), &port), rc) << '"' << text << " 1\"";
    }
    if (rc != 0)
        return;
    for (const network_ip_address_t *parsed : {&got, &prefix.address, &range.start, &range.end, &port.address}) {
        EXPECT_EQ(parsed->version, want.version) << text;
        EXPECT_EQ(std::memcmp(parsed->bytes, want.bytes, sizeof want.bytes), 0) << text;
    }
}

TEST(AddressSyntax, EdgeCasesAsInetPton)
{
    const char *const cases[] = {
        // IPv4: parts, leading zeros, ranges, empty parts, junk
        "0.0.0.0", "255.255.255.255", "1.2.3.4", "01.2.3.4", "1.2.3.04", "1.2.3.0", "00.1.2.3", "256.1.1.1",
        "1.2.3.256", "1.2.3.999", "1.2.3.1000", "1.2.3", "1.2.3.4.5", "1..2.3", ".1.2.3", "1.2.3.", "1.2.3.4.",
        "1.2.3.4 ", " 1.2.3.4", "1.2.3.4x", "1.2.3.-4", "+1.2.3.4", "0x1.2.3.4", "1.2.3.4\t", "", ".", "...",
        "4294967295", "1.2.3.4/", "1,2,3,4", "1.2.3.4:80",
        // IPv6: "::" forms
        "::", ":::", "::1", "1::", "1:", ":1", "::1::", "1::2::3", "1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8:9",
        "1:2:3:4:5:6:7", "1:2:3:4:5:6:7::", "::2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8::", "::1:2:3:4:5:6:7:8",
        "1::8", "1:2:3:4::5:6:7", "1:2:3:4:5::6:7:8", "fe80::", "FE80::ABCD", "fe80::abcd:EF01",
        "12345::", "::12345", "0000:0000:0000:0000:0000:0000:0000:0000", "00000::", "1:2:3:4:5:6:7:g", "::g",
        "1 ::", ":: 1", "::1 ", "1::2:", ":1::2", "1:::2",
        // IPv6 with IPv4 in its last 32 bits
        "::1.2.3.4", "::ffff:1.2.3.4", "::FFFF:255.255.255.255", "1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:7:1.2.3.4",
        "1:2:3:4:5:1.2.3.4", "1:2:3:4:5::1.2.3.4", "::1.2.3", "::1.2.3.4.5", "::01.2.3.4", "::256.1.1.1",
        "::1.2.3.4:5", "::1.2.3.4::", "1.2.3.4::", "::a.2.3.4", "::1234.1.1.1", "::12345.1.1.1", "::.1.2.3",
        "1:2:3:4:5:6:7.1.2.3", ":1.2.3.4", "::1.2.3.4x",
        // overlong: the longest valid text has 45 characters
        "0000:0000:0000:0000:0000:ffff:255.255.255.255", "0000:0000:0000:0000:0000:ffff:255.255.255.2555",
        "00000:0000:0000:0000:0000:ffff:255.255.255.255", "1:2:3:4:5:6:7:8:1:2:3:4:5:6:7:8:1:2:3:4:5:6:7:8",
    };
    for (const char *text : cases)
        expect_as_inet_pton(text);
}

// Random texts of the characters addresses are made of, biased towards near-misses.
TEST(AddressSyntax, RandomTextsAsInetPton)
{
    std::mt19937 random(20261227);
    const std::string alphabet = "0123456789abcdefABCDEF:.::..g ";
    const std::string pieces[] = {"::", "0", "00", "255", "256", "ffff", "fFfF0", "1.2.3.4", ":", ".", "12", "01"};
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 14);
        for (int k = 0; k < length; ++k) {
            if (random() % 3 == 0)
                text += pieces[random() % std::size(pieces)];
            else
                text += alphabet[random() % alphabet.size()];
        }
        expect_as_inet_pton(text);
        if (HasFatalFailure())
            return;
    }
}

void expect_written_as_inet_ntop(const network_ip_address_t &a)
{
    char want[INET6_ADDRSTRLEN];
    ASSERT_NE(inet_ntop(a.version == NETWORK_IP_VERSION_IP4 ? AF_INET : AF_INET6, a.bytes, want, sizeof want), nullptr);
    char got[NETWORK_IP_ADDRESS_TEXT_SIZE];
    ASSERT_EQ(network_ip_stringize_address(&a, got, sizeof got), 0) << want;
    EXPECT_STREQ(got, want);
    // One byte short of the text and its NUL is refused.
    EXPECT_EQ(network_ip_stringize_address(&a, got, std::strlen(want)), -1) << want;
}

// Every pattern of zero and non-zero groups (so every run of zeros "::" can
// stand for, and the IPv4-compatible and mapped forms), with varied values.
TEST(AddressSyntax, WrittenAsInetNtop)
{
    std::mt19937 random(5952);
    const unsigned values[] = {1, 0xffff, 0xabcd, 0x10, 0x100, 0xf00};
    for (unsigned zeros = 0; zeros < 256; ++zeros) {
        for (int round = 0; round < 16; ++round) {
            network_ip_address_t a{};
            a.version = NETWORK_IP_VERSION_IP6;
            for (int g = 0; g < 8; ++g) {
                const unsigned value = zeros & (1u << g) ? 0
                                       : round % 2   ? values[random() % std::size(values)]
                                                     : 1 + random() % 0xffff;
                a.bytes[2 * g] = static_cast<uint8_t>(value >> 8);
                a.bytes[2 * g + 1] = static_cast<uint8_t>(value);
            }
            expect_written_as_inet_ntop(a);
        }
    }
    for (int round = 0; round < 2000; ++round) {
        network_ip_address_t a{};
        a.version = NETWORK_IP_VERSION_IP4;
        for (int b = 0; b < 4; ++b)
            a.bytes[b] = static_cast<uint8_t>(round < 16 ? (round & (1 << b) ? 0 : 255) : random());
        expect_written_as_inet_ntop(a);
    }
}

}  // namespace
