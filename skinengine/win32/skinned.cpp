#include "skinengine/win32/skinned.h"

#include "skinengine/win32/controls.h"
#include "skinengine/win32/paint.h"

#include <commctrl.h>
#include <cwchar>
#include <unordered_map>
#include <vector>

namespace vantrel::skinengine {

namespace {

enum class Kind { window, push, group, edit, combo, droplist, list, header, scrollbar };

struct Skinned {
    Kind kind;
    WNDPROC original = nullptr; // the window procedure the skin passes messages on to
    bool hot = false;           // the pointer is over a push button
    bool grid = false;          // a report list that asked for grid lines: the skin draws them
};

LRESULT CALLBACK skinnedproc(HWND, UINT, WPARAM, LPARAM);

// Each skinned window's state, by its handle. Windows are subclassed through their window
// procedure, not comctl32's subclass list: the program may use another comctl32 than the
// engine, and two lists on one window do not know each other. The state is looked up on every
// message, so the engine keeps it itself: a window property costs the system a look-up of its
// own each time (under Wine a request to the server), and every notice of a list, several for
// each row it draws, passes through its skinned parent.
struct Registry {
    SRWLOCK lock = SRWLOCK_INIT;
    std::unordered_map<HWND, Skinned*> windows;
};

Registry& registry() {
    static Registry kept;
    return kept;
}

Skinned* skinnedof(HWND window) {
    Registry& kept = registry();
    AcquireSRWLockShared(&kept.lock);
    const auto found = kept.windows.find(window);
    Skinned* skinned = found == kept.windows.end() ? nullptr : found->second;
    ReleaseSRWLockShared(&kept.lock);
    return skinned;
}

bool remember(HWND window, Skinned* skinned) {
    Registry& kept = registry();
    AcquireSRWLockExclusive(&kept.lock);
    bool stored = false;
    try {
        stored = kept.windows.emplace(window, skinned).second;
    } catch (...) {
        // out of memory: the window stays the system's
    }
    ReleaseSRWLockExclusive(&kept.lock);
    return stored;
}

void forget(HWND window) {
    Registry& kept = registry();
    AcquireSRWLockExclusive(&kept.lock);
    kept.windows.erase(window);
    ReleaseSRWLockExclusive(&kept.lock);
}

// The message, handled as the window would without the skin.
LRESULT next(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const Skinned* skinned = skinnedof(window);
    return skinned ? CallWindowProcW(skinned->original, window, message, wparam, lparam)
                   : DefWindowProcW(window, message, wparam, lparam);
}

// Gives the window back its own procedure; false when another subclass has come on top of the
// skin's since, which then stays in the chain.
bool unskin(HWND window, Skinned* skinned) {
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(skinnedproc)) {
        return false;
    }
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(skinned->original));
    forget(window);
    if (skinned->grid) {
        SendMessageW(window, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES);
    }
    delete skinned;
    return true;
}

// The list's own grid lines give way to the skin's; the program still sees the style it set.
void takegrid(HWND list, Skinned& skinned) {
    const auto style = static_cast<DWORD>(
        CallWindowProcW(skinned.original, list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    if (style & LVS_EX_GRIDLINES) {
        skinned.grid = true;
        CallWindowProcW(skinned.original, list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, 0);
    }
}

LRESULT liststyle(HWND list, Skinned& skinned, UINT message, WPARAM wparam, LPARAM lparam) {
    const LRESULT grid = skinned.grid ? LVS_EX_GRIDLINES : 0;
    if (message == LVM_GETEXTENDEDLISTVIEWSTYLE) {
        return next(list, message, wparam, lparam) | grid;
    }
    // No mask means every style is given.
    const auto mask = wparam ? static_cast<DWORD>(wparam) : ~DWORD{0};
    if (!(mask & LVS_EX_GRIDLINES)) {
        return next(list, message, wparam, lparam);
    }
    skinned.grid = lparam & LVS_EX_GRIDLINES;
    const LRESULT before = next(list, message, wparam, lparam & ~LPARAM{LVS_EX_GRIDLINES});
    InvalidateRect(list, nullptr, TRUE);
    return before | grid;
}

bool classis(HWND window, const wchar_t* name) {
    wchar_t found[64] = {};
    GetClassNameW(window, found, 64);
    return lstrcmpiW(found, name) == 0;
}

// The kind of window, or false for one the system keeps drawing.
bool kindof(HWND window, Kind& kind) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    struct Known {
        const wchar_t* name;
        Kind kind;
    };
    static const Known controls[] = {
        {L"Edit", Kind::edit},      {L"ComboBox", Kind::combo}, {L"ComboLBox", Kind::droplist},
        {WC_LISTVIEWW, Kind::list}, {WC_HEADERW, Kind::header}, {L"ScrollBar", Kind::scrollbar},
    };
    if (lstrcmpiW(name, L"Button") == 0) {
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            kind = Kind::push;
            return !(style & (BS_BITMAP | BS_ICON));
        case BS_GROUPBOX:
            kind = Kind::group;
            return true;
        default:
            return false; // check boxes and radio buttons draw on the face their parent gives
        }
    }
    for (const Known& known : controls) {
        if (lstrcmpiW(name, known.name) == 0) {
            kind = known.kind;
            if (kind == Kind::droplist) {
                return !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
            }
            if (kind == Kind::scrollbar) {
                return !(style & (SBS_SIZEBOX | SBS_SIZEGRIP));
            }
            return true;
        }
    }
    // Other controls fill their own faces; the system's helper windows are not drawn at all.
    static const wchar_t* const left[] = {L"Static",      L"ListBox",          L"IME",
                                          L"MSCTFIME UI", L"tooltips_class32", L"#32768"};
    for (const wchar_t* other : left) {
        if (lstrcmpiW(name, other) == 0) {
            return false;
        }
    }
    if (std::wcsncmp(name, L"msctls_", 7) == 0 || std::wcsncmp(name, L"__wine", 6) == 0) {
        return false;
    }
    kind = Kind::window;
    return true;
}

