// The IP SLA section: the global lines, the logging switches, one responder
// block per VRF, the test blocks, then the schedule lines of all tests.
#include <KVThelpers.h>

#include <ctime>
#include <string>

#include "core/print.h"
#include "routing/routing_print.h"

namespace {

using tx::Out;
using tx::Read;
using tx::Row;

// Rows print in this order. A boolean row carries two texts, the command and its "no" form; the
// other kinds carry one format.
constexpr Row global_rows[] = {
    {"mode", Read::text, "ip sla mode %s"},
    {"hostname", Read::text, "ip sla hostname %s"},
    {"portal", Read::text, "ip sla portal %s"},
    {"source-address", Read::text, "ip sla source-address %s"},
    {"key-chain", Read::text, "ip sla key-chain %s"},
    {"enable", Read::boolean, "ip sla", "no ip sla"},
    {"responder-ports", Read::text, "ip sla responder udp ports %s"},
};

constexpr Row logging_rows[] = {
    {"delay", Read::boolean, "ip sla logging delay", "no ip sla logging delay"},
    {"error", Read::boolean, "ip sla logging error", "no ip sla logging error"},
    {"jitter", Read::boolean, "ip sla logging jitter", "no ip sla logging jitter"},
    {"losses", Read::boolean, "ip sla logging losses", "no ip sla logging losses"},
    {"status", Read::boolean, "ip sla logging status", "no ip sla logging status"},
};

// Only the algorithm is in the table. The password must print between it and the key chain, and it
// needs a reader of its own, so print_responder prints the remaining lines itself.
constexpr Row responder_rows[] = {
    {"auth-algorithm", Read::text, "authentication algorithm %s"},
};

// The control-phase timeout belongs to the same group but is printed unsigned, so print_sla_test
// adds it right after these rows.
constexpr Row control_phase_rows[] = {
    {"control-phase-dst-port", Read::integer, "control-phase destination-port %d"},
    {"control-phase-retry", Read::integer, "control-phase retry %d"},
    {"control-phase-src-port", Read::integer, "control-phase source-port %d"},
};

// The key and the printed word differ for "tos", which comes out as "dscp" with the stored number
// unchanged.
constexpr Row packet_rows[] = {
    {"frequency", Read::integer, "frequency %d"},
    {"disallow-fragmentation", Read::boolean, "disallow-fragmentation", "no disallow-fragmentation"},
    {"packet-size", Read::integer, "packet-size %d"},
    {"tos", Read::integer, "dscp %d"},
    {"ttl", Read::integer, "ttl %d"},
};

// The threshold metrics in printing order, with the words they print.
constexpr std::pair<const char *, const char *> threshold_metrics[] = {
    {"losses", "losses"},
    {"forward-losses", "losses forward"},
    {"reverse-losses", "losses reverse"},
    {"jitter", "jitter"},
    {"forward-jitter", "jitter forward"},
    {"reverse-jitter", "jitter reverse"},
    {"delay", "delay"},
    {"forward-delay", "delay forward"},
    {"reverse-delay", "delay reverse"},
};

// Uses a block that does not note its lines, since parse_sla has already set its own flag before
// the call.
int print_logging(int num_space, const cJSON *logging, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, logging))
        return -1;
    return tx::print_rows(tx::Block(out, &num_space), logging, logging_rows);
}

int print_responder(const Out &out, int num_space, const cJSON *responder)
{
    if (tx::check_object(out, responder))
        return -1;
    // The key of a responder is its VRF name. The default one is left out of the command, and any
    // other name is checked before it is printed.
    if (lh_netns_is_default(responder->string)) {
        TRY(PRINT(out, num_space, "ip sla responder"));
    } else {
        if (tx::check_word_key(out, "responders", responder))
            return -1;
        TRY(PRINT(out, num_space, "ip sla responder vrf %s", responder->string));
    }
    // The lines inside the block go one level deeper through this local, while the closing "exit"
    // uses `num_space` again and so lines up with the header.
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    TRY(tx::print_rows(lines, responder, responder_rows));
    TRY(tx::print_password(lines, responder, "authentication key-string ascii-text encrypted %s", true));
    TRY(lines.text(responder, "key-chain", "authentication key-chain %s"));
    TRY(tx::print_u32(lines, responder, "timeout", "timeout %u"));
    return PRINT(out, num_space, "exit");
}

