#include "game/verdicts.h"

#include "game/norepeat.h"
#include "game/tally.h"
#include "game/worddraw.h"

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

void verdict(Program& program, WordStore& store, Play& play, Window& game, bool correct) {
    if (program.gamepaused()) {
        return;
    }
    State& state = program.state();
    play.judged.push_back({state.currentword, correct, state.gamelog.size(), program.deck().last});
    state.totalcount += 1;
    if (correct) {
        state.correctcount += 1;
    }
    state.gamelog += state.currentword + (correct ? "-ok\r\n" : "-error\r\n");
    // When no word could be drawn the one on display stays, to be judged again.
    if (const std::optional<Text> word = drawword(program, store, game)) {
        state.currentword = *word;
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
    putback(program, last.id);
    state.currentword = last.word;
    game.settext("xianshibiaoqian", last.word);
    updatetally(program, play, game);
}

void togglepause(Program& program, Window& game) {
    bool& paused = program.gamepaused();
    paused = !paused;
    if (paused) {
        game.setperiod("时钟1", 0);
        game.settext("xianshibiaoqian", "暂停"_t);
    } else {
        game.settext("xianshibiaoqian", program.state().currentword);
        game.setperiod("时钟1", ui::findcontrol(game.definition(), "时钟1")->period);
    }
}

} // namespace vantrel
