// Object groups: every kind in its fixed order, the selection by category,
// filter and linked objects, the network lists by version and unit, and the
// content-filter categories through the plug-in.
#include <string>
#include <vector>

#include "security/security_support.h"

using namespace security_test;

namespace {

// The members come without outer braces, since the helper supplies them. root_extra is pasted
// after the closing brace of object-group, so it must begin with a comma, as in ", \"routing\":
// {...}"; it adds a section beside the groups, not inside them.
std::string groups(const std::string &members, const std::string &root_extra = "")
{
    return R"({"object-group": {)" + members + "}" + root_extra + "}";
}

// The kinds stand in the reverse of their printing order, so output that followed the document
// would not match. The vendors, the categories, the URL lists and the prefixes are also out of
// order. "other vendC" belongs to no content filter and must leave no trace. The entries with the
// value 1, example.org and http, show that domain names and applications are taken by key,
// whatever the value.
const std::string kAllKinds = groups(R"(
    "domain-names": {"dn": {"description": "names", "entries": {"example.com": {}, "example.org": 1}}},
    "emails": {"mail": {"entries": {"a@example.com": {}}}},
    "content-filters": {"cf": {"description": "filter"}},
    "cf-vendors": {"cf vendB": {}, "cf vendA": {}, "other vendC": {}},
    "cf-categories": {"cf vendA news": {}, "cf vendA banking": {}, "cf vendA adult": {}, "other vendC x": {}},
    "applications": {"apps": {"apps": {"http": 1, "dns": {}}}},
    "urls": {"u1": {"description": "web", "regexps": {"^a.*": {}}, "urls": {"a.example": {}, "b.example": {}}}},
    "address-ports": {"ap": {"pairs": {"10.0.0.1 80": {}}}},
    "macs": {"m": {"addresses": {"00:11:22:33:44:55": {}}}},
    "networks": {"net": {"description": "lan", "ipranges": {"10.0.0.1-10.0.0.9": {}},
                         "prefixes": {"2001:db8::/32": {}, "u1 10.1.0.0/16": {}}}},
    "services": {"web": {"description": "web \"ports\"", "portranges": {"80": {}, "443": {}}}, "dns": {}})");

// The empty line closes a kind, not a group: web and dns share one. Vendors and categories have no
// blocks of their own but appear nested in their content filter, with categories printed as the
// plug-in's paths, such as commerce/banking for banking. Quotes inside a description come out with
// a backslash in front.
const char *const kAllKindsText =
    "0 object-group service web\n"
    "1 description \"web \\\"ports\\\"\"\n"
    "1 port-range 80\n"
    "1 port-range 443\n"
    "0 exit\n"
    "0 object-group service dns\n"
    "0 exit\n"
    "0 \n"
    "0 object-group network net\n"
    "1 description \"lan\"\n"
    "1 ip address-range 10.0.0.1-10.0.0.9\n"
    "1 ip prefix 10.1.0.0/16 unit 1\n"
    "1 ipv6 prefix 2001:db8::/32\n"
    "0 exit\n"
    "0 \n"
    "0 object-group mac m\n"
    "1 mac address 00:11:22:33:44:55\n"
    "0 exit\n"
    "0 \n"
    "0 object-group address-port ap\n"
    "1 address-port pair 10.0.0.1 80\n"
    "0 exit\n"
    "0 \n"
    "0 object-group url u1\n"
    "1 description \"web\"\n"
    "1 url a.example\n"
    "1 url b.example\n"
    "1 regexp '^a.*'\n"
    "0 exit\n"
    "0 \n"
    "0 object-group application apps\n"
    "1 application http\n"
    "1 application dns\n"
    "0 exit\n"
    "0 \n"
    "0 object-group content-filter cf\n"
    "1 description \"filter\"\n"
    "1 vendor vendA\n"
    "2 category commerce/banking\n"
    "2 category information/news\n"
    "2 category restricted/adult\n"
    "1 exit\n"
    "1 vendor vendB\n"
    "1 exit\n"
    "0 exit\n"
    "0 \n"
    "0 object-group email mail\n"
    "1 email a@example.com\n"
    "0 exit\n"
    "0 \n"
    "0 object-group domain-name dn\n"
    "1 description \"names\"\n"
    "1 domain example.com\n"
    "1 domain example.org\n"
    "0 exit\n"
    "0 \n";

// The blocks of one kind in kAllKindsText: from its first header to its empty line.
std::string kind_text(const std::string &header)
{
    // Copied into a std::string because the constant is a plain character pointer, which has no
    // find().
    const std::string text = kAllKindsText;
    const size_t begin = text.find("0 " + header);
    // The pattern needs a blank between the 0 and the line break, so a line that merely ends in 0,
    // such as "port-range 80", does not stop the search. The 3 takes the empty line itself into
    // the slice.
    const size_t end = text.find("0 \n", begin) + 3;
    return text.substr(begin, end - begin);
}

}  // namespace

