// OSPF processes: their options, networks, areas in dot-decimal order with
// their summaries and virtual links, selected by process number and VRF.
#include <memory>

#include "routing/routing_support.h"

using namespace routing_test;

namespace {

// Builds a routing document with one process. All three arguments go in as raw JSON text: process
// is the inside of the process object, routing adds further members beside "ospfs". The comma
// before routing is left out when it is empty, since JSON allows none after the last member.
std::string ospf(const std::string &process, const std::string &routing = "", const char *key = "ospf 1")
{
    return routing_doc(std::string(R"("ospfs": {")") + key + R"(": {)" + process + "}}" +
                       (routing.empty() ? "" : ", " + routing));
}

}  // namespace

// The members stand almost in reverse of the order they print in, so the expected text shows that
// the order comes from the parser and not from the document.
TEST(Ospf, ProcessOptions)
{
    expect_texts({
        {"table", ospf(R"("enable": false, "maximum-paths": 4, "opaque-lsa-disable": true, "inherit-bgp-metric": false,
            "graceful-restart-time": 120, "graceful-restart": true, "reference-bandwidth": "10000",
            "out_route_map": "d", "in_route_map": "c", "out_pl": "b", "in_pl": "a", "compatible_rfc1583": false,
            "preference": 110, "router-id": {"value": "1.1.1.1"},
            "networks": {"network 10.0.0.0/8 area 0.0.0.0": {}}, "redist_connected": {"redist": true}})"),
         CATEGORY_OSPF,
         "0 router ospf 1\n1 router-id 1.1.1.1\n1 preference 110\n1 no compatible rfc1583\n1 prefix-list a in\n"
         "1 prefix-list b out\n1 route-map c in\n1 route-map d out\n1 auto-cost reference-bandwidth 10000\n"
         "1 graceful-restart\n1 graceful-restart timeout 120\n1 no inherit-metric bgp\n1 opaque-lsa disable\n"
         "1 maximum-paths 4\n1 network 10.0.0.0/8 area 0.0.0.0\n1 redistribute connected\n1 no enable\n0 exit\n0 \n"},
        {"ipv6", routing_doc(R"("ipv6_ospfs": {"ospf 1": {"enable": true}},
            "ipv6_ospf_areas": {"area 1 0.0.0.1": {}}, "ospf_areas": {"area 1 0.0.0.2": {}})"),
         CATEGORY_IPV6_OSPF, "0 ipv6 router ospf 1\n1 area 0.0.0.1\n1 exit\n1 enable\n0 exit\n0 \n"},
    });
}

