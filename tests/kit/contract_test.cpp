// The kit contract, one suite for every kit: each kit's test program builds this file over its
// own driver (KIT_DRIVER names the header), which carries out a person's input on that kit's
// windows and reads back what the screen shows.
#include KIT_DRIVER
#include "text/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vantrel::testing {
namespace {

// Each test body runs once per kit build, against the one KitDriver type that build's KIT_DRIVER
// header supplies; tests that need a driver per loop pass build their own TypeParam instead of
// using this fixture's.
template <class Driver> class KitContract : public ::testing::Test {
  protected:
    Driver driver;
};

// Names the typed suite after Driver::name, so a failure shows which kit broke the contract.
struct DriverName {
    template <class Driver> static std::string GetName(int) { return Driver::name; }
};

TYPED_TEST_SUITE(KitContract, ::testing::Types<KitDriver>, DriverName);

// The seven window definitions eachwindow walks through, each on a fresh driver.
const ui::Window* const windows[] = {
    &ui::mainwindow(),    &ui::librarywindow(), &ui::gamewindow(),      &ui::resultswindow(),
    &ui::optionswindow(), &ui::matchwindow(),   &ui::scoreboardwindow()};

// Runs look on each window, opened alone on a kit of its own.
template <class Driver, class Look> void eachwindow(Look look) {
    // A new driver per window means a new kit, and quitting it after look leaves nothing open for
    // the next definition; SCOPED_TRACE tags each failure with the window's id.
    for (const ui::Window* definition : windows) {
        SCOPED_TRACE(std::string(definition->id));
        Driver driver;
        look(driver, driver.open(*definition, {}), *definition);
        driver.kit().quit(0);
    }
}

// Timers, file dialogs and stores have no place on screen: the layout test expects place() to give
// nullopt for them and the stacking test leaves them out.
bool visual(const ui::Control& control) {
    return control.kind != ui::Kind::timer && control.kind != ui::Kind::filedialog &&
           control.kind != ui::Kind::store;
}

// A label's handler fires when the left button goes down on it; one press by the mouse on a button
// raises both pressed and clicked, once each.
TYPED_TEST(KitContract, LabelsAndButtonsActAsTheLeftButtonGoesDownButtonsAlsoOnTheirClick) {
    auto& driver = this->driver;
    int labelpressed = 0;
    int pressed = 0;
    int clicked = 0;
    Window& main = driver.open(
        ui::mainwindow(), Handlers().on("标签3", Event::pressed, [&](Window&) { ++labelpressed; }));
    driver.press(main, "标签3");
    EXPECT_EQ(labelpressed, 1);
    Window& game = driver.open(ui::gamewindow(),
                               Handlers()
                                   .on("zhengquebtn", Event::pressed, [&](Window&) { ++pressed; })
                                   .on("zhengquebtn", Event::clicked, [&](Window&) { ++clicked; }));
    driver.press(game, "zhengquebtn");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicked, 1);
    // From the keyboard a button is clicked, never pressed.
    driver.key(game, "zhengquebtn", "Space");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicked, 2);
    driver.kit().quit(0);
}

// Typing into the time box raises no itemchosen, so only a length picked from the list counts as a
// choice.
TYPED_TEST(KitContract, PickingFromTheTimeListChoosesTypingDoesNot) {
    auto& driver = this->driver;
    std::vector<Text> chosen;
    Window& window = driver.open(ui::mainwindow(),
                                 Handlers().on("shijian", Event::itemchosen, [&](Window& main) {
                                     chosen.push_back(main.text("shijian"));
                                 }));
    EXPECT_EQ(window.text("shijian"), "");
    driver.type(window, "shijian", "7");
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(window.text("shijian"), "7");
    // The field shows the picked item before the handler reads it.
    driver.choose(window, "shijian", "10");
    EXPECT_EQ(chosen, std::vector<Text>{"10"});
    EXPECT_EQ(window.text("shijian"), "10");
    driver.kit().quit(0);
}

// Giving a box a new list must not wipe what an editable box holds, and a pick-only box keeps its
// item when the new list still has it.
TYPED_TEST(KitContract, AComboBoxsListIsSetAtRunTimeAndTheFieldKeepsItsText) {
    auto& driver = this->driver;
    std::vector<Text> chosen;
    Window& window = driver.open(ui::librarywindow(),
                                 Handlers().on("shaixuan", Event::itemchosen, [&](Window& w) {
                                     chosen.push_back(w.text("shaixuan"));
                                 }));
    // A box the operator may type into keeps what it holds.
    window.settext("zhuti", "动物"_t);
    window.setitems("zhuti", {"成语"_t, "动物"_t, "水果"_t});
    EXPECT_EQ(window.text("zhuti"), "动物"_t);
    driver.choose(window, "zhuti", "水果");
    EXPECT_EQ(window.text("zhuti"), "水果"_t);
    // One that only picks from its list keeps its item where the new list has it.
    EXPECT_EQ(window.text("shaixuan"), "全部主题"_t);
    window.setitems("shaixuan", {"全部主题"_t, "动物"_t, "未分类"_t});
    EXPECT_EQ(window.text("shaixuan"), "全部主题"_t);
    driver.choose(window, "shaixuan", "动物");
    EXPECT_EQ(chosen, std::vector<Text>{"动物"_t});
    // Setting the text of a pick-only box from the program raises no itemchosen, so chosen keeps
    // its single entry.
    window.settext("shaixuan", "未分类"_t);
    EXPECT_EQ(window.text("shaixuan"), "未分类"_t);
    EXPECT_EQ(chosen.size(), 1u);
    driver.kit().quit(0);
}

