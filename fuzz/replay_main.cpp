// Runs the fuzz target once over each file given, or each file of each
// folder given, so a build without libFuzzer still replays the corpus.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fs = std::filesystem;

static bool replay(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    return true;
}

int main(int argc, char **argv)
{
    unsigned runs = 0, failed = 0;
    for (int i = 1; i < argc; i++) {
        std::vector<fs::path> files;
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (const auto &entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());  // same order on every run
        } else {
            files.emplace_back(argv[i]);
        }
        for (const auto &file : files) {
            runs++;
            if (!replay(file))
                failed++;
        }
    }
    std::printf("replayed %u inputs, %u unreadable\n", runs, failed);
    return runs && !failed ? 0 : 1;
}
