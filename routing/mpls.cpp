// The "mpls" block: the interfaces that forward MPLS, the LDP block with its
// neighbours and its IPv4 address family, and the L2VPN block. The
// interfaces are not stored under "mpls": the interface, bridge and tunnel
// printers are run once more with the MPLS category, and their LDP lines kept
// on the way, else run again with the LDP category.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/print.h"
#include "interfaces/ifaces_keys.h"
#include "interfaces/ldp_lines.h"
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

// One walk: a stop ends the conversion and a line the callback did not take
// (counted from `refused` on) fails it; a walk that failed on its data is
// logged and the next one runs.
int run_walk(const Out &out, std::uint64_t refused, int rc, const char *failure)
{
    if (rc == 1)
        return 1;
    if (rc == 0)
        return 0;
    TX_LOG_IN(out.func, "%s", failure);
    return tx::lines_not_taken() != refused ? -1 : 0;
}

// The MPLS (153) or LDP (154) lines of the interfaces, bridges and tunnels.
int parse_mpls_forwarding_interfaces(int num_space, const cJSON *root_json, config_print_cb print_func, void *cookie,
                                     int category, int print_vrrp_version)
{
    const Out out = TX_OUT(print_func, cookie);
    if (!print_func)
        return out.no_callback(__LINE__);
    const std::uint64_t refused = tx::lines_not_taken();
    if (const cJSON *ip_interfaces = tx::find_member(root_json, "ip-interfaces"))
        TRY(run_walk(out, refused,
                     parse_iface(num_space, tx::find_member(root_json, "interfaces"), ip_interfaces, print_func, cookie,
                                 root_json, category, nullptr, print_vrrp_version),
                     "cJSON_Parse iface failed"));
    if (const cJSON *bridges = tx::find_member(root_json, "bridges"))
        TRY(run_walk(out, refused,
                     parse_bridges(num_space, bridges, print_func, cookie, root_json, category, nullptr,
                                   print_vrrp_version),
                     "cJSON_Parse bridges failed"));
    if (const cJSON *tunnels = tx::find_member(root_json, "tunnels"))
        TRY(run_walk(out, refused,
                     parse_tunnels(num_space, tunnels, print_func, cookie, root_json, category, nullptr,
                                   print_vrrp_version),
                     "cJSON_Parse tunnels failed"));
    return 0;
}

// The MPLS walk. With `kept`, its entries keep their LDP lines there, which
// serve for the LDP walk when this walk printed the MPLS lines alone, logged
// nothing and went through: the LDP walk would then visit the same entries,
// print what their LDP groups kept, and log nothing either.
int mpls_walk(int num_space, const cJSON *root_json, config_print_cb print_func, void *cookie,
              int print_vrrp_version, tx::LdpLines *kept)
{
    if (!kept)
        return parse_mpls_forwarding_interfaces(num_space, root_json, print_func, cookie, CATEGORY_MPLS,
                                                print_vrrp_version);
    const std::uint64_t answered = tx::answer_count, logged = tx::log_count;
    int rc;
    {
        const tx::KeepLdpLines keep(*kept);
        rc = parse_mpls_forwarding_interfaces(num_space, root_json, print_func, cookie, CATEGORY_MPLS,
                                              print_vrrp_version);
    }
    // The kept lines were answered by the keeper, the MPLS lines by the caller.
    const std::uint64_t others = tx::answer_count - answered - kept->lines.size() - kept->mpls_lines;
    kept->whole = kept->whole && !kept->lines.spoiled() && rc == 0 && tx::log_count == logged && others == 0;
    kept->level = num_space;
    return rc;
}

// The callback of a walk run again after a kept line failed: the caller got
// the lines before it and that line, and answered them; the walk is told
// those answers once more.
struct Answers {
    std::size_t failed;  // the line the callback did not take
    int answer;
    std::size_t seen = 0;
};

int answer_again(int, void *cookie, const char *, ...)
{
    auto *answers = static_cast<Answers *>(cookie);
    return answers->seen++ < answers->failed ? 0 : answers->answer;
}

// The LDP walk, or its lines as the MPLS walk kept them, at `num_space`.
int ldp_walk(int num_space, const cJSON *root_json, config_print_cb print_func, void *cookie, int print_vrrp_version,
             const tx::LdpLines *kept)
{
    if (!kept || !kept->whole)
        return parse_mpls_forwarding_interfaces(num_space, root_json, print_func, cookie, CATEGORY_LDP,
                                                print_vrrp_version);
    for (std::size_t i = 0; i < kept->lines.size(); ++i) {
        // Guarded when it was kept.
        const int rc = kept->lines.put(i, print_func, cookie, num_space - kept->level);
        if (rc == 0)
            continue;
        if (rc == 1)
            return 1;
        // The walk itself fails on that line, with its own log lines.
        Answers answers{i, rc};
        return parse_mpls_forwarding_interfaces(num_space, root_json, answer_again, &answers, CATEGORY_LDP,
                                                print_vrrp_version);
    }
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
        TRY(tx::print_password(lines, n, "password encrypted %s", false));
        TRY(lines.boolean(n, "bfd-enable", "bfd-enable", "no bfd-enable"));
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

int parse_mpls_ldp(int num_space, const cJSON *root_json, const cJSON *ldp, config_print_cb print_func, void *cookie,
                   int ldp_switch, int print_vrrp_version, const tx::LdpLines *kept)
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
        TRY(ldp_walk(af_level, root_json, print_func, cookie, print_vrrp_version, kept));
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
    const cJSON *ldp = tx::find_member(mpls, "ldp");
    // Where the LDP block will walk the interfaces too, the MPLS walk keeps their LDP lines.
    const bool ldp_walks = switches.ldp || tx::find_member(ldp, "af-ipv4");
    tx::LdpLines kept;
    if (switches.mpls)
        TRY(mpls_walk(num_space + 1, root_json, print_func, cookie, print_vrrp_version, ldp_walks ? &kept : nullptr));
    if (ldp || switches.ldp) {
        const int rc = parse_mpls_ldp(num_space + 1, root_json, ldp, print_func, cookie, switches.ldp,
                                      print_vrrp_version, switches.mpls && ldp_walks ? &kept : nullptr);
        if (rc == 1)
            return 1;
        if (rc) {
            TX_LOG_AT(__func__, __LINE__, "can't parse mpls_ldp");
            return -1;
        }
    }
    if (const cJSON *l2vpn = tx::find_member(mpls, "l2vpn"))
        TRY(tx::parse_mpls_l2vpn(num_space + 1, l2vpn, print_func, cookie));
    TRY(PRINT(out, num_space, "exit"));
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