TEST(ObjectGroups, EveryKindInItsFixedOrderWhateverTheDocumentOrder)
{
    // The category for object groups must give the same text as the one for everything, as the
    // document has no other section.
    for (int category : {CATEGORY_ALL, CATEGORY_OBJECT_GROUPS}) {
        const auto r = convert(kAllKinds, category);
        EXPECT_EQ(r.rc, 0) << category;
        EXPECT_EQ(r.text, kAllKindsText) << category;
    }
}

TEST(ObjectGroups, EachKindCategoryPrintsItsOwnKindOnly)
{
    const struct {
        int category;
        const char *header;
    } kinds[] = {
        {CATEGORY_OBJECT_GROUP_SERVICES, "object-group service"},
        {CATEGORY_OBJECT_GROUP_NETWORKS, "object-group network"},
        {CATEGORY_OBJECT_GROUP_MACS, "object-group mac"},
        {CATEGORY_OBJECT_GROUP_ADDRESS_PORTS, "object-group address-port"},
        {CATEGORY_OBJECT_GROUP_URLS, "object-group url"},
        {CATEGORY_OBJECT_GROUP_APPLICATIONS, "object-group application"},
        {CATEGORY_OBJECT_GROUP_CONTENT_FILTERS, "object-group content-filter"},
        {CATEGORY_OBJECT_GROUP_EMAILS, "object-group email"},
        {CATEGORY_OBJECT_GROUP_DOMAIN_NAMES, "object-group domain-name"},
    };
    // Each slice includes the closing empty line, so a kind printed alone must still end with it
    // and must bring no empty lines for the kinds it skipped.
    for (const auto &kind : kinds) {
        const auto r = convert(kAllKinds, kind.category);
        EXPECT_EQ(r.rc, 0) << kind.category;
        EXPECT_EQ(r.text, kind_text(kind.header)) << kind.category;
    }
}

TEST(ObjectGroups, TheFilterNamesAGroupOnlyInItsKindsOwnCategory)
{
    char web[] = "web";
    auto r = convert(kAllKinds, CATEGORY_OBJECT_GROUP_SERVICES, web);
    EXPECT_EQ(r.rc, 0);
    // The second service group, dns, is gone, and the empty line still follows the one group that
    // was printed.
    EXPECT_EQ(r.text, "0 object-group service web\n"
                      "1 description \"web \\\"ports\\\"\"\n"
                      "1 port-range 80\n"
                      "1 port-range 443\n"
                      "0 exit\n"
                      "0 \n");
    // Category 73 ignores the filter.
    r = convert(kAllKinds, CATEGORY_OBJECT_GROUPS, web);
    EXPECT_EQ(r.text, kAllKindsText);
    // A name that no group has prints nothing, not even the empty line.
    char none[] = "none";
    r = convert(kAllKinds, CATEGORY_OBJECT_GROUP_NETWORKS, none);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

TEST(ObjectGroups, RouteMapsSelectTheNetworkGroupsTheirRulesMatch)
{
    // The rules name net2 before net1, yet the groups come out in the order of the networks
    // object: the links select groups and do not order them. net3 is not linked, and the service
    // group stays out because route maps refer to networks. A rule without match-address, or with
    // a number there, links nothing and is no error.
    const std::string json = groups(R"("networks": {"net1": {}, "net2": {}, "net3": {}},
                                        "services": {"s": {}})",
                                    R"(, "routing": {"route_map_rules": {
                                          "map 1": {"match-address": "net2"}, "map 2": {},
                                          "map 3": {"match-address": "net1"}, "map 4": {"match-address": 5}}})");
    auto r = convert(json, CATEGORY_ROUTE_MAPS);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 object-group network net1\n0 exit\n0 object-group network net2\n0 exit\n0 \n");
    // Without a routing section nothing is linked.
    r = convert(groups(R"("networks": {"net1": {}})"), CATEGORY_ROUTE_MAPS);
    // Nothing linked means an empty selection, not a missing filter: the existing group net1 must
    // not be printed, and the call still succeeds.
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

