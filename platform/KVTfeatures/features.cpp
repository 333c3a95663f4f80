// Supported features come from the environment so tests can vary the model.
#include "KVTfeatures.h"

#include <cstdlib>
#include <string_view>

int feature_is_supported(const char *name)
{
    if (!name)
        return 0;
    const char *env = std::getenv("TARNIX_FEATURES");
    if (!env)
        return 1;
    const std::string_view wanted(name);
    constexpr std::string_view blanks = " \t";
    std::string_view rest(env);
    for (;;) {
        const size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        const size_t first = item.find_first_not_of(blanks);
        if (first != std::string_view::npos) {
            item = item.substr(first, item.find_last_not_of(blanks) - first + 1);
            if (item == wanted)
                return 1;
        }
        if (comma == std::string_view::npos)
            return 0;
        rest.remove_prefix(comma + 1);
    }
}
