// The PPTP, L2TP and PPPoE client tunnels: their rows, the categories that
// print single rows, their PPP users found in "ppp-users" by owner, failures.
#include "tunnels/tunnels_support.h"

using namespace tunnels_test;

namespace {

// The three adapters fix the trailing arguments at zero, two for PPTP and L2TP and one for PPPoE.
// Printers with different parameter lists thus share the signature of Direct and can stand in one
// table or be handed to expect_direct.
int pptp_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_pptp_tunnel(level, t, cb, cookie, root, category, 0, 0);
}

int l2tp_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_l2tp_tunnel(level, t, cb, cookie, root, category, 0, 0);
}

int pppoe_direct(int level, const cJSON *t, config_print_cb cb, void *cookie, const cJSON *root, int category)
{
    return parse_pppoe_tunnel(level, t, cb, cookie, root, category, 0);
}

// Builds one member of "ppp-users" as raw JSON text. Nothing is escaped, and the password must be
// a complete JSON value, since it is pasted in as it stands: user("pptp-client 1 bob") gives
// "pptp-client 1 bob": {"password": {"type": "aes", "password": "0F"}}. The failure cases pass a
// damaged password object instead of the default.
std::string user(const char *key, const char *password = R"({"type": "aes", "password": "0F"})")
{
    return std::string("\"") + key + R"(": {"password": )" + password + "}";
}

// Rows both twins share, the L2TP rows, and the document's users: tunnel 2's
// alice, then tunnel 1's bob and carol, then tunnel 10's dave.
const std::string kClient = R"({"vrf-instance": "isp", "security-zone": "wan", "firewall_disable": false,
  "authentication": {"chap": true}, "description": "uplink", "load-average": 3, "history-statistic": true,
  "mtu": 1460, "ppp-timeout-keepalive": 10, "ppp-failure-count": 5, "remote-address": "203.0.113.1",
  "mppe-enable": true, "ignore-default-route": false, "ignore-nameserver": true,
  "ipsec-authentication-method": "psk", "ipsec-authentication-psk": {"type": "aes", "password": "9A"},
  "ipsec-ike-rekey": 1, "ike-proposals": {"ike1": {}, "ike2": {}}, "ipsec-proposals": {"esp1": {}}, "port": 1701,
  "enable": true, "qos": {"enable": true}, "wan": {"enable": true}})";
// A bare member without outer braces, so a document has to join it to its neighbour with a comma.
// Because alice of tunnel 2 comes first, a lookup that ignored the tunnel number would print her
// for "pptp 1" instead of bob.
const std::string kUsers = R"("ppp-users": {)" + user("pptp-client 2 alice") + ", " + user("pptp-client 1 bob") +
                           ", " + user("pptp-client 1 carol") + ", " + user("pptp-client 10 dave") + ", " +
                           user("l2tp-client 1 erin") + "}";
const std::string kIp = R"("ip-interfaces": {"ifaces": {"pptp 1": {"mpls": {}}}})";

// The rows common to both twins in printing order. The username row falls between the failure
// count and the remote address, so it comes in as "between"; "after" takes the rows in which the
// twins differ. Both must be complete lines ending in a newline, or be empty.
std::string shared_lines(const char *between, const char *after)
{
    return std::string("1 ip vrf forwarding isp\n1 security-zone wan\n1 no ip firewall disable\n"
                       "1 authentication method chap\n1 description \"uplink\"\n1 load-average 3\n"
                       "1 history statistics\n1 mtu 1460\n1 ppp timeout keepalive 10\n1 ppp failure-count 5\n") +
           between + "1 remote address 203.0.113.1\n" + after;
}

}  // namespace

