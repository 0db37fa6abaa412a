// A picture box: its background colour with its picture centred, scaled down to fit but never
// enlarged, and an animated picture playing its frames with their own delays in a loop. The
// system's decoder reads the pictures; each frame is scaled once per DPI and kept as a bitmap.
#pragma once

#include "ui/definition.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace Gdiplus {
class Bitmap;
}

namespace vantrel::win32 {

class PictureBox {
  public:
    PictureBox(const ui::Control& control, HWND parent, int id);
    ~PictureBox();
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    HWND handle() const { return handle_; }
    // Places the box and scales its frames for that DPI.
    void layout(RECT place, int dpi);
    int framecount() const { return static_cast<int>(delays_.size()); }
    int currentframe() const { return frame_; }
    // The frame's delay in milliseconds.
    int delay(int frame) const { return delays_[static_cast<std::size_t>(frame)]; }
    // Where the picture is drawn inside the box, in pixels at the box's DPI.
    RECT shownrect() const { return shown_; }

    std::function<void()> onpress;

  private:
    static LRESULT CALLBACK procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam);
    void paint();
    void advance();
    void clearframes();

    const ui::Control& control_;
    HWND handle_ = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> picture_;
    std::vector<int> delays_;
    std::vector<HBITMAP> frames_;
    int frame_ = 0;
    RECT shown_{};
};

} // namespace vantrel::win32
