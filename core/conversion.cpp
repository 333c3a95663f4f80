// The span of one conversion and the indexes kept over it until it ends.
#include "core/conversion.h"

#include <vector>

namespace tx {

namespace {

// The library is not reentrant; a conversion may run inside another's printer
// only through the printers, never through this entry point again.
int depth = 0;
struct Reset {
    void (*reset)(void *);
    void *context;
};

std::vector<Reset> &resets()
{
    static std::vector<Reset> list;
    return list;
}

}  // namespace

ConversionScope::ConversionScope()
{
    ++depth;
}

ConversionScope::~ConversionScope()
{
    if (--depth > 0)
        return;
    for (const Reset &r : resets())
        r.reset(r.context);
    resets().clear();
}

bool in_conversion()
{
    return depth > 0;
}

void at_conversion_end(void (*reset)(void *), void *context)
{
    resets().push_back({reset, context});
}

}  // namespace tx
