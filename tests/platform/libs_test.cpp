// Features, the log library, the helpers, the string extensions and the cJSON additions.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "KVTfeatures.h"
#include "KVThelpers.h"
#include "c_ext.h"
#include "cJSON_ext.h"
#include "lsyslog.h"
#include "platform_test.h"

namespace {

// Runs library functions on tables of inputs and compares return values, output arguments, errno
// and captured standard error with exact expectations. The feature and log gate tests change an
// environment variable before each call, so the library has to read it anew and not keep a first
// answer. Buffers handed out by the library belong to Text, which releases them with free, and
// parsed trees belong to Json, which uses cJSON_Delete. TempFile supplies the files for the reader
// test and removes them when it goes out of scope.
struct Freer {
    void operator()(void *p) const { std::free(p); }
};
using Text = std::unique_ptr<char, Freer>;

TEST_F(Platform, FeaturesFollowTheList)
{
    struct Case {
        const char *list;  // null: unset
        const char *name;
        int supported;
    };
    // An unset variable supports the names tried, even the empty one, while a set but empty
    // variable supports none. Otherwise items end at commas, blanks and tabs around them are
    // dropped, and the name must match a whole item: "SFL" does not match "SFLOW", and "SW PORT"
    // keeps its inner blank.
    const Case cases[] = {
        {nullptr, "SFLOW", 1},
        {nullptr, "", 1},
        {nullptr, nullptr, 0},
        {"", "SFLOW", 0},
        {"", "", 0},
        {"SFLOW, MULTIWAN ,\tBRAS\t,,", "SFLOW", 1},
        {"SFLOW, MULTIWAN ,\tBRAS\t,,", "MULTIWAN", 1},
        {"SFLOW, MULTIWAN ,\tBRAS\t,,", "BRAS", 1},
        {"SFLOW, MULTIWAN ,\tBRAS\t,,", "sflow", 0},
        {"SFLOW, MULTIWAN ,\tBRAS\t,,", "SFL", 0},
        {"SFLOW, MULTIWAN ,\tBRAS\t,,", "MULTIWAN ", 0},
        {"SFLOW, MULTIWAN ,\tBRAS\t,,", "", 0},
        {"SFLOW, MULTIWAN ,\tBRAS\t,,", "DMVPN", 0},
        {"SPANNING-TREE-MSTP", "SPANNING-TREE", 0},
        {"A,B", "A,B", 0},
        {" , ", "", 0},
        {"ALONE", "ALONE", 1},
        {"SW PORT", "SW PORT", 1},
    };
    for (const auto &c : cases) {
        EnvGuard::set("TARNIX_FEATURES", c.list);
        EXPECT_EQ(feature_is_supported(c.name), c.supported)
            << (c.list ? c.list : "(unset)") << " / " << (c.name ? c.name : "(null)");
    }
}

TEST_F(Platform, LogGateClosesOnlyForZero)
{
    // The value is compared as text, not converted to a number: "00" and " 0" would both convert
    // to zero, yet they leave the gate open.
    const std::pair<const char *, int> cases[] = {
        {nullptr, 1}, {"0", 0}, {"1", 1}, {"", 1}, {"00", 1}, {" 0", 1}, {"no", 1},
    };
    for (const auto &[value, open] : cases) {
        EnvGuard::set("TARNIX_LOG", value);
        EXPECT_EQ(SYSLOG_flag_get(29, 0), open) << (value ? value : "(unset)");
    }
}

TEST_F(Platform, LogMessagesAreSingleLinesOnStandardError)
{
    // 5000 characters must come out whole, which a writer with a smaller fixed buffer would cut.
    const std::string long_text(5000, 'q');
    testing::internal::CaptureStderr();
    // Two newlines at the end of the format shrink to one, and the next message, which has none,
    // gains one. A newline inside the text, as in "a\nb\n", stays.
    EXPECT_EQ(SYSLOG_message(4, "%%%s-%s-%s: <%s> %s\n\n", "TARNIX", "W", "ERR", "parse_iface",
                             "can't parse ifaces ports"),
              0);
    EXPECT_EQ(SYSLOG_message(4, "%%%s-%s-%s: <%s:%d> x", "TARNIX", "W", "ERR", "f", 12), 0);
    EXPECT_EQ(SYSLOG_message(4, "a\nb\n"), 0);
    EXPECT_EQ(SYSLOG_message(4, "%s", long_text.c_str()), 0);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    EXPECT_EQ(SYSLOG_message(4, nullptr), -1);
#pragma GCC diagnostic pop
    // One comparison covers the order of the messages and the number of newlines. Adjacent
    // literals are joined before the plus applies, so the sum is a literal plus a std::string.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "%TARNIX-W-ERR: <parse_iface> can't parse ifaces ports\n"
              "%TARNIX-W-ERR: <f:12> x\n"
              "a\nb\n" +
                  long_text + "\n");
}

