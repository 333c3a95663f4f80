// The Zabbix agent and proxy instances, one block per VRF, the section closed
// by one empty line.
#include <cstdio>

#include "services/vrf_sources.h"

namespace {

using namespace tx;

// " port N" after the server, when the instance names the server's port.
struct PortSuffix {
    // The longest value fits: " port " takes 6 characters, "-2147483648" takes 11, and the
    // terminator makes 18. The empty default lets a caller print the suffix with a plain %s when
    // no port is given.
    char text[20] = "";

    // Returns -1 when get_number refuses the member. A missing port is no error and leaves `text`
    // empty, so call this before the line that uses the suffix.
    int fill(const Block &rows, const cJSON *instance, const char *key)
    {
        const cJSON *port;
        if (get_number(rows.out(), instance, key, port))
            return -1;
        if (port)
            std::snprintf(text, sizeof text, " port %d", port->valueint);
        return 0;
    }
};

// `format` must take two strings, the server and then the suffix. `here` is a default argument, so
// it is evaluated at the call and the line number handed to rows.line belongs to the calling row.
int server_line(const Block &rows, const cJSON *instance, const char *key, const char *format, const PortSuffix &suffix,
                Here here = Here::current())
{
    const char *server;
    if (get_string(rows.out(), instance, key, server))
        return -1;
    // Without a server nothing is printed and the port is dropped with it, although fill has
    // already checked the port's type.
    return server ? rows.line(here.line(), format, server, suffix.text) : 0;
}

// The header goes out before any member is checked, so a bad member ends the output inside an open
// block, without its "exit".
int parse_zabbix(int num_space, const cJSON *instance, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(vrf_header(out, num_space, "zabbixes", instance, "zabbix-agent"));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    PortSuffix suffix;
    if (suffix.fill(rows, instance, "active-server-port"))
        return -1;
    TRY(server_line(rows, instance, "active-server", "active-server %s%s", suffix));
    TRY(rows.text(instance, "hostname", "hostname %s"));
    TRY(rows.integer(instance, "port", "port %d"));
    TRY(rows.boolean(instance, "remote-commands", "remote-commands", "no remote-commands"));
    TRY(rows.text(instance, "server", "server %s"));
    TRY(rows.text(instance, "source-address", "source-address %s"));
    TRY(rows.integer(instance, "timeout", "timeout %d"));
    TRY(rows.boolean(instance, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

int parse_zabbix_proxy(int num_space, const cJSON *instance, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(vrf_header(out, num_space, "zabbix-proxies", instance, "zabbix-proxy"));
    const ValueBlock rows(out, num_space + 1, nullptr, nullptr, nullptr);
    TRY(rows.text(instance, "hostname", "hostname %s"));
    TRY(rows.integer(instance, "port", "port %d"));
    PortSuffix suffix;
    if (suffix.fill(rows, instance, "server-port"))
        return -1;
    TRY(server_line(rows, instance, "server", "server %s%s", suffix));
    TRY(rows.text(instance, "source-address", "source-address %s"));
    TRY(rows.integer(instance, "timeout", "timeout %d"));
    // Printed with %u after a cast, so a stored -1 comes out as 4294967295, while 60 stays 60.
    const cJSON *retrieve;
    if (get_number(out, instance, "config-retrieve", retrieve))
        return -1;
    // The period is unsigned on the device: a stored -1 stands for its largest value.
    if (retrieve)
        TRY(BLINE(rows, "config-retrieve %u", static_cast<unsigned>(retrieve->valueint)));
    TRY(rows.text(instance, "database", "database %s"));
    TRY(rows.boolean(instance, "enable", "enable", "no enable"));
    return PRINT(out, num_space, "exit");
}

using InstancePrinter = int (*)(int, const cJSON *, config_print_cb, void *);

// A null or empty `instances` skips the loop and prints just the closing empty line. The first
// instance that fails stops the walk, and then that empty line is not printed either.
int walk_instances(const Out &out, int num_space, const cJSON *instances, InstancePrinter print_instance)
{
    const cJSON *instance;
    cJSON_ArrayForEach(instance, instances)
    {
        // Checked before the printer runs, because the printer writes its header first: a member
        // that is no object leaves no half-open block.
        if (check_object(out, instance))
            return -1;
        CALL_IN(out.func, print_instance(num_space, instance, out.print_func, out.cookie), "error parse_zabbix");
    }
    return EMPTY_LINE(out, num_space);
}

}  // namespace

extern "C" {

// `zabbixes_json` may be null, which gives the empty line alone; a null print_func is refused
// before anything is printed.
int parse_zabbix_agents(int num_space, const cJSON *zabbixes_json, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    return walk_instances(TX_OUT(print_func, cookie), num_space, zabbixes_json, parse_zabbix);
}

int parse_zabbix_proxies(int num_space, const cJSON *proxies_json, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(print_func, "print_func");
    return walk_instances(TX_OUT(print_func, cookie), num_space, proxies_json, parse_zabbix_proxy);
}

}  // extern "C"
