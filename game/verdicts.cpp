/*
 * Judges the word on display, takes back the latest verdict, and pauses the game window. verdict
 * pushes a Judged entry onto play.judged and updates State's counts and gamelog. undoverdict pops
 * the newest entry and reverses those steps, so verdicts are undone newest first. Both do nothing
 * while the game is paused.
 */
#include "game/verdicts.h"

#include "game/norepeat.h"
#include "game/tally.h"
#include "game/worddraw.h"
#include "text/numbers.h"

#include <optional>

namespace vantrel {

namespace {

void updatetally(Program& program, Play& play, Window& game) {
    // With every verdict taken back the window reads as before the first one.
    game.settext("xinxi", play.judged.empty()
                              ? fromutf8(ui::findcontrol(game.definition(), "xinxi")->text)
                              : tallyline(program.state()));
}

} // namespace

void showskips(const Play& play, Window& game) {
    const Turn* turn = play.turn;
    if (!turn || turn->skips == unlimitedskips) {
        return;
    }
    // For example, with 3 skips allowed and 1 used the button shows 剩2次; at 0 left it is disabled.
    const int left = turn->skips - turn->skipped;
    game.settext("tiaoguobtn", "跳过/错误（剩"_t + inttext(left) + "次）"_t);
    game.setenabled("tiaoguobtn", left > 0);
}

void verdict(Program& program, WordStore& store, Play& play, Window& game, bool correct) {
    Turn* turn = play.turn;
    // Once the skips are used up, only correct verdicts still count.
    if (program.gamepaused() ||
        (!correct && turn && turn->skips != unlimitedskips && turn->skipped >= turn->skips)) {
        return;
    }
    WordDeck* deck = activedeck(program, turn);
    State& state = program.state();
    // The size is gamelog's before this verdict's line, for undo to cut back to. deck->last is
    // still the ID of the word being judged.
    play.judged.push_back(
        {state.currentword, correct, state.gamelog.size(), deck ? deck->last : 0});
    state.totalcount += 1;
    if (correct) {
        state.correctcount += 1;
    }
    state.gamelog += state.currentword + (correct ? "-ok\r\n" : "-error\r\n");
    // When no word could be drawn the one on display stays, to be judged again.
    if (const std::optional<Text> word = drawword(program, store, game, deck)) {
        state.currentword = *word;
    }
    if (!correct && turn) {
        turn->skipped += 1;
        showskips(play, game);
    }
    updatetally(program, play, game);
}

void undoverdict(Program& program, Play& play, Window& game) {
    if (program.gamepaused() || play.judged.empty()) {
        return;
    }
    const Judged last = play.judged.back();
    play.judged.pop_back();
    State& state = program.state();
    state.totalcount -= 1;
    if (last.correct) {
        state.correctcount -= 1;
    }
    state.gamelog.resize(last.logged);
    if (WordDeck* deck = activedeck(program, play.turn)) {
        // The word drawn after the verdict goes back into the deck, and the judged ID becomes last
        // again.
        putback(*deck, last.id);
    }
    if (!last.correct && play.turn) {
        play.turn->skipped -= 1;
        showskips(play, game);
    }
    state.currentword = last.word;
    game.settext("xianshibiaoqian", last.word);
    updatetally(program, play, game);
}

void togglepause(Program& program, Window& game) {
    bool& paused = program.gamepaused();
    paused = !paused;
    if (paused) {
        // Period 0 stops the clock; resuming restores the period from the window definition.
        game.setperiod("时钟1", 0);
        game.settext("xianshibiaoqian", "暂停"_t);
    } else {
        game.settext("xianshibiaoqian", program.state().currentword);
        game.setperiod("时钟1", ui::findcontrol(game.definition(), "时钟1")->period);
    }
}

} // namespace vantrel
