// What a conversion printed, and what it logged, as the tests see them.
#pragma once

#include <tarnix.h>

#include <string>
#include <vector>

namespace test {

struct Line {
    int level;
    std::string text;
};

// The print callback of the tests: records every line; answers `answer` on
// the line with index `answer_at` (0-based) and 0 on every other line.
struct Capture {
    std::vector<Line> lines;
    int answer_at = -1;
    int answer = 0;

    static int print(int num_space, void *cookie, const char *format, ...) __attribute__((format(printf, 3, 4)));

    // "level text" per line, joined by newlines: the form of the golden texts.
    std::string text() const;
};

// Lines of the gated platform log and of syslog since the last clear_logs().
const std::vector<std::string> &log_lines();
const std::vector<std::string> &syslog_lines();
void clear_logs();

// Everything one conversion gave.
struct Result {
    int rc;
    std::string text;
    std::vector<std::string> logs;
    std::vector<std::string> syslogs;
};

// Converts a JSON text through parse_json_config_by_categorie.
Result convert(const std::string &json, int category = 0, void *filter = nullptr, int with_header = 0,
               int answer_at = -1, int answer = 0);

// Sets an environment variable for the life of the object.
class Env {
public:
    Env(const char *name, const char *value);
    ~Env();
    Env(const Env &) = delete;
    Env &operator=(const Env &) = delete;

private:
    std::string name_;
    bool had_;
    std::string old_;
};

}  // namespace test
