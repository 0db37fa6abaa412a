/*
 * Builds a test window holding one control of each common kind at fixed client coordinates, so
 * tests can read back the colours the skin engine paints at known points. The Gallery constructor
 * registers two window classes once per process and creates the children. It then shows the window
 * and forces the button states: focus, hover by parking the cursor, and pressed by BM_SETSTATE.
 * After that it drains the message queue. place turns a Part into a client point, reading live
 * control rectangles where the system decides the layout. look refreshes hover and painting, then
 * returns a Capture of the client area. pump drains the thread's queue, repeating with pauses when
 * asked to settle.
 */
#include "tests/skinengine/gallery.h"

#include <commctrl.h>

namespace vantrel::testing {

namespace {

const wchar_t* const classname = L"VantrelSkinGallery";
const wchar_t* const ownlabelname = L"VantrelSkinOwnLabel";

// A label of a class of its own that paints itself in the system's face, raised edge and
// black, as a program's own controls do.
LRESULT CALLBACK ownlabel(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Answering 1 skips the default erase, because WM_PAINT fills the whole client area itself;
    // every other message goes to the default procedure.
    if (message == WM_ERASEBKGND) {
        return 1;
    }
    if (message != WM_PAINT) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    // BF_ADJUST shrinks area to inside the edge, so the text is centred within it rather than over
    // it.
    DrawEdge(dc, &area, EDGE_RAISED, BF_RECT | BF_ADJUST);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, L"自绘 Own", -1, &area, DT_SINGLELINE | DT_VCENTER);
    EndPaint(window, &paint);
    return 0;
}

void registerclass() {
    // The function-local static runs this once per process; registering the same class name a
    // second time would fail.
    static const bool registered = [] {
        // The list view and its header come from the common controls, which the program
        // loads itself: they must outlive the engine.
        INITCOMMONCONTROLSEX common{sizeof common, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&common);
        WNDCLASSW type{};
        type.lpfnWndProc = DefWindowProcW;
        type.hInstance = GetModuleHandleW(nullptr);
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A class brush given as a system colour index plus one paints that system colour.
        type.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        type.lpszClassName = classname;
        // The own-label class copies everything but the procedure, brush and name; it has no brush
        // because its paint fills the area.
        WNDCLASSW own = type;
        own.lpfnWndProc = ownlabel;
        own.hbrBackground = nullptr;
        own.lpszClassName = ownlabelname;
        return RegisterClassW(&type) != 0 && RegisterClassW(&own) != 0;
    }();
    (void)registered;
}

// place holds left, top, width and height, not a right and bottom corner, because its fields go
// straight to CreateWindowExW's x, y, cx and cy.
HWND child(HWND parent, const wchar_t* type, const wchar_t* text, DWORD style, RECT place,
           DWORD extended = 0) {
    HWND control = CreateWindowExW(extended, type, text, WS_CHILD | WS_VISIBLE | style, place.left,
                                   place.top, place.right, place.bottom, parent, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    // Every child gets the stock GUI font, so text size and position are the same on every run.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    return control;
}

} // namespace

// Copies the window's on-screen client pixels into a memory bitmap, so later GetPixel calls see
// this moment even if the window repaints; old_ keeps the DC's original bitmap so it can be put
// back.
Capture::Capture(HWND window) {
    RECT area;
    GetClientRect(window, &area);
    // The client rectangle starts at 0,0, so right and bottom are the width and height.
    width_ = area.right;
    height_ = area.bottom;
    HDC screen = GetDC(window);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width_, height_);
    old_ = SelectObject(dc_, bitmap_);
    BitBlt(dc_, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
}

Capture::~Capture() {
    // A bitmap still selected into a DC cannot be deleted, so the original is selected back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void pump(bool settle) {
    // With settle: five drain passes, each followed by a 20 ms sleep, about 100 ms in all. Without
    // it: one pass and no sleep.
    for (int round = 0; round < (settle ? 5 : 1); ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (settle) {
            Sleep(20);
        }
    }
}

Gallery::Gallery() {
    registerclass();
    // Grows the rectangle from the wanted 380 by 270 client size to the outer size, including
    // caption and borders.
    RECT outer{0, 0, width, height};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    window_ = CreateWindowExW(0, classname, L"皮肤 Skin", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20,
                              20, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    // The label is 150 wide from x 10, so place reads its face at x 148, past its text.
    child(window_, L"Static", L"标签 Label", 0, {10, 10, 150, 20});
    // Placed at 250,10 with size 110 by 20, so the raised edge's outer left line is x 250 and its
    // bottom line y 29, the points place gives for the edge parts.
    child(window_, ownlabelname, L"", 0, {250, 10, 110, 20});
    HWND normal = child(window_, L"Button", L"普通", BS_PUSHBUTTON, {10, 36, 72, 26});
    HWND hot = child(window_, L"Button", L"悬停", BS_PUSHBUTTON, {88, 36, 72, 26});
    HWND pressed = child(window_, L"Button", L"按下", BS_PUSHBUTTON, {166, 36, 72, 26});
    HWND disabled =
        child(window_, L"Button", L"禁用", BS_PUSHBUTTON | WS_DISABLED, {244, 36, 72, 26});
    HWND focused = child(window_, L"Button", L"焦点", BS_PUSHBUTTON, {10, 68, 72, 26});
    edit_ =
        child(window_, L"Edit", L"输入 Edit", ES_AUTOHSCROLL, {96, 68, 130, 24}, WS_EX_CLIENTEDGE);
    // A drop-down combo's height includes its list, 160 here; the closed box shows only the edit
    // field and the button.
    HWND combo = child(window_, L"ComboBox", L"", CBS_DROPDOWN | WS_VSCROLL, {240, 68, 130, 160});
    for (const wchar_t* item : {L"1 分钟", L"2 分钟", L"3 分钟"}) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    group_ = child(window_, L"Button", L"分组 Group", BS_GROUPBOX, {10, 104, 150, 150});
    child(window_, L"Static", L"组内文字", 0, {22, 128, 120, 20});
    child(window_, L"Button", L"勾选", BS_AUTOCHECKBOX, {22, 156, 120, 20});
    HWND bar = child(window_, L"ScrollBar", L"", SBS_VERT, {166, 104, 17, 150});
    // Range 0 to 100 with page 20 and position 0 puts the thumb at the top, so the track below it
    // shows where place looks.
    SCROLLINFO range{sizeof range, SIF_ALL, 0, 100, 20, 0, 0};
    SetScrollInfo(bar, SB_CTL, &range, TRUE);
    HWND list = child(window_, WC_LISTVIEWW, L"", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                      {190, 104, 180, 150}, WS_EX_CLIENTEDGE);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const wchar_t* titles[] = {L"编号", L"词语"};
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNW described{};
        described.mask = LVCF_TEXT | LVCF_WIDTH;
        described.cx = 70;
        described.pszText = const_cast<wchar_t*>(titles[column]);
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&described));
    }
    for (int row = 0; row < 12; ++row) {
        wchar_t number[8];
        wsprintfW(number, L"%d", row + 1);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = number;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = const_cast<wchar_t*>(L"猜词");
        SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }
    LVITEMW chosen{};
    chosen.stateMask = LVIS_SELECTED;
    chosen.state = LVIS_SELECTED;
    // Selects row index 1, the same row place measures for Part::selected.
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&chosen));
    // Stored in Part order, normal, hot, pressed, disabled, so place can index them by the
    // distance from Part::normal.
    buttons_[0] = normal;
    buttons_[1] = hot;
    buttons_[2] = pressed;
    buttons_[3] = disabled;
    combo_ = combo;
    bar_ = bar;
    list_ = list;

    // States are set once the window is shown. Focus goes to the fifth button and the third is
    // held pressed. The cursor is parked at the hot button's horizontal centre, 4 pixels above its
    // bottom, below the text.
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    SetFocus(focused);
    SendMessageW(pressed, BM_SETSTATE, TRUE, 0);
    RECT over;
    GetWindowRect(hot, &over);
    SetCursorPos((over.left + over.right) / 2, over.bottom - 4);
    pump();
}

