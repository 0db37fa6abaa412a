// Debian's SQLite ODBC driver as the ODBC engine's tests reach it: by its full path, on real
// SQLite files.
#pragma once

#include "tests/support/skip.h"
#include "text/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vantrel::testing {

// The file's path as the SQLite ODBC driver takes it. Under Wine the driver is the host's own
// and wants the host's path; a Windows without Wine has no such driver, and nothing.
inline std::optional<std::string> driverpath(const std::string& file) {
#ifdef _WIN32
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixname = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixname == nullptr) {
        return std::nullopt;
    }
    // The host's unixODBC turns Wine's UTF-16 into the host locale's text, which the driver
    // reads as UTF-8: only a UTF-8 locale brings the words through.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    if (locale.find("UTF-8") == std::string::npos && locale.find("utf8") == std::string::npos) {
        return std::nullopt;
    }
    char* name =
        unixname(std::filesystem::path(std::u8string(file.begin(), file.end())).wstring().c_str());
    if (name == nullptr) {
        return std::nullopt;
    }
    std::string host(name);
    HeapFree(GetProcessHeap(), 0, name);
    return host;
#else
    return file;
#endif
}

// A connection string for Debian's SQLite ODBC driver, by its full path (no odbcinst.ini
// needed). NoCreat: a missing file is an error, never a new database. Timeout: the driver's
// wait for a locked file, in milliseconds.
inline Text sqlitestring(const std::string& file,
                         std::chrono::milliseconds busy = std::chrono::seconds(15)) {
    return "DRIVER=" VANTREL_SQLITE_ODBC ";Database=" + driverpath(file).value_or(file) +
           ";NoCreat=1;Timeout=" + std::to_string(busy.count()) + ";";
}

#define SKIP_WITHOUT_SQLITE_DRIVER(file)                                                           \
    if (!vantrel::testing::driverpath(file)) {                                                     \
        VANTREL_SKIP_MISSING("the SQLite ODBC driver (libsqliteodbc) and a UTF-8 locale");         \
    }

} // namespace vantrel::testing
