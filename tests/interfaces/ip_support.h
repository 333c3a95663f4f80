// What the tests of the IP printers of an interface share: an "ip-interfaces"
// document and direct calls of the printers on one of its entries.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "interfaces/iface_support.h"

namespace ip_test {

// The names the IP tests call unqualified (`using namespace ip_test;`).
using iface_test::checks_of;
using iface_test::log;
using iface_test::logs_of;
using iface_test::print_error;

// Category ids to loop over, named and numbered ones mixed.
using Ids = std::initializer_list<int>;

inline constexpr char kPort[] = "gigabitethernet 1/0/1";
inline constexpr char kPortHeader[] = "interface gigabitethernet 1/0/1";

// {"ip-interfaces": {"ifaces": {name: entry}, more}, rest}
inline std::string ip_doc(const std::string &entry, const std::string &name = kPort, const std::string &more = "",
                          const std::string &rest = "")
{
    std::string doc = R"({"ip-interfaces": {"ifaces": {")" + name + R"(": )" + entry + "}";
    if (!more.empty())
        doc += ", " + more;
    doc += "}";
    if (!rest.empty())
        doc += ", " + rest;
    return doc + "}";
}

// The one log line of a failed group, in the name of the printer that runs it.
inline std::vector<std::string> ip_log(const std::string &message)
{
    return {iface_test::log("print_ip_interface", message)};
}

inline std::vector<std::string> ipv6_log(const std::string &message)
{
    return {iface_test::log("print_ipv6_interface", message)};
}

// The block context a kind printer hands down.
struct Frame {
    int num_space = 0;
    int category = 0;
    int is_printed = 0;
    const char *header = kPortHeader;
    int print_vrrp_version = 0;
    bool with_outer = true;
};

// What one call printed and logged, with the flags it left.
struct Call : test::Result {
    int is_printed;
    int outer_printed;
};

using Printer = int (*)(int, const cJSON *, const cJSON *, config_print_cb, void *, int, int *, const char *, int *,
                        int);

// Calls `printer` on the first member of "ip-interfaces"."ifaces".
inline Call print_entry(Printer printer, const std::string &doc, Frame frame = {}, int answer_at = -1,
                        int answer = 0)
{
    iface_test::Json root = iface_test::parse(doc);
    const cJSON *entry = cJSON_GetObjectItem(root.get(), "ip-interfaces");
    entry = cJSON_GetObjectItem(entry, "ifaces");
    entry = entry ? entry->child : nullptr;
    int outer = 0;
    const test::Result r = iface_test::run(
        [&](config_print_cb print_func, void *cookie) {
            return printer(frame.num_space, entry, root.get(), print_func, cookie, frame.category,
                           &frame.is_printed, frame.header, frame.with_outer ? &outer : nullptr,
                           frame.print_vrrp_version);
        },
        answer_at, answer);
    return {r, frame.is_printed, outer};
}

inline Call ip4(const std::string &doc, Frame frame = {}, int answer_at = -1, int answer = 0)
{
    return print_entry(print_ip_interface, doc, frame, answer_at, answer);
}

inline Call ip6(const std::string &doc, Frame frame = {}, int answer_at = -1, int answer = 0)
{
    return print_entry(print_ipv6_interface, doc, frame, answer_at, answer);
}

inline Frame category(int id)
{
    Frame frame;
    frame.category = id;
    return frame;
}

// The lines of an open block at level 0: the header, then `lines` at level 1.
inline std::string block(const std::string &lines, const std::string &header = kPortHeader)
{
    return "0 " + header + "\n" + lines;
}

// `lines` ("level text\n" each) with every level raised by `by`.
inline std::string shift(const std::string &lines, int by)
{
    std::string out;
    size_t start = 0;
    while (start < lines.size()) {
        const size_t blank = lines.find(' ', start);
        const size_t end = lines.find('\n', blank);
        out += std::to_string(std::stoi(lines.substr(start, blank - start)) + by) +
               lines.substr(blank, end + 1 - blank);
        start = end + 1;
    }
    return out;
}

}  // namespace ip_test
