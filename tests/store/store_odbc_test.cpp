// The ODBC engine through unixODBC, with the SQLite ODBC driver on real SQLite files: the same
// statements and edge cases as the SQLite engine. Under Wine the Windows build reaches the same
// driver through Wine's ODBC, which hands it to the host's unixODBC. The Access driver exists
// only on Windows; here an Access file shows what happens where it is missing.
#include "store/engine.h"
#include "store/wordstore.h"
#include "tests/store/sqliteodbc.h"
#include "tests/support/scratch.h"
#include "tests/support/skip.h"
#include "text/numbers.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "tests/support/fulldisk.h"
#include "tests/support/locker.h"
#endif

#include <chrono>
#include <optional>

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using store::Database;
using store::OdbcFailure;
using store::Snapshot;
using testing::directsql;
using testing::jetfile;
using testing::makelib;
using testing::readbytes;
using testing::Scratch;
using testing::sqlitestring;
using testing::writebytes;

// Every row of a result: ID, 词语 and 字数 read by name, as the list shows them (UTF-8).
std::vector<std::string> rows(const std::optional<Snapshot>& snapshot) {
    std::vector<std::string> found;
    if (!snapshot) {
        ADD_FAILURE() << "no result";
        return found;
    }
    const int id = snapshot->find("ID");
    const int word = snapshot->find("词语"_t);
    const int count = snapshot->find("字数"_t);
    for (std::size_t row = 0; row < snapshot->rows(); ++row) {
        found.push_back(toutf8(snapshot->text(row, id) + "|" + snapshot->text(row, word) + "|" +
                               snapshot->text(row, count)));
    }
    return found;
}

class OdbcStore : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_SQLITE_DRIVER(file);
        makelib(file, {"苹果", "香蕉", "西瓜"});
        OdbcFailure why = OdbcFailure::refused;
        db = store::openodbc(sqlitestring(file), 15s, &why);
        ASSERT_TRUE(db);
        EXPECT_EQ(why, OdbcFailure::none);
    }
    Scratch scratch;
    std::string file = scratch.file("caici.mdb");
    std::unique_ptr<Database> db;
};

TEST_F(OdbcStore, EveryStatementOfTheProgram) {
    EXPECT_EQ(rows(db->query("select * from ciyu order by ID desc")),
              (std::vector<std::string>{"3|西瓜|2", "2|香蕉|2", "1|苹果|2"}));
    // Column names in statements are case-blind; the search keeps its trailing blank.
    EXPECT_EQ(rows(db->query("select * from ciyu order by id desc")).front(), "3|西瓜|2");
    EXPECT_EQ(rows(db->query("select * from ciyu where 1=1 ")).size(), 3u);
    EXPECT_TRUE(db->execute("insert into ciyu(词语,字数) values('苹果派','3')"_t));
    EXPECT_EQ(rows(db->query("select * from ciyu where 词语='苹果派'"_t)),
              std::vector<std::string>{"4|苹果派|3"});
    // "%" and "_" keep their LIKE meaning.
    EXPECT_EQ(rows(db->query("select * from ciyu where 1=1 and 词语 like '%苹_%'"_t)),
              (std::vector<std::string>{"1|苹果|2", "4|苹果派|3"}));
    EXPECT_EQ(
        rows(db->query("select * from ciyu where 1=1 and 词语 like '%苹__%'and 字数 = '3'"_t)),
        std::vector<std::string>{"4|苹果派|3"});
    EXPECT_TRUE(db->execute("update ciyu set 词语='菠萝',字数='2' where id=4"_t));
    EXPECT_EQ(rows(db->query("select * from ciyu where ID=4")),
              std::vector<std::string>{"4|菠萝|2"});
    EXPECT_TRUE(db->execute("delete from ciyu where id=4"));
    // A delete that matches no row was still run.
    EXPECT_TRUE(db->execute("delete from ciyu where id=4"));
    EXPECT_EQ(rows(db->query("select * from ciyu order by ID")),
              (std::vector<std::string>{"1|苹果|2", "2|香蕉|2", "3|西瓜|2"}));
    EXPECT_TRUE(db->execute("delete from ciyu "));
    const auto empty = db->query("select * from ciyu");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->rows(), 0u);
    EXPECT_EQ(empty->find("ID"), 0);
}

