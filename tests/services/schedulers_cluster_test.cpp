// The schedulers with their dates and days, the configuration archive with
// its closing format, the cluster with its units, and the crypto sync block.
#include <string>
#include <vector>

#include "services/chains_support.h"

using namespace services_test;

namespace {

// Each section here is checked in the same pattern: convert turns a doc() text into lines that are
// compared with a constant, then broken inputs must give an exact chain of log lines plus the text
// printed up to that point. In this input "not a date" is dropped without an error, and "all-day":
// 2 is not true, so friday prints "no all-day".
const std::string kSchedulers = doc("schedulers", R"({
 "work": {"start-date": "08:00:00 1 January 2027", "stop-date": "not a date",
          "days": {"monday": {"all-day": false, "timers": {"08:00-12:00": {}, "13:00-17:00": {}}},
                   "sunday": {"all-day": true}, "friday": {"all-day": 2}}},
 "night": {"stop-date": "23:59:59 31 December 2027"}})");

// Days and timers follow document order, and a timer prints its key alone, its empty object adding
// nothing. Every day and scheduler closes with its own "exit", but one empty line ends the whole
// section, not each scheduler.
const char *const kSchedulersText =
    "0 scheduler work\n"
    "1 start-date 08:00:00 1 January 2027\n"
    "1 periodic monday\n"
    "2 no all-day\n"
    "2 08:00-12:00\n"
    "2 13:00-17:00\n"
    "1 exit\n"
    "1 periodic sunday\n"
    "2 all-day\n"
    "1 exit\n"
    "1 periodic friday\n"
    "2 no all-day\n"
    "1 exit\n"
    "0 exit\n"
    "0 scheduler night\n"
    "1 stop-date 23:59:59 31 December 2027\n"
    "0 exit\n"
    "0 \n";

const std::string kCluster = doc("cluster", R"({
 "cluster-interface": "gigabitethernet 1/0/8", "cluster-master-interface": "gigabitethernet 1/0/7",
 "external-network-interface": "bridge 1", "internal-network-interface": "bridge 2",
 "mgmt-ip-prefix": {"address": "10.9.0.1", "prefix_len": 24},
 "units": {"1": {"mac-address": "00:11:22:33:44:01"}, "2": {}},
 "enable": true, "sync-config-disable": false})");

const char *const kClusterText =
    "0 cluster\n"
    "1 cluster-interface gigabitethernet 1/0/8\n"
    "1 cluster-master-interface gigabitethernet 1/0/7\n"
    "1 external-network-interface bridge 1\n"
    "1 internal-network-interface bridge 2\n"
    "1 management ip prefix 10.9.0.1/24\n"
    "1 unit 1\n"
    "2 mac-address 00:11:22:33:44:01\n"
    "1 exit\n"
    "1 unit 2\n"
    "1 exit\n"
    "1 enable\n"
    "1 no sync config disable\n"
    "0 exit\n"
    "0 \n";

// The formats a callback receives, to see the archive's closing line as one call.
struct Formats {
    // Holds copies, so the formats can be read after the printer has returned.
    std::vector<std::string> formats;
    // Static, so that it fits the plain callback pointer; the object travels through cookie
    // instead. It stores the format unexpanded and ignores the arguments, and its 0 tells the
    // printer to go on.
    static int print(int, void *cookie, const char *format, ...)
    {
        static_cast<Formats *>(cookie)->formats.push_back(format);
        return 0;
    }
};

}  // namespace

