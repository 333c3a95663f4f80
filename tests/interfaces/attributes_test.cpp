// The shared attribute printers, called directly: their key tables, the
// lazy header, the level rule and their failures.
#include "interfaces/iface_support.h"

using namespace iface_test;

namespace {

// A printer that takes the level by value, called inside `frame`.
using ByValue = int (*)(int, const cJSON *, config_print_cb, void *, int *, const char *, int *);

// Level goes by value, so no call through here can change frame.level, while is_printed and outer
// go by address and keep what the printer set. A test that passes the same frame again therefore
// continues in a block that may already be open. answer_at counts printed lines from 0, the header
// included; -1 picks no line.
test::Result framed(ByValue printer, const cJSON *node, Frame &frame, int answer_at = -1, int answer = 0)
{
    return run(
        [&](config_print_cb cb, void *cookie) {
            return printer(frame.level, node, cb, cookie, &frame.is_printed, kHeader, &frame.outer);
        },
        answer_at, answer);
}

// The WAN printer takes the address family as an extra argument before the outer flag, so it does
// not fit ByValue and needs a wrapper of its own. The frame is bound as in framed.
test::Result wan(const cJSON *node, int type, Frame &frame, int answer_at = -1, int answer = 0)
{
    return run(
        [&](config_print_cb cb, void *cookie) {
            return parse_interface_wan(frame.level, node, cb, cookie, &frame.is_printed, kHeader, type, &frame.outer);
        },
        answer_at, answer);
}

// The direction is spliced into the printed keyword, as in "rx-utilization". There are no answer
// parameters, so the callback's answer is not varied for this printer.
test::Result alarm(const cJSON *node, const char *direction, Frame &frame)
{
    return run([&](config_print_cb cb, void *cookie) {
        return parse_interface_util_alarm(frame.level, node, cb, cookie, &frame.is_printed, kHeader, direction,
                                          &frame.outer);
    });
}

using ByPointer = int (*)(int *, const cJSON *, config_print_cb, void *, int *, const char *, int *);

// Here the printer gets the address of frame.level and may raise it for its caller, so tests that
// use this wrapper also compare the level after the call.
test::Result pointed(ByPointer printer, const cJSON *node, Frame &frame, int answer_at = -1, int answer = 0)
{
    return run(
        [&](config_print_cb cb, void *cookie) {
            return printer(&frame.level, node, cb, cookie, &frame.is_printed, kHeader, &frame.outer);
        },
        answer_at, answer);
}

}  // namespace

TEST(InterfaceWan, KeyTable)
{
    test::Env features("TARNIX_FEATURES", "MULTIWAN");
    auto json = parse(R"({"nexthop": "10.0.0.1", "dhcp": true, "tunnel": false, "failure-count": 3,
                          "source-address": "10.0.0.2", "success-count": 4, "target-list": "t1",
                          "check-all": false, "enable": true})");
    // One template serves both types: each %s becomes "ipv6 " for type 1 and nothing for type 0.
    // The word "no" stays in front of it, so a false tunnel gives "no ipv6 wan load-balance
    // nexthop tunnel enable" for type 1.
    const char *lines =
        "1 %swan load-balance nexthop 10.0.0.1\n1 %swan load-balance nexthop dhcp enable\n"
        "1 no %swan load-balance nexthop tunnel enable\n1 %swan load-balance failure-count 3\n"
        "1 %swan load-balance source-address 10.0.0.2\n1 %swan load-balance success-count 4\n"
        "1 %swan load-balance target-list t1\n1 no %swan load-balance target-list check-all\n"
        "1 %swan load-balance enable\n";
    for (int type : {0, 1}) {
        std::string expected = lines;
        // Every search starts again at the front of the string. The loop ends because each round
        // removes one %s and neither replacement contains another.
        for (size_t at; (at = expected.find("%s")) != std::string::npos;)
            expected.replace(at, 2, type ? "ipv6 " : "");
        // Each type needs a new frame: the first call leaves is_printed at 1, and with that the
        // second would print no header.
        Frame frame;
        auto r = wan(json.get(), type, frame);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kHeaderLine + expected);
        EXPECT_EQ(frame.is_printed, 1);
        EXPECT_EQ(frame.outer, 1);
        // The caller's level stays; only the printer's own copy rose.
        EXPECT_EQ(frame.level, 0);
    }
}