TEST_F(OdbcStore, QuotesDoubledReachTheStoreAsTyped) {
    EXPECT_TRUE(db->execute("insert into ciyu(词语,字数) values('it''s','2')"_t));
    EXPECT_EQ(rows(db->query("select * from ciyu where 词语='it''s'"_t)),
              std::vector<std::string>{"4|it's|2"});
    EXPECT_EQ(rows(db->query("select * from ciyu where 1=1 and 词语 like '%''%'"_t)).size(), 1u);
    EXPECT_TRUE(db->execute("update ciyu set 词语='a''b',字数='1' where id=4"_t));
    EXPECT_EQ(directsql(file, "select 词语 from ciyu where ID=4"), std::vector<std::string>{"a'b"});
}

TEST_F(OdbcStore, WordsAreUtf8InTheFileAndComeBackByteForByte) {
    EXPECT_TRUE(db->execute("insert into ciyu(词语,字数) values('猕猴桃','3')"_t));
    EXPECT_EQ(directsql(file, "select 词语 from ciyu where ID=4"),
              std::vector<std::string>{"猕猴桃"});
#ifdef _WIN32
    // Under Wine the text reaches the host's driver through unixODBC, which takes UTF-16 for
    // UCS-2 and so breaks the characters beyond U+FFFF that stand for stray bytes: the Linux
    // build checks them.
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
        return;
    }
#endif
    // Stray bytes that are not GBK, as an import file in another encoding gives them.
    const Text raw = std::string("苹果") + "\xff\x80\x81" + "a\xfe";
    EXPECT_TRUE(db->execute("insert into ciyu(词语,字数) values('"_t + raw + "','4.5')"));
    const auto found = db->query("select * from ciyu where 词语='"_t + raw + "'");
    ASSERT_TRUE(found);
    ASSERT_EQ(found->rows(), 1u);
    EXPECT_EQ(std::get<Text>(found->value(0, found->find("词语"_t))), raw);
    // A word longer than one piece of the driver's reads.
    Text longword;
    for (int i = 0; i < 3000; ++i) {
        longword += "龙"_t;
    }
    EXPECT_TRUE(db->execute("insert into ciyu(词语,字数) values('"_t + longword + "','3000')"));
    const auto read = db->query("select 词语 from ciyu where 字数='3000'"_t);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text(0, 0), longword);
}

TEST_F(OdbcStore, NullWordReadsAsEmptyText) {
    directsql(file, "insert into ciyu(词语,字数) values(NULL,NULL)");
    const auto found = db->query("select * from ciyu where ID=4");
    ASSERT_TRUE(found);
    EXPECT_EQ(std::get<Text>(found->value(0, found->find("词语"_t))), "");
    EXPECT_EQ(std::get<Text>(found->value(0, found->find("字数"_t))), "");
}

TEST_F(OdbcStore, ColumnsTypedByTheDriversSqlType) {
    directsql(file, "create table t(a INTEGER, b SMALLINT, c TINYINT, d REAL, e FLOAT, f DOUBLE,"
                    " g DATE, h TIMESTAMP, i BIT, j BLOB, k NUMERIC, l BIGINT, m VARCHAR(20),"
                    " n TIME, o INTEGER);"
                    "insert into t values(7, 300, 5, 0.5, 2.25, 1e3, '2016-11-23',"
                    " '2016-11-23 20:08:45', 1, x'00ff', 12, 9000000000, 'x', '20:08:45',"
                    " NULL);");
    const auto found = db->query("select * from t");
    ASSERT_TRUE(found);
    ASSERT_EQ(found->rows(), 1u);
    const auto value = [&](const char* name) { return found->value(0, found->find(name)); };
    EXPECT_EQ(std::get<std::int32_t>(value("a")), 7);
    EXPECT_EQ(std::get<std::int16_t>(value("b")), 300);
    EXPECT_EQ(std::get<std::int8_t>(value("c")), 5);
    // This driver reports REAL and NUMERIC as DOUBLE.
    EXPECT_EQ(std::get<double>(value("d")), 0.5);
    EXPECT_EQ(std::get<double>(value("e")), 2.25);
    EXPECT_EQ(std::get<double>(value("f")), 1000.0);
    EXPECT_EQ(valuetext(value("g")), "2016/11/23");
    EXPECT_EQ(valuetext(value("h")), "2016/11/23 20:08:45");
    EXPECT_EQ(valuetext(value("n")), "20:08:45");
    EXPECT_EQ(std::get<bool>(value("i")), true);
    EXPECT_EQ(std::get<Blob>(value("j")).bytes, std::string("\0\xff", 2));
    EXPECT_EQ(std::get<double>(value("k")), 12.0);
    EXPECT_EQ(std::get<Text>(value("l")), "9000000000");
    EXPECT_EQ(std::get<Text>(value("m")), "x");
    EXPECT_EQ(std::get<Text>(value("o")), "");
}

