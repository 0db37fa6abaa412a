#include "game/countdown.h"

#include "game/record.h"
#include "game/resultswindow.h"
#include "game/timecues.h"
#include "text/numbers.h"

#include <cstdint>

namespace vantrel {

void countdowntick(Program& program, Window& game) {
    State& state = program.state();
    // The label's text is the countdown's state: the game ends on the tick after it shows 0.
    if (game.text("daojishi") != "0") {
        const double left = static_cast<double>(state.gameminutes) * 60.0 -
                            static_cast<double>(state.elapsedseconds);
        const auto seconds = static_cast<std::int64_t>(left);
        game.settext("daojishi", inttext(seconds));
        state.elapsedseconds += 1;
        countdowncue(program, game, seconds, true);
        return;
    }
    // Stopped first, so that no tick comes while the results window waits for the host.
    game.setperiod("时钟1", 0);
    endcue(program);
    appendrecord(program);
    openresults(program);
    game.destroy();
}

} // namespace vantrel