// One level ("high" or "low") of one threshold metric.
int print_threshold_criteria(int num_space, const cJSON *metric, config_print_cb print_func, void *cookie,
                             const char *word, const char *level)
{
    const Out out = TX_OUT(print_func, cookie);
    // Builds the start of the three keys, such as "high-value", "high-checks-number" and
    // "high-max-exceedance". Any level other than "low" reads the "high" keys.
    const std::string prefix = std::string(std::string_view(level) == "low" ? "low" : "high") + "-";
    const cJSON *value = tx::find_member(metric, (prefix + "value").c_str());
    // The value decides whether there is a line at all: without it the other two members are not
    // even read.
    if (!value)
        return 0;
    const cJSON *checks = tx::find_member(metric, (prefix + "checks-number").c_str());
    const cJSON *exceedance = tx::find_member(metric, (prefix + "max-exceedance").c_str());
    int v, c = 0, e = 0;
    // The optional members are read only when present; otherwise `c` and `e` stay 0 and the
    // returns below never print them. All the reads come before the first print, so a wrong type
    // leaves no partial line.
    if (tx::read_int(out, value, v) || (checks && tx::read_int(out, checks, c)) ||
        (exceedance && tx::read_int(out, exceedance, e)))
        return -1;
    if (!checks)
        return PRINT(out, num_space, "thresholds %s %s %d", word, level, v);
    if (!exceedance)
        return PRINT(out, num_space, "thresholds %s %s %d from-last %d", word, level, v, c);
    // Allowing one check fewer than the total is written as "all": with 5 checks, a maximum of 4
    // gives "from-last 5 all" and 3 gives "from-last 5 over 3". The widening keeps c - 1 from
    // overflowing when c is the smallest int.
    if (static_cast<long long>(e) == static_cast<long long>(c) - 1)
        return PRINT(out, num_space, "thresholds %s %s %d from-last %d all", word, level, v, c);
    return PRINT(out, num_space, "thresholds %s %s %d from-last %d over %d", word, level, v, c, e);
}

// The test line: its type, the destination and the options that belong to it.
// A type outside the four, or a missing destination, fails the test silently.
int print_test_line(const tx::Block &lines, const cJSON *test)
{
    const Out &out = lines.out();
    const char *type, *address;
    const cJSON *port, *src_port, *control, *packets, *interval, *ip_source;
    if (tx::get_string(out, test, "test-type", type))
        return -1;
    // A test without a type is no failure: this line is left out and the rest of the block still
    // prints.
    if (!type)
        return 0;
    // Every option is read before the line is built, so a wrong type stops the test line before
    // any of it is printed. The nodes are tested for null below, and an absent option adds no
    // words.
    if (tx::get_string(out, test, "dst-address", address) || tx::get_number(out, test, "dst-port", port) ||
        tx::get_object(out, test, "ip-source", ip_source) || tx::get_number(out, test, "src-port", src_port) ||
        tx::get_bool(out, test, "control", control) || tx::get_number(out, test, "number-of-packets", packets) ||
        tx::get_number(out, test, "interval", interval))
        return -1;
    const std::string_view kind(type);
    // These two types need a destination port, while the two ICMP types are accepted without one.
    const bool with_port = kind == "udp-jitter" || kind == "tcp-connect";
    if ((!with_port && kind != "icmp-echo" && kind != "icmp-jitter") || !address || (with_port && !port))
        return -1;
    std::string line = std::string(type) + " " + address;
    if (port)
        line.append(" ").append(std::to_string(port->valueint));
    if (ip_source) {
        char source[80];
        if (json_ip_source_str_get(ip_source, source, sizeof source, 2) != 0)
            return -1;
        line.append(" ").append(source);
    }
    if (src_port)
        line.append(" source-port ").append(std::to_string(src_port->valueint));
    // Has three outcomes: absent adds nothing, while an explicit false is written out as "control
    // disable".
    if (control)
        line += cJSON_IsTrue(control) ? " control enable" : " control disable";
    if (packets)
        line += " num-packets " + std::to_string(packets->valueint);
    if (interval)
        line += " interval " + std::to_string(interval->valueint);
    // The line holds text from the configuration, so it is passed as an argument. Used as the
    // format itself, a percent sign in it would be taken for a conversion.
    return BLINE(lines, "%s", line.c_str());
}

