// The game window: the word in very large type, the countdown, the tally and the verdicts.
#include "ui/definition.h"

namespace vantrel::ui {

const Window& gamewindow() {
    static constexpr Font small{"黑体", 14, true};
    static const Window window{
        .id = "game",
        .title = "猜词进行中...",
        .width = 898,
        .height = 570,
        .background = white,
        // B and "." pause the game even while a Chinese input method is on.
        .inputmethod = false,
        .controls =
            {
                // A match's turn: whose it is, for the room to see; empty in a plain game. It
                // and the range below stand on the window's white, so an empty one shows nothing.
                {.name = "duiwu",
                 .kind = Kind::label,
                 .x = 544,
                 .y = 444,
                 .width = 304,
                 .height = 32,
                 .text = "",
                 .font = {"黑体", 21, true},
                 .foreground = Rgb{0, 64, 160},
                 .background = white},
                // The game's range ("出题范围：…"), or a match turn's drawn theme ("本轮主题：
                // …"), between the countdown and the team; empty for the whole library.
                {.name = "fanwei",
                 .kind = Kind::label,
                 .x = 190,
                 .y = 444,
                 .width = 346,
                 .height = 32,
                 .text = "",
                 .font = {"黑体", 21, true},
                 .foreground = Rgb{0, 64, 160},
                 .background = white,
                 .shrinktofit = true},
                {.name = "daojishi2",
                 .kind = Kind::label,
                 .x = 127,
                 .y = 453,
                 .width = 24,
                 .height = 40,
                 .text = "秒",
                 .font = small},
                {.name = "daojishi1",
                 .kind = Kind::label,
                 .x = 39,
                 .y = 453,
                 .width = 56,
                 .height = 40,
                 .text = "倒计时：",
                 .font = small},
                {.name = "xinxi",
                 .kind = Kind::label,
                 .x = 39,
                 .y = 490,
                 .width = 497,
                 .height = 32,
                 .text = "记录信息",
                 .font = {"黑体", 21, true}},
                {.name = "外部数据库1", .kind = Kind::store},
                {.name = "zhengquebtn",
                 .kind = Kind::button,
                 .x = 544,
                 .y = 480,
                 .width = 104,
                 .height = 32,
                 .text = "正确",
                 .align = Align::centre,
                 .tabstop = true,
                 .tooltip = "快捷键：PageDown 或 →"},
                {.name = "时钟1", .kind = Kind::timer, .period = 1000},
                {.name = "daojishi",
                 .kind = Kind::label,
                 .x = 95,
                 .y = 453,
                 .width = 32,
                 .height = 40,
                 .text = "标签",
                 .font = small},
                {.name = "tiaoguobtn",
                 .kind = Kind::button,
                 .x = 680,
                 .y = 480,
                 .width = 104,
                 .height = 32,
                 .text = "跳过/错误",
                 .align = Align::centre,
                 .tabstop = true,
                 .tooltip = "快捷键：PageUp 或 ←"},
                {.name = "xianshibiaoqian",
                 .kind = Kind::label,
                 .x = 40,
                 .y = 24,
                 .width = 808,
                 .height = 416,
                 .text = "标签",
                 .font = {"黑体", 200, true},
                 .foreground = black,
                 .background = white,
                 .align = Align::centre,
                 .shrinktofit = true},
            },
        // On a projector the countdown and the tally are read from the back of the room, as
        // the word is: the word gives up a little height for them.
        .fullscreen =
            {
                {"xianshibiaoqian", 40, 34, 808, 326, 200},
                {"daojishi1", 39, 372, 208, 72, 52},
                {"daojishi", 247, 372, 96, 72, 52},
                {"daojishi2", 343, 372, 56, 72, 52},
                {"zhengquebtn", 544, 388, 104, 40, 0},
                {"tiaoguobtn", 680, 388, 104, 40, 0},
                {"xinxi", 39, 452, 814, 64, 38},
                // A match's team, above the buttons, clear of the larger tally.
                {"duiwu", 544, 360, 309, 28, 24},
                // The range or the turn's theme over the word, where the room looks.
                {"fanwei", 40, 4, 808, 30, 24},
            },
    };
    return window;
}

} // namespace vantrel::ui
