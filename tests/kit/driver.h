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

} // namespace vantrel::testing