bool plainface(HBRUSH brush) {
    if (!brush || brush == GetSysColorBrush(COLOR_BTNFACE) ||
        brush == reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))) {
        return true;
    }
    LOGBRUSH described{};
    return GetObjectW(brush, sizeof described, &described) == sizeof described &&
           described.lbStyle == BS_SOLID && described.lbColor == GetSysColor(COLOR_BTNFACE);
}

bool plaintext(COLORREF colour) {
    return colour == GetSysColor(COLOR_WINDOWTEXT) || colour == GetSysColor(COLOR_BTNTEXT);
}

// A child asks its parent for its colours: where the parent gives the system's own face and
// text, the skin's are given instead; colours the program chose are kept.
LRESULT childcolours(HDC dc, LRESULT given, const Look& look) {
    if (plaintext(GetTextColor(dc))) {
        SetTextColor(dc, look.text);
    }
    if (!plainface(reinterpret_cast<HBRUSH>(given))) {
        return given;
    }
    SetBkColor(dc, look.face);
    return reinterpret_cast<LRESULT>(look.facebrush);
}

// A window's background, erased by the system or by the program: where it came out in the
// system's face, it is the skin's face instead.
void eraseface(HWND window, HDC dc, const Look& look) {
    RECT box;
    if (GetClipBox(dc, &box) == NULLREGION) {
        return;
    }
    const POINT probes[] = {{(box.left + box.right) / 2, (box.top + box.bottom) / 2},
                            {box.left, box.top},
                            {box.right - 1, box.bottom - 1}};
    for (const POINT probe : probes) {
        if (PtVisible(dc, probe.x, probe.y)) {
            if (GetPixel(dc, probe.x, probe.y) == GetSysColor(COLOR_BTNFACE)) {
                RECT all;
                GetClientRect(window, &all);
                FillRect(dc, &all, look.facebrush);
            }
            return;
        }
    }
}

// A window that paints itself: what it painted in the system's face shows the skin's.
LRESULT paintface(HWND window, const Look& look, LPARAM lparam) {
    HRGN painted = CreateRectRgn(0, 0, 0, 0);
    const bool any = GetUpdateRgn(window, painted, FALSE) != NULLREGION;
    const LRESULT result = next(window, WM_PAINT, 0, lparam);
    if (any && IsWindow(window)) {
        HDC dc = GetDC(window);
        ExtSelectClipRgn(dc, painted, RGN_AND);
        RECT box;
        if (GetClipBox(dc, &box) != NULLREGION) {
            replacecolour(dc, box, GetSysColor(COLOR_BTNFACE), look.face);
        }
        ReleaseDC(window, dc);
    }
    DeleteObject(painted);
    return result;
}

