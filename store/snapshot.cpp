#include "store/snapshot.h"

#include "store/storetext.h"
#include "text/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantrel::store {

namespace {

struct Named {
    std::string_view name;
    Type type;
};

// The declared types as ODBC drivers report them (Access names included), by their type.
constexpr std::array names{
    Named{"INTEGER", Type::int32},
    Named{"INT", Type::int32},
    Named{"COUNTER", Type::int32},
    Named{"AUTOINCREMENT", Type::int32},
    Named{"LONG", Type::int32},
    Named{"MEDIUMINT", Type::int32},
    Named{"SMALLINT", Type::int16},
    Named{"SHORT", Type::int16},
    Named{"INT2", Type::int16},
    Named{"TINYINT", Type::int8},
    Named{"BYTE", Type::int8},
    Named{"BIGINT", Type::text},
    Named{"INT8", Type::text},
    Named{"NUMERIC", Type::text},
    Named{"DECIMAL", Type::text},
    Named{"CURRENCY", Type::text},
    Named{"MONEY", Type::text},
    Named{"REAL", Type::single},
    Named{"SINGLE", Type::single},
    Named{"FLOAT4", Type::single},
    Named{"FLOAT", Type::real},
    Named{"DOUBLE", Type::real},
    Named{"DOUBLE PRECISION", Type::real},
    Named{"FLOAT8", Type::real},
    Named{"DATE", Type::datetime},
    Named{"TIME", Type::datetime},
    Named{"TIMESTAMP", Type::datetime},
    Named{"DATETIME", Type::datetime},
    Named{"BIT", Type::boolean},
    Named{"BOOLEAN", Type::boolean},
    Named{"BOOL", Type::boolean},
    Named{"YESNO", Type::boolean},
    Named{"LOGICAL", Type::boolean},
    Named{"BLOB", Type::bytes},
    Named{"BINARY", Type::bytes},
    Named{"VARBINARY", Type::bytes},
    Named{"LONGVARBINARY", Type::bytes},
    Named{"LONGBINARY", Type::bytes},
    Named{"IMAGE", Type::bytes},
    Named{"OLEOBJECT", Type::bytes},
};

template <typename T> T load(std::string_view bytes) {
    T value{};
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
}

} // namespace

Type declaredtype(std::string_view declared) {
    // Upper case, without a size such as "(50)" and the blanks around the name.
    std::string name(declared.substr(0, declared.find('(')));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    for (const Named& named : names) {
        if (name == named.name) {
            return named.type;
        }
    }
    if (name.find("BLOB") != std::string::npos || name.find("BINARY") != std::string::npos) {
        return Type::bytes;
    }
    // Character types, and every name no driver would report otherwise.
    return Type::text;
}

int Snapshot::find(const Text& name) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// A whole number that does not fit its column's type stays its own decimal text: cut short, it
// would name another row (a key of 2^32 + 1 would read as 1).
template <typename Integer> Value narrowed(std::int64_t number) {
    if (number < std::numeric_limits<Integer>::min() ||
        number > std::numeric_limits<Integer>::max()) {
        return inttext(number);
    }
    return static_cast<Integer>(number);
}

// A whole number as addinteger keeps it.
std::int64_t wholenumber(std::string_view decimal) {
    std::int64_t number = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), number);
    return number;
}

} // namespace

Value Snapshot::value(std::size_t row, std::size_t column) const {
    const Cell& cell = cells_[row * columns_.size() + column];
    if (cell.length == nulllength) {
        return Text();
    }
    const std::string_view bytes = payload(cell);
    switch (columns_[column].type) {
    case Type::text:
        return Text(bytes);
    case Type::int32:
        return narrowed<std::int32_t>(wholenumber(bytes));
    case Type::int16:
        return narrowed<std::int16_t>(wholenumber(bytes));
    case Type::int8:
        return narrowed<std::int8_t>(wholenumber(bytes));
    case Type::single: {
        // A real beyond a single's range keeps its double, as a too large whole number keeps
        // its text: cut to a single it would have no value.
        const double number = load<double>(bytes);
        if (std::isfinite(number) && std::abs(number) > std::numeric_limits<float>::max()) {
            return number;
        }
        return static_cast<float>(number);
    }
    case Type::real:
        return load<double>(bytes);
    case Type::datetime:
        return load<DateTime>(bytes);
    case Type::boolean:
        return bytes.size() == 1 && bytes[0] != 0;
    case Type::bytes:
        return Blob{std::string(bytes)};
    }
    return Text();
}

