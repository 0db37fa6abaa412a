// The options window: the two game options, the keys of the game window and, beside them,
// the themes the game draws its words from.
#include "ui/definition.h"
#include "ui/rangelist.h"

namespace vantrel::ui {

namespace {

// Listed from the bottom up: Tab runs against the listed order, so the focus goes from the
// first switch down to "关闭". Nothing overlaps, so the stacking is the same either way.
std::vector<Control> controls() {
    static constexpr Font heading{"黑体", 14, true};
    std::vector<Control> all{
        {.name = "guanbibtn",
         .kind = Kind::button,
         .x = 520,
         .y = 332,
         .width = 96,
         .height = 28,
         .text = "关闭",
         .align = Align::centre,
         .tabstop = true},
    };
    const std::vector<Control> range =
        rangelist(416, 12, 250, "勾选主题后，猜词只从这些主题的词语中出题。");
    all.insert(all.end(), range.begin(), range.end());
    const std::vector<Control> switches{
        {.name = "anjian",
         .kind = Kind::list,
         .x = 16,
         .y = 162,
         .width = 380,
         .height = 160,
         .background = white,
         .border = Border::sunken,
         .tabstop = true,
         .columns = {{"按键", 150}, {"作用", 222}}},
        {.name = "anjianbiaoti",
         .kind = Kind::label,
         .x = 16,
         .y = 140,
         .width = 380,
         .height = 20,
         .text = "猜词时的按键（也可以用翻页笔）",
         .font = heading},
        // Beside each switch, what it is set to, in a colour of its own: the
        // switch's caption alone changes one character.
        {.name = "buchongfuzhuangtai",
         .kind = Kind::label,
         .x = 180,
         .y = 100,
         .width = 120,
         .height = 20,
         .text = "○ 已关闭",
         .font = heading,
         .foreground = Rgb{128, 128, 128}},
        {.name = "buchongfubtn",
         .kind = Kind::button,
         .x = 16,
         .y = 96,
         .width = 150,
         .height = 28,
         .text = "不重复词语：关",
         .align = Align::centre,
         .tabstop = true},
        {.name = "buchongfu",
         .kind = Kind::label,
         .x = 16,
         .y = 74,
         .width = 380,
         .height = 20,
         .text = "不重复词语：词库中每个词语都出现过一次后才会再出现",
         .wordwrap = true},
        {.name = "tishizhuangtai",
         .kind = Kind::label,
         .x = 180,
         .y = 38,
         .width = 120,
         .height = 20,
         .text = "○ 已关闭",
         .font = heading,
         .foreground = Rgb{128, 128, 128}},
        {.name = "tishibtn",
         .kind = Kind::button,
         .x = 16,
         .y = 34,
         .width = 150,
         .height = 28,
         .text = "时间提示：关",
         .align = Align::centre,
         .tabstop = true},
        {.name = "tishi",
         .kind = Kind::label,
         .x = 16,
         .y = 12,
         .width = 380,
         .height = 20,
         .text = "时间提示：最后10秒倒计时变红，每秒滴答一声，时间到时响铃",
         .wordwrap = true},
    };
    all.insert(all.end(), switches.begin(), switches.end());
    return all;
}

} // namespace

const Window& optionswindow() {
    static const Window window{
        .id = "options",
        .title = "游戏选项",
        .width = 640,
        .height = 400,
        .controls = controls(),
    };
    return window;
}

} // namespace vantrel::ui
