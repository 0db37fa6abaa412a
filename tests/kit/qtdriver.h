// The kit contract's driver on the Qt kit: real mouse and key events on the widgets, read back
// from the widgets themselves.
#pragma once

#include "kit/qt/labelbox.h"
#include "tests/kit/driver.h"
#include "tests/qt/driver.h"
#include "text/paths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace vantrel::testing {

// Each operator action here finds the control's real widget and sends it mouse or key events, and
// each query reads the answer back from the widgets, so the contract's cases run against Qt
// itself.
class QtDriver {
  public:
    static constexpr const char* name = "qt";
    // True here, so the geometry, cursor, stacking and picture queries below give real answers and
    // the drawing cases can run.
    static constexpr bool drawn = true;

    qt::QtKit& kit() { return kit_; }
    Window& open(const ui::Window& definition, Handlers handlers) {
        kit_.open(definition, std::move(handlers));
        // The window is looked up by its definition and dereferenced without a check, so open
        // relies on the kit having registered the window it was just asked to open.
        return *kit_.find(definition);
    }
    QtDriver& when(std::function<bool()> ready, std::function<void()> act) {
        // choosemenu queues its own step on this same queue, so steps from when and menu choices
        // share one order.
        steps_.when(std::move(ready), std::move(act));
        return *this;
    }

