// The program's own 3D edges (labels with a raised, sunken or single border, panels it draws
// itself) come out in the skin's light and shadow: its calls of the system's DrawEdge go to
// the skin while one is attached.
#pragma once

#include <windows.h>

namespace vantrel::skinengine {

// Points the program module's calls of DrawEdge at the skin; once is enough, again is harmless.
void hookedges(HMODULE program);

// Gives the program back the system's DrawEdge.
void unhookedges();

} // namespace vantrel::skinengine
