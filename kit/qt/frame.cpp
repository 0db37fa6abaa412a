#include "kit/qt/frame.h"

#include "ui/definition.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMargins>
#include <QScreen>
#include <QWindow>

namespace vantrel::qt {

// No maximise button: the window manager reads it from these flags (the Motif hints) and from
// the fixed size (equal least and greatest sizes), and offers no maximising. openbox still
// draws its maximise button beside a minimise button whatever a window asks for (a button
// shows where any button between it and the title does), and ignores the Motif hints for the
// minimise button; the button does nothing there.
Frame::Frame(bool minimizebox) : QWidget(nullptr) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (minimizebox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    setWindowFlags(flags);
    setAutoFillBackground(true);
}

// The kit destroys the window itself, after its about-to-be-destroyed event; a disabled
// window, under a modal one, cannot be closed.
void Frame::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (isEnabled() && onclose) {
        onclose();
    }
}

// Esc reaches the frame from whichever control has the focus, as none of them takes it. An
// open drop-down list is a window of its own: it takes its Esc and closes alone, as the
// system's own drop-down does, and the window stays.
void Frame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && onclose) {
        onclose();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

QMargins framemargins() {
    for (const QWindow* each : QGuiApplication::topLevelWindows()) {
        if (each->isVisible() && !each->frameMargins().isNull()) {
            return each->frameMargins();
        }
    }
    constexpr int side = ui::framewidth / 2;
    return {side, ui::frameheight - side, side, side};
}

} // namespace

void centreframe(QWidget& window, const QScreen* screen) {
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QMargins margins = framemargins();
    const QSize outer = window.size().grownBy(margins);
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                        area.y() + (area.height() - outer.height()) / 2);
    window.setGeometry(QRect(corner + QPoint(margins.left(), margins.top()), window.size()));
}

} // namespace vantrel::qt