TEST(Ospf, AreasOfTheProcessInDotDecimalOrder)
{
    const std::string areas = R"("ospf_areas": {"area 1 0.0.0.10": {"area_type": "nssa"},
        "area 1 0.0.0.2": {"area_type": "totally_stubby", "default_information_originate": true,
                           "def_route_cost": 10, "def_route_metric_type": "type-1", "enable": false},
        "area 2 0.0.0.0": {}, "area 1 0.0.0.3 vrf red": {}, "area 1 0.0.0.4 vrf 1": {"area_type": "bogus",
        "def_route_metric_type": "type-3", "default_information_originate": "x"}})";
    expect_texts({
        {"default vrf", ospf("", areas), CATEGORY_ALL,
         "0 router ospf 1\n1 area 0.0.0.2\n2 area-type stub no-summary\n2 default-information-originate\n"
         "2 default-cost 10\n2 default-metric-type type-1\n2 no enable\n1 exit\n"
         "1 area 0.0.0.4\n2 no default-information-originate\n1 exit\n"
         "1 area 0.0.0.10\n2 area-type nssa\n1 exit\n0 exit\n0 \n"},
        {"vrf", ospf("", areas, "ospf 1 vrf red"), CATEGORY_ALL,
         "0 router ospf 1 vrf red\n1 area 0.0.0.3\n1 exit\n0 exit\n0 \n"},
        {"summaries", ospf(R"("summaries": {"0.0.0.1 10.1.0.0/16": {"advertise": "not-advertise"},
            "0.0.0.2 10.2.0.0/16": {}, "1 10.3.0.0/16": {"advertise": "advertise"}})",
                           R"("ospf_areas": {"area 1 0.0.0.1": {}, "area 1 0.0.0.2": {}})"),
         CATEGORY_ALL,
         "0 router ospf 1\n1 area 0.0.0.1\n2 summary-address 10.1.0.0/16 not-advertise\n"
         "2 summary-address 10.3.0.0/16 advertise\n1 exit\n1 area 0.0.0.2\n2 summary-address 10.2.0.0/16 \n1 exit\n"
         "0 exit\n0 \n"},
        {"virtual links", ospf("", R"("ospf_areas": {"area 1 0.0.0.1": {"enable": true}},
            "ospf_vlinks": {"virtual-link 1 0.0.0.1 3.3.3.3 2": {"hello-interval": 10, "retransmit-interval": 5,
                                "dead-interval": 40, "wait-interval": 40, "enable": 1},
                            "virtual-link 1 0.0.0.1 3.3.3.3 1": {"authentication-key": {"type": "md5", "password": "E"},
                                "authentication-key-chain": "kc", "authentication-algorithm": "none", "enable": true},
                            "virtual-link 1 0.0.0.1 2.2.2.2 9": {"authentication-algorithm": "sha1"},
                            "virtual-link 1 0.0.0.2 1.1.1.1 1": {}, "virtual-link 1 0.0.0.1 1.1.1.1 1 vrf v": {},
                            "virtual-link 2 0.0.0.1 1.1.1.1 1": {}})"),
         CATEGORY_ALL,
         "0 router ospf 1\n1 area 0.0.0.1\n2 virtual-link 2.2.2.2\n3 authentication algorithm sha1\n2 exit\n"
         "2 virtual-link 3.3.3.3\n3 enable\n3 authentication key md5 encrypted E\n3 authentication key-chain kc\n"
         "3 no authentication algorithm\n2 exit\n2 virtual-link 3.3.3.3\n3 no enable\n3 hello-interval 10\n"
         "3 retransmit-interval 5\n3 dead-interval 40\n3 wait-interval 40\n2 exit\n2 enable\n1 exit\n0 exit\n0 \n"},
    });
}

