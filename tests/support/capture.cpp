/*
 * Runs a JSON document through the converter and gathers what it printed and logged into one
 * Result. The converter calls Capture::print for each line, while the logging functions defined at
 * the end replace the platform's and append to two process-wide lists. convert empties those lists
 * before the call and copies them afterwards, so a Result holds the logs of its own run only.
 */
#include "support/capture.h"

#include <cjson/cJSON.h>
#include <syslog.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace test {

namespace {

// A static inside the function is built on first use, so logging works even during static
// initialisation.
std::vector<std::string> &logs()
{
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> &syslogs()
{
    static std::vector<std::string> lines;
    return lines;
}

// Measuring consumes a va_list, hence the copy for the first pass. For "%d" with 1500 it returns
// 4, and the second pass gets 5 bytes to include the terminator. A formatting error gives an empty
// string.
std::string vformat(const char *format, va_list ap)
{
    va_list copy;
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? n : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, ap);
    return text;
}

}  // namespace

int Capture::print(int num_space, void *cookie, const char *format, ...)
{
    auto *self = static_cast<Capture *>(cookie);
    va_list ap;
    va_start(ap, format);
    self->lines.push_back({num_space, vformat(format, ap)});
    va_end(ap);
    // The line is already stored, so the third line has index 3 - 1 = 2. The default answer_at of
    // -1 matches no line.
    return (int)self->lines.size() - 1 == self->answer_at ? self->answer : 0;
}

std::string Capture::text() const
{
    std::string out;
    for (const Line &line : lines)
        out += std::to_string(line.level) + " " + line.text + "\n";
    return out;
}

const std::vector<std::string> &log_lines()
{
    return logs();
}

const std::vector<std::string> &syslog_lines()
{
    return syslogs();
}

void clear_logs()
{
    logs().clear();
    syslogs().clear();
}

// With TARNIX_RECORD_DOCS naming a folder, every document a test converts
// is kept there once, named by its hash, for the differential run
// (tests/differential/run.sh), which replays them against another build.
static void record_document(const std::string &json)
{
    const char *folder = std::getenv("TARNIX_RECORD_DOCS");
    if (!folder || !*folder)
        return;
    // This is 64-bit FNV-1a; equal documents get the same file name.
    unsigned long long hash = 14695981039346656037ull;
    for (const unsigned char c : json)
        hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "/%016llx.json", hash);
    const std::string path = std::string(folder) + name;
    if (std::FILE *kept = std::fopen(path.c_str(), "rb"))
        std::fclose(kept);  // the Answers test converts one document thousands of times
    else
        std::ofstream(path, std::ios::binary) << json;
}

Result convert(const std::string &json, int category, void *filter, int with_header, int answer_at, int answer)
{
    record_document(json);
    std::unique_ptr<cJSON, void (*)(cJSON *)> root(cJSON_Parse(json.c_str()), cJSON_Delete);
    if (!root)
        return {-100, "unparsable test document", {}, {}};
    Capture capture;
    capture.answer_at = answer_at;
    capture.answer = answer;
    clear_logs();
    const int rc = parse_json_config_by_categorie(root.get(), Capture::print, &capture, category, filter,
                                                  with_header, 0);
    return {rc, capture.text(), logs(), syslogs()};
}

Env::Env(const char *name, const char *value) : name_(name)
{
    // The old value is copied at once, because setenv may invalidate the pointer. had_ tells an
    // unset variable from an empty one.
    const char *old = std::getenv(name);
    had_ = old != nullptr;
    if (old)
        old_ = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

Env::~Env()
{
    if (had_)
        setenv(name_.c_str(), old_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

}  // namespace test

// The library's log lines land here instead of in the platform's log and in syslog.
extern "C" int SYSLOG_message(int, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string text = test::vformat(format, ap);
    va_end(ap);
    test::logs().push_back(text);
    return 0;
}

extern "C" void vsyslog(int, const char *format, va_list ap)
{
    test::syslogs().push_back(test::vformat(format, ap));
}

// Fortified glibc builds call this name instead of vsyslog.
extern "C" void __vsyslog_chk(int priority, int, const char *format, va_list ap)
{
    vsyslog(priority, format, ap);
}
