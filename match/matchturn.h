// A match's turns in the game window, and the match's lines in the record file.
#pragma once

#include "program/program.h"

namespace vantrel {

// Plays the next turn in the game window, full screen when the scoreboard is; a turn that runs
// out adds its score. The match is saved afterwards either way (its deck has moved on).
void playturn(Program& program, Match& match, bool fullscreen);

// What a turn is: "第1轮" for the first round (0), "加赛" for a tie-break (none).
Text roundname(std::optional<int> round);

// The team's name and what the turn is: "第二组 第1轮", "第二组 加赛".
Text turnname(const Match& match, std::size_t team, std::optional<int> round);

// A judge's point given or taken, with its record entry.
void correct(Program& program, Match& match, std::size_t team, int points);

// The record's entry of the final ranking.
void recordresult(Program& program, const Match& match);

} // namespace vantrel
