// The ODBC engine's import: one transaction for the whole import (autocommit off, committed at
// the end, rolled back on any failure), a prepared insert and a duplicate check that keeps the
// engine's own comparison. Access compares words without regard to letter case and perhaps more,
// so the comparison is never copied here. A line that is the very text of a stored word is held
// by any comparison; a line that shares no Chinese characters with one is new, since no
// comparison makes two different ideographs equal. The engine is asked, with a prepared query,
// only about the lines in between, so it never looks through the table for every line.
#include "store/odbcparts.h"
#include "store/sqltext.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <unordered_set>

namespace vantrel::store::odbc {

namespace {

// The word's ideographs in their order (UTF-8 to UTF-8): equal for any two words the engine
// finds equal.
std::string ideographs(std::string_view utf8) {
    std::string kept;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto first = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        if (length == 3 && at + 3 <= utf8.size()) {
            const char32_t code = (static_cast<char32_t>(first & 0x0F) << 12) |
                                  (static_cast<char32_t>(utf8[at + 1] & 0x3F) << 6) |
                                  static_cast<char32_t>(utf8[at + 2] & 0x3F);
            if ((code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF) ||
                (code >= 0xF900 && code <= 0xFAFF)) {
                kept.append(utf8, at, 3);
            }
        }
        at += length;
    }
    return kept;
}

// Why the last call on the handle failed, as far as the driver's state and message tell.
// Nothing (none) when the driver rejected the one word: a constraint of the table.
Failure failureof(SQLSMALLINT type, SQLHANDLE handle) {
    Failure failure = Failure::other;
    for (SQLSMALLINT record = 1;; ++record) {
        Char state[6] = {};
        Char message[512] = {};
        SQLINTEGER code = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(ODBC(SQLGetDiagRec)(type, handle, record, state, &code, message,
                                               std::size(message), &length))) {
            return failure;
        }
        const std::string found(state, state + 5);
        std::string text = utf8of(Native(message));
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const auto says = [&text](const char* words) {
            return text.find(words) != std::string::npos;
        };
        if (found == "HYT00" || found == "S1T00" || found == "40001" || says("locked") ||
            says("busy") || says("in use")) {
            return Failure::locked;
        }
        if (says("full") || says("not enough space")) {
            return Failure::full;
        }
        if (found.starts_with("23") || says("constraint")) {
            failure = Failure::none;
        }
    }
}

// A parameter's text in the driver's form, kept until the statement has run.
struct Bound {
    Native text;
    SQLLEN length = 0;
};

class OdbcImport final : public Import {
  public:
    OdbcImport(Database& database, SQLHDBC connection, SQLULEN timeout)
        : database_(database), connection_(connection), timeout_(timeout) {}

