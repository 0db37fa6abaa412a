// A word store connection: at most one open database and the result of its latest query.
// Results are snapshots with a cursor, named by handles; handle 0 is no result and reads as
// empty. A result holds its rows whole from the moment of its query, so a connection's memory
// is that of the rows of its one result, which goes with the next query, a re-open or the
// close.
#pragma once

#include "text/datetime.h"
#include "text/rows.h"
#include "text/text.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vantrel {

struct Blob {
    std::string bytes;
    friend bool operator==(const Blob&, const Blob&) = default;
};

// A column value, typed by the column's declared type.
using Value = std::variant<Text, std::int32_t, std::int16_t, std::int8_t, float, double, DateTime,
                           bool, Blob>;

// The value as the list shows it: text unchanged, whole numbers in decimal, reals with up to
// 13 significant digits.
Text valuetext(const Value& value);
// The value as a whole number, reals cut toward zero, a text of decimal digits as its number;
// nothing for other texts and other types.
std::optional<std::int32_t> valueinteger(const Value& value);

// Why a library file cannot be used: it is damaged or is not a word library (from outside the
// two look alike), another program holds it longer than the wait, or it is an Access database
// and no Access driver is installed to open it.
enum class StoreFault { none, damaged, locked, noaccessdriver };

// "ODBC;DBQ=<path>;DefaultDir=<folder>;Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;"
// with DefaultDir only when the path holds a backslash (found the double-byte-safe way).
Text connectionstring(const Text& path);

// Why an import ended before its end.
enum class ImportFailure {
    none,
    locked, // another program holds the library
    full,   // the disk is full
    other,  // the library cannot be written (read-only, damaged, an I/O error)
};

namespace store {
class Import;
class Snapshot;
enum class ThemeTable;
} // namespace store

class WordImport;

class WordStore {
  public:
    // busy: how long a locked database is waited for before an operation fails.
    explicit WordStore(std::chrono::milliseconds busy = std::chrono::seconds(15));
    ~WordStore();
    WordStore(const WordStore&) = delete;
    WordStore& operator=(const WordStore&) = delete;

    // Connects to the file; on success the old database and all its results go. On failure
    // nothing changes. A file without the table ciyu and its columns ID, 词语 and 字数 is no
    // word library and is not opened.
    bool openstore(const Text& path);
    // A handle positioned on the first row, or 0 when the query cannot be run.
    std::int32_t runquery(const Text& sql);
    void firstrow(std::int32_t handle);
    bool pastlast(std::int32_t handle);
    void nextrow(std::int32_t handle);
    // The current row's column of exactly that name; an empty text when there is none.
    Value readcolumn(std::int32_t handle, const Text& column);
    // The same as valuetext(readcolumn(handle, column)), without building the value: the list
    // fill reads every cell of every row this way.
    Text readtext(std::int32_t handle, const Text& column);
    // Whether readcolumn would give a text (a missing column and handle 0 give one).
    bool istext(std::int32_t handle, const Text& column);
    // The number of rows of the result, wherever its cursor stands; 0 for handle 0.
    std::int32_t rowcount(std::int32_t handle);
    // Whether istext holds on every row of the result.
    bool alltext(std::int32_t handle, const Text& column);
    // Adds the rows from the cursor on to rows, each as readtext gives the named columns, in
    // one pass that finds each column once; the cursor ends past the last row. The list fill
    // reads this way.
    void readrows(std::int32_t handle, std::span<const Text> columns, Rows& rows);

    // Runs a statement that returns no rows; whether the store accepted it.
    bool runstatement(const Text& sql);

    // Why the last openstore, runquery or runstatement failed when the file is to blame;
    // none after a success or a query or statement that the store merely rejected.
    StoreFault fault() const;

    // Starts an import on the open database, in one transaction; null when no database is
    // open or the import cannot start (failure tells why). The store must not be re-opened
    // while the import lives.
    std::unique_ptr<WordImport> beginimport(ImportFailure& failure);

  private:
    friend class WordImport;
    friend class ThemeStore;
    struct Connection;
    // Makes the snapshot the connection's one result; its handle, or 0 for none.
    std::int32_t keep(std::optional<store::Snapshot> snapshot);
    std::unique_ptr<Connection> connection_;
};

// An import's one transaction: all of it lasts after commit(), none of it when the import
// goes without a commit or any step fails.
class WordImport {
  public:
    WordImport(WordStore& store, std::unique_ptr<store::Import> import);
    ~WordImport();
    WordImport(const WordImport&) = delete;
    WordImport& operator=(const WordImport&) = delete;

    // Whether the library already holds the word, compared as the store compares 词语 in
    // "select * from ciyu where 词语='W'"; words added by this import count.
    bool holds(const Text& word);
    // Stores the word with its count, and its theme (themes.h; the empty text: none). A
    // result handle on the stored row as the store holds it, or 0 when nothing was stored: the
    // store rejected this word (the import may go on) or failed (failure() tells; the import
    // must end).
    std::int32_t add(const Text& word, const Text& count, const Text& theme = {});
    // Whether the words' themes are kept: not where the library's zhuti is some other table,
    // or damaged; the words are then stored without them.
    bool keepsthemes() const;
    // Makes the import lasting; false when nothing of it was kept.
    bool commit();
    ImportFailure failure() const;

  private:
    friend class WordStore;
    WordStore& store_;
    std::unique_ptr<store::Import> import_;
    store::ThemeTable themes_{};
    ImportFailure failure_ = ImportFailure::none;
};

} // namespace vantrel
