// Definitions are in pixels at 96 DPI; each window scales them by its own DPI, read from the
// system where it can tell one (per-monitor awareness) and from the screen otherwise.
#pragma once

#include "ui/definition.h"

#include <windows.h>

namespace vantrel::win32 {

inline constexpr int basedpi = 96;

inline int scaled(int value, int dpi) {
    return MulDiv(value, dpi, basedpi);
}

// The DPI the window is shown at.
int windowdpi(HWND window);

// A font of the definitions at that DPI; the caller deletes it. An empty face is the system's
// default font for dialog controls, at the 12 pixels the layouts were measured against.
HFONT makefont(const ui::Font& font, int dpi);

} // namespace vantrel::win32
