// The team match's setup: the teams, the rounds, the turn's length and skips, the order, and
// on the right the themes the match draws its words from.
#include "ui/definition.h"
#include "ui/rangelist.h"

#include <algorithm>

namespace vantrel::ui {

namespace {

// A setting's name on the left and its drop-down on the right, in one row at y.
std::vector<Control> settingrow(std::string_view label, std::string_view caption,
                                std::string_view combo, int y,
                                std::vector<std::string_view> items) {
    return {
        {.name = combo,
         .kind = Kind::combo,
         .x = 326,
         .y = y,
         .width = 130,
         .height = 20,
         .text = items.front(),
         .background = white,
         .tabstop = true,
         .items = items,
         // The box and as many items as fit in 220 pixels: a short list opens no blank space.
         .dropheight = std::min(220, 24 + 18 * static_cast<int>(items.size()))},
        {.name = label,
         .kind = Kind::label,
         .x = 236,
         .y = y + 3,
         .width = 86,
         .height = 16,
         .text = caption},
    };
}

std::vector<Control> controls() {
    std::vector<Control> all{
        {.name = "quxiaobtn",
         .kind = Kind::button,
         .x = 588,
         .y = 316,
         .width = 88,
         .height = 30,
         .text = "取消",
         .align = Align::centre,
         .tabstop = true},
        {.name = "kaishibtn",
         .kind = Kind::button,
         .x = 484,
         .y = 316,
         .width = 96,
         .height = 30,
         .text = "开始比赛",
         .align = Align::centre,
         .tabstop = true},
    };
    const std::vector<Control> range =
        rangelist(476, 16, 228, "勾选主题后，比赛只从这些主题的词语中出题。");
    all.insert(all.end(), range.begin(), range.end());
    // Listed last to first: the tab order runs the other way. Room is left below the rows for
    // more settings.
    const std::vector<std::vector<Control>> rows{
        settingrow("zhutibiaoqian", "每轮抽主题：", "chouzhuti", 222, {"关", "开"}),
        settingrow("shunxubiaoqian", "出场顺序：", "shunxu", 190, {"抽签决定", "按列表顺序"}),
        settingrow(
            "tiaoguobiaoqian", "每轮可跳过：", "tiaoguo", 158,
            {"不限", "0次", "1次", "2次", "3次", "4次", "5次", "6次", "7次", "8次", "9次", "10次"}),
        settingrow("shichangbiaoqian", "每轮时间：", "shichang", 126,
                   {"30秒", "45秒", "1分钟", "1分30秒", "2分钟", "2分30秒", "3分钟", "4分钟",
                    "5分钟", "6分钟", "7分钟", "8分钟", "9分钟", "10分钟"}),
        settingrow("lunshubiaoqian", "每组轮数：", "lunshu", 94,
                   {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}),
    };
    for (const auto& row : rows) {
        all.insert(all.end(), row.begin(), row.end());
    }
    const std::vector<Control> teams{
        {.name = "shuoming",
         .kind = Kind::label,
         .x = 16,
         .y = 276,
         .width = 204,
         .height = 32,
         .text = "比赛中用翻页笔的“下一页”开始下一组。",
         .wordwrap = true},
        {.name = "duiwu",
         .kind = Kind::list,
         .x = 16,
         .y = 16,
         .width = 204,
         .height = 252,
         .background = white,
         .border = Border::sunken,
         .tabstop = true,
         .columns = {{"队名", 180}}},
        {.name = "shanchubtn",
         .kind = Kind::button,
         .x = 392,
         .y = 48,
         .width = 64,
         .height = 28,
         .text = "删除",
         .align = Align::centre,
         .tabstop = true},
        {.name = "gaimingbtn",
         .kind = Kind::button,
         .x = 314,
         .y = 48,
         .width = 64,
         .height = 28,
         .text = "改名",
         .align = Align::centre,
         .tabstop = true},
        {.name = "tianjiabtn",
         .kind = Kind::button,
         .x = 236,
         .y = 48,
         .width = 64,
         .height = 28,
         .text = "添加",
         .align = Align::centre,
         .tabstop = true},
        {.name = "duiming",
         .kind = Kind::edit,
         .x = 236,
         .y = 16,
         .width = 220,
         .height = 24,
         .text = "",
         .background = white,
         .border = Border::sunken,
         .tabstop = true},
    };
    all.insert(all.end(), teams.begin(), teams.end());
    return all;
}

} // namespace

const Window& matchwindow() {
    static const Window window{
        .id = "match",
        .title = "分组比赛",
        .width = 698,
        .height = 392,
        .controls = controls(),
    };
    return window;
}

} // namespace vantrel::ui
