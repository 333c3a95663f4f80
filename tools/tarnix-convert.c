/* tarnix-convert: prints a router's JSON configuration as clish text, or
 * writes it to a file. A thin caller of the library's entry points. */
#define _GNU_SOURCE /* memfd_create */
#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <KVTconfig.h>
#include <tarnix.h>

#define EXIT_USAGE 2

static const char *prog = "tarnix-convert";

/* Every identifier of the public header, with its name less "CATEGORY_". */
static const struct category_name {
    int id;
    const char *name;
} categories[] = {
#include "categories.inc"
};

/* What --filter becomes for a category, after the library's table of filter forms. */
enum filter_form {
    FILTER_NONE,       /* its steps take no filter, or share one pointer between forms */
    FILTER_IFACE_LIST, /* a count and interface descriptors: the interface kinds */
    FILTER_IFACE,      /* one interface descriptor: the tunnel kinds and bridges */
    FILTER_NAME        /* the name text, compared with the objects' keys */
};

static const struct category_name *category_of(int id)
{
    for (size_t i = 0; i < sizeof categories / sizeof categories[0]; i++)
        if (categories[i].id == id)
            return &categories[i];
    return NULL;
}

static enum filter_form filter_form_of(int id)
{
    static const int by_name[] = {
        CATEGORY_DHCP_SERVER, CATEGORY_DHCP_SERVER_POOLS, CATEGORY_DHCP6_SERVER, CATEGORY_DHCP6_SERVER_POOLS,
        CATEGORY_RADIUS_SERVERS, CATEGORY_ACCESS_RADIUS_SERVERS, CATEGORY_ROUTE_MAPS, CATEGORY_SYSLOG_FILES,
        CATEGORY_SYSLOG_HOSTS,
    };
    if (id >= CATEGORY_INTERFACES && id <= CATEGORY_CELLULAR)
        return FILTER_IFACE_LIST;
    if (id >= CATEGORY_TUNNELS && id <= CATEGORY_BRIDGES)
        return FILTER_IFACE;
    for (size_t i = 0; i < sizeof by_name / sizeof by_name[0]; i++)
        if (by_name[i] == id)
            return FILTER_NAME;
    if ((id >= CATEGORY_OBJECT_GROUP_NETWORKS && id <= CATEGORY_OBJECT_GROUP_DOMAIN_NAMES) ||
        (id >= CATEGORY_IKE && id <= CATEGORY_IKE_GATEWAYS) ||
        (id >= CATEGORY_IPS_POLICIES && id <= CATEGORY_IPS_USER_CATEGORY_RULES) ||
        (id >= CATEGORY_IPSEC && id <= CATEGORY_IPSEC_VPNS) ||
        (id >= CATEGORY_CRYPTO_PKI && id <= CATEGORY_CRYPTO_PKI_TRUSTPOINTS))
        return FILTER_NAME;
    return FILTER_NONE;
}

static const char *filter_form_text(enum filter_form form)
{
    switch (form) {
    case FILTER_IFACE_LIST:
    case FILTER_IFACE:
        return "--filter INTERFACE";
    case FILTER_NAME:
        return "--filter NAME";
    case FILTER_NONE:
        break;
    }
    return "";
}

static void usage(FILE *out)
{
    fprintf(out,
            "usage: %s [--header] [--category ID] [--filter NAME] CONFIG.json [TEXT]\n"
            "\n"
            "Prints the configuration text of CONFIG.json (\"-\" reads standard input)\n"
            "to standard output, or writes it to TEXT.\n"
            "\n"
            "  --header           print the version header lines first\n"
            "  --category=ID      only the category ID (0, the default, is everything)\n"
            "  --filter=NAME      only the object NAME within the category: an interface\n"
            "                     name for the interface, tunnel and bridge categories,\n"
            "                     an object's name for the others that take one\n"
            "  --version          print the version and exit\n"
            "  --help             print this text\n"
            "\n"
            "With TEXT only --header is allowed, and CONFIG must be a file. A TEXT that\n"
            "is a regular file is replaced only when the whole conversion succeeded.\n"
            "Exit status: 0 on success, 1 when the conversion fails, 2 on a usage error.\n"
            "\n"
            "Categories (ID, name, and the filter it takes):\n",
            prog);
    for (size_t i = 0; i < sizeof categories / sizeof categories[0]; i++) {
        const enum filter_form form = filter_form_of(categories[i].id);
        if (form == FILTER_NONE)
            fprintf(out, "  %3d  %s\n", categories[i].id, categories[i].name);
        else
            fprintf(out, "  %3d  %-32s %s\n", categories[i].id, categories[i].name, filter_form_text(form));
    }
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

/* The whole of `in` as text, its length in *length, or NULL after a message
 * naming `what`. */
static char *read_stream(FILE *in, const char *what, size_t *length)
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
        fprintf(stderr, "%s: cannot read %s: %s\n", prog, what, strerror(errno));
        free(buf);
        return NULL;
    }
    buf[len] = '\0';
    *length = len;
    return buf;
}

