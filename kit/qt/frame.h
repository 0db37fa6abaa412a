// A window's frame: fixed size, the title bar's boxes the definition asks for, and the close
// box and Esc both handed to the kit, which decides what closing means.
#pragma once

#include <QWidget>

class QScreen;

#include <functional>

namespace vantrel::qt {

class Frame : public QWidget {
  public:
    Frame(bool minimizebox);

    std::function<void()> onclose;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Places a window that is not yet shown so that its frame, not its client, is in the middle of
// the screen's free area, as the system centres a window on Windows: the window manager puts
// its frame around the client where the client is asked to be. Its frame is taken to be as
// wide as the frame of any shown window of the program (a window manager frames alike windows
// alike), or as the definitions allow before there is one.
void centreframe(QWidget& window, const QScreen* screen);

} // namespace vantrel::qt
