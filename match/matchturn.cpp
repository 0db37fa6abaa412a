/*
 * Turns the match's next turn into a turn in the game window, puts its score back into the match
 * and saves the match. It also writes the judges' corrections and the final ranking as record
 * entries. playturn takes the team and round from nextturn and gives that same NextTurn to
 * addscore, so the score lands where the turn was played.
 */
#include "match/matchturn.h"

#include "game/gamewindow.h"
#include "game/record.h"
#include "match/matchfile.h"
#include "match/standings.h"
#include "match/themedraw.h"
#include "text/numbers.h"

namespace vantrel {

Text roundname(std::optional<int> round) {
    // round counts from 0, so round 0 reads as 第1轮; an empty optional is a tie-break turn.
    return round ? "第"_t + inttext(*round + 1) + "轮"_t : "加赛"_t;
}

Text turnname(const Match& match, std::size_t team, std::optional<int> round) {
    return match.teams[team].name + " " + roundname(round);
}

void playturn(Program& program, Match& match, bool fullscreen) {
    const std::optional<NextTurn> next = nextturn(match);
    if (!next) {
        return;
    }
    Turn turn;
    turn.team = match.teams[next->team].name;
    turn.round = roundname(next->round);
    turn.seconds = match.setup.seconds;
    turn.skips = match.setup.skips;
    turn.deck = &match.deck;
    turn.range = match.setup.range;
    turn.theme = match.theme;
    turn.fullscreen = fullscreen;
    turn.recordline = "分组比赛："_t + turnname(match, next->team, next->round) +
                      (match.theme.empty() ? Text() : " " + match.theme);
    opengame(program, &turn);
    program.state().gamelog.clear();
    // A turn closed early is played again, on the same theme.
    if (turn.finished) {
        addscore(match, *next, turn.score);
        drawtheme(program, match);
    }
    savematch(program, match);
}

void correct(Program& program, Match& match, std::size_t team, int points) {
    match.teams[team].adjust += points;
    // The sign becomes the word 加 or 减 and the number is written without it: points -1 gives "
    // 减1分".
    appendentry(program, "分组比赛："_t + match.teams[team].name +
                             (points > 0 ? " 加"_t : " 减"_t) +
                             inttext(points > 0 ? points : -points) + "分\r\n"_t);
    savematch(program, match);
}

void recordresult(Program& program, const Match& match) {
    const std::vector<int> place = places(match);
    Text lines = "分组比赛结果：\r\n"_t;
    for (const std::size_t team : rankorder(match)) {
        // Teams with equal totals print the same place, so two leaders both read 第1名, listed in
        // rankorder's order.
        lines += "第"_t + inttext(place[team]) + "名 "_t + match.teams[team].name + " " +
                 inttext(total(match, team)) + "分\r\n"_t;
    }
    appendentry(program, lines);
}

} // namespace vantrel
