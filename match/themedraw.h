// 每轮抽主题: each turn of a match plays one theme of the match's range, drawn by lot.
#pragma once

#include "program/program.h"

namespace vantrel {

// Draws the theme of the match's next turn from the themes of its range that have words,
// never the last one again while there are two or more; empty when the match draws no
// themes or the range has none with words (the turn then plays the whole range).
void drawtheme(Program& program, Match& match);

} // namespace vantrel
