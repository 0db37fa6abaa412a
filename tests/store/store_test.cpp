// The word store on real SQLite files.
#include "store/wordstore.h"
#include "tests/support/locker.h"
#include "tests/support/scratch.h"

#include "text/search.h"

#include <chrono>
#include <thread>

namespace vantrel {
namespace {

using testing::databasebytes;
using testing::directsql;
using testing::foreigndatabase;
using testing::Locker;
using testing::makelib;
using testing::randombytes;
using testing::readbytes;
using testing::Scratch;
using testing::truncatedlibrary;
using testing::writebytes;

// Every row of a result: the columns read by name, as the list shows them.
std::vector<std::string> readall(WordStore& store, std::int32_t handle) {
    std::vector<std::string> rows;
    // Rewinding first means the rows come from the top wherever the cursor was, and the loop ends
    // with the cursor past the last row, so pastlast on this handle is true afterwards.
    store.firstrow(handle);
    while (!store.pastlast(handle)) {
        // Each row is joined as ID|词语|字数 and converted to UTF-8, so it compares directly with the
        // UTF-8 literals the tests expect.
        rows.push_back(toutf8(valuetext(store.readcolumn(handle, "ID"_t)) + "|" +
                              valuetext(store.readcolumn(handle, "词语"_t)) + "|" +
                              valuetext(store.readcolumn(handle, "字数"_t))));
        store.nextrow(handle);
    }
    return rows;
}

// Every test starts from a fresh scratch folder holding a library of three words, already opened
// by the store; the tests rely on those rows having IDs 1 to 3 in this order, each with a word
// count of "2".
class Store : public ::testing::Test {
  protected:
    void SetUp() override {
        makelib(scratch.file("caici.mdb"), {"苹果", "香蕉", "西瓜"});
        ASSERT_TRUE(store.openstore(path));
    }
    // Members are built in declaration order, so scratch must stay first: path is computed from
    // it, and SetUp writes through file() but hands the store the programpath() form.
    Scratch scratch;
    Text path = scratch.programpath("caici.mdb");
    WordStore store;
};

// DefaultDir is the path up to its last backslash; here that is "D:\game".
TEST(ConnectionString, GameFolderExample) {
    EXPECT_EQ(connectionstring("D:\\game\\caici.mdb"),
              "ODBC;DBQ=D:\\game\\caici.mdb;DefaultDir=D:\\game;"
              "Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;");
}

// With no backslash there is no folder to name, so the DefaultDir key is left out entirely rather
// than given an empty value.
TEST(ConnectionString, NoBackslashNoDefaultDir) {
    EXPECT_EQ(connectionstring("caici.mdb"),
              "ODBC;DBQ=caici.mdb;Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;");
}

// The 0x5C inside the double-byte character is skipped, so the last real separator is the one
// after "D:", and that becomes DefaultDir.
TEST(ConnectionString, TrailByteIsNotAFolderSeparator) {
    // 0x81 0x5C is one double-byte character whose second byte is a backslash.
    const Text path = "D:\\\x81\x5C"
                      "caici.mdb";
    EXPECT_EQ(connectionstring(path),
              "ODBC;DBQ=" + path +
                  ";DefaultDir=D:" + ";Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;");
}

// Braces are applied per value: DBQ and DefaultDir are each judged on their own content, and the
// driver and FIL parts stay fixed.
TEST(ConnectionString, ValuesTheDriverWouldMisreadAreBraced) {
    const Text driver = "Driver={Microsoft Access Driver (*.mdb)};FIL=MS Access;";
    struct Case {
        Text path;
        Text expected;
    };
    const Case cases[] = {
        // A ";" in a folder name would end the value there.
        {"D:\\games;old\\caici.mdb",
         "ODBC;DBQ={D:\\games;old\\caici.mdb};DefaultDir={D:\\games;old};" + driver},
        // A closing brace inside braces is doubled.
        {"D:\\{a}\\caici.mdb", "ODBC;DBQ={D:\\{a}}\\caici.mdb};DefaultDir={D:\\{a}}};" + driver},
        // Only the value that holds one is braced.
        {"D:\\game\\cai;ci.mdb", "ODBC;DBQ={D:\\game\\cai;ci.mdb};DefaultDir=D:\\game;" + driver},
        // 0x81 0x7D is one double-byte character whose second byte is "}": no braces.
        {"D:\\\x81\x7D\\caici.mdb",
         "ODBC;DBQ=D:\\\x81\x7D\\caici.mdb;DefaultDir=D:\\\x81\x7D;" + driver},
    };
    // The path is streamed with each failure so a broken case can be told apart from the others.
    for (const Case& c : cases) {
        EXPECT_EQ(connectionstring(c.path), c.expected) << c.path;
    }
}

TEST(Values, AsText) {
    EXPECT_EQ(valuetext(Text("花")), "花");
    EXPECT_EQ(valuetext(std::int32_t{-17}), "-17");
    EXPECT_EQ(valuetext(std::int16_t{300}), "300");
    EXPECT_EQ(valuetext(std::int8_t{-5}), "-5");
    // Single-precision reals are written like any real, from their exact value.
    EXPECT_EQ(valuetext(0.1f), "0.1000000014901");
    EXPECT_EQ(valuetext(2.5f), "2.5");
    // 200/3 shows the same rule on a double: 13 significant digits with the last one rounded,
    // giving 66.66666666667.
    EXPECT_EQ(valuetext(200.0 / 3), "66.66666666667");
    EXPECT_EQ(valuetext(2.5), "2.5");
    EXPECT_EQ(valuetext(true), "True");
    EXPECT_EQ(valuetext(DateTime{2016, 11, 23, 20, 8, 45}), "2016/11/23 20:08:45");
    // A date whose time is exactly midnight prints without a time part.
    EXPECT_EQ(valuetext(DateTime{2016, 11, 23, 0, 0, 0}), "2016/11/23");
    EXPECT_EQ(valuetext(Blob{"ab"}), "ab");
}

TEST(Values, AsInteger) {
    EXPECT_EQ(valueinteger(std::int32_t{42}), 42);
    EXPECT_EQ(valueinteger(std::int8_t{-3}), -3);
    // Reals are truncated toward zero (-2.9 gives -2), and a real outside the 32-bit range, such
    // as 1e12, gives no number at all rather than a wrapped one.
    EXPECT_EQ(valueinteger(-2.9), -2);
    EXPECT_EQ(valueinteger(1e12), std::nullopt);
    // A key kept as text: digits are its number, anything else is none.
    EXPECT_EQ(valueinteger(Text("42")), 42);
    EXPECT_EQ(valueinteger(Text("-7")), -7);
    // Text must be an optional minus sign followed only by digits and must fit 32 bits: leading or
    // trailing blanks, a plus sign, a decimal point, SQL tails and the 11-digit overflow are all
    // refused.
    for (const char* text : {"", " 42", "42 ", "4.2", "+1", "1 or 1=1", "99999999999"}) {
        EXPECT_EQ(valueinteger(Text(text)), std::nullopt) << text;
    }
}

// A store that was never opened gives handle 0 for a query and false for a statement, instead of
// throwing.
TEST(ClosedStore, AnswersNothing) {
    WordStore store;
    EXPECT_EQ(store.runquery("select * from ciyu"), 0);
    EXPECT_FALSE(store.runstatement("delete from ciyu "));
}

// Handle 0 is what a rejected query returns, so the cursor calls on it do nothing, pastlast is
// true and a column reads as empty Text; an unknown handle such as 12345 behaves the same way.
TEST_F(Store, HandleZeroIsAnEmptyResult) {
    store.firstrow(0);
    store.nextrow(0);
    EXPECT_TRUE(store.pastlast(0));
    EXPECT_EQ(std::get<Text>(store.readcolumn(0, "ID")), "");
    EXPECT_TRUE(store.pastlast(12345));
}

TEST_F(Store, ColumnsTypedByDeclaredType) {
    // runquery leaves the cursor on the first row, so the reads below need no firstrow call.
    const std::int32_t handle = store.runquery("select * from ciyu order by ID desc");
    ASSERT_NE(handle, 0);
    EXPECT_FALSE(store.pastlast(handle));
    EXPECT_EQ(std::get<std::int32_t>(store.readcolumn(handle, "ID")), 3);
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "词语"_t)), "西瓜"_t);
    // 字数 is not declared as a number, so its value arrives as Text "2" rather than as an integer.
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "字数"_t)), "2");
    // Names are matched exactly when reading.
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "id")), "");
    // readall rewinds, so the full descending order is read even though the cursor was already on
    // the first row.
    EXPECT_EQ(readall(store, handle),
              (std::vector<std::string>{"3|西瓜|2", "2|香蕉|2", "1|苹果|2"}));
}

