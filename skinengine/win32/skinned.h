// Skinned windows: each window of a skinned thread is subclassed by its kind and paints itself
// in the look that is current when it paints.
#pragma once

#include "skinengine/win32/look.h"

#include <memory>
#include <windows.h>

namespace vantrel::skinengine {

// The look windows paint with now; null while no skin has been attached.
std::shared_ptr<const Look> currentlook();

// Subclasses a window of the calling thread by its kind; a window already skinned, of another
// thread, or of a kind the skin leaves to the system is left alone.
void skinwindow(HWND window);

// Skins every window of the calling thread and repaints it in the current look.
void skinthread();

// Returns every window of the calling thread to the system's drawing.
void unskinthread();

// The creation hook that skins each window as it is created.
LRESULT CALLBACK creationhook(int code, WPARAM wparam, LPARAM lparam);

} // namespace vantrel::skinengine
