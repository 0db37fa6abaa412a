/*
 * Names the scoreboard's picture after the clock's current time, saves it in the program's folder
 * and tells the host where it went or that it failed.
 */
#include "match/scoreboardpicture.h"

#include "text/paths.h"

#include <cstdio>

namespace vantrel {

Text picturename(const DateTime& when) {
    char stamp[32];
    // Each field is cut with % to its printed width, so a year of 12345 prints as 2345 and the
    // stamp stays within the buffer.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.year % 10000,
                  when.month % 100, when.day % 100, when.hour % 100, when.minute % 100,
                  when.second % 100);
    return "分组比赛-"_t + stamp + ".png";
}

void savescoreboard(Program& program, Window& board) {
    const Text path = program.programfile(picturename(program.services().clock.now()));
    const Text shown = shownpath(path);
    if (board.savepicture(path)) {
        program.kit().message("成绩已保存为图片："_t + shown, "提示"_t, Buttons::ok,
                              Icon::information);
    } else {
        program.kit().message("成绩图片无法保存："_t + shown, "警告"_t, Buttons::ok, Icon::stop);
    }
}

} // namespace vantrel
