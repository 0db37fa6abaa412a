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
// Opens the record with the desktop's program for text; where that program does not read GBK,
// a UTF-8 copy of it (utf8record). Says where the record is when nothing could open it.
void openrecord(Program& program);
// The record's text in UTF-8, with the byte-order mark that tells the editors so; lines as
// they are.
Bytes utf8record(const Bytes& gbk);

} // namespace vantrel
