// The unit-set iterator: the slots of a table divided into equal runs, one
// run per unit, visited unit by unit over the units of a bit set.
#include <KVTconfig.h>

namespace {

// The lowest unit of the set from `from` on that has a run in the table.
void position(KVTconfig_units_set_iterator_t *it, int from)
{
    const unsigned int units = it->total / it->per_unit;
    for (unsigned int u = from < 0 ? 0 : static_cast<unsigned int>(from); u < units && u < 8; ++u)
        if (*it->set & (1u << u)) {
            it->unit = static_cast<int>(u);
            it->index = u * it->per_unit;
            it->valid = 1;
            return;
        }
    it->valid = 0;
}

}  // namespace

extern "C" {

int KVTconfig_units_set_iterator_create(KVTconfig_units_set_iterator_t *it, const uint8_t *set, int value,
                                        unsigned int total, unsigned int per_unit, unsigned int flags)
{
    if (!it || !set || per_unit == 0 || total < per_unit)
        return -1;
    it->set = set;
    it->value = value;
    it->total = total;
    it->per_unit = per_unit;
    it->flags = flags;
    it->next_unit = 0;
    it->unit = 0;
    it->index = 0;
    position(it, 0);
    return 0;
}

int KVTobject_units_set_iterator_next(KVTconfig_units_set_iterator_t *it)
{
    if (!it || !it->valid || !it->set || it->per_unit == 0)
        return -1;
    if (it->next_unit) {
        it->next_unit = 0;
        position(it, it->unit + 1);
        return 0;
    }
    ++it->index;
    if (it->index >= static_cast<unsigned int>(it->unit + 1) * it->per_unit)
        position(it, it->unit + 1);
    return 0;
}

}  // extern "C"
