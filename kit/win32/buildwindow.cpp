// Making a window's frame and controls from its definition: places and sizes at the window's
// DPI, stacking order, tab order, fonts, and the timers that run from the start.
#include "kit/win32/dpi.h"
#include "kit/win32/labelbox.h"
#include "kit/win32/picturebox.h"
#include "kit/win32/tickimages.h"
#include "kit/win32/wide.h"
#include "kit/win32/win32kit.h"
#include "kit/win32/win32window.h"
#include "kit/win32/windowclass.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>

namespace vantrel::win32 {

namespace {

constexpr wchar_t classname[] = L"VantrelWindow";
constexpr int firstid = 100;

DWORD framestyle(const ui::Window& definition) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (definition.minimizebox) {
        style |= WS_MINIMIZEBOX;
    }
    return style;
}

// Owned windows would otherwise have no taskbar button.
constexpr DWORD frameexstyle = WS_EX_APPWINDOW;

} // namespace

Win32Window::Win32Window(Win32Kit& kit, const ui::Window& definition, Handlers handlers, HWND owner)
    : CoreWindow(kit, definition, std::move(handlers)), kit_(kit), owner_(owner),
      natives_(definition.controls.size()) {
    registerclass(classname, procedure);
    if (definition.background) {
        background_ = CreateSolidBrush(win32::colour(*definition.background));
    }
    frame_ = CreateWindowExW(frameexstyle, classname, fromdefinition(definition.title).c_str(),
                             framestyle(definition), CW_USEDEFAULT, CW_USEDEFAULT, definition.width,
                             definition.height, owner_, nullptr, GetModuleHandleW(nullptr), this);
    SendMessageW(frame_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(kit_.icon(false)));
    SendMessageW(frame_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(kit_.icon(true)));
    for (std::size_t at = 0; at < natives_.size(); ++at) {
        natives_[at].id = firstid + static_cast<int>(at);
    }
    build();
    if (!definition.inputmethod) {
        // Keys reach the window as pressed: with no input context on the frame or any of its
        // controls, an input method in Chinese mode cannot take a letter or "." for itself.
        ImmAssociateContext(frame_, nullptr);
        ImmAssociateContextEx(frame_, nullptr, IACE_CHILDREN);
    }
    // Over a full-screen window it is read from as far away: as large as the window under.
    if (const Win32Window* under = owner_ ? kit_.windowof(owner_) : nullptr;
        under && under->fullscreen()) {
        madedpi_ = under->dpi();
    }
    layout(madedpi_ ? madedpi_ : windowdpi(frame_));
}

Win32Window::~Win32Window() {
    vanish();
    // Controls go before the fonts they use.
    natives_.clear();
    clearfonts();
    if (background_) {
        DeleteObject(background_);
    }
    if (menu_) {
        DestroyMenu(menu_);
    }
}