Text Snapshot::text(std::size_t row, std::size_t column) const {
    const Cell& cell = cells_[row * columns_.size() + column];
    if (cell.length == nulllength) {
        return Text();
    }
    // Whole numbers read as their decimal text whatever their width (see narrowed).
    return plain(column) ? Text(payload(cell)) : valuetext(value(row, column));
}

void Snapshot::addrows(std::size_t from, std::span<const int> positions, Rows& rows) const {
    const std::size_t count = columns_.size();
    if (from >= this->rows()) {
        return;
    }
    // The bytes from the first row on in one piece; the cells that are their own text point
    // into them, the others are written out.
    const std::uint32_t first = cells_[from * count].offset;
    const std::size_t base = rows.addbytes(std::string_view(arena_).substr(first, used_ - first));
    rows.reserve(this->rows() - from, 0);
    // (A plain loop: the fuzz build's clang cannot compile this library's iota views.)
    bool asstored = positions.size() == count;
    for (std::size_t column = 0; asstored && column < count; ++column) {
        asstored = positions[column] == static_cast<int>(column) && plain(column);
    }
    if (asstored) {
        // Every column as it is, each its own text: the index in one pass.
        const auto from_cell = cells_.begin() + static_cast<std::ptrdiff_t>(from * count);
        std::transform(from_cell, cells_.end(),
                       rows.addcells(static_cast<std::size_t>(cells_.end() - from_cell)).begin(),
                       [base, first](const Cell& cell) {
                           return cell.length == nulllength
                                      ? Rows::Place{0, 0}
                                      : Rows::Place{
                                            static_cast<std::uint32_t>(base + cell.offset - first),
                                            cell.length};
                       });
        return;
    }
    // Per column: whether its cells are their own text.
    std::vector<char> plaincolumns;
    for (const int position : positions) {
        plaincolumns.push_back(position >= 0 && plain(static_cast<std::size_t>(position)));
    }
    for (std::size_t row = from; row < this->rows(); ++row) {
        const Cell* cells = &cells_[row * count];
        for (std::size_t at = 0; at < positions.size(); ++at) {
            const int position = positions[at];
            if (position < 0) {
                rows.addcell(0, 0);
                continue;
            }
            const auto column = static_cast<std::size_t>(position);
            const Cell& cell = cells[column];
            if (cell.length == nulllength) {
                rows.addcell(0, 0);
            } else if (plaincolumns[at]) {
                rows.addcell(base + cell.offset - first, cell.length);
            } else {
                rows.add(valuetext(value(row, column)));
            }
        }
    }
}

bool Snapshot::close(std::size_t start, const char* end) {
    used_ = static_cast<std::size_t>(end - arena_.data());
    if (used_ >= nulllength) {
        return false;
    }
    cells_.push_back(
        {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(used_ - start)});
    return true;
}

bool Snapshot::addnull() {
    cells_.push_back({0, nulllength});
    return true;
}

bool Snapshot::addtext(std::string_view gbk) {
    const std::size_t start = used_;
    char* to = room(gbk.size());
    return close(start, std::copy(gbk.begin(), gbk.end(), to));
}

bool Snapshot::addutf8(std::string_view utf8) {
    const std::size_t start = used_;
    return close(start, writestoregbk(utf8, room(utf8.size())));
}

bool Snapshot::addinteger(std::int64_t value) {
    // Digits from the last, as every list fill writes every key.
    char digits[20]; // "9223372036854775808"
    char* first = std::end(digits);
    std::uint64_t rest =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--first = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    const std::size_t start = used_;
    char* to = room(sizeof digits + 1);
    if (value < 0) {
        *to++ = '-';
    }
    return close(start, std::copy(first, std::end(digits), to));
}

bool Snapshot::addreal(double value) {
    return addtext(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
}

bool Snapshot::adddatetime(const DateTime& value) {
    return addtext(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
}

bool Snapshot::addboolean(bool value) {
    return addtext(value ? "\1" : std::string_view("\0", 1));
}

bool Snapshot::addbytes(std::string_view bytes) {
    return addtext(bytes);
}

} // namespace vantrel::store