    void press(Window& window, std::string_view control) {
        qt::testing::click(widget(window, control));
    }
    // The operator selects the whole text and types over it.
    void type(Window& window, std::string_view control, std::string_view utf8) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(widget(window, control));
        // A combo box takes the keys in its embedded line edit, as a person typing into it would.
        if (auto* combo = qobject_cast<QComboBox*>(widget(window, control))) {
            edit = combo->lineEdit();
        }
        // Selecting everything first makes the typed text replace the old contents instead of
        // being added to them.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    void choose(Window& window, std::string_view control, std::string_view utf8) {
        auto* combo = static_cast<QComboBox*>(widget(window, control));
        const int item =
            combo->findText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        // The popup is opened and the item scrolled into view so that its visual rect lies inside
        // the viewport; the click then lands on that rect's centre, as a person picking from the
        // dropdown.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->scrollTo(combo->model()->index(item, 0));
        qt::testing::click(list->viewport(),
                           list->visualRect(combo->model()->index(item, 0)).center());
    }
    void select(Window& window, std::string_view control, int row) {
        auto* list = static_cast<QTableView*>(widget(window, control));
        // The centre of the row's second column is clicked, which selects the row.
        qt::testing::click(list->viewport(),
                           list->visualRect(list->model()->index(row, 1)).center());
    }
    // With the focus on the control (empty: where it is), the key goes down and up; held: the
    // key's auto-repeat comes. Keys are named as Qt names them without Key_.
    void key(Window& window, std::string_view control, std::string_view key, bool held = false) {
        // The name is looked up in Qt's key enum, so "Return" becomes Key_Return and "Space"
        // becomes Key_Space.
        const auto code = static_cast<Qt::Key>(
            QMetaEnum::fromType<Qt::Key>().keyToValue(("Key_" + std::string(key)).c_str()));
        QWidget* target = frame(window)->focusWidget();
        if (!control.empty()) {
            target = widget(window, control);
            target->setFocus();
            // Combo boxes take keys in their line edit and item views in their viewport, so the
            // event goes where typed keys would go.
            if (auto* combo = qobject_cast<QComboBox*>(target)) {
                target = combo->lineEdit();
            } else if (auto* view = qobject_cast<QAbstractItemView*>(target)) {
                target = view->viewport();
            }
        }
        // If no widget has the focus, the frame itself gets the key.
        target = target ? target : frame(window);
        if (held) {
            // The last argument marks the press as auto-repeated; only a press is sent, with no
            // release.
            QKeyEvent repeat(QEvent::KeyPress, code, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(target, &repeat);
            return;
        }
        QTest::keyClick(target, code);
    }
    // As a click into the control: its window becomes the active one.
    void focus(Window& window, std::string_view control) {
        frame(window)->activateWindow();
        // The widget's focus is set only once the frame is the active window, so the focus is
        // inside the active window as after a real click.
        QTest::qWaitForWindowActive(frame(window));
        widget(window, control)->setFocus();
    }
    // The next message box gets Enter.
    void enterinnextbox() {
        // The handler is set up before the action that shows the box, and it presses Return on
        // whichever modal box appears.
        qt::testing::whenmodal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    }
    // Characters typed at the keyboard a moment later, to whatever widget has the focus (none:
    // lost).
    void typefocused(std::string_view utf8) {
        // Waits up to 500 ms for some widget to take the focus; if none does, the text is dropped,
        // and the 20 ms afterwards lets the keys be handled.
        pump(500, [] { return QApplication::focusWidget() != nullptr; });
        if (QWidget* focus = QApplication::focusWidget()) {
            QTest::keyClicks(focus,
                             QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
        }
        pump(20);
    }
    // A right-click on the window's first label, which has no menu of its own, then a click on
    // the item of the menu that shows.
    void choosemenu(Window& window, std::string_view utf8) {
        const QString caption = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        // Queued before the event is sent, so it is waiting once a QMenu is the active popup; it
        // clicks the first item whose text equals the caption exactly, or closes the menu when
        // none matches.
        steps_.when(
            [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
            [caption] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                for (QAction* action : menu->actions()) {
                    if (action->text() == caption) {
                        qt::testing::click(menu, menu->actionGeometry(action).center());
                        return;
                    }
                }
                menu->close();
            });
        QWidget* label = widget(window, firstlabel(window));
        const QPoint at(2, 2);
        // A mouse-reason context-menu event at 2,2 inside the label, with the same point in global
        // coordinates for where the menu opens.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
        QApplication::sendEvent(label, &event);
        pump(20);
    }
    std::string tooltip(Window& window, std::string_view control) {
        return widget(window, control)->toolTip().toStdString();
    }
    void closebox(Window& window) { frame(window)->close(); }
    void pump(int milliseconds, const std::function<bool()>& done = {}) {
        QElapsedTimer clock;
        clock.start();
        // Events are processed in 5 ms waits until the time is up or done returns true; the clock
        // is checked before each wait, so pump(12) waits at about 0, 5 and 10 ms, roughly 15 ms in
        // all.
        while (clock.elapsed() < milliseconds && !(done && done())) {
            QTest::qWait(5);
        }
    }

    bool enabled(Window& window) { return frame(window)->isEnabled(); }
    Window* owner(Window& window) {
        // The window this frame is transient for; a frame without a native window has no owner.
        const QWindow* parent = frame(window)->windowHandle()
                                    ? frame(window)->windowHandle()->transientParent()
                                    : nullptr;
        // The first window whose frame's native window is that parent; with no parent the test
        // fails for every window.
        return kit_.newest([&](CoreWindow& each) {
            return parent && static_cast<qt::QtWindow&>(each).frame()->windowHandle() == parent;
        });
    }
    ui::Rgb colour(Window& window, std::string_view control) {
        // Labels report their own foreground colour, black when none is set; every other control
        // falls back to the colour the core window keeps.
        if (auto* label = dynamic_cast<qt::LabelBox*>(widget(window, control))) {
            const QColor shown = label->foreground().value_or(Qt::black);
            return {shown.red(), shown.green(), shown.blue()};
        }
        return static_cast<CoreWindow&>(window).colour(control);
    }

    // The window manager draws the frame: the kit sizes the client area for the frame X11
    // window managers draw.
    Box outer(Window& window) {
        // The client size plus the fixed frame sizes from ui, always at origin 0,0.
        return {0, 0, frame(window)->width() + ui::framewidth,
                frame(window)->height() + ui::frameheight};
    }
    Box client(Window& window) { return {0, 0, frame(window)->width(), frame(window)->height()}; }
    // The monitor the window is on.
    Box screen(Window& window) {
        // The whole monitor's geometry in desktop coordinates, so x and y can be non-zero on a
        // second monitor.
        const QRect area = frame(window)->screen()->geometry();
        return {area.x(), area.y(), area.width(), area.height()};
    }
    std::optional<Box> place(Window& window, std::string_view control) {
        QWidget* shown = widget(window, control);
        // A control with no widget gives no place.
        if (!shown) {
            return std::nullopt;
        }
        // The widget's top-left corner in the frame's coordinates, through any widgets that
        // contain it.
        const QPoint at = shown->mapTo(frame(window), QPoint(0, 0));
        return Box{at.x(), at.y(), shown->width(), shown->height()};
    }
    bool shown(Window& window, std::string_view control) {
        // Shown here means both visible and enabled.
        return widget(window, control)->isVisible() && widget(window, control)->isEnabled();
    }
    bool hand(Window& window, std::string_view control) {
        return widget(window, control)->cursor().shape() == Qt::PointingHandCursor;
    }
    // Qt paints a parent's later children over its earlier ones; controls of different
    // parents do not overlap.
    bool above(Window& window, std::string_view upper, std::string_view lower) {
        QWidget* top = widget(window, upper);
        QWidget* bottom = widget(window, lower);
        if (top->parentWidget() != bottom->parentWidget()) {
            // Widgets under different parents are always reported as above.
            return true;
        }
        const auto& siblings = top->parentWidget()->children();
        // The later a widget stands in its parent's child list, the higher it is painted.
        return siblings.indexOf(top) > siblings.indexOf(bottom);
    }
    std::string focused(Window& window) {
        const QWidget* focus = frame(window)->focusWidget();
        // Controls are tried in definition order, and the first whose widget is the focus widget
        // or contains it wins, so focus inside a combo box's line edit names the combo box; empty
        // when nothing has the focus.
        for (const ui::Control& control : window.definition().controls) {
            QWidget* each = widget(window, control.name);
            if (each && focus && (each == focus || each->isAncestorOf(focus))) {
                return std::string(control.name);
            }
        }
        return "";
    }
    std::optional<Picture> picture(const std::filesystem::path& file) {
        // The file is read as PNG whatever its extension; a missing or unreadable file gives no
        // picture.
        const QImage image(QString::fromStdString(pathtoutf8(file)), "PNG");
        if (image.isNull()) {
            return std::nullopt;
        }
        std::set<QRgb> colours;
        // Counting stops at 16 distinct colours, so a busy picture is not scanned in full and
        // reports 16, while a two-colour picture is scanned fully and reports 2.
        for (int y = 0; y < image.height() && colours.size() < 16; ++y) {
            for (int x = 0; x < image.width() && colours.size() < 16; ++x) {
                colours.insert(image.pixel(x, y));
            }
        }
        return Picture{image.width(), image.height(), static_cast<int>(colours.size())};
    }

  private:
    static std::string_view firstlabel(Window& window) {
        for (const ui::Control& control : window.definition().controls) {
            if (control.kind == ui::Kind::label) {
                return control.name;
            }
        }
        // A definition without a label gives an empty name.
        return {};
    }
    static QWidget* frame(Window& window) { return static_cast<qt::QtWindow&>(window).frame(); }
    QWidget* widget(Window& window, std::string_view control) {
        return qt::testing::controlof(kit_, window.definition(), control);
    }

    qt::QtKit kit_;
    qt::testing::Steps steps_;
};

using KitDriver = QtDriver;

} // namespace vantrel::testing
