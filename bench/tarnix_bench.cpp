// Measures, on the same synthetic document, what every conversion pays
// whatever its printers do (reading the file, cJSON_Parse and cJSON_Delete:
// the floor) and what a whole conversion to text takes, for growing
// documents: the conversion should stay close to the floor and grow linearly.
// Peak memory is measured in fresh processes, one that only reads and parses
// the document and one that converts it.
//
// usage: tarnix_bench [REPEATS [SERIES...]]       (all series, or those numbered)
//        tarnix_bench --write SERIES FACTOR PATH   (a document to profile with)
//        tarnix_bench --smoke                      (every series converted once, small, untimed)
#include <tarnix.h>

#include <time.h>
#include <stdarg.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "generator.h"

namespace {

// CPU time of this thread: other work on the machine does not count, the
// kernel's work for the thread (reading the document) does.
double now_ms()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The fastest of several runs, the least disturbed one.
struct Fastest {
    double ms = 1e300;

    template <class F>
    void time(F run)
    {
        const double start = now_ms();
        run();
        ms = std::min(ms, now_ms() - start);
    }
};

struct Figures {
    double read, parse, free, conversion, print, counted;
};

// The callback of a caller that keeps the text: each line formatted into a
// buffer, its indentation included, as a file writer or a terminal does.
struct LineSink {
    char line[4096];
    std::size_t bytes = 0;
};

int format_line(int num_space, void *cookie, const char *format, ...)
{
    auto *sink = static_cast<LineSink *>(cookie);
    const int indent = std::min(num_space * 2, 256);
    std::memset(sink->line, ' ', static_cast<std::size_t>(indent));
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(sink->line + indent, sizeof sink->line - static_cast<std::size_t>(indent), format, ap);
    va_end(ap);
    sink->bytes += static_cast<std::size_t>(indent + std::max(n, 0)) + 1;
    return 0;
}

// A callback that only counts the lines: the printing into it is what the
// library itself costs, the rest of the printing is the caller's formatting.
int count_line(int, void *cookie, const char *, ...)
{
    ++static_cast<LineSink *>(cookie)->bytes;
    return 0;
}

// The fastest run of each figure of one document.
struct Timings {
    Fastest read, parse, free, conversion, print, counted;

    Figures figures() const { return {read.ms, parse.ms, free.ms, conversion.ms, print.ms, counted.ms}; }

    // One run of each figure on the document `text`, stored at `path`.
    void run(const std::string &path, const std::string &text, int &failures)
    {
        read.time([&] {
            std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "rb"), std::fclose);
            std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
            if (!file || std::fread(buffer.get(), 1, text.size(), file.get()) != text.size())
                ++failures;
        });
        cJSON *root = nullptr;
        parse.time([&] { root = cJSON_Parse(text.c_str()); });
        if (!root)
            ++failures;
        // The printing alone, on the parsed tree.
        LineSink sink;
        print.time([&] {
            if (parse_json_config_by_categorie(root, format_line, &sink, 0, nullptr, 0, 0) != 0)
                ++failures;
        });
        LineSink lines;
        counted.time([&] {
            if (parse_json_config_by_categorie(root, count_line, &lines, 0, nullptr, 0, 0) != 0)
                ++failures;
        });
        free.time([&] {
            cJSON_Delete(root);
            // The allocator merges the freed nodes at the next larger request;
            // that is part of freeing the tree, not of the conversion after it.
            void *volatile larger = std::malloc(4096);
            std::free(larger);
        });
        conversion.time([&] {
            if (convert_json_config_to_text_config(path.c_str(), "/dev/null", 0) != 0)
                ++failures;
        });
    }
};

struct Series {
    const char *name;
    bench::Scale base;
    int bench::Scale::*grows;  // the size that the factor multiplies
    const char *unit;          // what "units" counts
    bool within_parse = false;  // the printing is to take no longer than the parse
};

int units_of(const Series &s, const bench::Scale &scale)
{
    if (s.grows == &bench::Scale::subs_per_port)
        return scale.ports * scale.subs_per_port * (1 + scale.qinqs_per_sub);
    if (s.grows == &bench::Scale::access_lists)
        return scale.access_lists * scale.entries_per_list;
    return scale.*s.grows;
}