TEST_F(OdbcStore, RejectedStatements) {
    EXPECT_FALSE(db->query("select * from nosuchtable"));
    EXPECT_FALSE(db->query("selec * from ciyu"));
    EXPECT_FALSE(db->execute("insert into ciyu(词语,字数) values('it's','2')"_t));
    // A statement that returns no rows is not a query: refused, and not run.
    EXPECT_FALSE(db->query("delete from ciyu "));
    EXPECT_EQ(rows(db->query("select * from ciyu")).size(), 3u);
    // One statement at a time.
    EXPECT_FALSE(db->execute("delete from ciyu where id=1; delete from ciyu "));
    EXPECT_EQ(rows(db->query("select * from ciyu")).size(), 3u);
    // A NUL byte would end the statement early at the driver.
    EXPECT_FALSE(db->execute(Text("delete from ciyu \0where id=1", 28)));
    EXPECT_EQ(rows(db->query("select * from ciyu")).size(), 3u);
    // Rows that a statement returns are read and dropped.
    EXPECT_TRUE(db->execute("select * from ciyu"));
}

// The import's steps for each line, as the word import takes them: a word the library holds is
// skipped, any other stored. The import's failure (none when all went well); committed when
// asked and all went well, else rolled back.
store::Failure importlines(Database& db, const std::vector<std::string>& lines, bool commit) {
    store::Failure failure = store::Failure::none;
    auto import = db.beginimport(failure);
    if (!import) {
        return failure;
    }
    for (const std::string& line : lines) {
        const Text word = fromutf8(line);
        if (!import->holds(word) && import->failure() == store::Failure::none) {
            import->add(word, realtext(static_cast<double>(word.size()) / 2));
        }
        if (import->failure() != store::Failure::none) {
            return import->failure();
        }
    }
    if (commit && !import->commit()) {
        return import->failure();
    }
    return store::Failure::none;
}

// The same word file through the ODBC engine and through the SQLite engine: the same rows in
// the same order, and nothing of it in the file before the commit.
TEST_F(OdbcStore, ImportStoresWhatTheSqliteImportStoresAllAtOnce) {
    const std::vector<std::string> lines = {"梨", "香蕉",   "Apple", "apple", "梨",
                                            "",   "苹果派", "it's",  ""};
    const std::string other = scratch.file("sqlite.mdb");
    makelib(other, {"苹果", "香蕉", "西瓜"});
    const auto sqlitedb = store::opensqlite(scratch.programpath("sqlite.mdb"), 15s);
    ASSERT_TRUE(sqlitedb);
    ASSERT_EQ(importlines(*sqlitedb, lines, true), store::Failure::none);
    const std::vector<std::string> expected =
        rows(sqlitedb->query("select * from ciyu order by ID"));
    ASSERT_EQ(expected.size(), 9u);

    const std::vector<std::string> before = directsql(file, "select * from ciyu order by ID");
    ASSERT_EQ(importlines(*db, lines, false), store::Failure::none);
    EXPECT_EQ(directsql(file, "select * from ciyu order by ID"), before);
    EXPECT_EQ(rows(db->query("select * from ciyu order by ID")).size(), 3u);
    ASSERT_EQ(importlines(*db, lines, true), store::Failure::none);
    EXPECT_EQ(rows(db->query("select * from ciyu order by ID")), expected);
    // The connection takes single statements again, each lasting on its own.
    EXPECT_TRUE(db->execute("delete from ciyu where 词语='梨'"_t));
    EXPECT_EQ(directsql(file, "select count(*) from ciyu"), std::vector<std::string>{"8"});
}

// A library file of one word for the import's failures, and the rows it holds.
class OdbcImport : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_SQLITE_DRIVER(file);
        makelib(file, {"苹果"});
        before = directsql(file, "select * from ciyu order by ID");
    }
    Scratch scratch;
    std::string file = scratch.file("caici.mdb");
    std::vector<std::string> before;
};

