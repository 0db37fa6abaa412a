// What a team match's data means: whose turn is next, the totals, the places, the tie-breaks.
#pragma once

#include "program/match.h"
#include "services/services.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vantrel {

// A new match of that setup: the order drawn at random, or the list's.
Match newmatch(const MatchSetup& setup, Random& random);

// A turn still to play: the team by its place in the order, and its round (from 0), or none
// for a tie-break turn.
struct NextTurn {
    std::size_t team = 0;
    std::optional<int> round;
};

// The next turn: every team's round before the next round, in the order every time, then the
// open tie-break's teams in their order; none when every turn is played.
std::optional<NextTurn> nextturn(const Match& match);
// Puts a counted turn's score where nextturn said it goes.
void addscore(Match& match, const NextTurn& turn, int score);

// The team's rounds, tie-break turns and corrections added up.
int total(const Match& match, std::size_t team);
// Each team's place by total: equal totals share a place and the next place skips (1, 1, 3).
std::vector<int> places(const Match& match);
// The teams in the order of their places; teams of one place in playing order.
std::vector<std::size_t> rankorder(const Match& match);
// The teams with the top total, in playing order.
std::vector<std::size_t> leaders(const Match& match);

// Whether a tie-break may be added: every turn played and the top total shared.
bool cantiebreak(const Match& match);
// One more turn for each team tied at the top, in their order.
void addtiebreak(Match& match);

} // namespace vantrel
