/*
 * GDI drawing helpers for the skinned controls. Canvas buffers a control's painting in memory, and
 * the free functions fill, shade, frame, outline and label areas on any DC, a canvas's included.
 * replacecolour recolours existing pixels through a monochrome mask. windowtext and parentbrush
 * ask the window and its parent for what painting needs. Every GDI object a helper creates is
 * deleted before it returns.
 */
#include "skinengine/win32/paint.h"

namespace vantrel::skinengine {

Canvas::Canvas(HDC target, const RECT& area)
    : target_(target), area_(area), dc_(CreateCompatibleDC(target)),
      bitmap_(CreateCompatibleBitmap(target, area.right - area.left, area.bottom - area.top)),
      old_(SelectObject(dc_, bitmap_)) {
    // The bitmap's top-left pixel stands for the area's corner. Moving the window origin lets
    // callers draw in the target's coordinates: with an area at left 10, top 20, drawing at
    // (10,20) lands on bitmap pixel (0,0).
    SetWindowOrgEx(dc_, area.left, area.top, nullptr);
}

Canvas::~Canvas() {
    // The origin is reset so that source (0,0) in the copy below means the bitmap's first pixel.
    SetWindowOrgEx(dc_, 0, 0, nullptr);
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_,
           0, 0, SRCCOPY);
    // Our bitmap is taken out of the DC before it is deleted.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void fill(HDC dc, const RECT& area, COLORREF colour) {
    // ExtTextOut with an opaque box fills without creating a brush.
    const COLORREF before = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(dc, before);
}

void gradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom) {
    // TRIVERTEX channels are 16 bits wide, so each 8-bit channel goes into the high byte: 0x80
    // becomes 0x8000. Alpha is left at 0.
    auto vertex = [](LONG x, LONG y, COLORREF colour) {
        return TRIVERTEX{x,
                         y,
                         static_cast<COLOR16>(GetRValue(colour) << 8),
                         static_cast<COLOR16>(GetGValue(colour) << 8),
                         static_cast<COLOR16>(GetBValue(colour) << 8),
                         0};
    };
    TRIVERTEX corners[2] = {vertex(area.left, area.top, top),
                            vertex(area.right, area.bottom, bottom)};
    // The two vertices are the rectangle's upper-left and lower-right corners; the vertical mode
    // runs from the top colour to the bottom colour.
    GRADIENT_RECT order{0, 1};
    GradientFill(dc, corners, 2, &order, 1, GRADIENT_FILL_RECT_V);
}

void frame(HDC dc, const RECT& area, COLORREF colour, int width) {
    // The four strips overlap at the corners, which get the same colour twice. With width 2 on a
    // 10×10 area, rows 0–1 and 8–9 and columns 0–1 and 8–9 are filled.
    const LONG w = width;
    fill(dc, {area.left, area.top, area.right, area.top + w}, colour);
    fill(dc, {area.left, area.bottom - w, area.right, area.bottom}, colour);
    fill(dc, {area.left, area.top, area.left + w, area.bottom}, colour);
    fill(dc, {area.right - w, area.top, area.right, area.bottom}, colour);
}

namespace {

HRGN rounded(const RECT& area, int radius) {
    if (radius <= 0) {
        return CreateRectRgnIndirect(&area);
    }
    // The ellipse is 2*radius wide and high, so each corner arc has the given radius.
    return CreateRoundRectRgn(area.left, area.top, area.right + 1, area.bottom + 1, 2 * radius,
                              2 * radius);
}

} // namespace

void panel(HDC dc, const RECT& area, int radius, COLORREF top, COLORREF bottom, COLORREF border,
           int width) {
    // The shape stays in logical units for FrameRgn below.
    HRGN shape = rounded(area, radius);
    // A clip region is in device units, a canvas moves the origin: shift a copy to match.
    HRGN clip = rounded(area, radius);
    POINT origin{0, 0};
    // This is where logical (0,0) falls on the device. Inside a Canvas whose area starts at
    // (10,20), it is (-10,-20), and the clip copy moves by that much.
    LPtoDP(dc, &origin, 1);
    OffsetRgn(clip, origin.x, origin.y);
    SaveDC(dc);
    ExtSelectClipRgn(dc, clip, RGN_AND);
    gradient(dc, area, top, bottom);
    // Restoring drops the clip again, so later drawing on the DC is not cut to the panel.
    RestoreDC(dc, -1);
    DeleteObject(clip);
    HBRUSH brush = CreateSolidBrush(border);
    // The last two arguments are the border's horizontal and vertical thickness.
    FrameRgn(dc, shape, brush, width, width);
    DeleteObject(brush);
    DeleteObject(shape);
}

