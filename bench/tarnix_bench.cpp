// Measures, on the same synthetic document, how long cJSON_Parse alone takes
// and how long a whole conversion to text takes, for growing documents: the
// conversion should stay close to the parse and grow linearly.
//
// Besides the two figures and their ratio it shows what every conversion pays
// whatever its printers do: reading the file and freeing the tree.
//
// usage: tarnix_bench [REPEATS]
#include <tarnix.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    double read, parse, free, conversion;
};

Figures measure(int repeats, const std::string &path, const std::string &text, int &failures)
{
    Fastest read, parse, free, conversion;
    for (int i = 0; i < repeats; ++i) {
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
    return {read.ms, parse.ms, free.ms, conversion.ms};
}

struct Series {
    const char *name;
    bench::Scale base;
    int bench::Scale::*grows;  // the size that the factor multiplies
    const char *unit;          // what "units" counts
};

int units_of(const Series &s, const bench::Scale &scale)
{
    if (s.grows == &bench::Scale::subs_per_port)
        return scale.ports * scale.subs_per_port * (1 + scale.qinqs_per_sub);
    return scale.*s.grows;
}

}  // namespace

int main(int argc, char **argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    char dir[] = "/tmp/tarnix-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = std::string(dir) + "/config.json";

    // Many ports with a few sub-interfaces and QinQs each, one port with
    // thousands, and two collections whose members each look up members of
    // another: bridges and their IP entries, cellular profiles and their users.
    const Series series[] = {
        // Named sizes: every size left out keeps its default.
        {"96 ports, their subs grow (one QinQ under each sub)",
         {.ports = 96, .subs_per_port = 10, .qinqs_per_sub = 1}, &bench::Scale::subs_per_port, "subs"},
        {"one port, its subs grow", {.ports = 1, .subs_per_port = 500}, &bench::Scale::subs_per_port, "subs"},
        {"one port, its subs with a VRRP group each grow", {.ports = 1, .subs_per_port = 500, .vrrp_per_sub = 1},
         &bench::Scale::subs_per_port, "subs"},
        {"bridges with their ip-interfaces entries grow", {.ports = 1, .bridges = 8000}, &bench::Scale::bridges,
         "bridges"},
        {"cellular profiles with their users grow", {.ports = 1, .cellular_profiles = 6250},
         &bench::Scale::cellular_profiles, "profiles"},
        {"static routes of both versions grow (100 000 at 8x)", {.ports = 1, .static_routes = 12500},
         &bench::Scale::static_routes, "routes"},
        // Tunnels ordered by number, each with its IP entry and sub-interfaces.
        {"GRE tunnels with their subs grow (496 at 8x)", {.ports = 1, .gre_tunnels = 62, .subs_per_gre = 8},
         &bench::Scale::gre_tunnels, "tunnels"},
    };
    int failures = 0;
    std::printf("CPU milliseconds, fastest of %d runs; ratio = conversion / parse; floor = (read + parse + free) / "
                "parse, what a conversion costs before it prints anything\n\n",
                repeats);
    for (const Series &s : series) {
        std::printf("%s\n", s.name);
        std::printf("%6s %8s %10s %8s %8s %8s %11s %6s %6s %10s\n", "factor", s.unit, "bytes", "read", "parse",
                    "free", "conversion", "ratio", "floor", "per unit");
        double base_per_unit = 0;
        for (int factor : {1, 2, 4, 8}) {
            bench::Scale scale = s.base;
            scale.*s.grows *= factor;
            const std::string text = bench::generate(scale);
            std::ofstream(path, std::ios::binary) << text;
            const Figures f = measure(repeats, path, text, failures);
            const int units = units_of(s, scale);
            const double per_unit = f.conversion / factor;
            if (factor == 1)
                base_per_unit = per_unit;
            std::printf("%5dx %8d %10zu %8.2f %8.2f %8.2f %11.2f %6.2f %6.2f %10.2f (%.2fx of 1x)\n", factor, units,
                        text.size(), f.read, f.parse, f.free, f.conversion, f.conversion / f.parse,
                        (f.read + f.parse + f.free) / f.parse, per_unit, per_unit / base_per_unit);
        }
        std::printf("\n");
    }
    unlink(path.c_str());
    rmdir(dir);
    if (failures)
        std::fprintf(stderr, "%d runs failed\n", failures);
    return failures ? 1 : 0;
}