TEST_F(Store, EveryDeclaredTypeOfPartTwoOne) {
    // directsql writes through its own connection while the store stays open; the store's next
    // query still sees the new table.
    directsql(scratch.file("caici.mdb"),
              "create table t(a INTEGER, b SMALLINT, c TINYINT, d REAL, e FLOAT, f DOUBLE,"
              " g DATE, h TIMESTAMP, i BIT, j BLOB, k NUMERIC, l BIGINT, m VARCHAR(20),"
              " n DECIMAL(10,2));"
              "insert into t values('7', 300, 5, 0.5, 2.25, 1e3, '2016-11-23',"
              " '2016-11-23 20:08:45', 1, x'00ff', 12, 9000000000, 'x', 1.5);");
    const std::int32_t handle = store.runquery("select * from t");
    ASSERT_NE(handle, 0);
    // The declared type wins over the stored value: the text '7' in an INTEGER column reads as the
    // int32 7.
    EXPECT_EQ(std::get<std::int32_t>(store.readcolumn(handle, "a")), 7);
    EXPECT_EQ(std::get<std::int16_t>(store.readcolumn(handle, "b")), 300);
    EXPECT_EQ(std::get<std::int8_t>(store.readcolumn(handle, "c")), 5);
    // REAL maps to float, while FLOAT and DOUBLE both map to double.
    EXPECT_EQ(std::get<float>(store.readcolumn(handle, "d")), 0.5f);
    EXPECT_EQ(std::get<double>(store.readcolumn(handle, "e")), 2.25);
    EXPECT_EQ(std::get<double>(store.readcolumn(handle, "f")), 1000.0);
    // The date is checked as one yyyymmdd number: 2016*10000 + 11*100 + 23 = 20161123.
    const auto g = std::get<DateTime>(store.readcolumn(handle, "g"));
    EXPECT_EQ(g.year * 10000 + g.month * 100 + g.day, 20161123);
    EXPECT_EQ(valuetext(store.readcolumn(handle, "h")), "2016/11/23 20:08:45");
    EXPECT_EQ(std::get<bool>(store.readcolumn(handle, "i")), true);
    EXPECT_EQ(std::get<Blob>(store.readcolumn(handle, "j")).bytes, std::string("\0\xff", 2));
    // NUMERIC, BIGINT, VARCHAR and DECIMAL all come back as Text, so 9000000000 keeps every digit
    // instead of being narrowed.
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "k")), "12");
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "l")), "9000000000");
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "m")), "x");
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "n")), "1.5");
}

