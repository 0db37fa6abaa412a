// What the parts of the ODBC engine share: the driver manager's text and its handles.
#pragma once

#include "store/engine.h"
#include "store/storetext.h"

#ifdef _WIN32
#include "text/wide.h"

// ODBC's own headers take the Windows types as given.
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>

namespace vantrel::store::odbc {

#ifdef _WIN32
using Char = SQLWCHAR;
constexpr SQLSMALLINT ctext = SQL_C_WCHAR;
#define ODBC(function) function##W
static_assert(sizeof(Char) == sizeof(wchar_t));
#else
using Char = SQLCHAR;
constexpr SQLSMALLINT ctext = SQL_C_CHAR;
#define ODBC(function) function
#endif
using Native = std::basic_string<Char>;

// GBK to the driver's text.
inline Native native(const Text& gbk) {
    const std::string utf8 = storeutf8(gbk);
#ifdef _WIN32
    const std::wstring wide = *towide(utf8, Narrow::utf8, Unconvertible::replace);
    return Native(wide.begin(), wide.end());
#else
    return Native(utf8.begin(), utf8.end());
#endif
}

// The driver's text to the store's UTF-8.
inline std::string utf8of(const Native& text) {
#ifdef _WIN32
    return *fromwide(std::wstring(text.begin(), text.end()), Narrow::utf8, Unconvertible::replace);
#else
    return std::string(text.begin(), text.end());
#endif
}

class Handle {
  public:
    Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle_))) {
            handle_ = SQL_NULL_HANDLE;
        }
    }
    ~Handle() {
        if (handle_ != SQL_NULL_HANDLE) {
            SQLFreeHandle(type_, handle_);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    SQLHANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }

  private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// The import on the connection (importodbc.cpp), whose statements time out after timeout
// seconds; nothing when the driver takes no transactions (failure none) or the library cannot
// be read (failure tells).
std::unique_ptr<Import> beginimport(Database& database, SQLHDBC connection, SQLULEN timeout,
                                    Failure& failure);

} // namespace vantrel::store::odbc
