// Driving real windows of the Win32 kit from tests: finding controls by their definition
// names, real input messages, waiting while the kit's loop runs, and steps that act on windows
// and boxes as they appear, from inside whichever loop is running.
#pragma once

#include "kit/win32/win32kit.h"
#include "kit/win32/win32window.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

namespace vantrel::win32::testing {

HWND frameof(const Win32Kit& kit, const ui::Window& definition);
HWND controlof(const Win32Kit& kit, const ui::Window& definition, std::string_view name);
// A control's rectangle in its window's client area.
RECT placeof(HWND control);

// Handles the kit's messages for that long, or until done() holds.
void pump(Win32Kit& kit, int milliseconds, const std::function<bool()>& done = {});

// The left button goes down and comes up again at a point of the control (its middle by
// default), as the system sends it.
void press(HWND control, POINT at = {-1, -1});
void release(HWND control, POINT at = {-1, -1});
// A key goes down (and up) on the control that has the focus, through the kit's loop.
void key(Win32Kit& kit, HWND focused, WPARAM key);
// Typed characters.
void type(HWND control, std::wstring_view text);

// The message box or dialog (class #32770) this thread shows, if any.
HWND dialogbox();
// Windows of this thread that are visible top-level windows of the program.
std::vector<HWND> programwindows();

// Steps run one after the other, each once its condition holds; an action may block in a
// nested loop (a modal window, a message box) without holding up the steps after it.
class Steps {
  public:
    Steps();
    ~Steps();
    Steps& when(std::function<bool()> ready, std::function<void()> act);
    Steps& then(std::function<void()> act) {
        return when([] { return true; }, std::move(act));
    }
    bool done() const { return steps_.empty(); }

  private:
    static void CALLBACK poll(HWND, UINT, UINT_PTR id, DWORD);
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::deque<Step> steps_;
    UINT_PTR timer_ = 0;
};

} // namespace vantrel::win32::testing
