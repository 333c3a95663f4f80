// The firewall screen, NAT and ARP inspection logging switches, kept in the
// "security" object but printed by the syslog section between its logging
// switches and its remote hosts.
#pragma once

#include "core/print.h"

namespace tx::logging {

// Every line sets `*printed`. `syslog` is the syslog section's printer, under
// whose name the group's closing lines are logged.
int print_firewall_logging(const Out &syslog, int num_space, const cJSON *security, int *printed);

}  // namespace tx::logging
