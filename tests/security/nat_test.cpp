// NAT: destination and source sections with their pools, rulesets and rules,
// and the application-level gateways, through the dispatcher.
#include <string>
#include <vector>

#include "vpn/vpn_support.h"

using namespace vpn_test;

namespace {

// Covers the three states of enable: true in rule 1, false in rule 2 and absent in rule 20, which
// print "enable", "no enable" and nothing. The ruleset "plain" has no VRF, so it must vanish from
// the VRF category. The gateways are listed as sip, ftp and come out as ftp, sip. A change here
// has to be carried over to kFull.
const std::string kNat = R"json({
 "nat": {
  "destination": {
   "pools": {
    "web": {
     "description": "srv",
     "address": "10.0.0.10",
     "port": 8080
    }
   },
   "rulesets": {
    "in": {
     "description": "inbound",
     "vrf-instance": "red",
     "from": {
      "ruleset_type": "interface",
      "interface": "gigabitethernet 1/0/1"
     },
     "rules": {
      "rule 1": {
       "description": "to web",
       "match": {
        "destination_address": {
         "invert": false,
         "data_type": "address",
         "data": "192.0.2.1"
        }
       },
       "then": {
        "nat_type": "pool",
        "pool": "web"
       },
       "enable": true
      },
      "rule 2": {
       "then": {
        "nat_type": "netmap",
        "netmap": {
         "address": "10.1.0.0",
         "prefix_len": 24
        }
       },
       "enable": false
      }
     }
    },
    "plain": {
     "from": {
      "ruleset_type": "default"
     }
    }
   }
  },
  "source": {
   "pools": {
    "out": {
     "address_range": {
      "start_address": "192.0.2.10",
      "end_address": "192.0.2.20"
     },
     "port_range": {
      "start_port": 1000,
      "end_port": 2000
     },
     "persistent": true
    }
   },
   "rulesets": {
    "out": {
     "vrf-instance": "red",
     "description": "outbound",
     "to": {
      "ruleset_type": "zone",
      "zone": "untrusted"
     },
     "rules": {
      "rule 10": {
       "match": {
        "source_address": {
         "invert": true,
         "data_type": "any"
        }
       },
       "then": {
        "nat_type": "interface"
       },
       "chkoif": true,
       "enable": true
      },
      "rule 20": {
       "then": {
        "nat_type": "netmap",
        "netmap": {
         "address": "10.2.0.0",
         "prefix_len": 16
        },
        "static_nat": true
       }
      },
      "rule 30": {
       "then": {
        "nat_type": "interface",
        "interface": {
         "use_port_range": true,
         "port_range": {
          "start_port": 5000,
          "end_port": 6000
         }
        }
       }
      },
      "rule 40": {
       "then": {
        "nat_type": "off"
       }
      }
     }
    }
   }
  },
  "alg": {
   "sip": false,
   "ftp": true
  }
 }
})json";

// The text for kNat, line by line, with the nesting level in front. Some lines end in a blank that
// counts: the lone "0 " after a section and "match not source-address any ". An editor that strips
// trailing blanks would break the comparisons.
const std::string kFull = R"(0 nat destination
1 pool web
2 description "srv"
2 ip address 10.0.0.10
2 ip port 8080
1 exit
1 ruleset in
2 description "inbound"
2 ip vrf forwarding red
2 from interface gigabitethernet 1/0/1
2 rule 1
3 description "to web"
3 match destination-address address 192.0.2.1
3 action destination-nat pool web
3 enable
2 exit
2 rule 2
3 action destination-nat netmap 10.1.0.0/24
3 no enable
2 exit
1 exit
1 ruleset plain
2 from default
1 exit
0 exit
0 
0 nat source
1 pool out
2 ip address-range 192.0.2.10-192.0.2.20
2 ip port-range 1000-2000
2 persistent
1 exit
1 ruleset out
2 ip vrf forwarding red
2 description "outbound"
2 to zone untrusted
2 rule 10
3 match not source-address any 
3 action source-nat interface
3 check output-interface
3 enable
2 exit
2 rule 20
3 action source-nat netmap 10.2.0.0/16 static
2 exit
2 rule 30
3 action source-nat interface 5000-6000
2 exit
2 rule 40
3 action source-nat off
2 exit
1 exit
0 exit
0 
0 nat alg ftp
0 no nat alg sip
0 
)";

