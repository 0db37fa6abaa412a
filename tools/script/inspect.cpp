// The runner's commands that reach past the program: the word library file itself, and
// files and state as they stand.
#include "tools/script/runner.h"

#include "store/librarymaker.h"
#include "store/storetext.h"
#include "text/numbers.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>

namespace vantrel::script {

namespace {

// Owns one SQLite connection, opened for a single command and closed when it goes out of scope, so
// each command sees the file as it stands on disk.
class Database {
  public:
    explicit Database(const std::filesystem::path& path, int flags) {
        // The message is taken before the handle is closed, since closing the connection frees it.
        if (sqlite3_open_v2(pathtoutf8(path).c_str(), &handle_, flags, nullptr) != SQLITE_OK) {
            const std::string reason = sqlite3_errmsg(handle_);
            sqlite3_close(handle_);
            throw std::runtime_error("cannot open " + pathtoutf8(path) + ": " + reason);
        }
        // Waits up to 15 seconds on a locked file instead of failing at once.
        sqlite3_busy_timeout(handle_, 15000);
    }
    ~Database() { sqlite3_close(handle_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement, handing each row's cells (null for NULL) to the visitor.
    template <typename Visitor> void run(const std::string& sql, Visitor visit) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(handle_));
        }
        int step = 0;
        // The text pointers from sqlite3_column_text stay valid only until the next step, so the
        // visitor must use them before it returns.
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<const char*> cells;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                cells.push_back(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            }
            visit(cells);
        }
        // The message is read while the statement still exists, and it is thrown only when
        // stepping ended other than with DONE.
        const std::string reason = sqlite3_errmsg(handle_);
        sqlite3_finalize(statement);
        if (step != SQLITE_DONE) {
            throw std::runtime_error(reason);
        }
    }

  private:
    sqlite3* handle_ = nullptr;
};

// Doubles each single quote, as SQL string literals require: it's becomes it''s.
std::string escapesql(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '\'') {
            escaped += '\'';
        }
    }
    return escaped;
}

} // namespace

// Makes caici.mdb in the run's folder with no words, and makelibrary's reason becomes the
// command's error.
void Runner::makelib() {
    std::string error;
    if (!makelibrary(pathtoutf8(dir_ / "caici.mdb"), std::span<const std::string>(), error)) {
        throw std::runtime_error(error);
    }
}

// Inserts one ciyu row, with both texts converted for the store and escaped as SQL literals. An
// insert returns no rows, so the visitor does nothing.
void Runner::addword(const Text& word, const Text& count) {
    Database(dir_ / "caici.mdb", SQLITE_OPEN_READWRITE)
        .run("insert into ciyu(词语,字数) values('" + escapesql(storeutf8(word)) + "','" +
                 escapesql(storeutf8(count)) + "')",
             [](const auto&) {});
}

void Runner::sql(const std::string& statement) {
    // Prints each result row on one line, with cells separated by spaces. Each cell is turned to
    // GBK and quoted, and NULL is written bare.
    Database(dir_ / "caici.mdb", SQLITE_OPEN_READWRITE).run(statement, [this](const auto& cells) {
        const char* separator = "";
        for (const char* cell : cells) {
            out_ << separator << (cell ? quoted(storegbk(cell)) : "NULL");
            separator = " ";
        }
        out_ << '\n';
    });
}

void Runner::write(const std::string& path, const Text& bytes) {
    // trunc replaces any existing content. A relative path is taken from the run's folder.
    std::ofstream file(resolve(path), std::ios::binary | std::ios::trunc);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw std::runtime_error("cannot write " + path);
    }
}

void Runner::dump(const std::string& path) {
    std::ifstream file(resolve(path), std::ios::binary);
    // A file that cannot be opened is reported in the transcript and does not stop the script.
    if (!file) {
        out_ << path << " missing\n";
        return;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const char* separator = "";
    // Every byte is written as two lowercase hex digits, so the bytes 0x41 0x0A print as 41 0a.
    for (unsigned char byte : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        out_ << separator << hex;
        separator = " ";
    }
    out_ << '\n';
}

void Runner::text(const std::string& path) {
    std::ifstream file(resolve(path), std::ios::binary);
    if (!file) {
        out_ << path << " missing\n";
        return;
    }
    // The whole file is read as raw bytes and printed as one quoted line.
    out_ << quoted(Text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()))
         << '\n';
}

void Runner::state(const std::string& name) {
    // The name is looked up among the texts first, then the integers, then wordids. An unknown
    // name stops the script.
    const State& state = program_->state();
    const std::map<std::string, const Text*> texts = {{"downloadurl", &state.downloadurl},
                                                      {"exiturl", &state.exiturl},
                                                      {"gamelog", &state.gamelog},
                                                      {"currentword", &state.currentword},
                                                      {"selectedid", &state.selectedid},
                                                      {"importpath", &state.importpath},
                                                      {"dbpath", &state.dbpath}};
    const std::map<std::string, std::int32_t> integers = {
        {"gameminutes", state.gameminutes},       {"totalcount", state.totalcount},
        {"wordcount", state.wordcount},           {"correctcount", state.correctcount},
        {"elapsedseconds", state.elapsedseconds}, {"recordset", state.recordset}};
    std::ostringstream value;
    if (const auto text = texts.find(name); text != texts.end()) {
        value << quoted(*text->second);
    } else if (const auto integer = integers.find(name); integer != integers.end()) {
        value << integer->second;
    } else if (name == "wordids") {
        // The count is kept between 0 and 1000 before wordids is indexed, so a negative wordcount
        // prints no ids.
        const int count = std::clamp<std::int32_t>(state.wordcount, 0, 1000);
        for (int position = 0; position < count; ++position) {
            value << (position ? " " : "") << state.wordids[position];
        }
    } else {
        throw std::runtime_error("no state " + name);
    }
    out_ << name << " = " << value.str();
    out_ << '\n';
}

} // namespace vantrel::script
