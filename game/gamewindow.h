// The game window: the word draw, the verdicts and the countdown.
#pragma once

#include "game/turn.h"
#include "program/program.h"

namespace vantrel {

// Opens the game window modally; returns when it has been destroyed. With a turn, the game is
// that team's turn of a match: its length, its skips, its deck, its name on screen.
void opengame(Program& program, Turn* turn = nullptr);

} // namespace vantrel
