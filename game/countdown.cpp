#include "game/countdown.h"

#include "game/record.h"
#include "game/resultswindow.h"
#include "game/timecues.h"
#include "text/numbers.h"

#include <cstdint>

namespace vantrel {

double gameseconds(Program& program, const Turn* turn) {
    return turn ? static_cast<double>(turn->seconds)
                : static_cast<double>(program.state().gameminutes) * 60.0;
}

void countdowntick(Program& program, Window& game, Turn* turn) {
    State& state = program.state();
    // The label's text is the countdown's state: the game ends on the tick after it shows 0.
    if (game.text("daojishi") != "0") {
        const double left = gameseconds(program, turn) - static_cast<double>(state.elapsedseconds);
        const auto seconds = static_cast<std::int64_t>(left);
        game.settext("daojishi", inttext(seconds));
        state.elapsedseconds += 1;
        countdowncue(program, game, seconds, true);
        return;
    }
    // Stopped first, so that no tick comes while the results window waits for the host.
    game.setperiod("时钟1", 0);
    endcue(program);
    if (turn) {
        turn->finished = true;
        turn->score = state.correctcount;
    }
    appendrecord(program, turn ? turn->recordline : Text());
    openresults(program, turn != nullptr);
    game.destroy();
}

} // namespace vantrel
