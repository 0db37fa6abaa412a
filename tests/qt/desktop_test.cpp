// The program on a real desktop (run by desktop.sh: Xvfb with openbox): a click on a window
// under a modal one goes through the X server and the window manager as a person's does, and the
// screenshots are of the screen itself, frames included.
#include "kit/qt/labelbox.h"
#include "tests/qt/qtprogram.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdlib>

namespace vantrel::qt::testing {
namespace {

QImage screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void save(const QImage& image, const char* name) {
    QDir().mkpath(SCREENSHOTS);
    EXPECT_TRUE(image.save(QString(SCREENSHOTS) + "/" + name)) << name;
}

// A window as the screen shows it, with the window manager's frame.
void savewindow(QWidget* frame, const char* name) {
    save(screen().copy(frame->frameGeometry().adjusted(-2, -2, 2, 2)), name);
}

// The left button clicked at a point of the screen, through the X server.
void clickscreen(QPoint at) {
    EXPECT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(at.x()),
                                            QString::number(at.y()), "click", "1"}),
              0);
}

// Whether the screen shows the window's own picture: nothing lies over it. A few pixels may
// differ (a blinking caret, a hover).
bool ontop(QWidget* frame) {
    const QImage own = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = screen()
                             .copy(QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()))
                             .convertToFormat(QImage::Format_RGB32);
    int differ = 0;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            differ += own.pixel(x, y) != shown.pixel(x, y);
        }
    }
    return differ < own.width() * own.height() / 100;
}

// The frame, not the client, in the middle of the screen's free area, as on Windows: the window
// manager's frame is around the client where the program put it. A client put where its frame
// should go is half a title bar (openbox's is 20 pixels) too high; now and then openbox frames
// a window half a title bar lower than asked, which this leaves alone.
void expectcentred(QWidget* frame, const char* name) {
    const auto off = [frame] {
        return frame->frameGeometry().center() -
               QGuiApplication::primaryScreen()->availableGeometry().center();
    };
    // Qt learns of the frame the window manager gave from the X server some time after it is
    // drawn.
    QTest::qWaitFor([&] { return std::abs(off().x()) <= 1 && std::abs(off().y()) <= 1; }, 3000);
    EXPECT_LE(std::abs(off().x()), 1) << name;
    EXPECT_GE(off().y(), -1) << name << ": " << off().y() << " px too high";
    EXPECT_LE(off().y(), 10) << name << ": " << off().y() << " px too low";
}

// After a click on the window under it, the modal window is still in front and active.
void expectinfront(QWidget* modal, const char* shot) {
    EXPECT_TRUE(ontop(modal)) << "the click buried the modal window: " << shot;
    EXPECT_TRUE(modal->isActiveWindow()) << shot;
    save(screen(), shot);
}

class Desktop : public QtProgram {
  protected:
    // A step that waits for the window manager to act on a click.
    std::function<bool()> settled() {
        return [this] {
            if (!clock_.isValid()) {
                clock_.start();
            }
            if (clock_.elapsed() < 700) {
                return false;
            }
            clock_.invalidate();
            return true;
        };
    }
    QElapsedTimer clock_;
};

