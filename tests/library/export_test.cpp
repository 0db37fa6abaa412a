// The word export: the file's bytes, a file that cannot be written, and the round trip through
// the import on both engines (SQLite, and ODBC through the SQLite ODBC driver).
#include "library/export.h"
#include "library/importlines.h"
#include "library/wordfile.h"
#include "store/engine.h"
#include "store/librarymaker.h"
#include "store/themetable.h"
#include "tests/store/sqliteodbc.h"
#include "tests/support/scratch.h"
#include "tests/support/world.h"
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using testing::directsql;
using testing::readbytes;
using testing::Scratch;
using testing::World;

// Converts the UTF-8 pairs to ExportWords, keeping the given order; an empty theme means the word
// has none.
std::vector<ExportWord>
exportlist(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<ExportWord> words;
    for (const auto& [word, theme] : list) {
        words.push_back({fromutf8(word), fromutf8(theme)});
    }
    return words;
}

TEST(Export, ThemeBlocksInUtf8WithItsMarkAndCrLf) {
    const auto words = exportlist({{"猫", "动物"},
                                   {"桌子", ""},
                                   {"苹果", "水果"},
                                   {"狗", "动物"},
                                   {"#1", ""},
                                   {"a\r\nb", "动物"},
                                   {"一二三四五", "水果"}});
    ExportCounts counts;
    // The expected text starts with the UTF-8 mark, then gives the unthemed word, then one "#
    // theme" block per theme, with the words in input order. "#1" and the word holding CR LF are
    // absent, and the counts say 2 were left out of 7 words; the count of 1 for too long holds
    // even though all five words are written.
    EXPECT_EQ(exporttext(words, counts), "\xEF\xBB\xBF"
                                         "桌子\r\n"
                                         "# 动物\r\n猫\r\n狗\r\n"
                                         "# 水果\r\n苹果\r\n一二三四五\r\n");
    EXPECT_EQ(counts.written, 5);
    EXPECT_EQ(counts.leftout, 2);
    EXPECT_EQ(counts.toolong, 1);
}