void outline(HDC dc, const RECT& area, int radius, COLORREF border) {
    HRGN shape = rounded(area, radius);
    HBRUSH brush = CreateSolidBrush(border);
    FrameRgn(dc, shape, brush, 1, 1);
    DeleteObject(brush);
    DeleteObject(shape);
}

void arrow(HDC dc, const RECT& area, Direction direction, COLORREF colour) {
    // With size 3 the loop draws four lines of widths 7, 5, 3 and 1. For down with centre y = 10,
    // these are rows 9 to 12, widest at the top.
    const LONG size = 3;
    const LONG x = (area.left + area.right) / 2;
    const LONG y = (area.top + area.bottom) / 2;
    for (LONG step = 0; step <= size; ++step) {
        const LONG reach = size - step;
        switch (direction) {
        case Direction::down:
            fill(dc, {x - reach, y - size / 2 + step, x + reach + 1, y - size / 2 + step + 1},
                 colour);
            break;
        case Direction::up:
            fill(dc, {x - reach, y + size / 2 - step, x + reach + 1, y + size / 2 - step + 1},
                 colour);
            break;
        case Direction::right:
            fill(dc, {x - size / 2 + step, y - reach, x - size / 2 + step + 1, y + reach + 1},
                 colour);
            break;
        case Direction::left:
            fill(dc, {x + size / 2 - step, y - reach, x + size / 2 - step + 1, y + reach + 1},
                 colour);
            break;
        }
    }
}

void caption(HDC dc, HWND window, const std::wstring& text, RECT area, COLORREF colour,
             UINT format) {
    // When the window answers WM_GETFONT with null, DEFAULT_GUI_FONT is used instead.
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (!font) {
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    const HGDIOBJ before = SelectObject(dc, font);
    // The background mode and text colour stay changed on the DC after return; only the font is
    // put back.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    SelectObject(dc, before);
}

void replacecolour(HDC dc, const RECT& area, COLORREF from, COLORREF to) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // An empty or inverted area returns before anything is created.
    if (width <= 0 || height <= 0) {
        return;
    }
    HDC copy = CreateCompatibleDC(dc);
    HBITMAP pixels = CreateCompatibleBitmap(dc, width, height);
    const HGDIOBJ oldpixels = SelectObject(copy, pixels);
    // The work happens on a copy, so the target is written only once, at the end.
    BitBlt(copy, 0, 0, width, height, dc, area.left, area.top, SRCCOPY);
    // A colour bitmap copied to a monochrome one gives white where it has its background
    // colour: the mask of the pixels to change.
    HDC maskdc = CreateCompatibleDC(dc);
    // One plane at one bit per pixel: a monochrome mask.
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    const HGDIOBJ oldmask = SelectObject(maskdc, mask);
    // Pixels of the copy in this background colour become white in the mask; all others become
    // black.
    SetBkColor(copy, from);
    BitBlt(maskdc, 0, 0, width, height, copy, 0, 0, SRCCOPY);
    // Back onto the copy: the brush where the mask is white, the copy where it is black.
    SetBkColor(copy, RGB(255, 255, 255));
    SetTextColor(copy, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(to);
    const HGDIOBJ oldbrush = SelectObject(copy, brush);
    constexpr DWORD brushwheremask = 0x00E20746; // DSPDxax
    BitBlt(copy, 0, 0, width, height, maskdc, 0, 0, brushwheremask);
    BitBlt(dc, area.left, area.top, width, height, copy, 0, 0, SRCCOPY);
    SelectObject(copy, oldbrush);
    DeleteObject(brush);
    SelectObject(maskdc, oldmask);
    DeleteObject(mask);
    DeleteDC(maskdc);
    SelectObject(copy, oldpixels);
    DeleteObject(pixels);
    DeleteDC(copy);
}

std::wstring windowtext(HWND window) {
    // The buffer has room for the terminating null. It is then cut to the count GetWindowTextW
    // actually copied, which may be less than the reported length.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HBRUSH parentbrush(HWND window, HDC dc, UINT message) {
    HWND parent = GetParent(window);
    // The request goes to the parent just as the system sends it: the DC in wparam and the child
    // in lparam.
    HBRUSH brush =
        parent
            ? reinterpret_cast<HBRUSH>(SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(window)))
            : nullptr;
    // With no parent, or a parent that returns null, the system's button-face brush is used.
    return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace vantrel::skinengine
