// What the security printers read through: the core's readers and key checks.
#pragma once

#include <cjson/cJSON.h>

#include "core/keys.h"
#include "core/print.h"