// Values no careful program stores, read under each declared type: every one gives a defined
// value. A date outside the calendar reads as no value; a real too large for a single keeps its
// double; a whole number too large for its type keeps its digits. Another connection makes the
// table afresh for each case, so the types read are those of the table as it is now.
TEST_F(Store, HostileValuesReadAsDefinedValues) {
    // stored is spliced verbatim into the insert, so a quoted entry is stored as text and an
    // unquoted one as a number; shown is the text that both readers must give.
    struct Case {
        const char* type;
        const char* stored;
        const char* shown;
    };
    // The INTEGER and SMALLINT cases show out-of-range reals held at the 64-bit limits, and 'abc'
    // under TINYINT reads as 0.
    const Case cases[] = {
        {"DATE", "1e300", ""},
        {"DATE", "-1e300", ""},
        {"DATE", "9e999", ""},
        {"DATE", "9223372036854775807", ""},
        {"DATE", "2440587.5", "1970/1/1"},
        {"DATE", "0", "1970/1/1"},
        {"DATE", "'99999999999-1-1'", "0:00:00"},
        {"TIMESTAMP", "'2016-11-23 20:08:99999999999'", "2016/11/23 20:08:00"},
        {"TIME", "'20:99999999999'", "20:00:00"},
        {"REAL", "1e300", "1e+300"},
        {"REAL", "-9e999", "-inf"},
        {"FLOAT", "9e999", "inf"},
        {"INTEGER", "1e300", "9223372036854775807"},
        {"SMALLINT", "-1e300", "-9223372036854775808"},
        {"TINYINT", "'abc'", "0"},
    };
    for (const Case& c : cases) {
        // Dropping and recreating the table for every case keeps each case's row and declared type
        // from leaking into the next one.
        directsql(scratch.file("caici.mdb"),
                  std::string("drop table if exists h; create table h(v ") + c.type +
                      "); insert into h values(" + c.stored + ")");
        const std::int32_t handle = store.runquery("select * from h");
        // ASSERT ends the whole test at the first case that returns no row, since reading a column
        // would then test nothing.
        ASSERT_FALSE(store.pastlast(handle)) << c.type << " " << c.stored;
        EXPECT_EQ(valuetext(store.readcolumn(handle, "v")), c.shown) << c.type << " " << c.stored;
        // readtext must give exactly the text that valuetext gives for the typed value, so the
        // list and typed reads never disagree.
        EXPECT_EQ(store.readtext(handle, "v"), c.shown) << c.type << " " << c.stored;
    }
}