TEST(ObjectGroups, TheMdnsReflectorSelectsItsUrlGroupWhenTheModelHasIt)
{
    const std::string json = groups(R"("urls": {"a": {}, "b": {"urls": {"b.local": {}}}}, "networks": {"n": {}})",
                                    R"(, "interfaces": {"mdns-reflector-services": "b"})");
    {
        // The inner block ends the life of this object before the second setting is made, so the
        // two do not overlap.
        test::Env features("TARNIX_FEATURES", nullptr);
        const auto r = convert(json, CATEGORY_MDNS_REFLECTOR);
        EXPECT_EQ(r.rc, 0);
        // The interfaces step prints the reflector's own line after the object groups.
        EXPECT_EQ(r.text, "0 object-group url b\n1 url b.local\n0 exit\n0 \n0 ip mdns-reflector services b\n0 \n");
    }
    // With this feature set both parts must disappear, the URL group and the reflector's own line,
    // and the return code stays 0: an absent feature is not a failure.
    test::Env features("TARNIX_FEATURES", "MPLS");
    const auto r = convert(json, CATEGORY_MDNS_REFLECTOR);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "");
}

TEST(ObjectGroups, ACategoryWithoutAKindFailsWhateverTheDocument)
{
    // The document is empty, so the failure can come from the category alone. It also shows that
    // the category is checked before the search for an object-group section, whose absence would
    // otherwise be a success without output.
    for (int category : {83, 84}) {
        const auto r = convert("{}", category);
        EXPECT_EQ(r.rc, -1);
        EXPECT_EQ(r.text, "");
        // Three levels report in turn, from the function that maps the category, through its
        // caller, to the conversion step.
        EXPECT_EQ(r.logs, (std::vector<std::string>{
                              log_line("set_mask_object_groups_by_categorie", "unknown categorie for object-group"),
                              log_line("parse_object_groups", "set_mask_object_groups_by_categorie failed"),
                              step_failed("cJSON_Parse sets failed")}));
    }
}

TEST(ObjectGroups, EmptyAndShortGroups)
{
    // The third column is the category. An empty kind and a missing section both print nothing,
    // while an empty group still prints its header and exit. The group name of 32 characters keeps
    // its header but finds no vendor, although the vendor's key starts with the very same name. In
    // the last row JSON turns a' b\\d into a' b\d, and the printer then puts a backslash before
    // the quote and before the backslash.
    expect_texts({
        {"an empty kind prints no empty line", groups(R"("services": {}, "urls": {}, "networks": {})"), 0, ""},
        {"no object-group at all", "{}", 0, ""},
        {"a domain-name group that is a string", groups(R"("domain-names": {"d": "x"})"), 0,
         "0 object-group domain-name d\n0 exit\n0 \n"},
        {"a network group without lists", groups(R"("networks": {"n": {"description": "d"}})"), 0,
         "0 object-group network n\n1 description \"d\"\n0 exit\n0 \n"},
        {"a content-filter vendor without categories needs no plug-in",
         groups(R"("content-filters": {"cf": {}}, "cf-vendors": {"cf v": {}})"), 0,
         "0 object-group content-filter cf\n1 vendor v\n1 exit\n0 exit\n0 \n"},
        {"a group name of 32 characters matches no vendor",
         groups(R"("content-filters": {"abcdefghijabcdefghijabcdefghijab": {}},
                   "cf-vendors": {"abcdefghijabcdefghijabcdefghijab v": {}})"),
         0, "0 object-group content-filter abcdefghijabcdefghijabcdefghijab\n0 exit\n0 \n"},
        {"a regular expression keeps its single quotes and backslashes inside its argument",
         groups(R"("urls": {"u": {"regexps": {"a' b\\d": {}}}})"), 0,
         "0 object-group url u\n1 regexp 'a\\' b\\\\d'\n0 exit\n0 \n"},
    });
}

TEST(ObjectGroups, NetworkListsComeOutByVersionThenUnit)
{
    const std::string json = groups(R"("networks": {"n": {"ipranges": {
        "2001:db8::1-2001:db8::9": {}, "u2 10.0.0.2": {}, "10.0.0.1": {}, "u1 10.0.0.3": {},
        "u1 2001:db8::5": {}, "10.0.0.4": {}}, "prefixes": {"u4 10.4.0.0/16": {}, "10.0.0.0/8": {}}}})");
    const auto r = convert(json);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 object-group network n\n"
                      "1 ip address-range 10.0.0.1\n"
                      "1 ip address-range 10.0.0.4\n"
                      "1 ip address-range 10.0.0.3 unit 1\n"
                      "1 ip address-range 10.0.0.2 unit 2\n"
                      "1 ipv6 address-range 2001:db8::1-2001:db8::9\n"
                      "1 ipv6 address-range 2001:db8::5 unit 1\n"
                      "1 ip prefix 10.0.0.0/8\n"
                      "1 ip prefix 10.4.0.0/16 unit 4\n"
                      "0 exit\n"
                      "0 \n");
}

