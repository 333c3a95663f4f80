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

// State that lasts for the rest of a conversion, T{} again once it ends.
// Declared once, at file scope.
template <class T>
class ConversionKept {
public:
    // The state for a printer within a conversion: its first use in each
    // conversion asks that the state be emptied when the conversion ends.
    T &kept()
    {
        if (!registered_) {
            registered_ = true;
            at_conversion_end([](void *self) { static_cast<ConversionKept *>(self)->empty(); }, this);
        }
        return value_;
    }

    // The state as the conversion left it so far, T{} outside a conversion.
    T &current() { return value_; }

private:
    void empty()
    {
        value_ = T{};
        registered_ = false;
    }

    T value_{};
    bool registered_ = false;
};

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
        std::unique_ptr<T> &kept = kept_.kept();
        if (!kept || kept->source() != node)
            kept = std::make_unique<T>(node);
        return *kept;
    }

private:
    ConversionKept<std::unique_ptr<T>> kept_;
};

}  // namespace tx
