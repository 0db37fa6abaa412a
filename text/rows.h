// The rows of a table of texts, such as a report list's: every cell's bytes in one buffer and
// every cell's place in one index, so that a list of a million words costs a few allocations
// instead of one per row and per long cell, and a whole table is filled with one copy.
#pragma once

#include "text/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vantrel {

class Rows {
  public:
    // Rows of `columns` cells each.
    explicit Rows(std::size_t columns = 0) : columns_(columns) {}
    // Small tables written out; every row has as many cells as the first.
    Rows(std::initializer_list<std::initializer_list<std::string_view>> rows);

    std::size_t columns() const { return columns_; }
    std::size_t size() const { return columns_ == 0 ? 0 : cells_.size() / columns_; }
    bool empty() const { return cells_.empty(); }
    // The cell's text; empty past the table's end.
    std::string_view cell(std::size_t row, std::size_t column) const {
        if (column >= columns_ || row >= size()) {
            return {};
        }
        const Place& at = cells_[row * columns_ + column];
        return std::string_view(bytes_).substr(at.offset, at.length);
    }

    // Room for that many more rows holding about that many bytes in all.
    void reserve(std::size_t rows, std::size_t bytes);
    // The next cell of the row being added; a row is whole after columns() cells.
    void add(std::string_view text) { addcell(addbytes(text), text.size()); }
    // For tables that come whole from a buffer of their own: its bytes added in one piece, and
    // where they start, then the cells one by one as places in those bytes.
    std::size_t addbytes(std::string_view bytes);
    void addcell(std::size_t offset, std::size_t length) {
        cells_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
    }
    // A cell's place in the bytes: four bytes each, so that a list's index takes half the
    // memory (the texts of a table stay far below 4 GB; addbytes refuses more).
    struct Place {
        std::uint32_t offset;
        std::uint32_t length;
    };
    // Adds count cells at once, to be written in place before any other change.
    std::span<Place> addcells(std::size_t count) {
        cells_.resize(cells_.size() + count);
        return std::span<Place>(cells_).last(count);
    }
    // Puts every row of `rows` before the row at position, in their order. Rows of another
    // width go in only into an empty table, which takes their width.
    void insert(std::size_t position, const Rows& rows);
    // Adds a column after the last one and keeps only the rows for which cell(row) gives a
    // text, which becomes the row's new cell. A text given as the same object for many rows
    // is stored once, so a column of a few names repeated (a theme a word) costs its index.
    template <typename CellOf> void addcolumn(CellOf cell) {
        // Written in place, and cut to the rows kept at the end.
        std::vector<Place> widened(cells_.size() + size());
        Place* to = widened.data();
        // The texts stored so far: looked through in order while they are few, as they are.
        std::vector<std::pair<const Text*, Place>> stored;
        std::unordered_map<const Text*, Place> many;
        const auto placeof = [&](const Text* text) {
            if (many.empty()) {
                for (const auto& [known, place] : stored) {
                    if (known == text) {
                        return place;
                    }
                }
            } else if (const auto found = many.find(text); found != many.end()) {
                return found->second;
            }
            Place place{0, 0};
            if (!text->empty()) {
                place = {static_cast<std::uint32_t>(addbytes(*text)),
                         static_cast<std::uint32_t>(text->size())};
            }
            if (many.empty() && stored.size() < 32) {
                stored.emplace_back(text, place);
            } else {
                many.insert(stored.begin(), stored.end());
                stored.clear();
                many.emplace(text, place);
            }
            return place;
        };
        const std::size_t count = size();
        for (std::size_t row = 0; row < count; ++row) {
            const Text* text = cell(row);
            if (text == nullptr) {
                continue;
            }
            const Place* first = cells_.data() + row * columns_;
            to = std::copy(first, first + columns_, to);
            *to++ = placeof(text);
        }
        widened.resize(static_cast<std::size_t>(to - widened.data()));
        ++columns_;
        cells_ = std::move(widened);
    }
    // The rows in the opposite order.
    void reverse();
    // No rows, and the memory given back.
    void clear();

  private:
    std::size_t columns_;
    std::vector<Place> cells_;
    std::string bytes_;
};

} // namespace vantrel