TEST_F(Store, NullWordReadsAsEmptyText) {
    directsql(scratch.file("caici.mdb"), "insert into ciyu(词语,字数) values(NULL,NULL)");
    // The fixture holds IDs 1 to 3, so the inserted row is read back as ID 4.
    const std::int32_t handle = store.runquery("select * from ciyu where ID=4");
    ASSERT_FALSE(store.pastlast(handle));
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "词语"_t)), "");
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "字数"_t)), "");
}

// 4294967297 is 2^32 + 1; cut to 32 bits it would become 1, the ID of 苹果, so it must stay as
// digits and give no integer.
TEST_F(Store, KeysTooLargeForTheirTypeNeverNameAnotherRow) {
    directsql(scratch.file("caici.mdb"),
              "insert into ciyu(ID,词语,字数) values(4294967297,'大','1')");
    const std::int32_t handle = store.runquery("select * from ciyu where 词语='大'"_t);
    ASSERT_FALSE(store.pastlast(handle));
    EXPECT_EQ(valuetext(store.readcolumn(handle, "ID")), "4294967297");
    EXPECT_EQ(valueinteger(store.readcolumn(handle, "ID")), std::nullopt);
}

// The list fill: cells as readtext gives them, from the cursor on. A result whose columns are
// all their own text is copied whole; any other goes cell by cell.
TEST_F(Store, RowsAreReadFromTheCursorAsTheirTexts) {
    // Each row's cells are joined with "|" and converted to UTF-8 so that whole rows compare as
    // single strings.
    const auto table = [](const Rows& rows) {
        std::vector<std::string> out;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            std::string line;
            for (std::size_t column = 0; column < rows.columns(); ++column) {
                line += (column > 0 ? "|" : "") + toutf8(rows.cell(row, column));
            }
            out.push_back(line);
        }
        return out;
    };
    directsql(scratch.file("caici.mdb"),
              "insert into ciyu(词语,字数) values(NULL,'1');"
              "create table r(a INTEGER, b REAL, c TEXT);"
              "insert into r values(1, 2.5, 'x'), (NULL, NULL, NULL), (-3, 0.25, '词')");
    // The listed names choose both the columns and their order in the output.
    const Text listed[] = {"ID", "词语"_t, "字数"_t};
    const std::int32_t words = store.runquery("select * from ciyu order by ID desc");
    // Skipping one row puts the cursor on ID 3, so the new row 4 is not read.
    store.nextrow(words);
    // The constructor's argument is the number of columns, and each add appends one cell; three
    // adds here make one row that already exists before the fill.
    Rows rows(3);
    rows.add("0");
    rows.add("earlier");
    rows.add("0");
    // readrows appends to what Rows already holds, reads from the cursor to the end, and leaves
    // the cursor past the last row.
    store.readrows(words, listed, rows);
    EXPECT_TRUE(store.pastlast(words));
    EXPECT_EQ(table(rows),
              (std::vector<std::string>{"0|earlier|0", "3|西瓜|2", "2|香蕉|2", "1|苹果|2"}));
    store.firstrow(words);
    Rows all(3);
    store.readrows(words, listed, all);
    // The NULL word of row 4 fills its cell as empty text.
    EXPECT_EQ(table(all).front(), "4||1");

    const std::int32_t mixed = store.runquery("select * from r");
    store.nextrow(mixed);
    // The requested columns are in a different order from the table and include one that does not
    // exist, so this result is filled cell by cell.
    const Text columns[] = {"c", "a", "missing", "b"};
    Rows cells(4);
    store.readrows(mixed, columns, cells);
    // The skipped first row is absent, the NULL row gives empty cells, the missing column is empty
    // in every row, and 0.25 is printed as a real.
    EXPECT_EQ(table(cells), (std::vector<std::string>{"|||", "词|-3||0.25"}));
}

