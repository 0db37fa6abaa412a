/*
 * Runs a team match on a modal scoreboard. The board's list, next-team line and buttons are filled
 * from the program's Match, and buttons and keys become turns, corrections, tie-breaks and the
 * match's end. Every handler reads program.match() afresh and redraws through refresh. refresh
 * also rebuilds shown, the shared list that maps each row to a team's index, which the correction
 * buttons use to find the picked team. openmatch chooses the match the board gets: the one in
 * memory, a saved one the host keeps, or a new one from the setup, saved before the board opens.
 */
#include "match/scoreboard.h"

#include "match/matchfile.h"
#include "match/matchturn.h"
#include "match/scoreboardpicture.h"
#include "match/setupwindow.h"
#include "match/standings.h"
#include "text/numbers.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace vantrel {

namespace {

// Column widths at 96 DPI: the team's name takes ten characters of the list's type.
constexpr int placewidth = 72;
constexpr int namewidth = 250;
constexpr int scorewidth = 100;

// The columns are the playing number, the name, one column per setup round, one per tie-break so
// far (加赛, 加赛2, ...), the total, and the place only once over: 3 rounds and one tie-break give 7
// columns, or 8 once over.
std::vector<Heading> headings(const Match& match, bool over) {
    std::vector<Heading> columns{{"出场"_t, placewidth}, {"队名"_t, namewidth}};
    for (int round = 1; round <= match.setup.rounds; ++round) {
        columns.push_back({"第"_t + inttext(round) + "轮"_t, scorewidth});
    }
    for (std::size_t at = 0; at < match.tiebreaks.size(); ++at) {
        columns.push_back(
            {"加赛"_t + (at == 0 ? Text() : inttext(static_cast<int>(at) + 1)), scorewidth});
    }
    columns.push_back({"总分"_t, scorewidth});
    if (over) {
        columns.push_back({"名次"_t, scorewidth});
    }
    return columns;
}

// The teams in the rows' order: playing order, by place once every turn is played.
std::vector<std::size_t> roworder(const Match& match, bool over) {
    if (over) {
        return rankorder(match);
    }
    // Before the end, row i is team i, the order nextturn plays them in.
    std::vector<std::size_t> order(match.teams.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    return order;
}

// While turns remain, this names who plays next. Afterwards it names the single leader, or every
// tied leader joined by 、, which is exactly when 加赛 is enabled.
Text nextline(const Match& match) {
    if (const std::optional<NextTurn> next = nextturn(match)) {
        return "下一组："_t + match.teams[next->team].name + "（"_t + roundname(next->round) +
               "）"_t;
    }
    const std::vector<std::size_t> first = leaders(match);
    if (first.size() == 1) {
        return "第一名："_t + match.teams[first.front()].name;
    }
    Text names;
    for (const std::size_t team : first) {
        names += (names.empty() ? Text() : "、"_t) + match.teams[team].name;
    }
    return "并列第一："_t + names;
}

// Everything the scoreboard shows, afresh; the rows' teams in shown.
void showmatch(const Match& match, Window& board, std::vector<std::size_t>& shown) {
    const bool over = !nextturn(match);
    const std::vector<Heading> columns = headings(match, over);
    board.setcolumns("fenshu", columns);
    shown = roworder(match, over);
    const std::vector<int> place = places(match);
    // Each team adds one cell per heading, in the same order as headings builds them, so the two
    // functions must change together.
    Rows rows(columns.size());
    for (const std::size_t team : shown) {
        const Team& each = match.teams[team];
        rows.add(inttext(static_cast<int>(team) + 1));
        rows.add(each.name);
        for (int round = 0; round < match.setup.rounds; ++round) {
            // A round not yet played shows an empty cell rather than 0.
            rows.add(static_cast<std::size_t>(round) < each.rounds.size()
                         ? inttext(each.rounds[static_cast<std::size_t>(round)])
                         : Text());
        }
        for (const Tiebreak& tiebreak : match.tiebreaks) {
            // A team outside this tie-break, or one yet to play in it, gets an empty cell.
            Text cell;
            for (std::size_t at = 0; at < tiebreak.scores.size(); ++at) {
                if (tiebreak.teams[at] == team) {
                    cell = inttext(tiebreak.scores[at]);
                }
            }
            rows.add(cell);
        }
        rows.add(inttext(total(match, team)));
        if (over) {
            rows.add(inttext(place[team]));
        }
    }
    board.setrows("fenshu", std::move(rows));
    board.settext("xiayizu", nextline(match));
    board.settext("benlunzhuti",
                  !over && !match.theme.empty() ? "本轮主题："_t + match.theme : Text());
    board.setenabled("kaishibtn", !over);
    board.setenabled("jiasaibtn", cantiebreak(match));
}

// Whether the host confirms ending the match; Enter alone must not end it.
bool confirmend(Program& program) {
    return program.kit().message("确定要结束这场比赛吗？"_t, "提示"_t, Buttons::okcancel,
                                 Icon::information, Answer::cancel) == Answer::ok;
}

} // namespace

void openscoreboard(Program& program) {
    // The rows' teams, in the order shown.
    const auto shown = std::make_shared<std::vector<std::size_t>>();
    // shown is held through a shared_ptr so that every handler's copy of the lambdas sees the one
    // list that refresh rebuilds.
    const auto refresh = [&program, shown](Window& board) {
        if (program.match()) {
            showmatch(*program.match(), board, *shown);
        }
    };
    // With no turn left, a click or key does nothing, so the many "next" keys cannot start
    // anything after the end.
    const auto next = [&program, refresh](Window& board) {
        if (program.match() && nextturn(*program.match())) {
            playturn(program, *program.match(), board.fullscreen());
            refresh(board);
        }
    };
    const auto adjust = [&program, shown, refresh](int points) {
        return [&program, shown, refresh, points](Window& board) {
            const int row = board.selectedrow("fenshu");
            // No pick (-1), or a row beyond shown, asks for a pick instead of indexing.
            if (row < 0 || static_cast<std::size_t>(row) >= shown->size()) {
                program.kit().message("请先选择一个队。"_t, "提示"_t, Buttons::ok,
                                      Icon::information);
                return;
            }
            // The row is mapped back to a team through shown, because rows follow place order once
            // the match is over.
            const std::size_t team = (*shown)[static_cast<std::size_t>(row)];
            correct(program, *program.match(), team, points);
            refresh(board);
            // The judges often give or take more than one point: the team stays picked, on
            // its new row should the order have changed.
            const auto now = std::find(shown->begin(), shown->end(), team);
            board.setselectedrow("fenshu", static_cast<int>(now - shown->begin()));
        };
    };
    Handlers handlers;
    handlers.on("", Event::created, refresh)
        .on("kaishibtn", Event::clicked, next)
        .on("jiafenbtn", Event::clicked, adjust(1))
        .on("jianfenbtn", Event::clicked, adjust(-1))
        .on("jiasaibtn", Event::clicked,
            [&program, refresh](Window& board) {
                if (cantiebreak(*program.match())) {
                    // The match is saved before the redraw so the new tie-break turns are on disk
                    // at once.
                    addtiebreak(*program.match());
                    savematch(program, *program.match());
                    refresh(board);
                }
            })
        .on("jieshubtn", Event::clicked,
            [&program](Window& board) {
                if (!confirmend(program)) {
                    return;
                }
                // recordresult reads the match, so it has to run before reset() drops it.
                recordresult(program, *program.match());
                forgetmatch(program);
                program.match().reset();
                board.destroy();
            })
        .on("baocunbtn", Event::clicked,
            [&program](Window& board) { savescoreboard(program, board); });
    // A clicker alone runs the match: its "next" keys, and the keyboard's own.
    for (const char* key : {"PageDown", "Right", "Space", "Return", "Enter"}) {
        handlers.on(key, Event::keypressed, next);
    }
    for (const char* key : {"F5", "F11"}) {
        // F5 and F11 both toggle full screen; the next turn's game window opens full screen when
        // the board is.
        handlers.on(key, Event::keypressed,
                    [](Window& board) { board.setfullscreen(!board.fullscreen()); });
    }
    program.kit().openmodal(ui::scoreboardwindow(), std::move(handlers));
}

void openmatch(Program& program) {
    // The saved file is consulted only when no match is in memory, so reopening the board during a
    // run never asks again.
    if (!program.match()) {
        const SavedMatch saved = loadmatch(program);
        if (saved.saved == Saved::found) {
            if (program.kit().message("上次的分组比赛还没有结束，要继续吗？"_t, "提示"_t,
                                      Buttons::okcancel, Icon::information) == Answer::ok) {
                // Declining empties the file so the same question does not come back next time.
                program.match() = saved.match;
            } else {
                forgetmatch(program);
            }
        } else if (saved.saved == Saved::damaged) {
            // The damaged file is left as it is until a started match's first save replaces it.
            program.kit().message("上次的分组比赛无法读取，将开始新的比赛。"_t, "提示"_t,
                                  Buttons::ok, Icon::information);
        }
    }
    if (!program.match()) {
        std::optional<Match> started = opensetup(program);
        if (!started) {
            return;
        }
        program.match() = std::move(*started);
        // A new match is saved at once, before its first turn is played.
        savematch(program, *program.match());
    }
    openscoreboard(program);
}

} // namespace vantrel
