// A whole configuration replicated: every list section of the example
// configuration holds its members once per copy, the copies' keys renamed
// (names get the copy's number as a suffix, numbered interfaces and numbered
// entries move up, addresses move to the next networks of their size) and
// their references to renamed members renamed alike, so that a copy's
// members refer to each other as the original's do. A member whose key
// cannot move (a port, a number beyond the model's range) is not copied.
#include <arpa/inet.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "generator.h"

namespace bench {

namespace {

// The interface kinds of the platform's name grammar and the range of their numbers.
struct IfaceKind {
    const char *word;
    long max;  // 0: a port, whose name is fixed by the model
};

constexpr IfaceKind iface_kinds[] = {
    {"gigabitethernet", 0}, {"tengigabitethernet", 0}, {"twentyfivegigabitethernet", 0},
    {"fortygigabitethernet", 0}, {"fiftygigabitethernet", 0}, {"hundredgigabitethernet", 0}, {"oob", 0},
    {"port-channel", 60}, {"loopback", 32}, {"e1", 52}, {"multilink", 4}, {"modem", 10}, {"bridge", 65535},
    {"gre", 500}, {"ip4ip4", 65535}, {"l2tpv3", 65535}, {"vti", 65535}, {"lt", 65535}, {"pptp", 65535},
    {"pppoe", 65535}, {"l2tp", 65535}, {"openvpn", 65535}, {"wireguard", 65535}, {"softgre", 65535},
};

// The owners of PPP client users name their tunnel by kind and number.
struct ClientWord {
    const char *word, *kind;
};
constexpr ClientWord client_words[] = {
    {"pptp-client", "pptp"}, {"l2tp-client", "l2tp"}, {"pppoe-client", "pppoe"}};

const IfaceKind *iface_kind(const std::string &word)
{
    for (const IfaceKind &kind : iface_kinds)
        if (word == kind.word)
            return &kind;
    return nullptr;
}

// A list section: the path of its object from the root, the words before
// the numbers that move in each copy (with their range), whether the
// addresses of its keys move, and whether its keys' first words name members
// that others refer to.
struct ListSection {
    const char *path;
    bool names = false;
    bool addresses = false;
    const char *numbered = nullptr;  // the word before the number that moves; "" for a key's first word
    long limit = 0;                   // the highest number it may reach
    std::size_t most = 0;             // the most members the model holds; 0: no bound
};

constexpr ListSection list_sections[] = {
    {"vrfs", true},
    {"access/users", true},
    {"access/radius-servers", false, true, nullptr, 0, 8},
    {"access/radius-profiles", true, false, nullptr, 0, 4},
    {"access/tacacs-servers", false, true, nullptr, 0, 8},
    {"wan/target-lists", true},
    {"wan/rules", true},
    {"ipv6_wan/target-lists", true},
    {"ipv6_wan/rules", true},
    {"cellular/profiles", true},
    {"ppp-users"},
    {"vlans", false, false, "vlan", 4094},
    {"bridges"},
    {"interfaces/trunks"},
    {"interfaces/subs"},
    {"interfaces/qinqs"},
    {"interfaces/loopbacks"},
    {"interfaces/e1-links"},
    {"interfaces/modems"},
    {"ip-interfaces/ifaces"},
    {"ip-interfaces/vrrps", false, false, "vrrp", 255},
    {"routing/key-chains", true},
    {"routing/pls", true},
    {"routing/bfd_neighbors", false, true},
    {"routing/ospfs", false, false, "ospf", 64},
    {"routing/ospf_areas", false, false, "area", 64},
    {"routing/ospf_vlinks", false, false, "virtual-link", 64},
    {"routing/isises", false, false},
    {"routing/static_routes", false, true},
    {"routing/static-multipath-routes", false, true},
    {"routing/route_maps", true},
    {"routing/route_map_rules", false, false, nullptr, 0, 512},
    {"tracking/tracks", false, false, "track", 100},
    {"tracking/conditions", false, false, "track", 100},
    {"security/zones", true},
    {"security/zone-pairs"},
    {"security/zone-pair-rules"},
    {"security/ike/proposals", true},
    {"security/ike/policies", true},
    {"security/ike/gateways", true},
    {"security/ike/subnets"},
    {"security/ipsec/proposals", true},
    {"security/ipsec/policies", true},
    {"security/ipsec/vpns"},
    {"security/remote-access/l2tp-servers", true},
    {"security/antispam-profiles", true},
    {"security/antispam-rules"},
    {"security/firewall-failovers", false, false, "", 65535},
    {"security/ips-policies", true},
    {"nat/destination/pools", true},
    {"nat/destination/rulesets", true},
    {"nat/source/pools", true},
    {"nat/source/rulesets", true},
    {"tunnels/gres"},
    {"tunnels/ip4ip4s"},
    {"tunnels/softgres"},
    {"tunnels/subs"},
    {"tunnels/l2tpv3s"},
    {"tunnels/vtis"},
    {"tunnels/pptps"},
    {"tunnels/pppoes"},
    {"tunnels/l2tps"},
    {"tunnels/openvpns"},
    {"tunnels/wireguards"},
    {"tunnels/lts"},
    {"mpls/ldp/neighbors", false, true},
    {"mpls/l2vpn/pw-classes", true},
    {"mpls/l2vpn/eomplses"},
    {"mpls/l2vpn/pws"},
    {"sla/responders", false, false, "", 65535},
    {"sla/tests", true},
    {"syslog/files", true},
    {"syslog/hosts", true},
    {"snmp-server/communities"},
    {"snmp-server/sinks", false, true, nullptr, 0, 9},
    {"dhcp-server/pools", true},
    {"dhcp6-server/pools", true},
    {"object-group/services", true},
    {"object-group/networks", true},
    {"object-group/macs", true},
    {"object-group/address-ports", true},
    {"object-group/urls", true},
    {"object-group/applications", true},
    {"object-group/content-filters", true},
    {"object-group/cf-vendors"},
    {"object-group/cf-categories"},
    {"object-group/emails", true},
    {"object-group/domain-names", true},
    {"access-lists", true},
    {"access-list-entries"},
    {"access-lists-mac", true},
    {"access-list-mac-entries"},
    {"qos/class-maps", true},
    {"qos/policy-maps", true},
    {"qos/classes"},
    {"netflow/hosts", false, true},
    {"sflow/hosts", false, true},
    {"http-proxy/profiles", true},
    {"system/arp/static-arps", false, true},
    {"system/ipv6-nd/static-nds", false, true},
    {"dns/servers", false, true},
    {"ntp/ntp_sources", false, false, "", 65535},
    {"ntp/ntp_remote_peers", false, true},
    {"schedulers", true},
    {"failovers", false, false, "", 65535},
    {"zabbix-proxies", false, false, "", 65535},
    {"mailserver-domains", true},
    {"mailservers", true},
    {"crypto-pki/trustpoints", true},
    {"zabbixes"},
    {"tftp-servers"},
};

// Names that are words of the key grammars as well: their members are not copied.
const std::set<std::string> keyword_names = {"default", "local", "remote", "any", "class-default", "operator"};

// Members whose text is no reference, though it may read like a name.
const std::set<std::string> plain_text_keys = {"description", "desc", "user-mode", "application", "name"};

std::vector<std::string> split(const std::string &text)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t blank = text.find(' ', at);
        const size_t end = blank == std::string::npos ? text.size() : blank;
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::string join(const std::vector<std::string> &words)
{
    std::string text;
    for (const std::string &word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

bool is_number(const std::string &word)
{
    return !word.empty() && word.size() < 10 && word.find_first_not_of("0123456789") == std::string::npos;
}

// An IPv4 or IPv6 address, with or without a prefix length, moved up by
// `copy` networks of its size; nothing for a word that is none or a default route.
std::optional<std::string> moved_address(const std::string &word, int copy)
{
    const size_t slash = word.find('/');
    const std::string address = word.substr(0, slash);
    const std::string length_text = slash == std::string::npos ? "" : word.substr(slash + 1);
    if (slash != std::string::npos && !is_number(length_text))
        return std::nullopt;
    const int length = length_text.empty() ? -1 : std::atoi(length_text.c_str());
    unsigned char bytes[16];
    char text[INET6_ADDRSTRLEN];
    if (inet_pton(AF_INET, address.c_str(), bytes) == 1) {
        if (length == 0 || length > 32)
            return std::nullopt;
        std::uint32_t value = std::uint32_t(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
        value += static_cast<std::uint32_t>(copy) << (length < 0 ? 0 : 32 - length);
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
        inet_ntop(AF_INET, bytes, text, sizeof text);
    } else if (inet_pton(AF_INET6, address.c_str(), bytes) == 1) {
        if (length == 0 || length > 128)
            return std::nullopt;
        // The 16-bit group holding the last bit of the prefix.
        const int last = length < 0 ? 127 : length - 1;
        const int group = last / 16;
        const int value = (bytes[2 * group] << 8 | bytes[2 * group + 1]) + copy * (1 << (15 - last % 16));
        bytes[2 * group] = static_cast<unsigned char>(value >> 8);
        bytes[2 * group + 1] = static_cast<unsigned char>(value);
        inet_ntop(AF_INET6, bytes, text, sizeof text);
    } else {
        return std::nullopt;
    }
    return length_text.empty() ? std::string(text) : std::string(text) + "/" + length_text;
}

cJSON *at_path(cJSON *root, const char *path)
{
    cJSON *node = root;
    std::string rest = path;
    while (node && !rest.empty()) {
        const size_t slash = rest.find('/');
        node = cJSON_GetObjectItemCaseSensitive(node, rest.substr(0, slash).c_str());
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    return node;
}

class Replicator {
public:
    explicit Replicator(cJSON *root)
    {
        for (const ListSection &section : list_sections) {
            const cJSON *members = at_path(root, section.path);
            const cJSON *member;
            cJSON_ArrayForEach(member, members)
            {
                const std::vector<std::string> words = split(member->string);
                if (section.names && !keyword_names.count(words[0]) && !is_number(words[0]) &&
                    !iface_kind(words[0]))
                    names_.insert(words[0]);
                note_numbers(words);
            }
        }
    }

    // The copies 1 to copies - 1 of every list section's members, after the originals.
    void replicate(cJSON *root, int copies)
    {
        for (const ListSection &section : list_sections) {
            cJSON *members = at_path(root, section.path);
            if (!cJSON_IsObject(members))
                continue;
            std::vector<cJSON *> originals;
            std::unordered_set<std::string> keys;
            for (cJSON *member = members->child; member; member = member->next) {
                originals.push_back(member);
                keys.insert(member->string);
            }
            for (int copy = 1; copy < copies; ++copy) {
                for (cJSON *member : originals) {
                    if (section.most && keys.size() >= section.most)
                        break;
                    const std::optional<std::string> key = moved_key(section, member->string, copy);
                    if (!key || !keys.insert(*key).second)
                        continue;
                    cJSON *twin = cJSON_Duplicate(member, 1);
                    rename_within(twin, copy);
                    cJSON_AddItemToObject(members, key->c_str(), twin);
                }
            }
        }
    }

private:
    // The highest number of every interface kind: the copies' numbers step by it.
    void note_numbers(const std::vector<std::string> &words)
    {
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            const IfaceKind *kind = iface_kind(words[i]);
            if (kind && kind->max)
                stride_[kind->word] = std::max(stride_[kind->word], std::atol(words[i + 1].c_str()));
        }
    }

    long stride(const std::string &kind) const
    {
        const auto found = stride_.find(kind);
        return found == stride_.end() || found->second < 1 ? 1 : found->second;
    }

    // The interface `kind` `number` of the copy: a numbered one moves by its
    // kind's stride, a port's sub-interface moves its last number.
    std::optional<std::string> moved_iface(const IfaceKind &kind, const std::string &number, int copy) const
    {
        if (number.empty() || number[0] < '0' || number[0] > '9')
            return std::nullopt;
        if (!kind.max) {
            const size_t dot = number.rfind('.');
            if (dot == std::string::npos)
                return std::nullopt;
            const long sub = std::atol(number.c_str() + dot + 1) + copy;
            if (sub > 4094)
                return std::nullopt;
            return std::string(kind.word) + " " + number.substr(0, dot + 1) + std::to_string(sub);
        }
        const size_t dot = number.find('.');
        const long base = std::atol(number.c_str()) + copy * stride(kind.word);
        if (base > kind.max)
            return std::nullopt;
        return std::string(kind.word) + " " + std::to_string(base) +
               (dot == std::string::npos ? "" : number.substr(dot));
    }

    // A key of the copy; nothing when no word of it moves. `section` is null
    // for the keys within a member, where names and interfaces alone move.
    std::optional<std::string> moved_key(const ListSection *section, const std::string &key, int copy) const
    {
        std::vector<std::string> words = split(key);
        bool moved = false;
        for (size_t i = 0; i < words.size(); ++i) {
            const std::string &word = words[i];
            if (const IfaceKind *kind = iface_kind(word); kind && i + 1 < words.size()) {
                if (const std::optional<std::string> iface = moved_iface(*kind, words[i + 1], copy)) {
                    const std::vector<std::string> parts = split(*iface);
                    words[i + 1] = parts[1];
                    moved = true;
                } else if (kind->max) {
                    return std::nullopt;  // beyond the kind's range
                }
                ++i;
                continue;
            }
            bool client = false;
            for (const ClientWord &c : client_words) {
                if (word == c.word && i + 1 < words.size() && is_number(words[i + 1])) {
                    words[i + 1] = std::to_string(std::atol(words[i + 1].c_str()) + copy * stride(c.kind));
                    moved = client = true;
                    ++i;
                    break;
                }
            }
            if (client)
                continue;
            if (names_.count(word)) {
                words[i] = word + "-" + std::to_string(copy);
                moved = true;
                continue;
            }
            if (!section)
                continue;
            if (section->numbered && is_number(word) &&
                ((i == 0 && !*section->numbered) || (i > 0 && words[i - 1] == section->numbered))) {
                const long number = std::atol(word.c_str()) + copy;
                if (number > section->limit)
                    return std::nullopt;
                words[i] = std::to_string(number);
                moved = true;
                continue;
            }
            if (section->addresses) {
                if (const std::optional<std::string> address = moved_address(word, copy)) {
                    words[i] = *address;
                    moved = true;
                } else if (word.find_first_of(".:") != std::string::npos && word.find_first_of("0123456789") == 0) {
                    return std::nullopt;  // an address that cannot move
                }
            }
        }
        if (!moved)
            return std::nullopt;
        return join(words);
    }

    std::optional<std::string> moved_key(const ListSection &section, const std::string &key, int copy) const
    {
        return moved_key(&section, key, copy);
    }

    // The references of a copied member: texts that are a renamed name or a
    // whole interface name, and the keys within it that hold them.
    void rename_within(cJSON *node, int copy) const
    {
        for (cJSON *member = node->child; member; member = member->next) {
            if (member->string && cJSON_IsObject(node)) {
                if (const std::optional<std::string> key = moved_key(nullptr, member->string, copy)) {
                    cJSON_free(member->string);
                    member->string = static_cast<char *>(cJSON_malloc(key->size() + 1));
                    std::memcpy(member->string, key->c_str(), key->size() + 1);
                }
            }
            if (cJSON_IsString(member) && !(member->string && plain_text_keys.count(member->string))) {
                if (const std::optional<std::string> text = moved_text(member->valuestring, copy))
                    cJSON_SetValuestring(member, text->c_str());
            }
            rename_within(member, copy);
        }
    }

    std::optional<std::string> moved_text(const std::string &text, int copy) const
    {
        if (names_.count(text))
            return text + "-" + std::to_string(copy);
        const std::vector<std::string> words = split(text);
        if (words.size() == 2)
            if (const IfaceKind *kind = iface_kind(words[0]))
                return moved_iface(*kind, words[1], copy);
        return std::nullopt;
    }

    std::set<std::string> names_;
    std::map<std::string, long> stride_;
};

struct TextFree {
    void operator()(char *text) const { std::free(text); }
};

}  // namespace

std::string replicate(const std::string &example, int copies)
{
    std::unique_ptr<cJSON, void (*)(cJSON *)> root(cJSON_Parse(example.c_str()), cJSON_Delete);
    if (!root)
        return {};
    Replicator(root.get()).replicate(root.get(), copies);
    std::unique_ptr<char, TextFree> text(cJSON_Print(root.get()));
    return text ? std::string(text.get()) : std::string();
}

}  // namespace bench
