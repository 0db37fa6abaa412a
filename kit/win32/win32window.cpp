#include "kit/win32/win32window.h"

#include "kit/win32/labelbox.h"
#include "kit/win32/picturebox.h"
#include "kit/win32/wide.h"
#include "kit/win32/win32kit.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

namespace vantrel::win32 {

namespace {

std::wstring windowtext(HWND handle) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle, text.data(), static_cast<int>(text.size()))));
    return text;
}

// "display text|pattern|..." becomes the dialog's pairs of zero-ended strings.
std::wstring dialogfilter(std::string_view filter) {
    std::wstring pairs = fromdefinition(filter);
    for (wchar_t& c : pairs) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    pairs.push_back(L'\0');
    pairs.push_back(L'\0');
    return pairs;
}

} // namespace

Win32Window::Slot* Win32Window::find(std::string_view control) {
    for (Slot& slot : slots_) {
        if (slot.control->name == control) {
            return &slot;
        }
    }
    return nullptr;
}

const Win32Window::Slot* Win32Window::find(std::string_view control) const {
    return const_cast<Win32Window*>(this)->find(control);
}

Win32Window::Slot* Win32Window::byid(int id) {
    for (Slot& slot : slots_) {
        if (slot.id == id) {
            return &slot;
        }
    }
    return nullptr;
}

Win32Window::Slot* Win32Window::byhandle(HWND handle) {
    // A combo box's edit field belongs to the combo box.
    for (HWND at = handle; at && at != frame_; at = GetParent(at)) {
        for (Slot& slot : slots_) {
            if (slot.handle && slot.handle == at) {
                return &slot;
            }
        }
    }
    return nullptr;
}

HWND Win32Window::control(std::string_view name) const {
    const Slot* slot = find(name);
    return alive_ && slot ? slot->handle : nullptr;
}

PictureBox* Win32Window::picture(std::string_view name) const {
    const Slot* slot = find(name);
    return alive_ && slot ? slot->picture.get() : nullptr;
}

void Win32Window::raise(std::string_view control, Event event) {
    if (!alive_ || kit_.quitting()) {
        return;
    }
    const Handler* handler = handlers_.find(control, event);
    if (!handler) {
        return;
    }
    ++depth_;
    (*handler)(*this);
    --depth_;
}

Text Win32Window::title() const {
    return alive_ ? title_ : Text();
}

void Win32Window::settitle(const Text& title) {
    if (!alive_) {
        return;
    }
    title_ = title;
    SetWindowTextW(frame_, fromtext(title).c_str());
}

std::wstring Win32Window::shown(const Slot& slot) const {
    if (slot.label) {
        return slot.label->caption();
    }
    return slot.handle ? windowtext(slot.handle) : std::wstring();
}

Text Win32Window::text(std::string_view control) const {
    const Slot* slot = find(control);
    if (!alive_ || !slot || !slot->handle) {
        return {};
    }
    const std::wstring now = shown(*slot);
    return now == slot->shown ? slot->written : totext(now);
}

void Win32Window::settext(std::string_view control, const Text& text) {
    Slot* slot = find(control);
    if (!alive_ || !slot || !slot->handle || slot->control->kind == ui::Kind::list ||
        slot->control->kind == ui::Kind::picture) {
        return;
    }
    std::wstring display = fromtext(text);
    slot->written = text;
    slot->shown = display;
    if (slot->label) {
        slot->label->setcaption(std::move(display));
        return;
    }
    // The system's own change notice of this write is not the program's: it raises one itself.
    writing_ = true;
    SetWindowTextW(slot->handle, display.c_str());
    writing_ = false;
    if (slot->control->kind == ui::Kind::edit) {
        // Every write counts as a change, the same text included, and is handled before the
        // writing handler goes on.
        raise(control, Event::changed);
    }
}

void Win32Window::setcolour(std::string_view control, ui::Rgb rgb) {
    Slot* slot = find(control);
    if (alive_ && slot && slot->label) {
        slot->label->setforeground(colour(rgb));
    }
}

void Win32Window::setpointer(std::string_view control, ui::Pointer pointer) {
    if (Slot* slot = find(control); alive_ && slot) {
        slot->pointer = pointer;
    }
}