TEST_F(Desktop, ModalWindowsStayOnTopAndTheHostSeesWhatHeNeeds) {
    makelibrary({"六个字的词语"});
    QDir(folder.path()).mkdir("词表");
    QFile words(folder.filePath("新词.txt"));
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    words.write(QByteArray(3000, 'a'));
    words.close();

    QWidget* main = nullptr;
    steps.when([&] { return shown(ui::mainwindow()); }, [] {})
        .when(settled(),
              [&] {
                  main = frameof(kit, ui::mainwindow());
                  savewindow(main, "time-box-arrow.png");
                  QWidget* combo = controlof(kit, ui::mainwindow(), "shijian");
                  save(screen()
                           .copy(QRect(combo->mapToGlobal(QPoint(-8, -8)),
                                       combo->size() + QSize(16, 16)))
                           .scaled(4 * (combo->size() + QSize(16, 16))),
                       "time-box-arrow-4x.png");
                  press(controlof(kit, ui::mainwindow(), "标签2"));
              })
        .when([&] { return shown(ui::librarywindow()); },
              [&] {
                  // The main window sticks out left of the library window.
                  QWidget* library = frameof(kit, ui::librarywindow());
                  ASSERT_LT(main->frameGeometry().left() + 10, library->frameGeometry().left());
                  clickscreen(main->mapToGlobal(QPoint(10, main->height() / 2)));
              })
        .when(settled(),
              [&] {
                  QWidget* library = frameof(kit, ui::librarywindow());
                  expectinfront(library, "library-over-main.png");
                  expectcentred(library, "library window");
                  whenmodal([&](QWidget* modal) {
                      auto* dialog = qobject_cast<QFileDialog*>(modal);
                      ASSERT_NE(dialog, nullptr);
                      auto* view = dialog->findChild<QAbstractItemView*>("treeView");
                      EXPECT_TRUE(QTest::qWaitFor(
                          [&] { return view->model()->rowCount(view->rootIndex()) >= 3; }, 10000));
                      QTest::qWait(300);
                      savewindow(dialog, "file-dialog.png");
                      dialog->reject();
                  });
                  click(controlof(kit, ui::librarywindow(), "打开"));
                  QTest::keyClick(library, Qt::Key_Escape);
              })
        .when([&] { return shown(ui::mainwindow()); },
              [&] {
                  whenmodal([&](QWidget* box) {
                      QTest::qWait(300);
                      expectcentred(box, "message box");
                      savewindow(box, "message-box.png");
                      static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                  });
                  kit.message("数据库不存在"_t, "警告"_t, Buttons::ok, Icon::none);
                  auto* combo = controlas<QComboBox>(kit, ui::mainwindow(), "shijian");
                  combo->showPopup();
                  QAbstractItemView* list = combo->view();
                  click(list->viewport(), list->visualRect(combo->model()->index(0, 0)).center());
                  press(controlof(kit, ui::mainwindow(), "标签3"));
              })
        .when([&] { return shown(ui::gamewindow()); }, [] {})
        .when(settled(),
              [&] {
                  QWidget* game = frameof(kit, ui::gamewindow());
                  auto* word = controlas<LabelBox>(kit, ui::gamewindow(), "xianshibiaoqian");
                  EXPECT_EQ(word->caption(), "六个字的词语");
                  // One verdict, so that the bold tally line shows too.
                  press(controlof(kit, ui::gamewindow(), "zhengquebtn"));
                  QTest::qWait(200);
                  savewindow(game, "six-character-word.png");
                  // The word as the screen shows it, above the same word in the regular face.
                  ui::Control regular = *ui::findcontrol(ui::gamewindow(), "xianshibiaoqian");
                  regular.font.bold = false;
                  LabelBox plain(regular, nullptr);
                  plain.resize(word->size());
                  plain.setcaption(word->caption());
                  QImage both(word->width(), word->height() * 2, QImage::Format_RGB32);
                  QPainter painter(&both);
                  painter.drawImage(
                      0, 0, screen().copy(QRect(word->mapToGlobal(QPoint(0, 0)), word->size())));
                  painter.drawImage(0, word->height(), plain.grab().toImage());
                  painter.end();
                  save(both, "word-bold-and-regular.png");
                  // The countdown at full speed.
                  game->findChild<QTimer*>()->setInterval(1);
              })
        .when([&] { return shown(ui::resultswindow()); }, [] {})
        .when(settled(),
              [&] {
                  // The game window's top left corner lies outside the results window.
                  QWidget* game = frameof(kit, ui::gamewindow());
                  expectcentred(frameof(kit, ui::resultswindow()), "results window");
                  clickscreen(game->mapToGlobal(QPoint(20, 20)));
              })
        .when(settled(),
              [&] {
                  QWidget* results = frameof(kit, ui::resultswindow());
                  expectinfront(results, "results-on-top.png");
                  QTest::keyClick(results, Qt::Key_Escape);
              })
        .when([&] { return shown(ui::mainwindow()) && !kit.find(ui::gamewindow()); },
              [&] { QTest::keyClick(frameof(kit, ui::mainwindow()), Qt::Key_Escape); });
    const QByteArray home = qgetenv("HOME");
    // The player's word files are at home, where the open-file dialog starts.
    qputenv("HOME", folder.path().toUtf8());
    EXPECT_EQ(program.run(openmainwindow), 0);
    qputenv("HOME", home);
    EXPECT_TRUE(steps.done());
}

} // namespace
} // namespace vantrel::qt::testing
