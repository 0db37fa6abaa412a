#include "kit/qt/qtkit.h"

#include "assets/assets.h"
#include "kit/qt/convert.h"
#include "kit/qt/frame.h"
#include "kit/qt/language.h"
#include "kit/qt/qtwindow.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace vantrel::qt {

namespace {

// What a window manager's title bar takes besides the caption: the icon, up to three buttons
// and the margins between them.
constexpr int titlebarroom = 128;

// Modal for the whole program, plain text, "确定", and wide enough that the window manager
// has room for the whole caption: a box sized for a short text alone has its caption cut to
// "…".
void prepare(QMessageBox& box) {
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    QFont title = box.font();
    title.setBold(true);
    const int wide = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + titlebarroom;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

// Whether the window belongs to the modal one: the modal window itself, or a window it owns (a
// drop-down list, a box it opened).
bool within(const QWindow* window, const QWindow* modal) {
    for (; window; window = window->transientParent()) {
        if (window == modal) {
            return true;
        }
    }
    return false;
}

// A click on a window that a modal one blocks gives that window the keyboard, and on desktops
// that stack by the last click alone (sway, on Wayland and through XWayland) the front too, so
// that the program looks hung. The modal window takes both back at once. A Wayland compositor
// may refuse a program's own request for the keyboard (sway's default marks the window urgent
// instead) but gives it to a window as it appears: there a window of the kit's own appears
// anew. A dialog of Qt's cannot, as hiding it ends it; it asks.
void frontmodal(QWindow* focused) {
    const QPointer<QWindow> modal = QGuiApplication::modalWindow();
    if (!focused || !modal || !modal->isVisible() || within(focused, modal) ||
        focused->type() == Qt::Popup || focused->type() == Qt::ToolTip) {
        return;
    }
    QTimer::singleShot(0, modal, [modal] {
        if (!modal || !modal->isVisible()) {
            return;
        }
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->windowHandle() == modal && !qobject_cast<QDialog*>(widget)) {
                    widget->hide();
                    widget->show();
                    return;
                }
            }
        }
        modal->raise();
        modal->requestActivate();
    });
}

} // namespace

QtKit::QtKit()
    : keys_([this](QWidget* frame, const std::string& name, bool repeat) {
          QtWindow* window = static_cast<QtWindow*>(newest([frame](const CoreWindow& each) {
              return static_cast<const QtWindow&>(each).frame() == frame;
          }));
          return window && window->keypressed(name, repeat);
      }) {
    QApplication::instance()->installEventFilter(&keys_);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &keys_, &frontmodal);
    // The kit decides when the program ends: when no window is left, or at quit().
    QApplication::setQuitOnLastWindowClosed(false);
    speakchinese();
    QApplication::setFont(defaultguifont());
    const auto icon = assets::icon();
    QPixmap picture;
    if (picture.loadFromData(icon.data(), static_cast<uint>(icon.size()), "ICO")) {
        QApplication::setWindowIcon(QIcon(picture));
    }
}

QtKit::~QtKit() {
    QApplication::instance()->removeEventFilter(&keys_);
    closeall();
}

std::unique_ptr<CoreWindow> QtKit::make(const ui::Window& definition, Handlers handlers,
                                        CoreWindow* opener) {
    return std::make_unique<QtWindow>(*this, definition, std::move(handlers),
                                      static_cast<const QtWindow*>(opener));
}

void QtKit::present(CoreWindow& window) {
    static_cast<QtWindow&>(window).show();
}

void QtKit::activate(CoreWindow& window) {
    if (QWidget* frame = static_cast<QtWindow&>(window).frame(); frame && frame->isVisible()) {
        frame->activateWindow();
    }
}

void QtKit::loop(const CoreWindow* until) {
    if (ended(until)) {
        return;
    }
    QEventLoop loop;
    loops_.emplace_back(&loop, until);
    loop.exec();
    loops_.pop_back();
}

void QtKit::wake() {
    // An outer loop told to end returns once the loops inside it have.
    for (const auto& [loop, until] : loops_) {
        if (ended(until)) {
            loop->exit();
        }
    }
}

Answer QtKit::message(const Text& text, const Text& caption, Buttons buttons, Icon icon,
                      Answer preferred) {
    if (quitting()) {
        return Answer::cancel;
    }
    const QMessageBox::Icon shown = icon == Icon::information ? QMessageBox::Information
                                    : icon == Icon::stop      ? QMessageBox::Critical
                                                              : QMessageBox::NoIcon;
    const QMessageBox::StandardButtons choices =
        buttons == Buttons::ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
    // No owner: the box is modal for the whole program and centred on the screen.
    QMessageBox box(shown, fromtext(caption), fromtext(text), choices);
    prepare(box);
    if (buttons == Buttons::okcancel) {
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
        box.setEscapeButton(QMessageBox::Cancel);
    }
    box.setDefaultButton(buttons == Buttons::okcancel && preferred == Answer::cancel
                             ? QMessageBox::Cancel
                             : QMessageBox::Ok);
    // The window the operator was in takes the keyboard back when the box goes, also where no
    // window manager hands activation back.
    const QPointer<QWidget> active = QApplication::activeWindow();
    // Shown first, so that it has its final size, then centred as the kit's windows are.
    box.show();
    centreframe(box, active ? active->screen() : QGuiApplication::primaryScreen());
    box.exec();
    if (active && active->isVisible() && active->isEnabled() && !quitting()) {
        active->activateWindow();
    }
    return box.clickedButton() == box.button(QMessageBox::Ok) ? Answer::ok : Answer::cancel;
}

void QtKit::fatal(const Text& text) {
    const std::string shown = toutf8(text);
    std::fprintf(stderr, "vantrel: %s\n", shown.c_str());
    std::fflush(stderr);
    if (!quitting()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Vantrel"), fromtext(text),
                        QMessageBox::Ok);
        prepare(box);
        box.exec();
    }
    std::exit(1);
}

} // namespace vantrel::qt
