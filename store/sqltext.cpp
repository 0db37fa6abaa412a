#include "store/sqltext.h"

namespace vantrel {

Text quoted_sql(const Text& value) {
    // A quote byte (0x27) is never the second byte of a GBK character, so every one is a quote.
    Text out;
    out.reserve(value.size() + 2);
    for (const char byte : value) {
        out += byte;
        if (byte == '\'') {
            out += '\'';
        }
    }
    return out;
}

std::optional<Text> bare_sql(const Text& value) {
    // An optional minus sign and decimal digits: "1 or 1=1" from a foreign file never gets in.
    const std::size_t digits = value.starts_with('-') ? 1 : 0;
    if (value.size() == digits || value.find_first_not_of("0123456789", digits) != Text::npos) {
        return std::nullopt;
    }
    return value;
}

} // namespace vantrel