TEST_F(Platform, ProcessNameAndPid)
{
    EXPECT_STREQ(lh_process_self_name_get(), "platform_test");
    EXPECT_EQ(lh_process_self_pid_get(), static_cast<int32_t>(getpid()));
}

// A file in the test's temporary folder, removed again at the end.
class TempFile {
public:
    // The process id and a counter keep names apart, both within one run and between test
    // processes running at once. The size comes from the string and the mode is binary, so NUL
    // bytes reach the file unchanged.
    explicit TempFile(const std::string &content)
        : path_(testing::TempDir() + "platform_test_" + std::to_string(getpid()) + "_" + std::to_string(next_++))
    {
        if (std::FILE *f = std::fopen(path_.c_str(), "wb")) {
            std::fwrite(content.data(), 1, content.size(), f);
            std::fclose(f);
        }
    }
    // Also runs when an ASSERT leaves the test early, so no file stays behind in that case.
    ~TempFile() { std::remove(path_.c_str()); }
    // A copy would hold the same path, and the first of the two to be destroyed would remove the
    // file under the other.
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    // The pointer belongs to path_ and is valid only while this object lives.
    const char *path() const { return path_.c_str(); }

private:
    // Shared by the objects of this process and not atomic, so files are to be created from one
    // thread.
    static inline int next_ = 0;
    std::string path_;
};

TEST_F(Platform, FileTextAlloc)
{
    // The explicit length 3 is needed because building the string from the literal alone would
    // stop at its inner NUL.
    for (const std::string &content : {std::string(), std::string("abc\n"), std::string("a\0b", 3),
                                       std::string(10000, 'x')}) {
        TempFile file(content);
        char *raw = nullptr;
        // None of the files is 99 bytes long, so a length the function did not write is noticed.
        size_t length = 99;
        ASSERT_EQ(lh_file_text_alloc(file.path(), &raw, &length), 0);
        // Takes ownership before the next assertion can leave the test, so the buffer is freed
        // either way.
        Text text(raw);
        // An empty file still gives a buffer, holding just the NUL; null is kept for failure.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(length, content.size());
        EXPECT_EQ(std::string(text.get(), length), content);
        // The NUL lies outside the counted length: "a\0b" reports 3 and ends at index 3.
        EXPECT_EQ(text.get()[length], '\0');
    }

    TempFile gone("");
    const std::string missing = std::string(gone.path()) + ".missing";
    const std::string folder = testing::TempDir();
    // Each failure leaves the reason in errno, for the caller's log line.
    const struct {
        const char *path;
        int error;
    } failures[] = {{missing.c_str(), ENOENT}, {folder.c_str(), EISDIR}, {nullptr, EINVAL}};
    for (const auto &failure : failures) {
        char placeholder = 0;
        // Points at a local variable, so the null check below proves that the function cleared the
        // output itself.
        char *text = &placeholder;
        size_t length = 99;
        // Cleared so that a code left by the previous row cannot pass for this one.
        errno = 0;
        EXPECT_EQ(lh_file_text_alloc(failure.path, &text, &length), -1) << (failure.path ? failure.path : "(null)");
        EXPECT_EQ(errno, failure.error) << (failure.path ? failure.path : "(null)");
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(length, 0u);
    }
    size_t length = 0;
    char *text = nullptr;
    // The file exists, so the missing output pointer alone causes the failure, and the other
    // output receives no buffer.
    EXPECT_EQ(lh_file_text_alloc(gone.path(), nullptr, &length), -1);
    EXPECT_EQ(lh_file_text_alloc(gone.path(), &text, nullptr), -1);
    EXPECT_EQ(text, nullptr);
}

