/*
 * Turns UTF-8 word lists into words with optional themes and writes them into a new SQLite word
 * library. makelibrary and makethemedlibrary create the file exclusively and fill ciyu, plus zhuti
 * when any word has a theme, inside one transaction. Every failure after creation goes through
 * fail, which reports the reason, closes the connection and deletes the half-made file.
 */
#include "store/librarymaker.h"

#include "store/themetable.h"
#include "text/paths.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vantrel {

std::vector<ListedWord> parsethemedlist(std::string_view utf8) {
    std::vector<ListedWord> words;
    std::string theme;
    while (!utf8.empty()) {
        const std::size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        // On a last line with no newline, end is npos, so the whole rest is consumed and the loop
        // ends.
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) {
            continue;
        }
        // Trims blanks and carriage returns at both ends, so a CRLF list reads like an LF one.
        line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (line.front() == '#') {
            line.remove_prefix(1);
            line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
            // A name of at most 10 characters becomes the theme of the words after it. A bare '#'
            // gives an empty name (count 0), which clears the theme. A longer name is a comment
            // and leaves the current theme as it was.
            if (charactercount(line) <= 10) {
                theme = line;
            }
            continue;
        }
        words.push_back(ListedWord{std::string(line), theme});
    }
    return words;
}

std::vector<std::string> parsewordlist(std::string_view utf8) {
    std::vector<std::string> words;
    for (ListedWord& listed : parsethemedlist(utf8)) {
        words.push_back(std::move(listed.word));
    }
    return words;
}

std::size_t charactercount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char byte : utf8) {
        // Counts every byte that is not a continuation byte (10xxxxxx): "动物" is 6 bytes, 2 of them
        // lead bytes, so its count is 2.
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }
    return count;
}

namespace {

// Always returns false, so callers return it directly. The removed file is the one createnew made,
// so a failed run leaves no file behind.
bool fail(sqlite3* db, const std::string& path, std::string& error, const std::string& what) {
    error = what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close_v2(db);
    std::error_code ignored;
    std::filesystem::remove(utf8topath(path), ignored);
    return false;
}

// Creates the file, empty, only when there is none yet.
bool createnew(const std::string& path) {
#ifdef _WIN32
    const int descriptor =
        _wopen(utf8topath(path).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY, _S_IREAD | _S_IWRITE);
    return descriptor >= 0 && _close(descriptor) == 0;
#else
    const int descriptor = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    return descriptor >= 0 && ::close(descriptor) == 0;
#endif
}

} // namespace

bool makelibrary(const std::string& path, std::span<const std::string> words, std::string& error) {
    std::vector<ListedWord> listed;
    listed.reserve(words.size());
    for (const std::string& word : words) {
        listed.push_back(ListedWord{word, {}});
    }
    return makethemedlibrary(path, listed, error);
}

bool makethemedlibrary(const std::string& path, std::span<const ListedWord> words,
                       std::string& error) {
    // Created exclusively, so an existing file (or one made meanwhile) is never replaced.
    if (!createnew(path)) {
        // errno still holds createnew's failure. On EEXIST the existing file belongs to someone
        // else and is not removed, unlike after the later failures.
        error = path + (errno == EEXIST
                            ? ": the file already exists; it is left as it is"
                            : ": cannot create the file: " + std::string(std::strerror(errno)));
        return false;
    }

    sqlite3* db = nullptr;
    // There is no create flag because the file already exists, empty, and SQLite takes an empty
    // file as a new database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return fail(db, path, error, path);
    }
    // The transaction begins here and stays open across the theme tables and every insert, so rows
    // reach the file only with the final commit.
    if (sqlite3_exec(
            db,
            "create table ciyu(ID INTEGER PRIMARY KEY AUTOINCREMENT, 词语 TEXT, 字数 TEXT);"
            "begin;",
            nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(db, path, error, "create table ciyu");
    }
    // The themes' table only when a word has a theme: a library without one has none.
    const bool themed = std::any_of(words.begin(), words.end(),
                                    [](const ListedWord& word) { return !word.theme.empty(); });
    for (const std::string_view sql : store::themetablesql) {
        if (themed &&
            sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            return fail(db, path, error, "create table zhuti");
        }
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* theme = nullptr;
    const auto finish = [&] {
        sqlite3_finalize(insert);
        sqlite3_finalize(theme);
    };
    // theme is prepared only when themed. It is stepped only for words with a non-empty theme, and
    // such words exist only when themed, so it is never used unprepared.
    if (sqlite3_prepare_v2(db, "insert into ciyu(词语,字数) values(?,?)", -1, &insert, nullptr) !=
            SQLITE_OK ||
        (themed && sqlite3_prepare_v2(db, "insert into zhuti(ID,主题) values(?,?)", -1, &theme,
                                      nullptr) != SQLITE_OK)) {
        finish();
        return fail(db, path, error, "insert");
    }
    for (const ListedWord& listed : words) {
        const std::string& word = listed.word;
        const std::string count = std::to_string(charactercount(word));
        sqlite3_bind_text(insert, 1, word.data(), static_cast<int>(word.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, count.data(), static_cast<int>(count.size()),
                          SQLITE_TRANSIENT);
        bool stored = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        if (stored && !listed.theme.empty()) {
            // The rowid just given to the word's ciyu row becomes its zhuti ID, which links the
            // theme to the word.
            sqlite3_bind_int64(theme, 1, sqlite3_last_insert_rowid(db));
            sqlite3_bind_text(theme, 2, listed.theme.data(), static_cast<int>(listed.theme.size()),
                              SQLITE_TRANSIENT);
            stored = sqlite3_step(theme) == SQLITE_DONE;
            sqlite3_reset(theme);
        }
        if (!stored) {
            finish();
            return fail(db, path, error, "insert " + word);
        }
    }
    // The statements are finalized before the commit and before every fail, so the connection
    // closes with none outstanding.
    finish();
    if (sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(db, path, error, "commit");
    }
    sqlite3_close_v2(db);
    return true;
}

} // namespace vantrel
