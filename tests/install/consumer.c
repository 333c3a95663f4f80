/* A program built against an installed libtarnix, as a user builds one. */
#include <stdarg.h>
#include <stdio.h>

#include <tarnix.h>

static int print_line(int num_space, void *cookie, const char *format, ...)
{
    va_list ap;
    (void)cookie;
    printf("%*s", 2 * num_space, "");
    va_start(ap, format);
    vprintf(format, ap);
    va_end(ap);
    putchar('\n');
    return 0;
}

int main(void)
{
    int cookie = 0;
    return parse_json_config("{\"vlans\": {\"vlan 5\": {\"name\": \"lan\"}}}", print_line, &cookie, 0) == 0 ? 0 : 1;
}