// Both printers get the same kClient object, which also holds keys that one of them ignores. The
// expected texts thus pin what is left out as well: PPTP writes no ipsec or port row, and L2TP
// writes no encryption row although "mppe-enable" is set.
TEST(PptpL2tp, TwinsRowsAndTheirUser)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string pptp = block(
        "pptp 1", shared_lines("1 username bob password aes encrypted 0F\n",
                               "1 encryption mppe\n1 no ignore default-route\n1 ignore nameserver\n1 enable\n"
                               "1 qos enable\n1 wan load-balance enable\n"));
    // "ipsec-ike-rekey" is the number 1, not a JSON true, and gives the "no" form of its row.
    // "ike-proposals" has two members and gives two rows, one for each key.
    const std::string l2tp = block(
        "l2tp 1", shared_lines("1 username erin password aes encrypted 0F\n",
                               "1 no ignore default-route\n1 ignore nameserver\n1 ipsec authentication method psk\n"
                               "1 ipsec authentication pre-shared-key aes encrypted 9A\n"
                               "1 no ipsec ike rekey enable\n1 ipsec ike proposal ike1\n1 ipsec ike proposal ike2\n"
                               "1 ipsec proposal esp1\n1 port 1701\n1 enable\n1 qos enable\n"
                               "1 wan load-balance enable\n"));
    // An empty string means that nothing may be printed, not even the tunnel header and "exit".
    // The narrow categories still expect the header and "exit" around their rows, which is what
    // block() stands for here.
    const struct {
        int category;
        std::string pptp, l2tp;
    } cases[] = {
        {CATEGORY_ALL, pptp, l2tp},
        {CATEGORY_TUNNELS_PPTP, pptp, ""},
        {CATEGORY_TUNNELS_L2TP, "", l2tp},
        {CATEGORY_VRF, block("pptp 1", "1 ip vrf forwarding isp\n"), block("l2tp 1", "1 ip vrf forwarding isp\n")},
        {CATEGORY_SECURITY, block("pptp 1", "1 security-zone wan\n1 no ip firewall disable\n"),
         block("l2tp 1", "1 security-zone wan\n1 no ip firewall disable\n")},
        {CATEGORY_QOS, block("pptp 1", "1 qos enable\n"), block("l2tp 1", "1 qos enable\n")},
        {CATEGORY_MULTIWAN, block("pptp 1", "1 wan load-balance enable\n"),
         block("l2tp 1", "1 wan load-balance enable\n")},
    };
    // The document is parsed anew for each category. root has to stay alive through the inner
    // loop, because the nodes in twins point into its tree.
    for (const auto &c : cases) {
        auto root = parse(R"({"tunnels": {"pptps": {"pptp 1": )" + kClient + R"(}, "l2tps": {"l2tp 1": )" + kClient +
                          "}}, " + kUsers + "}");
        const cJSON *tunnels = cJSON_GetObjectItem(root.get(), "tunnels");
        // text is a reference into the current case, so this table must not outlive the loop pass
        // that builds it.
        const struct {
            Direct print;
            const cJSON *node;
            const std::string &text;
        } twins[] = {{pptp_direct, cJSON_GetObjectItem(tunnels, "pptps")->child, c.pptp},
                     {l2tp_direct, cJSON_GetObjectItem(tunnels, "l2tps")->child, c.l2tp}};
        // The whole root goes along with the tunnel node because the users are not inside the
        // tunnel: the printer has to find them in "ppp-users" at the top of the document.
        for (const auto &[print, node, text] : twins) {
            // The direct call prints every category it is given; the whole categories of the other twin print nothing.
            const test::Result r = switching_test::call(
                [&](config_print_cb cb, void *cookie) { return print(0, node, cb, cookie, root.get(), c.category); });
            EXPECT_EQ(r.rc, 0) << c.category;
            EXPECT_EQ(r.text, text) << c.category << " " << node->string;
        }
    }
}

