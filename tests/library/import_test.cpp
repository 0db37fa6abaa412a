// The word import on the headless kit: real import files, a real caici.mdb.
#include "store/librarymaker.h"
#include "tests/support/fulldisk.h"
#include "tests/support/scratch.h"
#include "tests/support/world.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vantrel {
namespace {

using testing::directsql;
using testing::World;

class Import : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(makelibrary(pathtoutf8(world.file("caici.mdb")),
                                std::vector<std::string>{"苹果"}, error))
            << error;
    }

    // Writes the import file (bytes as given) and returns its program path.
    Text importfile(const std::string& bytes, const std::string& name = "words.txt") {
        std::ofstream(world.file(name), std::ios::binary) << bytes;
        return world.gbkfile(name);
    }

    int open(std::function<void(HeadlessWindow&)> body) {
        world.then([](World& w) { w.kit.find("main")->press("标签2"); });
        world.then([body](World& w) {
            w.take();
            body(*w.kit.find("library"));
        });
        return world.run();
    }

    // Chooses the file with 打开 and imports it with 导入.
    void run(HeadlessWindow& w, const Text& path) {
        world.kit.queuefile(path);
        w.click("打开");
        EXPECT_EQ(w.text("标签2"), path);
        EXPECT_EQ(world.program.state().importpath, path);
        w.click("daoru");
        EXPECT_EQ(w.text("标签2"), "");
        EXPECT_EQ(world.program.state().importpath, "");
    }

    World world;
};

// The import's summary as the transcript shows it (UTF-8, line breaks as \n).
std::string summary(const std::string& text) {
    return "messagebox \"" + text + "\" \"提示\" OK information -> OK\n";
}

std::vector<std::string> rows(const HeadlessWindow& window) {
    std::vector<std::string> out;
    const Rows& list = window.rows("xinxi");
    for (std::size_t row = 0; row < list.size(); ++row) {
        out.push_back(toutf8(Text(list.cell(row, 0)) + "|" + Text(list.cell(row, 1)) + "|" +
                             Text(list.cell(row, 2))));
    }
    return out;
}

TEST_F(Import, ShortLinesAreAddedOnceLongOnesSkipped) {
    const std::string file = fromutf8("香蕉\r\n苹果\r\n长颈鹿\r\n孔雀开屏\r\n一二三四五\r\n") +
                             fromutf8("四个汉字") + "x\r\n" + "abcdefghi\r\nabcdefghij\r\n" +
                             fromutf8("香蕉") + "\r\n" + "tail \n";
    open([&](HeadlessWindow& w) {
        run(w, importfile(file));
        EXPECT_EQ(rows(w),
                  (std::vector<std::string>{"7|tail |2.5", "6|abcdefghi|4.5", "5|四个汉字x|4.5",
                                            "4|孔雀开屏|4", "3|长颈鹿|3", "2|香蕉|2", "1|苹果|2"}));
        EXPECT_EQ(toutf8(w.text("tiaoshu")), "目前有7条词语");
        // The last line was stored: the list query and its count stay.
        EXPECT_EQ(world.program.state().wordcount, 7);
        // Only the summary: the words stored, those held, the lines skipped.
        EXPECT_EQ(world.take(),
                  summary("导入完成，新增6个词语。\\n未分类：6个\\n词库已有的词语：2个，"
                          "未改动\\n超过4个字或无法识别的行：2行，已跳过"));
    });
}

// Theme lines give their theme to the words after them; a word the library holds keeps its
// own; "#" alone ends the theme and a "#" line too long for a theme is a comment.
TEST_F(Import, ThemeLinesGiveTheWordsAfterThemTheirTheme) {
    const std::string file =
        fromutf8("# 动物\r\n猫\r\n苹果\r\n#\r\n桌子\r\n#  水果 \n梨\r\n"
                 "# 这一行是说明而不是主题的名字\r\n桃\r\n猫\r\n#未分类\r\n椅子\r\n");
    directsql(pathtoutf8(world.file("caici.mdb")),
              "create table zhuti(ID INTEGER PRIMARY KEY, 主题 VARCHAR(10));"
              "insert into zhuti values(1,'水果')");
    open([&](HeadlessWindow& w) {
        run(w, importfile(file));
        EXPECT_EQ(world.take(),
                  summary("导入完成，新增5个词语。\\n动物：1个\\n水果：2个\\n未分类：2个"
                          "\\n词库已有的词语：2个，未改动"));
    });
    EXPECT_EQ(directsql(pathtoutf8(world.file("caici.mdb")),
                        "select c.词语,ifnull(z.主题,'-') from ciyu c left join zhuti z on "
                        "z.ID=c.ID order by c.ID"),
              (std::vector<std::string>{"苹果|水果", "猫|动物", "桌子|-", "梨|水果", "桃|水果",
                                        "椅子|-"}));
}