// The handler builds one mark per row, x for ticked and - for not, so each entry shows the whole
// box after the operator's change.
TYPED_TEST(KitContract, TickBoxesChangeByTheOperatorAndAFillClearsThem) {
    auto& driver = this->driver;
    std::vector<std::string> seen;
    Window& window =
        driver.open(ui::optionswindow(), Handlers().on("fanwei", Event::toggled, [&](Window& w) {
            std::string ticks;
            for (int row = 0; row < w.rowcount("fanwei"); ++row) {
                ticks += w.ticked("fanwei", row) ? 'x' : '-';
            }
            seen.push_back(ticks);
        }));
    window.setrows("fanwei", {{"全部"_t, "3"}, {"动物"_t, "2"}, {"成语"_t, "1"}});
    EXPECT_FALSE(window.ticked("fanwei", 0));
    // The program's ticks raise nothing.
    window.settick("fanwei", 0, true);
    EXPECT_TRUE(window.ticked("fanwei", 0));
    EXPECT_TRUE(seen.empty());
    // Row 0 ticked by the program plus row 2 by the operator gives x-x; unticking row 0 then gives
    // --x.
    driver.tickbox(window, "fanwei", 2);
    EXPECT_EQ(seen, std::vector<std::string>{"x-x"});
    driver.tickbox(window, "fanwei", 0);
    EXPECT_EQ(seen.back(), "--x");
    // A row past the end reads unticked rather than failing.
    EXPECT_FALSE(window.ticked("fanwei", 9));
    // A new fill clears every tick and, like settick, raises no toggled event: seen still holds
    // only the operator's two.
    window.setrows("fanwei", {{"全部"_t, "3"}, {"动物"_t, "2"}});
    EXPECT_FALSE(window.ticked("fanwei", 1));
    EXPECT_EQ(seen.size(), 2u);
    driver.kit().quit(0);
}

// changed is raised for every settext, even one that writes the same text again, and is handled
// before settext returns.
TYPED_TEST(KitContract, EveryWriteOfAnEditBoxIsOneChangeHandledAtOnce) {
    auto& driver = this->driver;
    std::vector<Text> seen;
    Window& window =
        driver.open(ui::librarywindow(), Handlers().on("ciyu", Event::changed, [&](Window& w) {
            seen.push_back(w.text("ciyu"));
            w.settext("zishu", std::to_string(w.text("ciyu").size()));
        }));
    window.settext("ciyu", "花"_t);
    EXPECT_EQ(seen, std::vector<Text>{"花"_t});
    // One Chinese character is two bytes in the window's text, so zishu reads 2; typing x then
    // replaces the field, giving 1.
    EXPECT_EQ(window.text("zishu"), "2");
    window.settext("ciyu", "花"_t);
    EXPECT_EQ(seen.size(), 2u);
    driver.type(window, "ciyu", "x");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), "x");
    EXPECT_EQ(window.text("zishu"), "1");
    // Labels have no such event; bytes that are no GBK read back as written.
    window.settext("tiaoshu", "\x81\x20\xff");
    EXPECT_EQ(window.text("tiaoshu"), "\x81\x20\xff");
    EXPECT_EQ(seen.size(), 3u);
    driver.kit().quit(0);
}

// The handler logs the word in column 1 of the current row, or none when no row is selected.
TYPED_TEST(KitContract, TheCurrentRowChangesByTheOperatorNeverByAFill) {
    auto& driver = this->driver;
    std::vector<Text> current;
    Window& window = driver.open(ui::librarywindow(),
                                 Handlers().on("xinxi", Event::currentchanged, [&](Window& w) {
                                     const int row = w.selectedrow("xinxi");
                                     current.push_back(row < 0 ? "none" : w.cell("xinxi", row, 1));
                                 }));
    window.setrows("xinxi", {{"3", "春风"_t, "2"}, {"2", "明月"_t, "2"}, {"1", "山"_t, "1"}});
    EXPECT_EQ(window.rowcount("xinxi"), 3);
    EXPECT_EQ(window.cell("xinxi", 1, 1), "明月"_t);
    // A cell past the last row reads empty; a fill selects nothing and raises nothing.
    EXPECT_EQ(window.cell("xinxi", 3, 0), "");
    EXPECT_EQ(window.selectedrow("xinxi"), -1);
    EXPECT_TRUE(current.empty());

    driver.select(window, "xinxi", 1);
    EXPECT_EQ(current, std::vector<Text>{"明月"_t});
    driver.select(window, "xinxi", 2);
    EXPECT_EQ(current.back(), "山"_t);
    EXPECT_EQ(window.selectedrow("xinxi"), 2);

    // Rows put in above keep the selection on its word, and raise nothing.
    window.insertrows("xinxi", 0, {{"5", "花"_t, "1"}, {"4", "草"_t, "1"}});
    EXPECT_EQ(window.rowcount("xinxi"), 5);
    // The two rows put in above move the selected word from row 2 to row 4.
    EXPECT_EQ(window.selectedrow("xinxi"), 4);
    EXPECT_EQ(window.cell("xinxi", 4, 1), "山"_t);
    // An index past the end appends: the new row is row 5, the sixth.
    window.insertrows("xinxi", 99, {{"0", "尾"_t, "1"}});
    EXPECT_EQ(window.cell("xinxi", 5, 1), "尾"_t);

    window.setrows("xinxi", {{"9", "新"_t, "1"}, {"8", "旧"_t, "1"}});
    // Pumping lets any event the kit would post late arrive before the count is checked; the fill
    // drops the selection and still raises nothing.
    driver.pump(30);
    EXPECT_EQ(current.size(), 2u);
    EXPECT_EQ(window.selectedrow("xinxi"), -1);

    // The program picks the row again after a fill, raising nothing; past the last row, none.
    window.setselectedrow("xinxi", 1);
    EXPECT_EQ(window.selectedrow("xinxi"), 1);
    window.setselectedrow("xinxi", 0);
    EXPECT_EQ(window.selectedrow("xinxi"), 0);
    // There are only two rows now, so row 2 is past the last and clears the selection.
    window.setselectedrow("xinxi", 2);
    EXPECT_EQ(window.selectedrow("xinxi"), -1);
    driver.pump(30);
    EXPECT_EQ(current.size(), 2u);
    driver.kit().quit(0);
}