void Win32Window::addtooltip(HWND control, std::wstring text) {
    if (!tips_) {
        tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, frame_,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    // The tip watches the control's own mouse messages, and copies the text.
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = frame_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32Window::makecontrol(std::size_t index) {
    const ui::Control& control = this->control(index);
    Native& native = natives_[index];
    const std::string_view name = control.name;
    const std::wstring text = fromdefinition(control.text);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(native.id));
    // Every control is a child of the frame itself, even those a group box holds: a group box
    // passes on no notices, so it only gives them their places.
    constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    const DWORD tabstop = control.tabstop ? WS_TABSTOP : 0;
    switch (control.kind) {
    case ui::Kind::label:
        native.label = std::make_unique<LabelBox>(control, frame_, native.id);
        native.label->onpress = [this, name] { raise(name, Event::pressed); };
        native.handle = native.label->handle();
        return;
    case ui::Kind::picture:
        native.picture = std::make_unique<PictureBox>(control, frame_, native.id);
        native.picture->onpress = [this, name] { raise(name, Event::pressed); };
        native.handle = native.picture->handle();
        return;
    case ui::Kind::group:
        native.handle = CreateWindowExW(0, WC_BUTTONW, text.c_str(), child | BS_GROUPBOX, 0, 0, 0,
                                        0, frame_, id, instance, nullptr);
        return;
    case ui::Kind::button:
        native.handle =
            CreateWindowExW(0, WC_BUTTONW, text.c_str(), child | tabstop | BS_PUSHBUTTON, 0, 0, 0,
                            0, frame_, id, instance, nullptr);
        // The press comes on the way down, which the button itself does not tell.
        SetWindowSubclass(native.handle, subclass, static_cast<UINT_PTR>(native.id),
                          reinterpret_cast<DWORD_PTR>(this));
        if (!control.tooltip.empty()) {
            addtooltip(native.handle, fromdefinition(control.tooltip));
        }
        return;
    case ui::Kind::edit: {
        const DWORD border = control.border == ui::Border::single ? WS_BORDER : 0;
        const DWORD sunken = control.border == ui::Border::single ? 0 : WS_EX_CLIENTEDGE;
        native.handle = CreateWindowExW(sunken, WC_EDITW, text.c_str(),
                                        child | tabstop | border | ES_LEFT | ES_AUTOHSCROLL, 0, 0,
                                        0, 0, frame_, id, instance, nullptr);
        native.background = CreateSolidBrush(win32::colour(control.background.value_or(ui::white)));
        return;
    }
    case ui::Kind::combo:
        native.handle = CreateWindowExW(0, WC_COMBOBOXW, L"",
                                        child | tabstop | WS_VSCROLL |
                                            (control.droplist ? CBS_DROPDOWNLIST : CBS_DROPDOWN) |
                                            CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT,
                                        0, 0, 0, 0, frame_, id, instance, nullptr);
        for (const std::string_view item : control.items) {
            SendMessageW(native.handle, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(fromdefinition(item).c_str()));
        }
        showcombotext(native.handle, text);
        return;
    case ui::Kind::list: {
        native.handle =
            CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            child | tabstop | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL, 0, 0, 0,
                            0, frame_, id, instance, nullptr);
        ListView_SetExtendedListViewStyle(native.handle,
                                          LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                              (control.ticks ? LVS_EX_CHECKBOXES : 0));
        if (control.ticks) {
            // An owner-data list keeps no states: it asks for each row's tick box.
            ListView_SetCallbackMask(native.handle, LVIS_STATEIMAGEMASK);
        }
        int column = 0;
        for (const ui::Column& each : control.columns) {
            std::wstring title = fromdefinition(each.title);
            LVCOLUMNW entry{};
            entry.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            entry.fmt = LVCFMT_LEFT;
            entry.cx = each.width;
            entry.pszText = title.data();
            ListView_InsertColumn(native.handle, column++, &entry);
        }
        return;
    }
    case ui::Kind::timer:
    case ui::Kind::filedialog:
    case ui::Kind::store:
        return;
    }
}

