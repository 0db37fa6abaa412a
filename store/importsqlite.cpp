// The SQLite engine's import: one immediate transaction for the whole import (the write lock
// is taken at its start, so no other writer comes between), a compiled insert, the stored row
// read back by its rowid, and a duplicate check answered from the words held in memory, keyed
// so that two keys are equal exactly when SQLite's `=` finds the words equal.
#include "store/sqliteparts.h"
#include "store/storetext.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>

namespace vantrel::store::sqlite {

namespace {

Failure failureof(int code) {
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Failure::locked;
    case SQLITE_FULL:
        return Failure::full;
    default:
        return Failure::other;
    }
}

// How 词语 compares with a text in `词语='W'`: by the column's collation, once the column's
// TEXT affinity has made both sides texts. Other columns are asked each time.
enum class Keying { exact, nocase, rtrim, ask };

Keying keying(sqlite3* db) {
    const char* declared = nullptr;
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(db, nullptr, "ciyu", "词语", &declared, &collation, nullptr,
                                      nullptr, nullptr) != SQLITE_OK) {
        return Keying::ask;
    }
    std::string type = declared ? declared : "";
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const bool textaffinity =
        type.find("INT") == std::string::npos &&
        (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
         type.find("TEXT") != std::string::npos);
    if (!textaffinity || collation == nullptr) {
        return Keying::ask;
    }
    if (sqlite3_stricmp(collation, "BINARY") == 0) {
        return Keying::exact;
    }
    if (sqlite3_stricmp(collation, "NOCASE") == 0) {
        return Keying::nocase;
    }
    if (sqlite3_stricmp(collation, "RTRIM") == 0) {
        return Keying::rtrim;
    }
    return Keying::ask;
}

std::string key(Keying keying, std::string_view utf8) {
    std::string out(utf8);
    if (keying == Keying::nocase) {
        // NOCASE folds the ASCII letters only.
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    } else if (keying == Keying::rtrim) {
        out.erase(out.find_last_not_of(' ') + 1);
    }
    return out;
}

class SqliteImport final : public Import {
  public:
    explicit SqliteImport(sqlite3* db) : db_(db) {}

    ~SqliteImport() override {
        sqlite3_reset(insert_.handle);
        sqlite3_reset(readback_.handle);
        sqlite3_reset(check_.handle);
        if (!committed_ && !sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

    // The statements and the words already stored; false (with failure_) when the library
    // cannot be read, or when its table is not one this import can handle (failure_ none).
    bool start() {
        keying_ = keying(db_);
        StoreFault fault = StoreFault::none;
        if (!prepare(db_, "insert into ciyu(词语,字数) values(?,?)"_t, insert_, fault) ||
            !prepare(db_, "select * from ciyu where rowid=?"_t, readback_, fault) ||
            !prepare(db_, "select 1 from ciyu where 词语=? limit 1"_t, check_, fault)) {
            if (fault != StoreFault::none) {
                failure_ = fault == StoreFault::locked ? Failure::locked : Failure::other;
            }
            return false;
        }
        if (keying_ == Keying::ask) {
            return true;
        }
        Statement words;
        if (!prepare(db_, "select 词语 from ciyu"_t, words, fault)) {
            return false;
        }
        int step;
        while ((step = sqlite3_step(words.handle)) == SQLITE_ROW) {
            // NULLs equal nothing and blobs never equal a text.
            if (sqlite3_column_type(words.handle, 0) == SQLITE_TEXT) {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(words.handle, 0));
                const auto length = static_cast<std::size_t>(sqlite3_column_bytes(words.handle, 0));
                keys_.insert(key(keying_, std::string_view(text, length)));
            }
        }
        if (step != SQLITE_DONE) {
            failure_ = failureof(step);
            return false;
        }
        return true;
    }

    bool holds(const Text& word) override {
        if (failure_ != Failure::none) {
            return false;
        }
        const std::string utf8 = storeutf8(word);
        if (keying_ != Keying::ask) {
            return keys_.contains(key(keying_, utf8));
        }
        sqlite3_bind_text(check_.handle, 1, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_STATIC);
        const int step = sqlite3_step(check_.handle);
        sqlite3_reset(check_.handle);
        if (step != SQLITE_ROW && step != SQLITE_DONE) {
            failure_ = failureof(step);
        }
        return step == SQLITE_ROW;
    }

    std::optional<Snapshot> add(const Text& word, const Text& count) override {
        if (failure_ != Failure::none) {
            return std::nullopt;
        }
        const std::string utf8 = storeutf8(word);
        const std::string number = storeutf8(count);
        sqlite3_bind_text(insert_.handle, 1, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(insert_.handle, 2, number.data(), static_cast<int>(number.size()),
                          SQLITE_STATIC);
        const int step = sqlite3_step(insert_.handle);
        sqlite3_reset(insert_.handle);
        if (step != SQLITE_DONE) {
            // A constraint rejects this word alone; anything else ends the import.
            if ((step & 0xFF) != SQLITE_CONSTRAINT) {
                failure_ = failureof(step);
            }
            return std::nullopt;
        }
        if (keying_ != Keying::ask) {
            keys_.insert(key(keying_, utf8));
        }
        sqlite3_bind_int64(readback_.handle, 1, sqlite3_last_insert_rowid(db_));
        StoreFault fault = StoreFault::none;
        std::optional<Snapshot> row = readresult(readback_.handle, fault);
        sqlite3_reset(readback_.handle);
        if (!row) {
            failure_ = Failure::other;
        }
        return row;
    }

    bool commit() override {
        if (failure_ != Failure::none) {
            return false;
        }
        const int result = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) {
            failure_ = failureof(result);
            return false;
        }
        committed_ = true;
        return true;
    }

    Failure failure() const override { return failure_; }

  private:
    sqlite3* db_;
    Keying keying_ = Keying::ask;
    Statement insert_;
    Statement readback_;
    Statement check_;
    std::unordered_set<std::string> keys_;
    Failure failure_ = Failure::none;
    bool committed_ = false;
};

} // namespace

std::unique_ptr<Import> beginimport(sqlite3* db, Failure& failure) {
    failure = Failure::none;
    const int result = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        failure = failureof(result);
        return nullptr;
    }
    auto import = std::make_unique<SqliteImport>(db);
    if (!import->start()) {
        failure = import->failure();
        return nullptr;
    }
    return import;
}

} // namespace vantrel::store::sqlite
