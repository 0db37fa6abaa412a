// What the system tells a window: closing, notices from its controls, timers, colours,
// pointers and a new DPI when the window moves to another screen.
#include "kit/win32/picturebox.h"
#include "kit/win32/wide.h"
#include "kit/win32/win32kit.h"
#include "kit/win32/win32window.h"
#include "kit/win32/windowclass.h"

#include <commctrl.h>

namespace vantrel::win32 {

namespace {

// A current row the operator made, raised once the input that made it has been handled whole,
// when the list's selection has caught up with it.
constexpr UINT currentmessage = WM_APP + 1;

} // namespace

LRESULT CALLBACK Win32Window::procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* window = windowobject<Win32Window>(handle, message, lparam);
    if (window && message == WM_NCCREATE) {
        window->frame_ = handle;
    }
    if (!window) {
        return DefWindowProcW(handle, message, wparam, lparam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
        return DefWindowProcW(handle, message, wparam, lparam);
    }
    return window->message(message, wparam, lparam);
}

LRESULT CALLBACK Win32Window::subclass(HWND handle, UINT message, WPARAM wparam, LPARAM lparam,
                                       UINT_PTR id, DWORD_PTR data) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(handle, subclass, id);
        return DefSubclassProc(handle, message, wparam, lparam);
    }
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) {
        return DefSubclassProc(handle, message, wparam, lparam);
    }
    // The button goes down as usual first, then the press is handled.
    const LRESULT result = DefSubclassProc(handle, message, wparam, lparam);
    auto* window = reinterpret_cast<Win32Window*>(data);
    const int nested = window->kit_.nested();
    if (const auto index = window->byid(static_cast<int>(id))) {
        window->raise(window->control(*index).name, Event::pressed);
    }
    // A handler that opened a modal window took the release away: the button comes up again.
    if (window->kit_.nested() != nested && IsWindow(handle) && GetKeyState(VK_LBUTTON) >= 0) {
        if (GetCapture() == handle) {
            ReleaseCapture();
        }
        SendMessageW(handle, BM_SETSTATE, FALSE, 0);
    }
    return result;
}

LRESULT Win32Window::message(UINT message, WPARAM wparam, LPARAM lparam) {
    if (menumessage(message, wparam, lparam)) {
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        close();
        return 0;
    case WM_ACTIVATE:
        // As a dialog does: the control that had the focus when the window was left has it
        // again when the window comes back, so the first keys are not lost.
        if (LOWORD(wparam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            focus_ = focus && IsChild(frame_, focus) ? focus : focus_;
            return 0;
        }
        if (!HIWORD(wparam) && focus_ && IsWindow(focus_) && IsChild(frame_, focus_)) {
            SetFocus(focus_);
            return 0;
        }
        break;
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(frame_, &area);
        FillRect(reinterpret_cast<HDC>(wparam), &area,
                 background_ ? background_ : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_COMMAND:
        if (const auto index = byid(LOWORD(wparam)); index && lparam != 0 && !writing_) {
            command(*index, HIWORD(wparam));
        }
        return 0;
    case WM_NOTIFY:
        return notify(*reinterpret_cast<const NMHDR*>(lparam));
    case currentmessage:
        if (const auto index = byid(static_cast<int>(wparam));
            index && natives_[*index].generation == static_cast<int>(lparam)) {
            raise(control(*index).name, Event::currentchanged);
        }
        return 0;
    case WM_TIMER:
        if (const auto index = byid(static_cast<int>(wparam));
            index && control(*index).kind == ui::Kind::timer) {
            raise(control(*index).name, Event::tick);
        }
        return 0;
    case WM_CTLCOLOREDIT:
        if (const auto index = byhandle(reinterpret_cast<HWND>(lparam));
            index && natives_[*index].background) {
            const ui::Rgb back = control(*index).background.value_or(ui::white);
            const ui::Rgb fore = control(*index).foreground.value_or(ui::black);
            auto* dc = reinterpret_cast<HDC>(wparam);
            SetBkColor(dc, RGB(back.red, back.green, back.blue));
            SetTextColor(dc, RGB(fore.red, fore.green, fore.blue));
            return reinterpret_cast<LRESULT>(natives_[*index].background);
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // Labels, group boxes and buttons sit on the dialog face, even on a white window.
        auto* dc = reinterpret_cast<HDC>(wparam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SETCURSOR:
        if (LOWORD(lparam) == HTCLIENT) {
            if (const auto index = byhandle(reinterpret_cast<HWND>(wparam));
                index && pointer(*index) == ui::Pointer::hand) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
        }
        break;
    case WM_DPICHANGED: {
        // Full screen keeps its own scale, fitted to the monitor, until it is left; a window
        // opened over a full-screen one keeps that one's.
        if (fullscreen() || madedpi_) {
            return 0;
        }
        // The system proposes where the window goes; its size comes from the definition.
        const auto* proposed = reinterpret_cast<const RECT*>(lparam);
        layout(LOWORD(wparam));
        SetWindowPos(frame_, nullptr, proposed->left, proposed->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(frame_, message, wparam, lparam);
}

void Win32Window::command(std::size_t index, int code) {
    const std::string_view name = control(index).name;
    HWND handle = natives_[index].handle;
    switch (control(index).kind) {
    case ui::Kind::button:
        if (code == BN_CLICKED) {
            raise(name, Event::clicked);
        }
        break;
    case ui::Kind::edit:
        if (code == EN_CHANGE) {
            raise(name, Event::changed);
        }
        break;
    case ui::Kind::combo:
        if (code == CBN_SELCHANGE) {
            // The system shows the picked item in the field only after this notice: the kit
            // puts it there first, so the handler reads the new text.
            const auto item = SendMessageW(handle, CB_GETCURSEL, 0, 0);
            if (item == CB_ERR) {
                break;
            }
            std::wstring text(
                static_cast<std::size_t>(SendMessageW(handle, CB_GETLBTEXTLEN, item, 0)), L'\0');
            SendMessageW(handle, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
            writing_ = true;
            SetWindowTextW(handle, text.c_str());
            writing_ = false;
            raise(name, Event::itemchosen);
        }
        break;
    default:
        break;
    }
}

LRESULT Win32Window::notify(const NMHDR& header) {
    const auto index = byid(static_cast<int>(header.idFrom));
    if (!index || control(*index).kind != ui::Kind::list) {
        return 0;
    }
    const Native& list = natives_[*index];
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        auto& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
        if (!(item.mask & LVIF_TEXT)) {
            return 0;
        }
        // The list copies the text before it asks again.
        cellbuffer_ = item.iItem >= 0 && item.iSubItem >= 0
                          ? fromtext(list.rows.cell(static_cast<std::size_t>(item.iItem),
                                                    static_cast<std::size_t>(item.iSubItem)))
                          : std::wstring();
        item.pszText = cellbuffer_.data();
        return 0;
    }
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (!writing_ && change.iItem >= 0 && (change.uChanged & LVIF_STATE) &&
            (change.uNewState & LVIS_FOCUSED) && !(change.uOldState & LVIS_FOCUSED)) {
            PostMessageW(frame_, currentmessage, static_cast<WPARAM>(list.id),
                         static_cast<LPARAM>(list.generation));
        }
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace vantrel::win32
