// The options window, opened from the main window's menu: the two game options, each set at
// once and kept in vantrel.ini, and the table of the game window's keys.
#pragma once

#include "program/program.h"

namespace vantrel {

// Adds "游戏选项" to the main window's menu.
void addoptionsmenu(Program& program, Window& main);

// Opens the options window modally; returns once it has been closed.
void openoptions(Program& program);

} // namespace vantrel