// Deleting every row succeeds, and a query on the empty table still gives a nonzero handle, which
// tells an empty result apart from a rejected query.
TEST_F(Store, EmptyTable) {
    EXPECT_TRUE(store.runstatement("delete from ciyu "));
    const std::int32_t handle = store.runquery("select * from ciyu");
    EXPECT_NE(handle, 0);
    EXPECT_TRUE(store.pastlast(handle));
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "ID")), "");
}

TEST_F(Store, QuotesDoubledReachTheStoreAsTyped) {
    // 词语 it's, spliced with its quote written twice.
    EXPECT_TRUE(store.runstatement("insert into ciyu(词语,字数) values('it''s','2')"_t));
    std::int32_t handle = store.runquery("select * from ciyu where 词语='it''s'"_t);
    ASSERT_FALSE(store.pastlast(handle));
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "词语"_t)), "it's");
    // The doubled quote inside the like pattern matches the one literal quote the word holds.
    handle = store.runquery("select * from ciyu where 1=1 and 词语 like '%''%'"_t);
    EXPECT_EQ(readall(store, handle), (std::vector<std::string>{"4|it's|2"}));
    // Lowercase id is accepted here because statements match column names without regard to case.
    EXPECT_TRUE(store.runstatement("update ciyu set 词语='a''b',字数='1' where id=4"_t));
    // Reading the file directly shows the doubled quote was stored as a single one.
    EXPECT_EQ(directsql(scratch.file("caici.mdb"), "select 词语 from ciyu where ID=4"),
              std::vector<std::string>{"a'b"});
    // An unbalanced quote is a statement the store rejects.
    EXPECT_FALSE(store.runstatement("insert into ciyu(词语,字数) values('it's','2')"_t));
}

TEST_F(Store, PercentAndUnderscoreAreLikeWildcards) {
    store.runstatement("insert into ciyu(词语,字数) values('苹果派','3')"_t);
    // The word is stored as UTF-8, yet '_' matches one whole character, not one byte, so '%苹_%'
    // matches both 苹果 and 苹果派.
    std::int32_t handle = store.runquery("select * from ciyu where 1=1 and 词语 like '%苹_%'"_t);
    EXPECT_EQ(readall(store, handle), (std::vector<std::string>{"1|苹果|2", "4|苹果派|3"}));
    // With two '_' after 苹, at least two more characters are needed, and only 苹果派 has them.
    handle = store.runquery("select * from ciyu where 1=1 and 词语 like '%苹__%'"_t);
    EXPECT_EQ(readall(store, handle), (std::vector<std::string>{"4|苹果派|3"}));
    // '%%%' is nothing but wildcards, so it matches all four rows.
    handle = store.runquery("select * from ciyu where 1=1 and 词语 like '%%%'"_t);
    EXPECT_EQ(readall(store, handle).size(), 4u);
    // Case-blind column names in statements; the search's trailing blank.
    handle = store.runquery("select * from ciyu where 1=1 and 词语 like '%瓜%'and 字数 = '2'"_t);
    EXPECT_EQ(readall(store, handle), (std::vector<std::string>{"3|西瓜|2"}));
    // The table name is matched without regard to case, and the trailing blank after 1=1 is
    // accepted.
    handle = store.runquery("select * from CIYU where 1=1 "_t);
    EXPECT_EQ(readall(store, handle).size(), 4u);
}

