#include "ui/wordfit.h"

#include <algorithm>

namespace vantrel::ui {

int fittingsize(int size, int room, const std::function<int(int size)>& widthat) {
    const int wide = widthat(size);
    if (wide <= room || size <= 1) {
        return size;
    }
    // Width grows almost in step with the size; hinting can add a pixel, so step down from the
    // estimate until the text fits.
    for (int smaller = std::max(1, size * room / wide); smaller > 1; --smaller) {
        if (widthat(smaller) <= room) {
            return smaller;
        }
    }
    return 1;
}

} // namespace vantrel::ui
