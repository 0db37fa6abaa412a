#include "kit/win32/win32kit.h"

#include "assets/assets.h"
#include "kit/win32/wide.h"
#include "kit/win32/win32window.h"

#include <commctrl.h>

#include <algorithm>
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

} // namespace

Win32Kit::Win32Kit() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const auto file = assets::icon();
    bigicon_ = iconfrom(file, GetSystemMetrics(SM_CXICON));
    smallicon_ = iconfrom(file, GetSystemMetrics(SM_CXSMICON));
}

Win32Kit::~Win32Kit() {
    windows_.clear();
    if (bigicon_) {
        DestroyIcon(bigicon_);
    }
    if (smallicon_) {
        DestroyIcon(smallicon_);
    }
}

bool Win32Kit::anyalive() const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const auto& window) { return window->alive(); });
}

Win32Window* Win32Kit::find(const ui::Window& definition) const {
    for (const auto& window : windows_) {
        if (window->alive() && &window->definition() == &definition) {
            return window.get();
        }
    }
    return nullptr;
}

Win32Window* Win32Kit::windowof(HWND frame) const {
    for (const auto& window : windows_) {
        if (window->alive() && window->handle() == frame) {
            return window.get();
        }
    }
    return nullptr;
}

Win32Window* Win32Kit::create(const ui::Window& definition, Handlers handlers, HWND owner) {
    if (quitting_) {
        return nullptr;
    }
    // Windows that are gone and whose handlers have all returned are no longer reachable.
    std::erase_if(windows_, [](const auto& window) { return !window->alive() && !window->busy(); });
    windows_.push_back(
        std::make_unique<Win32Window>(*this, definition, std::move(handlers), owner));
    Win32Window* window = windows_.back().get();
    window->raise("", Event::created);
    window->show();
    return window;
}

void Win32Kit::open(const ui::Window& definition, Handlers handlers) {
    create(definition, std::move(handlers), nullptr);
}

void Win32Kit::openmodal(const ui::Window& definition, Handlers handlers) {
    if (quitting_) {
        return;
    }
    // The opener is the newest window still taking input; it owns the modal window, which so
    // stays above it.
    HWND owner = nullptr;
    std::vector<HWND> disabled;
    for (const auto& window : windows_) {
        if (window->alive() && IsWindowEnabled(window->handle())) {
            owner = window->handle();
            disabled.push_back(window->handle());
        }
    }
    for (HWND window : disabled) {
        EnableWindow(window, FALSE);
    }
    ++nested_;
    Win32Window* window = create(definition, std::move(handlers), owner);
    if (window) {
        window->setdisabled(disabled);
        if (window->alive()) {
            loop([window] { return !window->alive(); });
        }
    }
    for (HWND other : disabled) {
        if (windowof(other)) {
            EnableWindow(other, TRUE);
        }
    }
    if (owner && windowof(owner) && !quitting_) {
        SetForegroundWindow(owner);
    }
}

bool Win32Kit::keyboard(const MSG& message) {
    if (message.message != WM_KEYDOWN ||
        (message.wParam != VK_ESCAPE && message.wParam != VK_TAB)) {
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
    // An open drop-down list takes its Esc and closes alone, and the window stays.
    for (HWND at = message.hwnd; at && at != window->handle(); at = GetParent(at)) {
        wchar_t type[16] = {};
        GetClassNameW(at, type, 16);
        if (lstrcmpiW(type, WC_COMBOBOXW) == 0 && SendMessageW(at, CB_GETDROPPEDSTATE, 0, 0)) {
            return false;
        }
    }
    window->close();
    return true;
}

void Win32Kit::loop(const std::function<bool()>& done) {
    MSG message;
    while (!quitting_ && !done()) {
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

int Win32Kit::run() {
    if (!quitting_) {
        loop([this] { return !anyalive(); });
    }
    return code_;
}

void Win32Kit::quit(int code) {
    if (quitting_) {
        return;
    }
    quitting_ = true;
    code_ = code;
    for (const auto& window : windows_) {
        window->vanish();
    }
    // Wakes a loop that waits for a message.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

Answer Win32Kit::message(const Text& text, const Text& caption, Buttons buttons, Icon icon) {
    if (quitting_) {
        return Answer::cancel;
    }
    UINT style = MB_TASKMODAL | MB_SETFOREGROUND;
    style |= buttons == Buttons::ok ? MB_OK : MB_OKCANCEL;
    style |= icon == Icon::information ? MB_ICONINFORMATION : icon == Icon::stop ? MB_ICONSTOP : 0;
    ++nested_;
    // No owner: task-modal disables every window of the program while the box shows.
    const int answer =
        MessageBoxW(nullptr, fromtext(text).c_str(), fromtext(caption).c_str(), style);
    return answer == IDOK ? Answer::ok : Answer::cancel;
}

void Win32Kit::fatal(const Text& text) {
    if (!quitting_) {
        MessageBoxW(nullptr, fromtext(text).c_str(), L"Vantrel",
                    MB_OK | MB_ICONSTOP | MB_TASKMODAL | MB_SETFOREGROUND);
    }
    ExitProcess(1);
}

} // namespace vantrel::win32