TYPED_TEST(KitContract, AListTakesTheProgramsColumnsAndADisabledButtonRaisesNothing) {
    auto& driver = this->driver;
    int started = 0;
    Window& board = driver.open(ui::scoreboardwindow(), Handlers().on("kaishibtn", Event::clicked,
                                                                      [&](Window&) { ++started; }));
    board.setrows("fenshu", {{"1", "甲"_t, "0"}});
    // More columns than the definition's: the old rows go, the new ones show whole.
    board.setcolumns("fenshu",
                     {{"出场"_t, 72}, {"队名"_t, 240}, {"第1轮"_t, 100}, {"总分"_t, 100}});
    // Setting columns empties the list, so rows are filled again to the new width; column 3 is
    // readable because the list now has four columns.
    EXPECT_EQ(board.rowcount("fenshu"), 0);
    board.setrows("fenshu", {{"1", "甲"_t, "3", "3"}, {"2", "乙"_t, "5", "5"}});
    EXPECT_EQ(board.cell("fenshu", 1, 3), "5");
    driver.select(board, "fenshu", 1);
    EXPECT_EQ(board.selectedrow("fenshu"), 1);

    // A disabled button must raise no click, whether the driver's press quietly does nothing or
    // throws; once enabled, the same press counts once.
    board.setenabled("kaishibtn", false);
    try {
        driver.press(board, "kaishibtn");
    } catch (const std::exception&) {
        // A kit may refuse outright what a person could not do.
    }
    EXPECT_EQ(started, 0);
    board.setenabled("kaishibtn", true);
    driver.press(board, "kaishibtn");
    EXPECT_EQ(started, 1);
    driver.kit().quit(0);
}

TYPED_TEST(KitContract, TimersRunFromCreationAndStopAtPeriodZero) {
    auto& driver = this->driver;
    int ticks = 0;
    Window& window = driver.open(ui::gamewindow(),
                                 Handlers().on("时钟1", Event::tick, [&](Window&) { ++ticks; }));
    // The timer runs from the window's creation at its defined period: one tick arrives within 1.5
    // s and the pump ends as soon as it does.
    driver.pump(1500, [&] { return ticks > 0; });
    EXPECT_EQ(ticks, 1);
    window.setperiod("时钟1", 10);
    // At a 10 ms period four ticks come well within the second allowed; period 0 then stops it,
    // checked over a further 100 ms.
    driver.pump(1000, [&] { return ticks >= 4; });
    EXPECT_GE(ticks, 4);
    window.setperiod("时钟1", 0);
    const int stopped = ticks;
    driver.pump(100);
    EXPECT_EQ(ticks, stopped);
    driver.kit().quit(0);
}

TYPED_TEST(KitContract, TheCloseBoxAndEscBothDestroyAfterTheDestroyingEvent) {
    // Both ways of closing run the destroying handler while the window is still alive and only
    // then destroy it; a destroyed window's texts read empty, and with no window left run returns
    // 0.
    for (const bool escape : {false, true}) {
        TypeParam driver;
        std::vector<std::string> log;
        Window& window =
            driver.open(ui::resultswindow(), Handlers().on("", Event::destroying, [&](Window& w) {
                log.push_back(w.alive() ? "destroying" : "late");
            }));
        if (escape) {
            driver.key(window, "", "Escape");
        } else {
            driver.closebox(window);
        }
        EXPECT_EQ(log, std::vector<std::string>{"destroying"});
        EXPECT_FALSE(window.alive());
        EXPECT_EQ(window.text("zonggong"), "");
        EXPECT_EQ(driver.kit().run(), 0);
    }
}

TYPED_TEST(KitContract, EscFromWhicheverControlHasTheFocusClosesTheWindow) {
    const std::pair<const ui::Window*, const char*> focused[] = {
        {&ui::librarywindow(), "ciyu"},  {&ui::librarywindow(), "zishu"},
        {&ui::librarywindow(), "xinxi"}, {&ui::librarywindow(), "zengjiabtn"},
        {&ui::mainwindow(), "shijian"},  {&ui::gamewindow(), "zhengquebtn"},
    };
    // Each pass opens one window on a fresh driver and presses Escape with the named control
    // focused, expecting exactly one destroying event.
    for (const auto& [definition, name] : focused) {
        TypeParam driver;
        int destroying = 0;
        Window& window = driver.open(
            *definition, Handlers().on("", Event::destroying, [&](Window&) { ++destroying; }));
        driver.key(window, name, "Escape");
        EXPECT_EQ(destroying, 1) << name;
        EXPECT_FALSE(window.alive()) << name;
    }
}

