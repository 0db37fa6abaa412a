// A window with every kind of control the skin engine paints, each at a known place, and a
// way to see what the screen shows of it.
#pragma once

#include <memory>
#include <windows.h>

namespace vantrel::testing {

// Pixels of a window's client area, as it was painted.
class Capture {
  public:
    explicit Capture(HWND window);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    COLORREF at(POINT point) const { return GetPixel(dc_, point.x, point.y); }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

class Gallery {
  public:
    static constexpr int width = 380;
    static constexpr int height = 270;

    Gallery();
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    HWND window() const { return window_; }
    // Lets every control paint what it has to, then captures the window.
    std::unique_ptr<Capture> look();

    // Where in the client area a part shows its own colour and nothing else.
    enum class Part {
        face,
        labelface,
        ownlabelface,  // a label that paints itself
        ownedgelight,  // its raised edge: the outer left line
        ownedgeshadow, // and the outer bottom line
        normal,        // inside each button, left of its text
        hot,
        pressed,
        disabled,
        editframe,   // the edit box's left edge
        combobutton, // the drop-down button, beside its arrow
        groupline,   // the group box's left line
        track,       // the scroll bar's track below its thumb
        header,      // a list header, right of a column title
        selected,    // the selected row, right of its text
    };
    POINT place(Part part) const;

  private:
    HWND window_;
    HWND buttons_[4] = {};
    HWND edit_ = nullptr;
    HWND combo_ = nullptr;
    HWND group_ = nullptr;
    HWND bar_ = nullptr;
    HWND list_ = nullptr;
};

// Every message the thread has, handled; with `settle`, a few times over with short pauses,
// so that what Wine does in the background has arrived too.
void pump(bool settle = true);

} // namespace vantrel::testing
