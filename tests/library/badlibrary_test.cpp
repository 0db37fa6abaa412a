// Library files that are damaged, some other program's, held by another program, or hold keys
// that are no numbers: what the library window and the game say, and that the file is never
// changed by them.
#include "library/library.h"
#include "tests/support/locker.h"
#include "tests/support/scratch.h"
#include "tests/support/world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace vantrel {
namespace {

using testing::Locker;
using testing::World;

const std::string damaged = "messagebox \"数据库已损坏或不是词库文件，无法使用。程序没有改动这个"
                            "文件。\" \"警告\" OK stop -> OK\n";
const std::string locked =
    "messagebox \"数据库正被其他程序使用，请稍后再试。\" \"警告\" OK stop -> OK\n";
#ifdef _WIN64
// The 64-bit program sends the host to the 32-bit one, which reaches every Windows' driver.
const std::string noaccessdriver =
    "messagebox \"数据库是Access文件，本机没有安装64位的Access驱动程序，无法使用。程序没有改动"
    "这个文件。\\n32位版 Vantrel（vantrel-3.0.0-win32）在所有Windows上都能打开Access词库，请改用"
    "它。\" \"警告\" OK stop -> OK\n";
#else
const std::string noaccessdriver = "messagebox \"数据库是Access文件，本机没有安装Access驱动程序，"
                                   "无法使用。程序没有改动这个文件。\" \"警告\" OK stop -> OK\n";
#endif

class Bad : public ::testing::Test {
  protected:
    Bad() { world.program.storewait() = std::chrono::milliseconds(300); }

    std::string library() const { return world.file("caici.mdb").string(); }
    void makewords(const std::vector<std::string>& words) { testing::makelib(library(), words); }
    HeadlessWindow& window(std::string_view name) { return *world.kit.find(name); }

    // Runs the program, opens the library window and then a one-minute game from the main
    // window, and gives what the two said.
    std::string openlibraryandgame() {
        std::string seen;
        world.then([&](World& w) {
            w.take();
            w.kit.find("main")->press("标签2");
            seen += w.take();
            window("main").choose("shijian", "1");
            window("main").press("标签3");
            seen += w.take();
        });
        EXPECT_EQ(world.run(), 0);
        return seen;
    }

    // The list as "ID|word|count" rows, UTF-8.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        const Rows& list = window("library").rows("xinxi");
        for (std::size_t row = 0; row < list.size(); ++row) {
            out.push_back(toutf8(Text(list.cell(row, 0)) + "|" + Text(list.cell(row, 1)) + "|" +
                                 Text(list.cell(row, 2))));
        }
        return out;
    }

    World world;
};

struct BadFile {
    const char* name;
    std::string bytes;
    std::string said = damaged;
};

class BadFiles : public Bad, public ::testing::WithParamInterface<BadFile> {};