// Covers how a PPTP or L2TP client picks its user: the first member whose key names its tunnel
// wins and the walk ends there. That is why a wrong member behind the user does no harm, while the
// same member in front of it fails the tunnel.
TEST(PptpL2tp, UserLookup)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // The one row of its own follows the username row, so the expected text also shows that a
    // missing user leaves the rest of the block in place.
    const std::string tunnel = R"("pptp 1": {"remote-address": "203.0.113.1"})";
    // Nine characters longer than what is kept: of the 40 only the first 31 are expected in the
    // username row, and the cut is no error.
    const std::string long_name(40, 'n');
    // users is the text of a whole "ppp-users" member, or empty for a document without one. In the
    // second case "pptp-client 10 dave" begins with "pptp-client 1", so comparing the beginning of
    // the key alone would wrongly give dave to tunnel 1.
    const struct {
        const char *name;
        std::string users;
        std::string lines;
    } cases[] = {
        {"no ppp-users", "", "1 remote address 203.0.113.1\n"},
        {"another tunnel's user only", R"("ppp-users": {)" + user("pptp-client 10 dave") + "}",
         "1 remote address 203.0.113.1\n"},
        {"the first of two", kUsers, "1 username bob password aes encrypted 0F\n1 remote address 203.0.113.1\n"},
        {"a name cut at 31 characters", R"("ppp-users": {)" + user(("pptp-client 1 " + long_name).c_str()) + "}",
         "1 username " + long_name.substr(0, 31) + " password aes encrypted 0F\n1 remote address 203.0.113.1\n"},
        {"a wrong member after the user is never visited",
         R"("ppp-users": {)" + user("pptp-client 1 bob") + R"(, "x": 5})",
         "1 username bob password aes encrypted 0F\n1 remote address 203.0.113.1\n"},
    };
    // These cases run a whole conversion rather than one printer. The c_str() pointer belongs to a
    // temporary that lives until the end of the full expression, so it is valid during the call
    // but must not be stored.
    for (const auto &c : cases)
        switching_test::expect_texts(
            {{c.name, doc("pptps", tunnel, c.users), section(block("pptp 1", c.lines)).c_str()}});
    // The line that follows the printer's own message when a PPTP tunnel fails inside a
    // conversion.
    const std::string failed = in_tunnels("can't parse pptp tunnel");
    // Each case lists the document, the log lines in order and the text printed before the
    // failure. The tunnel header stands in every text because it is written before the faulty
    // value is read. The number in a "bad type" message is the cJSON type found: 8 for a number,
    // 16 for a string. A newline inside a message is part of the compared text.
    expect_failures({
        {"ppp-users no object", doc("pptps", tunnel, R"("ppp-users": 1)"),
         {log_line("parse_pptp_tunnel", "bad type for object value ppp-users (8)"), failed}, "0 tunnel pptp 1\n"},
        {"a wrong member before the user",
         doc("pptps", tunnel, R"("ppp-users": {"x": 5, )" + user("pptp-client 1 b") + "}"),
         {log_line("parse_pptp_tunnel", "bad type for object value x (8)"), failed}, "0 tunnel pptp 1\n"},
        {"a user without its password type",
         doc("pptps", tunnel, R"("ppp-users": {)" + user("pptp-client 1 b", R"({"password": "1"})") + "}"),
         {log_line("parse_pptp_tunnel", "can't parse pptp user\n"), failed}, "0 tunnel pptp 1\n"},
        {"a PPTP key of another kind", doc("pptps", R"("l2tp 1": {})", kUsers),
         {log_line("parse_pptp_tunnel", "can't parse pptp identificator\n"), failed}, "0 tunnel l2tp 1\n"},
        {"an L2TP user without password", doc("l2tps", R"("l2tp 3": {})", R"("ppp-users": {"l2tp-client 3 z": {}})"),
         {log_line("parse_l2tp_tunnel", "can't parse l2tp user\n"), in_tunnels("can't parse l2tp tunnel")},
         "0 tunnel l2tp 3\n"},
        {"an integer row of another type", doc("pptps", R"("pptp 1": {"ppp-failure-count": "5"})"),
         {log_line("parse_pptp_tunnel", "bad type for integer value ppp-failure-count (16)"), failed},
         "0 tunnel pptp 1\n"},
    });
    // Without "ppp-users" the key is not read for a number.
    switching_test::expect_texts({{"no users", doc("pptps", R"("l2tp 1": {})"), "0 tunnel l2tp 1\n0 exit\n0 \n"}});
    // A pre-shared key with its type alone prints nothing; the zone categories without a zone nothing at all.
    expect_direct(l2tp_direct, doc("l2tps", R"("l2tp 1": {"ipsec-authentication-psk": {"type": "aes"}})"),
                  {{CATEGORY_ALL, "0 tunnel l2tp 1\n0 exit\n"}, {CATEGORY_SECURITY_ZONES, ""}});
}

