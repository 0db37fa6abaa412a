/*
 * Lays several window captures onto one white sheet in a grid of cells, each with a caption line
 * above its image, and saves the sheet as a PNG through GDI+. Each cell is padded by 8 pixels and
 * has room for the caption. place fills cells row by row from an index. save briefly takes the
 * bitmap out of the DC so GDI+ can read it, then puts it back so place keeps working.
 */
#include "tests/skinengine/sheet.h"

// GDI+ needs the COM declarations that a lean windows.h leaves out.
#include <objidl.h>

#include <gdiplus.h>

namespace vantrel::testing {

namespace {

constexpr int captionheight = 20;

} // namespace

// For example, a cell width of 380 and a cell height of 270 make each cell 388 wide and 298 high
// (270 + 20 caption + 8).
Sheet::Sheet(int columns, int rows, int cellwidth, int cellheight)
    : columns_(columns), cellwidth_(cellwidth + 8), cellheight_(cellheight + captionheight + 8),
      width_(columns * cellwidth_), height_(rows * cellheight_) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width_, height_);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

Sheet::~Sheet() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Sheet::place(int index, HDC capture, const std::wstring& caption) {
    // With 3 columns, index 4 falls in row 1 and column 1: left is cellwidth_ + 4 and top is
    // cellheight_ + 4, which leaves a 4-pixel margin inside the cell.
    const int left = index % columns_ * cellwidth_ + 4;
    const int top = index / columns_ * cellheight_ + 4;
    RECT title{left, top, left + cellwidth_ - 8, top + captionheight};
    SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(0, 0, 0));
    DrawTextW(dc_, caption.c_str(), static_cast<int>(caption.size()), &title,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    // The image area is the cell less its margins and caption, copied from the capture's origin;
    // any part of a larger capture is cut off.
    BitBlt(dc_, left, top + captionheight, cellwidth_ - 8, cellheight_ - captionheight - 8, capture,
           0, 0, SRCCOPY);
}

bool Sheet::save(const std::wstring& path) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    // GDI+ is started and shut down around each save, and a failed start returns false without
    // touching the DC.
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
        return false;
    }
    bool saved = false;
    {
        // The PNG encoder of GDI+.
        const CLSID png = {
            0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        // GDI+ reads a bitmap that no DC holds.
        SelectObject(dc_, old_);
        Gdiplus::Bitmap image(bitmap_, nullptr);
        saved = image.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
    }
    // Selected again so later place calls draw into the sheet.
    SelectObject(dc_, bitmap_);
    Gdiplus::GdiplusShutdown(token);
    return saved;
}

} // namespace vantrel::testing
