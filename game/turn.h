// A turn of a team match, played in the game window: what the match asks of the game, and what
// the game tells back.
#pragma once

#include "program/program.h"

namespace vantrel {

struct Turn {
    Text team;
    Text round; // "第1轮", or "加赛" for a tie-break turn
    int seconds = 60;
    int skips = unlimitedskips; // skips allowed in the turn
    WordDeck* deck = nullptr;   // the match's own, over the match's range
    std::vector<Text> range;    // the match's themes; none: the whole library
    Text theme;      // the turn's drawn theme (每轮抽主题), within the range, else empty
    Text recordline; // the line the record entry carries after its date-time line
    bool fullscreen = false; // the turn starts full screen, as the scoreboard was

    // What the game tells back.
    int skipped = 0;
    bool finished = false; // the countdown ran out; a turn closed before does not count
    int score = 0;         // its number of 正确
};

// The deck a game draws from: the turn's, the no-repeat option's, or none.
inline WordDeck* activedeck(Program& program, Turn* turn) {
    if (turn) {
        return turn->deck;
    }
    return program.options().norepeat ? &program.deck() : nullptr;
}

// The themes a game draws from: the turn's, or the options' range.
inline const std::vector<Text>& activerange(const Program& program, const Turn* turn) {
    return turn ? turn->range : program.options().range;
}

} // namespace vantrel