/* What CONFIG held. */
struct document {
    cJSON *root;
    char *text;     /* the text read, kept only where the caller asked for it */
    size_t length;
    int rereadable; /* a regular file, which the library may read again by its path */
};

/* Reads and parses CONFIG ("-": standard input) into *doc, with the text when
 * `keep_text`; -1 after a message that says what is wrong with it. */
static int read_document(const char *config, int with_header, int keep_text, struct document *doc)
{
    char what[PATH_MAX + 16];
    FILE *in = stdin;
    struct stat st;

    memset(doc, 0, sizeof *doc);
    if (strcmp(config, "-") == 0) {
        snprintf(what, sizeof what, "standard input");
    } else {
        snprintf(what, sizeof what, "'%s'", config);
        if (stat(config, &st) == 0 && S_ISDIR(st.st_mode)) {
            fprintf(stderr, "%s: cannot read %s: %s\n", prog, what, strerror(EISDIR));
            return -1;
        }
        in = fopen(config, "rb");
        if (!in) {
            fprintf(stderr, "%s: cannot read %s: %s\n", prog, what, strerror(errno));
            return -1;
        }
    }
    doc->rereadable = in != stdin && fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode);
    char *text = read_stream(in, what, &doc->length);
    if (in != stdin)
        fclose(in);
    if (!text)
        return -1;

    /* One value, nothing after it but white space, to the end of what was
     * read (a NUL byte does not end it). */
    const char *end = NULL;
    cJSON *root = cJSON_ParseWithLengthOpts(text, doc->length + 1, &end, 1);
    if (!root) {
        /* The line and column of the first byte cJSON could not take. */
        const char *stop = end ? end : text;
        long line = 1, column = 1;
        for (const char *p = text; p < stop; p++) {
            if (*p == '\n') {
                line++;
                column = 1;
            } else {
                column++;
            }
        }
        fprintf(stderr, "%s: %s is not valid JSON at line %ld, column %ld\n", prog, what, line, column);
        free(text);
        return -1;
    }
    const char *problem = NULL;
    if (!cJSON_IsObject(root))
        problem = "is not a JSON object";
    else if (with_header && !cJSON_IsObject(cJSON_GetObjectItem(root, "version")))
        problem = "has no \"version\" object for the --header lines";
    if (problem) {
        fprintf(stderr, "%s: %s %s\n", prog, what, problem);
        cJSON_Delete(root);
        free(text);
        return -1;
    }
    doc->root = root;
    if (keep_text)
        doc->text = text;
    else
        free(text);
    return 0;
}

/* A file in memory holding `text`, for the library, which reads its input by
 * a path where CONFIG itself (a pipe, say) would give nothing the second
 * time. Its path goes to `path`; answers the descriptor, or -1 after a message. */
static int copy_in_memory(const char *text, size_t length, char *path, size_t size)
{
    const int fd = memfd_create(prog, MFD_CLOEXEC);
    size_t done = 0;

    while (fd >= 0 && done < length) {
        const ssize_t n = write(fd, text + done, length - done);
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0)
            done += (size_t)n;
    }
    if (fd >= 0 && done == length) {
        snprintf(path, size, "/proc/self/fd/%d", fd);
        return fd;
    }
    fprintf(stderr, "%s: cannot keep the configuration in memory: %s\n", prog, strerror(errno));
    if (fd >= 0)
        close(fd);
    return -1;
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
static int make_filter(enum filter_form form, const char *name, void **filter, void **storage)
{
    *filter = *storage = NULL;
    if (!name)
        return 0;
    switch (form) {
    case FILTER_IFACE_LIST: {
        iface_filter_list *list = malloc(sizeof(*list) + sizeof(list->descs[0]));
        if (!list)
            return -1;
        list->count = 1;
        *storage = *filter = list;
        return desc_from_name(name, &list->descs[0]) == 0 ? 0 : 1;
    }
    case FILTER_IFACE: {
        iface_desc *desc = malloc(sizeof(*desc));
        if (!desc)
            return -1;
        *storage = *filter = desc;
        return desc_from_name(name, desc) == 0 ? 0 : 1;
    }
    case FILTER_NAME:
        *filter = (void *)name;
        return 0;
    case FILTER_NONE:
        break;
    }
    return 0;
}