void Win32Window::setrows(std::string_view control, Rows rows) {
    Slot* slot = find(control);
    if (!alive_ || !slot || slot->control->kind != ui::Kind::list) {
        return;
    }
    slot->rows = std::move(rows);
    // A fill is no operator's choice: the notices it causes raise nothing.
    ++slot->generation;
    writing_ = true;
    ListView_SetItemState(slot->handle, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemCountEx(slot->handle, static_cast<int>(slot->rows.size()), 0);
    ListView_SetSelectionMark(slot->handle, -1);
    if (!slot->rows.empty()) {
        ListView_EnsureVisible(slot->handle, 0, FALSE);
    }
    writing_ = false;
    InvalidateRect(slot->handle, nullptr, TRUE);
}

void Win32Window::insertrows(std::string_view control, int position, Rows rows) {
    Slot* slot = find(control);
    if (!alive_ || !slot || slot->control->kind != ui::Kind::list || rows.empty()) {
        return;
    }
    const int at = std::clamp(position, 0, static_cast<int>(slot->rows.size()));
    const int added = static_cast<int>(rows.size());
    slot->rows.insert(static_cast<std::size_t>(at), rows);
    // An owner-data list keeps its selection by position: the selected word moves down with
    // the rows put in above it, and the move raises nothing.
    const int selected = ListView_GetNextItem(slot->handle, -1, LVNI_SELECTED);
    const int focused = ListView_GetNextItem(slot->handle, -1, LVNI_FOCUSED);
    writing_ = true;
    ListView_SetItemCountEx(slot->handle, static_cast<int>(slot->rows.size()), LVSICF_NOSCROLL);
    if (selected >= at || focused >= at) {
        ListView_SetItemState(slot->handle, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (selected >= 0) {
            const int moved = selected >= at ? selected + added : selected;
            ListView_SetItemState(slot->handle, moved, LVIS_SELECTED, LVIS_SELECTED);
        }
        if (focused >= 0) {
            const int moved = focused >= at ? focused + added : focused;
            ListView_SetItemState(slot->handle, moved, LVIS_FOCUSED, LVIS_FOCUSED);
        }
    }
    writing_ = false;
    InvalidateRect(slot->handle, nullptr, TRUE);
}

int Win32Window::rowcount(std::string_view control) const {
    const Slot* slot = find(control);
    if (!alive_ || !slot || slot->control->kind != ui::Kind::list) {
        return 0;
    }
    return static_cast<int>(slot->rows.size());
}

Text Win32Window::cell(std::string_view control, int row, int column) const {
    const Slot* slot = find(control);
    if (!alive_ || !slot || slot->control->kind != ui::Kind::list || row < 0 || column < 0 ||
        static_cast<std::size_t>(row) >= slot->rows.size()) {
        return {};
    }
    return Text(slot->rows.cell(static_cast<std::size_t>(row), static_cast<std::size_t>(column)));
}

int Win32Window::selectedrow(std::string_view control) const {
    const Slot* slot = find(control);
    if (!alive_ || !slot || slot->control->kind != ui::Kind::list) {
        return -1;
    }
    return ListView_GetNextItem(slot->handle, -1, LVNI_SELECTED);
}

void Win32Window::setperiod(std::string_view control, int milliseconds) {
    Slot* slot = find(control);
    if (!alive_ || !slot || slot->control->kind != ui::Kind::timer) {
        return;
    }
    if (milliseconds > 0) {
        SetTimer(frame_, static_cast<UINT_PTR>(slot->id), static_cast<UINT>(milliseconds), nullptr);
    } else {
        KillTimer(frame_, static_cast<UINT_PTR>(slot->id));
    }
}

std::optional<Text> Win32Window::choosefile(std::string_view control) {
    Slot* slot = find(control);
    if (!alive_ || !slot || !slot->control->dialog || kit_.quitting()) {
        return std::nullopt;
    }
    const ui::FileDialog& settings = *slot->control->dialog;
    const std::wstring filter = dialogfilter(settings.filter);
    std::wstring file(32768, L'\0');
    if (slot->lastfile) {
        file.replace(0, slot->lastfile->size(), *slot->lastfile);
    }
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = frame_;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING;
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
    kit_.countnested();
    if (!GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    file.resize(wcslen(file.c_str()));
    if (alive_) {
        slot->lastfile = file;
    }
    return totext(file);
}

void Win32Window::repaint() {
    if (alive_) {
        RedrawWindow(frame_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

void Win32Window::destroy() {
    if (!alive_) {
        return;
    }
    raise("", Event::destroying);
    vanish();
}

void Win32Window::close() {
    if (alive_ && IsWindowEnabled(frame_)) {
        destroy();
    }
}

void Win32Window::vanish() {
    if (!alive_) {
        return;
    }
    alive_ = false;
    for (const Slot& slot : slots_) {
        if (slot.control->kind == ui::Kind::timer) {
            KillTimer(frame_, static_cast<UINT_PTR>(slot.id));
        }
    }
    // The opener takes input again before this window goes, so the system hands the
    // activation back to it rather than to another program.
    for (HWND window : disabled_) {
        if (kit_.windowof(window)) {
            EnableWindow(window, TRUE);
        }
    }
    DestroyWindow(frame_);
}

} // namespace vantrel::win32
