#include "interfaces/ifaces_keys.h"

#include <memory>

#include "core/conversion.h"
#include "core/print.h"

namespace tx {

IfacesKeys::IfacesKeys(const cJSON *root_json) : root_(root_json)
{
    const cJSON *iface;
    cJSON_ArrayForEach(iface, find_member(find_member(root_json, "ip-interfaces"), "ifaces"))
    {
        if (!type_is(iface, cJSON_Object)) {
            first_bad_ = iface;
            return;
        }
        keys_ |= member_keys(iface);
    }
}

namespace {

PerConversion<IfacesKeys> kept;

}  // namespace

const IfacesKeys *ifaces_keys(const cJSON *root_json)
{
    if (!in_conversion())
        return nullptr;
    std::unique_ptr<IfacesKeys> unused;
    return &kept.of(root_json, unused);
}

}  // namespace tx
