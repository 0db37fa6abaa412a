// The window's own menu: its right-click menu and the items added to its system menu.
#include "kit/win32/wide.h"
#include "kit/win32/win32window.h"

#include <windowsx.h>

namespace vantrel::win32 {

namespace {

// The system menu takes commands below 0xF000 whose low four bits are clear; the right-click
// menu uses the same numbers, far from the controls' own.
constexpr UINT firstmenuid = 0x7000;
constexpr UINT menustep = 16;

std::optional<std::size_t> menuitem(UINT_PTR id) {
    if (id < firstmenuid || id >= 0xF000 || (id - firstmenuid) % menustep != 0) {
        return std::nullopt;
    }
    return (id - firstmenuid) / menustep;
}

} // namespace

void Win32Window::showmenuitem(std::size_t item, const Text& caption) {
    const std::wstring text = fromtext(caption);
    const UINT_PTR id = firstmenuid + menustep * item;
    if (!menu_) {
        menu_ = CreatePopupMenu();
    }
    AppendMenuW(menu_, MF_STRING, id, text.c_str());
    HMENU system = GetSystemMenu(frame_, FALSE);
    if (item == 0) {
        AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuW(system, MF_STRING, id, text.c_str());
}

bool Win32Window::menumessage(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SYSCOMMAND) {
        // The system's own commands use the low four bits.
        const auto item = menuitem(wparam & 0xFFF0);
        if (item) {
            choosemenuitem(*item);
        }
        return item.has_value();
    }
    if (message != WM_CONTEXTMENU || !menu_) {
        return false;
    }
    // Right-clicks on the controls come here too: none of them has a menu of its own but the
    // edit fields, which keep theirs.
    POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    if (lparam != -1) {
        // Over the title bar it is the system menu, as the system shows it.
        POINT inside = at;
        ScreenToClient(frame_, &inside);
        RECT client;
        GetClientRect(frame_, &client);
        if (!PtInRect(&client, inside)) {
            return false;
        }
    } else {
        // From the keyboard (Shift+F10, the menu key): at the window's top left corner.
        at = {0, 0};
        ClientToScreen(frame_, &at);
    }
    const auto chosen = static_cast<UINT_PTR>(TrackPopupMenu(
        menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, frame_, nullptr));
    if (const auto item = menuitem(chosen)) {
        choosemenuitem(*item);
    }
    return true;
}

} // namespace vantrel::win32
