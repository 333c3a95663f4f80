// The security section: its fixed order and category gates with the zone
// pairs, IKE, IPsec and remote access inside, the firewall's own blocks, the
// screens, and the failure chains, through the dispatcher.
#include <string>
#include <vector>

#include "vpn/vpn_support.h"

using namespace vpn_test;

namespace {

// Each test that needs a full section converts this document, and kFull is its text, so a member
// added here that prints a line needs that line there too. The `service` object lies beside
// `security`, yet its session lines come out among the firewall's, ahead of those from
// `firewall-sessions`. Under `tracking`, `tftp` is the number 1 and not a boolean, and it gives
// the `no` form.
const std::string kSection = R"json({
 "security": {
  "zone-pairs": {
   "trusted untrusted": {}
  },
  "zone-pair-rules": {
   "trusted untrusted 1": {
    "action": "permit",
    "scheduler": "night"
   }
  },
  "passwords": {
   "min-length": 8,
   "history": 3,
   "default-expired": true
  },
  "snmp-community": {
   "min-length": 6
  },
  "mode": "stateful",
  "firewall-sessions": {
   "max-tracking": 1000,
   "timeout-icmp": 30,
   "tracking": {
    "ftp": true,
    "sip": false,
    "sip-port": "5060",
    "sip-timeout": 120,
    "tftp": 1
   }
  },
  "firewall-screen": {
   "ddos": {
    "dest-limit": 100,
    "syn-flood": {
     "syn-limit": 200
    },
    "land": true,
    "winnuke": false
   },
   "packets": {
    "icmp-frag": true,
    "ip-frag": false
   },
   "recon": {
    "port-scan": {
     "threshold": 10,
     "block-time": 60
    },
    "ip-sweep": {
     "threshold": 20
    },
    "icmp-type": {
     "reserved": true,
     "unreachable": false
    },
    "syn-fin": true,
    "spoofing": {
     "spoofing-enable": true,
     "excludes": {
      "10.0.0.0/8": {}
     }
    },
    "tcp-all-flags": false
   }
  },
  "ipv6-firewall-screen": {
   "packets": {
    "udp-frag": true
   }
  },
  "logging-interval": 60,
  "firewall-global-disable": false,
  "ike": {
   "proposals": {
    "P1": {
     "dh-group": "14"
    }
   },
   "uniqueids": "no"
  },
  "ipsec": {
   "vpns": {
    "V1": {
     "enable": true
    }
   }
  },
  "remote-access": {
   "pptp-servers": {
    "srv": {
     "enable": true
    }
   }
  },
  "firewall-failovers": {
   "default": {}
  }
 },
 "service": {
  "sessions-counters": true,
  "sessions-classification": false,
  "sessions-unknown-action": "drop"
 }
})json";

// The text follows the printer's order and not the document's: `ike` comes late in the JSON and
// second here. Trailing blanks count: the empty lines are a 0 and a blank, and `syn-flood 200`
// ends in a blank because the optional `src-dst` would follow it. An editor that strips line ends
// breaks the comparison.
const std::string kFull = R"(0 security zone-pair trusted untrusted
1 rule 1
2 action permit
2 scheduler night
1 exit
0 exit
0 
0 security ike proposal P1
1 dh-group 14
0 exit
0 
0 security ike session uniqueids no
0 
0 security ipsec vpn V1
1 enable
0 exit
0 
0 remote-access pptp srv
1 enable
0 exit
0 
0 security passwords min-length 8
0 security passwords history 3
0 security passwords default-expired
0 
0 security snmp-community min-length 6
0 
0 ip firewall mode stateful
0 
0 ip firewall failover
0 exit
0 
0 ip firewall sessions counters
0 no ip firewall sessions classification enable
0 ip firewall sessions unknown drop
0 ip firewall sessions max-tracking 1000
0 ip firewall sessions icmp-timeout 30
0 ip firewall sessions tracking ftp
0 no ip firewall sessions tracking sip
0 ip firewall sessions tracking sip port 5060
0 ip firewall sessions tracking sip session-lifetime 120
0 no ip firewall sessions tracking tftp
0 
0 ip firewall screen dos-defense limit-session-destination 100
0 ip firewall screen dos-defense syn-flood 200 
0 ip firewall screen dos-defense land
0 no ip firewall screen dos-defense winnuke
0 ip firewall screen suspicious-packets icmp-fragment
0 no ip firewall screen suspicious-packets ip-fragment
0 ip firewall screen spy-blocking port-scan 10 60
0 ip firewall screen spy-blocking ip-sweep 20
0 ip firewall screen spy-blocking icmp-type reserved
0 no ip firewall screen spy-blocking icmp-type destination-unreachable
0 ip firewall screen spy-blocking syn-fin
0 ip firewall screen spy-blocking spoofing
0 ip firewall screen spy-blocking spoofing exclude 10.0.0.0/8
0 no ip firewall screen spy-blocking tcp-all-flags
0 
0 ipv6 firewall screen suspicious-packets udp-fragment
0 
0 ip firewall logging interval 60
0 
0 ip firewall disable
0 
)";

