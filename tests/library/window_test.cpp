// The library window's handlers, driven on the headless
// kit over real SQLite files.
#include "store/librarymaker.h"
#include "tests/support/world.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

namespace vantrel {
namespace {

using testing::World;

// Opens with plain sqlite3_open, which creates the file when it is missing, so tests that never
// call makewords can build a ciyu table of their own shape; sqlite3_exec runs every statement in
// the string, so one call can create a table and insert into it. A failing ASSERT returns only
// from this helper, not from the test.
void sql(const std::filesystem::path& file, const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(pathtoutf8(file).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A program whose folder holds caici.mdb with the words (UTF-8), or none at all.
class Library : public ::testing::Test {
  protected:
    // Builds caici.mdb in the program's folder through the library maker; tests that skip this
    // start with no library at all, or with one made by sql.
    void makewords(const std::vector<std::string>& words) {
        std::string error;
        ASSERT_TRUE(makelibrary(pathtoutf8(world.file("caici.mdb")), words, error)) << error;
    }

    // Opens the library window from the main window, then acts in it.
    int open(std::function<void(HeadlessWindow&)> body) {
        world.then([](World& w) { w.kit.find("main")->press("标签2"); });
        world.then([body](World& w) {
            w.take();
            body(*w.kit.find("library"));
        });
        return world.run();
    }

    // Each call returns what was written since the last take, which is why a test can compare
    // log() after every click with a single expected message.
    std::string log() { return world.take(); }
    State& state() { return world.program.state(); }

    World world;
};

// The list as "ID|word|count" rows, UTF-8.
std::vector<std::string> rows(const HeadlessWindow& window) {
    // Cells 0, 1 and 2 are ID, word and count, joined by '|'; an empty cell stays empty, so a row
    // with a NULL word and count reads "1||".
    std::vector<std::string> out;
    const Rows& list = window.rows("xinxi");
    for (std::size_t row = 0; row < list.size(); ++row) {
        out.push_back(toutf8(Text(list.cell(row, 0)) + "|" + Text(list.cell(row, 1)) + "|" +
                             Text(list.cell(row, 2))));
    }
    return out;
}

std::string show(const HeadlessWindow& window, std::string_view control) {
    return toutf8(window.text(control));
}

// Each expected line is text, title, buttons, icon and the answer the box got. The answer comes
// from queueanswer when one is queued and otherwise from the box's default, which is why confirm
// and cancelled differ only in the answer.
const std::string added = "messagebox \"添加成功！\" \"提示\" OK information -> OK\n";
const std::string exists = "messagebox \"已经有这个词了！\" \"提示\" OK stop -> OK\n";
const std::string empty = "messagebox \"词语、字数不能为空！\" \"提示\" OK stop -> OK\n";
const std::string choose = "messagebox \"请选择词语！\" \"提示\" OK information -> OK\n";
const std::string confirm = "messagebox \"确认删除\" \"警告\" OKCancel none -> OK\n";
const std::string cancelled = "messagebox \"确认删除\" \"警告\" OKCancel none -> Cancel\n";

// The opening list runs from the highest ID down, and no row is selected (-1). dbpath is the
// program's folder form, a backslash, then caici.mdb.
TEST_F(Library, CreationListsNewestFirst) {
    makewords({"苹果", "香蕉", "西瓜"});
    open([&](HeadlessWindow& w) {
        EXPECT_EQ(rows(w), (std::vector<std::string>{"3|西瓜|2", "2|香蕉|2", "1|苹果|2"}));
        EXPECT_EQ(show(w, "tiaoshu"), "目前有3条词语");
        EXPECT_EQ(state().wordcount, 3);
        EXPECT_EQ(state().dbpath, programpath(world.dir_) + "\\caici.mdb");
        EXPECT_EQ(show(w, "ciyu"), "");
        EXPECT_EQ(w.selectedrow("xinxi"), -1);
    });
}

// With no library the program shows its warning and ends with 0 before the second queued step can
// run, the library window never opens, and no caici.mdb is created.
TEST_F(Library, MissingDatabaseEndsTheProgramWithCodeZero) {
    world.then([](World& w) { w.kit.find("main")->press("标签2"); });
    world.then([](World&) { ADD_FAILURE() << "the program went on"; });
    EXPECT_EQ(world.run(), 0);
    const std::string seen = log();
    EXPECT_NE(seen.find("messagebox \"数据库不存在\" \"警告\" OK none -> OK\n"), std::string::npos)
        << seen;
    EXPECT_EQ(seen.find("window library opened"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(world.file("caici.mdb")));
}

TEST_F(Library, EmptyTableCountsZero) {
    makewords({});
    open([&](HeadlessWindow& w) {
        EXPECT_TRUE(rows(w).empty());
        EXPECT_EQ(show(w, "tiaoshu"), "目前有0条词语");
    });
}

// The count is half the byte count: "abc" is three bytes, giving 1.5; 花 gives 1; the empty box
// gives 0.
TEST_F(Library, AutomaticCountHalvesTheBytes) {
    makewords({});
    open([&](HeadlessWindow& w) {
        w.type("ciyu", "花"_t);
        EXPECT_EQ(show(w, "zishu"), "1");
        w.type("ciyu", "abc");
        EXPECT_EQ(show(w, "zishu"), "1.5");
        w.type("ciyu", "");
        EXPECT_EQ(show(w, "zishu"), "0");
    });
}

// With zishu still holding the automatic 1, only 花 is found; with zishu empty, every word
// containing 花 is found; with both boxes empty, all four are.
TEST_F(Library, SearchByWordAndCount) {
    makewords({"花", "花生", "鲜花", "草"});
    open([&](HeadlessWindow& w) {
        w.type("ciyu", "花"_t);
        w.click("selectbtn");
        EXPECT_EQ(rows(w), (std::vector<std::string>{"1|花|1"}));
        EXPECT_EQ(show(w, "tiaoshu"), "查询到有1条词语");
        w.type("zishu", "");
        w.click("selectbtn");
        EXPECT_EQ(rows(w), (std::vector<std::string>{"1|花|1", "2|花生|2", "3|鲜花|2"}));
        EXPECT_EQ(show(w, "tiaoshu"), "查询到有3条词语");
        w.type("ciyu", "");
        w.type("zishu", "");
        w.click("selectbtn");
        EXPECT_EQ(rows(w).size(), 4u);
        // A search lists in the store's ID order, unlike the opening list, which is newest first.
        EXPECT_EQ(rows(w).front(), "1|花|1"); // the store's order
        EXPECT_EQ(show(w, "tiaoshu"), "查询到有4条词语");
        // "_" and "%" keep their LIKE meaning.
        w.type("ciyu", "_花"_t);
        w.type("zishu", "");
        w.click("selectbtn");
        EXPECT_EQ(rows(w), (std::vector<std::string>{"3|鲜花|2"}));
        EXPECT_EQ(log(), "");
    });
}

// "it's" is four bytes, so zishu shows 2; the quote must reach the store intact for both the
// insert and the later duplicate check.
TEST_F(Library, AddStoresAndRelists) {
    makewords({"苹果"});
    open([&](HeadlessWindow& w) {
        w.type("ciyu", "it's"_t);
        EXPECT_EQ(show(w, "zishu"), "2");
        const int repaints = w.repaints();
        w.click("zengjiabtn");
        EXPECT_EQ(log(), added);
        EXPECT_EQ(w.repaints(), repaints + 2);
        EXPECT_EQ(rows(w), (std::vector<std::string>{"2|it's|2", "1|苹果|2"}));
        EXPECT_EQ(show(w, "tiaoshu"), "目前有2条词语");
        EXPECT_EQ(show(w, "ciyu"), "");
        EXPECT_EQ(show(w, "zishu"), "");
        // The word with its quote is found by the duplicate check, whatever zishu says.
        w.type("ciyu", "it's");
        w.type("zishu", "9");
        // The duplicate is refused whatever zishu says, zishu keeps the 9, and wordcount holds the
        // check's one match, not the list's two.
        w.click("zengjiabtn");
        EXPECT_EQ(log(), exists);
        EXPECT_EQ(state().wordcount, 1);
        EXPECT_EQ(show(w, "zishu"), "9");
        EXPECT_EQ(show(w, "tiaoshu"), "目前有2条词语");
    });
}

TEST_F(Library, AddWithAnEmptyBox) {
    makewords({"苹果"});
    open([&](HeadlessWindow& w) {
        w.type("ciyu", "梨"_t);
        w.type("zishu", "");
        w.click("zengjiabtn");
        EXPECT_EQ(log(), empty);
        EXPECT_EQ(state().wordcount, 0);
        w.type("ciyu", "");
        // Clearing ciyu sets zishu to the automatic 0, so zishu is not empty, yet the add is still
        // refused for the empty word.
        w.click("zengjiabtn"); // zishu holds the automatic 0, ciyu is empty
        EXPECT_EQ(log(), empty);
        EXPECT_EQ(rows(w).size(), 1u);
    });
}

// Both boxes start empty, yet the message is the duplicate one, not the empty-box one: the
// duplicate check comes first, and it finds the stored empty word.
TEST_F(Library, EmptyWordStoredMakesEmptyAddADuplicate) {
    makewords({"苹果"});
    sql(world.file("caici.mdb"), "insert into ciyu(词语,字数) values('','0')");
    open([&](HeadlessWindow& w) {
        w.click("zengjiabtn");
        EXPECT_EQ(log(), exists);
    });
}

// No library is made: sql creates the file with this table, so 长颈鹿, three characters long, fails
// the CHECK constraint on insert.
TEST_F(Library, RejectedInsertIsReportedAsAFailure) {
    sql(world.file("caici.mdb"), "create table ciyu(ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                                 " 词语 TEXT CHECK(length(词语) < 3), 字数 TEXT)");
    open([&](HeadlessWindow& w) {
        w.type("ciyu", "长颈鹿"_t);
        w.click("zengjiabtn");
        EXPECT_EQ(log(), "messagebox \"添加失败！\" \"提示\" OK stop -> OK\n");
        // Everything else goes on: inputs emptied, list refilled, total line.
        EXPECT_EQ(show(w, "ciyu"), "");
        EXPECT_EQ(show(w, "tiaoshu"), "目前有0条词语");
    });
}

// Row 0 is the newest, ID 2; zishu takes the stored '7', not a count worked out from the word.
// Selecting -1 empties both boxes and selectedid.
TEST_F(Library, SelectionFillsTheBoxesWithTheStoredCount) {
    makewords({"苹果"});
    sql(world.file("caici.mdb"), "insert into ciyu(词语,字数) values('香蕉','7')");
    open([&](HeadlessWindow& w) {
        w.select("xinxi", 0);
        EXPECT_EQ(state().selectedid, "2");
        EXPECT_EQ(show(w, "ciyu"), "香蕉");
        EXPECT_EQ(show(w, "zishu"), "7");
        w.select("xinxi", -1);
        EXPECT_EQ(state().selectedid, "");
        EXPECT_EQ(show(w, "ciyu"), "");
        EXPECT_EQ(show(w, "zishu"), "");
    });
}

TEST_F(Library, NullWordListsEmpty) {
    makewords({});
    sql(world.file("caici.mdb"), "insert into ciyu(词语,字数) values(NULL,NULL)");
    open([&](HeadlessWindow& w) { EXPECT_EQ(rows(w), std::vector<std::string>{"1||"}); });
}

// Row 1 of the newest-first list is 苹果, ID 1; after the change both rows read 香蕉, and the boxes
// and selectedid keep their values.
TEST_F(Library, ModifyKeepsBoxesAndSelection) {
    makewords({"苹果", "香蕉"});
    open([&](HeadlessWindow& w) {
        w.select("xinxi", 1);
        w.type("ciyu", "香蕉"_t); // a duplicate is allowed by modify
        w.click("updatebtn");
        EXPECT_EQ(log(), "messagebox \"修改成功！\" \"提示\" OK information -> OK\n");
        EXPECT_EQ(rows(w), (std::vector<std::string>{"2|香蕉|2", "1|香蕉|2"}));
        EXPECT_EQ(show(w, "ciyu"), "香蕉");
        EXPECT_EQ(state().selectedid, "1");
        EXPECT_EQ(show(w, "tiaoshu"), "目前有2条词语");
        w.type("zishu", "");
        w.click("updatebtn");
        EXPECT_EQ(log(), empty);
    });
}

TEST_F(Library, ModifyWithoutASelectedWordIsRefused) {
    makewords({"苹果"});
    open([&](HeadlessWindow& w) {
        w.type("ciyu", "梨"_t);
        w.click("updatebtn");
        EXPECT_EQ(log(), choose);
        EXPECT_EQ(rows(w), std::vector<std::string>{"1|苹果|2"});
    });
}

// The CHECK rejects the three-character word, so the stored row and the list stay as they were.
TEST_F(Library, RejectedUpdateIsReportedAsAFailure) {
    sql(world.file("caici.mdb"), "create table ciyu(ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                                 " 词语 TEXT CHECK(length(词语) < 3), 字数 TEXT);"
                                 "insert into ciyu(词语,字数) values('苹果','2')");
    open([&](HeadlessWindow& w) {
        w.select("xinxi", 0);
        w.type("ciyu", "红苹果"_t);
        w.click("updatebtn");
        EXPECT_EQ(log(), "messagebox \"修改失败！\" \"提示\" OK stop -> OK\n");
        EXPECT_EQ(rows(w), std::vector<std::string>{"1|苹果|2"});
    });
}

// With no selection the first click only asks for one. Row 1 is 香蕉, ID 2; Cancel keeps all three
// words, and OK removes it and relists in ID order.
TEST_F(Library, DeleteAsksAndListsInStoreOrder) {
    makewords({"苹果", "香蕉", "西瓜"});
    open([&](HeadlessWindow& w) {
        w.click("shanchbtn");
        EXPECT_EQ(log(), choose);
        w.select("xinxi", 1); // 香蕉
        world.kit.queueanswer(Answer::cancel);
        w.click("shanchbtn");
        EXPECT_EQ(log(), cancelled);
        EXPECT_EQ(rows(w).size(), 3u);
        w.click("shanchbtn");
        EXPECT_EQ(log(), confirm);
        EXPECT_EQ(rows(w), (std::vector<std::string>{"1|苹果|2", "3|西瓜|2"}));
        EXPECT_EQ(show(w, "tiaoshu"), "目前有2条词语");
        EXPECT_EQ(show(w, "ciyu"), "");
        // Again without a new selection: asked again, nothing removed.
        w.click("shanchbtn");
        EXPECT_EQ(log(), confirm);
        EXPECT_EQ(rows(w).size(), 2u);
        EXPECT_EQ(state().selectedid, "2");
    });
}

// The selection lives in the program's state, not in the window, so after closing and reopening,
// delete still removes ID 2, 香蕉.
TEST_F(Library, SelectedIdSurvivesReopeningTheWindow) {
    makewords({"苹果", "香蕉"});
    world.then([](World& w) { w.kit.find("main")->press("标签2"); });
    world.then([](World& w) { w.kit.find("library")->select("xinxi", 0); });
    world.then([](World& w) { w.kit.find("library")->close(); });
    world.then([](World& w) { w.kit.find("main")->press("标签2"); });
    world.then([&](World& w) {
        w.take();
        HeadlessWindow& library = *w.kit.find("library");
        EXPECT_EQ(state().selectedid, "2");
        library.click("shanchbtn");
        EXPECT_EQ(log(), confirm);
        EXPECT_EQ(rows(library), std::vector<std::string>{"1|苹果|2"});
    });
    world.run();
}

// 按钮5 empties the two boxes without asking; qingkongall asks every time, even when the library is
// already empty.
TEST_F(Library, ClearAllAndClearInputs) {
    makewords({"苹果", "香蕉"});
    open([&](HeadlessWindow& w) {
        w.type("ciyu", "梨"_t);
        w.click("按钮5");
        EXPECT_EQ(show(w, "ciyu"), "");
        EXPECT_EQ(show(w, "zishu"), "");
        // Enter alone keeps every word: the box's default is 取消.
        w.click("qingkongall");
        EXPECT_EQ(log(), cancelled);
        EXPECT_EQ(rows(w).size(), 2u);
        world.kit.queueanswer(Answer::ok);
        w.click("qingkongall");
        EXPECT_EQ(log(), confirm);
        EXPECT_TRUE(rows(w).empty());
        EXPECT_EQ(show(w, "tiaoshu"), "目前有0条词语");
        world.kit.queueanswer(Answer::ok);
        w.click("qingkongall"); // an empty library still asks
        EXPECT_EQ(log(), confirm);
        EXPECT_EQ(show(w, "tiaoshu"), "目前有0条词语");
    });
}

// A word column holding an integer ends the program with code 1 and a fatal line in the transcript
// when the window first lists the library.
TEST_F(Library, WordThatIsNotTextIsFatal) {
    sql(world.file("caici.mdb"),
        "create table ciyu(ID INTEGER PRIMARY KEY AUTOINCREMENT, 词语 INTEGER, 字数 TEXT);"
        "insert into ciyu(词语,字数) values(5,'1')");
    world.then([](World& w) { w.kit.find("main")->press("标签2"); });
    EXPECT_EQ(world.run(), 1);
    EXPECT_NE(log().find("fatal \"数据类型错误：词语 列的值不是文本。\""), std::string::npos);
}

} // namespace
} // namespace vantrel
