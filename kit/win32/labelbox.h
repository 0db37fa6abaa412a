// A label drawn by the kit: its own background, one of three borders, aligned or wrapped text,
// and the left-button press that clickable labels act on.
#pragma once

#include "ui/definition.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace vantrel::win32 {

class LabelBox {
  public:
    LabelBox(const ui::Control& control, HWND parent, int id);
    ~LabelBox();
    LabelBox(const LabelBox&) = delete;
    LabelBox& operator=(const LabelBox&) = delete;

    HWND handle() const { return handle_; }
    const std::wstring& caption() const { return caption_; }
    void setcaption(std::wstring caption);
    void setforeground(COLORREF colour);
    // The text colour of its own, if it has one.
    std::optional<COLORREF> foreground() const { return foreground_; }
    // Not owned: the window keeps its fonts.
    void setfont(HFONT font);

    std::function<void()> onpress;

  private:
    static LRESULT CALLBACK procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    void paint();

    HWND handle_ = nullptr;
    std::wstring caption_;
    ui::Border border_;
    ui::Align align_;
    bool wordwrap_;
    bool shrinktofit_;
    std::optional<COLORREF> foreground_;
    std::optional<COLORREF> background_;
    HFONT font_ = nullptr;
};

COLORREF colour(ui::Rgb rgb);

// The font, made smaller in the same face until the text fits the width; null when it fits
// already. The caller deletes it.
HFONT fittedfont(HDC dc, HFONT font, const std::wstring& text, int width);

} // namespace vantrel::win32
