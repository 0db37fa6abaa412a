/*
 * Works out a team match's course and standings from its Match: who plays next, where a score
 * goes, totals, places and tie-breaks. Nothing is cached. nextturn, places and leaders recount
 * from teams and tiebreaks on every call, and a turn's score must be filed with addscore using the
 * NextTurn that nextturn gave.
 */
#include "match/standings.h"

#include <algorithm>
#include <numeric>

namespace vantrel {

Match newmatch(const MatchSetup& setup, Random& random) {
    Match match;
    match.setup = setup;
    for (const Text& name : setup.teams) {
        match.teams.push_back({name, {}, 0});
    }
    if (setup.drawn) {
        // Each order equally likely: every place in turn takes one of the teams still left.
        for (std::size_t at = 0; at + 1 < match.teams.size(); ++at) {
            const int last = static_cast<int>(match.teams.size()) - 1;
            const auto picked =
                static_cast<std::size_t>(random.between(static_cast<int>(at), last));
            std::swap(match.teams[at], match.teams[picked]);
        }
    }
    return match;
}

std::optional<NextTurn> nextturn(const Match& match) {
    const auto& teams = match.teams;
    if (teams.empty()) {
        return std::nullopt;
    }
    // Rounds are played level: the first team with the fewest rounds goes next. With rounds 2, 2,
    // 1, team 2 plays, and tie-break turns come only once every team has setup.rounds.
    std::size_t fewest = teams.front().rounds.size();
    for (const Team& team : teams) {
        fewest = std::min(fewest, team.rounds.size());
    }
    if (fewest < static_cast<std::size_t>(match.setup.rounds)) {
        for (std::size_t at = 0; at < teams.size(); ++at) {
            if (teams[at].rounds.size() == fewest) {
                return NextTurn{at, static_cast<int>(fewest)};
            }
        }
    }
    if (!match.tiebreaks.empty()) {
        const Tiebreak& open = match.tiebreaks.back();
        // Only the last tie-break can be open; its next player is the first of its teams still
        // without a score.
        if (open.scores.size() < open.teams.size()) {
            return NextTurn{open.teams[open.scores.size()], std::nullopt};
        }
    }
    return std::nullopt;
}

void addscore(Match& match, const NextTurn& turn, int score) {
    if (turn.round) {
        match.teams[turn.team].rounds.push_back(score);
    } else {
        match.tiebreaks.back().scores.push_back(score);
    }
}

int total(const Match& match, std::size_t team) {
    const Team& each = match.teams[team];
    // The sum starts from adjust, the judges' corrections.
    int sum = std::accumulate(each.rounds.begin(), each.rounds.end(), each.adjust);
    for (const Tiebreak& tiebreak : match.tiebreaks) {
        for (std::size_t at = 0; at < tiebreak.scores.size(); ++at) {
            if (tiebreak.teams[at] == team) {
                sum += tiebreak.scores[at];
            }
        }
    }
    return sum;
}

std::vector<int> places(const Match& match) {
    std::vector<int> totals;
    for (std::size_t team = 0; team < match.teams.size(); ++team) {
        totals.push_back(total(match, team));
    }
    std::vector<int> place;
    for (const int mine : totals) {
        // A place is one plus the count of strictly higher totals: totals 7, 4, 4, 2 give places
        // 1, 2, 2, 4.
        place.push_back(
            1 + static_cast<int>(std::count_if(totals.begin(), totals.end(),
                                               [mine](int other) { return other > mine; })));
    }
    return place;
}

std::vector<std::size_t> rankorder(const Match& match) {
    const std::vector<int> place = places(match);
    std::vector<std::size_t> order(match.teams.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return place[a] < place[b]; });
    return order;
}

std::vector<std::size_t> leaders(const Match& match) {
    const std::vector<int> place = places(match);
    std::vector<std::size_t> first;
    for (std::size_t team = 0; team < place.size(); ++team) {
        if (place[team] == 1) {
            first.push_back(team);
        }
    }
    return first;
}

bool cantiebreak(const Match& match) {
    // While a tie-break is open, nextturn still returns its turns, so no second tie-break can be
    // added.
    return !nextturn(match) && leaders(match).size() > 1;
}

void addtiebreak(Match& match) {
    if (cantiebreak(match)) {
        match.tiebreaks.push_back({leaders(match), {}});
    }
}

} // namespace vantrel
