// The UI kit on the raw Win32 API. The process is per-monitor DPI aware (the manifest says
// so), and every window scales its definition by its own DPI.
#pragma once

#include "kit/corekit.h"
#include "kit/win32/win32window.h"

#include <windows.h>

#include <functional>

namespace vantrel::win32 {

class Win32Kit final : public KitOf<Win32Window> {
  public:
    Win32Kit();
    ~Win32Kit() override;

    Answer message(const Text& text, const Text& caption, Buttons buttons, Icon icon,
                   Answer preferred = Answer::ok) override;
    [[noreturn]] void fatal(const Text& text) override;

    // The live window of that frame, if it is one of the program's.
    Win32Window* windowof(HWND frame) const;
    // The application icon at the system's large and small sizes.
    HICON icon(bool small) const { return small ? smallicon_ : bigicon_; }
    // Takes and handles messages until done() holds, the program quits or the queue ends.
    void pump(const std::function<bool()>& done);
    // How many modal windows, boxes and dialogs have been opened so far.
    int nested() const { return modals() + boxes_; }
    void countbox() { ++boxes_; }

  private:
    std::unique_ptr<CoreWindow> make(const ui::Window& definition, Handlers handlers,
                                     CoreWindow* opener) override;
    void present(CoreWindow& window) override;
    void activate(CoreWindow& window) override;
    void loop(const CoreWindow* until) override;
    void wake() override;
    // Keys go to the program's windows before the control that has the focus: Tab, the keys
    // a window has handlers for, and Esc.
    bool keyboard(const MSG& message);

    HICON bigicon_ = nullptr;
    HICON smallicon_ = nullptr;
    int boxes_ = 0;
};

} // namespace vantrel::win32