// The library window and a game each say what is wrong instead of showing an empty library;
// neither changes a byte of the file nor leaves anything beside it.
TEST_P(BadFiles, AreSaidSoAndNeverChanged) {
    testing::writebytes(library(), GetParam().bytes);
    const std::string seen = openlibraryandgame();
    EXPECT_EQ(seen, GetParam().said + "window library closed\n" + GetParam().said +
                        "window game closed\n");
    EXPECT_EQ(testing::readbytes(library()), GetParam().bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world.dir_),
                            std::filesystem::directory_iterator()),
              3); // caici.mdb, the skin engine and the emptied record
    EXPECT_EQ(testing::readbytes(world.file("猜词记录.txt").string()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    ::testing::Values(BadFile{"ZeroBytes", ""}, BadFile{"RandomBytes", testing::randombytes()},
                      BadFile{"TextFile", "this is not a database, only some text\n"},
                      BadFile{"Truncated", testing::truncatedlibrary()},
                      BadFile{"NoTableCiyu", testing::foreigndatabase()},
                      // Where the tests run (Linux, Wine) no Access driver is installed.
                      BadFile{"AccessWithoutDriver", testing::jetfile(), noaccessdriver}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bad, LockedAtOpeningIsSaidSoAndNeverChanged) {
    makewords({"苹果"});
    const std::string before = testing::readbytes(library());
    Locker locker(library());
    ASSERT_TRUE(locker.locked());
    const std::string seen = openlibraryandgame();
    EXPECT_EQ(seen, locked + "window library closed\n" + locked + "window game closed\n");
    locker.release();
    EXPECT_EQ(testing::readbytes(library()), before);
}

// A lock that comes while the window is open, and lasts longer than the wait, is said so; the
// list and the boxes stay, and the same action works once the lock has gone.
TEST_F(Bad, LockedWhileTheLibraryIsOpen) {
    makewords({"苹果"});
    std::unique_ptr<Locker> locker;
    world.then([](World& w) { w.kit.find("main")->press("标签2"); });
    world.then([&](World& w) {
        HeadlessWindow& library = window("library");
        locker = std::make_unique<Locker>(this->library());
        ASSERT_TRUE(locker->locked());
        w.take();
        library.type("ciyu", "香蕉"_t);
        library.click("zengjiabtn");
        EXPECT_EQ(toutf8(library.text("ciyu")), "香蕉");
        library.select("xinxi", 0);
        library.click("updatebtn");
        library.click("selectbtn");
        w.kit.queueanswer(Answer::ok);
        library.click("shanchbtn");
        testing::writebytes(world.file("words.txt").string(), "梨\n桃\n");
        w.kit.queuefile(world.gbkfile("words.txt"));
        library.click("打开");
        library.click("daoru");
        // Said once: nothing is read for a library that cannot be used.
        EXPECT_EQ(w.take(), locked + locked + locked +
                                "messagebox \"确认删除\" \"警告\" OKCancel none -> OK\n" + locked +
                                locked);
        EXPECT_EQ(toutf8(library.text("标签2")), "");
        EXPECT_EQ(rows(), (std::vector<std::string>{"1|苹果|2"}));
        EXPECT_EQ(toutf8(library.text("tiaoshu")), "目前有1条词语");

        locker->release();
        library.type("ciyu", "香蕉"_t);
        library.click("zengjiabtn");
        EXPECT_EQ(w.take(), "messagebox \"添加成功！\" \"提示\" OK information -> OK\n");
        EXPECT_EQ(rows(), (std::vector<std::string>{"2|香蕉|2", "1|苹果|2"}));
    });
    world.run();
}

// A verdict while the library is held by another program counts the word on display, which
// stays for the next verdict: no line of the record is without its word.
TEST_F(Bad, LockedDuringAGame) {
    makewords({"苹果"});
    std::unique_ptr<Locker> locker;
    int periodwhiletold = -1;
    world.then([](World& w) {
        w.kit.find("main")->choose("shijian", "1");
        w.kit.find("main")->press("标签3");
    });
    world.then([&](World& w) {
        HeadlessWindow& game = window("game");
        locker = std::make_unique<Locker>(library());
        ASSERT_TRUE(locker->locked());
        w.take();
        w.kit.whilemessage([&] { periodwhiletold = game.period("时钟1"); });
        game.press("zhengquebtn");
        EXPECT_EQ(w.take(), locked);
        EXPECT_EQ(periodwhiletold, 0);
        EXPECT_EQ(game.period("时钟1"), 1000);
        EXPECT_EQ(toutf8(game.text("xianshibiaoqian")), "苹果");
        EXPECT_EQ(toutf8(game.text("xinxi")), "总个数：1个|正确个数：1个|错误：0个");

        locker->release();
        game.press("tiaoguobtn");
        EXPECT_EQ(w.take(), "");
        EXPECT_EQ(toutf8(w.program.state().gamelog), "苹果-ok\r\n苹果-error\r\n");
    });
    world.run();
}

// A key read from the file that is no whole number never reaches a statement: one deletion
// or modification cannot touch every row.
TEST_F(Bad, KeysThatAreNoNumbersAreRefused) {
    testing::writebytes(library(), "");
    testing::directsql(library(), "create table ciyu(ID TEXT, 词语 TEXT, 字数 TEXT);"
                                  "insert into ciyu values('1 or 1=1', '苹果', '2');"
                                  "insert into ciyu values('2', '香蕉', '2');"
                                  "insert into ciyu values('', '西瓜', '2');");
    const std::vector<std::string> all = {"2|香蕉|2", "1 or 1=1|苹果|2", "|西瓜|2"};
    world.then([](World& w) { w.kit.find("main")->press("标签2"); });
    world.then([&](World& w) {
        HeadlessWindow& library = window("library");
        ASSERT_EQ(rows(), all);
        library.select("xinxi", 1);
        w.take();
        library.type("ciyu", "梨"_t);
        library.click("updatebtn");
        EXPECT_EQ(w.take(), "messagebox \"修改失败！\" \"提示\" OK stop -> OK\n");
        w.kit.queueanswer(Answer::ok);
        library.click("shanchbtn");
        EXPECT_EQ(w.take(), "messagebox \"确认删除\" \"警告\" OKCancel none -> OK\n"
                            "messagebox \"删除失败！\" \"提示\" OK stop -> OK\n");
        EXPECT_EQ(rows(), (std::vector<std::string>{"1 or 1=1|苹果|2", "2|香蕉|2", "|西瓜|2"}));
        // A whole number is still a key.
        library.select("xinxi", 1);
        w.kit.queueanswer(Answer::ok);
        library.click("shanchbtn");
        EXPECT_EQ(rows(), (std::vector<std::string>{"1 or 1=1|苹果|2", "|西瓜|2"}));
    });
    world.run();
}

TEST(BareSql, OnlyWholeDecimalNumbers) {
    for (const char* number : {"0", "17", "-3", "007", "2147483648"}) {
        EXPECT_EQ(bare_sql(number), Text(number)) << number;
    }
    for (const char* other :
         {"", "-", "1 or 1=1", "1;", " 1", "1 ", "1.5", "1e3", "+1", "0x1F", "1--", "１"}) {
        EXPECT_EQ(bare_sql(fromutf8(other)), std::nullopt) << other;
    }
}

} // namespace
} // namespace vantrel
