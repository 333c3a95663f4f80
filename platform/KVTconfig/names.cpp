// Small parsers of typed names and the chained text formatter.
#include "KVTconfig.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "digits.h"

namespace {

using kvtconfig::read_digits;

bool skip_word(const char *&p, const char *word)
{
    const size_t n = std::strlen(word);
    if (std::strncmp(p, word, n) != 0)
        return false;
    p += n;
    return true;
}

// Copies the word at p (up to a blank or the end, 1 to size - 1 characters)
// into out, NUL-terminated, and advances p past it.
template <size_t size>
bool read_word(const char *&p, char (&out)[size])
{
    const size_t n = std::strcspn(p, " ");
    if (n == 0 || n >= size)
        return false;
    std::memcpy(out, p, n);
    out[n] = '\0';
    p += n;
    return true;
}

int priority_parse(const char *text, int32_t *value, unsigned long max, unsigned long step)
{
    unsigned long v = 0;
    if (!value || !kvtconfig::whole_number(text, 5, v) || v > max || v % step != 0)
        return -1;
    *value = static_cast<int32_t>(v);
    return 0;
}

} // namespace

int KVTobject_obj_name_with_unit_parse(const char *text, int *unit, char **name)
{
    if (!text || !unit || !name || *text == '\0')
        return -1;
    const char *p = text;
    unsigned long v = 0;
    if (skip_word(p, "u") && read_digits(p, 5, v) && v <= 0xFFFF && *p == ' ') {
        if (p[1] == '\0')
            return -1;
        *unit = static_cast<int>(v);
        *name = const_cast<char *>(p + 1);
        return 0;
    }
    // Anything else is a plain name; the caller keeps using its own text.
    *unit = 0;
    *name = const_cast<char *>(text);
    return 0;
}

int KVTconfig_vrrp_name_parse(const char *name, int *ip_version, int *vrid, iface_desc *desc, int flags)
{
    (void)flags;
    if (!name || !ip_version || !vrid || !desc)
        return -1;
    const char *p = name;
    const int version = skip_word(p, "ipv6 ") ? 2 : 1;
    unsigned long id = 0;
    if (!skip_word(p, "vrrp ") || !read_digits(p, 3, id) || id < 1 || id > 255 || *p != ' ')
        return -1;
    iface_desc parsed = IFACE_DESC_PRESET;
    if (KVTconfig_iface_parse_desc(p + 1, &parsed) != 0)
        return -1;
    *ip_version = version;
    *vrid = static_cast<int>(id);
    *desc = parsed;
    return 0;
}

int KVTconfig_ike_subnet_name_parse(const char *name, KVTconfig_ike_subnet *rec)
{
    if (!name || !rec)
        return -1;
    KVTconfig_ike_subnet r{};
    r.port = -1;
    const char *p = name;
    char side[8], network[NETWORK_IP_PREFIX_TEXT_SIZE];
    if (!read_word(p, r.gateway) || !skip_word(p, " ") || !read_word(p, side) || !skip_word(p, " ") ||
        !read_word(p, network))
        return -1;
    if (std::strcmp(side, "local") == 0)
        r.side = 1;
    else if (std::strcmp(side, "remote") != 0)
        return -1;
    if (std::strcmp(network, "any") == 0)
        r.any = 1;
    else if (std::strcmp(network, "dynamic") == 0)
        r.dynamic = 1;
    else if (network_ip_parse_prefix(network, &r.prefix) != 0)
        return -1;
    // Protocol and port are optional, in this order.
    if (skip_word(p, " ") && !read_word(p, r.protocol))
        return -1;
    if (r.protocol[0] != '\0' && skip_word(p, " ")) {
        unsigned long port = 0;
        if (!read_digits(p, 5, port) || port > 65535)
            return -1;
        r.port = static_cast<int>(port);
    }
    if (*p != '\0')
        return -1;
    *rec = r;
    return 0;
}

int KVTconfig_stp_priority_parse(const char *text, int32_t *value)
{
    return priority_parse(text, value, 61440, 4096);
}

int KVTconfig_interfaces_stp_priority_parse(const char *text, int32_t *value)
{
    return priority_parse(text, value, 240, 16);
}

namespace {

// Whether every conversion of format is a plain "%s", "%d" or "%%": the
// pieces callers chain together, joined here without vsnprintf.
bool plain_format(const char *format)
{
    for (const char *p = std::strchr(format, '%'); p; p = std::strchr(p + 2, '%'))
        if (p[1] != 's' && p[1] != 'd' && p[1] != '%')
            return false;
    return true;
}

// Writes format into cursor, which has room bytes; the length of the whole
// text, as vsnprintf gives it, or room when it does not fit.
size_t join_plain(char *cursor, size_t room, const char *format, va_list args)
{
    size_t used = 0;
    const auto put = [&](const char *text, size_t length) {
        if (length >= room - used)
            return false;
        std::memcpy(cursor + used, text, length);
        used += length;
        return true;
    };
    for (const char *p = format; *p;) {
        const char *percent = std::strchr(p, '%');
        const size_t literal = percent ? static_cast<size_t>(percent - p) : std::strlen(p);
        if (!put(p, literal))
            return room;
        if (!percent)
            break;
        bool fits = true;
        if (percent[1] == 's') {
            const char *text = va_arg(args, const char *);
            if (!text)
                text = "(null)";  // as vsnprintf writes it
            fits = put(text, std::strlen(text));
        } else if (percent[1] == 'd') {
            char digits[16];
            const char *end = std::to_chars(digits, digits + sizeof digits, va_arg(args, int)).ptr;
            fits = put(digits, static_cast<size_t>(end - digits));
        } else {
            fits = put("%", 1);
        }
        if (!fits)
            return room;
        p = percent + 2;
    }
    cursor[used] = '\0';
    return used;
}

}  // namespace

char *KVTconfig_snprintf(char *buffer, size_t size, char *cursor, const char *format, ...)
{
    if (!buffer || !cursor || !format || size == 0 || cursor < buffer || cursor >= buffer + size)
        return nullptr;
    const size_t room = static_cast<size_t>(buffer + size - cursor);
    va_list args;
    va_start(args, format);
    size_t n = room;
    if (plain_format(format)) {
        n = join_plain(cursor, room, format, args);
    } else {
        const int written = std::vsnprintf(cursor, room, format, args);
        if (written >= 0)
            n = static_cast<size_t>(written);
    }
    va_end(args);
    if (n >= room) {
        *cursor = '\0';  // keep what came before whole, drop the partial piece
        return nullptr;
    }
    return cursor + n;
}
