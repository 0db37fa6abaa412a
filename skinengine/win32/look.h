// A skin as GDI draws it: the skin's colours, and the brushes handed to controls that fill
// their own background. A look never changes; attaching another skin makes a new one.
#pragma once

#include "skin/skinformat.h"

#include <windows.h>

namespace vantrel::skinengine {

struct Look {
    explicit Look(const Skin& skin);
    ~Look();
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

    int radius;
    COLORREF face, text, light, shadow;
    // The two shades between and beyond light and shadow that 3D edges need, as the Linux
    // engine makes them: a shade of light and a deeper shadow.
    COLORREF midlight, darkshadow;
    COLORREF button, buttonend, buttontext, buttonborder;
    COLORREF hover, hoverend, pressed, pressedend;
    COLORREF editborder, focus, highlight, highlighttext;
    COLORREF header, headerend, headertext, grid;
    COLORREF groupborder, grouptext, scroll, scrollhandle;
    HBRUSH facebrush;
};

} // namespace vantrel::skinengine
