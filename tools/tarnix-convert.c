/* tarnix-convert: prints a router's JSON configuration as clish text, or
 * writes it to a file. A thin caller of the library's entry points. */
#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <KVTconfig.h>
#include <tarnix.h>

#define EXIT_USAGE 2

static const char *prog = "tarnix-convert";

static void usage(FILE *out)
{
    fprintf(out,
            "usage: %s [--header] [--category ID] [--filter NAME] CONFIG.json [TEXT]\n"
            "\n"
            "Prints the configuration text of CONFIG.json (\"-\" reads standard input)\n"
            "to standard output, or writes it to TEXT.\n"
            "\n"
            "  --header         print the version header lines first\n"
            "  --category ID    only the category ID (0, the default, is everything)\n"
            "  --filter NAME    only the object NAME; for interface and tunnel\n"
            "                   categories NAME is an interface name\n"
            "  --help           print this text\n"
            "\n"
            "With TEXT only --header is allowed, and CONFIG must be a file.\n"
            "Exit status: 0 on success, 1 when the conversion fails, 2 on a usage error.\n",
            prog);
}

__attribute__((format(printf, 1, 2)))
static int usage_error(const char *fmt, ...)
{
    va_list ap;

    fprintf(stderr, "%s: ", prog);
    va_start(ap, fmt);
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    fprintf(stderr, "\nTry '%s --help'.\n", prog);
    return EXIT_USAGE;
}

/* Mirrors the library's file writer: two blanks per level, then the line. */
__attribute__((format(printf, 3, 4)))
static int print_line(int num_space, void *cookie, const char *format, ...)
{
    FILE *out = cookie;
    va_list ap;
    int ok;

    if (num_space > 0 && fprintf(out, "%*s", 2 * num_space, "") < 0)
        return 2;
    va_start(ap, format);
    ok = vfprintf(out, format, ap) >= 0;
    va_end(ap);
    if (!ok || fputc('\n', out) == EOF)
        return 2;
    return 0;
}

static char *read_stream(FILE *in)
{
    size_t cap = 1 << 16, len = 0;
    char *buf = malloc(cap);

    while (buf) {
        len += fread(buf + len, 1, cap - len - 1, in);
        if (len < cap - 1)
            break;
        cap *= 2;
        char *bigger = realloc(buf, cap);
        if (!bigger)
            free(buf);
        buf = bigger;
    }
    if (!buf) {
        fprintf(stderr, "%s: out of memory\n", prog);
        return NULL;
    }
    if (ferror(in)) {
        fprintf(stderr, "%s: reading standard input: %s\n", prog, strerror(errno));
        free(buf);
        return NULL;
    }
    buf[len] = '\0';
    return buf;
}

static int parse_category(const char *text, int *category)
{
    char *end;
    long value;

    errno = 0;
    value = strtol(text, &end, 10);
    if (errno || end == text || *end || value < INT_MIN || value > INT_MAX)
        return -1;
    *category = (int)value;
    return 0;
}

static int desc_from_name(const char *name, iface_desc *desc)
{
    /* Fields the name does not set keep the "unset" values. */
    const iface_desc unset = IFACE_DESC_PRESET;

    *desc = unset;
    return KVTconfig_iface_parse_desc(name, desc);
}

/* Builds the filter pointer the category expects from the --filter text;
 * *storage receives what the caller must free. Answers 0, 1 for a name that
 * is no interface, or -1 when out of memory. */
static int make_filter(int category, const char *name, void **filter, void **storage)
{
    *filter = *storage = NULL;
    if (!name)
        return 0;
    if (category >= CATEGORY_INTERFACES && category < CATEGORY_TUNNELS) {
        iface_filter_list *list = malloc(sizeof(*list) + sizeof(list->descs[0]));
        if (!list)
            return -1;
        list->count = 1;
        *storage = *filter = list;
        return desc_from_name(name, &list->descs[0]) == 0 ? 0 : 1;
    }
    if (category >= CATEGORY_TUNNELS && category <= CATEGORY_BRIDGES) {
        iface_desc *desc = malloc(sizeof(*desc));
        if (!desc)
            return -1;
        *storage = *filter = desc;
        return desc_from_name(name, desc) == 0 ? 0 : 1;
    }
    *filter = (void *)name;
    return 0;
}

int main(int argc, char **argv)
{
    int with_header = 0, category = 0, have_category = 0, rc;
    const char *filter_name = NULL, *config = NULL, *text = NULL;
    void *filter, *storage;
    int only_operands = 0;

    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (only_operands || arg[0] != '-' || strcmp(arg, "-") == 0) {
            if (!config)
                config = arg;
            else if (!text)
                text = arg;
            else
                return usage_error("too many operands: '%s'", arg);
        } else if (strcmp(arg, "--") == 0) {
            only_operands = 1;
        } else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
            usage(stdout);
            return fflush(stdout) == 0 ? 0 : 1;
        } else if (strcmp(arg, "--header") == 0) {
            with_header = 1;
        } else if (strcmp(arg, "--category") == 0 || strcmp(arg, "--filter") == 0) {
            if (i + 1 >= argc)
                return usage_error("option '%s' needs a value", arg);
            const char *value = argv[++i];
            if (arg[2] == 'f') {
                filter_name = value;
            } else {
                if (parse_category(value, &category) != 0)
                    return usage_error("not a category ID: '%s'", value);
                have_category = 1;
            }
        } else {
            return usage_error("unknown option '%s'", arg);
        }
    }
    if (!config)
        return usage_error("%s", "missing CONFIG.json");

    if (text) {
        if (have_category || filter_name)
            return usage_error("%s", "--category and --filter need output to standard output");
        if (strcmp(config, "-") == 0)
            return usage_error("%s", "writing TEXT needs CONFIG as a file, not standard input");
        rc = convert_json_config_to_text_config(config, text, with_header);
        if (rc != 0)
            fprintf(stderr, "%s: cannot convert '%s' to '%s'\n", prog, config, text);
        return rc == 0 ? 0 : 1;
    }

    rc = make_filter(category, filter_name, &filter, &storage);
    if (rc != 0) {
        free(storage);
        if (rc < 0) {
            fprintf(stderr, "%s: out of memory\n", prog);
            return 1;
        }
        return usage_error("not an interface name: '%s'", filter_name);
    }

    if (strcmp(config, "-") == 0) {
        char *json_text = read_stream(stdin);
        cJSON *root = json_text ? cJSON_Parse(json_text) : NULL;
        int was_read = json_text != NULL;
        free(json_text);
        if (!root) {
            if (was_read)
                fprintf(stderr, "%s: standard input is not valid JSON\n", prog);
            free(storage);
            return 1;
        }
        rc = parse_json_config_by_categorie(root, print_line, stdout, category, filter, with_header, 0);
        cJSON_Delete(root);
    } else {
        rc = print_json_config_by_categorie(config, print_line, stdout, category, filter, with_header, 0);
    }
    free(storage);

    if (fflush(stdout) != 0 || ferror(stdout)) {
        fprintf(stderr, "%s: writing standard output: %s\n", prog, strerror(errno));
        return 1;
    }
    if (rc != 0) {
        fprintf(stderr, "%s: cannot convert '%s'\n", prog, config);
        return 1;
    }
    return 0;
}
