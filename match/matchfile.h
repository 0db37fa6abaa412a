// vantrel-match.ini: the match in play, saved whole after every change so that it survives the
// program's end; emptied when the match ends.
#pragma once

#include "program/match.h"
#include "program/program.h"

#include <optional>
#include <string_view>

namespace vantrel {

enum class Saved { none, damaged, found };

struct SavedMatch {
    Saved saved = Saved::none;
    Match match;
};

// A file larger than this is not one we wrote: its deck lists at most every word's ID.
inline constexpr std::size_t matchfilelimit = 16 * 1024 * 1024;

// The match the bytes hold; none for no bytes, damaged for anything we could not have written.
SavedMatch readmatch(std::string_view bytes);
Bytes writematch(const Match& match);

// The saved match of the program's folder: none when there is no file or an empty one,
// damaged when it cannot be read or is not one of ours.
SavedMatch loadmatch(Program& program);
// Writes the match whole, replacing the file at once; a file that cannot be written is told
// to the host once a run, and the match goes on in memory.
void savematch(Program& program, const Match& match);
// Empties the file: the match is over or given up.
void forgetmatch(Program& program);

} // namespace vantrel