TEST(InterfaceWan, FeatureTypeAndFailures)
{
    auto json = parse(R"({"enable": false})");
    Frame frame;
    {
        test::Env features("TARNIX_FEATURES", "");
        // Type 2 is invalid, yet the call succeeds silently: without the feature the printer
        // returns before it looks at the type or the members.
        auto r = wan(json.get(), 2, frame);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, "");
        EXPECT_TRUE(r.logs.empty());
    }
    test::Env features("TARNIX_FEATURES", "MULTIWAN");
    // The same arguments now fail, since only the feature list has changed. The refusal leaves the
    // frame unopened, which the next call relies on when it expects the header.
    auto r = wan(json.get(), 2, frame);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_interface_wan", "Invalid wan type\n")});
    r = wan(json.get(), 0, frame);
    EXPECT_EQ(r.text, kHeaderLine + "1 no wan load-balance enable\n");
    // An open block at level 0 keeps the lines at level 1; the header is not printed again.
    r = wan(json.get(), 1, frame);
    EXPECT_EQ(r.text, "1 no ipv6 wan load-balance enable\n");
    // The number in brackets is cJSON's type of the value found: 8 is a number and 16 a string.
    // The same holds for the failure tables further down, where 1 is false and 32 an array.
    struct Case {
        const char *json, *log;
    } cases[] = {
        {R"({"nexthop": 1})", "bad type for string value nexthop (8)"},
        {R"({"dhcp": 1})", "bad type for boolean value dhcp (8)"},
        {R"({"success-count": "1"})", "bad type for integer value success-count (16)"},
    };
    for (const Case &c : cases) {
        auto bad = parse(c.json);
        Frame fresh;
        // The empty text shows that a value's type is tested before the lazy header is printed, so
        // a refused first member does not open the block.
        r = wan(bad.get(), 0, fresh);
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.text, "") << c.json;
        EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_interface_wan", c.log)}) << c.json;
    }
    Frame fresh;
    // The members stand in the reverse of the printed order: check-all comes out first although
    // enable is first in the document. The printer's own key order decides, not the document's.
    auto two = parse(R"({"enable": true, "check-all": true})");
    r = wan(two.get(), 0, fresh, 1, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.text, kHeaderLine + "1 wan load-balance target-list check-all\n");
    fresh = {};
    r = wan(two.get(), 0, fresh, 1, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("parse_interface_wan")});
}

TEST(InterfaceLldp, KeyTable)
{
    // The policies' own objects stay empty because only their keys reach the output: each one
    // gives a network-policy line, in document order.
    auto json = parse(R"({"transmit": false, "receive": true, "policies": {"voice": {}, "video": {}}})");
    {
        test::Env features("TARNIX_FEATURES", "LLDP-NETWORK-POLICY");
        Frame frame;
        auto r = framed(parse_interface_lldp, json.get(), frame);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kHeaderLine +
                              "1 no lldp transmit\n1 lldp receive\n1 lldp network-policy voice\n"
                              "1 lldp network-policy video\n");
        // A policy that is no object is reported under its own key, voice, while a bad container
        // below is reported as policies.
        auto bad = parse(R"({"policies": {"voice": 1}})");
        Frame fresh;
        r = framed(parse_interface_lldp, bad.get(), fresh);
        EXPECT_EQ(r.rc, -1);
        EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_interface_lldp", "bad type for object value voice (8)")});
        bad = parse(R"({"policies": []})");
        r = framed(parse_interface_lldp, bad.get(), fresh);
        EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_interface_lldp", "bad type for object value policies (32)")});
    }
    test::Env features("TARNIX_FEATURES", "");
    Frame frame;
    // The document still holds two policies, but without the feature the printer passes them over
    // without a line or an error.
    auto r = framed(parse_interface_lldp, json.get(), frame);
    EXPECT_EQ(r.text, kHeaderLine + "1 no lldp transmit\n1 lldp receive\n");
    auto bad = parse(R"({"receive": "yes"})");
    r = framed(parse_interface_lldp, bad.get(), frame);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_interface_lldp", "bad type for boolean value receive (16)")});
}