// The section of kFull that starts with `header` and ends with its empty line.
std::string section(const std::string &header)
{
    // A header that is not in kFull gives npos here, and substr() below then throws
    // std::out_of_range instead of returning a wrong slice.
    const size_t from = kFull.find(header);
    // The gateways have no exit line and come last, so their section runs to the end of the text.
    // The others end at the first "0 exit" after their header, since inner blocks close with level
    // 1 or 2. The 10 is the length of "0 exit\n0 \n", seven characters and three, so that the
    // slice includes both lines.
    const size_t to = header == "0 nat alg" ? kFull.size() : kFull.find("0 exit\n0 \n", from) + 10;
    return kFull.substr(from, to - from);
}

// The body is pasted as raw JSON and must be a whole object with its own braces; the same holds
// for source().
std::string destination(const std::string &body)
{
    return R"({"nat": {"destination": )" + body + "}}";
}

std::string source(const std::string &body)
{
    return R"({"nat": {"source": )" + body + "}}";
}

// One ruleset "r" with one rule "rule 1", so a row needs to give just the object of the rule. The
// four closing braces match the four opened in the first literal.
std::string source_rule(const std::string &rule)
{
    return source(R"({"rulesets": {"r": {"rules": {"rule 1": )" + rule + "}}}}");
}

// The lines around the one source rule of source_rule().
#define SOURCE_RULE_HEAD "0 nat source\n1 ruleset r\n2 rule 1\n"
// Closes from the inside out: rule, ruleset, section, then the empty line. Head and tail are
// macros because adjacent string literals join at compile time, which lets a row put its one
// action line between them.
#define SOURCE_RULE_TAIL "2 exit\n1 exit\n0 exit\n0 \n"
// The same head as a pointer, for failure rows in which nothing follows it: the rule was opened
// and never closed.
const char *const kSourceRuleHead = SOURCE_RULE_HEAD;

}  // namespace

