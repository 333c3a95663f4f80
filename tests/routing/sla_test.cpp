// IP SLA: the global lines, logging, responders, test blocks with their test
// line and thresholds, the schedules with their dates, and the failures.
#include "routing/routing_support.h"

using namespace routing_test;

namespace {

// Converts documents with an "sla" object and compares the output with literal text, using the
// tables shared with the routing tests. The small helpers wrap members into a document, build the
// dispatcher's failure line and put a test block's header and exit around its lines. The tests go
// from the global lines to the test blocks and schedules, then to failures and to a stop or
// failure at each printed line. In the output the test blocks come first, then the schedules, then
// one separator for the whole section.
std::string sla(const std::string &members)
{
    return R"({"sla": {)" + members + "}}";
}

// The last log line of each failing SLA document. It is also handed to expect_every_answer, whose
// default is the line of the routing section.
std::string sla_failed()
{
    return log_line("parse_json_config_by_categorie", "cJSON_Parse sla failed");
}

// The lines passed in must carry their own level 1 and newline. No separator is added, because
// only the end of the section has one.
std::string test_block(const std::string &lines, const char *name = "t1")
{
    return std::string("0 ip sla test ") + name + "\n" + lines + "0 exit\n";
}

}  // namespace

TEST(Sla, GlobalLinesLoggingAndResponders)
{
    // The members are given out of print order to show that the converter fixes it. Responder
    // "red" is printed with its VRF, while "1" and the empty name are printed without one. The
    // timeout 3000000000 is above 2147483647, so a signed 32-bit value would break it. An empty
    // sla object prints nothing, but an empty logging object still prints the separator.
    expect_texts({
        {"globals", sla(R"("responder-ports": "5000-5010", "enable": false, "key-chain": "kc", "source-address": "10.0.0.1",
            "portal": "p", "hostname": "h", "mode": "agent",
            "logging": {"status": true, "losses": false, "jitter": true, "error": false, "delay": true},
            "responders": {"1": {"timeout": 3000000000, "key-chain": "k", "password": {"password": "P"},
                                 "auth-algorithm": "md5"}, "red": {}, "": {"timeout": 1}})"),
         CATEGORY_SLA,
         "0 ip sla mode agent\n0 ip sla hostname h\n0 ip sla portal p\n0 ip sla source-address 10.0.0.1\n"
         "0 ip sla key-chain kc\n0 no ip sla\n0 ip sla responder udp ports 5000-5010\n0 ip sla logging delay\n"
         "0 no ip sla logging error\n0 ip sla logging jitter\n0 no ip sla logging losses\n0 ip sla logging status\n"
         "0 ip sla responder\n1 authentication algorithm md5\n1 authentication key-string ascii-text encrypted P\n"
         "1 authentication key-chain k\n1 timeout 3000000000\n0 exit\n0 ip sla responder vrf red\n0 exit\n"
         "0 ip sla responder\n1 timeout 1\n0 exit\n0 \n"},
        {"empty", sla(""), CATEGORY_ALL, ""},
        {"empty logging", sla(R"("logging": {})"), CATEGORY_ALL, "0 \n"},
        {"other category", sla(R"("enable": true)"), CATEGORY_ROUTING, ""},
    });
}

TEST(Sla, TestBlocksAndSchedules)
{
    // The exceedance limit is worded by comparison with the number of checks: more than 4 of 5
    // means every check, so it prints "all", while 1 of 3 and 2 of 5 print "over 1" and "over 2".
    // Without a limit the line ends after "from-last". In the schedule of t1, 3600 seconds win
    // over forever, and "now": 1 is not true, so the start time is used, rewritten without its
    // year and with a two-digit day. An empty schedule still gives a bare line, and the schedule
    // for all tests comes before the single ones.
    expect_texts({
        {"full test", sla(R"("tests": {"t1": {"enable": true,
            "threshold": {"delay": {"high-value": 100, "high-checks-number": 5, "high-max-exceedance": 4,
                                    "low-value": 10, "low-checks-number": 3},
                          "losses": {"low-value": 1, "low-checks-number": 3, "low-max-exceedance": 1},
                          "reverse-jitter": {"high-value": 7}},
            "num-rep-hist": 5, "timeout": 4000000000, "ttl": 64, "tos": 46, "packet-size": 100,
            "disallow-fragmentation": false, "frequency": 60, "interval": 20, "number-of-packets": 10,
            "control": false, "src-port": 6000, "ip-source": {"type": 3, "value": "loopback 1"}, "dst-port": 5000,
            "dst-address": "10.0.0.1", "test-type": "udp-jitter", "key-id": 2, "password": {"password": "K"},
            "auth_algorithm": "none", "control-phase-timeout": 10, "control-phase-src-port": 7,
            "control-phase-retry": 3, "control-phase-dst-port": 862, "description": "to \"core\"",
            "vrf-instance": "red",
            "schedule": {"seconds": 3600, "forever": true, "start-time": "10:20:30 5 March 2027", "now": 1}},
            "t2": {"test-type": "icmp-echo", "dst-address": "10.0.0.9", "auth_algorithm": "sha",
                   "schedule": {"seconds": 0, "forever": 0, "start-time": "junk", "now": false}},
            "t3": {"schedule": {}}},
            "schedule": {"forever": true, "now": true})"),
         CATEGORY_SLA,
         test_block("1 vrf red\n1 description \"to \\\"core\\\"\"\n1 control-phase destination-port 862\n"
                    "1 control-phase retry 3\n1 control-phase source-port 7\n1 control-phase timeout 10\n"
                    "1 no control-phase authentication algorithm\n"
                    "1 control-phase authentication key-string ascii-text encrypted K\n"
                    "1 control-phase authentication key-id 2\n"
                    "1 udp-jitter 10.0.0.1 5000 source-interface loopback 1 source-port 6000 control disable "
                    "num-packets 10 interval 20\n"
                    "1 frequency 60\n1 no disallow-fragmentation\n1 packet-size 100\n1 dscp 46\n1 ttl 64\n"
                    "1 timeout 4000000000\n1 history 5\n1 thresholds losses low 1 from-last 3 over 1\n"
                    "1 thresholds jitter reverse high 7\n1 thresholds delay high 100 from-last 5 all\n"
                    "1 thresholds delay low 10 from-last 3\n1 enable\n") +
             test_block("1 control-phase authentication algorithm sha\n1 icmp-echo 10.0.0.9\n", "t2") +
             test_block("", "t3") +
             "0 ip sla schedule all life forever start-time now\n"
             "0 ip sla schedule t1 life 3600 start-time 10:20:30 March 05\n"
             "0 ip sla schedule t2 life forever start-time now\n0 ip sla schedule t3\n0 \n"},
        {"over", sla(R"("tests": {"t": {"threshold": {"jitter": {"high-value": 1, "high-checks-number": 5,
            "high-max-exceedance": 2}}}})"),
         CATEGORY_SLA, test_block("1 thresholds jitter high 1 from-last 5 over 2\n", "t") + "0 \n"},
        {"icmp-jitter", sla(R"("tests": {"t": {"test-type": "icmp-jitter", "dst-address": "a", "dst-port": 1}}})"),
         CATEGORY_SLA, test_block("1 icmp-jitter a 1\n", "t") + "0 \n"},
    });
}

