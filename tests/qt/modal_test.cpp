// What Qt adds to the kit contract's modal windows: each a modal dialog for the window manager;
// and Qt's own message boxes and open-file dialog.
#include "tests/qt/driver.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>

namespace vantrel::qt::testing {
namespace {

// Each modal window is a modal dialog for the window manager, transient for the window that
// opened it, so that no click can bury it.
TEST(QtModal, AModalWindowIsADialogForTheWindowManager) {
    // The kit owns every window this test opens; the quit(0) at the end closes them.
    QtKit kit;
    kit.open(ui::mainwindow(), {});
    // The main window's frame is taken before the game window opens, so the game window's
    // transient parent can be compared with its window handle.
    QWidget* main = frameof(kit, ui::mainwindow());
    bool checked = false;
    Steps steps;
    // The step is registered before openmodal, because openmodal does not return while the game
    // window is open. Its condition holds as soon as the game window has a frame.
    steps.when([&] { return frameof(kit, ui::gamewindow()); },
               [&] {
                   QWidget* game = frameof(kit, ui::gamewindow());
                   EXPECT_EQ(game->windowType(), Qt::Dialog);
                   EXPECT_TRUE(game->isModal());
                   EXPECT_EQ(game->windowHandle()->transientParent(), main->windowHandle());
                   checked = true;
                   // Escape closes the game window and lets openmodal return. Without it, the test
                   // would stay inside the modal window.
                   QTest::keyClick(game, Qt::Key_Escape);
               });
    kit.openmodal(ui::gamewindow(), {});
    // This proves that the step really ran inside openmodal, so its expectations were not silently
    // skipped.
    EXPECT_TRUE(checked);
    // The opener itself stays an ordinary, non-modal top-level window.
    EXPECT_EQ(main->windowType(), Qt::Window);
    EXPECT_FALSE(main->isModal());
    kit.quit(0);
}

TEST(QtModal, MessageBoxesHaveNoOwnerTheirIconAndTheirButtons) {
    // One case covers the buttons and icon passed to message, the QMessageBox icon expected for
    // them, the caption of the button to click, and the answer message must return. For example,
    // okcancel with "取消" pressed must give Answer::cancel.
    struct Case {
        Buttons buttons;
        Icon icon;
        QMessageBox::Icon shown;
        const char* press;
        Answer answer;
    };
    const Case cases[] = {
        {Buttons::ok, Icon::information, QMessageBox::Information, "确定", Answer::ok},
        {Buttons::okcancel, Icon::none, QMessageBox::NoIcon, "取消", Answer::cancel},
        {Buttons::okcancel, Icon::none, QMessageBox::NoIcon, "确定", Answer::ok},
        {Buttons::ok, Icon::stop, QMessageBox::Critical, "确定", Answer::ok},
    };
    QtKit kit;
    kit.open(ui::librarywindow(), {});
    // A single library window stays open for every case, so the boxes could have had an owner but
    // must not.
    for (const Case& test : cases) {
        QString text;
        QString title;
        // The box's values are copied out here and checked after message returns, because an
        // ASSERT inside the callback only leaves the callback.
        QMessageBox::Icon icon{};
        int buttons = 0;
        // This starts as true, so a callback that never ran fails the ownership check.
        bool owned = true;
        whenmodal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            owned = box->parentWidget() != nullptr;
            // Room for the caption beside the title bar's icon and buttons, and for the text.
            QFont bold = box->font();
            bold.setBold(true);
            // The caption is measured in bold, and 128 pixels are the allowance for the title
            // bar's icon and buttons.
            EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 128);
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text()));
            // Application-modal, since there is no parent window to be modal for.
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            for (QAbstractButton* button : box->buttons()) {
                // Buttons are matched by their Chinese caption, which also checks that Qt's
                // captions are translated. If no caption matches, nothing is clicked.
                if (button->text() == QString::fromUtf8(test.press)) {
                    button->click();
                }
            }
        });
        // The click made in the callback is what ends the box and gives message its answer.
        EXPECT_EQ(kit.message("确认删除"_t, "警告"_t, test.buttons, test.icon), test.answer);
        EXPECT_EQ(text, "确认删除");
        EXPECT_EQ(title, "警告");
        EXPECT_EQ(icon, test.shown);
        // Buttons::ok gives one button and okcancel gives two.
        EXPECT_EQ(buttons, test.buttons == Buttons::ok ? 1 : 2);
        // The box has no parent widget, even though a library window is open.
        EXPECT_FALSE(owned);
    }
}