// A clicker's keys reach the window's handlers whichever control has the focus (a focused
// button would move the focus on an arrow), once however long they are held; a key without a
// handler is the control's as before: Space still clicks the button, Backspace still edits.
TYPED_TEST(KitContract, AKeyGoesToTheWindowsHandlerOfItsNameOnceHoweverLongItIsHeld) {
    TypeParam driver;
    const char* const keys[] = {"PageDown", "PageUp", "Right", "Left", "Backspace",
                                "B",        "Period", "F5",    "F11"};
    std::vector<std::string> log;
    // Every listed key has a keypressed handler on the window while zhengquebtn holds the focus;
    // Space has none, so it must still click the button.
    Handlers handlers;
    for (const char* key : keys) {
        handlers.on(key, Event::keypressed, [&log, key](Window&) { log.push_back(key); });
    }
    handlers.on("zhengquebtn", Event::clicked, [&log](Window&) { log.push_back("clicked"); });
    Window& window = driver.open(ui::gamewindow(), std::move(handlers));
    for (const char* key : keys) {
        driver.key(window, "zhengquebtn", key);
        // This call, with true, stands for the key held down; the log must not gain a second entry
        // for it.
        driver.key(window, "zhengquebtn", key, true);
    }
    driver.key(window, "zhengquebtn", "Space");
    std::vector<std::string> wanted(std::begin(keys), std::end(keys));
    wanted.push_back("clicked");
    EXPECT_EQ(log, wanted);
    EXPECT_TRUE(window.alive());

    // The library window has no handlers, so Backspace there edits the field: "ab" becomes "a".
    // Checked on drawn kits only.
    if (TypeParam::drawn) {
        Window& library = driver.open(ui::librarywindow(), {});
        driver.type(library, "ciyu", "ab");
        driver.key(library, "ciyu", "Backspace");
        EXPECT_EQ(library.text("ciyu"), "a");
    }
}

// Enter typed into a combo box's edit field is the window's to act on, as a button's click.
TYPED_TEST(KitContract, EnterInAComboBoxGoesToTheWindowsHandler) {
    TypeParam driver;
    int entered = 0;
    Window& window = driver.open(
        ui::mainwindow(), Handlers().on("Return", Event::keypressed, [&](Window&) { ++entered; }));
    // Return typed with the time box focused goes to the window's keypressed handler and leaves
    // the window open.
    driver.key(window, "shijian", "Return");
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(window.alive());
}

// Full screen fills the monitor the window is on with the window, its controls scaled alike as
// large as fit and centred, at their full-screen places where the definition gives them; Esc
// leaves it, as defined again, and only then closes the window.
TYPED_TEST(KitContract, FullScreenScalesTheWindowToItsMonitorAndEscLeavesItBeforeClosing) {
    // Controls are scaled by one factor on both axes, the smaller of the two screen-to-client
    // ratios, and the block is centred. For example a 1920×1080 screen and a 960×600 client give
    // min(2, 1.8) = 1.8, so the block is 1728 wide and starts 96 pixels in; each control sits at
    // that margin plus its full-screen place times 1.8, within 3 pixels.
    TypeParam driver;
    int destroying = 0;
    Window& window = driver.open(
        ui::gamewindow(), Handlers().on("", Event::destroying, [&](Window&) { ++destroying; }));
    const ui::Window& definition = ui::gamewindow();
    // The client area as defined: the window's width and height less the frame.
    const Box defined{0, 0, definition.width - ui::framewidth, definition.height - ui::frameheight};
    const ui::Control& word = *ui::findcontrol(definition, "xianshibiaoqian");
    window.setfullscreen(true);
    EXPECT_TRUE(window.fullscreen());
    if (TypeParam::drawn) {
        const Box screen = driver.screen(window);
        // Resizing may take a while, so the pump waits until the client has taken the screen's
        // width.
        driver.pump(2000, [&] { return driver.client(window).width == screen.width; });
        EXPECT_EQ(driver.client(window), (Box{0, 0, screen.width, screen.height}));
        const double scale = std::min(static_cast<double>(screen.width) / defined.width,
                                      static_cast<double>(screen.height) / defined.height);
        // The word keeps its own place; the countdown has one of its own in full screen.
        for (const char* name : {"xianshibiaoqian", "daojishi"}) {
            SCOPED_TRACE(name);
            const ui::Place wanted =
                ui::placeof(definition, *ui::findcontrol(definition, name), true);
            const std::optional<Box> shown = driver.place(window, name);
            ASSERT_TRUE(shown);
            EXPECT_NEAR(shown->width, wanted.width * scale, 3);
            EXPECT_NEAR(shown->height, wanted.height * scale, 3);
            EXPECT_NEAR(shown->x, (screen.width - defined.width * scale) / 2 + wanted.x * scale, 3);
            EXPECT_NEAR(shown->y, (screen.height - defined.height * scale) / 2 + wanted.y * scale,
                        3);
        }
    }
    // The first Escape leaves full screen only; the window returns to its defined outer size and
    // the word to its defined place.
    driver.key(window, "", "Escape");
    EXPECT_FALSE(window.fullscreen());
    EXPECT_TRUE(window.alive());
    EXPECT_EQ(destroying, 0);
    if (TypeParam::drawn) {
        const Box outer{0, 0, definition.width, definition.height};
        driver.pump(2000, [&] { return driver.outer(window) == outer; });
        EXPECT_EQ(driver.outer(window), outer);
        EXPECT_EQ(driver.place(window, "xianshibiaoqian"),
                  (Box{word.x, word.y, word.width, word.height}));
    }
    // The second Escape, now out of full screen, closes the window.
    driver.key(window, "", "Escape");
    EXPECT_EQ(destroying, 1);
    EXPECT_FALSE(window.alive());
}

