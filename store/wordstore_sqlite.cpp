// The SQLite engine of the word store. caici.mdb is a SQLite 3 database holding
// ciyu(ID INTEGER PRIMARY KEY AUTOINCREMENT, 词语 TEXT, 字数 TEXT); texts are UTF-8 inside the
// file (storetext.h) and GBK everywhere else.
#include "store/sqliteparts.h"
#include "store/storetext.h"
#include "text/paths.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace vantrel::store {

namespace {

// Whether the file starts as every SQLite 3 database does. A file that does not (an empty
// file, random bytes) is never handed to SQLite, which would take an empty file for a new
// database and write to it.
bool sqliteheader(const std::string& native) {
    static constexpr char magic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                       'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    // SQLite takes UTF-8 names on every platform; the stream is given the same name.
    std::ifstream file(std::filesystem::path(std::u8string(native.begin(), native.end())),
                       std::ios::binary);
    char header[sizeof magic] = {};
    return file.read(header, sizeof header) && std::memcmp(header, magic, sizeof magic) == 0;
}

// The days SQLite's own date functions accept: 0000-01-01 to the end of 9999-12-31.
constexpr double firstday = 1721059.5;
constexpr double lastday = 5373484.5;

// Reads numbers from the text as sscanf would with separators (a blank stands for any run of
// blanks) but never past the range of an int; how many fields were read.
int readfields(std::string_view text, std::string_view separators, int* const* fields, int count) {
    std::size_t at = 0;
    const auto blanks = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
    };
    for (int field = 0; field < count; ++field) {
        if (field > 0) {
            const char separator = separators[static_cast<std::size_t>(field - 1)];
            if (separator == ' ') {
                blanks();
            } else if (at < text.size() && text[at] == separator) {
                ++at;
            } else {
                return field;
            }
        }
        blanks();
        if (at < text.size() && text[at] == '+') {
            ++at;
        }
        const auto [end, error] =
            std::from_chars(text.data() + at, text.data() + text.size(), *fields[field]);
        if (error != std::errc()) {
            return field;
        }
        at = static_cast<std::size_t>(end - text.data());
    }
    return count;
}

// A date and time from the text SQLite keeps ("2016-11-23 20:08:45", "2016-11-23",
// "20:08:45"), from Unix seconds, or from a Julian day number. Nothing for a day outside the
// calendar SQLite itself keeps.
std::optional<DateTime> readdatetime(sqlite3_stmt* statement, int column) {
    DateTime when;
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        double days =
            type == SQLITE_INTEGER
                ? static_cast<double>(sqlite3_column_int64(statement, column)) / 86400.0 + 2440587.5
                : sqlite3_column_double(statement, column);
        if (!(days >= firstday && days < lastday)) {
            return std::nullopt;
        }
        // Julian day to the civil calendar (Fliegel and Van Flandern).
        const double shifted = days + 0.5;
        const long long jdn = static_cast<long long>(shifted);
        long long seconds =
            static_cast<long long>((shifted - static_cast<double>(jdn)) * 86400.0 + 0.5);
        long long l = jdn + 68569;
        const long long n = 4 * l / 146097;
        l = l - (146097 * n + 3) / 4;
        const long long i = 4000 * (l + 1) / 1461001;
        l = l - 1461 * i / 4 + 31;
        const long long j = 80 * l / 2447;
        when.day = static_cast<int>(l - 2447 * j / 80);
        l = j / 11;
        when.month = static_cast<int>(j + 2 - 12 * l);
        when.year = static_cast<int>(100 * (n - 49) + i + l);
        if (seconds >= 86400) {
            seconds = 86399;
        }
        when.hour = static_cast<int>(seconds / 3600);
        when.minute = static_cast<int>(seconds / 60 % 60);
        when.second = static_cast<int>(seconds % 60);
        return when;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return when;
    }
    int* const datefields[] = {&when.year, &when.month,  &when.day,
                               &when.hour, &when.minute, &when.second};
    if (readfields(text, "-- ::", datefields, 6) >= 3) {
        return when;
    }
    when = DateTime{};
    int* const timefields[] = {&when.hour, &when.minute, &when.second};
    readfields(text, "::", timefields, 3);
    return when;
}

