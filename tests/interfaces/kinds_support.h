// What the tests of the port-channel, sub-interface, loopback, service-port,
// E1-link, multilink and modem printers share: documents, slot tables for
// direct calls, and the lines a failure of each kind adds on its way up.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/iface_support.h"
#include "switching/switching_support.h"

namespace kinds_test {

// The names the kinds' tests call unqualified (`using namespace kinds_test;`).
using iface_test::checks_of;
using iface_test::log;
using iface_test::logs_of;
using iface_test::print_error;
using test::convert;

// A document with these members of "interfaces", of "ip-interfaces"."ifaces"
// (left out when empty) and further top-level members (text after a comma).
inline std::string doc(const std::string &interfaces, const std::string &ifaces = "", const std::string &more = "")
{
    std::string text = R"({"interfaces": {)" + interfaces + "}";
    if (!ifaces.empty())
        text += R"(, "ip-interfaces": {"ifaces": {)" + ifaces + "}}";
    if (!more.empty())
        text += ", " + more;
    return text + "}";
}

// A document with the member `name` of the collection `collection` under
// "interfaces" (left out when `member` is empty), its member of
// "ip-interfaces"."ifaces" (the same) and further top-level members.
inline std::string kind_doc(const std::string &collection, const std::string &name, const std::string &member,
                            const std::string &ip = "", const std::string &more = "")
{
    const std::string key = "\"" + name + "\": ";
    return doc(member.empty() ? "" : "\"" + collection + "\": {" + key + member + "}", ip.empty() ? "" : key + ip,
               more);
}

// One block: its header at level 0, its lines ("level text\n" each), "exit" at level 0.
inline std::string block(const std::string &header, const std::string &lines)
{
    return "0 " + header + "\n" + lines + "0 exit\n";
}

// One interface of a kind as most of its tests use it: its collection and
// name under "interfaces" and the header of its block.
struct Iface {
    std::string collection, name, header;

    // Its document, as kind_doc gives it.
    std::string doc(const std::string &member, const std::string &ip = "", const std::string &more = "") const
    {
        return kind_doc(collection, name, member, ip, more);
    }

    // The same with the document's "ppp-users" section, for serial links.
    std::string with_users(const std::string &member, const std::string &ip, const std::string &users) const
    {
        return doc(member, ip, R"("ppp-users": )" + users);
    }

    // Its block and the section's empty line.
    std::string text(const std::string &lines) const { return block(header, lines) + "0 \n"; }
};

// The kinds as the dispatcher reports their failures.
enum class Kind { port_channel, trunk_sub, port_sub, loopback, service_port, e1_link, multilink, modem };

// `lines` followed by what the dispatchers log after a failure of `kind`.
inline std::vector<std::string> failed(Kind kind, std::vector<std::string> lines)
{
    using iface_test::log;
    switch (kind) {
    case Kind::port_channel:
        lines.push_back(log("parse_ifaces_trunks", "can't parse port chanel\n"));
        lines.push_back(log("parse_iface", "can't parse ifaces trunks\n"));
        break;
    case Kind::trunk_sub:
        lines.push_back(log("parse_sub_or_qinq_iface", "can't print sub interface\n"));
        lines.push_back(log("parse_ifaces_trunks", "can't parse sub iface\n"));
        lines.push_back(log("parse_iface", "can't parse ifaces trunks\n"));
        break;
    case Kind::port_sub:
        lines.push_back(log("parse_sub_or_qinq_iface", "can't print sub interface\n"));
        lines.push_back(log("parse_ifaces_ports", "can't parse sub iface\n"));
        lines.push_back(log("parse_iface", "can't parse ifaces ports\n"));
        break;
    case Kind::loopback:
        lines.push_back(log("parse_ifaces_loopbacks", "can't print loopback iface\n"));
        lines.push_back(log("parse_iface", "can't parse ifaces loopbacks\n"));
        break;
    case Kind::service_port:
        lines.push_back(log("parse_ifaces_service_ports", "can't parse ifaces service_ports\n"));
        lines.push_back(log("parse_iface", "can't parse ifaces service-ports\n"));
        break;
    case Kind::e1_link:
        lines.push_back(log("parse_e1_link_iface", "can't print ifaces e1 links"));
        lines.push_back(log("parse_iface", "can't parse print ifaces e1 links\n"));
        break;
    case Kind::multilink:
        lines.push_back(log("parse_iface", "can't parse ifaces multilinks\n"));
        break;
    case Kind::modem:
        lines.push_back(log("parse_modem_iface", "can't print ifaces modems\n"));
        lines.push_back(log("parse_iface", "can't parse print ifaces modems\n"));
        break;
    }
    return iface_test::iface_failed(lines);
}

// A slot table of `size` slots for a direct call; `slots` places nodes by index.
struct Slot {
    size_t index;
    const cJSON *iface;
    const cJSON *ip_iface;
};

inline std::vector<iface_slot> table(size_t size, std::initializer_list<Slot> slots)
{
    std::vector<iface_slot> out(size, iface_slot{nullptr, nullptr});
    for (const Slot &slot : slots)
        out.at(slot.index) = {slot.iface, slot.ip_iface};
    return out;
}

// A direct call of a kind printer that takes its whole slot table.
using TablePrinter = int (*)(int, const iface_slot *, config_print_cb, void *, const cJSON *, int, int *, int);

inline test::Result print_table(TablePrinter printer, const std::vector<iface_slot> &slots, const cJSON *root,
                                int category, int level = 0, int *outer_printed = nullptr)
{
    return switching_test::call([&](config_print_cb cb, void *cookie) {
        return printer(level, slots.data(), cb, cookie, root, category, outer_printed, 0);
    });
}

// The member `key` of the object `section` of `root` (null when absent).
inline const cJSON *member(const cJSON *root, const char *section, const char *key)
{
    return cJSON_GetObjectItem(cJSON_GetObjectItem(root, section), key);
}

// The nodes of one interface of a parsed document, placed in slot `index`.
inline Slot slot_of(const cJSON *root, const char *collection, const char *name, size_t index = 0)
{
    return {index, member(cJSON_GetObjectItem(root, "interfaces"), collection, name),
            member(cJSON_GetObjectItem(root, "ip-interfaces"), "ifaces", name)};
}

// The nodes of `iface` in a parsed document, placed in slot `index`.
inline Slot slot_of(const cJSON *root, const Iface &iface, size_t index = 0)
{
    return slot_of(root, iface.collection.c_str(), iface.name.c_str(), index);
}

// What one category prints.
struct CategoryText {
    int category;
    std::string text;
};

// Each category's conversion of `document`: 0, its text, no log line.
inline void expect_texts(const std::string &document, const std::vector<CategoryText> &cases)
{
    for (const CategoryText &c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        const test::Result r = test::convert(document, c.category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, c.text);
        EXPECT_TRUE(r.logs.empty());
    }
}

// What one document prints for one category.
struct DocCase {
    std::string document;
    int category;
    std::string text;
};

inline void expect_docs(const std::vector<DocCase> &cases)
{
    for (const DocCase &c : cases) {
        SCOPED_TRACE(c.document + ", category " + std::to_string(c.category));
        const test::Result r = test::convert(c.document, c.category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, c.text);
        EXPECT_TRUE(r.logs.empty());
    }
}

// The conversion of `document` gives `text` for each of `categories`.
inline void expect_text_for(const std::string &document, std::initializer_list<int> categories,
                            const std::string &text)
{
    std::vector<CategoryText> cases;
    for (int category : categories)
        cases.push_back({category, text});
    expect_texts(document, cases);
}

// The same through a direct call of a printer of a whole slot table.
inline void expect_table_texts(TablePrinter printer, const std::vector<iface_slot> &slots, const cJSON *root,
                               const std::vector<CategoryText> &cases)
{
    for (const CategoryText &c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        const test::Result r = print_table(printer, slots, root, c.category);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, c.text);
        EXPECT_TRUE(r.logs.empty());
    }
}