// A window opened modally over a full-screen window is as large as that one's scale makes it,
// so that the room reads it as it read the window under it; opened again over a window that is
// not full screen, it is as defined.
TYPED_TEST(KitContract, AModalWindowOverAFullScreenWindowIsScaledAsThatOneIs) {
    // The modal results window opened over full screen must use the game window's scale rather
    // than fill the screen itself: its client is the defined results client times that scale, and
    // zonggong's x and height scale alike.
    if (!TypeParam::drawn) {
        GTEST_SKIP() << "this kit draws nothing";
    }
    auto& driver = this->driver;
    auto& kit = driver.kit();
    const ui::Window& game = ui::gamewindow();
    const ui::Window& results = ui::resultswindow();
    const ui::Control& line = *ui::findcontrol(results, "zonggong");
    std::vector<std::pair<Box, std::optional<Box>>> seen;
    // Records the results client and zonggong's place, then closes the results window with Escape
    // so the modal loop it was opened in ends.
    const auto look = [&] {
        Window& shown = *kit.find(results);
        seen.emplace_back(driver.client(shown), driver.place(shown, "zonggong"));
        driver.key(shown, "", "Escape");
    };
    const auto opened = [&] { return kit.find(results) != nullptr; };
    // One look is chained for each of the two openings below, so seen ends with two entries.
    driver.when(opened, look).when(opened, look);
    Window& under = driver.open(
        game, Handlers().on("F5", Event::keypressed, [&](Window&) { kit.openmodal(results, {}); }));
    under.setfullscreen(true);
    const Box screen = driver.screen(under);
    driver.pump(2000, [&] { return driver.client(under).width == screen.width; });
    driver.key(under, "", "F5");
    // Leaving full screen first, so the second results window opens over a window at its defined
    // size.
    under.setfullscreen(false);
    driver.pump(2000, [&] { return driver.client(under).width < screen.width; });
    driver.key(under, "", "F5");
    ASSERT_EQ(seen.size(), 2u);
    const double scale =
        std::min(static_cast<double>(screen.width) / (game.width - ui::framewidth),
                 static_cast<double>(screen.height) / (game.height - ui::frameheight));
    const Box& big = seen[0].first;
    EXPECT_NEAR(big.width, (results.width - ui::framewidth) * scale, 4);
    EXPECT_NEAR(big.height, (results.height - ui::frameheight) * scale, 4);
    ASSERT_TRUE(seen[0].second);
    EXPECT_NEAR(seen[0].second->x, line.x * scale, 3);
    EXPECT_NEAR(seen[0].second->height, line.height * scale, 3);
    // The second results window shows at its defined size: its client is narrower than the defined
    // outer width, and zonggong lies at its defined place.
    EXPECT_LT(seen[1].first.width, results.width);
    EXPECT_EQ(seen[1].second, (Box{line.x, line.y, line.width, line.height}));
    kit.quit(0);
}

// A window's picture is its client area as the screen shows it, in full screen the whole
// screen's; the file is named as the program names files, Chinese included. A file that cannot
// be written is no success and leaves nothing under its name.
TYPED_TEST(KitContract, AWindowsPictureIsSavedAsAPngOfWhatTheScreenShows) {
    namespace fs = std::filesystem;
    auto& driver = this->driver;
    // A random number in the folder name keeps runs from sharing a folder; the Chinese part checks
    // that names pass through utf8topath and programpath intact.
    const fs::path folder = fs::temp_directory_path() /
                            utf8topath("vantrel-图片-" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
    Window& window = driver.open(ui::gamewindow(), {});
    // A kit that draws nothing reports success and logs the file's name but writes no file, so the
    // folder stays empty.
    if constexpr (!TypeParam::drawn) {
        // Nothing to take a picture of: the saving is told by the file's name alone.
        EXPECT_TRUE(window.savepicture(programpath(folder / utf8topath("比分.png"))));
        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_NE(driver.log().find("image \"比分.png\"\n"), std::string::npos);
        fs::remove_all(folder);
        return;
    }
    window.settext("xianshibiaoqian", "大象"_t);
    window.settext("xinxi", "总个数：0个"_t);
    // Pumping gives the kit time to draw the new texts before any picture is taken.
    driver.pump(300);
    struct Case {
        const char* name;
        bool fullscreen;
    };
    for (const Case& each : {Case{"窗口.png", false}, Case{"全屏 画面.png", true}}) {
        SCOPED_TRACE(each.name);
        window.setfullscreen(each.fullscreen);
        // In full screen the picture must be the whole screen's size, otherwise the client's.
        const Box wanted = each.fullscreen ? driver.screen(window) : driver.client(window);
        driver.pump(2000, [&] { return driver.client(window).width == wanted.width; });
        driver.pump(300);
        const fs::path file = folder / utf8topath(each.name);
        EXPECT_TRUE(window.savepicture(programpath(file)));
        const std::optional<Picture> saved = driver.picture(file);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->width, wanted.width);
        EXPECT_EQ(saved->height, wanted.height);
        // The white word area, its black word and the dialog-face labels at the least.
        EXPECT_GE(saved->colours, 3);
    }
    // A folder that does not exist is not created: the save fails and leaves nothing behind.
    const fs::path nowhere = folder / "missing" / "a.png";
    EXPECT_FALSE(window.savepicture(programpath(nowhere)));
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
    // A destroyed window has nothing to save, so the save fails and no file appears.
    window.destroy();
    EXPECT_FALSE(window.savepicture(programpath(folder / "gone.png")));
    EXPECT_FALSE(fs::exists(folder / "gone.png"));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    driver.kit().quit(0);
}

