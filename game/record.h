// The game record file 猜词记录.txt next to the program: emptied at every start, one entry
// appended per game that runs out, opened with the system's text viewer.
#pragma once

#include "program/program.h"

namespace vantrel {

// The entry of the game that just ended: an empty line, the date-time line, a match turn's line
// when there is one, the verdict lines of gamelog and the summary line, all ended by CR LF.
Text recordentry(const State& state, const DateTime& when, const Text& matchline = {});

void resetrecord(Program& program);
void appendrecord(Program& program, const Text& matchline = {});
// An entry of other lines (each ended by CR LF) after the empty line and the date-time line.
void appendentry(Program& program, const Text& lines);
void openrecord(Program& program);

} // namespace vantrel