Gallery::~Gallery() {
    // Pumping after DestroyWindow lets the destruction messages finish before another Gallery can
    // be created.
    DestroyWindow(window_);
    pump();
}

// Fixed points repeat coordinates used at creation; the others come from live rectangles, because
// the system lays out those controls' insides.
POINT Gallery::place(Part part) const {
    // A point of a control's client area, as a point of the window's.
    auto within = [this](HWND control, POINT point) {
        MapWindowPoints(control, window_, &point, 1);
        return point;
    };
    auto outer = [this](HWND control) {
        RECT area;
        GetWindowRect(control, &area);
        // With two points, the rectangle's corners are mapped from screen coordinates (null
        // source) into the window's client coordinates.
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&area), 2);
        return area;
    };
    switch (part) {
    case Part::face:
        return {width - 6, 6};
    case Part::labelface:
        return {148, 14};
    case Part::ownlabelface:
        return {355, 14};
    case Part::ownedgelight:
        return {250, 20};
    case Part::ownedgeshadow:
        return {300, 29};
    case Part::normal:
    case Part::hot:
    case Part::pressed:
    case Part::disabled: {
        // Part::normal to Part::disabled map to indices 0 to 3, so Part::pressed gives
        // buttons_[2]. The point 5 across and 9 down from its outer corner is inside the button,
        // left of its text.
        const RECT area = outer(buttons_[static_cast<int>(part) - static_cast<int>(Part::normal)]);
        return {area.left + 5, area.top + 9};
    }
    case Part::editframe: {
        const RECT area = outer(edit_);
        return {area.left, (area.top + area.bottom) / 2};
    }
    case Part::combobutton: {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(combo_, &info);
        // rcButton is in the combo's own client coordinates, so it is mapped into the window's.
        return within(combo_, {info.rcButton.left + 3, info.rcButton.top + 3});
    }
    case Part::groupline: {
        const RECT area = outer(group_);
        return {area.left, area.bottom - 30};
    }
    case Part::track: {
        const RECT area = outer(bar_);
        return {(area.left + area.right) / 2, area.bottom - 25};
    }
    case Part::header: {
        HWND header = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
        RECT item{};
        SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        return within(header, {item.right - 8, item.top + 4});
    }
    case Part::selected: {
        RECT row{};
        // For LVM_GETITEMRECT, left carries which portion to measure on input; LVIR_BOUNDS asks
        // for the whole row.
        row.left = LVIR_BOUNDS;
        SendMessageW(list_, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
        return within(list_, {row.right - 6, (row.top + row.bottom) / 2});
    }
    }
    // No listed Part reaches this; any value outside the enum gives 0,0.
    return {};
}

std::unique_ptr<Capture> Gallery::look() {
    // Move the pointer a little so that the hot button hears of it, then let all paint.
    POINT pointer;
    GetCursorPos(&pointer);
    // Moving away and back produces mouse-move messages that end at the same spot, so the button
    // under the pointer updates its hover state.
    SetCursorPos(pointer.x + 1, pointer.y);
    pump();
    SetCursorPos(pointer.x, pointer.y);
    pump();
    // Paints pending invalid areas of the window and all children at once, and GdiFlush pushes
    // batched drawing out before Capture copies the screen.
    RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    return std::make_unique<Capture>(window_);
}

} // namespace vantrel::testing
