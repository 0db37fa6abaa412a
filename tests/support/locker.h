// Test helper: another connection that holds a SQLite database in an exclusive transaction.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <string>

namespace vantrel::testing {

// Another connection holds the database in an exclusive transaction until released: to the
// store that is the same as another program holding it (SQLite keeps the connections of one
// process apart as it keeps processes apart), and it runs on every platform.
class Locker {
  public:
    explicit Locker(const std::string& path) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            locked_ = sqlite3_exec(db, "begin exclusive", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        db_ = db;
    }
    ~Locker() { release(); }
    Locker(const Locker&) = delete;
    Locker& operator=(const Locker&) = delete;
    bool locked() const { return locked_; }
    // Safe from another thread while the store waits for the lock.
    void release() { sqlite3_close_v2(db_.exchange(nullptr)); }

  private:
    std::atomic<sqlite3*> db_ = nullptr;
    bool locked_ = false;
};

} // namespace vantrel::testing
