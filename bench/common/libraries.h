// The word libraries and import files the benchmarks run on, and the library window's list
// read as well as SQLite allows: no benchmark library needed, so the Windows benchmark that
// times itself shares them.
#pragma once

#include "services/platform.h"
#include "store/librarymaker.h"
#include "store/storetext.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::bench {

namespace fs = std::filesystem;

// Distinct words of two to four characters (UTF-8), the n-th always the same.
inline std::string word(std::size_t n) {
    static const std::vector<std::string> characters = [] {
        const std::string pool = "春夏秋冬山水风月花鸟天地人和红绿蓝白黑金木火土东西南北中大小多"
                                 "少上下左右前后日星云雨雪雷电光影声色香";
        std::vector<std::string> list;
        for (std::size_t at = 0; at < pool.size(); at += 3) {
            list.push_back(pool.substr(at, 3));
        }
        return list;
    }();
    const std::size_t base = characters.size();
    std::string text = characters[n % base];
    n /= base;
    text += characters[n % base];
    for (n /= base; n > 0; n /= base) {
        text += characters[(n - 1) % base];
    }
    return text;
}

inline std::vector<std::string> words(std::size_t from, std::size_t count) {
    std::vector<std::string> list;
    list.reserve(count);
    for (std::size_t n = from; n < from + count; ++n) {
        list.push_back(word(n));
    }
    return list;
}

inline fs::path folder() {
    static const fs::path path = [] {
        const fs::path made =
            fs::temp_directory_path() / ("vantrel-bench-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }();
    return path;
}

// A library of the first n words, made once per size and run.
inline fs::path library(std::size_t n) {
    const fs::path path = folder() / ("words" + std::to_string(n) + ".mdb");
    if (!fs::exists(path)) {
        std::string error;
        if (!makelibrary(pathtoutf8(path), words(0, n), error)) {
            throw std::runtime_error(error);
        }
    }
    return path;
}

// A library of the first n words in ten themes of n / 10 words each ("主题0" to "主题9",
// in the words' order), made once per size and run.
inline fs::path themedlibrary(std::size_t n) {
    const fs::path path = folder() / ("themed" + std::to_string(n) + ".mdb");
    if (!fs::exists(path)) {
        std::vector<ListedWord> listed;
        listed.reserve(n);
        for (std::size_t at = 0; at < n; ++at) {
            listed.push_back({word(at), "主题" + std::to_string(at * 10 / n)});
        }
        std::string error;
        if (!makethemedlibrary(pathtoutf8(path), listed, error)) {
            throw std::runtime_error(error);
        }
    }
    return path;
}

// A fresh copy of the library of n words as caici.mdb in its own folder.
inline fs::path freshcopy(std::size_t n, const std::string& name) {
    const fs::path dir = folder() / name;
    fs::create_directories(dir);
    fs::copy_file(library(n), dir / "caici.mdb", fs::copy_options::overwrite_existing);
    fs::remove(dir / "caici.mdb-journal");
    return dir;
}

// An import file (GBK, CR LF) of `count` words new to the library of `base` words.
inline fs::path importfile(std::size_t count, std::size_t base) {
    const fs::path path =
        folder() / ("import" + std::to_string(count) + "-" + std::to_string(base) + ".txt");
    if (!fs::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& text : words(base, count)) {
            out << fromutf8(text) << "\r\n";
        }
    }
    return path;
}

inline sqlite3* opendb(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(pathtoutf8(path).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_busy_timeout(db, 15000);
    return db;
}

struct ListRow {
    std::int64_t id;
    std::string word;
    std::string count;
};

// The whole list, newest first, read once. A deque: the rows are never moved as the list grows,
// and a million of them need no block large enough to come fresh from the system each time.
inline std::deque<ListRow> readlist(sqlite3* db) {
    std::deque<ListRow> rows;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "select * from ciyu order by ID desc", -1, &statement, nullptr);
    const auto text = [&](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return bytes ? std::string(
                           bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                     : std::string();
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(statement, 0), text(1), text(2)});
    }
    sqlite3_finalize(statement);
    return rows;
}

// The library window's list read as well as SQLite allows: open, the list read once, close.
// The rows read.
inline std::size_t floorwindow(const fs::path& db_path) {
    sqlite3* db = opendb(db_path);
    const std::size_t rows = readlist(db).size();
    sqlite3_close(db);
    return rows;
}

} // namespace vantrel::bench
