#include "game/gamewindow.h"

#include "game/countdown.h"
#include "game/timecues.h"
#include "game/verdicts.h"
#include "game/worddraw.h"
#include "library/storefault.h"
#include "text/numbers.h"

#include <memory>

namespace vantrel {

namespace {

void startgame(Program& program, WordStore& store, Play& play, Window& game) {
    State& state = program.state();
    program.gamepaused() = false;
    Turn* turn = play.turn;
    const std::vector<Text>& range = activerange(program, turn);
    const Text theme = turn ? turn->theme : Text();
    const Text caption = rangecaption(range, theme);
    // The range shows in the window, for the room, and in its title.
    game.settext("fanwei", caption);
    const Text titled = caption.empty() ? Text() : "  " + caption;
    if (turn) {
        // The room sees whose turn it is for the whole turn, in the title and in the window.
        const Text whose = turn->team + " " + turn->round;
        game.settitle(whose + " 计时"_t + lengthtext(turn->seconds) + " " + game.title() + titled);
        game.settext("duiwu", whose);
        showskips(play, game);
        game.setfullscreen(turn->fullscreen);
    } else {
        game.settitle("计时"_t + inttext(state.gameminutes) + "分钟 "_t + game.title() + titled);
    }
    if (!storepresent(program, game)) {
        return;
    }
    if (!loadwordids(program, store, activedeck(program, turn), range, theme)) {
        // A library that cannot be used starts no game, as an empty one starts none.
        game.setperiod("时钟1", 0);
        tellstorefault(program, store);
        game.destroy();
        return;
    }
    if (state.wordcount == 0) {
        // Nothing to draw from: no game, and so no record either; the timer must not count
        // down behind the message.
        game.setperiod("时钟1", 0);
        program.kit().message(range.empty() && theme.empty()
                                  ? "词库中还没有词语，请先在“管理词库”中添加词语。"_t
                              : turn ? "出题范围中没有词语。"_t
                                     : "出题范围中没有词语，请在“游戏选项”中另选出题范围。"_t,
                              "提示"_t, Buttons::ok, Icon::information);
        game.destroy();
        return;
    }
    game.settext("daojishi", realtext(gameseconds(program, turn)));
    countdowncue(program, game, static_cast<std::int64_t>(gameseconds(program, turn)), false);
    state.elapsedseconds = 1;
    state.totalcount = 0;
    state.correctcount = 0;
    const std::optional<Text> word = drawword(program, store, game, activedeck(program, turn));
    if (!word) {
        // No word to play with: the library went or cannot be used since the IDs were read.
        game.setperiod("时钟1", 0);
        game.destroy();
        return;
    }
    state.currentword = *word;
}

void togglefullscreen(Window& game) {
    game.setfullscreen(!game.fullscreen());
}

} // namespace

void opengame(Program& program, Turn* turn) {
    // 外部数据库1: the window's own connection, closed when the window's handlers go.
    const auto store = std::make_shared<WordStore>(program.storewait());
    const auto play = std::make_shared<Play>();
    play->turn = turn;
    const auto judge = [&program, store, play](bool correct) {
        return [&program, store, play, correct](Window& game) {
            verdict(program, *store, *play, game, correct);
        };
    };
    const auto undo = [&program, play](Window& game) { undoverdict(program, *play, game); };
    const auto pause = [&program](Window& game) { togglepause(program, game); };
    Handlers handlers;
    handlers
        .on("", Event::created,
            [&program, store, play](Window& game) { startgame(program, *store, *play, game); })
        .on("zhengquebtn", Event::pressed, judge(true))
        .on("tiaoguobtn", Event::pressed, judge(false))
        .on("时钟1", Event::tick,
            [&program, turn](Window& game) { countdowntick(program, game, turn); });
    // The keys a presentation clicker sends, and the keyboard's own for the same.
    for (const char* key : {"PageDown", "Right"}) {
        handlers.on(key, Event::keypressed, judge(true));
    }
    for (const char* key : {"PageUp", "Left"}) {
        handlers.on(key, Event::keypressed, judge(false));
    }
    handlers.on("Backspace", Event::keypressed, undo);
    for (const char* key : {"B", "Period"}) {
        handlers.on(key, Event::keypressed, pause);
    }
    for (const char* key : {"F5", "F11"}) {
        handlers.on(key, Event::keypressed, togglefullscreen);
    }
    program.kit().openmodal(ui::gamewindow(), std::move(handlers));
}

} // namespace vantrel
