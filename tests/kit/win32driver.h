// The kit contract's driver on the Win32 kit: input messages as the system sends them, read
// back from the system's own windows.
#pragma once

#include "kit/win32/gdiplus.h"
#include "kit/win32/labelbox.h"
#include "kit/win32/wide.h"
#include "tests/kit/driver.h"
#include "tests/win32/driver.h"

#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace vantrel::testing {

// Drives a Win32Kit through the messages the system itself would send, then reads results back
// from the real windows. Most actions end with a pump, so the queued messages are handled before
// the test looks. Actions passed to when are handed to steps_ together with the condition they
// wait for.
class Win32Driver {
  public:
    static constexpr const char* name = "win32";
    static constexpr bool drawn = true;

    win32::Win32Kit& kit() { return kit_; }
    // The kit creates the window, and the window is then looked up by the same definition. The
    // find result is dereferenced unchecked, so open must have produced the window.
    Window& open(const ui::Window& definition, Handlers handlers) {
        kit_.open(definition, std::move(handlers));
        return *kit_.find(definition);
    }
    // Returns the driver itself so that several waiting steps can be chained.
    Win32Driver& when(std::function<bool()> ready, std::function<void()> act) {
        steps_.when(std::move(ready), std::move(act));
        return *this;
    }

    // The press and the release both go to the control's own handle. The 20 ms pump then lets the
    // click notification reach the handlers.
    void press(Window& window, std::string_view control) {
        win32::testing::press(handle(window, control));
        win32::testing::release(handle(window, control));
        pump(20);
    }
    // The operator selects the whole text and types over it.
    void type(Window& window, std::string_view control, std::string_view utf8) {
        HWND field = handle(window, control);
        COMBOBOXINFO parts{sizeof parts};
        // For a combo box with an edit part, the text goes to that edit child; any other control
        // takes the keys itself.
        if (GetComboBoxInfo(field, &parts)) {
            field = parts.hwndItem;
        }
        // Selecting from 0 to -1 covers the whole text, so the typed characters replace it instead
        // of being inserted.
        SendMessageW(field, EM_SETSEL, 0, -1);
        win32::testing::type(field, win32::fromdefinition(utf8));
        pump(20);
    }
    void choose(Window& window, std::string_view control, std::string_view utf8) {
        HWND combo = handle(window, control);
        // A start index of -1 searches the list from its beginning; item holds the found index or
        // CB_ERR.
        const auto item =
            SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(win32::fromdefinition(utf8).c_str()));
        COMBOBOXINFO parts{sizeof parts};
        GetComboBoxInfo(combo, &parts);
        // The list is dropped down and pumped before any row is measured, so the rectangle read
        // below is the list's own client position of the row.
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        pump(30);
        // Scrolling the item to the top keeps its row inside the visible list, so a click at its
        // middle hits it. For example, a row from (0,32) to (120,48) gives the point (60,40).
        SendMessageW(parts.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(item), 0);
        RECT row;
        SendMessageW(parts.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(&row));
        const POINT middle{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
        win32::testing::press(parts.hwndList, middle);
        win32::testing::release(parts.hwndList, middle);
        pump(30);
    }
    void select(Window& window, std::string_view control, int row) {
        HWND list = handle(window, control);
        RECT rect;
        ListView_GetItemRect(list, row, &rect, LVIR_BOUNDS);
        const POINT at{rect.left + 70, (rect.top + rect.bottom) / 2};
        // The list takes the focus first, as a real click would give it, before the press and
        // release at that point.
        SetFocus(list);
        win32::testing::press(list, at);
        win32::testing::release(list, at);
        pump(30);
    }
    // With the focus on the control (empty: where it is), the key goes down and up; held: the
    // key's auto-repeat comes. Keys are named as Qt names them without Key_.
    void key(Window& window, std::string_view control, std::string_view key, bool held = false) {
        // keys.at throws std::out_of_range for a name that is not in this table.
        static const std::map<std::string_view, WPARAM> keys = {
            {"Escape", VK_ESCAPE},     {"Space", VK_SPACE},    {"Tab", VK_TAB},
            {"PageDown", VK_NEXT},     {"PageUp", VK_PRIOR},   {"Right", VK_RIGHT},
            {"Left", VK_LEFT},         {"Backspace", VK_BACK}, {"B", 'B'},
            {"Period", VK_OEM_PERIOD}, {"F5", VK_F5},          {"F11", VK_F11}};
        // With no control named, the key goes to the current focus. If nothing has the focus, it
        // goes to the frame.
        HWND target = GetFocus();
        if (!control.empty()) {
            target = handle(window, control);
            COMBOBOXINFO parts{sizeof parts};
            if (GetComboBoxInfo(target, &parts)) {
                target = parts.hwndItem;
            }
            SetFocus(target);
        }
        target = target ? target : frame(window);
        if (held) {
            // Bit 30: the key was down already.
            PostMessageW(target, WM_KEYDOWN, keys.at(key), 0x40000001);
            pump(30);
            return;
        }
        // The single press goes through the kit's helper, which handles both the down and the up.
        win32::testing::key(kit_, target, keys.at(key));
    }
    void focus(Window& window, std::string_view control) {
        SetFocus(handle(window, control));
        pump(20);
    }
    // The next message box gets Enter on whichever of its buttons has the focus.
    void enterinnextbox() {
        // The step waits until a dialog box exists. Enter goes to the focused control only if that
        // control is inside the box; otherwise it goes to the box itself.
        steps_.when([] { return win32::testing::dialogbox() != nullptr; },
                    [] {
                        HWND box = win32::testing::dialogbox();
                        HWND focus = GetFocus();
                        PostMessageW(focus && IsChild(box, focus) ? focus : box, WM_KEYDOWN,
                                     VK_RETURN, 1);
                    });
    }
    // Characters typed at the keyboard, to whatever control has the focus (none: lost).
    void typefocused(std::string_view utf8) {
        if (HWND focus = GetFocus()) {
            for (const wchar_t c : win32::fromdefinition(utf8)) {
                // Each UTF-16 unit is posted as its own WM_CHAR with a repeat count of 1. A
                // character outside the basic plane therefore arrives as two surrogate units.
                PostMessageW(focus, WM_CHAR, c, 1);
            }
        }
        pump(30);
    }
    // A right-click on the window's first label, which passes it on to the window, then the
    // item picked from the menu that shows with the arrow keys and Enter.
    void choosemenu(Window& window, std::string_view utf8) {
        const std::wstring caption = win32::fromdefinition(utf8);
        // "#32768" is the system's popup-menu window class. The step runs once such a menu is
        // visible, after the right-click below has opened it.
        steps_.when([] { return IsWindowVisible(FindWindowW(L"#32768", nullptr)); },
                    [caption, owner = frame(window)] {
                        HWND shown = FindWindowW(L"#32768", nullptr);
                        // The menu is read from the shown popup. position is -1 when no item has
                        // the caption.
                        const auto position =
                            itemat(reinterpret_cast<HMENU>(SendMessageW(shown, MN_GETHMENU, 0, 0)),
                                   caption);
                        // Down is posted position + 1 times, because the first Down highlights
                        // item 0. The item at position 2 therefore needs three presses before
                        // Enter.
                        for (int down = 0; down <= position; ++down) {
                            PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
                        }
                        // When the caption was not found, no Down is posted and Escape closes the
                        // menu, so nothing is picked.
                        PostMessageW(owner, WM_KEYDOWN, position >= 0 ? VK_RETURN : VK_ESCAPE, 0);
                    });
        HWND label = nullptr;
        for (const ui::Control& control : window.definition().controls) {
            // Only the first label in definition order is taken; the !label test skips every later
            // one.
            if (!label && control.kind == ui::Kind::label) {
                label = handle(window, control.name);
            }
        }
        RECT place;
        GetWindowRect(label, &place);
        // The message carries screen coordinates 2 pixels inside the label's top-left corner, as a
        // right-click there would.
        SendMessageW(label, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(label),
                     MAKELPARAM(place.left + 2, place.top + 2));
        pump(20);
    }
    // The item of the window's system menu, as the system sends it when picked.
    void choosesystemmenu(Window& window, std::string_view utf8) {
        // FALSE returns the window's current system menu without resetting it.
        HMENU system = GetSystemMenu(frame(window), FALSE);
        const int position = itemat(system, win32::fromdefinition(utf8));
        if (position < 0) {
            return; // nothing to pick: the handler does not run
        }
        // The item's command ID goes in WM_SYSCOMMAND, just as when the user picks it.
        SendMessageW(frame(window), WM_SYSCOMMAND, GetMenuItemID(system, position), 0);
        pump(20);
    }
    std::string tooltip(Window& window, std::string_view control) {
        // When the window has no tooltip control, text stays empty and the result is "".
        HWND tips = static_cast<win32::Win32Window&>(window).tooltips();
        wchar_t text[256] = L"";
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = frame(window);
        // The tool is looked up by the frame as its window and by the control's handle as its id.
        // TTM_GETTEXTW copies at most the 256 characters of the buffer.
        tool.uId = reinterpret_cast<UINT_PTR>(handle(window, control));
        tool.lpszText = text;
        if (tips) {
            SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        }
        return *fromwide(text, Narrow::utf8, Unconvertible::replace);
    }
    void closebox(Window& window) {
        // SC_CLOSE is the command the title bar's close button sends.
        SendMessageW(frame(window), WM_SYSCOMMAND, SC_CLOSE, 0);
        pump(20);
    }
    void pump(int milliseconds, const std::function<bool()>& done = {}) {
        win32::testing::pump(kit_, milliseconds, done);
    }

