// The "mpls" block: the interfaces that forward MPLS, the LDP block with its
// neighbours and its IPv4 address family, and the L2VPN block. The
// interfaces are not stored under "mpls": the interface, bridge and tunnel
// printers are run once more with the MPLS or the LDP category.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/print.h"
#include "interfaces/ifaces_keys.h"
#include "routing/mpls.h"
#include "routing/routing_print.h"

namespace {

using tx::Out;
using tx::Read;
using tx::Row;

constexpr Row ldp_rows[] = {
    {"expnull-announce", Read::toggle, "egress-label-type explicit-null", "no egress-label-type"},
    {"keepalive", Read::integer, "keepalive %d"},
    {"hello-holdtime", Read::integer, "discovery hello holdtime %d"},
    {"hello-interval", Read::integer, "discovery hello interval %d"},
    {"targeted-hello-holdtime", Read::integer, "discovery targeted-hello holdtime %d"},
    {"targeted-hello-interval", Read::integer, "discovery targeted-hello interval %d"},
    {"targeted-accept", Read::boolean, "discovery targeted-hello accept", "no discovery targeted-hello accept"},
    {"advertisements-object-group", Read::text, "advertise-labels %s"},
};

constexpr Row neighbor_rows[] = {
    {"keepalive", Read::integer, "keepalive %d"},
    {"targeted-enable", Read::boolean, "targeted", "no targeted"},
    {"targeted-hello-holdtime", Read::integer, "discovery targeted-hello holdtime %d"},
    {"targeted-hello-interval", Read::integer, "discovery targeted-hello interval %d"},
};

constexpr Row af_ipv4_rows[] = {
    {"transport-address", Read::text, "transport-address %s"},
    {"targeted-accept", Read::boolean, "discovery targeted-hello accept", "no discovery targeted-hello accept"},
    {"prefix-list", Read::text, "prefix-list %s"},
};

constexpr Row enable_row[] = {{"enable", Read::boolean, "enable", "no enable"}};

// Whether some interface forwards MPLS and whether some runs LDP.
struct Switches {
    bool mpls = false;
    bool ldp = false;
};

Switches check_ip_ifaces_mpls(const Out &out, const cJSON *root_json)
{
    Switches s;
    // Mostly neither switch is held anywhere: the search would end at the first wrong member.
    if (const tx::IfacesKeys *held = tx::ifaces_keys(root_json);
        held && held->none_holds("mpls-enable") && held->none_holds("ldp-enable")) {
        // A wrong member ends the search with what it found; the interface step reports it.
        if (const cJSON *iface = held->first_bad())
            tx::unknown_subelement(out, "ifaces", iface);
        return s;
    }
    const cJSON *iface;
    cJSON_ArrayForEach(iface, tx::find_member(tx::find_member(root_json, "ip-interfaces"), "ifaces"))
    {
        if (tx::member_object(out, "ifaces", iface))
            break;
        s.mpls = s.mpls || tx::find_member(iface, "mpls-enable");
        s.ldp = s.ldp || tx::find_member(iface, "ldp-enable");
        if (s.mpls && s.ldp)
            break;
    }
    return s;
}

// The caller's callback as the walks see it: each line goes to it unchanged,
// and an answer that is neither "taken" nor "stop" is remembered, so that a
// walk that failed on a line is told from one that failed on its data.
struct WalkSink {
    config_print_cb print_func;
    void *cookie;
    bool print_failed = false;
};

int walk_print(int num_space, void *cookie, const char *format, ...) __attribute__((format(printf, 3, 4)));
int walk_print(int num_space, void *cookie, const char *format, ...)
{
    auto *sink = static_cast<WalkSink *>(cookie);
    va_list ap, copy;
    va_start(ap, format);
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, ap);
    va_end(ap);
    // The walks' printers have checked every value of the line already.
    const int rc = n < 0 ? -1 : sink->print_func(num_space, sink->cookie, "%s", line.c_str());
    if (rc != 0 && rc != 1)
        sink->print_failed = true;
    return rc;
}

// One walk: a stop ends the conversion and a line the callback did not take
// fails it; a walk that failed on its data is logged and the next one runs.
int run_walk(const Out &out, WalkSink &sink, int rc, const char *failure)
{
    if (rc == 1)
        return 1;
    if (rc == 0)
        return 0;
    TX_LOG_IN(out.func, "%s", failure);
    return sink.print_failed ? -1 : 0;
}

