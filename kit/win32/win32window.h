// A live window of the Win32 kit: the frame and its controls made from a definition, scaled to
// the window's DPI, the reads and writes the program makes by control name, and the events it
// raises.
#pragma once

#include "kit/kit.h"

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

class Win32Window final : public Window {
  public:
    Win32Window(Win32Kit& kit, const ui::Window& definition, Handlers handlers, HWND owner);
    ~Win32Window() override;

    const ui::Window& definition() const override { return definition_; }
    bool alive() const override { return alive_; }

    Text title() const override;
    void settitle(const Text& title) override;
    Text text(std::string_view control) const override;
    void settext(std::string_view control, const Text& text) override;
    void setcolour(std::string_view control, ui::Rgb colour) override;
    void setpointer(std::string_view control, ui::Pointer pointer) override;
    void setrows(std::string_view control, Rows rows) override;
    void insertrows(std::string_view control, int position, Rows rows) override;
    int rowcount(std::string_view control) const override;
    Text cell(std::string_view control, int row, int column) const override;
    int selectedrow(std::string_view control) const override;
    void setperiod(std::string_view control, int milliseconds) override;
    std::optional<Text> choosefile(std::string_view control) override;
    void repaint() override;
    void destroy() override;

    // Runs the handler of that control and event, if any, while the window lives.
    void raise(std::string_view control, Event event);
    // Centred on its screen, then shown with the first tab stop focused.
    void show();
    // Gone without the about-to-be-destroyed event (the program is quitting).
    void vanish();
    // Whether a handler of this window is running.
    bool busy() const { return depth_ > 0; }
    // Esc and the close box: destroyed, unless a modal window has it disabled.
    void close();
    // Tab and Shift+Tab: the next tab stop of the definition's order, around again.
    void tab(bool backwards);
    // Windows a modal window disabled, enabled again as it goes.
    void setdisabled(std::vector<HWND> windows) { disabled_ = std::move(windows); }

    HWND handle() const { return frame_; }
    // A control's own window, for tests and tools; null for the non-visual ones.
    HWND control(std::string_view name) const;
    int dpi() const { return dpi_; }
    PictureBox* picture(std::string_view name) const;

  private:
    struct Slot {
        const ui::Control* control = nullptr;
        int id = 0;
        HWND handle = nullptr;
        std::unique_ptr<LabelBox> label;
        std::unique_ptr<PictureBox> picture;
        // The last text the program wrote and how it was shown: reading back a text the
        // operator has not touched gives the program's bytes exactly.
        Text written;
        std::wstring shown;
        ui::Pointer pointer = ui::Pointer::standard;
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
    void command(int id, int code);

    void build();
    void buildcontrol(Slot& slot);
    void layout(int dpi);
    RECT place(const ui::Control& control) const;
    HFONT font(const ui::Font& font);
    void clearfonts();

    Slot* find(std::string_view control);
    const Slot* find(std::string_view control) const;
    Slot* byid(int id);
    Slot* byhandle(HWND handle);
    std::wstring shown(const Slot& slot) const;

    Win32Kit& kit_;
    const ui::Window& definition_;
    Handlers handlers_;
    HWND owner_;
    HWND frame_ = nullptr;
    HBRUSH background_ = nullptr;
    std::vector<Slot> slots_;
    std::map<std::tuple<std::string_view, int, bool>, HFONT> fonts_;
    std::wstring cellbuffer_;
    std::vector<HWND> disabled_;
    Text title_;
    int dpi_ = 96;
    bool alive_ = true;
    bool writing_ = false;
    int depth_ = 0;
};

} // namespace vantrel::win32
