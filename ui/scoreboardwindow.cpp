// The team match's scoreboard: whose turn is next, every team's scores in big type, and the
// host's buttons. Its columns are set by the match (one a round, and tie-breaks when played).
#include "ui/definition.h"

namespace vantrel::ui {

namespace {

// All host buttons share one row at y 444, 36 high. That is just under the score list, which ends
// at 432 (98 + 334). Only the name, caption, left edge and width change from one button to the
// next.
Control button(std::string_view name, std::string_view text, int x, int width) {
    return {.name = name,
            .kind = Kind::button,
            .x = x,
            .y = 444,
            .width = width,
            .height = 36,
            .text = text,
            .font = {"黑体", 16, true},
            .align = Align::centre,
            .tabstop = true};
}

} // namespace

// The window is built once, on the first call. A function-local static is initialised a single
// time, and thread-safely since C++11, so every caller gets the same object.
const Window& scoreboardwindow() {
    // Controls are listed from the bottom up: the instruction line, then the buttons from right to
    // left, the score list, the theme label, and last the next-turn heading. The rightmost button
    // ends at 796 (684 + 112), level with the 780-wide rows that start at x 16. The three fixed
    // score columns take 408 of those 780 pixels.
    static const Window window{
        .id = "scoreboard",
        .title = "记分板",
        .width = 820,
        .height = 560,
        .background = white,
        .controls =
            {
                {.name = "shuoming",
                 .kind = Kind::label,
                 .x = 16,
                 .y = 494,
                 .width = 780,
                 .height = 20,
                 .text = "翻页笔“下一页”、→、空格或回车：开始下一组    F5 或 F11：全屏    "
                         "Esc：退出全屏 / 离开记分板（比赛保留）",
                 .foreground = Rgb{96, 96, 96},
                 .background = white},
                button("jieshubtn", "结束比赛", 684, 112),
                button("baocunbtn", "保存图片", 564, 112),
                button("jiasaibtn", "加赛", 336, 96),
                button("jianfenbtn", "减1分", 232, 96),
                button("jiafenbtn", "加1分", 128, 96),
                button("kaishibtn", "开始", 16, 104),
                {.name = "fenshu",
                 .kind = Kind::list,
                 .x = 16,
                 .y = 98,
                 .width = 780,
                 .height = 334,
                 .font = {"黑体", 24, true},
                 .background = white,
                 .border = Border::sunken,
                 .tabstop = true,
                 .columns = {{"出场", 72}, {"队名", 240}, {"总分", 96}}},
                // With 每轮抽主题, the theme the next turn plays, for the room to see first.
                {.name = "benlunzhuti",
                 .kind = Kind::label,
                 .x = 16,
                 .y = 64,
                 .width = 780,
                 .height = 28,
                 .text = "",
                 .font = {"黑体", 18, true},
                 .foreground = Rgb{176, 80, 0},
                 .background = white},
                {.name = "xiayizu",
                 .kind = Kind::label,
                 .x = 16,
                 .y = 14,
                 .width = 780,
                 .height = 48,
                 .text = "",
                 .font = {"黑体", 32, true},
                 .foreground = Rgb{0, 64, 160},
                 .background = white},
            },
    };
    // The returned reference stays valid for the rest of the program, because the window is a
    // static.
    return window;
}

} // namespace vantrel::ui
