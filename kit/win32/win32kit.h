// The UI kit on the raw Win32 API. The process is per-monitor DPI aware (the manifest says
// so), and every window scales its definition by its own DPI.
#pragma once

#include "kit/kit.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace vantrel::win32 {

class Win32Window;

class Win32Kit final : public Kit {
  public:
    Win32Kit();
    ~Win32Kit() override;

    void open(const ui::Window& definition, Handlers handlers) override;
    void openmodal(const ui::Window& definition, Handlers handlers) override;
    int run() override;
    void quit(int code) override;
    Answer message(const Text& text, const Text& caption, Buttons buttons, Icon icon) override;
    [[noreturn]] void fatal(const Text& text) override;

    bool quitting() const { return quitting_; }
    // The live window made from that definition, if any (for tests and tools).
    Win32Window* find(const ui::Window& definition) const;
    // The live window of that frame, if it is one of the program's.
    Win32Window* windowof(HWND frame) const;
    // The application icon at the system's large and small sizes.
    HICON icon(bool small) const { return small ? smallicon_ : bigicon_; }
    // Takes and handles messages until done() holds, the program quits or the queue ends.
    void loop(const std::function<bool()>& done);
    // How many modal windows and boxes have been opened so far.
    int nested() const { return nested_; }
    void countnested() { ++nested_; }

  private:
    Win32Window* create(const ui::Window& definition, Handlers handlers, HWND owner);
    bool anyalive() const;
    // Esc and Tab belong to the program's windows, not to the control that has the focus.
    bool keyboard(const MSG& message);

    std::vector<std::unique_ptr<Win32Window>> windows_;
    HICON bigicon_ = nullptr;
    HICON smallicon_ = nullptr;
    int nested_ = 0;
    bool quitting_ = false;
    int code_ = 0;
};

} // namespace vantrel::win32