bool readcell(sqlite3_stmt* statement, int column, Type type, Snapshot& snapshot) {
    if (type == Type::text) {
        // A NULL is the one value without text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (text == nullptr) {
            return snapshot.addnull();
        }
        const int length = sqlite3_column_bytes(statement, column);
        return snapshot.addutf8(std::string_view(text, static_cast<std::size_t>(length)));
    }
    if (type == Type::int32 || type == Type::int16 || type == Type::int8) {
        // Only a zero can be a NULL: every key of a list is read, so the type is asked then.
        const std::int64_t number = sqlite3_column_int64(statement, column);
        if (number == 0 && sqlite3_column_type(statement, column) == SQLITE_NULL) {
            return snapshot.addnull();
        }
        return snapshot.addinteger(number);
    }
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        return snapshot.addnull();
    }
    switch (type) {
    case Type::text:
    case Type::int32:
    case Type::int16:
    case Type::int8:
        break; // read above
    case Type::single:
    case Type::real:
        return snapshot.addreal(sqlite3_column_double(statement, column));
    case Type::datetime:
        if (const std::optional<DateTime> when = readdatetime(statement, column)) {
            return snapshot.adddatetime(*when);
        }
        return snapshot.addnull();
    case Type::boolean:
        return snapshot.addboolean(sqlite3_column_int64(statement, column) != 0);
    case Type::bytes: {
        const void* bytes = sqlite3_column_blob(statement, column);
        const int length = sqlite3_column_bytes(statement, column);
        return snapshot.addbytes(
            std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(length)));
    }
    }
    return snapshot.addnull();
}

