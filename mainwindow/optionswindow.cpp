#include "mainwindow/optionswindow.h"

#include "mainwindow/rangechoice.h"

namespace vantrel {

namespace {

struct Switch {
    std::string_view button;
    bool Options::*option;
    std::string_view off; // the button's caption, UTF-8
    std::string_view on;
};

const Switch switches[] = {
    {"tishibtn", &Options::cues, "时间提示：关", "时间提示：开"},
    {"buchongfubtn", &Options::norepeat, "不重复词语：关", "不重复词语：开"},
};

void showswitch(Program& program, Window& window, const Switch& each) {
    window.settext(each.button, fromutf8(program.options().*each.option ? each.on : each.off));
}

Rows keytable() {
    Rows rows(2);
    for (const auto& [keys, action] : {
             std::pair{"PageDown 或 →", "正确"},
             std::pair{"PageUp 或 ←", "跳过/错误"},
             std::pair{"Backspace", "撤销上一个判定"},
             std::pair{"F5 或 F11", "全屏 / 退出全屏"},
             std::pair{"B 或 .", "暂停 / 继续"},
             std::pair{"Esc", "退出全屏；不在全屏时结束本局"},
         }) {
        rows.add(fromutf8(keys));
        rows.add(fromutf8(action));
    }
    return rows;
}

} // namespace

void addoptionsmenu(Program& program, Window& main) {
    main.addmenuitem("游戏选项"_t, [&program](Window&) { openoptions(program); });
}

void openoptions(Program& program) {
    Handlers handlers;
    handlers.on("", Event::created, [&program](Window& window) {
        for (const Switch& each : switches) {
            showswitch(program, window, each);
        }
        window.setrows("anjian", keytable());
        showrange(program, window);
    });
    handlers.on("fanwei", Event::toggled,
                [&program](Window& window) { rangeticked(program, window); });
    for (const Switch& each : switches) {
        handlers.on(each.button, Event::clicked, [&program, &each](Window& window) {
            program.setoption(each.option, !(program.options().*each.option));
            showswitch(program, window, each);
        });
    }
    handlers.on("guanbibtn", Event::clicked, [](Window& window) { window.destroy(); });
    program.kit().openmodal(ui::optionswindow(), std::move(handlers));
}

} // namespace vantrel