// A zhuti of some other program's takes no themes: the words are stored without them, and
// the summary says so.
TEST_F(Import, WhereThemesCannotBeKeptTheWordsComeWithoutThem) {
    directsql(pathtoutf8(world.file("caici.mdb")), "create table zhuti(name TEXT)");
    open([&](HeadlessWindow& w) {
        run(w, importfile(fromutf8("# 动物\r\n猫\r\n")));
        EXPECT_EQ(world.take(),
                  summary("导入完成，新增1个词语。\\n未分类：1个\\n词库的主题表无法使用，"
                          "这些词语没有归入主题"));
    });
    EXPECT_EQ(directsql(pathtoutf8(world.file("caici.mdb")), "select count(*) from ciyu"),
              std::vector<std::string>{"2"});
}

TEST_F(Import, LineFeedsAndCarriageReturnsGiveTheSameWords) {
    open([&](HeadlessWindow& w) {
        run(w, importfile("a\nb\n"));
        run(w, importfile("a\r\nb\r\nc\rd\r\n", "crlf.txt"));
        EXPECT_EQ(rows(w),
                  (std::vector<std::string>{"4|c\rd|1.5", "3|b|0.5", "2|a|0.5", "1|苹果|2"}));
    });
}

TEST_F(Import, EmptyLineIsAnEmptyWordOnce) {
    open([&](HeadlessWindow& w) {
        run(w, importfile("\r\n\n"));
        EXPECT_EQ(rows(w), (std::vector<std::string>{"2||0", "1|苹果|2"}));
        // The last line was a duplicate: its check and its count stay.
        EXPECT_EQ(world.program.state().wordcount, 1);
    });
}

TEST_F(Import, AfterAStoredWordTheBoxesAreEmptied) {
    open([&](HeadlessWindow& w) {
        w.type("ciyu", "x");
        run(w, importfile(fromutf8("苹果\n")));
        EXPECT_EQ(w.text("ciyu"), "x"); // nothing stored: left alone
        run(w, importfile("y\n"));
        EXPECT_EQ(w.text("ciyu"), "");
        EXPECT_EQ(w.text("zishu"), "");
    });
}

TEST_F(Import, WithoutAChosenFileNothingHappens) {
    open([&](HeadlessWindow& w) {
        const int repaints = w.repaints();
        w.click("daoru");
        EXPECT_EQ(rows(w), std::vector<std::string>{"1|苹果|2"});
        EXPECT_EQ(w.text("标签2"), "");
        EXPECT_EQ(w.repaints(), repaints);
        // A second 导入 after an import imports nothing.
        run(w, importfile(fromutf8("梨\n")));
        w.click("daoru");
        EXPECT_EQ(rows(w).size(), 2u);
    });
}

TEST_F(Import, CancellingTheDialogKeepsTheFirstChoice) {
    open([&](HeadlessWindow& w) {
        const Text path = importfile(fromutf8("梨\n"));
        world.kit.queuefile(path);
        w.click("打开");
        world.kit.queuefile(std::nullopt);
        w.click("打开");
        EXPECT_EQ(w.text("标签2"), path);
        EXPECT_EQ(world.program.state().importpath, path);
    });
}

TEST_F(Import, MissingFileEmptiesTheLabel) {
    open([&](HeadlessWindow& w) {
        world.kit.queuefile(world.gbkfile("gone.txt"));
        w.click("打开");
        w.click("daoru");
        EXPECT_EQ(w.text("标签2"), "");
        EXPECT_EQ(rows(w).size(), 1u);
    });
}

TEST_F(Import, ReadOnlyFileImports) {
    const Text path = importfile(fromutf8("梨\n"));
    std::filesystem::permissions(world.file("words.txt"), std::filesystem::perms::owner_read);
    open([&](HeadlessWindow& w) {
        run(w, path);
        EXPECT_EQ(rows(w).size(), 2u);
    });
    std::filesystem::permissions(world.file("words.txt"), std::filesystem::perms::owner_all);
}

TEST_F(Import, NulAndCtrlZ) {
    open([&](HeadlessWindow& w) {
        using namespace std::string_literals;
        run(w, importfile("a\0b\nc\x1a"
                          "d\ne\n"s));
        EXPECT_EQ(rows(w), (std::vector<std::string>{"3|c|0.5", "2|ab|1", "1|苹果|2"}));
    });
}

