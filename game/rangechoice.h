// 出题范围 in a window (the options', the match setup's): the library's themes with tick
// boxes in the list fanwei, 全部 above them; what the host ticks becomes the range drawn from.
#pragma once

#include "program/program.h"
#include "store/themes.h"

namespace vantrel {

// The library's themes as they are now; none when there is no library or it cannot be read.
ThemeSummary librarythemes(Program& program);
// The range's themes that have words, 全部 being every theme and "未分类".
std::vector<ThemeCount> rangethemes(const ThemeSummary& summary, const std::vector<Text>& range);

// Fills fanwei from the library's themes and ticks the range.
void showrange(Program& program, Window& window, const std::vector<Text>& range);
// The range after a tick box of fanwei was ticked or cleared, the ticks made to agree with it.
std::vector<Text> rangeticked(Window& window, const std::vector<Text>& before);

} // namespace vantrel
