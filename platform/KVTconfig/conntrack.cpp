// The connection-tracking sync types of a firewall failover.
#include <KVTconfig.h>

#include <cstring>

// The type stored is the word's index in names, so "notrack" gives 1. Matching is exact, and on -1
// *type stays untouched.
extern "C" int KVTconfig_security_conntrack_sync_type_parse(const char *text, int *type)
{
    static constexpr const char *names[] = {"ftfw", "notrack", "alarm"};
    if (!text || !type)
        return -1;
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(text, names[i]) == 0) {
            *type = i;
            return 0;
        }
    return -1;
}