// PPPoE differs from the twins above in its users: the walk goes on to the end of "ppp-users" and
// prints a row for each match, so bob and carol both appear.
TEST(Pppoe, RowsByCategoryAndUsers)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    // Some values are chosen for their odd type or their "no" form: "ignore-nameserver" is the
    // string "x" and gives "no ignore nameserver" instead of a type failure, and the false
    // "history-statistic" and "mppe-enable" give negated rows rather than none.
    const std::string tunnel = R"("pppoe 1": {"vrf-instance": "isp", "authentication": {"pap": true},
      "interface": "gigabitethernet 1/0/1", "description": "dsl", "load-average": 2, "history-statistic": false,
      "mtu": 1492, "ppp-timeout-keepalive": 20, "ppp-failure-count": 3, "security-zone": "wan",
      "firewall_disable": true, "netflow_enable": true, "sflow_enable": true, "ignore-default-route": true,
      "ignore-nameserver": "x", "mppe-enable": false, "enable": true, "qos": {"enable": false},
      "wan": {"enable": true}})";
    // A key of the prefix alone names no user.
    const std::string users = R"("ppp-users": {)" + user("pppoe-client 1 bob") + ", " + user("pppoe-client 2 x") +
                              ", " + user("pppoe-client 1 carol") + ", " + user("pppoe-client 10 dave") + ", " +
                              user("pppoe-client 1 ") + "}";
    // Tunnel 1 gets bob and carol in document order although tunnel 2's user stands between them.
    // The user of tunnel 10 is left out, and so is the key that ends right after "pppoe-client 1
    // ".
    const std::string whole = block(
        "pppoe 1", "1 ip vrf forwarding isp\n1 authentication method pap\n1 interface gigabitethernet 1/0/1\n"
                   "1 description \"dsl\"\n1 load-average 2\n1 no history statistics\n1 mtu 1492\n"
                   "1 ppp timeout keepalive 20\n1 ppp failure-count 3\n1 security-zone wan\n1 ip firewall disable\n"
                   "1 ip netflow export\n1 ip sflow export\n1 ignore default-route\n1 no ignore nameserver\n"
                   "1 username bob password aes encrypted 0F\n1 username carol password aes encrypted 0F\n"
                   "1 no encryption mppe\n1 enable\n1 no qos enable\n"
                   "1 wan load-balance enable\n");
    // A row can belong to several categories: the security zone row is expected under both
    // CATEGORY_SECURITY and CATEGORY_SECURITY_ZONES, and the netflow and sflow rows under
    // CATEGORY_SECURITY and their own category. A category without a matching row, here
    // CATEGORY_MPLS, prints no header either.
    expect_direct(pppoe_direct, doc("pppoes", tunnel, users),
                  {
                      {CATEGORY_ALL, whole.c_str()},
                      {CATEGORY_TUNNELS_PPPOE, whole.c_str()},
                      {CATEGORY_VRF, "0 tunnel pppoe 1\n1 ip vrf forwarding isp\n0 exit\n"},
                      {CATEGORY_SECURITY, "0 tunnel pppoe 1\n1 security-zone wan\n1 ip firewall disable\n"
                                          "1 ip netflow export\n1 ip sflow export\n0 exit\n"},
                      {CATEGORY_SECURITY_ZONES, "0 tunnel pppoe 1\n1 security-zone wan\n0 exit\n"},
                      {CATEGORY_NETFLOW, "0 tunnel pppoe 1\n1 ip netflow export\n0 exit\n"},
                      {CATEGORY_SFLOW, "0 tunnel pppoe 1\n1 ip sflow export\n0 exit\n"},
                      {CATEGORY_QOS, "0 tunnel pppoe 1\n1 no qos enable\n0 exit\n"},
                      {CATEGORY_MULTIWAN, "0 tunnel pppoe 1\n1 wan load-balance enable\n0 exit\n"},
                      {CATEGORY_MPLS, ""},
                  });
    // The row's keyword depends on the value of "interface": "gre 5" gives "tunnel gre 5", whereas
    // "gigabitethernet 1/0/1" above gives "interface gigabitethernet 1/0/1".
    expect_direct(pppoe_direct, doc("pppoes", R"("pppoe 1": {"interface": "gre 5"})"),
                  {{CATEGORY_ALL, "0 tunnel pppoe 1\n1 tunnel gre 5\n0 exit\n"}});
    // With the variable empty the sflow row is no longer printed, and with it goes the whole block
    // of CATEGORY_SFLOW. This has to come after the table above, which expects that row.
    test::Env none("TARNIX_FEATURES", "");
    expect_direct(pppoe_direct, doc("pppoes", R"("pppoe 1": {"sflow_enable": true})"), {{CATEGORY_SFLOW, ""}});
}

