// 保存图片: the scoreboard as on screen, saved as a PNG in the program's folder.
#pragma once

#include "program/program.h"

namespace vantrel {

// The picture's file name for that moment: 分组比赛-YYYYMMDD-HHMMSS.png.
Text picturename(const DateTime& when);

// Saves the scoreboard's picture and tells the host where it is, or that it could not be saved.
void savescoreboard(Program& program, Window& board);

} // namespace vantrel
