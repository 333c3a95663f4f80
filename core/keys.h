// Keys (and a few values) that name what a command acts on: an address, a
// prefix, a MAC address, an address bound to a VRF. Each must parse as what
// it stands for before it is printed: a text that only looks like one could
// name something else, or add words or a whole line to the command.
#pragma once

#include <cstddef>

#include "core/print.h"

namespace tx {

// The forms of such a text.
enum class Form {
    address,  // an IPv4 or IPv6 address
    ipv4,     // an IPv4 address
    ipv6,     // an IPv6 address
    prefix,   // "A.B.C.D/M" or "X:X::X/M"
    mac,      // six pairs of hexadecimal digits joined by colons ("00:11:22:aa:bb:cc")
};

bool has_form(const char *text, Form form);

// The key of `node` in `form`: 0, or the bad-key line and -1.
int check_key_form(const Out &out, const char *container, const cJSON *node, Form form);

// The text of the member `key` printed as a command's object: 0 when it has
// `form`, else "bad value '<text>' for <key>" and -1.
int check_value_form(const Out &out, const char *key, const char *text, Form form);

// A key of an address and a VRF name, one blank apart. The VRF is one word
// of at most 31 characters; it may stand before the address, follow it, or
// follow the word "vrf" after it.
struct AddressVrf {
    enum class Vrf { optional, required };
    enum class At { after, before, after_word_vrf };

    char address[46] = {};
    char vrf[32] = {};  // empty when the key names none
};

struct AddressVrfForm {
    AddressVrf::Vrf vrf = AddressVrf::Vrf::optional;
    AddressVrf::At at = AddressVrf::At::after;
    Form address = Form::address;
};

bool split_address_vrf(const char *key, const AddressVrfForm &form, AddressVrf &res);

// The same for the key of `node`: 0, or the bad-key line and -1.
int check_address_vrf_key(const Out &out, const char *container, const cJSON *node, const AddressVrfForm &form,
                          AddressVrf &res);

}  // namespace tx