// Messages after which a control has drawn itself in the system's look, outside WM_PAINT.
bool redrawsitself(Kind kind, UINT message) {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_UPDATEUISTATE:
        return true;
    default:
        break;
    }
    switch (kind) {
    case Kind::push:
        return message == BM_SETSTATE || message == BM_SETSTYLE || message == BM_SETCHECK;
    case Kind::combo:
        return message == CB_SHOWDROPDOWN || message == CB_SETCURSEL || message == WM_COMMAND;
    case Kind::droplist:
        return message == WM_MOUSEMOVE || message == LB_SETCURSEL || message == LB_SETTOPINDEX ||
               message == WM_VSCROLL || message == WM_MOUSEWHEEL || message == WM_TIMER;
    case Kind::scrollbar:
        return message == WM_MOUSEMOVE || message == WM_TIMER || message == SBM_SETPOS ||
               message == SBM_SETRANGE || message == SBM_SETRANGEREDRAW ||
               message == SBM_SETSCROLLINFO || message == SBM_ENABLE_ARROWS;
    case Kind::edit:
    case Kind::list:
        return message == WM_VSCROLL || message == WM_HSCROLL || message == WM_MOUSEWHEEL ||
               message == WM_SIZE || message == WM_SETREDRAW || message == WM_CHAR ||
               message == WM_NCLBUTTONUP || message == EM_REPLACESEL || message == EM_SETSEL ||
               message == EM_SCROLL || message == EM_LINESCROLL || message == EM_SCROLLCARET ||
               message == LVM_SETITEMCOUNT || message == LVM_INSERTITEMW ||
               message == LVM_INSERTITEMA || message == LVM_DELETEITEM ||
               message == LVM_DELETEALLITEMS || message == LVM_ENSUREVISIBLE ||
               message == LVM_SCROLL || message == LVM_SETCOLUMNWIDTH ||
               message == LVM_INSERTCOLUMNW || message == LVM_SETITEMSTATE;
    default:
        return false;
    }
}

// Paints a control at once, outside WM_PAINT, over what the system just drew.
void paintnow(HWND window, const Skinned& skinned, const Look& look) {
    if (!IsWindowVisible(window)) {
        return;
    }
    auto withdc = [window](auto paint) {
        HDC dc = GetDC(window);
        paint(dc);
        ReleaseDC(window, dc);
    };
    switch (skinned.kind) {
    case Kind::push:
        withdc([&](HDC dc) { paintbutton(window, dc, look, skinned.hot); });
        break;
    case Kind::group:
        withdc([&](HDC dc) { paintgroup(window, dc, look); });
        break;
    case Kind::combo:
        paintcombo(window, look);
        break;
    case Kind::droplist:
        withdc([&](HDC dc) { paintdroplist(window, dc, look); });
        paintscrollbars(window, look);
        break;
    case Kind::scrollbar:
        withdc([&](HDC dc) { paintscrollcontrol(window, dc, look); });
        break;
    case Kind::edit:
    case Kind::list:
        paintedge(window, look);
        paintscrollbars(window, look);
        break;
    default:
        break;
    }
}