// Whether a line is held is the engine's own answer, case-blind where its column is.
TEST_F(OdbcImport, TheEngineComparesTheWords) {
    directsql(file,
              "drop table ciyu; create table ciyu(ID INTEGER PRIMARY KEY AUTOINCREMENT,"
              " 词语 TEXT COLLATE NOCASE, 字数 TEXT);"
              "insert into ciyu(词语,字数) values('Apple','2.5'), ('苹果A','2.5'), (NULL,'0');");
    auto db = store::openodbc(sqlitestring(file), 15s);
    ASSERT_TRUE(db);
    store::Failure failure = store::Failure::none;
    auto import = db->beginimport(failure);
    ASSERT_TRUE(import);
    EXPECT_TRUE(import->holds("aPPLE"));
    EXPECT_TRUE(import->holds("苹果a"_t));
    EXPECT_FALSE(import->holds("苹果b"_t));
    EXPECT_FALSE(import->holds("Apples"));
    EXPECT_FALSE(import->holds(""));
    ASSERT_TRUE(import->add("梨子X"_t, "2.5"));
    EXPECT_TRUE(import->holds("梨子x"_t));
    EXPECT_EQ(import->failure(), store::Failure::none);
}

// Under Wine the host's driver locks the file with the host's locks, which Windows programs
// do not see: the lock is tested where both sides share them.
#ifndef _WIN32
TEST(OdbcLocked, WaitsThenFailsAndWorksOnceFree) {
    Scratch scratch;
    const std::string file = scratch.file("caici.mdb");
    SKIP_WITHOUT_SQLITE_DRIVER(file);
    makelib(file, {"苹果"});
    auto db = store::openodbc(sqlitestring(file, 300ms), 300ms);
    ASSERT_TRUE(db);
    testing::Locker locker(file);
    ASSERT_TRUE(locker.locked());
    const std::string before = readbytes(file);
    EXPECT_FALSE(db->query("select * from ciyu"));
    EXPECT_FALSE(db->execute("insert into ciyu(词语,字数) values('香蕉','2')"_t));
    EXPECT_EQ(readbytes(file), before);
    locker.release();
    EXPECT_TRUE(db->execute("insert into ciyu(词语,字数) values('香蕉','2')"_t));
    EXPECT_EQ(rows(db->query("select * from ciyu")).size(), 2u);
}
#endif

#ifndef _WIN32
// Another program holds the library: the import does not start, and says why.
TEST_F(OdbcImport, LockedLibraryIsLeftAsItWas) {
    auto db = store::openodbc(sqlitestring(file, 300ms), 300ms);
    ASSERT_TRUE(db);
    const std::string bytes = readbytes(file);
    testing::Locker locker(file);
    ASSERT_TRUE(locker.locked());
    EXPECT_EQ(importlines(*db, {"香蕉", "梨"}, true), store::Failure::locked);
    locker.release();
    EXPECT_EQ(readbytes(file), bytes);
}

// The disk fills in the middle: the import ends as full and the library holds what it held.
TEST_F(OdbcImport, FullDiskRollsTheImportBack) {
    std::vector<std::string> lines;
    for (int n = 0; n < 3000; ++n) {
        lines.push_back("word" + std::to_string(n));
    }
    {
        testing::FullDisk disk(32 * 1024);
        auto db = store::openodbc(sqlitestring(file), 15s);
        ASSERT_TRUE(db);
        EXPECT_EQ(importlines(*db, lines, true), store::Failure::full);
        EXPECT_TRUE(disk.filled());
    }
    EXPECT_EQ(directsql(file, "select * from ciyu order by ID"), before);
    EXPECT_EQ(directsql(file, "pragma integrity_check"), std::vector<std::string>{"ok"});
}

// The process ends in the middle of an import: the library holds exactly what it held.
TEST_F(OdbcImport, EndedProcessLeavesTheLibraryAsItWas) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto db = store::openodbc(sqlitestring(file), 15s);
            store::Failure failure = store::Failure::none;
            auto import = db ? db->beginimport(failure) : nullptr;
            for (int n = 0; import && n < 2000; ++n) {
                import->add(fromutf8("词" + std::to_string(n)), "1.5");
            }
            _exit(import && std::filesystem::exists(file + "-journal") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(directsql(file, "select * from ciyu order by ID"), before);
    EXPECT_EQ(directsql(file, "pragma integrity_check"), std::vector<std::string>{"ok"});
}

