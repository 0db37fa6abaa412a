/*
 * Wires the main window's handlers to the rest of the program. Its created handler adds the menu
 * items and then runs the start-up steps in order. The labels and picture boxes open the game,
 * library, record, match, options or web pages. The time box sets the game's minutes, and closing
 * the window opens the exit address. Every handler holds the program by reference.
 */
#include "mainwindow/mainwindow.h"

#include "game/gamewindow.h"
#include "game/record.h"
#include "library/librarywindow.h"
#include "mainwindow/openaddress.h"
#include "mainwindow/optionswindow.h"
#include "match/scoreboard.h"
#include "skin/skin.h"
#include "update/versioncheck.h"

#include <cstdlib>

namespace vantrel {

namespace {

// extractengine runs before attachskin, which needs the engine it puts in place. The menu items
// are added first, so they exist whatever the later steps do.
void created(Program& program, Window& window) {
    addoptionsmenu(program, window);
    window.addmenuitem("分组比赛"_t, [&program](Window&) { openmatch(program); });
    // Each step runs whatever the one before it gave; only a missing skin engine ends the
    // program, inside attachskin.
    extractengine(program);
    attachskin(program, 2);
    checkversion(program, window);
    resetrecord(program);
}

// With no time chosen, no game opens. The game log is cleared in both cases, after opengame has
// returned.
void startgame(Program& program, Window& window) {
    if (window.text("shijian").empty()) {
        program.kit().message("请先选择时间！"_t, "提示"_t, Buttons::ok, Icon::information);
    } else {
        opengame(program);
    }
    program.state().gamelog.clear();
}

} // namespace

void openmainwindow(Program& program) {
    Handlers handlers;
    handlers.on("", Event::created, [&program](Window& window) { created(program, window); })
        .on("", Event::destroying,
            [&program](Window&) { openaddress(program, program.state().exiturl); })
        .on("图片框8", Event::pressed,
            [&program](Window&) {
                // One press opens up to three pages. openaddress drops any that is not a web
                // address, such as an empty one.
                openaddress(program, program.addresses().banner1);
                openaddress(program, program.addresses().banner2);
                openaddress(program, program.addresses().support);
            })
        .on("图片框5", Event::pressed,
            [&program](Window&) { openaddress(program, program.addresses().home); })
        .on("zhichi", Event::pressed,
            [&program](Window&) { openaddress(program, program.addresses().support); })
        .on("标签1", Event::pressed,
            [&program](Window&) { openaddress(program, program.state().downloadurl); })
        .on("shijian", Event::itemchosen,
            [&program](Window& window) {
                // atoi reads only the leading number, so "5分钟" gives 5 and text with no leading
                // digits gives 0.
                program.state().gameminutes = std::atoi(window.text("shijian").c_str());
            })
        .on("标签3", Event::pressed, [&program](Window& window) { startgame(program, window); })
        // The time box is the window's one focus: Enter there starts as "开始猜词" does.
        .on("Return", Event::keypressed, [&program](Window& window) { startgame(program, window); })
        .on("Enter", Event::keypressed, [&program](Window& window) { startgame(program, window); })
        .on("标签2", Event::pressed, [&program](Window&) { openlibrary(program); })
        .on("标签6", Event::pressed, [&program](Window&) { openrecord(program); })
        .on("bisai", Event::pressed, [&program](Window&) { openmatch(program); })
        .on("xuanxiang", Event::pressed, [&program](Window&) { openoptions(program); });
    // The handlers are moved into the kit. They capture program by reference, so the program must
    // outlive the window.
    program.kit().open(ui::mainwindow(), std::move(handlers));
}

} // namespace vantrel
