// Test helpers: a fresh folder per test, libraries made in it, files read back whole.
#pragma once

#include "store/librarymaker.h"
#include "text/text.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::testing {

// A temporary folder, removed with everything in it when the test ends.
class Scratch {
  public:
    Scratch() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            folder_ = std::filesystem::temp_directory_path() /
                      ("vantrel-" + std::to_string(random()) + std::to_string(random()));
            if (std::filesystem::create_directory(folder_)) {
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary folder");
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The path of a file in the folder, in UTF-8 as the library maker and SQLite take it.
    std::string file(const std::string& name) const {
        const std::u8string path = (folder_ / utf8name(name)).u8string();
        return {path.begin(), path.end()};
    }
    // The program's form of the path: the folder, a backslash, the name (ASCII folders only).
    Text programpath(const std::string& name) const { return folder_.string() + "\\" + name; }

    static std::filesystem::path utf8name(const std::string& utf8) {
        return std::u8string(utf8.begin(), utf8.end());
    }

  private:
    std::filesystem::path folder_;
};

inline std::string readbytes(const std::string& path) {
    std::ifstream file(Scratch::utf8name(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline void writebytes(const std::string& path, const std::string& bytes) {
    std::ofstream(Scratch::utf8name(path), std::ios::binary) << bytes;
}

// Makes a library at the path with the words (UTF-8), failing the test when it cannot.
inline void makelib(const std::string& path, const std::vector<std::string>& words = {}) {
    std::string error;
    ASSERT_TRUE(makelibrary(path, words, error)) << error;
}

// Runs SQL (UTF-8) on the file directly, as another program would; the rows, cells joined
// by '|'.
inline std::vector<std::string> directsql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << path;
        return rows;
    }
    char* error = nullptr;
    const auto collect = [](void* out, int count, char** cells, char**) {
        std::string row;
        for (int i = 0; i < count; ++i) {
            row += (i ? "|" : "") + std::string(cells[i] ? cells[i] : "NULL");
        }
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return rows;
}

// Files that are not word libraries, as a careless copy or another program leaves them.

// The start of a Jet (Access) database's first page; the rest does not matter to which engine
// takes the file.
inline std::string jetfile() {
    std::string bytes("\0\1\0\0Standard Jet DB\0", 20);
    bytes.resize(2048, '\0');
    return bytes;
}

// Bytes that no program would take for a database, the same on every run.
inline std::string randombytes() {
    std::string bytes(4096, '\0');
    unsigned seed = 12345;
    for (char& byte : bytes) {
        seed = seed * 1103515245 + 12345;
        byte = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// The bytes of a SQLite database that the statements (UTF-8) make.
inline std::string databasebytes(const std::string& statements) {
    Scratch scratch;
    sqlite3* db = nullptr;
    sqlite3_open(scratch.file("made.db").c_str(), &db);
    if (sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << statements << ": " << sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return readbytes(scratch.file("made.db"));
}

// A library of a few thousand words cut off halfway, as an interrupted copy leaves it.
inline std::string truncatedlibrary() {
    Scratch scratch;
    std::vector<std::string> words;
    for (int i = 0; i < 3000; ++i) {
        words.push_back("词" + std::to_string(i));
    }
    std::string error;
    if (!makelibrary(scratch.file("caici.mdb"), words, error)) {
        ADD_FAILURE() << error;
    }
    const std::string whole = readbytes(scratch.file("caici.mdb"));
    return whole.substr(0, whole.size() / 2);
}

// A SQLite database of some other program: no table ciyu.
inline std::string foreigndatabase() {
    return databasebytes("create table notes(id integer primary key, body text);"
                         "insert into notes(body) values('shopping list')");
}

} // namespace vantrel::testing