TEST_F(Platform, NetnsNames)
{
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // deduce.
    for (const char *vrf : {static_cast<const char *>(nullptr), "", "1", "default"})
        EXPECT_EQ(lh_netns_is_default(vrf), 1) << (vrf ? vrf : "(null)");
    // Names are compared as text, so "01" is a name of its own and not the number 1.
    for (const char *vrf : {"2", "Default", "default ", " 1", "01", "red"})
        EXPECT_EQ(lh_netns_is_default(vrf), 0) << vrf;

    struct Case {
        const char *a, *b;
        int eq;
    };
    const Case cases[] = {
        {nullptr, nullptr, 1}, {nullptr, "1", 1}, {"", "default", 1}, {"1", "default", 1}, {"red", "red", 1},
        {"red", "blue", 0},    {"red", nullptr, 0}, {"", "red", 0},    {"red", "red ", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(lh_netns_eq(c.a, c.b), c.eq) << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
        // Swapped arguments must give the same answer.
        EXPECT_EQ(lh_netns_eq(c.b, c.a), c.eq);
    }
}

TEST_F(Platform, HexToStr)
{
    // Two digits of either case make one byte: 5e, 36, 35 become "^", "6", "5". A 00 byte is
    // refused, as in "4100", because it would end the C string early.
    const std::pair<const char *, const char *> cases[] = {
        {"5e36353030305f", "^65000_"}, {"", ""}, {"4A4b", "JK"}, {"ff", "\xff"},
        {nullptr, nullptr}, {"abc", nullptr}, {"zz", nullptr}, {"4g", nullptr}, {"0041", nullptr},
        {"4100", nullptr}, {" 41", nullptr}, {"+41", nullptr},
    };
    for (const auto &[hex, want] : cases) {
        const Text got(lh_hex_to_str(hex));
        if (want)
            EXPECT_STREQ(got.get(), want) << hex;
        else
            EXPECT_EQ(got, nullptr) << (hex ? hex : "(null)");
    }
}

TEST_F(Platform, BoundedStringCopies)
{
    // The return value is the length the full result would have, so a value of at least the size
    // means the text was cut: 10 for 8 bytes, where 7 characters and the NUL fit.
    char dst[8];
    EXPECT_EQ(strlcpy(dst, "abc", sizeof dst), 3u);
    EXPECT_STREQ(dst, "abc");
    EXPECT_EQ(strlcpy(dst, "abcdefghij", sizeof dst), 10u);
    EXPECT_STREQ(dst, "abcdefg");
    std::strcpy(dst, "keep");
    EXPECT_EQ(strlcpy(dst, "abc", 0), 3u);
    EXPECT_STREQ(dst, "keep");

    std::strcpy(dst, "ab");
    EXPECT_EQ(strlcat(dst, "cd", sizeof dst), 4u);
    EXPECT_STREQ(dst, "abcd");
    // 4 characters present plus 6 wanted give 10, of which 3 more fit.
    EXPECT_EQ(strlcat(dst, "efghij", sizeof dst), 10u);
    EXPECT_STREQ(dst, "abcdefg");
    // No NUL within size: size plus the source's length.
    EXPECT_EQ(strlcat(dst, "xyz", 3), 6u);
    EXPECT_STREQ(dst, "abcdefg");
}

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The returned pointer owns the whole tree; nodes looked up in it are borrowed and end with it.
Json json(const char *text) { return Json(cJSON_Parse(text), cJSON_Delete); }

TEST_F(Platform, CjsonIsEmpty)
{
    const std::pair<const char *, int> cases[] = {
        {"{}", 1}, {"{\"a\":1}", 0}, {"[]", 1}, {"[1]", 0}, {"\"text\"", 1}, {"7", 1}, {"null", 1},
    };
    for (const auto &[text, empty] : cases) {
        const Json node = json(text);
        // Needed because a null node also counts as empty, so a text that failed to parse could
        // pass unnoticed.
        ASSERT_NE(node, nullptr) << text;
        EXPECT_EQ(cJSON_IsEmpty(node.get()), empty) << text;
    }
    EXPECT_EQ(cJSON_IsEmpty(nullptr), 1);
}

TEST_F(Platform, CjsonGetObjectByPath)
{
    const Json root = json(R"({"routing":{"route_map_rules":{"r1":{}}},"name":"x","list":[{"a":1}]})");
    ASSERT_NE(root, nullptr);
    // These nodes come from cJSON's own lookup, so the checks below compare node identity and not
    // content.
    cJSON *const routing = cJSON_GetObjectItem(root.get(), "routing");
    cJSON *const rules = cJSON_GetObjectItem(routing, "route_map_rules");
    ASSERT_NE(rules, nullptr);

    EXPECT_EQ(cJSON_GetObjectByPath(root.get(), "routing", "route_map_rules", nullptr), rules);
    EXPECT_EQ(cJSON_GetObjectByPath(root.get(), "routing", nullptr), routing);
    // No key at all gives the root; the sentinel still wants a closing null.
    EXPECT_EQ(cJSON_GetObjectByPath(root.get(), nullptr, nullptr), root.get());
    EXPECT_EQ(cJSON_GetObjectByPath(root.get(), "name", nullptr), cJSON_GetObjectItem(root.get(), "name"));
    // The same lookup as cJSON_GetObjectItem, case rule included.
    EXPECT_EQ(cJSON_GetObjectByPath(root.get(), "ROUTING", nullptr), cJSON_GetObjectItem(root.get(), "ROUTING"));
    EXPECT_EQ(cJSON_GetObjectByPath(root.get(), "routing", "missing", nullptr), nullptr);
    EXPECT_EQ(cJSON_GetObjectByPath(root.get(), "missing", "route_map_rules", nullptr), nullptr);
    EXPECT_EQ(cJSON_GetObjectByPath(root.get(), "name", "x", nullptr), nullptr);
    // The "a" sits in the object inside the array, one level deeper than this path reaches.
    EXPECT_EQ(cJSON_GetObjectByPath(root.get(), "list", "a", nullptr), nullptr);
    EXPECT_EQ(cJSON_GetObjectByPath(nullptr, "routing", nullptr), nullptr);
    EXPECT_EQ(cJSON_GetObjectByPath(nullptr, nullptr, nullptr), nullptr);
}

} // namespace