#endif

TEST(OdbcConnect, FailuresSayWhyAndCreateNothing) {
    Scratch scratch;
    OdbcFailure why = OdbcFailure::none;
    EXPECT_FALSE(store::openodbc("ODBC;DBQ=x.mdb;Driver={No Such Driver};", 1s, &why));
    EXPECT_EQ(why, OdbcFailure::nodriver);
    SKIP_WITHOUT_SQLITE_DRIVER(scratch.file("missing.mdb"));
    EXPECT_FALSE(store::openodbc(sqlitestring(scratch.file("missing.mdb")), 1s, &why));
    EXPECT_EQ(why, OdbcFailure::refused);
    EXPECT_FALSE(std::filesystem::exists(scratch.file("missing.mdb")));
    // The program's own form, "ODBC;" first, reaches the driver without it.
    makelib(scratch.file("caici.mdb"));
    EXPECT_TRUE(store::openodbc("ODBC;" + sqlitestring(scratch.file("caici.mdb")), 1s, &why));
    EXPECT_EQ(why, OdbcFailure::none);
}

// Where the tests run (Linux, Wine) there is no Access driver.
TEST(EngineChoice, AccessFileWithoutAccessDriverIsLeftUntouched) {
    Scratch scratch;
    const std::string file = scratch.file("caici.mdb");
    writebytes(file, jetfile());
    const auto before = std::filesystem::last_write_time(file);
    const Text path = scratch.programpath("caici.mdb");
    store::OpenFailure why = store::OpenFailure::none;
    EXPECT_FALSE(store::opendatabase(path, connectionstring(path), 1s, &why));
    EXPECT_EQ(why, store::OpenFailure::noaccessdriver);
    WordStore words;
    EXPECT_FALSE(words.openstore(path));
    EXPECT_EQ(words.runquery("select * from ciyu"), 0);
    EXPECT_EQ(readbytes(file), jetfile());
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.folder()),
                            std::filesystem::directory_iterator()),
              1);
}

#ifndef _WIN32
// The 64-bit Access driver answers only to its newer name. Registered under that name in a
// private odbcinst.ini, the SQLite driver stands in for it: it is reached, and refuses a file
// that is no SQLite database, so the failure is no longer a missing driver. unixODBC keeps the
// driver list it read first, so the test runs again in a fresh process, which checks and
// removes its own folder.
TEST(EngineChoice, NewerAccessDriverNameIsTriedToo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto scratch = std::make_unique<Scratch>();
            writebytes(scratch->file("odbcinst.ini"),
                       "[Microsoft Access Driver (*.mdb, *.accdb)]\nDriver=" VANTREL_SQLITE_ODBC
                       "\n");
            writebytes(scratch->file("caici.mdb"), jetfile());
            setenv("ODBCSYSINI", scratch->folder().c_str(), 1);
            const Text path = scratch->programpath("caici.mdb");
            store::OpenFailure why = store::OpenFailure::none;
            const bool opened =
                store::opendatabase(path, connectionstring(path), 1s, &why) != nullptr;
            const bool untouched =
                readbytes(scratch->file("caici.mdb")) == jetfile() &&
                std::distance(std::filesystem::directory_iterator(scratch->folder()),
                              std::filesystem::directory_iterator()) == 2;
            scratch.reset();
            // Ended at once: its status is its whole answer. The SQLite ODBC driver's own
            // allocations are unreachable once unixODBC has unloaded it, and a leak check at
            // exit (the sanitizer build's) would blame them on this process.
            _exit(!opened && why == store::OpenFailure::other && untouched ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

TEST(EngineChoice, SqliteFileGoesToSqlite) {
    Scratch scratch;
    makelib(scratch.file("caici.mdb"), {"苹果"});
    const Text path = scratch.programpath("caici.mdb");
    store::OpenFailure why = store::OpenFailure::other;
    const auto db = store::opendatabase(path, connectionstring(path), 1s, &why);
    ASSERT_TRUE(db);
    EXPECT_EQ(why, store::OpenFailure::none);
    EXPECT_EQ(rows(db->query("select * from ciyu")), std::vector<std::string>{"1|苹果|2"});
}

} // namespace
} // namespace vantrel