TEST(InterfaceUtilAlarm, KeyTable)
{
    // The clear value is only a suffix of the alarm line: 80 and 60 give "80 clear 60", 90 alone
    // gives no suffix, and 60 alone prints nothing, not even the header.
    struct Case {
        const char *json, *direction, *lines;
    } cases[] = {
        {R"({"threshold-alarm": 80, "threshold-ok": 60, "monitoring-enable": true})", "rx",
         "1 threshold rx-utilization 80 clear 60\n1 threshold rx-utilization monitoring\n"},
        {R"({"threshold-alarm": 90})", "tx", "1 threshold tx-utilization 90\n"},
        // Only the JSON value true selects the positive form.
        {R"({"monitoring-enable": 1})", "tx", "1 no threshold tx-utilization monitoring\n"},
        {R"({"threshold-ok": 60})", "rx", ""},
    };
    for (const Case &c : cases) {
        auto json = parse(c.json);
        Frame frame;
        auto r = alarm(json.get(), c.direction, frame);
        EXPECT_EQ(r.rc, 0) << c.json;
        // An empty expected text also means no header, because the header comes only with a first
        // line.
        EXPECT_EQ(r.text, *c.lines ? kHeaderLine + c.lines : "") << c.json;
    }
}

TEST(Backup, KeyTableAndFailures)
{
    // The line needs both members; with either one missing the block stays closed. The full range
    // "vlan 1-4094" is printed as "vlan ignore", while another list such as "vlan 5,7" is copied
    // as it stands.
    struct Case {
        const char *json, *text;
    } cases[] = {
        {R"({"iface": "gigabitethernet 1/0/2", "vlans": "vlan 1-4094"})",
         "1 backup interface gigabitethernet 1/0/2 vlan ignore\n"},
        {R"({"iface": "gigabitethernet 1/0/2", "vlans": "vlan 5,7"})", "1 backup interface gigabitethernet 1/0/2 vlan 5,7\n"},
        {R"({"iface": "gigabitethernet 1/0/2"})", ""},
        {R"({"vlans": "vlan 1-4094"})", ""},
    };
    for (const Case &c : cases) {
        auto json = parse(c.json);
        Frame frame;
        auto r = framed(parse_backup, json.get(), frame);
        EXPECT_EQ(r.rc, 0) << c.json;
        EXPECT_EQ(r.text, *c.text ? kHeaderLine + c.text : "") << c.json;
        EXPECT_EQ(frame.is_printed, *c.text ? 1 : 0) << c.json;
    }
    // The node itself is an array here, so the refusal names the whole backup object and not one
    // of its members.
    auto array = parse("[]");
    Frame frame;
    auto r = framed(parse_backup, array.get(), frame);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_backup", "unknown subelement type in 'backup' object(32)\n")});
    auto number = parse(R"({"iface": 1, "vlans": "vlan 1"})");
    r = framed(parse_backup, number.get(), frame);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_backup", "bad type for string value iface (8)")});
    r = framed(parse_backup, nullptr, frame);
    expect_missing(r, "backup_port_json", "parse_backup");
    // An empty object gives the printer nothing to print, so what the two calls below report comes
    // from the missing argument and not from a member.
    auto json = parse(R"({})");
    r = run([&](config_print_cb cb, void *) {
        return parse_backup(0, json.get(), cb, nullptr, &frame.is_printed, kHeader, &frame.outer);
    });
    expect_missing(r, "cookie");
    r = run([&](config_print_cb, void *cookie) {
        return parse_backup(0, json.get(), nullptr, cookie, &frame.is_printed, kHeader, &frame.outer);
    });
    expect_missing(r, "print_func");
}

TEST(Monitor, KeyTableAndFailures)
{
    // A remote value of 1 is no JSON true and gives the "no" form instead of a type error. A
    // target's direction is optional: the second target's line ends after the interface name.
    auto json = parse(R"({"remote": 1, "targets": {"gigabitethernet 1/0/2": {"direction": "rx"},
                                                   "gigabitethernet 1/0/3": {}}})");
    Frame frame;
    auto r = framed(parse_monitor, json.get(), frame);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kHeaderLine +
                          "1 no port monitor remote\n1 port monitor interface gigabitethernet 1/0/2 rx\n"
                          "1 port monitor interface gigabitethernet 1/0/3\n");
    // The members before the bad one have already been printed when the walk reaches it, so the
    // header and the remote line remain in the output although the result is -1.
    auto bad = parse(R"({"remote": true, "targets": {"gigabitethernet 1/0/2": "rx"}})");
    Frame fresh;
    r = framed(parse_monitor, bad.get(), fresh);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, kHeaderLine + "1 port monitor remote\n");
    EXPECT_EQ(r.logs, std::vector<std::string>{log(
                          "parse_monitor", "unknown subelement type in 'interfaces monitor targets' object(16)\n")});
    auto string = parse(R"("x")");
    r = framed(parse_monitor, string.get(), fresh);
    EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_monitor", "unknown subelement type in 'monitor' object(16)\n")});
    r = framed(parse_monitor, nullptr, fresh);
    expect_missing(r, "monitor_port_json");
    fresh = {};
    r = framed(parse_monitor, json.get(), fresh, 2, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.text, kHeaderLine + "1 no port monitor remote\n1 port monitor interface gigabitethernet 1/0/2 rx\n");
}

