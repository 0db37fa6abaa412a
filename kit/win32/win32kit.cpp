#include "kit/win32/win32kit.h"

#include "assets/assets.h"
#include "kit/win32/keyname.h"
#include "kit/win32/wide.h"
#include "kit/win32/win32window.h"

#include <commctrl.h>

#include <cstring>

namespace vantrel::win32 {

namespace {

// The icon file's image of the right size is made into an icon of the asked size.
HICON iconfrom(std::span<const unsigned char> file, int size) {
    // ICONDIR: reserved, type, count; then 16-byte entries holding size and offset.
    if (file.size() < 22) {
        return nullptr;
    }
    DWORD bytes = 0;
    DWORD offset = 0;
    std::memcpy(&bytes, file.data() + 6 + 8, sizeof bytes);
    std::memcpy(&offset, file.data() + 6 + 12, sizeof offset);
    if (offset >= file.size() || bytes > file.size() - offset) {
        return nullptr;
    }
    return CreateIconFromResourceEx(const_cast<PBYTE>(file.data() + offset), bytes, TRUE,
                                    0x00030000, size, size, LR_DEFAULTCOLOR);
}

// Whether the key's control, or one of its parents below the window, is a combo box whose
// drop-down list is open.
bool droppedlist(HWND from, HWND window) {
    for (HWND at = from; at && at != window; at = GetParent(at)) {
        wchar_t type[16] = {};
        GetClassNameW(at, type, 16);
        if (lstrcmpiW(type, WC_COMBOBOXW) == 0 && SendMessageW(at, CB_GETDROPPEDSTATE, 0, 0)) {
            return true;
        }
    }
    return false;
}

} // namespace

Win32Kit::Win32Kit() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const auto file = assets::icon();
    bigicon_ = iconfrom(file, GetSystemMetrics(SM_CXICON));
    smallicon_ = iconfrom(file, GetSystemMetrics(SM_CXSMICON));
}

Win32Kit::~Win32Kit() {
    closeall();
    if (bigicon_) {
        DestroyIcon(bigicon_);
    }
    if (smallicon_) {
        DestroyIcon(smallicon_);
    }
}

Win32Window* Win32Kit::windowof(HWND frame) const {
    return static_cast<Win32Window*>(newest([frame](const CoreWindow& window) {
        return static_cast<const Win32Window&>(window).handle() == frame;
    }));
}

std::unique_ptr<CoreWindow> Win32Kit::make(const ui::Window& definition, Handlers handlers,
                                           CoreWindow* opener) {
    // The opener owns the modal window, which so stays above it.
    HWND owner = opener ? static_cast<Win32Window*>(opener)->handle() : nullptr;
    // The opener is painted whole before the modal window goes over it: what shows around the
    // modal window is the opener as it is now, not what was last drawn there.
    if (owner) {
        RedrawWindow(owner, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return std::make_unique<Win32Window>(*this, definition, std::move(handlers), owner);
}

void Win32Kit::present(CoreWindow& window) {
    static_cast<Win32Window&>(window).show();
}

void Win32Kit::activate(CoreWindow& window) {
    SetForegroundWindow(static_cast<Win32Window&>(window).handle());
}

bool Win32Kit::keyboard(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    Win32Window* window = windowof(GetAncestor(message.hwnd, GA_ROOT));
    if (!window) {
        return false;
    }
    if (message.wParam == VK_TAB) {
        window->tab(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    // An open drop-down list takes its Esc and its Enter and closes alone: the window neither
    // closes nor acts on a key meant for the list.
    if ((message.wParam == VK_ESCAPE || message.wParam == VK_RETURN) &&
        droppedlist(message.hwnd, window->handle())) {
        return false;
    }
    // Bit 30: the key was already down, so this is its auto-repeat.
    const bool repeat = (message.lParam & (1 << 30)) != 0;
    const std::string name = keyname(message.wParam);
    if (!name.empty() && window->keypressed(name, repeat)) {
        return true;
    }
    if (message.wParam != VK_ESCAPE) {
        return false;
    }
    window->close();
    return true;
}

void Win32Kit::pump(const std::function<bool()>& done) {
    MSG message;
    while (!quitting() && !done()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // Someone asked the thread to end: the outer loops see it too.
            PostQuitMessage(static_cast<int>(message.wParam));
            quit(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) {
            break;
        }
        if (keyboard(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Kit::loop(const CoreWindow* until) {
    pump([this, until] { return ended(until); });
}

void Win32Kit::wake() {
    // Wakes a loop that waits for a message.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

Answer Win32Kit::message(const Text& text, const Text& caption, Buttons buttons, Icon icon,
                         Answer preferred) {
    if (quitting()) {
        return Answer::cancel;
    }
    UINT style = MB_TASKMODAL | MB_SETFOREGROUND;
    style |= buttons == Buttons::ok ? MB_OK : MB_OKCANCEL;
    if (buttons == Buttons::okcancel && preferred == Answer::cancel) {
        style |= MB_DEFBUTTON2;
    }
    style |= icon == Icon::information ? MB_ICONINFORMATION : icon == Icon::stop ? MB_ICONSTOP : 0;
    countbox();
    // A box without an owner gives activation back to no window of ours when it goes (on
    // Windows maybe to another program): the window and the control the operator was in get
    // them back.
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    // No owner: task-modal disables every window of the program while the box shows.
    const int answer =
        MessageBoxW(nullptr, fromtext(text).c_str(), fromtext(caption).c_str(), style);
    if (!quitting() && active && windowof(active) && IsWindowEnabled(active)) {
        SetForegroundWindow(active);
        SetActiveWindow(active);
        if (focus && IsWindow(focus) && IsChild(active, focus)) {
            SetFocus(focus);
        }
    }
    return answer == IDOK ? Answer::ok : Answer::cancel;
}

void Win32Kit::fatal(const Text& text) {
    if (!quitting()) {
        MessageBoxW(nullptr, fromtext(text).c_str(), L"Vantrel",
                    MB_OK | MB_ICONSTOP | MB_TASKMODAL | MB_SETFOREGROUND);
    }
    ExitProcess(1);
}

} // namespace vantrel::win32