TEST_F(Import, Utf8AndUtf16FilesGiveTheirWords) {
    // 苹果 is stored already; five characters are too long; 😀 has no GBK code.
    const std::string words = "梨子\r\n苹果\r\n一二三四五\r\n😀\r\nok\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char16_t unit : std::u16string(u"梨子\r\n苹果\r\n猕猴桃\n")) {
        utf16 += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    }
    open([&](HeadlessWindow& w) {
        run(w, importfile(words));
        EXPECT_EQ(rows(w), (std::vector<std::string>{"3|ok|1", "2|梨子|2", "1|苹果|2"}));
        // The same words through the other encodings are the same words: duplicates.
        run(w, importfile("\xEF\xBB\xBF" + words, "marked.txt"));
        run(w, importfile(utf16, "utf16.txt"));
        EXPECT_EQ(rows(w),
                  (std::vector<std::string>{"4|猕猴桃|3", "3|ok|1", "2|梨子|2", "1|苹果|2"}));
        const std::string told = world.take();
        EXPECT_NE(told.find("导入完成，没有新增词语。\\n词库已有的词语：3个"), std::string::npos)
            << told;
    });
}

TEST_F(Import, AFileNotUtf8ThroughoutIsStoredAsItsBytes) {
    // 0xFF 0xFF is neither UTF-8 nor GBK, so the file is taken as GBK: 苹果 in UTF-8 is six
    // bytes, 3 "characters" by the GBK count.
    const std::string utf8 = "苹果";
    const std::string invalid = "\xff\xff"
                                "a";
    open([&](HeadlessWindow& w) {
        run(w, importfile(utf8 + "\n" + invalid + "\n"));
        const auto& list = w.rows("xinxi");
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list.cell(0, 1), invalid);
        EXPECT_EQ(list.cell(0, 2), "1.5");
        EXPECT_EQ(list.cell(1, 1), utf8);
        EXPECT_EQ(list.cell(1, 2), "3");
        // Stored exactly: a second import finds both as duplicates.
        run(w, importfile(utf8 + "\n" + invalid + "\n", "again.txt"));
        EXPECT_EQ(w.rows("xinxi").size(), 3u);
    });
}

// The library's rows as another program reads them, oldest first.
std::vector<std::string> stored(World& world) {
    return directsql(world.file("caici.mdb").string(), "select * from ciyu order by ID");
}

TEST_F(Import, AfterASearchTheListBecomesTheWholeLibraryAndGrows) {
    std::string file;
    for (int n = 0; n < 30; ++n) {
        file += "w" + std::to_string(n) + "\n";
    }
    open([&](HeadlessWindow& w) {
        w.type("ciyu", "x");
        w.click("selectbtn");
        EXPECT_EQ(rows(w).size(), 0u);
        const int repaints = w.repaints();
        run(w, importfile(file));
        const std::vector<std::string> list = rows(w);
        ASSERT_EQ(list.size(), 31u);
        EXPECT_EQ(list.front(), "31|w29|1.5");
        EXPECT_EQ(list[29], "2|w0|1");
        EXPECT_EQ(list.back(), "1|苹果|2");
        EXPECT_EQ(toutf8(w.text("tiaoshu")), "目前有31条词语");
        // The clock stands still here: one frame after the first stored word, one at the end.
        EXPECT_EQ(w.repaints(), repaints + 2);
    });
}

