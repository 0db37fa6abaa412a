/*
 * Checks the window definitions the program is built from. For each window it checks the tab order
 * taborder derives, the size, the number of controls, that names are unique and that each parent
 * is a group. It checks that controls added to the windows lie in gaps, that the game window's
 * full-screen places fit together, and the properties of particular controls that other code
 * relies on. findcontrol looks a control up by name; names reduces a control list to its names so
 * that orders can be compared.
 */
#include "ui/definition.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vantrel::ui {
namespace {

// Keeps the controls' order, so comparisons check the sequence and not only which names appear.
std::vector<std::string_view> names(const std::vector<const Control*>& controls) {
    std::vector<std::string_view> result;
    for (const Control* control : controls) {
        result.push_back(control->name);
    }
    return result;
}

TEST(Definitions, TabOrderRunsAgainstTheListedOrder) {
    using Names = std::vector<std::string_view>;
    // Each expected list is the whole tab order in sequence; the results window has no control in
    // it at all.
    EXPECT_EQ(names(taborder(librarywindow())),
              (Names{"xinxi", "zengjiabtn", "shanchbtn", "updatebtn", "ciyu", "selectbtn", "按钮5",
                     "qingkongall", "打开", "daoru", "zhuti", "shaixuan", "daochu"}));
    EXPECT_EQ(names(taborder(gamewindow())), (Names{"tiaoguobtn", "zhengquebtn"}));
    EXPECT_EQ(names(taborder(mainwindow())), (Names{"shijian"}));
    EXPECT_TRUE(taborder(resultswindow()).empty());
    // The options window's is ours: top to bottom, as the host reads it.
    EXPECT_EQ(names(taborder(optionswindow())),
              (Names{"tishibtn", "buchongfubtn", "anjian", "fanwei", "guanbibtn"}));
    // The match setup's: the teams, the settings down their column, the range, then start.
    EXPECT_EQ(
        names(taborder(matchwindow())),
        (Names{"duiming", "tianjiabtn", "gaimingbtn", "shanchubtn", "duiwu", "lunshu", "shichang",
               "tiaoguo", "shunxu", "chouzhuti", "fanwei", "kaishibtn", "quxiaobtn"}));
}

TEST(Definitions, WindowsAreWhole) {
    struct Expected {
        const Window& window;
        std::string_view id;
        int width, height, controls;
        bool minimizebox;
    };
    // The control counts take in every entry of window.controls, timers and stores included, so
    // adding or removing any control changes them.
    const Expected windows[] = {{mainwindow(), "main", 584, 354, 19, true},
                                {librarywindow(), "library", 504, 419, 27, false},
                                {gamewindow(), "game", 898, 570, 11, false},
                                {resultswindow(), "results", 380, 250, 4, false},
                                {matchwindow(), "match", 698, 392, 21, false},
                                {scoreboardwindow(), "scoreboard", 820, 560, 10, false}};
    for (const Expected& expected : windows) {
        const Window& window = expected.window;
        EXPECT_EQ(window.id, expected.id);
        EXPECT_EQ(window.width, expected.width);
        EXPECT_EQ(window.height, expected.height);
        EXPECT_EQ(window.minimizebox, expected.minimizebox);
        EXPECT_EQ(static_cast<int>(window.controls.size()), expected.controls);
        std::set<std::string_view> seen;
        for (const Control& control : window.controls) {
            // set::insert returns false in second for a name already seen, so a duplicate fails
            // and names itself.
            EXPECT_TRUE(seen.insert(control.name).second) << control.name;
            if (!control.parent.empty()) {
                const Control* parent = findcontrol(window, control.parent);
                // ASSERT stops at the first missing parent, before parent->kind would be read
                // through a null pointer.
                ASSERT_NE(parent, nullptr) << control.name;
                EXPECT_EQ(parent->kind, Kind::group);
            }
        }
    }
}

// Controls added to a window fill its gaps: none lies over another shown control or outside the
// client area, so no control of the original layout moves or is hidden.
TEST(Definitions, AddedControlsOverlapNothing) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: with a at
    // x 0, width 10, and b at x 10, the test 10 < 0 + 10 is false.
    const auto overlap = [](const Control& a, const Control& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const std::pair<const Window*, std::string_view> added[] = {{&mainwindow(), "bisai"},
                                                                {&mainwindow(), "xuanxiang"},
                                                                {&gamewindow(), "duiwu"},
                                                                {&gamewindow(), "fanwei"}};
    for (const auto& [window, name] : added) {
        const Control& control = *findcontrol(*window, name);
        EXPECT_GE(control.x, 0) << name;
        // The right and bottom limits are the window's size less framewidth and frameheight, so
        // the control must fit the client area.
        EXPECT_LE(control.x + control.width, window->width - framewidth) << name;
        EXPECT_LE(control.y + control.height, window->height - frameheight) << name;
        for (const Control& other : window->controls) {
            // Pictures hidden past the window's edges frame the artwork; they draw nothing.
            const bool shown = other.kind != Kind::timer && other.kind != Kind::store &&
                               !(other.kind == Kind::picture && other.picture == Picture::none);
            // Only shown controls without a parent are compared; controls inside a group are left
            // out.
            if (&other != &control && shown && other.parent.empty()) {
                EXPECT_FALSE(overlap(control, other)) << name << " over " << other.name;
            }
        }
    }
}

// In full screen every control of the game window, moved or not, lies inside the window and
// clear of every other, and the countdown and tally are larger beside the word than the
// defined window has them.
TEST(Definitions, TheGamesFullScreenPlacesFitTogether) {
    const Window& game = gamewindow();
    // Every full-screen placement must name a control that exists, so renaming a control cannot
    // leave a placement that matches nothing.
    for (const Placement& placement : game.fullscreen) {
        EXPECT_NE(findcontrol(game, placement.name), nullptr) << placement.name;
    }
    std::vector<std::pair<std::string_view, Place>> shown;
    for (const Control& control : game.controls) {
        if (control.kind != Kind::timer && control.kind != Kind::store) {
            // placeof with true gives each control's full-screen place; timers and stores are left
            // out as they have no place on screen.
            shown.emplace_back(control.name, placeof(game, control, true));
        }
    }
    // Each pair is compared once, since other starts at at + 1.
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const auto& [name, place] = shown[at];
        SCOPED_TRACE(std::string(name));
        EXPECT_GE(place.x, 0);
        EXPECT_GE(place.y, 0);
        EXPECT_LE(place.x + place.width, game.width - framewidth);
        EXPECT_LE(place.y + place.height, game.height - frameheight);
        for (std::size_t other = at + 1; other < shown.size(); ++other) {
            const Place& next = shown[other].second;
            // Two places are apart when one lies wholly to the left, right, above or below the
            // other; places that only touch count as apart, as in the overlap test above.
            const bool apart = place.x + place.width <= next.x || next.x + next.width <= place.x ||
                               place.y + place.height <= next.y || next.y + next.height <= place.y;
            EXPECT_TRUE(apart) << "overlaps " << shown[other].first;
        }
    }
    for (const char* name : {"daojishi1", "daojishi", "daojishi2", "xinxi"}) {
        const Control& control = *findcontrol(game, name);
        // An integer form of at least one and a half times: a defined size of 20 pixels needs 30
        // or more in full screen. Outside full screen the defined size stays as it is.
        EXPECT_GE(placeof(game, control, true).font.pixels * 2, 3 * control.font.pixels) << name;
        EXPECT_EQ(placeof(game, control, false).font.pixels, control.font.pixels) << name;
    }
}