// The MPLS (153) or LDP (154) lines of the interfaces, bridges and tunnels.
int parse_mpls_forwarding_interfaces(int num_space, const cJSON *root_json, config_print_cb print_func, void *cookie,
                                     int category, int print_vrrp_version)
{
    const Out out = TX_OUT(print_func, cookie);
    if (!print_func)
        return out.no_callback(__LINE__);
    WalkSink sink{print_func, cookie};
    if (const cJSON *ip_interfaces = tx::find_member(root_json, "ip-interfaces"))
        TRY(run_walk(out, sink,
                     parse_iface(num_space, tx::find_member(root_json, "interfaces"), ip_interfaces, walk_print, &sink,
                                 root_json, category, nullptr, print_vrrp_version),
                     "cJSON_Parse iface failed"));
    if (const cJSON *bridges = tx::find_member(root_json, "bridges"))
        TRY(run_walk(out, sink,
                     parse_bridges(num_space, bridges, walk_print, &sink, root_json, category, nullptr,
                                   print_vrrp_version),
                     "cJSON_Parse bridges failed"));
    if (const cJSON *tunnels = tx::find_member(root_json, "tunnels"))
        TRY(run_walk(out, sink,
                     parse_tunnels(num_space, tunnels, walk_print, &sink, root_json, category, nullptr,
                                   print_vrrp_version),
                     "cJSON_Parse tunnels failed"));
    return 0;
}

int print_ldp_neighbors(const Out &out, int num_space, const cJSON *neighbors)
{
    std::vector<const cJSON *> sorted;
    const cJSON *neighbor;
    cJSON_ArrayForEach(neighbor, neighbors)
    {
        if (tx::member_object(out, "neighbors", neighbor))
            return -1;
        if (tx::check_word_key(out, "neighbors", neighbor))
            return -1;
        sorted.push_back(neighbor);
    }
    // mpls_json_comparator: by key, byte by byte.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const cJSON *a, const cJSON *b) { return std::strcmp(a->string, b->string) < 0; });
    for (const cJSON *n : sorted) {
        TRY(PRINT(out, num_space, "neighbor %s", n->string));
        int level = num_space + 1;
        const tx::Block lines(out, &level);
        TRY(tx::print_description(out, level, n, "description"));
        TRY(tx::print_rows(lines, n, neighbor_rows));
        TRY(tx::routing::print_password(lines, n, "password encrypted %s", false));
        TRY(lines.boolean(n, "bfd-enable", "bfd-enable", "no bfd-enable"));
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

int parse_mpls_ldp(int num_space, const cJSON *root_json, const cJSON *ldp, config_print_cb print_func, void *cookie,
                   int ldp_switch, int print_vrrp_version)
{
    const Out out = TX_OUT(print_func, cookie);
    TRY(PRINT(out, num_space, "ldp"));
    int level = num_space + 1;
    const tx::Block lines(out, &level);
    if (ldp) {
        if (const int rc = json_print_router_id_attr(level, ldp, print_func, cookie))
            return rc == 1 ? 1 : -1;
        TRY(tx::print_rows(lines, ldp, ldp_rows));
        if (const cJSON *neighbors = tx::find_member(ldp, "neighbors"))
            TRY(print_ldp_neighbors(out, level, neighbors));
    }
    const cJSON *af = tx::find_member(ldp, "af-ipv4");
    if (af || ldp_switch) {
        TRY(PRINT(out, level, "address-family ipv4"));
        int af_level = level + 1;
        if (af)
            TRY(tx::print_rows(tx::Block(out, &af_level), af, af_ipv4_rows));
        TRY(parse_mpls_forwarding_interfaces(af_level, root_json, print_func, cookie, CATEGORY_LDP,
                                             print_vrrp_version));
        TRY(PRINT(out, level, "exit"));
    }
    if (ldp)
        TRY(tx::print_rows(lines, ldp, enable_row));
    return PRINT(out, num_space, "exit");
}

}  // namespace

extern "C" {

int parse_mpls(int num_space, const cJSON *root_json, const cJSON *mpls, config_print_cb print_func, void *cookie,
               int category, int print_vrrp_version)
{
    (void)category;
    REQUIRE_ARG(root_json, "root_json");
    const Out out = TX_OUT(print_func, cookie);
    const Switches switches = check_ip_ifaces_mpls(out, root_json);
    if (!mpls && !switches.mpls && !switches.ldp)
        return 0;
    TRY(PRINT(out, num_space, "mpls"));
    if (switches.mpls)
        TRY(parse_mpls_forwarding_interfaces(num_space + 1, root_json, print_func, cookie, CATEGORY_MPLS,
                                             print_vrrp_version));
    const cJSON *ldp = tx::find_member(mpls, "ldp");
    if (ldp || switches.ldp) {
        const int rc =
            parse_mpls_ldp(num_space + 1, root_json, ldp, print_func, cookie, switches.ldp, print_vrrp_version);
        if (rc == 1)
            return 1;
        if (rc) {
            TX_LOG_AT(__func__, __LINE__, "can't parse mpls_ldp");
            return -1;
        }
    }
    if (const cJSON *l2vpn = tx::find_member(mpls, "l2vpn"))
        TRY(tx::routing::parse_mpls_l2vpn(num_space + 1, l2vpn, print_func, cookie));
    TRY(PRINT(out, num_space, "exit"));
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
