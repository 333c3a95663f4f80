// libFuzzer target: arbitrary bytes as a configuration, through the text
// entry point and, when they are JSON, through the category entry point with
// callbacks that take every line, stop early, or fail.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <tarnix.h>

namespace {

struct Sink {
    char line[4096];
    unsigned lines = 0;
    unsigned limit = 0;   // lines taken before answering `answer`; 0: no limit
    int answer = 0;
};

__attribute__((format(printf, 3, 4)))
int collect(int num_space, void *cookie, const char *format, ...)
{
    auto *sink = static_cast<Sink *>(cookie);
    // A negative level or a missing format is a library bug worth a crash.
    if (!sink || !format || num_space < 0)
        abort();
    if (sink->limit && sink->lines >= sink->limit)
        return sink->answer;
    va_list ap;
    va_start(ap, format);
    vsnprintf(sink->line, sizeof sink->line, format, ap);
    va_end(ap);
    sink->lines++;
    return 0;
}

constexpr int kCategories[] = {0, 1, 31, 56, 69, 139, 153, 167, 1000, -1};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    const int vrrp = size ? data[0] & 1 : 0;

    Sink all;
    parse_json_config(text.data(), collect, &all, vrrp);

    cJSON *root = cJSON_Parse(text.data());
    if (!root)
        return 0;
    for (int category : kCategories) {
        Sink sink;
        parse_json_config_by_categorie(root, collect, &sink, category, nullptr, 1, vrrp);
    }
    // Stop (1) and fail (2) after a number of lines the input picks.
    const unsigned limit = 1 + (size ? data[size - 1] % 32 : 0);
    for (int answer : {1, 2}) {
        Sink sink;
        sink.limit = limit;
        sink.answer = answer;
        parse_json_config_by_categorie(root, collect, &sink, 0, nullptr, 1, vrrp);
    }
    cJSON_Delete(root);
    return 0;
}
