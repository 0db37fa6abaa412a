// The database engines behind a word store connection. The default engine is SQLite, linked in
// (wordstore_sqlite.cpp); an Access file goes through ODBC (wordstore_odbc.cpp). The file's
// first bytes choose the engine (opendatabase.cpp).
#pragma once

#include "store/snapshot.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel::store {

using Failure = ImportFailure;

// An import's work on the database, in one transaction: committed by commit(), rolled back
// when it goes without one, so the library holds all of the import or none of it.
class Import {
  public:
    virtual ~Import() = default;
    // Whether the library holds the word: true exactly when "select * from ciyu where 词语='W'"
    // finds a row, by the engine's own comparison (which may ignore letter case), words added
    // by this import included.
    virtual bool holds(const Text& word) = 0;
    // Inserts the word as "insert into ciyu(词语,字数) values('W','N')" does. A result whose
    // first row is the stored row as the store now holds it (all its columns, read back), or
    // nothing when the store rejected this one word (the import goes on) or failed (failure()
    // tells; the import must end).
    virtual std::optional<Snapshot> add(const Text& word, const Text& count) = 0;
    // Makes the import lasting; false when that failed and nothing was kept.
    virtual bool commit() = 0;
    // Why the last step failed; none while all is well.
    virtual Failure failure() const = 0;
};

class Database {
  public:
    virtual ~Database() = default;
    // Starts an import; null when it cannot start (failure tells why). The default takes the
    // import's statements one by one with no transaction of its own, for engines that have no
    // import of their own yet.
    virtual std::unique_ptr<Import> beginimport(Failure& failure);
    // Runs a query and reads its rows whole; nothing when the store rejects it or it returns
    // no columns (such a statement is not run).
    virtual std::optional<Snapshot> query(const Text& sql) = 0;
    // Runs a query of keys and reads its first column's whole numbers (cells that are none are
    // left out); nothing when the store rejects it or it returns no columns. The default reads
    // the whole result through query().
    virtual std::optional<std::vector<std::int32_t>> keys(const Text& sql);
    // Runs a statement, reading and dropping any rows; whether the store accepted and ran it.
    virtual bool execute(const Text& sql) = 0;
    // Why the last query or statement failed when the file is to blame (damaged, or held by
    // another program past the wait); none after a success or a statement the store rejects.
    virtual StoreFault fault() const { return StoreFault::none; }

    // A change of several statements that lasts whole or not at all: begin() takes the write
    // lock at once (false when it cannot, fault tells when the file is to blame), commit()
    // makes the change lasting (false, and nothing kept, when it cannot), rollback() drops it.
    virtual bool begin() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;
};

// A change begun on the database: rolled back unless committed.
class Transaction {
  public:
    explicit Transaction(Database& database) : database_(database) { begun_ = database_.begin(); }
    ~Transaction() {
        if (begun_ && !committed_) {
            database_.rollback();
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool begun() const { return begun_; }
    bool commit() {
        committed_ = begun_ && database_.commit();
        return committed_;
    }

  private:
    Database& database_;
    bool begun_ = false;
    bool committed_ = false;
};

// Why opendatabase gave nothing, where the player is told.
enum class OpenFailure {
    none,
    other,
    noaccessdriver, // an Access file, and no Access driver to open it
    damaged,        // not a database the engine can read, or damaged inside
    locked,         // held by another program longer than the wait
};

// Opens the database file at the program's path (GBK, folders separated by backslashes), for
// reading and writing and shared, waiting up to busy for a locked file. An Access file goes
// through ODBC with the connection string; any other file is for SQLite. Null when the file is
// missing, is not a database, or cannot be opened; such a file is left exactly as it was.
std::unique_ptr<Database> opendatabase(const Text& path, const Text& connection,
                                       std::chrono::milliseconds busy,
                                       OpenFailure* failure = nullptr);

// The SQLite engine: the SQLite 3 database file at the path.
std::unique_ptr<Database> opensqlite(const Text& path, std::chrono::milliseconds busy,
                                     OpenFailure* failure = nullptr);

// Why the ODBC engine could not connect.
enum class OdbcFailure {
    none,
    nodriver, // the driver that the connection string names is not installed
    refused,  // the driver is there but did not connect (a damaged, locked or missing file)
};

// The ODBC engine: connects with the connection string (GBK; a leading "ODBC;" is dropped),
// never prompting, with login and query timeouts of busy (whole seconds, at least one).
std::unique_ptr<Database> openodbc(const Text& connection, std::chrono::milliseconds busy,
                                   OdbcFailure* failure = nullptr);

} // namespace vantrel::store
