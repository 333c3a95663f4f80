// The entry points, the frame of a conversion with its version header, and the
// file writer.
#include <KVThelpers.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/dispatcher.h"

int32_t shmem_init_err_t = 0;

namespace {

// Lets unique_ptr release a whole cJSON tree, children included, on each return path of the
// functions below.
struct TreeFree {
    void operator()(cJSON *tree) const { cJSON_Delete(tree); }
};
using Tree = std::unique_ptr<cJSON, TreeFree>;

// For buffers that come from malloc or from lh_file_text_alloc: they must go back through free, as
// the default deleter would call delete on them.
struct MemFree {
    void operator()(void *p) const { std::free(p); }
};

// Closes the stream when its owner goes out of scope. unique_ptr skips the deleter for a null
// pointer, so a failed fopen never reaches fclose.
struct FileClose {
    void operator()(FILE *file) const { std::fclose(file); }
};

// The callback of the file writer: two blanks per level, the line, a newline.
// The indentation and the newline become part of the format, so a format that
// holds a newline of its own yields a second, unindented line.
int tarnix_fprintf(int num_space, void *file, const char *format, ...) __attribute__((format(printf, 3, 4)));
int tarnix_fprintf(int num_space, void *file, const char *format, ...)
{
    if (!file) {
        PTR_IS_NULL("file");
        return -1;
    }
    // Tested before the cast below, where a negative level would turn into a huge size_t.
    if (num_space < 0) {
        LOG_ERR("num_space < 0");
        return -1;
    }
    // Level 2 with the format "mtu %d" gives an indent of 4, a format length of 6 and a size of 4
    // + 6 + 2 = 12, the last two bytes being the newline and the terminator.
    const size_t indent = 2 * (size_t)num_space;
    const size_t format_len = format ? std::strlen(format) : 0;
    const size_t size = indent + format_len + 2;
    // Nearly every line fits on the stack; the heap is for the rare long one.
    char local[512];
    std::unique_ptr<char, MemFree> heap;
    char *line = local;
    // The size counts the format, not the expanded line: vfprintf writes straight to the stream,
    // so a long argument needs no room here. A size of exactly 512 still uses the stack.
    if (size > sizeof local) {
        heap.reset((char *)std::malloc(size));
        if (!heap) {
            LOG_ERR("malloc failed");
            return -1;
        }
        line = heap.get();
    }
    // Blanks hold no conversion, so the arguments still match the caller's format after the
    // indentation is put in front. A null format leaves only the indentation and the newline.
    std::memset(line, ' ', indent);
    if (format)
        std::memcpy(line + indent, format, format_len);
    line[indent + format_len] = '\n';
    line[indent + format_len + 1] = '\0';

    // Started only after the last early return, so that va_end is reached on every path that ran
    // va_start.
    va_list ap;
    va_start(ap, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::vfprintf((FILE *)file, line, ap);
#pragma GCC diagnostic pop
    va_end(ap);
    return 0;
}

}  // namespace

extern "C" {

// Checks the arguments, prints the optional header and hands the rest to parse_sections, whose
// result is returned unchanged. The tree is only borrowed: the caller still has to delete it.
int parse_json_config_by_categorie(cJSON *root_json, config_print_cb print_func, void *cookie, int category,
                                   void *filter_ptr, int with_header, int print_vrrp_version)
{
    if (!root_json) {
        PTR_IS_NULL("root_json");
        return -1;
    }
    if (!cookie) {
        PTR_IS_NULL("cookie");
        return -1;
    }
    // Not tested by the platform's own callers, but a null callback would crash the first line.
    if (!print_func) {
        PTR_IS_NULL("print_func");
        return -1;
    }
    const tx::Out out = TX_OUT(print_func, cookie);

    // All five values are fetched and checked before the first header line is printed, so a
    // missing or mistyped one does not leave half a header in the output. Without with_header the
    // version object is not looked at, and a document lacking it is accepted.
    if (with_header) {
        const cJSON *version = cJSON_GetObjectItem(root_json, "version");
        if (!version) {
            PTR_IS_NULL("version_json");
            return -1;
        }
        const cJSON *format = cJSON_GetObjectItem(version, "version_format");
        if (!format) {
            PTR_IS_NULL("version_format_json");
            return -1;
        }
        const cJSON *software = cJSON_GetObjectItem(version, "software");
        if (!software) {
            PTR_IS_NULL("version_software_json");
            return -1;
        }
        const cJSON *date = cJSON_GetObjectItem(version, "date");
        if (!date) {
            PTR_IS_NULL("version_date");
            return -1;
        }
        const cJSON *time = cJSON_GetObjectItem(version, "time");
        if (!time) {
            PTR_IS_NULL("version_time");
            return -1;
        }
        // The texts are printed as they stand, so they must be texts.
        const char *software_text, *date_text, *time_text;
        int format_number;
        // The chain stops at the first value that fails, so the variables may be read only after
        // all four checks have passed.
        if (tx::check_text(out, software, software_text) || tx::check_text(out, date, date_text) ||
            tx::check_text(out, time, time_text) || tx::read_int(out, format, format_number))
            return -1;

        TRY(PRINT(out, 0, "#!/usr/bin/clish"));
        TRY(PRINT(out, 0, "#%d", format_number));
        TRY(PRINT(out, 0, "#%s", software_text));
        TRY(PRINT(out, 0, "#%s", date_text));
        TRY(PRINT(out, 0, "#%s", time_text));
    }

    return tx::parse_sections(tx::Request{out, root_json, category, filter_ptr, print_vrrp_version});
}

// Converts JSON held in memory: every category (0), no filter and no version header. The tree
// lives until the return, after the last use of its nodes.
int parse_json_config(const char *json_text, config_print_cb print_func, void *cookie, int print_vrrp_version)
{
    REQUIRE_ARG(json_text, "json_text");
    Tree root(cJSON_Parse(json_text));
    if (!root) {
        LOG_ERR("cJSON_Parse failed");
        return -1;
    }
    const int rc = parse_json_config_by_categorie(root.get(), print_func, cookie, 0, nullptr, 0, print_vrrp_version);
    // A result of 1, an early stop, counts as success here, so callers see only 0 or -1.
    return rc == -1 ? -1 : 0;
}

// Same conversion from a file, but the result is passed on as it is: a caller may get 1 here where
// parse_json_config would give 0.
int print_json_config_by_categorie(const char *json_path, config_print_cb print_func, void *cookie, int category,
                                   void *filter_ptr, int with_header, int print_vrrp_version)
{
    REQUIRE_ARG(json_path, "json_path");
    char *text = nullptr;
    size_t length = 0;
    if (lh_file_text_alloc(json_path, &text, &length) != 0) {
        LOG_ERR("lh_file_text_alloc failed");
        return -1;
    }
    // Ownership is taken at once, so the buffer is freed on the failure path as well.
    std::unique_ptr<char, MemFree> owned_text(text);
    Tree root(cJSON_Parse(owned_text.get()));
    // cJSON copies names and strings into its nodes, so the text can go before the conversion
    // starts, and a large file is not held in memory twice meanwhile.
    owned_text.reset();
    if (!root) {
        PTR_IS_NULL("root_json");
        return -1;
    }
    const int rc = parse_json_config_by_categorie(root.get(), print_func, cookie, category, filter_ptr, with_header,
                                                  print_vrrp_version);
    // Only a failure is logged; a stop with 1 passes without a message.
    if (rc == -1)
        LOG_ERR("error parse file");
    return rc;
}

int print_json_config(const char *json_path, config_print_cb print_func, void *cookie, int with_header)
{
    return print_json_config_by_categorie(json_path, print_func, cookie, 0, nullptr, with_header, 0);
}

int convert_json_config_to_text_config(const char *json_path, const char *text_path, int with_header)
{
    REQUIRE_ARG(json_path, "json_path");
    REQUIRE_ARG(text_path, "text_path");
    std::unique_ptr<FILE, FileClose> stream(std::fopen(text_path, "w"));
    if (!stream) {
        // Mode "w" creates a missing file, so ENOENT usually means that a directory in the path
        // does not exist.
        if (errno == ENOENT)
            LOG_ERR("file '%s' not exist", text_path);
        else
            LOG_ERR("can't open '%s' (%s)", text_path, std::strerror(errno));
        return -1;
    }
    // The stream travels as the cookie and comes back to tarnix_fprintf as its file argument, so
    // the two must be passed as a pair.
    const int rc = print_json_config(json_path, tarnix_fprintf, stream.get(), with_header);
    if (rc == -1)
        LOG_ERR("print_json_config failed");
    return rc;
}

}  // extern "C"
