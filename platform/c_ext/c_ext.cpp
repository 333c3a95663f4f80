// strlcpy and strlcat for C libraries that lack them. A null pointer counts
// as an empty text (source) or a zero-sized buffer (destination).
#include "c_ext.h"

#ifndef C_EXT_LIBC_HAS_STRLCPY
size_t strlcpy(char *dst, const char *src, size_t size)
{
    const size_t len = src ? strlen(src) : 0;
    if (dst && size > 0) {
        const size_t n = len < size - 1 ? len : size - 1;
        if (n > 0)
            memcpy(dst, src, n);
        dst[n] = '\0';
    }
    return len;
}
#endif

#ifndef C_EXT_LIBC_HAS_STRLCAT
size_t strlcat(char *dst, const char *src, size_t size)
{
    if (!dst)
        size = 0;
    const size_t used = strnlen(dst, size);
    if (used == size)
        return size + (src ? strlen(src) : 0);
    return used + strlcpy(dst + used, src, size - used);
}
#endif