// What a window's handlers hold (the game's word store) goes with the window, not with the
// next window opened.
TYPED_TEST(KitContract, ADestroyedWindowLetsGoOfItsHandlersAtOnce) {
    auto& driver = this->driver;
    // Each shared_ptr is captured by one window's handler; once the locals are reset the handlers
    // hold the only references, so expiry shows the handlers are gone. Destroying by call, from
    // the window's own handler and by close box each frees them at once; the main window's stay
    // until quit.
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> fromoutside = held;
    Window& results =
        driver.open(ui::resultswindow(), Handlers().on("", Event::destroying, [held](Window&) {}));
    auto own = std::make_shared<int>(0);
    const std::weak_ptr<int> fromitsown = own;
    Window& game = driver.open(ui::gamewindow(), Handlers().on("zhengquebtn", Event::clicked,
                                                               [own](Window& w) { w.destroy(); }));
    auto closed = std::make_shared<int>(0);
    const std::weak_ptr<int> byclosebox = closed;
    Window& library = driver.open(ui::librarywindow(),
                                  Handlers().on("", Event::destroying, [closed](Window&) {}));
    auto quitting = std::make_shared<int>(0);
    const std::weak_ptr<int> byquit = quitting;
    driver.open(ui::mainwindow(), Handlers().on("", Event::destroying, [quitting](Window&) {}));
    held.reset();
    own.reset();
    closed.reset();
    quitting.reset();

    results.destroy();
    EXPECT_TRUE(fromoutside.expired());
    driver.press(game, "zhengquebtn");
    EXPECT_FALSE(game.alive());
    EXPECT_TRUE(fromitsown.expired());
    driver.closebox(library);
    EXPECT_TRUE(byclosebox.expired());
    EXPECT_FALSE(byquit.expired());
    driver.kit().quit(0);
    EXPECT_TRUE(byquit.expired());
}

TYPED_TEST(KitContract, AnUnknownControlIsAnErrorOfEveryCallThatNamesOne) {
    auto& driver = this->driver;
    Window& window = driver.open(ui::librarywindow(), {});
    // The first pass runs on a live window and ends by destroying it; the second checks that a
    // destroyed window still throws for an unknown name.
    for (const bool alive : {true, false}) {
        SCOPED_TRACE(alive ? "alive" : "destroyed");
        EXPECT_THROW(window.text("nosuch"), UnknownControl);
        EXPECT_THROW(window.settext("nosuch", "x"), UnknownControl);
        EXPECT_THROW(window.setcolour("nosuch", ui::red), UnknownControl);
        EXPECT_THROW(window.setpointer("nosuch", ui::Pointer::hand), UnknownControl);
        EXPECT_THROW(window.setrows("nosuch", Rows()), UnknownControl);
        EXPECT_THROW(window.insertrows("nosuch", 0, {{"1"}}), UnknownControl);
        EXPECT_THROW(window.rowcount("nosuch"), UnknownControl);
        EXPECT_THROW(window.cell("nosuch", 0, 0), UnknownControl);
        EXPECT_THROW(window.selectedrow("nosuch"), UnknownControl);
        EXPECT_THROW(window.setperiod("nosuch", 5), UnknownControl);
        EXPECT_THROW(window.choosefile("nosuch"), UnknownControl);
        window.destroy();
    }
}

TYPED_TEST(KitContract, OnlyALabelTakesAColourAndCallsOfTheWrongKindDoNothing) {
    auto& driver = this->driver;
    Window& window = driver.open(ui::librarywindow(), {});
    // setcolour takes effect on the label tiaoshu; on the edit box and the button the colour stays
    // the definition's foreground, or black where none is given.
    window.setcolour("tiaoshu", ui::red);
    EXPECT_EQ(driver.colour(window, "tiaoshu"), ui::red);
    for (const char* other : {"ciyu", "zengjiabtn"}) {
        window.setcolour(other, ui::red);
        EXPECT_EQ(driver.colour(window, other),
                  ui::findcontrol(ui::librarywindow(), other)->foreground.value_or(ui::black));
    }
    // Rows, timers and texts belong to their own kinds of control.
    window.setrows("tiaoshu", {{"1", "花"_t, "1"}});
    // Rows given to a label are dropped, an edit box has no selected row, text given to a list is
    // dropped, and choosefile on an edit box gives nullopt.
    EXPECT_EQ(window.rowcount("tiaoshu"), 0);
    EXPECT_EQ(window.selectedrow("ciyu"), -1);
    window.settext("xinxi", "x");
    EXPECT_EQ(window.text("xinxi"), "");
    EXPECT_EQ(window.choosefile("ciyu"), std::nullopt);
    driver.kit().quit(0);
}