// Many ports with a few sub-interfaces and QinQs each, one port with
// thousands, collections whose members each look up members of another
// (bridges and their IP entries, cellular profiles and their users, access
// lists and their entries, VPNs and their gateways, zone pairs and their
// rules).
const Series series[] = {
    {"96 ports, their subs grow (one QinQ under each sub)", {.ports = 96, .subs_per_port = 10, .qinqs_per_sub = 1},
     &bench::Scale::subs_per_port, "subs"},
    {"one port, its subs grow", {.ports = 1, .subs_per_port = 500}, &bench::Scale::subs_per_port, "subs"},
    {"one port, its subs with a VRRP group each grow", {.ports = 1, .subs_per_port = 500, .vrrp_per_sub = 1},
     &bench::Scale::subs_per_port, "subs"},
    {"bridges with their ip-interfaces entries grow", {.bridges = 8000}, &bench::Scale::bridges, "bridges"},
    {"cellular profiles with their users grow", {.cellular_profiles = 6250}, &bench::Scale::cellular_profiles,
     "profiles"},
    {"static routes of both versions grow (100 000 at 8x)", {.static_routes = 12500}, &bench::Scale::static_routes,
     "routes"},
    // Tunnels ordered by number, each with its IP entry and sub-interfaces.
    {"GRE tunnels with their subs grow (496 at 8x)", {.gre_tunnels = 62, .subs_per_gre = 8},
     &bench::Scale::gre_tunnels, "tunnels"},
    {"access lists with 10 entries each grow (100 000 entries at 8x)", {.gre_tunnels = 0, .access_lists = 1250},
     &bench::Scale::access_lists, "entries"},
    {"network object groups grow", {.gre_tunnels = 0, .network_groups = 4000}, &bench::Scale::network_groups,
     "groups"},
    {"DHCP pools grow", {.gre_tunnels = 0, .dhcp_pools = 2000}, &bench::Scale::dhcp_pools, "pools"},
    {"IPsec VPNs with their IKE gateways grow", {.gre_tunnels = 0, .ipsec_vpns = 2000}, &bench::Scale::ipsec_vpns,
     "vpns"},
    {"firewall rules of zone pairs grow (100 000 at 8x)", {.gre_tunnels = 0, .firewall_rules = 12500},
     &bench::Scale::firewall_rules, "rules"},
    {"source NAT rules grow", {.gre_tunnels = 0, .nat_rules = 5000}, &bench::Scale::nat_rules, "rules"},
    // Collections whose members each own members of a shared section.
    {"PPPoE, PPTP and L2TP client tunnels with two users each grow", {.gre_tunnels = 0, .ppp_tunnels = 1500},
     &bench::Scale::ppp_tunnels, "tunnels"},
    {"DHCP and DHCPv6 pools grow, over a tenth as many VRFs", {.gre_tunnels = 0, .vrf_pools = 1000},
     &bench::Scale::vrf_pools, "pools"},
    {"QoS policy maps with four classes each grow", {.gre_tunnels = 0, .qos_policies = 1000},
     &bench::Scale::qos_policies, "policies"},
    {"OSPF processes with 256 areas each grow (64 at 8x)",
     {.gre_tunnels = 0, .ospf_processes = 8, .areas_per_process = 256}, &bench::Scale::ospf_processes, "processes"},
    {"MPLS core: 96 ports, their subs grow, every entry forwarding MPLS and LDP",
     {.ports = 96, .subs_per_port = 10, .bridges = 500, .gre_tunnels = 62, .mpls = 1}, &bench::Scale::subs_per_port,
     "subs"},
    // The example configuration, every section of it, replicated.
    {"the example configuration replicated (50 to 400 copies)", {.copies = 50}, &bench::Scale::copies, "copies",
     true},
    {"the example configuration replicated (125 to 1000 copies)", {.copies = 125}, &bench::Scale::copies, "copies",
     true},
};

