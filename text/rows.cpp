/*
 * Holds the out-of-line parts of Rows. Cells are Places (offset, length) into the single bytes_
 * buffer, laid out row after row with columns_ Places per row, so row r starts at index
 * r*columns_. insert appends the other table's bytes at the end and shifts its offsets by where
 * they landed. reverse swaps whole rows of Places and never touches the bytes.
 */
#include "text/rows.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vantrel {

Rows::Rows(std::initializer_list<std::initializer_list<std::string_view>> rows)
    : columns_(rows.size() == 0 ? 0 : rows.begin()->size()) {
    for (const auto& row : rows) {
        std::size_t added = 0;
        for (const std::string_view text : row) {
            // Cells past the width are dropped and short rows are padded with empty cells: at
            // width 3, the row {a} adds a, "", "".
            if (added++ < columns_) {
                add(text);
            }
        }
        for (; added < columns_; ++added) {
            add({});
        }
    }
}

void Rows::reserve(std::size_t rows, std::size_t bytes) {
    // Never to the exact size: a table that grows a row at a time must still double.
    const auto grow = [](auto& buffer, std::size_t needed) {
        if (buffer.capacity() < needed) {
            buffer.reserve(std::max(needed, buffer.capacity() * 2));
        }
    };
    grow(cells_, cells_.size() + rows * columns_);
    grow(bytes_, bytes_.size() + bytes);
}

std::size_t Rows::addbytes(std::string_view bytes) {
    const std::size_t start = bytes_.size();
    // Written as a subtraction so the check itself cannot overflow, since offsets and lengths are
    // kept in 32 bits.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() - start) {
        throw std::length_error("a table's texts take 4 GB at most");
    }
    bytes_.append(bytes);
    return start;
}

void Rows::insert(std::size_t position, const Rows& rows) {
    if (rows.empty()) {
        return;
    }
    // An empty table takes the other's rows and width whole, while a non-empty table of another
    // width stays unchanged.
    if (empty()) {
        *this = rows;
        return;
    }
    if (rows.columns_ != columns_) {
        return;
    }
    // The new bytes go at the end of the buffer; only the index moves.
    const auto base = static_cast<std::uint32_t>(addbytes(rows.bytes_));
    // A position past the end appends: position 5 into 3 rows of width 2 inserts at cell index 6.
    const auto at = static_cast<std::ptrdiff_t>(std::min(position, size()) * columns_);
    const auto first = cells_.insert(cells_.begin() + at, rows.cells_.begin(), rows.cells_.end());
    std::for_each(first, first + static_cast<std::ptrdiff_t>(rows.cells_.size()),
                  [base](Place& cell) { cell.offset += base; });
}

void Rows::reverse() {
    // The loop stops at the middle, and the middle row of an odd count stays where it is.
    for (std::size_t front = 0, back = size(); front + 1 < back; ++front, --back) {
        std::swap_ranges(cells_.begin() + static_cast<std::ptrdiff_t>(front * columns_),
                         cells_.begin() + static_cast<std::ptrdiff_t>((front + 1) * columns_),
                         cells_.begin() + static_cast<std::ptrdiff_t>((back - 1) * columns_));
    }
}

void Rows::clear() {
    // Swapping with empty containers gives the memory back, which clear on them need not do.
    std::vector<Place>().swap(cells_);
    std::string().swap(bytes_);
}

} // namespace vantrel