    ~OdbcImport() override {
        SQLFreeStmt(insert_.get(), SQL_CLOSE);
        SQLFreeStmt(check_.get(), SQL_CLOSE);
        if (!committed_) {
            SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_ROLLBACK);
        }
        SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    }
    OdbcImport(const OdbcImport&) = delete;
    OdbcImport& operator=(const OdbcImport&) = delete;

    // The statements and the stored words' ideographs; false (with failure_) when the library
    // cannot be read.
    bool start() {
        if (!prepare(insert_, "insert into ciyu(词语,字数) values(?,?)"_t) ||
            !prepare(check_, "select 1 from ciyu where 词语=?"_t)) {
            return false;
        }
        Handle words(SQL_HANDLE_STMT, connection_);
        if (!prepare(words, "select 词语 from ciyu"_t)) {
            return false;
        }
        SQLRETURN result = SQLExecute(words.get());
        while (SQL_SUCCEEDED(result) && SQL_SUCCEEDED(result = SQLFetch(words.get()))) {
            Native word;
            Char piece[256];
            SQLLEN length = 0;
            SQLRETURN got;
            while (SQL_SUCCEEDED(
                       got = SQLGetData(words.get(), 1, ctext, piece, sizeof piece, &length)) &&
                   length != SQL_NULL_DATA) {
                const std::size_t room = std::size(piece) - 1;
                const bool whole = length != SQL_NO_TOTAL && length >= 0 &&
                                   static_cast<std::size_t>(length) / sizeof(Char) <= room;
                word.append(piece, whole ? static_cast<std::size_t>(length) / sizeof(Char) : room);
                if (whole) {
                    break;
                }
            }
            if (!SQL_SUCCEEDED(got) && got != SQL_NO_DATA) {
                result = got;
                break;
            }
            // A NULL equals nothing, not even an empty line.
            const std::string utf8 = utf8of(word);
            if (!(SQL_SUCCEEDED(got) && length == SQL_NULL_DATA)) {
                stored_.insert(utf8);
            }
            keys_.insert(ideographs(utf8));
        }
        if (result != SQL_NO_DATA) {
            failure_ = stopped(words);
            return false;
        }
        return true;
    }

    bool holds(const Text& word) override {
        if (failure_ != Failure::none) {
            return false;
        }
        const std::string utf8 = storeutf8(word);
        if (stored_.contains(utf8)) {
            return true;
        }
        if (!keys_.contains(ideographs(utf8))) {
            return false;
        }
        bind(check_, 1, word, word_);
        SQLRETURN result = SQLExecute(check_.get());
        if (SQL_SUCCEEDED(result)) {
            result = SQLFetch(check_.get());
        }
        if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) {
            failure_ = stopped(check_);
        }
        SQLFreeStmt(check_.get(), SQL_CLOSE);
        return SQL_SUCCEEDED(result);
    }

    std::optional<Snapshot> add(const Text& word, const Text& count) override {
        if (failure_ != Failure::none) {
            return std::nullopt;
        }
        bind(insert_, 1, word, word_);
        bind(insert_, 2, count, count_);
        const SQLRETURN result = SQLExecute(insert_.get());
        SQLFreeStmt(insert_.get(), SQL_CLOSE);
        if (!SQL_SUCCEEDED(result)) {
            // A constraint rejects this word alone; anything else ends the import.
            failure_ = failed(insert_);
            return std::nullopt;
        }
        std::string utf8 = storeutf8(word);
        keys_.insert(ideographs(utf8));
        stored_.insert(std::move(utf8));
        // The newest row is the one just stored, by the key's index, unless another program
        // stored one meanwhile; then the newest row holding the word is.
        std::optional<Snapshot> row =
            database_.query("select * from ciyu where ID=(select max(ID) from ciyu)"_t);
        const int column = row ? row->find("词语"_t) : -1;
        if (column < 0 || row->rows() == 0 ||
            row->text(0, static_cast<std::size_t>(column)) != word) {
            row = database_.query("select * from ciyu where 词语='"_t + quoted_sql(word) +
                                  "' order by ID desc");
        }
        if (!row || row->rows() == 0) {
            failure_ = database_.fault() == StoreFault::locked ? Failure::locked : Failure::other;
            return std::nullopt;
        }
        return row;
    }

    bool commit() override {
        if (failure_ != Failure::none) {
            return false;
        }
        if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_COMMIT))) {
            const Failure why = failureof(SQL_HANDLE_DBC, connection_);
            failure_ = why == Failure::none ? Failure::other : why;
            return false;
        }
        committed_ = true;
        return true;
    }

    Failure failure() const override { return failure_; }

  private:
    bool prepare(Handle& statement, const Text& sql) {
        if (!statement) {
            failure_ = Failure::other;
            return false;
        }
        SQLSetStmtAttr(statement.get(), SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(timeout_)), 0);
        Native text = native(sql);
        if (!SQL_SUCCEEDED(ODBC(SQLPrepare)(statement.get(), text.data(),
                                            static_cast<SQLINTEGER>(text.size())))) {
            failure_ = stopped(statement);
            return false;
        }
        return true;
    }

    // The statement's failure: none when the table rejected the one word.
    static Failure failed(const Handle& statement) {
        return failureof(SQL_HANDLE_STMT, statement.get());
    }
    // The failure of a statement that must succeed for the import to go on.
    static Failure stopped(const Handle& statement) {
        const Failure why = failed(statement);
        return why == Failure::none ? Failure::other : why;
    }

    // Binds the text, converted into buffer, to the statement's parameter.
    static void bind(Handle& statement, SQLUSMALLINT number, const Text& text, Bound& buffer) {
        buffer.text = native(text);
        buffer.length = static_cast<SQLLEN>(buffer.text.size() * sizeof(Char));
#ifdef _WIN32
        constexpr SQLSMALLINT sqltype = SQL_WVARCHAR;
#else
        constexpr SQLSMALLINT sqltype = SQL_VARCHAR;
#endif
        SQLBindParameter(statement.get(), number, SQL_PARAM_INPUT, ctext, sqltype,
                         std::max<SQLULEN>(1, buffer.text.size()), 0, buffer.text.data(),
                         buffer.length, &buffer.length);
    }

    Database& database_;
    SQLHDBC connection_;
    SQLULEN timeout_;
    Handle insert_{SQL_HANDLE_STMT, connection_};
    Handle check_{SQL_HANDLE_STMT, connection_};
    Bound word_;
    Bound count_;
    // The stored words' texts and their ideographs, both UTF-8.
    std::unordered_set<std::string> stored_;
    std::unordered_set<std::string> keys_;
    Failure failure_ = Failure::none;
    bool committed_ = false;
};

} // namespace

std::unique_ptr<Import> beginimport(Database& database, SQLHDBC connection, SQLULEN timeout,
                                    Failure& failure) {
    failure = Failure::none;
    SQLUSMALLINT capable = SQL_TC_NONE;
    if (!SQL_SUCCEEDED(
            SQLGetInfo(connection, SQL_TXN_CAPABLE, &capable, sizeof capable, nullptr)) ||
        capable == SQL_TC_NONE ||
        !SQL_SUCCEEDED(SQLSetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT,
                                         reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                         SQL_IS_UINTEGER))) {
        return nullptr;
    }
    auto import = std::make_unique<OdbcImport>(database, connection, timeout);
    if (!import->start()) {
        failure = import->failure() == Failure::none ? Failure::other : import->failure();
        return nullptr;
    }
    return import;
}

} // namespace vantrel::store::odbc