constexpr int series_count = static_cast<int>(std::size(series));

// The document of a series at a factor.
bench::Scale scale_of(const Series &s, int factor)
{
    bench::Scale scale = s.base;
    scale.*s.grows *= factor;
    return scale;
}

// The peak resident size, in MiB, of this program run anew in `mode` on
// `path`: a fresh process, so that nothing of this one counts.
double child_peak_mib(const char *mode, const std::string &path, int &failures)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ++failures;
        return 0;
    }
    self[length] = '\0';
    const std::string command = std::string("'") + self + "' " + mode + " '" + path + "'";
    std::unique_ptr<FILE, int (*)(FILE *)> child(popen(command.c_str(), "r"), pclose);
    long kib = 0;
    if (!child || std::fscanf(child.get(), "%ld", &kib) != 1)
        ++failures;
    return kib / 1024.0;
}

// The high-water mark of this process's resident size, in KiB.
long peak_kib()
{
    std::unique_ptr<FILE, int (*)(FILE *)> status(std::fopen("/proc/self/status", "r"), std::fclose);
    char line[256];
    long kib = 0;
    while (status && std::fgets(line, sizeof line, status.get()))
        if (std::sscanf(line, "VmHWM: %ld", &kib) == 1)
            break;
    return kib;
}

// The child's side: read and parse only, or a whole conversion; prints its peak.
int run_child(const char *mode, const char *path)
{
    bool done;
    if (std::strcmp(mode, "--peak-parse") == 0) {
        // One buffer of the file's size, as the conversion reads it.
        std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path, "rb"), std::fclose);
        if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
            return 1;
        const long size = std::ftell(file.get());
        std::rewind(file.get());
        std::unique_ptr<char[]> text(new char[size + 1]);
        if (size < 0 || std::fread(text.get(), 1, size, file.get()) != static_cast<size_t>(size))
            return 1;
        text[size] = '\0';
        cJSON *root = cJSON_Parse(text.get());
        done = root != nullptr;
        cJSON_Delete(root);
    } else {
        done = convert_json_config_to_text_config(path, "/dev/null", 0) == 0;
    }
    if (!done)
        return 1;
    std::printf("%ld\n", peak_kib());
    return 0;
}

