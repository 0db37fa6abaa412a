/*
 * Paints each kind of standard control in a Look's colours, over or instead of what the system
 * draws. Client-area painters take the caller's device context and mostly draw through a Canvas
 * over the client rectangle; the frame, combo and own-scroll-bar painters fetch the window's own
 * DC and release it before they return. Disabled parts mostly drop to the face or shadow colours,
 * and fields stay white with black text. listcustomdraw paints nothing: it adjusts a list view's
 * custom-draw answer so the list draws its selected rows in the skin's highlight.
 */
#include "skinengine/win32/controls.h"

#include "skinengine/win32/paint.h"

#include <algorithm>
#include <commctrl.h>
#include <string>

namespace vantrel::skinengine {

namespace {

RECT clientrect(HWND window) {
    RECT area;
    GetClientRect(window, &area);
    return area;
}

// A negative inflate shrinks every side: {0, 0, 80, 24} inset by 3 gives {3, 3, 77, 21}.
RECT inset(RECT area, int by) {
    InflateRect(&area, -by, -by);
    return area;
}

bool hasfocus(HWND window) {
    return GetFocus() == window;
}

// The scroll bar's track with its arrow buttons (`ends` long) at both ends and its thumb between
// `from` and `to` (offsets along the track; equal when there is no thumb).
void paintbar(HDC dc, RECT bar, bool vertical, int ends, int from, int to, bool enabled,
              const Look& look) {
    Canvas canvas(dc, bar);
    fill(canvas.dc(), bar, look.scroll);
    // A disabled bar shows its arrows in shadow and gets no thumb.
    const COLORREF mark = enabled ? look.scrollhandle : look.shadow;
    if (vertical) {
        // Each arrow button is a box `ends` long at one end of the bar: a vertical bar from 0 to
        // 100 with ends of 17 has its buttons at 0 to 17 and 83 to 100.
        arrow(canvas.dc(), {bar.left, bar.top, bar.right, bar.top + ends}, Direction::up, mark);
        arrow(canvas.dc(), {bar.left, bar.bottom - ends, bar.right, bar.bottom}, Direction::down,
              mark);
    } else {
        arrow(canvas.dc(), {bar.left, bar.top, bar.left + ends, bar.bottom}, Direction::left, mark);
        arrow(canvas.dc(), {bar.right - ends, bar.top, bar.right, bar.bottom}, Direction::right,
              mark);
    }
    // The thumb sits 2 pixels in from the bar's sides, as a panel with its border in its own fill
    // colour, so it reads as one solid rounded bar.
    if (enabled && to > from) {
        RECT thumb = vertical ? RECT{bar.left + 2, bar.top + from, bar.right - 2, bar.top + to}
                              : RECT{bar.left + from, bar.top + 2, bar.left + to, bar.bottom - 2};
        panel(canvas.dc(), thumb, 3, look.scrollhandle, look.scrollhandle, look.scrollhandle, 1);
    }
}

void paintbarinfo(HDC dc, RECT bar, bool vertical, const SCROLLBARINFO& info, const Look& look) {
    // rgstate[0] holds the state of the bar as a whole.
    const bool enabled = !(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
    paintbar(dc, bar, vertical, info.dxyLineButton, info.xyThumbTop, info.xyThumbBottom, enabled,
             look);
}

} // namespace

void paintbutton(HWND button, HDC dc, const Look& look, bool hot) {
    const RECT area = clientrect(button);
    Canvas canvas(dc, area);
    // The parent's button background goes down first, so the corners outside the rounded panel
    // show what lies behind the button.
    FillRect(canvas.dc(), &area, parentbrush(button, canvas.dc(), WM_CTLCOLORBTN));
    const LRESULT state = SendMessageW(button, BM_GETSTATE, 0, 0);
    const bool enabled = IsWindowEnabled(button);
    // A disabled button is never drawn pressed or focused, even if it still holds the state.
    const bool pressed = enabled && (state & BST_PUSHED);
    const bool focused = enabled && hasfocus(button);
    // A button that takes no input is flat in the window's face, so it cannot be taken for one
    // that does.
    const COLORREF top = !enabled  ? look.face
                         : pressed ? look.pressed
                         : hot     ? look.hover
                                   : look.button;
    const COLORREF bottom = !enabled  ? look.face
                            : pressed ? look.pressedend
                            : hot     ? look.hoverend
                                      : look.buttonend;
    // The button Enter presses (a message box's default) has a frame of its own, whichever
    // button has the focus: the two boxes that ask before deleting differ in which one it is.
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    // BS_TYPEMASK isolates the button kind among the other style bits. The frame widths follow the
    // style sheet: 3 pixels in text for the default button, 2 in grouptext for the focused one,
    // otherwise 1.
    const bool isdefault = enabled && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    panel(canvas.dc(), area, look.radius, top, bottom,
          isdefault ? look.text
          : focused ? look.grouptext
          : enabled ? look.buttonborder
                    : look.shadow,
          isdefault ? 3
          : focused ? 2
                    : 1);
    // A multiline caption wraps from the top; any other caption is one line, centred both ways, 3
    // pixels in from the frame.
    const bool multiline = style & BS_MULTILINE;
    caption(canvas.dc(), button, windowtext(button), inset(area, 3),
            enabled ? look.buttontext : look.shadow,
            DT_CENTER | (multiline ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
}

void paintgroup(HWND group, HDC dc, const Look& look) {
    const RECT area = clientrect(group);
    HBRUSH behind = parentbrush(group, dc, WM_CTLCOLORSTATIC);
    // The caption is measured in the group's own font, or the default GUI font, so the frame's top
    // line can run through the middle of the text.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(group, WM_GETFONT, 0, 0));
    const HGDIOBJ before =
        SelectObject(dc, font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    const std::wstring text = windowtext(group);
    SIZE size{};
    // An empty caption is measured as "X", so the top line still sits half a text height down.
    GetTextExtentPoint32W(dc, text.empty() ? L"X" : text.c_str(),
                          text.empty() ? 1 : static_cast<int>(text.size()), &size);
    // The caller's DC gets its previous font back.
    SelectObject(dc, before);
    // The inside is the group box's own to fill when it holds its controls as children, or
    // when its parent leaves it out of its own background; controls lying on it are spared.
    HWND parent = GetParent(group);
    if (GetWindow(group, GW_CHILD) ||
        (parent && (GetWindowLongW(parent, GWL_STYLE) & WS_CLIPCHILDREN))) {
        SaveDC(dc);
        // The group's siblings are walked and each visible one is cut out of the clip. Their
        // screen rectangles are mapped into the group's client coordinates, and SaveDC/RestoreDC
        // drop the clipping before the frame is drawn.
        for (HWND other = parent ? GetWindow(parent, GW_CHILD) : nullptr; other;
             other = GetWindow(other, GW_HWNDNEXT)) {
            if (other != group && IsWindowVisible(other)) {
                RECT place;
                GetWindowRect(other, &place);
                MapWindowPoints(nullptr, group, reinterpret_cast<POINT*>(&place), 2);
                ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
            }
        }
        FillRect(dc, &area, behind);
        RestoreDC(dc, -1);
    }
    const RECT line{area.left, area.top + size.cy / 2, area.right, area.bottom};
    outline(dc, line, look.radius, look.groupborder);
    if (!text.empty()) {
        // The caption box starts 8 pixels in and is 4 wider than the text. With a text 50 wide it
        // spans left + 8 to left + 62, and filling it with the background breaks the frame line
        // under the caption.
        const RECT title{area.left + 8, area.top, area.left + 8 + size.cx + 4, area.top + size.cy};
        FillRect(dc, &title, behind);
        caption(dc, group, text, title, IsWindowEnabled(group) ? look.grouptext : look.shadow,
                DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
}

void paintedge(HWND window, const Look& look) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
    const bool thick = extended & WS_EX_CLIENTEDGE;
    // Only a window that shows some edge gets a frame.
    if (!thick && !(style & WS_BORDER) && !(extended & WS_EX_STATICEDGE)) {
        return;
    }
    RECT area;
    GetWindowRect(window, &area);
    // A window DC's origin is the window's top left: {100, 200, 300, 230} becomes {0, 0, 200, 30}.
    OffsetRect(&area, -area.left, -area.top);
    HDC dc = GetWindowDC(window);
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    // The class name is compared without regard to case.
    const bool edit = lstrcmpiW(name, L"Edit") == 0;
    // Edit boxes show their focus in the frame; lists do not.
    frame(dc, area, edit && hasfocus(window) ? look.focus : look.editborder);
    // A client edge is 2 pixels, so its inner ring is painted in the field's colour: the list
    // view's own background, the face for a disabled or read-only field, else white.
    if (thick) {
        // The second pixel of the system's edge takes the field's colour, so the frame is
        // one pixel as the skin draws it.
        COLORREF field = RGB(255, 255, 255);
        if (lstrcmpiW(name, WC_LISTVIEWW) == 0) {
            field = static_cast<COLORREF>(SendMessageW(window, LVM_GETBKCOLOR, 0, 0));
        } else if (!IsWindowEnabled(window) || (style & ES_READONLY)) {
            field = look.face;
        }
        frame(dc, inset(area, 1), field);
    }
    ReleaseDC(window, dc);
}

void paintscrollbars(HWND window, const Look& look) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if (!(style & (WS_VSCROLL | WS_HSCROLL))) {
        return;
    }
    RECT outer;
    GetWindowRect(window, &outer);
    HDC dc = GetWindowDC(window);
    for (const bool vertical : {true, false}) {
        if (!(style & (vertical ? WS_VSCROLL : WS_HSCROLL))) {
            continue;
        }
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        // A bar that cannot be queried, or that is hidden or offscreen, is skipped.
        if (!GetScrollBarInfo(window, vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &info) ||
            (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN))) {
            continue;
        }
        RECT bar = info.rcScrollBar;
        // rcScrollBar is in screen coordinates; subtracting the window's origin moves it into the
        // window DC, so a bar at screen x 283 in a window at x 100 is drawn at 183.
        OffsetRect(&bar, -outer.left, -outer.top);
        paintbarinfo(dc, bar, vertical, info, look);
    }
    ReleaseDC(window, dc);
}

void paintscrollcontrol(HWND bar, HDC dc, const Look& look) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // For a scroll bar control OBJID_CLIENT describes the control itself, and its whole client
    // area is the bar.
    if (!GetScrollBarInfo(bar, OBJID_CLIENT, &info)) {
        return;
    }
    const bool vertical = GetWindowLongW(bar, GWL_STYLE) & SBS_VERT;
    paintbarinfo(dc, clientrect(bar), vertical, info, look);
}

void paintcombo(HWND combo, const Look& look) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(combo, &info)) {
        return;
    }
    const RECT area = clientrect(combo);
    HDC dc = GetDC(combo);
    // An editable combo keeps its focus in its edit child, hwndItem, which counts as the combo
    // being focused.
    const bool focused = hasfocus(combo) || (info.hwndItem && hasfocus(info.hwndItem));
    frame(dc, area, focused ? look.focus : look.editborder);
    // The outer ring is the skin's frame and the second ring is white, covering the system's own
    // border.
    frame(dc, inset(area, 1), RGB(255, 255, 255));
    if (!IsRectEmpty(&info.rcButton)) {
        // The button is kept one pixel inside the frame on the top, right and bottom. A one-pixel
        // editborder line separates it from the field, and its gradient fills the rest.
        const RECT button{info.rcButton.left, area.top + 1, area.right - 1, area.bottom - 1};
        const bool pressed = info.stateButton & STATE_SYSTEM_PRESSED;
        fill(dc, {button.left, button.top, button.left + 1, button.bottom}, look.editborder);
        const RECT face{button.left + 1, button.top, button.right, button.bottom};
        gradient(dc, face, pressed ? look.pressed : look.button,
                 pressed ? look.pressedend : look.buttonend);
        // A disabled combo's arrow is drawn in light, as a disabled button's text is.
        arrow(dc, face, Direction::down, IsWindowEnabled(combo) ? look.buttontext : look.light);
    }
    ReleaseDC(combo, dc);
}

void paintdroplist(HWND list, HDC dc, const Look& look) {
    const RECT area = clientrect(list);
    Canvas canvas(dc, area);
    fill(canvas.dc(), area, RGB(255, 255, 255));
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    const int selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    // Items are painted from the top visible one on, until one starts below the client area or its
    // rectangle cannot be read.
    for (int item = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); item < count;
         ++item) {
        RECT place{};
        if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(item),
                         reinterpret_cast<LPARAM>(&place)) == LB_ERR ||
            place.top >= area.bottom) {
            break;
        }
        // The buffer has room for the terminator LB_GETTEXT writes; the resize then drops it,
        // keeping the count of characters copied.
        std::wstring text(static_cast<std::size_t>(
                              SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0)) +
                              1,
                          L'\0');
        text.resize(static_cast<std::size_t>(SendMessageW(
            list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()))));
        if (item == selected) {
            fill(canvas.dc(), place, look.highlight);
        }
        // The text starts 2 pixels in from the row's left edge, and DT_NOPREFIX shows an ampersand
        // as it is.
        place.left += 2;
        caption(canvas.dc(), list, text, place,
                item == selected ? look.highlighttext : RGB(0, 0, 0),
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void paintheader(HWND header, HDC dc, const Look& look) {
    const RECT area = clientrect(header);
    Canvas canvas(dc, area);
    // The gradient covers the whole header, including the part right of the last column.
    gradient(canvas.dc(), area, look.header, look.headerend);
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int item = 0; item < count; ++item) {
        RECT place{};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(&place));
        // Column texts are read up to 255 characters.
        wchar_t text[256] = {};
        HDITEMW column{};
        column.mask = HDI_TEXT | HDI_FORMAT;
        column.pszText = text;
        column.cchTextMax = 256;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(&column));
        // Each column ends in a one-pixel grid line, so the text box stops 5 pixels before its
        // right edge, against 4 at its left.
        fill(canvas.dc(), {place.right - 1, place.top, place.right, place.bottom}, look.grid);
        const int justify = column.fmt & HDF_JUSTIFYMASK;
        RECT inside{place.left + 4, place.top, place.right - 5, place.bottom};
        caption(canvas.dc(), header, text, inside, look.headertext,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                    (justify == HDF_CENTER  ? DT_CENTER
                     : justify == HDF_RIGHT ? DT_RIGHT
                                            : DT_LEFT));
    }
    fill(canvas.dc(), {area.left, area.bottom - 1, area.right, area.bottom}, look.grid);
}