TEST(Ospf, Failures)
{
    // Adds the two lines logged by the outer callers. The innermost message comes first, because
    // an error is logged where it happens and then by its callers on the way out.
    const auto chain = [](std::vector<std::string> lines) {
        lines.push_back(log_line("parse_routing", "can't parse routing ospf\n"));
        lines.push_back(routing_failed());
        return lines;
    };
    const std::string in = "parse_routing_ospf";
    // The number in brackets is the cJSON type found: 2 is true, 8 a number, 16 a string, 32 an
    // array. Text printed before the failure stays, so it shows where the parser stopped. In the
    // "area id" row the first area is good and still doesn't print: the area keys are read before
    // the first area is printed. 1e12 is a number but doesn't fit in an int, so hello-interval is
    // refused as a bad type.
    expect_failures({
        {"option", ospf(R"("preference": "x")"), "0 router ospf 1\n",
         chain({log_line(in, "bad type for integer value preference (16)")})},
        {"enable", ospf(R"("enable": 1)"), "0 router ospf 1\n", chain({log_line(in, "bad type for boolean value enable (8)")})},
        {"network", ospf(R"("networks": {"n": true})"), "0 router ospf 1\n",
         chain({log_line(in, "unknown subelement type in 'networks' object(2)\n")})},
        {"redistribution", ospf(R"("redist_ospfs": {"ospf 2": 1})"), "0 router ospf 1\n",
         chain({log_line("parse_routing_redistribute_ospfs", "unknown subelement type in 'redist_ospfs' object(8)\n"),
                log_line("parse_routing_redistribute", "can't parse routing redistribute ospfs\n"),
                log_line(in, "can't parse routing redistribute\n")})},
        {"area", ospf("", R"("ospf_areas": {"area 1 0.0.0.1": 1})"), "0 router ospf 1\n",
         chain({log_line(in, "unknown subelement type in 'areas' object(8)\n")})},
        {"area key", ospf("", R"("ospf_areas": {"area one 0.0.0.1": {}})"), "0 router ospf 1\n",
         chain({log_line(in, "sscanf failed!")})},
        {"area id", ospf("", R"("ospf_areas": {"area 1 0.0.0.1": {}, "area 1 backbone": {}})"), "0 router ospf 1\n",
         chain({log_line(in, "KVTconfig_dot_decimal_parse failed")})},
        {"summary key", ospf(R"("summaries": {"10.0.0.0/8": {}})", R"("ospf_areas": {"area 1 0.0.0.1": {}})"),
         "0 router ospf 1\n1 area 0.0.0.1\n",
         chain({log_line("parse_summary", "KVTconfig_summary_parse failed"), log_line(in, "can't parse summary\n")})},
        {"vlink", ospf("", R"("ospf_areas": {"area 1 0.0.0.1": {}}, "ospf_vlinks": {"v": []})"),
         "0 router ospf 1\n1 area 0.0.0.1\n",
         chain({log_line("parse_routing_ospf_area", "unknown subelement type in 'vlinks' object(32)\n"),
                log_line(in, "can't parse routing ospf area\n")})},
        {"vlink key", ospf("", R"("ospf_areas": {"area 1 0.0.0.1": {}},
            "ospf_vlinks": {"virtual-link 1 0.0.0.1 router-b 1": {}})"),
         "0 router ospf 1\n1 area 0.0.0.1\n",
         chain({log_line("parse_routing_ospf_area", "sscanf failed!"), log_line(in, "can't parse routing ospf area\n")})},
        {"vlink member", ospf("", R"("ospf_areas": {"area 1 0.0.0.1": {}},
            "ospf_vlinks": {"virtual-link 1 0.0.0.1 1.1.1.1 1": {"hello-interval": 1e12}})"),
         "0 router ospf 1\n1 area 0.0.0.1\n2 virtual-link 1.1.1.1\n",
         chain({log_line("parse_routing_ospf_vlink", "bad type for integer value hello-interval (8)"),
                log_line("parse_routing_ospf_area", "can't parse routing ospf vlink\n"),
                log_line(in, "can't parse routing ospf area\n")})},
        {"area setting", ospf("", R"("ospf_areas": {"area 1 0.0.0.1": {"area_type": 5}})"),
         "0 router ospf 1\n1 area 0.0.0.1\n",
         chain({log_line("parse_routing_ospf_area", "bad type for string value area_type (8)"),
                log_line(in, "can't parse routing ospf area\n")})},
    });
}

TEST(Ospf, DirectCall)
{
    // One tree plays both roles: its child is the process and its root is passed as the routing
    // object. The key has "x" where the process number belongs.
    auto process = cJSON_Parse(R"({"ospf x": {}})");
    test::Capture capture;
    test::clear_logs();
    EXPECT_EQ(parse_routing_ospf(0, process->child, process, test::Capture::print, &capture, 1), -1);
    EXPECT_EQ(test::log_lines(), std::vector<std::string>{log_line("parse_routing_ospf", "sscanf failed!")});
    EXPECT_EQ(parse_routing_ospf(0, nullptr, process, test::Capture::print, &capture, 1), -1);
    EXPECT_EQ(parse_routing_ospf(0, process->child, nullptr, test::Capture::print, &capture, 1), -1);
    // One line for each null argument; the key that can't be read went to the other log.
    EXPECT_EQ(test::syslog_lines().size(), 2u);
    EXPECT_TRUE(capture.lines.empty());
    cJSON_Delete(process);
}

TEST(Ospf, EveryAnswer)
{
    expect_every_answer(ospf(R"("router-id": {"value": "1.1.1.1"}, "preference": 1,
        "networks": {"network 10.0.0.0/8 area 0": {}},
        "redist_static": {"redist": true}, "summaries": {"0.0.0.1 10.0.0.0/8": {}}, "enable": true)",
                             R"("ospf_areas": {"area 1 0.0.0.1": {"enable": true}},
        "ospf_vlinks": {"virtual-link 1 0.0.0.1 1.1.1.1 1": {"enable": true}})"));
}

