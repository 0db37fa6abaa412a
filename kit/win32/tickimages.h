// The tick boxes of a list with ticks, drawn for the window's DPI: the list's own are the
// system's small-icon size, which stays 16 pixels at any DPI under some systems.
#pragma once

#include <windows.h>

namespace vantrel::win32 {

// Gives the list its two tick-box images (empty, ticked) at that DPI, in place of those it had.
void settickimages(HWND list, int dpi);

} // namespace vantrel::win32
