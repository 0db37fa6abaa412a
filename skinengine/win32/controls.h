// How each kind of control is painted in a look. The system draws what is not listed here:
// title bars, menus, check boxes and radio buttons (on the skin's face).
#pragma once

#include "skinengine/win32/look.h"

#include <windows.h>

#include <commctrl.h>

namespace vantrel::skinengine {

// Push buttons: normal, hot (`hot`: the pointer is over it), pressed, disabled, focused.
void paintbutton(HWND button, HDC dc, const Look& look, bool hot);
// Group boxes: a rounded frame with the caption on its top line.
void paintgroup(HWND group, HDC dc, const Look& look);
// The frame of an edit box or a list, drawn over the system's edge in the non-client area.
void paintedge(HWND window, const Look& look);
// The window's own scroll bars, in its non-client area.
void paintscrollbars(HWND window, const Look& look);
// A scroll bar control.
void paintscrollcontrol(HWND bar, HDC dc, const Look& look);
// A combo box's frame and drop-down button, over what the system drew.
void paintcombo(HWND combo, const Look& look);
// The items of a combo box's drop-down list.
void paintdroplist(HWND list, HDC dc, const Look& look);
// A list view's column header.
void paintheader(HWND header, HDC dc, const Look& look);

// A report list's grid in the skin's grid colour: a line under every row, also through the
// empty part below the rows, and one at the right of every column. The list itself draws no
// grid while skinned (its own lines are nearly white and fall between the rows).
void paintgrid(HWND list, HDC dc, const Look& look);

// A list view's custom draw, seen by its parent: selected rows in the skin's highlight.
// `result` is what the parent itself answered.
LRESULT listcustomdraw(NMLVCUSTOMDRAW& draw, LRESULT result, const Look& look);

} // namespace vantrel::skinengine
