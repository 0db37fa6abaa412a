// A live window of the Win32 kit: the frame and its controls made from a definition, scaled to
// the window's DPI, completing the kit core with what the system does.
#pragma once

#include "kit/corewindow.h"

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vantrel::win32 {

class LabelBox;
class PictureBox;
class Win32Kit;

class Win32Window final : public CoreWindow {
  public:
    Win32Window(Win32Kit& kit, const ui::Window& definition, Handlers handlers, HWND owner);
    ~Win32Window() override;

    // Centred on its screen, then shown with the first tab stop focused.
    void show();
    // Esc and the close box: destroyed, unless a modal window has it disabled.
    void close();
    // Tab and Shift+Tab: the next tab stop of the definition's order, around again.
    void tab(bool backwards);

    HWND handle() const { return frame_; }
    // The window of the buttons' tooltips, for tests; null when no button has one.
    HWND tooltips() const { return tips_; }
    // A control's own window, for tests and tools; null for the non-visual ones.
    HWND control(std::string_view name) const;
    int dpi() const { return dpi_; }
    PictureBox* picture(std::string_view name) const;
    LabelBox* label(std::string_view name) const;

  private:
    using CoreWindow::control;

    // What the system holds of a control.
    struct Native {
        int id = 0;
        HWND handle = nullptr;
        std::unique_ptr<LabelBox> label;
        std::unique_ptr<PictureBox> picture;
        HBRUSH background = nullptr;
        Rows rows;                            // a report list's rows, shown on demand
        int generation = 0;                   // a report list's fills so far
        std::optional<std::wstring> lastfile; // the open-file dialog's last choice
    };

    static LRESULT CALLBACK procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK subclass(HWND handle, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR data);
    LRESULT message(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT notify(const NMHDR& header);
    // The right-click menu and the items of the system menu; false for other messages.
    bool menumessage(UINT message, WPARAM wparam, LPARAM lparam);
    void command(std::size_t index, int code);

    void layout(int dpi);
    RECT place(const ui::Control& control) const;
    HFONT font(const ui::Font& font);
    void addtooltip(HWND control, std::wstring text);
    void clearfonts();
    // A combo box's field shows the text: typed in, or the item picked where only an item of
    // the list can be shown.
    void showcombotext(HWND combo, const std::wstring& text);
    // The operator's click or Space on a row's tick box.
    void toggletick(std::size_t index, int row);

    std::optional<std::size_t> byid(int id) const;
    std::optional<std::size_t> byhandle(HWND handle) const;

    void makecontrol(std::size_t index) override;
    void lower(std::size_t index) override;
    Text showntext(std::size_t index) const override;
    void showtext(std::size_t index, const Text& text) override;
    void showcolour(std::size_t index, ui::Rgb colour) override;
    void showtitle(const Text& title) override;
    void fill(std::size_t index, Rows rows) override;
    void insert(std::size_t index, int position, Rows rows) override;
    const Rows& rows(std::size_t index) const override { return natives_[index].rows; }
    void showitems(std::size_t index, const std::vector<Text>& items) override;
    void showtick(std::size_t index, int row, bool on) override;
    int selected(std::size_t index) const override;
    void showselected(std::size_t index, int row) override;
    void showcolumns(std::size_t index, const std::vector<Heading>& headings) override;
    void enablecontrol(std::size_t index, bool on) override;
    void runtimer(std::size_t index, int milliseconds) override;
    std::optional<Text> askfile(std::size_t index, const ui::FileDialog& settings) override;
    void paint() override;
    void showmenuitem(std::size_t item, const Text& caption) override;
    void showfullscreen(bool on) override;
    bool writepicture(const Text& path) override;
    void enable(bool on) override;
    void dismantle() override;

    Win32Kit& kit_;
    HWND owner_;
    HWND frame_ = nullptr;
    // The control that had the focus when the window last lost activation.
    HWND focus_ = nullptr;
    HBRUSH background_ = nullptr;
    HMENU menu_ = nullptr; // the right-click menu, once it has an item
    HWND tips_ = nullptr;  // the buttons' tooltips, once one has a tip; owned by the frame
    std::vector<Native> natives_;
    std::map<std::tuple<std::string_view, int, bool>, HFONT> fonts_;
    std::wstring cellbuffer_;
    int dpi_ = 96;
    // The scale, as a DPI, of the full-screen window this one was opened over; 0: the monitor's.
    int madedpi_ = 0;
    // Where the controls of the window itself start: off the corner only in full screen.
    POINT origin_{0, 0};
    // The frame's place before full screen, to go back to.
    RECT windowed_{};
    // The program is writing a control: the system's notices of it are not the operator's.
    bool writing_ = false;
};

} // namespace vantrel::win32
