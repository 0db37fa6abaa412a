// The program on a Wayland desktop (run by wayland.sh: sway without a screen). The compositor
// alone places, stacks and focuses windows there, and a program cannot move its windows or
// read their places: what the compositor shows is read from its own account of its windows
// (swaymsg), and clicks go through its pointer.
#include "tests/qt/qtprogram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace vantrel::qt::testing {
namespace {

// Every wait here is bounded: a compositor that never answers fails the test, never hangs it.
constexpr int patience = 5000;

QByteArray swaymsg(const QStringList& arguments) {
    QProcess sway;
    sway.start("swaymsg", arguments);
    if (!sway.waitForFinished(patience) || sway.exitCode() != 0) {
        ADD_FAILURE() << "swaymsg " << arguments.join(' ').toStdString() << ": "
                      << sway.readAllStandardError().toStdString();
        sway.kill();
        sway.waitForFinished(patience);
        return {};
    }
    return sway.readAllStandardOutput();
}

// The program's windows as the compositor stacks them, bottom first, and the one with the
// keyboard. All of them float: each has a fixed size or an owner.
struct Desk {
    QList<QJsonObject> stack;
    QString focused;
};

// Tiled windows lie under floating ones; each list is in stacking order.
void walk(const QJsonObject& node, Desk& desk, QList<QJsonObject>& floating) {
    if (node.value("focused").toBool()) {
        desk.focused = node.value("name").toString();
    }
    const QJsonArray tiled = node.value("nodes").toArray();
    if (node.value("type").toString() == "con" && tiled.isEmpty()) {
        desk.stack.append(node);
    }
    for (const auto& child : tiled) {
        walk(child.toObject(), desk, floating);
    }
    for (const auto& child : node.value("floating_nodes").toArray()) {
        QList<QJsonObject> inner;
        Desk own;
        walk(child.toObject(), own, inner);
        floating.append(child.toObject());
        if (!own.focused.isEmpty()) {
            desk.focused = own.focused;
        }
    }
}

Desk desk() {
    Desk seen;
    QList<QJsonObject> floating;
    walk(QJsonDocument::fromJson(swaymsg({"-t", "get_tree", "-r"})).object(), seen, floating);
    seen.stack.append(floating);
    return seen;
}

// What the compositor shows, for a failure's message.
std::string described() {
    const Desk now = desk();
    QStringList names;
    for (const QJsonObject& window : now.stack) {
        names << window.value("name").toString();
    }
    const QWindow* focus = QGuiApplication::focusWindow();
    return ("bottom to top: " + names.join(" | ") + "; keyboard: " + now.focused +
            "; Qt's focus: " + (focus ? focus->title() : QString("none")))
        .toStdString();
}

// The title the window shows now (the game window's tells the game's length).
QString title(const QtKit& kit, const ui::Window& definition) {
    const QWidget* frame = frameof(kit, definition);
    return frame ? frame->windowTitle() : QString();
}

// Whether the window is in front of the others and has the keyboard, for the compositor and
// for Qt alike.
bool infront(const QtKit& kit, const ui::Window& definition) {
    const Desk now = desk();
    QWidget* frame = frameof(kit, definition);
    return frame && !now.stack.isEmpty() &&
           now.stack.last().value("name").toString() == title(kit, definition) &&
           now.focused == title(kit, definition) &&
           QGuiApplication::focusWindow() == frame->windowHandle();
}

// The left button clicked through the compositor's pointer, 12 pixels inside the left edge of
// the window, halfway down.
void clickleftedge(const QtKit& kit, const ui::Window& definition) {
    for (const QJsonObject& window : desk().stack) {
        if (window.value("name").toString() == title(kit, definition)) {
            const QJsonObject rect = window.value("rect").toObject();
            const int x = rect.value("x").toInt() + 12;
            const int y = rect.value("y").toInt() + rect.value("height").toInt() / 2;
            swaymsg({"seat", "seat0", "cursor", "set", QString::number(x), QString::number(y)});
            swaymsg({"seat", "seat0", "cursor", "press", "button1"});
            swaymsg({"seat", "seat0", "cursor", "release", "button1"});
            return;
        }
    }
    ADD_FAILURE() << "no window " << title(kit, definition).toStdString();
}

void screenshot(const char* name) {
    QDir().mkpath(SCREENSHOTS);
    EXPECT_EQ(QProcess::execute("grim", {QString(SCREENSHOTS) + "/" + name}), 0) << name;
}

class Wayland : public QtProgram {
  protected:
    // A step's condition: the window is shown and in front with the keyboard, or it has not
    // come there within the patience since the condition was first asked. The compositor is
    // asked five times a second.
    std::function<bool()> front(const ui::Window& definition) {
        auto since = std::make_shared<QElapsedTimer>();
        auto asked = std::make_shared<QElapsedTimer>();
        return [this, &definition, since, asked] {
            if (!since->isValid()) {
                since->start();
            }
            if (asked->isValid() && asked->elapsed() < 200) {
                return false;
            }
            asked->start();
            return (shown(definition) && infront(kit, definition)) || since->elapsed() > patience;
        };
    }
    void expectfront(const ui::Window& definition, const char* when) {
        EXPECT_TRUE(infront(kit, definition)) << when << "; " << described();
    }
};

// A modal window takes the keyboard and the front when it opens, also when nobody clicked just
// before (the results after a game), and takes both back after a click on the window it
// blocks.
TEST_F(Wayland, ModalWindowsKeepTheKeyboardAndTheFront) {
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    makelibrary({"苹果"});
    steps
        .when(front(ui::mainwindow()),
              [&] {
                  expectfront(ui::mainwindow(), "main window opened");
                  press(controlof(kit, ui::mainwindow(), "标签2"));
              })
        .when(front(ui::librarywindow()),
              [&] {
                  expectfront(ui::librarywindow(), "library opened");
                  clickleftedge(kit, ui::mainwindow());
              })
        .when(front(ui::librarywindow()),
              [&] {
                  expectfront(ui::librarywindow(), "main window clicked under the library");
                  screenshot("library-over-main.png");
                  QTest::keyClick(frameof(kit, ui::librarywindow()), Qt::Key_Escape);
              })
        .when(front(ui::mainwindow()),
              [&] {
                  expectfront(ui::mainwindow(), "library closed");
                  window(ui::mainwindow()).settext("shijian", "1");
                  press(controlof(kit, ui::mainwindow(), "标签3"));
              })
        .when(front(ui::gamewindow()),
              [&] {
                  expectfront(ui::gamewindow(), "game opened");
                  // The countdown at full speed.
                  frameof(kit, ui::gamewindow())->findChild<QTimer*>()->setInterval(1);
              })
        .when(front(ui::resultswindow()),
              [&] {
                  expectfront(ui::resultswindow(), "results opened");
                  clickleftedge(kit, ui::gamewindow());
              })
        .when(front(ui::resultswindow()),
              [&] {
                  expectfront(ui::resultswindow(), "game window clicked under the results");
                  screenshot("results-over-game.png");
                  QTest::keyClick(frameof(kit, ui::resultswindow()), Qt::Key_Escape);
              })
        .when([&] { return !kit.find(ui::gamewindow()); },
              [&] { window(ui::mainwindow()).destroy(); });
    const int code = program.run(openmainwindow);
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace vantrel::qt::testing