TEST(Schedulers, DatesDaysAndTimers)
{
    for (int category : {CATEGORY_ALL, CATEGORY_SCHEDULERS}) {
        const test::Result r = convert(kSchedulers, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kSchedulersText) << category;
        EXPECT_TRUE(r.logs.empty());
    }
    // A date needs at least a time and a day: "08:00:00" is left out silently, while "08:00:00 5"
    // is printed as it stands, without month or year. The scheduler's block appears either way.
    expect_texts({
        {"no scheduler", doc("schedulers", "{}"), ""},
        {"a date without its day", doc("schedulers", R"({"s": {"start-date": "08:00:00"}})"),
         "0 scheduler s\n0 exit\n0 \n"},
        {"a date up to its day", doc("schedulers", R"({"s": {"start-date": "08:00:00 5"}})"),
         "0 scheduler s\n1 start-date 08:00:00 5\n0 exit\n0 \n"},
    });
    EXPECT_EQ(convert(kSchedulers, CATEGORY_SYSTEM).text, "");
    // The section is null in both this call and the last one, and only the cookie differs. The
    // null cookie gives -1, so it is checked before the null section can end the call with 0.
    const test::Result cookie =
        call([](config_print_cb cb, void *) { return parse_schedulers(0, nullptr, cb, nullptr); });
    EXPECT_EQ(cookie.rc, -1);
    ASSERT_EQ(cookie.syslogs.size(), 1u);
    EXPECT_NE(cookie.syslogs[0].find("PTR_IS_NULL: cookie"), std::string::npos);
    EXPECT_EQ(call([](config_print_cb cb, void *c) { return parse_schedulers(0, nullptr, cb, c); }).rc, 0);
}

TEST(Schedulers, FailureChains)
{
    const char *const step = "cJSON_Parse schedulers failed";
    const std::string scheduler = log_line("parse_schedulers", "can't parse scheduler");
    const std::string day = log_line("parse_scheduler", "can't parse scheduler_day");
    const auto in = [](const std::string &body) { return doc("schedulers", body); };
    // Chains run from the innermost printer outwards, and the step's line follows last. The text
    // shows how far printing got: a scheduler that is not an object fails before its header, a bad
    // "days" after "scheduler s", a bad "timers" after "periodic monday". Open blocks get no
    // "exit" on failure. The key 's x' also fails before the header, but inside parse_scheduler,
    // so the caller adds its own line.
    expect_chains(
        {
            {in(R"({"s": 1})"),
             {log_line("parse_schedulers", "unknown subelement type in 'schedulers' object(8)")},
             ""},
            {in(R"({"s": {"days": 1}})"),
             {log_line("parse_scheduler", "unknown subelement type in 'scheduler_days' object(8)"), scheduler},
             "0 scheduler s\n"},
            {in(R"({"s": {"days": {"monday": "x"}}})"),
             {log_line("parse_scheduler", "unknown subelement type in 'scheduler_day' object(16)"), scheduler},
             "0 scheduler s\n"},
            {in(R"({"s": {"days": {"monday": {"timers": []}}}})"),
             {log_line("parse_scheduler_day", "unknown subelement type in 'scheduler_day_timers' object(32)"), day,
              scheduler},
             "0 scheduler s\n1 periodic monday\n"},
            {in(R"({"s": {"days": {"monday": {"timers": {"08:00-09:00": 1}}}}})"),
             {log_line("parse_scheduler_day", "unknown subelement type in 'scheduler_day_timer' object(8)"), day,
              scheduler},
             "0 scheduler s\n1 periodic monday\n"},
            {in(R"({"s": {"start-date": 5}})"),
             {log_line("parse_scheduler", "bad type for string value start-date (8)"), scheduler},
             "0 scheduler s\n"},
            {in(R"({"s x": {}})"),
             {log_line("parse_scheduler", "bad key 's x' in 'schedulers' object"), scheduler},
             ""},
        },
        step);
    // A failed "exit" of a scheduler is its own line only.
    const test::Result exit = convert(doc("schedulers", R"({"s": {}})"), 0, nullptr, 0, 1, 2);
    ASSERT_EQ(exit.logs.size(), 2u);
    EXPECT_TRUE(is_print_error(exit.logs[0], "parse_schedulers")) << exit.logs[0];
    expect_every_answer(kSchedulers, step);
}

