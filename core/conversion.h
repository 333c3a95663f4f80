// The span of one conversion (a call of parse_json_config_by_categorie): its
// document can neither change nor be freed meanwhile, so an index built over
// one of its nodes may serve every printer call of that conversion, where a
// printer that the walk calls once per interface would otherwise scan a whole
// collection each time. Outside a conversion (a printer called directly)
// nothing is kept between calls.
#pragma once

#include <cjson/cJSON.h>

#include <memory>

namespace tx {

class ConversionScope {
public:
    ConversionScope();
    ~ConversionScope();
    ConversionScope(const ConversionScope &) = delete;
    ConversionScope &operator=(const ConversionScope &) = delete;
};

bool in_conversion();

// `reset(context)` drops what an index kept; it runs when the conversion ends.
void at_conversion_end(void (*reset)(void *), void *context);

// An index T over one node (built as T(node), naming it as T::source()):
// within a conversion one is kept for every call on the same node, outside
// one each call builds its own in `own`. Declared once per index, at file scope.
template <class T>
class PerConversion {
public:
    const T &of(const cJSON *node, std::unique_ptr<T> &own)
    {
        if (!in_conversion()) {
            own = std::make_unique<T>(node);
            return *own;
        }
        if (!kept_ || kept_->source() != node) {
            if (!kept_)
                at_conversion_end([](void *self) { static_cast<PerConversion *>(self)->kept_.reset(); }, this);
            kept_ = std::make_unique<T>(node);
        }
        return *kept_;
    }

private:
    std::unique_ptr<T> kept_;
};

}  // namespace tx