// Every case fails after the header is out, so the printed text stays the same and the log lines
// tell the cases apart.
TEST(Pppoe, Failures)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    const std::string failed = in_tunnels("can't parse pppoe tunnel");
    auto pppoe_log = [](const std::string &message) { return log_line("parse_pppoe_tunnel", message); };
    // An empty tunnel has no rows of its own that could fail, so in the cases that use it the
    // failure must come from "ppp-users".
    const std::string tunnel = R"("pppoe 1": {})";
    // The messages separate the stages of reading a user: a key with a word too many, no
    // "password" member, a "password" that is no object, and one that lacks a part. The key "e1 1
    // x" belongs to no PPPoE tunnel, yet its value 3 fails tunnel 1, because the type of a member
    // is checked even when its owner is another. An array is reported as cJSON type 32.
    expect_failures({
        {"enable no boolean", doc("pppoes", R"("pppoe 1": {"enable": "yes"})"),
         {pppoe_log("bad type for boolean value enable (16)"), failed}, "0 tunnel pppoe 1\n"},
        {"user name of two words",
         doc("pppoes", tunnel, R"("ppp-users": {)" + user("pppoe-client 1 a password") + "}"),
         {pppoe_log("bad key 'pppoe-client 1 a password' in 'ppp-users' object"), failed}, "0 tunnel pppoe 1\n"},
        {"user without password", doc("pppoes", tunnel, R"("ppp-users": {"pppoe-client 1 a": {}})"),
         {pppoe_log("can't parse pppoe user\n"), failed}, "0 tunnel pppoe 1\n"},
        {"password no object", doc("pppoes", tunnel, R"("ppp-users": {"pppoe-client 1 a": {"password": 1}})"),
         {pppoe_log("bad type for object value password (8)"), failed}, "0 tunnel pppoe 1\n"},
        {"password half",
         doc("pppoes", tunnel, R"("ppp-users": {)" + user("pppoe-client 1 a", R"({"type": "x"})") + "}"),
         {pppoe_log("can't parse pppoe user password\n"), failed}, "0 tunnel pppoe 1\n"},
        {"password type no string",
         doc("pppoes", tunnel, R"("ppp-users": {)" + user("pppoe-client 1 a", R"({"type": 1, "password": "x"})") + "}"),
         {pppoe_log("bad type for string value type (8)"), failed}, "0 tunnel pppoe 1\n"},
        {"a member of another tunnel no object", doc("pppoes", tunnel, R"("ppp-users": {"e1 1 x": 3})"),
         {pppoe_log("bad type for object value e1 1 x (8)"), failed}, "0 tunnel pppoe 1\n"},
        {"authentication no object", doc("pppoes", R"("pppoe 1": {"authentication": []})"),
         {pppoe_log("bad type for object value authentication (32)"), failed}, "0 tunnel pppoe 1\n"},
    });
}

