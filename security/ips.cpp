// The global intrusion-prevention block: its settings, the content-filter
// cache and the rule-update (user) servers; the settings and user-server
// categories narrow it to the servers.
#include <cstring>

#include "core/keys.h"

namespace tx {

namespace {

// Prints the "security ips" block, its contents chosen by the category. parse_ips adds the lines
// of print_ips_settings unless is_ips_settings holds, which is true for the two categories that
// show the servers alone, and then hands "user-servers" to parse_ips_upgrade_sources in either
// case. With a filter in those two categories, check_user_server_exist runs before the first line,
// so that an unknown server prints no empty block. The filter then narrows the list to one server
// for CATEGORY_IPS_USER_SERVERS; for CATEGORY_IPS_SETTINGS every server is still printed.
bool is_ips_settings(int category)
{
    return category == CATEGORY_IPS_SETTINGS || category == CATEGORY_IPS_USER_SERVERS;
}

int parse_ips_upgrade_sources(int num_space, const cJSON *user_servers, config_print_cb print_func, void *cookie,
                              int category, const char *filter)
{
    const Out out = TX_OUT(print_func, cookie);
    // The block is opened and closed even when no server is in it; with `num_space` 1 it stands at
    // 1, each "user-server" at 2 and the server's own lines at 3.
    TRY(PRINT(out, num_space, "auto-upgrade"));
    for (const cJSON *server = user_servers->child; server; server = server->next) {
        if (tx::check_object(out, server))
            return -1;
        if (category == CATEGORY_IPS_USER_SERVERS && filter && std::strcmp(server->string, filter) != 0)
            continue;
        if (check_word_key(out, "user-servers", server))
            return -1;
        TRY(PRINT(out, num_space + 1, "user-server %s", server->string));
        int level = num_space + 2;
        const tx::Block lines(out, &level);
        TRY(print_description(out, level, server));
        TRY(lines.text(server, "url", "url %s"));
        TRY(lines.any_integer(server, "upgrade-interval", "upgrade interval %d"));
        // Presence alone decides here; the member's value is not read.
        if (tx::find_member(server, "enable"))
            TRY(BLINE(lines, "enable"));
        TRY(PRINT(out, num_space + 1, "exit"));
    }
    return PRINT(out, num_space, "exit");
}

// The settings lines of the block, at `level`.
int print_ips_settings(const Out &out, int level, const cJSON *ips)
{
    const tx::Block lines(out, &level);
    TRY(lines.toggle(ips, "performance-max", "performance max", "no performance max"));
    TRY(lines.text(ips, "policy-name", "policy %s"));
    TRY(lines.any_integer(ips, "queue-limit", "queue-limit %d"));
    if (tx::find_member(ips, "no-rule-drop"))
        TRY(BLINE(lines, "fail-close enable"));
    TRY(lines.toggle(ips, "default-packet-size", "default-packet-size follow-mtu", "no default-packet-size"));

    const cJSON *host = tx::find_member(ips, "log-host-ip");
    const cJSON *transport = tx::find_member(ips, "log-transport");
    const cJSON *port = tx::find_member(ips, "log-port");
    // The logging line needs host, transport and port together; if one is missing, the other two
    // are ignored without an error.
    if (host && transport && port) {
        const char *host_text, *transport_text;
        int port_number;
        if (tx::check_text(out, host, host_text) || tx::check_text(out, transport, transport_text) ||
            read_int(out, port, port_number))
            return -1;
        // Zeroed, so that without "log-ip-source" the last %s prints as nothing and the line ends
        // after the port and a blank.
        char source[80] = {};
        if (const cJSON *ip_source = tx::find_member(ips, "log-ip-source"))
            if (json_ip_source_str_get(ip_source, source, sizeof source, 1))
                return -1;
        TRY(BLINE(lines, "logging remote-server %s %s %d %s", host_text, transport_text, port_number, source));
    }
    TRY(lines.any_integer(ips, "log-interval", "logging update-interval %d"));
    TRY(lines.text(ips, "storage-path", "storage-path %s"));
    TRY(lines.toggle(ips, "enable", "enable", "no enable"));

    const cJSON *cache_size = tx::find_member(ips, "cf-cache-size");
    const cJSON *reachable = tx::find_member(ips, "cf-cache-reachable-interval");
    // Either member opens the sub-block, so an interval of 60 without a cache size still gives
    // "content-filter", "uri reachable-interval 60" and "exit".
    if (cache_size || reachable) {
        TRY(BLINE(lines, "content-filter"));
        int inner = level + 1;
        const tx::Block cache(out, &inner);
        TRY(cache.any_integer(ips, "cf-cache-size", "uri cache-size %d"));
        if (reachable) {
            int interval;
            if (read_int(out, reachable, interval))
                return -1;
            TRY(BLINE(cache, "uri reachable-interval %ld", static_cast<long>(interval)));
        }
        TRY(BLINE(lines, "exit"));
    }
    return 0;
}

}  // namespace

}  // namespace tx

extern "C" {

int check_user_server_exist(const cJSON *user_servers, const char *name)
{
    if (!user_servers)
        return 0;
    REQUIRE_ARG(name, "name");
    // The first member whose key matches without regard to case, then the exact key.
    const cJSON *server = tx::find_member(user_servers, name);
    return server && std::strcmp(server->string, name) == 0 ? 1 : 0;
}

int parse_ips(int num_space, const cJSON *ips, config_print_cb print_func, void *cookie, int category,
              void *filter_ptr)
{
    using namespace tx;
    const Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(ips, "ips");
    const char *filter = static_cast<const char *>(filter_ptr);
    const cJSON *user_servers = tx::find_member(ips, "user-servers");
    // Any result but 1 ends the call with success and no output, and that includes a filter given
    // when there are no servers at all.
    if (is_ips_settings(category) && filter && check_user_server_exist(user_servers, filter) != 1)
        return 0;
    TRY(PRINT(out, num_space, "security ips"));
    if (!is_ips_settings(category))
        TRY(print_ips_settings(out, num_space + 1, ips));
    // Missing servers are noted through ptr_is_null but do not fail the call: the block is still
    // closed below.
    if (!user_servers) {
        tx::ptr_is_null("parse_ips_upgrade_sources", __LINE__, "user_servers_json");
    } else {
        // parse_ips_upgrade_sources walks the servers without checking the object itself, so the
        // check is made here, under that function's name.
        const Out sources{print_func, cookie, "parse_ips_upgrade_sources"};
        if (tx::check_object(sources, user_servers)) {
            LOG_ERR("can't parse ips upgrade sources");
            return -1;
        }
        CALL(parse_ips_upgrade_sources(num_space + 1, user_servers, print_func, cookie, category, filter),
             "can't parse ips upgrade sources");
    }
    return PRINT(out, num_space, "exit");
}

}  // extern "C"
