// Helpers that print or format attributes recurring in many sections.
#include <KVTconfig.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/keys.h"
#include "core/print.h"

namespace {

// {"value": "..."} under `key`, printed as one line.
int print_value_object(const tx::Out &out, int num_space, const cJSON *parent, const char *key, const char *format)
{
    const cJSON *object;
    if (tx::get_object(out, parent, key, object))
        return -1;
    // No object and no error from get_object means the attribute is not configured: nothing is
    // printed, and that is a success.
    if (!object)
        return 0;
    int level = num_space;
    return tx::Block(out, &level).text(object, "value", format);
}

// Number of the third word of a rule key (words apart by any white space),
// read as strtoll reads it (a sign, the leading digits); 0 when there is none
// or it overflows.
long long rule_number(const cJSON *node)
{
    // A key such as "access rule 20" yields 20.
    const tx::KeyWords words(node->string, tx::Blanks::any, tx::TooLong::unread, {SIZE_MAX, SIZE_MAX, SIZE_MAX});
    if (words.count < 3)
        return 0;
    // The scan goes by characters and not by the word's length: it relies on a non-digit, such as
    // a blank or the terminator, after the digits.
    const char *p = words.word[2].data();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // A lone sign, a second sign or a letter ends here with 0, so such keys sort together with
    // those that have no third word.
    if (*p < '0' || *p > '9')
        return 0;
    // The magnitude's limit: LLONG_MAX, or one more for a negative number.
    const unsigned long long limit = static_cast<unsigned long long>(LLONG_MAX) + (negative ? 1 : 0);
    // Unsigned, because the magnitude of LLONG_MIN is one more than a long long can hold.
    unsigned long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        // Tested before the multiplication, so nothing can wrap. For a positive number with
        // magnitude 922337203685477580, digit 7 passes, since (limit - 7) / 10 is that same value;
        // digit 8 gives ...579 and is refused. With a minus sign the limit is one higher and digit
        // 8 passes too.
        if (magnitude > (limit - digit) / 10)
            return 0;
        magnitude = magnitude * 10 + digit;
    }
    // Negating in unsigned arithmetic is defined even for LLONG_MIN, where negating a signed value
    // would overflow.
    return negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

}  // namespace

extern "C" {

// Returns a copy of str with a backslash before each character that occurs in set: a"b with a set
// of one quote becomes a\"b. A backslash is escaped only if set contains it. The copy comes from
// strdup, so the caller must free it and must expect null when memory runs out.
char *json_string_encode(const char *str, const char *set)
{
    if (!str) {
        PTR_IS_NULL("str");
        return nullptr;
    }
    // Even with nothing to escape the caller gets a heap copy, so it can free the result in every
    // case.
    if (!set || !*str)
        return strdup(str);
    std::string encoded;
    encoded.reserve(std::strlen(str) + 8);
    for (const char *rest = str; *rest;) {
        // Copies the run up to the next character of the set in one go; an empty set makes the
        // whole text one run.
        const size_t plain = std::strcspn(rest, set);
        encoded.append(rest, plain);
        rest += plain;
        // Without this test the terminator itself would be escaped and rest would step past the
        // end of the text.
        if (!*rest)
            break;
        encoded.push_back('\\');
        encoded.push_back(*rest++);
    }
    return strdup(encoded.c_str());
}

// Prints the description by one of three routes: directly into the file writer, through the
// callback as it stands, or through the callback after escaping.
int json_print_desc_attr(int num_space, config_print_cb print_func, void *cookie, const char *desc)
{
    if (!desc) {
        PTR_IS_NULL("desc");
        return -1;
    }
    const tx::Out out = TX_OUT(print_func, cookie);
    // One scan measures the text and finds what it needs: the file writer's
    // own callback gets it escaped straight into its buffer.
    const char *stop = tx::first_stop(tx::quoted_stops, desc);
    const bool plain = *stop == '\0';
    // printable_text is asked only when something needs escaping, and only about the text from the
    // first stop on.
    if ((plain || tx::printable_text(stop)) && tx::writes_file(print_func, cookie, num_space)) {
        // The scan has already measured the part before the stop, so only the tail is counted: a
        // stop at the third of five characters gives 2 + 3 = 5. A plain text needs no second pass.
        const size_t length = static_cast<size_t>(stop - desc) + (plain ? 0 : std::strlen(stop));
        return out.settle(tx::write_text(cookie, num_space, {"description \"", {desc, length}, "\"", !plain}),
                          __LINE__);
    }
    if (plain)
        return PUT(out, num_space, "description \"%s\"", desc);
    // Owns the escaped text and must stay alive until the print call below has returned.
    const tx::Quoted desc_encoded(desc);
    if (!desc_encoded.get()) {
        PTR_IS_NULL("desc_encoded");
        return -1;
    }
    return PRINT(out, num_space, "description \"%s\"", desc_encoded.get());
}

int json_print_router_id_attr(int num_space, const cJSON *parent, config_print_cb print_func, void *cookie)
{
    return print_value_object(TX_OUT(print_func, cookie), num_space, parent, "router-id", "router-id %s");
}

int json_print_update_source_attr(int num_space, const cJSON *parent, config_print_cb print_func, void *cookie)
{
    return print_value_object(TX_OUT(print_func, cookie), num_space, parent, "update-source", "update-source %s");
}

// The type selects the wording and prefix its first word: prefix "source", type 3 and value "lo1"
// give "source-interface lo1". An absent ip-source or value prints nothing and returns 0, while a
// missing or unknown type is a failure.
int json_print_ip_source_attr(int num_space, const cJSON *parent, config_print_cb print_func, void *cookie,
                              const char *prefix)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const cJSON *ip_source;
    if (tx::get_object(out, parent, "ip-source", ip_source))
        return -1;
    if (!ip_source)
        return 0;
    const cJSON *json_ip_source_type = cJSON_GetObjectItem(ip_source, "type");
    if (!json_ip_source_type) {
        PTR_IS_NULL("json_ip_source_type");
        return -1;
    }
    // valueint has a meaning only for a number, so the node is tested before the switch reads it.
    if (!tx::is_int32(json_ip_source_type))
        return -1;

    const char *format;
    switch (json_ip_source_type->valueint) {
    case 1: format = "%s-address %s"; break;
    case 3: format = "%s-interface %s"; break;
    case 4: format = "%s-address object-group %s"; break;
    default: return -1;
    }
    const char *value;
    if (tx::get_string(out, ip_source, "value", value))
        return -1;
    if (!value)
        return 0;
    // A null prefix becomes an empty text, because passing null for %s is undefined.
    return out.emit(__LINE__, num_space, format, prefix ? prefix : "", value);
}

