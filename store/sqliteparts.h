// What the parts of the SQLite engine share: compiled statements and results read whole.
#pragma once

#include "store/engine.h"

#include <sqlite3.h>

namespace vantrel::store::sqlite {

// The failures that are the file's doing rather than the statement's.
StoreFault faultof(int code);

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

// Compiles exactly one statement: nothing but blanks and semicolons may follow it, so a text
// holding a second statement (or a NUL byte) is rejected whole. Sets the fault of a failure.
bool prepare(sqlite3* db, const Text& sql, Statement& statement, StoreFault& fault);

// Runs the compiled statement to its end and reads every row with the columns' declared
// types; nothing when a step fails (fault tells when the file is to blame) or the result
// outgrows a snapshot.
std::optional<Snapshot> readresult(sqlite3_stmt* statement, StoreFault& fault);

// The import on the connection (importsqlite.cpp).
std::unique_ptr<Import> beginimport(sqlite3* db, Failure& failure);

} // namespace vantrel::store::sqlite