// The lines of kFull from the one that starts with `first` up to the one before `next`.
std::string part(const std::string &first, const std::string &next)
{
    // Both searches take the first match, the second one starting at `from`. So "0 security ike"
    // up to "0 security ipsec" yields the proposal block and the uniqueids line with their empty
    // lines. An empty `next` means the end of the text. A `first` that does not occur makes
    // `substr` throw, while a missing `next` silently takes everything to the end.
    const size_t from = kFull.find(first);
    const size_t to = next.empty() ? kFull.size() : kFull.find(next, from);
    return kFull.substr(from, to - from);
}

// `members` is the inside of the object, without its braces; an empty string gives an empty
// section.
std::string security(const std::string &members)
{
    return R"({"security": {)" + members + "}}";
}

}  // namespace

TEST(SecuritySection, OrderAndCategoryGates)
{
    // The slices are cut at the start of a block, so each keeps its closing empty line and they
    // can be joined again in any selection without repairs.
    const std::string pairs = part("0 security zone-pair", "0 security ike");
    const std::string ike = part("0 security ike", "0 security ipsec");
    const std::string ipsec = part("0 security ipsec", "0 remote-access");
    const std::string remote = part("0 remote-access", "0 security passwords");
    const std::string firewall = part("0 security passwords", "");
    // CATEGORY_SECURITY gives everything but the remote access block. CATEGORY_IKE_PROPOSALS loses
    // the uniqueids line that CATEGORY_IKE keeps. CATEGORY_SCHEDULERS keeps the opening and exit
    // lines of the pair and its rule around the scheduler line, but drops `action permit`. A
    // category that finds nothing must yield no text at all, not a lone empty line.
    const struct {
        int category;
        std::string text;
    } cases[] = {
        {CATEGORY_ALL, kFull},
        {CATEGORY_SECURITY, pairs + ike + ipsec + firewall},
        {CATEGORY_REMOTE_ACCESS, remote},
        {CATEGORY_REMOTE_ACCESS_PPTP, remote},
        {CATEGORY_IKE, ike},
        {CATEGORY_IKE_PROPOSALS, "0 security ike proposal P1\n1 dh-group 14\n0 exit\n0 \n"},
        {CATEGORY_IPSEC_VPNS, ipsec},
        {CATEGORY_SECURITY_ZONE_PAIRS, pairs},
        {CATEGORY_SCHEDULERS, "0 security zone-pair trusted untrusted\n1 rule 1\n2 scheduler night\n1 exit\n0 exit\n0 \n"},
        {CATEGORY_FAILOVER, "0 ip firewall failover\n0 exit\n0 \n"},
        // The section holds no antispam profile.
        {CATEGORY_ANTISPAM, ""},
        {CATEGORY_NAT, ""},
    };
    // The category is added to each message, since otherwise a failing row of the table could not
    // be told from the others.
    for (const auto &c : cases) {
        const test::Result r = convert(kSection, c.category);
        EXPECT_EQ(r.rc, 0) << c.category;
        EXPECT_EQ(r.text, c.text) << c.category;
        EXPECT_TRUE(r.logs.empty()) << c.category;
    }
}

TEST(SecuritySection, TheFilterReachesIkeAndIpsec)
{
    // The filter travels as a plain `void *`, so it has to be a writable array; a string literal
    // would not convert. P1 is the document's single proposal, and with P2 the closing empty line
    // disappears along with the block.
    char filter[] = "P1";
    const test::Result r = convert(kSection, CATEGORY_IKE_PROPOSALS, filter);
    EXPECT_EQ(r.text, "0 security ike proposal P1\n1 dh-group 14\n0 exit\n0 \n");
    char other[] = "P2";
    EXPECT_EQ(convert(kSection, CATEGORY_IKE_PROPOSALS, other).text, "");
}

TEST(SecuritySection, SmallBlocks)
{
    // Most rows settle when the closing empty line appears. The counters option brings one and the
    // unknown action alone does not. An empty IPv4 screen closes by itself, whereas an empty IPv6
    // screen does so only after an IPv4 screen has printed, which is why that row ends in two
    // empty lines. In the port-scan row the block time has no line of its own: without the
    // threshold it is dropped and just the closing line remains.
    expect_texts({
        {"only default-expired", security(R"("passwords": {"default-expired": false})"),
         "0 no security passwords default-expired\n0 \n"},
        {"an unknown action alone prints no empty line", R"({"service": {"sessions-unknown-action": "drop"}})",
         "0 ip firewall sessions unknown drop\n"},
        {"the session options close with an empty line", R"({"service": {"sessions-counters": false}})",
         "0 no ip firewall sessions counters\n0 \n"},
        {"empty firewall-sessions", security(R"("firewall-sessions": {})"), "0 \n"},
        {"an empty IPv4 screen still closes", security(R"("firewall-screen": {})"), "0 \n"},
        {"an empty IPv6 screen alone", security(R"("ipv6-firewall-screen": {})"), ""},
        {"an empty IPv6 screen after a printed IPv4 one",
         security(R"("firewall-screen": {"packets": {"ip-frag": true}}, "ipv6-firewall-screen": {})"),
         "0 ip firewall screen suspicious-packets ip-fragment\n0 \n0 \n"},
        {"the global switch whatever its value", security(R"("firewall-global-disable": false)"),
         "0 ip firewall disable\n0 \n"},
        {"a syn-flood with the source", security(R"("ipv6-firewall-screen": {"ddos": {"syn-flood": {"syn-limit": 9, "src-include": true}}})"),
         "0 ipv6 firewall screen dos-defense syn-flood 9 src-dst\n0 \n"},
        {"a port scan without its threshold", security(R"("firewall-screen": {"recon": {"port-scan": {"block-time": 5}}})"), "0 \n"},
        {"the no form with the ipv6 word", security(R"("ipv6-firewall-screen": {"ddos": {"land": false}})"),
         "0 no ipv6 firewall screen dos-defense land\n0 \n"},
        {"nothing in an empty section", security(""), ""},
    });
}

