#include "store/wordstore.h"

#include "store/connection.h"
#include "store/engine.h"
#include "store/themetable.h"
#include "text/numbers.h"
#include "text/search.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace vantrel {

namespace {

// Dates as the Chinese system shows them: 2016/11/23 20:08:45; the date alone at midnight,
// the time alone when there is no date.
Text datetext(const DateTime& when) {
    char buffer[64];
    const bool date = when.year != 0 || when.month != 0 || when.day != 0;
    const bool time = when.hour != 0 || when.minute != 0 || when.second != 0;
    if (date && time) {
        std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%02d:%02d", when.year, when.month,
                      when.day, when.hour, when.minute, when.second);
    } else if (date) {
        std::snprintf(buffer, sizeof buffer, "%d/%d/%d", when.year, when.month, when.day);
    } else {
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", when.hour, when.minute, when.second);
    }
    return Text(buffer);
}

struct IntegerOf {
    std::optional<std::int32_t> operator()(std::int32_t number) const { return number; }
    std::optional<std::int32_t> operator()(std::int16_t number) const { return number; }
    std::optional<std::int32_t> operator()(std::int8_t number) const { return number; }
    std::optional<std::int32_t> operator()(float number) const {
        return (*this)(static_cast<double>(number));
    }
    std::optional<std::int32_t> operator()(double number) const {
        const double cut = std::trunc(number);
        if (!(cut >= std::numeric_limits<std::int32_t>::min() &&
              cut <= std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(cut);
    }
    // A key kept as text by a library of another make: digits ("17", "-3") are that number.
    std::optional<std::int32_t> operator()(const Text& text) const {
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
        return number;
    }
    std::optional<std::int32_t> operator()(const auto&) const { return std::nullopt; }
};

} // namespace

Text valuetext(const Value& value) {
    struct Visit {
        Text operator()(const Text& text) const { return text; }
        Text operator()(std::int32_t number) const { return inttext(number); }
        Text operator()(std::int16_t number) const { return inttext(number); }
        Text operator()(std::int8_t number) const { return inttext(number); }
        Text operator()(float number) const { return realtext(static_cast<double>(number)); }
        Text operator()(double number) const { return realtext(number); }
        Text operator()(const DateTime& when) const { return datetext(when); }
        Text operator()(bool truth) const { return truth ? "True" : "False"; }
        Text operator()(const Blob& blob) const { return blob.bytes; }
    };
    return std::visit(Visit{}, value);
}

std::optional<std::int32_t> valueinteger(const Value& value) {
    return std::visit(IntegerOf{}, value);
}

namespace {

// A ";" or a brace in a folder name would end the value early or change its meaning to the
// driver, so such a value goes in braces with each "}" doubled, as ODBC reads it. Every other
// value stays as it is. Checked character by character, so the second byte of a GBK character
// is never taken for a brace.
Text attributevalue(std::string_view value) {
    bool plain = true;
    for (std::size_t at = 0; at < value.size() && plain; at += charlength(value, at)) {
        plain = value[at] != ';' && value[at] != '{' && value[at] != '}';
    }
    if (plain) {
        return Text(value);
    }
    Text braced = "{";
    for (std::size_t at = 0, length = 0; at < value.size(); at += length) {
        length = charlength(value, at);
        braced += value[at] == '}' ? std::string_view("}}") : value.substr(at, length);
    }
    return braced + "}";
}

} // namespace

Text connectionstring(const Text& path) {
    Text result = "ODBC;DBQ=" + attributevalue(path);
    const std::size_t last = findlastbyte(path, '\\');
    if (last != notfound) {
        result += ";DefaultDir=" + attributevalue(std::string_view(path).substr(0, last));
    }
    result += ";Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access";
    result += ";";
    return result;
}

WordStore::WordStore(std::chrono::milliseconds busy) : connection_(std::make_unique<Connection>()) {
    connection_->busy = busy;
}

WordStore::~WordStore() = default;

namespace {

// Whether the database holds the word table with the three columns the program reads by their
// exact names; anything else is some other program's file, and is left untouched.
bool wordlibrary(store::Database& database, StoreFault& fault) {
    const std::optional<store::Snapshot> table = database.query("select * from ciyu where 1=0");
    fault = database.fault();
    if (!table) {
        if (fault == StoreFault::none) {
            fault = StoreFault::damaged;
        }
        return false;
    }
    for (const Text* name : {&"ID"_t, &"词语"_t, &"字数"_t}) {
        if (table->find(*name) < 0) {
            fault = StoreFault::damaged;
            return false;
        }
    }
    return true;
}

// What the player is told of a file the engine could not open. An Access file that the ODBC
// driver refused may be damaged or locked; the driver does not say which.
StoreFault openfault(store::OpenFailure failure) {
    switch (failure) {
    case store::OpenFailure::damaged:
    case store::OpenFailure::other:
        return StoreFault::damaged;
    case store::OpenFailure::locked:
        return StoreFault::locked;
    case store::OpenFailure::noaccessdriver:
        return StoreFault::noaccessdriver;
    case store::OpenFailure::none:
        return StoreFault::none;
    }
    return StoreFault::none;
}

} // namespace

bool WordStore::openstore(const Text& path) {
    store::OpenFailure failure = store::OpenFailure::none;
    auto database = store::opendatabase(path, connectionstring(path), connection_->busy, &failure);
    connection_->fault = openfault(failure);
    if (!database || !wordlibrary(*database, connection_->fault)) {
        return false;
    }
    // The new database is connected first; the old one goes after, with its results.
    std::swap(connection_->database, database);
    connection_->release();
    database.reset();
    return true;
}

std::int32_t WordStore::keep(std::optional<store::Snapshot> snapshot) {
    Connection& c = *connection_;
    if (!snapshot || c.next == std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    c.results.push_back(Result{std::move(*snapshot)});
    return c.next++;
}

std::int32_t WordStore::runquery(const Text& sql) {
    Connection& c = *connection_;
    // Every caller reads only the result of its latest query (the library window keeps it in
    // recordset, the game reads it at once), so the earlier ones are released before the new
    // one is read: a connection holds one result at a time, and older handles read as empty,
    // as after a re-open.
    c.release();
    c.fault = StoreFault::none;
    if (!c.database || sql.empty()) {
        return 0;
    }
    std::optional<store::Snapshot> snapshot = c.database->query(sql);
    c.fault = c.database->fault();
    return keep(std::move(snapshot));
}

void WordStore::firstrow(std::int32_t handle) {
    if (Result* result = connection_->find(handle)) {
        result->cursor = 0;
    }
}

bool WordStore::pastlast(std::int32_t handle) {
    const Result* result = connection_->find(handle);
    return result == nullptr || result->cursor >= result->snapshot.rows();
}

void WordStore::nextrow(std::int32_t handle) {
    Result* result = connection_->find(handle);
    if (result != nullptr && result->cursor < result->snapshot.rows()) {
        ++result->cursor;
    }
}

namespace {

// The result's current row and the column's place in it, or nothing when either is missing.
struct Cell {
    const store::Snapshot& snapshot;
    std::size_t row;
    std::size_t column;
};

template <typename Results>
std::optional<Cell> findcell(Results& connection, std::int32_t handle, const Text& column) {
    const auto* result = connection.find(handle);
    if (result == nullptr || result->cursor >= result->snapshot.rows()) {
        return std::nullopt;
    }
    const int position = result->snapshot.find(column);
    if (position < 0) {
        return std::nullopt;
    }
    return Cell{result->snapshot, result->cursor, static_cast<std::size_t>(position)};
}

} // namespace

Value WordStore::readcolumn(std::int32_t handle, const Text& column) {
    const std::optional<Cell> cell = findcell(*connection_, handle, column);
    return cell ? cell->snapshot.value(cell->row, cell->column) : Value(Text());
}

Text WordStore::readtext(std::int32_t handle, const Text& column) {
    const std::optional<Cell> cell = findcell(*connection_, handle, column);
    return cell ? cell->snapshot.text(cell->row, cell->column) : Text();
}

bool WordStore::istext(std::int32_t handle, const Text& column) {
    // A missing row or column reads as an empty text, and so as text.
    const std::optional<Cell> cell = findcell(*connection_, handle, column);
    return !cell || cell->snapshot.istext(cell->row, cell->column);
}

std::int32_t WordStore::rowcount(std::int32_t handle) {
    const Result* result = connection_->find(handle);
    return result == nullptr ? 0 : static_cast<std::int32_t>(result->snapshot.rows());
}

bool WordStore::alltext(std::int32_t handle, const Text& column) {
    const Result* result = connection_->find(handle);
    const int position = result == nullptr ? -1 : result->snapshot.find(column);
    if (position < 0) {
        return true;
    }
    const auto at = static_cast<std::size_t>(position);
    for (std::size_t row = 0; row < result->snapshot.rows(); ++row) {
        if (!result->snapshot.istext(row, at)) {
            return false;
        }
    }
    return true;
}

void WordStore::readrows(std::int32_t handle, std::span<const Text> columns, Rows& rows) {
    Result* result = connection_->find(handle);
    if (result == nullptr) {
        return;
    }
    const store::Snapshot& snapshot = result->snapshot;
    std::vector<int> positions;
    for (const Text& column : columns) {
        positions.push_back(snapshot.find(column));
    }
    snapshot.addrows(result->cursor, positions, rows);
    result->cursor = std::max(result->cursor, snapshot.rows());
}

bool WordStore::runstatement(const Text& sql) {
    connection_->fault = StoreFault::none;
    if (!connection_->database || sql.empty()) {
        return false;
    }
    const bool ran = connection_->database->execute(sql);
    connection_->fault = connection_->database->fault();
    return ran;
}

StoreFault WordStore::fault() const {
    return connection_->fault;
}

std::unique_ptr<WordImport> WordStore::beginimport(ImportFailure& failure) {
    failure = ImportFailure::none;
    if (!connection_->database) {
        failure = ImportFailure::other;
        return nullptr;
    }
    store::Database& database = *connection_->database;
    // New words must find no theme waiting under their IDs: the themes of words that are gone
    // go first, in a change of their own (they are nobody's). A damaged zhuti takes no themes;
    // the words are then stored as in a library without them.
    store::ThemeTable themes = store::themetable(database);
    if (themes == store::ThemeTable::ours) {
        store::Transaction sweep(database);
        if (!sweep.begun() || !store::dropstrays(database, themes) || !sweep.commit()) {
            if (database.fault() != StoreFault::damaged) {
                failure = database.fault() == StoreFault::locked ? ImportFailure::locked
                                                                 : ImportFailure::other;
                return nullptr;
            }
            themes = store::ThemeTable::unusable;
        }
    }
    std::unique_ptr<store::Import> import = database.beginimport(failure);
    if (!import) {
        return nullptr;
    }
    auto started = std::make_unique<WordImport>(*this, std::move(import));
    started->themes_ = themes;
    return started;
}

WordImport::WordImport(WordStore& store, std::unique_ptr<store::Import> import)
    : store_(store), import_(std::move(import)) {}

WordImport::~WordImport() = default;

bool WordImport::holds(const Text& word) {
    return import_->holds(word);
}

std::int32_t WordImport::add(const Text& word, const Text& count, const Text& theme) {
    // The stored row replaces the connection's result, as a query would.
    store_.connection_->release();
    if (failure_ != ImportFailure::none) {
        return 0;
    }
    std::optional<store::Snapshot> row = store::addthemed(*store_.connection_->database, *import_,
                                                          themes_, word, count, theme, failure_);
    return store_.keep(std::move(row));
}

bool WordImport::keepsthemes() const {
    return themes_ != store::ThemeTable::unusable;
}

bool WordImport::commit() {
    return failure_ == ImportFailure::none && import_->commit();
}

ImportFailure WordImport::failure() const {
    return failure_ != ImportFailure::none ? failure_ : import_->failure();
}

} // namespace vantrel