TEST(Nat, EachCategoryItsSections)
{
    // The expected texts are cut out of kFull, so the whole output and the single sections cannot
    // drift apart.
    const std::string des = section("0 nat destination"), so = section("0 nat source"), alg = section("0 nat alg");
    // The VRF category reduces the output to rulesets that name a VRF, with nothing inside but
    // that line: no pools, rules or gateways. The security category is a valid choice that has no
    // NAT lines, so it must return 0 with an empty text rather than fail.
    const struct {
        int category;
        std::string text;
    } cases[] = {
        {CATEGORY_ALL, kFull},
        {CATEGORY_NAT, kFull},
        {CATEGORY_NAT_DESTINATION, des},
        {CATEGORY_NAT_SOURCE, so},
        {CATEGORY_NAT_ALG, alg},
        {CATEGORY_VRF, "0 nat destination\n1 ruleset in\n2 ip vrf forwarding red\n1 exit\n0 exit\n0 \n"
                       "0 nat source\n1 ruleset out\n2 ip vrf forwarding red\n1 exit\n0 exit\n0 \n"},
        {CATEGORY_SECURITY, ""},
    };
    for (const auto &c : cases) {
        const test::Result r = convert(kNat, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
        // A category that skips parts of the document must skip them silently.
        EXPECT_TRUE(r.logs.empty());
    }
}

TEST(Nat, SmallCases)
{
    // The rows pin what is left out. Equal ends of a range shrink to one value, so ports 7 to 7
    // print as 7. An interface action with half a port range prints no action at all, not one
    // without ports. The number 1 is not JSON true, so "enable": 1 prints "no enable". An empty
    // pools object still opens and closes its section, while an empty alg object prints nothing.
    expect_texts({
        {"an empty pools object opens the section", destination(R"({"pools": {}})"), "0 nat destination\n0 exit\n0 \n"},
        {"a netmap without its object", destination(R"({"rulesets": {"r": {"rules": {"rule 1": {"then": {"nat_type": "netmap"}, "enable": 1}}}}})"),
         "0 nat destination\n1 ruleset r\n2 rule 1\n3 no enable\n2 exit\n1 exit\n0 exit\n0 \n"},
        {"a ruleset of type none", destination(R"({"rulesets": {"r": {"from": {"ruleset_type": "none"}}}})"),
         "0 nat destination\n1 ruleset r\n1 exit\n0 exit\n0 \n"},
        {"one address and one port", source(R"({"pools": {"p": {"address_range": {"start_address": "10.0.0.1", "end_address": "10.0.0.1"}, "port_range": {"start_port": 7, "end_port": 7}}}})"),
         "0 nat source\n1 pool p\n2 ip address-range 10.0.0.1\n2 ip port-range 7\n1 exit\n0 exit\n0 \n"},
        {"a netmap without static", source_rule(R"({"then": {"nat_type": "netmap", "netmap": {"address": "10.0.0.0", "prefix_len": 8}}})"),
         SOURCE_RULE_HEAD "3 action source-nat netmap 10.0.0.0/8\n" SOURCE_RULE_TAIL},
        {"the interface without a port range",
         source_rule(R"({"then": {"nat_type": "interface", "interface": {"use_port_range": false}}})"),
         SOURCE_RULE_HEAD "3 action source-nat interface\n" SOURCE_RULE_TAIL},
        {"the interface with one port",
         source_rule(R"({"then": {"nat_type": "interface", "interface": {"use_port_range": true, "port_range": {"start_port": 9, "end_port": 9}}}})"),
         SOURCE_RULE_HEAD "3 action source-nat interface 9\n" SOURCE_RULE_TAIL},
        {"the interface with half a range",
         source_rule(R"({"then": {"nat_type": "interface", "interface": {"use_port_range": true, "port_range": {"start_port": 9}}}})"),
         SOURCE_RULE_HEAD SOURCE_RULE_TAIL},
        {"no VRF ruleset prints nothing for the VRF category", source(R"({"rulesets": {"r": {}}})"),
         "0 nat source\n1 ruleset r\n1 exit\n0 exit\n0 \n"},
        {"the gateways in their fixed order", R"({"nat": {"alg": {"tftp": true, "gre": 0, "snmp": false}}})",
         "0 no nat alg gre\n0 no nat alg snmp\n0 nat alg tftp\n0 \n"},
        {"an empty alg object", R"({"nat": {"alg": {}}})", ""},
    });
    // The document of the "no VRF ruleset" row once more, now under the VRF category: the ruleset
    // without a VRF must not leave an empty section behind.
    EXPECT_EQ(convert(source(R"({"rulesets": {"r": {}}})"), CATEGORY_VRF).text, "");
    EXPECT_EQ(convert(kNat, CATEGORY_NAT_DESTINATION).text.find("nat source"), std::string::npos);
}

TEST(Nat, Failures)
{
    // The list is taken by value, so the step's line can be appended to the copy and the result
    // returned. It goes last because the log runs from the function that found the error outwards
    // to the conversion step.
    const auto failed = [](const char *step, std::vector<std::string> lines) {
        lines.push_back(step_failed(step));
        return lines;
    };
    // Text printed before the failure stays, and no exit lines follow it. The rows show what is
    // checked before printing: a bad ruleset name stops before the ruleset's header, and a rule of
    // the wrong type stops before the first rule, so even the valid "rule 1" is missing. A match
    // that fails inside a rule is logged at four depths, from parse_match() to parse_nat_so(), and
    // then by the step.
    expect_conversion_failures({
        {"pools no object", destination(R"({"pools": 1})"), "",
         failed("error parse_nat_des", {log_line("parse_nat_des", "bad type for object value pools (8)")})},
        {"a ruleset no object", source(R"({"rulesets": {"r": []}})"), "0 nat source\n",
         failed("error parse_nat_so", {log_line("parse_nat_so", "unknown subelement type in 'rulesets' object(32) - 'r'\n")})},
        {"an unsupported ruleset type", destination(R"({"rulesets": {"r": {"from": {"ruleset_type": "vlan"}}}})"),
         "0 nat destination\n1 ruleset r\n",
         failed("error parse_nat_des", {log_line("parse_nat_des_ruleset", "type vlan is not supported"),
                                        log_line("parse_nat_des", "can't parse nat des ruleset\n")})},
        {"a pool port of another type", source(R"({"pools": {"p": {"port_range": {"start_port": "1", "end_port": 2}}}})"),
         "0 nat source\n1 pool p\n",
         failed("error parse_nat_so", {log_line("parse_nat_so_pool", "bad type for integer value start_port (16)"),
                                       log_line("parse_nat_so", "can't parse nat so pool\n")})},
        {"a rule no object prints no rule", source(R"({"rulesets": {"r": {"rules": {"rule 1": {}, "rule 2": 2}}}})"),
         "0 nat source\n1 ruleset r\n",
         failed("error parse_nat_so", {log_line("parse_nat_so_ruleset", "unknown subelement type in 'rules' object(8) - 'rule 2'\n"),
                                       log_line("parse_nat_so", "can't parse nat so ruleset\n")})},
        {"an unsupported action", source_rule(R"({"then": {"nat_type": "masquerade"}})"), kSourceRuleHead,
         failed("error parse_nat_so", {log_line("parse_nat_so_ruleset_rule", "type masquerade is not supported"),
                                       log_line("parse_nat_so_ruleset", "can't parse nat so ruleset rule\n"),
                                       log_line("parse_nat_so", "can't parse nat so ruleset\n")})},
        {"a failing match", source_rule(R"({"match": {"icmp": {"invert": false}}})"), kSourceRuleHead,
         failed("error parse_nat_so", {log_line("parse_match", "can't parse match icmp\n"),
                                       log_line("parse_nat_so_ruleset_rule", "can't parse match\n"),
                                       log_line("parse_nat_so_ruleset", "can't parse nat so ruleset rule\n"),
                                       log_line("parse_nat_so", "can't parse nat so ruleset\n")})},
        {"a netmap length of another type",
         destination(R"({"rulesets": {"r": {"rules": {"rule 1": {"then": {"nat_type": "netmap", "netmap": {"address": "10.0.0.0", "prefix_len": "8"}}}}}}})"),
         "0 nat destination\n1 ruleset r\n2 rule 1\n",
         failed("error parse_nat_des", {log_line("parse_nat_des_ruleset_rule", "bad type for integer value prefix_len (16)"),
                                        log_line("parse_nat_des_ruleset", "can't parse nat des ruleset rule\n"),
                                        log_line("parse_nat_des", "can't parse nat des ruleset\n")})},
        {"a rule key that is no rule header", source(R"({"rulesets": {"r": {"rules": {"exit": {}}}}})"),
         "0 nat source\n1 ruleset r\n",
         failed("error parse_nat_so", {log_line("parse_nat_so_ruleset_rule", "bad key 'exit' in 'rules' object"),
                                       log_line("parse_nat_so_ruleset", "can't parse nat so ruleset rule\n"),
                                       log_line("parse_nat_so", "can't parse nat so ruleset\n")})},
        {"a ruleset name that is no word", destination(R"({"rulesets": {"a b": {}}})"), "0 nat destination\n",
         failed("error parse_nat_des", {log_line("parse_nat_des_ruleset", "bad key 'a b' in 'rulesets' object"),
                                        log_line("parse_nat_des", "can't parse nat des ruleset\n")})},
    });
}

TEST(Nat, ManyRulesInDocumentOrder)
{
    std::string rules, text = "0 nat source\n1 ruleset r\n";
    // Counts down from 600 so that the document order differs from the numeric one; a printer that
    // sorted the rules would give the lines in reverse.
    for (int i = 600; i > 0; --i) {
        // The separator goes before each rule but the first, as JSON allows no trailing comma. An
        // empty rule object prints its header and its exit and nothing between.
        rules += (rules.empty() ? "" : ", ") + std::string("\"rule ") + std::to_string(i) + "\": {}";
        text += "2 rule " + std::to_string(i) + "\n2 exit\n";
    }
    const test::Result r = convert(source(R"({"rulesets": {"r": {"rules": {)" + rules + "}}}}"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, text + "1 exit\n0 exit\n0 \n");
}

TEST(Nat, EveryAnswerHonoured)
{
    // Uses kNat because its output has lines at levels 0 to 3, from both NAT sections and the
    // gateways.
    expect_conversion_answers_honoured(kNat);
}
