// Drawing helpers shared by the painted controls.
#pragma once

#include <string>
#include <windows.h>

namespace vantrel::skinengine {

// Paints into a memory bitmap the size of an area and copies it to the target when done, so a
// control never shows half of its face.
class Canvas {
  public:
    Canvas(HDC target, const RECT& area);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_; }

  private:
    HDC target_;
    RECT area_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

enum class Direction { up, down, left, right };

void fill(HDC dc, const RECT& area, COLORREF colour);
void gradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom);

// A frame `width` pixels wide just inside the area.
void frame(HDC dc, const RECT& area, COLORREF colour, int width = 1);

// A panel with rounded corners: the inside runs from top to bottom colour, the border is
// `width` pixels; the corners keep what was there.
void panel(HDC dc, const RECT& area, int radius, COLORREF top, COLORREF bottom, COLORREF border,
           int width);

// Only the rounded border of a panel.
void outline(HDC dc, const RECT& area, int radius, COLORREF border);

// A small solid triangle centred in the area.
void arrow(HDC dc, const RECT& area, Direction direction, COLORREF colour);

// Text in the window's own font.
void caption(HDC dc, HWND window, const std::wstring& text, RECT area, COLORREF colour,
             UINT format);

// Every pixel of the area that is exactly `from` becomes `to`.
void replacecolour(HDC dc, const RECT& area, COLORREF from, COLORREF to);

std::wstring windowtext(HWND window);

// The brush a parent gives a child for its background (WM_CTLCOLORBTN and the like).
HBRUSH parentbrush(HWND window, HDC dc, UINT message);

} // namespace vantrel::skinengine
