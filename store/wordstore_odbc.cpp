// The ODBC engine of the word store: a real Access caici.mdb through the Access driver, or any
// database whose driver a connection string names. On Windows the driver manager is spoken to
// in UTF-16 (the W functions), so words keep their characters on any system locale; unixODBC
// drivers take UTF-8. Texts are GBK everywhere else, converted the store's lossless way
// (storetext.h), so every word the program writes reads back byte for byte.
#include "store/odbcparts.h"
#include "store/storetext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vantrel::store {

namespace {

using odbc::Char;
using odbc::ctext;
using odbc::Handle;
using odbc::native;
using odbc::Native;
using odbc::utf8of;

// Whether the connection failed because its driver is not installed: the driver manager
// says "data source not found and no default driver" (IM002) or "driver could not be loaded"
// (IM003). unixODBC tells a driver library it cannot open only in its message, under the
// general state 01000.
bool nodriver(SQLHDBC connection) {
    for (SQLSMALLINT record = 1;; ++record) {
        Char state[6] = {};
        Char message[512] = {};
        SQLINTEGER code = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(ODBC(SQLGetDiagRec)(SQL_HANDLE_DBC, connection, record, state, &code,
                                               message, std::size(message), &length))) {
            return false;
        }
        const std::string found(state, state + 5);
        const std::string text = utf8of(Native(message));
        if (found == "IM002" || found == "IM003" ||
            text.find("[Driver Manager]Can't open lib") != std::string::npos) {
            return true;
        }
    }
}

// The engine's type of a column of this SQL type.
Type columntype(SQLSMALLINT sqltype) {
    switch (sqltype) {
    case SQL_INTEGER:
        return Type::int32;
    case SQL_SMALLINT:
        return Type::int16;
    case SQL_TINYINT:
        return Type::int8;
    case SQL_REAL:
        return Type::single;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return Type::real;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
        return Type::datetime;
    case SQL_BIT:
        return Type::boolean;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return Type::bytes;
    default:
        // Character types, NUMERIC, DECIMAL, BIGINT and whatever else a driver reports.
        return Type::text;
    }
}

struct ColumnRead {
    SQLSMALLINT sqltype;
    Type type;
};

// Reads a long value piece by piece into bytes (count units of unit bytes each); false when
// the driver fails, null set for a NULL.
template <typename Unit>
bool readlong(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT ctype,
              std::basic_string<Unit>& value, bool& null) {
    // Text pieces end with a terminator that the driver writes in every piece.
    const std::size_t terminator = ctype == SQL_C_BINARY ? 0 : 1;
    Unit buffer[2048];
    null = false;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN result =
            SQLGetData(statement, column, ctype, buffer, sizeof buffer, &indicator);
        if (result == SQL_NO_DATA) {
            return true;
        }
        if (!SQL_SUCCEEDED(result)) {
            return false;
        }
        if (indicator == SQL_NULL_DATA) {
            null = true;
            return true;
        }
        const std::size_t room = std::size(buffer) - terminator;
        const bool whole = indicator != SQL_NO_TOTAL && indicator >= 0 &&
                           static_cast<std::size_t>(indicator) / sizeof(Unit) <= room;
        value.append(buffer, whole ? static_cast<std::size_t>(indicator) / sizeof(Unit) : room);
        if (whole) {
            return true;
        }
    }
}

// Reads a fixed-size value; false when the driver fails, null set for a NULL.
template <typename Value>
bool readfixed(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT ctype, Value& value,
               bool& null) {
    SQLLEN indicator = 0;
    if (!SQL_SUCCEEDED(SQLGetData(statement, column, ctype, &value, sizeof value, &indicator))) {
        return false;
    }
    null = indicator == SQL_NULL_DATA;
    return true;
}