TEST(SecuritySection, Failures)
{
    // Every row fails in the same dispatcher step, so its line is appended here. The list is taken
    // by value, which lets the lambda extend its own copy and return it.
    const auto failed = [](std::vector<std::string> lines) {
        lines.push_back(step_failed("error parse_security"));
        return lines;
    };
    // Each row gives the text printed before the failure and then the logs, innermost function
    // first. The figures in the messages are cJSON's types: 8 for a number, 16 for a string, 32
    // for an array. The excludes are printed as they are read, so the good one before `x` is
    // already out. 1e10 is a number, but it exceeds what 32 bits hold (4294967295 at most), and it
    // is reported with the same message as a value of another type.
    expect_conversion_failures({
        {"ike no object", security(R"("ike": 1)"), "",
         failed({log_line("parse_security_ike", "bad type for object value ike (8)"),
                 log_line("parse_security", "error parse_security_ike")})},
        {"ipsec no object", security(R"("ipsec": "x")"), "",
         failed({log_line("parse_security_ipsec", "bad type for object value ipsec (16)"),
                 log_line("parse_security", "error parse_security_ipsec")})},
        {"remote access no object", security(R"("remote-access": [])"), "",
         failed({log_line("parse_security_remote_access", "bad type for object value remote-access (32)"),
                 log_line("parse_security", "cJSON_Parse security remote access failed")})},
        {"a password number of another type", security(R"("passwords": {"history": "3"})"), "",
         failed({log_line("parse_security_passwords", "bad type for integer value history (16)"),
                 log_line("parse_security", "error parse_security_passwords")})},
        {"snmp-community no object", security(R"("snmp-community": 1)"), "",
         failed({log_line("parse_security_snmp_community", "bad type for object value snmp-community (8)"),
                 log_line("parse_security", "error parse_security_snmp_community")})},
        {"service no object", R"({"service": 1})", "",
         failed({log_line("parse_security", "bad type for object value service (8)")})},
        {"a tracking port of another type", security(R"("firewall-sessions": {"tracking": {"sip-port": 5060}})"), "",
         failed({log_line("parse_security_firewall_sessions_tracking", "bad type for string value sip-port (8)"),
                 log_line("parse_security_firewall_sessions", "can't parse security firewall sessions"),
                 log_line("parse_security", "can't parse security firewall sessions")})},
        {"a spoofing exclude no object",
         security(R"("firewall-screen": {"recon": {"spoofing": {"excludes": {"10.0.0.0/8": {}, "x": 1}}}})"),
         "0 ip firewall screen spy-blocking spoofing exclude 10.0.0.0/8\n",
         failed({log_line("parse_security_firewall_screen_recon", "bad type for object value x (8)"),
                 log_line("parse_security_firewall_screen", "can't parse security firewall screen recon"),
                 log_line("parse_security", "can't parse security firewall screen")})},
        {"a screen number beyond 32 bits", security(R"("firewall-screen": {"ddos": {"udp-threshold": 1e10}})"), "",
         failed({log_line("parse_security_firewall_screen_ddos", "bad type for integer value udp-threshold (8)"),
                 log_line("parse_security_firewall_screen", "can't parse security firewall screen ddos"),
                 log_line("parse_security", "can't parse security firewall screen")})},
        {"ips-categories no object", security(R"("ips-categories": 1)"), "",
         failed({log_line("parse_security", "bad type for object value ips-categories (8)")})},
    });
}

TEST(SecuritySection, EveryAnswerHonoured)
{
    expect_conversion_answers_honoured(kSection);
}

TEST(SecuritySection, ServiceNeedsItsFlag)
{
    Json root = parse(R"({"sessions-counters": true})");
    // The last argument is the pointer `printed`. When it is null, the call returns -1 before it
    // prints the counters line, although the document itself is good. The complaint goes to the
    // syslog lines and not to the ordinary logs.
    const test::Result r =
        call([&](config_print_cb cb, void *cookie) { return parse_service(0, root.get(), cb, cookie, nullptr); });
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    // An assertion and not an expectation, because the next line reads element 0.
    ASSERT_EQ(r.syslogs.size(), 1u);
    EXPECT_NE(r.syslogs[0].find("PTR_IS_NULL: printed"), std::string::npos);
}