    bool enabled(Window& window) { return IsWindowEnabled(frame(window)); }
    Window* owner(Window& window) { return kit_.windowof(GetWindow(frame(window), GW_OWNER)); }
    ui::Rgb colour(Window& window, std::string_view control) {
        if (const win32::LabelBox* label =
                static_cast<win32::Win32Window&>(window).label(control)) {
            // Labels drawn by LabelBox report their own text colour, and black when none is set.
            // Every other control's colour comes from the CoreWindow.
            const COLORREF ink = label->foreground().value_or(RGB(0, 0, 0));
            return {GetRValue(ink), GetGValue(ink), GetBValue(ink)};
        }
        return static_cast<CoreWindow&>(window).colour(control);
    }

    Box outer(Window& window) {
        RECT area;
        GetWindowRect(frame(window), &area);
        // The size includes the frame, and the origin is reported as 0,0. For example, a rectangle
        // from (100,50) to (740,530) gives 640 by 480.
        return {0, 0, area.right - area.left, area.bottom - area.top};
    }
    Box client(Window& window) {
        RECT area;
        // A client rectangle always starts at 0,0, so its right and bottom are the width and
        // height.
        GetClientRect(frame(window), &area);
        return {0, 0, area.right, area.bottom};
    }
    // The monitor the window is on.
    Box screen(Window& window) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        // The nearest monitor is used, so a window that lies off every monitor still gets one. The
        // box is the whole monitor, not its work area.
        GetMonitorInfoW(MonitorFromWindow(frame(window), MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& area = monitor.rcMonitor;
        return {area.left, area.top, area.right - area.left, area.bottom - area.top};
    }
    std::optional<Box> place(Window& window, std::string_view control) {
        HWND shown = handle(window, control);
        // A name with no window yields nullopt instead of a box.
        if (!shown) {
            return std::nullopt;
        }
        const RECT at = win32::testing::placeof(shown);
        return Box{at.left, at.top, at.right - at.left, at.bottom - at.top};
    }
    bool shown(Window& window, std::string_view control) {
        // A control counts as shown only when it is both visible and enabled.
        return IsWindowVisible(handle(window, control)) && IsWindowEnabled(handle(window, control));
    }
    // The pointer the window sets over the control.
    bool hand(Window& window, std::string_view control) {
        // The cursor is reset to the arrow first, so a hand left over from earlier cannot count.
        // WM_SETCURSOR then asks the frame as a mouse move over the control's client area would.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        SendMessageW(frame(window), WM_SETCURSOR, reinterpret_cast<WPARAM>(handle(window, control)),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor() == LoadCursorW(nullptr, IDC_HAND);
    }
    // Every control is a child of the frame: one stack for all.
    bool above(Window& window, std::string_view upper, std::string_view lower) {
        HWND bottom = handle(window, lower);
        // The walk goes down the z-order from upper through each next sibling. It is true when
        // lower is reached, which includes the case where both names are the same control.
        for (HWND at = handle(window, upper); at; at = GetWindow(at, GW_HWNDNEXT)) {
            if (at == bottom) {
                return true;
            }
        }
        return false;
    }
    std::string focused(Window& window) {
        for (const ui::Control& control : window.definition().controls) {
            HWND each = handle(window, control.name);
            // IsChild also matches a control whose inner part has the focus, such as a combo box's
            // edit. The first control in definition order wins, and "" means that none matched.
            if (each && (GetFocus() == each || IsChild(each, GetFocus()))) {
                return std::string(control.name);
            }
        }
        return "";
    }
    std::optional<Picture> picture(const std::filesystem::path& file) {
        // GDI+ is started before the Bitmap is constructed.
        win32::startgdiplus();
        Gdiplus::Bitmap image(file.c_str());
        if (image.GetLastStatus() != Gdiplus::Ok) {
            return std::nullopt;
        }
        const int width = static_cast<int>(image.GetWidth());
        const int height = static_cast<int>(image.GetHeight());
        const Gdiplus::Rect whole(0, 0, width, height);
        Gdiplus::BitmapData data{};
        // Locking the image as 32bpp RGB gives every pixel as one UINT32, whatever the file's own
        // format is.
        if (image.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) !=
            Gdiplus::Ok) {
            return std::nullopt;
        }
        std::set<UINT32> colours;
        // Distinct colours are counted with the top byte masked off, and scanning stops once 16
        // have been found. The row start advances by Stride bytes, because rows may be padded.
        for (int y = 0; y < height && colours.size() < 16; ++y) {
            const auto* row = reinterpret_cast<const UINT32*>(static_cast<const BYTE*>(data.Scan0) +
                                                              y * data.Stride);
            for (int x = 0; x < width && colours.size() < 16; ++x) {
                colours.insert(row[x] & 0xFFFFFF);
            }
        }
        image.UnlockBits(&data);
        return Picture{width, height, static_cast<int>(colours.size())};
    }

  private:
    static int itemat(HMENU menu, const std::wstring& caption) {
        // Compares each item's text by position, reading at most 127 characters. It returns the
        // first exact match, or -1.
        for (int at = 0; at < GetMenuItemCount(menu); ++at) {
            wchar_t text[128] = L"";
            GetMenuStringW(menu, static_cast<UINT>(at), text, 128, MF_BYPOSITION);
            if (caption == text) {
                return at;
            }
        }
        return -1;
    }
    // Both helpers cast to Win32Window, so they hold only for windows this kit created.
    static HWND frame(Window& window) { return static_cast<win32::Win32Window&>(window).handle(); }
    static HWND handle(Window& window, std::string_view control) {
        return static_cast<win32::Win32Window&>(window).control(control);
    }

    win32::Win32Kit kit_;
    win32::testing::Steps steps_;
};

using KitDriver = Win32Driver;

} // namespace vantrel::testing
