// Writes what the library gives for a set of documents, in every category
// with and without the header, so that two builds can be compared byte for
// byte: the result, every line with its level, and the log and syslog lines.
// usage: tarnix_record OUT [--answers] FILE|FOLDER...
//   --answers: the files after it are also answered 1 and 2 at each line of
//   every category, header included.
// The library is the one the loader finds, so LD_LIBRARY_PATH picks the
// build to record (tests/differential/run.sh).
#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/capture.h"

namespace fs = std::filesystem;

namespace {

constexpr int last_category = 170;
const std::string pid_text = "(" + std::to_string(getpid()) + ")";

struct Document {
    std::string name;
    std::string json;
    bool answers;
};

// One conversion, written only when it gave anything: a line, a log line or
// a result other than 0.
void record(std::ostream &out, const Document &doc, const cJSON *root, int category, int with_header,
            int answer_at, int answer, size_t *lines)
{
    test::Capture capture;
    capture.answer_at = answer_at;
    capture.answer = answer;
    test::clear_logs();
    const int rc = parse_json_config_by_categorie(const_cast<cJSON *>(root), test::Capture::print, &capture, category,
                                                  nullptr, with_header, 0);
    if (lines)
        *lines = capture.lines.size();
    if (rc == 0 && capture.lines.empty() && test::log_lines().empty() && test::syslog_lines().empty())
        return;
    out << "## " << doc.name << " category " << category << " header " << with_header;
    if (answer_at >= 0)
        out << " answer " << answer << " at " << answer_at;
    out << "\nrc " << rc << "\n" << capture.text();
    for (const std::string &line : test::log_lines())
        out << "log " << line << "\n";
    for (std::string line : test::syslog_lines()) {
        // The process id in a syslog line differs from run to run.
        if (const size_t at = line.find(pid_text); at != std::string::npos)
            line.replace(at, pid_text.size(), "(pid)");
        out << "syslog " << line << "\n";
    }
}

void record_document(std::ostream &out, const Document &doc)
{
    std::unique_ptr<cJSON, void (*)(cJSON *)> root(cJSON_Parse(doc.json.c_str()), cJSON_Delete);
    if (!root) {
        out << "## " << doc.name << " unparsable\n";
        return;
    }
    for (int category = 0; category <= last_category; ++category) {
        record(out, doc, root.get(), category, 0, -1, 0, nullptr);
        size_t lines = 0;
        record(out, doc, root.get(), category, 1, -1, 0, &lines);
        if (!doc.answers)
            continue;
        for (size_t at = 0; at < lines; ++at)
            for (const int answer : {1, 2})
                record(out, doc, root.get(), category, 1, static_cast<int>(at), answer, nullptr);
    }
}

bool read_file(const fs::path &path, std::string &text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT [--answers] FILE|FOLDER...\n", argv[0]);
        return 2;
    }
    // The recorded run must not depend on the environment it was started in.
    for (const char *name : {"TARNIX_FEATURES", "TARNIX_PORT_LAYOUT", "TARNIX_PORTS_PER_UNIT"})
        unsetenv(name);
    setenv("TARNIX_LOG", "1", 1);

    std::vector<Document> docs;
    bool answers = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--answers") {
            answers = true;
            continue;
        }
        std::vector<fs::path> files;
        if (fs::is_directory(arg)) {
            for (const auto &entry : fs::directory_iterator(arg))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.emplace_back(arg);
        }
        for (const fs::path &file : files) {
            Document doc{file.filename().string(), {}, answers};
            if (!read_file(file, doc.json)) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 2;
            }
            docs.push_back(std::move(doc));
        }
    }

    std::ofstream out(argv[1], std::ios::binary);
    for (const Document &doc : docs)
        record_document(out, doc);
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 2;
    }
    return 0;
}