LRESULT paintmessage(HWND window, Skinned& skinned, const Look& look, WPARAM wparam) {
    auto paint = [&](HDC dc) {
        switch (skinned.kind) {
        case Kind::push:
            paintbutton(window, dc, look, skinned.hot);
            break;
        case Kind::group:
            paintgroup(window, dc, look);
            break;
        case Kind::droplist:
            paintdroplist(window, dc, look);
            break;
        case Kind::header:
            paintheader(window, dc, look);
            break;
        case Kind::scrollbar:
            paintscrollcontrol(window, dc, look);
            break;
        default:
            break;
        }
    };
    if (wparam) { // WM_PRINTCLIENT, or WM_PAINT with a DC of its own
        paint(reinterpret_cast<HDC>(wparam));
        return 0;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    paint(dc);
    EndPaint(window, &ps);
    return 0;
}

bool paintsitself(Kind kind) {
    return kind == Kind::push || kind == Kind::group || kind == Kind::droplist ||
           kind == Kind::header || kind == Kind::scrollbar;
}

LRESULT CALLBACK skinnedproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Skinned* skinned = skinnedof(window);
    if (!skinned) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (message == WM_NCDESTROY) {
        // The window's last message: its state goes, whoever subclassed it after the skin.
        const WNDPROC original = skinned->original;
        skinned->grid = false; // nothing left to draw a grid for
        if (!unskin(window, skinned)) {
            forget(window);
            delete skinned;
        }
        return CallWindowProcW(original, window, message, wparam, lparam);
    }
    const std::shared_ptr<const Look> look = currentlook();
    if (!look) {
        return next(window, message, wparam, lparam);
    }
    const Kind kind = skinned->kind;
    switch (message) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        if (paintsitself(kind)) {
            return paintmessage(window, *skinned, *look, wparam);
        }
        if (kind == Kind::combo) {
            const LRESULT result = next(window, message, wparam, lparam);
            paintcombo(window, *look);
            return result;
        }
        if (kind == Kind::list && skinned->grid) {
            const LRESULT result = next(window, message, wparam, lparam);
            if (wparam) {
                paintgrid(window, reinterpret_cast<HDC>(wparam), *look);
            } else if (IsWindow(window)) {
                HDC dc = GetDC(window);
                paintgrid(window, dc, *look);
                ReleaseDC(window, dc);
            }
            return result;
        }
        if (kind == Kind::window && message == WM_PAINT && !wparam) {
            return paintface(window, *look, lparam);
        }
        break;
    case WM_ERASEBKGND:
        if (paintsitself(kind)) {
            return 1;
        }
        if (kind == Kind::window) {
            const LRESULT result = next(window, message, wparam, lparam);
            eraseface(window, reinterpret_cast<HDC>(wparam), *look);
            return result;
        }
        break;
    case WM_NCPAINT:
        if (kind == Kind::edit || kind == Kind::list || kind == Kind::droplist) {
            const LRESULT result = next(window, message, wparam, lparam);
            paintedge(window, *look);
            paintscrollbars(window, *look);
            return result;
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
        return childcolours(reinterpret_cast<HDC>(wparam), next(window, message, wparam, lparam),
                            *look);
    case WM_NOTIFY: {
        const LRESULT result = next(window, message, wparam, lparam);
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        if (header && header->code == static_cast<UINT>(NM_CUSTOMDRAW) &&
            classis(header->hwndFrom, WC_LISTVIEWW)) {
            return listcustomdraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lparam), result, *look);
        }
        return result;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        if (kind == Kind::list) {
            return liststyle(window, *skinned, message, wparam, lparam);
        }
        break;
    case WM_MOUSEMOVE:
        if (kind == Kind::push && !skinned->hot) {
            skinned->hot = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            InvalidateRect(window, nullptr, FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        if (kind == Kind::push) {
            skinned->hot = false;
            InvalidateRect(window, nullptr, FALSE);
        }
        break;
    default:
        break;
    }
    if (!redrawsitself(kind, message)) {
        return next(window, message, wparam, lparam);
    }
    const LRESULT result = next(window, message, wparam, lparam);
    // The message may have closed the window (a click that ends a dialog).
    if (IsWindow(window)) {
        paintnow(window, *skinned, *look);
        if (kind == Kind::edit && (message == WM_SETFOCUS || message == WM_KILLFOCUS)) {
            if (HWND parent = GetParent(window); parent && classis(parent, L"ComboBox")) {
                paintcombo(parent, *look);
            }
        }
    }
    return result;
}

// A window and all windows inside it, listed before any is touched: skinning one must not
// change which others are found.
std::vector<HWND> family(HWND window) {
    std::vector<HWND> found{window};
    for (std::size_t at = 0; at < found.size(); ++at) {
        for (HWND child = GetWindow(found[at], GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            found.push_back(child);
        }
    }
    return found;
}

BOOL CALLBACK skintoplevel(HWND window, LPARAM) {
    for (HWND member : family(window)) {
        skinwindow(member);
        RedrawWindow(member, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return TRUE;
}

BOOL CALLBACK unskintoplevel(HWND window, LPARAM) {
    for (HWND member : family(window)) {
        if (Skinned* skinned = skinnedof(member); skinned && unskin(member, skinned)) {
            RedrawWindow(member, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
    }
    return TRUE;
}

} // namespace

void skinwindow(HWND window) {
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        return;
    }
    if (skinnedof(window)) {
        return;
    }
    Kind kind = Kind::window;
    if (!kindof(window, kind)) {
        return;
    }
    auto* skinned = new Skinned{kind};
    if (!remember(window, skinned)) {
        delete skinned;
        return;
    }
    skinned->original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(skinnedproc)));
    if (!skinned->original) {
        forget(window);
        delete skinned;
        return;
    }
    if (kind == Kind::list) {
        takegrid(window, *skinned);
    }
}

void skinthread() {
    EnumThreadWindows(GetCurrentThreadId(), skintoplevel, 0);
}

void unskinthread() {
    EnumThreadWindows(GetCurrentThreadId(), unskintoplevel, 0);
}

LRESULT CALLBACK creationhook(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_CREATEWND) {
        skinwindow(reinterpret_cast<HWND>(wparam));
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

} // namespace vantrel::skinengine