TEST(QtModal, TheOpenFileDialogStartsAtHomeThenRemembersTheLastFileForTheRun) {
    QTemporaryDir folder;
    const QString words = folder.filePath("词表.txt");
    // The file may stay empty; it only has to exist, because the dialog accepts existing files
    // only.
    QFile(words).open(QIODevice::WriteOnly);
    // The working directory is recorded so the test can show that choosing a file leaves it
    // unchanged.
    const QString before = QDir::currentPath();
    QtKit kit;
    kit.open(ui::librarywindow(), {});
    Window& window = *kit.find(ui::librarywindow());

    QStringList filters;
    QString initial;
    QString home;
    whenmodal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        home = dialog->directory().absolutePath();
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
        // Selecting the file and invoking accept through the meta-object system stands in for a
        // player pressing the open button.
        dialog->selectFile(words);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // A chosen file comes back as the full path, converted from UTF-8.
    EXPECT_EQ(window.choosefile("通用对话框1"), fromutf8(words.toStdString()));
    // Exactly one filter. Qt appends the pattern to the description, and HideNameFilterDetails
    // keeps that appended pattern out of sight.
    EXPECT_EQ(filters, QStringList{"所有文件（*.txt） (*.txt)"});
    // The first opening in the run starts in the home folder, not in the working directory.
    EXPECT_EQ(home, QDir::home().absolutePath());
    EXPECT_EQ(QDir::currentPath(), before);

    // Cancelled, then in the next library window: still the file chosen first.
    for (int again = 0; again < 2; ++again) {
        whenmodal([&](QWidget* modal) {
            // A static_cast is enough here, because the first opening already asserted that the
            // modal window is a QFileDialog.
            auto* dialog = static_cast<QFileDialog*>(modal);
            // value(0) yields an empty string when nothing is preselected, so a lost memory fails
            // the comparison instead of crashing.
            initial = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        Window& shown = *kit.find(ui::librarywindow());
        // A cancelled dialog yields no file.
        EXPECT_EQ(shown.choosefile("通用对话框1"), std::nullopt);
        EXPECT_EQ(initial, words);
        // Destroying the window and opening a new one gives the next pass a new library window,
        // which find picks up. The last pass leaves one open for the kit to close.
        shown.destroy();
        kit.open(ui::librarywindow(), {});
    }
}

// Whatever the desktop's language, the dialog is Chinese: Qt's own texts, the file types, sizes
// and dates, with columns wide enough that none is cut.
TEST(QtModal, TheOpenFileDialogSpeaksChineseWithRoomInItsColumns) {
    QTemporaryDir folder;
    // One folder and one file give exactly two rows, one of each kind.
    QDir(folder.path()).mkdir("词表");
    QFile words(folder.filePath("新词.txt"));
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    // 3000 bytes are 3000 / 1024 ≈ 2.93 KiB, the size expected below.
    words.write(QByteArray(3000, 'a'));
    words.close();
    QtKit kit;
    kit.open(ui::librarywindow(), {});
    // The rows are keyed by name, so they are checked by name whatever order the view sorts them
    // in.
    std::map<QString, QStringList> rows; // name: size, type, date
    QStringList headers;
    QStringList texts;                          // labels and buttons
    std::vector<std::pair<QString, int>> cells; // each text and the width of its column
    whenmodal([&](QWidget* modal) {
        auto* dialog = static_cast<QFileDialog*>(modal);
        // The dialog is pointed at the temporary folder instead of its home start.
        dialog->setDirectory(folder.path());
        auto* view = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* model = view->model();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 2; }, 10000));
        // A short pause after the rows appear, before the headers, cells and column widths are
        // read.
        QTest::qWait(100);
        for (int column = 0; column < 4; ++column) {
            headers << model->headerData(column, Qt::Horizontal).toString();
            cells.emplace_back(headers.back(), view->columnWidth(column));
        }
        for (int row = 0; row < 2; ++row) {
            QStringList line;
            for (int column = 0; column < 4; ++column) {
                line << model->index(row, column, view->rootIndex()).data().toString();
                cells.emplace_back(line.back(), view->columnWidth(column));
            }
            // takeFirst removes the name, leaving size, type and date at indexes 0, 1 and 2.
            rows[line.takeFirst()] = line;
        }
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            texts << label->text();
        }
        for (const QAbstractButton* button : dialog->findChildren<QPushButton*>()) {
            texts << button->text();
        }
        const QFontMetrics metrics(view->font());
        for (auto& [text, width] : cells) {
            // Every text needs 8 pixels beyond its width in the view's font. For example, a header
            // that is 60 pixels wide needs a column of at least 68.
            EXPECT_LE(metrics.horizontalAdvance(text) + 8, width) << text.toStdString();
        }
        // Rejecting ends the dialog. The result of choosefile is then ignored.
        dialog->reject();
    });
    kit.find(ui::librarywindow())->choosefile("通用对话框1");

    // Two or more Latin letters in a row count as untranslated text.
    const QRegularExpression latin("[A-Za-z]{2,}");
    for (const QString& header : headers) {
        EXPECT_FALSE(header.contains(latin)) << header.toStdString();
    }
    for (const QString& text : texts) {
        // Accelerator markers such as "(&O)" are stripped before the check.
        EXPECT_FALSE(QString(text).remove(QRegularExpression("\\(&[A-Z]\\)")).contains(latin))
            << text.toStdString();
    }
    ASSERT_EQ(rows.size(), 2u);
    // The folder shows no size.
    EXPECT_EQ(rows["词表"].value(0), "");
    EXPECT_EQ(rows["词表"].value(1), "文件夹");
    EXPECT_EQ(rows["新词.txt"].value(0), "2.93 KiB");
    EXPECT_EQ(rows["新词.txt"].value(1), "纯文本文档");
    // A date in year/month/day form followed by hours and minutes, with no seconds.
    const QRegularExpression date("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}$");
    for (const auto& [name, line] : rows) {
        EXPECT_TRUE(date.match(line.value(2)).hasMatch()) << line.value(2).toStdString();
    }
}

} // namespace
} // namespace vantrel::qt::testing
