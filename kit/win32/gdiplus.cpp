#include "kit/win32/gdiplus.h"

namespace vantrel::win32 {

// Starts GDI+ at most once through a static initialiser; the token is dropped, so it is never shut
// down.
void startgdiplus() {
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    (void)started;
}

} // namespace vantrel::win32
