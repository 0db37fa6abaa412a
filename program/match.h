// A team match in play: the plain data the program keeps for the run and in vantrel-match.ini.
// What a match does with it lives in match/.
#pragma once

#include "program/matchsetup.h"
#include "program/options.h"

#include <cstddef>
#include <vector>

namespace vantrel {

struct Team {
    Text name;
    std::vector<int> rounds; // the scores of the rounds it has played, in order
    int adjust = 0;          // the judges' corrections, added up
    friend bool operator==(const Team&, const Team&) = default;
};

// One more turn for each team tied at the top: the teams by their place in the order, and the
// scores of those that have played it.
struct Tiebreak {
    std::vector<std::size_t> teams;
    std::vector<int> scores;
    friend bool operator==(const Tiebreak&, const Tiebreak&) = default;
};

struct Match {
    MatchSetup setup;
    std::vector<Team> teams; // in the order they play
    std::vector<Tiebreak> tiebreaks;
    WordDeck deck; // the match's own: no word twice in a match
    Text theme;    // with 每轮抽主题, the theme drawn for the next turn; empty otherwise
};

} // namespace vantrel