TEST_F(Store, ResultsAreSnapshots) {
    const std::int32_t before = store.runquery("select * from ciyu");
    EXPECT_TRUE(store.runstatement("delete from ciyu where id=1"));
    // The earlier result still yields all three rows after the delete, because its rows were fixed
    // when the query ran.
    EXPECT_EQ(readall(store, before).size(), 3u);
    EXPECT_EQ(readall(store, store.runquery("select * from ciyu")).size(), 2u);
}

TEST_F(Store, CursorMovesAndRewinds) {
    const std::int32_t handle = store.runquery("select * from ciyu order by ID");
    store.nextrow(handle);
    store.nextrow(handle);
    EXPECT_EQ(std::get<std::int32_t>(store.readcolumn(handle, "ID")), 3);
    store.nextrow(handle);
    EXPECT_TRUE(store.pastlast(handle));
    // Stepping beyond the end is harmless: pastlast stays true and nothing wraps around.
    store.nextrow(handle);
    EXPECT_TRUE(store.pastlast(handle));
    // firstrow restores the first row after the cursor has run off the end.
    store.firstrow(handle);
    EXPECT_EQ(std::get<std::int32_t>(store.readcolumn(handle, "ID")), 1);
}

TEST_F(Store, ReopenInvalidatesOldHandles) {
    const std::int32_t old = store.runquery("select * from ciyu");
    ASSERT_NE(old, 0);
    // The insert made before reopening is kept, and is found again through the new connection.
    store.runstatement("insert into ciyu(词语,字数) values('葡萄','2')"_t);
    ASSERT_TRUE(store.openstore(path));
    EXPECT_TRUE(store.pastlast(old));
    EXPECT_EQ(std::get<Text>(store.readcolumn(old, "ID")), "");
    const std::int32_t fresh = store.runquery("select * from ciyu where 词语='葡萄'"_t);
    // The fresh handle never reuses the old value, so a stale handle cannot read the new result.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(readall(store, fresh), (std::vector<std::string>{"4|葡萄|2"}));
}

TEST_F(Store, ANewQueryReleasesTheResultBefore) {
    const std::int32_t first = store.runquery("select * from ciyu");
    const std::int32_t second = store.runquery("select * from ciyu where ID=1");
    // After a second query the first handle reads like an unknown one: past the last row, with
    // empty columns.
    EXPECT_TRUE(store.pastlast(first));
    EXPECT_EQ(std::get<Text>(store.readcolumn(first, "ID")), "");
    EXPECT_EQ(readall(store, second).size(), 1u);
}

TEST_F(Store, FailedReopenKeepsTheOldConnection) {
    const std::int32_t old = store.runquery("select * from ciyu");
    EXPECT_FALSE(store.openstore(scratch.programpath("missing.mdb")));
    // The failed open leaves the earlier connection and its result untouched, with the cursor
    // still on a row.
    EXPECT_FALSE(store.pastlast(old));
    EXPECT_NE(store.runquery("select * from ciyu"), 0);
    // Opening a missing path must not create the file.
    EXPECT_FALSE(std::filesystem::exists(scratch.file("missing.mdb")));
}

TEST_F(Store, RejectedQueriesGiveZero) {
    EXPECT_EQ(store.runquery(""), 0);
    EXPECT_EQ(store.runquery("select * from nosuchtable"), 0);
    EXPECT_EQ(store.runquery("selec * from ciyu"), 0);
    // A statement that returns no rows is not a query: refused, and not run.
    EXPECT_EQ(store.runquery("delete from ciyu "), 0);
    // Counting the rows proves the refused delete did not run.
    EXPECT_EQ(readall(store, store.runquery("select * from ciyu")).size(), 3u);
    // One statement at a time.
    EXPECT_FALSE(store.runstatement("delete from ciyu where id=1; delete from ciyu "));
    EXPECT_EQ(readall(store, store.runquery("select * from ciyu")).size(), 3u);
    // A statement with a NUL byte in it.
    EXPECT_FALSE(store.runstatement(Text("insert into ciyu(词语,字数) values('a\0b','1')"_t)));
    EXPECT_FALSE(store.runstatement(""));
}

// A select given to runstatement runs and counts as success; its rows are thrown away.
TEST_F(Store, StatementRowsAreDropped) {
    EXPECT_TRUE(store.runstatement("select * from ciyu"));
}

