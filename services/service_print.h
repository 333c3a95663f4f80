// What the service printers share beyond the core's line printer: the test of
// a key that stands for one word of a command, texts printed between double
// quotes, and numbers read without a type test.
#pragma once

#include <climits>
#include <cstdlib>
#include <memory>

#include "core/print.h"

namespace tx {

// A word of a command line: not empty, no blank and no control character.
inline bool is_word(const char *text)
{
    if (!text || !*text)
        return false;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
        if (*p == ' ' || *p == '\t' || is_control(*p))
            return false;
    return true;
}

// The line of a member whose key cannot stand where its command puts it; -1.
inline int bad_key(const Out &out, const char *container, const cJSON *member)
{
    TX_LOG_IN(out.func, "invalid key in '%s' object - '%s'\n", container, key_of(member));
    return -1;
}

// `member`'s key must be one word, else its bad-key line and -1.
inline int word_key(const Out &out, const char *container, const cJSON *member)
{
    return is_word(key_of(member)) ? 0 : bad_key(out, container, member);
}

// A member of a collection that must be an object: else the line
// "unknown subelement type in '<container>' object(<type>) - '<key>'" and -1.
int member_object(const Out &out, const char *container, const cJSON *member);

// A member that an object must hold: 0 with it, else the line
// "not found subelement '<key>' in '<what>' object(<type>)" and -1.
int required_member(const Out &out, const cJSON *object, const char *key, const char *what, const cJSON *&res);

// A text printed between double quotes, its backslashes and double quotes
// escaped as descriptions are. get() is null when the text was null or the
// copy failed, and the line printer refuses a null.
class Quoted {
public:
    explicit Quoted(const char *text);
    const char *get() const { return copy_ ? copy_.get() : plain_; }

private:
    struct Free {
        void operator()(char *p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> copy_;
    const char *plain_ = nullptr;
};

// A number read without a type test, as cJSON's integer value; a number
// outside 32 bits is a wrong type (its line and -1), never clamped.
int any_int(const Out &out, const cJSON *node, int &value);

// A row whose text is printed between double quotes: absent prints nothing,
// a non-string is a wrong type.
int quoted_row(const Block &block, const cJSON *node, const char *key, const char *format,
               Here here = Here::current());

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
