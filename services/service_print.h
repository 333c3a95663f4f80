// What the service printers share beyond the core's line printer: the
// members a collection or an object must hold, and encrypted secrets.
#pragma once

#include "core/print.h"

namespace tx {

// A member of a collection that must be an object: else the line
// "unknown subelement type in '<container>' object(<type>) - '<key>'" and -1.
int member_object(const Out &out, const char *container, const cJSON *member);

// A member that an object must hold: 0 with it, else the line
// "not found subelement '<key>' in '<what>' object(<type>)" and -1.
int required_member(const Out &out, const cJSON *object, const char *key, const char *what, const cJSON *&res);

// The pair {"type", "password"} of an encrypted secret under `key`, printed
// with `format` (type, then password) when both are there; `tested`: a
// member of another type than an object is a wrong type (else it counts as
// absent). The texts are printed as they come and never logged.
int secret_row(const Block &block, const cJSON *node, const char *key, const char *format, bool tested,
               Here here = Here::current());

// The encrypted password of a "hash" member (an object holding it as its own
// "hash" text): 0 with the text, or null when there is no "hash"; -1 after
// the bad-type line when the object holds no text.
int hash_text(const Out &out, const cJSON *node, const char *&text);

}  // namespace tx
