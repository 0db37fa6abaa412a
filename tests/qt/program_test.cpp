// The whole program on real widgets: the skin engine written next to it and loaded from
// there, a short game from the time choice to the results, an add and a delete in the
// library window, and screenshots of the four windows in the program's skin.
#include "kit/qt/convert.h"
#include "tests/qt/qtprogram.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel::qt::testing {
namespace {

// Saves the window's frame as a PNG named by the window's id. mkpath creates the folder if it is
// missing and is harmless if it already exists.
void screenshot(const QtKit& kit, const ui::Window& definition) {
    QDir().mkpath(SCREENSHOTS);
    const QString name = QString::fromUtf8(definition.id.data(), definition.id.size());
    EXPECT_TRUE(frameof(kit, definition)->grab().save(QString(SCREENSHOTS) + "/" + name + ".png"));
}

TEST_F(QtProgram, TheSkinEngineIsLoadedFromTheFileWrittenNextToTheProgram) {
    QString maps;
    // The process's memory map is read while the main window is showing, because the engine must
    // already be loaded by then.
    steps.when([&] { return shown(ui::mainwindow()); },
               [&] {
                   // On Linux, this file lists every file mapped into this process.
                   QFile file("/proc/self/maps");
                   file.open(QIODevice::ReadOnly);
                   maps = QString::fromUtf8(file.readAll());
                   // Destroying the main window ends the run, which must then return 0.
                   window(ui::mainwindow()).destroy();
               });
    EXPECT_EQ(program.run(openmainwindow), 0);
    // The fixture's temporary folder is the folder handed to Program as its own.
    const QString engine = folder.filePath("SkinH_EL.dll");
    QFile written(engine);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The file must match the engine bytes built into the program, byte for byte.
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(enginebytes().data()),
                                static_cast<qsizetype>(enginebytes().size())));
    // Finding the path in the map proves the engine was loaded from that very file.
    EXPECT_TRUE(maps.contains(engine)) << "the engine was not mapped from " << engine.toStdString();
    // A non-empty application style sheet shows that the engine applied a skin.
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
}