void paintgrid(HWND list, HDC dc, const Look& look) {
    const RECT area = clientrect(list);
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    int top = area.top;
    if (header && IsWindowVisible(header)) {
        RECT place;
        GetWindowRect(header, &place);
        MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&place), 2);
        // Grid lines start under the header, whose bottom is mapped into the list's client
        // coordinates.
        top = std::max(top, static_cast<int>(place.bottom));
    }
    // The height of a row, also in a list without rows: what one more row adds to the view.
    const auto high = [list](int rows) {
        // The height of the view rectangle for a given row count, measured at the list's current
        // size.
        return HIWORD(SendMessageW(list, LVM_APPROXIMATEVIEWRECT, static_cast<WPARAM>(rows),
                                   MAKELPARAM(-1, -1)));
    };
    // If one row needs 37 pixels and two need 54, rows are 17 high.
    const int row = high(2) - high(1);
    if (row <= 0) {
        return;
    }
    int first = top;
    if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0) {
        RECT place{};
        // LVIR_BOUNDS is passed in place.left to ask for the whole row's bounds.
        place.left = LVIR_BOUNDS;
        const WPARAM shown = static_cast<WPARAM>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
        if (SendMessageW(list, LVM_GETITEMRECT, shown, reinterpret_cast<LPARAM>(&place))) {
            first = place.top;
        }
    }
    // A line falls on the last pixel of each row and continues to the bottom. With the first row
    // at 24 and rows 17 high, lines are at 40, 57, 74 and so on, and any above the header's bottom
    // are skipped.
    for (int y = first + row - 1; y < area.bottom; y += row) {
        if (y >= top) {
            fill(dc, {area.left, y, area.right, y + 1}, look.grid);
        }
    }
    const int count = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int item = 0; item < count; ++item) {
        RECT place{};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(&place));
        // Header item rectangles are mapped into the list, so the column lines follow the header
        // when it scrolls sideways.
        MapWindowPoints(header, list, reinterpret_cast<POINT*>(&place), 2);
        fill(dc, {place.right - 1, top, place.right, area.bottom}, look.grid);
    }
}

