// The entry points, the frame of a conversion with its version header, and the
// file writer.
#include <KVThelpers.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/conversion.h"
#include "config/dispatcher.h"
#include "core/text_file.h"

int32_t shmem_init_err_t = 0;

namespace {

struct TreeFree {
    void operator()(cJSON *tree) const { cJSON_Delete(tree); }
};
using Tree = std::unique_ptr<cJSON, TreeFree>;

struct MemFree {
    void operator()(void *p) const { std::free(p); }
};

// Where parsing stopped in `text`, as a reader finds it: line and column, both from 1.
struct Position {
    long line = 1, column = 1;
};

Position position_of(const char *text, const char *stop)
{
    Position at;
    for (const char *p = text; p < stop; ++p) {
        if (*p == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

// The document of `text` (`length` bytes and a terminator): one JSON value,
// nothing after it but white space. Null otherwise, with `where` set to the
// place parsing stopped. The length, not the first NUL byte, ends the text:
// a NUL byte and more text after the value is text after it as well.
Tree parse_whole(const char *text, size_t length, Position &where)
{
    const char *end = nullptr;
    Tree root(cJSON_ParseWithLengthOpts(text, length + 1, &end, 1));
    if (!root)
        where = position_of(text, end ? end : text);
    return root;
}

// Reads and parses a JSON file, with the lines of print_json_config_by_categorie.
int load_json(const char *json_path, Tree &root)
{
    static constexpr const char *func = "print_json_config_by_categorie";
    char *text = nullptr;
    size_t length = 0;
    errno = 0;
    if (lh_file_text_alloc(json_path, &text, &length) != 0) {
        // The helper's errno, where it left one, is the reason.
        if (errno)
            TX_LOG_IN(func, "lh_file_text_alloc failed for '%s' (%s)", json_path, std::strerror(errno));
        else
            TX_LOG_IN(func, "lh_file_text_alloc failed for '%s'", json_path);
        return -1;
    }
    std::unique_ptr<char, MemFree> owned_text(text);
    Position where;
    root = parse_whole(owned_text.get(), length, where);
    if (!root) {
        tx::ptr_is_null(func, __LINE__, "root_json");
        TX_LOG_IN(func, "'%s' is not valid JSON at line %ld, column %ld", json_path, where.line, where.column);
        return -1;
    }
    return 0;
}

}  // namespace

extern "C" {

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
    // An array, a text or a number holds no section: converted, it would be
    // an empty configuration reported as a success.
    if (!cJSON_IsObject(root_json)) {
        LOG_ERR("the configuration is not a JSON object");
        return -1;
    }
    const tx::Out out = TX_OUT(print_func, cookie);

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
        if (tx::check_text(out, software, software_text) || tx::check_text(out, date, date_text) ||
            tx::check_text(out, time, time_text) || tx::read_int(out, format, format_number))
            return -1;

        TRY(PRINT(out, 0, "#!/usr/bin/clish"));
        TRY(PRINT(out, 0, "#%d", format_number));
        TRY(PRINT(out, 0, "#%s", software_text));
        TRY(PRINT(out, 0, "#%s", date_text));
        TRY(PRINT(out, 0, "#%s", time_text));
    }

    const tx::ConversionScope conversion;
    return tx::parse_sections(tx::Request{out, root_json, category, filter_ptr, print_vrrp_version});
}

int parse_json_config(const char *json_text, config_print_cb print_func, void *cookie, int print_vrrp_version)
{
    REQUIRE_ARG(json_text, "json_text");
    Position where;
    const Tree root = parse_whole(json_text, std::strlen(json_text), where);
    if (!root) {
        LOG_ERR("cJSON_Parse failed at line %ld, column %ld", where.line, where.column);
        return -1;
    }
    const int rc = parse_json_config_by_categorie(root.get(), print_func, cookie, 0, nullptr, 0, print_vrrp_version);
    return rc == -1 ? -1 : 0;
}

int print_json_config_by_categorie(const char *json_path, config_print_cb print_func, void *cookie, int category,
                                   void *filter_ptr, int with_header, int print_vrrp_version)
{
    REQUIRE_ARG(json_path, "json_path");
    Tree root;
    if (load_json(json_path, root))
        return -1;
    const int rc = parse_json_config_by_categorie(root.get(), print_func, cookie, category, filter_ptr, with_header,
                                                  print_vrrp_version);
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
    // The JSON first: the text file may be the JSON file itself, and a good
    // text file is never opened for a document that cannot be converted.
    Tree root;
    if (load_json(json_path, root)) {
        LOG_ERR("print_json_config failed");
        tx::TextFile::leave_empty(text_path);
        return -1;
    }
    tx::TextFile file(__func__);
    if (file.open(text_path))
        return -1;
    if (parse_json_config_by_categorie(root.get(), tx::tarnix_fprintf, file.lines(), 0, nullptr, with_header, 0)) {
        TX_LOG_IN("print_json_config_by_categorie", "error parse file");
        LOG_ERR("print_json_config failed");
        return -1;
    }
    return file.commit();
}

}  // extern "C"