class SqliteDatabase final : public Database {
  public:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    ~SqliteDatabase() override { sqlite3_close_v2(db_); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    std::optional<Snapshot> query(const Text& sql) override {
        sqlite::Statement statement;
        if (!sqlite::prepare(db_, sql, statement, fault_)) {
            return std::nullopt;
        }
        if (sqlite3_column_count(statement.handle) == 0) {
            return std::nullopt;
        }
        return sqlite::readresult(statement.handle, fault_);
    }

    std::optional<std::vector<std::int32_t>> keys(const Text& sql) override {
        sqlite::Statement statement;
        if (!sqlite::prepare(db_, sql, statement, fault_)) {
            return std::nullopt;
        }
        // Straight from the engine's numbers, for a column declared whole as a key is; any
        // other column, and a number too large for a key, read as a snapshot reads them.
        const char* declared = sqlite3_column_decltype(statement.handle, 0);
        if (sqlite3_column_count(statement.handle) == 0 ||
            declaredtype(declared ? declared : "") != Type::int32) {
            return Database::keys(sql);
        }
        std::vector<std::int32_t> keys;
        int step;
        while ((step = sqlite3_step(statement.handle)) == SQLITE_ROW) {
            // As readcell reads a whole number: only a zero can be a NULL, which is no key.
            const std::int64_t key = sqlite3_column_int64(statement.handle, 0);
            if (key == 0 && sqlite3_column_type(statement.handle, 0) == SQLITE_NULL) {
                continue;
            }
            if (key < INT32_MIN || key > INT32_MAX) {
                return Database::keys(sql);
            }
            keys.push_back(static_cast<std::int32_t>(key));
        }
        fault_ = sqlite::faultof(step);
        if (step != SQLITE_DONE) {
            return std::nullopt;
        }
        return keys;
    }

    bool execute(const Text& sql) override {
        sqlite::Statement statement;
        if (!sqlite::prepare(db_, sql, statement, fault_)) {
            return false;
        }
        int step;
        while ((step = sqlite3_step(statement.handle)) == SQLITE_ROW) {
        }
        fault_ = sqlite::faultof(step);
        return step == SQLITE_DONE;
    }

    StoreFault fault() const override { return fault_; }

    // Immediate: the write lock is taken at the start, so no other writer comes between the
    // change's statements and none of them fails halfway for a lock.
    bool begin() override { return execute("BEGIN IMMEDIATE"); }
    bool commit() override {
        if (execute("COMMIT")) {
            return true;
        }
        rollback();
        return false;
    }
    void rollback() override {
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

    std::unique_ptr<Import> beginimport(Failure& failure) override {
        std::unique_ptr<Import> import = sqlite::beginimport(db_, failure);
        // A table this import cannot handle (no rowid, no such column) takes the statements.
        if (!import && failure == Failure::none) {
            return Database::beginimport(failure);
        }
        return import;
    }

  private:
    sqlite3* db_;
    StoreFault fault_ = StoreFault::none;
};

} // namespace

namespace sqlite {

StoreFault faultof(int code) {
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreFault::locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StoreFault::damaged;
    default:
        return StoreFault::none;
    }
}

bool prepare(sqlite3* db, const Text& sql, Statement& statement, StoreFault& fault) {
    const std::string utf8 = storeutf8(sql);
    const char* tail = nullptr;
    const int code = sqlite3_prepare_v2(db, utf8.data(), static_cast<int>(utf8.size()),
                                        &statement.handle, &tail);
    fault = faultof(code);
    if (code != SQLITE_OK || statement.handle == nullptr) {
        return false;
    }
    const std::string_view rest(tail, static_cast<std::size_t>(utf8.data() + utf8.size() - tail));
    return rest.find_first_not_of(" \t\r\n\f\v;") == std::string_view::npos;
}

std::optional<Snapshot> readresult(sqlite3_stmt* statement, StoreFault& fault) {
    // The columns are read after the first step: a table that another program has changed
    // since this connection last looked is only seen then, and its declared types decide
    // how every value reads.
    int step = sqlite3_step(statement);
    const int count = sqlite3_column_count(statement);
    std::vector<Column> columns;
    std::vector<Type> types;
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement, i);
        const char* declared = sqlite3_column_decltype(statement, i);
        columns.push_back({storegbk(name ? name : ""), declaredtype(declared ? declared : "")});
        types.push_back(columns.back().type);
    }
    Snapshot snapshot(std::move(columns));
    for (; step == SQLITE_ROW; step = sqlite3_step(statement)) {
        for (int i = 0; i < count; ++i) {
            if (!readcell(statement, i, types[static_cast<std::size_t>(i)], snapshot)) {
                return std::nullopt;
            }
        }
    }
    fault = faultof(step);
    if (step != SQLITE_DONE) {
        return std::nullopt;
    }
    return snapshot;
}

} // namespace sqlite

std::unique_ptr<Database> opensqlite(const Text& path, std::chrono::milliseconds busy,
                                     OpenFailure* failure) {
    const auto fail = [failure](OpenFailure why) {
        if (failure != nullptr) {
            *failure = why;
        }
        return nullptr;
    };
    // SQLite takes UTF-8 names on every platform.
    const std::string native = pathtoutf8(nativepath(path));
    if (!sqliteheader(native)) {
        return fail(OpenFailure::damaged);
    }
    sqlite3* db = nullptr;
    // Read-write and shared, never created; a file that may not be written opens for reading.
    // One thread uses a connection, so SQLite's own locking of each call is left out.
    const int code =
        sqlite3_open_v2(native.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_close_v2(db);
        return fail(sqlite::faultof(code) == StoreFault::locked ? OpenFailure::locked
                                                                : OpenFailure::damaged);
    }
    auto database = std::make_unique<SqliteDatabase>(db);
    sqlite3_busy_timeout(db, static_cast<int>(busy.count()));
    // A word file is data, not code: no schema-defined functions, no writes to the schema.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // The word store reads the schema next (it looks for the word table), which tells a damaged
    // or locked file at the opening, so that a failed open leaves the old connection in use.
    return database;
}

} // namespace vantrel::store
