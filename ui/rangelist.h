// 出题范围 as the windows that take it place it: a heading, the tick list fanwei of the
// library's themes, and a note under it.
#pragma once

#include "ui/definition.h"

namespace vantrel::ui {

// The three controls in a column 200 wide from (x, y), listed bottom up as the windows list
// their controls for the tab order.
std::vector<Control> rangelist(int x, int y, int listheight, std::string_view note);

} // namespace vantrel::ui
