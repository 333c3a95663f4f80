// The core's readers and key checks under sec::, where the security printers call them.
#pragma once

#include <cjson/cJSON.h>

#include "core/keys.h"
#include "core/print.h"

namespace sec {

using tx::Out;

using tx::bad_key;
using tx::check_word_key;
using tx::is_int32;
using tx::is_word;
using tx::print_description;
using tx::read_int;

}  // namespace sec