TEST(Archive, BlockAndItsClosingLine)
{
    // An empty archive prints nothing, not even its header, unlike an empty crypto-sync below.
    // Several printed words differ from their keys: "auto-save" becomes "auto", "type_backup"
    // becomes "type".
    expect_texts({
        {"every member", doc("archive", R"({"path": "flash:/backup", "time-period": 60, "auto-save": false,
                                            "type_backup": "tftp", "by-commit": true, "count_backup": 5})"),
         "0 archive\n1 path flash:/backup\n1 time-period 60\n1 no auto\n1 type tftp\n1 by-commit\n"
         "1 count-backup 5\n0 exit\n\n"},
        {"only a path", doc("archive", R"({"path": "p"})"), "0 archive\n1 path p\n0 exit\n\n"},
        {"empty", doc("archive", "{}"), ""},
    });
    EXPECT_EQ(convert(doc("archive", R"({"path": "p"})"), CATEGORY_ARCHIVE).text, "0 archive\n1 path p\n0 exit\n\n");
    EXPECT_EQ(convert(doc("archive", R"({"path": "p"})"), CATEGORY_SYSTEM).text, "");
    const Json archive = parse(R"({"path": "p"})");
    // Recording raw formats separates the two line ends seen in "0 exit\n\n": the format brings
    // one itself. Three calls in total (header, path, exit) show that no separate call prints an
    // empty line, as the "0 \n" of other sections does.
    Formats formats;
    EXPECT_EQ(parse_archive(0, archive.get(), Formats::print, &formats), 0);
    EXPECT_EQ(formats.formats.back(), "exit\n");
    EXPECT_EQ(formats.formats.size(), 3u);
    const char *const step = "cJSON_Parse archive failed";
    // Booleans are strict here: 0 is an error, whereas the remote-connect "enable" takes any
    // non-true value as "no". Both checks run after the header, which therefore stays in the text.
    expect_step_failures({
        {doc("archive", R"({"auto-save": 0})"), log_line("parse_archive", "bad type for boolean value auto-save (8)"),
         step, "0 archive\n"},
        {doc("archive", R"({"count_backup": "5"})"),
         log_line("parse_archive", "bad type for integer value count_backup (16)"), step, "0 archive\n"},
    });
    // Four calls, the last one's format holding its own line end.
    const std::string json = doc("archive", R"({"path": "p", "by-commit": false})");
    // Indexed by the call that gets the special answer, and that call's line is included: at 1 the
    // text ends with "path p".
    const char *const upto[] = {"0 archive\n", "0 archive\n1 path p\n", "0 archive\n1 path p\n1 no by-commit\n",
                                "0 archive\n1 path p\n1 no by-commit\n0 exit\n\n"};
    // Answer 1 is a stop: convert returns 1, prints nothing further and logs nothing, even at call
    // 3 where the text is already complete. Answer 2 is a failure: -1, with the printer's error
    // first and the step's line second.
    for (int at = 0; at < 4; ++at) {
        const test::Result stop = convert(json, 0, nullptr, 0, at, 1);
        EXPECT_EQ(stop.rc, 1) << at;
        EXPECT_EQ(stop.text, upto[at]) << at;
        EXPECT_TRUE(stop.logs.empty()) << at;
        const test::Result fail = convert(json, 0, nullptr, 0, at, 2);
        EXPECT_EQ(fail.rc, -1) << at;
        ASSERT_EQ(fail.logs.size(), 2u) << at;
        EXPECT_TRUE(is_print_error(fail.logs[0], "parse_archive")) << fail.logs[0];
        EXPECT_EQ(fail.logs[1], step_failed(step));
    }
}