TEST_F(QtProgram, AShortGameFromTheTimeChoiceToTheResults) {
    // Which word comes up is the program's choice, so the shown words are collected rather than
    // predicted.
    makelibrary({"苹果", "香蕉", "西瓜"});
    std::vector<Text> words;
    steps
        .when([&] { return shown(ui::mainwindow()); },
              [&] {
                  screenshot(kit, ui::mainwindow());
                  // The first entry of the time box is picked by clicking in its popup list, as a
                  // player would, and it sets a one-minute game.
                  auto* combo = controlas<QComboBox>(kit, ui::mainwindow(), "shijian");
                  combo->showPopup();
                  QAbstractItemView* list = combo->view();
                  click(list->viewport(), list->visualRect(combo->model()->index(0, 0)).center());
                  EXPECT_EQ(program.state().gameminutes, 1);
                  press(controlof(kit, ui::mainwindow(), "标签3"));
              })
        .when([&] { return shown(ui::gamewindow()); },
              [&] {
                  Window& game = window(ui::gamewindow());
                  EXPECT_EQ(game.title(), "计时1分钟 猜词进行中..."_t);
                  // shown() also requires the frame to be enabled, so the main window does not
                  // count as shown while the game window keeps it disabled.
                  EXPECT_FALSE(frameof(kit, ui::mainwindow())->isEnabled());
                  // Correct, skip, correct gives 3 words, 2 correct and 1 wrong. Each word is read
                  // before its click, because the click brings up the next word.
                  for (const char* verdict : {"zhengquebtn", "tiaoguobtn", "zhengquebtn"}) {
                      words.push_back(game.text("xianshibiaoqian"));
                      click(controlof(kit, ui::gamewindow(), verdict));
                  }
                  EXPECT_EQ(game.text("xinxi"), "总个数：3个|正确个数：2个|错误：1个"_t)
                      << toutf8(game.text("xinxi"));
                  screenshot(kit, ui::gamewindow());
                  // The countdown at full speed: sixty ticks and the one that shows 0.
                  frameof(kit, ui::gamewindow())->findChild<QTimer*>()->setInterval(1);
              })
        .when([&] { return shown(ui::resultswindow()); },
              [&] {
                  Window& results = window(ui::resultswindow());
                  EXPECT_EQ(results.text("zonggong"), "总共3个词语"_t);
                  EXPECT_EQ(results.text("zhengque"), "猜正确2个词语"_t);
                  // 2 correct out of 3 is 66.666…%, shown here with eleven decimals, the last one
                  // rounded up.
                  EXPECT_EQ(results.text("caizhonglv"), "猜中率：66.66666666667%"_t);
                  screenshot(kit, ui::resultswindow());
                  // Escape closes the results window and leads back to the main window.
                  QTest::keyClick(frameof(kit, ui::resultswindow()), Qt::Key_Escape);
              })
        .when([&] { return shown(ui::mainwindow()) && !kit.find(ui::gamewindow()); },
              [&] {
                  // The game log is empty once the results window has closed.
                  EXPECT_TRUE(program.state().gamelog.empty());
                  // Escape on the main window ends the run.
                  QTest::keyClick(frameof(kit, ui::mainwindow()), Qt::Key_Escape);
              });
    EXPECT_EQ(program.run(openmainwindow), 0);
    // All four steps ran.
    EXPECT_TRUE(steps.done());
    QFile record(folder.filePath("猜词记录.txt"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const std::string written = record.readAll().toStdString();
    ASSERT_EQ(words.size(), 3u);
    // The first word's verdict was correct, so the record must hold it followed by "-ok".
    EXPECT_NE(written.find(words[0] + "-ok"), std::string::npos) << toutf8(written);
    for (const Text& word : words) {
        // Every word shown came from the library, though the same word may appear more than once.
        EXPECT_TRUE(word == "苹果"_t || word == "香蕉"_t || word == "西瓜"_t) << toutf8(word);
    }
}

// In the skin, as a player sees it: the selected row is marked only while the list has the
// focus, and the focus frame is around the current row, wherever the arrow keys took it.
TEST_F(QtProgram, TheListShowsItsSelectionOnlyWithTheFocus) {
    makelibrary({"春风", "明月", "白云"});
    steps
        .when([&] { return shown(ui::mainwindow()); },
              [&] { press(controlof(kit, ui::mainwindow(), "标签2")); })
        .when([&] { return shown(ui::librarywindow()); },
              [&] {
                  auto* list = controlas<QTableView>(kit, ui::librarywindow(), "xinxi");
                  // Grabs the picture of a row across columns 0 to 2.
                  const auto row = [&](int at) {
                      const QRect first = list->visualRect(list->model()->index(at, 0));
                      const QRect last = list->visualRect(list->model()->index(at, 2));
                      return list->viewport()->grab(first.united(last)).toImage();
                  };
                  // A point of the row's background, clear of its text and of the frame.
                  const auto background = [&](int at) {
                      const QImage image = row(at);
                      // A point 4 pixels in from the right edge, halfway down the row.
                      return image.pixelColor(image.width() - 4, image.height() / 2);
                  };
                  // Row 2 is never clicked or moved to, so it gives the unselected background.
                  const QColor base = background(2);
                  // Clicking row 0 and pressing Down makes row 1 both current and selected.
                  click(list->viewport(), list->visualRect(list->model()->index(0, 1)).center());
                  QTest::keyClick(list, Qt::Key_Down);
                  EXPECT_EQ(list->currentIndex().row(), 1);
                  // While the list has the focus, the selected row's background differs from an
                  // unselected one.
                  EXPECT_NE(background(1), base);
                  // Row 0 is taken while the list still has the focus, to show that moving the
                  // focus away changes nothing on it.
                  const QImage untouched = row(0);
                  QWidget* zishu = controlof(kit, ui::librarywindow(), "zishu");
                  zishu->setFocus();
                  // Lets the list repaint after losing the focus, before the next grab.
                  QApplication::processEvents();
                  EXPECT_EQ(background(1), base);
                  EXPECT_EQ(row(0), untouched);
                  // Closing the library window brings the main window back, and the last step ends
                  // the run from there.
                  window(ui::librarywindow()).destroy();
              })
        .when([&] { return shown(ui::mainwindow()); }, [&] { window(ui::mainwindow()).destroy(); });
    EXPECT_EQ(program.run(openmainwindow), 0);
}

TEST_F(QtProgram, AnAddAndADeleteInTheLibraryWindow) {
    makelibrary({"春风"});
    // Reads the row count afresh on each call.
    auto rows = [&] { return window(ui::librarywindow()).rowcount("xinxi"); };
    Text message;
    // Arms a callback for the next modal box. It records the box's text and clicks OK. It must be
    // called before the click that opens the box.
    auto answerok = [&] {
        whenmodal([&](QWidget* modal) {
            message = totext(static_cast<QMessageBox*>(modal)->text());
            static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
    };
    steps
        .when([&] { return shown(ui::mainwindow()); },
              [&] { press(controlof(kit, ui::mainwindow(), "标签2")); })
        .when([&] { return shown(ui::librarywindow()); },
              [&] {
                  Window& library = window(ui::librarywindow());
                  EXPECT_EQ(rows(), 1);
                  EXPECT_EQ(library.text("tiaoshu"), "目前有1条词语"_t);
                  // Chinese comes in through the input method, as a committed string.
                  QWidget* ciyu = controlof(kit, ui::librarywindow(), "ciyu");
                  ciyu->setFocus();
                  // A committed string, as an input method delivers Chinese text. After it,
                  // "zishu" shows its character count, 2.
                  QInputMethodEvent typed;
                  typed.setCommitString("明月");
                  QApplication::sendEvent(ciyu, &typed);
                  EXPECT_EQ(library.text("zishu"), "2");
                  answerok();
                  click(controlof(kit, ui::librarywindow(), "zengjiabtn"));
                  EXPECT_EQ(message, "添加成功！"_t);
                  // The added word comes first, in row 0.
                  ASSERT_EQ(rows(), 2);
                  EXPECT_EQ(library.cell("xinxi", 0, 1), "明月"_t);
                  // The entry field is cleared after the add.
                  EXPECT_EQ(library.text("ciyu"), "");
                  screenshot(kit, ui::librarywindow());

                  auto* list = controlas<QTableView>(kit, ui::librarywindow(), "xinxi");
                  // Clicking a row puts its word into the entry field and makes its first column
                  // the selected id.
                  click(list->viewport(), list->visualRect(list->model()->index(0, 1)).center());
                  EXPECT_EQ(library.text("ciyu"), "明月"_t);
                  EXPECT_EQ(program.state().selectedid, library.cell("xinxi", 0, 0));
                  answerok();
                  // The delete asks "确认删除" first. Only the click on OK lets it go ahead.
                  click(controlof(kit, ui::librarywindow(), "shanchbtn"));
                  EXPECT_EQ(message, "确认删除"_t);
                  ASSERT_EQ(rows(), 1);
                  EXPECT_EQ(library.cell("xinxi", 0, 1), "春风"_t);
                  EXPECT_EQ(library.text("tiaoshu"), "目前有1条词语"_t);
                  // Escape closes the library window, and the last step ends the run from the main
                  // window.
                  QTest::keyClick(frameof(kit, ui::librarywindow()), Qt::Key_Escape);
              })
        .when([&] { return shown(ui::mainwindow()); }, [&] { window(ui::mainwindow()).destroy(); });
    EXPECT_EQ(program.run(openmainwindow), 0);
    // Every step ran, in order.
    EXPECT_TRUE(steps.done());
}

} // namespace
} // namespace vantrel::qt::testing
