// A library file comes from anywhere: whatever types its columns declare and whatever values
// they hold, reading them as the library window and the game do gives defined results.
//
// Input: three bytes choose the declared types of ID, 词语 and 字数; then cells, row by row,
// each a kind byte (NULL, integer, real, text, blob) followed by its 8-byte number or its
// length byte and bytes.
#include "store/wordstore.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr std::array declared{
    "INTEGER", "INT",      "SMALLINT", "TINYINT",      "BIGINT",    "NUMERIC",     "DECIMAL(10,2)",
    "REAL",    "FLOAT",    "DOUBLE",   "DATE",         "TIME",      "TIMESTAMP",   "DATETIME",
    "BIT",     "BOOLEAN",  "BLOB",     "VARBINARY(8)", "TEXT",      "VARCHAR(50)", "",
    "COUNTER", "CURRENCY", "YESNO",    "LONGBINARY",   "weird type"};

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    std::string bytes(std::size_t count) {
        count = std::min(count, size_ - at_);
        std::string out(reinterpret_cast<const char*>(data_) + at_, count);
        at_ += count;
        return out;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void bind(sqlite3_stmt* insert, int column, Input& input) {
    switch (input.byte() % 5) {
    case 0:
        sqlite3_bind_null(insert, column);
        break;
    case 1: {
        std::int64_t number = 0;
        const std::string raw = input.bytes(sizeof number);
        std::memcpy(&number, raw.data(), raw.size());
        sqlite3_bind_int64(insert, column, number);
        break;
    }
    case 2: {
        double number = 0;
        const std::string raw = input.bytes(sizeof number);
        std::memcpy(&number, raw.data(), raw.size());
        sqlite3_bind_double(insert, column, number);
        break;
    }
    case 3: {
        const std::string text = input.bytes(input.byte());
        sqlite3_bind_text(insert, column, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    default: {
        const std::string blob = input.bytes(input.byte());
        sqlite3_bind_blob(insert, column, blob.data(), static_cast<int>(blob.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    }
}

bool makelibrary(const std::string& path, Input& input) {
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    std::string create = "pragma journal_mode=off; pragma synchronous=off; create table ciyu(";
    const char* const names[] = {"ID ", "词语 ", "字数 "};
    for (int i = 0; i < 3; ++i) {
        create += std::string(i ? "," : "") + names[i] + declared[input.byte() % declared.size()];
    }
    create += ")";
    bool ok = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "insert into ciyu values(?,?,?)", -1, &insert, nullptr) ==
                   SQLITE_OK;
    for (int row = 0; ok && row < 64 && !input.empty(); ++row) {
        for (int column = 1; column <= 3; ++column) {
            bind(insert, column, input);
        }
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("vantrel-storevalues-" + std::to_string(::getpid()) + ".mdb"))
                                        .string();
    Input input(data, size);
    if (!makelibrary(path, input)) {
        return 0;
    }
    WordStore store(std::chrono::milliseconds(0));
    if (!store.openstore(fromutf8(path))) {
        return 0;
    }
    // As the library list, the game's word IDs and its word draw read them.
    static const Text columns[] = {"ID", fromutf8("词语"), fromutf8("字数")};
    const std::int32_t result = store.runquery("select * from ciyu order by ID");
    for (; !store.pastlast(result); store.nextrow(result)) {
        for (const Text& column : columns) {
            const Value value = store.readcolumn(result, column);
            // The list shows a cell the way the value reads.
            if (store.readtext(result, column) != valuetext(value)) {
                std::abort();
            }
            (void)valueinteger(value);
        }
    }
    return 0;
}
