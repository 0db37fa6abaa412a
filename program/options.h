// The game options the host sets in the options window, kept in vantrel.ini in the program
// folder, and the word deck that the no-repeat option draws from.
#pragma once

#include "program/matchsetup.h"
#include "services/services.h"
#include "text/text.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vantrel {

// Both off by default: a host who never opens the options window plays the game as it always
// was.
struct Options {
    bool cues = false;     // the countdown's last seconds in red, with a tick and an end sound
    bool norepeat = false; // every word of the library once before any comes again
    // The themes a game draws its words from, as the host ticked them; none: the whole
    // library (全部).
    std::vector<Text> range;
    MatchSetup match; // the team match's last setup
    friend bool operator==(const Options&, const Options&) = default;
};

// The words not yet drawn while no-repeat is on, kept for the program's run: the next game
// goes on where the last one left off, until the library changes.
struct WordDeck {
    std::vector<std::int32_t> library; // every ID of the library the deck was dealt from
    std::vector<std::int32_t> left;    // the IDs not drawn yet in this round
    std::int32_t last = 0;             // the ID drawn last
    // A match turn's drawn theme, ascending: its draws take only these, so the match's deck
    // goes on over its whole range from one theme's turn to the next. Empty: any of the deck.
    std::vector<std::int32_t> within;
    std::vector<std::int32_t> pool; // the theme's IDs still in left, in any order
};

// The options a file's bytes give: the defaults for a file that is not one we wrote or could
// have (binary bytes, a line that is no option, a value other than 0 or 1).
Options readoptions(std::string_view bytes);
// The whole file for those options.
Bytes writeoptions(const Options& options);

// A file larger than this is not an options file: it is not even read through.
inline constexpr std::size_t optionsfilelimit = 4096;

// The options of the file at that path, read at most to the limit; the defaults when it is
// missing, damaged or too large.
Options loadoptions(Files& files, const Text& path);

} // namespace vantrel