// Reads the cell into the snapshot; false when the driver cannot give it.
bool readcell(SQLHSTMT statement, SQLUSMALLINT column, const ColumnRead& read, Snapshot& snapshot) {
    bool null = false;
    switch (read.type) {
    case Type::text: {
        Native text;
        if (!readlong(statement, column, ctext, text, null)) {
            return false;
        }
        return null ? snapshot.addnull() : snapshot.addutf8(utf8of(text));
    }
    case Type::bytes: {
        std::string bytes;
        if (!readlong(statement, column, SQL_C_BINARY, bytes, null)) {
            return false;
        }
        return null ? snapshot.addnull() : snapshot.addbytes(bytes);
    }
    case Type::int32:
    case Type::int16:
    case Type::int8: {
        // Every driver gives a whole number as a double; the snapshot keeps a value that does
        // not fit its column's type as its own decimal text.
        double number = 0;
        if (!readfixed(statement, column, SQL_C_DOUBLE, number, null)) {
            return false;
        }
        constexpr double limit = 9.2e18;
        if (null || !(std::fabs(number) < limit)) {
            return snapshot.addnull();
        }
        return snapshot.addinteger(static_cast<std::int64_t>(std::trunc(number)));
    }
    case Type::single:
    case Type::real: {
        double number = 0;
        if (!readfixed(statement, column, SQL_C_DOUBLE, number, null)) {
            return false;
        }
        return null ? snapshot.addnull() : snapshot.addreal(number);
    }
    case Type::datetime: {
        // Each kind as its own structure: a time read as a timestamp would get today's date.
        DateTime when;
        if (read.sqltype == SQL_TYPE_DATE || read.sqltype == SQL_DATE) {
            SQL_DATE_STRUCT date{};
            if (!readfixed(statement, column, SQL_C_TYPE_DATE, date, null)) {
                return false;
            }
            when = DateTime{date.year, date.month, date.day, 0, 0, 0};
        } else if (read.sqltype == SQL_TYPE_TIME || read.sqltype == SQL_TIME) {
            SQL_TIME_STRUCT time{};
            if (!readfixed(statement, column, SQL_C_TYPE_TIME, time, null)) {
                return false;
            }
            when = DateTime{0, 0, 0, time.hour, time.minute, time.second};
        } else {
            SQL_TIMESTAMP_STRUCT stamp{};
            if (!readfixed(statement, column, SQL_C_TYPE_TIMESTAMP, stamp, null)) {
                return false;
            }
            when = DateTime{stamp.year, stamp.month,  stamp.day,
                            stamp.hour, stamp.minute, stamp.second};
        }
        return null ? snapshot.addnull() : snapshot.adddatetime(when);
    }
    case Type::boolean: {
        unsigned char bit = 0;
        if (!readfixed(statement, column, SQL_C_BIT, bit, null)) {
            return false;
        }
        return null ? snapshot.addnull() : snapshot.addboolean(bit != 0);
    }
    }
    return snapshot.addnull();
}

// The column's name and SQL type.
bool describe(SQLHSTMT statement, SQLUSMALLINT column, Column& described, ColumnRead& read) {
    Native name(256, 0);
    for (;;) {
        SQLSMALLINT length = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        if (!SQL_SUCCEEDED(ODBC(SQLDescribeCol)(statement, column, name.data(),
                                                static_cast<SQLSMALLINT>(name.size()), &length,
                                                &read.sqltype, &size, &digits, &nullable))) {
            return false;
        }
        if (length < 0) {
            length = 0;
        }
        if (static_cast<std::size_t>(length) < name.size()) {
            // The name ends at its terminator: unixODBC, mapping a narrow driver to the W
            // functions, reports the narrow length, which counts bytes, not characters.
            name.resize(std::min(static_cast<std::size_t>(length),
                                 std::char_traits<Char>::length(name.c_str())));
            break;
        }
        name.assign(static_cast<std::size_t>(length) + 1, 0);
    }
    read.type = columntype(read.sqltype);
    described = Column{storegbk(utf8of(name)), read.type};
    return true;
}

class OdbcDatabase final : public Database {
  public:
    OdbcDatabase(std::unique_ptr<Handle> environment, std::unique_ptr<Handle> connection,
                 SQLULEN timeout)
        : environment_(std::move(environment)), connection_(std::move(connection)),
          timeout_(timeout) {}
    ~OdbcDatabase() override { SQLDisconnect(connection_->get()); }
    OdbcDatabase(const OdbcDatabase&) = delete;
    OdbcDatabase& operator=(const OdbcDatabase&) = delete;

    std::optional<Snapshot> query(const Text& sql) override {
        Handle statement(SQL_HANDLE_STMT, connection_->get());
        if (!start(statement, sql)) {
            return std::nullopt;
        }
        Native text = native(sql);
        if (!SQL_SUCCEEDED(ODBC(SQLPrepare)(statement.get(), text.data(),
                                            static_cast<SQLINTEGER>(text.size())))) {
            return std::nullopt;
        }
        // A statement without columns is not a query, and is never run as one.
        SQLSMALLINT count = 0;
        if (!SQL_SUCCEEDED(SQLNumResultCols(statement.get(), &count)) || count <= 0) {
            return std::nullopt;
        }
        std::vector<Column> columns(static_cast<std::size_t>(count));
        std::vector<ColumnRead> reads(static_cast<std::size_t>(count));
        for (SQLSMALLINT i = 0; i < count; ++i) {
            if (!describe(statement.get(), static_cast<SQLUSMALLINT>(i + 1),
                          columns[static_cast<std::size_t>(i)],
                          reads[static_cast<std::size_t>(i)])) {
                return std::nullopt;
            }
        }
        if (!SQL_SUCCEEDED(SQLExecute(statement.get()))) {
            return std::nullopt;
        }
        Snapshot snapshot(std::move(columns));
        SQLRETURN fetched;
        while (SQL_SUCCEEDED(fetched = SQLFetch(statement.get()))) {
            for (SQLSMALLINT i = 0; i < count; ++i) {
                if (!readcell(statement.get(), static_cast<SQLUSMALLINT>(i + 1),
                              reads[static_cast<std::size_t>(i)], snapshot)) {
                    return std::nullopt;
                }
            }
        }
        if (fetched != SQL_NO_DATA) {
            return std::nullopt;
        }
        return snapshot;
    }

