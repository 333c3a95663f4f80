// The span of one conversion (a call of parse_json_config_by_categorie): its
// document can neither change nor be freed meanwhile, so an index built over
// one of its nodes may serve every printer call of that conversion, where a
// printer that the walk calls once per interface would otherwise scan a whole
// collection each time. Outside a conversion (a printer called directly)
// nothing is kept between calls.
#pragma once

namespace tx {

class ConversionScope {
public:
    ConversionScope();
    ~ConversionScope();
    ConversionScope(const ConversionScope &) = delete;
    ConversionScope &operator=(const ConversionScope &) = delete;
};

bool in_conversion();

// `reset` drops what an index kept; it runs when the conversion ends.
void at_conversion_end(void (*reset)());

}  // namespace tx
