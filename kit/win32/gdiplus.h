// GDI+ for the kit's pictures: its header, which wants min and max in scope, and its start.
#pragma once

#include <windows.h>

#include <objidl.h>
// GDI+ wants min and max in scope.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>

namespace vantrel::win32 {

// Starts GDI+ once; it runs for as long as the program does.
void startgdiplus();

} // namespace vantrel::win32
