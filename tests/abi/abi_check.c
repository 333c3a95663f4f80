/* A plain C99 caller that includes only the public header. */
#include <tarnix.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

static int lines;

/* Accepts header lines, which begin with '#', and answers 2 to others, which fails the conversion. */
static int count_line(int num_space, void *cookie, const char *format, ...)
{
    char text[512];
    va_list ap;
    (void)num_space;
    (void)cookie;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    ++lines;
    return text[0] == '#' ? 0 : 2;
}

int main(void)
{
    static const char json[] =
        "{\"version\": {\"version_format\": 2, \"software\": \"s\", \"date\": \"d\", \"time\": \"t\"}}";
    config_print_cb cb = count_line;
    cJSON *root = cJSON_Parse(json);
    int cookie = 0;
    int rc;

    if (!root)
        return 1;
    rc = parse_json_config_by_categorie(root, cb, &cookie, CATEGORY_ALL, NULL, 1, 0);
    cJSON_Delete(root);
    /* Five header lines are expected and no configuration line. */
    if (rc != 0 || lines != 5)
        return 1;
    if (CATEGORY_FAILOVER != 167 || sizeof(iface_desc) != 12)
        return 1;
    /* Assigning shows that the variable links from C and is writable. */
    shmem_init_err_t = 0;
    /* The result becomes the exit status, so 0 passes. */
    return parse_json_config(json, cb, &cookie, 0);
}
