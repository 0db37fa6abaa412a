/*
 * Shows one decoded picture inside a child window. The constructor decodes the control's bytes
 * with GDI+ and reads each frame's delay. layout fits every frame to the box at its DPI and keeps
 * each as a ready bitmap, and paint copies the current one. A timer, armed in layout and re-armed
 * by advance with each frame's own delay, steps through the frames in a loop. delays_ holds one
 * entry per frame and so fixes the frame count, while frames_ holds the matching bitmaps only
 * after layout has run.
 */
#include "kit/win32/picturebox.h"
#include "kit/picturebytes.h"

#include "kit/win32/dpi.h"
#include "kit/win32/windowclass.h"
#include "ui/picturefit.h"

#include "kit/win32/gdiplus.h"

#include <shlwapi.h>

#include <span>

namespace vantrel::win32 {

namespace {

constexpr wchar_t classname[] = L"VantrelPicture";
// The one timer id; a WM_TIMER with any other id goes on to the default procedure.
constexpr UINT_PTR animation = 1;
// GIF delays are in hundredths of a second; browsers treat very short ones as 0.1 seconds.
constexpr int shortestdelay = 20;

// The frames' own delays, as the file gives them in hundredths of a second. Some decoders
// report the first frame's alone: a frame they give no delay keeps the delay before it.
std::vector<int> framedelays(Gdiplus::Bitmap& picture, UINT count) {
    // 100 ms for every frame when the file gives no delays at all.
    std::vector<int> delays(count, 100);
    const UINT size = picture.GetPropertyItemSize(PropertyTagFrameDelay);
    if (size < sizeof(Gdiplus::PropertyItem)) {
        return delays;
    }
    // The property's value follows the item header in the same buffer, so the buffer takes the
    // reported size rather than sizeof(PropertyItem).
    std::vector<unsigned char> buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (picture.GetPropertyItem(PropertyTagFrameDelay, size, item) != Gdiplus::Ok) {
        return delays;
    }
    const auto* hundredths = static_cast<const UINT*>(item->value);
    const UINT given = item->length / sizeof(UINT);
    int running = 100;
    for (UINT frame = 0; frame < count; ++frame) {
        // Hundredths become milliseconds. 4 gives 40 ms, which is kept; 1 gives 10 ms, which is
        // under shortestdelay, so it becomes 100 ms. A 0 or a missing entry keeps the running
        // value, so delays {5, 0, 0} for three frames become 50, 50, 50.
        const int delay = frame < given ? static_cast<int>(hundredths[frame]) * 10 : 0;
        if (delay > 0) {
            // Browsers show very short delays as 0.1 seconds.
            running = delay < shortestdelay ? 100 : delay;
        }
        delays[frame] = running;
    }
    return delays;
}

// Counts frames along the first dimension the decoder lists and never answers fewer than 1, so a
// still picture, or a decoder that reports no dimensions, gives one frame.
UINT framesin(Gdiplus::Bitmap& picture) {
    const UINT dimensions = picture.GetFrameDimensionsCount();
    if (dimensions == 0) {
        return 1;
    }
    std::vector<GUID> ids(dimensions);
    picture.GetFrameDimensionsList(ids.data(), dimensions);
    return std::max(1u, picture.GetFrameCount(&ids[0]));
}

} // namespace

// control_ is kept by reference, so the control must outlive the box. The window is made before
// decoding, so a box whose picture is missing or unreadable still exists and paints its
// background.
PictureBox::PictureBox(const ui::Control& control, HWND parent, int id) : control_(control) {
    registerclass(classname, procedure);
    handle_ = CreateWindowExW(0, classname, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0,
                              0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), this);
    const auto bytes = picturebytes(control.picture);
    if (bytes.empty()) {
        return;
    }
    startgdiplus();
    IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
    if (!stream) {
        return;
    }
    picture_.reset(Gdiplus::Bitmap::FromStream(stream));
    stream->Release();
    // A failed decode leaves picture_ empty, which layout and paint treat as no picture.
    if (!picture_ || picture_->GetLastStatus() != Gdiplus::Ok) {
        picture_.reset();
        return;
    }
    // Without animate only the first frame is used. The single delay of 0 only makes the count
    // one, since no timer runs for one frame.
    const UINT count = control.animate ? framesin(*picture_) : 1;
    delays_ = count > 1 ? framedelays(*picture_, count) : std::vector<int>{0};
}

PictureBox::~PictureBox() {
    // handle_ is null here once WM_NCDESTROY has run, so the timer and the window's user-data
    // pointer are touched only while the window exists.
    if (handle_) {
        KillTimer(handle_, animation);
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    }
    clearframes();
}

void PictureBox::clearframes() {
    for (HBITMAP frame : frames_) {
        DeleteObject(frame);
    }
    frames_.clear();
}