// Where a helper fails, its own message comes first, then the one from parse_sla, then the
// dispatcher's. A wrong test type, a missing address or port and an unknown ip-source type log
// nothing of their own, so only the dispatcher's line is expected.
TEST(Sla, Failures)
{
    // The header of a test or responder is printed before its members are read, so it stays in the
    // text when one of them fails. A bad responder name is found earlier and leaves no text. A
    // tcp-connect test cannot do without a port, though an icmp-echo test needs only the address.
    expect_failures({
        {"enable", sla(R"("enable": 1)"), "", {log_line("parse_sla", "bad type for boolean value enable (8)"), sla_failed()}},
        {"logging", sla(R"("logging": {"delay": "on"})"), "",
         {log_line("print_logging", "bad type for boolean value delay (16)"), log_line("parse_sla", "print sla logging failed"),
          sla_failed()}},
        {"responder", sla(R"("responders": {"red": {"timeout": -1}})"), "0 ip sla responder vrf red\n",
         {log_line("parse_sla", "bad type for integer value timeout (8)"), sla_failed()}},
        {"responder name", sla(R"("responders": {"r d": {}})"), "",
         {log_line("parse_sla", "bad key 'r d' in 'responders' object"), sla_failed()}},
        {"test type", sla(R"("tests": {"t": {"test-type": "ping", "dst-address": "a"}})"), "0 ip sla test t\n",
         {sla_failed()}},
        {"missing address", sla(R"("tests": {"t": {"test-type": "icmp-echo"}})"), "0 ip sla test t\n", {sla_failed()}},
        {"missing port", sla(R"("tests": {"t": {"test-type": "tcp-connect", "dst-address": "a"}})"), "0 ip sla test t\n",
         {sla_failed()}},
        {"ip source", sla(R"("tests": {"t": {"test-type": "icmp-echo", "dst-address": "a", "ip-source": {"type": 9, "value": "x"}}})"),
         "0 ip sla test t\n", {sla_failed()}},
        {"test member", sla(R"("tests": {"t": {"ttl": "64"}})"), "0 ip sla test t\n",
         {log_line("parse_sla", "bad type for integer value ttl (16)"), sla_failed()}},
        {"threshold", sla(R"("tests": {"t": {"threshold": {"delay": {"high-value": 1e10}}}})"), "0 ip sla test t\n",
         {log_line("print_threshold_criteria", "bad type for integer value high-value (8)"),
          log_line("parse_sla", "print sla threshold failed"), sla_failed()}},
        {"schedule", sla(R"("schedule": 1)"), "",
         {log_line("print_schedule", "bad type for object value schedule (8)"), log_line("parse_sla", "print sla schedule failed"),
          sla_failed()}},
        {"now", sla(R"("schedule": {"now": "yes"})"), "",
         {log_line("print_schedule", "bad type for boolean value now (16)"), log_line("parse_sla", "print sla schedule failed"),
          sla_failed()}},
    });
}

TEST(Sla, EveryAnswer)
{
    // The document prints fourteen lines, from the mode to the closing separator, which makes 28
    // interrupted conversions after the complete one. It has a global line, a logging line, a
    // responder, a test block with a threshold and both kinds of schedule, so a refused line is
    // tried in each of these. The category is spelled out because the expected last log line comes
    // after it in the parameter list.
    expect_every_answer(sla(R"("mode": "agent", "logging": {"delay": true}, "responders": {"red": {"timeout": 1}},
        "tests": {"t": {"description": "d", "test-type": "icmp-echo", "dst-address": "a",
                        "threshold": {"delay": {"high-value": 1}}, "enable": true, "schedule": {"now": true}}},
        "schedule": {"forever": true})"),
                        CATEGORY_SLA, sla_failed());
}