// openmodal returns only once its window is gone, so the when reactions run inside its loop. The
// expected order: main disabled under the game, game owned by main, results owned by game, game
// disabled under results and its close box ignored, results closed by Escape, then game enabled
// while main stays disabled.
TYPED_TEST(KitContract, AModalWindowIsOwnedByItsOpenerAndDisablesTheOthersUntilItIsGone) {
    auto& driver = this->driver;
    auto& kit = driver.kit();
    Window& main = driver.open(ui::mainwindow(), {});
    std::vector<std::string> seen;
    auto enabled = [&](Window& window, const char* name) {
        seen.push_back(std::string(name) + (driver.enabled(window) ? " enabled" : " disabled"));
    };
    driver
        .when([&] { return kit.find(ui::gamewindow()) != nullptr; },
              [&] {
                  Window& game = *kit.find(ui::gamewindow());
                  enabled(main, "main");
                  seen.push_back(driver.owner(game) == &main ? "game owned by main"
                                                             : "game unowned");
                  kit.openmodal(ui::resultswindow(), {});
                  seen.push_back("results returned");
                  enabled(game, "game");
                  enabled(main, "main");
              })
        .when([&] { return kit.find(ui::resultswindow()) != nullptr; },
              [&] {
                  Window& game = *kit.find(ui::gamewindow());
                  Window& results = *kit.find(ui::resultswindow());
                  seen.push_back(driver.owner(results) == &game ? "results owned by game"
                                                                : "results unowned");
                  enabled(game, "game");
                  // A disabled window's close box does nothing.
                  driver.closebox(game);
                  seen.push_back(game.alive() ? "game open" : "game closed");
                  driver.key(results, "", "Escape");
              })
        .when([&] { return seen.size() == 8; },
              [&] { driver.key(*kit.find(ui::gamewindow()), "", "Escape"); });
    // The eighth entry is the second "main disabled"; once it is in, Escape on the game ends this
    // openmodal, after which main is enabled again and has no owner.
    kit.openmodal(ui::gamewindow(), {});
    seen.push_back("game returned");
    EXPECT_EQ(seen, (std::vector<std::string>{"main disabled", "game owned by main",
                                              "results owned by game", "game disabled", "game open",
                                              "results returned", "game enabled", "main disabled",
                                              "game returned"}));
    EXPECT_TRUE(driver.enabled(main));
    EXPECT_EQ(driver.owner(main), nullptr);
    driver.closebox(main);
    EXPECT_EQ(kit.run(), 0);
}

TYPED_TEST(KitContract, MenuItemsAddedAtRunTimeAreChosenFromTheWindowsRightClickMenu) {
    auto& driver = this->driver;
    std::vector<std::string> chosen;
    // held is captured by the first item's handler, so its use count tells whether the window
    // still keeps that handler.
    const auto held = std::make_shared<int>();
    Window& main = driver.open(ui::mainwindow(), {});
    main.addmenuitem("游戏选项"_t, [&, held](Window& window) {
        chosen.push_back(&window == &main ? "options on main" : "options elsewhere");
    });
    main.addmenuitem("第二项"_t, [&](Window&) { chosen.push_back("second"); });
    driver.choosemenu(main, "第二项");
    driver.choosemenu(main, "游戏选项");
    EXPECT_EQ(chosen, (std::vector<std::string>{"second", "options on main"}));
    // Only drivers that provide choosesystemmenu are checked on the system menu too; the requires
    // expression drops the call for the others at compile time.
    if constexpr (requires { driver.choosesystemmenu(main, ""); }) {
        driver.choosesystemmenu(main, "游戏选项");
        EXPECT_EQ(chosen.size(), 3u);
    }
    // The definition stays as it was, and a destroyed window lets go of the items' handlers.
    EXPECT_EQ(ui::findcontrol(main.definition(), "游戏选项"), nullptr);
    main.destroy();
    // After destroy only the local held remains, so the use count is 1.
    EXPECT_EQ(held.use_count(), 1);
    driver.kit().quit(0);
}

TYPED_TEST(KitContract, ButtonsShowTheTooltipsOfTheirDefinition) {
    auto& driver = this->driver;
    Window& game = driver.open(ui::gamewindow(), {});
    // Each button's tooltip is its definition's, and those name PageDown and PageUp.
    for (const char* button : {"zhengquebtn", "tiaoguobtn"}) {
        EXPECT_EQ(driver.tooltip(game, button), ui::findcontrol(ui::gamewindow(), button)->tooltip)
            << button;
    }
    EXPECT_NE(driver.tooltip(game, "zhengquebtn").find("PageDown"), std::string::npos);
    EXPECT_NE(driver.tooltip(game, "tiaoguobtn").find("PageUp"), std::string::npos);
    driver.kit().quit(0);
}

