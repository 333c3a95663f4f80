// How the typed readers and the key rows find a member: cJSON's own lookup,
// the first member whose key equals the wanted one with letter case ignored.
#include <gtest/gtest.h>

#include <string>

#include "support/capture.h"

namespace {

std::string port(const std::string &members)
{
    return R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {)" + members + "}}}}";
}

std::string block(const std::string &lines)
{
    return "0 interface gigabitethernet 1/0/1\n" + lines + "0 exit\n0 \n";
}

}  // namespace

TEST(Readers, TheFirstKeyEqualWithCaseIgnoredIsTheMember)
{
    struct Case {
        const char *members;
        const char *lines;
    };
    const Case cases[] = {
        {R"("MTU": 1400, "mtu": 1500)", "1 mtu 1400\n"},
        {R"("mtu": 1500, "MTU": 1400)", "1 mtu 1500\n"},
        {R"("Description": "up", "description": "down")", "1 description \"up\"\n"},
        {R"("ShutDown": true)", "1 shutdown\n"},
        {R"("History-Statistic": false)", "1 no history statistics\n"},
        // Only whole keys match: neither a prefix nor a longer key, nor a letter outside ASCII.
        {R"("mt": 1, "mtux": 2, "mt\u00fc": 3, "mtu": 1500)", "1 mtu 1500\n"},
    };
    for (const Case &c : cases) {
        auto r = test::convert(port(c.members));
        EXPECT_EQ(r.rc, 0) << c.members;
        EXPECT_EQ(r.text, block(c.lines)) << c.members;
        EXPECT_TRUE(r.logs.empty()) << c.members;
    }
}

TEST(Readers, AMemberOfTheWrongTypeFoundByAnotherCaseIsABadType)
{
    auto r = test::convert(port(R"("DESCRIPTION": 5)"));
    EXPECT_EQ(r.rc, -1);
    ASSERT_FALSE(r.logs.empty());
    EXPECT_EQ(r.logs[0], "%TARNIX-W-ERR: <parse_phy_iface> bad type for string value DESCRIPTION (8)");
}

// cJSON truncates a fraction and clamps a number outside 32 bits into its
// integer value, and gives 0 for any other type: every integer reader, also
// of a row that its table reads without a test of its own, refuses what is
// no whole 32-bit number as its key's wrong type, and prints nothing for it.
TEST(Readers, EveryIntegerReaderRefusesWhatIsNoWhole32BitNumber)
{
    struct Reader {
        const char *name;
        std::string before, after;  // the document around the value
        const char *func, *key;
        std::string printed_first;                // the text printed before the value is read
        std::string (*text)(const std::string &);  // the text of a valid number, as printed
    };
    static const std::string loopback = "0 interface loopback 1\n";
    static const std::string acl = "0 ip access-list extended a\n1 rule 10\n";
    const Reader readers[] = {
        {"typed row", R"({"interfaces": {"loopbacks": {"loopback 1": {"load-average": )", "}}}}",
         "print_loopback_iface", "load-average", loopback,
         [](const std::string &n) { return loopback + "1 load-average " + n + "\n0 exit\n0 \n"; }},
        {"row without a test", R"({"interfaces": {"ports": {"gigabitethernet 1/0/1": {"mtu": )", "}}}}",
         "parse_phy_iface", "mtu", "", [](const std::string &n) { return block("1 mtu " + n + "\n"); }},
        {"number read directly", R"({"interfaces": {"lacp-system-priority": )", "}}",
         "parse_json_config_by_categorie", "lacp-system-priority", "",
         [](const std::string &n) { return "0 lacp system-priority " + n + "\n0 \n"; }},
        {"security reader",
         R"({"access-lists": {"a": {}}, "access-list-entries": {"a 10": {"match": {"source-port-range": {)"
         R"("end_port": 1, "start_port": )",
         "}}}}}", "parse_acl_rule_match", "start_port", acl,
         [](const std::string &n) {
             // Port 0 stands for any port.
             return acl + "2 match source-port " + (n == "0" ? "any" : "port-range " + n + "-1") +
                    "\n1 exit\n0 exit\n0 \n";
         }},
        {"services reader", R"({"syslog": {"number_of_logs": )", "}}", "parse_syslog", "number_of_logs", "",
         [](const std::string &n) { return "0 syslog max-files " + n + "\n0 \n"; }},
    };
    const struct {
        const char *value;
        int type;
    } wrong[] = {{R"("5")", cJSON_String}, {"null", cJSON_NULL},         {"true", cJSON_True},
                 {"1.5", cJSON_Number},   {"-0.5", cJSON_Number},       {"2147483648", cJSON_Number},
                 {"-2147483649", cJSON_Number}, {"1e309", cJSON_Number}, {"-1e309", cJSON_Number}};
    const struct {
        const char *value, *printed;
    } valid[] = {{"-2147483648", "-2147483648"}, {"2147483647", "2147483647"}, {"0", "0"},
                 {"-0", "0"},                    {"12.0", "12"},                {"1e3", "1000"}};
    for (const Reader &reader : readers) {
        for (const auto &w : wrong) {
            const std::string what = std::string(reader.name) + ": " + w.value;
            auto r = test::convert(reader.before + w.value + reader.after);
            EXPECT_EQ(r.rc, -1) << what;
            EXPECT_EQ(r.text, reader.printed_first) << what;
            ASSERT_FALSE(r.logs.empty()) << what;
            EXPECT_EQ(r.logs[0], std::string("%TARNIX-W-ERR: <") + reader.func + "> bad type for integer value " +
                                     reader.key + " (" + std::to_string(w.type) + ")")
                << what;
        }
        for (const auto &v : valid) {
            const std::string what = std::string(reader.name) + ": " + v.value;
            auto r = test::convert(reader.before + v.value + reader.after);
            EXPECT_EQ(r.rc, 0) << what;
            EXPECT_EQ(r.text, reader.text(v.printed)) << what;
            EXPECT_TRUE(r.logs.empty()) << what;
        }
    }
    // The version header's format number, read before anything is printed.
    auto r = test::convert(R"({"version": {"version_format": 1e10, "software": "s", "date": "d", "time": "t"}})", 0,
                           nullptr, 1);
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "");
    ASSERT_FALSE(r.logs.empty());
    EXPECT_EQ(r.logs[0],
              "%TARNIX-W-ERR: <parse_json_config_by_categorie> bad type for integer value version_format (8)");
}