namespace {

// Five processes whose areas and virtual links are interleaved in the shared
// objects: numbers and VRF names that begin one another (1 and 10, "red" and
// "redx"), two names of the default VRF, two areas of equal value ("0.0.0.2",
// "2") that a virtual link tells apart by its text, and room for a member
// that ends the areas or the links.
std::string interleaved_ospf(const std::string &areas_end, const std::string &vlinks_end)
{
    // The extra members are spliced in just before the last area and the last link, so each must
    // bring its own trailing comma. An empty string leaves a valid document. Members of several
    // processes stand ahead of each splice point.
    return routing_doc(R"("ospfs": {"ospf 10": {}, "ospf 1 vrf redx": {}, "ospf 1": {}, "ospf 2 vrf default": {},
        "ospf 1 vrf red": {}, "ospf 3": {}},
      "ospf_areas": {"area 10 0.0.0.5": {}, "area 1 0.0.0.9": {}, "area 1 0.0.0.3 vrf red": {},
        "area 1 0.0.0.2": {"enable": false}, "area 1 0.0.0.1 vrf redx": {}, "area 2 0.0.0.1 vrf 1": {},
        "area 1 2": {"enable": true}, )" +
                       areas_end + R"("area 2 0.0.0.7": {}},
      "ospf_vlinks": {"virtual-link 1 0.0.0.2 3.3.3.3 1": {"hello-interval": 3},
        "virtual-link 10 0.0.0.5 1.1.1.1 1": {}, "virtual-link 1 0.0.0.2 1.1.1.1 2": {"hello-interval": 2},
        "virtual-link 1 0.0.0.3 2.2.2.2 1 vrf red": {}, "virtual-link 1 0.0.0.2 1.1.1.1 1": {"hello-interval": 1},
        )" + vlinks_end + R"("virtual-link 1 2 4.4.4.4 1": {}})");
}

// One process printed on its own: its key, result, text and log lines.
struct ProcessCall {
    const char *key;
    int rc;
    std::string text;
    std::vector<std::string> logs;
};

}  // namespace

