// Supported features come from the environment so tests can vary the model.
#include "KVTfeatures.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "env_warning.h"
#include "env_var.h"

namespace {

// Every feature name the library asks for. A name of TARNIX_FEATURES that is
// none of them is most likely mistyped: it is warned about (and supports
// nothing). A printer that asks for a new feature adds its name here.
constexpr std::string_view known_features[] = {
    "ALARMS-TEMP-BOARD", "ALARMS-TEMP-CPU", "ALARMS-TEMP-CPU-DP", "ALARMS-TEMP-CPU-MGMT", "ALARMS-TEMP-PHY",
    "ALARMS-TEMP-SFP", "ALARMS-TEMP-SWITCH", "ALARMS-WIFI-SUB-TUNNELS", "BR-FILTERING-BCAST", "BR-FILTERING-PORTS",
    "BR-FIREWALL", "BR-PROTECTED-PORTS", "BR-UNK-UNICAST-FWD", "BRAS", "CLUSTER", "DMVPN", "DUAL-HOMING", "FAN",
    "INTERNAL-USAGE-VLAN", "LLDP-NETWORK-POLICY", "LOG-MSEC", "MDNS-REFLECTOR", "MPLS", "MULTIWAN",
    "PHYSICAL-IF-PRIO-LIMIT", "PORT-CHANNEL-LB-OVS", "PORT-CHANNEL-LB-SW", "PROXY", "QOS-DYNAMIC-POLICY",
    "QOS-SET-QUEUE", "SFLOW", "SPANNING-TREE-BPDUGUARD", "SPANNING-TREE-BRIDGE", "SPANNING-TREE-GLOBAL",
    "SPANNING-TREE-MSTP", "SW-MAC-GROUPS-SOFTWARE", "SW-MIRROR-RSPAN", "SW-PORT-MODE-ACCESS", "SW-PORT-MODE-GENERAL",
    "SW-PORT-MODE-TRUNK", "SW-PORT-SECURITY", "SW-PRODUCT", "TFTP-SERVER", "USB-TOKEN", "VOICE-SUPPORT", "WIFI",
};

bool is_known(std::string_view name)
{
    for (std::string_view known : known_features)
        if (known == name)
            return true;
    return false;
}

// Calls `each` for every name of the list, blanks around it removed, empty items skipped.
template <class F>
bool for_each_name(std::string_view rest, F each)
{
    constexpr std::string_view blanks = " \t";
    for (;;) {
        const size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        const size_t first = item.find_first_not_of(blanks);
        if (first != std::string_view::npos && each(item.substr(first, item.find_last_not_of(blanks) - first + 1)))
            return true;
        if (comma == std::string_view::npos)
            return false;
        rest.remove_prefix(comma + 1);
    }
}

// Whether name is in the variable's list (every name when it is not set),
// once the list itself has been checked. Kept out of feature_is_supported so
// that its common case, the variable unset as it was, stays a few instructions.
[[gnu::noinline]] int listed(platform::EnvVar &features, const char *name)
{
    const char *env = features.get();
    if (!env)
        return 1;
    // The list is checked once per text the variable takes.
    static std::string checked;
    if (checked != env) {
        checked = env;
        std::string unknown;
        for_each_name(env, [&](std::string_view item) {
            if (!is_known(item))
                unknown.append(unknown.empty() ? "" : ", ").append(item);
            return false;
        });
        if (!unknown.empty())
            platform::env_warning("TARNIX_FEATURES", env, "feature names the library asks for",
                                  ("these are ignored: " + unknown).c_str());
    }
    const std::string_view wanted(name);
    return for_each_name(env, [&](std::string_view item) { return item == wanted; });
}

}  // namespace

int feature_is_supported(const char *name)
{
    if (!name)
        return 0;
    static thread_local constinit platform::EnvVar features("TARNIX_FEATURES");
    return features.known_unset() ? 1 : listed(features, name);
}