void Win32Window::lower(std::size_t index) {
    if (natives_[index].handle) {
        SetWindowPos(natives_[index].handle, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

HFONT Win32Window::font(const ui::Font& font) {
    const auto key = std::make_tuple(font.face, font.pixels, font.bold);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    HFONT made = makefont(font, dpi_);
    fonts_[key] = made;
    return made;
}

void Win32Window::clearfonts() {
    for (const auto& [key, made] : fonts_) {
        DeleteObject(made);
    }
    fonts_.clear();
}

RECT Win32Window::place(const ui::Control& control) const {
    const ui::Place place = ui::placeof(definition(), control, fullscreen());
    int x = scaled(place.x, dpi_) + origin_.x;
    int y = scaled(place.y, dpi_) + origin_.y;
    if (!control.parent.empty()) {
        const ui::Place holder =
            ui::placeof(definition(), this->control(index(control.parent)), fullscreen());
        x += scaled(holder.x, dpi_);
        y += scaled(holder.y, dpi_);
    }
    return {x, y, x + scaled(place.width, dpi_), y + scaled(place.height, dpi_)};
}

void Win32Window::layout(int dpi) {
    dpi_ = dpi;
    std::map<std::tuple<std::string_view, int, bool>, HFONT> old;
    old.swap(fonts_);
    const ui::Window& definition = this->definition();
    // In full screen the frame is the monitor's size, whatever the controls' scale.
    if (!fullscreen() && madedpi_) {
        // A scale of its own, not the monitor's: the system's frame keeps the monitor's size,
        // so the client area is scaled and the frame put around it.
        RECT outer{0, 0, scaled(definition.width - ui::framewidth, dpi),
                   scaled(definition.height - ui::frameheight, dpi)};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(frame_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(frame_, GWL_EXSTYLE)));
        SetWindowPos(frame_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (!fullscreen()) {
        // The definition's size is the whole window's, title bar and frame included: the
        // system draws its own frame for the style at this DPI, and the client area is what
        // remains.
        SetWindowPos(frame_, nullptr, 0, 0, scaled(definition.width, dpi),
                     scaled(definition.height, dpi), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (std::size_t index = 0; index < natives_.size(); ++index) {
        Native& native = natives_[index];
        if (!native.handle) {
            continue;
        }
        const ui::Control& control = this->control(index);
        const RECT at = place(control);
        HFONT shown = font(ui::placeof(definition, control, fullscreen()).font);
        if (native.label) {
            native.label->setfont(shown);
        } else if (!native.picture) {
            SendMessageW(native.handle, WM_SETFONT, reinterpret_cast<WPARAM>(shown), FALSE);
        }
        switch (control.kind) {
        case ui::Kind::picture:
            native.picture->layout(at, dpi);
            continue;
        case ui::Kind::combo: {
            // The height given at creation is the opened box's; the closed box's height is its
            // edit field's and the frame around it.
            MoveWindow(native.handle, at.left, at.top, at.right - at.left,
                       scaled(control.dropheight, dpi), FALSE);
            // The system adds its own padding to the field's height: a few rounds find the
            // field height that gives the closed box the definition's height.
            const int closed = at.bottom - at.top;
            int field = static_cast<int>(
                SendMessageW(native.handle, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
            for (int round = 0; round < 4; ++round) {
                RECT now;
                GetWindowRect(native.handle, &now);
                const int difference = closed - (now.bottom - now.top);
                if (difference == 0) {
                    break;
                }
                field += difference;
                SendMessageW(native.handle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
            }
            // Each row of the list is one pixel taller than the system's own.
            COMBOBOXINFO parts{sizeof parts};
            if (GetComboBoxInfo(native.handle, &parts) && parts.hwndList) {
                const int row =
                    static_cast<int>(SendMessageW(parts.hwndList, LB_GETITEMHEIGHT, 0, 0));
                SendMessageW(parts.hwndList, LB_SETITEMHEIGHT, 0, row + 1);
            }
            continue;
        }
        case ui::Kind::list: {
            int index = 0;
            for (const Heading& heading : headings(control.name)) {
                ListView_SetColumnWidth(native.handle, index++, scaled(heading.width, dpi));
            }
            if (control.ticks) {
                settickimages(native.handle, dpi);
            }
            break;
        }
        default:
            break;
        }
        MoveWindow(native.handle, at.left, at.top, at.right - at.left, at.bottom - at.top, FALSE);
    }
    for (const auto& [key, made] : old) {
        DeleteObject(made);
    }
    InvalidateRect(frame_, nullptr, TRUE);
}

void Win32Window::showfullscreen(bool on) {
    const ui::Window& definition = this->definition();
    if (!on) {
        origin_ = {0, 0};
        SetWindowLongPtrW(frame_, GWL_STYLE,
                          static_cast<LONG_PTR>(framestyle(definition) | WS_VISIBLE));
        layout(madedpi_ ? madedpi_ : windowdpi(frame_));
        SetWindowPos(frame_, nullptr, windowed_.left, windowed_.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        return;
    }
    GetWindowRect(frame_, &windowed_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(frame_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcMonitor;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // The whole window as large as the monitor takes it, in the middle of it: the scale is a
    // DPI of its own, so the fonts grow with the places.
    const int client = definition.width - ui::framewidth;
    const int clienthigh = definition.height - ui::frameheight;
    const int dpi = std::min(MulDiv(width, basedpi, client), MulDiv(height, basedpi, clienthigh));
    origin_ = {(width - scaled(client, dpi)) / 2, (height - scaled(clienthigh, dpi)) / 2};
    SetWindowLongPtrW(frame_, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP | WS_VISIBLE));
    SetWindowPos(frame_, HWND_TOP, area.left, area.top, width, height, SWP_FRAMECHANGED);
    layout(dpi);
}

void Win32Window::show() {
    RECT outer;
    GetWindowRect(frame_, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner_ ? owner_ : frame_, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT& area = monitor.rcWork;
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    SetWindowPos(frame_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(frame_, SW_SHOW);
    SetForegroundWindow(frame_);
    if (!taborder().empty()) {
        if (HWND first = natives_[taborder().front()].handle) {
            SetFocus(first);
        }
    }
    UpdateWindow(frame_);
}

void Win32Window::tab(bool backwards) {
    if (!alive()) {
        return;
    }
    const std::optional<std::size_t> next = nexttabstop(byhandle(GetFocus()), backwards);
    if (!next || !natives_[*next].handle) {
        return;
    }
    HWND handle = natives_[*next].handle;
    SetFocus(handle);
    // As in every dialog, an edit field reached by Tab has its text selected.
    if (control(*next).kind == ui::Kind::edit) {
        SendMessageW(handle, EM_SETSEL, 0, -1);
    } else if (control(*next).kind == ui::Kind::combo) {
        SendMessageW(handle, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
}

} // namespace vantrel::win32
