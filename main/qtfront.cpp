#include "main/qtfront.h"

#include <QApplication>
#include <QWidget>

namespace vantrel {

namespace {

QWidget* inputwindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    // Not active: the one window that is open for input (the others are disabled under it).
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if ((type == Qt::Window || type == Qt::Dialog) && window->isVisible() &&
            window->isEnabled()) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

void bringtofront() {
    QWidget* window = inputwindow();
    if (!window) {
        return;
    }
    // Full screen stays full screen; only a minimised window is restored.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

} // namespace vantrel
