// The sanitizer's dlopen interceptor makes the loader search for the
// content-filter plug-in on behalf of the sanitizer's runtime, not of
// libtarnix, so libtarnix's run path is not searched: a sanitized test run
// names the plug-in instead (a test that sets its own value still wins).
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
namespace {
const int plugin_named = setenv("TARNIX_CATEGORIES_PLUGIN", TARNIX_CATEGORIES_FILE, 0);
}  // namespace
#endif
