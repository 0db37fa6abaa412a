/*
 * Saves what the frame window shows on screen right now as a PNG file. It finds the GDI+ PNG
 * encoder, copies the client area from the screen into a top-down 32-bit DIB section, wraps those
 * bits in a GDI+ bitmap, and saves it under a side name before moving it onto the target. Every
 * failure returns false, and no side file is kept after a failed save or move.
 */
#include "kit/win32/gdiplus.h"
#include "kit/win32/win32window.h"
#include "text/paths.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace vantrel::win32 {

namespace {

std::optional<CLSID> pngencoder() {
    UINT count = 0;
    UINT size = 0;
    // The encoders come as one block of size bytes, holding count entries and the strings they
    // point into, hence a byte buffer rather than a vector of entries.
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) {
        return std::nullopt;
    }
    for (UINT at = 0; at < count; ++at) {
        if (std::wcscmp(encoders[at].MimeType, L"image/png") == 0) {
            return encoders[at].Clsid;
        }
    }
    return std::nullopt;
}

// Deleters so that unique_ptr releases the memory DC and the DIB section on every return path.
struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

} // namespace

bool Win32Window::writepicture(const Text& path) {
    const std::wstring target = nativepath(path).native();
    // False without a path, or without a frame window to capture.
    if (target.empty() || !frame_) {
        return false;
    }
    startgdiplus();
    const std::optional<CLSID> encoder = pngencoder();
    if (!encoder) {
        return false;
    }
    // What is pending is painted first, so that the picture is the one on the screen now.
    RedrawWindow(frame_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client;
    GetClientRect(frame_, &client);
    POINT corner{0, 0};
    ClientToScreen(frame_, &corner);
    // The client rectangle starts at 0,0, so its right and bottom are the width and height.
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0) {
        return false;
    }
    // Taken from the screen itself: the skin and every control drawn as the room sees them.
    BITMAPINFO layout{};
    layout.bmiHeader.biSize = sizeof layout.bmiHeader;
    layout.bmiHeader.biWidth = width;
    layout.bmiHeader.biHeight = -height; // top row first
    layout.bmiHeader.biPlanes = 1;
    layout.bmiHeader.biBitCount = 32;
    layout.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    const std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter> memory(CreateCompatibleDC(screen));
    const std::unique_ptr<std::remove_pointer_t<HBITMAP>, ObjectDeleter> picture(
        CreateDIBSection(screen, &layout, DIB_RGB_COLORS, &bits, nullptr, 0));
    bool copied = false;
    if (memory && picture && bits) {
        HGDIOBJ old = SelectObject(memory.get(), picture.get());
        copied = BitBlt(memory.get(), 0, 0, width, height, screen, corner.x, corner.y,
                        SRCCOPY | CAPTUREBLT) != 0;
        SelectObject(memory.get(), old);
    }
    // Only the copied bits are needed from here on, so the screen DC goes back before encoding.
    ReleaseDC(nullptr, screen);
    if (!copied) {
        return false;
    }
    // Written aside and put in place at the end: a file cut short is never left under the name.
    const std::wstring aside = target + L".part";
    {
        // The stride of width*4 matches the 32-bit DIB rows, and the RGB format ignores the fourth
        // byte. The block ends this bitmap, which reads the DIB section's bits, before the file is
        // moved.
        Gdiplus::Bitmap encoded(width, height, width * 4, PixelFormat32bppRGB,
                                static_cast<BYTE*>(bits));
        if (encoded.Save(aside.c_str(), &*encoder, nullptr) != Gdiplus::Ok) {
            DeleteFileW(aside.c_str());
            return false;
        }
    }
    if (!MoveFileExW(aside.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(aside.c_str());
        return false;
    }
    return true;
}

} // namespace vantrel::win32
