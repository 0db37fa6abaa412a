// The skins and the Qt engine: every block a distinct, readable skin carrying its number; the
// engine takes a good block and refuses a bad one; an engine file that is not the program's
// own is replaced, and one that cannot be ends the program with its message.
#include "services/skinentry.h"
#include "skin/skinformat.h"
#include "skin/skintable.h"
#include "skinengine/enginebytes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <set>

namespace vantrel {
namespace {

// Relative luminance, enough to tell whether text stands out from its background.
double luminance(ui::Rgb c) {
    return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
}

TEST(Skins, EveryBlockIsADistinctReadableSkinCarryingItsNumber) {
    std::set<std::vector<unsigned char>> looks;
    for (int n = 1; n <= skincount; ++n) {
        SCOPED_TRACE(n);
        const auto block = skinblock(n);
        EXPECT_EQ(skinnumber(block), n);
        const auto skin = parseskin(block);
        ASSERT_TRUE(skin.has_value());
        EXPECT_EQ(skin->number, n);
        EXPECT_FALSE(skin->name.empty());
        EXPECT_GT(std::abs(luminance(skin->colour("face")) - luminance(skin->colour("text"))), 120);
        EXPECT_GT(
            std::abs(luminance(skin->colour("buttonend")) - luminance(skin->colour("buttontext"))),
            60);
        Skin unnamed = *skin;
        unnamed.number = 0;
        unnamed.name.clear();
        looks.insert(describeskin(unnamed));
        // What the format writes, it reads back whole.
        EXPECT_EQ(describeskin(*parseskin(describeskin(*skin))), describeskin(*skin));
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(skincount));
}

TEST(Skins, DamagedBlocksAreNoSkins) {
    const auto good = skinblock(2);
    const std::string body(good.begin(), good.end());
    auto bytes = [](std::string text) {
        return std::vector<unsigned char>(text.begin(), text.end());
    };
    const std::string cases[] = {
        "",
        ".SH",
        "XSHE\x01\x02" + body.substr(6),
        body.substr(0, 4) + "\x02" + body.substr(5), // another version
        body.substr(0, 5) + std::string(1, '\0') + body.substr(6),
        body.substr(0, body.find("face")) + "face #12345\n" +
            body.substr(body.find('\n', body.find("face")) + 1),
        body.substr(0, body.find("scrollhandle")), // a colour missing
        body + "radius 99\n",
        body + "nospace\n",
    };
    for (const std::string& block : cases) {
        const auto data = bytes(block);
        EXPECT_FALSE(parseskin(data).has_value()) << block.size();
    }
    EXPECT_EQ(skinnumber(bytes(".SHE\x01")), 0);
}

class Engine : public ::testing::Test {
  protected:
    void SetUp() override {
        module_ = dlopen(ENGINEFILE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
        entry_ = reinterpret_cast<SkinEntry>(dlsym(module_, skinentryname));
        ASSERT_NE(entry_, nullptr);
        qApp->setStyleSheet({});
    }
    void TearDown() override { qApp->setStyleSheet({}); }
    void* module_ = nullptr;
    SkinEntry entry_ = nullptr;
};

TEST_F(Engine, ASkinColoursEveryWindowFace) {
    const auto block = skinblock(2);
    std::vector<unsigned char> copy(block.begin(), block.end());
    EXPECT_EQ(entry_(copy.data(), static_cast<int>(copy.size()), "", 0, 0, 0), 1);
    // The caller releases its block at once: nothing may still point into it.
    std::fill(copy.begin(), copy.end(), 0);
    const ui::Rgb face = parseskin(block)->colour("face");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              QColor(face.red, face.green, face.blue));
    EXPECT_TRUE(qApp->styleSheet().contains("QPushButton"));
    QWidget later;
    EXPECT_EQ(later.palette().color(QPalette::Window), QColor(face.red, face.green, face.blue));
}

// The list button of every combo box, the time box and the file dialog's alike, shows an
// arrow in the skin's button text colour.
TEST_F(Engine, EverySkinDrawsTheDropDownArrow) {
    QDir().mkpath(SCREENSHOTS);
    QImage strip(46 * skincount, 20, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int n = 1; n <= skincount; ++n) {
        SCOPED_TRACE(n);
        const auto block = skinblock(n);
        ASSERT_EQ(entry_(block.data(), static_cast<int>(block.size()), "", 0, 0, 0), 1);
        const ui::Rgb text = parseskin(block)->colour("buttontext");
        for (const bool editable : {true, false}) {
            QComboBox combo;
            combo.setEditable(editable);
            combo.addItem("10");
            combo.resize(46, 20);
            const QImage shot = combo.grab().toImage();
            // The pixels of the arrow's colour in the button at the right end.
            int arrow = 0;
            for (int x = 30; x < 46; ++x) {
                for (int y = 0; y < 20; ++y) {
                    const QColor pixel = shot.pixelColor(x, y);
                    arrow += std::abs(pixel.red() - text.red) +
                                 std::abs(pixel.green() - text.green) +
                                 std::abs(pixel.blue() - text.blue) <
                             40;
                }
            }
            EXPECT_GE(arrow, 12) << (editable ? "editable" : "list only");
            if (editable) {
                painter.drawImage(46 * (n - 1), 0, shot);
            }
        }
    }
    painter.end();
    EXPECT_TRUE(strip.save(QString(SCREENSHOTS) + "/combo-arrows.png"));
}

// The button Enter presses wears a frame of the skin's text colour that the other button
// lacks, whichever of the two it is. (Qt's Enter presses the button with the keyboard, which
// becomes the default one: the frame follows it.)
TEST_F(Engine, TheDefaultButtonOfABoxStandsOut) {
    const auto block = skinblock(2);
    ASSERT_EQ(entry_(block.data(), static_cast<int>(block.size()), "", 0, 0, 0), 1);
    const ui::Rgb mark = parseskin(block)->colour("text");
    // The pixels of the text colour along the button's left edge.
    const auto framed = [&](QPushButton* button) {
        const QImage shot = button->grab().toImage();
        int found = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const QColor pixel = shot.pixelColor(1, y);
            found += std::abs(pixel.red() - mark.red) + std::abs(pixel.green() - mark.green) +
                         std::abs(pixel.blue() - mark.blue) <
                     30;
        }
        return found > shot.height() / 2;
    };
    for (const bool cancelfirst : {false, true}) {
        QMessageBox box(QMessageBox::NoIcon, "警告", "确认删除",
                        QMessageBox::Ok | QMessageBox::Cancel);
        auto* ok = qobject_cast<QPushButton*>(box.button(QMessageBox::Ok));
        auto* cancel = qobject_cast<QPushButton*>(box.button(QMessageBox::Cancel));
        box.setDefaultButton(cancelfirst ? cancel : ok);
        box.show();
        QApplication::processEvents();
        EXPECT_EQ(framed(ok), !cancelfirst) << "OK, default: " << !cancelfirst;
        EXPECT_EQ(framed(cancel), cancelfirst) << "Cancel, default: " << cancelfirst;
        box.hide();
    }
}

// A button that takes no input is told from one that does at a glance: its face is the
// window's, not the button colour, in every skin.
TEST_F(Engine, ADisabledButtonWearsTheWindowsFace) {
    for (int n = 1; n <= skincount; ++n) {
        SCOPED_TRACE(n);
        const auto block = skinblock(n);
        ASSERT_EQ(entry_(block.data(), static_cast<int>(block.size()), "", 0, 0, 0), 1);
        const ui::Rgb face = parseskin(block)->colour("face");
        const auto middle = [](bool enabled) {
            QPushButton button("加赛");
            button.setEnabled(enabled);
            button.resize(80, 28);
            return button.grab().toImage().pixelColor(6, 14);
        };
        EXPECT_EQ(middle(false), QColor(face.red, face.green, face.blue));
        EXPECT_NE(middle(true), middle(false));
    }
}

TEST_F(Engine, ABlockItCannotReadLeavesTheLookAsItWas) {
    const unsigned char damaged[] = ".SHE\x01\x02name x\n";
    const auto good = skinblock(5);
    EXPECT_EQ(entry_(nullptr, 0, "", 0, 0, 0), 0);
    EXPECT_EQ(entry_(damaged, sizeof damaged - 1, "", 0, 0, 0), 0);
    EXPECT_EQ(entry_(good.data(), -5, "", 0, 0, 0), 0);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

QByteArray readall(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The probe starts the program in a folder whose SkinH_EL.dll is not the engine: an empty file,
// the Windows engine copied over, a library without the entry point. Each is replaced by the
// program's own engine and the program starts.
TEST(EngineFile, AForeignOneIsWrittenAgainAndTheProgramStarts) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"a Windows library", QByteArray("MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0", 16)},
        {"no entry point", readall(BROKENENGINE)},
    };
    const auto own = enginebytes();
    const QByteArray engine(reinterpret_cast<const char*>(own.data()),
                            static_cast<qsizetype>(own.size()));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir folder;
        const QString path = folder.filePath("SkinH_EL.dll");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test.bytes);
        file.close();
        QProcess probe;
        probe.start(FATALPROBE, {folder.path()});
        ASSERT_TRUE(probe.waitForFinished(30000));
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        EXPECT_EQ(probe.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("main window shown: yes")) << out.toStdString();
        EXPECT_FALSE(out.contains("message:")) << out.toStdString();
        EXPECT_TRUE(readall(path) == engine);
    }
}

// Where no engine can be written (a folder of its name stands there, as a read-only folder would
// refuse it to a player: these machines run as root, which no folder stops), the program names
// the folder and ends.
TEST(EngineFile, OneThatCannotBeWrittenEndsTheProgramNamingTheFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("SkinH_EL.dll"));
    QProcess probe;
    probe.start(FATALPROBE, {folder.path()});
    ASSERT_TRUE(probe.waitForFinished(30000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(probe.exitCode(), 0);
    EXPECT_TRUE(out.contains("message: 程序所在的文件夹无法写入：\n" + folder.path() + "\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("main window shown: no")) << out.toStdString();
    EXPECT_FALSE(out.contains("run returned")) << out.toStdString();
}

} // namespace
} // namespace vantrel