TEST_F(Store, WordsAreUtf8InTheFileAndGbkInTheProgram) {
    EXPECT_TRUE(store.runstatement("insert into ciyu(词语,字数) values('猕猴桃','3')"_t));
    // The file holds UTF-8, as a reader outside the store sees it.
    EXPECT_EQ(directsql(scratch.file("caici.mdb"), "select 词语, 字数 from ciyu where ID=4"),
              std::vector<std::string>{"猕猴桃|3"});
    directsql(scratch.file("caici.mdb"), "insert into ciyu(词语,字数) values('荔枝','2')");
    const std::int32_t handle = store.runquery("select * from ciyu where 词语='荔枝'"_t);
    // A word written as UTF-8 by another connection reads back converted to the program's
    // encoding.
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "词语"_t)), fromutf8("荔枝"));
}

TEST_F(Store, BytesThatAreNotGbkComeBackUnchanged) {
    // A UTF-8 word and stray high bytes, as an import file in the wrong encoding gives them.
    const Text raw = std::string("苹果") + "\xff\x80\x81" + "a\xfe";
    // The bytes go in spliced into the statement, and the same raw bytes are used again to find
    // the row.
    EXPECT_TRUE(store.runstatement("insert into ciyu(词语,字数) values('"_t + raw + "','4.5')"));
    const std::int32_t handle = store.runquery("select * from ciyu where 词语='"_t + raw + "'");
    ASSERT_FALSE(store.pastlast(handle));
    EXPECT_EQ(std::get<Text>(store.readcolumn(handle, "词语"_t)), raw);
}

// Files that are not word libraries: no rows, no statements, never changed, and said to be
// damaged.
class NotADatabase : public ::testing::TestWithParam<std::string> {};

// Each parameter is the whole content written to the library file before the open is tried.
TEST_P(NotADatabase, AnswersNothingAndStaysUnchanged) {
    Scratch scratch;
    const std::string file = scratch.file("caici.mdb");
    writebytes(file, GetParam());
    // The write time is taken before opening so that any touch of the file shows, even one that
    // leaves the same bytes.
    const auto before = std::filesystem::last_write_time(file);
    WordStore store;
    EXPECT_FALSE(store.openstore(scratch.programpath("caici.mdb")));
    // A failed open records the damaged fault, and every later call answers nothing.
    EXPECT_EQ(store.fault(), StoreFault::damaged);
    EXPECT_EQ(store.runquery("select * from ciyu order by ID desc"), 0);
    EXPECT_FALSE(store.runstatement("insert into ciyu(词语,字数) values('苹果','2')"_t));
    EXPECT_FALSE(store.runstatement("delete from ciyu "));
    EXPECT_EQ(readbytes(file), GetParam());
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    EXPECT_EQ(std::filesystem::directory_iterator(scratch.folder()) ==
                  std::filesystem::directory_iterator(),
              false);
    // Exactly one entry in the folder shows that no journal or other file was left beside the
    // library.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.folder()),
                            std::filesystem::directory_iterator()),
              1);
}

// The 16-byte SQLite signature followed by 4080 filler bytes makes a 4096-byte file with a valid
// signature and nothing valid after it.
std::string damagedheader() {
    // The right first 16 bytes, then nothing a database would hold.
    return std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a');
}

// The names map by index onto the parameter list, so each parameter needs a name at the same
// position and in the same order.
std::string filename(const ::testing::TestParamInfo<std::string>& info) {
    static const char* const names[] = {
        "ZeroBytes", "RandomBytes", "DamagedAfterHeader",   "AccessHeader",
        "Truncated", "NoTableCiyu", "CiyuWithoutItsColumns"};
    // info.index counts parameters from zero, in the order the Values list gives them.
    return names[info.index];
}

// These cover an empty file, noise, a broken database, an Access header, a cut-off library, a
// database without ciyu, and a ciyu table with other column names.
INSTANTIATE_TEST_SUITE_P(Files, NotADatabase,
                         ::testing::Values(std::string(), randombytes(), damagedheader(),
                                           std::string("Standard Jet DB\0", 16), truncatedlibrary(),
                                           foreigndatabase(),
                                           databasebytes("create table ciyu(id, word, count)")),
                         filename);

