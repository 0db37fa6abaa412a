/*
 * Carries out the kit core's requests on a live Win32 window, keeping each control's system state
 * in natives_, found by index, by id or by handle. Writes that make the system send change notices
 * are wrapped in writing_, so the message procedure can tell them from the operator's input.
 * Report lists are owner-data: rows stay here and the list asks for each cell by position. Each
 * fill raises the list's generation, so a current-row notice posted before the fill is dropped.
 * After steps that can run handlers or a modal dialog, alive() is checked before natives_ is
 * touched again.
 */
#include "kit/win32/win32window.h"

#include "kit/win32/dpi.h"
#include "kit/win32/labelbox.h"
#include "kit/win32/picturebox.h"
#include "kit/win32/wide.h"
#include "kit/win32/win32kit.h"
#include "ui/filefilter.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

namespace vantrel::win32 {

namespace {

// Sizes the buffer to the reported length plus one for the ending zero, then trims it to the count
// actually copied, which leaves out the zero: "abc" gives a buffer of 4, trimmed to 3.
std::wstring windowtext(HWND handle) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The dialog takes its filters as pairs of zero-ended strings, ended by an empty one.
std::wstring dialogfilter(std::string_view filter) {
    std::wstring pairs;
    for (const ui::FileFilter& each : ui::filefilters(filter)) {
        for (const std::string_view part : {each.shown, each.pattern}) {
            pairs += fromdefinition(part);
            pairs.push_back(L'\0');
        }
    }
    // This last zero follows the last pair's own zero to make the ending double zero; one filter
    // gives shown, zero, pattern, zero, zero, and no filters give a single zero.
    pairs.push_back(L'\0');
    return pairs;
}

// Takes the selection and the focus off a single-selection list. Only the rows that have them
// are touched: a change to every row would be a notice per row, 100,000 of them on a full
// library.
void clearmarks(HWND list) {
    for (const UINT mark : {LVNI_SELECTED, LVNI_FOCUSED}) {
        // Searching from -1 starts at the first row; in a single-selection list the first hit is
        // the only one.
        const int row = ListView_GetNextItem(list, -1, mark);
        if (row >= 0) {
            // When one row has both marks, the first pass clears both, and the second pass finds
            // nothing.
            ListView_SetItemState(list, row, 0, LVIS_SELECTED | LVIS_FOCUSED);
        }
    }
}

} // namespace

// A linear search; the first control with that id wins.
std::optional<std::size_t> Win32Window::byid(int id) const {
    for (std::size_t at = 0; at < natives_.size(); ++at) {
        if (natives_[at].id == id) {
            return at;
        }
    }
    return std::nullopt;
}

// Walks up the parents from the handle, stopping at the frame, so a child window inside a control
// maps to that control; a null handle finds nothing.
std::optional<std::size_t> Win32Window::byhandle(HWND handle) const {
    // A combo box's edit field belongs to the combo box.
    for (HWND at = handle; at && at != frame_; at = GetParent(at)) {
        for (std::size_t index = 0; index < natives_.size(); ++index) {
            if (natives_[index].handle && natives_[index].handle == at) {
                return index;
            }
        }
    }
    return std::nullopt;
}

HWND Win32Window::control(std::string_view name) const {
    const std::size_t at = index(name);
    // Null once the window is no longer alive, whatever the name.
    return alive() ? natives_[at].handle : nullptr;
}

PictureBox* Win32Window::picture(std::string_view name) const {
    const std::size_t at = index(name);
    return alive() ? natives_[at].picture.get() : nullptr;
}

LabelBox* Win32Window::label(std::string_view name) const {
    const std::size_t at = index(name);
    return alive() ? natives_[at].label.get() : nullptr;
}

void Win32Window::showtitle(const Text& title) {
    SetWindowTextW(frame_, fromtext(title).c_str());
}

Text Win32Window::showntext(std::size_t index) const {
    const Native& native = natives_[index];
    // A label box keeps its own caption rather than a system window text; a control with no handle
    // reads as empty.
    if (native.label) {
        return totext(native.label->caption());
    }
    return native.handle ? totext(windowtext(native.handle)) : Text();
}

void Win32Window::showtext(std::size_t index, const Text& text) {
    Native& native = natives_[index];
    std::wstring display = fromtext(text);
    if (native.label) {
        native.label->setcaption(std::move(display));
        return;
    }
    // The system's own change notice of this write is not the program's: the core raises one.
    writing_ = true;
    if (control(index).kind == ui::Kind::combo) {
        showcombotext(native.handle, display);
    } else {
        SetWindowTextW(native.handle, display.c_str());
    }
    writing_ = false;
}

void Win32Window::showcombotext(HWND combo, const std::wstring& text) {
    // The masked style is compared with the whole CBS_DROPDOWNLIST value, because CBS_DROPDOWN
    // shares one of its bits and would pass a plain nonzero test.
    if ((GetWindowLongW(combo, GWL_STYLE) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) {
        const LRESULT item = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(text.c_str()));
        // A text that matches no item selects none and leaves the field empty, since this style
        // shows only items.
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item == CB_ERR ? -1 : item), 0);
    } else {
        SetWindowTextW(combo, text.c_str());
    }
}

