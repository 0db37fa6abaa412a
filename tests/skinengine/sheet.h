// The contact sheet: captures of a window side by side, each under its caption, saved as PNG.
#pragma once

#include <string>
#include <windows.h>

namespace vantrel::testing {

class Sheet {
  public:
    Sheet(int columns, int rows, int cellwidth, int cellheight);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Places a capture in cell `index`, counted row by row, under its caption.
    void place(int index, HDC capture, const std::wstring& caption);
    // Writes the sheet as a PNG file through GDI+; false when it could not.
    bool save(const std::wstring& path);

  private:
    int columns_;
    int cellwidth_;
    int cellheight_;
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

} // namespace vantrel::testing
