// Match conditions: every line form, the conditions' fixed order and the
// failures of a criterion, by direct call.
#include <string>
#include <vector>

#include "vpn/vpn_support.h"

using namespace vpn_test;

namespace {

// The level becomes the number at the start of the line, so the default gives "1 match ..." and
// match(0) gives "0 match ...".
MemberPrinter match(int level = 1)
{
    // The level is captured by value because the lambda is used after match() has returned; a
    // reference to the parameter would dangle. The second argument stays unnamed, as parse_match()
    // takes just the member, the print callback and its cookie.
    return [=](const cJSON *member, const cJSON *, void *cookie) {
        return parse_match(level, member, test::Capture::print, cookie);
    };
}

// The argument goes in unquoted and must be a complete JSON value, braces included: doc("{}")
// gives {"match": {}}.
std::string doc(const std::string &match)
{
    return R"({"match": )" + match + "}";
}

// invert is text, not a bool, because it is pasted without quotes to become a JSON literal.
// condition("false", "port", "80") gives {"invert": false, "data_type": "port", "data": "80"}. The
// data is quoted, so a row that needs a number there has to spell out its object by hand.
std::string condition(const char *invert, const char *type, const char *data = nullptr)
{
    std::string text = std::string(R"({"invert": )") + invert + R"(, "data_type": ")" + type + "\"";
    // A null pointer leaves the key out altogether, which differs from an empty string. The type
    // "any" needs no data, while "address" without it is one of the failures below.
    if (data)
        text += std::string(R"(, "data": ")") + data + "\"";
    return text + "}";
}

}  // namespace

TEST(Match, EveryLineForm)
{
    // Several rows differ by one detail. A protocol in digits prints as protocol-id, and "any"
    // drops the inversion. An empty application prints nothing unless it is inverted, when the
    // line ends in a blank. A numeric ICMP type is followed by its code, a named one stands alone,
    // and an empty type still takes the code, hence the two blanks in "icmp  3". The blanks are
    // part of the expected text.
    expect_cases("match", match(), {
        {"empty", doc("{}"), ""},
        {"fragment", doc(R"({"fragment": "fragment"})"), "1 match fragment\n"},
        {"not fragment", doc(R"({"fragment": "not-fragment"})"), "1 match not fragment\n"},
        {"fragment none", doc(R"({"fragment": "none"})"), ""},
        {"protocol inverted", doc(R"({"protocol": {"invert": true, "protocol": "tcp"}})"), "1 match not protocol tcp\n"},
        {"protocol any ignores invert", doc(R"({"protocol": {"invert": true, "protocol": "any"}})"),
         "1 match protocol any\n"},
        {"protocol number", doc(R"({"protocol": {"invert": true, "protocol": "47"}})"), "1 match not protocol-id 47\n"},
        {"protocol empty", doc(R"({"protocol": {"invert": false, "protocol": ""}})"), ""},
        {"every protocol name", doc(R"({"protocol": {"invert": false, "protocol": "l2tp"}})"), "1 match protocol l2tp\n"},
        {"application", doc(R"({"application": {"invert": false, "object_group_application": "apps"}})"),
         "1 match application apps\n"},
        {"application empty", doc(R"({"application": {"invert": false, "object_group_application": ""}})"), ""},
        {"application inverted and empty", doc(R"({"application": {"invert": true, "object_group_application": ""}})"),
         "1 match not application \n"},
        {"a condition of any ends in a blank", doc(R"({"source_port": )" + condition("false", "any") + "}"),
         "1 match source-port any \n"},
        {"an inverted condition", doc(R"({"source_mac": )" + condition("true", "address", "aa:bb:cc:dd:ee:ff") + "}"),
         "1 match not source-mac address aa:bb:cc:dd:ee:ff\n"},
        {"destination nat", doc(R"({"destination_nat": "translated"})"), "1 match destination-nat\n"},
        {"not destination nat", doc(R"({"destination_nat": "untranslated"})"), "1 match not destination-nat\n"},
        {"icmp type and code", doc(R"({"icmp": {"invert": false, "type": "8", "code": "0"}})"), "1 match icmp 8 0\n"},
        {"icmp6 type name", doc(R"({"icmp6": {"invert": true, "type": "echo-request", "code": "0"}})"),
         "1 match not icmp6 echo-request\n"},
        {"icmp empty type takes the code", doc(R"({"icmp": {"invert": false, "type": "", "code": "3"}})"),
         "1 match icmp  3\n"},
        {"ip option", doc(R"({"ip_opts": "ip-option"})"), "1 match ip-option\n"},
        {"not ip option", doc(R"({"ip_opts": "not-ip-option"})"), "1 match not ip-option\n"},
    });
}