// A direct call of a table printer with one occupied slot, the section's flag
// set exactly when something was printed.
struct DirectCase {
    int level, category;
    const cJSON *iface, *ip_iface;
    std::string text;
};

inline void expect_direct(TablePrinter printer, size_t slots, size_t index, const cJSON *root,
                          const std::vector<DirectCase> &cases)
{
    for (const DirectCase &c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", category " + std::to_string(c.category));
        int outer = 0;
        const test::Result r =
            print_table(printer, table(slots, {{index, c.iface, c.ip_iface}}), root, c.category, c.level, &outer);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(outer, c.text.empty() ? 0 : 1);
    }
}

// A document whose conversion fails after `text` with the kind's log lines `logs`.
struct Failure {
    std::string document;
    std::string text;
    std::vector<std::string> logs;
};

inline void expect_failures(Kind kind, const std::vector<Failure> &cases)
{
    for (const Failure &c : cases) {
        SCOPED_TRACE(c.document);
        const test::Result r = test::convert(c.document);
        EXPECT_EQ(r.rc, -1);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(iface_test::logs_of(r), failed(kind, c.logs));
    }
}

// A document and the lines it converts to, for the callback's answers on each line.
class Answers {
public:
    Answers(std::string document, std::vector<std::string> lines)
        : document_(std::move(document)), lines_(std::move(lines))
    {
    }

    // The lines up to and including `last` ("level text\n" each).
    std::string upto(size_t last) const
    {
        std::string text;
        for (size_t i = 0; i <= last && i < lines_.size(); ++i)
            text += lines_[i] + "\n";
        return text;
    }

    // 1 on line `at`: the lines up to it, then nothing, and no log line.
    void expect_stop(size_t at) const
    {
        SCOPED_TRACE("stop at " + std::to_string(at));
        const test::Result r = test::convert(document_, 0, nullptr, 0, static_cast<int>(at), 1);
        EXPECT_EQ(r.rc, 1);
        EXPECT_EQ(r.text, upto(at));
        EXPECT_TRUE(r.logs.empty());
    }

    // 2 on line `at`: the lines up to it, -1 and `logs`.
    void expect_failure(size_t at, const std::vector<std::string> &logs) const
    {
        SCOPED_TRACE("failure at " + std::to_string(at));
        const test::Result r = test::convert(document_, 0, nullptr, 0, static_cast<int>(at), 2);
        EXPECT_EQ(r.rc, -1);
        EXPECT_EQ(r.text, upto(at));
        EXPECT_EQ(iface_test::logs_of(r), logs);
    }

    size_t size() const { return lines_.size(); }

private:
    std::string document_;
    std::vector<std::string> lines_;
};

}  // namespace kinds_test
