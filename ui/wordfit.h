#pragma once

#include <functional>

namespace vantrel::ui {

// The font size that draws a shrink-to-fit label's text within room: size itself when the text
// fits, else the largest smaller size that fits, 1 at the least. widthat measures the text at a
// size in the same face.
int fittingsize(int size, int room, const std::function<int(int size)>& widthat);

} // namespace vantrel::ui