// Runs one document with all three kinds of client. kUsers holds no "pppoe-client" key, so the
// PPPoE tunnel is walked without finding a user, while "pptp 1" finds bob and "l2tp 1" finds erin.
TEST(PppClients, StopAndFailureAnswers)
{
    test::Env features("TARNIX_FEATURES", nullptr);
    expect_answers(R"({"tunnels": {"pptps": {"pptp 1": )" + kClient + R"(}, "l2tps": {"l2tp 1": )" + kClient +
                   R"(}, "pppoes": {"pppoe 1": )" + kClient + "}}, " + kUsers + "}");
}

namespace {

// The users of six tunnels interleaved in one section: owners that begin one
// another ("pppoe-client 1", "pppoe-client 10", "pppoe-client 100"), a key of
// an owner alone, a user of another kind of owner, and room for a member of
// the wrong type at the start and after tunnel 1's first PPTP user.
std::string many_tunnels(const std::string &start, const std::string &middle)
{
    // start and middle are pasted directly before another member, so each must be empty or end
    // with a comma. The tunnels are listed as "pppoe 1", "pppoe 10", "pppoe 2", which lets the
    // expected output show that order rather than the numeric one.
    return R"({"tunnels": {"pptps": {"pptp 1": {}, "pptp 10": {}}, "pppoes": {"pppoe 1": {}, "pppoe 10": {},
        "pppoe 2": {}}, "l2tps": {"l2tp 1": {}}}, "ppp-users": {)" +
           start + user("pppoe-client 10 a") + ", " + user("pptp-client 10 p10") + ", " + user("pppoe-client 1 b") +
           ", " + user("pppoe-client 1") + ", " + user("l2tp-client 1 l1") + ", " + user("pptp-client 1 p1") + ", " +
           middle + user("pppoe-client 2 c") + ", " + user("pppoe-client 10 d") + ", " + user("pppoe-client 1 e") +
           ", " + user("pptp-client 1 p1b") + ", " + user("pppoe-client 100 f") + ", " + user("e1 1 g") + "}}";
}

// The expected username rows in the order of the names: {"b", "e"} gives one row for b, then one
// for e. The password part matches the default of user(), so the helper does not fit users built
// with another password.
std::string user_lines(std::initializer_list<const char *> names)
{
    std::string text;
    for (const char *name : names)
        text += std::string("1 username ") + name + " password aes encrypted 0F\n";
    return text;
}

// One tunnel printer called on its own: what it prints and logs.
struct TunnelCall {
    Direct print;
    // kind is the member of "tunnels" to look in, such as "pppoes"; key is the tunnel inside it,
    // such as "pppoe 10".
    const char *kind, *key;
    int rc;
    // For a failing call this is the part printed before the failure, which includes users already
    // found.
    std::string text;
    // Holds the printer's own message alone. The "can't parse ... tunnel" line of a conversion is
    // not expected from a direct call.
    std::vector<std::string> logs;
};

}  // namespace

