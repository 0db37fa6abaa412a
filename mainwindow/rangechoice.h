// The options window's 出题范围: the library's themes with tick boxes, 全部 above them; what
// the host ticks becomes the range the game draws from, kept with the other options.
#pragma once

#include "program/program.h"

namespace vantrel {

// Fills fanwei from the library's themes and ticks the range.
void showrange(Program& program, Window& options);
// A tick box of fanwei ticked or cleared.
void rangeticked(Program& program, Window& options);

} // namespace vantrel
