// The game window's countdown: one tick of 时钟1 and the end of the game.
#pragma once

#include "game/turn.h"
#include "program/program.h"

namespace vantrel {

// Counts daojishi down by one; once it has shown "0" for a tick, ends the game: timer
// stopped, record appended, results shown modally, game window destroyed. A match's turn
// counts down from its own length and is told that it ran out, with its score.
void countdowntick(Program& program, Window& game, Turn* turn);

// The game's length in seconds: the turn's, or the minutes chosen in the main window.
double gameseconds(Program& program, const Turn* turn);

} // namespace vantrel
