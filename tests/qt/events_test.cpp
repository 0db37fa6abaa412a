// What Qt's own widgets add to the kit contract: the time list's drop-down and Esc, and the word
// list's keys, grid, columns and focus.
#include "tests/qt/driver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel::qt::testing {
namespace {

TEST(QtEvents, TheTimeListOpensUnderItsBoxAndEnterPicksNothing) {
    QtKit kit;
    std::vector<Text> chosen;
    kit.open(ui::mainwindow(), Handlers().on("shijian", Event::itemchosen, [&](Window& window) {
        chosen.push_back(window.text("shijian"));
    }));
    auto* combo = controlas<QComboBox>(kit, ui::mainwindow(), "shijian");
    EXPECT_EQ(combo->count(), 10);
    EXPECT_EQ(combo->itemText(9), "10");
    EXPECT_EQ(combo->currentIndex(), -1);
    QTest::keyClicks(combo->lineEdit(), "7");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(chosen.empty());

    combo->showPopup();
    QWidget* popup = combo->view()->window();
    EXPECT_EQ(popup->height(), 160 - 20);
    EXPECT_EQ(popup->geometry().top(), combo->mapToGlobal(QPoint(0, combo->height())).y());
}

TEST(QtEvents, EscWithTheTimeListOpenClosesTheListAlone) {
    QtKit kit;
    int destroying = 0;
    kit.open(ui::mainwindow(),
             Handlers().on("", Event::destroying, [&](Window&) { ++destroying; }));
    auto* combo = controlas<QComboBox>(kit, ui::mainwindow(), "shijian");
    // Window shortcuts only work in the active window, as under a person's hands.
    frameof(kit, ui::mainwindow())->activateWindow();
    QTest::qWait(50);
    combo->showPopup();
    QTest::qWait(50);
    QWidget* popup = combo->view()->window();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(destroying, 0);
    EXPECT_TRUE(kit.find(ui::mainwindow())->alive());
}

TEST(QtEvents, TheWordListMovesByKeysAndShowsItsGridAndColumns) {
    QtKit kit;
    std::vector<Text> current;
    kit.open(ui::librarywindow(),
             Handlers().on("xinxi", Event::currentchanged, [&](Window& window) {
                 const int row = window.selectedrow("xinxi");
                 current.push_back(row < 0 ? "none" : window.cell("xinxi", row, 1));
             }));
    Window& window = *kit.find(ui::librarywindow());
    auto* list = controlas<QTableView>(kit, ui::librarywindow(), "xinxi");
    window.setrows("xinxi", {{"3", "春风"_t, "2"}, {"2", "明月"_t, "2"}, {"1", "山"_t, "1"}});
    auto rowcentre = [&](int row) {
        return list->visualRect(list->model()->index(row, 1)).center();
    };
    click(list->viewport(), rowcentre(1));
    // The row already current is no change.
    click(list->viewport(), rowcentre(1));
    EXPECT_EQ(current.size(), 1u);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(current.back(), "山"_t);
    EXPECT_EQ(window.selectedrow("xinxi"), 2);
    // Home and End go to the first and last word, selected.
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(current.back(), "春风"_t);
    EXPECT_EQ(window.selectedrow("xinxi"), 0);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(current.back(), "山"_t);
    EXPECT_EQ(window.selectedrow("xinxi"), 2);
    EXPECT_EQ(current.size(), 4u);

    window.setrows("xinxi", {{"9", "新"_t, "1"}});
    EXPECT_EQ(current.size(), 4u);
    EXPECT_EQ(window.selectedrow("xinxi"), -1);
    EXPECT_FALSE(list->currentIndex().isValid());
    EXPECT_TRUE(list->showGrid());
    // Each column as wide as the window's definition has it.
    const std::vector<ui::Column>& columns = ui::findcontrol(ui::librarywindow(), "xinxi")->columns;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        EXPECT_EQ(list->columnWidth(static_cast<int>(column)), columns[column].width) << column;
    }
}

TEST(QtEvents, TheFocusedWordListMarksItsFirstRowBeforeAnyIsCurrent) {
    QtKit kit;
    kit.open(ui::librarywindow(), {});
    Window& window = *kit.find(ui::librarywindow());
    auto* list = controlas<QTableView>(kit, ui::librarywindow(), "xinxi");
    window.setrows("xinxi", {{"2", "明月"_t, "2"}, {"1", "山"_t, "1"}});
    const QRect first = list->visualRect(list->model()->index(0, 0))
                            .united(list->visualRect(list->model()->index(0, 2)));
    auto firstrow = [&] { return list->viewport()->grab().toImage().copy(first); };
    // The list is the window's first tab stop: it has the focus from the start.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frameof(kit, ui::librarywindow())));
    ASSERT_TRUE(list->hasFocus());
    EXPECT_FALSE(list->currentIndex().isValid());
    const QImage focused = firstrow();
    controlof(kit, ui::librarywindow(), "ciyu")->setFocus();
    EXPECT_NE(firstrow(), focused);
    kit.quit(0);
}

// An input method composes only for a widget that says it takes composed text: in the game
// window none does, so B and "." reach the game; the library's word box still takes Chinese.
TEST(QtEvents, NoWidgetOfTheGameWindowTakesAnInputMethod) {
    QtKit kit;
    kit.open(ui::gamewindow(), {});
    kit.open(ui::librarywindow(), {});
    QWidget* game = frameof(kit, ui::gamewindow());
    QList<QWidget*> widgets = game->findChildren<QWidget*>();
    widgets.prepend(game);
    for (QWidget* widget : widgets) {
        EXPECT_FALSE(widget->inputMethodQuery(Qt::ImEnabled).toBool())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    EXPECT_TRUE(
        controlof(kit, ui::librarywindow(), "ciyu")->inputMethodQuery(Qt::ImEnabled).toBool());
    kit.quit(0);
}

} // namespace
} // namespace vantrel::qt::testing