TEST(Match, TheFixedOrderOverTheDocumentOrder)
{
    // The fifteen criteria stand here in exactly the reverse of the expected order, from ip_opts
    // down to fragment. A printer that followed the document would therefore get every line but
    // the middle one wrong.
    const std::string all = doc(R"({"ip_opts": "ip-option", "icmp6": {"invert": false, "type": "1", "code": "2"},
        "icmp": {"invert": false, "type": "3", "code": "4"},
        "destination_port": )" + condition("false", "port", "80") + R"(, "source_port": )" +
                                condition("false", "port", "1") + R"(, "destination_address_port": )" +
                                condition("false", "object-group", "dap") + R"(,
        "destination_nat": "translated", "destination_mac": )" + condition("false", "any") +
                                R"(, "destination_address": )" + condition("false", "address", "10.0.0.1") +
                                R"(, "source_address_port": )" + condition("false", "object-group", "sap") +
                                R"(, "source_mac": )" + condition("false", "any") + R"(, "source_address": )" +
                                condition("true", "address", "10.0.0.2") + R"(,
        "application": {"invert": false, "object_group_application": "a"}, "protocol": {"invert": false, "protocol": "udp"},
        "fragment": "fragment"})");
    // Level 0 is used here so that the number in front of each line is seen to come from the
    // argument and not from a constant.
    expect_cases("match", match(0), {{"all", all,
                                       "0 match fragment\n"
                                       "0 match protocol udp\n"
                                       "0 match application a\n"
                                       "0 match not source-address address 10.0.0.2\n"
                                       "0 match source-mac any \n"
                                       "0 match source-address-port object-group sap\n"
                                       "0 match destination-address address 10.0.0.1\n"
                                       "0 match destination-mac any \n"
                                       "0 match destination-nat\n"
                                       "0 match destination-address-port object-group dap\n"
                                       "0 match source-port port 1\n"
                                       "0 match destination-port port 80\n"
                                       "0 match icmp 3 4\n"
                                       "0 match icmp6 1 2\n"
                                       "0 match ip-option\n"}});
}

// The criteria are read in one pass over the object: a key stands for its
// criterion in any case, and of two keys for one criterion the first counts.
TEST(Match, TheFirstKeyOfACriterionInAnyCase)
{
    // Protocol beats the later protocol, so tcp is printed and not udp, and SOURCE_Port with 1
    // beats source_port with 2. The key source_portx must not count as a match by its beginning;
    // if it did, port 9 would come first.
    expect_cases("match", match(), {
        {"case and first match",
         doc(R"({"Protocol": {"invert": false, "protocol": "tcp"}, "protocol": {"invert": false, "protocol": "udp"},
                 "source_portx": )" + condition("false", "port", "9") + R"(, "SOURCE_Port": )" +
             condition("false", "port", "1") + R"(, "source_port": )" + condition("false", "port", "2") +
             R"(, "ip_opts": "ip-option", "IP_OPTS": "not-ip-option"})"),
         "1 match protocol tcp\n1 match source-port port 1\n1 match ip-option\n"},
    });
}

TEST(Match, Failures)
{
    // The last two columns are the return code and the log lines, innermost function first. An
    // unknown fragment text costs just its own line, but a criterion that cannot be read ends the
    // walk with -1: after the protocol without invert, the valid ip_opts prints nothing. The
    // number in brackets is the cJSON type that was found, 8 being a number.
    expect_cases("match", match(), {
        {"an unknown fragment text is logged and skipped",
         doc(R"({"fragment": "maybe", "ip_opts": "ip-option"})"), "1 match ip-option\n", 0,
         {log_line("parse_match", "not support maybe")}},
        {"a protocol without invert", doc(R"({"protocol": {"protocol": "tcp"}, "ip_opts": "ip-option"})"), "", -1, {}},
        {"an invert of another type", doc(R"({"application": {"invert": 1, "object_group_application": "a"}})"), "",
         -1, {log_line("parse_match", "bad type for boolean value invert (8)")}},
        {"a condition without data", doc(R"({"source_address": )" + condition("false", "address") + "}"), "", -1,
         {log_line("parse_match", "can't parse match source_address\n")}},
        {"a condition's data of another type",
         doc(R"({"destination_mac": {"invert": false, "data_type": "address", "data": 5}})"), "", -1,
         {log_line("parse_match_condition", "bad type for string value data (8)"),
          log_line("parse_match", "can't parse match destination-mac\n")}},
        {"an icmp code missing", doc(R"({"icmp6": {"invert": false, "type": "1"}})"), "", -1,
         {log_line("parse_match", "can't parse match icmp6\n")}},
        {"an icmp type of another type", doc(R"({"icmp": {"invert": false, "type": 8, "code": "0"}})"), "", -1,
         {log_line("parce_match_icmp", "bad type for string value type (8)"),
          log_line("parse_match", "can't parse match icmp\n")}},
    });
}

TEST(Match, EveryAnswerHonoured)
{
    // The document yields five lines of different shapes: a bare keyword, a protocol, a condition,
    // an ICMP type with its code, and an inverted keyword. This puts the callback's answers to the
    // test in different branches of parse_match().
    expect_answers_honoured(doc(R"({"fragment": "fragment", "protocol": {"invert": false, "protocol": "gre"},
        "source_address": {"invert": false, "data_type": "any"}, "icmp": {"invert": false, "type": "0", "code": "0"},
        "ip_opts": "not-ip-option"})"),
                            "match", match());
}