TEST(NetflowExport, KeyTable)
{
    const std::string opened = kHeaderLine;
    // The direction counts only when export is enabled: with false it is left out of the line, and
    // without netflow_enable nothing is printed. A null log stands for a run without log lines.
    struct Case {
        const char *json;
        std::string text;
        int level, rc;
        const char *log;
    } cases[] = {
        {R"({"netflow_enable": false, "netflow_direction": "rx"})", opened + "1 no ip netflow export\n", 1, 0, nullptr},
        {R"({"netflow_enable": true})", opened + "1 ip netflow export\n", 1, 0, nullptr},
        {R"({"netflow_enable": true, "netflow_direction": "both"})", opened + "1 ip netflow export both\n", 1, 0,
         nullptr},
        {R"({"netflow_direction": "both"})", "", 0, 0, nullptr},
        {R"({"netflow_enable": 1})", "", 0, -1, "bad type for boolean value netflow_enable (8)"},
        // The block opens before the direction is tested.
        {R"({"netflow_enable": true, "netflow_direction": 2})", opened, 1, -1,
         "bad type for string value netflow_direction (8)"},
    };
    for (const Case &c : cases) {
        auto json = parse(c.json);
        Frame frame;
        auto r = pointed(parse_netflow_export, json.get(), frame);
        EXPECT_EQ(r.rc, c.rc) << c.json;
        // A failure can still leave text and a raised level: a bad direction is found after the
        // header, so that row expects the header and level 1, while a bad netflow_enable leaves no
        // text and level 0.
        EXPECT_EQ(r.text, c.text) << c.json;
        // The caller's level rises with the header.
        EXPECT_EQ(frame.level, c.level) << c.json;
        EXPECT_EQ(r.logs, c.log ? std::vector<std::string>{log("parse_netflow_export", c.log)}
                                : std::vector<std::string>{})
            << c.json;
    }
}

TEST(Tracking, LevelRuleAndLine)
{
    auto json = parse(R"({"track-id": 5})");
    Frame frame;
    auto r = pointed(parse_tracking, json.get(), frame);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, kHeaderLine + "1 shutdown track 5\n");
    EXPECT_EQ(frame.level, 1);
    // An open block at level 0 moves the caller's level to 1 even when nothing is printed.
    auto empty = parse("{}");
    // The fields are level 0, is_printed 1 and outer 0: a block whose header is out but whose
    // caller still stands at level 0.
    Frame open{0, 1, 0};
    r = pointed(parse_tracking, empty.get(), open);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(open.level, 1);
    // An integer all the same: a text is its wrong type, not 0.
    auto text = parse(R"({"track-id": "7"})");
    Frame fresh;
    r = pointed(parse_tracking, text.get(), fresh);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_tracking", "bad type for integer value track-id (16)")});
    r = pointed(parse_tracking, nullptr, fresh);
    expect_missing(r, "iface_json");
    fresh = {};
    r = pointed(parse_tracking, json.get(), fresh, 1, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("parse_tracking")});
}

