// What every kit's driver shares: the kit contract's view of places on the screen.
#pragma once

#include "kit/kit.h"

#include <ostream>

namespace vantrel::testing {

// A rectangle in a window's client area, in the definitions' pixels.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Box& box) {
        return out << box.x << ',' << box.y << ' ' << box.width << 'x' << box.height;
    }
};

// What a saved picture file holds: its size in pixels and how many colours it shows (counted
// up to a few).
struct Picture {
    int width = 0;
    int height = 0;
    int colours = 0;
};

} // namespace vantrel::testing