    bool execute(const Text& sql) override {
        Handle statement(SQL_HANDLE_STMT, connection_->get());
        if (!start(statement, sql)) {
            return false;
        }
        Native text = native(sql);
        // An update or delete that matches no row ran all the same: ODBC says "no data".
        const SQLRETURN ran =
            ODBC(SQLExecDirect)(statement.get(), text.data(), static_cast<SQLINTEGER>(text.size()));
        if (!SQL_SUCCEEDED(ran) && ran != SQL_NO_DATA) {
            return false;
        }
        SQLSMALLINT count = 0;
        if (SQL_SUCCEEDED(SQLNumResultCols(statement.get(), &count)) && count > 0) {
            SQLRETURN fetched;
            while (SQL_SUCCEEDED(fetched = SQLFetch(statement.get()))) {
            }
            return fetched == SQL_NO_DATA;
        }
        return true;
    }

    // Autocommit is off for the change's length. A driver that takes no transactions runs the
    // change statement by statement.
    bool begin() override {
        SQLUSMALLINT capable = SQL_TC_NONE;
        if (!SQL_SUCCEEDED(SQLGetInfo(connection_->get(), SQL_TXN_CAPABLE, &capable, sizeof capable,
                                      nullptr)) ||
            capable == SQL_TC_NONE) {
            return true;
        }
        return SQL_SUCCEEDED(SQLSetConnectAttr(connection_->get(), SQL_ATTR_AUTOCOMMIT,
                                               reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                                               SQL_IS_UINTEGER));
    }
    bool commit() override { return endchange(SQL_COMMIT); }
    void rollback() override { endchange(SQL_ROLLBACK); }

    std::unique_ptr<Import> beginimport(Failure& failure) override {
        std::unique_ptr<Import> import =
            odbc::beginimport(*this, connection_->get(), timeout_, failure);
        // A driver without transactions takes the import's statements one by one.
        if (!import && failure == Failure::none) {
            return Database::beginimport(failure);
        }
        return import;
    }

  private:
    bool endchange(SQLSMALLINT how) {
        SQLUINTEGER autocommit = SQL_AUTOCOMMIT_ON;
        SQLGetConnectAttr(connection_->get(), SQL_ATTR_AUTOCOMMIT, &autocommit, 0, nullptr);
        if (autocommit == SQL_AUTOCOMMIT_ON) {
            return true; // no transaction: every statement has lasted already
        }
        bool ended = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection_->get(), how));
        if (!ended) {
            SQLEndTran(SQL_HANDLE_DBC, connection_->get(), SQL_ROLLBACK);
        }
        SQLSetConnectAttr(connection_->get(), SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
        return ended;
    }

    // A statement handle ready for the SQL text: false when there is none, or when the text
    // holds a NUL byte, which a driver would take for its end.
    bool start(const Handle& statement, const Text& sql) const {
        if (!statement || sql.find('\0') != Text::npos) {
            return false;
        }
        SQLSetStmtAttr(statement.get(), SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(timeout_)), 0);
        return true;
    }

    std::unique_ptr<Handle> environment_;
    std::unique_ptr<Handle> connection_;
    SQLULEN timeout_;
};

} // namespace

std::unique_ptr<Database> openodbc(const Text& connection, std::chrono::milliseconds busy,
                                   OdbcFailure* failure) {
    OdbcFailure ignored;
    OdbcFailure& why = failure != nullptr ? *failure : ignored;
    why = OdbcFailure::refused;
    // "ODBC;" names the kind of source in the program's form of the string; the driver
    // manager takes what follows it.
    const Text string = connection.starts_with("ODBC;") ? connection.substr(5) : connection;
    Native text = native(string);
    if (string.find('\0') != Text::npos || text.size() > std::numeric_limits<SQLSMALLINT>::max()) {
        return nullptr;
    }
    auto environment = std::make_unique<Handle>(SQL_HANDLE_ENV, SQLHANDLE{});
    if (!*environment ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(environment->get(), SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        return nullptr;
    }
    auto link = std::make_unique<Handle>(SQL_HANDLE_DBC, environment->get());
    if (!*link) {
        return nullptr;
    }
    const auto seconds = static_cast<SQLULEN>(std::max<long long>(1, (busy.count() + 999) / 1000));
    SQLSetConnectAttr(link->get(), SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(seconds)), 0);
    SQLSetConnectAttr(link->get(), SQL_ATTR_ODBC_CURSORS,
                      reinterpret_cast<SQLPOINTER>(SQL_CUR_USE_DRIVER), 0);
    SQLSetConnectAttr(link->get(), SQL_ATTR_ACCESS_MODE,
                      reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_WRITE), 0);
    // Never prompting: the string names the driver and the file, and a word store has no
    // window to own a dialog.
    const SQLRETURN connected = ODBC(SQLDriverConnect)(link->get(), nullptr, text.data(),
                                                       static_cast<SQLSMALLINT>(text.size()),
                                                       nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(connected)) {
        if (nodriver(link->get())) {
            why = OdbcFailure::nodriver;
        }
        return nullptr;
    }
    why = OdbcFailure::none;
    return std::make_unique<OdbcDatabase>(std::move(environment), std::move(link), seconds);
}

} // namespace vantrel::store