// Each process prints its own areas and virtual links, sorted as before, and
// a member that ends the areas (or the links) fails each process that reads
// them, at the same point: through the routing section, which asks for one
// process after another in one conversion, and called on its own.
TEST(Ospf, AreasAndVirtualLinksOfInterleavedProcesses)
{
    const std::string ospf_1 =
        "1 area 0.0.0.2\n2 virtual-link 1.1.1.1\n3 hello-interval 1\n2 exit\n2 virtual-link 1.1.1.1\n"
        "3 hello-interval 2\n2 exit\n2 virtual-link 3.3.3.3\n3 hello-interval 3\n2 exit\n2 no enable\n1 exit\n"
        "1 area 2\n2 virtual-link 4.4.4.4\n2 exit\n2 enable\n1 exit\n1 area 0.0.0.9\n1 exit\n0 exit\n";
    const std::string red = "1 area 0.0.0.3\n2 virtual-link 2.2.2.2\n2 exit\n1 exit\n0 exit\n";
    const std::string redx = "1 area 0.0.0.1\n1 exit\n0 exit\n";
    // One area is keyed "vrf 1" and the other names no VRF. Both reach the process named "vrf
    // default", since all of these mean the default VRF.
    const std::string ospf_2 = "1 area 0.0.0.1\n1 exit\n1 area 0.0.0.7\n1 exit\n0 exit\n";
    const std::string ospf_3 = "0 exit\n";
    const std::string ospf_10 = "1 area 0.0.0.5\n2 virtual-link 1.1.1.1\n2 exit\n1 exit\n0 exit\n";
    // Processes print by number, then VRF, with the default VRF first. Process 10 opens the
    // document but comes last, where a text sort would put it before 2.
    expect_texts({{"every member an object", interleaved_ospf("", ""), CATEGORY_OSPF,
                   "0 router ospf 1\n" + ospf_1 + "0 router ospf 1 vrf red\n" + red + "0 router ospf 1 vrf redx\n" +
                       redx + "0 router ospf 2 vrf default\n" + ospf_2 + "0 router ospf 3\n" + ospf_3 +
                       "0 router ospf 10\n" + ospf_10 + "0 \n"}});

    const std::string in = "parse_routing_ospf";
    const std::string bad_area = log_line(in, "unknown subelement type in 'areas' object(8)\n");
    const std::string area_key = log_line(in, "sscanf failed!");
    // The link is refused inside the area parser, and its caller adds the second line. Direct
    // calls expect just these two; through the routing section, chain adds the outer ones.
    const std::vector<std::string> bad_vlink = {
        log_line("parse_routing_ospf_area", "unknown subelement type in 'vlinks' object(32)\n"),
        log_line(in, "can't parse routing ospf area\n")};
    const auto chain = [](std::vector<std::string> lines) {
        lines.push_back(log_line("parse_routing", "can't parse routing ospf\n"));
        lines.push_back(routing_failed());
        return lines;
    };
    // The bad area is keyed for process 3, yet processes 1 and 10 fail on it too: the type is
    // checked before the owner.
    const std::string bad_areas = interleaved_ospf(R"("area 3 0.0.0.1": 5, )", "");
    const std::string bad_key = interleaved_ospf(R"("area x 0.0.0.1": {}, )", "");
    const std::string bad_vlinks = interleaved_ospf("", R"("v": [], )");
    expect_failures({
        {"an area of the wrong type", bad_areas, "0 router ospf 1\n", chain({bad_area}), CATEGORY_OSPF},
        {"an area key that does not read", bad_key, "0 router ospf 1\n", chain({area_key}), CATEGORY_OSPF},
        {"a virtual link of the wrong type", bad_vlinks, "0 router ospf 1\n1 area 0.0.0.2\n", chain(bad_vlink),
         CATEGORY_OSPF},
    });

    // The calls don't follow the sorted order, so a result can't lean on the process before it.
    // With the bad link, process 3 still succeeds because it has no area and so never reads the
    // links. "ospf 1 vrf redx" owns no link but fails, since its one area makes it read them.
    const struct {
        std::string json;
        std::vector<ProcessCall> calls;
    } cases[] = {
        {interleaved_ospf("", ""),
         {{"ospf 10", 0, ospf_10, {}},
          {"ospf 1 vrf redx", 0, redx, {}},
          {"ospf 1", 0, ospf_1, {}},
          {"ospf 2 vrf default", 0, ospf_2, {}},
          {"ospf 1 vrf red", 0, red, {}}}},
        {bad_areas, {{"ospf 10", -1, "", {bad_area}}, {"ospf 3", -1, "", {bad_area}}}},
        {bad_vlinks,
         {{"ospf 1 vrf redx", -1, "1 area 0.0.0.1\n", bad_vlink},
          {"ospf 3", 0, ospf_3, {}},
          {"ospf 10", -1, "1 area 0.0.0.5\n", bad_vlink}}},
    };
    for (const auto &c : cases) {
        // Owns the tree for all calls of the case; routing and process below point into it.
        const std::unique_ptr<cJSON, void (*)(cJSON *)> root(cJSON_Parse(c.json.c_str()), cJSON_Delete);
        const cJSON *routing = cJSON_GetObjectItem(root.get(), "routing");
        for (const ProcessCall &p : c.calls) {
            const cJSON *process = cJSON_GetObjectItem(cJSON_GetObjectItem(routing, "ospfs"), p.key);
            test::Capture capture;
            test::clear_logs();
            const int rc = parse_routing_ospf(0, process, routing, test::Capture::print, &capture, 1);
            EXPECT_EQ(rc, p.rc) << p.key;
            EXPECT_EQ(capture.text(), p.text) << p.key;
            EXPECT_EQ(test::log_lines(), p.logs) << p.key;
        }
    }
}
