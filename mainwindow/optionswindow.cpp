/*
 * Builds the modal options window. Each switch is tied to a bool field of Options by a member
 * pointer, so one click handler and one drawing routine serve both switches. A click stores the
 * flipped value through the program and then redraws the button and its lamp. A change to the
 * theme range reaches setrange only when the ticked range differs from the stored one.
 */
#include "mainwindow/optionswindow.h"

#include "game/rangechoice.h"

namespace vantrel {

namespace {

struct Switch {
    std::string_view button;
    std::string_view lamp; // the label beside it that shows the setting in colour
    // The member pointer lets the handler read and set this switch's own field of the program's
    // options.
    bool Options::*option;
    std::string_view off; // the button's caption, UTF-8
    std::string_view on;
};

// The array has static storage, and the click handlers capture each entry by address, which stays
// valid for the whole run.
const Switch switches[] = {
    {"tishibtn", "tishizhuangtai", &Options::cues, "时间提示：关", "时间提示：开"},
    {"buchongfubtn", "buchongfuzhuangtai", &Options::norepeat, "不重复词语：关", "不重复词语：开"},
};

constexpr ui::Rgb lampon{0, 140, 0};
constexpr ui::Rgb lampoff{128, 128, 128};

void showswitch(Program& program, Window& window, const Switch& each) {
    // Reads the switch's field through its member pointer, so the caption and lamp always show the
    // stored value.
    const bool on = program.options().*each.option;
    window.settext(each.button, fromutf8(on ? each.on : each.off));
    window.settext(each.lamp, on ? "● 已开启"_t : "○ 已关闭"_t);
    window.setcolour(each.lamp, on ? lampon : lampoff);
}

Rows keytable() {
    // Each pair adds two entries in turn, the key and then its action.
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
        showrange(program, window, program.options().range);
    });
    handlers.on("fanwei", Event::toggled, [&program](Window& window) {
        std::vector<Text> range = rangeticked(window, program.options().range);
        // setrange is called only on a real change, so a tick that leaves the range as it was
        // stores nothing.
        if (range != program.options().range) {
            program.setrange(std::move(range));
        }
    });
    for (const Switch& each : switches) {
        handlers.on(each.button, Event::clicked, [&program, &each](Window& window) {
            // The option is stored before the redraw, so showswitch reads the new value.
            program.setoption(each.option, !(program.options().*each.option));
            showswitch(program, window, each);
        });
    }
    // Closing here ends the modal window, and openoptions then returns.
    handlers.on("guanbibtn", Event::clicked, [](Window& window) { window.destroy(); });
    program.kit().openmodal(ui::optionswindow(), std::move(handlers));
}

} // namespace vantrel