// Prints one test block from its header to "exit". The order of the calls is the order of the
// lines, which is why the control-phase lines, the test line and the packet options are separate
// steps and not one table. The schedule is not printed here but by parse_sla, after the last test.
int print_sla_test(const Out &out, int num_space, const cJSON *test)
{
    if (tx::check_object(out, test))
        return -1;
    if (tx::check_word_key(out, "tests", test))
        return -1;
    TRY(PRINT(out, num_space, "ip sla test %s", test->string));
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    TRY(lines.text(test, "vrf-instance", "vrf %s"));
    TRY(tx::print_description(out, level, test, "description"));
    TRY(tx::print_rows(lines, test, control_phase_rows));
    TRY(tx::print_u32(lines, test, "control-phase-timeout", "control-phase timeout %u"));
    const char *algorithm;
    // This key has an underscore, unlike the "auth-algorithm" of a responder, so the row of the
    // responder table would not find it.
    if (tx::get_string(out, test, "auth_algorithm", algorithm))
        return -1;
    if (algorithm)
        TRY(std::string_view(algorithm) == "none"
                ? BLINE(lines, "no control-phase authentication algorithm")
                : BLINE(lines, "control-phase authentication algorithm %s", algorithm));
    TRY(tx::print_password(lines, test, "control-phase authentication key-string ascii-text encrypted %s",
                                    true));
    TRY(lines.integer(test, "key-id", "control-phase authentication key-id %d"));
    TRY(print_test_line(lines, test));
    TRY(tx::print_rows(lines, test, packet_rows));
    TRY(tx::print_u32(lines, test, "timeout", "timeout %u"));
    TRY(lines.integer(test, "num-rep-hist", "history %d"));
    const cJSON *thresholds;
    if (tx::get_object(out, test, "threshold", thresholds))
        return -1;
    for (const auto &[key, word] : threshold_metrics) {
        const cJSON *metric = tx::find_member(thresholds, key);
        if (!metric)
            continue;
        // Both levels of a metric are printed before the next metric, high first: "thresholds
        // delay high 100", then "thresholds delay low 50".
        for (const char *which : {"high", "low"})
            CALL_IN(out.func, print_threshold_criteria(level, metric, out.print_func, out.cookie, word, which),
                    "print sla threshold failed");
    }
    TRY(lines.boolean(test, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

// One "ip sla schedule" line: of one test, or of all tests when `test` is null.
int print_schedule(int num_space, const cJSON *test, const cJSON *schedule, config_print_cb print_func, void *cookie,
                   int &printed)
{
    const Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, schedule))
        return -1;
    // The key of the test becomes the name in the command; a null test gives "ip sla schedule
    // all".
    std::string line = std::string("ip sla schedule ") + (test ? tx::key_of(test) : "all");
    int seconds = 0;
    const cJSON *seconds_node = tx::find_member(schedule, "seconds");
    if (seconds_node && tx::read_int(out, seconds_node, seconds))
        return -1;
    // A nonzero number of seconds wins over "forever". Zero counts as absent, and for "forever"
    // the mere presence of the member is enough, whatever its value.
    if (seconds != 0)
        line += " life " + std::to_string(seconds);
    else if (tx::find_member(schedule, "forever"))
        line += " life forever";
    const cJSON *start = tx::find_member(schedule, "start-time");
    const char *start_text = nullptr;
    if (start && tx::check_text(out, start, start_text))
        return -1;
    // Zeroed so that a day of 0, which no calendar date has, can mean that no start time was read.
    // The result of strptime is not used: the day field alone decides between the branches below.
    std::tm when{};
    if (start_text)
        strptime(start_text, "%H:%M:%S %d %B %Y", &when);
    if (when.tm_mday != 0) {
        char month_day[128];
        // The year is parsed but not printed, and the day has two digits: "10:30:00 5 March 2025"
        // becomes "start-time 10:30:00 March 05".
        std::strftime(month_day, sizeof month_day, "%B %d", &when);
        char time_of_day[16];
        std::snprintf(time_of_day, sizeof time_of_day, "%02d:%02d:%02d", when.tm_hour, when.tm_min, when.tm_sec);
        line.append(" start-time ").append(time_of_day).append(" ").append(month_day);
    } else {
        // Looked at only when no start day was read, so a parsed start time takes precedence over
        // "now".
        const cJSON *now;
        if (tx::get_bool(out, schedule, "now", now))
            return -1;
        if (now)
            line += " start-time now";
    }
    TRY(PRINT(out, num_space, "%s", line.c_str()));
    printed = 1;
    return 0;
}

}  // namespace

extern "C" {

// Prints in a fixed order and collects in `printed` whether the section needs its closing empty
// line. The types of "responders" and "tests" are checked only when their turn comes, so on a
// failure the lines printed before it have already gone out.
int parse_sla(int num_space, const cJSON *sla, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(sla, "sla");
    const Out out = TX_OUT(print_func, cookie);
    int level = num_space, printed = 0;
    TRY(tx::print_rows(tx::Block::noting(out, &level, &printed), sla, global_rows));
    if (const cJSON *logging = tx::find_member(sla, "logging")) {
        printed = 1;  // an empty logging object still closes the section
        CALL(print_logging(num_space, logging, print_func, cookie), "print sla logging failed");
    }
    const cJSON *responders, *tests;
    if (tx::get_object(out, sla, "responders", responders))
        return -1;
    const cJSON *responder;
    cJSON_ArrayForEach(responder, responders)
    {
        // Set here because print_responder is not given the flag; the loop over the tests does the
        // same for print_sla_test.
        printed = 1;
        TRY(print_responder(out, num_space, responder));
    }
    if (tx::get_object(out, sla, "tests", tests))
        return -1;
    const cJSON *test;
    cJSON_ArrayForEach(test, tests)
    {
        printed = 1;
        TRY(print_sla_test(out, num_space, test));
    }
    // The schedule for all tests comes before those of single tests, and both come after the test
    // blocks.
    if (const cJSON *schedule = tx::find_member(sla, "schedule"))
        CALL(print_schedule(num_space, nullptr, schedule, print_func, cookie, printed), "print sla schedule failed");
    // A second walk over the same tests, so that every block is closed before the first single
    // schedule line. The first walk has already refused any member that is not an object.
    cJSON_ArrayForEach(test, tests)
        if (const cJSON *schedule = tx::find_member(test, "schedule"))
            CALL(print_schedule(num_space, test, schedule, print_func, cookie, printed), "print sla schedule failed");
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

}  // extern "C"
