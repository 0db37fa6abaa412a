// Brings the program's window that takes input (a modal one, if open: the game, its results, a
// message box) to the front, as a second start in the same folder asks.
#pragma once

namespace vantrel {

void bringtofront();

} // namespace vantrel