// A file for the documents in a directory of its own, removed with it.
class TempFile {
public:
    TempFile()
    {
        if (mkdtemp(dir_))
            path_ = std::string(dir_) + "/config.json";
        else
            std::perror("mkdtemp");
    }
    ~TempFile()
    {
        if (path_.empty())
            return;
        unlink(path_.c_str());
        rmdir(dir_);
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    // Empty when no directory could be made.
    const std::string &path() const { return path_; }

private:
    char dir_[32] = "/tmp/tarnix-bench-XXXXXX";
    std::string path_;
};

// Every series with two of what grows, converted to text and printed: the
// test suite's check that the documents stay convertible, with no timing.
int smoke()
{
    const TempFile file;
    const std::string &path = file.path();
    if (path.empty())
        return 1;
    int failures = 0;
    for (const Series &s : series) {
        bench::Scale scale = s.base;
        scale.*s.grows = 2;
        const std::string text = bench::generate(scale);
        std::ofstream(path, std::ios::binary) << text;
        LineSink sink;
        cJSON *root = cJSON_Parse(text.c_str());
        const bool ok = root && convert_json_config_to_text_config(path.c_str(), "/dev/null", 0) == 0 &&
                        parse_json_config_by_categorie(root, format_line, &sink, 0, nullptr, 0, 0) == 0 &&
                        sink.bytes > 0;
        cJSON_Delete(root);
        if (!ok) {
            std::fprintf(stderr, "not converted: %s\n", s.name);
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strncmp(argv[1], "--peak-", 7) == 0)
        return run_child(argv[1], argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--smoke") == 0)
        return smoke();
    if (argc == 5 && std::strcmp(argv[1], "--write") == 0) {
        const int n = std::atoi(argv[2]);
        if (n < 1 || n > series_count) {
            std::fprintf(stderr, "SERIES is 1 to %d\n", series_count);
            return 2;
        }
        std::ofstream(argv[4], std::ios::binary) << bench::generate(scale_of(series[n - 1], std::atoi(argv[3])));
        return 0;
    }
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    constexpr int factors[] = {1, 2, 4, 8};
    const TempFile files[std::size(factors)];
    if (std::any_of(std::begin(files), std::end(files), [](const TempFile &f) { return f.path().empty(); }))
        return 1;

    int failures = 0;
    std::printf("CPU milliseconds, fastest of %d runs. floor = read + parse + free, what a conversion costs before "
                "it prints anything; ratio = conversion / floor (at most 1.5); print = the printing alone, on the "
                "parsed tree into a callback that formats every line; p/parse = print / parse (at most 1 for the "
                "whole configurations); own = the printing into a callback that only counts the lines, the library's "
                "own share; callback = (print - own) / parse, what the caller's formatting alone costs against the "
                "parse; growth = conversion / conversion at 1x (linear: the factor, at most 9 at 8x), f-growth the same "
                "of the floor, how the document's own costs grow on this machine. "
                "Peak resident MiB of a process that only parses, of one that converts, and their ratio. A mark "
                "names each bound a row exceeds. Each run times the four sizes one after the other, so that a "
                "slow spell of the machine reaches them alike.\n\n",
                repeats);
    for (int number = 1; number <= series_count; ++number) {
        if (argc > 2 && std::none_of(argv + 2, argv + argc, [&](const char *arg) { return std::atoi(arg) == number; }))
            continue;
        const Series &s = series[number - 1];
        std::printf("%d. %s\n", number, s.name);
        std::printf("%6s %8s %10s %7s %7s %7s %8s %11s %6s %9s %7s %7s %8s %7s %8s %8s %8s %6s  %s\n", "factor",
                    s.unit, "bytes", "read", "parse", "free", "floor", "conversion", "ratio", "print", "p/parse", "own",
                    "callback", "growth", "f-growth", "peak-p", "peak-c", "ratio", "marks");
        std::string texts[std::size(factors)];
        for (std::size_t i = 0; i < std::size(factors); ++i) {
            texts[i] = bench::generate(scale_of(s, factors[i]));
            std::ofstream(files[i].path(), std::ios::binary) << texts[i];
        }
        Timings timings[std::size(factors)];
        for (int round = 0; round < repeats; ++round)
            for (std::size_t i = 0; i < std::size(factors); ++i)
                timings[i].run(files[i].path(), texts[i], failures);
        const Figures first = timings[0].figures();
        const double base = first.conversion, base_floor = first.read + first.parse + first.free;
        for (std::size_t i = 0; i < std::size(factors); ++i) {
            const int factor = factors[i];
            const std::string &path = files[i].path();
            const Figures f = timings[i].figures();
            const double floor = f.read + f.parse + f.free;
            const double peak_parse = child_peak_mib("--peak-parse", path, failures);
            const double peak_convert = child_peak_mib("--peak-convert", path, failures);
            const double ratio = f.conversion / floor, growth = f.conversion / base, within = f.print / f.parse;
            std::string marks;
            if (ratio > 1.5)
                marks += " floor";
            if (s.within_parse && within > 1)
                marks += " parse";
            if (factor == 8 && growth > 9)
                marks += " growth";
            std::printf("%5dx %8d %10zu %7.2f %7.2f %7.2f %8.2f %11.2f %6.2f %9.2f %7.2f %7.2f %8.2f %7.2f %8.2f "
                        "%8.1f %8.1f %6.2f %s\n",
                        factor, units_of(s, scale_of(s, factor)), texts[i].size(), f.read, f.parse, f.free, floor,
                        f.conversion, ratio, f.print, within, f.counted, (f.print - f.counted) / f.parse, growth,
                        floor / base_floor, peak_parse, peak_convert, peak_convert / peak_parse, marks.c_str());
        }
        std::fflush(stdout);
        std::printf("\n");
    }
    if (failures)
        std::fprintf(stderr, "%d runs failed\n", failures);
    return failures ? 1 : 0;
}