// Whether a read-only file keeps this process from writing it: root writes all the same, on
// Linux and under Wine (which keeps the read-only attribute as Unix permissions) alike.
bool readonlybinds(const std::string& path) {
    // Opening in append mode tests write access without truncating the file; the result is true
    // when that open fails.
    return !std::ofstream(Scratch::utf8name(path), std::ios::app);
}

TEST(ReadOnlyFile, ReadsButDoesNotWrite) {
    Scratch scratch;
    makelib(scratch.file("caici.mdb"), {"苹果"});
    // Only read permissions remain, so the store must be able to open and read the file without
    // write access.
    std::filesystem::permissions(scratch.file("caici.mdb"), std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read);
    const std::string before = readbytes(scratch.file("caici.mdb"));
    WordStore store;
    ASSERT_TRUE(store.openstore(scratch.programpath("caici.mdb")));
    EXPECT_EQ(readall(store, store.runquery("select * from ciyu")).size(), 1u);
    // The write check runs only where the read-only permission actually stops this process.
    if (readonlybinds(scratch.file("caici.mdb"))) {
        EXPECT_FALSE(store.runstatement("delete from ciyu "));
        EXPECT_EQ(readbytes(scratch.file("caici.mdb")), before);
    }
}

TEST(LockedDatabase, WaitsThenFails) {
    Scratch scratch;
    makelib(scratch.file("caici.mdb"), {"苹果"});
    using std::chrono::milliseconds;
    // The constructor argument is how long a call waits on a lock before it gives up.
    WordStore open(milliseconds(300));
    ASSERT_TRUE(open.openstore(scratch.programpath("caici.mdb")));

    Locker locker(scratch.file("caici.mdb"));
    ASSERT_TRUE(locker.locked());
    const auto start = std::chrono::steady_clock::now();
    // The query keeps waiting up to the 300 ms setting, then returns 0 and records the locked
    // fault.
    EXPECT_EQ(open.runquery("select * from ciyu"), 0);
    EXPECT_EQ(open.fault(), StoreFault::locked);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound leaves room for timer slack; the upper bound catches a wait that ignores the
    // setting.
    EXPECT_GE(waited, milliseconds(250));
    EXPECT_LT(waited, milliseconds(5000));
    EXPECT_FALSE(open.runstatement("insert into ciyu(词语,字数) values('香蕉','2')"_t));
    EXPECT_EQ(open.fault(), StoreFault::locked);

    // Opening while locked fails, and leaves nothing open.
    WordStore fresh(milliseconds(300));
    EXPECT_FALSE(fresh.openstore(scratch.programpath("caici.mdb")));
    EXPECT_EQ(fresh.fault(), StoreFault::locked);
    EXPECT_EQ(fresh.runquery("select * from ciyu"), 0);

    // Once the other connection lets go, the same connection works again.
    locker.release();
    EXPECT_TRUE(open.runstatement("insert into ciyu(词语,字数) values('香蕉','2')"_t));
    // A successful call resets the fault to none.
    EXPECT_EQ(open.fault(), StoreFault::none);
    EXPECT_EQ(readall(open, open.runquery("select * from ciyu")).size(), 2u);
}

TEST(LockedDatabase, DefaultWaitIsFifteenSeconds) {
    // Not timed: a short lock that ends within the default wait lets the query through.
    Scratch scratch;
    makelib(scratch.file("caici.mdb"), {"苹果"});
    WordStore store;
    ASSERT_TRUE(store.openstore(scratch.programpath("caici.mdb")));
    // The locker is released from another thread while the query below is still waiting.
    auto locker = std::make_unique<Locker>(scratch.file("caici.mdb"));
    ASSERT_TRUE(locker->locked());
    // The lambda captures by reference, so the thread must finish before locker goes out of scope.
    std::thread letgo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        locker->release();
    });
    // The 200 ms lock ends within the default wait, so the query gets through instead of failing
    // as locked.
    EXPECT_NE(store.runquery("select * from ciyu"), 0);
    // Joining here keeps the thread from outliving the scratch folder and the locker.
    letgo.join();
}

} // namespace
} // namespace vantrel