// This printer takes no header and no frame: its lines carry the level passed in, 2 or 1 here.
// They come as limit, mode, action, the reverse of this document's order.
TEST(PortSecurity, KeyTable)
{
    auto json = parse(R"({"unknown-sa-action": "drop", "mode": "max-addresses", "learnt-mac-limit": 10})");
    auto r = run([&](config_print_cb cb, void *cookie) { return parse_interfaces_port_security(2, json.get(), cb, cookie); });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "2 port-security max 10\n2 port-security mode max-addresses\n2 port-security unknown-sa-action drop\n");
    auto mode = parse(R"({"mode": "lock"})");
    r = run([&](config_print_cb cb, void *cookie) { return parse_interfaces_port_security(1, mode.get(), cb, cookie); });
    EXPECT_EQ(r.text, "1 port-security mode lock\n");
    struct Case {
        const char *json, *log;
    } cases[] = {
        {R"({"mode": 1})", "bad type for string value mode (8)"},
        {R"({"learnt-mac-limit": "1"})", "bad type for integer value learnt-mac-limit (16)"},
        {R"({"unknown-sa-action": false})", "bad type for string value unknown-sa-action (1)"},
    };
    for (const Case &c : cases) {
        auto bad = parse(c.json);
        r = run([&](config_print_cb cb, void *cookie) { return parse_interfaces_port_security(1, bad.get(), cb, cookie); });
        EXPECT_EQ(r.rc, -1) << c.json;
        EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_interfaces_port_security", c.log)}) << c.json;
    }
    r = run([&](config_print_cb cb, void *cookie) { return parse_interfaces_port_security(1, json.get(), cb, cookie); },
            0, 1);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.text, "1 port-security max 10\n");
}

TEST(RipInterfaces, PassiveList)
{
    // The last argument is put before the key that is looked up: "" reads is_rip_passive and
    // "ipv6_" reads ipv6_is_rip_passive. Only JSON true lists an interface, so the third one, with
    // 1 under the plain key, is missing from the first list and alone in the second.
    auto json = parse(R"({"ifaces": {"gigabitethernet 1/0/1": {"is_rip_passive": true},
                                     "gigabitethernet 1/0/2": {"is_rip_passive": false},
                                     "gigabitethernet 1/0/3": {"ipv6_is_rip_passive": true, "is_rip_passive": 1},
                                     "loopback 1": {"is_rip_passive": true}}})");
    auto r = run([&](config_print_cb cb, void *cookie) { return parse_rip_interfaces(1, json.get(), cb, cookie, ""); });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "1 passive-interface gigabitethernet 1/0/1\n1 passive-interface loopback 1\n");
    r = run([&](config_print_cb cb, void *cookie) { return parse_rip_interfaces(2, json.get(), cb, cookie, "ipv6_"); });
    EXPECT_EQ(r.text, "2 passive-interface gigabitethernet 1/0/3\n");
    auto none = parse("{}");
    r = run([&](config_print_cb cb, void *cookie) { return parse_rip_interfaces(1, none.get(), cb, cookie, ""); });
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
    // A member that is no object ends the walk without a line of its own.
    auto bad = parse(R"({"ifaces": {"gigabitethernet 1/0/1": {"is_rip_passive": true}, "x": 1}})");
    r = run([&](config_print_cb cb, void *cookie) { return parse_rip_interfaces(1, bad.get(), cb, cookie, ""); });
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "1 passive-interface gigabitethernet 1/0/1\n");
    EXPECT_TRUE(r.logs.empty());
    // The root of a document has no key, so the name in the log line is empty and two spaces stand
    // before the type.
    auto array = parse("[]");
    r = run([&](config_print_cb cb, void *cookie) { return parse_rip_interfaces(1, array.get(), cb, cookie, ""); });
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.logs, std::vector<std::string>{log("parse_rip_interfaces", "bad type for object value  (32)")});
    r = run([&](config_print_cb cb, void *cookie) { return parse_rip_interfaces(1, json.get(), cb, cookie, ""); }, 1, 2);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(logs_of(r), std::vector<std::string>{print_error("parse_rip_interfaces")});
}

TEST(EmptyInterface, Answers)
{
    // The result is 0 for an interface that counts as empty and -1 otherwise. The
    // vlan-subinterfaces member alone does not make it non-empty, but any other member shown here
    // does, also beside that one.
    struct Case {
        const char *json;
        int result;
    } cases[] = {
        {"{}", 0},
        {R"({"vlan-subinterfaces": {}})", 0},
        {R"({"vlan-subinterfaces": {}, "description": "d"})", -1},
        {R"({"description": "d"})", -1},
    };
    for (const Case &c : cases) {
        auto json = parse(c.json);
        EXPECT_EQ(empty_interface(json.get()), c.result) << c.json;
    }
    // A missing interface counts as empty, so a caller cannot tell it from an empty object by this
    // result.
    EXPECT_EQ(empty_interface(nullptr), 0);
}