void Win32Window::showitems(std::size_t index, const std::vector<Text>& items) {
    const HWND combo = natives_[index].handle;
    // The field keeps its text: the program wrote it, or the operator typed it.
    const std::wstring field = windowtext(combo);
    writing_ = true;
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const Text& item : items) {
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fromtext(item).c_str()));
    }
    // Putting the saved text back after the reset keeps a typed field; in a drop-down list it
    // picks the matching new item, or none.
    showcombotext(combo, field);
    writing_ = false;
}

void Win32Window::showtick(std::size_t index, int row, bool) {
    // Only the row is repainted; the on flag is not stored here.
    ListView_RedrawItems(natives_[index].handle, row, row);
}

void Win32Window::toggletick(std::size_t index, int row) {
    // Rows outside 0 to size-1, such as -1 from a click below the last row, are ignored.
    if (row < 0 || static_cast<std::size_t>(row) >= natives_[index].rows.size()) {
        return;
    }
    operatorticked(index, static_cast<std::size_t>(row),
                   !CoreWindow::ticked(index, static_cast<std::size_t>(row)));
    // operatorticked can run handlers that close the window, so the handle is used only while it
    // is alive.
    if (alive()) {
        ListView_RedrawItems(natives_[index].handle, row, row);
    }
}

void Win32Window::showcolour(std::size_t index, ui::Rgb rgb) {
    // Only for controls with a label box: the pointer is used unchecked.
    natives_[index].label->setforeground(win32::colour(rgb));
}

void Win32Window::fill(std::size_t index, Rows rows) {
    Native& list = natives_[index];
    list.rows = std::move(rows);
    // A fill is no operator's choice: the notices it causes raise nothing.
    ++list.generation;
    writing_ = true;
    // The old marks are cleared while writing_ holds, so their change notices post nothing.
    clearmarks(list.handle);
    // The count alone tells the owner-data list how many rows to ask for; it keeps no text of its
    // own.
    ListView_SetItemCountEx(list.handle, static_cast<int>(list.rows.size()), 0);
    ListView_SetSelectionMark(list.handle, -1);
    if (!list.rows.empty()) {
        ListView_EnsureVisible(list.handle, 0, FALSE);
    }
    writing_ = false;
    // Everything is repainted, since the same positions may now hold other rows.
    InvalidateRect(list.handle, nullptr, TRUE);
}

void Win32Window::insert(std::size_t index, int position, Rows rows) {
    Native& list = natives_[index];
    const int added = static_cast<int>(rows.size());
    list.rows.insert(static_cast<std::size_t>(position), rows);
    // An owner-data list keeps its selection by position: the selected word moves down with
    // the rows put in above it, and the move raises nothing.
    const int selected = ListView_GetNextItem(list.handle, -1, LVNI_SELECTED);
    const int focused = ListView_GetNextItem(list.handle, -1, LVNI_FOCUSED);
    writing_ = true;
    // LVSICF_NOSCROLL keeps the view where it was.
    ListView_SetItemCountEx(list.handle, static_cast<int>(list.rows.size()), LVSICF_NOSCROLL);
    // When both marks lie above the insertion point, they stay put and no state is rewritten.
    if (selected >= position || focused >= position) {
        clearmarks(list.handle);
        if (selected >= 0) {
            // Example: selected row 5 with 3 rows put in at position 2 becomes row 8; selected row
            // 1 stays row 1.
            const int moved = selected >= position ? selected + added : selected;
            ListView_SetItemState(list.handle, moved, LVIS_SELECTED, LVIS_SELECTED);
        }
        if (focused >= 0) {
            const int moved = focused >= position ? focused + added : focused;
            ListView_SetItemState(list.handle, moved, LVIS_FOCUSED, LVIS_FOCUSED);
        }
    }
    writing_ = false;
    InvalidateRect(list.handle, nullptr, TRUE);
}