TEST(ObjectGroups, ARunHolds1024EntriesOfOneVersionAndUnit)
{
    // Builds 1025 distinct addresses of unit 3, one more than a run holds. The index is split into
    // the last two octets, so entry 1024 is 10.0.4.0.
    std::string ranges;
    for (int i = 0; i < 1025; ++i)
        ranges += (i ? ", " : "") + std::string("\"u3 10.0.") + std::to_string(i / 256) + "." +
                  std::to_string(i % 256) + "\": {}";
    // Cutting at the last separator drops the final entry and leaves 1024. This works because no
    // key contains a comma.
    const std::string full = groups(R"("networks": {"n": {"description": "d", "ipranges": {)" +
                                    ranges.substr(0, ranges.rfind(", ")) + "}}}");
    auto r = convert(full);
    EXPECT_EQ(r.rc, 0);
    // The four further lines are the header, the description, the exit and the empty line.
    EXPECT_EQ(line_count(r.text), 1024u + 4u);

    r = convert(groups(R"("networks": {"n": {"description": "d", "ipranges": {)" + ranges + "}}}"));
    EXPECT_EQ(r.rc, -1);
    // The description is there but not one range is, so the entries are collected before the first
    // of them is printed. An overflow therefore never leaves half a list behind.
    EXPECT_EQ(r.text, "0 object-group network n\n1 description \"d\"\n");
    // The size is asserted, not just expected, because the lines after it index into the vector.
    ASSERT_EQ(r.logs.size(), 3u);
    EXPECT_EQ(r.logs[0], log_line("parse_object_group_networks", "can't get object group ipranges\n"));
    EXPECT_EQ(r.logs[1], log_line("parse_object_groups", "can't parse object group networks"));
    ASSERT_EQ(r.syslogs.size(), 1u);
    EXPECT_NE(r.syslogs[0].find("get_object_group_ipranges"), std::string::npos);
    // With runs of 1024 entries laid one after another from unit 0, unit 3 starts at 3 * 1024 =
    // 3072 and the entry after its last would have index 4096. The check must stop it there,
    // before it lands in the next unit's run.
    EXPECT_NE(r.syslogs[0].find("IS_ME check failed: element_idx (4096 >= 4096)"), std::string::npos)
        << r.syslogs[0];
}

TEST(ObjectGroups, ContentFilterCategoriesAreSortedByPath)
{
    // The words map to paths in another order: x gives b/x and y gives a/y. Sorting by the word of
    // the key would put x before y, so the expected order proves that the path is what is
    // compared.
    const std::string json = groups(R"("content-filters": {"web": {}},
        "cf-vendors": {"web v": {}}, "cf-categories": {"web v x": {}, "web v y": {}, "web v edge127": {}})");
    const auto r = convert(json);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 object-group content-filter web\n"
                      "1 vendor v\n"
                      "2 category a/y\n"
                      "2 category b/x\n"
                      "2 category test/" +
                          std::string(122, 'a') +
                          "\n"
                          "1 exit\n"
                          "0 exit\n"
                          "0 \n");
}