// Enter presses the box's preferred button; after the box the keyboard is where it was.
TYPED_TEST(KitContract, EnterAnswersABoxWithItsPreferredButtonAndKeysThenReachTheWindow) {
    auto& driver = this->driver;
    Window& window = driver.open(ui::librarywindow(), {});
    driver.focus(window, "zishu");
    for (const Answer preferred : {Answer::ok, Answer::cancel}) {
        // enterinnextbox arranges Enter for the next message box, which must then return the
        // preferred answer, ok on the first pass and cancel on the second.
        driver.enterinnextbox();
        EXPECT_EQ(
            driver.kit().message("确认删除"_t, "警告"_t, Buttons::okcancel, Icon::none, preferred),
            preferred);
        if (TypeParam::drawn) {
            // After each box the focus is back on zishu, so the two typed 7s make 77.
            EXPECT_EQ(driver.focused(window), "zishu");
            driver.typefocused("7");
        }
    }
    if (TypeParam::drawn) {
        EXPECT_EQ(window.text("zishu"), "77");
    }
    driver.kit().quit(0);
}

// quit from inside the modal library window ends the inner loop (openmodal returns, so returned is
// set) and the outer run, which returns the code 7; no destroying events are raised and every
// window is gone.
TYPED_TEST(KitContract, QuitEndsEveryLoopWithoutDestroyingEvents) {
    auto& driver = this->driver;
    auto& kit = driver.kit();
    int destroying = 0;
    bool returned = false;
    driver.open(ui::mainwindow(),
                Handlers().on("", Event::destroying, [&](Window&) { ++destroying; }));
    driver
        .when([] { return true; },
              [&] {
                  kit.openmodal(ui::librarywindow(), Handlers().on("", Event::destroying,
                                                                   [&](Window&) { ++destroying; }));
                  returned = true;
              })
        .when([&] { return kit.find(ui::librarywindow()) != nullptr; }, [&] { kit.quit(7); });
    EXPECT_EQ(kit.run(), 7);
    EXPECT_TRUE(returned);
    EXPECT_EQ(destroying, 0);
    EXPECT_EQ(kit.find(ui::mainwindow()), nullptr);
}

TYPED_TEST(KitContract, EveryControlLiesWhereItsDefinitionPutsIt) {
    if (!TypeParam::drawn) {
        GTEST_SKIP() << "this kit draws nothing";
    }
    // The whole window matches the definition's size, and the client is smaller both ways. A
    // control's place is in client coordinates: one with a parent is offset by the parent's x and
    // y. Visual controls must also be shown and have the hand pointer exactly when defined with
    // it.
    eachwindow<TypeParam>([](TypeParam& driver, Window& window, const ui::Window& definition) {
        // The definition's size is the whole window's, frame and title bar included.
        EXPECT_EQ(driver.outer(window), (Box{0, 0, definition.width, definition.height}));
        const Box client = driver.client(window);
        EXPECT_LT(client.width, definition.width);
        EXPECT_LT(client.height, definition.height);
        for (const ui::Control& control : definition.controls) {
            SCOPED_TRACE(std::string(control.name));
            const std::optional<Box> place = driver.place(window, control.name);
            if (!visual(control)) {
                EXPECT_EQ(place, std::nullopt);
                continue;
            }
            Box wanted{control.x, control.y, control.width, control.height};
            if (!control.parent.empty()) {
                const ui::Control* holder = ui::findcontrol(definition, control.parent);
                wanted.x += holder->x;
                wanted.y += holder->y;
            }
            EXPECT_EQ(place, wanted);
            EXPECT_TRUE(driver.shown(window, control.name));
            EXPECT_EQ(driver.hand(window, control.name), control.pointer == ui::Pointer::hand);
        }
    });
}

TYPED_TEST(KitContract, TheFirstListedLiesOnTop) {
    if (!TypeParam::drawn) {
        GTEST_SKIP() << "this kit draws nothing";
    }
    // Earlier in the definition's list means higher in the stacking order; every pair of visual
    // controls is checked, not only neighbours.
    eachwindow<TypeParam>([](TypeParam& driver, Window& window, const ui::Window& definition) {
        std::vector<std::string_view> shown;
        for (const ui::Control& control : definition.controls) {
            if (visual(control)) {
                shown.push_back(control.name);
            }
        }
        for (std::size_t upper = 0; upper < shown.size(); ++upper) {
            for (std::size_t lower = upper + 1; lower < shown.size(); ++lower) {
                EXPECT_TRUE(driver.above(window, shown[upper], shown[lower]))
                    << shown[upper] << " under " << shown[lower];
            }
        }
    });
}

TYPED_TEST(KitContract, TabGoesThroughTheTabStopsInTheirOrderAndWraps) {
    if (!TypeParam::drawn) {
        GTEST_SKIP() << "this kit has no focus";
    }
    // Starting from the focus the window opens with, Tab must visit the stops in taborder's order
    // and come back to the first, so wanted gets the first stop again at its end and one more Tab
    // is pressed than there are stops.
    eachwindow<TypeParam>([](TypeParam& driver, Window& window, const ui::Window& definition) {
        std::vector<std::string> wanted;
        for (const ui::Control* control : ui::taborder(definition)) {
            wanted.emplace_back(control->name);
        }
        if (!wanted.empty()) {
            wanted.push_back(wanted.front());
        }
        std::vector<std::string> visited;
        for (std::size_t step = 0; step < wanted.size(); ++step) {
            visited.push_back(driver.focused(window));
            driver.key(window, "", "Tab");
        }
        EXPECT_EQ(visited, wanted);
    });
}

} // namespace
} // namespace vantrel::testing
