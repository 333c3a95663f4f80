// The block structure that destination NAT and source NAT share: one section
// block with its pools and rulesets, each ruleset with its VRF, its traffic
// source or destination and its rules in document order. What differs between
// the two is described by a NatKind.
#pragma once

#include "security/rule_block.h"

namespace tx {

struct NatKind {
    const char *header;      // "nat destination"
    tx::Ids full;            // the categories that print everything
    const char *entry;       // the names that the log lines carry
    const char *pool_func;
    const char *ruleset_func;
    const char *rule_func;
    const char *pool_failure;
    const char *ruleset_failure;
    const char *rule_failure;
    const char *target_key;  // "from" or "to"
    const char *target_formats[4];  // interface, tunnel, zone, default
    bool description_first;  // the ruleset's description before its VRF line
    bool chkoif;             // the rules print the output-interface check
    int (*pool_lines)(const tx::Block &body, const cJSON *pool);
    // The actions of a rule's "then" by "nat_type"; the netmap format ends in
    // "%s" for " static", which only source NAT sets.
    const char *off_line;
    const char *pool_format;
    const char *netmap_format;
    bool netmap_static;
    int (*interface_line)(const tx::Block &body, const cJSON *then);  // null: no "interface" type
};

// The whole section at `num_space` for an admitted category (0, 69 or the kind's own).
int parse_nat_section(const NatKind &kind, int num_space, const cJSON *section, int category,
                      config_print_cb print_func, void *cookie);


}  // namespace tx
