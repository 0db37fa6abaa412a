/*
 * Drives the Win32 kit's real windows from tests. It finds frames and controls through the kit's
 * own lookup, sends mouse, key and character messages, and runs the kit's loop until a deadline or
 * a condition. It also finds visible dialogs and program windows on the calling thread. Steps hang
 * off a thread timer that any message loop on the thread dispatches, including a modal box's own
 * loop, and a static map keyed by timer id leads each tick back to its object.
 */
#include "tests/win32/driver.h"

#include <map>

namespace vantrel::win32::testing {

// Gives nullptr when the kit has no window for this definition.
HWND frameof(const Win32Kit& kit, const ui::Window& definition) {
    const Win32Window* window = kit.find(definition);
    return window ? window->handle() : nullptr;
}

HWND controlof(const Win32Kit& kit, const ui::Window& definition, std::string_view name) {
    const Win32Window* window = kit.find(definition);
    return window ? window->control(name) : nullptr;
}

// GetWindowRect gives screen coordinates, and mapping from the screen (nullptr) to the parent
// treats the RECT as two POINTs. For example, a parent client origin at screen (100,50) and a
// control at (110,70,210,90) give (10,20,110,40).
RECT placeof(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The deadline is fixed once. The 5 ms thread timer has no callback, so it only puts WM_TIMER in
// the queue, which wakes the kit's loop to test the condition again when nothing else arrives. An
// empty done is skipped.
void pump(Win32Kit& kit, int milliseconds, const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    const UINT_PTR wake = SetTimer(nullptr, 0, 5, nullptr);
    kit.pump([&] { return GetTickCount64() >= end || (done && done()); });
    KillTimer(nullptr, wake);
}

namespace {
// Only a negative x picks the default, the client area's middle: a 100x20 control gives (50,10).
// MAKELPARAM puts x in the low word and y in the high word.
LPARAM point(HWND control, POINT at) {
    if (at.x < 0) {
        RECT area;
        GetClientRect(control, &area);
        at = {area.right / 2, area.bottom / 2};
    }
    return MAKELPARAM(at.x, at.y);
}
} // namespace

// SendMessageW calls the control's window procedure at once, without going through the queue.
void press(HWND control, POINT at) {
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, point(control, at));
}

void release(HWND control, POINT at) {
    SendMessageW(control, WM_LBUTTONUP, 0, point(control, at));
}

// The messages are posted, so the kit's own loop dispatches them. 1 is a repeat count of one, and
// 0xC0000001 adds the previous-state and transition bits that a key-up carries. The 30 ms pump
// lets both be handled before returning.
void key(Win32Kit& kit, HWND focused, WPARAM code) {
    PostMessageW(focused, WM_KEYDOWN, code, 1);
    PostMessageW(focused, WM_KEYUP, code, 0xC0000001);
    pump(kit, 30);
}

// One WM_CHAR goes out for each UTF-16 unit, so a character outside the basic plane is sent as two
// surrogates.
void type(HWND control, std::wstring_view text) {
    for (const wchar_t c : text) {
        SendMessageW(control, WM_CHAR, c, 1);
    }
}

BOOL CALLBACK visibledialog(HWND window, LPARAM data) {
    wchar_t type[16] = {};
    GetClassNameW(window, type, 16);
    // #32770 is the system's dialog class. Returning FALSE stops at the first visible one.
    if (lstrcmpW(type, L"#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

HWND dialogbox() {
    HWND found = nullptr;
    // EnumThreadWindows visits only this thread's top-level windows. found stays nullptr when none
    // matches.
    EnumThreadWindows(GetCurrentThreadId(), visibledialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK visibleprogramwindow(HWND window, LPARAM data) {
    wchar_t type[32] = {};
    GetClassNameW(window, type, 32);
    if (lstrcmpW(type, L"VantrelWindow") == 0 && IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> programwindows() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), visibleprogramwindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

namespace {
std::map<UINT_PTR, Steps*>& running() {
    // A function-local static is needed because the timer callback is static and gets only the
    // timer id.
    static std::map<UINT_PTR, Steps*> steps;
    return steps;
}
} // namespace

Steps::Steps() {
    // With no window, SetTimer returns a fresh id, and that id is the key under which poll finds
    // this object.
    timer_ = SetTimer(nullptr, 0, 10, poll);
    running()[timer_] = this;
}

Steps::~Steps() {
    // The map entry goes too, so a WM_TIMER still queued for this id is ignored by poll rather
    // than reaching a destroyed object.
    KillTimer(nullptr, timer_);
    running().erase(timer_);
}

Steps& Steps::when(std::function<bool()> ready, std::function<void()> act) {
    steps_.push_back({std::move(ready), std::move(act)});
    return *this;
}

// Each tick tests only the front step and runs at most one. The action is moved out and popped
// before it runs, so while it blocks in a nested loop, later ticks move on to the next step
// instead of running it again.
void CALLBACK Steps::poll(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = running().find(id);
    if (found == running().end()) {
        return;
    }
    Steps& steps = *found->second;
    if (steps.steps_.empty() || !steps.steps_.front().ready()) {
        return;
    }
    auto act = std::move(steps.steps_.front().act);
    steps.steps_.pop_front();
    act();
}

} // namespace vantrel::win32::testing
