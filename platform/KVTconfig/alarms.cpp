// Bit fields of alarm codes and the text form of a code list.
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "KVTconfig.h"

namespace {

// Every bit field: its 16-bit count, then the bytes of its bits.
uint16_t count_of(const void *bf)
{
    // Copied rather than read through a cast, so bf needs no 16-bit alignment.
    uint16_t count;
    std::memcpy(&count, bf, sizeof count);
    return count;
}

uint8_t *bytes_of(void *bf)
{
    return static_cast<uint8_t *>(bf) + sizeof(uint16_t);
}

const uint8_t *bytes_of(const void *bf)
{
    return static_cast<const uint8_t *>(bf) + sizeof(uint16_t);
}

// Codes are decimal digits only: no sign, no blank inside.
bool read_code(const char *&p, unsigned long &code)
{
    // strtoul would itself skip blanks and take a sign, so the first character is tested before it
    // runs.
    if (!std::isdigit((unsigned char)*p))
        return false;
    // Overflow is told apart from a real value by errno, which strtoul does not reset on success.
    errno = 0;
    char *end;
    code = std::strtoul(p, &end, 10);
    if (errno)
        return false;
    p = end;
    return true;
}

bool is_separator(char c)
{
    return c == ',' || c == ' ' || c == '\t';
}

}  // namespace

extern "C" {

void KVTconfig_bf_base_clear_all(void *bf)
{
    if (!bf)
        return;
    // Rounded up to whole bytes: a count of 12 clears 2. The count itself stays.
    std::memset(bytes_of(bf), 0, (count_of(bf) + 7u) / 8u);
}

int KVTconfig_bf_base_set_bit(void *bf, unsigned int bit)
{
    if (!bf)
        return -1;
    if (bit >= count_of(bf))
        return -1;
    uint8_t *bytes = bytes_of(bf);
    // Bit 10 is mask 4 in byte 1.
    bytes[bit / 8] = (uint8_t)(bytes[bit / 8] | (1u << (bit % 8)));
    return 0;
}

int KVTconfig_bf_base_get_bit(const void *bf, unsigned int bit)
{
    if (!bf)
        return 0;
    if (bit >= count_of(bf))
        return 0;
    return (bytes_of(bf)[bit / 8] >> (bit % 8)) & 1;
}

// Adds to the bits already set: "1,3-5" sets 1, 3, 4 and 5, and an empty text succeeds without a
// change. On -1 the codes ahead of the bad one stay set.
int KVTconfig_bf_alarms_parse_by_codes_str(void *bf, const char *text)
{
    if (!bf || !text)
        return -1;
    const uint16_t count = count_of(bf);
    const char *p = text;
    for (;;) {
        while (is_separator(*p))
            ++p;
        if (!*p)
            return 0;
        unsigned long first, last;
        if (!read_code(p, first))
            return -1;
        last = first;
        if (*p == '-') {
            ++p;
            if (!read_code(p, last))
                return -1;
        }
        // Refuses "5-3", "7x" and codes not below the count; with last under 65535 the cast below
        // loses nothing.
        if ((*p && !is_separator(*p)) || first > last || last >= count)
            return -1;
        for (unsigned long code = first; code <= last; ++code)
            KVTconfig_bf_base_set_bit(bf, (unsigned int)code);
    }
}

}  // extern "C"
