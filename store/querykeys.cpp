/*
 * Runs a query and collects the first column of each row as 32-bit keys. Rows whose value
 * valueinteger cannot convert are skipped, and a failed query gives nothing.
 */
#include "store/engine.h"

namespace vantrel::store {

std::optional<std::vector<std::int32_t>> Database::keys(const Text& sql) {
    const std::optional<Snapshot> rows = query(sql);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<std::int32_t> keys;
    keys.reserve(rows->rows());
    for (std::size_t row = 0; row < rows->rows(); ++row) {
        if (const std::optional<std::int32_t> key = valueinteger(rows->value(row, 0))) {
            keys.push_back(*key);
        }
    }
    return keys;
}

} // namespace vantrel::store