// A path as the transcript quotes it (a Windows path's backslashes doubled).
std::string quoted(const Text& path) {
    std::string out;
    for (const char c : toutf8(path)) {
        // Each backslash is doubled, so C:\a\b becomes C:\\a\\b; every other byte is kept as it
        // is.
        out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return out;
}

TEST(Export, AFileThatCannotBeWrittenIsToldWithItsPath) {
    World world;
    // The folder does not exist, so the write fails. The check below shows that the export creates
    // no folder.
    const Text path = world.gbkfile("没有的文件夹/词库.txt");
    const auto words = exportlist({{"猫", "动物"}});
    EXPECT_FALSE(exportwords(world.program, path, words));
    EXPECT_EQ(world.take(),
              "messagebox \"无法写入文件：" + quoted(path) + "\" \"警告\" OK stop -> OK\n");
    EXPECT_FALSE(std::filesystem::exists(world.file("没有的文件夹")));

    // An existing file is replaced whole.
    std::ofstream(world.file("词库.txt")) << "old";
    EXPECT_TRUE(exportwords(world.program, world.gbkfile("词库.txt"), words));
    EXPECT_EQ(readbytes(world.file("词库.txt").string()), "\xEF\xBB\xBF# 动物\r\n猫\r\n");
    EXPECT_EQ(world.take(), "messagebox \"已导出1个词语到" + quoted(world.gbkfile("词库.txt")) +
                                "\" \"提示\" OK information -> OK\n");
}

enum class Engine { sqlite, odbc };

// SQLite opens the file by its program path, and ODBC through a driver connection string. Both are
// given 15s.
std::unique_ptr<store::Database> opendb(Engine engine, Scratch& scratch, const std::string& name) {
    if (engine == Engine::sqlite) {
        return store::opensqlite(scratch.programpath(name), 15s);
    }
    return store::openodbc(testing::sqlitestring(scratch.file(name)), 15s);
}

// The words with their themes, as another program reads the file, by word.
std::vector<std::string> themedwords(const std::string& file) {
    // The file is read directly, with an empty theme for an unthemed word and the rows sorted by
    // word. Two libraries therefore compare equal whatever IDs they use.
    return directsql(file, "select c.词语,ifnull(z.主题,'') from ciyu c left join zhuti z on "
                           "z.ID=c.ID order by c.词语");
}

class RoundTrip : public ::testing::TestWithParam<Engine> {};

// Words and themes read through the engine, exported, and imported through the same engine
// into an empty library by the import's line rules: the same words with the same themes.
TEST_P(RoundTrip, AnEmptyLibraryGetsTheSameWordsAndThemes) {
    Scratch scratch;
    if (GetParam() == Engine::odbc) {
        // The ODBC run is skipped where the SQLite ODBC driver is missing.
        SKIP_WITHOUT_SQLITE_DRIVER(scratch.file("from.mdb"));
    }
    std::string error;
    ASSERT_TRUE(makethemedlibrary(scratch.file("from.mdb"),
                                  std::vector<ListedWord>{{"猫", "动物"},
                                                          {"it's", ""},
                                                          {"苹果", "水果"},
                                                          {"a b", "成 语"},
                                                          {"狗", "动物"},
                                                          {"桌子", ""}},
                                  error))
        << error;
    testing::makelib(scratch.file("to.mdb"));

    const auto from = opendb(GetParam(), scratch, "from.mdb");
    ASSERT_TRUE(from);
    const auto listed = from->query("select * from ciyu order by ID");
    const auto themes = store::readthemes(*from);
    ASSERT_TRUE(listed && themes);
    // The theme-to-IDs map is turned around into one keyed by ID. emplace keeps the first theme if
    // an ID is listed under two themes.
    std::map<std::int32_t, Text> byid;
    for (const auto& [theme, ids] : *themes) {
        for (const std::int32_t id : ids) {
            byid.emplace(id, theme);
        }
    }
    std::vector<ExportWord> words;
    for (std::size_t row = 0; row < listed->rows(); ++row) {
        const std::int32_t id = *store::integerof(*listed, row, listed->find("ID"));
        words.push_back(
            {listed->text(row, listed->find("词语"_t)), byid.contains(id) ? byid.at(id) : Text()});
    }
    ExportCounts counts;
    std::istringstream file(exporttext(words, counts));

    const auto to = opendb(GetParam(), scratch, "to.mdb");
    ASSERT_TRUE(to);
    store::Failure failure = store::Failure::none;
    auto import = to->beginimport(failure);
    ASSERT_TRUE(import);
    store::ThemeTable table = store::themetable(*to);
    WordLines lines(file, themelinelength);
    ImportLine line;
    Text theme;
    while (lines.next(line)) {
        if (isthemeline(line)) {
            // A theme line sets the theme for the words after it. A theme line that yields nothing
            // keeps the previous theme.
            theme = themeline(line).value_or(theme);
        } else if (line.length < 10 && !import->holds(line.text)) {
            ASSERT_TRUE(store::addthemed(*to, *import, table, line.text,
                                         realtext(static_cast<double>(line.length) / 2), theme,
                                         failure));
        }
    }
    // The comparison reads the files from outside the engine, so the import is committed before
    // it.
    ASSERT_TRUE(import->commit());
    EXPECT_EQ(themedwords(scratch.file("to.mdb")), themedwords(scratch.file("from.mdb")));
}

INSTANTIATE_TEST_SUITE_P(Engines, RoundTrip, ::testing::Values(Engine::sqlite, Engine::odbc),
                         [](const auto& info) {
                             // These names become the test instances' suffixes.
                             return info.param == Engine::sqlite ? "Sqlite" : "Odbc";
                         });

} // namespace
} // namespace vantrel