TEST(ObjectGroups, AMissingOrBrokenPluginFailsTheSection)
{
    const std::string json =
        groups(R"("content-filters": {"web": {}}, "cf-vendors": {"web v": {}}, "cf-categories": {"web v news": {}})");
    // The log lines after the first, which are common to the broken plug-in cases; tail[i] belongs
    // to logs[i + 1]. The second is left empty because the real line contains a source line
    // number, so it is compared in two pieces instead.
    const std::vector<std::string> tail = {
        log_line("parse_object_groups_cf_vendors", "can't parse object groups cf categorie"),
        "", log_line("parse_object_groups", "can't parse object group content-filters"),
        step_failed("cJSON_Parse sets failed")};
    // A failed ASSERT inside the lambda leaves just the lambda, so the test goes on to its next
    // case. The count is asserted first because five elements are then read by index.
    const auto expect = [&](const test::Result &r, const std::string &first) {
        EXPECT_EQ(r.rc, -1);
        // The vendor line is already out when the plug-in is needed for the first category, so it
        // stays, without its exit.
        EXPECT_EQ(r.text, "0 object-group content-filter web\n1 vendor v\n");
        ASSERT_EQ(r.logs.size(), 5u);
        EXPECT_EQ(r.logs[0], first);
        EXPECT_EQ(r.logs[1], tail[0]);
        EXPECT_EQ(r.logs[2].rfind("%TARNIX-W-ERR: <parse_object_group_content_filters:", 0), 0u) << r.logs[2];
        EXPECT_NE(r.logs[2].find("> can't parse object groups cf vendors"), std::string::npos);
        EXPECT_EQ(r.logs[3], tail[2]);
        EXPECT_EQ(r.logs[4], tail[3]);
    };
    {
        // A path that does not exist gives a fixed message. The surrounding block limits this
        // setting to one conversion.
        test::Env plugin("TARNIX_CATEGORIES_PLUGIN", "/nonexistent/libcategories.so");
        expect(convert(json), log_line("parse_object_groups_cf_categories", "can't open categories plugin"));
    }
    {
        // This plug-in fails because of lcat_get_category_path, the symbol named in the message.
        // The path is held in a string that lives as long as the setting made from its c_str().
        const std::string broken = TARNIX_CATEGORIES_NOPATH;
        test::Env plugin("TARNIX_CATEGORIES_PLUGIN", broken.c_str());
        const auto r = convert(json);
        ASSERT_FALSE(r.logs.empty());
        // Compared by its beginning, because what follows is the error text of the loader, which
        // may differ between systems.
        EXPECT_EQ(r.logs[0].rfind(log_line("parse_object_groups_cf_categories",
                                           "can't open categories plugin, erorr: "),
                                  0),
                  0u)
            << r.logs[0];
        EXPECT_NE(r.logs[0].find("lcat_get_category_path"), std::string::npos);
        // The first line has been checked above, so it is passed as its own expectation; this call
        // serves to compare the text and the four lines after it.
        expect(r, r.logs[0]);
    }
    // A word the plug-in does not know, and a path too long for its buffer, fail the vendor block alike.
    for (const char *word : {"unknown", "edge128"}) {
        const auto r = convert(groups(std::string(R"("content-filters": {"web": {}}, "cf-vendors": {"web v": {}},
                                                     "cf-categories": {"web v )") +
                                      word + R"(": {}})"));
        EXPECT_EQ(r.rc, -1) << word;
        // One line fewer than with a broken plug-in: the categories function itself logs nothing,
        // and the first entry is that of its caller.
        ASSERT_EQ(r.logs.size(), 4u) << word;
        EXPECT_EQ(r.logs[0], tail[0]);
    }
}

// The vendor word heads its block: 63 characters fit its field, a longer
// word names no vendor and fails with its key.
TEST(ObjectGroups, AVendorWordTooLongForItsField)
{
    // With the terminating null, 63 characters fill 64 bytes, so the two words stand on either
    // side of the limit.
    const std::string fits(63, 'v'), overlong(64, 'v');
    auto r = convert(groups(R"("content-filters": {"web": {}}, "cf-vendors": {"web )" + fits + R"(": {}})"));
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.text, "0 object-group content-filter web\n1 vendor " + fits + "\n1 exit\n0 exit\n0 \n");
    r = convert(groups(R"("content-filters": {"web": {}}, "cf-vendors": {"web )" + overlong + R"(": {}})"));
    EXPECT_EQ(r.rc, -1);
    // The group's header is out but no vendor line is: the overlong word is refused, not cut to 63
    // characters, as a shortened name would stand for another vendor.
    EXPECT_EQ(r.text, "0 object-group content-filter web\n");
    ASSERT_EQ(r.logs.size(), 4u);
    EXPECT_EQ(r.logs[0],
              log_line("parse_object_groups_cf_vendors", "bad key 'web " + overlong + "' in 'cf-vendors' object"));
    EXPECT_NE(r.logs[1].find("> can't parse object groups cf vendors"), std::string::npos) << r.logs[1];
    EXPECT_EQ(r.logs[3], step_failed("cJSON_Parse sets failed"));
}

