// The fixed order in which the sections of a configuration are printed.
#pragma once

#include "core/print.h"

namespace tx {

struct Request {
    Out out;  // reports as parse_json_config_by_categorie, whose steps these are
    const cJSON *root_json;
    int category;
    void *filter_ptr;
    int print_vrrp_version;
};

// Runs every section step after the version header; 0, 1 on a stop, -1 on failure.
int parse_sections(const Request &request);

}  // namespace tx
