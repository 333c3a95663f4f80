// The text configuration file that convert_json_config_to_text_config writes,
// and the file writer that is its print callback.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>

namespace tx {

// A regular file (or a missing one) is written to a temporary file in the same
// directory, which replaces it by rename only once the whole conversion
// succeeded, with the target's permissions: a failed conversion, a full disk
// or the JSON file as its own target never leaves a cut configuration behind.
// Anything else (a pipe, a terminal, a device) is written in place. Log lines
// carry `func`.
class TextFile {
public:
    explicit TextFile(const char *func) : func_(func) {}
    ~TextFile() { abandon(); }
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;

    // 0 with stream() open, -1 after "file '%s' not exist" or "can't open '%s' (%s)" naming `path`.
    int open(const char *path);
    FILE *stream() const { return stream_; }

    // After a conversion that succeeded: the last writes, the flush and the
    // close are checked, then the temporary file replaces the target. -1 after
    // a log line when any of them fails, the target left as it was.
    int commit();

    // After a failure: the temporary file is removed and the target left as it
    // was; a target that did not exist is created empty (callers may look for it).
    void abandon();

    // The same for a conversion that failed before open(): only the empty file.
    static void leave_empty(const char *path);

private:
    const char *func_;
    std::string target_;     // the path written: a symbolic link's target, not the link
    std::string temporary_;  // empty when written in place
    static constexpr size_t buffer_size = 16 * 1024;
    std::unique_ptr<char[]> buffer_;  // the stream's; outlives it, since the destructor closes the stream first
    FILE *stream_ = nullptr;
    bool existed_ = false;
    mode_t mode_ = 0;
};

// The print callback of the file writer: two blanks per level, the line and a
// newline. 0 when the line was written, -1 after a log line otherwise; never 1.
int tarnix_fprintf(int num_space, void *file, const char *format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace tx