// A category key without its words, or with a category word too long for
// its field, names no category and fails with its key.
TEST(ObjectGroups, ACategoryKeyThatNamesNoCategory)
{
    // The category word alone has 128 characters here, one too many for a field of 128 with its
    // terminating null, while the group and vendor words are valid.
    const std::string overlong = "web v " + std::string(128, 'c');
    // The key "web" is the opposite case: it names the group and then ends, with no vendor and no
    // category.
    for (const std::string &key : {std::string("web"), overlong}) {
        const auto r = convert(groups(R"("content-filters": {"web": {}}, "cf-vendors": {"web v": {}},
                                         "cf-categories": {")" + key + R"(": {}})"));
        EXPECT_EQ(r.rc, -1) << key;
        // The vendor's own key is good, so its line is printed before the category keys are looked
        // at.
        EXPECT_EQ(r.text, "0 object-group content-filter web\n1 vendor v\n") << key;
        ASSERT_FALSE(r.logs.empty()) << key;
        EXPECT_EQ(r.logs[0], log_line("parse_object_groups_cf_categories", "bad key '" + key + "' in 'cf-categories' object"));
    }
    // An empty vendor key names no vendor either.
    const auto r = convert(groups(R"("content-filters": {"web": {}}, "cf-vendors": {"": {}})"));
    EXPECT_EQ(r.rc, -1);
    ASSERT_FALSE(r.logs.empty());
    EXPECT_EQ(r.logs[0], log_line("parse_object_groups_cf_vendors", "bad key '' in 'cf-vendors' object"));
}

TEST(ObjectGroups, SixtyFourVendorsOfAGroupAndNoMore)
{
    std::string vendors;
    // Starting at 100 gives every name three digits, so the order of the text is also the order of
    // the numbers. The last entry leaves a trailing separator, which the two uses below treat
    // differently.
    for (int i = 0; i < 64; ++i)
        vendors += "\"g v" + std::to_string(100 + i) + "\": {}, ";
    const std::string prefix = R"("content-filters": {"g": {}}, "cf-vendors": {)";
    // Drops the two characters of the trailing separator, which would be invalid JSON before the
    // closing brace.
    auto r = convert(groups(prefix + vendors.substr(0, vendors.size() - 2) + "}"));
    EXPECT_EQ(r.rc, 0);
    // A vendor without categories takes two lines, its name and its exit. The other three are the
    // group's header, its exit and the empty line, which makes 131.
    EXPECT_EQ(line_count(r.text), 64u * 2 + 3);
    // One member more, whichever group it belongs to, fails the printer.
    r = convert(groups(prefix + vendors + R"("other v": {}})"));
    EXPECT_EQ(r.rc, -1);
    EXPECT_EQ(r.text, "0 object-group content-filter g\n");
}

TEST(ObjectGroups, StopAndFailureAnswersOnEveryLine)
{
    // kAllKinds has at least one group in each of the nine kinds, with nested vendors and
    // categories, so the answers are tried in the printers listed here. Description lines go
    // through json_print_desc_attr, which is why it is listed beside them.
    expect_answers(kAllKinds, CATEGORY_ALL, "cJSON_Parse sets failed",
                   {"parse_object_group_services", "parse_object_group_networks", "parse_object_group_macs",
                    "parse_object_group_address_ports", "parse_object_group_urls", "parse_object_group_applications",
                    "parse_object_groups_apps", "parse_object_group_content_filters", "parse_object_groups_cf_vendors",
                    "parse_object_groups_cf_categories", "parse_object_group_emails",
                    "parse_object_group_domain_names", "json_print_desc_attr"});
}

TEST(ObjectGroups, WrongTypesAndBadKeysFailTheirKind)
{
    const std::string og = "parse_object_groups";
    // The number in brackets is the cJSON type that was found, 8 for a number. A kind of the wrong
    // type fails before any text, whereas a bad member fails after its group's header. Email
    // entries must be objects, unlike domain names. Unit 5 is refused, while unit 4 is accepted in
    // the test of the network lists. A length of 33 exceeds the 32 bits of IPv4 and adds a log
    // line of its own. Route-map rules that are no object fail, although a single rule's numeric
    // match-address is skipped.
    expect_failures({
        {"object-group not an object", R"({"object-group": 1})", 0, "",
         {log_line(og, "bad type for object value object-group (8)\n"), step_failed("cJSON_Parse sets failed")}},
        {"a port range that is no object", groups(R"("services": {"s": {"portranges": {"80": 1}}})"), 0,
         "0 object-group service s\n",
         {log_line("parse_object_group_services", "unknown subelement type in 'services' object(8) - '80'\n"),
          log_line(og, "can't parse object group services"), step_failed("cJSON_Parse sets failed")}},
        {"applications not an object fails at once", groups(R"("applications": 1)"), 0, "",
         {log_line(og, "bad type for object value applications (8)"), step_failed("cJSON_Parse sets failed")}},
        {"apps not an object", groups(R"("applications": {"a": {"apps": 1}})"), 0, "0 object-group application a\n",
         {log_line("parse_object_groups_apps", "bad type for object value apps (8)"),
          log_line("parse_object_group_applications", "can't parse object_groups_apps"),
          log_line(og, "can't parse object group applications"), step_failed("cJSON_Parse sets failed")}},
        {"a url group description that is no string", groups(R"("urls": {"u": {"description": 1}})"), 0,
         "0 object-group url u\n",
         {log_line("parse_object_group_urls", "bad type for string value description (8)"),
          log_line(og, "can't parse object group urls"), step_failed("cJSON_Parse sets failed")}},
        {"a group name of two words", groups(R"("macs": {"a b": {}})"), 0, "",
         {log_line("parse_object_group_macs", "bad key 'a b' in 'macs' object"),
          log_line(og, "can't parse object group macs"), step_failed("cJSON_Parse sets failed")}},
        {"a network key of unit 5", groups(R"("networks": {"n": {"prefixes": {"u5 10.0.0.0/8": {}}}})"), 0,
         "0 object-group network n\n",
         {log_line("parse_object_group_networks", "can't get object group prefixes\n"),
          log_line(og, "can't parse object group networks"), step_failed("cJSON_Parse sets failed")}},
        {"a prefix that does not parse", groups(R"("networks": {"n": {"prefixes": {"10.0.0.0/33": {}}}})"), 0,
         "0 object-group network n\n",
         {log_line("get_object_group_prefixes", "network_ip_parse_prefix() failed\n"),
          log_line("parse_object_group_networks", "can't get object group prefixes\n"),
          log_line(og, "can't parse object group networks"), step_failed("cJSON_Parse sets failed")}},
        {"an email entry that is no object", groups(R"("emails": {"e": {"entries": {"x@y": 2}}})"), 0,
         "0 object-group email e\n",
         {log_line("parse_object_group_emails", "bad type for object value x@y (8)"),
          log_line(og, "can't parse object group emails"), step_failed("cJSON_Parse sets failed")}},
        {"route-map rules not an object", groups("", R"(, "routing": {"route_map_rules": 3})"), CATEGORY_ROUTE_MAPS,
         "",
         {log_line("get_list_of_linked_objects", "bad type for object value route_map_rules (8)"),
          log_line(og, "get_list_of_linked_objects failed"), step_failed("cJSON_Parse sets failed")}},
    });
}

// The vendors of each group and the categories of each vendor are those that
// the group's (the vendor's) own walk over the whole section finds, in the
// document's order or any other, and every group fails where its walk fails:
// at a member of the wrong type or a key without its words, whoever's entries
// came before it, and at a member after its 64th vendor.
TEST(ObjectGroups, EveryGroupFindsTheVendorsAndCategoriesOfItsOwnWalk)
{
    // The groups come out as b, a, in document order, but the vendors of a, listed as v2, v1, come
    // out sorted. In the second row \t is a JSON escape for a tab, and a leading blank is skipped.
    // The keys "a vv x" and "aa v y" must not be taken for vendor v of group a: whole words are
    // compared, not beginnings.
    expect_texts({
        {"entries of two groups in between each other",
         groups(R"("content-filters": {"b": {}, "a": {}}, "cf-vendors": {"a v2": {}, "b v1": {}, "a v1": {}, "b v2": {}},
                   "cf-categories": {"b v1 news": {}, "a v1 sport": {}, "a v2 news": {}, "a v1 games": {},
                                     "b v2 adult": {}, "a v1 banking": {}})"),
         CATEGORY_OBJECT_GROUP_CONTENT_FILTERS,
         "0 object-group content-filter b\n1 vendor v1\n2 category information/news\n1 exit\n1 vendor v2\n"
         "2 category restricted/adult\n1 exit\n0 exit\n0 object-group content-filter a\n1 vendor v1\n"
         "2 category commerce/banking\n2 category leisure/games\n2 category leisure/sport\n1 exit\n1 vendor v2\n"
         "2 category information/news\n1 exit\n0 exit\n0 \n"},
        // The words of a category key are joined by one blank, whatever stood between them.
        {"blanks between the words",
         groups(R"("content-filters": {"a": {}}, "cf-vendors": {"a v": {}},
                   "cf-categories": {"a\tv news": {}, " a  v sport": {}, "a v  games": {}, "a vv x": {}, "aa v y": {}})"),
         CATEGORY_OBJECT_GROUP_CONTENT_FILTERS,
         "0 object-group content-filter a\n1 vendor v\n2 category information/news\n2 category leisure/games\n"
         "2 category leisure/sport\n1 exit\n0 exit\n0 \n"},
    });
    // The log lines without the source line some of them name.
    const auto lines_of = [](std::vector<std::string> logs) {
        // Removes the part from the first colon after '<' up to '>', so "<name:120> text" becomes
        // "<name> text". A line with no colon between the brackets is left as it is, also when a
        // colon occurs later in the message. The vector is a copy, so the result's own logs are
        // not changed.
        for (std::string &line : logs)
            if (const size_t colon = line.find(':', line.find('<')); colon < line.find('>'))
                line.erase(colon, line.find('>') - colon);
        return logs;
    };
    // The ending shared by the failures below. The first line normally carries a source line
    // number, which lines_of() removes, so it can be written here with log_line().
    const std::vector<std::string> vendors_failed = {
        log_line("parse_object_group_content_filters", "can't parse object groups cf vendors"),
        log_line("parse_object_groups", "can't parse object group content-filters"), step_failed("cJSON_Parse sets failed")};
    // Puts a case's own lines before the shared ending. An empty list is valid too: the overflow
    // at 64 vendors logs nothing of its own.
    const auto then = [&](std::vector<std::string> logs) {
        logs.insert(logs.end(), vendors_failed.begin(), vendors_failed.end());
        return logs;
    };
    // Stands between the two when a category is at fault, because the vendor printer reports the
    // failure before the group printer does.
    const std::string categories_failed = log_line("parse_object_groups_cf_vendors", "can't parse object groups cf categorie");
    // Again v100 to v163, with the trailing separator kept because the case that uses it appends
    // one more vendor.
    std::string sixty_four;
    for (int i = 0; i < 64; ++i)
        sixty_four += "\"g v" + std::to_string(100 + i) + "\": {}, ";
    // The texts show how far each walk came. The bad vendor x stops group b although b's own
    // vendor came before it, and b's header is all that is printed. The bad category z does the
    // same to vendor v of group a, whose earlier entry "sport" is not printed either. In the last
    // case h passes over 64 foreign vendors and succeeds, since its own count is 1; g has counted
    // 64 when it meets "h v" and fails.
    struct Case {
        const char *name;
        std::string members, text;
        std::vector<std::string> logs;
    } cases[] = {
        {"a vendor of the wrong type after another group's",
         R"("content-filters": {"b": {}, "a": {}}, "cf-vendors": {"b v": {}, "x": 1, "a v": {}})",
         "0 object-group content-filter b\n",
         then({log_line("parse_object_groups_cf_vendors", "bad type for object value x (8)")})},
        {"a vendor key without words", R"("content-filters": {"a": {}, "b": {}}, "cf-vendors": {"b v": {}, "": {}, "a v": {}})",
         "0 object-group content-filter a\n", then({log_line("parse_object_groups_cf_vendors", "bad key '' in 'cf-vendors' object")})},
        {"a category of the wrong type after its vendor's",
         R"("content-filters": {"a": {}, "b": {}}, "cf-vendors": {"a v": {}, "b v": {}},
            "cf-categories": {"b v news": {}, "a v sport": {}, "z": 3, "a v games": {}})",
         "0 object-group content-filter a\n1 vendor v\n",
         then({log_line("parse_object_groups_cf_categories", "bad type for object value z (8)"), categories_failed})},
        {"a category key of one word", R"("content-filters": {"a": {}}, "cf-vendors": {"a v": {}, "a w": {}},
            "cf-categories": {"a v news": {}, "lonely": {}})",
         "0 object-group content-filter a\n1 vendor v\n",
         then({log_line("parse_object_groups_cf_categories", "bad key 'lonely' in 'cf-categories' object"), categories_failed})},
        {"another group's vendor after 64", R"("content-filters": {"h": {}, "g": {}}, "cf-vendors": {)" + sixty_four +
                                                R"("h v": {}})",
         "0 object-group content-filter h\n1 vendor v\n1 exit\n0 exit\n0 object-group content-filter g\n", then({})},
    };
    for (const Case &c : cases) {
        // Restricted to content filters, so that a failure can come from no other kind.
        const auto r = convert(groups(c.members), CATEGORY_OBJECT_GROUP_CONTENT_FILTERS);
        EXPECT_EQ(r.rc, -1) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(lines_of(r.logs), c.logs) << c.name;
    }
}
