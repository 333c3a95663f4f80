// What the service printers share beyond the core's line printer: the
// encrypted password of a "hash" member.
#pragma once

#include "core/members.h"

namespace tx {

// The encrypted password of a "hash" member (an object holding it as its own
// "hash" text): 0 with the text, or null when there is no "hash"; -1 after
// the bad-type line when the object holds no text.
int hash_text(const Out &out, const cJSON *node, const char *&text);

}  // namespace tx