LRESULT listcustomdraw(NMLVCUSTOMDRAW& draw, LRESULT result, const Look& look) {
    // A parent that draws the item itself keeps its answer untouched.
    if (result & CDRF_SKIPDEFAULT) {
        return result;
    }
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // The list is asked to report each item, keeping whatever flags the parent set.
        return result | CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        HWND list = draw.nmcd.hdr.hwndFrom;
        if (SendMessageW(list, LVM_GETITEMSTATE, draw.nmcd.dwItemSpec, LVIS_SELECTED) &
            LVIS_SELECTED) {
            // The list would fill a selected row with the system's highlight; it takes the
            // colours given here once it no longer counts the row as selected.
            draw.nmcd.uItemState &= ~CDIS_SELECTED;
            // As without a skin, the selection shows only while the list has the focus,
            // unless the list asks to show it always.
            if (GetFocus() == list || (GetWindowLongW(list, GWL_STYLE) & LVS_SHOWSELALWAYS)) {
                // Without focus, and without LVS_SHOWSELALWAYS, the row keeps the colours already
                // in the structure and looks unselected.
                draw.clrText = look.highlighttext;
                draw.clrTextBk = look.highlight;
            }
            // CDRF_NEWFONT makes the list use the colours set in the structure.
            return result | CDRF_NEWFONT;
        }
        return result;
    }
    default:
        return result;
    }
}

} // namespace vantrel::skinengine
