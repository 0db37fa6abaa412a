// The words' themes: the table on both engines (SQLite, and ODBC through the SQLite ODBC
// driver), and the store's theme operations on real library files, with the libraries whose
// zhuti is missing, foreign or damaged.
#include "store/engine.h"
#include "store/librarymaker.h"
#include "store/themes.h"
#include "store/themetable.h"
#include "tests/store/sqliteodbc.h"
#include "tests/support/scratch.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using store::Database;
using store::ThemeTable;
using testing::databasebytes;
using testing::directsql;
using testing::makelib;
using testing::readbytes;
using testing::Scratch;
using testing::writebytes;

using Themes = std::vector<std::pair<std::int32_t, std::string>>;

// Every themed row by ascending ID.
Themes utf8(const std::optional<std::vector<store::ThemeRows>>& rows) {
    Themes out;
    EXPECT_TRUE(rows);
    if (rows) {
        for (const auto& [theme, ids] : *rows) {
            for (const std::int32_t id : ids) {
                out.emplace_back(id, toutf8(theme));
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Text> range(std::initializer_list<const char*> names) {
    std::vector<Text> out;
    for (const char* name : names) {
        out.push_back(fromutf8(name));
    }
    return out;
}

std::string ciyuschema(const std::string& file) {
    return directsql(file, "select sql from sqlite_master where name='ciyu'").at(0);
}

enum class Engine { sqlite, odbc };

class ThemeTableOn : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        makelib(file, {"猫", "狗", "苹果"});
        if (GetParam() == Engine::sqlite) {
            db = store::opensqlite(scratch.programpath("caici.mdb"), 15s);
        } else {
            SKIP_WITHOUT_SQLITE_DRIVER(file);
            db = store::openodbc(testing::sqlitestring(file), 15s);
        }
        ASSERT_TRUE(db);
    }

    // Writes the themes in one committed change.
    void write(std::initializer_list<std::pair<std::int32_t, const char*>> themes) {
        store::Transaction change(*db);
        ASSERT_TRUE(change.begun());
        ThemeTable table = store::themetable(*db);
        for (const auto& [id, theme] : themes) {
            ASSERT_TRUE(store::writetheme(*db, table, id, fromutf8(theme)));
        }
        ASSERT_TRUE(change.commit());
    }

    Scratch scratch;
    std::string file = scratch.file("caici.mdb");
    std::unique_ptr<Database> db;
};

TEST_P(ThemeTableOn, MadeByTheFirstThemeAndReadByIdThemeAndRange) {
    const std::string schema = ciyuschema(file);
    EXPECT_EQ(store::themetable(*db), ThemeTable::missing);
    write({{1, "动物"}, {2, "动物"}, {3, "it's"}});
    EXPECT_EQ(store::themetable(*db), ThemeTable::ours);
    EXPECT_EQ(ciyuschema(file), schema);
    directsql(file, "insert into ciyu(词语,字数) values('桌子','2')");

    EXPECT_EQ(utf8(store::readthemes(*db)), (Themes{{1, "动物"}, {2, "动物"}, {3, "it's"}}));
    const auto counts = store::countthemes(*db);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->size(), 2u);
    EXPECT_EQ(store::themedids(*db, range({"动物"})), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(store::themedids(*db, range({"it's", ""})), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(store::themedids(*db, range({})), std::vector<std::int32_t>{});

    // A theme replaced, and one taken away.
    write({{1, "宠物"}, {2, ""}});
    EXPECT_EQ(utf8(store::readthemes(*db)), (Themes{{1, "宠物"}, {3, "it's"}}));
    EXPECT_EQ(store::themedids(*db, range({""})), (std::vector<std::int32_t>{2, 4}));
}

TEST_P(ThemeTableOn, EveryThemedRowIsReadWhateverItsThemesAre) {
    // Many themes (one a word, read row by row), a name that GBK cannot hold (changed by the
    // engine's conversion, so not found again by its converted name), NULL and empty themes
    // (none), and a theme left by a deleted word (read all the same).
    std::string words = "insert into ciyu(词语,字数) values";
    for (int n = 4; n <= 80; ++n) {
        words += (n == 4 ? "('w" : ",('w") + std::to_string(n) + "','1')";
    }
    directsql(file, words);
    write({{1, "动物"}});
    std::string many = "insert into zhuti(ID,主题) values";
    Themes expected{{1, "动物"}};
    for (int n = 2; n <= 80; ++n) {
        many += (n == 2 ? "(" : ",(") + std::to_string(n) + ",'t" + std::to_string(n) + "')";
        expected.emplace_back(n, "t" + std::to_string(n));
    }
    directsql(file, many);
    EXPECT_EQ(utf8(store::readthemes(*db)), expected);

    directsql(file, "delete from zhuti where ID>3; insert into zhuti(ID,主题) values"
                    "(4,'🐱'),(5,NULL),(6,''),(90,'动物')");
    const Themes read = utf8(store::readthemes(*db));
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[0], (std::pair<std::int32_t, std::string>{1, "动物"}));
    EXPECT_EQ(read[1], (std::pair<std::int32_t, std::string>{2, "t2"}));
    EXPECT_EQ(read[2], (std::pair<std::int32_t, std::string>{3, "t3"}));
    EXPECT_EQ(read[3].first, 4);
    EXPECT_FALSE(read[3].second.empty());
    EXPECT_EQ(read[4], (std::pair<std::int32_t, std::string>{90, "动物"}));
}

TEST_P(ThemeTableOn, ThemesOfDeletedWordsCountForNothingAndAreDropped) {
    write({{1, "动物"}, {2, "动物"}});
    // Another program deletes a word and leaves its theme.
    directsql(file, "delete from ciyu where ID=1");
    const auto counts = store::countthemes(*db);
    ASSERT_TRUE(counts);
    ASSERT_EQ(counts->size(), 1u);
    EXPECT_EQ(counts->front().second, 1);
    EXPECT_EQ(store::themedids(*db, range({"动物"})), std::vector<std::int32_t>{2});
    ASSERT_TRUE(store::dropstrays(*db, ThemeTable::ours));
    EXPECT_EQ(utf8(store::readthemes(*db)), (Themes{{2, "动物"}}));
}

TEST_P(ThemeTableOn, AChangeNotCommittedLeavesNothing) {
    const std::string before = readbytes(file);
    {
        store::Transaction change(*db);
        ASSERT_TRUE(change.begun());
        ThemeTable table = ThemeTable::missing;
        ASSERT_TRUE(db->execute("delete from ciyu where id=1"));
        ASSERT_TRUE(store::writetheme(*db, table, 2, "动物"_t));
    }
    EXPECT_EQ(store::themetable(*db), ThemeTable::missing);
    EXPECT_EQ(directsql(file, "select count(*) from ciyu"), std::vector<std::string>{"3"});
    EXPECT_EQ(readbytes(file), before);
}

TEST_P(ThemeTableOn, ImportGivesNewWordsTheirThemesInItsTransaction) {
    store::Failure failure = store::Failure::none;
    auto import = db->beginimport(failure);
    ASSERT_TRUE(import);
    ThemeTable table = store::themetable(*db);
    const auto add = [&](const char* word, const char* theme) {
        const auto row =
            store::addthemed(*db, *import, table, fromutf8(word), "1", fromutf8(theme), failure);
        EXPECT_TRUE(row) << word;
        EXPECT_EQ(failure, store::Failure::none);
    };
    add("鸟", "动物");
    add("梨", "");
    add("桃", "水果");
    ASSERT_TRUE(import->commit());
    import.reset();
    EXPECT_EQ(utf8(store::readthemes(*db)), (Themes{{4, "动物"}, {6, "水果"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ThemeTableOn, ::testing::Values(Engine::sqlite, Engine::odbc),
                         [](const auto& info) {
                             return info.param == Engine::sqlite ? "Sqlite" : "Odbc";
                         });

// The store's theme operations, on the SQLite engine.
class ThemeStoreTest : public ::testing::Test {
  protected:
    void open(const std::vector<std::string>& words = {"猫", "狗", "苹果"}) {
        makelib(file, words);
        ASSERT_TRUE(store.openstore(scratch.programpath("caici.mdb")));
    }
    // The library's words with their themes, as another program reads the file.
    std::vector<std::string> library() {
        return directsql(file, "select c.ID,c.词语,ifnull(z.主题,'-') from ciyu c left join "
                               "zhuti z on z.ID=c.ID order by c.ID");
    }

    Scratch scratch;
    std::string file = scratch.file("caici.mdb");
    WordStore store;
    ThemeStore themes{store};
};

TEST(WordThemes, FindEveryWordsThemeWhereverItsIdLies) {
    // IDs close together (a table by ID), and far apart or negative (a search).
    const std::vector<std::vector<std::int32_t>> cases{
        {3, 1, 2, 7},
        {1, 2000000000, -5, INT32_MIN, INT32_MAX},
    };
    for (const auto& animals : cases) {
        const WordThemes themes({{"动物"_t, animals}, {"水果"_t, {4, 6}}});
        for (const std::int32_t id : animals) {
            EXPECT_EQ(themes.of(id), "动物"_t) << id;
        }
        EXPECT_EQ(themes.of(4), "水果"_t);
        EXPECT_EQ(themes.of(6), "水果"_t);
        for (const std::int32_t none : {0, 5, 8, -4, 1999999999}) {
            EXPECT_EQ(themes.of(none), "") << none;
        }
        // The same name is the same object, as the list's column needs it.
        EXPECT_EQ(&themes.of(4), &themes.of(6));
    }
    EXPECT_TRUE(WordThemes({{"动物"_t, {}}}).empty());
    EXPECT_EQ(WordThemes().of(1), "");
}

TEST_F(ThemeStoreTest, WithoutTheTableEveryWordIsUnthemedAndNothingIsMade) {
    open();
    const std::string before = readbytes(file);
    const auto summary = themes.summary();
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->themes.empty());
    EXPECT_EQ(summary->unthemed, 3);
    EXPECT_TRUE(themes.wordthemes().empty());
    EXPECT_EQ(themes.rangeids(range({""})), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(themes.rangeids(range({"动物"})), std::vector<std::int32_t>{});
    // No word 9: no theme, and no table for it.
    EXPECT_FALSE(themes.settheme(9, "动物"_t));
    EXPECT_EQ(readbytes(file), before);
}

TEST_F(ThemeStoreTest, WordsAndTheirThemesChangeTogether) {
    open();
    const std::int32_t handle = store.runquery("select * from ciyu");
    ASSERT_TRUE(themes.settheme(1, "动物"_t));
    ASSERT_TRUE(themes.settheme(2, "动物"_t));
    // The window's list result is left as it was.
    EXPECT_EQ(store.rowcount(handle), 3);

    const std::int32_t added = themes.addword("梨"_t, "1", "水果"_t);
    EXPECT_EQ(added, 4);
    EXPECT_TRUE(themes.updateword(2, "小狗"_t, "2", ""));
    EXPECT_TRUE(themes.updateword(3, "苹果"_t, "2", "水果"_t));
    EXPECT_EQ(library(),
              (std::vector<std::string>{"1|猫|动物", "2|小狗|-", "3|苹果|水果", "4|梨|水果"}));
    const WordThemes byid = themes.wordthemes();
    EXPECT_EQ(toutf8(byid.of(3)), "水果");
    EXPECT_EQ(byid.of(2), "");
    const auto summary = themes.summary();
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->themes.size(), 2u);
    EXPECT_EQ(summary->themes[0].theme, "动物"_t); // GBK order: dong before shui
    EXPECT_EQ(summary->themes[1].words, 2);
    EXPECT_EQ(summary->unthemed, 1);

    EXPECT_TRUE(themes.deleteword(4));
    EXPECT_EQ(directsql(file, "select ID from zhuti order by ID"),
              (std::vector<std::string>{"1", "3"}));
    EXPECT_FALSE(themes.updateword(4, "梨"_t, "1", "水果"_t)); // gone: nothing written
    EXPECT_TRUE(themes.clearwords());
    EXPECT_EQ(directsql(file, "select (select count(*) from ciyu)+(select count(*) from zhuti)"),
              std::vector<std::string>{"0"});
}

// A library made by another program, whose IDs are used again after the last word goes: a
// theme left by a deleted word is not given to the new word that gets its ID.
TEST_F(ThemeStoreTest, ANewWordFindsNoThemeLeftUnderItsId) {
    writebytes(file,
               databasebytes("create table ciyu(ID INTEGER PRIMARY KEY, 词语 TEXT, 字数 TEXT);"
                             "insert into ciyu values(1,'猫','1');"
                             "create table zhuti(ID INTEGER PRIMARY KEY, 主题 VARCHAR(10));"
                             "insert into zhuti values(2,'动物');"));
    ASSERT_TRUE(store.openstore(scratch.programpath("caici.mdb")));
    EXPECT_EQ(themes.addword("桌子"_t, "2", ""), 2);
    EXPECT_EQ(library(), (std::vector<std::string>{"1|猫|-", "2|桌子|-"}));
}

TEST_F(ThemeStoreTest, AForeignTableIsReadAsNoThemesAndNeverWritten) {
    writebytes(file, databasebytes("create table ciyu(ID INTEGER PRIMARY KEY AUTOINCREMENT, 词语 "
                                   "TEXT, 字数 TEXT);"
                                   "insert into ciyu(词语,字数) values('猫','1');"
                                   "create table zhuti(name TEXT, colour TEXT);"
                                   "insert into zhuti values('a','b');"));
    ASSERT_TRUE(store.openstore(scratch.programpath("caici.mdb")));
    const std::string before = readbytes(file);
    EXPECT_TRUE(themes.wordthemes().empty());
    EXPECT_EQ(themes.summary()->unthemed, 1);
    EXPECT_EQ(themes.rangeids(range({"", "动物"})), std::vector<std::int32_t>{1});
    EXPECT_FALSE(themes.settheme(1, "动物"_t));
    EXPECT_EQ(themes.addword("狗"_t, "1", "动物"_t), 0);
    EXPECT_EQ(store.fault(), StoreFault::none);
    EXPECT_EQ(readbytes(file), before);
    // Without themes the words change as in any library; the table stays as it was.
    EXPECT_EQ(themes.addword("狗"_t, "1", ""), 2);
    EXPECT_TRUE(themes.deleteword(1));
    EXPECT_TRUE(themes.clearwords());
    EXPECT_EQ(directsql(file, "select * from zhuti"), std::vector<std::string>{"a|b"});
}

// Overwrites the first page of the table's own b-tree with garbage.
void damagetable(const std::string& file, const std::string& table) {
    const int page = std::stoi(
        directsql(file, "select rootpage from sqlite_master where name='" + table + "'").at(0));
    const int size = std::stoi(directsql(file, "pragma page_size").at(0));
    std::string bytes = readbytes(file);
    const std::string garbage = testing::randombytes();
    bytes.replace(static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(size),
                  static_cast<std::size_t>(size),
                  garbage.substr(0, static_cast<std::size_t>(size)));
    writebytes(file, bytes);
}

TEST_F(ThemeStoreTest, ADamagedTableIsReadAsNoThemesAndNeverWritten) {
    std::vector<ListedWord> words;
    for (int i = 0; i < 2000; ++i) {
        words.push_back({"词" + std::to_string(i), i % 2 ? "动物" : "水果"});
    }
    std::string error;
    ASSERT_TRUE(makethemedlibrary(file, words, error)) << error;
    damagetable(file, "zhuti");
    ASSERT_TRUE(store.openstore(scratch.programpath("caici.mdb")));
    const std::string before = readbytes(file);

    // The game still plays: every word is without a theme.
    const auto all = themes.rangeids(range({""}));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 2000u);
    EXPECT_EQ(store.fault(), StoreFault::none);
    EXPECT_TRUE(themes.wordthemes().empty());

    // A theme cannot be kept: refused, as in a library whose zhuti is some other table.
    EXPECT_FALSE(themes.settheme(1, "动物"_t));
    EXPECT_EQ(themes.addword("鸟"_t, "1", "动物"_t), 0);
    EXPECT_EQ(readbytes(file), before);
    // The words change as without themes; the damaged table is left as it is.
    EXPECT_TRUE(themes.deleteword(1));
    EXPECT_EQ(store.fault(), StoreFault::none);
    EXPECT_EQ(directsql(file, "select count(*) from ciyu"), std::vector<std::string>{"1999"});
    // So does an import: its words come without their themes.
    ImportFailure failure = ImportFailure::none;
    auto import = store.beginimport(failure);
    ASSERT_TRUE(import);
    EXPECT_FALSE(import->keepsthemes());
    EXPECT_NE(import->add("鸟"_t, "1", "动物"_t), 0);
    EXPECT_TRUE(import->commit());
    EXPECT_EQ(directsql(file, "select count(*) from ciyu"), std::vector<std::string>{"2000"});
}

TEST(ThemeName, AsStored) {
    struct Case {
        const char* typed;
        std::optional<const char*> stored;
    };
    const Case cases[] = {
        {"动物", "动物"},
        {"  动物\t", "动物"},
        {"\xe3\x80\x80动物\xe3\x80\x80", "动物"}, // ideographic spaces
        {"", ""},
        {"   ", ""},
        {"未分类", ""},
        {"一二三四五六七八九十", "一二三四五六七八九十"},
        {"一二三四五六七八九十a", std::nullopt},
        {"abcdefghij", "abcdefghij"},
        {"动\n物", std::nullopt},
        {"a b", "a b"},
    };
    for (const Case& c : cases) {
        const std::optional<Text> name = themename(fromutf8(c.typed));
        ASSERT_EQ(name.has_value(), c.stored.has_value()) << c.typed;
        if (name) {
            EXPECT_EQ(toutf8(*name), *c.stored) << c.typed;
        }
    }
    // A character whose second byte is that of the ideographic space's is no blank.
    EXPECT_EQ(themename("\xb0\xa1"), Text("\xb0\xa1"));
}

} // namespace
} // namespace vantrel