/* "--name=value" or "--name value": the value, or NULL when `arg` is not the option. */
static const char *option_value(const char *arg, const char *name, int argc, char **argv, int *i, int *missing)
{
    const size_t length = strlen(name);

    if (strncmp(arg, name, length) != 0)
        return NULL;
    if (arg[length] == '=')
        return arg + length + 1;
    if (arg[length] != '\0')
        return NULL;
    if (*i + 1 >= argc) {
        *missing = 1;
        return NULL;
    }
    return argv[++*i];
}

int main(int argc, char **argv)
{
    int with_header = 0, category = 0, have_category = 0, rc;
    const char *filter_name = NULL, *config = NULL, *text = NULL;
    void *filter, *storage;
    int only_operands = 0;

    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i], *value;
        int missing = 0;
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
        } else if (strcmp(arg, "--version") == 0) {
            printf("%s %s\n", prog, TARNIX_VERSION);
            return fflush(stdout) == 0 ? 0 : 1;
        } else if (strcmp(arg, "--header") == 0) {
            with_header = 1;
        } else if ((value = option_value(arg, "--filter", argc, argv, &i, &missing))) {
            filter_name = value;
        } else if ((value = option_value(arg, "--category", argc, argv, &i, &missing))) {
            if (parse_category(value, &category) != 0 || !category_of(category))
                return usage_error("not a category ID: '%s'", value);
            have_category = 1;
        } else if (missing) {
            return usage_error("option '%s' needs a value", arg);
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
        /* Read here first for the messages; the library reads it again, from
         * a copy where it cannot be read twice. */
        struct document doc;
        char copy[64];
        int fd = -1;
        if (read_document(config, with_header, 1, &doc) != 0)
            return 1;
        cJSON_Delete(doc.root);
        if (!doc.rereadable)
            fd = copy_in_memory(doc.text, doc.length, copy, sizeof copy);
        free(doc.text);
        if (!doc.rereadable && fd < 0)
            return 1;
        rc = convert_json_config_to_text_config(fd < 0 ? config : copy, text, with_header);
        if (fd >= 0)
            close(fd);
        if (rc != 0)
            fprintf(stderr, "%s: cannot convert '%s' to '%s'\n", prog, config, text);
        return rc == 0 ? 0 : 1;
    }

    const enum filter_form form = filter_form_of(category);
    if (filter_name && form == FILTER_NONE)
        return usage_error("category %d (%s) takes no --filter", category, category_of(category)->name);
    rc = make_filter(form, filter_name, &filter, &storage);
    if (rc != 0) {
        free(storage);
        if (rc < 0) {
            fprintf(stderr, "%s: out of memory\n", prog);
            return 1;
        }
        return usage_error("not an interface name: '%s'", filter_name);
    }

    struct document doc;
    if (read_document(config, with_header, 0, &doc) != 0) {
        free(storage);
        return 1;
    }
    rc = parse_json_config_by_categorie(doc.root, print_line, stdout, category, filter, with_header, 0);
    cJSON_Delete(doc.root);
    free(storage);

    if (fflush(stdout) != 0 || ferror(stdout)) {
        fprintf(stderr, "%s: writing standard output: %s\n", prog, strerror(errno));
        return 1;
    }
    if (rc != 0) {
        fprintf(stderr, "%s: cannot convert %s%s%s\n", prog, strcmp(config, "-") == 0 ? "" : "'",
                strcmp(config, "-") == 0 ? "standard input" : config, strcmp(config, "-") == 0 ? "" : "'");
        return 1;
    }
    return 0;
}