// Every tunnel finds its own users in document order (the PPTP and L2TP
// clients their first), and a member of the wrong type fails the tunnel whose
// walk reaches it, after the users before it: through the dispatcher, which
// asks for one tunnel after another in one conversion, and called on its own.
TEST(PppClients, UsersOfManyTunnelsInOneSection)
{
    // p1b also belongs to tunnel 1 but is not expected, since a PPTP client stops at its first
    // user, p1.
    const std::string pptp = block("pptp 1", user_lines({"p1"})) + block("pptp 10", user_lines({"p10"}));
    // b and e lie apart, with users of tunnels 10 and 2 between them. The key "pppoe-client 1"
    // without a name gives no row, and neither "pppoe-client 10" nor "pppoe-client 100" counts as
    // tunnel 1.
    const std::string pppoe_1 = block("pppoe 1", user_lines({"b", "e"}));
    const std::string pppoe_2 = block("pppoe 2", user_lines({"c"}));
    const std::string pppoe_10 = block("pppoe 10", user_lines({"a", "d"}));
    const std::string l2tp = block("l2tp 1", user_lines({"l1"}));
    // The trailing comma lets this text be put in front of another member.
    const std::string bad = R"("x": 5, )";
    // The same member x is reported under the name of whichever printer reaches it, hence one
    // expected line for PPPoE and one for PPTP.
    const std::string pppoe_bad = log_line("parse_pppoe_tunnel", "bad type for object value x (8)");
    const std::string pptp_bad = log_line("parse_pptp_tunnel", "bad type for object value x (8)");

    const std::string json = many_tunnels("", "");
    switching_test::expect_texts({{"every member an object", json,
                                   section(pptp + pppoe_1 + pppoe_10 + pppoe_2 + l2tp).c_str()}});
    // With x behind p1, both PPTP tunnels find their users before it and print complete blocks.
    // "pppoe 1" prints b, walks on, meets x and ends the conversion, so e and the later tunnels
    // are missing. With x in front, "pptp 1" fails right after its header.
    expect_failures({
        {"a wrong member after tunnel 1's PPTP user", many_tunnels("", bad),
         {pppoe_bad, in_tunnels("can't parse pppoe tunnel")},
         (pptp + "0 tunnel pppoe 1\n" + user_lines({"b"})).c_str()},
        {"a wrong member first", many_tunnels(bad, ""), {pptp_bad, in_tunnels("can't parse pptp tunnel")},
         "0 tunnel pptp 1\n"},
    });

    // The calls of a case run one after another on the same parsed document, in an order other
    // than that of the tunnels. In the second case "pppoe 10" has printed a when it meets x,
    // "pppoe 2" meets x before its user c, and the calls after these two failures must still
    // succeed, because p1 and l1 stand before x.
    const struct {
        std::string json;
        std::vector<TunnelCall> calls;
    } cases[] = {
        {json,
         {{pptp_direct, "pptps", "pptp 10", 0, block("pptp 10", user_lines({"p10"})), {}},
          {pppoe_direct, "pppoes", "pppoe 10", 0, pppoe_10, {}},
          {pppoe_direct, "pppoes", "pppoe 1", 0, pppoe_1, {}},
          {l2tp_direct, "l2tps", "l2tp 1", 0, l2tp, {}}}},
        {many_tunnels("", bad),
         {{pppoe_direct, "pppoes", "pppoe 10", -1, "0 tunnel pppoe 10\n" + user_lines({"a"}), {pppoe_bad}},
          {pppoe_direct, "pppoes", "pppoe 2", -1, "0 tunnel pppoe 2\n", {pppoe_bad}},
          {pptp_direct, "pptps", "pptp 1", 0, block("pptp 1", user_lines({"p1"})), {}},
          {l2tp_direct, "l2tps", "l2tp 1", 0, l2tp, {}}}},
    };
    // Parsing once per case is what makes the calls share a document; a parse inside the inner
    // loop would no longer show that one call leaves the next undisturbed.
    for (const auto &c : cases) {
        auto root = parse(c.json);
        const cJSON *tunnels = cJSON_GetObjectItem(root.get(), "tunnels");
        for (const TunnelCall &t : c.calls) {
            const cJSON *node = cJSON_GetObjectItem(cJSON_GetObjectItem(tunnels, t.kind), t.key);
            const test::Result r = switching_test::call(
                [&](config_print_cb cb, void *cookie) { return t.print(0, node, cb, cookie, root.get(), 0); });
            EXPECT_EQ(r.rc, t.rc) << t.key;
            EXPECT_EQ(r.text, t.text) << t.key;
            EXPECT_EQ(r.logs, t.logs) << t.key;
        }
    }

    // The next conversion reads its own document's users, not those of the one before.
    std::string renamed = json;
    // Both texts have 10 characters, so the document keeps its length and layout and differs in
    // one user name. The new text does not contain the one searched for, so the loop ends.
    for (size_t at; (at = renamed.find("client 1 b")) != std::string::npos;)
        renamed.replace(at, 10, "client 1 z");
    // Tunnel 1 must now print z and e. Printing b here would mean that users were kept from the
    // earlier conversion of an almost identical document.
    switching_test::expect_texts({{"the users of the next document", renamed,
                                   section(pptp + block("pppoe 1", user_lines({"z", "e"})) + pppoe_10 + pppoe_2 +
                                           l2tp)
                                       .c_str()}});
}
