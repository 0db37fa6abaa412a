// What the host does in a running game: verdicts, taking the last ones back, and pausing.
#pragma once

#include "game/turn.h"
#include "program/program.h"
#include "store/wordstore.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// A verdict of this game, kept so that it can be taken back.
struct Judged {
    Text word;
    bool correct = false;
    // gamelog's length before the verdict's line.
    std::size_t logged = 0;
    // The word's ID in the no-repeat deck, which takes the word shown after it back.
    std::int32_t id = 0;
};

// What the game window holds besides the program state.
struct Play {
    std::vector<Judged> judged;
    Turn* turn = nullptr; // a match's turn, or none
};

// Counts and logs the verdict on the word on display, draws the next one and writes the
// tally. Nothing while the game is paused, nor a skip when a turn has none left.
void verdict(Program& program, WordStore& store, Play& play, Window& game, bool correct);

// Takes back the last verdict not taken back yet: its counts, its line in gamelog, and its
// word on display again. Nothing when there is none, or while the game is paused.
void undoverdict(Program& program, Play& play, Window& game);

// Shows a turn's skips left on the skip button, disabled when none is; nothing outside a match
// or when the turn's skips are not limited.
void showskips(const Play& play, Window& game);

// Hides the word and stops the countdown; the second time, shows the word and lets the
// countdown go on with a whole second, so a pause never costs the players time.
void togglepause(Program& program, Window& game);

} // namespace vantrel