// Each call throws the old bitmaps away and renders all frames afresh, so it must run again
// whenever the place or the DPI changes.
void PictureBox::layout(RECT place, int dpi) {
    // No repaint on moving; the InvalidateRect calls below ask for one once the frames are ready.
    MoveWindow(handle_, place.left, place.top, place.right - place.left, place.bottom - place.top,
               FALSE);
    clearframes();
    shown_ = {};
    if (!picture_) {
        InvalidateRect(handle_, nullptr, FALSE);
        return;
    }
    // The fit is worked out in the definition's pixels, then scaled: at any DPI the picture
    // covers the same part of the box, drawn afresh from the source so it stays sharp.
    const ui::PictureSize box{control_.width, control_.height};
    const ui::PictureSize natural{static_cast<int>(picture_->GetWidth()),
                                  static_cast<int>(picture_->GetHeight())};
    const ui::PictureSize shown = ui::fitpicture(box, natural);
    const ui::PictureSize offset = ui::centreoffset(box, shown);
    // The fitted rectangle in pixels at dpi, relative to the box's client area.
    shown_ = {scaled(offset.width, dpi), scaled(offset.height, dpi),
              scaled(offset.width + shown.width, dpi), scaled(offset.height + shown.height, dpi)};
    const int width = shown_.right - shown_.left;
    const int height = shown_.bottom - shown_.top;
    // A picture fitted to nothing keeps no frames and paints only the background.
    if (width <= 0 || height <= 0) {
        return;
    }
    // The same dimension that framesin counted, so frame indexes match delays_.
    GUID dimension = Gdiplus::FrameDimensionTime;
    if (picture_->GetFrameDimensionsCount() > 0) {
        picture_->GetFrameDimensionsList(&dimension, 1);
    }
    for (std::size_t frame = 0; frame < delays_.size(); ++frame) {
        if (delays_.size() > 1) {
            picture_->SelectActiveFrame(&dimension, static_cast<UINT>(frame));
        }
        Gdiplus::Bitmap target(width, height, PixelFormat32bppARGB);
        {
            // The Graphics lives in its own block so it is done with target before the bitmap is
            // converted.
            Gdiplus::Graphics canvas(&target);
            // At its natural size the picture is copied pixel for pixel; at any other size it is
            // resampled smoothly.
            canvas.SetInterpolationMode(width == natural.width && height == natural.height
                                            ? Gdiplus::InterpolationModeNearestNeighbor
                                            : Gdiplus::InterpolationModeHighQualityBicubic);
            canvas.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
            canvas.DrawImage(picture_.get(), Gdiplus::Rect(0, 0, width, height), 0, 0,
                             natural.width, natural.height, Gdiplus::UnitPixel);
        }
        HBITMAP bitmap = nullptr;
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        // Transparent pixels are blended onto the button face, the colour paint fills the rest of
        // the box with.
        target.GetHBITMAP(Gdiplus::Color(GetRValue(face), GetGValue(face), GetBValue(face)),
                          &bitmap);
        frames_.push_back(bitmap);
    }
    // Keeps the current frame across a relayout while it still exists. The loop adds one bitmap
    // per delay, so the result is never below 0.
    frame_ = std::min(frame_, static_cast<int>(frames_.size()) - 1);
    // SetTimer with the same id replaces a running timer, so a relayout restarts the current
    // frame's delay.
    if (frames_.size() > 1) {
        SetTimer(handle_, animation, static_cast<UINT>(delays_[static_cast<std::size_t>(frame_)]),
                 nullptr);
    }
    InvalidateRect(handle_, nullptr, FALSE);
}

void PictureBox::advance() {
    if (frames_.size() < 2) {
        return;
    }
    // Wraps to the first frame: with 3 frames, 2 becomes 0.
    frame_ = (frame_ + 1) % static_cast<int>(frames_.size());
    // Each frame keeps its own delay.
    SetTimer(handle_, animation, static_cast<UINT>(delays_[static_cast<std::size_t>(frame_)]),
             nullptr);
    // Only the picture's area changes between frames.
    InvalidateRect(handle_, &shown_, FALSE);
}

void PictureBox::paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle_, &paint);
    RECT box;
    GetClientRect(handle_, &box);
    HBITMAP frame = frames_.empty() ? nullptr : frames_[static_cast<std::size_t>(frame_)];
    if (frame) {
        // The background fill skips the picture's area, so the fill never shows there before the
        // frame is drawn.
        ExcludeClipRect(dc, shown_.left, shown_.top, shown_.right, shown_.bottom);
    }
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    if (frame) {
        // Drops the exclusion so the frame can be copied into that area.
        SelectClipRgn(dc, nullptr);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, frame);
        BitBlt(dc, shown_.left, shown_.top, shown_.right - shown_.left, shown_.bottom - shown_.top,
               source, 0, 0, SRCCOPY);
        // The frame is selected out before the memory DC is deleted; frames_ still owns it for
        // later paints.
        SelectObject(source, old);
        DeleteDC(source);
    }
    EndPaint(handle_, &paint);
}

LRESULT CALLBACK PictureBox::procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* picture = windowobject<PictureBox>(handle, message, lparam);
    if (picture) {
        switch (message) {
        case WM_PAINT:
            picture->paint();
            return 0;
        // paint covers the whole client area itself, so a default erase would only flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_TIMER:
            if (wparam == animation) {
                picture->advance();
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
            if (picture->onpress) {
                picture->onpress();
            }
            return 0;
        case WM_NCDESTROY:
            // Cleared so the destructor leaves the destroyed window alone.
            picture->handle_ = nullptr;
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(handle, message, wparam, lparam);
}

} // namespace vantrel::win32
