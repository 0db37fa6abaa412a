#include "kit/win32/win32window.h"

namespace vantrel::win32 {

bool Win32Window::writepicture(const Text& path) {
    (void)path;
    return false;
}

} // namespace vantrel::win32