int Win32Window::selected(std::size_t index) const {
    // -1 when no row is selected.
    return ListView_GetNextItem(natives_[index].handle, -1, LVNI_SELECTED);
}

void Win32Window::showselected(std::size_t index, int row) {
    const HWND list = natives_[index].handle;
    // The program's choice, not the operator's: the notices it causes raise nothing.
    writing_ = true;
    // A row of -1 clears both marks and the selection mark, leaving nothing selected.
    clearmarks(list);
    ListView_SetSelectionMark(list, row);
    if (row >= 0) {
        const UINT marks = LVIS_SELECTED | LVIS_FOCUSED;
        ListView_SetItemState(list, row, marks, marks);
        ListView_EnsureVisible(list, row, FALSE);
    }
    writing_ = false;
}

void Win32Window::showcolumns(std::size_t index, const std::vector<Heading>& headings) {
    Native& list = natives_[index];
    fill(index, Rows(headings.size()));
    // Deleting column 0 until it fails removes every column, however many.
    while (ListView_DeleteColumn(list.handle, 0)) {
    }
    int column = 0;
    for (const Heading& heading : headings) {
        std::wstring title = fromtext(heading.title);
        LVCOLUMNW entry{};
        entry.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        entry.fmt = LVCFMT_LEFT;
        // The definition's width is scaled to this window's DPI.
        entry.cx = scaled(heading.width, dpi_);
        entry.pszText = title.data();
        ListView_InsertColumn(list.handle, column++, &entry);
    }
}

void Win32Window::enablecontrol(std::size_t index, bool on) {
    if (natives_[index].handle) {
        EnableWindow(natives_[index].handle, on ? TRUE : FALSE);
    }
}

void Win32Window::runtimer(std::size_t index, int milliseconds) {
    // The control's id is also the timer's id on the frame, so WM_TIMER maps back to the control
    // through byid.
    const auto id = static_cast<UINT_PTR>(natives_[index].id);
    // Zero or a negative time stops the timer.
    if (milliseconds > 0) {
        SetTimer(frame_, id, static_cast<UINT>(milliseconds), nullptr);
    } else {
        KillTimer(frame_, id);
    }
}

std::optional<Text> Win32Window::askfile(std::size_t index, const ui::FileDialog& settings) {
    Native& native = natives_[index];
    const std::wstring filter = dialogfilter(settings.filter);
    // Room for the longest extended-length path plus its ending zero.
    std::wstring file(32768, L'\0');
    if (native.lastfile) {
        // The last choice fills the start of the buffer, so the dialog opens on it; the buffer
        // keeps its size.
        file.replace(0, native.lastfile->size(), *native.lastfile);
    }
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = frame_;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
    const std::wstring extension = fromdefinition(settings.extension);
    if (settings.save) {
        dialog.Flags |= OFN_OVERWRITEPROMPT;
        // The default extension is added only when the typed name has none; an empty one means
        // none.
        dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    }
    if (settings.mustexist) {
        dialog.Flags |= OFN_FILEMUSTEXIST;
    }
    if (settings.pathmustexist) {
        dialog.Flags |= OFN_PATHMUSTEXIST;
    }
    if (settings.hidereadonly) {
        dialog.Flags |= OFN_HIDEREADONLY;
    }
    if (settings.keepdirectory) {
        dialog.Flags |= OFN_NOCHANGEDIR;
    }
    // Counted before the dialog opens, so a button's press handling sees that a modal box came up
    // during the handler.
    kit_.countbox();
    // Cancel or failure gives no file.
    if (!(settings.save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) {
        return std::nullopt;
    }
    // Trims the buffer at the first zero, leaving the chosen path.
    file.resize(wcslen(file.c_str()));
    // The dialog runs its own message loop, so the window may be gone when it returns; the choice
    // is kept only while alive, and is returned either way.
    if (alive()) {
        native.lastfile = file;
    }
    return totext(file);
}

void Win32Window::paint() {
    // Pending updates of the frame and every control are painted now, not at the next WM_PAINT.
    RedrawWindow(frame_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Win32Window::enable(bool on) {
    EnableWindow(frame_, on ? TRUE : FALSE);
}

void Win32Window::close() {
    // A disabled frame means a modal window is open over it, so it stays.
    if (alive() && IsWindowEnabled(frame_)) {
        destroy();
    }
}

void Win32Window::dismantle() {
    // Once the frame is destroyed, the procedure clears the frame's object pointer at
    // WM_NCDESTROY.
    DestroyWindow(frame_);
}

} // namespace vantrel::win32
