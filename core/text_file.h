// The text configuration file that convert_json_config_to_text_config writes,
// and the buffer of its print callback (declared in core/writer.h).
#pragma once

#include <sys/types.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/writer.h"

namespace tx {

// A regular file (or a missing one) is written to a temporary file in the same
// directory, which replaces it by rename only once the whole conversion
// succeeded, with the target's permissions: a failed conversion, a full disk
// or the JSON file as its own target never leaves a cut configuration behind.
// Anything else (a pipe, a terminal, a device) is written in place. Log lines
// carry `func`.
//
// The lines go into the writer's own buffer, formatted in place, and the
// stream (unbuffered, so that this is its one buffer) gets them in large
// blocks; a terminal gets each line as it comes. A line is formatted at a
// local cursor and its position stored once; a line from a list of arguments
// (write_args) that would have to drain the buffer midway is declined whole,
// nothing written, and takes the variadic call.
class LineBuffer {
public:
    LineBuffer() = default;
    LineBuffer(const LineBuffer &) = delete;
    LineBuffer &operator=(const LineBuffer &) = delete;

    // Starts writing to `stream`; false when the buffer cannot be had.
    bool start(FILE *stream, bool by_line);
    // The stream is closed: nothing more reaches it.
    void stop();
    FILE *stream() const { return stream_; }

    void put(char c)
    {
        if (pos_ == end_)
            drain();
        *pos_++ = c;
    }

    // The free room, at least `length` bytes once it returns (a line never
    // asks for more than the buffer holds), plus one byte for a terminator.
    char *room(size_t length)
    {
        if (length > static_cast<size_t>(end_ - pos_))
            drain();
        return pos_;
    }
    size_t free_room() const { return static_cast<size_t>(end_ - pos_); }
    void advance(size_t length) { pos_ += length; }
    static constexpr size_t capacity = 16 * 1024;

    // The end of a line: a terminal gets it at once.
    void line_done()
    {
        if (by_line_)
            drain();
    }

    // Hands the buffered text to the stream; false once any write failed.
    bool drain();
    bool failed() const { return failed_; }

    // One whole line as tarnix_fprintf writes it: `blanks` spaces, the
    // formatted text and a newline, the arguments taken from `args` (the
    // variadic call's or a list; see text_file.cpp, where its callers are).
    enum class Put { done, failed, declined };
    template <class Args>
    Put put_line(size_t blanks, const char *format, Args &args);
    // The line of write_text (core/writer.h).
    void put_text(size_t blanks, const LineText &line);

private:
    // Most pieces of a line (a word of the format, an address, a name) are
    // short: copied by two overlapping moves, without a call of memcpy.
    static void copy_short(char *to, const char *from, size_t length)
    {
        if (length >= 8) {
            std::uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + length - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + length - 8, &tail, 8);
        } else if (length >= 4) {
            std::uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + length - 4, 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + length - 4, &tail, 4);
        } else if (length > 0) {
            to[0] = from[0];
            to[length / 2] = from[length / 2];
            to[length - 1] = from[length - 1];
        }
    }
    void spill(const char *text, size_t length);
    void deep_blanks(size_t count);

    // The pieces of put_line, written at a cursor that stays in a register:
    // each returns the cursor after its piece, and only the slow paths store
    // and reload the buffer's position.
    char *copy_at(char *at, const char *text, size_t length)
    {
        if (length <= static_cast<size_t>(end_ - at)) {
            if (length <= 16)
                copy_short(at, text, length);
            else
                std::memcpy(at, text, length);
            return at + length;
        }
        pos_ = at;
        spill(text, length);
        return pos_;
    }
    // The usual indentation, a few levels, is one fixed store.
    static constexpr size_t short_blanks = 16;
    char *blanks_at(char *at, size_t count)
    {
        static constexpr char spaces[short_blanks + 1] = "                ";
        if (count <= short_blanks && static_cast<size_t>(end_ - at) >= short_blanks) {
            std::memcpy(at, spaces, short_blanks);
            return at + count;
        }
        pos_ = at;
        deep_blanks(count);
        return pos_;
    }
    char *char_at(char *at, char c)
    {
        if (at == end_) {
            pos_ = at;
            drain();
            at = pos_;
        }
        *at = c;
        return at + 1;
    }
    static constexpr size_t number_room = 24;  // any int, in decimal
    template <class T>
    char *number_at(char *at, T value);

    FILE *stream_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    char *pos_ = nullptr;
    char *end_ = nullptr;
    bool by_line_ = false;
    bool failed_ = false;
};

class TextFile {
public:
    explicit TextFile(const char *func) : func_(func) {}
    ~TextFile() { abandon(); }
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;

    // 0 with stream() open, -1 after "file '%s' not exist (...)", "can't write '%s' (%s)" (a file the caller
    // may not write) or "can't open '%s' (%s)" naming `path`.
    int open(const char *path);
    FILE *stream() const { return stream_; }
    // The cookie of tarnix_fprintf.
    LineBuffer *lines() { return &lines_; }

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
    LineBuffer lines_;
    FILE *stream_ = nullptr;
    bool existed_ = false;
    mode_t mode_ = 0;
};

}  // namespace tx
