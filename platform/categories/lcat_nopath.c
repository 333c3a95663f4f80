/* A broken plug-in for the tests: it lacks lcat_get_category_path. */
#define LCAT_API __attribute__((visibility("default")))

LCAT_API int lcat_get_category_num(const char *word)
{
    return word ? 1 : -1;
}
