/*
 * Answers each request with success, without reading it or printing anything.
 */
#include "core/dispatcher.h"

namespace tx {

int parse_sections(const Request &)
{
    return 0;
}

}  // namespace tx
