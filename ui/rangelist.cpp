/*
 * Builds the range picker's controls in one column: the heading at y, the two-column tick list 22
 * below it, and a wrapping note 6 below the list's bottom edge.
 */
#include "ui/rangelist.h"

namespace vantrel::ui {

std::vector<Control> rangelist(int x, int y, int listheight, std::string_view note) {
    constexpr int width = 200;
    // The heading is 20 high, so this leaves a 2-pixel gap. For example, y = 40 puts the list at
    // 62, and with listheight 200 the note starts at 268 (62 + 200 + 6).
    const int listy = y + 22;
    return {
        {.name = "fanweishuoming",
         .kind = Kind::label,
         .x = x,
         .y = listy + listheight + 6,
         .width = width,
         .height = 36,
         .text = note,
         .wordwrap = true},
        {.name = "fanwei",
         .kind = Kind::list,
         .x = x,
         .y = listy,
         .width = width,
         .height = listheight,
         .background = white,
         .border = Border::sunken,
         .tabstop = true,
         .columns = {{"主题", 110}, {"词数", 64}},
         .ticks = true},
        {.name = "fanweibiaoti",
         .kind = Kind::label,
         .x = x,
         .y = y,
         .width = width,
         .height = 20,
         .text = "出题范围",
         .font = {"黑体", 14, true}},
    };
}

} // namespace vantrel::ui