// A library of another shape, made as another program would make it.
void makecustom(const std::filesystem::path& path, const std::string& sql) {
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(pathtoutf8(path).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

struct Comparison {
    const char* name;
    const char* table; // the ciyu table and its one stored word
    const char* line;  // the import file's first line
    bool added;
};

class ImportCompares : public Import, public ::testing::WithParamInterface<Comparison> {};

// The duplicate check finds a word exactly when "select * from ciyu where 词语='W'" would;
// a line the store rejects is not stored, and the import goes on with the next line.
TEST_P(ImportCompares, AsTheStoreDoes) {
    const Comparison& c = GetParam();
    makecustom(world.file("caici.mdb"), c.table);
    open([&](HeadlessWindow& w) {
        run(w, importfile(std::string(c.line) + "\nlast\n"));
        EXPECT_EQ(rows(w).size(), c.added ? 3u : 2u);
        EXPECT_EQ(rows(w).front().substr(rows(w).front().find('|')), "|last|2");
    });
    EXPECT_EQ(directsql(world.file("caici.mdb").string(), "select count(*) from ciyu"),
              std::vector<std::string>{c.added ? "3" : "2"});
}

constexpr const char* plain = "create table ciyu(ID INTEGER PRIMARY KEY AUTOINCREMENT, 词语 "
                              "TEXT%s, 字数 TEXT);";

std::string table(const char* column, const char* word) {
    char sql[512];
    std::snprintf(sql, sizeof sql, plain, column);
    return std::string(sql) + "insert into ciyu(词语,字数) values(" + word + ",'1');";
}

const std::vector<std::string>& tables() {
    static const std::vector<std::string> all = {
        table("", "'Apple'"),
        table(" COLLATE NOCASE", "'Apple'"),
        table(" COLLATE RTRIM", "'pear'"),
        table("", "'pear '"),
        table("", "x'70656172'"),
        table("", "NULL"),
        table(" CHECK(词语<>'')", "'Apple'"),
        "create table ciyu(ID INTEGER PRIMARY KEY, 词语 NUMERIC, 字数 TEXT);"
        "insert into ciyu(词语,字数) values('1.0','1');",
    };
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ImportCompares,
    ::testing::Values(Comparison{"ExactBytes", tables()[0].c_str(), "apple", true},
                      Comparison{"SameBytes", tables()[0].c_str(), "Apple", false},
                      Comparison{"NoCase", tables()[1].c_str(), "aPPLE", false},
                      Comparison{"RightTrim", tables()[2].c_str(), "pear  ", false},
                      Comparison{"TrailingBlankCounts", tables()[3].c_str(), "pear", true},
                      Comparison{"BlobIsNoText", tables()[4].c_str(), "pear", true},
                      Comparison{"NullIsNoEmptyWord", tables()[5].c_str(), "", true},
                      Comparison{"RejectedLine", tables()[6].c_str(), "", false},
                      Comparison{"NumericColumn", tables()[7].c_str(), "1", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program reads the library all through the import, so it cannot be written: the
// import ends with nothing of it stored, the list showing the library as it is, and a message.
TEST_F(Import, LockedLibraryIsLeftAsItWas) {
    const std::vector<std::string> before = stored(world);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(pathtoutf8(world.file("caici.mdb")).c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "begin; select count(*) from ciyu;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    world.program.storewait() = std::chrono::milliseconds(300);
    open([&](HeadlessWindow& w) {
        run(w, importfile(fromutf8("香蕉\n梨\n")));
        EXPECT_EQ(rows(w), std::vector<std::string>{"1|苹果|2"});
        EXPECT_EQ(toutf8(w.text("tiaoshu")), "目前有1条词语");
        EXPECT_EQ(world.take(), "messagebox \"词库正被其他程序使用，导入没有完成，词库保持原样。\" "
                                "\"警告\" OK stop -> OK\n");
    });
    sqlite3_exec(reader, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_EQ(stored(world), before);
}

TEST_F(Import, FullDiskRollsTheImportBack) {
    std::string file;
    for (int n = 0; n < 3000; ++n) {
        file += "word" + std::to_string(n) + "\n";
    }
    const Text path = importfile(file);
    const std::vector<std::string> before = stored(world);
    // Room for the rollback journal, not for the words.
    testing::FullDisk disk(32 * 1024);
    open([&](HeadlessWindow& w) {
        run(w, path);
        EXPECT_TRUE(disk.filled());
        EXPECT_EQ(rows(w), std::vector<std::string>{"1|苹果|2"});
        EXPECT_EQ(
            world.take(),
            "messagebox \"磁盘空间不足，导入没有完成，词库保持原样。\" \"警告\" OK stop -> OK\n");
    });
    EXPECT_EQ(stored(world), before);
    EXPECT_EQ(directsql(world.file("caici.mdb").string(), "pragma integrity_check"),
              std::vector<std::string>{"ok"});
}

#ifndef _WIN32 // the runner started and killed as a Linux process
// The runner killed in the middle of a large import: the file holds exactly the rows it held.
TEST(ImportKilled, LeavesTheLibraryAsItWas) {
    testing::Scratch scratch;
    testing::makelib(scratch.file("caici.mdb"), {"苹果", "香蕉"});
    {
        std::ofstream words(scratch.file("words.txt"), std::ios::binary);
        for (int n = 0; n < 400000; ++n) {
            words << "k" << n << "\r\n";
        }
    }
    testing::writebytes(scratch.file("import.vts"), "start\npress main.标签2\nfile \"words.txt\"\n"
                                                    "click library.打开\nclick library.daoru\n");
    const std::vector<std::string> before =
        directsql(scratch.file("caici.mdb"), "select * from ciyu order by ID");
    const pid_t runner = fork();
    if (runner == 0) {
        std::freopen("/dev/null", "w", stdout);
        (void)!chdir(scratch.folder().c_str());
        execl(VANTREL_SCRIPT, VANTREL_SCRIPT, "--dir", scratch.folder().c_str(),
              scratch.file("import.vts").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The rollback journal shows the import's transaction under way.
    const std::filesystem::path journal = scratch.file("caici.mdb-journal");
    for (int wait = 0; wait < 60000 && !std::filesystem::exists(journal); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(runner, SIGKILL);
    int status = 0;
    waitpid(runner, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the runner ended before it was killed";
    ASSERT_TRUE(std::filesystem::exists(journal));
    EXPECT_EQ(directsql(scratch.file("caici.mdb"), "select * from ciyu order by ID"), before);
    EXPECT_EQ(directsql(scratch.file("caici.mdb"), "pragma integrity_check"),
              std::vector<std::string>{"ok"});
}

#endif

} // namespace
} // namespace vantrel
