#include "core/conversion.h"

#include <vector>

namespace tx {

namespace {

// The library is not reentrant; a conversion may run inside another's printer
// only through the printers, never through this entry point again.
int depth = 0;
std::vector<void (*)()> &resets()
{
    static std::vector<void (*)()> list;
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
    for (void (*reset)() : resets())
        reset();
    resets().clear();
}

bool in_conversion()
{
    return depth > 0;
}

void at_conversion_end(void (*reset)())
{
    resets().push_back(reset);
}

}  // namespace tx
