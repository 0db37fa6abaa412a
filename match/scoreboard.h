// The team match's scoreboard and the way into a match from the main window.
#pragma once

#include "program/program.h"

namespace vantrel {

// "分组比赛>>": the match of this run on its scoreboard; else a saved one, if the host wants to
// go on with it; else the setup and, when he starts, the new match's scoreboard.
void openmatch(Program& program);

// The match's scoreboard, modal over the main window, until the host leaves it or ends the
// match.
void openscoreboard(Program& program);

} // namespace vantrel