TEST(Cluster, BlockAndUnits)
{
    for (int category : {CATEGORY_ALL, CATEGORY_CLUSTER}) {
        const test::Result r = convert(kCluster, category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, kClusterText) << category;
    }
    expect_texts({{"only enable", doc("cluster", R"({"enable": true})"), "0 cluster\n1 enable\n0 exit\n0 \n"}});
    {
        // The feature list names only TFTP-SERVER, so a complete cluster section prints nothing.
        // The braces limit how long this setting object lives.
        const test::Env features("TARNIX_FEATURES", "TFTP-SERVER");
        EXPECT_EQ(convert(kCluster).text, "");
    }
    // A null cluster is an error, while null schedulers or a null archive count as nothing to
    // print.
    const test::Result null = call([](config_print_cb cb, void *c) { return parse_cluster(0, nullptr, cb, c); });
    EXPECT_EQ(null.rc, -1);
    EXPECT_EQ(null.text, "");
}

TEST(Cluster, FailureChains)
{
    const char *const step = "cJSON_Parse cluster failed";
    // This message carries its own newline, which has to be part of the expected line for the
    // comparison to match.
    const std::string unit = log_line("parse_cluster", "can't print cluster unit\n");
    const auto in = [](const std::string &body) { return doc("cluster", body); };
    // A prefix with only one of address and prefix_len fails without a line of its own, so the
    // empty list leaves just the step's line. Unit errors depend on where they occur: a non-object
    // is caught by parse_cluster, the key "one" by print_cluster_unit before "unit" is printed,
    // and a bad mac-address after it. The last two add the caller's line.
    expect_chains(
        {
            {in(R"({"cluster-interface": "gi1", "mgmt-ip-prefix": {"address": "10.0.0.1"}})"),
             {},
             "0 cluster\n1 cluster-interface gi1\n"},
            {in(R"({"mgmt-ip-prefix": {"prefix_len": 24}})"), {}, "0 cluster\n"},
            {in(R"({"mgmt-ip-prefix": 1})"),
             {log_line("parse_cluster", "bad type for object value mgmt-ip-prefix (8)")},
             "0 cluster\n"},
            {in(R"({"mgmt-ip-prefix": {"address": 1, "prefix_len": 24}})"),
             {log_line("parse_cluster", "bad type for string value address (8)")},
             "0 cluster\n"},
            {in(R"({"units": []})"),
             {log_line("parse_cluster", "bad type for object value units (32)")},
             "0 cluster\n"},
            {in(R"({"units": {"1": 1}})"),
             {log_line("parse_cluster", "bad type for object value 1 (8)")},
             "0 cluster\n"},
            {in(R"({"units": {"1": {"mac-address": 5}}})"),
             {log_line("print_cluster_unit", "bad type for string value mac-address (8)"), unit},
             "0 cluster\n1 unit 1\n"},
            {in(R"({"units": {"one": {}}})"),
             {log_line("print_cluster_unit", "bad key 'one' in 'units' object"), unit},
             "0 cluster\n"},
            {in(R"({"sync-config-disable": "no"})"),
             {log_line("parse_cluster", "bad type for boolean value sync-config-disable (16)")},
             "0 cluster\n"},
        },
        step);
    expect_every_answer(kCluster, step);
}

TEST(CryptoSync, BlockAndItsEmptyLine)
{
    // The block also prints for the failover category, and an empty object still gives header,
    // "exit" and empty line.
    const char *const block = "0 crypto-sync\n1 no remote-delete\n1 enable\n0 exit\n0 \n";
    const std::string json = doc("crypto-sync", R"({"del-option": "true", "enable": true})");
    for (int category : {CATEGORY_ALL, CATEGORY_CRYPTO_SYNC, CATEGORY_FAILOVER})
        EXPECT_EQ(convert(json, category).text, block) << category;
    expect_texts({{"empty", doc("crypto-sync", "{}"), "0 crypto-sync\n0 exit\n0 \n"}});
    const Json sync = parse("{}");
    // Outside its categories the printer drops the block but still prints the empty line. It is
    // called directly so that no other step can add text.
    EXPECT_EQ(call([&](config_print_cb cb, void *c) {
                  return parse_crypto_sync(0, sync.get(), cb, c, CATEGORY_CRYPTO_PKI);
              }).text,
              "0 \n");
    expect_every_answer(json, "cJSON_Parse crypto-sync failed");
}
