/* Stand-in content-filter category plug-in: category words to numbers and
 * numbers to the category paths of the command line. */
#include <stddef.h>
#include <string.h>

/* Maps a category word to its number and a number to its path, both by scanning one constant
   table. A caller normally chains the two: the number from the first call selects the row in the
   second. Failures come back as negative values, which no row uses as its number. */
#define LCAT_API __attribute__((visibility("default")))

struct category {
    int num;
    const char *word;
    const char *path;
};

static const struct category categories[] = {
    {1, "news", "information/news"},
    {2, "search", "information/search-engines"},
    {3, "education", "information/education"},
    {4, "social", "communication/social-networks"},
    {5, "webmail", "communication/webmail"},
    {6, "chat", "communication/chat"},
    {7, "games", "leisure/games"},
    {8, "sport", "leisure/sport"},
    {9, "travel", "leisure/travel"},
    {10, "shopping", "commerce/shopping"},
    {11, "banking", "commerce/banking"},
    {12, "malware", "security/malware"},
    {13, "phishing", "security/phishing"},
    {14, "adult", "restricted/adult"},
    {15, "gambling", "restricted/gambling"},
    {16, "weapons", "restricted/weapons"},
    {90, "x", "b/x"},
    {91, "y", "a/y"},
    /* 127 characters: fits a 128-byte buffer exactly */
    {98, "edge127", "test/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    /* 128 characters: one too many */
    {99, "edge128", "test/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
};

#define CATEGORY_COUNT (sizeof categories / sizeof categories[0])

/* The match is exact and case-sensitive, so "News" gives -1 while "news" gives 1. */
LCAT_API int lcat_get_category_num(const char *word)
{
    if (!word)
        return -1;
    for (size_t i = 0; i < CATEGORY_COUNT; ++i)
        if (strcmp(categories[i].word, word) == 0)
            return categories[i].num;
    return -1;
}

/* Returns 0 on success, -1 for a null buffer or unknown number and -2 when the path does not fit;
   the buffer is written only on success. */
LCAT_API int lcat_get_category_path(int num, char *path, size_t size)
{
    if (!path)
        return -1;
    for (size_t i = 0; i < CATEGORY_COUNT; ++i) {
        if (categories[i].num != num)
            continue;
        const size_t length = strlen(categories[i].path);
        /* The NUL needs a byte too: "information/news" has 16 characters, so size 16 is refused
           and 17 is enough. Size 0 is refused as well. */
        if (length >= size)
            return -2;
        memcpy(path, categories[i].path, length + 1);
        return 0;
    }
    return -1;
}