// Writes the same kind of attribute into the caller's buffer instead of printing it, with wording
// chosen by type and variant. Here a missing value is a failure, unlike in
// json_print_ip_source_attr.
int json_ip_source_str_get(const cJSON *ip_source, char *buffer, size_t size, int variant)
{
    // Nothing is printed through this one, hence the null callback; it only serves the check
    // helpers.
    const tx::Out out = TX_OUT(nullptr, nullptr);
    REQUIRE_ARG(buffer, "buffer");
    if (tx::check_object(out, ip_source))
        return -1;
    const cJSON *json_ip_source_type = cJSON_GetObjectItem(ip_source, "type");
    if (!json_ip_source_type) {
        PTR_IS_NULL("json_ip_source_type");
        return -1;
    }
    if (tx::check_number(out, json_ip_source_type))
        return -1;
    const cJSON *json_attr = cJSON_GetObjectItem(ip_source, "value");
    if (!json_attr) {
        PTR_IS_NULL("json_attr");
        return -1;
    }
    const char *value;
    if (tx::check_text(out, json_attr, value))
        return -1;

    // Rows: address, interface, object group; columns: the variants of the sections.
    static const char *const formats[3][5] = {
        {"source-address %s", "source-address %s", "source-ip %s", "%s", "source-address %s"},
        {"source-interface %s", "source-interface %s", "source-interface %s", nullptr, "source-interface %s"},
        {"source-address object-group %s", "source-address object-group %s", "source-ip object-group %s", nullptr,
         nullptr},
    };
    // Types 1, 3 and 4 map to rows 0, 1 and 2. Type 4 with variant 2 and value "hosts" gives
    // "source-ip object-group hosts".
    int row;
    switch (json_ip_source_type->valueint) {
    case 1: row = 0; break;
    case 3: row = 1; break;
    case 4: row = 2; break;
    default: return -1;
    }
    // The range test must come before the lookup, which it protects. A null cell marks a pair
    // without wording: variant 3 takes addresses only, and variant 4 has no object group.
    if (variant < 0 || variant > 4 || !formats[row][variant] || !buffer)
        return -1;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(buffer, size, formats[row][variant], value);
#pragma GCC diagnostic pop
    return n < 0 || (size_t)n >= size ? -1 : 0;
}

// A qsort comparator over an array of cJSON pointers, hence the double indirection below. Rules
// are ordered by number, so 9 comes before 10, which a text comparison would reverse.
int json_rule_comparator(const void *a, const void *b)
{
    // A standard sort never passes null; a direct caller that does gets the
    // missing-argument line and null ordered first.
    if (!a || !b) {
        PTR_IS_NULL(!a ? "a" : "b");
        return (a != nullptr) - (b != nullptr);
    }
    const cJSON *first = *(const cJSON *const *)a;
    const cJSON *second = *(const cJSON *const *)b;
    if (!first || !second)
        return 0;
    const long long x = rule_number(first), y = rule_number(second);
    // Comparing instead of subtracting: x - y could overflow, and its low bits cut to an int could
    // have the wrong sign.
    return (x > y) - (x < y);
}

// Compares an interface name with a filter. filter_ptr is cast without a check, so it must point
// to an iface_desc.
int object_cmp_by_filter(const char *object_name, void *filter_ptr)
{
    if (!object_name) {
        PTR_IS_NULL("object_name");
        return -1;
    }
    if (!filter_ptr) {
        PTR_IS_NULL("filter_ptr");
        return -1;
    }
    iface_desc descriptor = IFACE_DESC_PRESET;
    if (KVTconfig_iface_parse_desc(object_name, &descriptor) != 0) {
        LOG_ERR("KVTconfig_iface_parse_desc failed for %s", object_name);
        return -1;
    }
    return KVTconfig_iface_desc_cmp((const iface_desc *)filter_ptr, &descriptor);
}

}  // extern "C"
