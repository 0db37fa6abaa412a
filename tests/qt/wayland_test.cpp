// The program on a Wayland desktop (run by wayland.sh: sway without a screen). The compositor
// alone places, stacks and focuses windows there, and a program cannot move its windows or
// read their places: what the compositor shows is read from its own account of its windows
// (swaymsg), and clicks go through its pointer.
#include "tests/qt/qtprogram.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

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

QString title(const ui::Window& definition) {
    return QString::fromUtf8(definition.title.data(),
                             static_cast<qsizetype>(definition.title.size()));
}

// Whether the window is in front of the others and has the keyboard, for the compositor and
// for Qt alike.
bool infront(const QtKit& kit, const ui::Window& definition) {
    const Desk now = desk();
    QWidget* frame = frameof(kit, definition);
    return !now.stack.isEmpty() && now.stack.last().value("name").toString() == title(definition) &&
           now.focused == title(definition) && frame &&
           QGuiApplication::focusWindow() == frame->windowHandle();
}

bool becomesfront(const QtKit& kit, const ui::Window& definition) {
    return QTest::qWaitFor([&] { return infront(kit, definition); }, patience);
}

// The left button clicked through the compositor's pointer, 12 pixels inside the left edge of
// the window, halfway down.
void clickleftedge(const ui::Window& definition) {
    for (const QJsonObject& window : desk().stack) {
        if (window.value("name").toString() == title(definition)) {
            const QJsonObject rect = window.value("rect").toObject();
            const int x = rect.value("x").toInt() + 12;
            const int y = rect.value("y").toInt() + rect.value("height").toInt() / 2;
            swaymsg({"seat", "seat0", "cursor", "set", QString::number(x), QString::number(y)});
            swaymsg({"seat", "seat0", "cursor", "press", "button1"});
            swaymsg({"seat", "seat0", "cursor", "release", "button1"});
            return;
        }
    }
    ADD_FAILURE() << "no window " << title(definition).toStdString();
}

void screenshot(const char* name) {
    QDir().mkpath(SCREENSHOTS);
    EXPECT_EQ(QProcess::execute("grim", {QString(SCREENSHOTS) + "/" + name}), 0) << name;
}

// The modal window has the keyboard and the front when it opens, and again after a click on the
// window it blocks; then Esc closes it.
void clickunder(const QtKit& kit, const ui::Window& modal, const ui::Window& opener,
                const char* shot) {
    EXPECT_TRUE(becomesfront(kit, modal)) << modal.id << " opened; " << described();
    clickleftedge(opener);
    EXPECT_TRUE(becomesfront(kit, modal))
        << opener.id << " clicked under " << modal.id << "; " << described();
    screenshot(shot);
    QTest::keyClick(frameof(kit, modal), Qt::Key_Escape);
}

class Wayland : public QtProgram {};

// A modal window takes the keyboard when it opens, also when nobody clicked just before (the
// results after a game), and a click on the window it blocks brings it back to the front with
// the keyboard.
TEST_F(Wayland, ModalWindowsKeepTheKeyboardAndTheFront) {
    ASSERT_EQ(QGuiApplication::platformName(), "wayland");
    makelibrary({"苹果"});
    steps
        .when([&] { return shown(ui::mainwindow()); },
              [&] {
                  EXPECT_TRUE(becomesfront(kit, ui::mainwindow()));
                  press(controlof(kit, ui::mainwindow(), "标签2"));
              })
        .when([&] { return shown(ui::librarywindow()); },
              [&] {
                  clickunder(kit, ui::librarywindow(), ui::mainwindow(), "library-over-main.png");
              })
        .when([&] { return shown(ui::mainwindow()); },
              [&] {
                  EXPECT_TRUE(becomesfront(kit, ui::mainwindow()));
                  window(ui::mainwindow()).settext("shijian", "1");
                  press(controlof(kit, ui::mainwindow(), "标签3"));
              })
        .when([&] { return shown(ui::gamewindow()); },
              [&] {
                  EXPECT_TRUE(becomesfront(kit, ui::gamewindow())) << described();
                  frameof(kit, ui::gamewindow())->findChild<QTimer*>()->setInterval(1);
              })
        .when([&] { return shown(ui::resultswindow()); },
              [&] {
                  clickunder(kit, ui::resultswindow(), ui::gamewindow(), "results-over-game.png");
              })
        .when([&] { return !kit.find(ui::gamewindow()); },
              [&] { window(ui::mainwindow()).destroy(); });
    const int code = program.run(openmainwindow);
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace vantrel::qt::testing