TEST(Definitions, ControlsThatOthersRelyOn) {
    const Control* shijian = findcontrol(mainwindow(), "shijian");
    ASSERT_NE(shijian, nullptr);
    // shijian must offer ten items, the last being "10", and start with no text.
    EXPECT_EQ(shijian->items.size(), 10u);
    EXPECT_EQ(shijian->items.back(), "10");
    EXPECT_EQ(shijian->dropheight, 160);
    EXPECT_EQ(shijian->text, "");

    EXPECT_EQ(findcontrol(gamewindow(), "时钟1")->period, 1000);
    const Control* word = findcontrol(gamewindow(), "xianshibiaoqian");
    EXPECT_EQ(word->font.pixels, 200);
    EXPECT_TRUE(word->font.bold);
    EXPECT_EQ(word->align, Align::centre);
    EXPECT_TRUE(word->shrinktofit);

    const Control* list = findcontrol(librarywindow(), "xinxi");
    ASSERT_EQ(list->columns.size(), 4u);
    EXPECT_EQ(list->columns[0].title, "编号");
    // The theme's column takes its room from the others: together they still fill the list
    // beside its scroll bar and no more, so no row scrolls sideways.
    int widths = 0;
    // The four column widths must add up to 225.
    for (const Column& column : list->columns) {
        widths += column.width;
    }
    EXPECT_EQ(widths, 50 + 135 + 40);
    EXPECT_EQ(list->columns[3].title, "主题");
    // These controls must carry a dialog, since dialog is read through here without a check.
    EXPECT_TRUE(findcontrol(librarywindow(), "通用对话框2")->dialog->save);
    EXPECT_TRUE(findcontrol(librarywindow(), "shaixuan")->droplist);
    EXPECT_TRUE(findcontrol(optionswindow(), "fanwei")->ticks);
    EXPECT_EQ(findcontrol(librarywindow(), "通用对话框1")->dialog->filter,
              "所有文件（*.txt）|*.txt");
    EXPECT_EQ(findcontrol(librarywindow(), "tiaoshu")->foreground, red);
    EXPECT_EQ(findcontrol(librarywindow(), "标签2")->align, Align::right);
    EXPECT_EQ(findcontrol(mainwindow(), "图片框8")->picture, Picture::banner);
    EXPECT_EQ(findcontrol(mainwindow(), "标签3")->border, Border::raised);
    EXPECT_EQ(findcontrol(mainwindow(), "标签5")->parent, "分组框1");
}

} // namespace
} // namespace vantrel::ui
